#include <gtest/gtest.h>

#include "combat/depth_charges.h"
#include "tests/combat/submarine_fixture.h"
#include "world/hex_map.h"
#include "world/world_constants.h"

namespace {

class DepthChargeTest : public SubmarineTest {
 protected:
  static constexpr int16_t JAPANESE_SUB = 200;

  void SetUp() override {
    SubmarineTest::SetUp();
    AddEscort();
    gRaidDistance = 5;
    gDevices[DEPTH_CHARGE].range = 100;
    gLeaders[SUB_CAPTAIN].naval = 10;
    gCombatEventCount = 0;
  }
};

// The draws of a pattern's one charge that neither the skipper evades nor hits hard
// (after the two of the submarine's evasion factor and the one of the side's
// difficulty): a near miss that damages (the two draws after these choose light or
// special damage).
#define DAMAGING_NEAR_MISS 49, 1, 10, 200, 500, 0, 10

TEST_F(DepthChargeTest, NearMissDamagesSubAndLetsWaterIn) {
  NoticeRecorder log;
  ScriptDiceDraws({DAMAGING_NEAR_MISS, 10, 2, 3, 10, 4});
  ResolveDepthChargeHits(DEPTH_CHARGE, 1, SUB, 4, SUB_CAPTAIN);
  EXPECT_EQ(gShips[SUB].damage, 3);
  EXPECT_EQ(gShips[SUB].flooding, 4);
  EXPECT_EQ(gShotSize, 1);
  EXPECT_EQ(gCombatEventCount, 1);
  EXPECT_TRUE(log.Has("combat: Near miss astern damages sub..."));
  EXPECT_TRUE(log.Has("combat: Submarine taking on some water..."));
}

TEST_F(DepthChargeTest, SpecialDamageEffects) {
  struct Case {
    int32_t effect;
    int16_t flooding;
    int16_t expectFlooding;
    int32_t fuelPercent;
    int detectionRise;
    uint8_t tubesLeft;
    const char* text;
  };
  const Case cases[] = {
      {1, 98, 99, 90, 1, 4, "combat: Leaking fuel oil..."},
      {2, 98, 98, 80, 1, 4, "combat: Leaking fuel oil badly..."},
      // A bad leak stops adding water at 98 but leaves a sub flooded to 99 as it was.
      {2, 99, 99, 80, 1, 4, "combat: Leaking fuel oil badly..."},
      {2, 10, 11, 80, 1, 4, "combat: Leaking fuel oil badly..."},
      {4, 0, 0, 100, 0, 3, "combat: Forward torpedo tube damaged..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SetUp();
    Ship& sub = gShips[SUB];
    sub.flooding = c.flooding;
    sub.fuel = 1000;
    sub.endurance = 6000;
    const uint8_t detection = gLocations[subForce_].detectionLevel;
    NoticeRecorder log;
    ScriptDiceDraws({DAMAGING_NEAR_MISS, 95, c.effect, 2});
    ResolveDepthChargeHits(DEPTH_CHARGE, 1, SUB, 4, SUB_CAPTAIN);
    EXPECT_EQ(sub.flooding, c.expectFlooding);
    EXPECT_EQ(sub.fuel, 1000 * c.fuelPercent / 100);
    EXPECT_EQ(sub.endurance, 6000 * c.fuelPercent / 100);
    EXPECT_EQ(gLocations[subForce_].detectionLevel, detection + c.detectionRise);
    EXPECT_EQ(sub.deviceCounts[0], c.tubesLeft);
    EXPECT_EQ(sub.slotDamaged[0], 4 - c.tubesLeft);
    EXPECT_TRUE(log.Has(c.text));
    ClearScriptedDiceDraws();
  }
}

TEST_F(DepthChargeTest, SkilledSkipperEvadesEveryCharge) {
  gLeaders[SUB_CAPTAIN].naval = 250;
  NoticeRecorder log;
  ResolveDepthChargeHits(DEPTH_CHARGE, 3, SUB, 4, SUB_CAPTAIN);
  EXPECT_EQ(gShips[SUB].damage, 0);
  EXPECT_EQ(gShips[SUB].flooding, 0);
  EXPECT_EQ(gCombatEventCount, 3);
  int evaded = 0;
  for (const std::string& line : log.Notices()) evaded += line == "combat: Submarine skipper evades pattern...";
  EXPECT_EQ(evaded, 3);
}

TEST_F(DepthChargeTest, EscortDropsPatternsThatReachTheDepthUnlessEvaded) {
  struct Case {
    const char* what;
    int16_t sub;
    bool shallow;
    int16_t depth;
    int32_t evasionDraw;
    int16_t expectDepth;
    bool dropped;
  };
  // Maneuver 40 and naval skill 60: an Allied boat evades below 81 in 200, a Japanese
  // one below 41. The charge reaches 10 x its depth; the boat's own limit is 30 at sea.
  const Case cases[] = {
      {"allied boat evades", SUB, false, 5, 60, 6, false},
      {"japanese boat evades half as well", JAPANESE_SUB, false, 5, 60, 6, true},
      {"pattern reaches depth 10", SUB, false, 9, 199, 10, true},
      {"pattern falls short of depth 11", SUB, false, 10, 199, 11, false},
      {"shallow water stops the dive at 15", SUB, true, 15, 199, 15, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    gLeaders[SUB_CAPTAIN].naval = 60;
    AddShip(JAPANESE_SUB, SUB_CLASS, 0).captain = SUB_CAPTAIN;
    if (c.shallow) gHexMap[50 * MAP_SIZE + 50].sideSummary = 1;
    gRaidDistance = c.depth;
    ScriptDiceDraws({c.evasionDraw});
    RunEscortDepthChargeAttack(ESCORT, c.sub);
    EXPECT_EQ(gRaidDistance, c.expectDepth);
    EXPECT_EQ(gShips[ESCORT].ammo[0], c.dropped ? 4 : 5);
    gHexMap[50 * MAP_SIZE + 50].sideSummary = 0;
    ClearScriptedDiceDraws();
  }
}

TEST_F(DepthChargeTest, SinkingSubTakesNoMorePatterns) {
  gShips[SUB].flooding = 99;
  RunEscortDepthChargeAttack(ESCORT, SUB);
  EXPECT_EQ(gRaidDistance, 5);
  EXPECT_EQ(gShips[ESCORT].ammo[0], 5);
}

}  // namespace
