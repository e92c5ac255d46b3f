/*
 * Exercises the task force detail panel on a small built world: what it shows, what its buttons
 * write into the task force's record, and how it hands over to nested picks and screens. The
 * fixture sets up ship classes, two ports and the panel; a test then forms a task force and either
 * shows it and reads back texts and buttons, or passes a button code straight to the handler. Both
 * paths work on the force named by gPanelTaskForce, so it has to be set first. Message boxes,
 * answers and map picks are caught by the notices object, which lets the handler run without a
 * player.
 */
#include "screens/airnaval/task_force_detail.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/display.h"
#include "engine/input_poll.h"
#include "engine/panel.h"
#include "engine/scroll_list.h"
#include "engine/surface.h"
#include "screens/airnaval/screen_conventions.h"
#include "shell/screen_notices.h"
#include "tests/screens/screen_test_kit.h"
#include "tests/support/headless_display.h"
#include "tests/support/screen_panel_notices.h"
#include "tests/support/text_layout_check.h"
#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "world/air_group_lists.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/hex_map.h"
#include "world/leader.h"
#include "world/location.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/ship.h"
#include "world/task_force_missions.h"
#include "world/task_force_orders.h"

namespace {

// The screens' own panel stack, with what the panel asks of the player and the map
// recorded: message boxes, the nested map picks and the yes/no answers.
class PanelNotices final : public ScreenPanelNotices {
 public:
  // What the panel had set up at the moment the pick began. It has to be noted then, because the
  // panel puts the mode, the selection and its own position back before the handler returns.
  struct Pick {
    int32_t mode;
    int16_t selected;
    bool panelParked;
  };
  // The record is made before the hook runs, so a hook that changes the world cannot alter what
  // was seen. Without a hook the pick ends with nothing chosen.
  bool RunOrdersPhase() override {
    picks.push_back({gMapPickMode, gSelectedTaskForce, GetPanelState(TASK_FORCE_DETAIL_PANEL) < -9900});
    if (onPick) onPick();
    return true;
  }
  // Gives the same reply to any question until a test changes it; 1 is yes and 0 is no.
  int32_t AskYesNo(const char*, FormatArgs) override { return answer; }

  std::vector<Pick> picks;
  std::function<void()> onPick;
  int32_t answer = 1;
};

uint32_t GreyButton(int32_t, int32_t) { return 0x707070; }

class TaskForceDetailTest : public ::testing::Test {
 protected:
  static constexpr int16_t DESTROYER = 1;
  static constexpr int16_t TRANSPORT = 2;
  static constexpr int16_t CRUISER = 3;
  static constexpr int16_t JAPANESE_PORT = 300;
  static constexpr int16_t ALLIED_PORT = 700;

  // Starts each test from an emptied world with side 0 as the player and side 1 as the computer.
  // The ids of the classes and ports are fixed, so tests can refer to them without looking them
  // up.
  void SetUp() override {
    kit_ = std::make_unique<ScreenTestKit>(GreyButton);
    ResetWorld();
    gAiActingSide = 0;
    gViewingSide = 0;
    gComputerSide = 1;
    DefineShipClass(DESTROYER, 10, 18, 35);
    DefineShipClass(TRANSPORT, 17, 10, 14, 6000, 1000, 1000);
    DefineShipClass(CRUISER, 6, 18, 33);
    PlaceBase(JAPANESE_PORT, 40, 40, 0);
    PlaceBase(ALLIED_PORT, 90, 90, 1);
    AddPanel(TASK_FORCE_DETAIL_PANEL, DrawTaskForceDetailScreen, nullptr, nullptr, 110);
    // The ship panel is registered without a draw function or handlers: the tests need no more of
    // it than whether it was opened.
    AddPanel(19, nullptr, nullptr, nullptr, 110);
    SetPanelPosition(TASK_FORCE_DETAIL_PANEL, 112 + 44, 84 + 100);
    SetPanelSize(TASK_FORCE_DETAIL_PANEL, 712, 348);
    // The sort order is a global that outlives a test. A test that clicks a heading counts on
    // starting from this state.
    gTaskForceDetailSort = {0, 0};
  }
  // The message box flag matters most here, since the handler ignores clicks while it is set and
  // every later order would seem to do nothing. The kit goes last, after the globals are back at
  // rest.
  void TearDown() override {
    gMessageBoxUp = 0;
    gMapPickMode = 0;
    gPanelTaskForce = 0;
    gSelectedTaskForce = 0;
    kit_.reset();
  }

  // A task force of the side's ships (ids from first) at sea beside the side's port.
  static int16_t SeaTaskForce(int16_t side, int16_t first, std::initializer_list<int16_t> classes,
                              uint8_t mission = TF_MISSION_SURFACE_COMBAT) {
    const int16_t port = side == 0 ? JAPANESE_PORT : ALLIED_PORT;
    // The ships get consecutive ids from first, so a second force in the same world needs a first
    // id clear of those already used.
    int16_t id = first;
    for (int16_t cls : classes) AddShip(id++, cls, port);
    std::vector<int16_t> ships;
    for (int16_t s = first; s < id; ++s) ships.push_back(s);
    int16_t tf = 0;
    // The ids are passed as a braced list, whose length is fixed where it is written, hence one
    // branch for each size. Callers give one to three classes; a fourth ship would be created but
    // would not join.
    switch (ships.size()) {
      case 1:
        tf = FormTaskForce(port, {ships[0]});
        break;
      case 2:
        tf = FormTaskForce(port, {ships[0], ships[1]});
        break;
      default:
        tf = FormTaskForce(port, {ships[0], ships[1], ships[2]});
        break;
    }
    Location& t = gLocations[tf];
    t.mission = mission;
    // No linked location means the force is not docked, and one column east of the port puts it
    // outside the port's hex. Tests that want it docked set both x and linkedLocation.
    t.linkedLocation = 0;
    t.x = static_cast<int16_t>(gLocations[port].x + 1);
    t.homeBase = port;
    return tf;
  }

