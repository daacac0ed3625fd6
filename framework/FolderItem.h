#pragma once
// A reference to a file or folder by its native path. Paths are bytes: a name that is not valid
// UTF-8 still lists, opens, drags and reveals. A folder's entries are read once per reference, in the
// order the folder reports them.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "String.h"

namespace fw {

class Picture;
class Sound;

class FolderItem {
 public:
  explicit FolderItem(std::string nativePath);

  String Name() const;
  String NativePath() const { return String(path_); }
  const std::string& Path() const { return path_; }
  String URLPath() const;  // the file:// URI
  bool Exists() const;
  bool Directory() const;

  std::shared_ptr<FolderItem> Parent() const;
  // The entry of that name inside this folder; nil when this is no folder or the name is none.
  std::shared_ptr<FolderItem> Child(const String& name) const;
  // Entries, numbered from 1.
  std::int64_t Count() const;
  std::shared_ptr<FolderItem> Item(std::int64_t index) const;

  // Nil when the file is not a picture that opens.
  std::shared_ptr<Picture> OpenAsPicture() const;
  std::shared_ptr<Picture> OpenAsVectorPicture() const;
  // Nil when the file is not a sound (see Sound::OpenFile).
  std::shared_ptr<Sound> OpenAsSound() const;

  // Opens the file with its default application (a ".command" script runs in a terminal window).
  // What cannot be opened is told to the user in a message box, naming what is missing. The
  // started program comes to the front by the desktop's own rules, `activate` or not.
  void Launch(bool activate) const;

 private:
  // The folder's entry names end to end and where each ends: a folder of a hundred thousand entries
  // is read into two buffers, not a hundred thousand strings.
  struct Listing {
    std::string names;
    std::vector<std::size_t> ends;  // entry k (from 0) is names[ends[k - 1], ends[k])
    std::string_view Name(std::size_t k) const;
  };
  const Listing& Entries() const;

  std::string path_;
  mutable std::optional<Listing> entries_;
};

using FolderItemPtr = std::shared_ptr<FolderItem>;

}  // namespace fw
