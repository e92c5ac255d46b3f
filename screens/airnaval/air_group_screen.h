#pragma once

#include <cstdint>

// The full screen of one air group (made for a group aboard a ship): its record,
// commander, planes, aircraft figures and load, its orders, and the way to its pilots,
// a new aircraft model, the target and transfer picks, disband and withdraw.
void AirGroupScreen(int16_t group);
// The group's pilot roster, stepping through the groups at its place.
void AirGroupPilotsScreen(int16_t group);
// The aircraft types the group may change to, from its side's pool.
void ChangeAircraftModelScreen(int16_t group);
