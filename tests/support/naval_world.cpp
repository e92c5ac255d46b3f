/*
 * Gives each naval test a fresh world with a fixed date, four ship classes and a base for each
 * side, and helps it put task forces to sea, close off a hex and find where a unit is carried.
 * SeaTaskForce relies on the classes and creator bases that SetUp makes.
 */
#include "tests/support/naval_world.h"

#include "tests/support/world_builder.h"
#include "tools/hex_map_builder.h"
#include "world/campaign_state.h"
#include "world/hex_map.h"
#include "world/location.h"
#include "world/ship_chains.h"
#include "world/ship_movement.h"
#include "world/ship_type_codes.h"
#include "world/task_forces.h"

namespace {

// A base on each side that creates the test's task forces; far off in a corner.
constexpr int16_t CREATOR_BASE[2] = {217, 218};

}  // namespace

void NavalTest::SetUp() {
  ResetWorld();
  gCampaignState.day = 10;
  gCampaignState.month = 3;
  gCampaignState.year = 42;
  gCampaignState.turn = 5;
  DefineShipClass(DESTROYER, SHIP_DD, 18, 35);
  DefineShipClass(TRANSPORT, SHIP_AP, 10, 14, 6000, 1000, 100);
  DefineShipClass(CARRIER, SHIP_CV, 6, 30);
  DefineShipClass(CARGO_SHIP, SHIP_AK, 10, 12, 1800, 1000, 500);
  PlaceBase(CREATOR_BASE[0], 140, 140, 0, 0, 0);
  PlaceBase(CREATOR_BASE[1], 140, 142, 1, 0, 0);
}

int16_t NavalTest::SeaTaskForce(int16_t side, int16_t x, int16_t y, int16_t classId,
                                int16_t firstShip, int count) {
  // The ships take consecutive numbers: firstShip 10 and count 3 use 10, 11 and 12, which must be
  // free.
  for (int i = 0; i < count; ++i) AddShip(static_cast<int16_t>(firstShip + i), classId, 0);
  // The side is an index here, so it must be 0 or 1.
  int16_t tf = CreateTaskForce(CREATOR_BASE[side]);
  EXPECT_NE(tf, 0);
  for (int i = 0; i < count; ++i) {
    RemoveShipFromTaskForce(static_cast<int16_t>(firstShip + i), tf);
  }
  Location& row = gLocations[tf];
  row.shipCount = static_cast<int16_t>(count);
  row.x = x;
  row.y = y;
  // Cuts the ties to the base that created the force.
  row.linkedLocation = 0;
  row.homeBase = 0;
  // Comes last, when the ships and the row are in place.
  CalcTaskForceEndurance(tf);
  return tf;
}

void NavalTest::SealHex(int x, int y) {
  HexMapBuilder map;
  for (int direction = 0; direction < 6; ++direction) map.Hexside(x, y, direction, HEXSIDE_LAND);
  map.BuildInto(gHexMap);
}

bool IsUnitAboard(int16_t unit, int16_t taskForce) {
  if (gLocations[unit].carrier == taskForce) return true;
  bool aboard = false;
  ForEachShipOf(taskForce, [&](int16_t ship) {
    const int16_t cargo = gShips[ship].cargoUnit;
    // The cargo number is checked before it is used as an index. A ship carrying only a fragment
    // of the unit counts as well.
    if (cargo > 0 && cargo < MAX_LOCATIONS && (cargo == unit || gLocations[cargo].fragmentOf == unit)) aboard = true;
  });
  return aboard;
}
