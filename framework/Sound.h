#pragma once
// A sound file, played without waiting. Nothing needs to keep the object: a sound that was started
// plays to its end, and sounds started one after another play over each other.
#include <memory>
#include <string>

namespace fw {

class Sound {
 public:
  // Nil, with a note on the "sound" debug channel, when the file is no regular file that begins
  // like a sound this system plays (AIFF, WAVE or MP3). Whether the rest decodes is only known
  // once it plays; a sound that then fails is reported on the same channel.
  static std::shared_ptr<Sound> OpenFile(const std::string& pathBytes);

  explicit Sound(std::string pathBytes) : path_(std::move(pathBytes)) {}

  // Starts the sound on the default output and returns at once.
  void Play() const;

 private:
  std::string path_;
};

using SoundPtr = std::shared_ptr<Sound>;

}  // namespace fw
