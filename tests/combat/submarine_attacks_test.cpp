#include <gtest/gtest.h>

#include <string>

#include "combat/naval_combat_phases.h"
#include "combat/submarine_attacks.h"
#include "tests/combat/submarine_fixture.h"

namespace {

// The draws of a daytime attack of a bold captain that is neither held back nor
// sighted, through the choice of the (only) target ship and the firing range; the
// survey's detection test fails, so no escort is counted for a non-combatant.
#define UNSEEN_ATTACK_DRAWS 50, 50, 0, 90, 10, 1, 0, 15, 50, 0, 5, 50, 100, 0, 5, 0, 3

TEST_F(SubmarineTest, ForcesThatSubmarinesNeverAttack) {
  struct Case {
    const char* what;
    void (*arrange)(Location& target);
    bool attacked;
  };
  const Case cases[] = {
      {"an enemy force at sea", [](Location&) {}, true},
      {"docked at a base", [](Location& target) { target.linkedLocation = 217; }, false},
      {"a PT-boat force", [](Location& target) { target.missionKind = TF_KIND_PT_BOAT; }, false},
      {"a submarine force", [](Location& target) { target.mission = TF_MISSION_SUB_PATROL; }, false},
      {"a force of the submarine's side", [](Location& target) { target.side = 1; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    c.arrange(gLocations[targetForce_]);
    const uint64_t before = gRandom2.GetDrawCount();
    const uint8_t detection = gLocations[targetForce_].detectionLevel;
    RunSubmarineAttacks();
    EXPECT_EQ(gRandom2.GetDrawCount() > before, c.attacked);
    EXPECT_EQ(gLocations[targetForce_].detectionLevel > detection, c.attacked);
  }
}

TEST_F(SubmarineTest, StoredDoctrinesHoldBackMinelayersAtTheirRates) {
  struct Case {
    uint8_t allied;
    uint8_t japanese;
    double rate;
  };
  // A captain of no aggression always holds; with no escort he is never sighted, so
  // an encounter that gets past the doctrine steps ends silently all the same.
  gLeaders[SUB_CAPTAIN].aggression = 0;
  gLocations[subForce_].mission = TF_MISSION_SUB_MINELAYING;
  for (const Case c : {Case{1, 1, 0.8 * 0.25 * 0.25}, Case{1, 0, 0.8 * 0.25}, Case{0, 0, 0.8}}) {
    SCOPED_TRACE(testing::Message() << "allied " << int(c.allied) << " japanese " << int(c.japanese));
    gCampaignState.alliedSubDoctrine = c.allied;
    gCampaignState.japaneseSubDoctrine = c.japanese;
    NoticeRecorder log;
    constexpr int kEncounters = 4000;
    int passed = 0;
    for (int encounter = 0; encounter < kEncounters; ++encounter) {
      const uint64_t before = gRandom2.GetDrawCount();
      ResolveSubmarineAttack(subForce_, targetForce_);
      // The first three steps take at most four draws; the commander's choice follows.
      if (gRandom2.GetDrawCount() - before > 4) ++passed;
    }
    EXPECT_NEAR(static_cast<double>(passed) / kEncounters, c.rate, 0.02);
    EXPECT_TRUE(log.Notices().empty());
    EXPECT_EQ(gLocations[subForce_].supplyDemandFactor, 0);
  }
}

TEST_F(SubmarineTest, LoneWeakTargetIsAttackedOnTheSurface) {
  NoticeRecorder log;
  gLocations[subForce_].detectionLevel = 0;
  const int16_t endurance = gShips[SUB].endurance;
  ScriptDiceDraws({UNSEEN_ATTACK_DRAWS, 0, 20});
  ResolveSubmarineAttack(subForce_, targetForce_);
  EXPECT_TRUE(log.Has("combat: SS Gudgeon attacking AK Kinryu Maru ~ on the SURFACE"));
  // Lit up at 99, and seen better still as the gun exchanges go on.
  EXPECT_GE(gShips[TARGET].visibility, 99);
  EXPECT_EQ(gShips[SUB].endurance, endurance - 30);
  EXPECT_EQ(gLocations[subForce_].supplyDemandFactor, 1);
  EXPECT_EQ(std::string(gRaidHeading), "Sub attack at 50,50");
}

TEST_F(SubmarineTest, SmallCraftAreNeverTorpedoedButTheAttackCounts) {
  for (const int16_t type : {SHIP_AK, SHIP_AG, SHIP_LCVP, SHIP_LCM, SHIP_PT, SHIP_LCT}) {
    SCOPED_TRACE(type);
    SetUp();
    // A sound hull: never worth a gun action on the surface.
    DefineShipClass(TARGET_CLASS, type, 10, 12, 6000, 1000, 100).durability = 50;
    NoticeRecorder log;
    ScriptDiceDraws({UNSEEN_ATTACK_DRAWS, 0, 20});
    ResolveSubmarineAttack(subForce_, targetForce_);
    const bool torpedoed = type == SHIP_AK;
    EXPECT_EQ(gShips[SUB].ammo[0], torpedoed ? 5 : 6);
    EXPECT_EQ(log.Has("firing 4 x Mk14 Torpedo"), torpedoed);
    EXPECT_EQ(gLocations[subForce_].supplyDemandFactor, 1);
    ClearScriptedDiceDraws();
  }
}

TEST_F(SubmarineTest, AlliedDoctrineKeepsBoatsFromPositioningBeforeMid1943) {
  struct Case {
    int16_t year;
    int16_t month;
    int32_t draw;
    bool refused;
  };
  for (const Case c : {Case{42, 6, 51, true}, Case{42, 6, 50, false}, Case{43, 7, 99, false}}) {
    SCOPED_TRACE(testing::Message() << c.month << "/" << c.year << " draw " << c.draw);
    SetUp();
    gPreferences.alliedSubDoctrine = 1;
    gCampaignState.year = c.year;
    gCampaignState.month = c.month;
    gShipClasses[TARGET_CLASS].durability = 50;
    NoticeRecorder log;
    ScriptDiceDraws({UNSEEN_ATTACK_DRAWS, 0, 20, c.draw});
    ResolveSubmarineAttack(subForce_, targetForce_);
    EXPECT_EQ(log.Has("combat: SS Gudgeon cannot safely position to attack"), c.refused);
    EXPECT_EQ(gShips[SUB].ammo[0], c.refused ? 6 : 5);
    EXPECT_EQ(gLocations[subForce_].supplyDemandFactor, 1);
    ClearScriptedDiceDraws();
  }
}

TEST_F(SubmarineTest, SpentBoatFacesTenfoldTargetSpeedAndHolds) {
  // A boat that has made as many attacks as it has ships rarely closes again.
  gLocations[subForce_].supplyDemandFactor = 1;
  int attacks = 0;
  for (int seed = 0; seed < 500; ++seed) {
    gRandom2.SeedRandom(static_cast<uint32_t>(2 * seed + 1));
    gShips[SUB].ammo[0] = 6;
    ResolveSubmarineAttack(subForce_, targetForce_);
    if (gLocations[subForce_].supplyDemandFactor > 1) ++attacks;
    gLocations[subForce_].supplyDemandFactor = 1;
  }
  EXPECT_LT(attacks, 15);
}

// A hunter group's ship, picked as the target, locates the boat on a skill test that is
// harder while the boat closes than while it holds off; a located boat is hunted (here by
// no one) instead of attacking. Holding off unseen, it goes without a word.
TEST_F(SubmarineTest, AHunterGroupLocatesTheBoatBeforeItCanAttack) {
  struct Case {
    const char* name;
    std::initializer_list<int32_t> draws;  // through the location draw
    bool located;
    bool attacked;
  };
  const Case cases[] = {
      {"located as it closes", {50, 50, 0, 90, 10, 1, 0, 15, 50, 0, 5, 50, 100, 0, 9}, true, false},
      {"missed as it closes", {50, 50, 0, 90, 10, 1, 0, 15, 50, 0, 5, 50, 100, 0, 10, 5, 0}, false, true},
      {"located while holding off", {50, 50, 249, 1, 0, 5, 50, 100, 0, 19}, true, false},
      {"missed while holding off", {50, 50, 249, 1, 0, 5, 50, 100, 0, 20, 0, 0}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    gLocations[targetForce_].mission = TF_MISSION_SURFACE_COMBAT;
    gLocations[targetForce_].missionKind = TF_KIND_ASW_COMBAT;
    PlaceLeader(TARGET_CAPTAIN, {.name = "Hara"});
    gLeaders[TARGET_CAPTAIN].naval = 100;
    gShips[TARGET].captain = TARGET_CAPTAIN;
    gRaidHeading[0] = '\0';
    NoticeRecorder log;
    ScriptDiceDraws(c.draws);
    ResolveSubmarineAttack(subForce_, targetForce_);
    EXPECT_EQ(log.Has("combat: SS Gudgeon is located by AK Kinryu Maru"), c.located);
    EXPECT_EQ(gLocations[subForce_].supplyDemandFactor, c.attacked ? 1 : 0);
    const char* heading = c.located ? "ASW attack at 50,50" : c.attacked ? "Sub attack at 50,50" : "";
    EXPECT_EQ(std::string(gRaidHeading), heading);
    if (!c.located && !c.attacked) {
      EXPECT_TRUE(log.Notices().empty());
    }
    ClearScriptedDiceDraws();
  }
}

TEST_F(SubmarineTest, EscortsHuntWithDepthCharges) {
  AddEscort();
  NoticeRecorder log;
  int hunts = 0;
  for (int seed = 0; seed < 300 && hunts == 0; ++seed) {
    gRandom2.SeedRandom(static_cast<uint32_t>(2 * seed + 1));
    gLocations[subForce_].supplyDemandFactor = 0;
    gShips[SUB].ammo[0] = 6;
    ResolveSubmarineAttack(subForce_, targetForce_);
    if (gShips[ESCORT].ammo[0] < 5) ++hunts;
  }
  ASSERT_EQ(hunts, 1);
  EXPECT_TRUE(log.Has("combat: Escort hunts for submarine"));
  EXPECT_TRUE(log.Has("combat: DD Amagiri attacking submerged sub ...."));
  EXPECT_TRUE(log.Has("firing 2 x Depth Charge"));
}

TEST_F(SubmarineTest, TorpedoSalvoFiresOneLoadedSlotInRange) {
  NoticeRecorder log;
  gShips[SUB].devices[1] = TORPEDO;
  gShips[SUB].deviceCounts[1] = 2;
  gShips[SUB].ammo[1] = 0;  // an empty slot is passed over
  gLocations[subForce_].detectionLevel = 0;
  ScriptDiceDraws({2, 5, 1, 1, 0});
  FireSubmarineTorpedoSalvo(SUB, TARGET);
  EXPECT_EQ(gRaidDistance, 2);
  EXPECT_EQ(gShips[SUB].ammo[0], 5);
  // One salvo from the loaded slot; the torpedoes' run follows it.
  ASSERT_FALSE(log.Notices().empty());
  EXPECT_EQ(log.Notices().front(), "combat: Gudgeon firing 4 x Mk14 Torpedo");
  EXPECT_FALSE(log.Has("firing 2 x"));
}

}  // namespace
