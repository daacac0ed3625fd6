#include "TerminalLauncher.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <cstdlib>
#include <functional>

#include "DebugChannel.h"
#include "NSURL.h"

namespace cocoa::launcher {
namespace {

using Arguments = std::vector<std::string>;

// Each terminal's own way to run one program in a given folder; the program is the last argument,
// so that the terminal never splits it at spaces. Terminals whose only way to run a program takes
// one command line to split (tilix, lxterminal) are left out.
struct KnownTerminal {
  const char* name;
  std::function<Arguments(const std::string& folder, const std::string& script)> arguments;
};

const std::vector<KnownTerminal>& KnownTerminals() {
  static const std::vector<KnownTerminal> terminals = {
      {"gnome-terminal", [](auto& d, auto& s) { return Arguments{"--working-directory=" + d, "--", s}; }},
      {"konsole", [](auto& d, auto& s) { return Arguments{"--workdir", d, "-e", s}; }},
      {"xfce4-terminal", [](auto& d, auto& s) { return Arguments{"--working-directory=" + d, "-x", s}; }},
      {"mate-terminal", [](auto& d, auto& s) { return Arguments{"--working-directory=" + d, "-x", s}; }},
      {"terminator", [](auto& d, auto& s) { return Arguments{"--working-directory=" + d, "-x", s}; }},
      {"kitty", [](auto& d, auto& s) { return Arguments{"--directory", d, s}; }},
      {"alacritty", [](auto& d, auto& s) { return Arguments{"--working-directory", d, "-e", s}; }},
      {"foot", [](auto& d, auto& s) { return Arguments{"--working-directory=" + d, s}; }},
      {"wezterm", [](auto& d, auto& s) { return Arguments{"start", "--cwd", d, "--", s}; }},
      {"urxvt", [](auto&, auto& s) { return Arguments{"-e", s}; }},
      {"xterm", [](auto&, auto& s) { return Arguments{"-e", s}; }},
  };
  return terminals;
}

const KnownTerminal* KnownTerminalNamed(QString name) {
  name.remove(QStringLiteral(".wrapper"));  // Debian's x-terminal-emulator wrappers
  for (const auto& terminal : KnownTerminals())
    if (name == QLatin1String(terminal.name)) return &terminal;
  return nullptr;
}

// The executable a program name stands for: an absolute path as it is, else looked up on PATH.
std::optional<std::string> Executable(const std::string& name) {
  if (name.empty()) return std::nullopt;
  const QString qname = QFile::decodeName(QByteArray::fromStdString(name));
  const QString found = name.find('/') != std::string::npos
                            ? (QFileInfo(qname).isExecutable() && QFileInfo(qname).isFile() ? qname : QString())
                            : QStandardPaths::findExecutable(qname);
  if (found.isEmpty()) return std::nullopt;
  return QFile::encodeName(found).toStdString();
}

std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

TerminalCommand CommandFor(const std::string& program, const std::string& script) {
  const QString base = QFileInfo(QFile::decodeName(QByteArray::fromStdString(program))).fileName();
  if (const KnownTerminal* known = KnownTerminalNamed(base)) return {program, known->arguments(FolderOf(script), script)};
  // The convention every terminal named in $TERMINAL or installed as x-terminal-emulator follows.
  return {program, {"-e", script}};
}

bool IsCommandScript(const std::string& path) { return path.size() > 8 && path.ends_with(".command"); }

std::optional<std::string> RunInTerminal(const std::string& script) {
  if (::access(script.c_str(), X_OK) != 0)
    return "スクリプトを実行できません。実行の許可がありません:\n" + script;
  const auto command = TerminalCommandFor(script);
  if (!command) {
    std::string names = "$TERMINAL, x-terminal-emulator";
    for (const auto& terminal : KnownTerminals()) names += std::string(", ") + terminal.name;
    return "スクリプトを実行するターミナルが見つかりません (" + names + "):\n" + script;
  }
  QStringList arguments;
  for (const auto& argument : command->arguments) arguments << QFile::decodeName(QByteArray::fromStdString(argument));
  std::string line = command->program;
  for (const auto& argument : command->arguments) line += " [" + argument + "]";
  debug::Print(debug::Channel::Launch, line);
  QProcess process;
  process.setProgram(QFile::decodeName(QByteArray::fromStdString(command->program)));
  process.setArguments(arguments);
  process.setWorkingDirectory(QFile::decodeName(QByteArray::fromStdString(FolderOf(script))));
  process.setStandardInputFile(QProcess::nullDevice());
  if (!process.startDetached())
    return "ターミナル " + command->program + " を起動できませんでした:\n" + process.errorString().toStdString();
  return std::nullopt;
}

}  // namespace

std::optional<TerminalCommand> TerminalCommandFor(const std::string& scriptPath) {
  if (const char* named = std::getenv("TERMINAL"); named && *named) {
    if (const auto program = Executable(named)) return CommandFor(*program, scriptPath);
    debug::Error(std::string("$TERMINAL names '") + named + "', which is not a program here; looking further");
  }
  if (const auto program = Executable("x-terminal-emulator")) {
    // The alternative points at a real terminal, whose own flags are surer than the generic -e.
    const std::string target = QFile::encodeName(QFileInfo(QFile::decodeName(QByteArray::fromStdString(*program)))
                                                     .canonicalFilePath()).toStdString();
    const QString targetName = QFileInfo(QFile::decodeName(QByteArray::fromStdString(target))).fileName();
    if (const KnownTerminal* known = KnownTerminalNamed(targetName))
      if (const auto real = Executable(known->name)) return CommandFor(*real, scriptPath);
    return TerminalCommand{*program, {"-e", scriptPath}};
  }
  for (const auto& terminal : KnownTerminals())
    if (const auto program = Executable(terminal.name)) return CommandFor(*program, scriptPath);
  return std::nullopt;
}

std::optional<std::string> OpenWithDefaultApplication(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return "開くファイルが見つかりません:\n" + path;
  if (S_ISREG(status.st_mode) && IsCommandScript(path)) return RunInTerminal(path);
  const std::string uri = FileURIFromPath(path);
  if (!QDesktopServices::openUrl(QUrl::fromEncoded(QByteArray::fromStdString(uri), QUrl::StrictMode)))
    return "このファイルを開くアプリケーションがありません:\n" + path;
  return std::nullopt;
}

}  // namespace cocoa::launcher
