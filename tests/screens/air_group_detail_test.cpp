/*
 * Drives the air group detail panel without a player: a fixture builds a small world, opens the
 * panel on one group, and the tests read the captured texts, the shown buttons and the group
 * records. Orders go straight to HandleAirGroupDetailScreen as numeric codes and act on
 * gPanelAirGroup, which Open sets by way of gSelectedAirGroup and several tests write directly.
 * Event lines, message boxes and yes/no questions land in a recording notices object. The world is
 * global state, so SetUp resets it, and the tables of orders land their group afresh for each
 * case.
 */
#include "screens/units/air_group_detail.h"
#include "screens/airnaval/screen_conventions.h"
#include "screens/screen_layout.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/engine_startup.h"
#include "engine/font.h"
#include "engine/panel.h"
#include "engine/surface.h"
#include "screens/units/air_group_orders.h"
#include "shell/screen_notices.h"
#include "tests/screens/screen_test_kit.h"
#include "tests/support/headless_display.h"
#include "tests/support/screen_panel_notices.h"
#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "world/air_group.h"
#include "world/air_missions.h"
#include "world/campaign_state.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/hq_codes.h"
#include "world/location.h"
#include "world/pilot_plane.h"
#include "world/player_notices.h"
#include "world/selection.h"
#include "world/side_panel_pages.h"
#include "world/ship.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

// The screens' panel stack, with the messages and questions of the panel recorded.
class PanelNotices final : public ScreenPanelNotices {
 public:
  // Keeps the formatted wording and drops the two numbers in front of it, so a test can compare
  // what was said but not those arguments.
  void ShowEventMessage(int16_t, int32_t, const char* format, FormatArgs args) override {
    events.push_back(NoticeText(format, args));
  }
  // One reply serves whatever is asked. It is yes until a test writes 0 to answer, and the
  // question's text is not kept.
  int32_t AskYesNo(const char*, FormatArgs) override { return answer; }
  // Calls the base version first, because overriding it would otherwise cut off the base's own
  // handling of the box. One wait flag is then added per call, so waits[0] belongs to the first
  // box.
  void ShowMessageBox(bool wait, const char* format, FormatArgs args) override {
    ScreenPanelNotices::ShowMessageBox(wait, format, args);
    waits.push_back(wait);
  }

  std::vector<std::string> events;
  std::vector<bool> waits;
  int32_t answer = 1;
};

uint32_t GreyButton(int32_t, int32_t) { return 0x707070; }

// While it lives the panel draws with the font whose ink the text colours set, so a
// capture sees grey and highlighted texts.
class InkedFont {
 public:
  // The ASSERT_ macros cannot be used in a constructor, so a font that fails to build is reported
  // and the set-up still runs on. SetCurrentFont hands back the font that was in use, which the
  // destructor needs.
  InkedFont() {
    EXPECT_TRUE(BuildBitmapFont(&gFont1, "MS Sans Serif", 13, 400, 0));
    previous_ = SetCurrentFont(&gFont1);
  }
  // The old font goes back before the surfaces are released, so that the current font is not left
  // pointing at released surfaces.
  ~InkedFont() {
    SetCurrentFont(previous_);
    ReleaseFontSurfaces(&gFont1);
  }

 private:
  BitmapFont* previous_ = nullptr;
};

// The ink of the first text drawn as `text`; 0 when none was.
uint32_t InkOf(const TextCapture& capture, const std::string& text) {
  // The match is exact and the first one wins, so a later drawing of the same text in another
  // colour is not noticed. Use a fresh capture to see the ink after a change.
  for (const CapturedText& t : capture.Texts())
    if (t.text == text) return t.colour;
  return 0;
}

// These ids index separate tables: BASE and HQ_BASE go into gLocations, ZERO, BETTY and TOPSY into
// gAircraftTypes, GROUP into gAirGroups and CARRIER into gShips. Tests take GROUP + 1 and upwards
// for further groups.
constexpr int16_t BASE = 300;
constexpr int16_t HQ_BASE = 310;
constexpr int16_t ZERO = 1;
constexpr int16_t BETTY = 2;
constexpr int16_t TOPSY = 3;
constexpr int16_t GROUP = 10;
constexpr int16_t CARRIER_CLASS = 1;
constexpr int16_t CARRIER = 20;

