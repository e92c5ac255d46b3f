#include <gtest/gtest.h>

#include <cstring>

#include "tests/support/air_world_fixture.h"
#include "world/air_group.h"
#include "world/aircraft_range.h"
#include "world/device.h"
#include "world/flight.h"

namespace {

class PlaneLoadoutTest : public AirWorldTest {
 protected:
  void SetUp() override {
    AirWorldTest::SetUp();
    memset(gFlights, 0, sizeof(gFlights));
    DefineDevice(100, 3, 500);  // 500 kg bomb
    DefineDevice(101, 16, 900);  // torpedo
    DefineDevice(102, 5, 50).effect = 120;  // drop tank
    DefineDevice(199, 3, 100);
    DefineDevice(200, 3, 200);  // its lighter version is 199
    PlaceAircraftType(1, {.name = "Dauntless", .kind = 3, .range = 40});
    PlaceAirGroup(10, {.name = "VB-6", .side = 1});
  }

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

TEST_F(PlaneLoadoutTest, TorpedoesAreLightenedByTheAircraftType) {
  struct Case {
    uint16_t type;
    uint8_t expected;
  } cases[] = {{49, 165}, {50, 160}};
  for (const Case& c : cases) {
    int32_t plane = PlaneWith({{101, 1, 0}}, c.type);
    FitPlaneLoadoutToLimit(plane, 10000);
    EXPECT_EQ(gPlane[plane].loadout[0], c.expected) << "type " << c.type;
    EXPECT_EQ(gPlane[plane].loadoutCount[0], 2);
    EXPECT_EQ(gPlane[plane].endurance, 100 + 90 / 3);
  }
}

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
  EXPECT_EQ(FitPlaneLoadoutToLimit(plane, 180), 180u);
  EXPECT_EQ(gPlane[plane].loadoutCount[0], 4) << "two bombs were enough";
  int32_t light = PlaneWith({{200, 2, 11}});
  FitPlaneLoadoutToLimit(light, 5000);
  EXPECT_EQ(gPlane[light].loadout[0], 199) << "a small load takes the lighter bomb";
}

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
  int32_t diver = PlaneWith({{200, 1, 11}, {100, 1, 11}});
  ChoosePlaneLoadout(diver, 20, 0);  // beyond a quarter of range 40
  EXPECT_EQ(gPlane[diver].loadout[0], 0) << "a far dive bomber leaves device 200 behind";
  EXPECT_EQ(gPlane[diver].loadout[1], 100);

  int32_t near = PlaneWith({{200, 1, 11}});
  ChoosePlaneLoadout(near, 10, 0);
  EXPECT_EQ(gPlane[near].loadout[0], 200) << "a near target changes nothing";

  PlaceAircraftType(2, {.name = "Mitchell", .kind = 4, .range = 40});
  gAirGroups[10].aircraftType = 2;
  int32_t bomber = PlaneWith({{100, 6, 12}, {200, 1, 11}}, 2);
  ChoosePlaneLoadout(bomber, 20, 0);
  EXPECT_EQ(gPlane[bomber].loadoutCount[0], 3);
  EXPECT_EQ(gPlane[bomber].loadout[1], 199);
}

TEST_F(PlaneLoadoutTest, RangeConversions) {
  AircraftType& type = gAircraftTypes[1];
  type.climbRate = 100;
  type.cruiseSpeed = 210;
  EXPECT_EQ(GetAircraftSpeedAtAltitude(1, 300), 200u * 300 / 100 + 100u * 300 / 200);
  EXPECT_EQ(CalcAircraftPerformance(1, 1000, 10000), 100 + (1000 - 100 * 300 / 200) * 100 / 300);
  type.climbRate = 0;
  EXPECT_EQ(CalcAircraftPerformance(1, 300, 10000), 100) << "no climb rate: no climb, no division by zero";
}

}  // namespace
