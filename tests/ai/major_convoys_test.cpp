/*
 * Checks one side's convoy step, which aims units waiting at the home port at a supply base and
 * diverts a transport to fetch them. Two scripted dice draws steer each run, and the tests read
 * the targets and links left in the location table. SetUp clears scripted draws, so a test must
 * script its own after it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ai/planning/major_convoys.h"
#include "ai/planning/planning_services.h"
#include "tests/support/world_builder.h"
#include "world/campaign_state.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/hex_grids.h"
#include "world/hq_codes.h"
#include "world/location.h"
#include "world/task_force_missions.h"
#include "world/world_constants.h"

namespace {

constexpr int16_t ALLIED_PORT = 852;
constexpr int16_t HQ = 105;
constexpr int16_t SUPPLY = 860;

class MajorConvoysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    ClearScriptedDiceDraws();
    gActiveAiModule = 0;
    SetCampaignDate(6, 43);
    gCampaignState.day = 1;  // the rotation's supply run for 103, which has no base
    PlaceBase(ALLIED_PORT, 80, 80, SIDE_ALLIED, 5, 3);
    PlaceBase(SUPPLY, 90, 80, SIDE_ALLIED);
    // The headquarters' hqPlanBase is the supply base that its waiting units receive as their
    // target.
    PlaceHeadquarters(HQ, 80, 80, SIDE_ALLIED, HQ_KIND_COMMAND, 5).hqPlanBase = SUPPLY;
  }
  void TearDown() override { ClearScriptedDiceDraws(); }

  static Location& WaitingUnit(int16_t id, int16_t hq) {
    Location& u = PlaceGroundUnit(id, 80, 80, SIDE_ALLIED);
    u.hq = hq;
    u.nationality = 5;
    return u;
  }
};

TEST_F(MajorConvoysTest, TheDaysDrawsDecideHowFarTheStepGoes) {
  struct Case {
    const char* name;
    int16_t namedHomeBase;
    int32_t firstDraw;
    int32_t drawsLeft;
  };
  // The draws left over show where the step ended: 2 means before any draw, 1 means at the first,
  // and 0 means it went on to the second. A first draw of 25 still passes.
  const std::vector<Case> cases = {
      {"the campaign names the side's home base", 851, 0, 2},
      {"the first draw is above 25", 0, 26, 1},
      {"the first draw is 25", 0, 25, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    gCampaignState.homeBase[0][SIDE_ALLIED] = c.namedHomeBase;
    ScriptDiceDraws({c.firstDraw, 0});
    RunMajorConvoys(SIDE_ALLIED);
    EXPECT_EQ(ScriptedDiceDrawsLeft(), c.drawsLeft) << c.name;
  }
}

TEST_F(MajorConvoysTest, UnitsWaitingAtTheHomePortAreAimedAtTheirSupplyBase) {
  PlaceHeadquarters(106, 80, 80, SIDE_ALLIED, HQ_KIND_COMMAND, 5).hqPlanBase = ALLIED_PORT;
  PlaceHeadquarters(100, 80, 80, SIDE_ALLIED, HQ_KIND_COMMAND, 5).hqPlanBase = SUPPLY;
  Location& shipped = WaitingUnit(1000, HQ);
  // The supply base of headquarters 106 is the port where the unit already stands, so it has
  // nowhere to be shipped.
  Location& atItsSupplyBase = WaitingUnit(1001, 106);
  // Headquarters 100 has the same supply base as 105, so it is the headquarters itself that holds
  // this unit back.
  Location& heldBack = WaitingUnit(1002, 100);
  Location& dutch = WaitingUnit(1003, HQ);
  dutch.nationality = 11;

  ScriptDiceDraws({0, 0});
  RunMajorConvoys(SIDE_ALLIED);

  EXPECT_EQ(shipped.target, SUPPLY);
  EXPECT_EQ(atItsSupplyBase.target, 0);
  EXPECT_EQ(heldBack.target, 0);
  EXPECT_EQ(dutch.target, 0);
}

TEST_F(MajorConvoysTest, ATransportIsDivertedForAWaitingUnitAndLinkedToItWhenItStandsOffThePortsHex) {
  struct Case {
    int16_t x;  // the port stands at 80; the hex at 81 counts as the port's
    bool linked;
  };
  for (const Case& c : {Case{80, false}, Case{81, true}}) {
    SetUp();
    gHexBaseId[HexGridIndex(81, 80)] = ALLIED_PORT;
    Location& unit = WaitingUnit(1000, HQ);
    unit.x = c.x;
    Location& transport = PlaceGroundUnit(8001, 84, 80, SIDE_ALLIED, LOC_TYPE_TASK_FORCE);
    transport.mission = TF_MISSION_TRANSPORT;
    transport.hq = HQ;
    transport.portTroopLift = 3000;

    ScriptDiceDraws({0, 0});
    RunMajorConvoys(SIDE_ALLIED);

    EXPECT_EQ(unit.target, SUPPLY) << c.x;
    EXPECT_EQ(transport.hasOrderedDestination, 1) << c.x << ": diverted to the port";
    EXPECT_EQ(unit.landingOrdered, c.linked ? 8001 : 0) << c.x;
    EXPECT_EQ(transport.landingOrdered, c.linked ? 1000 : 0) << c.x;
    // An unlinked transport is still heading for the port. A linked one already has the supply
    // base as its destination, and unit and transport hold each other's id in landingOrdered.
    EXPECT_EQ(transport.orderedDestination, c.linked ? SUPPLY : ALLIED_PORT) << c.x;
    EXPECT_EQ(transport.hq, HQ) << c.x;
  }
  gHexBaseId[HexGridIndex(81, 80)] = 0;
}

}  // namespace