// Every test starts on turn 30 with side 0 giving orders and viewing, and with GROUP holding three
// Zeros at BASE, a base at (40, 40) with 50000 supply.
class AirGroupDetailTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kit_ = std::make_unique<ScreenTestKit>(GreyButton);
    // Both resets come before anything is placed, since they would wipe the base, the types and
    // the group set up below.
    ResetWorld();
    ResetAirWorld();
    gAiActingSide = 0;
    gViewingSide = 0;
    // Upgrades are refused on turn 1, as a test below shows, so the usual turn lies well past it.
    gCampaignState.turn = 30;
    PlaceBase(BASE, 40, 40, 0);
    gLocations[BASE].supply = 50000;
    PlaceAircraftType(ZERO, {.name = "Zero", .kind = KIND_FIGHTER, .range = 30, .upgrade = 0});
    gAircraftTypes[ZERO].maxAltitude = 30000;
    PlaceAircraftType(BETTY, {.name = "Betty", .kind = KIND_LEVEL_BOMBER, .range = 60, .upgrade = 0});
    // This ceiling is lower than the 10000 that Land gives every group, so a test of a bomber's
    // altitude has to set its own starting height.
    gAircraftTypes[BETTY].maxAltitude = 8000;
    PlaceAircraftType(TOPSY, {.name = "Topsy", .kind = KIND_TRANSPORT, .range = 40});
    Land(GROUP, ZERO);
    AddPanel(AIR_GROUP_PANEL, DrawAirGroupDetailScreen, nullptr, nullptr, 110);
    AddPanel(12, nullptr, nullptr, nullptr, 110);
    SetPanelPosition(AIR_GROUP_PANEL, 156, 184);
    SetPanelSize(AIR_GROUP_PANEL, 712, 348);
  }
  // These globals outlive the fixture object, so whatever a test leaves in them would carry over
  // into the next one.
  void TearDown() override {
    gMessageBoxUp = 0;
    gPanelAirGroup = 0;
    gSelectedAirGroup = 0;
    kit_.reset();
  }

  // A Japanese group of the type at the base with ready planes and their pilots.
  static void Land(int16_t id, int16_t type, int16_t location = BASE, int32_t planes = 3) {
    // The override makes 12 the group's maximum while Land seats three planes by default. Both
    // numbers matter below: the heading prints (12), and an upgrade fills the group from three
    // planes to twelve.
    PlaceAirGroup(id, {.name = "Tainan Ku", .side = 0, .type = 1, .aircraftType = static_cast<uint8_t>(type),
                       .nationality = 1, .location = location, .maxPlanesOverride = 12});
    for (int32_t i = 0; i < planes; ++i) SeatPilot(AddGroupPilot(id), AddGroupPlane(id));
    // The counts are written by hand and have to agree with the planes added in the loop. They are
    // stored in single bytes, so planes must not go above 255.
    gAirGroups[id].readyCount = static_cast<uint8_t>(planes);
    gAirGroups[id].totalCount = static_cast<uint8_t>(planes);
    gAirGroups[id].altitude = 10000;
  }

  // A group of the type crated aboard a cargo ship at the base.
  static void Crate(int16_t id, int16_t type) {
    // The cargo ship takes the CARRIER slot of gShips, so one test cannot have both this ship and
    // a carrier there.
    DefineShipClass(2, 25, 10, 14);
    AddShip(CARRIER, 2, BASE);
    Land(id, type, static_cast<int16_t>(SHIP_ID_BASE + CARRIER));
    // The link runs both ways: the group's location is SHIP_ID_BASE plus the ship's number, and
    // the ship's cargoUnit is SHIP_ID_BASE plus the group's number.
    gShips[CARRIER].cargoUnit = static_cast<int16_t>(SHIP_ID_BASE + id);
  }

  // The panel takes its group from gSelectedAirGroup on opening, so the selection is written
  // first. Opening can also change the record, for example by choosing a commander or replacing a
  // mission; Draw alone is for tests that must avoid this.
  static void Open(int16_t id) {
    gSelectedAirGroup = id;
    OpenScreenPanel(AIR_GROUP_PANEL);
    Draw();
  }
  // The buttons of the drawing before are taken away first. Otherwise FindShownButton could still
  // find one that the new drawing no longer offers.
  static void Draw() {
    RemoveButtons(0, -1);
    DrawAirGroupDetailScreen(FindPanelIndex(AIR_GROUP_PANEL), 1);
  }
  // Returns the live record, not a copy: a write through it changes the world, and a later read
  // sees what a handler did.
  static AirGroup& G(int16_t id = GROUP) { return gAirGroups[id]; }

  // Held by pointer so that SetUp can build the kit and TearDown can end it while notices_ still
  // exists.
  std::unique_ptr<ScreenTestKit> kit_;
  PanelNotices notices_;
};

TEST_F(AirGroupDetailTest, ALandBasedFighterShowsItsDataMissionsAndOrders) {
  TextCapture capture;
  Open(GROUP);
  // strnlen stops at 20 bytes, so a name that fills its field without a terminator is not read
  // beyond it.
  const std::string base(gLocations[BASE].name, strnlen(gLocations[BASE].name, 20));
  EXPECT_TRUE(capture.Contains("Carrier Capable, Based at:  " + base)) << "a Japanese type of the carrier rows";
  EXPECT_TRUE(capture.Contains("Zero - Fighter"));
  EXPECT_TRUE(capture.Contains("Sentai - " + std::string(gNationalityNames[1]) + " (12)"));
  EXPECT_TRUE(capture.Contains("Ready Pilots:"));
  EXPECT_TRUE(capture.Contains("Set All Zeros at this base"));
  EXPECT_TRUE(capture.Contains("Flying Day Operations - Change to Night"));
  EXPECT_TRUE(capture.Contains("Maximum Range(hexes/miles)"));
  // A hex counts as 60 miles, so the Zero's range of 30 hexes prints as 30 * 60 = 1800.
  EXPECT_TRUE(capture.Contains("30 / 1800"));
  // A fighter may sweep: its CAP line and long-range CAP row, and no secondary column.
  EXPECT_TRUE(capture.Contains("CAP Level: 0"));
  EXPECT_TRUE(capture.Contains("Long Range CAP"));
  // A mission's button is 100 plus the mission's number, and the secondary column uses 200 plus
  // it.
  EXPECT_NE(FindShownButton(105), nullptr) << "Sweep";
  EXPECT_NE(FindShownButton(106), nullptr) << "Escort";
  EXPECT_EQ(FindShownButton(107), nullptr) << "a fighter flies no recon";
  EXPECT_EQ(FindShownButton(21), nullptr) << "no task force orders for a land-based group";
  EXPECT_EQ(ScreenTestKit::HintText(106), "Pick Escort");
  EXPECT_EQ(G().leader != 0, true) << "opening the panel chose a commander";
}

