// The main screen's desktop picture through NSWorkspace, run against each desktop's real peer:
// GSettings with its keyfile backend (GNOME's installed schemas; Cinnamon's and MATE's, which
// Debian lacks, compiled here), Xfconf and Plasma's shell as test services on a private session
// bus, and our own record. The same test body runs against every one of them.
//
// GIO reads its environment once per process, so every test sets up its desktop before anything
// uses GIO or the bus, and ctest runs each test in a process of its own.
#include <gio/gio.h>

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>

#include <cstdlib>
#include <functional>
#include <memory>

#include "cocoa/NSError.h"
#include "cocoa/NSString.h"
#include "cocoa/NSURL.h"
#include "cocoa/NSWorkspace.h"
#include "cocoa/Runtime.h"
#include "cocoa/desktop/BackgroundDesktopPicture.h"
#include "cocoa/desktop/DesktopPictureBackends.h"
#include "cocoa/desktop/DesktopPictureChooser.h"
#include "session/PeerService.h"
#include "session/PrivateSessionBus.h"
#include "session/SchemaFolder.h"
#include "peers/GSettingsDesktopPeer.h"
#include "peers/PlasmaShellDesktopPeer.h"
#include "peers/RecordDesktopPeer.h"
#include "peers/XfconfDesktopPeer.h"
#include "support/TempDir.h"

namespace {

using cocoa::AsBool;
using cocoa::AsObject;
using cocoa::id;
using cocoa::objc_msgSend;
using cocoa::sel_registerName;
using wbtest::DesktopPeer;
using wbtest::GSettingsPeer;
using wbtest::PlasmaShellPeer;
using wbtest::RecordedPicture;
using wbtest::RecordPeer;
using wbtest::XfconfPeer;
using wbtest::GetString;
using wbtest::SetString;
using wbtest::XfconfGet;
using wbtest::kXfceWorkspace0;
using wbtest::kXfceWorkspace1;
using wbtest::kXfceOtherMonitor;

// ---- one test's desktop ----------------------------------------------------------------------------

struct DesktopCase {
  const char* name;
  const char* currentDesktop;  // XDG_CURRENT_DESKTOP; null leaves it unset
  const char* backend;         // what the workspace should choose
  bool keepsAnyBytes;          // the desktop holds URIs, so any file name's bytes
  // A factory and not a ready peer, because these cases are globals built before main, while a
  // peer may be made only after StartDesktop has set the environment and started the bus.
  std::function<std::unique_ptr<DesktopPeer>()> makePeer;
  const char* seededOption;  // how the seeded picture is drawn (not the desktop's default)
  // Any drawing option other than the seeded one; the options test sets it to play the part of a
  // user's change.
  const char* otherOption;
};

// Makes Google Test print a case as its name in failure messages.
std::ostream& operator<<(std::ostream& out, const DesktopCase& c) { return out << c.name; }
std::string CaseName(const ::testing::TestParamInfo<DesktopCase>& info) { return info.param.name; }

const DesktopCase kGnome{"GNOME", "ubuntu:GNOME", "GNOME", true,
                         [] {
                           return std::make_unique<GSettingsPeer>(GSettingsPeer::Schemas::GnomeInstalled,
                                                                  "org.gnome.desktop.background", "picture-uri", true);
                         },
                         "spanned", "centered"};
const DesktopCase kCinnamon{"Cinnamon", "X-Cinnamon", "Cinnamon", true,
                            [] {
                              return std::make_unique<GSettingsPeer>(GSettingsPeer::Schemas::Cinnamon,
                                                                     "org.cinnamon.desktop.background", "picture-uri",
                                                                     true);
                            },
                            "spanned", "centered"};
// MATE's key takes a plain file name and not a URI, so keepsAnyBytes is false and a name that is
// not UTF-8 is expected to be refused.
const DesktopCase kMate{"MATE", "mate", "MATE", false,
                        [] {
                          return std::make_unique<GSettingsPeer>(GSettingsPeer::Schemas::Mate, "org.mate.background",
                                                                 "picture-filename", false);
                        },
                        "spanned", "centered"};
const DesktopCase kXfce{"XFCE", "XFCE", "XFCE", false, [] { return std::make_unique<XfconfPeer>(); }, "4", "1"};
const DesktopCase kPlasma{"KDE", "KDE", "KDE", true, [] { return std::make_unique<PlasmaShellPeer>(); }, "2", "6"};
// "Sway" matches none of the desktops with a setting of their own, which leaves the record. The
// options are empty because the record takes no part in the options suite.
const DesktopCase kRecord{"Record", "Sway", "record", true, [] { return std::make_unique<RecordPeer>(); }, "", ""};

// XFCE before its first desktop picture: Xfconf holds no backdrop property yet.
struct EmptyXfconfPeer : XfconfPeer {
  // The initial picture and option are ignored on purpose, so nothing is seeded and the first read
  // finds no picture. Calls are still written to the record file.
  bool Start(const wbtest::TempDir& root, const std::string&, const std::string&, std::string& failure) override {
    return service_.Start(WB_XFCONF_PEER, {"--record", root / "xfconf-calls.txt"}, "org.xfce.Xfconf", failure);
  }
  wbtest::PeerService service_;
};
// The two options only fill the fields: this peer's Start ignores the seeded one, and the suite
// that uses this case reads neither.
const DesktopCase kXfceWithoutBackdrops{"XFCEWithoutBackdrops", "XFCE", "XFCE", false,
                                        [] { return std::make_unique<EmptyXfconfPeer>(); }, "4", "1"};
// Plasma running under a session that does not name its desktop.
const DesktopCase kPlasmaUnnamed{"KDEUnnamed", nullptr, "KDE", true, [] { return std::make_unique<PlasmaShellPeer>(); },
                                 "2", "6"};

// The static lives as long as the process, so it also counts across different suites run in one
// process.
int& DesktopsSetUpInThisProcess() {
  static int count = 0;
  return count;
}

// Members are destroyed in reverse order: the runtime objects go first, then the peer, then the
// bus it talks on, and last the folder that holds their files. Keep root_, bus_ and peer_ in this
// order.
class DesktopPictureTest : public ::testing::TestWithParam<DesktopCase> {
 protected:
  void SetUp() override { StartDesktop(GetParam()); }

