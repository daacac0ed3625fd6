#include "NSSound.h"

#include <sys/stat.h>

#include "ClassTable.h"
#include "DebugChannel.h"
#include "NSString.h"
#include "SoundPlayer.h"
#include "SystemRoot.h"

namespace cocoa {
namespace {

constexpr std::string_view kExtensions[] = {".aiff", ".aif", ".mp3", ".wav"};
constexpr const char* kSoundFolders[] = {"Library/Sounds", "System/Library/Sounds"};

bool IsFile(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

class SoundObject final : public Object {
 public:
  SoundObject(std::string name, std::string path) : name_(std::move(name)), path_(std::move(path)) {}
  const ClassObject& isa() const override { return *NSSoundClass(); }
  std::string Describe() const override { return "<NSSound " + name_ + ">"; }

  // As on the platform, a sound that is still playing does not start again.
  bool Play() {
    if (*playing_) {
      debug::Print(debug::Channel::Sound, name_ + " is still playing");
      return false;
    }
    auto playing = playing_;
    const bool started = sound::StartPlayback(path_, [playing](sound::PlaybackEvent event, const std::string&) {
      *playing = event == sound::PlaybackEvent::Playing;
    });
    // Counted as playing from the start, so that a second play before the first sound is heard
    // is refused too.
    *playing_ = started;
    return started;
  }
  bool IsPlaying() const { return *playing_; }

 private:
  std::string name_;
  std::string path_;
  // Shared with the playback, which may outlive the sound object.
  std::shared_ptr<bool> playing_ = std::make_shared<bool>(false);
};

}  // namespace

std::optional<std::string> FindSystemSound(std::string_view name) {
  if (name.empty() || name.find('/') != std::string_view::npos || name == "." || name == "..") return std::nullopt;
  for (const char* folder : kSoundFolders) {
    const std::string base = SystemPath(folder) + "/" + std::string(name);
    for (const auto extension : kExtensions)
      if (IsFile(base + std::string(extension))) return base + std::string(extension);
  }
  return std::nullopt;
}

bool PlaySoundFile(const std::string& pathBytes) { return sound::StartPlayback(pathBytes, {}); }

namespace {

id SoundNamed(const std::string* name) {
  if (!name) return id{};
  const auto path = FindSystemSound(*name);
  debug::Print(debug::Channel::Sound, "soundNamed:" + *name + " = " + path.value_or("nil"));
  if (!path) return id{};
  return std::make_shared<SoundObject>(*name, *path);
}

}  // namespace

const Class& NSSoundClass() {
  static const Class theClass = std::make_shared<ClassObject>(
      "NSSound",
      std::vector<Method>{
          {"soundNamed:", &SoundNamed},
      },
      std::vector<Method>{
          {"play", &SoundObject::Play},
          {"isPlaying", &SoundObject::IsPlaying},
      });
  return theClass;
}

}  // namespace cocoa
