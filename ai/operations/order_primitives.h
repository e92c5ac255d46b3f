#pragma once
#include <cstdint>

// The base (217-899) in the location's hex: a task force's docking base first, then
// the base registered for the hex, then the first present base standing there; 0 when
// there is none.
int16_t BaseAtLocationHex(int16_t location);