  // Shows the task force in the open panel and draws it.
  static void Show(int16_t taskForce) {
    // Both ids are set before the panel opens, because opening already works on the force: it
    // mends its record.
    gPanelTaskForce = taskForce;
    gSelectedTaskForce = taskForce;
    OpenScreenPanel(TASK_FORCE_DETAIL_PANEL);
    Draw();
  }
  static void Draw() {
    // Takes the old buttons away first, so that a button found afterwards was made by this draw
    // and not left from an earlier state.
    RemoveButtons(0, -1);
    DrawTaskForceDetailScreen(FindPanelIndex(TASK_FORCE_DETAIL_PANEL), 1);
  }
  // Reads at most 20 characters, as a name that fills the field need not have a closing zero
  // within them.
  static std::string NameOf(int16_t id) { return std::string(gLocations[id].name, strnlen(gLocations[id].name, 20)); }
  // Looks through the whole list after the first find, since the label asked for may be on another
  // button with the same code.
  static bool HasButton(int32_t code, const std::string& label) {
    const Button* button = FindShownButton(code);
    if (!button) return false;
    for (const ShownButton& b : ListButtons())
      if (b.id == code && b.label == label) return true;
    return false;
  }

  // A load order: the button that gives or cancels it, the order, the troops-only mark,
  // and what the panel says or shows.
  struct LoadCase {
    // The order and the mark are read in two ways: as the expected result of a click in one test,
    // and as the state to start from in the other.
    int32_t code;
    int16_t order;
    uint8_t onlyTroops;
    const char* text;
  };

