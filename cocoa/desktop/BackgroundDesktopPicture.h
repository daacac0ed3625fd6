#pragma once
// A desktop whose setting lives in another process (Xfconf, Plasma's shell) may answer late or
// never. Its backend runs on a thread of its own, one call after another in the order they were
// asked, so the window's thread waits for it only briefly: a change that is not done in that time
// goes on in the background (the next change replaces one not yet begun), and a read that is not
// answered in time is answered with the last picture known, the one last set included.
#include <chrono>
#include <memory>

#include "DesktopPicture.h"

namespace cocoa::desktop {

std::unique_ptr<DesktopPictureBackend> InBackground(std::unique_ptr<DesktopPictureBackend> backend);

// How long a call waits for an idle desktop to answer; a desktop still busy with an earlier call
// (one that did not answer in time) is not waited for at all.
inline constexpr std::chrono::milliseconds kDefaultForegroundWait{25};
void SetForegroundWait(std::chrono::milliseconds wait);

}  // namespace cocoa::desktop
