#include "FontConfigurationLoad.h"

#include <fontconfig/fontconfig.h>

#include <thread>

namespace fw {

void StartLoadingFontConfiguration() {
  // Detached: nothing waits for it, and the configuration it loads is the process's own from then on.
  std::thread([] { FcInit(); }).detach();
}

}  // namespace fw