  std::unique_ptr<ScreenTestKit> kit_;
  PanelNotices notices_;
};

TEST_F(TaskForceDetailTest, TheHeadingNumbersTaskForcesOfBothSidesAndNamesTheirMissionAndPort) {
  const int16_t japanese = SeaTaskForce(0, 10, {DESTROYER, DESTROYER});
  gLocations[japanese].mission = TF_MISSION_SURFACE_COMBAT;
  {
    TextCapture capture;
    Show(japanese);
    // The number shown is the id less 7000, so id 7001 would be TF 1 and id 8001 TF 1001.
    const std::string number = std::to_string(japanese - 7000);
    EXPECT_TRUE(capture.Contains("IJ Navy TF " + number + " (2 ships) is at sea")) << number;
    EXPECT_TRUE(capture.Contains("Mission:  Surface Combat"));
    EXPECT_TRUE(capture.Contains("Guns: none"));
    EXPECT_TRUE(capture.Contains("Home Base: " + NameOf(JAPANESE_PORT)));
    EXPECT_EQ(gTaskForceShipCount, 2);
  }
  // The panel is now seen from the other side, so both the acting and the viewing side have to
  // change before the Allied force is shown.
  gAiActingSide = 1;
  gViewingSide = 1;
  const int16_t allied = SeaTaskForce(1, 3010, {TRANSPORT}, TF_MISSION_TRANSPORT);
  gLocations[allied].linkedLocation = ALLIED_PORT;
  // The load order is kept in the carrier field. Together with the linked location it turns the
  // heading from "at sea" into "docked at", followed by what is being loaded.
  gLocations[allied].carrier = LOAD_ORDER_SUPPLIES;
  {
    TextCapture capture;
    Show(allied);
    const std::string name = NameOf(ALLIED_PORT);
    const std::string number = std::to_string(allied - 7000);
    EXPECT_GE(allied - 7000, 1000) << "an Allied task force numbers from 1001";
    EXPECT_TRUE(capture.Contains("US Navy TF " + number + " (1 ships) is docked at " + name + ", loading supplies"));
    EXPECT_TRUE(capture.Contains("Mission:  Transport"));
    EXPECT_TRUE(capture.Contains("Loading supplies"));
  }
}

// The carrier's planes are counted whether or not its ships have flown a sortie yet, as
// the task force's hover counts them.
TEST_F(TaskForceDetailTest, ACarrierForceCountsItsPlanesBeforeAnySortie) {
  ResetAirWorld();
  constexpr int16_t CARRIER = 4;
  DefineShipClass(CARRIER, 1, 18, 32);
  const int16_t tf = SeaTaskForce(0, 20, {CARRIER, DESTROYER}, TF_MISSION_AIR_COMBAT);
  PlaceAircraftType(1);
  AirGroupFields fields;
  fields.side = 0;
  fields.nationality = 2;
  // A group aboard a ship has SHIP_ID_BASE plus the ship's id as its location. Ship 20 is the
  // first of the force, the carrier.
  fields.location = static_cast<int16_t>(SHIP_ID_BASE + 20);
  PlaceAirGroup(5, fields);
  for (int i = 0; i < 12; ++i) AddGroupPlane(5);
  // The planes are added one by one, and the group is counted afterwards, before the panel is
  // drawn.
  CountAirGroupPlanes(5);
  TextCapture capture;
  Show(tf);
  EXPECT_TRUE(capture.Contains("Carrier Aircraft: "));
  EXPECT_TRUE(capture.Contains("12")) << "the carrier's planes";

  // Off a carrier mission the sorties stand beside the float planes, carriers or not.
  fields.location = static_cast<int16_t>(SHIP_ID_BASE + 21);
  PlaceAirGroup(6, fields);
  for (int i = 0; i < 2; ++i) AddGroupPlane(6);
  CountAirGroupPlanes(6);
  // Three sorties left of the six that the class allows give the 3(50) in the text: 3 / 6 is 50
  // percent. The 2 before it comes from the planes on the destroyer, ship 21.
  gShips[20].ammoLarge[19] = 3;
  gShipClasses[CARRIER].ammoLarge[19] = 6;
  gLocations[tf].mission = TF_MISSION_TRANSPORT;
  // A fresh capture, so that the line cannot be matched by text from the first drawing.
  TextCapture transport;
  Show(tf);
  EXPECT_TRUE(transport.Contains("2,  MS: 3(50)"));
}

TEST_F(TaskForceDetailTest, OpeningThePanelMendsTheRecordAndTheDrawOnlyReads) {
  // A Bombardment task force of destroyers only: its escorts may bombard, shown greyed.
  const int16_t tf = SeaTaskForce(0, 10, {DESTROYER}, TF_MISSION_BOMBARDMENT);
  gLocations[tf].escortsBombard = 0;
  // A home base of the other side is forgotten.
  gLocations[tf].homeBase = ALLIED_PORT;
  TextCapture capture;
  Show(tf);
  EXPECT_EQ(gLocations[tf].escortsBombard, 1);
  EXPECT_TRUE(capture.Contains("Escorts Bombard"));
  // The option is visible as text but has no button, because with no larger ship in the force the
  // escorts are the ones to bombard.
  EXPECT_EQ(FindShownButton(65), nullptr) << "greyed: no button";
  EXPECT_TRUE(capture.Contains("Home Base: None"));
  EXPECT_EQ(gLocations[tf].homeBase, 0);

  // A flagship without a captain gets one, and he commands the task force.
  gLocations[tf].flagship = 10;
  // Both ends of the command are emptied, the ship's captain and the force's leader. Opening the
  // panel has to fill the first and then copy it to the second.
  gLocations[tf].leader = 0;
  gShips[10].captain = 0;
  Show(tf);
  EXPECT_GT(gShips[10].captain, 0);
  EXPECT_EQ(gLocations[tf].leader, gShips[10].captain);

  // With a cruiser the escorts' choice is a button.
  const int16_t mixed = SeaTaskForce(0, 20, {CRUISER, DESTROYER}, TF_MISSION_BOMBARDMENT);
  gLocations[mixed].escortsBombard = 0;
  Show(mixed);
  EXPECT_TRUE(HasButton(65, "No Escort Bombard"));

  // Drawing again changes nothing.
  const Location before = gLocations[mixed];
  // Draws without opening, since opening is the step that may write. The whole record is compared,
  // so a change in any field would show.
  Draw();
  EXPECT_EQ(std::memcmp(&before, &gLocations[mixed], sizeof(Location)), 0);
}

// Each side's mission art is a strip of 150 x 60 cells, cell k of its own colour; the
// panel shows the cell of the task force's role, else of its mission.
TEST_F(TaskForceDetailTest, TheMissionPictureIsTheSidesCellOfTheRoleElseTheMission) {
  // Cell k is coloured (k + 1) * 10, in red for side 0 and in blue for side 1, so one pixel tells
  // both the strip and the cell. The highest value is 210, which still fits in a colour channel.
  kit_->WriteArt("j_mission.bmp", 150 * 21, 60, [](int32_t x, int32_t) -> uint32_t {
    return static_cast<uint32_t>(x / 150 + 1) * 10u << 16;
  });
  kit_->WriteArt("a_mission.bmp", 150 * 21, 60, [](int32_t x, int32_t) -> uint32_t {
    return static_cast<uint32_t>(x / 150 + 1) * 10u;
  });
  const Panel& panel = gPanels->panels[FindPanelIndex(TASK_FORCE_DETAIL_PANEL)];
  // Reads the middle of the picture: it starts 185 across and 28 down in the panel, and half of a
  // 150 x 60 cell is 75 and 30.
  auto shown = [&] { return ReadRgb(gWorkSurface, panel.x + 185 + 75, panel.y + 28 + 30); };
  struct Case {
    int16_t side, firstShip;
    uint8_t mission, role;
    uint32_t colour;
  };
  // The expected 30 stands for cell 2 and 50 for cell 4. The second case has a role as well as a
  // mission, and 200 means cell 19, the role's, not the one of the air combat mission.
  const Case cases[] = {
      {0, 10, TF_MISSION_BOMBARDMENT, 0, 30u << 16},
      {0, 20, TF_MISSION_AIR_COMBAT, TF_KIND_ESCORT, 200u << 16},
      {1, 3010, TF_MISSION_TRANSPORT, 0, 50u},
  };
  for (const Case& c : cases) {
    gAiActingSide = gViewingSide = c.side;
    const int16_t tf = SeaTaskForce(c.side, c.firstShip, {DESTROYER}, c.mission);
    gLocations[tf].missionKind = c.role;
    Show(tf);
    EXPECT_EQ(shown(), ShownRgb(c.colour)) << "side " << c.side << ", mission " << int{c.mission};
  }
}

TEST_F(TaskForceDetailTest, TheOrderButtonsWriteTheirOrdersIntoTheTaskForce) {
  const int16_t tf = SeaTaskForce(0, 10, {CRUISER, DESTROYER}, TF_MISSION_AIR_COMBAT);
  struct Case {
    const char* what;
    std::function<void(Location&)> before;
    std::vector<int32_t> codes;
    std::function<bool(const Location&)> after;
  };
  // The reaction field reads backwards: 0 means the force reacts and 1 means it does not. One less
  // from range 1 therefore ends at range 0 with reaction 1, and asking for more at 6 leaves the
  // range but sets reaction to 0.
  const std::vector<Case> cases = {
      {"minimum range", [](Location& t) { t.maxReactRange = 3; }, {41},
       [](const Location& t) { return t.maxReactRange == 0 && t.reaction == 1; }},
      {"one less at 1 stops reacting", [](Location& t) { t.maxReactRange = 1, t.reaction = 0; }, {42},
       [](const Location& t) { return t.maxReactRange == 0 && t.reaction == 1; }},
      {"one more at 6 stays and reacts", [](Location& t) { t.maxReactRange = 6, t.reaction = 1; }, {43},
       [](const Location& t) { return t.maxReactRange == 6 && t.reaction == 0; }},
      {"maximum range", [](Location& t) { t.maxReactRange = 2, t.reaction = 1; }, {44},
       [](const Location& t) { return t.maxReactRange == 6 && t.reaction == 0; }},
      {"speed cycles", [](Location& t) { t.speedMode = 0; }, {37, 37, 37},
       [](const Location& t) { return t.speedMode == 0; }},
      {"speed mission to cruise", [](Location& t) { t.speedMode = 0; }, {37},
       [](const Location& t) { return t.speedMode == 1; }},
      {"retirement flips and forgets the stop", [](Location& t) { t.retirement = 0, t.routeTarget = 5; }, {19},
       [](const Location& t) { return t.retirement == 1 && t.routeTarget == 0; }},
      {"auto-disband, no refuel, escorts flip",
       [](Location& t) { t.autoDisband = 0, t.noRefuel = 0, t.escortsBombard = 0; }, {47, 48, 65},
       [](const Location& t) { return t.autoDisband == 1 && t.noRefuel == 1 && t.escortsBombard == 1; }},
      {"unload option flips", [](Location& t) { t.unloadAtDestination = 1; }, {38},
       [](const Location& t) { return t.unloadAtDestination == 0; }},
      {"human control", [](Location& t) { t.computerControl = 1, t.controlTag = 4, t.autoDisband = 1; }, {18},
       [](const Location& t) { return t.computerControl == 0 && t.controlTag == 0 && t.autoDisband == 0; }},
      {"CS control for the destination", [](Location& t) { t.destination = JAPANESE_PORT, t.retirement = 1; }, {40},
       [](const Location& t) {
         // Going under CS control is a bundle of orders: the destination becomes the convoy
         // station, supplies are to be loaded and then unloaded there, the speed mode becomes 1
         // and retirement is dropped.
         return t.autoConvoy == 1 && t.convoyStation == JAPANESE_PORT && t.carrier == LOAD_ORDER_SUPPLIES &&
                t.speedMode == 1 && t.unloadAtDestination == 1 && t.retirement == 0;
       }},
      {"out of CS control", [](Location& t) { t.autoConvoy = 1, t.convoyStation = JAPANESE_PORT; }, {39},
       [](const Location& t) { return t.autoConvoy == 0 && t.convoyStation == 0; }},
      {"unload everything, twice cancels", [](Location& t) { t.carrier = 0; }, {11, 11},
       [](const Location& t) { return t.carrier == 0; }},
      {"return home", [](Location& t) { t.homeBase = JAPANESE_PORT, t.refuelAt = 301, t.moveGroup = 7005; }, {21},
       [](const Location& t) {
         // The port lies at 40, 40, while the force was placed at column 41. The start fields thus
         // take the port's hex as well, and the old refuelling stop and move group are cleared.
         return t.destination == JAPANESE_PORT && t.destX == 40 && t.startX == 40 && t.startY == 40 && t.refuelAt == 0 &&
                t.moveGroup == 0;
       }},
  };
  // All the cases use the same force and run in order, so each one first sets the fields its check
  // depends on. What other orders left in the rest of the record stays there.
  for (const Case& c : cases) {
    Location& t = gLocations[tf];
    c.before(t);
    gPanelTaskForce = tf;
    // A case with several codes clicks them one after another on the state the last click left:
    // three clicks on 37 bring the speed from 0 back to 0, and two on 11 give and cancel the
    // unloading.
    for (int32_t code : c.codes) HandleTaskForceDetailScreen(code);
    EXPECT_TRUE(c.after(gLocations[tf])) << c.what;
  }
}

TEST_F(TaskForceDetailTest, TheRearBaseIsTheCampaignsMainBaseElseTheOneTheHomeBasesHeadquartersFallsBackOn) {
  const int16_t tf = SeaTaskForce(0, 10, {DESTROYER});
  // Headquarters 7 and 9 belong to side 0 and 106 to side 1. That allows a match, a headquarters
  // without an entry and one of the wrong side to be tried.
  PlaceHeadquarters(7, 20, 20, 0, 1, 5);
  PlaceHeadquarters(106, 80, 80, 1, 1, 5);
  PlaceHeadquarters(9, 21, 21, 0, 1, 5);
  struct Case {
    int16_t mainBase;
    int16_t hq;
    int16_t side;
    int16_t rear;
  };
  // Without a main base, 344 is the fallback for side 0 and 852 for side 1. Headquarters 7 leads
  // to 400 when asked for side 0, yet to 852 for side 1, because its owner does not match the side
  // asked for.
  const Case cases[] = {
      {JAPANESE_PORT, 7, 0, JAPANESE_PORT},  // the campaign's main base first
      {0, 7, 0, 400},
      {0, 9, 0, 344},    // a headquarters not in the table
      {0, 106, 0, 344},  // a headquarters of the other side
      {0, 106, 1, 421},
      {0, 7, 1, 852},
  };
  for (const Case& c : cases) {
    gCampaignState.homeBase[0][c.side] = c.mainBase;
    // The home base is the side-0 port in every case, also when side 1 is asked for: the side
    // comes from the argument, and from the base just its headquarters.
    gLocations[tf].homeBase = JAPANESE_PORT;
    gLocations[JAPANESE_PORT].hq = c.hq;
    EXPECT_EQ(TaskForceRearBase(tf, c.side), c.rear) << c.hq << " side " << c.side;
  }

  // Return to it: the rear base becomes destination and home base; the picked hex and
  // the retirement are forgotten.
  gCampaignState.homeBase[0][0] = JAPANESE_PORT;
  Location& t = gLocations[tf];
  // The home base starts empty, so the port found there afterwards must have been written by the
  // order.
  t.homeBase = 0;
  t.homeX = 5;
  t.homeY = 6;
  t.retirement = 1;
  gPanelTaskForce = tf;
  // Unlike the table above, this goes through the button's handler, which also makes the force the
  // selected one.
  HandleTaskForceDetailScreen(20);
  EXPECT_EQ(t.destination, JAPANESE_PORT);
  EXPECT_EQ(t.homeBase, JAPANESE_PORT);
  EXPECT_EQ(t.homeX, 0);
  EXPECT_EQ(t.retirement, 0);
  EXPECT_EQ(gSelectedTaskForce, tf);
}

TEST_F(TaskForceDetailTest, AClickOnAButtonOfThePanelReachesItsOrder) {
  const int16_t tf = SeaTaskForce(0, 10, {DESTROYER});
  gLocations[tf].speedMode = 0;
  Show(tf);
  // Goes the long way, from a click on the drawn button through the input poll to the handler, so
  // it also covers the link between button and panel. The other order tests mostly call the
  // handler directly.
  ASSERT_TRUE(ClickButton(37));
  PollInput(true, true, 0);
  EXPECT_EQ(gLocations[tf].speedMode, 1);
  EXPECT_EQ(gRedrawScreen, 1);
}

TEST_F(TaskForceDetailTest, AnAutomaticConvoyEndsOnlyWhenThePlayerSaysYes) {
  const int16_t tf = SeaTaskForce(0, 10, {TRANSPORT, DESTROYER}, TF_MISSION_TRANSPORT);
  gPanelTaskForce = tf;
  // No is tried first and must leave all the marks standing, then yes must clear them. They are
  // set again before each answer.
  for (int32_t answer : {0, 1}) {
    Location& t = gLocations[tf];
    t.inConvoyPool = 1;
    t.computerControl = 1;
    t.convoyStation = JAPANESE_PORT;
    // Each ship carries its own convoy mark besides the one on the force. The sum below is 2 when
    // both are kept and 0 when both are cleared, so one forgotten ship would give 1.
    gShips[10].convoyPool = 1;
    gShips[11].convoyPool = 1;
    notices_.answer = answer;
    HandleTaskForceDetailScreen(27);
    const bool cancelled = answer == 1;
    EXPECT_EQ(t.inConvoyPool, cancelled ? 0 : 1) << answer;
    EXPECT_EQ(t.computerControl, cancelled ? 0 : 1) << answer;
    EXPECT_EQ(t.convoyStation, cancelled ? 0 : JAPANESE_PORT) << answer;
    EXPECT_EQ(gShips[10].convoyPool + gShips[11].convoyPool, cancelled ? 0 : 2) << answer;
  }
}

TEST_F(TaskForceDetailTest, LoadOrdersAreConfirmedAndASecondClickCancelsThem) {
  const int16_t tf = SeaTaskForce(0, 10, {TRANSPORT}, TF_MISSION_TRANSPORT);
  const std::string n = std::to_string(tf - 7000);
  gPanelTaskForce = tf;
  // The rows build on each other: a cancel works because the row before gave the order. Code 35
  // cancels oil as well as resources, and its message is chosen by the order that was under way.
  const LoadCase cases[] = {
      {8, LOAD_ORDER_SUPPLIES, 0, "TF %s will load supplies"},
      {8, 0, 1, "TF %s supply loading orders are canceled"},
      {9, LOAD_ORDER_FUEL, 0, "TF %s will load fuel cargo"},
      {9, 0, 1, "TF %s fuel loading orders are canceled"},
      {33, LOAD_ORDER_OIL, 0, "TF %s will load oil cargo"},
      {35, 0, 0, "TF %s oil loading orders are canceled"},
      {34, LOAD_ORDER_RESOURCES, 0, "TF %s will load resources cargo"},
      {35, 0, 0, "TF %s resources loading orders are canceled"},
      {11, LOAD_ORDER_UNLOAD, 0, "TF %s will unload any cargo and passengers"},
  };
  for (const LoadCase& c : cases) {
    notices_.boxes.clear();
    // The mark is set before each click to show what the click does to it. Giving an order clears
    // it; a cancel by 8 or 9 leaves it at 1, while a cancel by 35 clears it as well.
    gLocations[tf].onlyTroops = 1;
    HandleTaskForceDetailScreen(c.code);
    EXPECT_EQ(gLocations[tf].carrier, c.order) << c.code;
    EXPECT_EQ(gLocations[tf].onlyTroops, c.onlyTroops) << c.code << ": a cancel keeps the troops-only mark";
    std::string box = c.text;
    // Puts the force's number where the pattern has its %s, so the row becomes the exact text of
    // the box, such as "TF 1 will load supplies".
    box.replace(box.find("%s"), 2, n);
    EXPECT_EQ(notices_.boxes, std::vector<std::string>{box}) << c.code;
  }
}

TEST_F(TaskForceDetailTest, ARefusedDisbandIsShownAndChangesNothing) {
  const int16_t tf = SeaTaskForce(0, 10, {DESTROYER});
  gLocations[tf].x = 60;  // out at sea, no base in its hex
  gPanelTaskForce = tf;
  OpenScreenPanel(TASK_FORCE_DETAIL_PANEL);
  // Copied after the panel has opened, since opening may mend the record and that would look like
  // a change made by the order.
  const Location before = gLocations[tf];
  HandleTaskForceDetailScreen(2);
  EXPECT_EQ(notices_.boxes, std::vector<std::string>{"Task force may not be disbanded"});
  EXPECT_EQ(std::memcmp(&before, &gLocations[tf], sizeof(Location)), 0);
  EXPECT_GT(GetPanelState(TASK_FORCE_DETAIL_PANEL), 0) << "the panel stays open";

  // While a message box is up the panel takes no click.
  gMessageBoxUp = 1;
  // Code 37 normally moves the speed from 0 to 1, so a speed still at 0 shows that the click was
  // ignored.
  gLocations[tf].speedMode = 0;
  HandleTaskForceDetailScreen(37);
  EXPECT_EQ(gLocations[tf].speedMode, 0);
}

TEST_F(TaskForceDetailTest, MapPicksRunTheOrdersMapInTheirModeWithThePanelParkedAndComeBack) {
  const int16_t tf = SeaTaskForce(0, 10, {DESTROYER, DESTROYER});
  const int16_t other = SeaTaskForce(0, 20, {DESTROYER});
  struct Case {
    int32_t code;
    int32_t mode;
  };
  for (const Case c : {Case{14, 8}, Case{15, 9}, Case{16, 12}}) {
    gPanelTaskForce = tf;
    // The selection is deliberately another force. During the pick it must be the panel's own
    // force, and afterwards this one again.
    gSelectedTaskForce = other;
    // Starts from 3 so that the 1 found afterwards is seen to be set by the handler and not merely
    // restored.
    gMapPickMode = 3;
    OpenScreenPanel(TASK_FORCE_DETAIL_PANEL);
    notices_.picks.clear();
    HandleTaskForceDetailScreen(c.code);
    ASSERT_EQ(notices_.picks.size(), 1u) << c.code;
    EXPECT_EQ(notices_.picks[0].mode, c.mode) << c.code;
    EXPECT_EQ(notices_.picks[0].selected, tf) << c.code;
    EXPECT_TRUE(notices_.picks[0].panelParked) << c.code;
    EXPECT_EQ(gMapPickMode, 1) << c.code;
    EXPECT_EQ(gSelectedTaskForce, other) << "the selection comes back";
    EXPECT_GT(GetPanelState(TASK_FORCE_DETAIL_PANEL), 0) << "the panel comes back";
  }

  // A Transport task force left without a destination leaves CS control.
  gLocations[tf].mission = TF_MISSION_TRANSPORT;
  gLocations[tf].destination = JAPANESE_PORT;
  gLocations[tf].autoConvoy = 1;
  gLocations[tf].convoyStation = JAPANESE_PORT;
  // No hook is set, so the pick chooses nothing. The old destination is gone all the same: it is
  // cleared before the map runs, not when a new one is picked.
  HandleTaskForceDetailScreen(14);
  EXPECT_EQ(gLocations[tf].destination, 0);
  EXPECT_EQ(gLocations[tf].autoConvoy, 0);
  EXPECT_EQ(gLocations[tf].convoyStation, 0);
  // One picked keeps it.
  gLocations[tf].autoConvoy = 1;
  gLocations[tf].convoyStation = JAPANESE_PORT;
  // Stands in for the player's choice, made while the nested map is running. The check for a
  // missing destination comes after the pick and so finds this one.
  notices_.onPick = [tf] { gLocations[tf].destination = JAPANESE_PORT; };
  HandleTaskForceDetailScreen(14);
  EXPECT_EQ(gLocations[tf].autoConvoy, 1);
}

TEST_F(TaskForceDetailTest, FormingANewTaskForceThatGetsNoShipsLeavesThePanelOnTheOldOne) {
  const int16_t tf = SeaTaskForce(0, 10, {DESTROYER, DESTROYER});
  gPanelTaskForce = tf;
  OpenScreenPanel(TASK_FORCE_DETAIL_PANEL);
  // Done on the information screen, then on the ship transfer screen with no ship moved.
  kit_->Driver().ThenClick(BACK_BUTTON);
  kit_->Driver().ThenClick(BACK_BUTTON);
  // Both nested screens run inside this call, which is why their clicks were queued beforehand.
  // With no ship moved over, the panel must fall back to the force it came from.
  HandleTaskForceDetailScreen(6);
  EXPECT_EQ(gPanelTaskForce, tf);
  EXPECT_EQ(gShips[10].taskForceId, tf) << "the ships stay";
  EXPECT_EQ(gShips[11].taskForceId, tf);
  EXPECT_GT(GetPanelState(TASK_FORCE_DETAIL_PANEL), 0) << "the panel comes back";
}

// With a ship moved into it the new task force takes the panel: its flagship's captain
// commands it, it is the player's to run, unloads at its destination and carries no
// convoy mark; the old force keeps the rest.
TEST_F(TaskForceDetailTest, FormingANewTaskForceWithShipsMovesThePanelToIt) {
  const int16_t tf = SeaTaskForce(0, 10, {DESTROYER, DESTROYER});
  // Marks the ship that is going to move, so that the cleared mark at the end is the work of the
  // transfer.
  gShips[11].convoyPool = 1;
  gPanelTaskForce = tf;
  OpenScreenPanel(TASK_FORCE_DETAIL_PANEL);
  kit_->Driver().ThenClick(BACK_BUTTON);  // Done on the information screen
  kit_->Driver().ThenClickLabel("Ship 11");
  kit_->Driver().ThenClick(BACK_BUTTON);
  HandleTaskForceDetailScreen(6);
  // The new id is not known beforehand; it is read from the panel, which has switched to the new
  // force. The checks that follow stop the test if it is the old one or no task force at all.
  const int16_t created = static_cast<int16_t>(gPanelTaskForce);
  ASSERT_NE(created, tf);
  ASSERT_TRUE(IsTaskForceId(created));
  EXPECT_EQ(gSelectedTaskForce, created);
  EXPECT_EQ(gShips[10].taskForceId, tf);
  EXPECT_EQ(gShips[11].taskForceId, created);
  const Location& formed = gLocations[created];
  EXPECT_EQ(formed.flagship, 11);
  const int16_t captain = gShips[11].captain;
  ASSERT_TRUE(IsLeaderId(captain));
  EXPECT_EQ(formed.leader, captain);
  // The link has to hold in both directions: ship and force name the captain, and the captain's
  // record names the ship and the force.
  EXPECT_EQ(gLeaders[captain].shipId, 11);
  EXPECT_EQ(gLeaders[captain].locationId, created);
  EXPECT_EQ(formed.unloadAtDestination, 1);
  EXPECT_EQ(formed.computerControl, 0);
  EXPECT_EQ(formed.autoConvoy, 0);
  EXPECT_EQ(formed.carrier, 0);
  EXPECT_EQ(gShips[11].convoyPool, 0);
  EXPECT_GT(GetPanelState(TASK_FORCE_DETAIL_PANEL), 0) << "the panel comes back";
}

TEST_F(TaskForceDetailTest, TheShipRowsOpenTheShipPanelAndStepThroughTheList) {
  const int16_t tf = SeaTaskForce(0, 10, {CRUISER, DESTROYER, DESTROYER});
  Show(tf);
  // Three ships give rows 0 to 2, each with the code ROW_ACTION_CODE plus its row. The test stops
  // here if the count differs, because row 2 is then read from the list.
  ASSERT_EQ(gTaskForceShipCount, 3);
  EXPECT_NE(FindShownButton(ROW_ACTION_CODE + 2), nullptr);
  HandleTaskForceDetailScreen(ROW_ACTION_CODE + 2);
  EXPECT_EQ(gTaskForceShipCursor, 2);
  // The ship is looked up through the list and not assumed to be ship 12, as the rows follow the
  // current sort order.
  EXPECT_EQ(gSelectedShip, gTaskForceShipIds[2]);
  EXPECT_EQ(gShipNavFromList, 1);
  EXPECT_GT(GetPanelState(19), 0) << "the ship panel opens";
  // No such row: nothing.
  gSelectedShip = 0;
  HandleTaskForceDetailScreen(ROW_ACTION_CODE + 3);
  EXPECT_EQ(gSelectedShip, 0);
}

TEST_F(TaskForceDetailTest, TheOfferedOrdersFollowControlAndPort) {
  const int16_t tf = SeaTaskForce(0, 10, {DESTROYER, DESTROYER});
  struct Case {
    const char* what;
    std::function<void(Location&)> state;
    std::vector<int32_t> offered;
    std::vector<int32_t> withheld;
  };
  // Codes are checked both ways, as offered and as withheld, so an order shown too freely fails as
  // well. The last case sets no linked location and keeps the one from the case before it, so the
  // order of the rows matters.
  const std::vector<Case> cases = {
      {"docked at its own port",
       [](Location& t) { t.x = gLocations[JAPANESE_PORT].x, t.linkedLocation = JAPANESE_PORT; },
       {17, 6, 2, 3, 4, 5, 14, 15, 16, 1},
       {18}},
      {"at sea away from any base", [](Location& t) { t.x = 70, t.linkedLocation = 0; }, {17, 6, 5, 14}, {2, 3, 4, 1}},
      {"computer controlled",
       [](Location& t) { t.x = gLocations[JAPANESE_PORT].x, t.linkedLocation = JAPANESE_PORT, t.computerControl = 1; },
       {18, 6},
       {17, 2, 3, 4, 5, 14, 15, 16, 1, 47}},
      {"under a control zone",
       [](Location& t) { t.x = gLocations[JAPANESE_PORT].x, t.controlTag = 3; },
       {18},
       {17, 6, 2, 3, 4, 5, 14, 15, 16}},
  };
  for (const Case& c : cases) {
    Location& t = gLocations[tf];
    // Clears both kinds of computer control, so that a case is under one just when its own
    // function says so.
    t.computerControl = 0;
    t.controlTag = 0;
    c.state(t);
    Show(tf);
    for (int32_t code : c.offered) EXPECT_NE(FindShownButton(code), nullptr) << c.what << ": " << code;
    for (int32_t code : c.withheld) EXPECT_EQ(FindShownButton(code), nullptr) << c.what << ": " << code;
  }
  EXPECT_EQ(ScreenTestKit::HintText(18), "Change to Human Control");

  // The way home stays open under computer control; the rear base's way does not.
  Location& t = gLocations[tf];
  // With no control zone left over from the table, computer control alone accounts for what is
  // offered here.
  t.controlTag = 0;
  t.computerControl = 1;
  t.x = 70;
  t.linkedLocation = 0;
  t.homeBase = JAPANESE_PORT;
  gCampaignState.homeBase[0][0] = 0;
  Show(tf);
  EXPECT_NE(FindShownButton(21), nullptr);
  EXPECT_EQ(FindShownButton(20), nullptr);
}

// A load order under way offers its cancel while the player runs the force; a control
// zone leaves only the cancel's label.
TEST_F(TaskForceDetailTest, ALoadOrderIsCancelledOnlyWhileThePlayerRunsTheForce) {
  const int16_t tf = SeaTaskForce(0, 10, {TRANSPORT}, TF_MISSION_TRANSPORT);
  const Location& port = gLocations[JAPANESE_PORT];
  // The map is one flat array with the column as the major index: x * MAP_SIZE + y.
  gHexMap[port.x * MAP_SIZE + port.y].sideSummary = 1;  // a port hex
  // Troops have the same order value, 20, in both rows; the troops-only mark decides whether the
  // cancel is code 46 or code 30.
  const LoadCase cases[] = {
      {8, LOAD_ORDER_SUPPLIES, 0, "Cancel Load Supplies"},
      {9, LOAD_ORDER_FUEL, 0, "Cancel Load Fuel"},
      {46, 20, 0, "Cancel Load Troops"},
      {30, 20, 1, "Cancel Load Only Troops"},
      {35, LOAD_ORDER_OIL, 0, "Cancel Load Oil/Resources"},
      {11, LOAD_ORDER_UNLOAD, 0, "Cancel Unload Cargo/Troops"},
  };
  for (const LoadCase& c : cases) {
    // Zone 0 leaves the force with the player and the label must be a button. Under zone 3 the
    // same words must still appear, but without a button to click.
    for (int16_t zone : {0, 3}) {
      Location& t = gLocations[tf];
      t.x = gLocations[JAPANESE_PORT].x;
      t.linkedLocation = JAPANESE_PORT;
      t.cargoCapacity = 1000;
      t.carrier = c.order;
      t.onlyTroops = c.onlyTroops;
      t.controlTag = zone;
      TextCapture texts;
      Show(tf);
      EXPECT_EQ(HasButton(c.code, c.text), zone == 0) << c.text << " zone " << zone;
      EXPECT_TRUE(texts.Contains(c.text) || HasButton(c.code, c.text)) << c.text << " zone " << zone;
    }
  }
}

// The unload option shows on every force; only a transport's is a button.
TEST_F(TaskForceDetailTest, TheUnloadOptionIsAButtonOnlyForTransports) {
  for (uint8_t mission : {TF_MISSION_FAST_TRANSPORT, TF_MISSION_TRANSPORT, TF_MISSION_SUB_TRANSPORT,
                          TF_MISSION_SURFACE_COMBAT, TF_MISSION_REPLENISHMENT}) {
    // The world is not emptied between missions, so the first ship id depends on the mission to
    // keep the ships of the five forces apart.
    const int16_t tf = SeaTaskForce(0, static_cast<int16_t>(10 + 2 * mission), {TRANSPORT}, mission);
    gLocations[tf].unloadAtDestination = 1;
    TextCapture texts;
    Show(tf);
    const bool transport = mission == TF_MISSION_FAST_TRANSPORT || mission == TF_MISSION_TRANSPORT ||
                           mission == TF_MISSION_SUB_TRANSPORT;
    EXPECT_EQ(HasButton(38, "Unload Cargo"), transport) << int(mission);
    EXPECT_TRUE(transport || texts.Contains("Unload Cargo")) << int(mission);
  }
}

// A click on a greyed order of a force the computer runs says why, and orders nothing.
TEST_F(TaskForceDetailTest, AnOrderRefusedForComputerControlSaysWhy) {
  const int16_t tf = SeaTaskForce(0, 10, {DESTROYER, DESTROYER});
  for (const char* control : {"computer controlled", "under a control zone"}) {
    Location& t = gLocations[tf];
    t.computerControl = std::string(control) == "computer controlled" ? 1 : 0;
    // Exactly one of the two kinds of control is in force at a time, so each has to be enough for
    // the refusal by itself.
    t.controlTag = t.computerControl == 1 ? 0 : 3;
    for (const char* order : {"Set TF Destination", "Set Mission"}) {
      notices_.boxes.clear();
      TextCapture texts;
      Show(tf);
      // A greyed order has no button to find by its code, so its place is taken from the captured
      // text instead. The click then lands 5 pixels inside the words.
      const CapturedText* label = nullptr;
      for (const CapturedText& text : texts.Texts())
        if (text.text == order) label = &text;
      ASSERT_NE(label, nullptr) << control << ": " << order;
      const Location before = gLocations[tf];
      ScriptLeftClick(label->x + 5, label->y + 5);
      PollInput(true, true, 0);
      EXPECT_EQ(notices_.boxes,
                std::vector<std::string>{"TF " + std::to_string(tf % 7000) +
                                         " is under computer control.\nChange it to Human Control to give it this "
                                         "order."})
          << control << ": " << order;
      // Setting a destination would start a map pick, so an empty list shows that the order
      // stopped at the message.
      EXPECT_TRUE(notices_.picks.empty()) << control << ": " << order;
      EXPECT_EQ(std::memcmp(&before, &gLocations[tf], sizeof(Location)), 0) << control << ": " << order;
    }
  }
}

TEST_F(TaskForceDetailTest, ThePanelOfATransportAtItsPortForAReviewer) {
  const int16_t tf = SeaTaskForce(0, 10, {TRANSPORT, DESTROYER, CRUISER}, TF_MISSION_TRANSPORT);
  gLocations[tf].x = gLocations[JAPANESE_PORT].x;
  gLocations[tf].linkedLocation = JAPANESE_PORT;
  gLocations[tf].cargoCapacity = 1000;
  // The load is entered on the force and as supplies on ship 10, so the two records agree on 250
  // of the 1000.
  gLocations[tf].cargoLoad = 250;
  gLocations[tf].maxReactRange = 2;
  gShips[10].cargoSupplies = 250;
  gShips[11].damage = 35;
  gShips[12].fires = 60;
  PlaceBase(310, 30, 30, 0);
  // The main base is a different port from the home base. The name on button 20 therefore shows
  // that it leads to the rear base.
  gCampaignState.homeBase[0][0] = 310;
  FillRectangle(nullptr, 0x202830);
  TextCapture capture;
  Show(tf);
  EXPECT_TRUE(HasButton(3, "Undock TF"));
  EXPECT_TRUE(HasButton(6, "Form New TF"));
  EXPECT_TRUE(HasButton(14, "Set TF Destination"));
  EXPECT_TRUE(capture.Contains("Current Load:  250 of 1000"));
  EXPECT_TRUE(HasButton(20, "Return to " + NameOf(310)));
  // The checks above cover what can be read back from the panel; the saved picture is for a person
  // to judge the layout.
  EXPECT_TRUE(WriteShownFrame(ArtifactPath("task_force_detail.png")));
}

}  // namespace

