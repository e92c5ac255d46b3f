/*
 * Checks how the naval reaction phase redirects patrolling task forces: each case builds a small
 * sea, runs the phase once, then reads back notices and task force fields. The fixture's starting
 * world is one in which the surface patrol does react, and the tests vary it to find the limits.
 * They cover a patrol turning on an enemy bound for its base, a computer patrol covering an
 * invasion convoy, and carriers reacting to carriers. The state sits in global tables, so looped
 * cases call SetUp again before making their own changes.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "combat/naval_combat_phases.h"
#include "combat/naval_reaction.h"
#include "tests/support/naval_world.h"
#include "tests/support/notice_recorder.h"
#include "tests/support/world_builder.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/hex_grids.h"
#include "world/hq_codes.h"
#include "world/location.h"
#include "world/selection.h"
#include "world/task_force_missions.h"
#include "world/world_constants.h"

namespace {

// A Japanese base at (51, 50) with a destroyer patrol beside it, and an Allied
// force seen heading for the base.
class NavalReactionTest : public NavalTest {
 protected:
  static constexpr int16_t BASE = 300;

  void SetUp() override {
    NavalTest::SetUp();
    gComputerSide = AI_PLAYS_NONE;
    gMapPickMode = 0;
    gCampaignState.hour = 0;
    Location& base = PlaceBase(BASE, 51, 50, 0);
    base.suppliesRequired = 50;
    gHexBaseId[HexGridIndex(51, 50)] = BASE;
    patrol_ = SeaTaskForce(0, 50, 50, DESTROYER, 1, 2);
    Location& patrol = gLocations[patrol_];
    patrol.mission = TF_MISSION_SURFACE_COMBAT;
    // Retirement 1 is what puts the force on patrol; the case that clears it to 0 gets no
    // reaction.
    patrol.retirement = 1;
    patrol.maxReactRange = 6;
    enemy_ = SeaTaskForce(1, 52, 50, DESTROYER, 3000, 2);
    Location& enemy = gLocations[enemy_];
    enemy.mission = TF_MISSION_SURFACE_COMBAT;
    enemy.peakDetectionLevel = 3;
    // The enemy lies at (52, 50), but startX and startY hold the base's hex: this pair is what
    // makes a force bound for the base here.
    enemy.startX = 51;
    enemy.startY = 50;
  }

  int16_t patrol_ = 0;
  int16_t enemy_ = 0;
};

TEST_F(NavalReactionTest, ASurfacePatrolTurnsOnAnEnemyBoundForItsBase) {
  NoticeRecorder log;
  RunNavalReactionPhase();
  const Location& patrol = gLocations[patrol_];
  EXPECT_TRUE(log.Has("NAVAL REACTION PHASE"));
  // Notices show a task force id modulo 7000, so an id of 7003 would read as TF 3.
  EXPECT_TRUE(log.Has("PATROL TF " + std::to_string(patrol_ % 7000) + " reacting to TF " +
                      std::to_string(enemy_ % 7000) + " ~ near Base 300"));
  EXPECT_EQ(patrol.reacted, 1);
  // Turning on an enemy ends the patrol, and the course is set for the threatened base at (51,
  // 50), not for the enemy's own hex at (52, 50).
  EXPECT_EQ(patrol.retirement, 0);
  EXPECT_EQ(patrol.destX, 51);
  EXPECT_EQ(patrol.destY, 50);
  EXPECT_EQ(patrol.aiAssignment, patrol_);
  EXPECT_EQ(gLocations[BASE].recentAttacks, 100);
}

TEST_F(NavalReactionTest, OnlyAllowedPatrolsReact) {
  struct Case {
    const char* name;
    // A plain function pointer takes only lambdas without captures, so a case can alter just the
    // two forces and globals.
    void (*change)(Location& patrol, Location& enemy);
    bool reacts;
  };
  // The first case changes nothing and proves that the starting world reacts, so each refusal
  // below comes from its own change.
  const Case cases[] = {
      {"human side within its max react", [](Location&, Location&) {}, true},
      {"human side beyond its max react", [](Location& p, Location&) { p.maxReactRange = 0; }, false},
      {"computer side ignores max react",
       [](Location& p, Location&) {
         // The same range of 0 stops a human side's patrol in the case above.
         p.maxReactRange = 0;
         gComputerSide = AI_PLAYS_JAPANESE;
       },
       true},
      {"do not react", [](Location& p, Location&) { p.reaction = 1; }, false},
      {"not on patrol", [](Location& p, Location&) { p.retirement = 0; }, false},
      {"waiting to refuel", [](Location& p, Location&) { p.needsFuel = 1; }, false},
      {"enemy unseen", [](Location&, Location& e) { e.peakDetectionLevel = 0; }, false},
      {"enemy carriers", [](Location&, Location& e) { e.mission = TF_MISSION_AIR_COMBAT; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    c.change(gLocations[patrol_], gLocations[enemy_]);
    RunNavalReactionPhase();
    EXPECT_EQ(gLocations[patrol_].reacted, c.reacts ? 1 : 0);
  }
}

TEST_F(NavalReactionTest, AComputerPatrolCoversAnInvasionConvoyBoundForItsCommandsObjective) {
  struct Case {
    const char* name;
    int32_t troops;
    bool covers;
  };
  const Case cases[] = {{"invasion convoy", 2000, true}, {"too few troops", 1999, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    gComputerSide = AI_PLAYS_JAPANESE;
    // Hides the warships, so that a reaction can only come from the convoy.
    gLocations[enemy_].peakDetectionLevel = 0;
    const int16_t convoy = SeaTaskForce(0, 52, 50, DESTROYER, 10, 1);
    Location& transport = gLocations[convoy];
    transport.mission = TF_MISSION_TRANSPORT;
    transport.troopsAboard = c.troops;
    transport.startX = 51;
    transport.startY = 50;
    transport.destination = BASE;
    Location& command = PlaceHeadquarters(100, 51, 50, 0, HQ_KIND_COMMAND, 5);
    // The command is its own headquarters, and the base answers to it too; its target is the
    // convoy's destination.
    command.hq = 100;
    command.target = BASE;
    gLocations[BASE].hq = 100;
    NoticeRecorder log;

    RunNavalReactionPhase();

    const Location& patrol = gLocations[patrol_];
    EXPECT_EQ(log.Has("PATROL TF " + std::to_string(patrol_ % 7000) + " moving to cover Transport TF " +
                      std::to_string(convoy % 7000)),
              c.covers);
    EXPECT_EQ(patrol.reacted, c.covers ? 1 : 0);
    if (!c.covers) continue;
    EXPECT_EQ(patrol.destination, BASE);
    EXPECT_EQ(patrol.destX, 51);
    EXPECT_EQ(patrol.destY, 50);
    // Both keep to their course: neither retires from the landing.
    EXPECT_EQ(patrol.retirement, 1);
    EXPECT_EQ(transport.retirement, 1);
  }
}

TEST_F(NavalReactionTest, ACarrierPatrolStrikesAtCarriersFourToEightHexesAway) {
  struct Case {
    int16_t x;
    int16_t planes;
    bool reacts;
  };
  // The patrol stays at x 50, so these lie 3, 4, 8 and 9 hexes away: both ends of the span count.
  // The reaction at 8 also exceeds the patrol's maxReactRange of 6. The last case is in range at 6
  // hexes, leaving its 19 planes as the reason to hold back.
  for (const Case& c : {Case{53, 60, false}, Case{54, 60, true}, Case{58, 60, true}, Case{59, 60, false},
                        Case{56, 19, false}}) {
    SCOPED_TRACE(testing::Message() << "at x " << c.x << " with " << c.planes << " planes");
    SetUp();
    NoticeRecorder log;
    gCampaignState.hour = 12;
    Location& carriers = gLocations[patrol_];
    carriers.mission = TF_MISSION_AIR_COMBAT;
    Location& enemy = gLocations[enemy_];
    enemy.mission = TF_MISSION_AIR_COMBAT;
    enemy.planeCount = c.planes;
    enemy.x = c.x;
    enemy.startX = 60;
    AirGroup& group = gAirGroups[5];
    std::memset(&group, 0, sizeof group);
    // Puts the group aboard ship 1, the patrol's first ship; a location above SHIP_ID_BASE stands
    // for a ship.
    group.locationId = static_cast<int16_t>(SHIP_ID_BASE + 1);
    group.searchPercent = 100;
    group.target = BASE;
    RunNavalReactionPhase();
    EXPECT_EQ(log.Has("CARRIER PATROL TF"), c.reacts);
    // A reaction cuts the group's search share from 100 to 60; without one it must stay untouched.
    EXPECT_EQ(group.searchPercent, c.reacts ? 60 : 100);
    if (c.reacts) {
      EXPECT_EQ(carriers.target, enemy_);
      EXPECT_EQ(carriers.reacted, 1);
    }
  }
}

}  // namespace
