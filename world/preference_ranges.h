#pragma once
#include <cstdint>

// Whether a preferences slot may hold the value: a value the option pages can set, or
// the slot's default; a slot that nothing reads takes any value. ReadPreferences gives a
// value outside its slot's range the slot's default and writes the file again.
bool IsPreferenceInRange(int32_t slot, int32_t value);
