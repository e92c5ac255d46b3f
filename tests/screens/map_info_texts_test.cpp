#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "screens/map_info_texts.h"
#include "world/air_group.h"
#include "world/device.h"
#include "world/display_names.h"
#include "world/hint_text.h"
#include "world/pilot_plane.h"
#include "world/ship.h"

namespace {

TEST(MapInfoTextsTest, APlanesLineNamesItsTypeAndEachLoadedSlot) {
  auto planes = std::make_unique<Plane[]>(MAX_PLANES);
  Plane* saved = gPlane;
  gPlane = planes.get();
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
  gPlane = saved;
  gAircraftTypes[12] = AircraftType{};
  gDevices[40] = Device{};
  gDevices[41] = Device{};
}

TEST(MapInfoTextsTest, APortListsItsArrivedShipsByType) {
  gShipClasses[5].type = 3;
  gShipClasses[6].type = 14;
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

}  // namespace
