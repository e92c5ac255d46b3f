#pragma once
#include <cstdint>

// Resolves up to `days` game days of a turn; 1 when a victory ended the game during a
// day (the rest of that day is skipped), else 0.
uint8_t ExecuteDays(uint16_t days);
