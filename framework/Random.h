#pragma once
// The framework's random fraction. One generator for the whole program, seeded from the system
// at first use; a test sets the seed to replay a run.
#include <cstdint>

namespace fw {

// A value from 0 up to, not including, 1.
double Rnd();

void SetRndSeed(std::uint64_t seed);

}  // namespace fw
