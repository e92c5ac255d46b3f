/*
 * Draws the detail panel of one base and checks what it shows, which buttons it offers and what a
 * click writes into the world records. A test fills the global world arrays, calls Show, and then
 * reads the captured text, the shown buttons or the records. Click passes a button code to the
 * handler and draws again, so later checks see the panel after the change. The panel's subject is
 * the base in gPanelBase, which SetUp points at base 300. World, selection and font are shared
 * globals, so the order of set-up, drawing and checking matters.
 */
#include "screens/units/base_detail.h"

#include <cstring>
#include <vector>

#include "engine/overlay.h"
#include "engine/text_window.h"
#include "screens/airnaval/screen_conventions.h"
#include "screens/airnaval/task_force_info_screen.h"
#include "screens/screen_layout.h"
#include "screens/units/base_list.h"
#include "screens/units/base_tallies.h"
#include "tests/screens/base_panel_kit.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/coast_watchers.h"
#include "world/device.h"
#include "world/flood_fills.h"
#include "world/hex_grid_services.h"
#include "world/leader.h"
#include "world/location_theatre.h"
#include "world/ship.h"
#include "world/ship_type_codes.h"
#include "world/world_upkeep.h"

namespace {

constexpr int32_t BASE_PANEL = 7;
constexpr int16_t BASE = 300;
// These are ship class numbers. The ships themselves have ids of their own (10, 11, 20 and so on),
// which AddShip ties to a class and a location.
constexpr int16_t DESTROYER = 1;
constexpr int16_t LCT = 2;
constexpr int16_t TENDER = 3;

// Fixture with one base of side 0 at hex (40, 40) and three ship classes, but no ships, aircraft
// or troops. A test adds those it wants counted, so a total on the panel can be worked out from
// the test alone.
class BaseDetailTest : public BasePanelTest {
 protected:
  void SetUp() override {
    // Comes first because it resets the world; records placed before it would not outlast the
    // reset.
    BasePanelTest::SetUp();
    PlaceBase(BASE, 40, 40, 0);
    DefineShipClass(DESTROYER, SHIP_DD, 18, 35);
    DefineShipClass(LCT, SHIP_LCT, 8, 10, 600, 100, 300);
    DefineShipClass(TENDER, 9, 10, 14, 6000, 1000, 20);
    gPanelBase = BASE;
  }
  static void Show() { Draw(BASE_PANEL, DrawBaseDetailScreen); }
  // Calls the handler directly, whether or not the button is on show, so a test that cares about
  // the button asserts it before clicking.
  static void Click(int32_t code) {
    HandleBaseDetailScreen(code);
    Show();
  }
  // Places a group of side 0 and fills in just its ready planes; reserve planes are left for the
  // test to set.
  static void GroupAt(int16_t id, int16_t aircraftType, uint8_t ready, int16_t place) {
    PlaceAirGroup(id, {.side = 0, .aircraftType = static_cast<uint8_t>(aircraftType), .location = place});
    gAirGroups[id].readyCount = ready;
  }
};

TEST_F(BaseDetailTest, ThePanelShowsTheBasesStocksAircraftTroopsAndShips) {
  Location& base = gLocations[BASE];
  base.supply = 5000;
  base.daySupply = 100;
  base.suppliesRequired = 2000;
  base.fuel = 3000;
  base.fuelRequested = 500;
  base.oil = 700;
  PlaceAircraftType(1, {.kind = 0});
  PlaceAircraftType(2, {.kind = 2});  // night fighters count with the fighter-bombers
  PlaceAircraftType(3, {.kind = 7});
  // The planes at the base add up to the 13 checked below: 4 + 6 ready in groups 1 and 2, and 2
  // ready + 1 in reserve in group 3. The 9 planes of group 4 stand at location 0 and must stay
  // out.
  GroupAt(1, 1, 4, BASE);
  GroupAt(2, 2, 6, BASE);
  GroupAt(3, 3, 2, BASE);
  gAirGroups[3].reserveCount = 1;
  GroupAt(4, 1, 9, 0);  // elsewhere
  DefineDevice(300, 23, 3).antiSoft = 20;
  PlaceGroundUnit(900, 40, 40, 0);
  SetUnitElements(900, 0, 300, 10, 2);
  AddShip(10, DESTROYER, BASE);
  AddShip(11, DESTROYER, BASE);

  TextCapture capture;
  Show();
  EXPECT_TRUE(capture.Contains("5000/100"));
  EXPECT_TRUE(capture.Contains("Supplies Required:"));
  EXPECT_TRUE(capture.Contains("2000"));
  EXPECT_TRUE(capture.Contains("500"));
  EXPECT_TRUE(capture.Contains("700"));
  EXPECT_TRUE(capture.Contains("4 F"));
  EXPECT_TRUE(capture.Contains("6 FB/NF"));
  EXPECT_TRUE(capture.Contains("3 PA"));
  EXPECT_TRUE(capture.Contains("0 DB"));
  EXPECT_TRUE(capture.Contains("13")) << "aviation support required: the planes at the base";
  // 10 * 3 gives 30 and the two disabled elements add 2, so a disabled one counts 1: half of 3
  // with the fraction dropped.
  EXPECT_TRUE(capture.Contains("Infantry: 32")) << "10 working at 3 and 2 disabled at half weight";
  // The expected figure comes from the world's own calculation, so this proves that the panel
  // shows the same value, not that the value itself is right.
  EXPECT_TRUE(capture.Contains("Assault Strength: " + std::to_string(CalcUnitAssaultValue(900))));
  EXPECT_TRUE(capture.Contains("2  DD"));
  EXPECT_TRUE(capture.Contains("0  CV"));
  EXPECT_NE(FindShownButton(2), nullptr);
  EXPECT_EQ(ScreenTestKit::HintText(3), "See all air groups at this base");
  EXPECT_TRUE(HasButton(1, "Independent"));
}

TEST_F(BaseDetailTest, ThePanelShowsOnlyABaseOfThePlayersSide) {
  // Base 300 stays the panel's subject but now belongs to the other side, while gViewingSide is
  // still 0.
  gLocations[BASE].side = 1;
  TextCapture capture;
  Show();
  EXPECT_TRUE(capture.Texts().empty());
  EXPECT_EQ(FindShownButton(32), nullptr);
}

TEST_F(BaseDetailTest, TheButtonsOpenTheListsOfTroopsAircraftShipsAndBases) {
  const struct {
    int32_t code;
    int32_t panel;
  } cases[] = {{2, 10}, {3, 14}, {4, 18}, {5, 8}, {29, 8}};
  for (const auto& c : cases) {
    // Emptied on each pass so that the comparison proves one opening and no second one. The panels
    // are closed again below, so the next code starts from the same state.
    notices_.opened.clear();
    HandleBaseDetailScreen(c.code);
    EXPECT_EQ(notices_.opened, std::vector<int32_t>{c.panel}) << c.code;
    GetScreenNotices().CloseAllScreenPanels();
  }
  HandleBaseDetailScreen(33);
  EXPECT_EQ(gBaseListSameHq, 1);
  // This switch is a global that the click has set, so it is put back rather than left on for
  // whatever draws the base list next.
  gBaseListSameHq = 0;
}

TEST_F(BaseDetailTest, ConstructionStopsKeepingItsProgressAndStartsAgainFromIt) {
  Location& base = gLocations[BASE];
  base.capacity = 5;
  Show();
  EXPECT_TRUE(HasButton(6, ""));
  Click(6);
  EXPECT_EQ(base.portBuild, 1) << "a base that never built starts at 1";
  EXPECT_EQ(base.portBuildStart, 1);
  // portBuild is the running work, where 0 means stopped, and portBuildStart is the figure kept
  // across a stop. With both at 100, the stop leaves 0 and 100, and the next start copies the 100
  // back.
  base.portBuild = 100;
  base.portBuildStart = 100;
  TextCapture capture;
  Show();
  EXPECT_TRUE(capture.Contains("3 (5) Expanding 20%"));
  EXPECT_TRUE(capture.Contains("Stop Expanding Port"));
  Click(6);
  EXPECT_EQ(base.portBuild, 0);
  EXPECT_EQ(base.portBuildStart, 100);
  Click(6);
  EXPECT_EQ(base.portBuild, 100);
  Click(8);
  EXPECT_EQ(base.fortProgress, 1);
}

TEST_F(BaseDetailTest, BuildUpLinesAndTheirSwitchesFollowSizeAndNaturalSize) {
  // A case sets six fields of the base, then names the texts that must appear and the button codes
  // that must be on show or missing. Code 6 is the port, 7 the airfield and 8 the fortifications.
  struct Case {
    const char* what;
    int16_t port, capacity, airfield, airfieldTarget, airfieldBuild, forts;
    std::vector<std::string> texts;
    std::vector<int32_t> offered, withheld;
  };
  // A port may grow to its natural size + 3, but not past 9. Size 7 is below 5 + 3 = 8 and is
  // offered, 8 is not, and 9 is refused although 9 + 3 = 12 would leave room. The airfield of
  // natural size 0 may still grow from size 1.
  const std::vector<Case> cases = {
      {"port expandable above its natural size", 7, 5, 3, 3, 0, 0, {"7 (5)"}, {6, 7, 8}, {}},
      {"port at natural size + 3", 8, 5, 3, 3, 0, 0, {"8 (5)", "Expand Port"}, {7}, {6}},
      {"port at size 9", 9, 9, 3, 3, 0, 0, {"9 (9)"}, {}, {6}},
      {"airfield of natural size 0", 3, 3, 1, 0, 300, 0, {"1 (0) Expanding 2%"}, {7}, {}},
      {"fortifications at level 9", 3, 3, 3, 3, 0, 9, {"9"}, {}, {8}},
  };
  // The same base is reused, and each case overwrites the six fields. Draw removes the old buttons
  // before drawing, so a button found here belongs to the current case.
  for (const Case& c : cases) {
    Location& base = gLocations[BASE];
    base.port = c.port;
    base.capacity = c.capacity;
    base.airfield = c.airfield;
    base.airfieldTarget = c.airfieldTarget;
    base.airfieldBuild = c.airfieldBuild;
    base.forts = c.forts;
    TextCapture capture;
    Show();
    for (const std::string& text : c.texts) EXPECT_TRUE(capture.Contains(text)) << c.what << ": " << text;
    for (int32_t code : c.offered) EXPECT_NE(FindShownButton(code), nullptr) << c.what << ": " << code;
    for (int32_t code : c.withheld) EXPECT_EQ(FindShownButton(code), nullptr) << c.what << ": " << code;
  }
}

// Reaching a limit counts as having passed it: with 100 required, 49 gives colour 1, 50 gives 2,
// 100 gives 3 and 200 gives 4. With nothing required, 0 of 0 takes the top step, since 0 is not
// less than twice 0.
TEST_F(BaseDetailTest, SupplyWarningColoursStepAtHalfOnceAndTwiceTheRequirement) {
  const auto colourOf = [](int32_t code) {
    if (code == 4) {
      SelectTextColor(4);
    } else {
      SetTextColorCode(code);
    }
    return gFont1.colours[0];
  };
  const struct {
    int32_t supply, required, colour;
  } cases[] = {{49, 100, 1}, {50, 100, 2}, {99, 100, 2}, {100, 100, 3}, {199, 100, 3}, {200, 100, 4}, {0, 0, 4}};
  for (const auto& c : cases) {
    SelectSupplyColour(c.supply, c.required);
    // Read before colourOf runs, because that call sets the same gFont1 colour and would replace
    // the result under test.
    const uint32_t shown = gFont1.colours[0];
    EXPECT_EQ(shown, colourOf(c.colour)) << c.supply << " of " << c.required;
  }
}

TEST_F(BaseDetailTest, FormNewTaskForceCreatesItAtTheBaseAndOpensNothingWithoutShips) {
  AddShip(10, DESTROYER, BASE);
  Show();
  ASSERT_TRUE(HasButton(10, ""));
  // While the information screen is up the new task force lies at the base; left with
  // Done there and on the ship transfer screen with no ship moved, it is not kept.
  const auto formedTaskForce = [] {
    int16_t formed = 0;
    for (int16_t id = FIRST_TF_ID; id < MAX_LOCATIONS; ++id)
      if (gLocations[id].type == LOC_TYPE_TASK_FORCE) formed = id;
    return formed;
  };
  int16_t formed = 0;
  // The steps are queued before Click(10) because they must run while its screens are up. The
  // first notes the task force's id; the two Back clicks then leave the information screen and the
  // ship transfer screen.
  kit_->Driver().Then([&] { formed = formedTaskForce(); });
  kit_->Driver().ThenClick(BACK_BUTTON);
  kit_->Driver().ThenClick(BACK_BUTTON);
  Click(10);
  ASSERT_GT(formed, 0) << "the task force is formed at the base";
  EXPECT_EQ(formedTaskForce(), 0) << "a task force left without ships is not kept";
  EXPECT_EQ(std::count(notices_.opened.begin(), notices_.opened.end(), 15), 0);
  EXPECT_EQ(gShips[10].taskForceId, 0);
}

TEST_F(BaseDetailTest, ANewTaskForceWithShipsTakesItsFlagshipsCaptainAndTheBasesHeadquarters) {
  gAutoSelectCommander = 0;
  gLocations[BASE].hq = 5;
  // convoyPool starts at 1 so that the 0 checked at the end proves that the ship left the pool
  // when it joined the task force.
  AddShip(10, DESTROYER, BASE).convoyPool = 1;
  Show();
  int16_t formed = 0;
  // Done on the information screen; on the transfer screen the destroyer joins.
  kit_->Driver().Then([&] {
    for (int16_t id = FIRST_TF_ID; id < MAX_LOCATIONS; ++id)
      if (gLocations[id].type == LOC_TYPE_TASK_FORCE) formed = id;
  });
  kit_->Driver().ThenClick(BACK_BUTTON);
  kit_->Driver().ThenClick(ROW_ACTION_CODE);
  kit_->Driver().ThenClick(BACK_BUTTON);
  Click(10);
  ASSERT_GT(formed, 0);
  const Location& tf = gLocations[formed];
  ASSERT_EQ(gShips[10].taskForceId, formed);
  const int16_t captain = gShips[10].captain;
  ASSERT_GT(captain, 0) << "a flagship without a captain gets one";
  EXPECT_EQ(tf.leader, captain) << "without the automatic choice the captain commands";
  EXPECT_EQ(gLeaders[captain].shipId, 10);
  EXPECT_EQ(gLeaders[captain].locationId, formed);
  EXPECT_EQ(tf.hq, 5);
  EXPECT_EQ(tf.linkedLocation, BASE);
  EXPECT_EQ(tf.unloadAtDestination, 1);
  EXPECT_EQ(tf.computerControl, 0);
  EXPECT_EQ(tf.autoConvoy, 0);
  EXPECT_EQ(tf.controlTag, 0);
  EXPECT_EQ(gShips[10].convoyPool, 0);
  EXPECT_EQ(std::count(notices_.opened.begin(), notices_.opened.end(), 15), 1) << "the task force panel opens";
}

TEST_F(BaseDetailTest, BargesAndPtBoatsComeFromTheBasesSupplyIntoTheRecords) {
  Location& base = gLocations[BASE];
  // 10040 is just above the 10000 that the button needs. Forming the barges costs 60 and leaves
  // 9980, so one click is enough to take the button away.
  base.supply = 10040;
  AddShip(20, LCT, 0);
  // Left to the computer in a zone that no longer allows it, the base is the player's.
  base.controlTag = 3;
  std::memset(gCampaignState.zoneComputerControl, 0, sizeof gCampaignState.zoneComputerControl);
  Show();
  ASSERT_NE(FindShownButton(11), nullptr);
  EXPECT_EQ(FindShownButton(12), nullptr) << "no PT boats for the Japanese side";
  Click(11);
  EXPECT_GT(gShips[20].taskForceId, 0);
  EXPECT_EQ(base.supply, 9980);
  EXPECT_EQ(FindShownButton(11), nullptr) << "10000 supplies or fewer: no more barges";

  // The second half changes sides. The acting and viewing sides both become 1 and gPanelBase moves
  // to a base of that side, because the panel draws nothing for a base of the other side.
  gAiActingSide = 1;
  gViewingSide = 1;
  PlaceBase(700, 60, 60, 1).hq = 100;
  gLocations[700].supply = 20000;
  DefineShipClass(4, SHIP_PT, 30, 40, 600, 100, 0);
  AddShip(3100, 4, 0);
  gPanelBase = 700;
  Show();
  ASSERT_NE(FindShownButton(12), nullptr);
  Click(12);
  EXPECT_GT(gShips[3100].taskForceId, 0);
  EXPECT_LT(gLocations[700].supply, 20000);
}

TEST_F(BaseDetailTest, HandingTheBaseToTheComputerAndBackLeavesConvoysAlone) {
  gCampaignState.mapBottomRight[0] = 149;
  std::memset(gCampaignState.zoneComputerControl, 1, sizeof gCampaignState.zoneComputerControl);
  const int16_t zone = GetLocationTheatreForSide(BASE, 0);
  // The zone must be above 0 because a controlTag of 0 is what a base run by the player holds;
  // with zone 0 the hand-over could not be told from no change.
  ASSERT_GT(zone, 0);
  PlaceGroundUnit(900, 40, 40, 0);
  AddShip(10, DESTROYER, BASE);
  AddShip(11, DESTROYER, BASE);
  // Two task forces with the same home base that differ in inConvoyPool: the hand-over must take
  // the first and pass over the second.
  const int16_t plain = FormTaskForce(BASE, {10});
  const int16_t convoy = FormTaskForce(BASE, {11});
  gLocations[plain].homeBase = BASE;
  gLocations[convoy].homeBase = BASE;
  gLocations[convoy].inConvoyPool = 1;
  PlaceAircraftType(1, {.kind = 0});
  GroupAt(1, 1, 4, BASE);
  Show();
  ASSERT_TRUE(HasButton(31, "Human"));
  Click(31);
  EXPECT_EQ(gLocations[BASE].controlTag, zone);
  EXPECT_EQ(gLocations[900].controlTag, zone);
  EXPECT_EQ(gLocations[900].computerControl, 1);
  EXPECT_EQ(gLocations[plain].computerControl, 1);
  // An air group holds the zone number itself in computerControl, whereas ground units and task
  // forces hold 1 there.
  EXPECT_EQ(gAirGroups[1].computerControl, zone);
  EXPECT_EQ(gLocations[convoy].computerControl, 0);
  EXPECT_EQ(FindShownButton(6), nullptr) << "no construction while the computer runs the base";
  ASSERT_NE(FindShownButton(30), nullptr);
  Click(30);
  EXPECT_EQ(gLocations[BASE].controlTag, 0);
  EXPECT_EQ(gLocations[900].computerControl, 0);
  EXPECT_EQ(gLocations[plain].controlTag, 0);
  EXPECT_EQ(gAirGroups[1].computerControl, 0);
}

TEST_F(BaseDetailTest, ThePanelTakesDownAPopUpLeftOpenOnTheMap) {
  constexpr int32_t POP_UP = 7;
  Show();
  ASSERT_TRUE(CreateTextWindowTable(2));
  ASSERT_GE(OpenTextWindow(POP_UP), 0);
  ShowOverlayLayer(POP_UP, false);
  // Draw opens a panel just when it is closed, so this call runs the draw function alone, and that
  // must be enough to take the pop-up down.
  Show();  // a redraw of the open panel
  EXPECT_FALSE(gOverlayLayers[FindOverlayLayer(POP_UP)].visible);
  DropTextWindowTable();
  ResetOverlayLayers();
}

TEST_F(BaseDetailTest, DrawingTwiceDrawsNoNumberAndWritesNoRecord) {
  gLocations[BASE].supply = 3000;
  PlaceGroundUnit(900, 40, 40, 0);
  DefineDevice(300, 23, 3).antiSoft = 20;
  SetUnitElements(900, 0, 300, 10);
  gLocations[900].assault = 77;  // a stale stored value the panel must not refresh
  AddShip(10, TENDER, BASE);
  PlaceBase(473, 20, 20, 0);
  // A marker value: if drawing refilled the range grid without restoring it, the 42 would be gone.
  gHexRangeGrid[5] = 42;
  NoteHexRangeGridWritten();
  // The counts and the copy of the records are taken after the set-up and before the first Show,
  // so a random draw or a write made by either drawing shows up as a difference.
  const std::vector<uint64_t> draws = GameDraws();
  std::vector<Location> locations(gLocations, gLocations + MAX_LOCATIONS);
  Show();
  Show();
  EXPECT_EQ(GameDraws(), draws);
  EXPECT_EQ(std::memcmp(locations.data(), gLocations, sizeof(Location) * MAX_LOCATIONS), 0);
  EXPECT_EQ(gHexRangeGrid[5], 42) << "the route fill the convoy switch needs is undone";
}

TEST_F(BaseDetailTest, MinesTendersAndCoastWatcherAreasAtABase) {
  // Records 3 and 9 lie in the base's hex and add up to 25 + 5 = 30, although their third fields
  // differ. Record 10 is one hex away, so its 100 stays out.
  gMinefields[3] = Minefield{40, 40, 0, 0, 0, 25, {}};
  gMinefields[9] = Minefield{40, 40, 1, 0, 0, 5, {}};
  gMinefields[10] = Minefield{41, 40, 0, 0, 0, 100, {}};
  EXPECT_EQ(CountMinesAtBase(BASE), 30);

  AddShip(10, TENDER, BASE);
  EXPECT_EQ(CalcTenderAviationSupport(BASE), 30) << "capacity 20 and 10 for a Japanese tender";
  gShips[10].damage = 50;
  EXPECT_EQ(CalcTenderAviationSupport(BASE), 0) << "a tender with half its systems out gives nothing";
  // Ship 10 is still at 50 damage and gives nothing, so a result above 0 here would have to come
  // from this second tender.
  AddShip(3010, TENDER, BASE);
  EXPECT_EQ(CalcTenderAviationSupport(BASE), 0) << "an Allied ship serves no Japanese base";

  // Several pairs sit on either side of an edge, such as (74, 82) and (75, 82), or (104, 52) and
  // (104, 53). The loop moves the base itself from hex to hex, so code added after it cannot count
  // on the base being at (40, 40).
  const struct {
    int16_t x, y;
    bool inside;
  } hexes[] = {{74, 82, true},  {75, 82, false}, {0, 81, false},  {103, 98, true}, {104, 52, true},
               {104, 53, false}, {31, 26, true}, {32, 26, false}, {48, 43, true},  {49, 43, true},
               {51, 44, false}, {37, 41, true},  {36, 41, true},  {116, 73, false}, {1, 0, true}};
  for (const auto& h : hexes) {
    gLocations[BASE].x = h.x;
    gLocations[BASE].y = h.y;
    EXPECT_EQ(IsCoastWatcherBaseArea(BASE), h.inside) << h.x << ", " << h.y;
  }
}

}  // namespace
