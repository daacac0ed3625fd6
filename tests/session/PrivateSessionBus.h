#pragma once
// A session bus of the test's own: a dbus-daemon with a configuration in a temporary folder,
// whose address is put in DBUS_SESSION_BUS_ADDRESS before anything in the test uses a bus. The
// daemon ends with the object, or with the test process if that dies first.
#include <memory>
#include <string>

class QProcess;

namespace wbtest {

class PrivateSessionBus {
 public:
  PrivateSessionBus();
  ~PrivateSessionBus();
  PrivateSessionBus(const PrivateSessionBus&) = delete;
  PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

  // Starts the daemon in `folder`; false with why in `failure` when it cannot.
  bool Start(const std::string& folder, std::string& failure);
  const std::string& Address() const { return address_; }

 private:
  std::unique_ptr<QProcess> daemon_;
  std::string address_;
};

// Waits, running events, until a program has taken `name` on the session bus.
bool WaitForBusName(const std::string& name, int timeoutMilliseconds);

}  // namespace wbtest
