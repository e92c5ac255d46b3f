/*
 * Checks small game services, each through the global state it reads: the coast watchers' areas,
 * fogged loss figures, the run-check log, and the credits and weather screens. The service tests
 * set a global, call one function and compare its answer, and their fixtures put the viewing side,
 * the location row and the fog setting back afterwards. The screen tests queue their steps with
 * the driver before calling the screen, because that call returns after the screen has closed; no
 * steps left over means the whole script ran.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/data_paths.h"
#include "engine/display.h"
#include "engine/engine_startup.h"
#include "engine/font.h"
#include "engine/image_store.h"
#include "engine/panel.h"
#include "platform/bitmap_file.h"
#include "screens/hover_hints.h"
#include "screens/screen_layout.h"
#include "screens/units/small_services.h"
#include "tests/support/headless_display.h"
#include "tests/support/screen_driver.h"
#include "tests/support/temp_folder.h"
#include "tests/screens/screen_test_kit.h"
#include "turn/weather.h"
#include "world/coast_watchers.h"
#include "world/game_sides.h"
#include "world/location.h"
#include "world/preferences.h"

namespace fs = std::filesystem;

namespace {
constexpr int32_t DONE_BUTTON = 100000000;

// ---- coast watchers ----

class CoastWatcherTest : public ::testing::Test {
 protected:
  void SetUp() override { savedView_ = gViewingSide; }
  void TearDown() override {
    gLocations[PLACE] = Location{};
    gViewingSide = savedView_;
  }
  // Rebuilds the row from a blank Location on each call, so nothing of the previous case can
  // decide the answer. The viewing side is left changed; TearDown puts it back.
  static bool Watched(int16_t viewSide, int16_t ownerSide, int16_t x, int16_t y) {
    gViewingSide = viewSide;
    gLocations[PLACE] = Location{};
    gLocations[PLACE].side = ownerSide;
    gLocations[PLACE].x = x;
    gLocations[PLACE].y = y;
    return IsCoastWatcherArea(PLACE);
  }
  static constexpr int16_t PLACE = 300;
  int16_t savedView_ = 0;
};

TEST_F(CoastWatcherTest, EnemyPlacesInTheViewingSidesAreasAreWatched) {
  struct Case {
    int16_t view, owner, x, y;
    bool watched;
  };
  // The rows sit on both sides of the area borders: at column 104, row 52 is watched and row 53 is
  // not; at column 112, row 66 is and row 73 is not. Moving an edge by one hex should break a row
  // here.
  const std::vector<Case> cases = {
      {1, 0, 10, 90, true},     // south-west block, open to the south
      {1, 0, 0, 82, true},      // its corner
      {1, 0, 75, 97, false},    // between the two southern blocks
      {1, 0, 103, 98, true},    // second southern block's corner
      {1, 0, 104, 52, true},    // north-east block, open to the east
      {1, 0, 104, 53, false},
      {1, 0, 112, 66, true},
      {1, 0, 112, 73, false},
      {1, 0, 0, 20, false},     // the north-west block starts at column 1
      {1, 0, 1, 26, true},
      {1, 0, 40, 40, true},
      {1, 0, 60, 60, false},
      {1, 1, 10, 90, false},    // own place: nothing to report
      {0, 1, 60, 42, true},
      {0, 1, 66, 35, true},
      {0, 1, 48, 44, true},
      {0, 1, 10, 90, false},    // an Allied area, not a Japanese one
      {0, 0, 60, 42, false},
      {0, 1, 57, 32, true},     // the special hex is always watched by side 0 ...
      {1, 0, 57, 32, false},    // ... and never by side 1, though it lies in a side-1 block
      // Both sides in view (two people, or the computer on both sides): each side's
      // watchers report the other's places.
      {2, 0, 10, 90, true},
      {2, 1, 60, 42, true},
      {2, 1, 10, 90, false},
      {2, 0, 60, 42, false},
      {2, 1, 57, 32, true},
      {2, 0, 57, 32, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Watched(c.view, c.owner, c.x, c.y), c.watched)
        << "view " << c.view << " owner " << c.owner << " at " << c.x << "," << c.y;
}

// Ids 0, -5, MAX_LOCATIONS and INT16_MAX must be turned down by the range check. The viewing side
// is set to 1 so that the answer does not hang on whatever an earlier test left there.
TEST_F(CoastWatcherTest, LocationIdsOutsideTheTableAreNeverWatched) {
  gViewingSide = 1;
  EXPECT_FALSE(IsCoastWatcherArea(0));
  EXPECT_FALSE(IsCoastWatcherArea(-5));
  EXPECT_FALSE(IsCoastWatcherArea(static_cast<int16_t>(MAX_LOCATIONS)));
  EXPECT_FALSE(IsCoastWatcherArea(INT16_MAX));
}

// ---- fog and the run-check log ----

class FogTest : public ::testing::Test {
 protected:
  void SetUp() override { savedFog_ = gPreferences.fogOfWar; }
  void TearDown() override { gPreferences.fogOfWar = savedFog_; }
  int32_t savedFog_ = 0;
};

TEST_F(FogTest, WithoutFogFiguresAreExactAndDrawNothing) {
  gPreferences.fogOfWar = 0;
  gRandom3.SeedRandom(77);
  // Draws from a temporary copy of the generator, so gRandom3 itself stays where the seed put it.
  // If any of the four calls below took a number, the last check would get a later word than this
  // one.
  const uint32_t next = RandomGen(gRandom3).GetRandomWord();
  for (int32_t v : {-3, 0, 1, 250}) EXPECT_EQ(FogReportValue(v), v);
  EXPECT_EQ(gRandom3.GetRandomWord(), next) << "no draw is taken while fog is off";
}

// The random figures are held to bounds instead of exact values: 200 may show as anything from 100
// to 298. Both flags must be set by the end, so a blur that leaned one way all the time would fail
// too.
TEST_F(FogTest, FogBlursByUnderHalfAndNeverHidesALoss) {
  gPreferences.fogOfWar = 1;
  gRandom3.SeedRandom(1234);
  bool lower = false, higher = false;
  for (int i = 0; i < 2000; ++i) {
    const int32_t shown = FogReportValue(200);
    EXPECT_GE(shown, 100);
    EXPECT_LE(shown, 298);
    lower |= shown < 200;
    higher |= shown > 200;
    // The smallest loss is the critical one, since rounding could take 1 down to 0. A true 0 must
    // stay 0, or a loss would be reported where there was none.
    EXPECT_GE(FogReportValue(1), 1) << "a loss above 0 is never shown as none";
    EXPECT_EQ(FogReportValue(0), 0);
  }
  EXPECT_TRUE(lower);
  EXPECT_TRUE(higher);
  // Large figures do not overflow on the way.
  EXPECT_GT(FogReportValue(2000000000), 0);
}

TEST(RunCheckLogTest, ASecondRunIsComparedAgainstTheFirst) {
  const int32_t a[] = {1, 2, 3};
  const int32_t b[] = {3, 2, 1};
  ClearRunCheckLog();
  StartRunCheckRecording();
  EXPECT_TRUE(CheckRunValue(a, 3));
  EXPECT_TRUE(CheckRunValue(b, 3));
  EXPECT_EQ(gRunCheckLog.count, 2);

  // Starting a comparison goes back to the first entry. The first call matches a, the second meets
  // the entry of b and fails, and the third is past the two recorded entries, so even a null
  // pointer with a count of 5 passes.
  StartRunCheckCompare();
  EXPECT_TRUE(CheckRunValue(a, 3));
  EXPECT_FALSE(CheckRunValue(a, 3)) << "same values in another order differ";
  EXPECT_TRUE(CheckRunValue(nullptr, 5)) << "past the record anything matches";

  StartRunCheckCompare();
  EXPECT_FALSE(CheckRunValue(a, 2)) << "fewer values give another checksum";
  ClearRunCheckLog();
}

TEST(RunCheckLogTest, RecordingStopsAtCapacityWithoutWritingPastIt) {
  const int32_t v = 9;
  StartRunCheckRecording();
  // Each call still returns true once the log is full: the five extra values are dropped, and the
  // count stays at RUN_CHECK_CAPACITY.
  for (int32_t i = 0; i < RUN_CHECK_CAPACITY + 5; ++i) ASSERT_TRUE(CheckRunValue(&v, 1));
  EXPECT_EQ(gRunCheckLog.count, RUN_CHECK_CAPACITY);
  StartRunCheckCompare();
  // A 10 against the recorded 9 shows that the entries made before the log filled are still
  // compared.
  const int32_t w = 10;
  EXPECT_FALSE(CheckRunValue(&w, 1));
  ClearRunCheckLog();
  EXPECT_EQ(gRunCheckLog.count, 0);
  EXPECT_EQ(gRunCheckLog.mode, 0);
}

TEST(SmallServicesTest, ReturnTrueIsTrue) { EXPECT_TRUE(ReturnTrue()); }

// ---- the credits and weather screens ----

uint32_t Stripes(int32_t x, int32_t) { return (x / 16) % 2 ? 0x4060A0 : 0x204080; }

// The kit is a member, so it is built anew for each test before SetUp runs, and a picture written
// by one test does not have to be cleared by the next.
class DoneScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { gPreferences.mainVolume = 0; }
  void WriteArt(const std::string& name, int32_t w, int32_t h) { kit_.WriteArt(name, w, h, Stripes); }
  static std::string HintText(int32_t key) { return ScreenTestKit::HintText(key); }
  ScreenDriver& Driver() { return kit_.Driver(); }

  ScreenTestKit kit_{Stripes};
};

TEST_F(DoneScreenTest, CreditsShowTheirArtAndCloseOnDone) {
  WriteArt("credits1024.bmp", 1024, 768);
  TextCapture texts;
  Driver().Then([&] {
    EXPECT_GE(FindImage(330500), 0) << "the wide-layout credits picture is loaded";
    // Column 20 lies in the second stripe (20 / 16 = 1, odd), so the expected colour is 0x4060A0.
    // The pixel is read while the screen is still up.
    EXPECT_EQ(ReadRgb(gWorkSurface, 20, 300), ShownRgb(Stripes(20, 300)));
    const Button* done = FindShownButton(DONE_BUTTON);
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->x, gLayoutExtraWidth + 720);
    EXPECT_EQ(HintText(DONE_BUTTON), "Exit the game credits screen.");
    EXPECT_TRUE(texts.Contains("Done"));
  });
  Driver().ThenClick(DONE_BUTTON);
  CreditsScreen();
  EXPECT_EQ(Driver().StepsLeft(), 0u);
}

// No picture is written here. The screen has to cope with the failed load and still take the click
// on Done, or the script would not finish.
TEST_F(DoneScreenTest, CreditsWithoutTheirArtStillOfferDone) {
  Driver().ThenClick(DONE_BUTTON);
  CreditsScreen();
  EXPECT_EQ(Driver().StepsLeft(), 0u);
  EXPECT_LT(FindImage(330500), 0);
}

TEST_F(DoneScreenTest, WeatherBoxShowsTheRolledZonesWeather) {
  WriteArt("weatherbox_thunder.bmp", 200, 100);
  // Every entry gets the same weather, so the thunder picture is due whichever zone the screen
  // rolls.
  for (uint8_t& w : gWeatherState) w = 4;
  Driver().Then([] {
    EXPECT_GE(FindImage(331400), 0);
    // A picture 200 wide on a 1024-wide screen starts at (1024 - 200) / 2 = 412. Screen column 512
    // is then picture column 100, in stripe 6, which is even and gives 0x204080.
    EXPECT_EQ(ReadRgb(gWorkSurface, 512, 384), ShownRgb(Stripes(512 - 412, 0))) << "the picture is centred";
  });
  Driver().ThenClick(DONE_BUTTON);
  WeatherBoxScreen();
  EXPECT_EQ(Driver().StepsLeft(), 0u);
}

TEST_F(DoneScreenTest, WeatherBoxWithAnUnknownWeatherShowsOnlyDone) {
  for (uint8_t& w : gWeatherState) w = 9;
  Driver().ThenClick(DONE_BUTTON);
  WeatherBoxScreen();
  EXPECT_EQ(Driver().StepsLeft(), 0u);
  // Puts a known weather back in each entry, so the unknown 9 does not reach later tests.
  for (uint8_t& w : gWeatherState) w = 1;
}
}  // namespace
