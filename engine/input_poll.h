#pragma once
#include <cstdint>

// One input pass: the id of the button clicked or chosen by its hot key, -1 when
// nothing happened.
int32_t PollInput(bool acceptInput, bool pumpMessages, int32_t sleepMs);
