#include "SoundFiles.h"

#include <QProcess>
#include <QTemporaryDir>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <vector>

namespace wbtest {
namespace {

std::string BigEndian(std::uint64_t value, int bytes) {
  std::string out;
  for (int i = bytes - 1; i >= 0; --i) out += char((value >> (8 * i)) & 0xFF);
  return out;
}

std::string LittleEndian(std::uint64_t value, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out += char((value >> (8 * i)) & 0xFF);
  return out;
}

std::vector<std::int16_t> Tone(double seconds, double frequency) {
  std::vector<std::int16_t> samples(std::size_t(kToneRate * seconds));
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = std::int16_t(8000 * std::sin(2 * M_PI * frequency * double(i) / kToneRate));
  return samples;
}

}  // namespace

// 16-bit mono AIFF: FORM, COMM (with the rate as an 80-bit float), SSND.
std::string AiffTone(double seconds, double frequency) {
  const auto samples = Tone(seconds, frequency);
  std::string sound;
  for (const auto s : samples) sound += BigEndian(std::uint16_t(s), 2);
  const int exponent = 16383 + 14;  // 2^14 <= 22050 < 2^15
  const std::uint64_t mantissa = std::uint64_t(kToneRate) << (63 - 14);
  const std::string comm = "COMM" + BigEndian(18, 4) + BigEndian(1, 2) + BigEndian(samples.size(), 4) +
                           BigEndian(16, 2) + BigEndian(std::uint64_t(exponent), 2) + BigEndian(mantissa, 8);
  const std::string ssnd = "SSND" + BigEndian(sound.size() + 8, 4) + BigEndian(0, 4) + BigEndian(0, 4) + sound;
  return "FORM" + BigEndian(4 + comm.size() + ssnd.size(), 4) + "AIFF" + comm + ssnd;
}

std::string WavTone(double seconds, double frequency) {
  const auto samples = Tone(seconds, frequency);
  std::string data;
  for (const auto s : samples) data += LittleEndian(std::uint16_t(s), 2);
  const std::string fmt = "fmt " + LittleEndian(16, 4) + LittleEndian(1, 2) + LittleEndian(1, 2) +
                          LittleEndian(kToneRate, 4) + LittleEndian(kToneRate * 2, 4) + LittleEndian(2, 2) +
                          LittleEndian(16, 2);
  return "RIFF" + LittleEndian(4 + fmt.size() + 8 + data.size(), 4) + "WAVE" + fmt + "data" +
         LittleEndian(data.size(), 4) + data;
}

std::string Mp3Tone(double seconds, std::string& failure) {
  QTemporaryDir work;
  const std::string wav = work.filePath("tone.wav").toStdString();
  const std::string mp3 = work.filePath("tone.mp3").toStdString();
  {
    std::ofstream out(wav, std::ios::binary);
    out << WavTone(seconds);
  }
  QProcess lame;
  lame.start("lame", {"--quiet", "-m", "m", "-b", "64", QString::fromStdString(wav), QString::fromStdString(mp3)});
  if (!lame.waitForFinished(10000) || lame.exitStatus() != QProcess::NormalExit || lame.exitCode() != 0) {
    failure = "cannot encode an MP3 with lame (package lame): " + lame.errorString().toStdString() + " " +
              lame.readAllStandardError().toStdString();
    return {};
  }
  std::ifstream in(mp3, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace wbtest
