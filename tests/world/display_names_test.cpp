/*
 * Checks how units, air groups and ships become display text, and when formatting changes the
 * record behind it. The unit tests write a name, type and fragment number into a global location
 * record and format it in two forms, through helpers that return strings. The full form resets an
 * unknown unit type to 0 in the record, while the long and drawn forms leave it, so the order of
 * the calls matters.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/formatter.h"
#include "tests/support/air_world_fixture.h"
#include "world/air_group.h"
#include "world/display_names.h"

namespace {

class DisplayNames : public AirWorldTest {
 protected:
  static void PlaceUnit(int16_t id, const char* name, uint16_t unitType, int16_t fragment = 0) {
    Location& unit = gLocations[id];
    // Clearing first removes the tail of a longer earlier name. The copy stops at the field's
    // size, so a name that fills it is stored without a terminator.
    memset(unit.name, 0, sizeof(unit.name));
    memcpy(unit.name, name, strnlen(name, sizeof(unit.name)));
    unit.unitType = unitType;
    unit.fragmentNumber = fragment;
  }
  static std::string Long(int16_t unit) {
    // The old text would show up in the result if the formatter wrote nothing.
    char buffer[FORMAT_LIMIT] = "stale";
    FormatUnitNameLong(unit, buffer);
    return buffer;
  }
  static std::string Full(int16_t unit) {
    char buffer[FORMAT_LIMIT] = "stale";
    FormatUnitName(unit, buffer);
    return buffer;
  }
};

TEST_F(DisplayNames, UnitsShowTheirTypeAndFragmentsTheirNumber) {
  PlaceUnit(950, "2nd Marine", 45);
  PlaceUnit(951, "Kawaguchi", 75, 2);
  PlaceUnit(952, "Ichiki", 50);       // an empty type row
  PlaceUnit(953, "Sasebo 5th", 50, 3);
  PlaceUnit(954, "12345678901234567890", 107);  // a full name has no terminator
  EXPECT_EQ(Long(950), "2nd Marine Div");
  EXPECT_EQ(Full(950), "2nd Marine Division");
  EXPECT_EQ(Long(951), "Kawaguchi Bn /2");
  EXPECT_EQ(Full(951), "Kawaguchi Bn /2");  // fragments always abbreviate
  // A type with an empty name still leaves the separating space after the unit's name.
  EXPECT_EQ(Long(952), "Ichiki ");
  EXPECT_EQ(Full(952), "Ichiki ");
  EXPECT_EQ(Long(953), "Sasebo 5th /3");
  EXPECT_EQ(Full(954), "12345678901234567890 Naval Construction Battalion");
  EXPECT_EQ(Long(954), "12345678901234567890 SeaBees");
}

TEST_F(DisplayNames, AnUnknownUnitTypeIsResetToNone) {
  PlaceUnit(950, "Yokosuka", 120);
  // Long must run before Full here: Full changes type 120 to 0, after which Long could no longer
  // show that it leaves the record alone.
  EXPECT_EQ(Long(950), "Yokosuka ");  // past the filled rows: nothing
  EXPECT_EQ(gLocations[950].unitType, 120);
  EXPECT_EQ(Full(950), "Yokosuka ");
  EXPECT_EQ(gLocations[950].unitType, 0);
  PlaceUnit(951, "Kure", 500);
  EXPECT_EQ(Long(951), "Kure ");  // beyond the table: read as none, left as it is
  EXPECT_EQ(gLocations[951].unitType, 500);
  EXPECT_EQ(Full(951), "Kure ");
  EXPECT_EQ(gLocations[951].unitType, 0);
  // The draw routines' form shows the same text and leaves the record alone.
  PlaceUnit(952, "Maizuru", 130, 2);
  char shown[FORMAT_LIMIT];
  FormatShownUnitName(952, shown);
  EXPECT_STREQ(shown, "Maizuru /2");
  EXPECT_EQ(gLocations[952].unitType, 130);
  EXPECT_EQ(Full(952), "Maizuru /2");
  EXPECT_EQ(gLocations[952].unitType, 0);
  // This id is one past the last record; the result is empty text, not the buffer's old contents.
  EXPECT_EQ(Long(MAX_LOCATIONS), "");
}

TEST_F(DisplayNames, AirGroupsAndShips) {
  PlaceAirGroup(3, {.name = "VF-2"});
  PlaceAirGroup(2201, {.name = "VF-2", .subGroupNumber = 2});
  char buffer[FORMAT_LIMIT];
  FormatAirGroupName(3, buffer);
  EXPECT_STREQ(buffer, "VF-2");
  FormatAirGroupName(2201, buffer);
  EXPECT_STREQ(buffer, "VF-2 /2");

  PlaceShip(12, 3, 10, 0, "Fletcher");
  FormatShipName(12, buffer);
  EXPECT_STREQ(buffer, "DD Fletcher");
  EXPECT_EQ(GetShipType(12), 10);
  PlaceShip(13, 4, 49, 0, "Oiler");
  FormatShipName(13, buffer);
  EXPECT_STREQ(buffer, "F Oiler");
  // The type is read through the ship's class, so editing class 4 changes what ship 13 shows. The
  // space stays even without an abbreviation.
  gShipClasses[4].type = 77;  // no such type: no abbreviation
  FormatShipName(13, buffer);
  EXPECT_STREQ(buffer, " Oiler");
  gShips[13].classId = 5000;  // a class id out of range: no type
  EXPECT_EQ(GetShipType(13), 0);
}

TEST_F(DisplayNames, EveryTableEntryIsText) {
  // The assertion stops at the first null, before the comparisons below read entries as strings.
  for (const char* name : gShipTypeNames) ASSERT_NE(name, nullptr);
  for (const char* name : gUnitTypeNames) ASSERT_NE(name, nullptr);
  for (const char* name : gUnitTypeShortNames) ASSERT_NE(name, nullptr);
  EXPECT_STREQ(gShipTypeNames[1], "CV");
  EXPECT_STREQ(gShipTypeNames[48], "LCT");
  EXPECT_STREQ(gUnitTypeNames[115], "Fortress");
  EXPECT_STREQ(gUnitTypeShortNames[31], "AA Rgt");
}

}  // namespace