  // The order matters: environment first, then the check that GIO took it, then the bus, then the
  // peer with its seeded picture, and the workspace last. A failed ASSERT only returns from here,
  // but Google Test skips the test body after a fatal failure during SetUp.
  void StartDesktop(const DesktopCase& desktop) {
    // The first desktop in a process makes the count 1 and passes; a second makes it 2 and fails
    // here, before it can run against settings GIO cached for the first.
    ASSERT_EQ(++DesktopsSetUpInThisProcess(), 1)
        << "each desktop test needs a process of its own (ctest runs them so): GIO reads its environment once";
    setenv("HOME", (root_ / "home").c_str(), 1);
    // The configuration folder is where the keyfile backend and our own record write, so pointing
    // it into the temporary folder keeps the tests off the user's real settings.
    setenv("XDG_CONFIG_HOME", root_.MakeFolder("config").c_str(), 1);
    setenv("XDG_DATA_DIRS", root_.MakeFolder("data").c_str(), 1);  // no schemas but the test's own
    // The keyfile backend stores settings in a plain file under XDG_CONFIG_HOME, so no dconf
    // service is needed and the GNOME test can read the file itself.
    setenv("GSETTINGS_BACKEND", "keyfile", 1);
    // These tests read what the desktop holds right after each call; how briefly the window waits
    // for a desktop peer is the slideshow's test.
    cocoa::desktop::SetForegroundWait(std::chrono::seconds(5));
    // This variable would add another folder of schemas to the search, and a desktop could then
    // seem installed when the test means it to be absent.
    unsetenv("GSETTINGS_SCHEMA_DIR");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    if (desktop.currentDesktop)
      setenv("XDG_CURRENT_DESKTOP", desktop.currentDesktop, 1);
    else
      unsetenv("XDG_CURRENT_DESKTOP");
    // GLib works this path out once and keeps it. Asking now both fixes it to the test's folder
    // and shows whether something asked too early, in which case the old path comes back.
    ASSERT_STREQ(g_get_user_config_dir(), (root_ / "config").c_str())
        << "GIO read XDG_CONFIG_HOME before the test set it up";
    std::string failure;
    // Must come before anything connects to the session bus: the peer puts its service on this
    // bus, and the backends look for it there.
    ASSERT_TRUE(bus_.Start(root_.MakeFolder("bus"), failure)) << failure;
    initialPicture_ = Picture("Initial Picture.jpg");
    peer_ = desktop.makePeer();
    // Seeding happens inside Start, so once it returns true the desktop is expected to hold
    // initialPicture_ and the seeded option, except for a peer that ignores them.
    ASSERT_TRUE(peer_->Start(root_, initialPicture_, desktop.seededOption, failure))
        << desktop.name << "'s peer: " << failure;
    // Asked for only now, so that whatever the workspace looks up finds the test's environment,
    // bus and peer in place.
    workspace_ = AsObject(objc_msgSend(cocoa::NSClassFromString("NSWorkspace"), sel_registerName("sharedWorkspace")));
    screen_ = AsObject(objc_msgSend(cocoa::NSClassFromString("NSScreen"), sel_registerName("mainScreen")));
    ASSERT_TRUE(workspace_);
    ASSERT_TRUE(screen_);
  }

