// The message runtime: classes by name, selectors by name, one message send that checks its
// arguments against the class's table, and the trace of every message.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "cocoa/NSColor.h"
#include "cocoa/NSString.h"
#include "cocoa/Runtime.h"

using namespace cocoa;

TEST(MessageRuntime, ClassLookupAnswersNilForAnUnknownName) {
  EXPECT_NE(NSClassFromString("NSString"), nullptr);
  EXPECT_EQ(NSClassFromString("NSNoSuchClass"), nullptr);
  EXPECT_EQ(NSClassFromString(CFStringCreate("NSNoSuchClass")), nullptr);
  EXPECT_EQ(NSClassFromString(id{}), nullptr);
}

TEST(MessageRuntime, SelectorsAreRegisteredOncePerName) {
  EXPECT_EQ(sel_registerName("pathExtension"), sel_registerName("pathExtension"));
  EXPECT_NE(sel_registerName("pathExtension"), sel_registerName("lastPathComponent"));
}

TEST(MessageRuntime, UnknownSelectorRaisesNamingClassAndSelector) {
  const id string = CFStringCreate("x");
  try {
    objc_msgSend(string, sel_registerName("fooBar:"), {1.0});
    FAIL() << "no failure raised";
  } catch (const UnrecognizedSelector& failure) {
    EXPECT_STREQ(failure.what(), "-[NSString fooBar:]: unrecognized selector");
  }
  EXPECT_THROW(objc_msgSend(NSClassFromString("NSString"), sel_registerName("pathExtension")), UnrecognizedSelector);
}

TEST(MessageRuntime, ArgumentsOfTheWrongKindOrNumberRaise) {
  const id colorClass = NSClassFromString("NSColor");
  const SEL selector = sel_registerName("colorWithCalibratedWhite:alpha:");
  EXPECT_THROW(objc_msgSend(colorClass, selector, {1.0}), InvalidArgument);
  EXPECT_THROW(objc_msgSend(colorClass, selector, {1.0, true}), InvalidArgument);
  const auto color = ColorValue(AsObject(objc_msgSend(colorClass, selector, {1.0, 0.0})));
  ASSERT_TRUE(color);
  EXPECT_DOUBLE_EQ(color->red, 1.0);
  EXPECT_DOUBLE_EQ(color->alpha, 0.0);
}

TEST(MessageRuntime, MessagesToNilDoNothingAndAnswerZero) {
  const Value answer = objc_msgSend(id{}, sel_registerName("anything:"), {1.0});
  EXPECT_EQ(AsObject(answer), nullptr);
}

TEST(MessageRuntime, TraceRecordsEveryMessageWithFormattedArguments) {
  TraceRecorder trace;
  const id copy = AsObject(objc_msgSend(NSClassFromString("NSString"), sel_registerName("stringWithString:"),
                                        {CFStringCreate("a.b.jpg")}));
  objc_msgSend(copy, sel_registerName("pathExtension"));
  objc_msgSend(NSClassFromString("NSColor"), sel_registerName("colorWithCalibratedWhite:alpha:"), {1.0, 0.0});
  ASSERT_EQ(trace.Entries().size(), 3u);
  EXPECT_EQ(trace.Entries()[0].ToString(), "[NSString stringWithString: @\"a.b.jpg\"]");
  EXPECT_EQ(trace.Entries()[1].ToString(), "[<NSString> pathExtension]");
  EXPECT_EQ(trace.Entries()[2].ToString(), "[NSColor colorWithCalibratedWhite:alpha: 1 0]");
}

// A selector is found again from any buffer holding its bytes: a literal, a copy, a slice of a
// longer text. Names of every length around the hash's eight-byte steps, bytes that are no UTF-8,
// NULs inside.
struct SelectorCase {
  const char* row;
  std::string name;
};

class SelectorTest : public testing::TestWithParam<SelectorCase> {};

TEST_P(SelectorTest, SameBytesFromAnyBufferAreOneSelector) {
  const std::string& name = GetParam().name;
  const SEL first = sel_registerName(name);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name, name);
  const std::string copy(name.begin(), name.end());
  const std::string around = "[[" + name + "]]";
  EXPECT_EQ(sel_registerName(copy), first);
  EXPECT_EQ(sel_registerName(std::string_view(around).substr(2, name.size())), first);
  const auto heap = std::make_unique<char[]>(name.size() + 1);
  std::copy(name.begin(), name.end(), heap.get());
  EXPECT_EQ(sel_registerName(std::string_view(heap.get(), name.size())), first);
}

