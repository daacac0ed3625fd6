// The message runtime: classes by name, selectors by name, one message send that checks its
// arguments against the class's table, and the trace of every message.
#include <gtest/gtest.h>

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
                                         ExtensionCase{"TrailingSlash", "/x/Sky.PNG/", "PNG"}),
                         [](const auto& row) { return std::string(row.param.row); });

TEST(PathComponents, LastComponentIgnoresTrailingSlashes) {
  EXPECT_EQ(LastPathComponent("/Library/Desktop Pictures/Sky.png"), "Sky.png");
  EXPECT_EQ(LastPathComponent("/a/b/"), "b");
}