TEST_F(AirGroupDetailTest, ACarrierGroupShowsItsShipAndTaskForceOrders) {
  DefineShipClass(CARRIER_CLASS, 1, 20, 30);
  AddShip(CARRIER, CARRIER_CLASS, BASE);
  const int16_t tf = FormTaskForce(BASE, {CARRIER});
  std::strncpy(gShips[CARRIER].name, "Akagi", 20);
  Land(GROUP + 1, ZERO, static_cast<int16_t>(SHIP_ID_BASE + CARRIER));
  G(GROUP + 1).homeLocation = static_cast<int16_t>(SHIP_ID_BASE + CARRIER);
  // Starts from no task force, so the one checked at the end must have been selected along the
  // way.
  gSelectedTaskForce = 0;
  TextCapture capture;
  Open(GROUP + 1);
  EXPECT_TRUE(capture.Contains("Carrier Trained, Stationed on:  Akagi"));
  EXPECT_TRUE(capture.Contains("Set All Zeros in this TF"));
  EXPECT_TRUE(capture.Contains("Set TF to group location"));
  EXPECT_EQ(FindShownButton(4), nullptr) << "a ship-based group is not disbanded here";
  // A land-based group aiming at the carrier sees the carrier's task force.
  G().mission = AIR_MISSION_AIRFIELD_ATTACK;
  G().target = static_cast<int16_t>(SHIP_ID_BASE + CARRIER);
  {
    // A second capture is used so that texts from the carrier group's opening cannot satisfy the
    // check below.
    TextCapture targets;
    Open(GROUP);
    // The target stored is the ship, yet the line names its task force. The remainder turns the id
    // into the number shown: 7001 would print as 1.
    EXPECT_TRUE(targets.Contains("Target: Task Force " + std::to_string(tf % 7000) + "  (" +
                                   std::to_string(LocationDistance(BASE, tf)) + ")"));
  }
  // Going to the group's place sends the map's side panel back to its first pages.
  for (int32_t& page : gSidePanelPages) page = 1;
  // The last Open was for GROUP, so the panel is put back on the carrier group by hand. The pages
  // were moved to 1 because a reset to 0 could not be seen from 0.
  gPanelAirGroup = GROUP + 1;
  HandleAirGroupDetailScreen(30);
  EXPECT_EQ(gSelectedTaskForce, tf);
  EXPECT_EQ(gSelectedBase, 0);
  for (int32_t page : gSidePanelPages) EXPECT_EQ(page, 0);
}

TEST_F(AirGroupDetailTest, SovietAndCratedGroupsOfferOnlyWhatTheyMay) {
  // A Soviet group before the Soviet entry trains and nothing else.
  gSovietEntryFlag = 0;
  G().nationality = 13;
  G().mission = AIR_MISSION_ESCORT;
  {
    TextCapture capture;
    Open(GROUP);
    // The Escort set above is overwritten in the record itself, not just hidden on the panel.
    EXPECT_EQ(G().mission, AIR_MISSION_TRAINING) << "opening the panel holds it to training";
    EXPECT_NE(FindShownButton(112), nullptr);
    EXPECT_EQ(FindShownButton(106), nullptr);
    EXPECT_EQ(FindShownButton(40), nullptr) << "no headquarters button";
    EXPECT_TRUE(capture.Contains("Cannot Select Target"));
  }
  // A group crated aboard a cargo ship at a base with an airfield.
  Crate(GROUP + 1, ZERO);
  TextCapture capture;
  Open(GROUP + 1);
  // Besides the missions 105, 106 and 112, the list covers codes for levels, altitude, day or
  // night flying and other orders. None of them may have a button while the group is cargo.
  for (int32_t code : {105, 106, 112, 6, 11, 32, 17, 3, 40}) EXPECT_EQ(FindShownButton(code), nullptr) << code;
  EXPECT_NE(FindShownButton(2), nullptr) << "Transfer to Base stays offered at an airfield";
  EXPECT_EQ(gShips[CARRIER].cargoUnit, SHIP_ID_BASE + GROUP + 1) << "a cargo ship's link is kept";
}

TEST_F(AirGroupDetailTest, CratedSovietAndComputerGroupsShowTheirOrdersWithoutButtons) {
  InkedFont ink;
  // A bomber crated aboard a cargo ship: no target by day, its night rows grey.
  Crate(GROUP + 1, BETTY);
  {
    TextCapture capture;
    Open(GROUP + 1);
    EXPECT_EQ(InkOf(capture, "Target: None"), TEXT_COLOURS[6]);
    EXPECT_EQ(InkOf(capture, "Cannot Select Target"), TEXT_COLOURS[6]);
    // InkOf gives 0 for a text that was not drawn, so this says the row is missing, while
    // TEXT_COLOURS[6] would mean it is there in grey.
    EXPECT_EQ(InkOf(capture, "Airfield Attack"), 0u) << "no day mission rows";
    // Land put the group at 10000, so this exact line would appear if the panel printed an
    // altitude for a crated group.
    EXPECT_FALSE(capture.Contains("Current Altitude: 10000"));
  }
  G(GROUP + 1).nightCapable = 1;
  {
    TextCapture capture;
    // Redrawn without reopening, so the night flag is the one thing that changed between the two
    // captures.
    Draw();
    EXPECT_EQ(InkOf(capture, "Airfield Attack"), TEXT_COLOURS[6]);
    EXPECT_EQ(FindShownButton(101), nullptr);
    EXPECT_TRUE(capture.Contains("Cannot Select Target"));
  }
  // A Soviet bomber held out of the war flies nothing by night.
  gSovietEntryFlag = 0;
  Land(GROUP + 2, BETTY);
  G(GROUP + 2).nationality = 13;
  G(GROUP + 2).nightCapable = 1;
  {
    TextCapture capture;
    Open(GROUP + 2);
    // Unlike the crated bomber, whose night rows are drawn in grey, this group gets no mission
    // rows at all.
    EXPECT_FALSE(capture.Contains("Airfield Attack"));
    EXPECT_EQ(FindShownButton(101), nullptr);
  }
  // A group the computer runs shows every order's text but no button for it.
  gSovietEntryFlag = 1;
  gCampaignState.kamikazeEnabled = 0;
  gCampaignState.kamikazeConversions = 3;
  // Any value but 0 used here leaves the group to the computer; code 34 sets it back to 0, as a
  // later test shows.
  G().computerControl = 2;
  G().mission = AIR_MISSION_AIRFIELD_ATTACK;
  TextCapture capture;
  Open(GROUP);
  EXPECT_TRUE(capture.Contains("Set All Zeros in this hex"));
  EXPECT_TRUE(capture.Contains("Select Target"));
  // Three conversions are left, but InkOf needs the whole text to match, so a line ending in (3)
  // would give 0 and fail.
  EXPECT_EQ(InkOf(capture, "Change to Kamikaze Unit"), TEXT_COLOURS[6]) << "no points shown while not allowed";
  for (int32_t code : {17, 18, 19, 20, 6, 38, 101, 32}) EXPECT_EQ(FindShownButton(code), nullptr) << code;
}