INSTANTIATE_TEST_SUITE_P(
    Selectors, SelectorTest,
    testing::Values(SelectorCase{"NoArgument", "pathExtension"},
                    SelectorCase{"FourParts", "setDesktopImageURL:forScreen:options:error:"},
                    SelectorCase{"Empty", ""}, SelectorCase{"OneByte", ":"},
                    SelectorCase{"EightBytes", "12345678"}, SelectorCase{"NineBytes", "123456789"},
                    SelectorCase{"Latin1", "caf\xe9:"}, SelectorCase{"InvalidUtf8", "\xff\xfe\x80:"},
                    SelectorCase{"Japanese", "\xe9\x9f\xb3:"},
                    SelectorCase{"NulInside", std::string("open\0File:", 10)},
                    SelectorCase{"Long", std::string(300, 'q') + ":"}),
    [](const auto& row) { return std::string(row.param.row); });

TEST(MessageRuntime, SelectorsOfDifferentBytesDiffer) {
  const std::vector<std::string> names = {"a",        std::string("a\0", 2), "A",  "b",        "ab",
                                          "12345678", "12345679",            "123456789", "caf\xe9", "caf\xc3\xa9"};
  std::set<SEL> seen;
  for (const std::string& name : names) {
    const SEL selector = sel_registerName(name);
    EXPECT_EQ(selector->name, name);
    EXPECT_TRUE(seen.insert(selector).second) << "shared by another name: " << testing::PrintToString(name);
  }
}

TEST(MessageRuntime, SelectorsRegisteredFromManyThreadsAtOnceAgree) {
  constexpr int kThreads = 8, kNames = 400;
  std::vector<std::vector<SEL>> found(kThreads, std::vector<SEL>(kNames));
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&found, t] {
      // Each thread walks the names from its own start, so new names are added from every thread.
      for (int k = 0; k < kNames; ++k) {
        const int n = (k + t * 53) % kNames;
        found[std::size_t(t)][std::size_t(n)] = sel_registerName("concurrent" + std::to_string(n) + ":");
      }
    });
  for (auto& thread : threads) thread.join();
  std::set<SEL> distinct;
  for (int n = 0; n < kNames; ++n) {
    for (int t = 1; t < kThreads; ++t) EXPECT_EQ(found[std::size_t(t)][std::size_t(n)], found[0][std::size_t(n)]) << n;
    EXPECT_EQ(found[0][std::size_t(n)]->name, "concurrent" + std::to_string(n) + ":");
    distinct.insert(found[0][std::size_t(n)]);
  }
  EXPECT_EQ(distinct.size(), std::size_t(kNames));
}

TEST(MessageRuntime, AMessageFindsItsMethodWhateverBufferNamedTheSelector) {
  const std::string text = "x pathExtension y";
  const id string = CFStringCreate("Sky.png");
  EXPECT_EQ(StringValue(AsObject(objc_msgSend(string, sel_registerName(std::string_view(text).substr(2, 13))))), "png");
  EXPECT_EQ(StringValue(AsObject(objc_msgSend(NSClassFromString("NSString"),
                                              sel_registerName(std::string("stringWithString:")), {string}))),
            "Sky.png");
  EXPECT_EQ(StringValue(string), "Sky.png");
  EXPECT_EQ(StringValue(NSClassFromString("NSString")), std::nullopt) << "the class is no string";
}

struct ExtensionCase {
  const char* row;
  const char* path;
  const char* extension;
};

class PathExtensionTest : public testing::TestWithParam<ExtensionCase> {};

TEST_P(PathExtensionTest, IsWhatFollowsTheLastDot) { EXPECT_EQ(PathExtension(GetParam().path), GetParam().extension); }

INSTANTIATE_TEST_SUITE_P(PathComponents, PathExtensionTest,
                         testing::Values(ExtensionCase{"Jpg", "Abstract.jpg", "jpg"},
                                         ExtensionCase{"Aiff", "Basso.aiff", "aiff"},
                                         ExtensionCase{"LastOfTwoDots", "archive.tar.jpg", "jpg"},
                                         ExtensionCase{"NoDot", "jpg", ""},
                                         ExtensionCase{"SoundNameThenText", "clip.mp3.txt", "txt"},
                                         ExtensionCase{"TrailingDot", "trailing.", ""},
                                         ExtensionCase{"DotOnlyInAFolder", "/a.b/c", ""},
                                         ExtensionCase{"TrailingSlash", "/x/Sky.PNG/", "PNG"},
                                         ExtensionCase{"NameThatIsAnExtension", "/x/.jpg", "jpg"},
                                         ExtensionCase{"NotUtf8", "caf\xe9.jp\xe9g", "jp\xe9g"},
                                         ExtensionCase{"Empty", "", ""}, ExtensionCase{"Root", "/", ""},
                                         ExtensionCase{"OnlySlashes", "//", ""},
                                         ExtensionCase{"DotsInFoldersAndName", "/a.b/c.d/e.png//", "png"}),
                         [](const auto& row) { return std::string(row.param.row); });

TEST(PathComponents, LastComponentIgnoresTrailingSlashes) {
  EXPECT_EQ(LastPathComponent("/Library/Desktop Pictures/Sky.png"), "Sky.png");
  EXPECT_EQ(LastPathComponent("/a/b/"), "b");
}
