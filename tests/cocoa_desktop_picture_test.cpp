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
#include "support/TempDir.h"

namespace {

using cocoa::AsBool;
using cocoa::AsObject;
using cocoa::id;
using cocoa::objc_msgSend;
using cocoa::sel_registerName;

// ---- the desktops' own settings, read and changed without our backends --------------------------

class DesktopPeer {
 public:
  virtual ~DesktopPeer() = default;
  // Starts what the desktop keeps its setting in, showing `picture` drawn as `option`.
  virtual bool Start(const wbtest::TempDir& root, const std::string& picture, const std::string& option,
                     std::string& failure) = 0;
  // The picture the desktop holds now.
  virtual std::optional<std::string> Picture() = 0;
  virtual std::string Option() = 0;
  // The user changes how the picture is drawn, behind the program's back.
  virtual void SetOption(const std::string& option) = 0;
};

std::string CinnamonSchema() {
  return R"(<schemalist>
  <schema id="org.cinnamon.desktop.background" path="/org/cinnamon/desktop/background/">
    <key name="picture-uri" type="s"><default>'file:///usr/share/backgrounds/default.jpg'</default></key>
    <key name="picture-options" type="s">
      <choices><choice value="none"/><choice value="wallpaper"/><choice value="centered"/><choice value="scaled"/>
        <choice value="stretched"/><choice value="zoom"/><choice value="spanned"/></choices>
      <default>'zoom'</default>
    </key>
  </schema>
</schemalist>
)";
}

std::string MateSchema() {
  return R"(<schemalist>
  <schema id="org.mate.background" path="/org/mate/desktop/background/">
    <key name="picture-filename" type="s"><default>'/usr/share/backgrounds/default.jpg'</default></key>
    <key name="picture-options" type="s">
      <choices><choice value="wallpaper"/><choice value="centered"/><choice value="scaled"/>
        <choice value="stretched"/><choice value="zoom"/><choice value="spanned"/></choices>
      <default>'zoom'</default>
    </key>
  </schema>
</schemalist>
)";
}

// A GSettings schema opened the careful way (a missing one would abort the test).
GSettings* OpenSettings(const char* schemaId) {
  GSettingsSchemaSource* source = g_settings_schema_source_get_default();
  GSettingsSchema* schema = source ? g_settings_schema_source_lookup(source, schemaId, TRUE) : nullptr;
  if (!schema) return nullptr;
  GSettings* settings = g_settings_new_full(schema, nullptr, nullptr);
  g_settings_schema_unref(schema);
  return settings;
}

std::string GetString(const char* schemaId, const char* key) {
  GSettings* settings = OpenSettings(schemaId);
  if (!settings) return "<no schema " + std::string(schemaId) + ">";
  gchar* value = g_settings_get_string(settings, key);
  std::string text = value;
  g_free(value);
  g_object_unref(settings);
  return text;
}

bool SetString(const char* schemaId, const char* key, const std::string& value) {
  GSettings* settings = OpenSettings(schemaId);
  if (!settings) return false;
  const bool done = g_settings_set_string(settings, key, value.c_str());
  g_settings_sync();
  g_object_unref(settings);
  return done;
}

class GSettingsPeer : public DesktopPeer {
 public:
  enum class Schemas { GnomeInstalled, Cinnamon, Mate };
  GSettingsPeer(Schemas schemas, const char* schemaId, const char* pictureKey, bool holdsUri)
      : schemas_(schemas), schemaId_(schemaId), pictureKey_(pictureKey), holdsUri_(holdsUri) {}

