#pragma once
// Programs a test starts (a bus daemon, a sound server, a test peer): run from an argument
// vector, ended with the test, and killed by the kernel should the test process die first.
#include <map>
#include <memory>
#include <string>
#include <vector>

class QProcess;

namespace wbtest {

// Null, with why in `failure`, when the program does not start. `environment` entries are added
// to the test's own environment (an empty value removes the variable).
std::unique_ptr<QProcess> StartChild(const std::string& program, const std::vector<std::string>& arguments,
                                     const std::map<std::string, std::string>& environment, std::string& failure);
void StopChild(QProcess* child);

}  // namespace wbtest
