#include "Ticks.h"

#include <chrono>

namespace fw {

std::int64_t Ticks() {
  using namespace std::chrono;
  static const auto start = steady_clock::now();
  return duration_cast<microseconds>(steady_clock::now() - start).count() * 60 / 1000000;
}

}  // namespace fw
