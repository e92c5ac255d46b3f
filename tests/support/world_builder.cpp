/*
 * Writes small, plain rows straight into the global world tables. ResetWorld comes first, since it
 * wipes everything the other functions place; ship classes must be defined before the ships that
 * copy their fuel, and ships before the task forces that take them. Bases, headquarters and ground
 * units share PlaceLocation, which clears the row before they add their own fields. Ids index the
 * tables without a range check, and the returned references point into the tables, so a test can
 * change further fields in place.
 */
#include "tests/support/world_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "ai/operations/air_power_map.h"
#include "engine/map_grid.h"
#include "turn/task_force_routes.h"
#include "world/ai_module.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/command_range.h"
#include "world/dice.h"
#include "world/flight.h"
#include "world/game_sides.h"
#include "world/hex_grid_services.h"
#include "world/hex_grids.h"
#include "world/hex_map.h"
#include "world/hex_route_search.h"
#include "world/hq_plan.h"
#include "world/leader.h"
#include "world/selection.h"
#include "world/ship_chains.h"
#include "world/ship_movement.h"
#include "world/strategic_map.h"
#include "world/task_forces.h"
#include "world/weather_state.h"

namespace {

// The size has to agree with the 150 by 150 passed to InitMapGrid in ResetWorld.
GridCell gTestGridCells[150 * 150];

// Taking the table by reference makes sizeof cover the whole array; given a pointer, it would
// clear just the pointer itself.
template <typename T>
void Zero(T& table) {
  std::memset(&table, 0, sizeof(table));
}

// Record names are 20 characters without terminator when full.
void Name(char (&field)[20], const char* prefix, int id) {
  char text[32];
  int length = std::snprintf(text, sizeof(text), "%s %d", prefix, id);
  std::memset(field, 0, sizeof(field));
  // snprintf returns the length of the full text, so it is cut to the field's 20 bytes. "Base 12"
  // copies 7 and leaves 13 zeros.
  std::memcpy(field, text, static_cast<size_t>(std::min<int>(length, sizeof(field))));
}

Location& PlaceLocation(int16_t id, int16_t x, int16_t y, int16_t side, int16_t type) {
  Location& row = gLocations[id];
  // Placing an id a second time replaces the old row and its map icon altogether.
  Zero(row);
  row.side = side;
  row.type = type;
  row.x = x;
  row.y = y;
  // Side 0 gets nationality 1, any other side 4.
  row.nationality = side == 0 ? 1 : 4;
  row.experience = 50;
  row.morale = 50;
  gMapIcons[id] = MapIcon{};
  gMapIcons[id].side = side;
  return row;
}

}  // namespace

// The pilot and plane tables are not touched here; ResetAirWorld clears them.
void ResetWorld() {
  Zero(gLocations);
  Zero(gMapIcons);
  Zero(gShips);
  Zero(gShipClasses);
  Zero(gAirGroups);
  Zero(gAircraftTypes);
  Zero(gDevices);
  Zero(gLeaders);
  Zero(gFlights);
  Zero(gCampaignState);
  Zero(gHexMap);
  Zero(gHexBaseId);
  Zero(gHexGridB);
  Zero(gHexGridC);
  Zero(gMinefields);
  Zero(gHexMineStrength);
  gMinefieldCount = 0;
  Zero(gTaskForceRouteCache);
  Zero(gHexRoute);
  gHexRouteLength = 0;
  gRouteSide = 0;
  gRouteAvoidAirPower = 0;
  gRouteShortSearch = 0;
  Zero(gAirPowerMap);
  Zero(gWeatherState);
  Zero(gHqPlans);
  Zero(gAiModules);

  gComputerSide = AI_PLAYS_NONE;
  gDifficulty = 1;
  gViewingSide = 0;
  gAiActingSide = 0;
  gSelectedBase = 0;
  gSelectedTaskForce = 0;
  gSelectedAirGroup = 0;
  gSelectedUnit = 0;
  gMapPickMode = 0;
  gInterfacePhase = 0;
  gDisbandFilter = 0;
  // A fixed seed starts gRandom2 at the same point after each reset.
  gRandom2.SeedRandom(1);

  // These values have to follow the zeroing of gCampaignState above. The year is held without its
  // century.
  gCampaignState.turn = 1;
  gCampaignState.day = 7;
  gCampaignState.month = 12;
  gCampaignState.year = 41;
  gCampaignState.mapTopLeft[0] = 1;
  gCampaignState.mapTopLeft[1] = 1;
  gCampaignState.mapBottomRight[0] = 150;
  gCampaignState.mapBottomRight[1] = 150;

  Zero(gTestGridCells);
  // The cells are zeroed before this call, so the zeroing cannot undo anything it writes to them.
  InitMapGrid(gMapGrid, gTestGridCells, 150, 150, 42, 38, GRID_HEX_ROWS);
}

