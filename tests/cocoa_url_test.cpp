// File URLs: a path's bytes go through a file:// URI and come back the same, whatever they are.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>

#include "cocoa/NSString.h"
#include "cocoa/NSURL.h"
#include "cocoa/Runtime.h"

namespace {

using cocoa::AsObject;
using cocoa::objc_msgSend;
using cocoa::sel_registerName;

struct PathCase {
  const char* label;
  std::string path;
  std::string uri;
  std::string lastComponent;
};

const PathCase kPathCases[] = {
    {"plain", "/pictures/Lake.jpg", "file:///pictures/Lake.jpg", "Lake.jpg"},
    {"spaces", "/my pictures/a b.jpg", "file:///my%20pictures/a%20b.jpg", "a b.jpg"},
    {"hash", "/p/#1.jpg", "file:///p/%231.jpg", "#1.jpg"},
    {"percent", "/p/100%.jpg", "file:///p/100%25.jpg", "100%.jpg"},
    {"question", "/p/why?.jpg", "file:///p/why%3F.jpg", "why?.jpg"},
    {"leading dash", "/p/-rf.jpg", "file:///p/-rf.jpg", "-rf.jpg"},
    {"unreserved", "/p/a-b.c_d~e.jpg", "file:///p/a-b.c_d~e.jpg", "a-b.c_d~e.jpg"},
    {"reserved", "/p/a;b=c&d+e,f'g(h)!$*@:.jpg",
     "file:///p/a%3Bb%3Dc%26d%2Be%2Cf%27g%28h%29%21%24%2A%40%3A.jpg", "a;b=c&d+e,f'g(h)!$*@:.jpg"},
    {"non-ASCII UTF-8", "/p/Caf\xC3\xA9 \xE6\x9D\xB1\xE4\xBA\xAC.jpg",
     "file:///p/Caf%C3%A9%20%E6%9D%B1%E4%BA%AC.jpg", "Caf\xC3\xA9 \xE6\x9D\xB1\xE4\xBA\xAC.jpg"},
    {"not UTF-8", "/p/\xFF\xFE\xE9t\xE9.jpg", "file:///p/%FF%FE%E9t%E9.jpg", "\xFF\xFE\xE9t\xE9.jpg"},
    {"control bytes", "/p/line\nbreak\ttab\x7F.jpg", "file:///p/line%0Abreak%09tab%7F.jpg",
     "line\nbreak\ttab\x7F.jpg"},
    {"root", "/", "file:///", "/"},
    {"folder with trailing slash", "/p/Folder/", "file:///p/Folder/", "Folder"},
};

void PrintTo(const PathCase& c, std::ostream* out) { *out << c.label; }

// A row's name is its label in camel case: "leading dash" is LeadingDash.
std::string RowName(const testing::TestParamInfo<PathCase>& row) {
  std::string name;
  bool upper = true;
  for (const char* c = row.param.label; *c; ++c) {
    if (!std::isalnum(static_cast<unsigned char>(*c))) {
      upper = true;
      continue;
    }
    name += upper ? char(std::toupper(static_cast<unsigned char>(*c))) : *c;
    upper = false;
  }
  return name;
}

class FilePathTest : public testing::TestWithParam<PathCase> {};

TEST_P(FilePathTest, EncodesEveryByteButUnreservedAndSlashAndDecodesBackToTheSameBytes) {
  const PathCase& c = GetParam();
  EXPECT_EQ(cocoa::FileURIFromPath(c.path), c.uri);
  EXPECT_EQ(cocoa::PathFromFileURI(c.uri), c.path);
}

TEST(FileURI, EveryByteValueRoundTrips) {
  std::string path = "/";
  for (int byte = 1; byte < 256; ++byte) path += char(byte);
  const std::string uri = cocoa::FileURIFromPath(path);
  EXPECT_EQ(uri.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~/%:"),
            std::string::npos)
      << uri;
  EXPECT_EQ(cocoa::PathFromFileURI(uri), path);
}

TEST(FileURI, AcceptsOnlyLocalFileURIs) {
  struct Case {
    const char* uri;
    std::optional<std::string> path;
  };
  const Case cases[] = {
      {"file:///x/y.jpg", "/x/y.jpg"},
      {"file://localhost/x/y.jpg", "/x/y.jpg"},
      {"FILE://LocalHost/x/a%20b.jpg", "/x/a b.jpg"},
      {"file:///x/%e9.jpg", "/x/\xE9.jpg"},                 // lower-case escapes
      {"file:///x/caf\xC3\xA9.jpg", "/x/caf\xC3\xA9.jpg"},  // an IRI some tools write
      {"file:///x/a.jpg#fragment", "/x/a.jpg"},
      {"file:///x/a.jpg?query", "/x/a.jpg"},
      {"file://otherhost/x/y.jpg", std::nullopt},
      {"http://localhost/x/y.jpg", std::nullopt},
      {"/x/y.jpg", std::nullopt},
      {"file:x/y.jpg", std::nullopt},
      {"file://", std::nullopt},
      {"file:///x/bad%2", std::nullopt},
      {"file:///x/bad%zz", std::nullopt},
      {"file:///x/nul%00.jpg", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.uri);
    EXPECT_EQ(cocoa::PathFromFileURI(c.uri), c.path);
  }
}

std::string Text(const cocoa::Value& value) { return cocoa::StringValue(AsObject(value)).value_or("<not a string>"); }

TEST_P(FilePathTest, FileURLWithPathAnswersPathLastComponentAndAbsoluteString) {
  const auto NSURL = cocoa::NSClassFromString("NSURL");
  ASSERT_TRUE(NSURL);
  const PathCase& c = GetParam();
  const auto url = AsObject(objc_msgSend(NSURL, sel_registerName("fileURLWithPath:"), {cocoa::CFStringCreate(c.path)}));
  ASSERT_TRUE(url);
  EXPECT_EQ(Text(objc_msgSend(url, sel_registerName("absoluteString"))), c.uri);
  EXPECT_EQ(Text(objc_msgSend(url, sel_registerName("lastPathComponent"))), c.lastComponent);
  const std::string expectedPath = c.path.size() > 1 && c.path.back() == '/' ? c.path.substr(0, c.path.size() - 1) : c.path;
  EXPECT_EQ(Text(objc_msgSend(url, sel_registerName("path"))), expectedPath);
  EXPECT_EQ(cocoa::URLPath(url), expectedPath);
}

INSTANTIATE_TEST_SUITE_P(Paths, FilePathTest, testing::ValuesIn(kPathCases), RowName);

TEST(NSURL, RelativePathIsTakenFromTheCurrentFolderAndNilRaises) {
  const auto NSURL = cocoa::NSClassFromString("NSURL");
  char folder[4096];
  ASSERT_TRUE(getcwd(folder, sizeof folder));
  const auto url = AsObject(objc_msgSend(NSURL, sel_registerName("fileURLWithPath:"), {cocoa::CFStringCreate("a b.jpg")}));
  EXPECT_EQ(cocoa::URLPath(url), std::string(folder) + "/a b.jpg");
  EXPECT_THROW(objc_msgSend(NSURL, sel_registerName("fileURLWithPath:"), {cocoa::id{}}), cocoa::InvalidArgument);
  EXPECT_EQ(cocoa::URLPath(cocoa::CFStringCreate("/not/a/url")), std::nullopt);
}

}  // namespace
