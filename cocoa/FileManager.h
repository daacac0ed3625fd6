#pragma once
// Showing files and folders in the desktop's file manager: org.freedesktop.FileManager1 on the
// session bus, asked without waiting. With no bus, no file manager service, no answer within the
// timeout or any error, the folder opens with the desktop's default handler instead. Nothing is
// ever moved or copied.
#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace cocoa::filemanager {

enum class Outcome {
  ShownByFileManager,        // the file manager took the request
  OpenedWithDefaultHandler,  // the folder went to the desktop's default handler instead
  Failed,                    // neither could show it
};
using Completion = std::function<void(Outcome)>;

inline constexpr std::chrono::milliseconds kDefaultReplyTimeout{3000};

// Shows the folder holding the item with the item selected (ShowItems); the fallback opens that
// folder. Returns at once; `done`, when given, is called from the event loop with what happened.
void RevealItem(const std::string& itemPathBytes, Completion done = {});
// Opens the folder itself (ShowFolders); the fallback opens it too.
void ShowFolder(const std::string& folderPathBytes, Completion done = {});

// How long the file manager has to answer before the fallback opens the folder.
void SetReplyTimeout(std::chrono::milliseconds timeout);
std::chrono::milliseconds ReplyTimeout();

// The folder that holds a path ("/a/b/" -> "/a"; "/x" -> "/").
std::string ParentFolder(std::string_view pathBytes);

}  // namespace cocoa::filemanager
