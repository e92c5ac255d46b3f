#include "shell/loading_progress.h"

int32_t gLoadingProgress;
GridRect gProgressBarRect;
