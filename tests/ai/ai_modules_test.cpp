/*
 * Checks how a module's lists are cut into sections and what one day of RunAiModuleOperations does
 * to the headquarters the module leads. The list tests call SplitModuleList directly and need no
 * world. The others share a fixture that lays out a headquarters with a main and an advance base
 * and points the first entry of gAiModules at them. Each of those tests changes a few fields,
 * calls Run, and reads the outcome back from the global tables of locations, plans and air groups,
 * so a field must be set before Run to have an effect.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ai/planning/ai_modules.h"
#include "ai/planning/hq_naval_steps.h"
#include "ai/planning/objective_land_forces.h"
#include "tests/support/notice_recorder.h"
#include "tests/support/turn_fixture.h"
#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "world/ai_module.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/hq_plan.h"
#include "world/location.h"

namespace {

// Takes just the counted entries. Entries() also shows a closing 0 when a marker ended the
// section, so comparing through it would hide whether the 0 came from the list itself.
std::vector<int16_t> Elements(const ModuleListSection& section) {
  return {section.entries.begin(), section.entries.begin() + section.count};
}

TEST(ModuleListSplit, MarkersCloseTheSectionsAndTheEndStaysInItsSection) {
  struct Case {
    const char* what;
    std::vector<int16_t> list;  // entry 0 is never read
    int16_t secondMarker;
    std::vector<int16_t> first, second, third;
  };
  // A marker that closes a section is dropped, while a 0 that ends the list is kept and counted.
  // With 9 as second marker, the 1 ends {900}, the 9 ends {901}, and {902, 0} is left for the
  // third section. The second marker has its meaning only inside the second section.
  const Case cases[] = {
      {"three sections", {0, 300, 301, 1, 302, 1, 303, 0}, 1, {300, 301}, {302}, {303, 0}},
      {"ends in the first", {0, 300, 0}, 1, {300, 0}, {}, {}},
      {"air groups switch at a 2", {0, 10, 1, 11, 2, 12, 0}, 2, {10}, {11}, {12, 0}},
      {"engineers switch at a 9", {0, 900, 1, 901, 9, 902, 0}, 9, {900}, {901}, {902, 0}},
      {"a base list takes 2 and 9 as entries", {0, 300, 1, 301, 2, 9, 0}, 1, {300}, {301, 2, 9, 0}, {}},
      {"a 2 in the first section is an entry", {0, 10, 2, 11, 0}, 2, {10, 2, 11, 0}, {}, {}},
      {"a third section takes 1 as an entry", {0, 300, 1, 301, 1, 302, 1, 0}, 1, {300}, {301}, {302, 1, 0}},
  };
  for (const Case& c : cases) {
    const ModuleListSections sections = SplitModuleList(c.list, 99, c.secondMarker);
    EXPECT_EQ(Elements(sections[0]), c.first) << c.what;
    EXPECT_EQ(Elements(sections[1]), c.second) << c.what;
    EXPECT_EQ(Elements(sections[2]), c.third) << c.what;
    for (const ModuleListSection& section : sections) {
      EXPECT_EQ(section.Entries().back(), 0) << c.what << ": a section always reads to an end";
    }
  }
}

TEST(ModuleListSplit, AListWithoutAnEndStopsAtItsLastEntry) {
  std::vector<int16_t> list(500, 0);
  for (int n = 1; n < 500; ++n) list[n] = static_cast<int16_t>(300 + n);
  const ModuleListSections sections = SplitModuleList(list, 99, 1);
  // The limit of 99 is counted from entry 1: the section holds list[1] to list[99], which are 301
  // to 399, so index 98 holds 399. The 0 that Entries() ends with lies beyond the count.
  EXPECT_EQ(sections[0].count, 99);
  EXPECT_EQ(sections[0].entries[98], 399);
  EXPECT_EQ(sections[0].Entries().back(), 0);
}

constexpr int16_t HQ = 40;
constexpr int16_t THEATRE = 5;
constexpr int16_t MAIN_BASE = 342;
constexpr int16_t ADVANCE_BASE = 400;

class AiModuleTest : public TurnTest {
 protected:
  void SetUp() override {
    TurnTest::SetUp();
    PlaceHeadquarters(HQ, 20, 20, 0, 4, 10);
    PlaceBase(MAIN_BASE, 10, 10, 0);
    PlaceBase(ADVANCE_BASE, 20, 20, 0);
    module_.zone = THEATRE;
    module_.primaryHq = HQ;
    module_.advanceBase = ADVANCE_BASE;
    module_.mainBase = MAIN_BASE;
    module_.carrierPriority = 0;
    module_.settings[1] = 40;
  }
  int16_t Run() { return RunAiModuleOperations(0); }

  AiModule& module_ = gAiModules[0];
};

TEST_F(AiModuleTest, TheModulesSettingsAreImposedOnItsHeadquartersEveryDay) {
  gHqPlans[THEATRE].state = PLAN_PREPARING;
  module_.settings[2] = 0;
  Run();
  EXPECT_EQ(gLocations[HQ].hqPlan, THEATRE);
  EXPECT_EQ(gHqPlans[THEATRE].mainBase, MAIN_BASE);
  EXPECT_EQ(gLocations[HQ].hqPlanBase, ADVANCE_BASE);
  EXPECT_EQ(gMarchThreshold, 40);
  EXPECT_EQ(gHqPlans[THEATRE].state, PLAN_PREPARING) << "a plan state of 0 imposes nothing";

  module_.settings[2] = 4;
  // Clearing the field between the two runs shows that the second day writes it again, rather than
  // finding it left from the first.
  gLocations[HQ].hqPlanBase = 0;
  Run();
  EXPECT_EQ(gHqPlans[THEATRE].state, 4);
  EXPECT_EQ(gLocations[HQ].hqPlanBase, ADVANCE_BASE);
}

TEST_F(AiModuleTest, EachSectionOfTheBaseObjectivesGivesItsOwnObjective) {
  // A threatened friendly base heads the first section, an enemy base each of the others:
  // the first section's objective is the target, the second's the next target and the
  // third's the expand base.
  SetCampaignDate(10, 42);
  gCampaignState.turn = 3;
  Location& friendly = PlaceBase(605, 25, 22, 0, 2, 2);
  // A garrison of 50 against a threat of 300 is what makes this friendly base worth an objective.
  friendly.garrisonValue = 50;
  friendly.threat = 300;
  friendly.rearDepth = 3;
  PlaceBase(600, 30, 20, 1, 2, 2).garrisonValue = 400;
  PlaceBase(610, 32, 26, 1, 2, 2).garrisonValue = 400;
  const int16_t objectives[] = {0, 605, 1, 600, 1, 610, 0};
  std::copy(std::begin(objectives), std::end(objectives), module_.baseObjectives);

  EXPECT_EQ(Run(), 605);
  EXPECT_EQ(gLocations[HQ].target, 605);
  EXPECT_EQ(gLocations[HQ].landingTarget, 600);
  EXPECT_EQ(gLocations[HQ].hqObjective, 610);
}

TEST_F(AiModuleTest, ListedUnitsAndGroupsComeUnderTheHeadquartersButMarkersDoNot) {
  // A real location stands at id 9 with no headquarters, so a marker wrongly taken for a unit
  // would show up as a changed hq field.
  PlaceHeadquarters(9, 50, 50, 0, 4, 10).hq = 0;
  PlaceGroundUnit(900, 30, 30, 0, LOC_TYPE_ENGINEER);
  PlaceGroundUnit(901, 30, 30, 0, LOC_TYPE_ENGINEER);
  PlaceGroundUnit(902, 30, 30, 0, LOC_TYPE_ENGINEER);
  const int16_t engineers[] = {0, 900, 1, 901, 9, 902, 0};
  std::copy(std::begin(engineers), std::end(engineers), module_.engineerUnits);
  PlaceGroundUnit(910, 30, 30, 0);
  module_.supportUnits[1] = 910;
  PlaceGroundUnit(920, 30, 30, 0);
  // The garrison lists are filled from index 0, unlike the unit lists above, whose entry 0 is
  // skipped.
  module_.unitGarrisons[0] = {920, ADVANCE_BASE};
  PlaceAircraftType(1);
  PlaceAirGroup(10, {.side = 0, .location = ADVANCE_BASE});
  module_.groupGarrisons[0] = {10, ADVANCE_BASE};

  Run();
  for (int16_t unit : {900, 901, 902, 910, 920}) EXPECT_EQ(gLocations[unit].hq, HQ) << unit;
  EXPECT_EQ(gAirGroups[10].hq, HQ);
  EXPECT_EQ(gLocations[9].hq, 0) << "the marker 9 names no unit";
}

TEST_F(AiModuleTest, AssaultUnitsLoseTheirBaseDutyAndGetARoleByTheirKind) {
  struct Case {
    int16_t unit;
    int16_t type;
    uint16_t unitType;
    uint8_t roleBefore;
    uint8_t role;
  };
  // The type is looked at before the unit type: 71 gives an infantry unit role 2 but an armored
  // one role 3. The artillery row starts with role 2 and must still have it afterwards.
  const Case cases[] = {{900, LOC_TYPE_INFANTRY, 10, 0, 1},
                        {901, LOC_TYPE_INFANTRY, 71, 0, 2},
                        {902, LOC_TYPE_INFANTRY, 77, 0, 2},
                        {903, LOC_TYPE_ARMORED, 71, 0, 3},
                        {904, LOC_TYPE_ARTILLERY, 10, 2, 2}};
  int n = 1;
  for (const Case& c : cases) {
    Location& unit = PlaceGroundUnit(c.unit, 30, 30, 0, c.type);
    unit.unitType = c.unitType;
    unit.unitClass = c.roleBefore;
    unit.assignedBase = ADVANCE_BASE;
    module_.assaultUnits[n++] = c.unit;
    // After two units n is 3, so the marker goes into slot 3 and the third unit into slot 4. The
    // later units therefore lie in the second section, which must be handled like the first.
    if (n == 3) module_.assaultUnits[n++] = 1;  // the first marker
  }
  Run();
  for (const Case& c : cases) {
    EXPECT_EQ(gLocations[c.unit].unitClass, c.role) << c.unit;
    EXPECT_EQ(gLocations[c.unit].assignedBase, 0) << c.unit;
    EXPECT_EQ(gLocations[c.unit].hq, HQ) << c.unit;
  }
  EXPECT_EQ(gLocations[1].unitClass, 0) << "the marker is no unit";
}

TEST_F(AiModuleTest, ALeadFromCommandLocation128WakesTheSovietTheatres) {
  PlaceHeadquarters(128, 60, 20, 1, 4, 10);
  module_.primaryHq = 128;
  module_.zone = 14;
  gHqPlans[7].state = PLAN_DORMANT;
  gHqPlans[14].state = PLAN_DORMANT;
  gSovietEntryFlag = 0;
  Run();
  EXPECT_EQ(gHqPlans[14].state, 4);
  EXPECT_EQ(gHqPlans[7].state, PLAN_EXECUTING);
  EXPECT_EQ(gSovietEntryFlag, 1);
}

TEST_F(AiModuleTest, AnAdvanceBaseTheEnemyHoldsSendsTheHeadquartersBackToItsMainBase) {
  gLocations[ADVANCE_BASE].side = 1;
  // Starting from 0 means the main base found here afterwards was put there by the run.
  gLocations[HQ].hqBase = 0;
  Run();
  EXPECT_EQ(gLocations[HQ].hqBase, MAIN_BASE);
  EXPECT_EQ(gLocations[HQ].hqPlanBase, MAIN_BASE);
}

TEST_F(AiModuleTest, WithoutCarrierSupportTheStageBaseIsUnchangedAfterTheShipsGather) {
  PlaceBase(401, 22, 22, 0);
  PlaceBase(402, 24, 22, 1);
  gLocations[HQ].hqBase = 401;
  gLocations[HQ].target = 402;  // close enough for the objective step to keep the stage base
  gLocations[401].hq = HQ;
  Run();
  EXPECT_EQ(gLocations[HQ].hqBase, 401);
  EXPECT_EQ(gRelocateForObjective, 0);
}

TEST_F(AiModuleTest, WithCarrierSupportTheModuleRunsItsNavalOperationsAndAnnouncesThemToAWatcher) {
  struct Case {
    uint8_t priority;
    int16_t computerSide;
    bool announced;
  };
  // Carrier priority 0 gives no naval operations to announce. With priority 2 the notice appears
  // when the computer plays both sides, but not when it plays the Japanese alone.
  for (const Case& c : {Case{0, AI_PLAYS_BOTH, false}, Case{1, AI_PLAYS_BOTH, true},
                        Case{2, AI_PLAYS_BOTH, true}, Case{2, AI_PLAYS_JAPANESE, false}}) {
    module_.carrierPriority = c.priority;
    gComputerSide = c.computerSide;
    NoticeRecorder notices;
    Run();
    EXPECT_EQ(notices.Has("event 40 9: ROUTINE NAVAL OPERATIONS"), c.announced)
        << int{c.priority} << " " << c.computerSide;
  }
}

TEST_F(AiModuleTest, AModuleOutsideTheTableOrWithoutAHeadquartersDoesNothing) {
  module_.primaryHq = 0;
  // The fixture's settings[1] is 40, so a run that got as far as imposing settings would overwrite
  // this 74.
  gMarchThreshold = 74;
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(RunAiModuleOperations(8), 0);
  EXPECT_EQ(RunAiModuleOperations(-1), 0);
  EXPECT_EQ(gMarchThreshold, 74);
}

}  // namespace
