/*
 * Runs clicks on the orders map through each pick mode and checks the orders that come out. SetUp
 * builds a small world in global state. ClickLocation and ClickHex then set the mode, fill the
 * cursor and hex lists, and call the pick routine, whose result says whether the pick ended. A
 * test reads the effect in three places: the message boxes held by the recorder, the order fields
 * of the location or air group, and the mode left in gMapPickMode. Since that state is global and
 * outlives a click, table cases reset or re-place what they check, and Mark cuts off the boxes of
 * earlier clicks.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "shell/orders_map_picks.h"
#include "shell/orders_keys.h"
#include "shell/orders_phase.h"
#include "tests/support/headless_display.h"
#include "tests/support/notice_recorder.h"
#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/hex_grids.h"
#include "world/hex_map.h"
#include "world/hex_unit_list.h"
#include "world/location.h"
#include "world/map_click.h"
#include "world/selection.h"
#include "world/ship.h"

namespace {

constexpr int16_t COASTAL_BASE = 300;  // (10, 10), Japanese
constexpr int16_t INLAND_BASE = 301;   // (20, 20), Japanese
constexpr int16_t ENEMY_BASE = 302;    // (30, 10), Allied
constexpr int16_t SOVIET_BASE = 303;   // (40, 10), Allied, Soviet
constexpr int16_t INLAND_UNIT = 950;   // with the inland base
constexpr int16_t MARCHING_UNIT = 951;  // (55, 55) on open land
constexpr int16_t TASK_FORCE = 7001;   // (12, 12) at sea
constexpr int16_t OTHER_TASK_FORCE = 7002;  // (14, 14)
constexpr int16_t ENEMY_TASK_FORCE = 8001;  // (16, 16)
constexpr int16_t AIR_GROUP = 5;

// The tests depend on two values: the harbour's hex has 1 and accepts a task force, the hill
// town's hex has 2 and is refused as inland.
void SetHexSummary(int32_t x, int32_t y, int32_t summary) { gHexMap[HexGridIndex(x, y)].sideSummary = summary; }

// Sets just the fields the picks need and leaves the rest of the slot as it was, so the world must
// be reset first. The name becomes "TF 7001" for id 7001, while the boxes expected below call that
// force "TF 1"; their text is not this name.
Location& PlaceTaskForce(int16_t id, int16_t x, int16_t y, int16_t side) {
  Location& tf = gLocations[id];
  std::snprintf(tf.name, sizeof tf.name, "TF %d", id);
  tf.side = side;
  tf.type = LOC_TYPE_TASK_FORCE;
  tf.x = x;
  tf.y = y;
  tf.arrivalTurn = 0;
  return tf;
}

// The Japanese side orders on a small world: a coastal and an inland base, an enemy
// and a Soviet base, task forces at sea, and a patch of open land for marches.
class OrdersMapPicksTest : public ::testing::Test {
 protected:
  // The resets come first because everything after them writes into the cleared global tables.
  void SetUp() override {
    ResetWorld();
    ResetAirWorld();
    gAiActingSide = SIDE_JAPANESE;
    gViewingSide = SIDE_JAPANESE;
    // Zero keeps the Soviet side inactive, which the refusals expected for SOVIET_BASE depend on.
    gSovietEntryFlag = 0;
    std::snprintf(PlaceBase(COASTAL_BASE, 10, 10, 0).name, 20, "Harbour");
    std::snprintf(PlaceBase(INLAND_BASE, 20, 20, 0).name, 20, "Hilltown");
    std::snprintf(PlaceBase(ENEMY_BASE, 30, 10, 1).name, 20, "Outpost");
    Location& soviet = PlaceBase(SOVIET_BASE, 40, 10, 1);
    // Apart from its place and name, this is all that sets the Soviet base apart from the ordinary
    // enemy base, so the Soviet refusals hang on it.
    soviet.nationality = 13;
    SetHexSummary(10, 10, 1);
    SetHexSummary(20, 20, 2);
    SetHexSummary(30, 10, 1);
    SetHexSummary(40, 10, 1);
    // Ties each base to its hex, so that a click carrying only coordinates, such as (10, 10), can
    // still be resolved to the harbour.
    for (int16_t id : {COASTAL_BASE, INLAND_BASE, ENEMY_BASE, SOVIET_BASE})
      gHexBaseId[HexGridIndex(gLocations[id].x, gLocations[id].y)] = id;
    PlaceGroundUnit(INLAND_UNIT, 20, 20, 0);
    PlaceTaskForce(TASK_FORCE, 12, 12, 0);
    PlaceTaskForce(OTHER_TASK_FORCE, 14, 14, 0);
    PlaceTaskForce(ENEMY_TASK_FORCE, 16, 16, 1);
    // Open land from (45, 45) to (70, 70).
    for (int x = 45; x <= 70; ++x)
      for (int y = 45; y <= 70; ++y) {
        HexCell& cell = gHexMap[HexGridIndex(x, y)];
        // Every side of every hex in the patch gets the same value, so a march inside it meets no
        // barrier. (58, 57) and (60, 52) lie in the patch, (90, 90) lies outside it.
        for (int32_t& side : cell.hexside) side = 1;
        cell.sideSummary = 2;
      }
    std::snprintf(PlaceGroundUnit(MARCHING_UNIT, 55, 55, 0).name, 20, "1st Div");
    // Task force picks start from this selection and ground picks from gPanelUnit. Air picks need
    // gPanelAirGroup, which PlaceJapaneseGroup sets.
    gSelectedTaskForce = TASK_FORCE;
    gPanelUnit = MARCHING_UNIT;
    // With no source force set, a follow pick falls back on the selected task force.
    gFollowSourceTaskForce = 0;
  }
  // These globals outlive the fixture, so a mode or selection left standing would leak into the
  // next test.
  void TearDown() override {
    gMapPickMode = 0;
    gSelectedTaskForce = 0;
    gPanelUnit = gPanelAirGroup = 0;
  }

  // A click on a location in a pick mode, as the orders map hands it on.
  static bool ClickLocation(int32_t mode, int16_t location) {
    // Returns true when the pick ended, whether by an order or by a refusal, and false when it
    // stays open for another click.
    gMapPickMode = mode;
    // The hex lists are filled from the location's own hex before the pick runs, so a pick can
    // look beyond the clicked unit to a base beside it.
    ListHex(gLocations[location].x, gLocations[location].y);
    MapClick click{};
    click.location = location;
    return RunLocationPick(click);
  }
  // The path for a click that hits no location: the pick gets coordinates only.
  static bool ClickHex(int32_t mode, int32_t x, int32_t y) {
    gMapPickMode = mode;
    ListHex(x, y);
    return RunHexPick(x, y);
  }
  // Stands in for the map's own click handling: it moves the cursor to the hex and lists the units
  // of side 0 and side 1 separately.
  static void ListHex(int32_t x, int32_t y) {
    gCursorHexX = x;
    gCursorHexY = y;
    ListUnitsInHex(x, y, 0, gMapClickContents[0], 0);
    ListUnitsInHex(x, y, 1, gMapClickContents[1], 0);
  }
  // The message boxes shown since the last mark.
  std::vector<std::string> Boxes() const {
    // Takes the recorded lines that begin with "box" and keeps what follows the first ": ", so a
    // later colon in the message survives. Every box line is expected to contain that separator.
    std::vector<std::string> out;
    const std::vector<std::string>& lines = recorder_.Lines();
    for (size_t i = mark_; i < lines.size(); ++i)
      if (lines[i].rfind("box", 0) == 0) out.push_back(lines[i].substr(lines[i].find(": ") + 2));
    return out;
  }
  // Moves the starting point to the end of the record without erasing anything. A test that never
  // calls it sees all boxes since its start.
  void Mark() { mark_ = recorder_.Lines().size(); }

  HeadlessDisplay display_;
  NoticeRecorder recorder_;
  size_t mark_ = 0;
};

TEST_F(OrdersMapPicksTest, TaskForceDestinationsFollowTheCoastAndRefuseInlandAndSovietPlaces) {
  struct Case {
    const char* what;
    int16_t location;  // 0: a click on the empty hex (hexX, hexY)
    int32_t hexX, hexY;
    uint8_t mission;
    std::vector<std::string> boxes;
    // The last column is expected in homeX: it equals destX when a hex was ordered and is 0 when a
    // base was ordered or the click was refused.
    int16_t destination, destX, destY, hexDestX;
  };
  const Case cases[] = {
      {"another task force at sea orders its hex", OTHER_TASK_FORCE, 0, 0, 0, {"TF 1 will move to hex 14,14"}, 0, 14, 14, 14},
      {"a coastal base orders the base", COASTAL_BASE, 0, 0, 0, {"TF 1 will move to Harbour"}, COASTAL_BASE, 10, 10, 0},
      {"a bombardment names the base", ENEMY_BASE, 0, 0, 3, {"TF 1 will bombard Outpost"}, ENEMY_BASE, 30, 10, 0},
      {"an inland base is refused", INLAND_BASE, 0, 0, 0, {"TASK FORCE CANNOT MOVE INLAND !!!"}, 0, 0, 0, 0},
      {"a unit in an inland hex is refused", INLAND_UNIT, 0, 0, 0, {"TASK FORCE CANNOT MOVE INLAND !!!"}, 0, 0, 0, 0},
      {"an inactive Soviet base is refused", SOVIET_BASE, 0, 0, 0,
       {"TASK FORCE CANNOT MOVE TO INACTIVE SOVIET BASE !!!"}, 0, 0, 0, 0},
      {"an empty hex is ordered whatever its terrain", 0, 60, 60, 0, {"TF 1 will move to hex 60,60"}, 0, 60, 60, 60},
      {"a mine warfare force is told its operation", 0, 18, 19, 7,
       {"TF 1 will move to hex 18,19", "TF 1 will conduct mine warfare ops in hex 18 , 19"}, 0, 18, 19, 18},
      {"an empty click in a base's hex orders the base", 0, 10, 10, 0, {"TF 1 will move to Harbour"}, COASTAL_BASE, 10, 10, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Location& tf = gLocations[TASK_FORCE];
    // The same force serves all cases, so the fields of the previous order are cleared; otherwise
    // a refusal would show the last accepted goal instead of 0.
    tf.destination = tf.destX = tf.destY = tf.homeX = tf.startX = 0;
    tf.mission = c.mission;
    // Starts every case with a follow order, so that the test can see it dropped by an accepted
    // destination and kept by a refused one.
    tf.moveGroup = OTHER_TASK_FORCE;
    Mark();
    const bool ended = c.location > 0 ? ClickLocation(PICK_TASK_FORCE_DESTINATION, c.location)
                                      : ClickHex(PICK_TASK_FORCE_DESTINATION, c.hexX, c.hexY);
    // Refusals end the pick too: the player has to start it again from the panel.
    EXPECT_TRUE(ended);
    EXPECT_EQ(gMapPickMode, MAP_MODE_BROWSE);
    EXPECT_EQ(Boxes(), c.boxes);
    EXPECT_EQ(tf.destination, c.destination);
    EXPECT_EQ(tf.destX, c.destX);
    EXPECT_EQ(tf.destY, c.destY);
    EXPECT_EQ(tf.startX, c.destX) << "the goal is the hex as ordered";
    EXPECT_EQ(tf.homeX, c.hexDestX);
    // A destX of 0 marks the refused cases. For the inland base the follow order to 7002 must
    // therefore still stand.
    EXPECT_EQ(tf.moveGroup, c.destX > 0 ? 0 : OTHER_TASK_FORCE) << "a new destination ends a follow order";
  }
}

TEST_F(OrdersMapPicksTest, AComputerRunTransportLoadsSuppliesForItsBaseDestination) {
  Location& tf = gLocations[TASK_FORCE];
  tf.mission = 5;
  // The computer control flag and the mission set above are what make this more than a plain move
  // to the harbour.
  tf.computerControl = 1;
  // This and the landing order start non-zero so that their clearing by the new destination can be
  // seen.
  tf.routeTarget = 4;
  tf.landingOrdered = 960;
  EXPECT_TRUE(ClickLocation(PICK_TASK_FORCE_DESTINATION, COASTAL_BASE));
  EXPECT_EQ(tf.carrier, 9001);
  EXPECT_EQ(tf.convoyStation, COASTAL_BASE);
  EXPECT_EQ(tf.routeTarget, 0);
  EXPECT_EQ(tf.landingOrdered, 0);
}

TEST_F(OrdersMapPicksTest, FollowAndHomeBasePicksTakeOnlyTheirOwnKindOfPlace) {
  // Follow: an own task force is taken; the enemy's, or the force itself, keeps the pick open.
  for (int16_t clicked : {ENEMY_TASK_FORCE, TASK_FORCE}) {
    SCOPED_TRACE(clicked);
    // Unlike a refused destination, a wrong click here returns false and leaves the mode as it
    // was, so the player can simply click again.
    EXPECT_FALSE(ClickLocation(PICK_TASK_FORCE_TO_FOLLOW, clicked));
    EXPECT_EQ(gMapPickMode, PICK_TASK_FORCE_TO_FOLLOW);
    EXPECT_EQ(gLocations[TASK_FORCE].moveGroup, 0);
  }
  // The panel's task force is ordered even when the map's selection moved meanwhile.
  gFollowSourceTaskForce = TASK_FORCE;
  // Were the selection used, 7003 would receive the order. The checks on 7001 show that the source
  // force wins.
  gSelectedTaskForce = 7003;
  PlaceTaskForce(7003, 20, 12, 0);
  Mark();
  EXPECT_TRUE(ClickLocation(PICK_TASK_FORCE_TO_FOLLOW, OTHER_TASK_FORCE));
  EXPECT_EQ(gLocations[TASK_FORCE].moveGroup, OTHER_TASK_FORCE);
  // The source is used up by the pick, so it cannot redirect a later follow order.
  EXPECT_EQ(gFollowSourceTaskForce, 0);
  EXPECT_EQ(gPanelTaskForce, TASK_FORCE);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"TF 1 will follow TF 2"});

  // homeBase is not reset between cases, so the accepted base must come last. The inland base is
  // valid here although a task force may not sail to it: a home base is not held to the coast
  // rule.
  const struct {
    int16_t clicked;
    const char* box;
    int16_t homeBase;
  } homes[] = {{ENEMY_BASE, "MUST BE FRIENDLY BASE !!!", 0},
               {OTHER_TASK_FORCE, "MUST BE FRIENDLY BASE !!!", 0},
               {SOVIET_BASE, "CANNOT BASE AT INACTIVE SOVIET BASE !!!", 0},
               {INLAND_BASE, "TF 1 will return to Hilltown", INLAND_BASE}};
  // The selection was set to 7003 above, yet these orders land on 7001, the force the follow pick
  // left in gPanelTaskForce. The loop thus builds on the state from the first half of the test.
  for (const auto& h : homes) {
    SCOPED_TRACE(h.box);
    Mark();
    EXPECT_TRUE(ClickLocation(PICK_HOME_BASE, h.clicked));
    EXPECT_EQ(Boxes(), std::vector<std::string>{h.box});
    EXPECT_EQ(gLocations[TASK_FORCE].homeBase, h.homeBase);
    EXPECT_EQ(gMapPickMode, MAP_MODE_BROWSE);
  }
}

TEST_F(OrdersMapPicksTest, AMarchIsOrderedWithinReachAndRefusedAcrossZonesOrBeyondSupply) {
  Location& unit = gLocations[MARCHING_UNIT];
  ASSERT_TRUE(ClickHex(PICK_MARCH_DESTINATION, 58, 57));
  EXPECT_EQ(Boxes(), std::vector<std::string>{"Unit will march to 58 , 57"});
  EXPECT_EQ(unit.destX, 58);
  EXPECT_EQ(unit.destY, 57);
  // A march ends in the neutral mode, where the task force and air picks end in browse mode.
  EXPECT_EQ(gMapPickMode, MAP_MODE_NEUTRAL);

  // A base in the hex becomes the march's destination.
  std::snprintf(PlaceBase(304, 60, 52, 0).name, 20, "Crossroads");
  Mark();
  ASSERT_TRUE(ClickLocation(PICK_MARCH_DESTINATION, 304));
  EXPECT_EQ(Boxes(), std::vector<std::string>{"Unit will march to Crossroads"});
  EXPECT_EQ(unit.destination, 304);

  // Sea between: no line of supply.
  Mark();
  // The target lies outside the open patch, which ends at 70, so no supply path can be traced to
  // it.
  ASSERT_TRUE(ClickHex(PICK_MARCH_DESTINATION, 90, 90));
  EXPECT_EQ(Boxes(), std::vector<std::string>{"Adequate supply line cannot be trained to this hex"});
  // A refused march leaves the unit with no destination coordinates, not with those of an earlier
  // march.
  EXPECT_EQ(unit.destX, 0);
  EXPECT_EQ(unit.destY, 0);

  // From one enemy zone of control into another.
  gHexGridC[HexGridIndex(55, 55)][1] = 1;
  gHexGridC[HexGridIndex(57, 56)][1] = 1;
  Mark();
  ASSERT_TRUE(ClickHex(PICK_MARCH_DESTINATION, 57, 56));
  EXPECT_EQ(Boxes(), std::vector<std::string>{"Unit may not move from one enemy zone of control into another"});
  EXPECT_EQ(unit.destX, 0);
  EXPECT_EQ(unit.destY, 0);
  // Clears the zones by hand, as the grid is global and would otherwise keep the marks.
  std::memset(gHexGridC, 0, sizeof gHexGridC);
}

TEST_F(OrdersMapPicksTest, AnOffensiveTargetIsABaseAndAnyLocationClickEndsThePick) {
  gPanelUnit = INLAND_UNIT;
  Location& unit = gLocations[INLAND_UNIT];
  // A non-zero start makes the loss of readiness visible: a new target drops it from 40 to 0.
  unit.readiness = 40;
  // A unit in a hex without a base: no order, the pick still ends.
  EXPECT_TRUE(ClickLocation(PICK_OFFENSIVE_TARGET, MARCHING_UNIT));
  EXPECT_EQ(unit.target, 0);
  EXPECT_TRUE(Boxes().empty());
  // A unit in the base's hex orders the base.
  EXPECT_TRUE(ClickLocation(PICK_OFFENSIVE_TARGET, INLAND_UNIT));
  EXPECT_EQ(unit.target, INLAND_BASE);
  EXPECT_EQ(unit.readiness, 0);
  // There is no Mark in this test, so the count covers both clicks and also proves that the first
  // one showed nothing.
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].find(" will plan for Hilltown"), std::string::npos);
  // The same base again changes nothing.
  unit.readiness = 40;
  EXPECT_TRUE(ClickLocation(PICK_OFFENSIVE_TARGET, INLAND_BASE));
  // Picking the current target again must not cost the unit the preparation it has built up.
  EXPECT_EQ(unit.readiness, 40);
}

TEST_F(OrdersMapPicksTest, AHeadquartersMarchesAndPlansOffensivesAsAGroundUnitDoes) {
  // An index into gLocations, unrelated to AIR_GROUP, which has the same number but indexes
  // gAirGroups.
  constexpr int16_t HQ = 5;
  Location& hq = PlaceGroundUnit(HQ, 55, 56, 0, LOC_TYPE_HQ);
  std::snprintf(hq.name, 20, "Southern Army");
  gPanelUnit = HQ;
  ASSERT_TRUE(ClickHex(PICK_MARCH_DESTINATION, 58, 57));
  EXPECT_EQ(Boxes(), std::vector<std::string>{"Unit will march to 58 , 57"});
  EXPECT_EQ(hq.destX, 58);
  EXPECT_EQ(hq.destY, 57);
  Mark();
  EXPECT_TRUE(ClickLocation(PICK_OFFENSIVE_TARGET, INLAND_BASE));
  EXPECT_EQ(hq.target, INLAND_BASE);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].find(" will plan for Hilltown"), std::string::npos);
}

TEST_F(OrdersMapPicksTest, ClickingOwnTaskForceSelectsTheAirGroupAboardItsShips) {
  DefineShipClass(1, 1, 20, 30);
  AddShip(10, 1, COASTAL_BASE);
  const int16_t carrierForce = FormTaskForce(COASTAL_BASE, {10});
  PlaceAircraftType(1, {.kind = KIND_FIGHTER});
  // A group aboard a ship carries the ship's number plus SHIP_ID_BASE as its location. The click
  // has to go from the task force to ship 10 and from there to the group.
  PlaceAirGroup(AIR_GROUP, {.side = 0, .location = static_cast<int16_t>(SHIP_ID_BASE + 10)});
  // Cleared so that a selection found afterwards can only come from the click.
  gSelectedAirGroup = gPanelAirGroup = 0;
  gShipAirKindMode = 1;
  SelectClickedLocation(carrierForce);
  EXPECT_EQ(gSelectedTaskForce, carrierForce);
  EXPECT_EQ(gSelectedAirGroup, AIR_GROUP);
  EXPECT_EQ(gPanelAirGroup, AIR_GROUP);
  // TearDown does not reset gSelectedAirGroup, so it is cleared here.
  gSelectedAirGroup = gPanelAirGroup = 0;
}

// A group of the Japanese side at the coastal base, flying the aircraft type given.
void PlaceJapaneseGroup(uint8_t kind, int16_t range, int16_t mission) {
  PlaceAircraftType(1, {.kind = kind, .range = range});
  PlaceAirGroup(AIR_GROUP, {.side = 0, .location = COASTAL_BASE});
  gAirGroups[AIR_GROUP].mission = mission;
  gPanelAirGroup = AIR_GROUP;
}

TEST_F(OrdersMapPicksTest, AirTransfersAreRefusedWhereTheGroupCannotLandOrMayNotGo) {
  struct Case {
    const char* what;
    uint8_t kind;
    int16_t hq;
    int16_t clicked;
    const char* box;
    int16_t pending;  // the transfer order left standing
  };
  const Case cases[] = {
      {"an enemy base", KIND_FIGHTER, 0, ENEMY_BASE, "NOT ALLOWED", 0},
      {"a base without an airfield", KIND_FIGHTER, 0, 305, "NOT ALLOWED", 0},
      {"a seaplane to an inland base", KIND_FLOAT_PLANE, 0, INLAND_BASE, "Group cannot transfer to this location!", 0},
      {"a restricted headquarters' group", KIND_FIGHTER, 107, INLAND_BASE, "Group cannot transfer to this location!", 0},
      // An own airfield is accepted; a group with no ready plane keeps the order for later.
      {"an own airfield", KIND_FIGHTER, 0, INLAND_BASE, "VF-2 transfers to Hilltown", INLAND_BASE},
  };
  // An own base next to the harbour, used as the one without an airfield.
  PlaceBase(305, 11, 10, 0, 3, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlaceJapaneseGroup(c.kind, 20, 0);
    gAirGroups[AIR_GROUP].hq = c.hq;
    // Cleared for each case, so a refusal must leave 0 and the accepted transfer must write the
    // base itself.
    gAirGroups[AIR_GROUP].transferTarget = 0;
    Mark();
    EXPECT_TRUE(ClickLocation(PICK_AIR_TRANSFER, c.clicked));
    EXPECT_EQ(Boxes(), std::vector<std::string>{c.box});
    EXPECT_EQ(gAirGroups[AIR_GROUP].transferTarget, c.pending);
  }
}

TEST_F(OrdersMapPicksTest, AirTargetsAreCheckedForRangeMissionAndTaskForces) {
  struct Case {
    const char* what;
    uint8_t kind;
    uint8_t cap;
    int16_t range;
    int16_t mission;
    int16_t clicked;
    std::vector<std::string> boxes;
    int16_t target;
  };
  // The enemy base lies 20 hexes from the group's base, the enemy task force 6.
  const Case cases[] = {
      {"an enemy base in range", KIND_LEVEL_BOMBER, 0, 90, 2, ENEMY_BASE, {"Outpost Base targeted"}, ENEMY_BASE},
      {"an enemy base out of range", KIND_LEVEL_BOMBER, 0, 30, 2, ENEMY_BASE, {"TARGET RANGE 20 TO FAR !!!"}, 0},
      {"a task force for a bomber", KIND_LEVEL_BOMBER, 0, 90, 2, ENEMY_TASK_FORCE, {"MAY NOT TARGET TF !!!"}, 0},
      {"a task force out of range for long-range cover", KIND_FIGHTER, 100, 20, 1, ENEMY_TASK_FORCE,
       {"TARGET TASK FORCE CURRENTLY OUT OF RANGE !!!"}, ENEMY_TASK_FORCE},
      {"a base out of range for long-range cover", KIND_FIGHTER, 100, 20, 1, ENEMY_BASE,
       {"TARGET RANGE 20 TO FAR FOR LONG RANGE CAP !!!"}, 0},
      {"a transport beyond half its range", KIND_TRANSPORT, 0, 30, 11, ENEMY_BASE, {"DESTINATION RANGE 20 TO FAR !!!"}, 0},
      {"troops dropped on an enemy base without own troops", KIND_TRANSPORT, 0, 90, 10, ENEMY_BASE,
       {"NO TROOPS OR FRIENDLY BASE AT SELECTED LOCATION !!!"}, 0},
      {"an inactive Soviet base", KIND_LEVEL_BOMBER, 0, 200, 2, SOVIET_BASE,
       {"MAY NOT TARGET UNTIL SOVIETS BECOME ACTIVE !!!"}, 0},
  };
  // The limits follow from the distance of 20. A bomber reaches a third of its range: 90 gives 30
  // and is enough, 30 gives 10 and is refused. A transport reaches half: 30 gives 15, too short.
  // Long-range cover keeps a task force as target even when it is out of range now, since the
  // force may move, but drops a base.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlaceJapaneseGroup(c.kind, c.range, c.mission);
    // The cap column goes into searchPercent; 100 on a fighter group is what brings up the
    // long-range cover messages.
    gAirGroups[AIR_GROUP].searchPercent = c.cap;
    Mark();
    EXPECT_TRUE(ClickLocation(PICK_AIR_TARGET, c.clicked));
    EXPECT_EQ(Boxes(), c.boxes);
    EXPECT_EQ(gAirGroups[AIR_GROUP].target, c.target);
    EXPECT_EQ(gMapPickMode, MAP_MODE_BROWSE);
  }
  // A base target's strike range is held between the distance and a third of the range.
  PlaceJapaneseGroup(KIND_LEVEL_BOMBER, 90, 2);
  gAirGroups[AIR_GROUP].strikeRange = 5;
  ASSERT_TRUE(ClickLocation(PICK_AIR_TARGET, ENEMY_BASE));
  // The limits are 20, the distance, and 30, a third of 90. The 5 set before is below them and is
  // raised to 20.
  EXPECT_EQ(gAirGroups[AIR_GROUP].strikeRange, 20);
}

// A hex without a base is struck as a hex, named by its first enemy unit; a base's strike
// range is held to a third of the group's range; a group aboard a task force is told it
// is out of range and keeps the target.
TEST_F(OrdersMapPicksTest, AirTargetsWithoutABaseNameTheHexAndAGroupAtSeaMayAimBeyondItsRange) {
  PlaceGroundUnit(960, 15, 10, 1);
  PlaceGroundUnit(961, 15, 10, 0);
  PlaceJapaneseGroup(KIND_LEVEL_BOMBER, 90, 2);
  Mark();
  ASSERT_TRUE(ClickLocation(PICK_AIR_TARGET, 961));
  EXPECT_EQ(Boxes(), std::vector<std::string>{"Hex 15, 10 targeted"});
  // The box gives only the hex, while the order stores the id of the location that was clicked.
  EXPECT_EQ(gAirGroups[AIR_GROUP].target, 961);
  EXPECT_EQ(gMapPickMode, MAP_MODE_BROWSE);

  PlaceJapaneseGroup(KIND_LEVEL_BOMBER, 90, 2);
  gAirGroups[AIR_GROUP].strikeRange = 50;
  ASSERT_TRUE(ClickLocation(PICK_AIR_TARGET, ENEMY_BASE));
  // A third of 90 is 30, so the 50 set before is cut down to it.
  EXPECT_EQ(gAirGroups[AIR_GROUP].strikeRange, 30);

  PlaceJapaneseGroup(KIND_LEVEL_BOMBER, 30, 2);
  // Links group, ship and force: the group's location names ship 1, and the ship names the task
  // force at (12, 12), from which the range is measured.
  gShips[1].taskForceId = TASK_FORCE;
  gAirGroups[AIR_GROUP].locationId = SHIP_ID_BASE + 1;
  Mark();
  ASSERT_TRUE(ClickLocation(PICK_AIR_TARGET, ENEMY_BASE));
  // The warning comes first and the target is still confirmed. A land-based group with the same
  // range of 30 was refused this base outright.
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"GROUP CURRENTLY OUT OF RANGE !!!", "Outpost Base targeted"}));
  EXPECT_EQ(gAirGroups[AIR_GROUP].target, ENEMY_BASE);
  // The upper limit wins when the two cross: a third of 30 is 10, although the base is farther
  // away than that.
  EXPECT_EQ(gAirGroups[AIR_GROUP].strikeRange, 10);
}

TEST_F(OrdersMapPicksTest, AnAirTransportCarryingTroopsNeedsAFriendlyAirfieldOrForSeaplanesACoast) {
  const struct {
    uint8_t kind;
    int16_t clicked;
    int16_t unitHq;
    const char* box;
  } cases[] = {{KIND_TRANSPORT, ENEMY_BASE, 0, "NO FRIENDLY AIRFIELD AT SELECTED LOCATION !!!"},
               {KIND_TRANSPORT, 305, 0, "NO FRIENDLY AIRFIELD AT SELECTED LOCATION !!!"},
               {KIND_TRANSPORT, INLAND_BASE, 2, "CANNOT AIR TRANSPORT RESTRICTED TROOPS!!!"},
               // Seaplanes land troops on the water: an inland airfield is no place for them.
               {KIND_FLOAT_PLANE, INLAND_BASE, 0, "NO COAST LINE AT SELECTED LOCATION !!!"},
               {KIND_PATROL, 305, 0, "NO COAST LINE AT SELECTED LOCATION !!!"}};
  PlaceBase(305, 11, 10, 0, 3, 0);
  // Range is 90 throughout, so a transport reaches 45 hexes and distance is never the reason for a
  // refusal. Base 305 is refused to a transport for its airfield but to a patrol plane for its
  // coast, so seaplanes are held to a different test.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box);
    PlaceJapaneseGroup(c.kind, 90, 11);
    // For this mission missionTarget names the unit to be carried. That unit's headquarters, not
    // the group's, decides whether the troops are restricted.
    gAirGroups[AIR_GROUP].missionTarget = MARCHING_UNIT;
    gLocations[MARCHING_UNIT].hq = c.unitHq;
    Mark();
    EXPECT_TRUE(ClickLocation(PICK_AIR_TARGET, c.clicked));
    EXPECT_EQ(Boxes(), std::vector<std::string>{c.box});
    EXPECT_EQ(gAirGroups[AIR_GROUP].target, 0);
  }
  // A seaplane group takes its troops to a coastal base of its side.
  PlaceJapaneseGroup(KIND_FLOAT_PLANE, 90, 11);
  gAirGroups[AIR_GROUP].missionTarget = MARCHING_UNIT;
  gLocations[MARCHING_UNIT].hq = 0;
  // Moves the group away from the harbour, where the helper places it, so that the destination is
  // not the base it already stands on.
  gAirGroups[AIR_GROUP].locationId = INLAND_BASE;
  ASSERT_TRUE(ClickLocation(PICK_AIR_TARGET, COASTAL_BASE));
  EXPECT_EQ(gAirGroups[AIR_GROUP].target, COASTAL_BASE);
}

}  // namespace
