#pragma once
#include <cstdint>

// Damage of bases by bombing.

// Turns the base's pending bomb damage into lost elements.
void UpdateBaseElementSlots(int16_t base);
