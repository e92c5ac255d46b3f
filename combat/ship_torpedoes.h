#pragma once
#include <cstdint>

// Torpedoes aboard: the ammunition of the first ten weapon slots holding torpedoes.
int32_t CountShipTorpedoes(int16_t ship);
// The torpedoes the ship's class carries in those slots when fully loaded.
int32_t CountShipTorpedoCapacity(int16_t ship);
// Mines aboard, summed the same way over the slots holding mines.
int32_t CountShipMines(int16_t ship);