  bool Start(const wbtest::TempDir& root, const std::string& picture, const std::string& option,
             std::string& failure) override {
    const std::string folder = root / "schemas";
    bool laid = true;
    switch (schemas_) {
      case Schemas::GnomeInstalled:
        laid = wbtest::CopyInstalledSchemas(folder,
                                            {"org.gnome.desktop.background.gschema.xml",
                                             "org.gnome.desktop.interface.gschema.xml", "org.gnome.desktop.enums.xml"},
                                            failure) &&
               wbtest::CompileSchemas(folder, {}, failure);
        break;
      case Schemas::Cinnamon:
        laid = wbtest::CompileSchemas(folder, {{"org.cinnamon.desktop.background.gschema.xml", CinnamonSchema()}}, failure);
        break;
      case Schemas::Mate:
        laid = wbtest::CompileSchemas(folder, {{"org.mate.background.gschema.xml", MateSchema()}}, failure);
        break;
    }
    if (!laid) return false;
    setenv("GSETTINGS_SCHEMA_DIR", folder.c_str(), 1);
    if (!SetString(schemaId_, pictureKey_, Held(picture)) || !SetString(schemaId_, "picture-options", option)) {
      failure = std::string("cannot seed ") + schemaId_;
      return false;
    }
    if (schemas_ == Schemas::GnomeInstalled) SetString(schemaId_, "picture-uri-dark", Held(picture));
    return true;
  }

  std::optional<std::string> Picture() override {
    const std::string value = GetString(schemaId_, pictureKey_);
    return holdsUri_ ? cocoa::PathFromFileURI(value) : std::optional<std::string>(value);
  }
  std::string Option() override { return GetString(schemaId_, "picture-options"); }
  void SetOption(const std::string& option) override { ASSERT_TRUE(SetString(schemaId_, "picture-options", option)); }

 private:
  std::string Held(const std::string& path) const { return holdsUri_ ? cocoa::FileURIFromPath(path) : path; }
  Schemas schemas_;
  const char* schemaId_;
  const char* pictureKey_;
  bool holdsUri_;
};

constexpr char kXfconfChannel[] = "xfce4-desktop";
// Offscreen, the primary screen has no output name: XFCE's first monitor is monitor0.
constexpr char kXfceWorkspace0[] = "/backdrop/screen0/monitor0/workspace0/";
constexpr char kXfceWorkspace1[] = "/backdrop/screen0/monitor0/workspace1/";
constexpr char kXfceOtherMonitor[] = "/backdrop/screen0/monitorHDMI-2/workspace0/";

QVariant XfconfGet(const std::string& property) {
  QDBusMessage call = QDBusMessage::createMethodCall("org.xfce.Xfconf", "/org/xfce/Xfconf", "org.xfce.Xfconf", "GetProperty");
  call.setArguments({QString(kXfconfChannel), QString::fromStdString(property)});
  const QDBusMessage reply = QDBusConnection::sessionBus().call(call);
  if (reply.type() != QDBusMessage::ReplyMessage) return QString("<" + reply.errorName() + ">");
  return qvariant_cast<QDBusVariant>(reply.arguments().constFirst()).variant();
}

void XfconfSet(const std::string& property, const QVariant& value) {
  QDBusMessage call = QDBusMessage::createMethodCall("org.xfce.Xfconf", "/org/xfce/Xfconf", "org.xfce.Xfconf", "SetProperty");
  call.setArguments({QString(kXfconfChannel), QString::fromStdString(property), QVariant::fromValue(QDBusVariant(value))});
  ASSERT_EQ(QDBusConnection::sessionBus().call(call).type(), QDBusMessage::ReplyMessage);
}