void SetCampaignDate(int16_t month, int16_t year) {
  gCampaignState.month = month;
  gCampaignState.year = year;
}

Location& PlaceBase(int16_t id, int16_t x, int16_t y, int16_t side, int16_t port,
                    int16_t airfield) {
  Location& row = PlaceLocation(id, x, y, side, LOC_TYPE_BASE);
  Name(row.name, "Base", id);
  row.port = port;
  row.airfield = airfield;
  row.iconKind = 1;
  // Set after PlaceLocation, which resets the whole icon. Headquarters and ground units keep the
  // symbol at its default.
  gMapIcons[id].symbol = 1;
  return row;
}

Location& PlaceHeadquarters(int16_t id, int16_t x, int16_t y, int16_t side, int16_t kind,
                            int16_t radius) {
  Location& row = PlaceLocation(id, x, y, side, LOC_TYPE_HQ);
  Name(row.name, "HQ", id);
  row.hqKind = kind;
  // The command radius is stored in hqLevel.
  row.hqLevel = radius;
  row.iconKind = 4;
  return row;
}

Location& PlaceGroundUnit(int16_t id, int16_t x, int16_t y, int16_t side, int16_t type) {
  Location& row = PlaceLocation(id, x, y, side, type);
  Name(row.name, "Unit", id);
  row.unitType = 75;
  return row;
}

// Changes one slot of a row that must already be placed, because placing the unit afterwards would
// clear it.
void SetUnitElements(int16_t location, int slot, int16_t device, int16_t count,
                     int16_t disabled) {
  Location& row = gLocations[location];
  row.devices[slot] = device;
  row.toeDevices[slot] = device;
  row.deviceCounts[slot] = count;
  row.disabledCounts[slot] = disabled;
  // The unit ends up with exactly its full number: 10 ready and 2 disabled give a TOE count of 12.
  row.toeCounts[slot] = static_cast<int16_t>(count + disabled);
}

Device& DefineDevice(int16_t id, int16_t type, int16_t loadCost) {
  Device& row = gDevices[id];
  Zero(row);
  Name(row.name, "Device", id);
  row.type = type;
  row.loadCost = loadCost;
  return row;
}

ShipClass& DefineShipClass(int16_t id, int16_t type, int16_t cruiseSpeed, int16_t maxSpeed,
                           int16_t endurance, int16_t fuel, int16_t capacity) {
  ShipClass& row = gShipClasses[id];
  Zero(row);
  Name(row.name, "Class", id);
  row.type = static_cast<uint8_t>(type);
  row.cruiseSpeed = cruiseSpeed;
  row.maxSpeed = maxSpeed;
  row.endurance = endurance;
  row.fuel = fuel;
  row.capacity = capacity;
  row.durability = 50;
  // The class names itself as its upgrade.
  row.upgrade = id;
  return row;
}

Ship& AddShip(int16_t id, int16_t classId, int16_t place) {
  Ship& ship = gShips[id];
  Zero(ship);
  Name(ship.name, "Ship", id);
  ship.classId = classId;
  // Ids up to 2999 get nationality 2, from 3000 on nationality 4.
  ship.nationality = id < 3000 ? 2 : 4;
  // The class must be defined by now; an empty class row would leave the ship without fuel.
  ship.fuel = gShipClasses[classId].fuel;
  ship.expDay = 50;
  ship.expNight = 50;
  // Works from the fuel, so it has to follow the line that fills it.
  UpdateShipEnduranceFromFuel(id);
  // In spite of its name the call is used here to put the ship at the given place, as
  // FormTaskForce does with the new task force.
  RemoveShipFromTaskForce(id, place);
  return ship;
}

int16_t FormTaskForce(int16_t creator, std::initializer_list<int16_t> ships) {
  int16_t taskForce = CreateTaskForce(creator);
  // CreateTaskForce gives 0 when no row is free. EXPECT marks the test as failed but does not stop
  // it, so the caller then gets 0 back.
  EXPECT_NE(taskForce, 0) << "no free task-force row for creator " << creator;
  for (int16_t ship : ships) RemoveShipFromTaskForce(ship, taskForce);
  // The count comes from the list and not from the chain, so a ship listed twice would be counted
  // twice.
  gLocations[taskForce].shipCount = static_cast<int16_t>(ships.size());
  return taskForce;
}
