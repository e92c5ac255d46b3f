/*
 * Accepts the redraw request and does nothing with its three arguments.
 */
#include "engine/panels.h"

void RedrawPanelsUnder(int32_t, bool, int32_t) {}
