#include "shell/loading_progress.h"

#include <algorithm>

#include "engine/display.h"
#include "engine/surface.h"
#include "shell/screen_notices.h"

int32_t gLoadingProgress;
GridRect gProgressBarRect;

namespace {
constexpr uint32_t PROGRESS_BAR_COLOUR = 0x1E1EC8;
}  // namespace

void ScreenNotices::AdvanceProgressBar(int32_t percent, bool present) {
  if (percent == 0) {
    gLoadingProgress = 0;
    return;
  }
  // Held at 0 from below too, so a negative step can never ask for a bar drawn backwards.
  gLoadingProgress = std::clamp(gLoadingProgress + percent, 0, 100);
  const GridRect& bar = gProgressBarRect;
  Rect filled{bar.left, bar.top, bar.left + (bar.right - bar.left) * gLoadingProgress / 100, bar.bottom};
  if (filled.right > filled.left && filled.bottom > filled.top) FillRectangle(&filled, PROGRESS_BAR_COLOUR, present);
}
