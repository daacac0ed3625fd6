#include "NSURL.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <vector>

#include "ClassTable.h"
#include "NSString.h"

namespace cocoa {
namespace {

class URLObject final : public Object {
 public:
  explicit URLObject(std::string path) : path_(std::move(path)) {}
  const ClassObject& isa() const override { return *NSURLClass(); }
  std::string Describe() const override { return "<NSURL " + FileURIFromPath(path_) + ">"; }
  const std::string& Path() const { return path_; }
  id PathString() const;
  id LastPathComponent() const;
  id AbsoluteString() const;

 private:
  std::string path_;
};

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    const char a = text[i] >= 'A' && text[i] <= 'Z' ? char(text[i] - 'A' + 'a') : text[i];
    if (a != prefix[i]) return false;
  }
  return true;
}

std::string CurrentDirectory() {
  std::vector<char> buffer(PATH_MAX);
  while (!getcwd(buffer.data(), buffer.size())) {
    if (errno != ERANGE) return "/";
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

// The platform makes a relative path absolute against the current directory.
std::string AbsolutePath(std::string&& path) {
  if (!path.empty() && path.front() == '/') return std::move(path);
  std::string base = CurrentDirectory();
  if (base.empty() || base.back() != '/') base += '/';
  return base + path;
}

// What the platform answers for a URL's path: no trailing slash, except for the root itself.
std::string PathWithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

std::string FileURIFromPath(std::string_view pathBytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file://";
  uri.reserve(uri.size() + pathBytes.size() * 3);
  for (const char byte : pathBytes) {
    const auto c = static_cast<unsigned char>(byte);
    if (IsUnreserved(c) || c == '/') {
      uri += byte;
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 0xF];
    }
  }
  return uri;
}

std::optional<std::string> PathFromFileURI(std::string_view uri) {
  if (!StartsWithNoCase(uri, "file://")) return std::nullopt;
  std::string_view rest = uri.substr(7);
  const auto slash = rest.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const std::string_view host = rest.substr(0, slash);
  if (!host.empty() && !(host.size() == 9 && StartsWithNoCase(host, "localhost"))) return std::nullopt;
  // A query or fragment is not part of the path; an encoded '?' or '#' is.
  std::string_view encoded = rest.substr(slash);
  encoded = encoded.substr(0, encoded.find_first_of("?#"));
  std::string path;
  path.reserve(encoded.size());
  for (std::size_t i = 0; i < encoded.size(); ++i) {
    if (encoded[i] != '%') {
      path += encoded[i];
      continue;
    }
    if (i + 2 >= encoded.size()) return std::nullopt;
    const int high = HexValue(encoded[i + 1]);
    const int low = HexValue(encoded[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    const char byte = static_cast<char>(high * 16 + low);
    if (byte == '\0') return std::nullopt;  // no file name holds a NUL
    path += byte;
    i += 2;
  }
  return path;
}

id MakeFileURL(std::string pathBytes) { return std::make_shared<URLObject>(AbsolutePath(std::move(pathBytes))); }

std::optional<std::string> URLPath(const id& object) {
  if (const auto* url = dynamic_cast<const URLObject*>(object.get())) return PathWithoutTrailingSlash(url->Path());
  return std::nullopt;
}

namespace {

id FileURLWithPath(const id& path) {
  const auto bytes = StringValue(path);
  if (!bytes) throw InvalidArgument("+[NSURL fileURLWithPath:]: nil string parameter");
  return MakeFileURL(*bytes);
}

id URLObject::PathString() const { return CFStringCreate(PathWithoutTrailingSlash(path_)); }
id URLObject::LastPathComponent() const { return CFStringCreate(cocoa::LastPathComponent(path_)); }
id URLObject::AbsoluteString() const { return CFStringCreate(FileURIFromPath(path_)); }

}  // namespace

const Class& NSURLClass() {
  static const Class theClass = std::make_shared<ClassObject>(
      "NSURL",
      std::vector<Method>{
          {"fileURLWithPath:", &FileURLWithPath},
      },
      std::vector<Method>{
          {"path", &URLObject::PathString},
          {"lastPathComponent", &URLObject::LastPathComponent},
          {"absoluteString", &URLObject::AbsoluteString},
      });
  return theClass;
}

}  // namespace cocoa
