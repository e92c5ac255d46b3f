#pragma once

#include <cstdint>

// The ground unit display: every arrived ground unit and headquarters of the side in
// view, each opening its detail panel or going to its place on the map. Answers the
// place chosen (a base or task force), or 0.
int16_t DisplayGroundUnitsScreen();
