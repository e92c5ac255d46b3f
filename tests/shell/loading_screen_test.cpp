/*
 * Checks which picture and progress bar the loading screens and report backgrounds put on the work
 * surface. The fixture writes generated art into a temporary folder that serves as the game
 * folder, and the tests add, remove or recolour files there before drawing. The acting side and
 * layout width are globals that select the file, and a pixel read back from gWorkSurface tells
 * which picture was drawn. Loaded pictures are kept by id, so a file has to be written before its
 * first drawing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/display.h"
#include "engine/surface.h"
#include "screens/background_pictures.h"
#include "screens/screen_layout.h"
#include "shell/loading_progress.h"
#include "shell/screen_art.h"
#include "shell/screen_notices.h"
#include "tests/support/game_folders.h"
#include "tests/support/headless_display.h"
#include "tests/support/temp_folder.h"
#include "tools/canvas.h"
#include "tools/front_end_art.h"
#include "world/game_sides.h"
#include "world/world_constants.h"

namespace {

constexpr uint32_t BAR_COLOUR = 0x1E1EC8;

class LoadingScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(folder_.Path() / "art");
    std::string error;
    ASSERT_TRUE(WriteFrontEndArt(folder_.Path() / "art", &error)) << error;
    // The rectangle is emptied before progress returns to 0, so no trough left by an earlier test
    // can be drawn into.
    gProgressBarRect = {};
    Advance(0);
  }
  static void Advance(int32_t percent) { GetScreenNotices().AdvanceProgressBar(percent, false); }
  static bool IsBar(int32_t x, int32_t y) { return ReadRgb(gWorkSurface, x, y) == ShownRgb(BAR_COLOUR); }

  // Declaration order matters: folders_ is built from folder_'s path, and members are destroyed in
  // reverse, so the folder outlasts its user.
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
  // 363 + 297 / 2 = 511. The checks take the pixels on either side, 510 filled and 512 empty, and
  // leave the rounded edge itself open.
  const int32_t half = bar.left + (bar.right - bar.left) / 2;
  EXPECT_TRUE(IsBar(bar.left, bar.top));
  EXPECT_TRUE(IsBar(half - 1, bar.bottom - 1));
  EXPECT_FALSE(IsBar(half + 1, bar.top));
  // Progress beyond 100 is capped. The right and bottom edges are exclusive, so a full bar ends at
  // pixel 659, 643 and column 660 stays clear.
  Advance(150);
  EXPECT_EQ(gLoadingProgress, 100);
  EXPECT_TRUE(IsBar(bar.right - 1, bar.bottom - 1));
  EXPECT_FALSE(IsBar(bar.right, bar.top)) << "the bar stays inside its trough";
  EXPECT_TRUE(WriteShownFrame(ArtifactPath("loading_screen.png")));
}

TEST_F(LoadingScreenTest, AMissingGameStartPictureLeavesTheScreenButSetsItsBar) {
  std::filesystem::remove(folder_.Path() / "art" / LoadScreenFile(GAME_START_SCREEN, 1024));
  Rect all{0, 0, gScreenWidth, gScreenHeight};
  // Green serves as a marker: finding it again after the call shows that nothing was painted over
  // the screen.
  FillRectangle(&all, 0x00FF00);
  ShowLoadingScreen(false);
  EXPECT_EQ(ReadRgb(gWorkSurface, 10, 10), ShownRgb(0x00FF00));
  // The bar's place does not depend on the picture: it is set even though the file was removed.
  EXPECT_EQ(gProgressBarRect.left, 364);
  EXPECT_EQ(gProgressBarRect.top, 600);
}

TEST_F(LoadingScreenTest, EachBackgroundPictureFollowsTheActingSideAndTheLayoutsWidth) {
  // Writes a small picture of a single colour, so one pixel is enough to recognise it.
  auto write = [&](const char* file, uint32_t rgb) {
    std::ofstream((folder_.Path() / "art" / file).string(), std::ios::binary) << Canvas(64, 48, rgb).Encode();
  };
  struct Case {
    const char* what;
    // A plain function pointer, which the lambdas in the table convert to because they capture
    // nothing.
    void (*draw)();
    int16_t side;
    int32_t wide;
    const char* file;
  };
  const Case cases[] = {
      {"Allied ship data, wide", [] { DrawDataViewerBackground(0, 1); }, SIDE_ALLIED, 1, "shipdataA_1024.bmp"},
      {"Japanese aircraft data, narrow", [] { DrawDataViewerBackground(0, 0); }, SIDE_JAPANESE, 0,
       "planedataJ_800.bmp"},
      {"Japanese preferences, wide", DrawPreferencesArt, SIDE_JAPANESE, 1, "ljprefs.bmp"},
      {"the Allied operations report", DrawOperationsReportArt, SIDE_ALLIED, 0, "OperationalReportA_1024.bmp"},
      {"the Japanese combat report", DrawCombatReportArt, SIDE_JAPANESE, 1, "CombatReportJ_1024.bmp"},
      {"the Allied sigint report", DrawSigintReportArt, SIDE_ALLIED, 1, "sigintreporta_1024.bmp"},
      {"the convoy pool, narrow", DrawAutoConvoyArt, SIDE_ALLIED, 0, "autosupply_800.bmp"},
      {"the viewer's backdrop", [] { DrawViewerBackdrop(1, 0, 0); }, SIDE_ALLIED, 0, "3dviewer.bmp"},
      // The window is 1024 wide here; the narrow layout still picks the narrow picture.
      {"the Allied save screen, narrow layout", DrawSaveScreenArt, SIDE_ALLIED, 0, "asave.bmp"},
      {"the Japanese save screen, wide layout", DrawSaveScreenArt, SIDE_JAPANESE, 1, "ljsave.bmp"},
  };
  // Before any convoy picture is in the store, a missing one leaves the screen black.
  gLayout1024 = 1;
  FillRectangle(nullptr, 0x00ff00);
  DrawAutoConvoyArt();
  EXPECT_EQ(ReadRgb(gWorkSurface, 0, 0), ShownRgb(0)) << "the wide convoy picture is missing: black";
  uint32_t rgb = 0x102030;
  for (const Case& c : cases) {
    // Gives each case its own colour, starting at 0x182838, so drawing another case's picture
    // fails. Steps of 8 per channel stay distinct even at five bits per channel.
    rgb += 0x080808;
    write(c.file, rgb);
    gAiActingSide = c.side;
    gLayout1024 = c.wide;
    // Wipes out the previous case's picture, so a draw that does nothing cannot pass on old
    // pixels.
    FillRectangle(nullptr, 0x00ff00);
    c.draw();
    EXPECT_EQ(ReadRgb(gWorkSurface, 0, 0), ShownRgb(rgb)) << c.what;
  }
  // The id keeps the picture first loaded for it, whatever the width asks later.
  write("aprefs.bmp", 0x404040);
  // Both widths exist in different colours, so the pixel tells them apart. The wide one is drawn
  // first, and its 0x505050 must remain after the switch to the narrow layout.
  write("laprefs.bmp", 0x505050);
  gAiActingSide = SIDE_ALLIED;
  gLayout1024 = 1;
  DrawPreferencesArt();
  gLayout1024 = 0;
  DrawPreferencesArt();
  EXPECT_EQ(ReadRgb(gWorkSurface, 0, 0), ShownRgb(0x505050));

  // A missing picture: the screen stays as it was, or black for the convoy pool.
  FillRectangle(nullptr, 0x00ff00);
  // Only the Allied sigint picture was written above, so the Japanese one is missing.
  gAiActingSide = SIDE_JAPANESE;
  DrawSigintReportArt();
  EXPECT_EQ(ReadRgb(gWorkSurface, 0, 0), ShownRgb(0x00ff00));
  EXPECT_EQ(LoadFullScreenMenuArt(), -1) << "no menu picture in this folder";
  // The fixture has no TearDown, so the acting side is put back here.
  gAiActingSide = 0;
}

}  // namespace
