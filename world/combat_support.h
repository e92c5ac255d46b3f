#pragma once

#include <cstdint>

// Scales a value of the given side by the difficulty setting: half of the calls (a
// draw of the dice below 50) leave it unchanged; otherwise the computer's side gains
// or loses by the level and the human side facing it the reverse. One draw per call.
int32_t ScaleByDifficulty(int16_t side, int32_t value);
// The milder scaling of a side's value that most combat rolls use: the same single
// draw and the same rule, with factors 0.9/1.1 at Easy and 1.2/0.8 at Very Hard only.
int32_t ScaleBySideDifficulty(int16_t side, int32_t value);