TEST_F(AirGroupDetailTest, ADayTransportMissionSearchesNothingUnlessCrated) {
  InkedFont ink;
  Land(GROUP + 1, TOPSY);
  G(GROUP + 1).mission = AIR_MISSION_SUPPLY_TRANSPORT;
  // Opening the panel writes to the record: this 30 becomes 0 for the transport at the base, while
  // the crated transport below keeps its 30.
  G(GROUP + 1).searchPercent = 30;
  {
    TextCapture capture;
    Open(GROUP + 1);
    EXPECT_EQ(G(GROUP + 1).searchPercent, 0);
    EXPECT_EQ(InkOf(capture, "Nav Search Level: 0"), TEXT_COLOURS[6]);
  }
  Crate(GROUP + 2, TOPSY);
  G(GROUP + 2).mission = AIR_MISSION_SUPPLY_TRANSPORT;
  G(GROUP + 2).searchPercent = 30;
  Open(GROUP + 2);
  EXPECT_EQ(G(GROUP + 2).searchPercent, 30) << "a crated group keeps its orders";
}

TEST_F(AirGroupDetailTest, MissionsPickedOnThePanelLandInTheRecord) {
  Open(GROUP);
  // Codes from 101 set the main mission and codes from 201 the secondary one, each offset by the
  // mission's number.
  HandleAirGroupDetailScreen(104);
  EXPECT_EQ(G().mission, AIR_MISSION_GROUND_ATTACK);
  EXPECT_EQ(G().secondaryMission, 0) << "a fighter's ground attack leaves its secondary alone";
  // A level bomber's Naval Attack keeps Rest as its secondary; a secondary row is taken.
  Land(GROUP + 1, BETTY);
  Open(GROUP + 1);
  HandleAirGroupDetailScreen(103);
  EXPECT_EQ(G(GROUP + 1).mission, AIR_MISSION_NAVAL_ATTACK);
  // Rest in the secondary column and Training as a main mission are one value, 12, so the check
  // for Rest names AIR_MISSION_TRAINING.
  EXPECT_EQ(G(GROUP + 1).secondaryMission, AIR_MISSION_TRAINING);
  HandleAirGroupDetailScreen(201);
  EXPECT_EQ(G(GROUP + 1).secondaryMission, AIR_MISSION_AIRFIELD_ATTACK);
  // City attack without a target chosen (the target screen left unanswered) keeps the
  // old mission.
  kit_->Driver().Then([] { gExitAllWindows = 1; });
  // This call runs the target screen until it closes, so the step that closes it had to be queued
  // beforehand. The flag is lowered again afterwards, or the next screen to open would see it
  // still raised.
  HandleAirGroupDetailScreen(113);
  gExitAllWindows = 0;
  EXPECT_EQ(G(GROUP + 1).mission, AIR_MISSION_NAVAL_ATTACK);
  // Stand down.
  G(GROUP + 1).target = BASE;
  // The target was set just before so that its clearing can be seen.
  HandleAirGroupDetailScreen(33);
  EXPECT_EQ(G(GROUP + 1).mission, AIR_MISSION_TRAINING);
  EXPECT_EQ(G(GROUP + 1).target, 0);
  // Codes beyond the missions are nothing.
  HandleAirGroupDetailScreen(116);
  EXPECT_EQ(G(GROUP + 1).mission, AIR_MISSION_TRAINING);
}

