#pragma once
// What reaches the test's PulseAudio null sink: `parec` records the sink's monitor source, and a
// reader thread notes the loudest sample and when the first loud one arrived. PULSE_SERVER must
// name the server (PulseAudioServer::Start sets it).
#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

namespace wbtest {

class SinkRecorder {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr int kRate = 22050;

  SinkRecorder() = default;
  ~SinkRecorder();
  SinkRecorder(const SinkRecorder&) = delete;
  SinkRecorder& operator=(const SinkRecorder&) = delete;

  // Starts recording the sink `null`; false with why in `failure`. Answers once samples flow.
  bool Start(std::string& failure);

  // Forgets what was heard so far.
  void Reset();
  // The loudest sample since the last reset, as a 16-bit magnitude.
  int Peak() const { return peak_.load(); }
  // When the first sample louder than `threshold` was played into the sink since the last reset.
  std::optional<Clock::time_point> FirstLoud() const;
  // Waits (running the caller's events) until a sample louder than `threshold` arrives.
  bool WaitForSound(int timeoutMilliseconds);

  static constexpr int kThreshold = 1000;

 private:
  void Read(int fd);

  int pid_ = -1;
  int fd_ = -1;
  std::thread reader_;
  std::atomic<bool> stopping_{false};
  std::atomic<int> peak_{0};
  std::atomic<long long> firstLoudNs_{-1};
  std::atomic<long long> frames_{0};
};

}  // namespace wbtest
