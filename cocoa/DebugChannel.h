#pragma once
// Debug channels switched by one environment variable, e.g.
//   WENDLEBROOK_DEBUG=+msgsend,+desktop
// Errors and "not supported here" notes always print.
#include <string_view>

namespace cocoa::debug {

bool Enabled(std::string_view channel);
void Print(std::string_view channel, std::string_view message);   // only when the channel is on
void Error(std::string_view message);                             // always

}  // namespace cocoa::debug
