#pragma once
// The framework's own trace: the steps of start-up and shutdown and other moments a test wants to
// see from outside (file types registered, application created, window constructed, quit).
#include <functional>
#include <string>
#include <vector>

namespace fw::trace {

void Note(const std::string& event);

using Sink = std::function<void(const std::string& event)>;

// For tests: the next event that starts with `prefix` fails with a RuntimeException, as the step
// it stands for would fail (an empty prefix arms nothing).
void FailOnEvent(std::string prefix);
void SetSink(Sink sink);

class Recorder {
 public:
  Recorder();
  ~Recorder();
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;
  const std::vector<std::string>& Events() const { return events_; }
  // Position of the first event that starts with `prefix`, or -1.
  int IndexOf(const std::string& prefix) const;
  // Runs `probe` at the moment an event starting with `prefix` is noted.
  void OnEvent(std::string prefix, std::function<void()> probe);

 private:
  std::vector<std::string> events_;
  std::vector<std::pair<std::string, std::function<void()>>> probes_;
};

}  // namespace fw::trace
