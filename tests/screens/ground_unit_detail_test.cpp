/*
 * Draws the detail panel of a ground unit into a headless frame and checks the texts, the buttons
 * and the unit's record after button codes are handled. The fixture builds a small world around
 * one unit of squads and howitzers in hex 40, 40. Show names the unit, opens the panel and draws
 * it; Click runs the handler and draws again, because the buttons on offer follow the unit's
 * orders. A map pick never waits for a player: the notices object answers it through a callback
 * that a test can set. The base art test stands apart and needs only the preferences.
 */
#include "screens/units/ground_unit_detail.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/engine_startup.h"
#include "engine/panel.h"
#include "engine/surface.h"
#include "screens/list_panel_state.h"
#include "screens/units/ground_unit_list.h"
#include "shell/screen_notices.h"
#include "tests/screens/screen_test_kit.h"
#include "tests/support/headless_display.h"
#include "tests/support/screen_panel_notices.h"
#include "tests/support/world_builder.h"
#include "world/device.h"
#include "world/dice.h"
#include "world/display_names.h"
#include "world/game_sides.h"
#include "world/ground_group_orders.h"
#include "world/leader.h"
#include "world/location.h"
#include "world/player_notices.h"
#include "world/preferences.h"
#include "world/selection.h"

namespace {

// The screens' own panel stack, with the message boxes and the nested map picks recorded.
class PanelNotices final : public ScreenPanelNotices {
 public:
  // Stands in for the nested map pick. It notes the pick mode in force at the time of the call,
  // lets the test write an objective into the unit as a player's click would, and returns at once,
  // so the handler goes on with whatever the callback left.
  bool RunOrdersPhase() override {
    pickModes.push_back(gMapPickMode);
    if (onPick) onPick();
    return true;
  }

  std::vector<int32_t> pickModes;
  // Left empty, a pick changes nothing in the unit's row.
  std::function<void()> onPick;
};

uint32_t GreyButton(int32_t, int32_t) { return 0x707070; }

// A name of all 20 characters has no terminator; the bytes behind it must never show.
void GiveFullLengthName(Location& row, const char (&name)[21]) {
  // The parameter takes a literal of exactly 20 letters plus its terminator. Copying sizeof
  // row.name bytes leaves the terminator out, so a reader that looks for one runs on into the
  // bytes filled below.
  std::memcpy(row.name, name, sizeof row.name);
  std::memset(row.reserved20, 'Z', sizeof row.reserved20);
}

constexpr int16_t SQUAD = 300;    // a line squad (type 23, anti-soft 12): infantry that can assault
constexpr int16_t TANK = 2;       // type 22 (AFV)
constexpr int16_t HOWITZER = 3;   // type 19 (army weapon)
constexpr int16_t FORTRESS = 4;   // type 19, load weight 9999: a fixed installation
constexpr int16_t UNIT = 1000;
constexpr int16_t ENEMY = 1500;

// Each test starts from a unit with 90 ready and 10 disabled squads in slot 0 and 12 howitzers in
// slot 1, with no enemy in its hex. The expected totals in the tests are worked out from these
// counts and the device weights.
class GroundUnitDetailTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kit_ = std::make_unique<ScreenTestKit>(GreyButton);
    ResetWorld();
    gAiActingSide = 0;
    gViewingSide = 0;
    // The devices are defined before the unit receives them. The last argument is the weight per
    // piece that the troop totals multiply: 10 for a squad, 20 for a howitzer.
    DefineDevice(SQUAD, 23, 10).antiSoft = 12;
    DefineDevice(TANK, 22, 40);
    DefineDevice(HOWITZER, 19, 20);
    DefineDevice(FORTRESS, 19, 9999);
    AddPanel(GROUND_UNIT_DETAIL_PANEL, DrawGroundUnitDetailScreen, nullptr, nullptr, 110);
    SetPanelPosition(GROUND_UNIT_DETAIL_PANEL, 156, 184);
    SetPanelSize(GROUND_UNIT_DETAIL_PANEL, 712, 348);
    gShowUnitToe = 0;
    PlaceGroundUnit(UNIT, 40, 40, 0);
    SetUnitElements(UNIT, 0, SQUAD, 90, 10);
    SetUnitElements(UNIT, 1, HOWITZER, 12);
  }
  void TearDown() override {
    // These are globals that would otherwise carry over into the next test.
    gMessageBoxUp = 0;
    gMapPickMode = 0;
    gPanelUnit = 0;
    gSelectedUnit = 0;
    kit_.reset();
  }

  // The unit is named before the panel opens, because opening already works on it: that is when a
  // unit without a commander receives one.
  static void Show(int16_t unit) {
    gPanelUnit = unit;
    OpenScreenPanel(GROUND_UNIT_DETAIL_PANEL);
    Draw();
  }
  static void Draw() {
    // Clearing the buttons first means that a later FindShownButton finds just what this drawing
    // put up, not a button left from the drawing before.
    RemoveButtons(0, -1);
    DrawGroundUnitDetailScreen(FindPanelIndex(GROUND_UNIT_DETAIL_PANEL), 1);
  }
  // The length is bounded at 20 because a full name has no terminator.
  static std::string Name(int16_t id) { return std::string(gLocations[id].name, strnlen(gLocations[id].name, 20)); }
  // Clicks a button of the panel, then draws it again as the next frame would.
  static void Click(int32_t code) {
    HandleGroundUnitDetailScreen(code);
    Draw();
  }
  // Puts a unit of side 1 in the hex of UNIT, the condition under which attacks are real orders.
  // Tests call it before Show.
  static void PlaceEnemyInHex() { PlaceGroundUnit(ENEMY, 40, 40, 1); }

  std::unique_ptr<ScreenTestKit> kit_;
  PanelNotices notices_;
};

