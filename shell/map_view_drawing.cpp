/*
 * Supplies both clear calls with empty bodies, so calling them changes nothing.
 */
#include "shell/map_view_drawing.h"

void ClearMapLines() {}
void ClearMapSquares() {}
