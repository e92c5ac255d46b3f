#pragma once
#include <cstdint>
#include <initializer_list>

#include "world/device.h"
#include "world/location.h"
#include "world/ship.h"

// Fills the world tables directly for tests: bases, headquarters, ground units, ship
// classes, ships and task forces. Ships and task forces go through the game's own
// services, so chains and place fields stay consistent. Air groups, pilots and leaders
// are placed by world_builder_air.

// Empties every table and per-hex grid, clears the selection and side settings, sets
// the campaign to turn 1 of December 1941 on the full map and sets up the strategic
// map grid (150 × 150 hexes of 42 × 38 pixels).
void ResetWorld();
void SetCampaignDate(int16_t month, int16_t year);

// A base at the hex (port and airfield sizes as given), present and on the map.
Location& PlaceBase(int16_t id, int16_t x, int16_t y, int16_t side, int16_t port = 3,
                    int16_t airfield = 3);
// A headquarters entry (1-216) of a kind (HQ_KIND_*) and command radius.
Location& PlaceHeadquarters(int16_t id, int16_t x, int16_t y, int16_t side, int16_t kind,
                            int16_t radius);
// A ground unit (900-6999) of a location type (LOC_TYPE_INFANTRY by default).
Location& PlaceGroundUnit(int16_t id, int16_t x, int16_t y, int16_t side,
                          int16_t type = LOC_TYPE_INFANTRY);
// Puts `count` ready and `disabled` disabled devices into a TOE slot.
void SetUnitElements(int16_t location, int slot, int16_t device, int16_t count,
                     int16_t disabled = 0);

Device& DefineDevice(int16_t id, int16_t type, int16_t loadCost);
// A ship class of a type with its speeds, endurance at full fuel, fuel capacity and
// capacity.
ShipClass& DefineShipClass(int16_t id, int16_t type, int16_t cruiseSpeed, int16_t maxSpeed,
                           int16_t endurance = 6000, int16_t fuel = 1000,
                           int16_t capacity = 0);
// A present ship of the class, fully fuelled, placed at a base or in a task force (0:
// nowhere).
Ship& AddShip(int16_t id, int16_t classId, int16_t place);
// A task force created by `creator` (a base, unit or task force) holding the ships.
// Fails the test when no row is free.
int16_t FormTaskForce(int16_t creator, std::initializer_list<int16_t> ships);
