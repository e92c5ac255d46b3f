#pragma once

#include <cstdint>

// The ground unit information screen: what a unit is attached to, its commander,
// experience and morale, its devices and its strength by kind. It shows nothing for a
// unit of the other side. 1 after Exit, else 0.
int32_t GroundUnitInfoScreen(int16_t unit);
