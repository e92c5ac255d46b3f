#pragma once

#include <cstdint>

// Takes the first free or exhausted minefield record and puts it at hex (x, y); the
// record's index, below 1 when the table is full.
int32_t AddMinefield(int32_t x, int32_t y);
