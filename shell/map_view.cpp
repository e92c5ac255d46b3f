/*
 * Supplies redraw and clamp calls that return without changing any state.
 */
#include "shell/map_view.h"

void RedrawMapView(int16_t) {}
void ClampMapView() {}
