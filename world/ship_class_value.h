#pragma once
#include <cstdint>

// Days a ship of the class spends in the yard, drawn from its durability.
int32_t RollShipClassValue(int16_t shipClass);
