#include "ChildProcess.h"

#include <signal.h>
#include <sys/prctl.h>

#include <QProcess>
#include <QProcessEnvironment>

namespace wbtest {

std::unique_ptr<QProcess> StartChild(const std::string& program, const std::vector<std::string>& arguments,
                                     const std::map<std::string, std::string>& environment, std::string& failure) {
  auto child = std::make_unique<QProcess>();
  QStringList list;
  for (const auto& argument : arguments) list << QString::fromStdString(argument);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const auto& [name, value] : environment) {
    if (value.empty())
      env.remove(QString::fromStdString(name));
    else
      env.insert(QString::fromStdString(name), QString::fromStdString(value));
  }
  child->setProcessEnvironment(env);
  child->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
  child->start(QString::fromStdString(program), list);
  if (!child->waitForStarted(5000)) {
    failure = program + ": " + child->errorString().toStdString();
    return nullptr;
  }
  return child;
}

void StopChild(QProcess* child) {
  if (!child || child->state() == QProcess::NotRunning) return;
  child->terminate();
  if (!child->waitForFinished(2000)) {
    child->kill();
    child->waitForFinished(1000);
  }
}

}  // namespace wbtest