  // The files need only exist and have the right name, as these tests never decode them. Returns
  // the full path, which is what the peers and the workspace are compared with.
  std::string Picture(const std::string& name) { return root_.Write("pictures/" + name, "not really a JPEG"); }

  // Empty when the desktop has no single picture to report, as with XFCE before its first backdrop
  // or a Plasma slideshow.
  std::optional<std::string> CurrentPicture() {
    return cocoa::URLPath(AsObject(objc_msgSend(workspace_, sel_registerName("desktopImageURLForScreen:"), {screen_})));
  }
  id CurrentOptions() {
    return AsObject(objc_msgSend(workspace_, sel_registerName("desktopImageOptionsForScreen:"), {screen_}));
  }
  // Goes through the same message send a program would use. error may be null when the test does
  // not care why a call failed; an empty options id means that no options are given.
  bool SetPicture(const std::string& path, const id& options, id* error) {
    return AsBool(objc_msgSend(workspace_, sel_registerName("setDesktopImageURL:forScreen:options:error:"),
                               {cocoa::MakeFileURL(path), screen_, options, error}));
  }

  wbtest::TempDir root_;
  wbtest::PrivateSessionBus bus_;
  std::unique_ptr<DesktopPeer> peer_;
  std::string initialPicture_;
  id workspace_;
  id screen_;
};

// Names that go wrong when a path is pasted into a URI, a script or a command line unescaped.
const char* const kAwkwardNames[] = {
    "plain.jpg",       "with space.jpg",  "hash#1.jpg",         "100%.jpg",
    "why?.jpg",        "-leading-dash.jpg", "Caf\xC3\xA9 \xE6\x9D\xB1\xE4\xBA\xAC.jpg",
    "quote's \"double\" back\\slash.jpg",
};

TEST_P(DesktopPictureTest, ChoosesTheRunningDesktopsSetting) { EXPECT_EQ(cocoa::DesktopPictureBackendName(), GetParam().backend); }

TEST_P(DesktopPictureTest, ReadsTheCurrentPicture) {
  EXPECT_EQ(CurrentPicture(), initialPicture_);
  // The name must come back with its space, not as "Initial%20Picture.jpg", so the URL has to undo
  // its own escaping.
  const id url = AsObject(objc_msgSend(workspace_, sel_registerName("desktopImageURLForScreen:"), {screen_}));
  EXPECT_EQ(cocoa::StringValue(AsObject(objc_msgSend(url, sel_registerName("lastPathComponent")))),
            "Initial Picture.jpg");
}

TEST_P(DesktopPictureTest, SetsPicturesWithAwkwardNamesAndReadsThemBack) {
  for (const char* name : kAwkwardNames) {
    SCOPED_TRACE(name);
    const std::string path = Picture(name);
    id error;
    ASSERT_TRUE(SetPicture(path, id{}, &error));
    EXPECT_FALSE(error);
    // Asking the peer as well as the workspace matters: if writing and reading shared one escaping
    // mistake, the two would cancel out and CurrentPicture alone would still agree.
    EXPECT_EQ(peer_->Picture(), path) << "what the desktop itself holds";
    EXPECT_EQ(CurrentPicture(), path);
    const id url = AsObject(objc_msgSend(workspace_, sel_registerName("desktopImageURLForScreen:"), {screen_}));
    EXPECT_EQ(cocoa::StringValue(AsObject(objc_msgSend(url, sel_registerName("lastPathComponent")))), name);
  }
}

// The bytes FF, FE and a bare E9 are not UTF-8. A URI can still carry them as escapes such as %FF,
// but a desktop that stores the name as plain text cannot, so the case's keepsAnyBytes decides
// which half applies.
TEST_P(DesktopPictureTest, NameThatIsNotUtf8IsKeptExactlyOrRefusedClearly) {
  const std::string path = Picture("\xFF\xFEpicture-\xE9t\xE9.jpg");
  id error;
  const bool done = SetPicture(path, id{}, &error);
  if (GetParam().keepsAnyBytes) {
    ASSERT_TRUE(done);
    EXPECT_EQ(peer_->Picture(), path);
    EXPECT_EQ(CurrentPicture(), path);
  } else {
    EXPECT_FALSE(done);
    const auto info = cocoa::ErrorValue(error);
    ASSERT_TRUE(info) << "a refusal hands back an error";
    EXPECT_NE(info->description.find("UTF-8"), std::string::npos) << info->description;
    // A refused name must not reach the desktop in part or in altered form; the picture from the
    // set-up is still there.
    EXPECT_EQ(peer_->Picture(), initialPicture_);
  }
}

TEST_P(DesktopPictureTest, MissingPictureFileIsRefusedAndChangesNothing) {
  // The file is never created, so the refusal has to come from a look at the disk. Both the peer
  // and the workspace are then read, to show that nothing was written before the check.
  id error;
  EXPECT_FALSE(SetPicture(root_ / "pictures/not there.jpg", id{}, &error));
  const auto info = cocoa::ErrorValue(error);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->code, cocoa::kFileNoSuchFileError);
  EXPECT_EQ(peer_->Picture(), initialPicture_);
  EXPECT_EQ(CurrentPicture(), initialPicture_);
}

