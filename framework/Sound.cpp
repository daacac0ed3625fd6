#include "Sound.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

#include "cocoa/DebugChannel.h"
#include "cocoa/NSSound.h"
#include "cocoa/RegularFile.h"

namespace fw {
namespace {

constexpr std::size_t kHeaderBytes = 12;

// The first bytes of a regular file, read without blocking (a FIFO named x.aiff must not stall the
// window); false when it is no regular file or cannot be read.
bool ReadHeader(const std::string& path, std::string& why, unsigned char (&header)[kHeaderBytes], std::size_t& length) {
  const cocoa::OpenedFile file = cocoa::OpenRegularFile(path);
  if (file.fd.get() < 0) {
    why = file.why;
    return false;
  }
  bool ok = true;
  length = 0;
  while (length < kHeaderBytes) {
    const ssize_t n = ::read(file.fd.get(), header + length, kHeaderBytes - length);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      why = std::strerror(errno);
      ok = false;
    }
    if (n <= 0) break;
    length += std::size_t(n);
  }
  return ok;
}

bool Starts(const unsigned char* header, std::size_t length, std::size_t at, const char* tag) {
  const std::size_t size = std::strlen(tag);
  return length >= at + size && std::memcmp(header + at, tag, size) == 0;
}

// An MPEG audio frame header: sync bits, a layer, a bit rate and a sample rate that exist.
bool IsMpegFrame(const unsigned char* header, std::size_t length) {
  if (length < 4 || header[0] != 0xFF || (header[1] & 0xE0) != 0xE0) return false;
  const int version = (header[1] >> 3) & 0x3;
  const int layer = (header[1] >> 1) & 0x3;
  const int bitrate = header[2] >> 4;
  const int sampleRate = (header[2] >> 2) & 0x3;
  return version != 1 && layer != 0 && bitrate != 0xF && sampleRate != 0x3;
}

bool LooksLikeSound(const unsigned char* header, std::size_t length) {
  if (Starts(header, length, 0, "FORM") && (Starts(header, length, 8, "AIFF") || Starts(header, length, 8, "AIFC")))
    return true;
  if (Starts(header, length, 0, "RIFF") && Starts(header, length, 8, "WAVE")) return true;
  return Starts(header, length, 0, "ID3") || IsMpegFrame(header, length);
}

}  // namespace

std::shared_ptr<Sound> Sound::OpenFile(const std::string& pathBytes) {
  unsigned char header[kHeaderBytes] = {};
  std::size_t length = 0;
  std::string why;
  if (!ReadHeader(pathBytes, why, header, length)) {
    cocoa::debug::Error(cocoa::debug::Channel::Sound, "cannot open the sound " + pathBytes + ": " + why);
    return nullptr;
  }
  if (!LooksLikeSound(header, length)) {
    cocoa::debug::Error(cocoa::debug::Channel::Sound, "cannot open the sound " + pathBytes + ": " +
                                     (length == 0 ? "the file is empty" : "not a sound file"));
    return nullptr;
  }
  return std::make_shared<Sound>(pathBytes);
}

void Sound::Play() const {
  // The sound's end, or why it failed, is reported by the player on the "sound" channel.
  cocoa::PlaySoundFile(path_);
}

}  // namespace fw
