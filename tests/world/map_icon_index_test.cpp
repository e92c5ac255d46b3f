#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "world/air_group.h"
#include "world/flight.h"
#include "world/location.h"
#include "world/map_icon_index.h"
#include "world/map_view_state.h"
#include "world/selection.h"
#include "world/ship.h"
#include "world/task_forces.h"

namespace {

// Hex (20, 30): an even row, so its top-left map pixel is (20 × 42, 30 × 38).
constexpr int16_t X = 20;
constexpr int16_t Y = 30;
constexpr int32_t LEFT = X * 42;
constexpr int32_t TOP = Y * 38;

void SetIcon(int16_t id, int32_t mapX, int32_t mapY) {
  gMapIcons[id].slotX = mapX;
  gMapIcons[id].slotY = mapY;
  gLocations[id].slotX = static_cast<int16_t>(mapX);
  gLocations[id].slotY = static_cast<int16_t>(mapY);
}

class MapIconIndexTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    ResetAirWorld();
    gMapHitTestsOn = 1;
    gSpreadIconLayout = 0;
    gMapIconIndexCount = 0;
    gMapPickMode = 0;
    gMapZoom = 4000;
    gFlightSlotCount = 0;
    std::memset(gFlights, 0, sizeof gFlights);
    std::memset(gFlightIcons, 0, sizeof gFlightIcons);
  }

  Location& Unit(int16_t id, int16_t side, int32_t mapX, int32_t mapY, int16_t type = LOC_TYPE_INFANTRY) {
    Location& row = PlaceGroundUnit(id, X, Y, side, type);
    SetIcon(id, mapX, mapY);
    return row;
  }
};

TEST_F(MapIconIndexTest, TheIndexIsSortedByIconXWithTheLaterOfEqualKeysFirst) {
  Unit(900, 0, 500, 100);
  Unit(901, 1, 300, 100);
  Unit(902, 0, 500, 200);
  RebuildMapIconIndex();

  ASSERT_EQ(gMapIconIndexCount, MAX_LOCATIONS);
  // Every empty row (icon x 0) sorts first; then 300, then the two of 500.
  const int32_t first = FindMapIcon(1);
  EXPECT_EQ(first, MAX_LOCATIONS - 3);
  EXPECT_EQ(gMapIconIndex[first], 901);
  EXPECT_EQ(gMapIconIndex[first + 1], 902);
  EXPECT_EQ(gMapIconIndex[first + 2], 900);
  EXPECT_EQ(FindMapIcon(501), MAX_LOCATIONS);
}

// Every id once, by icon x, the higher id first among equal x.
void ExpectIndexInOrder() {
  ASSERT_EQ(gMapIconIndexCount, MAX_LOCATIONS);
  std::vector<bool> seen(MAX_LOCATIONS);
  for (int32_t at = 0; at < MAX_LOCATIONS; ++at) {
    const int16_t id = gMapIconIndex[at];
    ASSERT_TRUE(id >= 0 && id < MAX_LOCATIONS && !seen[id]) << "entry " << at;
    seen[id] = true;
    if (at == 0) continue;
    const int16_t before = gMapIconIndex[at - 1];
    const int16_t x = gLocations[id].slotX;
    const int16_t beforeX = gLocations[before].slotX;
    ASSERT_TRUE(beforeX < x || (beforeX == x && before > id)) << "entry " << at;
  }
}

TEST_F(MapIconIndexTest, ARebuildAfterIconsMoveOrDamageSortsTheIndexAfresh) {
  Unit(900, 0, 500, 100);
  Unit(901, 1, 300, 100);
  RebuildMapIconIndex();
  SetIcon(900, 100, 100);
  SetIcon(901, -5, 100);
  RebuildMapIconIndex();
  ExpectIndexInOrder();
  EXPECT_EQ(gMapIconIndex[0], 901) << "an icon left of the map sorts first";
  EXPECT_EQ(gMapIconIndex[MAX_LOCATIONS - 1], 900);

  for (int16_t id = 0; id < MAX_LOCATIONS; ++id) gLocations[id].slotX = static_cast<int16_t>(id * 7919 % 3001);
  RebuildMapIconIndex();
  ExpectIndexInOrder();

  gMapIconIndex[5] = gMapIconIndex[6];
  RebuildMapIconIndex();
  ExpectIndexInOrder();
}