// The two special cases stay out. XFCE without backdrops has no initial picture, which these tests
// expect to find, and the unnamed Plasma has a suite of its own.
INSTANTIATE_TEST_SUITE_P(EachDesktop, DesktopPictureTest,
                         ::testing::Values(kGnome, kCinnamon, kMate, kXfce, kPlasma, kRecord),
                         CaseName);

using DesktopPictureOptionsTest = DesktopPictureTest;

// TEST_P goes by the name as written, so the alias makes a separate suite over the same fixture,
// and the desktops it runs on can be chosen separately. On GNOME the option starts as "spanned",
// must survive a set with and without options, is changed to "centered" by the peer, and must
// return to "spanned" when the old options are handed back.
TEST_P(DesktopPictureOptionsTest, OptionsReadAndPassedBackKeepHowThePictureIsDrawn) {
  const id options = CurrentOptions();
  ASSERT_TRUE(options);
  id error;
  ASSERT_TRUE(SetPicture(Picture("second.jpg"), options, &error));
  EXPECT_EQ(peer_->Option(), GetParam().seededOption);
  ASSERT_TRUE(SetPicture(Picture("third.jpg"), id{}, &error));
  EXPECT_EQ(peer_->Option(), GetParam().seededOption) << "no options leave the desktop's own";

  // The options object holds what was read: handing it back restores it after the user changed it.
  peer_->SetOption(GetParam().otherOption);
  ASSERT_TRUE(SetPicture(Picture("fourth.jpg"), options, &error));
  EXPECT_EQ(peer_->Option(), GetParam().seededOption);
  EXPECT_EQ(peer_->Picture(), root_ / "pictures/fourth.jpg");
}

// The record is left out because it has no drawing option to keep.
INSTANTIATE_TEST_SUITE_P(EachDesktopWithOptions, DesktopPictureOptionsTest,
                         ::testing::Values(kGnome, kCinnamon, kMate, kXfce, kPlasma),
                         CaseName);

// ---- what only one desktop does --------------------------------------------------------------------

// One desktop's own suite: the same set-up as every desktop's, for that desktop only.
using GnomeDesktopTest = DesktopPictureTest;

// GNOME has one key for the light style and one for the dark; setting only the first would leave
// the old picture showing for a user of the dark style.
TEST_P(GnomeDesktopTest, SetsTheLightAndTheDarkPictureTogetherAndSyncsThemToDisk) {
  const std::string path = Picture("both styles.jpg");
  ASSERT_TRUE(SetPicture(path, id{}, nullptr));
  EXPECT_EQ(GetString("org.gnome.desktop.background", "picture-uri"), cocoa::FileURIFromPath(path));
  EXPECT_EQ(GetString("org.gnome.desktop.background", "picture-uri-dark"), cocoa::FileURIFromPath(path));
  // Read straight after the call with no waiting, so the settings must be on disk by the time
  // SetPicture returns; a program that exits right after would otherwise lose them.
  const std::string keyfile = wbtest::ReadFile(root_ / "config/glib-2.0/settings/keyfile");
  // "picture-uri=" cannot match the dark key's line, where "-dark" comes before the equals sign,
  // so the two searches are independent.
  EXPECT_NE(keyfile.find("picture-uri='file:///"), std::string::npos) << keyfile;
  EXPECT_NE(keyfile.find("picture-uri-dark='file:///"), std::string::npos) << keyfile;
}

