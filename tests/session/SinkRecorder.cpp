#include "SinkRecorder.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTest>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern char** environ;

namespace wbtest {

SinkRecorder::~SinkRecorder() {
  stopping_ = true;
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  if (reader_.joinable()) reader_.join();
  if (fd_ >= 0) ::close(fd_);
}

bool SinkRecorder::Start(std::string& failure) {
  int channel[2];
  if (::pipe2(channel, O_CLOEXEC) != 0) {
    failure = std::strerror(errno);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, channel[1], STDOUT_FILENO);
  // A short capture latency, so that a sample is seen within milliseconds of being played.
  std::vector<std::string> arguments = {"parec",          "--device=null.monitor", "--raw",
                                        "--format=s16le", "--channels=1",          "--rate=" + std::to_string(kRate),
                                        "--latency-msec=5"};
  std::vector<char*> argv;
  for (auto& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  const int spawned = posix_spawnp(&pid_, "parec", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(channel[1]);
  if (spawned != 0) {
    pid_ = -1;
    ::close(channel[0]);
    failure = std::string("cannot start parec (package pulseaudio-utils): ") + std::strerror(spawned);
    return false;
  }
  fd_ = channel[0];
  reader_ = std::thread([this] { Read(fd_); });
  const bool flowing = QTest::qWaitFor([&] { return frames_.load() > 0; }, 5000);
  if (!flowing) failure = "parec recorded nothing from the null sink's monitor";
  return flowing;
}

void SinkRecorder::Read(int fd) {
  std::vector<std::int16_t> buffer(1024);
  while (!stopping_) {
    pollfd ready{fd, POLLIN, 0};
    if (::poll(&ready, 1, 100) <= 0) continue;
    const ssize_t n = ::read(fd, buffer.data(), buffer.size() * sizeof(std::int16_t));
    if (n <= 0) return;
    const auto readAt = Clock::now();
    const std::size_t count = std::size_t(n) / sizeof(std::int16_t);
    for (std::size_t i = 0; i < count; ++i) {
      const int magnitude = std::abs(int(buffer[i]));
      if (magnitude > peak_.load()) peak_ = magnitude;
      if (magnitude > kThreshold && firstLoudNs_.load() < 0) {
        // The samples after this one were played after it, one per period of the rate.
        const auto playedAt = readAt - std::chrono::nanoseconds(std::int64_t(count - i) * 1000000000 / kRate);
        firstLoudNs_ = std::chrono::duration_cast<std::chrono::nanoseconds>(playedAt.time_since_epoch()).count();
      }
    }
    frames_ += static_cast<long long>(count);
  }
}

void SinkRecorder::Reset() {
  peak_ = 0;
  firstLoudNs_ = -1;
}

std::optional<SinkRecorder::Clock::time_point> SinkRecorder::FirstLoud() const {
  const long long ns = firstLoudNs_.load();
  if (ns < 0) return std::nullopt;
  return Clock::time_point(std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(ns)));
}

bool SinkRecorder::WaitForSound(int timeoutMilliseconds) {
  return QTest::qWaitFor([&] { return FirstLoud().has_value(); }, timeoutMilliseconds);
}

}  // namespace wbtest