TEST_F(MapIconIndexTest, WithinAPassARebuildShowsEveryIconHiddenSinceTheLastOne) {
  PlaceBase(300, X, Y, 0);
  SetIcon(300, LEFT + 21, TOP + 19);
  // A few noted marks, then more than the pass keeps a note of.
  for (const int32_t hidden : {2, 400}) {
    SCOPED_TRACE(hidden);
    const MapIconPass pass;
    RebuildMapIconIndex();
    for (int16_t id = FIRST_UNIT_ID; id < FIRST_UNIT_ID + hidden; ++id) {
      gLocations[id].iconShown = 0;
      NoteMapIconChanged(id);
    }
    const int16_t taskForce = CreateTaskForce(300);
    ASSERT_GT(taskForce, FIRST_TF_ID);
    for (int16_t id = 0; id < MAX_LOCATIONS; ++id) ASSERT_EQ(gLocations[id].iconShown, 1) << id;
  }
}

TEST_F(MapIconIndexTest, WithinAPassARebuildFollowsTheNotedMovesOfIconsAndCentresBases) {
  PlaceBase(300, X, Y, 0);
  SetIcon(300, LEFT + 21, TOP + 19);
  Unit(900, 0, 500, 100);
  Unit(901, 1, 300, 100);
  const MapIconPass pass;
  RebuildMapIconIndex();

  SetIcon(300, LEFT + 5, TOP + 30);
  NoteMapIconChanged(300);
  SetIcon(900, 100, 100);
  NoteMapIconChanged(900);
  const int32_t version = gMapIconVersion;
  RebuildMapIconIndex();

  EXPECT_EQ(gLocations[300].slotX, LEFT + 21);
  EXPECT_EQ(gLocations[300].slotY, TOP + 19);
  EXPECT_NE(gMapIconVersion, version);
  ExpectIndexInOrder();
  EXPECT_EQ(gMapIconIndex[FindMapIcon(1)], 900);
}

TEST_F(MapIconIndexTest, ARebuildCentresArrivedBaseIconsInTheirHexes) {
  PlaceBase(300, X, Y, 0);
  SetIcon(300, LEFT + 5, TOP + 30);
  const int32_t version = gMapIconVersion;
  RebuildMapIconIndex();

  EXPECT_EQ(gMapIcons[300].slotX, LEFT + 21);
  EXPECT_EQ(gMapIcons[300].slotY, TOP + 19);
  EXPECT_EQ(gLocations[300].slotX, LEFT + 21);
  EXPECT_NE(gMapIconVersion, version);
}