// The two keys are given different pictures, so the answer shows which one was read: the dark one
// under prefer-dark, and the seeded one again once the scheme is light.
TEST_P(GnomeDesktopTest, ReadsTheDarkPictureWhileTheStyleIsDark) {
  const std::string dark = Picture("night.jpg");
  ASSERT_TRUE(SetString("org.gnome.desktop.background", "picture-uri-dark", cocoa::FileURIFromPath(dark)));
  ASSERT_TRUE(SetString("org.gnome.desktop.interface", "color-scheme", "prefer-dark"));
  EXPECT_EQ(CurrentPicture(), dark);
  ASSERT_TRUE(SetString("org.gnome.desktop.interface", "color-scheme", "prefer-light"));
  EXPECT_EQ(CurrentPicture(), initialPicture_);
}

using XfceDesktopTest = DesktopPictureTest;

TEST_P(XfceDesktopTest, SetsEveryWorkspaceOfThePrimaryMonitorAndNoOtherMonitor) {
  const std::string path = Picture("all workspaces.jpg");
  ASSERT_TRUE(SetPicture(path, id{}, nullptr));
  EXPECT_EQ(XfconfGet(std::string(kXfceWorkspace0) + "last-image").toString().toStdString(), path);
  EXPECT_EQ(XfconfGet(std::string(kXfceWorkspace1) + "last-image").toString().toStdString(), path);
  EXPECT_EQ(XfconfGet(std::string(kXfceOtherMonitor) + "last-image").toString(), "/other/monitor.jpg");
  // The cast is sound because this suite is instantiated only with kXfce, whose factory makes an
  // XfconfPeer.
  const auto calls = wbtest::RecordLines(static_cast<XfconfPeer&>(*peer_).RecordFile());
  // Exactly two writes are expected, one for each workspace of the primary monitor, in workspace
  // order. A third would mean another monitor or property was touched. The check is fatal because
  // the lines below index into the list.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0], "SetProperty\txfce4-desktop\t" + std::string(kXfceWorkspace0) + "last-image\t" + path);
  EXPECT_EQ(calls[1], "SetProperty\txfce4-desktop\t" + std::string(kXfceWorkspace1) + "last-image\t" + path);
}

using XfceWithoutBackdropsTest = DesktopPictureTest;

// With no backdrop property to list, the backend has to make up the name of the first one. The
// empty answer before the set and the path after it show that this name is also the one it reads.
TEST_P(XfceWithoutBackdropsTest, FirstPictureGoesToWorkspace0OfThePrimaryMonitor) {
  EXPECT_EQ(CurrentPicture(), std::nullopt);
  const std::string path = Picture("first.jpg");
  ASSERT_TRUE(SetPicture(path, id{}, nullptr));
  EXPECT_EQ(XfconfGet(std::string(kXfceWorkspace0) + "last-image").toString().toStdString(), path);
  EXPECT_EQ(CurrentPicture(), path);
}

using PlasmaDesktopTest = DesktopPictureTest;

TEST_P(PlasmaDesktopTest, ChangesOnlyThePrimaryScreensDesktopOfTheCurrentActivity) {
  auto& plasma = static_cast<PlasmaShellPeer&>(*peer_);
  const std::string path = Picture("primary only.jpg");
  // A slideshow shows no one picture; setting one switches the desktop to the image plugin.
  QJsonObject state = plasma.State();
  QJsonArray desktops = state["desktops"].toArray();
  // Qt's JSON types are values and toObject() returns a copy, so the changed desktop has to be put
  // back into the array, and the array into the state, before WriteState can see it.
  QJsonObject primary = desktops[0].toObject();
  primary["wallpaperPlugin"] = "org.kde.slideshow";
  desktops[0] = primary;
  state["desktops"] = desktops;
  plasma.WriteState(state);
  EXPECT_EQ(CurrentPicture(), std::nullopt);

  ASSERT_TRUE(SetPicture(path, id{}, nullptr));
  const QJsonArray after = plasma.State()["desktops"].toArray();
  EXPECT_EQ(after[0].toObject()["wallpaperPlugin"].toString(), "org.kde.image");
  EXPECT_EQ(plasma.Picture(), path);
  // Builds the starting state afresh for comparison. Entry 0 is the primary screen in the current
  // activity and is expected to change; entries 1 and 2 must equal their starting values in full,
  // not just in their picture.
  const QJsonObject untouched = PlasmaShellPeer::InitialState(initialPicture_, kPlasma.seededOption);
  EXPECT_EQ(after[1], untouched["desktops"].toArray()[1]) << "another screen";
  EXPECT_EQ(after[2], untouched["desktops"].toArray()[2]) << "another activity";
}

