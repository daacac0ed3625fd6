#include "DebugChannel.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>

namespace cocoa::debug {
namespace {

const std::set<std::string, std::less<>>& Channels() {
  static const std::set<std::string, std::less<>> channels = [] {
    std::set<std::string, std::less<>> on;
    const char* spec = std::getenv("WENDLEBROOK_DEBUG");
    std::string_view rest = spec ? spec : "";
    while (!rest.empty()) {
      const auto comma = rest.find(',');
      std::string_view item = rest.substr(0, comma);
      rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
      if (!item.empty() && (item[0] == '+' || item[0] == '-')) {
        if (item[0] == '-') {
          on.erase(std::string(item.substr(1)));
          continue;
        }
        item.remove_prefix(1);
      }
      if (!item.empty()) on.emplace(item);
    }
    return on;
  }();
  return channels;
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

}  // namespace

bool Enabled(std::string_view channel) {
  const auto& on = Channels();
  return on.count(channel) > 0 || on.count("all") > 0;
}

void Print(std::string_view channel, std::string_view message) {
  if (TestSink() || Enabled(channel)) Emit(channel, message);
}

void Error(std::string_view message) { Emit({}, message); }

void Error(std::string_view channel, std::string_view message) { Emit(channel, message); }

void SetSinkForTesting(Sink sink) { TestSink() = std::move(sink); }

}  // namespace cocoa::debug
