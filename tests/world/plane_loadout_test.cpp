/*
 * Checks how a plane's weapon load is traded for endurance, and how target, distance, side and
 * date change the weapons it carries. The tests write devices, aircraft types and group 10 into
 * the global world tables, mostly build a plane with PlaneWith, call a loadout function and read
 * the result back from the plane's row. The functions under test receive plain numbers and look
 * the rest up in those tables, so group, type and flight must be filled in before the call. The
 * range conversion test needs no plane, only an aircraft type.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "tests/support/air_world_fixture.h"
#include "world/air_group.h"
#include "world/aircraft_range.h"
#include "world/device.h"
#include "world/flight.h"
#include "world/location.h"

namespace {

class PlaneLoadoutTest : public AirWorldTest {
 protected:
  void SetUp() override {
    AirWorldTest::SetUp();
    // The flight table is a global that outlives a test, and some tests below write entry 1, so it
    // is zeroed before each one.
    memset(gFlights, 0, sizeof(gFlights));
    // The last number drives the endurance gained when the item is left behind: the tests expect a
    // tenth of it for a bomb, so 500 gives 50.
    DefineDevice(100, 3, 500);  // 500 kg bomb
    DefineDevice(101, 16, 900);  // torpedo
    DefineDevice(102, 5, 50).effect = 120;  // drop tank
    DefineDevice(199, 3, 100);
    DefineDevice(200, 3, 200);  // its lighter version is 199
    PlaceAircraftType(1, {.name = "Dauntless", .kind = 3, .range = 40});
    PlaceAirGroup(10, {.name = "VB-6", .side = 1});
  }

  // Each slot is given as device, count and mount, in that order, and the list must fit the
  // plane's loadout arrays. The arrays are cleared first, so slots not listed are empty whatever
  // AddGroupPlane put there. Endurance starts at 100, the base of the sums expected below.
  int32_t PlaneWith(std::initializer_list<std::array<uint8_t, 3>> slots, uint16_t type = 1) {
    int32_t plane = AddGroupPlane(10);
    Plane& row = gPlane[plane];
    row.aircraftType = type;
    memset(row.loadout, 0, sizeof(row.loadout));
    memset(row.loadoutCount, 0, sizeof(row.loadoutCount));
    memset(row.loadoutMount, 0, sizeof(row.loadoutMount));
    int slot = 0;
    for (const auto& s : slots) {
      row.loadout[slot] = s[0];
      row.loadoutCount[slot] = s[1];
      row.loadoutMount[slot] = s[2];
      ++slot;
    }
    row.endurance = 100;
    row.extraEndurance = 0;
    return plane;
  }
};

// Only the aircraft type differs between the two cases, so it alone picks the replacement, 165 or
// 160. The count goes from 1 to 2 with the swap, and the torpedo's 900 yields 90 / 3 = 30
// endurance, less than the tenth a bomb gives.
TEST_F(PlaneLoadoutTest, TorpedoesAreLightenedByTheAircraftType) {
  struct Case {
    uint16_t type;
    uint8_t expected;
  } cases[] = {{49, 165}, {50, 160}};
  for (const Case& c : cases) {
    int32_t plane = PlaneWith({{101, 1, 0}}, c.type);
    // A limit of 10000 is far above what the load can yield, so fitting runs until nothing more
    // can be removed.
    FitPlaneLoadoutToLimit(plane, 10000);
    EXPECT_EQ(gPlane[plane].loadout[0], c.expected) << "type " << c.type;
    EXPECT_EQ(gPlane[plane].loadoutCount[0], 2);
    EXPECT_EQ(gPlane[plane].endurance, 100 + 90 / 3);
  }
}

// Mount 12 is the paired station. The first slot drops 2 of its 4 bombs and the second all 4, so 6
// bombs at 50 each raise the endurance from 100 to 400, which is also the returned value because
// the limit was not met.
TEST_F(PlaneLoadoutTest, PairedBombsKeepTwoButALaterPairedSlotEmpties) {
  int32_t plane = PlaneWith({{100, 4, 12}, {100, 4, 12}});
  uint32_t reached = FitPlaneLoadoutToLimit(plane, 10000);
  EXPECT_EQ(gPlane[plane].loadoutCount[0], 2);
  EXPECT_EQ(gPlane[plane].loadoutCount[1], 0);
  EXPECT_EQ(gPlane[plane].endurance, 100 + 6 * 50);
  EXPECT_EQ(reached, 400u);
}

TEST_F(PlaneLoadoutTest, FittingStopsAsSoonAsTheEnduranceSuffices) {
  int32_t plane = PlaneWith({{100, 6, 11}});
  // One bomb less gives 150, still short of 180; the second gives 200, so removal stops with 4
  // left. The return value is then the limit of 180, not the 200 reached.
  EXPECT_EQ(FitPlaneLoadoutToLimit(plane, 180), 180u);
  EXPECT_EQ(gPlane[plane].loadoutCount[0], 4) << "two bombs were enough";
  // Two bombs on mount 11 are already the number that stays, so the only saving left is the change
  // from device 200 to 199.
  int32_t light = PlaneWith({{200, 2, 11}});
  FitPlaneLoadoutToLimit(light, 5000);
  EXPECT_EQ(gPlane[light].loadout[0], 199) << "a small load takes the lighter bomb";
}

// The empty slot comes first on purpose: it must neither be swapped to 199 nor use up the floor of
// the slot behind it. That slot goes from 6 bombs to 2, and the 4 removed add 200.
TEST_F(PlaneLoadoutTest, AnEmptyPairedBombSlotIsNotLightenedAndLeavesTheSingleStationFloor) {
  int32_t plane = PlaneWith({{200, 0, 12}, {100, 6, 11}});
  FitPlaneLoadoutToLimit(plane, 10000);
  EXPECT_EQ(gPlane[plane].loadout[0], 200) << "nothing to lighten";
  EXPECT_EQ(gPlane[plane].loadoutCount[1], 2) << "two single-station bombs stay";
  EXPECT_EQ(gPlane[plane].endurance, 100 + 4 * 50);
}

// The plane starts with no weapons and endurance 100, so device 102 can only come from the group
// and 250 only from the aircraft type. Two tanks with effect 120 give the extra 240, kept apart
// from the normal endurance.
TEST_F(PlaneLoadoutTest, DropTanksAndTheGroupLoadoutSetTheEndurance) {
  gAirGroups[10].weaponDevices[0] = 102;
  gAirGroups[10].weaponCounts[0] = 2;
  gAircraftTypes[1].endurance = 250;
  int32_t plane = PlaneWith({});
  SetPlaneLoadout(plane, 10, 1);
  CalcPlaneDropTankFuel(plane);
  EXPECT_EQ(gPlane[plane].loadout[0], 102);
  EXPECT_EQ(gPlane[plane].endurance, 250);
  EXPECT_EQ(gPlane[plane].extraEndurance, 240);
  SetPlaneLoadout(0, 0, 1);  // the scratch plane of the range tables
  EXPECT_EQ(gPlane[0].endurance, 250);
}

TEST_F(PlaneLoadoutTest, FarTargetsThinTheBombLoad) {
  gAirGroups[10].aircraftType = 1;
  // With range 40 a quarter is 10 hexes, so 20 is far and the 10 used further down is still near.
  int32_t diver = PlaneWith({{200, 1, 11}, {100, 1, 11}});
  ChoosePlaneLoadout(diver, 20, 0);  // beyond a quarter of range 40
  EXPECT_EQ(gPlane[diver].loadout[0], 0) << "a far dive bomber leaves device 200 behind";
  EXPECT_EQ(gPlane[diver].loadout[1], 100);

  int32_t near = PlaneWith({{200, 1, 11}});
  ChoosePlaneLoadout(near, 10, 0);
  EXPECT_EQ(gPlane[near].loadout[0], 200) << "a near target changes nothing";

  PlaceAircraftType(2, {.name = "Mitchell", .kind = 4, .range = 40});
  // The group's aircraft type is changed along with the plane's own. For this kind a far target
  // halves the first slot from 6 to 3 and lightens device 200 to 199, where the dive bomber gave
  // the device up.
  gAirGroups[10].aircraftType = 2;
  int32_t bomber = PlaneWith({{100, 6, 12}, {200, 1, 11}}, 2);
  ChoosePlaneLoadout(bomber, 20, 0);
  EXPECT_EQ(gPlane[bomber].loadoutCount[0], 3);
  EXPECT_EQ(gPlane[bomber].loadout[1], 199);
}

// The two functions are inverses: one turns time into distance, the other distance into time. Time
// 300 covers 600 level plus 150 in the climb, 750 in all. Distance 1000 takes 100 for the climb
// and, after its 150, 850 * 100 / 300 = 283 more, so 383.
TEST_F(PlaneLoadoutTest, RangeConversions) {
  AircraftType& type = gAircraftTypes[1];
  type.climbRate = 100;
  type.cruiseSpeed = 210;
  EXPECT_EQ(GetAircraftSpeedAtAltitude(1, 300), 200u * 300 / 100 + 100u * 300 / 200);
  EXPECT_EQ(CalcAircraftPerformance(1, 1000, 10000), 100 + (1000 - 100 * 300 / 200) * 100 / 300);
  type.climbRate = 0;
  EXPECT_EQ(CalcAircraftPerformance(1, 300, 10000), 100) << "no climb rate: no climb, no division by zero";
  type.climbRate = 100;
  type.cruiseSpeed = 20;
  EXPECT_EQ(GetAircraftSpeedAtAltitude(1, 300), 0u) << "slower than the allowance: no distance, no wrap";
  type.cruiseSpeed = 30;
  // Here the remaining speed is the divisor, so at zero the level part must be skipped and just
  // the climb time of 100 returned.
  type.kind = KIND_DIVE_BOMBER;
  EXPECT_EQ(CalcAircraftPerformance(1, 300, 10000), 100) << "no speed left: the climb only";
}

}  // namespace

namespace {

// The load rules for a mission, each against a target that meets it and one that falls
// just short: a plane of "VB-6" (Allied, range 40, so near is up to 10 hexes) with a
// pilot of experience 80 in a flight at 5000 feet.
TEST_F(PlaneLoadoutTest, TheMissionLoadRulesSwapTheWeaponsTheTargetCallsFor) {
  constexpr int16_t TASK_FORCE = 7000;
  constexpr int16_t HOME = 300;
  struct Case {
    const char* what;
    std::array<uint8_t, 2> slot;  // device, count
    int32_t distance = 10;
    int16_t target = TASK_FORCE;
    int16_t side = 1;
    int16_t year = 43;
    int16_t month = 1;
    // The group's type and the plane's type are separate inputs: this one selects dive or level
    // bomber, while planeType is written to the plane's row and triggers the type 124 cases.
    uint8_t groupType = 2;  // a level bomber
    uint16_t planeType = 1;
    int16_t flightMission = FLIGHT_KIND_STRIKE;
    int16_t groupMission = 0;
    // Scripted dice rolls: in this table 0 passes the roll and 25 fails it.
    std::vector<int32_t> draws = {};
    std::array<uint8_t, 2> expected = {};
  };
  const Case cases[] = {
      {.what = "a level bomber's bombs become the heavy anti-ship bomb", .slot = {203, 8}, .draws = {0},
       .expected = {210, 2}},
      {.what = "before 1943 the lighter one", .slot = {203, 8}, .year = 42, .draws = {0}, .expected = {204, 4}},
      {.what = "a failed roll keeps the bombs", .slot = {203, 8}, .draws = {25}, .expected = {203, 8}},
      {.what = "a Japanese bomber keeps its bombs", .slot = {203, 8}, .side = 0, .expected = {203, 8}},
      {.what = "a far target keeps them for the range rule", .slot = {203, 8}, .distance = 11, .expected = {203, 4}},
      {.what = "a near ship target gets the armour-piercing bomb", .slot = {204, 4}, .groupType = 1, .draws = {0},
       .expected = {198, 4}},
      {.what = "from September 1942", .slot = {204, 4}, .year = 42, .month = 9, .groupType = 1, .draws = {0},
       .expected = {198, 4}},
      {.what = "but not in August", .slot = {204, 4}, .year = 42, .month = 8, .groupType = 1, .draws = {0},
       .expected = {204, 4}},
      {.what = "the atomic flight carries one bomb", .slot = {213, 5}, .flightMission = FLIGHT_KIND_ATOMIC,
       .expected = {213, 1}},
      {.what = "type 124 with a veteran carries the special bomb", .slot = {213, 5}, .planeType = 124, .draws = {0},
       .expected = {206, 1}},
      {.what = "any other carries twenty light bombs", .slot = {213, 5}, .planeType = 124, .draws = {25},
       .expected = {203, 20}},
      {.what = "the atomic load against land, near", .slot = {197, 1}, .target = 0, .expected = {208, 4}},
      {.what = "the atomic load against land, far", .slot = {197, 1}, .distance = 11, .target = 0,
       .expected = {208, 2}},
      {.what = "an Allied torpedo plane against land takes bombs", .slot = {101, 1}, .target = 0,
       .expected = {203, 2}},
      {.what = "a Japanese one near, on no airfield attack", .slot = {101, 1}, .target = 0, .side = 0,
       .expected = {209, 1}},
      {.what = "a Japanese one on an airfield attack", .slot = {101, 1}, .target = 0, .side = 0, .groupMission = 1,
       .expected = {208, 2}},
      {.what = "a Japanese one at one and a half times near", .slot = {101, 1}, .distance = 15, .target = 0,
       .side = 0, .expected = {208, 1}},
      {.what = "a near attack on ships keeps its torpedo", .slot = {101, 1}, .expected = {101, 1}},
  };
  DefineDevice(101, 16, 900);
  for (const int16_t id : {197, 198, 203, 204, 206, 208, 209, 210, 213}) DefineDevice(id, 3, 100);
  // Of the bombs defined here, only the two that the anti-ship cases expect, 198 and 210, get a
  // penetration value.
  gDevices[198].penetration = 71;
  gDevices[210].penetration = 71;
  PlaceAircraftType(2, {.name = "Mitchell", .kind = 4, .range = 40});
  PlaceAircraftType(124, {.name = "Superfortress", .kind = 4, .range = 40});
  Location& home = PlaceBase(HOME, 10, 10, 1);
  home.supply = 1000;
  home.suppliesRequired = 10;
  // This entry makes target 7000 a ship target; the cases with target 0 are the land attacks.
  gLocations[TASK_FORCE].type = LOC_TYPE_TASK_FORCE;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetCampaignDate(c.month, c.year);
    PlaceAirGroup(10, {.name = "VB-6", .side = c.side, .aircraftType = c.groupType, .location = HOME});
    gAirGroups[10].mission = c.groupMission;
    const int32_t plane = PlaneWith({{c.slot[0], c.slot[1], 11}}, c.planeType);
    SeatPilot(AddGroupPilot(10, {.experience = 80}), plane);
    gFlights[1].mission = c.flightMission;
    gFlights[1].altitude = 5000;
    gPlane[plane].flight = 1;
    for (const int32_t draw : c.draws) ScriptDiceDraws({draw});
    ChoosePlaneLoadout(plane, c.distance, c.target);
    // A leftover draw means the rule was turned down before it rolled. The clearing that follows
    // keeps such a draw from leaking into the next case, since a failed EXPECT does not stop the
    // loop.
    EXPECT_EQ(ScriptedDiceDrawsLeft(), 0);
    ClearScriptedDiceDraws();
    EXPECT_EQ(gPlane[plane].loadout[0], c.expected[0]);
    EXPECT_EQ(gPlane[plane].loadoutCount[0], c.expected[1]);
  }
}

// Swapping the weapon must also move the flight: it starts at TORPEDO_HEIGHT, and once the land
// target turns the torpedo into device 203 it takes the group's altitude of 8000.
TEST_F(PlaneLoadoutTest, ATorpedoRunSwappedToBombsClimbsToItsGroupsHeight) {
  DefineDevice(101, 16, 900);
  DefineDevice(203, 3, 100);
  gAirGroups[10].altitude = 8000;
  const int32_t plane = PlaneWith({{101, 1, 11}});
  gFlights[1].altitude = TORPEDO_HEIGHT;
  gPlane[plane].flight = 1;
  ChoosePlaneLoadout(plane, 10, 0);
  EXPECT_EQ(gPlane[plane].loadout[0], 203);
  EXPECT_EQ(gFlights[1].altitude, 8000);
}

}  // namespace
