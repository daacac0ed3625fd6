#pragma once
// Debug channels switched by one environment variable, e.g.
//   WENDLEBROOK_DEBUG=+msgsend,+desktop      (or +all; a later -name switches one off again)
// Errors and "not supported here" notes always print. Every channel is declared in the list below,
// so a call site names one that exists: a misspelt channel does not compile.
#include <functional>
#include <string>
#include <string_view>

namespace cocoa::debug {

// One row per channel: the name a call site uses, and the name WENDLEBROOK_DEBUG switches.
#define WENDLEBROOK_DEBUG_CHANNELS(CHANNEL)                                 \
  CHANNEL(MessageSend, "msgsend")     /* every message sent, with its arguments */ \
  CHANNEL(Desktop, "desktop")         /* the desktop picture's backends */         \
  CHANNEL(FileManager, "filemanager") /* revealing and opening in the file manager */ \
  CHANNEL(Launch, "launch")           /* programs started in a terminal */         \
  CHANNEL(Help, "help")               /* the help book */                          \
  CHANNEL(Sound, "sound")             /* sounds and their players */               \
  CHANNEL(Icons, "icons")             /* named images from the icon theme */       \
  CHANNEL(Picture, "picture")         /* pictures read for the window */           \
  CHANNEL(Cursor, "cursor")           /* cursors from the cursor theme */          \
  CHANNEL(Platform, "platform")       /* the Qt platform the program runs on */    \
  CHANNEL(Trace, "trace")             /* the window's events as the program sees them */

enum class Channel : unsigned char {
#define WENDLEBROOK_CHANNEL_IDENTIFIER(identifier, name) identifier,
  WENDLEBROOK_DEBUG_CHANNELS(WENDLEBROOK_CHANNEL_IDENTIFIER)
#undef WENDLEBROOK_CHANNEL_IDENTIFIER
};

// The name WENDLEBROOK_DEBUG uses for the channel.
std::string_view NameOf(Channel channel);

bool Enabled(Channel channel);
void Print(Channel channel, std::string_view message);   // only when the channel is on
void Error(std::string_view message);                    // always
void Error(Channel channel, std::string_view message);   // always, under the channel's name

// Tests read every note of every channel, switched on or not, instead of stderr; the channel is
// empty for an Error without one. Nil puts stderr back.
using Sink = std::function<void(std::string_view channel, std::string_view message)>;
void SetSinkForTesting(Sink sink);

// Switches the channels as WENDLEBROOK_DEBUG=setting would, for a test; a name that is no channel is
// reported through Error, with the names there are.
void SwitchForTesting(std::string_view setting);

}  // namespace cocoa::debug
