/*
 * Exercises the life of a unit in pieces: dividing into sub-units, rebuilding, merging
 * detachments, and changing places with a stronger detachment. Two links tie the rows together:
 * parentUnit leads from a sub-unit to the divided whole, while fragmentOf leads from a detachment
 * to a whole unit or a sub-unit. A divided whole keeps its row, off the map with arrivalTurn
 * 29999, until its pieces are rebuilt. The cases expect sub-units in rows 3500 to 3999 and place
 * detachments from 4000 up, all in global tables that SetUp resets.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/support/world_builder.h"
#include "turn/sub_unit_merging.h"
#include "turn/unit_fragments.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/device_codes.h"
#include "world/index_checks.h"
#include "world/location_places.h"
#include "world/ship_type_codes.h"
#include "world/unit_group_index.h"

namespace {

constexpr uint16_t DIVISION = 71;
constexpr uint16_t BRIGADE = 72;

// A name that fills all 20 bytes has no terminating zero, so the length must be bounded.
std::string NameOf(int16_t id) { return std::string(gLocations[id].name, strnlen(gLocations[id].name, 20)); }

void SetName(int16_t id, const char* text) {
  std::memset(gLocations[id].name, 0, 20);
  std::memcpy(gLocations[id].name, text, std::min<size_t>(20, std::strlen(text)));
}

class SubUnitsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    DefineDevice(10, DEVICE_TYPE_SQUAD, 3);
    DefineDevice(11, DEVICE_TYPE_ARMY_WEAPON, 10);
    DefineDevice(12, DEVICE_TYPE_AFV, 20);
    PlaceBase(300, 20, 20, 0);
  }

  static Location& PlaceDivisible(int16_t id, uint16_t unitType) {
    Location& unit = PlaceGroundUnit(id, 20, 20, 0);
    unit.unitType = unitType;
    SetName(id, "5th Infantry");
    return unit;
  }

  // A piece of side 0 holding squads (device 10) in its first slot.
  static Location& PlacePiece(int16_t id, int16_t fragmentOf, int16_t ready, int16_t disabled, uint8_t experience) {
    Location& piece = PlaceGroundUnit(id, 20, 20, 0);
    piece.fragmentOf = fragmentOf;
    SetUnitElements(id, 0, 10, ready, disabled);
    piece.experience = experience;
    return piece;
  }
};

TEST_F(SubUnitsTest, ABrigadeDividesIntoTwoSharingItsElementsAndSupply) {
  Location& brigade = PlaceDivisible(900, BRIGADE);
  brigade.supply = 101;
  brigade.leader = 77;
  brigade.controlTag = 5;
  brigade.noReplacements = 1;
  // A leftover in the third link: a brigade has two halves, so the split must clear this to 0.
  brigade.subUnits[2] = 3999;
  SetUnitElements(900, 0, 10, 21, 3);
  SetUnitElements(900, 1, 11, 4);
  gLocations[3500].type = LOC_TYPE_INFANTRY;  // taken: the first free slots are used

  ASSERT_TRUE(CanSplitUnit(900));
  int16_t first = SplitUnit(900);

  ASSERT_EQ(first, 3501);
  EXPECT_EQ(brigade.subUnits[0], 3501);
  EXPECT_EQ(brigade.subUnits[1], 3502);
  EXPECT_EQ(brigade.subUnits[2], 0);
  const Location& a = gLocations[3501];
  const Location& b = gLocations[3502];
  // Odd remainders go to the first half: supply 101 becomes 51 and 50, 21 ready squads become 11
  // and 10, 3 disabled ones 2 and 1. The leader cannot be shared and goes to the first half alone.
  EXPECT_EQ(a.supply, 51);
  EXPECT_EQ(b.supply, 50);
  EXPECT_EQ(a.leader, 77);
  EXPECT_EQ(b.leader, 0);
  EXPECT_EQ(NameOf(3501), "5th Infantry/A");
  EXPECT_EQ(NameOf(3502), "5th Infantry/B");
  EXPECT_EQ(a.deviceCounts[0], 11);
  EXPECT_EQ(b.deviceCounts[0], 10);
  EXPECT_EQ(a.disabledCounts[0], 2);
  EXPECT_EQ(b.disabledCounts[0], 1);
  EXPECT_EQ(a.toeCounts[0], 12);
  EXPECT_EQ(b.toeCounts[1], 2);
  EXPECT_EQ(a.parentUnit, 900);
  EXPECT_EQ(b.x, 20);
  EXPECT_EQ(b.controlTag, 5);
  EXPECT_EQ(b.noReplacements, 1);
  EXPECT_EQ(b.raisedReplacement, 0);

  // The whole leaves the map but keeps its row. Its supply is emptied because the halves now hold
  // all 101; leaving it would count the stock twice.
  EXPECT_EQ(brigade.x, 0);
  EXPECT_EQ(brigade.arrivalTurn, 29999);
  EXPECT_EQ(brigade.supply, 0);
  EXPECT_EQ(gMapIcons[900].slotX, 0);
}

TEST_F(SubUnitsTest, SubUnitNamesDropTrailingBlanksAndAlwaysKeepTheirSuffix) {
  struct Case {
    const char* name;
    const char* expected;
  };
  // The suffix takes two of the 20 bytes. A name of 20 letters is therefore cut to 18, while one
  // of 18 letters and two blanks loses only the blanks; both results fill the field exactly.
  const Case cases[] = {
      {"Guards Div   ", "Guards Div/A"},
      {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOPQR/A"},
      {"ABCDEFGHIJKLMNOPQR  ", "ABCDEFGHIJKLMNOPQR/A"},
  };
  for (const Case& c : cases) {
    // Without the reset, the second case would find rows 3500 to 3502 taken and the split would
    // not return 3500.
    ResetWorld();
    PlaceDivisible(900, DIVISION);
    SetName(900, c.name);
    ASSERT_EQ(SplitUnit(900), 3500) << c.name;
    EXPECT_EQ(NameOf(3500), c.expected);
    EXPECT_EQ(NameOf(3502).back(), 'C');
  }
}

TEST_F(SubUnitsTest, AUnitRaisedInPlayDividesWhenAskedDirectly) {
  // The player's order offers only whole units below the sub-unit range; the division
  // itself takes any divisible unit.
  Location& brigade = PlaceDivisible(4100, BRIGADE);
  SetUnitElements(4100, 0, 10, 8);
  EXPECT_FALSE(CanSplitUnit(4100));
  // SplitUnit does not depend on CanSplitUnit, so the refusal above does not stop it.
  ASSERT_EQ(SplitUnit(4100), 3500);
  EXPECT_EQ(gLocations[3501].parentUnit, 4100);
  EXPECT_EQ(gLocations[3501].deviceCounts[0], 4);
  EXPECT_EQ(brigade.arrivalTurn, 29999);
}

TEST_F(SubUnitsTest, AUnitIsNotDividedWhenItCannotBe) {
  PlaceDivisible(900, DIVISION);
  PlaceGroundUnit(4000, 0, 0, 0).fragmentOf = 900;  // a piece away at sea
  EXPECT_FALSE(CanSplitUnit(900));

  PlaceDivisible(901, 75);  // a regiment stays whole
  EXPECT_FALSE(CanSplitUnit(901));
  EXPECT_EQ(SplitUnit(901), 0);

  Location& brigade = PlaceDivisible(902, BRIGADE);
  for (int16_t id = 3500; id < 4000; ++id) gLocations[id].type = LOC_TYPE_INFANTRY;
  gLocations[3700].type = 0;  // one free slot, two needed
  // A failed split must leave nothing half done: the brigade keeps its hex and the one free row
  // stays free.
  EXPECT_EQ(SplitUnit(902), 0);
  EXPECT_EQ(brigade.x, 20);
  EXPECT_EQ(gLocations[3700].type, 0);
}

TEST_F(SubUnitsTest, RebuildingAveragesInTurnAndGathersEverything) {
  Location& division = PlaceDivisible(900, DIVISION);
  division.supply = 30;
  SetUnitElements(900, 0, 10, 30);
  ASSERT_EQ(SplitUnit(900), 3500);
  const int experience[] = {40, 60, 80};
  for (int k = 0; k < 3; ++k) gLocations[3500 + k].experience = static_cast<uint8_t>(experience[k]);
  gLocations[3501].deviceCounts[0] = 7;  // some losses on the way
  Location& fragment = PlaceGroundUnit(4000, 0, 0, 0);
  fragment.fragmentOf = 3502;

  ASSERT_TRUE(CanRecombineUnit(3501));
  EXPECT_EQ(RecombineUnit(3501), 900);

  // The average is taken piece by piece: 40 and 60 give 50, then 50 and 80 give 65. A plain mean
  // of the three would be 60, so the order of the sub-units matters.
  EXPECT_EQ(division.experience, 65);
  EXPECT_EQ(division.deviceCounts[0], 27);
  EXPECT_EQ(division.supply, 30);
  EXPECT_EQ(division.x, 20);
  EXPECT_EQ(division.arrivalTurn, 0);
  // The detachment is at sea and is not gathered in, so its link moves from sub-unit 3502 to the
  // division. Otherwise it would point at a freed row.
  EXPECT_EQ(fragment.fragmentOf, 900);
  for (int16_t id = 3500; id <= 3502; ++id) {
    EXPECT_EQ(gLocations[id].type, 0);
    EXPECT_EQ(gLocations[id].deviceCounts[0], 0);
  }

  // A second division reuses the slots without dragging the freed ones back in.
  ASSERT_EQ(SplitUnit(900), 3500);
  gLocations[3500].experience = 10;
  gLocations[3501].experience = 10;
  gLocations[3502].experience = 10;
  RecombineUnit(3500);
  // Three pieces at 10 must give exactly 10: neither the division's earlier 65 nor a value from
  // the freed rows may enter the average.
  EXPECT_EQ(division.experience, 10);
}

TEST_F(SubUnitsTest, PiecesApartOrWithClashingSlotsAreNotRebuilt) {
  PlaceDivisible(900, BRIGADE);
  SetUnitElements(900, 0, 10, 10);
  ASSERT_EQ(SplitUnit(900), 3500);
  gLocations[3501].x = 21;
  EXPECT_FALSE(CanRecombineUnit(3500));
  EXPECT_EQ(RecombineUnit(3500), 0);
  EXPECT_EQ(gLocations[3500].type, LOC_TYPE_INFANTRY);

  gLocations[3501].x = 20;
  SetUnitElements(3500, 3, 11, 0);  // an empty slot takes the other's device
  SetUnitElements(3501, 3, 12, 2);
  // This call also writes. Slot 3 of the first sub-unit names device 11 but holds none, so it is
  // relabelled 12 to receive the other's two elements.
  EXPECT_TRUE(MatchSubUnitSlots(3500, 3501));
  EXPECT_EQ(gLocations[3500].devices[3], 12);

  SetUnitElements(3500, 4, 11, 1);  // both hold elements of different devices
  SetUnitElements(3501, 4, 12, 1);
  // In slot 4 each side holds one element, so relabelling would turn one device into another, and
  // the rebuild is refused.
  EXPECT_FALSE(CanRecombineUnit(3500));
}

TEST_F(SubUnitsTest, FragmentsInTheHexFlowBackIntoTheirUnit) {
  Location& unit = PlacePiece(900, 0, 30, 0, 80);
  Location& near = PlacePiece(4000, 900, 10, 2, 40);
  near.stance = 3;
  Location& away = PlaceGroundUnit(4001, 22, 20, 0);
  away.fragmentOf = 900;
  Location& stranger = PlaceGroundUnit(4002, 20, 20, 0);
  stranger.fragmentOf = 901;

  MergeSubUnits(900, 20, 20);

  EXPECT_EQ(unit.deviceCounts[0], 40);
  EXPECT_EQ(unit.disabledCounts[0], 2);
  // Experience is weighted by ready elements: (2400 + 400) / 40 = 70. The 2 disabled squads add no
  // weight.
  EXPECT_EQ(unit.experience, (80 * 30 + 40 * 10) / 40);
  EXPECT_EQ(unit.stance, 3);
  EXPECT_EQ(near.type, 0);
  EXPECT_EQ(near.fragmentOf, 0);
  EXPECT_EQ(near.x, 0);
  EXPECT_EQ(away.type, LOC_TYPE_INFANTRY);
  EXPECT_EQ(stranger.type, LOC_TYPE_INFANTRY);
}

TEST_F(SubUnitsTest, ADetachmentMeetingItsUnitGoesIntoItWithItsSiblings) {
  Location& unit = PlaceGroundUnit(900, 20, 20, 0);
  SetUnitElements(900, 0, 10, 30);
  Location& first = PlaceGroundUnit(4000, 20, 20, 0);
  first.fragmentOf = 900;
  SetUnitElements(4000, 0, 10, 5);
  Location& sibling = PlaceGroundUnit(4001, 20, 20, 0);
  sibling.fragmentOf = 900;
  SetUnitElements(4001, 0, 10, 6);

  // The call starts from a detachment, but the elements must still end up in row 900: 30 + 5 + 6 =
  // 41.
  MergeSubUnits(4000, 20, 20);

  EXPECT_EQ(unit.deviceCounts[0], 41);
  EXPECT_EQ(first.type, 0);
  EXPECT_EQ(sibling.type, 0);
}

TEST_F(SubUnitsTest, ADetachmentGoingHomeWithNoReadyElementsGivesItsValues) {
  // Neither piece has a ready element: the average weighs the gathering detachment
  // alone, so its unit takes the detachment's values.
  Location& unit = PlacePiece(900, 0, 0, 6, 80);
  unit.morale = 70;
  Location& detachment = PlacePiece(4000, 900, 0, 2, 40);
  detachment.morale = 30;

  MergeSubUnits(4000, 20, 20);

  EXPECT_EQ(detachment.type, 0);
  EXPECT_EQ(unit.disabledCounts[0], 8);
  EXPECT_EQ(unit.experience, 40);
  EXPECT_EQ(unit.morale, 30);
}

TEST_F(SubUnitsTest, APieceAboardATaskForceStaysApart) {
  Location& unit = PlaceGroundUnit(900, 20, 20, 0);
  SetUnitElements(900, 0, 10, 30);
  DefineShipClass(1, SHIP_AP, 10, 12);
  AddShip(1, 1, 300);
  int16_t tf = FormTaskForce(300, {1});
  gLocations[tf].carrier = 4000;  // loading this unit
  Location& boarding = PlaceGroundUnit(4000, 20, 20, 0);
  boarding.fragmentOf = 900;
  // Loading is a pair of links, task force to unit above and unit to task force here; together
  // they hold the piece out of the merge.
  boarding.carrier = tf;
  SetUnitElements(4000, 0, 10, 5);
  Location& stale = PlaceGroundUnit(4001, 20, 20, 0);
  stale.fragmentOf = 900;
  stale.carrier = 7999;  // no such task force: the link is dropped and it merges
  SetUnitElements(4001, 0, 10, 6);

  MergeSubUnits(900, 20, 20);

  EXPECT_EQ(boarding.type, LOC_TYPE_INFANTRY);
  EXPECT_EQ(boarding.deviceCounts[0], 5);
  EXPECT_EQ(stale.type, 0);
  EXPECT_EQ(unit.deviceCounts[0], 36);
}

TEST_F(SubUnitsTest, SubUnitsMeetingAgainRebuildTheirParent) {
  Location& brigade = PlaceDivisible(900, BRIGADE);
  SetUnitElements(900, 0, 10, 20);
  ASSERT_EQ(SplitUnit(900), 3500);
  Location& detachment = PlaceGroundUnit(4000, 20, 20, 0);
  detachment.fragmentOf = 3500;
  SetUnitElements(4000, 0, 10, 4);

  gLocations[3501].destX = 25;  // one half is still on the march
  gLocations[3501].destY = 20;
  // The detachment joins its half at once, 10 + 4 = 14, but the brigade waits because the other
  // half still has a destination.
  MergeSubUnits(3500, 20, 20);
  EXPECT_EQ(gLocations[3500].deviceCounts[0], 14);
  EXPECT_EQ(brigade.arrivalTurn, 29999);

  gLocations[3501].destX = 0;
  gLocations[3501].destY = 0;
  // With the march over, the same call goes a step further and merges the halves into the brigade:
  // 14 + 10 = 24.
  MergeSubUnits(3500, 20, 20);
  EXPECT_EQ(brigade.arrivalTurn, 0);
  EXPECT_EQ(brigade.deviceCounts[0], 24);
  EXPECT_EQ(gLocations[3500].type, 0);
}

TEST_F(SubUnitsTest, TheDailyMergeClearsEmptyFragmentsEvenAtSea) {
  DefineShipClass(1, SHIP_AP, 10, 12);
  AddShip(1, 1, 0);
  PlaceGroundUnit(900, 30, 30, 0);
  Location& aboard = PlaceGroundUnit(4000, 0, 0, 0);
  aboard.fragmentOf = 900;
  aboard.carryingShip = 1;
  // Ship and cargo point at each other, so both ends must be cleared, or the ship would go on
  // carrying an empty row.
  gShips[1].cargoUnit = 4000;
  Location& atBase = PlaceGroundUnit(4001, 20, 20, 0);
  atBase.fragmentOf = 900;
  // Supply alone does not keep a fragment alive: without elements it is cleared, stock and all.
  atBase.supply = 50;
  Location& holding = PlaceGroundUnit(4002, 25, 25, 0);
  SetUnitElements(4002, 0, 10, 3);

  MergeAllSubUnits();

  EXPECT_EQ(aboard.type, 0);
  EXPECT_EQ(aboard.carryingShip, 0);
  EXPECT_EQ(gShips[1].cargoUnit, 0);
  EXPECT_EQ(atBase.type, 0);
  EXPECT_EQ(atBase.supply, 0);
  EXPECT_EQ(atBase.x, 0);
  EXPECT_EQ(holding.type, LOC_TYPE_INFANTRY);
}

TEST_F(SubUnitsTest, AUnitChangesPlacesWithAStrongerDetachment) {
  Location& unit = PlaceGroundUnit(900, 20, 20, 0);
  SetUnitElements(900, 0, 10, 5);
  unit.morale = 30;
  Location& weak = PlaceGroundUnit(4000, 24, 20, 0);
  weak.fragmentOf = 900;
  SetUnitElements(4000, 0, 10, 8);
  Location& strong = PlaceGroundUnit(4001, 26, 20, 0);
  strong.fragmentOf = 900;
  strong.morale = 70;
  SetUnitElements(4001, 0, 10, 40);
  Location& replacement = PlaceGroundUnit(4002, 27, 20, 0);
  replacement.fragmentOf = 900;
  replacement.raisedReplacement = 1;
  SetUnitElements(4002, 0, 10, 90);
  for (int16_t id : {900, 4000, 4001, 4002}) {
    // Strengths come to 15, 24, 120 and 270. The replacement would win on numbers, but
    // raisedReplacement rules it out, which leaves 4001 as the strongest.
    gLocations[id].strength() = gLocations[id].deviceCounts[0] * 3;
  }
  gAirGroups[5].target = 900;
  gAirGroups[6].missionTarget = 4001;

  ReorganizeGroundUnits();

  // The rows trade contents and hex while the links stay: 900 remains the unit and 4001 its
  // detachment.
  EXPECT_EQ(unit.x, 26);
  EXPECT_EQ(unit.deviceCounts[0], 40);
  EXPECT_EQ(unit.morale, 70);
  EXPECT_EQ(unit.strength(), 120);
  EXPECT_EQ(strong.x, 20);
  EXPECT_EQ(strong.deviceCounts[0], 5);
  EXPECT_EQ(strong.fragmentOf, 900);
  EXPECT_EQ(replacement.deviceCounts[0], 90);
  // Orders aimed at either row follow the troops, so the two targets are exchanged as well.
  EXPECT_EQ(gAirGroups[5].target, 4001);
  EXPECT_EQ(gAirGroups[6].missionTarget, 900);
}

TEST_F(SubUnitsTest, PiecesMovedByAReorganisationAreFoundInTheirNewPlacesWithinADay) {
  Location& unit = PlaceGroundUnit(900, 20, 20, 0);
  SetUnitElements(900, 0, 10, 5);
  unit.strength() = 15;
  Location& strong = PlaceGroundUnit(4001, 26, 20, 0);
  strong.fragmentOf = 900;
  SetUnitElements(4001, 0, 10, 40);
  strong.strength() = 120;
  const bool checks = IndexChecksEnabled();
  SetIndexChecksEnabled(false);  // a missed note shows as a wrong answer, not a stop
  {
    const LocationPlacesPass pass;
    ASSERT_FALSE(LocationsMaybeAt(26, 20).empty());  // files every row by its hex
    // The exchange rewrites both hexes while the pass is open, so the lists built above must take
    // in the change.
    ReorganizeGroundUnits();
    ASSERT_EQ(unit.x, 26);
    auto listed = [](int16_t id, int16_t x, int16_t y) {
      for (int16_t row : LocationsMaybeAt(x, y)) {
        if (row == id) return true;
      }
      return false;
    };
    EXPECT_TRUE(listed(900, 26, 20));
    EXPECT_TRUE(listed(4001, 20, 20));
  }
  SetIndexChecksEnabled(checks);
}

TEST_F(SubUnitsTest, FragmentsOfARebuiltUnitAreCountedInItsGroupWithinADay) {
  PlaceDivisible(900, BRIGADE);
  SetUnitElements(900, 0, 10, 20);
  ASSERT_EQ(SplitUnit(900), 3500);
  PlaceGroundUnit(4000, 0, 0, 0).fragmentOf = 3501;  // a detachment at sea
  const bool checks = IndexChecksEnabled();
  SetIndexChecksEnabled(false);
  {
    const UnitGroupPass pass;
    ASSERT_FALSE(UnitGroupPiecesMaybeOf(900).empty());  // files every row by its links
    // Rebuilding points detachment 4000 from 3501 to 900 after the lists were made; the group of
    // 900 must gain the row without a new pass.
    ASSERT_EQ(RecombineUnit(3500), 900);
    ASSERT_EQ(gLocations[4000].fragmentOf, 900);
    bool listed = false;
    for (int16_t row : UnitGroupPiecesMaybeOf(900)) listed = listed || row == 4000;
    EXPECT_TRUE(listed);
  }
  SetIndexChecksEnabled(checks);
}

TEST_F(SubUnitsTest, AUnitBoundToATransportKeepsItsPlace) {
  struct Case {
    const char* what;
    bool airlift;
  } cases[] = {{"an air group lifts it", true}, {"a task force elsewhere was to carry it", false}};
  for (const Case& c : cases) {
    // Set-up runs again so that the second case does not inherit the first one's links and orders.
    SetUp();
    Location& unit = PlaceGroundUnit(900, 20, 20, 0);
    SetUnitElements(900, 0, 10, 5);
    Location& strong = PlaceGroundUnit(4001, 26, 20, 0);
    strong.fragmentOf = 900;
    SetUnitElements(4001, 0, 10, 40);
    // By strength, 15 against 120, the two would change places as in the earlier case; the
    // transport is what prevents it.
    unit.strength() = 15;
    strong.strength() = 120;
    Location& transport = gLocations[7000];
    if (c.airlift) {
      gAirGroups[5].mission = 11;
      gAirGroups[5].missionTarget = 900;
    } else {
      transport.type = LOC_TYPE_TASK_FORCE;
      transport.x = 40;
      transport.y = 40;
      transport.carrier = 900;
      // Both links are in place, but the task force is at 40,40 and the unit at 20,20, so they do
      // not meet.
      unit.carrier = 7000;
    }

    ReorganizeGroundUnits();

    EXPECT_EQ(unit.x, 20) << c.what;
    EXPECT_EQ(unit.deviceCounts[0], 5) << c.what;
    // The boarding order holds for the day; the stale link itself is dropped.
    EXPECT_EQ(unit.carrier, 0) << c.what;
    EXPECT_EQ(transport.carrier, 0) << c.what;
  }
}

TEST_F(SubUnitsTest, RelatedPiecesAreFoundOnlyInTheHex) {
  PlaceGroundUnit(900, 20, 20, 0);
  PlaceGroundUnit(4000, 20, 20, 0).fragmentOf = 900;
  PlaceGroundUnit(4001, 20, 20, 1).fragmentOf = 900;  // sides are not compared
  PlaceGroundUnit(4002, 21, 20, 0).fragmentOf = 900;
  PlaceGroundUnit(4003, 20, 20, 0, LOC_TYPE_ARMORED).fragmentOf = 900;
  // Rows 4000 and 4001 both qualify and the higher one is returned. Row 4003 is higher still but
  // is passed over because its location type differs.
  EXPECT_EQ(FindUnitAtHex(900, 20, 20), 4001);
  EXPECT_EQ(FindUnitAtHex(4000, 20, 20), 4001);
  EXPECT_EQ(FindUnitAtHex(900, 22, 20), 0);
}

}  // namespace
