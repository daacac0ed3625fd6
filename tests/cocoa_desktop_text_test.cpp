// The small rules the desktop backends stand on: which desktop XDG_CURRENT_DESKTOP names, which
// XFCE properties are the primary monitor's, how text becomes a JavaScript literal for Plasma,
// which bytes are UTF-8 text a desktop setting can hold, and how a numeric drawing option handed
// back is read.
#include <gtest/gtest.h>

#include <QJSEngine>

#include "cocoa/desktop/DesktopPictureChooser.h"
#include "cocoa/desktop/JavaScriptString.h"
#include "cocoa/desktop/NumberOption.h"
#include "cocoa/desktop/Utf8Text.h"
#include "cocoa/desktop/XfceDesktopPicture.h"

namespace {

using cocoa::desktop::DesktopKind;

// The result keeps the order of the names, as "XFCE:KDE" shows, and holds a kind once, as
// "gnome-classic:GNOME" shows. Empty parts count for nothing, so ":::" gives an empty list just
// like "".
TEST(DesktopKindsNamed, SplitsAtColonsIgnoresCaseAndUnknownNames) {
  const std::pair<const char*, std::vector<DesktopKind>> cases[] = {
      {"GNOME", {DesktopKind::Gnome}},
      {"ubuntu:GNOME", {DesktopKind::Gnome}},
      {"Unity:Unity7:ubuntu", {DesktopKind::Gnome}},
      {"gnome-classic:GNOME", {DesktopKind::Gnome}},
      {"X-Cinnamon", {DesktopKind::Cinnamon}},
      {"cinnamon", {DesktopKind::Cinnamon}},
      {"MATE", {DesktopKind::Mate}},
      {"xfce", {DesktopKind::Xfce}},
      {"KDE", {DesktopKind::Plasma}},
      {"Budgie:GNOME", {DesktopKind::Gnome}},
      {"XFCE:KDE", {DesktopKind::Xfce, DesktopKind::Plasma}},
      {"sway", {}},
      {"", {}},
      {":::", {}},
  };
  for (const auto& [value, kinds] : cases) EXPECT_EQ(cocoa::desktop::DesktopKindsNamed(value), kinds) << value;
}

// Workspace 10 is listed before workspace 2 and must come out after it, so the order is by number;
// sorting as text would put 10 first. The other entries are near misses: another property, monitor
// or screen, a workspace without a number, and a path that goes on past last-image.
TEST(XfceLastImageProperties, PicksThePrimaryMonitorsWorkspacesInOrder) {
  const std::vector<std::string> channel = {
      "/backdrop/screen0/monitorHDMI-1/workspace10/last-image",
      "/backdrop/screen0/monitorHDMI-1/workspace2/last-image",
      "/backdrop/screen0/monitorHDMI-1/workspace2/image-style",
      "/backdrop/screen0/monitorDP-2/workspace0/last-image",
      "/backdrop/screen0/monitor0/workspace0/last-image",
      "/backdrop/screen1/monitorHDMI-1/workspace0/last-image",
      "/backdrop/screen0/monitorHDMI-1/workspaceX/last-image",
      "/backdrop/screen0/monitorHDMI-1/workspace3/last-image/extra",
  };
  struct Case {
    // The primary monitor's output name. When it is empty the choice rests on what exists:
    // monitor0 if the channel has it, and monitor0's workspace0 as the name to create when there
    // is nothing at all.
    const char* output;
    std::vector<std::string> existing;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"HDMI-1", channel,
       {"/backdrop/screen0/monitorHDMI-1/workspace2/last-image", "/backdrop/screen0/monitorHDMI-1/workspace10/last-image"}},
      {"DP-2", channel, {"/backdrop/screen0/monitorDP-2/workspace0/last-image"}},
      {"eDP-1", channel, {"/backdrop/screen0/monitoreDP-1/workspace0/last-image"}},  // none yet
      {"", channel, {"/backdrop/screen0/monitor0/workspace0/last-image"}},
      {"", {"/backdrop/screen0/monitorVGA-1/workspace1/last-image", "/backdrop/screen0/monitorDP-1/workspace0/last-image"},
       {"/backdrop/screen0/monitorDP-1/workspace0/last-image"}},
      {"", {}, {"/backdrop/screen0/monitor0/workspace0/last-image"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.output);
    EXPECT_EQ(cocoa::desktop::XfceLastImageProperties(c.existing, c.output), c.expected);
  }
}

TEST(JavaScriptStringLiteral, IsPlainAsciiThatAScriptReadsBackAsTheSameText) {
  // Each text holds something that could end or alter a literal: quotes, a trailing backslash,
  // line breaks, control characters, and U+2028 and U+2029, which older JavaScript treats as line
  // ends inside a string. The sunrise character U+1F304 takes two UTF-16 units, D83C and DF04,
  // which must both survive.
  const QString cases[] = {
      QStringLiteral("file:///p/a%20b.jpg"),
      QStringLiteral("quote\" apostrophe' backslash\\ end\\"),
      QStringLiteral("line\nbreak\rreturn\ttab\x01\x7f"),
      QString::fromUtf8("caf\xC3\xA9 \xE6\x9D\xB1\xE4\xBA\xAC \xF0\x9F\x8C\x84"),  // a surrogate pair too
      QString(QChar(0x2028)) + QChar(0x2029) + QStringLiteral("</script>${x}`"),
      QString(),
  };
  QJSEngine engine;
  for (const QString& text : cases) {
    SCOPED_TRACE(text.toStdString());
    const QString literal = cocoa::desktop::JavaScriptStringLiteral(text);
    // Allows 0x20 to 0x7E only, so control characters, 0x7F and everything beyond ASCII must have
    // been escaped.
    for (const QChar c : literal) ASSERT_TRUE(c.unicode() >= 0x20 && c.unicode() < 0x7F) << literal.toStdString();
    // A real JavaScript engine reads the literal back, so the test does not depend on which form
    // of escape was chosen. The final "x" makes the text the value of the script.
    const QJSValue value = engine.evaluate("var x = " + literal + "; x");
    ASSERT_FALSE(value.isError()) << value.toString().toStdString();
    EXPECT_EQ(value.toString(), text);
  }
}

TEST(IsValidUtf8, AcceptsTextAndRefusesWhatIsNot) {
  // The overlong rows both decode to 2F, the slash: C0 AF gives 0 * 64 + 2F. ED A0 80 would be
  // U+D800, the first surrogate, and F4 90 80 80 would be U+110000, one past the last code point.
  // In the Latin-1 row E9 opens a three-byte sequence, but "t" cannot continue it.
  const std::pair<std::string, bool> cases[] = {
      {"plain", true},
      {"caf\xC3\xA9 \xE6\x9D\xB1 \xF0\x9F\x8C\x84", true},
      {"\xF4\x8F\xBF\xBF", true},   // U+10FFFF
      {"\xFF", false},
      {"\xC3", false},              // cut short
      {"\xC0\xAF", false},          // overlong '/'
      {"\xE0\x80\xAF", false},      // overlong '/'
      {"\xED\xA0\x80", false},      // a surrogate
      {"\xF4\x90\x80\x80", false},  // past U+10FFFF
      {"\xE9t\xE9", false},         // Latin-1
  };
  for (const auto& [bytes, valid] : cases) EXPECT_EQ(cocoa::desktop::IsValidUtf8(bytes), valid) << bytes;
}

// A row ends in one of three ways: a number, no number without a failure, or a refusal. Every
// refused row must have a text, because the expected message is built from it.
struct NumberOptionCase {
  const char* row;
  const char* backend;  // the backend the options were read from
  const char* text;     // the setting's text; null when the options lack it
  std::optional<int> number;
  bool refused;
};

class NumberOptionTest : public testing::TestWithParam<NumberOptionCase> {};

TEST_P(NumberOptionTest, IsReadOnlyFromItsOwnBackendAndOnlyWhenWhole) {
  cocoa::desktop::PictureOptions options{GetParam().backend, {}};
  // A null text leaves the key out, while an empty text is stored as a value. The first means
  // there is nothing to apply; the second is refused as not a number.
  if (GetParam().text) options.values["image-style"] = GetParam().text;
  // Options read from another backend are passed over, not refused: "zoom" from KDE gives no
  // number, while the same text marked as XFCE's is a failure.
  const auto style = cocoa::desktop::NumberOption<int>(&options, "XFCE", "image-style", "an XFCE image style");
  if (GetParam().refused) {
    ASSERT_FALSE(style.done());
    EXPECT_EQ(style.status().failure(), "'" + std::string(GetParam().text) + "' is not an XFCE image style");
  } else {
    ASSERT_TRUE(style.done()) << style.status().failure();
    EXPECT_EQ(*style, GetParam().number);
  }
}

// "4px" shows that a number followed by other text is not cut down to 4, and 99999999999 is beyond
// a 32-bit int, whose largest value is 2147483647, so it must be refused and not wrapped round.
INSTANTIATE_TEST_SUITE_P(
    DesktopOptions, NumberOptionTest,
    testing::Values(NumberOptionCase{"Whole", "XFCE", "4", 4, false},
                    NumberOptionCase{"Missing", "XFCE", nullptr, std::nullopt, false},
                    NumberOptionCase{"AnotherBackends", "KDE", "zoom", std::nullopt, false},
                    NumberOptionCase{"NotANumber", "XFCE", "zoom", std::nullopt, true},
                    NumberOptionCase{"TrailingText", "XFCE", "4px", std::nullopt, true},
                    NumberOptionCase{"Empty", "XFCE", "", std::nullopt, true},
                    NumberOptionCase{"TooLarge", "XFCE", "99999999999", std::nullopt, true}),
    [](const auto& row) { return std::string(row.param.row); });

TEST(DesktopStatus, TryPassesTheFirstFailureUp) {
  using cocoa::desktop::Status;
  int calls = 0;
  // The failure carries the number of the call that made it, so the message shows which step
  // stopped the run.
  const auto step = [&](bool fails) {
    ++calls;
    return fails ? Status::Failed("step " + std::to_string(calls)) : Status::Done();
  };
  // WENDLEBROOK_TRY returns from the function around it, so the steps sit in a lambda whose return
  // type is spelled out as Status; used directly in the test body it would have to return from the
  // test.
  const auto run = [&](bool first, bool second) -> Status {
    WENDLEBROOK_TRY(step(first));
    WENDLEBROOK_TRY(step(second));
    return Status::Done();
  };
  EXPECT_TRUE(run(false, false).done());
  // The successful run left the count at 2; without the reset the next failure would read "step
  // 3".
  calls = 0;
  EXPECT_EQ(run(true, false).failure(), "step 1");
  EXPECT_EQ(calls, 1) << "nothing runs after a failure";
  calls = 0;
  EXPECT_EQ(run(false, true).failure(), "step 2");
}

}  // namespace