TEST_F(GroundUnitDetailTest, ThePanelShowsTheUnitsStrengthCompositionAndDevices) {
  TextCapture capture;
  Show(UNIT);
  // 90 of 100 squads and 12 of 12 guns ready: 102 / 112 ready, all of the TOE there.
  EXPECT_TRUE(capture.Contains("This unit is composed of:"));
  EXPECT_TRUE(capture.Contains("Infantry: 950")) << "90 x 10 ready, 10 x 5 disabled";
  EXPECT_TRUE(capture.Contains("Guns: 12"));
  // The howitzers make up this figure: 12 guns x weight 20 = 240.
  EXPECT_TRUE(capture.Contains("Other Troops: 240"));
  EXPECT_TRUE(capture.Contains("(10)"));
  EXPECT_TRUE(capture.Contains("x  90"));
  EXPECT_TRUE(capture.Contains("Load Cost AP:"));
  EXPECT_FALSE(capture.Contains("Staff Officer")) << "opening the panel gives the unit its commander";
  // Of 112 pieces 102 are ready, and 102 x 100 / 112 = 91.07 is shown as 91. The disabled squads
  // still count as present, so the second figure is 112 of 112, or 100.
  bool header = false;
  for (const CapturedText& t : capture.Texts())
    if (t.text.find("(91/100)") != std::string::npos) header = true;
  EXPECT_TRUE(header) << "ready and whole percentages of the TOE";
  // Without an enemy only the defensive stance is an order; the attacks are grey.
  EXPECT_NE(FindShownButton(3), nullptr);
  EXPECT_EQ(FindShownButton(5), nullptr);
  EXPECT_EQ(FindShownButton(8), nullptr);
  const Button* march = FindShownButton(2);
  ASSERT_NE(march, nullptr) << "a mobile unit may march";
  // Button positions are in display coordinates, so the panel's own x of 156 is added to the
  // offset of 540 within it.
  EXPECT_EQ(march->x, 156 + 540) << "in the column of the march block's texts";
}

// Ids on both sides of 4000 are tried with the same type and hqKind: 3999 reads as an army
// headquarters, 4000 by its plain type name. A unit with a parent, 4001, drops the pair of
// percentages. No elements are set here, and the pair then reads 0/0.
TEST_F(GroundUnitDetailTest, HeadquartersAndSubUnitHeadersFollowTheirIdAndParent) {
  struct Case {
    int16_t id;
    int16_t parent;
    std::string tail;
  };
  const std::string hq = LocationTypeName(LOC_TYPE_HQ);
  const Case cases[] = {
      {3999, 0, ", Army HQ (0/0)"},
      {4000, 0, ", " + hq + " (0/0)"},
      {4001, UNIT, ", " + hq},
  };
  for (const Case& c : cases) {
    Location& row = PlaceGroundUnit(c.id, 50, 50, 0, LOC_TYPE_HQ);
    row.hqKind = 2;
    row.parentUnit = c.parent;
    TextCapture capture;
    Show(c.id);
    std::string header;
    for (const CapturedText& t : capture.Texts())
      if (t.text.rfind(Name(c.id), 0) == 0) header = t.text;
    // This must stop the test on a short header: the sizes are unsigned, so the subtraction in the
    // next line would wrap round and substr would throw.
    ASSERT_GE(header.size(), c.tail.size()) << c.id;
    EXPECT_EQ(header.substr(header.size() - c.tail.size()), c.tail) << header;
  }
}

