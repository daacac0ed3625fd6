#pragma once
// Debug channels switched by one environment variable, e.g.
//   WENDLEBROOK_DEBUG=+msgsend,+desktop
// Errors and "not supported here" notes always print.
#include <functional>
#include <string_view>

namespace cocoa::debug {

bool Enabled(std::string_view channel);
void Print(std::string_view channel, std::string_view message);   // only when the channel is on
void Error(std::string_view message);                             // always
void Error(std::string_view channel, std::string_view message);   // always, under the channel's name

// Tests read every note of every channel, switched on or not, instead of stderr; the channel is
// empty for an Error without one. Nil puts stderr back.
using Sink = std::function<void(std::string_view channel, std::string_view message)>;
void SetSinkForTesting(Sink sink);

}  // namespace cocoa::debug
