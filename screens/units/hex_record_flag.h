#pragma once
#include <cstdint>

// True when hex (x, y) is a coastal hex (its side summary is non-zero); false off the
// map.
bool TestHexRecordFlag(int32_t x, int32_t y);
