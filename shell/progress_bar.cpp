/*
 * Defines AdvanceProgressBar with an empty body: calls draw nothing.
 */
#include "shell/progress_bar.h"

void AdvanceProgressBar(int32_t, bool) {}
