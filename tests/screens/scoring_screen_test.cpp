/*
 * Builds a campaign with known losses, ships and bases and checks the figures, buttons and
 * garrison line that ScoringScreen draws for the player in gAiActingSide. DrawOnce queues a Back
 * click and then runs the hub; the drawn texts are captured and looked up, the figures by their
 * position beside a label or in a column. Ship ids in the 3000s are Allied and low ones Japanese,
 * on which the sunk and damaged counts depend. A separate test outside the fixture draws a
 * full-size game and checks that drawing takes no random numbers.
 */
#include "screens/units/scoring_screen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "screens/airnaval/screen_conventions.h"
#include "screens/screen_layout.h"
#include "tests/screens/naval_screen_fixture.h"
#include "tests/support/full_size_game.h"
#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "turn/victory.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/device_codes.h"
#include "world/dice.h"
#include "world/pilot_experience.h"
#include "world/preferences.h"
#include "world/selection.h"

namespace {

constexpr int32_t SUNK = 19999;
constexpr int32_t REFERENCE_Y = 130;

// The value drawn on the label's line in the scoring column (at its value x, or past a
// long label, short of the entry buttons), "" when none.
std::string ValueBeside(const TextCapture& texts, const std::string& label) {
  // Found by place: same y as the label, and an x from 175 up to but not including 225 to its
  // right. The label must match whole, and an empty result may mean that either the label or its
  // value is missing.
  for (const CapturedText& l : texts.Texts()) {
    if (l.text != label) continue;
    for (const CapturedText& v : texts.Texts())
      if (v.y == l.y && v.x >= l.x + (500 - 325) && v.x < l.x + (550 - 325)) return v.text;
  }
  return "";
}

// The text drawn in a side column below the title, "" when none.
std::string ColumnLine(const TextCapture& texts, int16_t side, int32_t y) {
  // The columns start at x 60 and 180 and the rows at REFERENCE_Y; both shift by half the extra
  // size of a larger layout. The match is exact, so a moved line reads as empty.
  const int32_t x = (side == SIDE_ALLIED ? 60 : 180) + gLayoutExtraWidth / 2;
  for (const CapturedText& t : texts.Texts())
    if (t.x == x && t.y == REFERENCE_Y + y + gLayoutExtraHeight / 2) return t.text;
  return "";
}

// Losses, sunk and damaged ships and bases of both sides, seen by the Japanese player.
class ScoringScreenTest : public NavalScreenTest {
 protected:
  // The base SetUp resets the world and makes the Allies the player, so it has to run before
  // anything here is set.
  void SetUp() override {
    NavalScreenTest::SetUp();
    ResetAirWorld();
    gAiActingSide = gViewingSide = SIDE_JAPANESE;
    gPreferences.fogOfWar = 0;
    CampaignState& cs = gCampaignState;
    cs.turn = 50;
    cs.lastTurn = 1000;
    // Types up to 75 are Japanese: 7 + 1 = 8 lost in the campaign and 2 today. Type 76 gives the
    // Allies 5, and type 81 with speed 0 is left out of their total.
    const struct {
      int16_t type, speed;
      int32_t campaign, today;
    } losses[] = {{10, 300, 7, 2}, {75, 250, 1, 0}, {76, 320, 5, 1}, {81, 0, 9, 9}};
    for (const auto& l : losses) {
      gAircraftTypes[l.type].maxSpeed = l.speed;
      cs.aircraftLosses[l.type] = l.campaign;
      cs.turnTallies[l.type] = l.today;
    }
    // These 1 + 2 + 3 = 6 come off the 8 Japanese losses, leaving 2 air-to-air; today 2 less the
    // one flak loss leaves 1.
    cs.groundLosses[SIDE_JAPANESE] = 1;
    cs.flakLosses[SIDE_JAPANESE] = 2;
    cs.operationalLosses[SIDE_JAPANESE] = 3;
    cs.turnCounters.counts[TURN_FLAK_LOSSES * 2 + SIDE_JAPANESE] = 1;
    cs.sorties[SIDE_ALLIED] = 40000;  // past a 16-bit figure
    cs.turnCounters.counts[TURN_SORTIES * 2 + SIDE_ALLIED] = 6;
    // The hub shows this 25 as 2 and the 4 strategic losses as 8, so the drawn figures are scaled,
    // not raw.
    cs.armyLossPoints[SIDE_ALLIED] = 25;
    cs.strategicLosses[SIDE_JAPANESE] = 4;
    cs.score[SIDE_JAPANESE] = 321;
    cs.politicalPoints[SIDE_JAPANESE] = 77;
    Location& ours = PlaceBase(300, 20, 20, SIDE_JAPANESE, 2, 1);
    ours.vpJapanese = 3;
    PlaceBase(301, 22, 20, SIDE_JAPANESE, 0, 0);  // neither port nor airfield: no base
    PlaceBase(302, 24, 20, SIDE_JAPANESE).arrivalTurn = 5;  // not arrived
    Sink(3001, DD).lossReportTurn = 50;  // reported this very turn
    Sink(12, DD);
    AddShip(3002, CA, PORT).damage = 40;  // the enemy's damage
    AddShip(13, CA, PORT).damage = 40;    // our own
    AddShip(14, CA, PORT);                // sound: no damage points
  }
  void TearDown() override {
    gCampaignState = CampaignState{};
    NavalScreenTest::TearDown();
  }
  // Makes a ship count as sunk: off any base, with SUNK as its arrival turn. The returned
  // reference lets a caller add a report turn, which the fog of war rule compares with the current
  // turn.
  static Ship& Sink(int16_t id, int16_t classId) {
    Ship& ship = AddShip(id, classId, 0);
    ship.baseId = 0;
    ship.arrivalTurn = SUNK;
    ship.flooding = 95;
    return ship;
  }
  // Draws the hub once and leaves it.
  void DrawOnce() {
    Driver().ThenClick(BACK_BUTTON);
    ScoringScreen();
  }
};

TEST_F(ScoringScreenTest, TheHubTalliesEachSidesLossesShipsAndBases) {
  gCampaignState.scoreDamagedShips = 1;
  // A base whose map icon is not laid out yet counts, and drawing leaves it so.
  gLocations[300].slotX = gLocations[300].slotY = 0;
  gMapIcons[300].slotX = gMapIcons[300].slotY = 0;
  // Whole copies taken before the draw, so a write to any field of either record shows up in the
  // byte comparison.
  const Location base = gLocations[300];
  const MapIcon icon = gMapIcons[300];
  TextCapture texts;
  DrawOnce();
  EXPECT_EQ(std::memcmp(&base, &gLocations[300], sizeof base), 0);
  EXPECT_EQ(std::memcmp(&icon, &gMapIcons[300], sizeof icon), 0);
  const int16_t dd = ShipVictoryPoints(12), ca = ShipVictoryPoints(13);
  // Japanese aircraft: types 1-75 only; air-to-air = all losses less field, flak, operational.
  EXPECT_EQ(ValueBeside(texts, "Japanese Aircraft/Points lost:"), "8");
  EXPECT_EQ(ValueBeside(texts, "Allied Aircraft/Points lost:"), "5") << "a type without speed adds nothing";
  EXPECT_EQ(ColumnLine(texts, SIDE_JAPANESE, 95), "Campaign:  2");
  EXPECT_EQ(ColumnLine(texts, SIDE_JAPANESE, 85), "Today:       1");
  EXPECT_EQ(ColumnLine(texts, SIDE_ALLIED, 45), "Today:       6");
  EXPECT_EQ(ColumnLine(texts, SIDE_ALLIED, 55), "Campaign:  40000") << "shown whole";
  EXPECT_EQ(ValueBeside(texts, "Allied Army Loss Points:"), "2");
  EXPECT_EQ(ValueBeside(texts, "Japanese Strategic Losses:"), "8");
  EXPECT_EQ(ValueBeside(texts, "Japanese Bases Controlled:"), "1");
  EXPECT_EQ(ValueBeside(texts, "Japanese Base Points:"), std::to_string(BaseVictoryPoints(300)));
  EXPECT_EQ(ValueBeside(texts, "Allied Bases Controlled:"), "1") << "the Allied port of the fixture";
  // Fog of war off: every ship counts, sunk and damaged alike.
  EXPECT_EQ(ValueBeside(texts, "Allied Ships Sunk:"), "1");
  EXPECT_EQ(ValueBeside(texts, "Points for Sunk Japanese Ships:"), std::to_string(dd));
  // Ship 13 alone: 14 is sound, and 12 is sunk, so its flooding of 95 is not taken as damage.
  EXPECT_EQ(ValueBeside(texts, "Japanese Ships Damaged:"), "1");
  // Half the ship's value times its percentage of damage, in whole numbers: damage 40 gives a
  // fifth, rounded down.
  EXPECT_EQ(ValueBeside(texts, "Points for Damaged Japanese Ships:"), std::to_string(ca * 40 / 200));
  EXPECT_EQ(ValueBeside(texts, "Allied Ships Damaged:"), "1");
  EXPECT_TRUE(texts.Contains("Japanese Score:  321"));
  EXPECT_TRUE(texts.Contains("Political Points:  77"));
}

TEST_F(ScoringScreenTest, UnderFogOfWarTheEnemysFreshLossesAndItsDamageStayHidden) {
  gCampaignState.scoreDamagedShips = 1;
  gPreferences.fogOfWar = 1;
  struct Case {
    int16_t turn;
    const char* alliedSunk;
    const char* alliedDamaged;
  };
  // Ship 3001 is reported on turn 50, so it is hidden on 50 and counted on 51. Enemy damage waits
  // for turn 1000, the campaign's last.
  for (const Case& c : {Case{50, "0", "0"}, Case{51, "1", "0"}, Case{1000, "1", "1"}}) {
    gCampaignState.turn = c.turn;
    TextCapture texts;
    DrawOnce();
    EXPECT_EQ(ValueBeside(texts, "Allied Ships Sunk:"), c.alliedSunk) << c.turn;
    EXPECT_EQ(ValueBeside(texts, "Allied Ships Damaged:"), c.alliedDamaged) << c.turn;
    EXPECT_EQ(ValueBeside(texts, "Japanese Ships Sunk:"), "1") << "own losses always count";
    EXPECT_EQ(ValueBeside(texts, "Japanese Ships Damaged:"), "1");
  }
}

TEST_F(ScoringScreenTest, SchedulesOfANewEmailGameAndIndustryWithoutProductionHaveNoButton) {
  struct Case {
    uint8_t email;
    int16_t turn;
    uint8_t production;
    bool schedules;
  };
  for (const Case& c : {Case{1, 1, 0, false}, Case{1, 2, 1, true}, Case{0, 1, 1, true}}) {
    gCampaignState.emailGame = c.email;
    gCampaignState.turn = c.turn;
    gCampaignState.industryOn[SIDE_JAPANESE] = c.production;
    TextCapture texts;
    // The buttons are looked up by a step, while the hub is still open; ids 5, 8 and 10 are the
    // schedules. Without production the pool button moves up by 14, from 202 to 188, and the
    // industry label is not drawn.
    Driver().Then([&c] {
      for (int32_t id : {5, 8, 10}) EXPECT_EQ(FindShownButton(id) != nullptr, c.schedules) << id;
      EXPECT_EQ(FindShownButton(12) != nullptr, c.production == 1);
      const Button* pool = FindShownButton(13);
      ASSERT_NE(pool, nullptr);
      EXPECT_EQ(pool->y, REFERENCE_Y + (c.production == 1 ? 202 : 188) + gLayoutExtraHeight / 2);
      EXPECT_EQ(ScreenTestKit::HintText(5), "List aircraft reinforcement schedule") << "the hint stays";
    });
    Driver().ThenClick(BACK_BUTTON);
    ScoringScreen();
    EXPECT_TRUE(texts.Contains("Aircraft Reinforcement Schedule")) << "the label stays";
    EXPECT_EQ(texts.Contains("Industry/Resource Availability"), c.production == 1);
  }
}

TEST_F(ScoringScreenTest, ItsButtonsOpenTheStatisticsScreensAndExitInOneClosesTheHub) {
  TextCapture texts;
  Driver().ThenClick(7);  // the sunk ships list
  Driver().Then([] { EXPECT_EQ(FindShownButton(3), nullptr) << "the sunk list stands in the hub's place"; });
  Driver().ThenClick(BACK_BUTTON);
  Driver().ThenClick(13);  // the pool
  // No Back follows for the hub: Exit has to close the enclosing window too, and a hub still open
  // would have no step left to leave by.
  Driver().ThenClick(EXIT_ALL_BUTTON);
  ScoringScreen();
  EXPECT_EQ(Driver().StepsLeft(), 0u) << "Exit in the pool closed the hub as well";
  EXPECT_TRUE(texts.Contains("Industry/Troops/Resource Pool"));
}

TEST_F(ScoringScreenTest, TheManchukuoGarrisonShowsOnlyToJapanOnTheFullMap) {
  // A limit of 149 here makes it the full map, without which the garrison line is not expected.
  gCampaignState.mapBottomRight[0] = 149;
  for (int16_t side : {SIDE_JAPANESE, SIDE_ALLIED}) {
    gAiActingSide = side;
    TextCapture texts;
    DrawOnce();
    EXPECT_EQ(texts.Contains("Manchukuo Garrison:  0 / "), side == SIDE_JAPANESE);
    EXPECT_TRUE(texts.Contains("Soviets Not Active"));
  }
  gAiActingSide = SIDE_JAPANESE;
  // Once this flag is set the line gives the Soviets' state in place of the figures.
  gSovietEntryFlag = 1;
  TextCapture texts;
  DrawOnce();
  EXPECT_TRUE(texts.Contains("Manchukuo Garrison:  Soviets Active"));
  EXPECT_EQ(CountManchukuoGarrison(), 0);
}

TEST_F(ScoringScreenTest, TheManchukuoGarrisonSumsTheAssaultOfJapaneseUnitsInManchukuo) {
  gCampaignState.mapBottomRight[0] = 149;
  Device& squad = DefineDevice(400, DEVICE_TYPE_SQUAD, 5);
  squad.antiSoft = 20;
  PlaceGroundUnit(900, 60, 30, SIDE_JAPANESE);
  PlaceGroundUnit(901, 61, 30, SIDE_ALLIED);     // the enemy's
  PlaceGroundUnit(902, 40, 60, SIDE_JAPANESE);   // outside Manchukuo
  // With 100 squads each, either unit would push the total well past the expected line if it were
  // counted by mistake.
  for (int16_t unit : {901, 902}) SetUnitElements(unit, 0, 400, 100);
  struct Case {
    int16_t squads;
    const char* line;  // the refreshed assault is 1 + the squads; the load 5 each
  };
  for (const Case& c : {Case{30, "Manchukuo Garrison:  31 / "}, Case{599, "Manchukuo Garrison:  600 / "}}) {
    SetUnitElements(900, 0, 400, c.squads);
    TextCapture texts;
    DrawOnce();
    EXPECT_TRUE(texts.Contains(c.line)) << c.squads;
  }
}

}  // namespace

// The hub on a new full-size game: drawn twice without a draw from the game's
// generators, and a picture for a reviewer.
TEST(ScoringScreenFullSize, TheHubDrawsTheScenarioWithoutDrawingANumber) {
  ScreenTestKit kit([](int32_t, int32_t) -> uint32_t { return 0x707070; });
  NoticeRecorder notices;
  ASSERT_TRUE(StartFullSizeGame(4357));
  gAiActingSide = gViewingSide = SIDE_JAPANESE;
  const uint64_t combat = gRandom.GetDrawCount(), dice = gRandom2.GetDrawCount();
  // Asks for a second draw while the hub is open, so the draw counters cover both a first draw and
  // a repeat.
  kit.Driver().Then([] { gRedrawScreen = 1; });
  kit.Driver().Then([] { EXPECT_TRUE(WriteShownFrame(ArtifactPath("scoring_hub_full_size.png"))); });
  kit.Driver().ThenClick(BACK_BUTTON);
  ScoringScreen();
  EXPECT_EQ(gRandom.GetDrawCount(), combat);
  EXPECT_EQ(gRandom2.GetDrawCount(), dice);
  SetFolderTable(nullptr);
}
