/*
 * Checks how units are raised by script in 1945: Japanese divisions and Soviet ground units copied
 * from templates, and Soviet air divisions converted to a new aircraft model. Each call of a
 * routine stands for one day, so repeated calls show the pace and the date set before them shows
 * the gate. Results are read from fixed slots in the global location and air group arrays, where a
 * type or formation of 0 means that nothing has been raised yet.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "ai/planning/scripted_units.h"
#include "tests/support/air_world_fixture.h"
#include "world/air_group.h"
#include "world/dice.h"
#include "world/location.h"
#include "world/pilot_plane.h"
#include "world/world_constants.h"

namespace {

constexpr int16_t DIVISION_TEMPLATE = 937;
constexpr int16_t RIFLE_TEMPLATE = 2100;
constexpr int16_t FIRST_DIVISION = 1940;  // "140th" at base 342
constexpr int16_t SECOND_DIVISION = 1941;  // "142nd" at base 341
constexpr int16_t THIRD_DIVISION = 1942;  // "143rd" at base 343

class ScriptedUnitsTest : public AirWorldTest {
 protected:
  void SetUp() override {
    AirWorldTest::SetUp();
    SetCampaignDate(1, 45);
    // The last digit of the id spreads the bases over x = 31 to 33, so a division's position tells
    // which base it rose at.
    for (int16_t base : {342, 341, 343}) PlaceBase(base, 30 + base % 10, 30, SIDE_JAPANESE);
    PlaceGroundUnit(DIVISION_TEMPLATE, 1, 1, SIDE_JAPANESE).unitType = 401;
    SetUnitElements(DIVISION_TEMPLATE, 0, 12, 300, 5);
    SetUnitElements(DIVISION_TEMPLATE, 1, 13, 31);
    for (int16_t base : {878, 333, 331}) PlaceBase(base, 100 + base % 100, 20, SIDE_ALLIED);
    PlaceGroundUnit(RIFLE_TEMPLATE, 1, 2, SIDE_ALLIED).unitType = 402;
    SetUnitElements(RIFLE_TEMPLATE, 0, 40, 200);
  }

  // Bounds the read by the field's size, so a name that fills its field without a closing zero is
  // still read correctly.
  static std::string Name(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }
  static std::string UnitName(int16_t id) { return Name(gLocations[id].name, sizeof(gLocations[id].name)); }
};

// The slot starts with 7 disabled devices left in it, which must be cleared when the division is
// written there.
TEST_F(ScriptedUnitsTest, AJapaneseDivisionRisesFromItsTemplateWithAThirdOfItsEquipment) {
  gLocations[FIRST_DIVISION].disabledCounts[0] = 7;
  // A single draw of 4 must yield 24 for both experience and morale. Equal values and no draws
  // left show that the one roll was shared.
  ScriptDiceDraws({4});
  CreateJapaneseDivisions();
  const Location& unit = gLocations[FIRST_DIVISION];
  EXPECT_EQ(UnitName(FIRST_DIVISION), "140th");
  EXPECT_EQ(unit.type, gLocations[DIVISION_TEMPLATE].type);
  EXPECT_EQ(unit.unitType, 401);
  EXPECT_EQ(unit.formation, DIVISION_TEMPLATE);
  EXPECT_EQ(unit.x, gLocations[342].x);
  EXPECT_EQ(unit.y, gLocations[342].y);
  EXPECT_EQ(unit.target, 342);
  EXPECT_EQ(unit.hq, 2);
  EXPECT_EQ(unit.nationality, 1);
  EXPECT_EQ(unit.arrivalTurn, 0);
  EXPECT_EQ(unit.experience, 24) << "one draw sets experience and morale";
  EXPECT_EQ(unit.morale, 24);
  EXPECT_EQ(unit.devices[0], 12);
  // A third of the template's count: 300 / 3 = 100, and below 31 / 3 = 10.
  EXPECT_EQ(unit.deviceCounts[0], 100);
  EXPECT_EQ(unit.deviceCounts[1], 10) << "a third, rounded down";
  EXPECT_EQ(unit.disabledCounts[0], 0);
  EXPECT_EQ(ScriptedDiceDrawsLeft(), 0);
  EXPECT_EQ(gLocations[SECOND_DIVISION].type, 0) << "one division a day";
}

// The second call passes over the Allied base 341 and raises the third division the same day, so a
// lost base does not cost a day.
TEST_F(ScriptedUnitsTest, DivisionsRiseOneADaySkippingBasesTheAlliesHold) {
  gLocations[341].side = SIDE_ALLIED;
  CreateJapaneseDivisions();
  CreateJapaneseDivisions();
  EXPECT_EQ(UnitName(FIRST_DIVISION), "140th");
  EXPECT_EQ(gLocations[SECOND_DIVISION].type, 0) << "its base is Allied";
  EXPECT_EQ(UnitName(THIRD_DIVISION), "143rd");
}

TEST_F(ScriptedUnitsTest, NoDivisionRisesBefore1945OrWhileTheHomeBaseIsOutOfPlay) {
  SetCampaignDate(12, 44);
  CreateJapaneseDivisions();
  EXPECT_EQ(gLocations[FIRST_DIVISION].type, 0);
  SetCampaignDate(1, 45);
  // Base 342 gates the whole programme: while it is still to arrive, the division meant for base
  // 343 does not rise either.
  gLocations[342].arrivalTurn = 5;
  CreateJapaneseDivisions();
  EXPECT_EQ(gLocations[FIRST_DIVISION].type, 0);
  EXPECT_EQ(gLocations[THIRD_DIVISION].type, 0);
}

// The same world is carried through May, June and August, so each stage builds on the one before:
// nothing, then the headquarters and one unit, then the remaining units in a single call.
TEST_F(ScriptedUnitsTest, SovietGroundUnitsEnterOneADayInJuneAndAllAtOnceFromAugust) {
  gLocations[207].arrivalTurn = 40;
  gLocations[193].arrivalTurn = 1;
  SetCampaignDate(5, 45);
  CreateSovietGroundUnits();
  EXPECT_EQ(gLocations[2164].formation, 0);
  EXPECT_EQ(gLocations[207].arrivalTurn, 40);

  SetCampaignDate(6, 45);
  CreateSovietGroundUnits();
  EXPECT_EQ(gLocations[207].arrivalTurn, 1) << "the headquarters arrive now";
  EXPECT_EQ(UnitName(2164), "2nd Rifle");
  EXPECT_EQ(gLocations[2164].formation, RIFLE_TEMPLATE);
  EXPECT_EQ(gLocations[2164].deviceCounts[0], 200) << "the template's full equipment";
  EXPECT_EQ(gLocations[2164].x, gLocations[878].x);
  EXPECT_EQ(gLocations[2165].formation, 0);

  SetCampaignDate(8, 45);
  CreateSovietGroundUnits();
  EXPECT_EQ(UnitName(2165), "86th Rifle");
  EXPECT_EQ(UnitName(2227), "1st Red Banner Army") << "19 characters fit the field";
  EXPECT_EQ(UnitName(2213), "393rd Rifle");
}

// Group 1045 already flies type 233 but has no mark code, so the aircraft type alone must not make
// it count as converted. Group 1055 still flies type 100 and waits for the next call.
TEST_F(ScriptedUnitsTest, ASovietAirDivisionTakesItsNewModelCodesAndLoadoutInJune1945) {
  AircraftTypeFields fields;
  fields.name = "Pe-2";
  fields.kind = KIND_LEVEL_BOMBER;
  PlaceAircraftType(233, fields);
  // Only type 233 gets a weapon slot. A 77 in the group or its plane after the conversion must
  // therefore have come from the new model.
  gAircraftTypes[233].slotDevices[0] = 77;
  gAircraftTypes[233].slotCounts[0] = 4;
  gAircraftTypes[233].slotMounts[0] = 1;
  PlaceAircraftType(100, fields);
  AirGroupFields group;
  group.aircraftType = 233;  // already the new model, but without the codes
  PlaceAirGroup(1045, group);
  const int32_t plane = AddGroupPlane(1045);
  // A marker value in the plane record that must survive, showing that the type is written without
  // spilling into the bytes behind it.
  gPlane[plane].reserved2[0] = 0x5a;
  group.aircraftType = 100;
  PlaceAirGroup(1055, group);

  SetCampaignDate(5, 45);
  ConvertSovietAirDivisions();
  EXPECT_EQ(gAirGroups[1045].markCode, 0);

  SetCampaignDate(6, 45);
  ConvertSovietAirDivisions();
  const AirGroup& converted = gAirGroups[1045];
  EXPECT_EQ(Name(converted.name, sizeof(converted.name)), "113th BAD");
  EXPECT_EQ(converted.type, 6);
  EXPECT_EQ(converted.markCode, 63);
  EXPECT_EQ(converted.weaponDevices[0], 77);
  EXPECT_EQ(converted.weaponCounts[0], 4);
  EXPECT_EQ(converted.weaponMounts[0], 1);
  EXPECT_EQ(gPlane[plane].aircraftType, 233);
  EXPECT_EQ(gPlane[plane].loadout[0], 77);
  EXPECT_EQ(gPlane[plane].loadoutCount[0], 4);
  EXPECT_EQ(gPlane[plane].reserved2[0], 0x5a) << "the field after the type is left alone";
  EXPECT_EQ(gAirGroups[1055].aircraftType, 100) << "one group a day";

  // By now 1045 has its codes and is passed over, so this day's conversion falls to 1055.
  ConvertSovietAirDivisions();
  EXPECT_EQ(gAirGroups[1055].aircraftType, 233);
  EXPECT_EQ(Name(gAirGroups[1055].name, 20), "179th BAD");
}

}  // namespace
