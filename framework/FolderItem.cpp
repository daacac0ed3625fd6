#include "FolderItem.h"

#include <dirent.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <system_error>
#include <thread>

#include "MsgBox.h"
#include "Picture.h"
#include "Sound.h"
#include "cocoa/NSString.h"
#include "cocoa/NSURL.h"
#include "cocoa/SmallBlocks.h"
#include "cocoa/TerminalLauncher.h"

namespace fw {

FolderItem::FolderItem(std::string nativePath) : path_(std::move(nativePath)) {
  while (path_.size() > 1 && path_.back() == '/') path_.pop_back();
}

String FolderItem::Name() const { return String(cocoa::LastPathComponent(path_)); }

String FolderItem::URLPath() const { return String(cocoa::FileURIFromPath(path_)); }

bool FolderItem::Exists() const {
  struct stat info {};
  return ::stat(path_.c_str(), &info) == 0;
}

bool FolderItem::Directory() const {
  struct stat info {};
  return ::stat(path_.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::shared_ptr<FolderItem> FolderItem::Parent() const {
  if (path_ == "/" || path_.empty()) return nullptr;
  const auto slash = path_.rfind('/');
  if (slash == std::string::npos) return nullptr;
  return std::make_shared<FolderItem>(slash == 0 ? "/" : path_.substr(0, slash));
}

std::shared_ptr<FolderItem> FolderItem::Child(const String& name) const {
  const std::string& bytes = name.Bytes();
  if (bytes.empty() || bytes == "." || bytes == ".." || bytes.find('/') != std::string::npos) return nullptr;
  if (bytes.find('\0') != std::string::npos || !Directory()) return nullptr;
  return std::make_shared<FolderItem>(path_ == "/" ? "/" + bytes : path_ + "/" + bytes);
}

std::string_view FolderItem::Listing::Name(std::size_t k) const {
  const std::size_t begin = k == 0 ? 0 : ends[k - 1];
  return std::string_view(names).substr(begin, ends[k] - begin);
}

namespace {

// ext4 lists an indexed folder in the order of its names' hashes, and an entry's position (the
// d_off of the entry before it) is its hash, so a second reader that starts at a position halfway
// through the hashes reads exactly the second half of the same order. A big folder is read by two
// readers at once, one each side of this position.
constexpr std::uint64_t kSecondHalf = std::uint64_t(1) << 62;
constexpr off_t kTwoReadersFrom = 256 * 1024;  // folder size in bytes (about 6,000 entries)

constexpr std::uint64_t kToTheEnd = std::numeric_limits<std::uint64_t>::max();

// Appends the names read from `folder` up to the entry after which the next one starts at `end` or
// later; with kToTheEnd, every name left, whatever positions the file system reports.
void ReadNames(DIR* folder, std::uint64_t end, std::string& names, std::vector<std::size_t>& ends) {
  while (const dirent* entry = ::readdir(folder)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") {
      names.append(name);
      ends.push_back(names.size());
    }
    if (end != kToTheEnd && std::uint64_t(entry->d_off) >= end) return;
  }
}

bool ListsInHashOrder(DIR* folder, const struct stat& info) {
  struct statfs fileSystem {};
  return info.st_size >= kTwoReadersFrom && ::fstatfs(::dirfd(folder), &fileSystem) == 0 &&
         fileSystem.f_type == EXT4_SUPER_MAGIC;
}

}  // namespace

const FolderItem::Listing& FolderItem::Entries() const {
  if (entries_) return *entries_;
  entries_.emplace();
  DIR* folder = ::opendir(path_.c_str());
  if (!folder) return *entries_;
  std::string& names = entries_->names;
  std::vector<std::size_t>& ends = entries_->ends;
  // The folder's size in bytes bounds what its names take on the common file systems (each entry
  // is stored with its name and more), so the buffers are set aside once; untouched room costs no
  // memory. It is only a hint: a folder that holds more still lists whole.
  struct stat info {};
  const bool sized = ::fstat(::dirfd(folder), &info) == 0 && info.st_size > 0;
  if (sized) {
    constexpr std::size_t kMostReserved = std::size_t(64) << 20;
    const std::size_t size = std::min(std::size_t(info.st_size), kMostReserved);
    names.reserve(size);
    ends.reserve(size / 12);  // the smallest record of ext4 and of tmpfs' count
  }
  if (!sized || !ListsInHashOrder(folder, info)) {
    ReadNames(folder, kToTheEnd, names, ends);
    ::closedir(folder);
    return *entries_;
  }

  std::string laterNames;
  std::vector<std::size_t> laterEnds;
  bool laterRead = false;
  std::optional<std::thread> later;
  try {
    later.emplace([&] {
      DIR* second = ::opendir(path_.c_str());
      if (!second) return;
      // Nothing read yet, so the stream reads on from the descriptor's position; a folder whose
      // positions do not reach that far is left to the first reader.
      if (::lseek(::dirfd(second), off_t(kSecondHalf), SEEK_SET) != off_t(kSecondHalf)) {
        ::closedir(second);
        return;
      }
      ReadNames(second, kToTheEnd, laterNames, laterEnds);
      ::closedir(second);
      laterRead = true;
    });
  } catch (const std::system_error&) {
    // No second thread: this reader reads on past the halfway position.
  }
  ReadNames(folder, kSecondHalf, names, ends);
  if (later) later->join();
  if (laterRead) {
    const std::size_t before = names.size();
    names.append(laterNames);
    for (const std::size_t end : laterEnds) ends.push_back(before + end);
  } else {
    ReadNames(folder, kToTheEnd, names, ends);
  }
  ::closedir(folder);
  return *entries_;
}

std::int64_t FolderItem::Count() const { return std::int64_t(Entries().ends.size()); }

std::shared_ptr<FolderItem> FolderItem::Item(std::int64_t index) const {
  const Listing& entries = Entries();
  if (index < 1 || index > std::int64_t(entries.ends.size())) return nullptr;
  // Made once per entry of a big folder: the path is put together in one allocation.
  const std::string_view name = entries.Name(std::size_t(index - 1));
  std::string path;
  path.reserve(path_.size() + 1 + name.size());
  if (path_ != "/") path += path_;
  path += '/';
  path += name;
  return std::allocate_shared<FolderItem>(cocoa::SmallBlockAllocator<FolderItem>(), std::move(path));
}

std::shared_ptr<Picture> FolderItem::OpenAsPicture() const { return Picture::OpenFile(path_); }

std::shared_ptr<Picture> FolderItem::OpenAsVectorPicture() const { return Picture::OpenFile(path_); }

void FolderItem::Launch(bool) const {
  if (const auto failure = cocoa::launcher::OpenWithDefaultApplication(path_)) MsgBox(String(*failure));
}

std::shared_ptr<Sound> FolderItem::OpenAsSound() const { return Sound::OpenFile(path_); }

}  // namespace fw
