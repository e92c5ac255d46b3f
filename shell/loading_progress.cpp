#include "shell/loading_progress.h"

#include <algorithm>

#include "shell/screen_notices.h"

int32_t gLoadingProgress;
GridRect gProgressBarRect;

void ScreenNotices::AdvanceProgressBar(int32_t percent, bool present) {
  if (percent == 0) {
    gLoadingProgress = 0;
    return;
  }
  gLoadingProgress = std::clamp(gLoadingProgress + percent, 0, 100);
  // Drawing the bar and presenting the screen belong to the loading screens, which are
  // not part of the game yet; the progress is kept for them.
  (void)present;
}
