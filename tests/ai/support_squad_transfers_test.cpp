/*
 * Checks how aviation support squads move between ground units and how a base is supplied with
 * them from a neighbour. Tests fill device slots through Squads, run one transfer, then compare
 * slots, unit totals and base totals, which must shift together. The first fixture names giver and
 * receiver outright; the derived one adds bombers and spare support so that
 * SupplySupportSquadsToBase can choose them. World tables and scripted dice are global, so the
 * table-driven loops call SetUp again for each case, and a draw must be scripted after that call
 * because SetUp clears the script.
 */
#include <gtest/gtest.h>

#include "ai/planning/planning_services.h"
#include "ai/planning/support_squad_transfers.h"
#include "tests/support/world_builder.h"
#include "world/air_group.h"
#include "world/device_codes.h"
#include "world/dice.h"
#include "world/location.h"
#include "world/world_constants.h"

namespace {

constexpr int16_t RECEIVING = 300;
constexpr int16_t DONOR = 301;
constexpr int16_t GIVER = 1000;
constexpr int16_t RECEIVER = 1001;
constexpr int16_t BOMBER = 5;

class SupportSquadTransfersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    ClearScriptedDiceDraws();
    gActiveAiModule = 0;
    PlaceBase(RECEIVING, 40, 40, SIDE_JAPANESE);
    PlaceBase(DONOR, 50, 40, SIDE_JAPANESE);
    PlaceGroundUnit(GIVER, 50, 40, SIDE_JAPANESE);
    PlaceGroundUnit(RECEIVER, 40, 40, SIDE_JAPANESE);
  }
  // Draws that a test scripted but did not use would otherwise be left for whichever test runs
  // next.
  void TearDown() override { ClearScriptedDiceDraws(); }

  // Support squads in a slot of the unit, counted in its total too.
  static void Squads(int16_t unit, int slot, int16_t count) {
    SetUnitElements(unit, slot, DEVICE_AVIATION_SUPPORT, count);
    // The unit total accumulates over calls: 12 in slot 0 and 20 in slot 2 make 32. Filling the
    // same slot twice without a new SetUp would count it twice.
    gLocations[unit].aviationSupport = static_cast<int16_t>(gLocations[unit].aviationSupport + count);
  }
  static int16_t Count(int16_t unit, int slot) { return gLocations[unit].deviceCounts[slot]; }
};

// The amount limits each slot, not the whole transfer. With 5 asked, slots of 12 and 20 can spare
// halves of 6 and 10, so both give 5 and 10 squads move. With 6 in the first slot only 3 leave it,
// and that 3 becomes the limit for the second slot although it holds 20.
TEST_F(SupportSquadTransfersTest, EachSupportSlotGivesTheAmountOrHalfItsSquadsWhichThenBoundsTheRest) {
  struct Case {
    const char* what;
    int32_t asked;
    int16_t first;   // squads in the giver's slots 0 and 2
    int16_t second;
    bool receiverHasSlot;
    bool bySlot;
    int16_t fromFirst;
    int16_t fromSecond;
  };
  const Case cases[] = {
      {"both slots hold more than twice the amount", 5, 12, 20, true, false, 5, 5},
      {"a small slot gives half, and that half is asked of the next", 5, 6, 20, true, false, 3, 3},
      {"fewer squads in all than asked: nothing", 20, 6, 8, true, false, 0, 0},
      {"a receiver without a support slot: nothing", 5, 12, 20, false, false, 0, 0},
      {"by slot: into the slots of the same index", 5, 12, 20, false, true, 5, 5},
  };
  for (const Case& c : cases) {
    SetUp();
    Squads(GIVER, 0, c.first);
    Squads(GIVER, 2, c.second);
    // An empty support slot is enough to receive squads. Index 3 differs from the giver's 0 and 2,
    // so the squads can only arrive if the slot is found by its device.
    if (c.receiverHasSlot) Squads(RECEIVER, 3, 0);
    // The base totals are set apart from what the units hold, so the later checks show that the
    // transfer adjusts them by the squads moved: 100 and 10 become 90 and 20 when 10 move.
    gLocations[DONOR].aviationSupportTotal = 100;
    gLocations[RECEIVING].aviationSupportTotal = 10;

    if (c.bySlot) {
      // This variant does not search for a slot, so the receiver needs one ready at both of the
      // giver's indexes.
      SetUnitElements(RECEIVER, 0, DEVICE_AVIATION_SUPPORT, 0);
      SetUnitElements(RECEIVER, 2, DEVICE_AVIATION_SUPPORT, 0);
      TransferSupportSquadsBySlot(GIVER, RECEIVER, c.asked, DONOR, RECEIVING);
    } else {
      TransferSupportSquads(GIVER, RECEIVER, c.asked, DONOR, RECEIVING);
    }

    const int16_t moved = static_cast<int16_t>(c.fromFirst + c.fromSecond);
    EXPECT_EQ(Count(GIVER, 0), c.first - c.fromFirst) << c.what;
    EXPECT_EQ(Count(GIVER, 2), c.second - c.fromSecond) << c.what;
    EXPECT_EQ(gLocations[GIVER].aviationSupport, c.first + c.second - moved) << c.what;
    if (c.bySlot) {
      EXPECT_EQ(Count(RECEIVER, 0), c.fromFirst) << c.what;
      EXPECT_EQ(Count(RECEIVER, 2), c.fromSecond) << c.what;
    } else if (c.receiverHasSlot) {
      EXPECT_EQ(Count(RECEIVER, 3), moved) << c.what;
    }
    EXPECT_EQ(gLocations[RECEIVER].aviationSupport, moved) << c.what;
    EXPECT_EQ(gLocations[DONOR].aviationSupportTotal, 100 - moved) << c.what;
    EXPECT_EQ(gLocations[RECEIVING].aviationSupportTotal, 10 + moved) << c.what;
  }
}

