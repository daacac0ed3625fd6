#include "PeerService.h"

#include <QProcess>
#include <QTest>

#include <fstream>

#include "ChildProcess.h"
#include "PrivateSessionBus.h"

namespace wbtest {

PeerService::PeerService() = default;

PeerService::~PeerService() { StopChild(process_.get()); }

bool PeerService::Start(const std::string& program, const std::vector<std::string>& arguments,
                        const std::string& busName, std::string& failure) {
  process_ = StartChild(program, arguments, {}, failure);
  if (!process_) {
    failure = "the test peer did not start: " + failure;
    return false;
  }
  if (!WaitForBusName(busName, 5000)) {
    failure = "the test peer " + program + " did not take " + busName + " on the session bus: " +
              process_->readAllStandardError().toStdString();
    return false;
  }
  return true;
}

std::vector<std::string> RecordLines(const std::string& recordFile) {
  std::vector<std::string> lines;
  std::ifstream in(recordFile, std::ios::binary);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool WaitForRecord(const std::string& recordFile, std::size_t lines, int timeoutMilliseconds) {
  return QTest::qWaitFor([&] { return RecordLines(recordFile).size() >= lines; }, timeoutMilliseconds);
}

}  // namespace wbtest
