#include "FileType.h"

#include "Trace.h"

namespace fw {
namespace {

std::vector<RegisteredFileType>& Registry() {
  static std::vector<RegisteredFileType> registry;
  return registry;
}

}  // namespace

String FileType::ToString() {
  for (const auto& known : Registry())
    if (known.name == Name && known.extensions == Extensions) return Name;
  Registry().push_back({Name, MacCreator, MacType, Extensions});
  trace::Note("FileType.Register " + Name.Bytes());
  return Name;
}

const std::vector<RegisteredFileType>& RegisteredFileTypes() { return Registry(); }

}  // namespace fw