TEST_F(SupportSquadTransfersTest, OnlyTheTheatreBeingPlannedOrASharedPlaceGivesAndASharedGiverJoinsIt) {
  struct Case {
    const char* what;
    int16_t module;      // the theatre being planned
    int16_t theatre;     // the giver's
    int16_t sharedBase;  // the giver stands at this base (0: at the donor base)
    int16_t donorHq;     // the donor base's headquarters
    bool gives;
    // A giver let through because its place is shared takes the number of the theatre being
    // planned, here 3 to 5. With no theatre being planned it gives and keeps its own.
    int16_t theatreAfter;
  };
  const Case cases[] = {
      {"no theatre is being planned", 0, 3, 0, 0, true, 3},
      {"its own theatre", 5, 5, 0, 0, true, 5},
      {"another theatre's unit", 5, 3, 0, 0, false, 3},
      {"at the home port", 5, 3, 342, 0, true, 5},
      {"at a base of the home headquarters", 5, 3, 0, 2, true, 5},
      {"at a base of the Allied fleet headquarters", 5, 3, 0, 100, true, 5},
  };
  for (const Case& c : cases) {
    SetUp();
    gActiveAiModule = c.module;
    Squads(GIVER, 0, 12);
    Squads(RECEIVER, 3, 0);
    gLocations[GIVER].controlTag = c.theatre;
    gLocations[DONOR].hq = c.donorHq;
    // Only the giver moves to the shared base, while DONOR is still passed as the donor base. The
    // giver's own hex therefore decides whether it stands at a shared place.
    if (c.sharedBase > 0) {
      PlaceBase(c.sharedBase, 60, 60, SIDE_JAPANESE);
      gLocations[GIVER].x = 60;
      gLocations[GIVER].y = 60;
    }

    TransferSupportSquads(GIVER, RECEIVER, 5, DONOR, RECEIVING);

    EXPECT_EQ(Count(RECEIVER, 3), c.gives ? 5 : 0) << c.what;
    EXPECT_EQ(gLocations[GIVER].controlTag, c.theatreAfter) << c.what;
  }
  // TearDown does not reset this global, and the last case leaves it at 5.
  gActiveAiModule = 0;
}

class SupplySupportSquadsTest : public SupportSquadTransfersTest {
 protected:
  void SetUp() override {
    SupportSquadTransfersTest::SetUp();
    gAircraftTypes[BOMBER].kind = KIND_LEVEL_BOMBER;
    gAircraftTypes[BOMBER].range = 30;
    AirGroup& group = gAirGroups[1];
    group.aircraftType = BOMBER;
    group.locationId = DONOR;
    group.readyCount = 10;
    Location& donor = gLocations[DONOR];
    // 50 squads present less 10 required leave the spare 40, the same number the giver holds in
    // slot 1.
    donor.aviationSupportTotal = 50;
    donor.aviationSupportRequired = 10;
    donor.planesByKind[KIND_LEVEL_BOMBER] = 10;
    Squads(GIVER, 1, 40);
  }
};