TEST_F(AirGroupDetailTest, LevelsAltitudesAndRangesStepWithinTheirBounds) {
  struct Case {
    int16_t type;
    uint8_t level;
    int32_t code;
    uint8_t wantLevel;
    int16_t wantMission;
    bool targetKept;
  };
  // A level of 101 steps down as if it were 100, giving 90 or 50, and the target goes with it. 5
  // less 10 stops at 0, and 95 plus 10 or 70 plus 50 stops at 100. Reaching 100 turns a fighter to
  // Sweep, while the bomber keeps its Escort.
  const Case cases[] = {
      {ZERO, 101, 9, 90, AIR_MISSION_ESCORT, false},  {ZERO, 101, 49, 50, AIR_MISSION_ESCORT, false},
      {ZERO, 5, 9, 0, AIR_MISSION_ESCORT, true},      {ZERO, 95, 10, 100, AIR_MISSION_SWEEP, true},
      {BETTY, 95, 10, 100, AIR_MISSION_ESCORT, true}, {ZERO, 70, 50, 100, AIR_MISSION_SWEEP, true},
  };
  for (const Case& c : cases) {
    Land(GROUP, c.type);
    G().mission = AIR_MISSION_ESCORT;
    G().searchPercent = c.level;
    G().target = BASE;
    gPanelAirGroup = GROUP;
    HandleAirGroupDetailScreen(c.code);
    EXPECT_EQ(G().searchPercent, c.wantLevel) << int(c.level) << " code " << c.code;
    EXPECT_EQ(G().mission, c.wantMission) << int(c.level) << " code " << c.code;
    EXPECT_EQ(G().target != 0, c.targetKept) << int(c.level) << " code " << c.code;
  }
  struct Altitude {
    int16_t type;
    int16_t start;
    int32_t code;
    int16_t want;
  };
  // Codes 12 and 13 stop at 1000 here, 11 goes straight to 100, and 14 and 16 end at the Betty's
  // ceiling of 8000. Code 45 is the replacements switch and no altitude order, yet handling it
  // rounds 12345 down to 12000.
  const Altitude altitudes[] = {{ZERO, 5500, 12, 1000},  {ZERO, 1500, 13, 1000}, {BETTY, 7300, 14, 8000},
                                {ZERO, 12345, 45, 12000}, {BETTY, 6000, 16, 8000}, {ZERO, 9000, 11, 100}};
  for (const Altitude& a : altitudes) {
    Land(GROUP, a.type);
    G().altitude = a.start;
    gPanelAirGroup = GROUP;
    HandleAirGroupDetailScreen(a.code);
    EXPECT_EQ(G().altitude, a.want) << a.start << " code " << a.code;
  }
  // The range limit stays within a third of the aircraft's range.
  Land(GROUP, ZERO);
  gPanelAirGroup = GROUP;
  // The Zero's range is 30, so the limit is 30 / 3 = 10. Code 43 cannot push it further, and codes
  // 41 and 42 together bring it to 0.
  HandleAirGroupDetailScreen(44);
  EXPECT_EQ(G().strikeRange, 10);
  HandleAirGroupDetailScreen(43);
  EXPECT_EQ(G().strikeRange, 10);
  HandleAirGroupDetailScreen(41);
  HandleAirGroupDetailScreen(42);
  EXPECT_EQ(G().strikeRange, 0);
  // A fighter at level 100 shows long-range CAP, not its Sweep row, as its choice.
  G().searchPercent = 101;
  G().mission = AIR_MISSION_SWEEP;
  TextCapture capture;
  Open(GROUP);
  // The stored level is 101, but the line prints 100.
  EXPECT_TRUE(capture.Contains("CAP Level: 100"));
}

TEST_F(AirGroupDetailTest, DayAndNightOperationsSetEachKindsOrders) {
  Land(GROUP, BETTY);
  Open(GROUP);
  // The same code switches both ways and replaces the orders each time: Airfield Attack with no
  // search for a bomber by night, Naval Attack with Training as its secondary by day.
  HandleAirGroupDetailScreen(32);
  EXPECT_EQ(G().nightCapable, 1);
  EXPECT_EQ(G().mission, AIR_MISSION_AIRFIELD_ATTACK);
  EXPECT_EQ(G().searchPercent, 0);
  HandleAirGroupDetailScreen(32);
  EXPECT_EQ(G().nightCapable, 0);
  EXPECT_EQ(G().mission, AIR_MISSION_NAVAL_ATTACK);
  EXPECT_EQ(G().secondaryMission, AIR_MISSION_TRAINING);
  // A transport flies by day only: no button.
  Land(GROUP + 1, TOPSY);
  TextCapture capture;
  Open(GROUP + 1);
  EXPECT_TRUE(capture.Contains("Flying Day Operations"));
  EXPECT_EQ(FindShownButton(32), nullptr);
}

TEST_F(AirGroupDetailTest, AJapaneseGroupTurnsKamikazeWhilePointsLast) {
  gCampaignState.kamikazeEnabled = 1;
  // Set above the limit on purpose: opening the panel cuts 9 to 7 in the campaign state itself,
  // not only in the text.
  gCampaignState.kamikazeConversions = 9;
  {
    TextCapture capture;
    Open(GROUP);
    EXPECT_TRUE(capture.Contains("Change to Kamikaze Unit (7)")) << "points shown at most 7";
    EXPECT_EQ(gCampaignState.kamikazeConversions, 7) << "and held there";
  }
  notices_.answer = 0;
  HandleAirGroupDetailScreen(38);
  EXPECT_EQ(G().kamikaze, 0) << "the player said no";
  notices_.answer = 1;
  G().target = BASE;
  HandleAirGroupDetailScreen(38);
  EXPECT_EQ(G().kamikaze, 1);
  EXPECT_EQ(G().mission, AIR_MISSION_KAMIKAZE);
  EXPECT_EQ(G().target, 0);
  // The conversion that went through cost one point, 7 - 1 = 6. The question answered with no cost
  // nothing.
  EXPECT_EQ(gCampaignState.kamikazeConversions, 6);
  {
    // At a level of 100 the kamikaze fighter still shows its mission, and no CAP level.
    InkedFont ink;
    G().searchPercent = 100;
    TextCapture capture;
    Draw();
    EXPECT_EQ(InkOf(capture, "Kamikaze"), TEXT_COLOURS[2]);
    // Looks inside each text, so the check holds whatever number would follow the words.
    for (const CapturedText& t : capture.Texts()) EXPECT_EQ(t.text.find("CAP Level"), std::string::npos) << t.text;
    EXPECT_TRUE(capture.Contains("Kamikaze Unit!"));
    EXPECT_TRUE(capture.Contains("Target: None"));
    EXPECT_TRUE(capture.Contains("Cannot Select Target"));
    EXPECT_NE(FindShownButton(112), nullptr) << "Training";
    EXPECT_NE(FindShownButton(114), nullptr) << "Kamikaze";
    EXPECT_EQ(FindShownButton(106), nullptr) << "no other mission";
    EXPECT_EQ(FindShownButton(29), nullptr) << "a kamikaze group flies no CAP";
  }
  // The Allied player never sees the line.
  gAiActingSide = 1;
  gViewingSide = 1;
  Land(GROUP + 1, ZERO);
  // Kamikaze units are still enabled with six points left, so only the change of side can explain
  // that the line is gone.
  G(GROUP + 1).side = 1;
  TextCapture capture;
  Open(GROUP + 1);
  for (const CapturedText& t : capture.Texts()) EXPECT_EQ(t.text.find("Kamikaze"), std::string::npos) << t.text;
}

