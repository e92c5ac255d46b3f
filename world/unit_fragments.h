#pragma once
#include <cstdint>

// A ground unit (1-216, 900-3999) that is empty, gone from the map or left behind by
// its ship takes back its largest fragment: the fragment's elements, strength and
// place (aboard or ashore) pass to the unit and the fragment's slot is freed. With no
// fragment the unit leaves play (arrival 19999). Its supplies go to the base of its
// hex.
void AbsorbAttachedUnit(int16_t unit);
