// Debug channels: WENDLEBROOK_DEBUG switches declared channels on and off in order, and a name that
// is no channel is said, with the names there are, instead of silently printing nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cocoa/DebugChannel.h"

using cocoa::debug::Channel;

namespace {

struct Note {
  std::string channel;
  std::string message;
};

class DebugChannels : public testing::Test {
 protected:
  void SetUp() override {
    cocoa::debug::SetSinkForTesting([this](std::string_view channel, std::string_view message) {
      notes_.push_back({std::string(channel), std::string(message)});
    });
  }
  void TearDown() override {
    cocoa::debug::SwitchForTesting("");
    cocoa::debug::SetSinkForTesting(nullptr);
  }
  std::vector<Note> notes_;
};

TEST_F(DebugChannels, NamedChannelsAreSwitchedInOrder) {
  cocoa::debug::SwitchForTesting("+desktop,sound,-sound");
  EXPECT_TRUE(cocoa::debug::Enabled(Channel::Desktop));
  EXPECT_FALSE(cocoa::debug::Enabled(Channel::Sound));
  EXPECT_FALSE(cocoa::debug::Enabled(Channel::MessageSend));
  cocoa::debug::SwitchForTesting("+all");
  EXPECT_TRUE(cocoa::debug::Enabled(Channel::Trace));
  EXPECT_TRUE(notes_.empty());
}

TEST_F(DebugChannels, AnUnknownNameSaysWhichNamesExist) {
  cocoa::debug::SwitchForTesting("+desktp,+filemanager");
  EXPECT_TRUE(cocoa::debug::Enabled(Channel::FileManager));
  EXPECT_FALSE(cocoa::debug::Enabled(Channel::Desktop));
  ASSERT_EQ(notes_.size(), 1u);
  EXPECT_EQ(notes_[0].channel, "");
  EXPECT_NE(notes_[0].message.find("'desktp'"), std::string::npos) << notes_[0].message;
  for (const char* name : {"all", "msgsend", "desktop", "filemanager", "sound", "icons", "trace"})
    EXPECT_NE(notes_[0].message.find(name), std::string::npos) << name << " missing from: " << notes_[0].message;
}

TEST_F(DebugChannels, NotesCarryTheChannelsName) {
  cocoa::debug::Print(Channel::FileManager, "revealed");
  cocoa::debug::Error(Channel::Sound, "cannot play");
  cocoa::debug::Error("always");
  ASSERT_EQ(notes_.size(), 3u);
  EXPECT_EQ(notes_[0].channel, "filemanager");
  EXPECT_EQ(notes_[1].channel, "sound");
  EXPECT_EQ(notes_[2].channel, "");
}

}  // namespace