TEST_F(MapIconIndexTest, APointHitsAnIconCloserThanFourMapPixelsInBothCoordinates) {
  Unit(900, 1, 1000, 1000);
  RebuildMapIconIndex();
  const struct {
    int32_t dx, dy;
    bool hit;
  } cases[] = {{0, 0, true}, {3, 3, true}, {-3, -3, true}, {4, 0, false}, {0, 4, false}, {-4, 0, false}, {0, -4, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
    int32_t count = -1;
    const int16_t hit = HitTestMapIcons(1, 1000 + c.dx, 1000 + c.dy, count);
    EXPECT_EQ(hit, c.hit ? 900 : -1);
    EXPECT_EQ(count, c.hit ? 1 : 0);
  }
}

TEST_F(MapIconIndexTest, AllIconsUnderThePointAreListedFirstHitFirst) {
  Unit(900, 1, 1000, 1000);
  Unit(901, 1, 1002, 998);
  Unit(902, 1, 990, 1000);  // too far left
  RebuildMapIconIndex();
  int32_t count = 0;
  EXPECT_EQ(HitTestMapIcons(1, 1001, 1000, count), 900);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(gMapPickList[0], 900);
  EXPECT_EQ(gMapPickList[1], 901);
  EXPECT_EQ(gMapPickCount, 2);
  EXPECT_EQ(gMapHitPart, ICON_PART_MAIN);
}

TEST_F(MapIconIndexTest, AHiddenTaskForceIsHitOnlyByItsOwnSide) {
  Unit(7001, 1, 1000, 1000, LOC_TYPE_TASK_FORCE);
  gMapIcons[7001].hidden = 1;
  RebuildMapIconIndex();
  int32_t count = 0;
  EXPECT_EQ(HitTestMapIcons(0, 1000, 1000, count), -1);
  EXPECT_EQ(HitTestMapIcons(1, 1000, 1000, count), 7001);
  EXPECT_EQ(HitTestMapIcons(2, 1000, 1000, count), 7001);  // each by its own side
  EXPECT_EQ(HitTestMapIcons(-1, 1000, 1000, count), 7001);
}

TEST_F(MapIconIndexTest, NothingIsHitBeforeTheOrdersMapHasRun) {
  Unit(900, 1, 1000, 1000);
  RebuildMapIconIndex();
  gMapHitTestsOn = 0;
  int32_t count = -1;
  EXPECT_EQ(HitTestMapIcons(1, 1000, 1000, count), -1);
  EXPECT_EQ(count, 0);
}

// A base with ships and a based air group, ground units of both sides and a task
// force: the stacked layout puts each on its own place of the hex.
TEST_F(MapIconIndexTest, TheStackedLayoutGivesEachKindItsPlaceInTheHex) {
  PlaceBase(300, X, Y, 0, 3, 2);
  SetIcon(300, LEFT + 21, TOP + 19);
  DefineShipClass(1, 25, 10, 12);
  AddShip(1, 1, 300);
  PlaceAirGroup(4, {.side = 0, .location = 300});
  gAirGroups[4].readyCount = 6;
  Unit(900, 0, LEFT + 10, TOP + 10);
  Unit(901, 1, LEFT + 10, TOP + 10);
  Location& tf = Unit(8001, 1, LEFT + 10, TOP + 10, LOC_TYPE_TASK_FORCE);
  tf.mission = 5;  // Transport
  RebuildMapIconIndex();
  LayOutMapIcons(true);

  const Location& base = gLocations[300];
  EXPECT_EQ(base.iconPixelX, LEFT + 7);  // port marker, slot 5
  EXPECT_EQ(base.iconPixelY, TOP + 10);
  EXPECT_EQ(base.airMarkerX, LEFT + 35);  // air marker, slot 1
  EXPECT_EQ(base.airMarkerY, TOP + 10);
  EXPECT_EQ(base.iconStyle[0], 106);
  EXPECT_EQ(base.portMarkerStyle[1], 102);
  EXPECT_EQ(base.airMarkerStyle[0], 101);
  EXPECT_EQ(gMapIcons[900].slotX, LEFT + 35);  // slot 2
  EXPECT_EQ(gMapIcons[900].slotY, TOP + 28);
  EXPECT_EQ(gMapIcons[901].slotX, LEFT + 7);  // slot 4
  EXPECT_EQ(gMapIcons[901].slotY, TOP + 28);
  EXPECT_EQ(gLocations[900].iconStyle[1], 114);
  EXPECT_EQ(gLocations[901].iconStyle[0], 14);
  // Slots 0, 1, 2, 4 and 5 are reserved: the task force takes slot 3.
  EXPECT_EQ(gMapIcons[8001].slotX, LEFT + 21);
  EXPECT_EQ(gMapIcons[8001].slotY, TOP + 32);
  EXPECT_EQ(tf.iconStyle[1], 18);  // its own side sees its mission
  EXPECT_EQ(tf.iconStyle[0], 7);   // the other side a plain task force
  EXPECT_EQ(tf.layoutVersion, gMapIconVersion);

  // The markers are hit tests of their own.
  int32_t count = 0;
  EXPECT_EQ(HitTestMapIcons(0, LEFT + 7, TOP + 10, count), 300);
  EXPECT_EQ(gMapHitPart, ICON_PART_PORT);
  EXPECT_EQ(HitTestMapIcons(0, LEFT + 35, TOP + 11, count), 300);
  EXPECT_EQ(gMapHitPart, ICON_PART_AIR);
}

TEST_F(MapIconIndexTest, ANewGamesIconsAreLaidOutThoughTheVersionHasNotMoved) {
  Unit(900, 0, LEFT + 10, TOP + 10);
  RebuildMapIconIndex();
  LayOutMapIcons(false);
  ASSERT_EQ(gMapIcons[900].slotX, LEFT + 35);
  // The next game: the same records, fresh from a reset, and no change of version.
  Unit(900, 0, LEFT + 10, TOP + 10);
  LayOutMapIcons(false);
  EXPECT_EQ(gMapIcons[900].slotX, LEFT + 10);
  ForgetMapIconLayout();
  LayOutMapIcons(false);
  EXPECT_EQ(gMapIcons[900].slotX, LEFT + 35);
}

TEST_F(MapIconIndexTest, TaskForcesThatOutnumberTheFreePlacesShareTheirSidesPlace) {
  PlaceBase(300, X, Y, 0, 3, 0);
  SetIcon(300, LEFT + 21, TOP + 19);
  for (int16_t id = 8001; id <= 8008; ++id) Unit(id, 1, LEFT + 10, TOP + 10, LOC_TYPE_TASK_FORCE);
  RebuildMapIconIndex();
  LayOutMapIcons(true);
  // Six places are free; eight task forces: all show as plain task forces, stacked
  // on the first place their side took.
  for (int16_t id = 8001; id <= 8008; ++id) {
    SCOPED_TRACE(id);
    EXPECT_EQ(gMapIcons[id].slotX, LEFT + 35);
    EXPECT_EQ(gMapIcons[id].slotY, TOP + 10);
    EXPECT_EQ(gLocations[id].iconStyle[1], 7);
  }
}

TEST_F(MapIconIndexTest, TheSpreadLayoutGivesUnplacedIconsTheLeastUsedSlots) {
  Unit(900, 0, LEFT + 10, TOP + 10).iconShown = 0;
  Unit(901, 0, LEFT + 10, TOP + 10).iconShown = 0;
  // Units due in more than 30 days start no layout of their own, but share the hex's
  // slots: one already holds slot 1, the other is given the next free one.
  Location& holding = Unit(902, 0, LEFT + 10, TOP + 10);
  holding.iconShown = 1;
  holding.arrivalTurn = 40;
  Location& due = Unit(903, 0, LEFT + 10, TOP + 10);
  due.iconShown = 0;
  due.arrivalTurn = 40;
  gSpreadIconLayout = 1;
  LayOutMapIcons(false);
  EXPECT_EQ(gLocations[900].iconShown, 2);
  EXPECT_EQ(gMapIcons[900].slotX, LEFT + 27);
  EXPECT_EQ(gMapIcons[900].slotY, TOP + 31);
  EXPECT_EQ(gLocations[901].iconShown, 3);
  EXPECT_EQ(gMapIcons[901].slotX, LEFT + 15);
  EXPECT_EQ(gMapIcons[901].slotY, TOP + 31);
  EXPECT_EQ(gLocations[903].iconShown, 4);
  EXPECT_EQ(gMapIcons[903].slotX, LEFT + 11);
  EXPECT_EQ(gMapIcons[903].slotY, TOP + 19);
  EXPECT_EQ(gMapIconIndexCount, MAX_LOCATIONS);
}

// An icon not laid out yet (place 0) is placed by the validity test as the spread
// layout meets its row, and then takes the hex's next slot; a base is placed and centred.
TEST_F(MapIconIndexTest, TheSpreadLayoutPlacesIconsNotYetLaidOutAsItMeetsThem) {
  PlaceBase(300, X, Y, 0);
  SetIcon(300, 0, 0);
  Unit(900, 0, LEFT + 10, TOP + 10).iconShown = 0;
  Unit(901, 0, 0, 0).iconShown = 0;
  Unit(902, 0, LEFT + 10, TOP + 10).iconShown = 0;
  gSpreadIconLayout = 1;
  LayOutMapIcons(false);
  // 900 and 902 share the hex when 900's turn comes; 901 joins it at its own turn.
  EXPECT_EQ(gLocations[900].iconShown, 1);
  EXPECT_EQ(gLocations[902].iconShown, 2);
  EXPECT_EQ(gLocations[901].iconShown, 3);
  EXPECT_EQ(gMapIcons[901].slotX, LEFT + 15);
  EXPECT_EQ(gMapIcons[901].slotY, TOP + 31);
  EXPECT_EQ(gMapIcons[300].slotX, LEFT + 21);
  EXPECT_EQ(gMapIcons[300].slotY, TOP + 19);
}

// Every style a Japanese location shows is the Allied one plus 100, style 0 (a base with
// neither port nor airfield) too: its icon comes from the Japanese sheet.
TEST_F(MapIconIndexTest, AJapaneseBaseShowsTheJapaneseFrameOfItsStyle) {
  struct Case {
    int16_t side;
    int16_t port, airfield;
    uint8_t style;
  } cases[] = {{0, 0, 0, 100}, {0, 1, 0, 106}, {1, 0, 0, 0}, {1, 0, 2, 6}};
  for (const Case& c : cases) {
    ResetWorld();
    PlaceBase(300, X, Y, c.side, c.port, c.airfield);
    SetIcon(300, LEFT + 21, TOP + 19);
    RebuildMapIconIndex();
    LayOutMapIcons(true);
    EXPECT_EQ(gLocations[300].iconStyle[0], c.style) << c.side << " " << c.port << " " << c.airfield;
    EXPECT_EQ(gLocations[300].iconStyle[1], c.style) << c.side << " " << c.port << " " << c.airfield;
  }
}

TEST_F(MapIconIndexTest, FlightsInUseAreHitAcrossAllSlotsByTheZoomsRadius) {
  auto place = [](int32_t flight, int16_t side) {
    gFlights[flight].inUse = 1;
    gFlightIcons[flight] = MapIcon{};
    gFlightIcons[flight].slotX = 2000;
    gFlightIcons[flight].slotY = 2000;
    gFlightIcons[flight].side = side;
  };
  place(1500, 1);
  place(1600, 0);
  gFlights[1600].inUse = 0;  // landed
  gFlightSlotCount = 1601;

  int32_t count = 0;
  EXPECT_EQ(HitTestFlightIcons(0, 2004, 2000, count), 1500);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(gFlightPickList[0], 1500);
  gMapZoom = 16000;  // radius 2
  EXPECT_EQ(HitTestFlightIcons(0, 2002, 2000, count), -1);
  EXPECT_EQ(HitTestFlightIcons(0, 2001, 2000, count), 1500);
  gMapPickMode = 18;  // picking a Japanese flight
  EXPECT_EQ(HitTestFlightIcons(0, 2000, 2000, count), -1);
}

}  // namespace