namespace {
// The barge and PT-boat offers find a free craft even in the last row of each side's
// ship table.
TEST_F(TaskForceDetailTest, TheLastShipOfEachSideCountsAsAFreeBargeOrPtBoat) {
  struct Case {
    int16_t side;
    int16_t craft;
    int16_t craftType;
    int32_t button;
  };
  // Ids 2999 and 9999 are the last ship rows of side 0 and side 1. A search that ended one row
  // early would miss the craft, and the button would not appear.
  for (const Case c : {Case{0, 2999, 48, 12}, Case{1, 9999, 23, 13}}) {
    // Empties what SetUp built as well, so the classes and both ports that SeaTaskForce relies on
    // are made again for each side.
    ResetWorld();
    gAiActingSide = c.side;
    gViewingSide = c.side;
    DefineShipClass(TRANSPORT, 17, 10, 14, 6000, 1000, 1000);
    DefineShipClass(30, c.craftType, 10, 30);
    PlaceBase(JAPANESE_PORT, 40, 40, 0);
    PlaceBase(ALLIED_PORT, 90, 90, 1);
    const int16_t first = c.side == 0 ? 10 : 3010;
    const int16_t tf = SeaTaskForce(c.side, first, {TRANSPORT}, TF_MISSION_TRANSPORT);
    gLocations[tf].nationality = 4;
    gShips[first].cargoSupplies = 100;
    // Location 0 ties the craft to no port, and it is not put into the force, so it is free to be
    // offered.
    AddShip(c.craft, 30, 0);
    Show(tf);
    EXPECT_NE(FindShownButton(c.button), nullptr) << c.craft;
  }
}
}  // namespace