class XfconfPeer : public DesktopPeer {
 public:
  bool Start(const wbtest::TempDir& root, const std::string& picture, const std::string& option,
             std::string& failure) override {
    record_ = root / "xfconf-calls.txt";
    const std::string seed = root.Write(
        "xfconf-seed.txt", "s\txfce4-desktop\t" + std::string(kXfceWorkspace0) + "last-image\t" + picture + "\n" +
                               "i\txfce4-desktop\t" + kXfceWorkspace0 + "image-style\t" + option + "\n" +
                               "s\txfce4-desktop\t" + kXfceWorkspace1 + "last-image\t" + picture + "\n" +
                               "i\txfce4-desktop\t" + kXfceWorkspace1 + "image-style\t" + option + "\n" +
                               "s\txfce4-desktop\t" + kXfceOtherMonitor + "last-image\t/other/monitor.jpg\n");
    return service_.Start(WB_XFCONF_PEER, {"--record", record_, "--seed", seed}, "org.xfce.Xfconf", failure);
  }
  // Both workspaces of the primary monitor show the same picture, or this says they do not.
  std::optional<std::string> Picture() override {
    const std::string first = XfconfGet(std::string(kXfceWorkspace0) + "last-image").toString().toStdString();
    const std::string second = XfconfGet(std::string(kXfceWorkspace1) + "last-image").toString().toStdString();
    if (first != second) return "<workspaces differ: " + first + " | " + second + ">";
    return first;
  }
  std::string Option() override {
    return XfconfGet(std::string(kXfceWorkspace0) + "image-style").toString().toStdString();
  }
  void SetOption(const std::string& option) override {
    XfconfSet(std::string(kXfceWorkspace0) + "image-style", std::stoi(option));
    XfconfSet(std::string(kXfceWorkspace1) + "image-style", std::stoi(option));
  }
  const std::string& RecordFile() const { return record_; }

 private:
  wbtest::PeerService service_;
  std::string record_;
};

constexpr char kPlasmaImageGroup[] = "Wallpaper/org.kde.image/General";

class PlasmaShellPeer : public DesktopPeer {
 public:
  bool Start(const wbtest::TempDir& root, const std::string& picture, const std::string& option,
             std::string& failure) override {
    state_ = root / "plasma-state.json";
    QJsonObject state = InitialState(picture, option);
    WriteState(state);
    return service_.Start(WB_PLASMASHELL_PEER, {"--record", root / "plasma-calls.txt", "--state", state_},
                          "org.kde.plasmashell", failure);
  }
  std::optional<std::string> Picture() override {
    const QString image = PrimaryDesktop()["config"].toObject()[kPlasmaImageGroup].toObject()["Image"].toString();
    return cocoa::PathFromFileURI(image.toStdString());
  }
  std::string Option() override {
    const QJsonValue fillMode = PrimaryDesktop()["config"].toObject()[kPlasmaImageGroup].toObject()["FillMode"];
    return fillMode.isDouble() ? std::to_string(fillMode.toInt()) : fillMode.toString().toStdString();
  }
  void SetOption(const std::string& option) override {
    QJsonObject state = State();
    QJsonArray desktops = state["desktops"].toArray();
    QJsonObject primary = desktops[0].toObject();
    QJsonObject config = primary["config"].toObject();
    QJsonObject group = config[kPlasmaImageGroup].toObject();
    group["FillMode"] = std::stoi(option);
    config[kPlasmaImageGroup] = group;
    primary["config"] = config;
    desktops[0] = primary;
    state["desktops"] = desktops;
    WriteState(state);
  }

  // Desktop 0 is the primary screen's in the current activity; the others must never change.
  static QJsonObject InitialState(const std::string& picture, const std::string& option) {
    auto desktop = [](int screen, const char* activity, const char* plugin, const std::string& image, int fill) {
      return QJsonObject{{"screen", screen},
                         {"activity", activity},
                         {"wallpaperPlugin", plugin},
                         {"config", QJsonObject{{kPlasmaImageGroup, QJsonObject{{"Image", QString::fromStdString(image)},
                                                                                 {"FillMode", fill}}}}}};
    };
    const std::string uri = cocoa::FileURIFromPath(picture);
    return QJsonObject{{"currentActivity", "a1"},
                       {"desktops", QJsonArray{desktop(0, "a1", "org.kde.image", uri, std::stoi(option)),
                                               desktop(1, "a1", "org.kde.image", "file:///other/screen.jpg", 1),
                                               desktop(0, "a2", "org.kde.image", "file:///other/activity.jpg", 1)}}};
  }
  QJsonObject State() const {
    QFile file(QString::fromStdString(state_));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(file.readAll()).object();
  }
  void WriteState(const QJsonObject& state) const {
    QFile file(QString::fromStdString(state_));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QJsonDocument(state).toJson());
  }
  QJsonObject PrimaryDesktop() const { return State()["desktops"].toArray()[0].toObject(); }

 private:
  wbtest::PeerService service_;
  std::string state_;
};

