#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/display.h"
#include "engine/surface.h"
#include "shell/loading_progress.h"
#include "shell/screen_art.h"
#include "shell/screen_notices.h"
#include "tests/support/game_folders.h"
#include "tests/support/headless_display.h"
#include "tests/support/temp_folder.h"
#include "tools/front_end_art.h"

namespace {

constexpr uint32_t BAR_COLOUR = 0x1E1EC8;

class LoadingScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(folder_.Path() / "art");
    std::string error;
    ASSERT_TRUE(WriteFrontEndArt(folder_.Path() / "art", &error)) << error;
    gProgressBarRect = {};
    Advance(0);
  }
  static void Advance(int32_t percent) { GetScreenNotices().AdvanceProgressBar(percent, false); }
  static bool IsBar(int32_t x, int32_t y) { return ReadRgb(gWorkSurface, x, y) == ShownRgb(BAR_COLOUR); }

  TempFolder folder_;
  ScopedGameFolders folders_{folder_.Path()};
  HeadlessDisplay display_;
};

TEST_F(LoadingScreenTest, TheProgramStartBarFillsItsTroughAndStopsWhenFull) {
  ShowLoadScreenArt(1, PROGRAM_START_SCREEN);
  const GridRect bar = gProgressBarRect;
  EXPECT_EQ(bar.left, 363);
  EXPECT_EQ(bar.right, 660);
  EXPECT_EQ(bar.top, 626);
  EXPECT_EQ(bar.bottom, 644);
  EXPECT_FALSE(IsBar(bar.left, bar.top)) << "the picture shows an empty trough";
  Advance(50);
  const int32_t half = bar.left + (bar.right - bar.left) / 2;
  EXPECT_TRUE(IsBar(bar.left, bar.top));
  EXPECT_TRUE(IsBar(half - 1, bar.bottom - 1));
  EXPECT_FALSE(IsBar(half + 1, bar.top));
  Advance(150);
  EXPECT_EQ(gLoadingProgress, 100);
  EXPECT_TRUE(IsBar(bar.right - 1, bar.bottom - 1));
  EXPECT_FALSE(IsBar(bar.right, bar.top)) << "the bar stays inside its trough";
  EXPECT_TRUE(WriteShownFrame(ArtifactPath("loading_screen.png")));
}

TEST_F(LoadingScreenTest, AMissingGameStartPictureLeavesTheScreenButSetsItsBar) {
  std::filesystem::remove(folder_.Path() / "art" / LoadScreenFile(GAME_START_SCREEN, 1024));
  Rect all{0, 0, gScreenWidth, gScreenHeight};
  FillRectangle(&all, 0x00FF00);
  ShowLoadingScreen(false);
  EXPECT_EQ(ReadRgb(gWorkSurface, 10, 10), ShownRgb(0x00FF00));
  EXPECT_EQ(gProgressBarRect.left, 364);
  EXPECT_EQ(gProgressBarRect.top, 600);
}

}  // namespace
