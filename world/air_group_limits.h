#pragma once

#include <cstdint>

class AirGroupIndex;

// A detached sub-group's share of a carrier is at most this.
constexpr int32_t SUB_GROUP_CARRIER_SHARE = 9;

// The most planes a group may hold: a carrier group's share of its ship (at most
// 54), else the group's own maximum, else the size class's figure held to 9..48.
int16_t GetAirGroupMaxPlanes(int16_t airGroup);
int16_t GetAirGroupMaxPlanes(int16_t airGroup, const AirGroupIndex& airGroups);
// Size class 0-10 from the group type and the aircraft flown.
int16_t GetAirGroupSizeClass(int16_t airGroup);
// A carrier group's share of its ship's aircraft capacity, by side, ship type,
// aircraft kind, date and the number of groups sharing the ship.
int16_t GetCarrierAirCapacity(int16_t airGroup);
int16_t GetCarrierAirCapacity(int16_t airGroup, const AirGroupIndex& airGroups);

// Groups 1-2999 at the base / aboard the ship / assigned to the ship and arrived.
int16_t CountAirGroupsAtBase(int16_t location);
int16_t CountAirGroupsOnShip(int16_t ship);
int16_t CountAirGroupsAssignedToShip(int16_t ship);
// The overloads with an index look the groups of a ship up in it; it must be current.
int16_t CountAirGroupsAssignedToShip(int16_t ship, const AirGroupIndex& airGroups);

// While the orders map picks the target of an air group (pick mode 5): true when
// the clicked hex holds enemy objects of the kind the group's mission attacks
// (mission 1 air groups, 2 bases, 4 ground units).
bool IsSelectedAirGroupActive();
