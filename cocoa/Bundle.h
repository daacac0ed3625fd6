#pragma once
// The application bundle: <bundle>/Contents/MacOS/<executable>, <bundle>/Contents/Resources and the
// bundle's metadata in <bundle>/Contents/Info.json.
#include <string>

namespace cocoa::bundle {

std::string ExecutablePath();
std::string ContentsFolder();
std::string ResourcesFolder();
std::string ResourcePath(const std::string& name);

struct Info {
  std::string name;
  std::string version;
  std::string copyright;
  std::string helpBookFolder;
  std::string helpBookIndex;
};
Info ReadInfo();

// Tests point the bundle elsewhere (an empty string restores the executable's own bundle).
void SetContentsFolderForTesting(std::string folder);

}  // namespace cocoa::bundle
