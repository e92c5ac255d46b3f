/*
 * Checks the texts that describe what lies under the mouse on the map: a plane's load, a flight's
 * planes, a port's ships, and bases, task forces and ground units as their own side or the enemy
 * sees them. The tests fill global world tables, call a formatter and compare its text, whole or
 * in part. The location formatter writes into the caller's buffer and counts spotted enemy units
 * in separate totals, which the hover function puts after the texts. The hover tests also need
 * placed icons, a rebuilt icon index and a cleared gHoverLocation before their first look.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "screens/hover_hints.h"
#include "screens/map_info_texts.h"
#include "screens/screen_layout.h"
#include "world/strategic_map.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/device.h"
#include "world/display_names.h"
#include "world/hint_text.h"
#include "world/pilot_plane.h"
#include "world/ship.h"
#include "world/ship_type_codes.h"
#include "tests/support/world_builder.h"
#include "tests/support/notice_recorder.h"
#include "world/flight.h"
#include "world/game_sides.h"
#include "world/location.h"
#include "world/map_icon_index.h"
#include "world/preferences.h"
#include "world/selection.h"
#include "world/task_forces.h"
#include "world/player_notices.h"
#include "shell/screen_notices.h"

namespace {

// An empty plane table in place of the game's while the object lives.
class ScopedPlaneTable {
 public:
  // The initialiser of saved_ reads gPlane before the body replaces it, so the old pointer is not
  // lost. On the way out the destructor body restores gPlane first, and only then does planes_
  // free its array, so gPlane never points at freed memory.
  ScopedPlaneTable() : planes_(std::make_unique<Plane[]>(MAX_PLANES)), saved_(gPlane) { gPlane = planes_.get(); }
  ~ScopedPlaneTable() { gPlane = saved_; }
  ScopedPlaneTable(const ScopedPlaneTable&) = delete;
  ScopedPlaneTable& operator=(const ScopedPlaneTable&) = delete;

 private:
  std::unique_ptr<Plane[]> planes_;
  Plane* saved_;
};

TEST(MapInfoTextsTest, APlanesLineNamesItsTypeAndEachLoadedSlot) {
  const ScopedPlaneTable planes;
  std::strcpy(gAircraftTypes[12].name, "Kate");
  std::strcpy(gDevices[40].name, "800kg Bomb");
  std::strcpy(gDevices[41].name, "Type 91 Torpedo");
  Plane& plane = gPlane[29999];
  plane.aircraftType = 12;
  plane.loadout[0] = 40;
  plane.loadoutCount[0] = 1;
  plane.loadout[3] = 41;  // a device without a count is not carried
  plane.loadout[5] = 41;
  plane.loadoutCount[5] = 2;
  char text[HINT_TEXT_SIZE] = {};
  FormatPlaneLoadoutLine(29999, text);
  EXPECT_STREQ(text, "Kate ~   1  800kg Bomb ~   2  Type 91 Torpedo ~  ~ ");
  char none[HINT_TEXT_SIZE] = {};
  FormatPlaneLoadoutLine(30000, none);
  EXPECT_STREQ(none, "");
  // These tables are global and this test has no fixture to reset them, so the entries it named
  // are cleared by hand before another test can read them.
  gAircraftTypes[12] = AircraftType{};
  gDevices[40] = Device{};
  gDevices[41] = Device{};
}

// The flight's box names the type of each plane of its chain still flying, and stops at
// the flight's count.
TEST(MapInfoTextsTest, AFlightsBoxNamesThePlanesStillFlying) {
  const ScopedPlaneTable planes;
  std::strcpy(gAircraftTypes[12].name, "Kate");
  std::strcpy(gAircraftTypes[13].name, "Zero");
  Flight& flight = gFlights[7];
  flight.firstPlane = 100;
  flight.planeCount = 3;
  // Planes 101 and 102 are both Zeros and differ only in state; one of them is dropped for it, so
  // the name shows once. Plane 103 is linked into the chain but lies past the count of 3, so a
  // second Kate would mean the count was ignored.
  const struct {
    int id, type, state, next;
  } chain[] = {{100, 12, 9, 101}, {101, 13, 5, 102}, {102, 13, 7, 103}, {103, 12, 9, 0}};
  for (const auto& p : chain) {
    gPlane[p.id].aircraftType = static_cast<uint16_t>(p.type);
    gPlane[p.id].state = static_cast<uint8_t>(p.state);
    gPlane[p.id].nextFree = static_cast<uint16_t>(p.next);
  }
  NoticeRecorder notices;
  ShowFlightPlanes(7);
  EXPECT_EQ(notices.Notices(), std::vector<std::string>{"box wait: Flight 7: ~ Kate, Zero, "});
  gFlights[7] = Flight{};
  gAircraftTypes[12] = AircraftType{};
  gAircraftTypes[13] = AircraftType{};
}

TEST(MapInfoTextsTest, APortListsItsArrivedShipsByType) {
  gShipClasses[5].type = 3;
  gShipClasses[6].type = 14;
  // Ships 1 and 2 get class 5 (type 3), ships 3 and 4 class 6 (type 14). Ship 4 is then held back
  // by its arrival turn and ship 5 lies at base 301, which leaves the expected 2 and 1.
  for (int id : {1, 2, 3, 4}) {
    gShips[id].baseId = 300;
    gShips[id].classId = id < 3 ? 5 : 6;
  }
  gShips[4].arrivalTurn = 7;  // not arrived
  gShips[5].baseId = 301;
  gShips[5].classId = 5;
  char text[HINT_TEXT_SIZE] = {};
  FormatPortShipsHint(300, text);
  EXPECT_EQ(std::string(text), "2 x " + std::string(gShipTypeNames[3]) + " ~ 1 x " + gShipTypeNames[14] + " ~ ");
  for (int id = 1; id <= 5; ++id) gShips[id] = Ship{};
  gShipClasses[5] = ShipClass{};
  gShipClasses[6] = ShipClass{};
}


// The texts of the orders map for one base, task force and unit of each side.
class MapHoverTextsTest : public ::testing::Test {
 protected:
  // The world is reset first because everything after it places records in it. Side 0 is the
  // viewer, so base 300 is an own base and 301 an enemy one; the last two PlaceBase arguments show
  // up in the texts as port and air capacity, 3 and 2 for base 300.
  void SetUp() override {
    ResetWorld();
    gViewingSide = 0;
    gComputerSide = 1;
    gInterfacePhase = 1;
    gPreferences.fogOfWar = 1;
    Location& hq = PlaceHeadquarters(5, 10, 10, 0, 1, 10);
    std::strcpy(hq.name, "8th Area Army");
    Location& base = PlaceBase(300, 10, 10, 0, 3, 2);
    std::strcpy(base.name, "Rabaul");
    base.vpJapanese = 10;
    base.vpAllied = 4;
    base.airBalance = -5;
    base.hq = 5;
    base.fuel = 1000;
    base.supply = 2000;
    base.portBuild = 5;
    base.airfieldTarget = 6;
    Location& enemyBase = PlaceBase(301, 20, 20, 1, 0, 4);
    std::strcpy(enemyBase.name, "Port Moresby");
    enemyBase.type = 5;
    enemyBase.estFighters = 12;
    enemyBase.estBombers = 3;
    gMapHitPart = ICON_PART_MAIN;
  }
  void TearDown() override {
    gComputerSide = 0;
    gInterfacePhase = 0;
    gMapHitPart = 0;
  }
  // The defaults describe a location that is the only hit, and so also the last one. The totals
  // are thrown away here, so a test that checks spotted enemies has to call FormatLocationHint
  // itself.
  static std::string Text(int16_t location, int32_t hits = 1, int32_t index = 0) {
    char text[HINT_TEXT_SIZE] = {};
    SpottedTotals totals{};
    FormatLocationHint(location, text, hits, index, totals);
    return text;
  }
};

TEST_F(MapHoverTextsTest, AnOwnBaseShowsItsValuesCapacitiesAndSupplies) {
  // The brackets hold the base's own figures, 10 and 4, and the values before them are seven times
  // as large, 70 and 28. For port and air capacity the brackets hold the build targets, 5 and 6.
  EXPECT_EQ(Text(300),
            "   300 Rabaul  - Base (10 , 10) Air bal  -5 ~ Value to Japan:  70 (10) ~Value to Allies:  28 (4) ~"
            "port capacity 3 (5) ~air capacity 2 (6) ~attached to 8th Area Army Headquarters~fuel 1000  supplies 2000 ~");
  gMapHitPart = ICON_PART_AIR;
  std::strcpy(gAircraftTypes[7].name, "Zero");
  gAirGroups[3] = AirGroup{};
  std::strcpy(gAirGroups[3].name, "Tainan Ku");
  gAirGroups[3].locationId = 300;
  gAirGroups[3].aircraftType = 7;
  gAirGroups[3].totalCount = 27;
  // Hit 0 of 2 is not the last, yet no closing break follows the group's line. Comparing
  // everything from "fuel" onwards proves that, where a plain search for the group would not.
  EXPECT_EQ(Text(300, 2, 0).substr(Text(300, 2, 0).find("fuel")),
            "fuel 1000  supplies 2000 ~Aircraft groups: ~ Tainan Ku:  27 x Zero ~")
      << "the air marker lists the groups based there, and the text ends with them";
}

TEST_F(MapHoverTextsTest, AnEnemyAirfieldShowsOnlyWhatWasSpotted) {
  // Bases are named to both sides; nothing of their stocks or command shows to the enemy.
  EXPECT_EQ(Text(301), "   301 Port Moresby  - Primary Airfield (20 , 20) Air bal  0 ~ Value to Japan:  0 (0) ~"
                       "Value to Allies:  0 (0) ~air capacity 4 (0) ~");
  // The estimates of 12 fighters and 3 bombers have been set since SetUp; only the raised
  // detection level lets them into the text.
  gLocations[301].detectionLevel = 2;
  EXPECT_NE(Text(301).find("fighters 12   bombers 3   auxiliary 0 ~"), std::string::npos);
}

TEST_F(MapHoverTextsTest, AnOwnTaskForceAloneShowsItsSidePanelText) {
  DefineShipClass(1, SHIP_CA, 20, 32);
  DefineShipClass(2, SHIP_DD, 20, 35);
  AddShip(1, 1, 300);
  AddShip(2, 2, 300);
  const int16_t force = FormTaskForce(300, {1, 2});
  Location& tf = gLocations[force];
  tf.mission = 2;
  tf.destination = 301;
  const std::string alone = Text(force);
  // rfind with position 0 can match only at the very start, so a result of 0 means the text begins
  // with these words.
  EXPECT_EQ(alone.rfind(" Task Force  ", 0), 0u) << alone;
  EXPECT_NE(alone.find("mission: Surface Combat ~destination: Port Moresby ~"), std::string::npos) << alone;
  // Ship 2, the DD, is listed before ship 1 although the force was formed from {1, 2}: the text
  // follows the ship chain, not the order of the list.
  EXPECT_NE(alone.find("~DD CA  ~ "), std::string::npos) << "its ships in chain order: " << alone;
  tf.missionKind = 16;
  tf.hasOrderedDestination = 1;
  // Index 1 of 3 hits is the middle one, which brings the crowded form with its upper-case MISSION
  // label and a closing break to part it from the next hit. The mission name now comes from
  // missionKind 16 instead of mission 2.
  const std::string crowded = Text(force, 3, 1);
  EXPECT_NE(crowded.find("MISSION: ASW Combat ~destination: Port Moresby ~DD CA  ~ "), std::string::npos) << crowded;
  EXPECT_EQ(crowded.rfind(" ~ "), crowded.size() - 3) << "not the last hit: the text ends with a break";

  // Another side's submarines show their flagship only while the computer plays both.
  tf.side = 1;
  tf.mission = 8;
  std::strcpy(gShips[1].name, "I-17");
  tf.flagship = 1;
  EXPECT_EQ(Text(force).find("I-17"), std::string::npos);
  gComputerSide = 3;
  EXPECT_EQ(Text(force).rfind(" I-17 ~ torpedoes 0 (0) ~ endurance", 0), 0u) << Text(force);
}

TEST_F(MapHoverTextsTest, EachFieldShowsOnceItsValueIsSet) {
  DefineShipClass(1, SHIP_CA, 20, 32);
  AddShip(1, 1, 300);
  const int16_t force = FormTaskForce(300, {1});
  std::strcpy(gShips[1].name, "I-17");
  // The group is reached through landingOrdered 9003, which stands for air group 3, while 301 in
  // the same field names a base.
  std::strcpy(gAirGroups[3].name, "Tainan Ku");
  std::strcpy(gAircraftTypes[7].name, "Zero");
  std::strcpy(gDevices[40].name, "75mm AA Gun");
  gDevices[41].type = 16;  // torpedoes
  Location& unit = PlaceGroundUnit(950, 10, 10, 0);
  SetUnitElements(950, 0, 10, 5);
  PlaceBase(302, 11, 10, 0).type = LOC_TYPE_RADAR_SITE;
  // The setters are lambdas without captures, so they convert to plain function pointers and reach
  // only their two arguments and globals. A location of 0 stands for the task force, whose number
  // is not known until it is formed.
  struct Case {
    const char* what;
    void (*set)(Location& tf, Location& unit);
    int16_t location;
    int32_t hits;
    const char* shown;
  };
  const Case cases[] = {
      {"a unit's engineers and aviation support", [](Location&, Location& u) { u.engineers = 3, u.aviationSupport = 2; },
       950, 1, " E3  V2 "},
      {"a carrier force's planes", [](Location& t, Location&) { t.mission = 1, t.planeCount = 36; }, 0, 2,
       "aircraft: 36 ~"},
      {"a cargo run to a base", [](Location& t, Location&) { t.mission = 5, t.landingOrdered = 301; }, 0, 2,
       "pick up: Port Moresby Primary Airfield ~"},
      {"a load order", [](Location& t, Location&) { t.mission = 5, t.carrier = LOAD_ORDER_FUEL; }, 0, 2,
       "pick up: FUEL ~"},
      {"an air group to fetch", [](Location& t, Location&) { t.mission = 5, t.landingOrdered = 9003; }, 0, 2,
       "pick up: Tainan Ku ~"},
      {"a submarine's torpedoes",
       [](Location& t, Location&) {
         // The text pairs the rounds left on the ship with the full load of its class, hence 6
         // (8). Device 41 was given the torpedo type above so that slot 0 counts.
         t.mission = 8, t.flagship = 1;
         gShips[1].devices[0] = 41, gShips[1].ammo[0] = 6, gShipClasses[1].ammo[0] = 8;
       },
       0, 1, " I-17 ~ torpedoes 6 (8) ~ "},
      {"a radar tower's damage", [](Location&, Location&) { gLocations[302].rDamage = 7; }, 302, 1,
       "tower damage 7 ~ "},
      {"an enemy force seen moving",
       [](Location& t, Location&) {
         // The force is seen with a destination, a heading and a turn after the first. The next
         // case keeps destX at 40 but leaves the turn at 0, and its text gives no movement.
         t.side = 1, t.detectionLevel = 1, t.estShipCount = 2, t.estShipTypes[0] = SHIP_CA;
         t.destX = 40, t.heading = 1, gCampaignState.turn = 3;
       },
       0, 2, "Ships Sighted: 2 , Moving Southeast ~ CA "},
      {"an enemy force on the first day",
       [](Location& t, Location&) { t.side = 1, t.detectionLevel = 1, t.estShipCount = 2, t.destX = 40; }, 0, 2,
       "Ships Sighted: 2 ~ "},
      {"an enemy base's spotted defences",
       [](Location&, Location&) {
         Location& b = gLocations[301];
         // Device 40 is named from the device table, while 1007 comes out as aircraft type 7, the
         // Zero. Each ready count is followed by the disabled count in brackets, so the second
         // line ends in (0).
         b.detectionLevel = 2, b.devices[0] = 40, b.estReadyCounts[0] = 5, b.estDisabledCounts[0] = 1;
         b.devices[1] = 1007, b.estReadyCounts[1] = 2;
       },
       301, 1, "75mm AA Gun   5 (1) ~Zero   2 (0) ~"},
  };
  for (const Case& c : cases) {
    // The copies are taken before the setter runs, so that a mission, side or detection level set
    // for one case does not shape the text of the next.
    const Location savedTf = gLocations[force];
    const Location savedUnit = unit;
    const Location savedBase = gLocations[301];
    const Location savedRadar = gLocations[302];
    c.set(gLocations[force], unit);
    const std::string text = Text(c.location > 0 ? c.location : force, c.hits, 0);
    EXPECT_NE(text.find(c.shown), std::string::npos) << c.what << ": " << text;
    gLocations[force] = savedTf;
    // unit is a reference into the location table, so this assignment writes the saved record back
    // to location 950 itself.
    unit = savedUnit;
    gLocations[301] = savedBase;
    gLocations[302] = savedRadar;
    // The turn is not part of any saved location, so it is put back separately; the first-day case
    // relies on finding it at 0.
    gCampaignState.turn = 0;
  }
  gDevices[40] = Device{};
  gDevices[41] = Device{};
  gAircraftTypes[7] = AircraftType{};
  gAirGroups[3] = AirGroup{};
}

TEST_F(MapHoverTextsTest, AGroundUnitShowsItsStrengthsAndAnEnemyOneOnlyCounts) {
  Location& unit = PlaceGroundUnit(950, 10, 10, 0);
  std::strcpy(unit.name, "South Seas");
  SetUnitElements(950, 0, 10, 5);
  unit.guns = 4;
  unit.flak = 2;
  unit.assault = 7;
  unit.airfieldTarget = 3;  // the unit's size in load points, not its assault letter
  EXPECT_EQ(Text(950).rfind("   950 South Seas ", 0), 0u) << Text(950);
  EXPECT_NE(Text(950).find(" A7  G4  F2 "), std::string::npos) << Text(950);
  char panel[HINT_TEXT_SIZE] = {};
  FormatGroundUnitHint(950, panel);
  EXPECT_NE(std::string(panel).find(" Guns 4 ~  Flak 2 ~ "), std::string::npos) << panel;

  Location& enemy = PlaceGroundUnit(951, 20, 20, 1);
  SetUnitElements(951, 0, 10, 5);
  enemy.detectionLevel = 3;
  // Four estimated infantry are reported as 80 troops, 20 for each, while the 6 guns are passed on
  // unchanged.
  enemy.estInfantry = 4;
  enemy.estGuns = 6;
  char text[HINT_TEXT_SIZE] = {};
  SpottedTotals totals{};
  FormatLocationHint(951, text, 2, 0, totals);
  // An enemy unit writes no line of its own even when it is hit 0 of 2; the sighting shows only in
  // the totals.
  EXPECT_STREQ(text, "");
  EXPECT_EQ(totals.enemyUnits, 1);
  EXPECT_EQ(totals.troops, 80);
  EXPECT_EQ(totals.guns, 6);
  // A unit without elements has no text at all.
  gLocations[951].deviceCounts[0] = 0;
  // The totals still hold the first sighting, so without this reset the count of 1 would hide
  // whether the empty unit was skipped.
  totals = SpottedTotals{};
  FormatLocationHint(951, text, 1, 0, totals);
  EXPECT_EQ(totals.enemyUnits, 0);
}

TEST_F(MapHoverTextsTest, TheMouseOverAHexGathersItsTextsAndTheEnemySpottedThere) {
  const LayoutViewport savedView = gMapViewport;
  gMapViewport = {100, 50, 900, 650};
  SetGridScroll(gMapGrid, 420, 380);  // hex (10, 10) has its middle at the screen point (121, 69)
  gMapHitTestsOn = 1;
  Location& enemy = PlaceGroundUnit(951, 10, 10, 1);
  SetUnitElements(951, 0, 10, 5);
  enemy.detectionLevel = 3;
  enemy.estInfantry = 4;
  enemy.estGuns = 6;
  for (int16_t id : {300, 951}) {
    // Both icons get the map pixel of the hex's middle: 420 + 21 = 441 and 380 + 19 = 399. Less
    // the scroll and plus the view's corner, that is screen point (121, 69).
    gMapIcons[id].slotX = gLocations[id].slotX = 441;
    gMapIcons[id].slotY = gLocations[id].slotY = 399;
    gMapIcons[id].side = gLocations[id].side;
  }
  RebuildMapIconIndex();
  // A look that finds the remembered location again composes nothing, so the memory is cleared to
  // make the first look count as new.
  gHoverLocation = -1;
  char text[HINT_TEXT_SIZE] = {};
  ASSERT_TRUE(ComposeMapHoverText(121, 69, text));
  const std::string shown = text;
  EXPECT_EQ(shown.rfind("   300 Rabaul  - Base ", 0), 0u) << shown;
  // The enemy unit, first under the mouse, adds only to the spotted totals; the base is
  // the last hit, so its text has no closing break.
  EXPECT_EQ(shown.substr(shown.find("fuel")), "fuel 1000  supplies 2000 ~ ~ Enemy Units:1 ~ Spotted Troops:80, Guns:6, AFVs:0");
  // The remembered location is the first hit, enemy unit 951, although the visible lines come from
  // base 300.
  EXPECT_EQ(gHoverLocation, 951);
  EXPECT_FALSE(ComposeMapHoverText(122, 70, text)) << "the same location: nothing new to compose";
  // False has two meanings: above, the location had not changed; here nothing is hit. Only
  // gHoverLocation, now -1, tells them apart.
  EXPECT_FALSE(ComposeMapHoverText(300, 300, text));
  EXPECT_EQ(gHoverLocation, -1) << "off the icons and outside any range shown";
  gMapViewport = savedView;
  SetGridScroll(gMapGrid, 0, 0);
  gMapHitTestsOn = 0;
}

TEST_F(MapHoverTextsTest, ATaskForceFormedUnderTheMouseIsReadAgainAtTheNextLook) {
  const LayoutViewport savedView = gMapViewport;
  gMapViewport = {100, 50, 900, 650};
  SetGridScroll(gMapGrid, 420, 380);  // hex (10, 10) has its middle at the screen point (121, 69)
  gMapHitTestsOn = 1;
  gMapIcons[300].slotX = gLocations[300].slotX = 441;
  gMapIcons[300].slotY = gLocations[300].slotY = 399;
  gMapIcons[300].side = 0;
  RebuildMapIconIndex();
  gHoverLocation = -1;
  // The screen's notices are installed before the force is created, so that the creation can reach
  // the hover state; they are taken out again at the end because the installation is global.
  InstallPlayerNotices(&GetScreenNotices());
  char text[HINT_TEXT_SIZE] = {};
  ASSERT_TRUE(ComposeMapHoverText(121, 69, text));
  ASSERT_FALSE(ComposeMapHoverText(122, 70, text)) << "the same location: nothing new to compose";

  const int16_t taskForce = CreateTaskForce(300);
  ASSERT_GT(taskForce, 0);
  // With the memory back at -1, the point (122, 70) that gave nothing new a moment ago is composed
  // again, though the mouse has not moved.
  EXPECT_EQ(gHoverLocation, -1);
  EXPECT_TRUE(ComposeMapHoverText(122, 70, text)) << "the hex under the mouse holds a new task force";

  InstallPlayerNotices(nullptr);
  gMapViewport = savedView;
  SetGridScroll(gMapGrid, 0, 0);
  gMapHitTestsOn = 0;
}

}  // namespace