using PlasmaFoundOnTheBusTest = DesktopPictureTest;

// XDG_CURRENT_DESKTOP is unset for this case, so the only sign of Plasma is the test's shell
// service on the private bus.
TEST_P(PlasmaFoundOnTheBusTest, DesktopThatDoesNotNameItselfIsFoundOnTheSessionBus) {
  EXPECT_EQ(cocoa::DesktopPictureBackendName(), "KDE");
  EXPECT_EQ(CurrentPicture(), initialPicture_);
}

INSTANTIATE_TEST_SUITE_P(Gnome, GnomeDesktopTest, ::testing::Values(kGnome), CaseName);
INSTANTIATE_TEST_SUITE_P(Xfce, XfceDesktopTest, ::testing::Values(kXfce), CaseName);
// The prefix "Xfce" may be used twice because the full test name also holds the suite's name,
// which differs.
INSTANTIATE_TEST_SUITE_P(Xfce, XfceWithoutBackdropsTest, ::testing::Values(kXfceWithoutBackdrops), CaseName);
INSTANTIATE_TEST_SUITE_P(Plasma, PlasmaDesktopTest, ::testing::Values(kPlasma), CaseName);
INSTANTIATE_TEST_SUITE_P(Plasma, PlasmaFoundOnTheBusTest, ::testing::Values(kPlasmaUnnamed), CaseName);

// ---- our own record ----------------------------------------------------------------------------

using NoDesktopSettingTest = DesktopPictureTest;

// Runs on the record's set-up, then changes only the desktop's name. The chooser is called
// directly for each name, so each turn gets a newly chosen backend, and the setting's absence has
// to be noticed every time.
TEST_P(NoDesktopSettingTest, NamedDesktopWithoutItsSettingFallsBackToTheRecordWithoutCrashing) {
  // No schema is installed here, and no Xfconf or Plasma is on the bus: opening a missing schema
  // would abort, so reaching the end of this test is part of what it checks.
  for (const char* named : {"GNOME", "ubuntu:GNOME", "X-Cinnamon", "MATE", "XFCE", "KDE"}) {
    SCOPED_TRACE(named);
    setenv("XDG_CURRENT_DESKTOP", named, 1);
    auto backend = cocoa::desktop::ChooseDesktopPictureBackend();
    ASSERT_TRUE(backend);
    EXPECT_EQ(backend->Name(), "record");
    const std::string path = Picture(std::string("for ") + named + ".jpg");
    EXPECT_TRUE(backend->SetPicture(path, nullptr).done());
    EXPECT_EQ(backend->CurrentPicture(), path);
  }
}

// The name mixes a space, a hash sign, UTF-8 text and the stray byte FF, so the record must store
// it in a form that brings back the exact bytes.
TEST_P(NoDesktopSettingTest, RecordOutlastsTheProgram) {
  const std::string path = Picture("kept #1 caf\xC3\xA9 \xFF.jpg");
  ASSERT_TRUE(SetPicture(path, id{}, nullptr));
  // What a later run reads: a fresh settings object on the file, and a fresh backend.
  EXPECT_EQ(RecordedPicture(), path);
  EXPECT_EQ(cocoa::desktop::MakeRecordedDesktopPicture()->CurrentPicture(), path);
  // The file lies under the test's XDG_CONFIG_HOME; moving or renaming it would make a user's
  // recorded picture appear lost.
  EXPECT_EQ(cocoa::desktop::RecordedDesktopPictureFile(), root_ / "config/Wendlebrook/DesktopPicture.conf");
}

INSTANTIATE_TEST_SUITE_P(Record, NoDesktopSettingTest, ::testing::Values(kRecord), CaseName);

}  // namespace
