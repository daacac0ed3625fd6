#include "Random.h"

#include <random>

namespace fw {
namespace {

std::mt19937_64& Generator() {
  static std::mt19937_64 generator{std::random_device{}()};
  return generator;
}

}  // namespace

double Rnd() {
  // The top 53 bits as the fraction: every value is below 1, which a floating-point distribution
  // does not promise after rounding.
  return double(Generator()() >> 11) * 0x1.0p-53;
}

void SetRndSeed(std::uint64_t seed) { Generator().seed(seed); }

}  // namespace fw
