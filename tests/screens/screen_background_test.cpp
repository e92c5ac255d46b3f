/*
 * Tests small screen services one after another: background pictures, ambient sounds, the hint
 * line and message panel, the phase label, and the export of the location file. Each group has its
 * own fixture, because the services work on globals such as the image store, the remembered art
 * sets and the track player, which must be in a known state before a call. Drawing is checked by
 * reading pixels of the work surface or capturing texts, sound by the file name on the first
 * track, and the export by reading the written bytes back.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dbfiles/location_file.h"
#include "engine/button.h"
#include "engine/display.h"
#include "engine/engine_startup.h"
#include "engine/image_store.h"
#include "engine/input_poll.h"
#include "engine/panel.h"
#include "engine/track_player.h"
#include "screens/screen_layout.h"
#include "screens/units/screen_background.h"
#include "screens/units/small_services.h"
#include "tests/screens/screen_test_kit.h"
#include "tests/support/game_folders.h"
#include "tests/support/headless_display.h"
#include "tests/support/media_files.h"
#include "tests/support/notice_recorder.h"
#include "tests/support/scenario_writer.h"
#include "tests/support/screen_driver.h"
#include "turn/turn_loop.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/preferences.h"
#include "world/scenario_database.h"
#include "world/selection.h"
#include "world/world_constants.h"

namespace fs = std::filesystem;

namespace {
uint32_t Grey(int32_t, int32_t) { return 0x808080; }

// ---- background pictures ----

class ScreenBackgroundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The art styles live in the global preferences, so the whole record is kept and put back. A
    // remembered set of -1 means no picture has been loaded, which makes the next draw load one.
    savedPreferences_ = gPreferences;
    for (auto& side : gBackgroundArtSet)
      for (int32_t& set : side) set = -1;
  }
  void TearDown() override {
    gPreferences = savedPreferences_;
    gAiActingSide = 0;
    gLayout1024 = 1;
    ApplyScreenLayoutSize(true);
  }
  // Each picture gets its own width, so the picture in the store tells its file.
  void WritePicture(const std::string& name, int32_t width) { kit_.WriteArt(name, width, 8, Grey); }
  // Gives -1 when nothing is stored under the key, so a failed load cannot match a written width.
  static int32_t StoredWidth(int32_t key) {
    const int32_t index = FindImage(key);
    return index < 0 ? -1 : gImage[index].width;
  }

  ScreenTestKit kit_{Grey};
  Preferences savedPreferences_{};
};

TEST_F(ScreenBackgroundTest, ThePictureFollowsTheSideTheLayoutAndTheArtSet) {
  struct Case {
    int16_t side;
    bool wide;
    int32_t artSet;
    int32_t screen;
    const char* file;
  };
  // The number in the file name is the screen id plus one. Sets 2 and 3 add a suffix, while 0, 1
  // and 7 give the plain name. A leading s or l marks a picture for the narrow or the wide layout;
  // some screens have one without it. Screen 8 in the wide layout takes la09 even for the Japanese
  // player.
  const std::vector<Case> cases = {
      {SIDE_ALLIED, false, 2, 0, "sa01_2.bmp"},   {SIDE_ALLIED, true, 2, 2, "la03_2.bmp"},
      {SIDE_JAPANESE, false, 1, 9, "sj10.bmp"},   {SIDE_JAPANESE, true, 3, 5, "j06_3.bmp"},
      {SIDE_ALLIED, true, 0, 6, "a07.bmp"},       {SIDE_JAPANESE, true, 1, 8, "la09.bmp"},
      {SIDE_JAPANESE, false, 7, 8, "j09.bmp"},
  };
  int32_t width = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Without this a picture stored by an earlier case could stand in for the one under test.
    // Widths run from 21 upwards, a new one for each case.
    FreeAllImages();
    WritePicture(c.file, ++width);
    gAiActingSide = c.side;
    gLayout1024 = c.wide ? 1 : 0;
    ApplyScreenLayoutSize(c.wide);
    (c.side == SIDE_ALLIED ? gPreferences.alliedArtStyle : gPreferences.japaneseArtStyle) = c.artSet;
    DrawScreenBackground(c.screen);
    // Images are stored under the screen id plus 120000 for the Allies or 100000 for the Japanese.
    const int32_t key = c.screen + (c.side == SIDE_ALLIED ? 120000 : 100000);
    EXPECT_EQ(StoredWidth(key), width);
    const FrameArtPoint at = FrameArtPosition(c.screen);
    EXPECT_EQ(ReadRgb(gWorkSurface, at.x + 2, at.y + 2), ShownRgb(0x808080)) << "drawn at its place";
  }
}

TEST_F(ScreenBackgroundTest, ChangingTheArtSetLoadsTheNewPictureOnTheNextDraw) {
  WritePicture("sa01_2.bmp", 30);
  WritePicture("sa01_3.bmp", 40);
  gAiActingSide = SIDE_ALLIED;
  gLayout1024 = 0;
  ApplyScreenLayoutSize(false);
  gPreferences.alliedArtStyle = 2;
  DrawScreenBackground(0);
  EXPECT_EQ(StoredWidth(120000), 30);
  DrawScreenBackground(0);
  EXPECT_EQ(StoredWidth(120000), 30) << "kept while the set stays";
  gPreferences.alliedArtStyle = 3;
  // The key 120000 is the same for both sets, so the reload has to go by the remembered set, 2
  // against the wanted 3.
  DrawScreenBackground(0);
  EXPECT_EQ(StoredWidth(120000), 40);
  EXPECT_EQ(gBackgroundArtSet[1][0], 3);
}

// The full-screen map's top picture (7) clears its strip across the whole screen first,
// as the frame does: what was drawn beside the picture does not show through.
TEST_F(ScreenBackgroundTest, TheFullMapTopPictureClearsItsStripAcrossTheScreen) {
  WritePicture("sj08.bmp", 100);
  gAiActingSide = SIDE_JAPANESE;
  gLayout1024 = 0;
  ApplyScreenLayoutSize(false);
  gPreferences.japaneseArtStyle = 1;
  Rect all{0, 0, gScreenWidth, gScreenHeight};
  // The light fill makes cleared, painted and untouched pixels differ. The picture is 100 wide and
  // 8 high, so x 500 lies beside it, y 4 within its strip and y 20 below.
  FillRectangle(&all, 0xF0F0F0);
  DrawScreenBackground(7);
  EXPECT_EQ(ReadRgb(gWorkSurface, 2, 2), ShownRgb(0x808080)) << "the picture at the corner";
  EXPECT_EQ(ReadRgb(gWorkSurface, 500, 4), ShownRgb(0)) << "the strip beside it is black";
  EXPECT_EQ(ReadRgb(gWorkSurface, 500, 20), ShownRgb(0xF0F0F0)) << "below the picture's height nothing changes";
}

// The bottom strip (4) and the side picture (6) are frame pictures: in the wide layout
// the strip stands below the map, not across its middle, and the side picture keeps the
// frame's x.
TEST_F(ScreenBackgroundTest, TheBottomStripAndTheSidePictureSitWhereTheFrameDrawsThem) {
  gAiActingSide = SIDE_JAPANESE;
  gLayout1024 = 1;
  ApplyScreenLayoutSize(true);
  gPreferences.japaneseArtStyle = 1;
  // Screen 4 takes the l name in this layout and screen 6 the plain one. Both pictures are 20 by
  // 8, so the points read below fall just inside their corners.
  WritePicture("lj05.bmp", 20);
  WritePicture("j07.bmp", 20);
  Rect all{0, 0, gScreenWidth, gScreenHeight};
  FillRectangle(&all, 0xF0F0F0);
  DrawScreenBackground(4);
  DrawScreenBackground(6);
  EXPECT_EQ(ReadRgb(gWorkSurface, 2, 664), ShownRgb(0x808080)) << "strip below the map (y 662)";
  EXPECT_EQ(ReadRgb(gWorkSurface, 2, 328), ShownRgb(0xF0F0F0)) << "nothing across the map (y 326)";
  EXPECT_EQ(ReadRgb(gWorkSurface, 220, 61), ShownRgb(0x808080)) << "side picture at x 218";
  EXPECT_EQ(ReadRgb(gWorkSurface, 2, 61), ShownRgb(0xF0F0F0)) << "not at the left edge";
}

TEST_F(ScreenBackgroundTest, ScreenTenAndIdsOutsideTheTableDrawNothing) {
  gAiActingSide = SIDE_JAPANESE;
  for (int32_t screen : {10, -1, 11, 5000}) {
    DrawScreenBackground(screen);
    EXPECT_LT(FindImage(100000 + screen), 0) << screen;
  }
  DrawScreenBackground(3);  // no such file: nothing drawn, nothing kept
  EXPECT_LT(FindImage(100003), 0);
  // Still -1, so the missing picture is not remembered as loaded.
  EXPECT_EQ(gBackgroundArtSet[0][3], -1);
}

// ---- ambient sounds ----

class AmbientSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseSilentSoundOutput();
    folders_ = std::make_unique<ScopedGameFolders>(tmp_.Path());
    // Nine sounds, one for each value of the draw from 0 to 8.
    for (int32_t n = 1025; n <= 1033; ++n) tmp_.WriteFile("sound/" + std::to_string(n) + ".sfx", MakeWaveFile(5000));
    display_ = std::make_unique<HeadlessDisplay>();
    savedVolume_ = gPreferences.mainVolume;
    gPreferences.mainVolume = 80;
    gAppActive = 1;
  }
  void TearDown() override {
    gLoopTrackPlayer.StopAllTracks();
    gPreferences.mainVolume = savedVolume_;
    display_.reset();
    folders_.reset();
  }
  // Seeds the generator so that its next draw is `draw` (0-8).
  static void SeedForDraw(uint32_t draw) {
    // Tries odd seeds until one gives the wanted draw. The draw is probed on a copy, so the real
    // generator stays just before it. A value above 8 would never be found and the loop would not
    // end.
    for (uint32_t seed = 1;; seed += 2) {
      gLooksRandom.SeedRandom(seed);
      RandomGen probe = gLooksRandom;
      if (probe.GetRandomBelow(9) == draw) return;
    }
  }
  static std::string Playing() {
    // A result of 1 is read as a track still sounding, whatever the name suggests; otherwise
    // nothing is playing and the answer is empty.
    if (gLoopTrackPlayer.IsTrackFinished(0, 0) != 1) return "";
    return fs::path(gLoopTrackPlayer.GetTrack(0)->fileName).filename().string();
  }

  TempFolder tmp_;
  std::unique_ptr<ScopedGameFolders> folders_;
  std::unique_ptr<HeadlessDisplay> display_;
  int32_t savedVolume_ = 0;
};

TEST_F(AmbientSoundTest, TheSameSoundNeverPlaysTwiceInARow) {
  struct Case {
    uint32_t draw;
    int32_t last;
    const char* played;
  };
  // The sound is 1025 plus the draw, moved on by one if it equals the last. Draw 8 after 1033
  // gives 1033, then 1034, which wraps to 1025; draw 3 after 1028 gives 1029, but after 1025 it
  // stays 1028.
  const std::vector<Case> cases = {
      {8, 1033, "1025.sfx"},  // past the last sound it wraps to the first
      {3, 1028, "1029.sfx"},  // a repeat moves to the next
      {3, 1025, "1028.sfx"},
      {0, 1033, "1025.sfx"},
  };
  for (const Case& c : cases) {
    // A sound left over from the previous case would block the new one.
    gLoopTrackPlayer.StopAllTracks();
    SeedForDraw(c.draw);
    gLastAmbientSound = c.last;
    const RandomDrawCounter gameDraws;
    PlayAmbientSoundNow(true);
    EXPECT_EQ(Playing(), c.played) << "draw " << c.draw << " after " << c.last;
    EXPECT_EQ(gLastAmbientSound, std::stoi(c.played));
    EXPECT_EQ(gameDraws.CombatDraws() + gameDraws.DiceDraws(), 0u) << "sounds take nothing from the game's dice";
  }
}

TEST_F(AmbientSoundTest, NothingStartsOutsideAGameWithSoundOffWhileInactiveOrWhileOnePlays) {
  struct Case {
    bool running;
    int32_t volume;
    int32_t active;
    const char* why;
  };
  // Each case breaks one condition and keeps the other two, so the silence has a single cause.
  for (const Case& c : std::vector<Case>{{false, 80, 1, "no game running"},
                                         {true, 0, 1, "main volume off"},
                                         {true, 80, 0, "application inactive"}}) {
    gPreferences.mainVolume = c.volume;
    gAppActive = c.active;
    gLastAmbientSound = 0;
    PlayAmbientSoundNow(c.running);
    EXPECT_EQ(Playing(), "") << c.why;
    EXPECT_EQ(gLastAmbientSound, 0) << c.why;
  }
  gPreferences.mainVolume = 80;
  gAppActive = 1;
  PlayAmbientSoundNow(true);
  const std::string first = Playing();
  ASSERT_NE(first, "");
  // As a sound never follows itself, a second start would show another file name, so an equal name
  // proves nothing new began.
  PlayAmbientSoundNow(true);
  EXPECT_EQ(Playing(), first) << "a playing sound is left to finish";
}

// ---- the hint line and the message panel ----

class PanelScreensTest : public ::testing::Test {
 protected:
  void TearDown() override {
    gHintLineText[0] = 0;
    gRedrawScreen = 0;
  }
  ScreenTestKit kit_{Grey};
};

TEST_F(PanelScreensTest, TheHintLineDrawsItsTextOnItsBoxAndARedrawEmptiesIt) {
  std::strcpy(gHintLineText, "Select Rabaul");
  gHintLineX = 300;
  gHintLineY = 400;
  {
    TextCapture texts;
    DrawHintLine(4, 0);
    ASSERT_EQ(texts.Texts().size(), 1u);
    EXPECT_EQ(texts.Texts()[0].text, "Select Rabaul");
    EXPECT_EQ(texts.Texts()[0].x, 300);
    EXPECT_EQ(ReadRgb(gWorkSurface, 300, 400), ShownRgb(0xA00000)) << "the box behind the text";
  }
  TextCapture texts;
  // The 1 asks for a redraw, which empties the text; the plain draw after it then has nothing to
  // show.
  DrawHintLine(4, 1);
  DrawHintLine(4, 0);
  EXPECT_TRUE(texts.Texts().empty());
  EXPECT_EQ(gHintLineText[0], 0);
}

TEST_F(PanelScreensTest, TheMessagePanelOffersCloseWindowWhichHidesIt) {
  // AddPanel returns the panel's index, which the draw function takes; the other panel calls here
  // use its id, 6.
  const int32_t index = AddPanel(6, DrawMessagePanel, nullptr, nullptr, 110);
  SetPanelPosition(6, 156, 184);
  SetPanelSize(6, 712, 348);
  ShowPanel(6);
  SelectPanel(6);
  TextCapture texts;
  DrawMessagePanel(index, 1);
  EXPECT_TRUE(texts.Contains("This might work"));
  const Button* close = FindShownButton(CLOSE_BUTTON_ID);
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(std::string(close->text), "Close Window");
  EXPECT_EQ(close->y, 184 + 20);
  ASSERT_TRUE(ClickButton(CLOSE_BUTTON_ID));
  PollInput(true, true, 0);
  EXPECT_EQ(GetPanelState(6), 0);
  EXPECT_EQ(gRedrawScreen, 1);
}

// ---- the phase label ----

class PhaseLabelTest : public ::testing::Test {
 protected:
  void TearDown() override {
    gGameOverReview = 0;
    gInterfacePhase = 0;
    gMapPickMode = 0;
  }
  ScreenTestKit kit_{Grey};
};

TEST_F(PhaseLabelTest, ThePhaseAndTheMapModeAreLabelled) {
  struct Case {
    uint8_t review;
    int32_t phase;
    int32_t mode;
    const char* label;  // the phase label shown (empty: none)
    const char* shortLabel;
    const char* longLabel;
  };
  // Phase 1 has no label, and a review shows FINAL DATA in place of the phase, for phases 4 and 1
  // alike. Modes 30 and -2 lie outside the named ones and show no mode text, just as 0 does.
  const std::vector<Case> cases = {
      {0, 0, 0, "COMBAT", "", ""},
      {0, 2, 0, "BRIEFING", "", ""},
      {0, 3, 0, "PLANNING", "", ""},
      {0, 4, 0, "START", "", ""},
      {1, 4, 0, "FINAL DATA", "", ""},
      {0, 1, 0, "", "", ""},
      {0, 0, 1, "COMBAT", "TF OPS", "TASK FORCE OPERATIONS"},
      {0, 3, 6, "PLANNING", "TARGETS", "PICK ARTILLERY TARGET"},
      {0, 3, 8, "PLANNING", "DESTINATION", "PICK DESTINATION HEX"},
      {1, 1, 13, "FINAL DATA", "PILOTS", "PILOT ROSTER"},
      {0, 0, 28, "COMBAT", "RAIL FLAK", "RAIL FLAK"},
      {0, 0, 30, "COMBAT", "", ""},
      {0, 0, -2, "COMBAT", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("phase ") + std::to_string(c.phase) + " mode " + std::to_string(c.mode));
    gGameOverReview = c.review;
    gInterfacePhase = c.phase;
    gMapPickMode = c.mode;
    // Removes the button of the previous case, which the lookup below would otherwise find.
    RemoveButtons(0, -1);
    TextCapture texts;
    DrawPhaseLabel();
    const bool modeShown = c.shortLabel[0] != 0;
    const Button* button = FindShownButton(PHASE_LABEL_BUTTON);
    std::string phaseShown;
    for (const CapturedText& t : texts.Texts()) {
      // Texts are told apart by place: the plain phase at 620, 18, the short mode name at 712, 18
      // and the long one at y 110.
      if (t.y == 18 && t.x == 620) phaseShown = t.text;
      if (t.y == 18 && t.x == 712) {
        EXPECT_EQ(t.text, c.shortLabel);
      }
      if (t.y == 110) {
        EXPECT_EQ(t.text, c.longLabel);
      }
    }
    // With a mode shown the phase is no longer plain text but the caption of a button at x 615, so
    // it is looked up there.
    if (modeShown && c.label[0] != 0) {
      ASSERT_NE(button, nullptr) << "in a map mode the label is a button";
      EXPECT_EQ(std::string(button->text), c.label);
      EXPECT_EQ(button->x, 615);
    } else {
      EXPECT_EQ(button, nullptr);
      EXPECT_EQ(phaseShown, c.label);
    }
    if (modeShown) {
      EXPECT_TRUE(texts.Contains(c.shortLabel));
      EXPECT_TRUE(texts.Contains(c.longLabel));
    } else {
      EXPECT_EQ(texts.Texts().size(), c.label[0] != 0 ? 1u : 0u) << "only the phase";
    }
  }
}

// ---- the location export ----

class LocationExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folders_ = std::make_unique<ScopedGameFolders>(writer_.DataFolder());
    // Has to match the number given to writer_.Write, as the export reads the slot of the current
    // scenario.
    gCampaignState.scenario = 4;
  }
  void TearDown() override {
    folders_.reset();
    gCampaignState.scenario = 0;
  }
  // The save folder is not made here: one test creates it first, the other relies on its absence
  // to make the write fail.
  fs::path ExportPath() const { return writer_.DataFolder() / "save" / "zql001.dat"; }

  ScenarioWriter writer_;
  std::unique_ptr<ScopedGameFolders> folders_;
};

TEST_F(LocationExportTest, TheLocationsFileIsWrittenWithFuelAndSupplyFilledFromTheOldCounts) {
  LocationData& locations = writer_.Images().locations;
  struct Case {
    int record;
    int32_t oldFuel, fuel, oldSupply, supply;  // as the slot holds them
    int32_t fuelOut, supplyOut;                // as the export holds them
  };
  // An empty fuel or supply is filled with 1000 for each unit of its count: 5 gives 5000 and 12
  // gives 12000. Supply counts of 1 and 2 give nothing, while a fuel count of 3 does fill. The
  // last record needs 32 bits, as 65535 * 1000 is 65535000.
  const std::vector<Case> cases = {
      {300, 5, 0, 12, 0, 5000, 12000},   // both filled from their counts
      {301, 5, 700, 2, 0, 700, 0},       // a value already set stays; a count of 2 gives nothing
      {902, 3, 0, 0, 0, 3000, 0},
      {3999, 65535, 0, 1, 0, 65535000, 0},
  };
  for (const Case& c : cases) {
    locations.Set(LocationColumn::l_OldFuel, c.record, c.oldFuel);
    locations.Set(LocationColumn::l_Fuel, c.record, c.fuel);
    locations.Set(LocationColumn::l_OldSupply, c.record, c.oldSupply);
    locations.Set(LocationColumn::l_Supply, c.record, c.supply);
  }
  locations.SetText(LocationColumn::tLocationName, 300, "Rabaul");
  // The image is written to disk only after the cells are set, as the export loads it from there.
  writer_.Write(4);
  fs::create_directories(ExportPath().parent_path());
  NoticeRecorder notices;
  ASSERT_TRUE(ExportLocationData());
  EXPECT_TRUE(notices.Notices().empty());

  std::ifstream in(ExportPath(), std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The size is asserted before the copy, which would otherwise run past the image or leave it
  // part filled.
  ASSERT_EQ(bytes.size(), LocationData::FILE_SIZE);
  LocationData written;
  std::memcpy(written.Bytes().data(), bytes.data(), bytes.size());
  EXPECT_EQ(written.GetText(LocationColumn::tLocationName, 300), "Rabaul");
  for (const Case& c : cases) {
    EXPECT_EQ(written.Get(LocationColumn::l_Fuel, c.record), c.fuelOut) << c.record;
    EXPECT_EQ(written.Get(LocationColumn::l_Supply, c.record), c.supplyOut) << c.record;
    EXPECT_EQ(written.Get(LocationColumn::l_OldFuel, c.record), c.oldFuel) << "the counts stay";
  }
  EXPECT_EQ(gLocationData.Get(LocationColumn::l_Fuel, 300), 5000) << "the loaded image holds what was written";
}

TEST_F(LocationExportTest, AFailedWriteIsReportedAndLeavesTheOldFileWhole) {
  writer_.Write(4);
  {
    NoticeRecorder notices;
    EXPECT_FALSE(ExportLocationData()) << "no save folder to write into";
    EXPECT_TRUE(notices.Has("Cannot write to location data file!"));
  }
  // A folder under the file's own name makes the write fail even though the save folder now
  // exists.
  fs::create_directories(ExportPath());  // a folder where the file should go
  NoticeRecorder notices;
  EXPECT_FALSE(ExportLocationData());
  EXPECT_TRUE(notices.Has("Cannot write to location data file!"));
  EXPECT_TRUE(fs::is_directory(ExportPath()));
}
}  // namespace
