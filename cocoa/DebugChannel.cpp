#include "DebugChannel.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace cocoa::debug {
namespace {

constexpr std::array kNames = {
#define WENDLEBROOK_CHANNEL_NAME(identifier, name) std::string_view(name),
    WENDLEBROOK_DEBUG_CHANNELS(WENDLEBROOK_CHANNEL_NAME)
#undef WENDLEBROOK_CHANNEL_NAME
};
static_assert(kNames.size() < 32, "the channels that are on are kept in 32 bits, with one for \"all\"");
constexpr std::uint32_t kAll = std::uint32_t{1} << kNames.size();

std::uint32_t Bit(std::size_t index) { return std::uint32_t{1} << index; }

std::optional<std::size_t> IndexOf(std::string_view name) {
  if (name == "all") return kNames.size();
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return i;
  return std::nullopt;
}

std::string Known() {
  std::string names = "all";
  for (const auto name : kNames) names += ", " + std::string(name);
  return names;
}

Sink& TestSink() {
  static Sink sink;
  return sink;
}

void Emit(std::string_view channel, std::string_view message) {
  if (TestSink()) {
    TestSink()(channel, message);
    return;
  }
  if (channel.empty()) {
    std::fprintf(stderr, "wendlebrook: %.*s\n", int(message.size()), message.data());
    return;
  }
  std::fprintf(stderr, "wendlebrook:%.*s: %.*s\n", int(channel.size()), channel.data(), int(message.size()),
               message.data());
}

// Items apply in order: "+name" or "name" switches a channel on, "-name" off again.
std::uint32_t Parse(std::string_view setting) {
  std::uint32_t on = 0;
  while (!setting.empty()) {
    const auto comma = setting.find(',');
    std::string_view item = setting.substr(0, comma);
    setting = comma == std::string_view::npos ? std::string_view{} : setting.substr(comma + 1);
    bool off = false;
    if (!item.empty() && (item[0] == '+' || item[0] == '-')) {
      off = item[0] == '-';
      item.remove_prefix(1);
    }
    if (item.empty()) continue;
    const auto index = IndexOf(item);
    if (!index) {
      Emit({}, "WENDLEBROOK_DEBUG names no channel '" + std::string(item) + "'; the channels are " + Known());
      continue;
    }
    if (off)
      on &= ~Bit(*index);
    else
      on |= Bit(*index);
  }
  return on;
}

std::atomic<std::uint32_t>& Switches() {
  static std::atomic<std::uint32_t> switches = [] {
    const char* setting = std::getenv("WENDLEBROOK_DEBUG");
    return Parse(setting ? setting : "");
  }();
  return switches;
}

}  // namespace

std::string_view NameOf(Channel channel) { return kNames[std::size_t(channel)]; }

bool Enabled(Channel channel) {
  const std::uint32_t on = Switches().load(std::memory_order_relaxed);
  return (on & (Bit(std::size_t(channel)) | kAll)) != 0;
}

void Print(Channel channel, std::string_view message) {
  if (TestSink() || Enabled(channel)) Emit(NameOf(channel), message);
}

void Error(std::string_view message) { Emit({}, message); }

void Error(Channel channel, std::string_view message) { Emit(NameOf(channel), message); }

void SetSinkForTesting(Sink sink) { TestSink() = std::move(sink); }

void SwitchForTesting(std::string_view setting) { Switches().store(Parse(setting), std::memory_order_relaxed); }

}  // namespace cocoa::debug
