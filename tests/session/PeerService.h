#pragma once
// A test peer: a small program of ours that takes a well-known name on the private session bus
// and records what it is asked to a file the test reads.
#include <memory>
#include <string>
#include <vector>

class QProcess;

namespace wbtest {

class PeerService {
 public:
  PeerService();
  ~PeerService();
  PeerService(const PeerService&) = delete;
  PeerService& operator=(const PeerService&) = delete;

  // Starts the peer and waits until it owns `busName`; false with why in `failure`.
  bool Start(const std::string& program, const std::vector<std::string>& arguments, const std::string& busName,
             std::string& failure);

 private:
  std::unique_ptr<QProcess> process_;
};

// The lines of a peer's record file, and waiting (running events) until it has at least `lines`.
std::vector<std::string> RecordLines(const std::string& recordFile);
bool WaitForRecord(const std::string& recordFile, std::size_t lines, int timeoutMilliseconds);

}  // namespace wbtest
