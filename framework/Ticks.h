#pragma once
// The framework's tick counter: sixtieths of a second on a monotonic clock.
#include <cstdint>

namespace fw {

std::int64_t Ticks();

}  // namespace fw
