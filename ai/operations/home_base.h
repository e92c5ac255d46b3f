#pragma once
#include <cstdint>

// The base a location's side falls back on: the side's first home base while the
// side still holds it, else the replacement base of the location's nationality; 0
// when there is none.
int16_t GetHomeBase(int16_t location);
