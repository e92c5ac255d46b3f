#pragma once
#include <cstdint>

// The task force's ships lay their mines in its hex.
void LayMines(int16_t taskForce);
