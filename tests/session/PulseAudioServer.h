#pragma once
// A PulseAudio server of the test's own with a null sink, so that sound plays on a machine
// without a sound card. Its socket is put in PULSE_SERVER before anything plays.
#include <memory>
#include <string>

class QProcess;

namespace wbtest {

class PulseAudioServer {
 public:
  PulseAudioServer();
  ~PulseAudioServer();
  PulseAudioServer(const PulseAudioServer&) = delete;
  PulseAudioServer& operator=(const PulseAudioServer&) = delete;

  // Starts the server in `folder`; false with why in `failure`.
  bool Start(const std::string& folder, std::string& failure);

 private:
  std::unique_ptr<QProcess> server_;
};

}  // namespace wbtest
