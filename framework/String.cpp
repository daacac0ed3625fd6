#include "String.h"

#include <QString>

namespace fw {
namespace {

bool ValidUtf8(std::string_view s) {
  QString decoded = QString::fromUtf8(s.data(), qsizetype(s.size()));
  return decoded.toUtf8() == QByteArray(s.data(), qsizetype(s.size()));
}

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// Where a character starts: a UTF-8 lead byte, or any byte that is not a continuation of a lead.
std::vector<std::size_t> CharacterStarts(std::string_view s) {
  std::vector<std::size_t> starts;
  std::size_t i = 0;
  while (i < s.size()) {
    starts.push_back(i);
    const unsigned char lead = static_cast<unsigned char>(s[i]);
    std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    if (i + length > s.size()) length = 1;
    for (std::size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
        length = 1;
        break;
      }
    i += length;
  }
  return starts;
}

}  // namespace

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  // Over a common ASCII start both strings hold the same characters at the same places, so the
  // first two ASCII letters that differ there decide, as they would after any folding; and a string
  // that ends there has fewer characters than the other. A row compared against a wanted name is
  // mostly told apart by its first letters.
  std::size_t i = 0;
  for (; i < a.size() && i < b.size(); ++i) {
    const unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 0x80 || y >= 0x80) break;
    if (AsciiLower(char(x)) != AsciiLower(char(y))) return false;
  }
  if (i == a.size() || i == b.size()) return a.size() == b.size();
  if (a == b) return true;
  if (!ValidUtf8(a) || !ValidUtf8(b)) return false;  // bytes that are no text compare exactly
  return QString::fromUtf8(a.data(), qsizetype(a.size()))
             .compare(QString::fromUtf8(b.data(), qsizetype(b.size())), Qt::CaseInsensitive) == 0;
}

// Case-blind, so "PHOTO.JPG" ends in "jpg" and a desktop picture named in another case still finds its
// row. It must not decide alone which file a name picks: `DUP.JPG` and `dup.jpg` are two files on
// Linux, so a name is matched against a folder's entries with FindName, where the same bytes win.
bool operator==(const String& a, const String& b) { return EqualIgnoringCase(a.bytes_, b.bytes_); }

bool operator==(const String& a, const char* utf8) { return EqualIgnoringCase(a.bytes_, utf8 ? utf8 : ""); }

std::size_t String::Length() const { return CharacterStarts(bytes_).size(); }

String String::FromCFString(const cocoa::id& string) {
  const std::string* bytes = cocoa::StringBytes(string);
  return bytes ? String(*bytes) : String();
}

String Right(const String& s, std::size_t count) {
  const auto starts = CharacterStarts(s.Bytes());
  if (count >= starts.size()) return s;
  return String(s.Bytes().substr(starts[starts.size() - count]));
}

std::vector<String> Split(const String& s, const String& separator) {
  std::vector<String> pieces;
  const std::string& bytes = s.Bytes();
  const std::string& sep = separator.Bytes();
  if (sep.empty()) return {s};
  std::size_t start = 0;
  while (true) {
    const auto found = bytes.find(sep, start);
    if (found == std::string::npos) {
      pieces.emplace_back(bytes.substr(start));
      return pieces;
    }
    pieces.emplace_back(bytes.substr(start, found - start));
    start = found + sep.size();
  }
}

}  // namespace fw