// The same fortress is tried in slot 2 and then in slot 15. Slots count from 0, so 15 is the
// sixteenth and lies just past the range that decides whether the unit can move.
TEST_F(GroundUnitDetailTest, AFixedInstallationInTheFirstFifteenSlotsMakesTheUnitStatic) {
  SetUnitElements(UNIT, 2, FORTRESS, 1);
  {
    TextCapture capture;
    Show(UNIT);
    EXPECT_TRUE(capture.Contains("Static"));
    EXPECT_TRUE(capture.Contains(std::string(gDevices[FORTRESS].name) + "*")) << "a fixed device is starred";
    EXPECT_EQ(FindShownButton(2), nullptr) << "no march order";
  }
  // Clearing the device number empties slot 2, so that slot 15 is the only place left with a
  // fortress.
  gLocations[UNIT].devices[2] = 0;
  SetUnitElements(UNIT, 15, FORTRESS, 1);
  TextCapture capture;
  Show(UNIT);
  EXPECT_FALSE(capture.Contains("Static"));
  EXPECT_NE(FindShownButton(2), nullptr);
}

TEST_F(GroundUnitDetailTest, ANewMarchObjectiveResetsProgressOnlyWhenTheHexChanges) {
  Location& row = gLocations[UNIT];
  struct Case {
    int16_t pickX;
    int16_t pickY;
    int16_t progressAfter;
  };
  // The unit already marches to 45, 41. Picking that hex again keeps its progress of 30, while 46,
  // 41 sets it to 0. Both picks end the attack stance and the pursuit.
  for (const Case c : {Case{45, 41, 30}, Case{46, 41, 0}}) {
    // The whole starting state is written again in each round, since the click in the round before
    // has changed it.
    row.destX = 45;
    row.destY = 41;
    row.movePoints = 30;
    row.stance = 2;
    row.pursuit = 1;
    notices_.onPick = [&] {
      row.destX = c.pickX;
      row.destY = c.pickY;
    };
    Show(UNIT);
    Click(2);
    // Mode 11 is in force during the pick; once the click has been handled the mode is 3.
    EXPECT_EQ(notices_.pickModes.back(), 11);
    EXPECT_EQ(row.movePoints, c.progressAfter) << c.pickX;
    EXPECT_EQ(row.stance, 0);
    EXPECT_EQ(row.pursuit, 0);
    EXPECT_EQ(gMapPickMode, 3);
  }
}

TEST_F(GroundUnitDetailTest, ARefusedMarchPickKeepsTheMarchTheUnitHad) {
  Location& row = gLocations[UNIT];
  row.destX = 45;
  row.destY = 41;
  row.destination = 320;
  row.movePoints = 30;
  row.stance = 2;
  // The pick refuses the hex (it shows its reason) and leaves no objective.
  notices_.onPick = [&] {
    row.destX = 0;
    row.destY = 0;
  };
  Show(UNIT);
  Click(2);
  // The callback zeroed the objective, so these values can only come from what the handler kept
  // before the pick and put back after it.
  EXPECT_EQ(row.destX, 45);
  EXPECT_EQ(row.destY, 41);
  EXPECT_EQ(row.destination, 320);
  EXPECT_EQ(row.movePoints, 30);
  EXPECT_EQ(row.stance, 2) << "nothing was ordered";
}

TEST_F(GroundUnitDetailTest, FullLengthNamesShowWholeAndNothingBehindThem) {
  constexpr int16_t DESTINATION = 320;
  GiveFullLengthName(PlaceBase(DESTINATION, 45, 41, 0), "Port Moresby Harbour");
  Location& row = gLocations[UNIT];
  GiveFullLengthName(row, "First Shock Brigades");
  row.destX = 45;
  row.destY = 41;
  row.heading = 1;
  // With a base as destination the line shows the base's name. With 0 it falls back to the heading
  // and the unit's own name, so both full-length names pass through the formatting.
  for (const int16_t destination : {DESTINATION, int16_t{0}}) {
    row.destination = destination;
    TextCapture capture;
    Show(UNIT);
    const std::string line = destination != 0 ? "Port Moresby Harbour" : "SE of First Shock Brigades";
    EXPECT_TRUE(capture.Contains(line)) << destination;
  }
  // The loop ended with destination 0, so the base is set again for the two messages below.
  row.destination = DESTINATION;
  Click(7);
  Click(17);
  // The whole vector is compared, so a further box or another order of the two would fail as well.
  EXPECT_EQ(notices_.boxes, (std::vector<std::string>{"All units in this hex will march to Port Moresby Harbour",
                                                      "All units in this hex will follow First Shock Brigades to "
                                                      "Port Moresby Harbour"}));
}

