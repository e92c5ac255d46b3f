#include <gtest/gtest.h>

#include <optional>

#include "combat/ship_fires.h"
#include "tests/combat/ship_hits_fixture.h"
#include "tests/support/game_state_copy.h"
#include "world/game_sides.h"
#include "world/preferences.h"
#include "world/ship_type_codes.h"

namespace {

// Two transports and a submarine of one task force go down one after another, seen by
// the other side under fog of war: each sinking draws the report turn of the loss and
// whether it is told at once from the combat generator. What the player hears and sees
// of it must leave that stream, and so the game, as it is.
class DisplaySettingsTest : public AirWorldTest {
 protected:
  static constexpr int16_t BASE = 300;
  static constexpr int16_t TRANSPORT_CLASS = 2;
  static constexpr int16_t SUBMARINE_CLASS = 3;
  static constexpr int16_t SHIPS[] = {10, 11, 12};

  void SetUp() override {
    AirWorldTest::SetUp();
    if (!saved_) {
      savedPreferences_ = gPreferences;
      savedAnimationsOff_ = gCombatAnimationsOff;
      saved_ = true;
    }
    gCampaignState.lastTurn = 1000;
    gPreferences.fogOfWar = 1;
    gViewingSide = 1;
    gRandom.SeedRandom(5);  // the first loss is told at once, later ones kept hidden
    PlaceBase(BASE, 42, 40, 0);
    DefineShipClass(TRANSPORT_CLASS, SHIP_AP, 10, 14, 6000, 1000, 200).durability = 10;
    DefineShipClass(SUBMARINE_CLASS, SHIP_SS, 10, 14, 6000, 1000, 0).durability = 10;
    AddShip(SHIPS[0], TRANSPORT_CLASS, 0);
    AddShip(SHIPS[1], SUBMARINE_CLASS, 0);
    AddShip(SHIPS[2], TRANSPORT_CLASS, 0);
    const int16_t taskForce = FormTaskForce(BASE, {SHIPS[0], SHIPS[1], SHIPS[2]});
    gLocations[taskForce].x = 40;
    gLocations[taskForce].y = 40;
    for (int16_t ship : SHIPS) gShips[ship].flooding = 99;
  }
  // The settings are process-wide: later tests find them as they were.
  void TearDown() override {
    gPreferences = savedPreferences_;
    gCombatAnimationsOff = savedAnimationsOff_;
  }

  bool saved_ = false;
  Preferences savedPreferences_{};
  uint8_t savedAnimationsOff_ = 0;

  struct Settings {
    const char* name;
    int32_t messageDelay;
    int32_t combatAnimation;
    int32_t unitSoundVolume;
    uint8_t animationsOff;
    bool screensShowing;
  };
  static void Apply(const Settings& s) {
    gPreferences.messageDelay = s.messageDelay;
    gPreferences.combatAnimation = s.combatAnimation;
    gPreferences.unitSoundVolume = s.unitSoundVolume;
    gCombatAnimationsOff = s.animationsOff;
  }

  static void SinkAll() {
    for (int16_t ship : SHIPS) ApplyShipFireAndFlooding(ship);
  }
};

TEST_F(DisplaySettingsTest, SoundAndDisplaySettingsNeverChangeTheCombatThatFollows) {
  const Settings quiet = {"all off", 0, 0, 0, 1, false};
  SetUp();
  NoticeRecorder quietLog;
  Apply(quiet);
  SinkAll();
  // A told loss plays its sound before the next sinking draws; a hidden one keeps the
  // report turn it drew, so a shifted draw would show in the saved ships.
  ASSERT_TRUE(quietLog.Has("sinks...."));
  ASSERT_EQ(gShips[SHIPS[0]].lossReportTurn, 0);
  ASSERT_GT(gShips[SHIPS[1]].lossReportTurn, 0);
  SavedStateCopy expected;
  expected.Take();

  for (const Settings& s : {Settings{"message delay", 100, 0, 0, 1, false},
                            Settings{"animations and sound", 0, 1, 100, 0, false},
                            Settings{"combat screens showing", 0, 0, 0, 1, true},
                            Settings{"all on", 100, 1, 100, 0, true}}) {
    SCOPED_TRACE(s.name);
    SetUp();
    NoticeRecorder log;
    std::optional<WatchedCombatScreens> screens;
    if (s.screensShowing) screens.emplace(log);
    Apply(s);
    SinkAll();
    screens.reset();
    // The settings themselves are saved: put the quiet ones back before comparing.
    Apply(quiet);
    SavedStateCopy actual;
    actual.Take();
    int64_t byte = 0;
    EXPECT_EQ(actual.FirstDifferentBlock(expected, &byte), 0) << "first differing byte " << byte;
    EXPECT_TRUE(log.Has("sinks...."));
  }
}

}  // namespace
