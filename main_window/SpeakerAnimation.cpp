// The speaker icon over the sound list runs once through its three frames while a sound starts:
// one step of 25 per tick of SpeakerTimer, a new frame every 100, back at rest at 400.
#include "MW.h"

#include "app/ImageResources.h"

namespace {

// The icon is hidden while its picture changes, and shown again within the same tick.
void ShowFrame(fw::Canvas& speaker, const fw::PicturePtr& frame) {
  speaker.SetVisible(false);
  speaker.SetBackdrop(frame);
}

}  // namespace

void MW::SpeakerTimer_Action(fw::Timer&) {
  fw::Canvas& speaker = SpeakerCanvas();
  if (timerCounter == 100) {
    ShowFrame(speaker, Speaker1());
  } else if (timerCounter == 200) {
    ShowFrame(speaker, Speaker2());
  } else if (timerCounter == 300) {
    ShowFrame(speaker, Speaker3());
  } else if (timerCounter == 400) {
    ShowFrame(speaker, Speaker0());
    timerCounter = 0;
    SpeakerTimer().SetMode(0);
    speaker.SetVisible(true);
    return;
  }
  speaker.SetVisible(true);
  timerCounter += 25;
}