TEST_F(AirGroupDetailTest, RecombiningGroupsThatCannotBeJoinedLeavesAnEventLine) {
  Open(GROUP);
  // This refusal comes as an event line, not as a message box, so it is read from events.
  HandleAirGroupDetailScreen(37);
  ASSERT_EQ(notices_.events.size(), 1u);
  EXPECT_EQ(notices_.events[0], "Cannot recombine groups with different aircraft");
  EXPECT_EQ(gPanelAirGroup, GROUP);
}

TEST_F(AirGroupDetailTest, UpgradeRefusalsTellWhyAndChangeNothing) {
  struct Case {
    const char* why;
    std::function<void()> arrange;
    int16_t group;
  };
  // Each case breaks one condition of an upgrade that would otherwise go through. The numbers sit
  // just on the wrong side: a supply of 100 is below the cost of 12 * 30 = 360, and a pool of 11
  // is one short of twelve planes.
  const Case cases[] = {
      {"Cannot upgrade on turn one", [] { gCampaignState.turn = 1; }, GROUP},
      {"Group has no upgrade path", [] { G().upgradeType = 0; }, GROUP},
      {"Group cannot upgrade to same type", [] { G().upgradeType = ZERO; }, GROUP},
      {"Group cannot upgrade until arrival on map", [] { G().arrivalTurn = 3; }, GROUP},
      {"Cannot upgrade sub-group", [] { Land(2400, ZERO); G(2400).upgradeType = BETTY; }, 2400},
      {"Must be at a base to upgrade", [] { G().locationId = 0; }, GROUP},
      {"Not enough supply at base or at HQ", [] { gLocations[BASE].supply = 100; }, GROUP},
      {"Not enough planes in pool", [] { gCampaignState.aircraftPool[BETTY][0] = 11; }, GROUP},
  };
  for (const Case& c : cases) {
    // Land and the assignments after it restore a group fit to upgrade, undoing what the case
    // before arranged.
    Land(GROUP, ZERO);
    G().upgradeType = BETTY;
    gCampaignState.turn = 30;
    gLocations[BASE].supply = 50000;
    gCampaignState.aircraftPool[BETTY][0] = 40;
    c.arrange();
    notices_.boxes.clear();
    gPanelAirGroup = c.group;
    // Copied after arrange has run, so the comparison shows only what CheckAirGroupUpgrade wrote.
    // It covers the whole record byte for byte.
    const AirGroup before = G(c.group);
    CheckAirGroupUpgrade();
    ASSERT_EQ(notices_.boxes.size(), 1u) << c.why;
    EXPECT_EQ(notices_.boxes[0], c.why);
    EXPECT_EQ(std::memcmp(&before, &G(c.group), sizeof(AirGroup)), 0) << c.why;
  }
}

TEST_F(AirGroupDetailTest, UpgradeNowExchangesThePlanesAgainstThePoolAndPaysInSupply) {
  // After the exchange, the group's next type comes from the new type's own upgrade field, which
  // is why the Topsy is expected at the end.
  gAircraftTypes[BETTY].upgrade = TOPSY;
  G().upgradeType = BETTY;
  G().mission = AIR_MISSION_ESCORT;
  G().strikeRange = 10;
  gCampaignState.aircraftPool[BETTY][0] = 40;
  // A row of the sub-group rows left without planes or place is freed by the upgrade.
  constexpr int16_t EMPTY_ROW = 2450;
  gAirGroups[EMPTY_ROW].aircraftType = G().aircraftType;
  gAirGroups[EMPTY_ROW].parentGroup = 999;
  Open(GROUP);
  HandleAirGroupDetailScreen(47);
  EXPECT_EQ(gAirGroups[EMPTY_ROW].aircraftType, 0);
  EXPECT_EQ(gAirGroups[EMPTY_ROW].parentGroup, 0);
  EXPECT_TRUE(notices_.boxes.empty());
  EXPECT_EQ(G().aircraftType, BETTY);
  EXPECT_EQ(G().mission, AIR_MISSION_AIRFIELD_ATTACK) << "the new kind's default mission";
  // The group is filled to its maximum of 12, not just to the three planes it had. The pool goes
  // from 40 to 28, and supply falls by 12 * 30 = 360.
  EXPECT_EQ(G().totalCount, 12);
  EXPECT_EQ(G().damagedCount, 12) << "new planes arrive under repair";
  EXPECT_EQ(gCampaignState.aircraftPool[BETTY][0], 28);
  EXPECT_EQ(gLocations[BASE].supply, 50000 - 12 * 30);
  EXPECT_EQ(G().upgradeType, TOPSY);
}

