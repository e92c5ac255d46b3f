#pragma once

#include <cstdint>

#include "world/map_click.h"

// Lists the locations of a side (any side for 2 or more) at hex (x, y) by kind; with
// `select` set the first entries become the interface selection.
void ListUnitsInHex(int32_t x, int32_t y, int32_t side, HexContents& contents, int32_t select);
