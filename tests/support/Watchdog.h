#pragma once
// Ends the test process when a body has not returned in time: a call blocked on a FIFO or a stalled
// peer never returns, and the test must say so rather than hang until ctest's timeout.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace wbtest {

template <typename Body>
void WithinSeconds(int seconds, const char* what, Body&& body) {
  std::atomic<bool> done{false};
  std::thread watchdog([&] {
    for (int i = 0; i < seconds * 100 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!done) {
      std::fprintf(stderr, "%s did not return within %d s: it blocked\n", what, seconds);
      std::_Exit(1);
    }
  });
  body();
  done = true;
  watchdog.join();
}

}  // namespace wbtest
