#pragma once

#include <cstdint>

// Scales a value of the given side by the difficulty setting: half of the calls (a
// draw of the dice below 50) leave it unchanged; otherwise the computer's side gains
// or loses by the level and the human side facing it the reverse. One draw per call.
int32_t ScaleByDifficulty(int16_t side, int32_t value);
