#pragma once
// The system clipboard. What is put on a Clipboard object reaches the system clipboard when the
// object is closed; a clipboard closed with nothing added leaves the system clipboard as it was.
#include <memory>
#include <utility>
#include <vector>

#include "Picture.h"
#include "String.h"

namespace fw {

class Clipboard {
 public:
  Clipboard();
  ~Clipboard();
  Clipboard(const Clipboard&) = delete;
  Clipboard& operator=(const Clipboard&) = delete;

  void SetPicture(PicturePtr picture);
  // Raw data of a four-character type ("TIFF", "PNGf", "TEXT", ...).
  void AddRawData(const std::string& data, const String& macType);
  void Close();

  // The MIME type that stands for a four-character type.
  static std::string MimeTypeFor(const String& macType);

 private:
  PicturePtr picture_;
  std::vector<std::pair<std::string, std::string>> raw_;
  bool closed_ = false;
};

}  // namespace fw