namespace {
// Names as long as the ship list shows: a column moves past the widest text of the one
// before, and a cargo too long for the room left is cut at the list's edge. The
// headings sort every column, the text columns as much as the name buttons.
TEST_F(TaskForceDetailTest, TheShipListReadsClearlyWithLongNamesAndEachHeadingSortsIt) {
  const int16_t tf = SeaTaskForce(0, 10, {DESTROYER, TRANSPORT, CRUISER}, TF_MISSION_TRANSPORT);
  // Ship and unit names are both 20 characters long, the longest that NameOf reads, which makes
  // the columns as wide as the list has to cope with.
  std::snprintf(gShips[10].name, sizeof(gShips[10].name), "%s", "Kiyosumi Maru Twelve");
  gLocations[tf].flagship = 10;
  Location& unit = PlaceGroundUnit(50, 41, 40, 0);
  std::snprintf(unit.name, sizeof(unit.name), "%s", "Kawaguchi Detachment");
  gShips[11].cargoUnit = 50;
  // Three different values in an order that is neither rising nor falling, so that both sorted
  // results differ from the order in which the ships were added.
  gShips[10].endurance = 600;
  gShips[11].endurance = 900;
  gShips[12].endurance = 300;
  {
    TextCapture texts;
    Show(tf);
    for (const std::string& fault : TextLayoutFaults(texts.Texts())) ADD_FAILURE() << fault;
  }
  std::vector<std::string> troops;
  // The cargo is the last cell of a row, after the final bar. Ships without troops show "none";
  // with those removed, just the ship carrying the unit is left.
  for (const std::string& row : ScrollListRows()) troops.push_back(row.substr(row.rfind('|') + 1));
  std::erase(troops, "none");
  ASSERT_EQ(troops.size(), 1U);
  const std::string full = std::string(unit.name, 20) + " ";
  // The cell may have been cut at the list's edge, so it need not equal the name. Finding it at
  // position 0 proves that it is a beginning of the name.
  EXPECT_EQ(full.rfind(troops[0], 0), 0U) << troops[0] << ": a beginning of the unit's name";
  auto endurances = [] {
    std::vector<std::string> shown;
    for (const std::string& row : ScrollListRows()) shown.push_back(RowCell(row, 2));
    return shown;
  };
  // The code is FIRST_SORT_CODE plus the column, here the endurance in column 2. The first click
  // sorts from high to low and the second turns it round.
  HandleTaskForceDetailScreen(FIRST_SORT_CODE + 2);
  // The rows read back are those of the last drawing, so a sort click shows in them after a new
  // draw.
  Draw();
  EXPECT_EQ(endurances(), (std::vector<std::string>{"900", "600", "300"}));
  HandleTaskForceDetailScreen(FIRST_SORT_CODE + 2);
  Draw();
  EXPECT_EQ(endurances(), (std::vector<std::string>{"300", "600", "900"}));
}
}  // namespace