TEST_F(SupplySupportSquadsTest, ANearbyBaseWithSpareSupportAndBasedPlanesSendsSquads) {
  struct Case {
    const char* what;
    int16_t donorX;
    int16_t basedPlanes;
    int16_t moved;
  };
  // The spare support is 40; the draw below it is scripted to 8, under the 10 planes
  // that could carry squads.
  const Case cases[] = {
      {"a donor 10 hexes off", 50, 10, 8},
      {"a donor 20 hexes off is too far", 60, 10, 0},
      {"a donor without based planes", 50, 0, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    gLocations[DONOR].x = c.donorX;
    // The giver moves along with its base, since donor units are looked for in the donor's hex.
    // Left behind, it would make the distance case pass for the wrong reason.
    gLocations[GIVER].x = c.donorX;
    // The air group keeps its 10 ready planes in every case, so the last one shows that the base's
    // count by kind matters by itself.
    gLocations[DONOR].planesByKind[KIND_LEVEL_BOMBER] = c.basedPlanes;
    gLocations[RECEIVING].baseForceUnit = RECEIVER;
    Squads(RECEIVER, 4, 0);
    ScriptDiceDraws({8});

    SupplySupportSquadsToBase(RECEIVING);

    EXPECT_EQ(Count(RECEIVER, 4), c.moved) << c.what;
    EXPECT_EQ(Count(GIVER, 1), 40 - c.moved) << c.what;
    EXPECT_EQ(gLocations[DONOR].aviationSupportTotal, 50 - c.moved) << c.what;
    EXPECT_EQ(gLocations[RECEIVING].aviationSupportTotal, c.moved) << c.what;
  }
}

// No baseForceUnit is set for the receiving base, so the squads arrive as a new unit split from
// the giver, even though RECEIVER stands in that hex. The detachment keeps them in the giver's
// slot index 1.
TEST_F(SupplySupportSquadsTest, ABaseWithoutASupportUnitGetsANewDetachmentOfTheDonorUnit) {
  ScriptDiceDraws({8});

  SupplySupportSquadsToBase(RECEIVING);

  int16_t detachment = 0;
  for (int16_t id = FIRST_FREE_UNIT_ID; id < FIRST_TF_ID && detachment == 0; ++id) {
    if (gLocations[id].fragmentOf == GIVER) detachment = id;
  }
  // Stops the test here when nothing was found, as row 0 would otherwise be read as the
  // detachment.
  ASSERT_NE(detachment, 0);
  const Location& row = gLocations[detachment];
  EXPECT_EQ(row.x, gLocations[RECEIVING].x);
  EXPECT_EQ(row.y, gLocations[RECEIVING].y);
  EXPECT_EQ(row.detectionLevel, 0);
  EXPECT_EQ(row.deviceCounts[1], 8);
  EXPECT_EQ(Count(GIVER, 1), 32);
}

TEST_F(SupplySupportSquadsTest, TheDonorUnitIsTheOneWithTheMostSquadsInTheDonorsHex) {
  // Each rival fails for one reason: 1002 only ties at 40 and has the higher id, 1003 belongs to
  // the base itself, and 1004 is on the other side. The last two would win on their 90 squads.
  PlaceGroundUnit(1002, 50, 40, SIDE_JAPANESE).aviationSupport = 40;
  PlaceGroundUnit(1003, 50, 40, SIDE_JAPANESE).aviationSupport = 90;
  gLocations[1003].hq = DONOR;  // a base's own unit does not give
  PlaceGroundUnit(1004, 50, 40, SIDE_ALLIED).aviationSupport = 90;

  EXPECT_EQ(FindSupportDonorUnit(DONOR), GIVER) << "the lowest id wins a tie";
  // RECEIVER stands in this hex but holds no squads, so no donor is found.
  EXPECT_EQ(FindSupportDonorUnit(RECEIVING), 0);
}

}  // namespace