TEST_F(AirGroupDetailTest, AnUpgradeShortOfSupplyIsPaidByTheHeadquartersBaseWithinReach) {
  G().upgradeType = BETTY;
  gCampaignState.aircraftPool[BETTY][0] = 40;
  // Below the 360 that twelve planes cost, so the base cannot pay and the headquarters has to be
  // tried.
  gLocations[BASE].supply = 100;
  PlaceHeadquarters(5, 140, 140, 0, HQ_KIND_COMMAND, 10);
  gLocations[5].hq = 5;
  gLocations[BASE].hq = 5;
  PlaceBase(HQ_BASE, 140, 140, 0);
  gLocations[HQ_BASE].supply = 50000;
  gPanelAirGroup = GROUP;
  CheckAirGroupUpgrade();
  ASSERT_EQ(notices_.boxes.size(), 1u);
  EXPECT_EQ(notices_.boxes[0], "Not enough supply at base and HQ too far away");
  EXPECT_EQ(G().aircraftType, ZERO);
  // Moved within the bomber's reach, the headquarters' base pays, plane by plane.
  gLocations[5].x = gLocations[HQ_BASE].x = 44;
  gLocations[5].y = gLocations[HQ_BASE].y = 40;
  notices_.boxes.clear();
  CheckAirGroupUpgrade();
  EXPECT_TRUE(notices_.boxes.empty());
  EXPECT_EQ(G().aircraftType, BETTY);
  EXPECT_EQ(gLocations[HQ_BASE].supply, 50000 - 12 * 30);
  EXPECT_EQ(gLocations[BASE].supply, 100);
}

TEST_F(AirGroupDetailTest, AnUpgradeOutOfPlaneSlotsKeepsWhatItGotAndWaitsForThePlayer) {
  G().upgradeType = BETTY;
  gCampaignState.aircraftPool[BETTY][0] = 40;
  // The plane table is full: only the three slots the old planes free are left.
  for (int32_t id = gPlaneCount; id < MAX_PLANES; ++id) {
    // The rows are marked as taken by a group that no test uses. With the count at its maximum and
    // the free list empty, a new plane can go only into a row that an old one gives back.
    gPlane[id].state = 6;
    gPlane[id].aircraftType = ZERO;
    gPlane[id].airGroup = 999;
  }
  gPlaneCount = MAX_PLANES;
  gPlaneFreeHead = 0;
  gPanelAirGroup = GROUP;
  CheckAirGroupUpgrade();
  ASSERT_EQ(notices_.boxes.size(), 1u);
  EXPECT_EQ(notices_.boxes[0], "out of plane slots (12)");
  EXPECT_TRUE(notices_.waits[0]) << "the box stays until the player closes it";
  EXPECT_EQ(G().aircraftType, BETTY);
  // Three planes arrive, one for each row the old Zeros gave up: the pool drops from 40 to 37 and
  // supply by 3 * 30 = 90.
  EXPECT_EQ(G().totalCount, 3);
  EXPECT_EQ(G().damagedCount, 3);
  EXPECT_EQ(gCampaignState.aircraftPool[BETTY][0], 37);
  EXPECT_EQ(gLocations[BASE].supply, 50000 - 3 * 30);
}

TEST_F(AirGroupDetailTest, SimpleOrdersWriteTheirFields) {
  struct Case {
    const char* what;
    int32_t code;
    std::function<void()> arrange;
    std::function<bool()> holds;
  };
  // The last case keeps 12345 unrounded: a code the panel does not know must not even trigger the
  // rounding that known codes bring.
  const Case cases[] = {
      {"long-range CAP", 29, [] {},
       [] { return G().searchPercent == 100 && G().mission == AIR_MISSION_SWEEP; }},
      {"the player takes the group back", 34, [] { G().computerControl = 3; },
       [] { return G().computerControl == 0; }},
      {"replacements off", 45, [] { G().noReplacements = 0; }, [] { return G().noReplacements == 1; }},
      {"replacements on", 45, [] { G().noReplacements = 1; }, [] { return G().noReplacements == 0; }},
      {"upgrades off", 46, [] { G().noUpgrade = 0; }, [] { return G().noUpgrade == 1; }},
      {"upgrades on", 46, [] { G().noUpgrade = 1; }, [] { return G().noUpgrade == 0; }},
      {"a secondary mission keeps the target", 205, [] { G().target = BASE; },
       [] { return G().secondaryMission == 5 && G().target == BASE; }},
      {"secondary Rest drops target and cargo", 212,
       [] {
         G().target = BASE;
         G().missionTarget = 1000;
       },
       [] { return G().secondaryMission == 12 && G().target == 0 && G().missionTarget == 0; }},
      {"an unknown code changes nothing", 39, [] { G().altitude = 12345; },
       [] { return G().altitude == 12345; }},
  };
  for (const Case& c : cases) {
    Land(GROUP, BETTY);
    // Raised from 8000, because the 10000 that Land gives and the 12345 of the last case both lie
    // above the fixture's ceiling.
    gAircraftTypes[BETTY].maxAltitude = 30000;
    c.arrange();
    gPanelAirGroup = GROUP;
    HandleAirGroupDetailScreen(c.code);
    EXPECT_TRUE(c.holds()) << c.what;
  }
}

