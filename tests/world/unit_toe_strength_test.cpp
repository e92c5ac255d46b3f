#include <gtest/gtest.h>

#include "tests/support/world_builder.h"
#include "world/device.h"
#include "world/device_codes.h"
#include "world/location.h"
#include "world/unit_toe_strength.h"

namespace {

constexpr int16_t SQUAD = 10, OTHER_SQUAD = 11, TANK = 12;
constexpr int16_t TEMPLATE = 950, UNIT = 1000, FRAGMENT = 1001;

class UnitToeStrengthTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    DefineDevice(SQUAD, DEVICE_TYPE_SQUAD, 3);
    DefineDevice(OTHER_SQUAD, DEVICE_TYPE_SQUAD, 3);
    DefineDevice(TANK, DEVICE_TYPE_AFV, 10);
    PlaceGroundUnit(TEMPLATE, 0, 0, 0);
    SetUnitElements(TEMPLATE, 0, SQUAD, 12);
    SetUnitElements(TEMPLATE, 1, TANK, 6);
    PlaceGroundUnit(UNIT, 30, 30, 0);
  }
};

// The header's two numbers: what the unit and its fragments hold against what its TOE
// asks, ready only and with the disabled.
TEST_F(UnitToeStrengthTest, PresentStrengthCountsFragmentsAgainstTheTemplateOrTheUnitsOwnToe) {
  Location& unit = gLocations[UNIT];
  unit.formation = TEMPLATE;
  // Slot 0: another device of the template's type, so the template's 12 are asked.
  SetUnitElements(UNIT, 0, OTHER_SQUAD, 6, 2);
  // Slot 1: squads where the template has tanks, so the unit's own TOE (4) is asked.
  SetUnitElements(UNIT, 1, SQUAD, 3, 1);
  Location& fragment = PlaceGroundUnit(FRAGMENT, 30, 30, 0);
  fragment.parentUnit = UNIT;
  SetUnitElements(FRAGMENT, 0, OTHER_SQUAD, 2, 1);
  EXPECT_EQ(GetUnitToeReadyPercent(UNIT), 100 * (6 + 3 + 2) / (12 + 4));
  EXPECT_EQ(GetUnitToePercent(UNIT), 100 * (6 + 2 + 3 + 1 + 2 + 1) / (12 + 4));
}

TEST_F(UnitToeStrengthTest, WithNothingAskedThePercentagesAreAHundredTimesWhatIsPresent) {
  Location& unit = gLocations[UNIT];
  unit.devices[0] = SQUAD;
  unit.deviceCounts[0] = 3;
  unit.disabledCounts[0] = 1;
  EXPECT_EQ(GetUnitToeReadyPercent(UNIT), 300);
  EXPECT_EQ(GetUnitToePercent(UNIT), 400);
}

}  // namespace
