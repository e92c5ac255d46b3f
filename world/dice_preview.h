#pragma once

#include <cstdint>

// Reading the rule dice ahead for a screen that shows what an order will do before the
// player gives it. Nothing here takes a draw.

// What the next RollRandom(n) will give.
int32_t PeekRollRandom(int32_t n);
