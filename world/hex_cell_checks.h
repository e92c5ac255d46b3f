#pragma once
// The check the hex map reader makes of every cell, for code that takes cells from
// elsewhere than the map file.
#include <cstdint>

#include "world/hex_map.h"

// What is out of range in the cell ("a cover terrain value outside 0-6", the value in
// `value`), or nullptr when every field the rules read is in its range.
const char* HexCellFault(const HexCell& cell, int32_t& value);
