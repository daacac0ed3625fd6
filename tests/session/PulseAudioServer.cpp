#include "PulseAudioServer.h"

#include <sys/stat.h>

#include <QProcess>
#include <QTest>

#include <cstdlib>
#include <filesystem>

#include "ChildProcess.h"

namespace wbtest {

PulseAudioServer::PulseAudioServer() = default;

PulseAudioServer::~PulseAudioServer() { StopChild(server_.get()); }

bool PulseAudioServer::Start(const std::string& folder, std::string& failure) {
  const std::string socket = folder + "/native";
  for (const char* sub : {"/home", "/runtime", "/config"}) std::filesystem::create_directories(folder + sub);
  server_ = StartChild("pulseaudio",
                       {"-n", "--daemonize=no", "--use-pid-file=no", "--exit-idle-time=-1", "--disable-shm=yes",
                        "--log-target=stderr", "--load=module-null-sink sink_name=null",
                        "--load=module-native-protocol-unix auth-anonymous=1 socket=" + socket},
                       // Its own home and runtime folders; and no bus, which it does not need.
                       {{"HOME", folder + "/home"},
                        {"XDG_RUNTIME_DIR", folder + "/runtime"},
                        {"XDG_CONFIG_HOME", folder + "/config"},
                        {"DBUS_SESSION_BUS_ADDRESS", ""},
                        {"DISPLAY", ""}},
                       failure);
  if (!server_) {
    failure = "cannot start the PulseAudio server (package pulseaudio): " + failure;
    return false;
  }
  const bool listening = QTest::qWaitFor(
      [&] {
        struct stat status {};
        return server_->state() != QProcess::NotRunning && ::stat(socket.c_str(), &status) == 0 &&
               S_ISSOCK(status.st_mode);
      },
      5000);
  if (!listening) {
    failure = "the PulseAudio server did not listen at " + socket + ": " + server_->readAllStandardError().toStdString();
    return false;
  }
  setenv("PULSE_SERVER", ("unix:" + socket).c_str(), 1);
  return true;
}

}  // namespace wbtest
