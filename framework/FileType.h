#pragma once
// A file type and the framework's registry of them. Converting a type to its string form registers
// it (if it is not registered yet) and yields its Name.
#include <vector>

#include "String.h"

namespace fw {

class FileType {
 public:
  String Name, Extensions, MacType, MacCreator, MimeType, ConformsTo;
  bool Imported = false;

  String ToString();
};

struct RegisteredFileType {
  String name, macCreator, macType, extensions;
};

const std::vector<RegisteredFileType>& RegisteredFileTypes();

}  // namespace fw
