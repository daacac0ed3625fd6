#pragma once
// Runs a measurement in a child process of its own, so that each run starts the program cold, and
// hands its result back through a pipe.
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <type_traits>

namespace wbbench {

// What `measure` answered in a fresh child process; nothing when the child did not finish it.
template <typename Measure>
auto InFreshProcess(Measure measure) -> std::optional<decltype(measure())> {
  using Result = decltype(measure());
  static_assert(std::is_trivially_copyable_v<Result>);
  int channel[2];
  if (pipe(channel) != 0) return std::nullopt;
  const pid_t child = fork();
  if (child < 0) {
    close(channel[0]);
    close(channel[1]);
    return std::nullopt;
  }
  if (child == 0) {
    close(channel[0]);
    const Result result = measure();
    _exit(write(channel[1], &result, sizeof result) == sizeof result ? 0 : 1);
  }
  close(channel[1]);
  Result result{};
  const bool read_ = read(channel[0], &result, sizeof result) == sizeof result;
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!read_) return std::nullopt;
  return result;
}

}  // namespace wbbench
