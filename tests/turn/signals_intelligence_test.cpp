/*
 * Builds tiny worlds by hand, grants a listening nation a daily quota of intercepts, and checks
 * what RunSigintReports then does to them. Results show up in two places: the peak detection level
 * kept on the location row, and the text added to one report file per side. The quota table is
 * global, so the fixture clears it around each test, and a case must call Listen before it runs
 * the reports. The last case calls BaseTroopCount directly and needs no listener.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/support/turn_fixture.h"
#include "tests/support/world_builder.h"
#include "turn/signals_intelligence.h"
#include "world/dice.h"
#include "world/location.h"
#include "world/report_files.h"
#include "world/ship.h"
#include "world/ship_type_codes.h"

namespace {

class SignalsIntelligenceTest : public TurnTest {
 protected:
  void SetUp() override {
    TurnTest::SetUp();
    std::memset(gSigintTable, 0, sizeof gSigintTable);
  }
  void TearDown() override {
    std::memset(gSigintTable, 0, sizeof gSigintTable);
    TurnTest::TearDown();
  }
  static void Listen(int16_t nationality, int16_t intercepts) {
    gSigintTable[nationality].dailyIntercepts = intercepts;
  }
  // A unit the listener always hears once the six-sided draw lets it through.
  static Location& LoudUnit(int16_t id, int16_t x, int16_t y, int16_t side, uint8_t nationality) {
    // Side and nationality are set separately, so the caller has to pass a matching pair. Assault
    // and readiness both matter: a later case silences one unit through each of them.
    Location& unit = PlaceGroundUnit(id, x, y, side);
    unit.nationality = nationality;
    unit.assault = 5;
    unit.readiness = 10000;
    return unit;
  }
  // A missing file reads as an empty string, so expecting "" accepts both no report and an empty
  // one.
  std::string AlliedReport() const { return SaveFolderHas("asigint.txt") ? ReadSaveFolderFile("asigint.txt") : ""; }
  std::string JapaneseReport() const { return SaveFolderHas("jsigint.txt") ? ReadSaveFolderFile("jsigint.txt") : ""; }
};

TEST_F(SignalsIntelligenceTest, ABaseIsReportedWhenFirstHeardAndItsPeakKeepsRising) {
  Listen(4, 3);
  Location& base = PlaceBase(300, 30, 30, 0);
  base.planeCount = 2;
  base.readiness = 10000;
  LoudUnit(1000, 50, 50, 1, 7);  // the listener's own class

  // All three intercepts go to the base, because the other unit shares the listener's class. The
  // peak ends at 3, yet only the first hearing writes a line.
  RunSigintReports();

  EXPECT_EQ(base.peakDetectionLevel, 3);
  EXPECT_EQ(gLocations[1000].peakDetectionLevel, 0);
  EXPECT_EQ(AlliedReport(), "Radio transmissions detected at Base 300.\n");
  EXPECT_EQ(JapaneseReport(), "");
}

TEST_F(SignalsIntelligenceTest, ListenersSkipTheirOwnClassButHearNationalities0And3) {
  struct Case {
    int16_t listener;
    uint8_t target;
    bool heard;
  };
  const Case cases[] = {{4, 7, false}, {1, 2, false}, {2, 4, true}, {1, 0, true}, {4, 3, true}, {15, 1, true}};
  for (const Case& c : cases) {
    std::memset(gSigintTable, 0, sizeof gSigintTable);
    Listen(c.listener, 1);
    Location& unit = LoudUnit(1000, 50, 50, c.target >= 4 ? 1 : 0, c.target);
    RunSigintReports();
    EXPECT_EQ(unit.peakDetectionLevel, c.heard ? 1 : 0) << "listener " << c.listener << " target " << int{c.target};
  }
}

TEST_F(SignalsIntelligenceTest, UnitsAreLocatedByTheirBaseTheirShipsTaskForceOrTheirOwnHex) {
  Listen(1, 1);
  PlaceBase(850, 60, 60, 1);
  LoudUnit(1000, 60, 60, 1, 4);
  RunSigintReports();
  // Placing row 1000 afresh makes it unheard again, so each run adds one more line to the same
  // file.
  LoudUnit(1000, 61, 70, 1, 4);
  RunSigintReports();
  DefineShipClass(20, SHIP_AP, 10, 12);
  AddShip(3001, 20, 850);
  int16_t taskForce = FormTaskForce(850, {3001});
  // The task force is cut loose from its base and the unit's own hex is 0,0, so 64,66 can only be
  // reached through carryingShip and that ship's task force.
  gLocations[taskForce].linkedLocation = 0;
  gLocations[taskForce].x = 64;
  gLocations[taskForce].y = 66;
  Location& carried = LoudUnit(1000, 0, 0, 1, 4);
  carried.carryingShip = 3001;
  RunSigintReports();

  EXPECT_EQ(JapaneseReport(),
            "Radio transmissions detected at Base 850.\n"
            "Radio transmissions detected at 61,70.\n"
            "Radio transmissions detected at 64,66.\n");
}

TEST_F(SignalsIntelligenceTest, AQuotaNoLocationCanFillLapsesForTheDay) {
  Listen(1, 5);
  LoudUnit(1000, 50, 50, 1, 4).peakDetectionLevel = 11;  // beyond every draw
  LoudUnit(1001, 50, 51, 1, 4).readiness = -500;         // no chance at all
  Location& idle = LoudUnit(1002, 50, 52, 1, 4);
  idle.assault = 0;
  // Draws are compared as a difference, since set-up may already have used the generator.
  uint64_t before = gRandom2.GetDrawCount();
  RunSigintReports();
  EXPECT_LT(gRandom2.GetDrawCount() - before, 2u * 9000u) << "one scan, then the quota lapses";
  EXPECT_EQ(gLocations[1000].peakDetectionLevel, 11);
  EXPECT_EQ(gLocations[1001].peakDetectionLevel, 0);
  EXPECT_EQ(JapaneseReport(), "");
}

TEST_F(SignalsIntelligenceTest, TaskForcesAreHeardAtTheBaseOfTheirHex) {
  Listen(4, 1);
  PlaceBase(300, 30, 30, 0);
  DefineShipClass(20, SHIP_DD, 30, 35);
  AddShip(10, 20, 300);
  int16_t taskForce = FormTaskForce(300, {10});
  gLocations[taskForce].shipCount = 1;
  gLocations[taskForce].readiness = 10000;
  RunSigintReports();
  EXPECT_EQ(gLocations[taskForce].peakDetectionLevel, 1);
  EXPECT_EQ(AlliedReport(), "Radio transmissions detected at Base 300.\n");
}

TEST_F(SignalsIntelligenceTest, ABasesTroopsAreItsOwnSidesUnitsInItsHexOnly) {
  PlaceBase(300, 30, 30, 0);
  PlaceGroundUnit(1000, 30, 30, 0).strength() = 120;
  PlaceGroundUnit(1001, 30, 30, 0).strength() = 35;
  PlaceGroundUnit(1002, 30, 30, 1).strength() = 500;  // the enemy in the hex
  PlaceGroundUnit(1003, 31, 30, 0).strength() = 700;  // next door
  // 120 + 35 = 155. Counting the enemy would give 655, and counting the neighbour 855.
  EXPECT_EQ(BaseTroopCount(300), 155);
}

}  // namespace