std::optional<std::string> RecordedPicture() {
  QSettings record(QString::fromStdString(cocoa::desktop::RecordedDesktopPictureFile()), QSettings::IniFormat);
  const QString uri = record.value("DesktopPicture/uri").toString();
  if (uri.isEmpty()) return std::nullopt;
  return cocoa::PathFromFileURI(uri.toStdString());
}

class RecordPeer : public DesktopPeer {
 public:
  bool Start(const wbtest::TempDir&, const std::string& picture, const std::string&, std::string&) override {
    QSettings record(QString::fromStdString(cocoa::desktop::RecordedDesktopPictureFile()), QSettings::IniFormat);
    record.setValue("DesktopPicture/uri", QString::fromStdString(cocoa::FileURIFromPath(picture)));
    record.sync();
    return record.status() == QSettings::NoError;
  }
  std::optional<std::string> Picture() override { return RecordedPicture(); }
  std::string Option() override { return {}; }
  void SetOption(const std::string&) override {}
};

// ---- one test's desktop ----------------------------------------------------------------------------

struct DesktopCase {
  const char* name;
  const char* currentDesktop;  // XDG_CURRENT_DESKTOP; null leaves it unset
  const char* backend;         // what the workspace should choose
  bool keepsAnyBytes;          // the desktop holds URIs, so any file name's bytes
  std::function<std::unique_ptr<DesktopPeer>()> makePeer;
  const char* seededOption;  // how the seeded picture is drawn (not the desktop's default)
  const char* otherOption;
};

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
const DesktopCase kMate{"MATE", "mate", "MATE", false,
                        [] {
                          return std::make_unique<GSettingsPeer>(GSettingsPeer::Schemas::Mate, "org.mate.background",
                                                                 "picture-filename", false);
                        },
                        "spanned", "centered"};
const DesktopCase kXfce{"XFCE", "XFCE", "XFCE", false, [] { return std::make_unique<XfconfPeer>(); }, "4", "1"};
const DesktopCase kPlasma{"KDE", "KDE", "KDE", true, [] { return std::make_unique<PlasmaShellPeer>(); }, "2", "6"};
const DesktopCase kRecord{"Record", "Sway", "record", true, [] { return std::make_unique<RecordPeer>(); }, "", ""};

// XFCE before its first desktop picture: Xfconf holds no backdrop property yet.
struct EmptyXfconfPeer : XfconfPeer {
  bool Start(const wbtest::TempDir& root, const std::string&, const std::string&, std::string& failure) override {
    return service_.Start(WB_XFCONF_PEER, {"--record", root / "xfconf-calls.txt"}, "org.xfce.Xfconf", failure);
  }
  wbtest::PeerService service_;
};
const DesktopCase kXfceWithoutBackdrops{"XFCEWithoutBackdrops", "XFCE", "XFCE", false,
                                        [] { return std::make_unique<EmptyXfconfPeer>(); }, "4", "1"};
// Plasma running under a session that does not name its desktop.
const DesktopCase kPlasmaUnnamed{"KDEUnnamed", nullptr, "KDE", true, [] { return std::make_unique<PlasmaShellPeer>(); },
                                 "2", "6"};

int& DesktopsSetUpInThisProcess() {
  static int count = 0;
  return count;
}

class DesktopPictureTest : public ::testing::TestWithParam<DesktopCase> {
 protected:
  void SetUp() override { StartDesktop(GetParam()); }