TEST(ScenarioBaseArtTest, EachBaseOptionPicksItsBasesPictureOrTheStockOne) {
  struct Case {
    int32_t which;
    int32_t base;
    int32_t image;
  };
  // Preferences are global and no fixture resets them here, so the copy is put back at the end.
  const Preferences kept = gPreferences;
  for (const Case c : {Case{0, 226, 232350}, Case{0, 202, 232600}, Case{0, 269, 232700}, Case{0, 344, 232700},
                       Case{1, 269, 232300}, Case{1, 370, 232500}, Case{7, 284, 232650}, Case{1, 202, 232400}}) {
    // Option 0 is matched with homeBaseB, the other options with homeBaseA, and the unused one is
    // zeroed so that reading the wrong field shows. Base 202 gives 232600 under option 0 but
    // 232400 under option 1, so the option counts as well as the base.
    gPreferences.homeBaseB = c.which == 0 ? c.base : 0;
    gPreferences.homeBaseA = c.which == 0 ? 0 : c.base;
    EXPECT_EQ(GetScenarioBaseArtId(c.which), c.image) << c.which << " " << c.base;
  }
  gPreferences = kept;
}

TEST_F(GroundUnitDetailTest, AttackOrdersSetTheStanceAndShockKeepsPursuit) {
  PlaceEnemyInHex();
  Location& row = gLocations[UNIT];
  row.pursuit = 1;
  row.destX = 44;
  row.destY = 44;
  Show(UNIT);
  Click(6);
  EXPECT_EQ(row.stance, 3);
  EXPECT_EQ(row.pursuit, 1) << "a shock attack keeps the pursuit order";
  // An attack order drops the march objective.
  EXPECT_EQ(row.destX, 0);
  ASSERT_NE(FindShownButton(34), nullptr) << "pursuit is offered in shock mode";
  Click(5);
  EXPECT_EQ(row.stance, 2);
  EXPECT_EQ(row.pursuit, 0) << "a deliberate attack ends it";
  // The unit stands in stance 2 after the click before, so the 0 below is a real change made by
  // this pick.
  Click(12);
  EXPECT_EQ(notices_.pickModes.back(), 19);
  EXPECT_EQ(row.stance, 0) << "picking a future objective returns to defence";
}

// The three other units cover the three outcomes: the squads of 1003 take over the shock stance
// and the pursuit flag, 1001 has guns but no squads and gets stance 1, and 1002 has neither and
// keeps stance 0.
TEST_F(GroundUnitDetailTest, SetAllToAttackInShockModeFallsBackToBombardmentByGuns) {
  PlaceEnemyInHex();
  const int16_t gunsOnly = 1001, neither = 1002, infantry = 1003;
  PlaceGroundUnit(gunsOnly, 40, 40, 0).guns = 4;
  PlaceGroundUnit(neither, 40, 40, 0).stance = 0;
  PlaceGroundUnit(infantry, 40, 40, 0);
  SetUnitElements(infantry, 0, SQUAD, 50);
  Location& row = gLocations[UNIT];
  row.stance = 3;
  row.pursuit = 1;
  Show(UNIT);
  Click(8);
  EXPECT_EQ(gLocations[infantry].stance, 3);
  EXPECT_EQ(gLocations[infantry].pursuit, 1);
  EXPECT_EQ(gLocations[gunsOnly].stance, 1);
  EXPECT_EQ(gLocations[neither].stance, 0);
  // The test has to stop here if no box came up, since back() on an empty vector is undefined.
  ASSERT_FALSE(notices_.boxes.empty());
  EXPECT_EQ(notices_.boxes.back(), "All combat units in this hex will make a Shock attack");
}