TEST_F(AirGroupDetailTest, ATroopTransportStepsItsCargoAtHomeOrAtTheTarget) {
  constexpr int16_t TRANSPORT = GROUP + 2;
  Land(TRANSPORT, TOPSY);
  PlaceBase(HQ_BASE, 44, 40, 0);
  DefineDevice(300, 23, 3);
  for (int16_t unit : {1002, 1004, 1010, 1012}) {
    // Units 1002 and 1004 stand at the transport's base, 1010 and 1012 in the hex of HQ_BASE, the
    // later target.
    PlaceGroundUnit(unit, unit < 1010 ? 40 : 44, 40, 0);
    SetUnitElements(unit, 0, 300, 10);
  }
  gPanelAirGroup = TRANSPORT;
  gPanelUnit = 0;
  HandleAirGroupDetailScreen(111);
  EXPECT_EQ(G(TRANSPORT).mission, AIR_MISSION_TROOP_TRANSPORT);
  EXPECT_EQ(G(TRANSPORT).missionTarget, 1002) << "the first carriable unit at home";
  EXPECT_EQ(gPanelUnit, 1002);
  HandleAirGroupDetailScreen(8);
  EXPECT_EQ(G(TRANSPORT).missionTarget, 1004);
  // pickupMode tells where the cargo waits: 0 at the group's own base, 1 at the target.
  EXPECT_EQ(G(TRANSPORT).pickupMode, 0);
  EXPECT_EQ(gPanelUnit, 1004);
  // A unit waiting at the target: the steps run among the target's units and leave the
  // panel's unit as it was.
  G(TRANSPORT).target = HQ_BASE;
  G(TRANSPORT).missionTarget = 1010;
  HandleAirGroupDetailScreen(8);
  EXPECT_EQ(G(TRANSPORT).missionTarget, 1012);
  EXPECT_EQ(G(TRANSPORT).pickupMode, 1);
  HandleAirGroupDetailScreen(7);
  EXPECT_EQ(G(TRANSPORT).missionTarget, 1010);
  EXPECT_EQ(gPanelUnit, 1004);
}

TEST_F(AirGroupDetailTest, PreviousAndNextStepThroughTheGroupsAtTheBase) {
  // The group ids leave gaps, and the one at HQ_BASE is there to be passed over, so stepping has
  // to go by place and not by adding one.
  Land(GROUP + 3, BETTY);
  PlaceBase(HQ_BASE, 44, 40, 0);
  Land(GROUP + 5, BETTY, HQ_BASE);
  gPanelAirGroup = GROUP;
  HandleAirGroupDetailScreen(26);
  EXPECT_EQ(gPanelAirGroup, GROUP + 3) << "the next group at this base, not the one elsewhere";
  EXPECT_EQ(gSelectedAirGroup, GROUP + 3);
  HandleAirGroupDetailScreen(25);
  EXPECT_EQ(gPanelAirGroup, GROUP);
}

TEST_F(AirGroupDetailTest, AircraftDataOpensOnThePanelsGroup) {
  for (int32_t id : {200065, 200070})
    for (int32_t state = 0; state < 4; ++state) ASSERT_TRUE(AddGreyTestImage(id + state, 16, 14));
  Open(GROUP);
  TextCapture capture;
  // The panels stay in place here (nothing parks them), so the screen is left as the
  // city target screen is above: with every window closing.
  kit_->Driver().Then([&] {
    EXPECT_TRUE(capture.Contains("Tainan Ku is flying the Zero"));
    gExitAllWindows = 1;
  });
  HandleAirGroupDetailScreen(24);  // AIRCRAFT DATA
  gExitAllWindows = 0;
  // No steps left means the queued check really ran. Had the screen not opened, its expectations
  // would have been skipped silently.
  EXPECT_EQ(kit_->Driver().StepsLeft(), 0u);
}

TEST_F(AirGroupDetailTest, DrawingThePanelDrawsNoNumberAndWritesNoRecord) {
  Open(GROUP);
  // Counted after Open, because opening may do work that a plain redraw must not. A draw from any
  // of the three generators would change later results in the game.
  const uint64_t r1 = gRandom.GetDrawCount();
  const uint64_t r2 = gRandom2.GetDrawCount();
  const uint64_t r3 = gRandom3.GetDrawCount();
  const AirGroup before = G();
  G().leader = 0;  // a draw does not choose a commander
  Draw();
  Draw();
  EXPECT_EQ(gRandom.GetDrawCount(), r1);
  EXPECT_EQ(gRandom2.GetDrawCount(), r2);
  EXPECT_EQ(gRandom3.GetDrawCount(), r3);
  EXPECT_EQ(G().leader, 0);
  // The commander is put back before the comparison, since the test itself cleared that field
  // after taking the copy.
  G().leader = before.leader;
  EXPECT_EQ(std::memcmp(&before, &G(), sizeof(AirGroup)), 0);
}

TEST_F(AirGroupDetailTest, ThePanelOfABomberGroupForAReviewer) {
  Land(GROUP + 1, BETTY);
  G(GROUP + 1).mission = AIR_MISSION_NAVAL_ATTACK;
  G(GROUP + 1).secondaryMission = AIR_MISSION_AIRFIELD_ATTACK;
  G(GROUP + 1).upgradeType = BETTY;
  FillRectangle(nullptr, 0x202830);
  Open(GROUP + 1);
  // Only a failed write fails this test; the picture itself is meant for a person to look at.
  EXPECT_TRUE(WriteShownFrame(ArtifactPath("air_group_detail.png")));
}

TEST_F(AirGroupDetailTest, FindsTheFirstCarriableUnitInAHex) {
  PlaceGroundUnit(1000, 40, 40, 0);
  gLocations[1000].hq = 2;  // a top command does not fly
  PlaceGroundUnit(1001, 40, 40, 1);
  PlaceGroundUnit(1002, 40, 40, 0);
  // All three units stand in one hex. Side 0 passes over 1000 for its command level and 1001 for
  // its side, side 1 gets 1001, and the empty hex next door gives 0.
  EXPECT_EQ(FindTransportableUnitInHex(40, 40, 0), 1002);
  EXPECT_EQ(FindTransportableUnitInHex(40, 40, 1), 1001);
  EXPECT_EQ(FindTransportableUnitInHex(41, 40, 0), 0);
}

}  // namespace
