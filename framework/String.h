#pragma once
// The framework's two string types. Both hold bytes (UTF-8 for the program's literals); file names
// on Linux are bytes and need not be valid UTF-8, so nothing is lost between the two types or on the
// way to the platform. Equality ignores letter case, as the framework family's always has; but where a
// name picks a file (a row's text or the desktop picture's name matched against a folder's entries),
// use FindName: on Linux `DUP.JPG` and `dup.jpg` are two files, so an exact match must win.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cocoa/NSString.h"

namespace fw {

class Text;

class String {
 public:
  String() = default;
  String(const char* utf8) : bytes_(utf8 ? utf8 : "") {}  // NOLINT: literals convert, as in the framework
  String(std::string bytes) : bytes_(std::move(bytes)) {}  // NOLINT
  String(std::string_view bytes) : bytes_(bytes) {}        // NOLINT

  const std::string& Bytes() const { return bytes_; }
  bool IsEmpty() const { return bytes_.empty(); }
  std::size_t Length() const;  // in characters
  Text ToText() const;
  cocoa::CFStringRef ToCFString() const { return cocoa::CFStringCreate(bytes_); }
  static String FromCFString(const cocoa::id& string);

  friend bool operator==(const String& a, const String& b);
  // The same equality against a literal, without a string made for it: `extension == "jpg"` runs
  // for every entry of a folder.
  friend bool operator==(const String& a, const char* utf8);
  friend String operator+(const String& a, const String& b) { return String(a.bytes_ + b.bytes_); }

 private:
  std::string bytes_;
};

class Text {
 public:
  Text() = default;
  Text(const char* utf8) : bytes_(utf8 ? utf8 : "") {}  // NOLINT
  Text(std::string bytes) : bytes_(std::move(bytes)) {}  // NOLINT

  const std::string& Bytes() const { return bytes_; }
  bool IsEmpty() const { return bytes_.empty(); }
  String ToString() const { return String(bytes_); }
  cocoa::CFStringRef ToCFString() const { return cocoa::CFStringCreate(bytes_); }

  friend bool operator==(const Text& a, const Text& b) { return String(a.bytes_) == String(b.bytes_); }

 private:
  std::string bytes_;
};

inline Text String::ToText() const { return Text(bytes_); }

// Letter-case-insensitive equality of two byte strings (Unicode case folding for valid UTF-8).
bool EqualIgnoringCase(std::string_view a, std::string_view b);

// The index in [first, last] whose `nameAt(index)` names `wanted`: the first with the same bytes, else
// the first equal under the framework's case-blind equality, else `first - 1`. `nameAt` may pass the
// framework's yield point; the search stops at an exact match.
template <typename NameAt>
std::int64_t FindName(const String& wanted, std::int64_t first, std::int64_t last, NameAt&& nameAt) {
  std::int64_t caseBlind = first - 1;
  for (std::int64_t i = first; i <= last; ++i) {
    const String name = nameAt(i);
    if (name.Bytes() == wanted.Bytes()) return i;
    if (caseBlind < first && name == wanted) caseBlind = i;
  }
  return caseBlind;
}

// The last `count` characters of `s`.
String Right(const String& s, std::size_t count);
// `s` cut at every `separator`.
std::vector<String> Split(const String& s, const String& separator);

}  // namespace fw