// The unit still holds its squads and howitzers, yet the totals read 0 to the viewer. The lines
// themselves stay on the panel.
TEST_F(GroundUnitDetailTest, AUnitOfTheOtherSideShowsNoDevicesAndNoComposition) {
  Location& row = gLocations[UNIT];
  row.side = 1;
  TextCapture capture;
  Show(UNIT);
  EXPECT_FALSE(capture.Contains("This unit is composed of:"));
  EXPECT_TRUE(capture.Contains("Infantry: 0"));
  EXPECT_TRUE(capture.Contains("Guns: 0"));
}

TEST_F(GroundUnitDetailTest, DrawingChangesNoRecordAndDrawsFromNoGameGenerator) {
  PlaceEnemyInHex();
  gLocations[UNIT].leader = 0;
  Show(UNIT);
  // The commander comes when the panel opens, not with a drawing.
  EXPECT_NE(gLocations[UNIT].leader, 0);
  gLocations[UNIT].unitType = 150;  // a type past the name table is shown as none, not reset
  // The copy is taken after Show, because opening the panel may write to the record; from here on
  // the bytes of the whole location table must stay the same.
  std::vector<Location> before(gLocations, gLocations + MAX_LOCATIONS);
  // The counter below is asked for the combat and dice draws; the third generator is compared by
  // its own count.
  const uint64_t third = gRandom3.GetDrawCount();
  RandomDrawCounter draws;
  Draw();
  Draw();
  EXPECT_EQ(draws.CombatDraws(), 0u);
  EXPECT_EQ(draws.DiceDraws(), 0u);
  EXPECT_EQ(gRandom3.GetDrawCount(), third);
  EXPECT_EQ(std::memcmp(before.data(), gLocations, sizeof(Location) * MAX_LOCATIONS), 0);
  Click(35);
  EXPECT_EQ(gShowUnitToe, 1);

  // A piece of a divided unit: its panel asks whether the pieces can be rebuilt, and an
  // empty slot of one piece naming another device than the other's stays as it is.
  Location& parent = PlaceGroundUnit(900, 40, 40, 0);
  // The link is set in both directions: the parent lists its pieces and each piece names its
  // parent.
  parent.subUnits[0] = 3500;
  parent.subUnits[1] = 3501;
  for (int16_t piece : {3500, 3501}) {
    PlaceGroundUnit(piece, 40, 40, 0);
    gLocations[piece].parentUnit = 900;
    SetUnitElements(piece, 0, SQUAD, 10);
  }
  // Slot 5 names a tank with a count of 0 here and a howitzer with a count of 2 in the other
  // piece. A rebuild check that merged the slots in place would overwrite the tank, which the
  // device check below would show.
  SetUnitElements(3500, 5, TANK, 0);
  SetUnitElements(3501, 5, HOWITZER, 2);
  Show(3500);
  ASSERT_NE(FindShownButtonByLabel("Rebuild Unit"), nullptr);
  before.assign(gLocations, gLocations + MAX_LOCATIONS);
  Draw();
  EXPECT_EQ(gLocations[3500].devices[5], TANK);
  EXPECT_EQ(std::memcmp(before.data(), gLocations, sizeof(Location) * MAX_LOCATIONS), 0);
}

// One click sets two flags, the list's own and its entry in the shared filter table. Closing the
// panels has to clear both, or the next list would open still filtered.
TEST_F(GroundUnitDetailTest, SameHqUnitsSetTheGroundListsFlagsUntilEveryPanelCloses) {
  Show(UNIT);
  Click(36);
  EXPECT_EQ(gUnitListSameHq, 1);
  EXPECT_EQ(gListSameHqFilter[GROUND_LIST_SAME_HQ], 1);
  CloseAllScreenPanels();
  EXPECT_EQ(gUnitListSameHq, 0);
  EXPECT_EQ(gListSameHqFilter[GROUND_LIST_SAME_HQ], 0);
}

TEST_F(GroundUnitDetailTest, ThePanelForAReviewer) {
  PlaceEnemyInHex();
  Location& row = gLocations[UNIT];
  row.destX = 44;
  row.destY = 42;
  row.supply = 300;
  row.suppliesRequired = 450;
  row.experience = 55;
  row.morale = 70;
  HandleGroundUnitDetailScreen(0);
  // Paints a plain background before the panel is drawn, so that the saved picture shows where the
  // panel ends.
  FillRectangle(nullptr, 0x202830);
  Show(UNIT);
  EXPECT_TRUE(WriteShownFrame(ArtifactPath("ground_unit_detail.png")));
}

}  // namespace