  void StartDesktop(const DesktopCase& desktop) {
    ASSERT_EQ(++DesktopsSetUpInThisProcess(), 1)
        << "each desktop test needs a process of its own (ctest runs them so): GIO reads its environment once";
    setenv("HOME", (root_ / "home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", root_.MakeFolder("config").c_str(), 1);
    setenv("XDG_DATA_DIRS", root_.MakeFolder("data").c_str(), 1);  // no schemas but the test's own
    setenv("GSETTINGS_BACKEND", "keyfile", 1);
    // These tests read what the desktop holds right after each call; how briefly the window waits
    // for a desktop peer is the slideshow's test.
    cocoa::desktop::SetForegroundWait(std::chrono::seconds(5));
    unsetenv("GSETTINGS_SCHEMA_DIR");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    if (desktop.currentDesktop)
      setenv("XDG_CURRENT_DESKTOP", desktop.currentDesktop, 1);
    else
      unsetenv("XDG_CURRENT_DESKTOP");
    ASSERT_STREQ(g_get_user_config_dir(), (root_ / "config").c_str())
        << "GIO read XDG_CONFIG_HOME before the test set it up";
    std::string failure;
    ASSERT_TRUE(bus_.Start(root_.MakeFolder("bus"), failure)) << failure;
    initialPicture_ = Picture("Initial Picture.jpg");
    peer_ = desktop.makePeer();
    ASSERT_TRUE(peer_->Start(root_, initialPicture_, desktop.seededOption, failure))
        << desktop.name << "'s peer: " << failure;
    workspace_ = AsObject(objc_msgSend(cocoa::NSClassFromString("NSWorkspace"), sel_registerName("sharedWorkspace")));
    screen_ = AsObject(objc_msgSend(cocoa::NSClassFromString("NSScreen"), sel_registerName("mainScreen")));
    ASSERT_TRUE(workspace_);
    ASSERT_TRUE(screen_);
  }

  std::string Picture(const std::string& name) { return root_.Write("pictures/" + name, "not really a JPEG"); }

  std::optional<std::string> CurrentPicture() {
    return cocoa::URLPath(AsObject(objc_msgSend(workspace_, sel_registerName("desktopImageURLForScreen:"), {screen_})));
  }
  id CurrentOptions() {
    return AsObject(objc_msgSend(workspace_, sel_registerName("desktopImageOptionsForScreen:"), {screen_}));
  }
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
    EXPECT_EQ(peer_->Picture(), path) << "what the desktop itself holds";
    EXPECT_EQ(CurrentPicture(), path);
    const id url = AsObject(objc_msgSend(workspace_, sel_registerName("desktopImageURLForScreen:"), {screen_}));
    EXPECT_EQ(cocoa::StringValue(AsObject(objc_msgSend(url, sel_registerName("lastPathComponent")))), name);
  }
}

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
    EXPECT_EQ(peer_->Picture(), initialPicture_);
  }
}

TEST_P(DesktopPictureTest, MissingPictureFileIsRefusedAndChangesNothing) {
  id error;
  EXPECT_FALSE(SetPicture(root_ / "pictures/not there.jpg", id{}, &error));
  const auto info = cocoa::ErrorValue(error);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->code, cocoa::kFileNoSuchFileError);
  EXPECT_EQ(peer_->Picture(), initialPicture_);
  EXPECT_EQ(CurrentPicture(), initialPicture_);
}

INSTANTIATE_TEST_SUITE_P(EachDesktop, DesktopPictureTest,
                         ::testing::Values(kGnome, kCinnamon, kMate, kXfce, kPlasma, kRecord),
                         CaseName);

using DesktopPictureOptionsTest = DesktopPictureTest;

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

INSTANTIATE_TEST_SUITE_P(EachDesktopWithOptions, DesktopPictureOptionsTest,
                         ::testing::Values(kGnome, kCinnamon, kMate, kXfce, kPlasma),
                         CaseName);

