#pragma once
#include <cstdint>

// Daily overland movement of stocks between friendly locations: bases with more than
// they need send to bases and units with less, inside the range their hex reaches.
void MoveSupply();
void MoveFuel();
void MoveOil();
void MoveResources();

// Supply a base keeps back for its industry: the largest factory slot counts.
int32_t GetIndustryReserve(int16_t location);
// True when both locations are ports of size 3 or more and `to` stands in a hex next
// to `from`'s.
bool AreAdjacentPorts(int16_t from, int16_t to);
