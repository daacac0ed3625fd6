#pragma once
// Sound files for tests, written in memory: a 16-bit mono sine tone as AIFF or WAVE, and MP3 by
// the lame encoder.
#include <string>

namespace wbtest {

inline constexpr int kToneRate = 22050;

std::string AiffTone(double seconds, double frequency = 880);
std::string WavTone(double seconds, double frequency = 880);
// The WAVE tone encoded by `lame` (package lame); empty, with why in `failure`, when it cannot.
std::string Mp3Tone(double seconds, std::string& failure);

}  // namespace wbtest