// ---- what only one desktop does --------------------------------------------------------------------

// One desktop's own suite: the same set-up as every desktop's, for that desktop only.
using GnomeDesktopTest = DesktopPictureTest;

TEST_P(GnomeDesktopTest, SetsTheLightAndTheDarkPictureTogetherAndSyncsThemToDisk) {
  const std::string path = Picture("both styles.jpg");
  ASSERT_TRUE(SetPicture(path, id{}, nullptr));
  EXPECT_EQ(GetString("org.gnome.desktop.background", "picture-uri"), cocoa::FileURIFromPath(path));
  EXPECT_EQ(GetString("org.gnome.desktop.background", "picture-uri-dark"), cocoa::FileURIFromPath(path));
  const std::string keyfile = wbtest::ReadFile(root_ / "config/glib-2.0/settings/keyfile");
  EXPECT_NE(keyfile.find("picture-uri='file:///"), std::string::npos) << keyfile;
  EXPECT_NE(keyfile.find("picture-uri-dark='file:///"), std::string::npos) << keyfile;
}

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
  const auto calls = wbtest::RecordLines(static_cast<XfconfPeer&>(*peer_).RecordFile());
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0], "SetProperty\txfce4-desktop\t" + std::string(kXfceWorkspace0) + "last-image\t" + path);
  EXPECT_EQ(calls[1], "SetProperty\txfce4-desktop\t" + std::string(kXfceWorkspace1) + "last-image\t" + path);
}

using XfceWithoutBackdropsTest = DesktopPictureTest;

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
  const QJsonObject untouched = PlasmaShellPeer::InitialState(initialPicture_, kPlasma.seededOption);
  EXPECT_EQ(after[1], untouched["desktops"].toArray()[1]) << "another screen";
  EXPECT_EQ(after[2], untouched["desktops"].toArray()[2]) << "another activity";
}

using PlasmaFoundOnTheBusTest = DesktopPictureTest;

TEST_P(PlasmaFoundOnTheBusTest, DesktopThatDoesNotNameItselfIsFoundOnTheSessionBus) {
  EXPECT_EQ(cocoa::DesktopPictureBackendName(), "KDE");
  EXPECT_EQ(CurrentPicture(), initialPicture_);
}

INSTANTIATE_TEST_SUITE_P(Gnome, GnomeDesktopTest, ::testing::Values(kGnome), CaseName);
INSTANTIATE_TEST_SUITE_P(Xfce, XfceDesktopTest, ::testing::Values(kXfce), CaseName);
INSTANTIATE_TEST_SUITE_P(Xfce, XfceWithoutBackdropsTest, ::testing::Values(kXfceWithoutBackdrops), CaseName);
INSTANTIATE_TEST_SUITE_P(Plasma, PlasmaDesktopTest, ::testing::Values(kPlasma), CaseName);
INSTANTIATE_TEST_SUITE_P(Plasma, PlasmaFoundOnTheBusTest, ::testing::Values(kPlasmaUnnamed), CaseName);

// ---- our own record ----------------------------------------------------------------------------

using NoDesktopSettingTest = DesktopPictureTest;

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

TEST_P(NoDesktopSettingTest, RecordOutlastsTheProgram) {
  const std::string path = Picture("kept #1 caf\xC3\xA9 \xFF.jpg");
  ASSERT_TRUE(SetPicture(path, id{}, nullptr));
  // What a later run reads: a fresh settings object on the file, and a fresh backend.
  EXPECT_EQ(RecordedPicture(), path);
  EXPECT_EQ(cocoa::desktop::MakeRecordedDesktopPicture()->CurrentPicture(), path);
  EXPECT_EQ(cocoa::desktop::RecordedDesktopPictureFile(), root_ / "config/Wendlebrook/DesktopPicture.conf");
}

INSTANTIATE_TEST_SUITE_P(Record, NoDesktopSettingTest, ::testing::Values(kRecord), CaseName);

}  // namespace
