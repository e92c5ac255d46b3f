#pragma once
#include <cstdint>

// Torpedoes aboard: the ammunition of the first ten weapon slots holding torpedoes.
int32_t CountShipTorpedoes(int16_t ship);
