#pragma once
// Opening a file with its default application. A ".command" file is a script the user means to
// watch run: it runs in a terminal emulator window, in its own folder. The terminal is the one the
// user named in $TERMINAL, else Debian's x-terminal-emulator, else the first known terminal on
// PATH, each started with its own flags and the script as one argument, never through a shell.
#include <optional>
#include <string>
#include <vector>

namespace cocoa::launcher {

struct TerminalCommand {
  std::string program;  // the terminal's executable, found on PATH
  std::vector<std::string> arguments;
};

// How the terminal found here would run the script at `scriptPath`; nothing when there is none.
std::optional<TerminalCommand> TerminalCommandFor(const std::string& scriptPath);

// Opens the file; the answer is why it could not be opened, in words for the user, or nothing.
std::optional<std::string> OpenWithDefaultApplication(const std::string& pathBytes);

}  // namespace cocoa::launcher
