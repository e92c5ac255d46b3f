/*
 * Checks how a screen point becomes a map pixel, and how that pixel finds the location whose icon
 * covers it. Both tests use the viewport and scroll set before each test and put back afterwards.
 */
#include <gtest/gtest.h>

#include <utility>

#include "screens/map_hit_tests.h"
#include "screens/screen_layout.h"
#include "tests/support/world_builder.h"
#include "world/map_icon_index.h"
#include "world/strategic_map.h"

namespace {

class MapHitTestsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    saved_ = gMapViewport;
    gMapViewport = {100, 50, 900, 650};
    SetGridScroll(gMapGrid, 420, 380);  // the view starts at hex (10, 10)
    gMapHitTestsOn = 1;
  }
  void TearDown() override {
    gMapViewport = saved_;
    SetGridScroll(gMapGrid, 0, 0);
  }
  LayoutViewport saved_{};
};

TEST_F(MapHitTestsTest, AScreenPointMapsThroughTheViewAndScrollOrNotAtAllOutsideIt) {
  int32_t mapX = 0;
  int32_t mapY = 0;
  ScreenToMapPixel(110, 60, mapX, mapY);
  EXPECT_EQ(mapX, 430);
  EXPECT_EQ(mapY, 390);
  // 99 and 49 lie one pixel before the view, while 900 and 650 are its own right and bottom, which
  // already count as outside.
  for (const auto& [x, y] : {std::pair{99, 60}, std::pair{900, 60}, std::pair{110, 49}, std::pair{110, 650}}) {
    ScreenToMapPixel(x, y, mapX, mapY);
    EXPECT_EQ(mapX, -1) << x << ", " << y;
    EXPECT_EQ(mapY, -1) << x << ", " << y;
  }
}

TEST_F(MapHitTestsTest, ALocationIsHitAtTheScreenPointOverItsIcon) {
  PlaceGroundUnit(900, 10, 10, 1);
  // This slot is the map pixel under screen point (110, 60): 110 - 100 + 420 = 430 and 60 - 50 +
  // 380 = 390.
  gMapIcons[900].slotX = gLocations[900].slotX = 430;
  gMapIcons[900].slotY = gLocations[900].slotY = 390;
  RebuildMapIconIndex();
  int32_t count = 0;
  EXPECT_EQ(HitTestMapLocations(1, 110, 60, count), 900);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(GetClickedIconPart(), ICON_PART_MAIN);
  EXPECT_EQ(HitTestMapLocations(1, 99, 60, count), -1);  // left of the view
  EXPECT_EQ(count, 0);
}

}  // namespace
