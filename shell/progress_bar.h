#pragma once
#include <cstdint>

// The loading screen's progress bar.

// 0 resets the bar; otherwise it advances by that many per cent.
void AdvanceProgressBar(int32_t percent, bool present);
