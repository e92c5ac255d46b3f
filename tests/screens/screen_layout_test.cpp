/*
 * Checks how the screen layout picks, loads and places its frame art. The fixture writes tiny
 * bitmaps to a temporary folder and points the data paths at it, so SetScreenLayout runs its real
 * loading path on a headless display. Tests set the phase and mode globals, call it, and read back
 * the image slots, the map viewport or single pixels. The remaining tests cover file names, the
 * art variant, text colours and the values held before any layout.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/button.h"
#include "engine/data_paths.h"
#include "engine/display.h"
#include "engine/image_store.h"
#include "platform/bitmap_file.h"
#include "screens/screen_layout.h"
#include "shell/command_line.h"
#include "shell/game_systems.h"
#include "tests/support/headless_display.h"
#include "tests/support/temp_folder.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/map_view_state.h"
#include "world/preferences.h"
#include "world/selection.h"

namespace {

// Lets a bare name such as "la09.bmp" be found in the art folder. The fixture hands over a pointer
// to this table and takes it back in TearDown.
const FolderTable ART_FOLDERS = {2, {{"", 0}, {"art", 1}}};

uint32_t Grey(int32_t, int32_t) { return 0x808080; }

class ScreenLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every frame art file of the Japanese 1024 sets (style 1), 8 x 4 pixels each.
    for (const char* name : {"lj01.bmp", "lj02.bmp", "lj03.bmp", "lj04.bmp", "lj05.bmp", "j06.bmp", "j07.bmp",
                             "lj08.bmp", "la09.bmp", "lj10.bmp"})
      folder_.WriteFile(std::string("art/") + name, EncodeBitmapFile(8, 4, Grey));
    SetFolderTable(&ART_FOLDERS);
    SetBaseFolders(folder_.Str().c_str(), nullptr);
    ApplyScreenLayoutSize(true);
    SetDefaultPreferences();
    gAiActingSide = 0;
    gLayout1024 = 1;
    gColourBlindMode = 0;
  }
  void TearDown() override {
    SetFolderTable(nullptr);
    SetBaseFolders(nullptr, nullptr);
    gInterfacePhase = 0;
  }
  // A slot above 0 holds the image loaded for that kind. Slots keep their value between layouts,
  // so call ClearDrawn before the layout under test.
  static bool Drawn(int32_t kind) { return gPanelArtImage[kind] > 0; }
  static void ClearDrawn() {
    for (int32_t& image : gPanelArtImage) image = 0;
  }
  // Members are destroyed in reverse order, so the display goes before the folder.
  TempFolder folder_;
  HeadlessDisplay display_;
};

TEST_F(ScreenLayoutTest, ModeFourDrawsTopBarBottomStripAndDialogFrameThenActsAsModeOne) {
  gInterfacePhase = 1;
  ClearDrawn();
  SetScreenLayout(4);
  EXPECT_TRUE(Drawn(9));
  EXPECT_TRUE(Drawn(4));
  EXPECT_TRUE(Drawn(5));
  EXPECT_FALSE(Drawn(8));
  // Mode 4 is stored as 1, so code that reads gLayoutMode afterwards cannot tell the two apart.
  EXPECT_EQ(gLayoutMode, 1);
  EXPECT_EQ(gMapViewport.right, 1023);
  EXPECT_EQ(gMapViewport.bottom, 20);
  // During turn resolution the frame is kind 8, the Japanese wide set's "la09.bmp".
  gInterfacePhase = 0;
  ClearDrawn();
  SetScreenLayout(4);
  EXPECT_TRUE(Drawn(8));
  EXPECT_FALSE(Drawn(5));
}

TEST_F(ScreenLayoutTest, ModeThreeIsTheFullScreenMapAndModeTwoHasNoMap) {
  ClearDrawn();
  gLayoutMode = 3;
  SetScreenLayout(3);
  EXPECT_TRUE(Drawn(7));
  EXPECT_FALSE(Drawn(9));
  EXPECT_EQ(gMapViewport.left, 0);
  EXPECT_EQ(gMapViewport.right, 1024);
  EXPECT_EQ(gMapViewport.bottom, 768);
  SetScreenLayout(2);
  EXPECT_EQ(gLayoutMode, 2);
  // A negative left edge marks a layout without a map.
  EXPECT_LT(gMapViewport.left, 0);
}

uint32_t Pale(int32_t, int32_t) { return 0xc0c0c0; }

TEST_F(ScreenLayoutTest, FrameArtStandsAtItsKindsPlaceAndTitlesOverItOnlyWhereTheModeSays) {
  // The game's cursor holds the store's first entry, which the frame code takes for none.
  for (const auto& [name, id] : {std::pair{"cursor.bmp", 1000000}, {"title2.bmp", 201002}, {"title5.bmp", 201005}}) {
    folder_.WriteFile(std::string("art/") + name, EncodeBitmapFile(8, 4, Pale));
    ASSERT_GE(LoadImageFile(name, id, static_cast<int32_t>(MAGENTA)), 0) << name;
  }
  ASSERT_GT(FindImage(201002), 0);
  ASSERT_GT(FindImage(201005), 0);
  // Expected colours pass through the surface's colour depth, since a shallower surface does not
  // give back the exact 24-bit value.
  const uint32_t grey = ShownRgb(0x808080, gWorkSurface->bitsPerPixel);
  const uint32_t pale = ShownRgb(0xc0c0c0, gWorkSurface->bitsPerPixel);
  const uint32_t black = ShownRgb(0, gWorkSurface->bitsPerPixel);
  struct Case {
    int32_t phase, mode;
    int32_t frameX, frameY;  // a pixel of the mode's frame art (W 224, H 168)
    int32_t sideY;           // where the side title stands, -1 none
  };
  // W and H are what 1024 x 768 has beyond 800 x 600. The + 1 steps just inside the 8 x 4 picture:
  // for mode 1 that is x = 112 + 44 + 1 = 157 and y = 84 + 100 + 1 = 185.
  const Case cases[] = {
      {1, 0, 0 + 1, 168 + 494 + 1, 168 + 472},  // kind 4, the bottom panel
      {1, 1, 224 / 2 + 44 + 1, 168 / 2 + 100 + 1, 168 + 301},  // kind 5, the dialog
      {1, 2, 168 + 50 + 1, 59 + 1, 168 + 59},  // kind 6
      {0, 0, 0 + 1, 168 + 494 + 1, -1},  // kind 8 while the turn runs; no side title
  };
  for (const Case& c : cases) {
    // Blackens the screen first, so art left by the previous case cannot pass for this one's.
    Rect all{0, 0, gScreenWidth, gScreenHeight};
    FillRectangle(&all, 0);
    gInterfacePhase = c.phase;
    // The titles 5 and 2 are the images 201005 and 201002 loaded above.
    SetScreenLayout(c.mode, 5, 2);
    const std::string what = "phase " + std::to_string(c.phase) + ", mode " + std::to_string(c.mode);
    EXPECT_EQ(ReadRgb(gWorkSurface, 1, 1), grey) << what << ": the top bar";
    EXPECT_EQ(ReadRgb(gWorkSurface, c.frameX, c.frameY), grey) << what;
    EXPECT_EQ(ReadRgb(gWorkSurface, 495, 13), pale) << what << ": the top title";
    // Without a side title the sample is taken at y = 168 + 473 = 641, the row where mode 0 shows
    // one in phase 1, and must still be black.
    EXPECT_EQ(ReadRgb(gWorkSurface, 313, c.sideY < 0 ? 168 + 473 : c.sideY + 1), c.sideY < 0 ? black : pale) << what;
  }
}

// The number in a name is the kind plus one, so kind 8 gives 09, and a style above 1 adds a suffix
// such as _2. Not every kind has its own wide file: kind 5 stays "a06.bmp". Kind 10 is out of
// range and gives an empty name.
TEST(FrameArtFiles, NamesBySideWidthAndStyle) {
  EXPECT_STREQ(FrameArtFileName(0, 1, true, 2), "la01_2.bmp");
  EXPECT_STREQ(FrameArtFileName(8, 0, true, 1), "la09.bmp");
  EXPECT_STREQ(FrameArtFileName(8, 0, true, 3), "la09_3.bmp");
  EXPECT_STREQ(FrameArtFileName(8, 0, false, 1), "j09.bmp");
  EXPECT_STREQ(FrameArtFileName(5, 1, true, 1), "a06.bmp");
  EXPECT_STREQ(FrameArtFileName(3, 0, false, 7), "sj04.bmp");  // unknown styles count as 1
  EXPECT_STREQ(FrameArtFileName(10, 0, true, 1), "");
}

TEST(FrameArt, TheTopArtFollowsTheViewingSideTheYearAndTheMapsPickMode) {
  struct Case {
    int16_t side, year;
    int32_t pickMode, variant;
  };
  // Side 1 gets 3 in year 43 but 1 in 42, and side 0 the reverse. Pick mode 5 gives the variants
  // without the low bit: 2 for side 1 and 0 for side 0.
  const Case cases[] = {
      {1, 43, 0, 3}, {1, 42, 0, 1}, {0, 42, 0, 3}, {0, 43, 0, 1},
      {2, 41, 0, 3}, {1, 44, 5, 2}, {0, 44, 5, 0},
  };
  const int16_t savedYear = gCampaignState.year;
  for (const Case& c : cases) {
    gViewingSide = c.side;
    gCampaignState.year = c.year;
    gMapPickMode = c.pickMode;
    ChooseFrameArtByDate();
    EXPECT_EQ(gFrameArtVariant, c.variant) << "side " << c.side << ", year " << c.year << ", mode " << c.pickMode;
  }
  gCampaignState.year = savedYear;
  gViewingSide = 0;
  gMapPickMode = 0;
}

TEST(TextStyle, ColourChoicesAndTheColourBlindMode) {
  gColourBlindMode = 0;
  SelectTextColor(1);
  EXPECT_EQ(gFont1.colours[0], TEXT_COLOURS[1]);
  // A bad slot keeps the current colour in normal mode, but falls back to slot 4 in colour-blind
  // mode, as checked below.
  SelectTextColor(9);  // no such slot
  EXPECT_EQ(gFont1.colours[0], TEXT_COLOURS[1]);
  SetTextColorCode(0);
  EXPECT_EQ(gFont1.colours[0], TEXT_COLOURS[1]);
  SetTextColorCode(4);
  EXPECT_EQ(gFont1.colours[0], 0x990000u);
  gColourBlindMode = 1;
  SelectTextColor(9);
  EXPECT_EQ(gFont1.colours[0], TEXT_COLOURS[4]);
  SetTextColorCode(0);
  EXPECT_EQ(gFont1.colours[0], 0xffffffu);
  gColourBlindMode = 0;
  // SelectFont also recolours button labels: 5 pairs slot 5 with hover slot 2, while 0 uses hover
  // slot 4.
  SelectFont(5);
  EXPECT_EQ(gButtonLabelColours[BUTTON_NORMAL][0], TEXT_COLOURS[5]);
  EXPECT_EQ(gButtonLabelColours[BUTTON_HOVER][0], TEXT_COLOURS[2]);
  SelectFont(0);
  EXPECT_EQ(gButtonLabelColours[BUTTON_HOVER][0], TEXT_COLOURS[4]);
}

// Before the game sets its layout and loads its map art, the map's size and the map
// view hold the design's values. The check runs in a fresh copy of the program, since
// earlier tests of this one move them.
TEST(ScreenLayoutStartDeathTest, TheMapSizeAndViewHoldTheDesignValuesBeforeAnyLayout) {
  const std::string style = GTEST_FLAG_GET(death_test_style);
  // The threadsafe style starts the program anew for the child, whereas a plain fork would inherit
  // globals already changed by earlier tests. The flag is global, so the old style is put back at
  // the end.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto designValues = [] {
    const LayoutViewport& view = gMapViewport;
    return gBlock36 == 750 && gBlock37 == 808 && view.left == 32 && view.top == 68 && view.right == 799 &&
           view.bottom == 472;
  };
  // The comparison runs in the child and comes back as its exit code, 0 for a match. _Exit skips
  // the static destructors.
  EXPECT_EXIT(std::_Exit(designValues() ? 0 : 1), ::testing::ExitedWithCode(0), "");
  GTEST_FLAG_SET(death_test_style, style);
}

}  // namespace
