/*
 * Drives the hex editor through its key numbers, with the typed answers queued beforehand, and
 * checks what changes in the hex map, the cell images, the cursor, the panel and the saved files.
 * A test scripts its answers, presses a key, then reads the global state or the recorded notices.
 * The editor works on globals, so the fixture builds a display, font, panel and data folder for
 * every test and takes them down again in a fixed order.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/font.h"
#include "engine/image_store.h"
#include "engine/map_grid.h"
#include "engine/panel.h"
#include "shell/hex_editor.h"
#include "shell/prompts.h"
#include "tests/support/game_folders.h"
#include "tests/support/headless_display.h"
#include "tests/support/notice_recorder.h"
#include "tests/support/screen_driver.h"
#include "tests/support/temp_folder.h"
#include "tests/support/world_builder.h"
#include "world/hex_grid_services.h"
#include "world/hex_map.h"
#include "world/preferences.h"
#include "world/selection.h"
#include "world/strategic_map.h"

namespace fs = std::filesystem;

namespace {

// Given to a blank image and then to a map cell, so that the cell finds its picture by this id.
constexpr int32_t TILE_IMAGE_ID = 777000;

// The orders map in hex-editor mode on a world with an empty hex map, the data folder a
// fresh temporary folder, and the player's answers scripted.
class HexEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    std::memset(gHexMap, 0, sizeof gHexMap);
    display_ = std::make_unique<HeadlessDisplay>();
    driver_ = std::make_unique<ScreenDriver>();
    font_ = std::make_unique<BitmapFont>();
    ASSERT_TRUE(BuildBitmapFont(font_.get(), "MS Sans Serif", 13, 400, 0));
    SetCurrentFont(font_.get());
    AddPanel(1, nullptr, nullptr, nullptr, 50);
    SetPanelSize(1, 1024, 768);
    ShowPanel(1);
    SelectPanel(1);
    folders_ = std::make_unique<ScopedGameFolders>(folder_.Path());
    // With confirmations switched on, the save test can show that saving really asks nothing.
    gPreferences.askConfirmations = 1;
    notices_.AskOnScreen(true);
    // Clears what an earlier test left in the editor, such as a copied cell image, which the paste
    // test relies on.
    ResetHexEditor();
    gHexEditorActive = 1;
    gMapPickMode = 10;
    Cursor(40, 40);
  }
  // The font is deselected before its surfaces are released, and the display goes last because the
  // font and driver were set up on it.
  void TearDown() override {
    ResetHexEditor();
    folders_.reset();
    SetCurrentFont(nullptr);
    ReleaseFontSurfaces(font_.get());
    driver_.reset();
    display_.reset();
  }

  static void Cursor(int32_t x, int32_t y) {
    gCursorHexX = x;
    gCursorHexY = y;
  }
  // Cells of one x lie together, with y running fastest; the saved file is read with the same
  // index.
  static HexCell& Hex(int32_t x, int32_t y) { return gHexMap[x * MAP_SIZE + y]; }
  // Runs the key with the scripted answers; all of them must have been taken.
  void Press(int32_t key) {
    // A refused or cancelled answer still counts as a key taken. The assertion is fatal only
    // within this helper, so the calling test goes on after a failure.
    ASSERT_TRUE(HandleHexEditorKey(key));
    EXPECT_EQ(Driver().StepsLeft(), 0u);
    EXPECT_EQ(gRedrawScreen, 1);
  }
  ScreenDriver& Driver() { return *driver_; }
  fs::path HexFile() const { return folder_.Path() / "qvzhex.dat"; }

  TempFolder folder_;
  NoticeRecorder notices_;

 private:
  std::unique_ptr<HeadlessDisplay> display_;
  std::unique_ptr<ScreenDriver> driver_;
  std::unique_ptr<BitmapFont> font_;
  std::unique_ptr<ScopedGameFolders> folders_;
};

TEST_F(HexEditorTest, EachSideKeyEditsItsSideAndTheNeighboursOppositeSide) {
  struct SideCase {
    int32_t key;
    int32_t direction;
  };
  // Side 1 is the NE side (direction 5), whose neighbour shares its SW side (2).
  const SideCase cases[] = {{2001, 5}, {2002, 0}, {2003, 1}, {2004, 2}, {2005, 3}, {2006, 4}};
  int32_t value = 0;
  for (const SideCase& c : cases) {
    // Gives 1, 2, 3, 4, 1, 2 over the six keys, so each side gets a different value from the one
    // before and never the 0 it started with.
    value = value % 4 + 1;
    Driver().ThenAnswerText(std::to_string(value));
    Press(c.key);
    int32_t nx = 0, ny = 0;
    ASSERT_TRUE(GetNeighbourCell(gMapGrid, 40, 40, c.direction, nx, ny));
    EXPECT_EQ(Hex(40, 40).hexside[c.direction], value) << c.key;
    // The neighbour sees the shared side from across, three directions on: direction 4 becomes 7 %
    // 6 = 1.
    EXPECT_EQ(Hex(nx, ny).hexside[(c.direction + 3) % 6], value) << c.key;
  }
}

TEST_F(HexEditorTest, AllSidesSetsEverySideAndEachNeighboursOppositeOne) {
  // One answer has to serve all six sides, since Press also checks that no scripted step is left
  // over and none is queued for the others.
  Driver().ThenAnswerText("1");
  Press(HEX_ALL_SIDES_KEY);
  for (int32_t d = 0; d < 6; ++d) {
    int32_t nx = 0, ny = 0;
    ASSERT_TRUE(GetNeighbourCell(gMapGrid, 40, 40, d, nx, ny));
    EXPECT_EQ(Hex(40, 40).hexside[d], 1) << d;
    EXPECT_EQ(Hex(nx, ny).hexside[(d + 3) % 6], 1) << d;
  }
}

TEST_F(HexEditorTest, RangeFillStartsAtTheCursorHexAndTheSupplyLineShowsIt) {
  Press(HEX_RANGE_KEY);
  // Capturing starts after the key press, so the texts are those of the panel drawing alone.
  TextCapture texts;
  DrawHexEditorPanel();
  EXPECT_TRUE(texts.Contains("supply :  100"));
}

TEST_F(HexEditorTest, OutOfRangeOrNonNumericAnswersAreRefusedAndChangeNothing) {
  // Non-zero starting values reveal an answer such as "x" being stored as 0.
  Hex(40, 40).hexside[5] = 2;
  Hex(40, 40).sideSummary = 1;
  Hex(40, 40).terrain = 3;
  struct RefusedCase {
    int32_t key;
    const char* answer;
  };
  // Several answers lie one step outside the range: 5 for a side that takes 0 to 4, and 7 for a
  // cover that takes 0 to 6. The last one does not fit into 32 bits and must not be cut down to a
  // usable value.
  const RefusedCase cases[] = {{2001, "5"}, {2001, "-1"}, {2001, "x"}, {2007, "9"},
                               {3001, "3"}, {3002, "7"},  {3004, "4"}, {3001, "99999999999"}};
  for (const RefusedCase& c : cases) {
    Driver().ThenAnswerText(c.answer);
    Press(c.key);
  }
  Driver().ThenCancelText();
  Press(2001);
  EXPECT_EQ(Hex(40, 40).hexside[5], 2);
  EXPECT_EQ(Hex(40, 40).sideSummary, 1);
  EXPECT_EQ(Hex(40, 40).terrain, 3);
  EXPECT_EQ(GetHexsideType(40, 40) & ROAD_CLASS_MASK, 0);
  EXPECT_TRUE(notices_.Has("box wait: \"5\" refused: the value must lie within 0 to 4; nothing was changed."));
  EXPECT_TRUE(notices_.Has("box wait: \"7\" refused: the value must lie within 0 to 6; nothing was changed."));
}

TEST_F(HexEditorTest, TerrainKeysSetBaseCoverRiverAndRoadClass) {
  // The four answers differ, so a value written to the wrong field is noticed. Keys 3001 to 3004
  // set sideSummary, terrain, riverTerrain and the road class in that order.
  const int32_t answers[4] = {2, 5, 17, 3};
  for (int32_t n = 0; n < 4; ++n) {
    Driver().ThenAnswerText(std::to_string(answers[n]));
    Press(3001 + n);
  }
  EXPECT_EQ(Hex(40, 40).sideSummary, 2);
  EXPECT_EQ(Hex(40, 40).terrain, 5);
  EXPECT_EQ(Hex(40, 40).riverTerrain, 17);
  EXPECT_EQ(GetHexsideType(40, 40) & ROAD_CLASS_MASK, 3);
}

TEST_F(HexEditorTest, RoadCreationWalksTheCursorAndErasingFlagsBothHexes) {
  int32_t ex = 0, ey = 0;
  ASSERT_TRUE(GetNeighbourCell(gMapGrid, 40, 40, 0, ex, ey));
  // Shift+2 crosses the E side: both hexes lack a road class and are asked for one.
  Driver().ThenAnswerText("2");
  // Answers are taken in order: 2 goes to the hex being left and 1 to the hex being entered.
  Driver().ThenAnswerText("1");
  Press(2022);
  EXPECT_EQ(gCursorHexX, ex);
  EXPECT_EQ(gCursorHexY, ey);
  EXPECT_EQ(GetHexsideType(40, 40) & ROAD_CLASS_MASK, 2);
  EXPECT_EQ(GetHexsideType(ex, ey) & ROAD_CLASS_MASK, 1);
  // Building leaves this flag clear on both faces of the shared side, 0 here and 3 on the
  // neighbour; erasing sets it on both.
  EXPECT_FALSE(TestHexsideFlag(40, 40, 0));
  EXPECT_FALSE(TestHexsideFlag(ex, ey, 3));

  // Back west along the road: both hexes have a class, nothing is asked.
  Press(2025);
  // Key 2025 is 20 above side key 2005, just as 2022 is above 2002, so it crosses direction 3 and
  // undoes the first step.
  EXPECT_EQ(gCursorHexX, 40);
  EXPECT_EQ(gCursorHexY, 40);

  Press(HEX_ROAD_MODE_KEY);
  EXPECT_EQ(gRoadEditErase, 1);
  Press(2022);
  // Erasing leaves the cursor where it is, while the same key in create mode moved it to the
  // neighbour.
  EXPECT_EQ(gCursorHexX, 40);
  EXPECT_TRUE(TestHexsideFlag(40, 40, 0));
  EXPECT_TRUE(TestHexsideFlag(ex, ey, 3));
}

TEST_F(HexEditorTest, PasteBeforeAnyCopyChangesNothingAndAfterACopyTakesTheImage) {
  const int32_t slot = NextFreeImageSlot();
  ASSERT_GE(slot, 0);
  ASSERT_TRUE(CreateBlankImage(&gImage[slot], 42, 38));
  gImage[slot].id = TILE_IMAGE_ID;
  // The cell refers to the image by id, so the id must be set before this call.
  ASSERT_TRUE(SetCellImage(gMapGrid, 10, 10, CELL_SET_IMAGE_ID, TILE_IMAGE_ID));
  Cursor(12, 12);
  Press(HEX_PASTE_KEY);
  EXPECT_EQ(GetCellImage(gMapGrid, 12, 12), nullptr);
  Cursor(10, 10);
  Press(HEX_COPY_KEY);
  Cursor(12, 12);
  Press(HEX_PASTE_KEY);
  ASSERT_NE(GetCellImage(gMapGrid, 12, 12), nullptr);
  EXPECT_EQ(GetCellImage(gMapGrid, 12, 12)->id, TILE_IMAGE_ID);
  FreeImageSlot(slot, true);
}

// The keys write at once, without a question; only the hex map's save is told.
TEST_F(HexEditorTest, SavingReplacesEachFileWholeAndOnlyTheHexMapSaysSo) {
  // The old file has the full size but only zeros, so the size alone proves nothing; the terrain
  // value 4 read back below shows that the content was replaced.
  const std::string old(HEX_MAP_FILE_SIZE, '\0');
  folder_.WriteFile("qvzhex.dat", old);
  Hex(7, 9).terrain = 4;

  Press(HEX_STORE_MAP_KEY);
  const std::string written = folder_.ReadFile("qvzhex.dat");
  ASSERT_EQ(written.size(), static_cast<size_t>(HEX_MAP_FILE_SIZE));
  HexCell cell{};
  // Copied out byte by byte because a string's buffer need not be aligned for a HexCell.
  std::memcpy(&cell, written.data() + sizeof(HexCell) * (7 * MAP_SIZE + 9), sizeof cell);
  EXPECT_EQ(cell.terrain, 4);
  EXPECT_TRUE(notices_.Has("box wait: Map Data Saved"));
  const size_t linesBefore = notices_.Lines().size();
  Press(HEX_STORE_IMAGES_KEY);
  EXPECT_EQ(fs::file_size(folder_.Path() / "sopachim.dat"), sizeof gHexCellImages);
  EXPECT_EQ(notices_.Lines().size(), linesBefore) << "the cell images are written without a message";
  EXPECT_FALSE(notices_.Has("ask:")) << "no question before either write";
  // Nothing but the two data files is left in the folder.
  int32_t files = 0;
  for (const auto& entry : fs::directory_iterator(folder_.Path())) files += entry.is_regular_file() ? 1 : 0;
  // A temporary file left behind by either write would raise this count.
  EXPECT_EQ(files, 2);
}

TEST_F(HexEditorTest, AFailedWriteIsReportedNotCalledSaved) {
  // A data folder below a plain file cannot be written to, whoever runs the test.
  folder_.WriteFile("blocker", "x");
  // Takes over from the fixture's folders for the rest of this test and ends before TearDown runs.
  ScopedGameFolders unwritable(folder_.Path() / "blocker" / "data");
  for (int32_t key : {HEX_STORE_MAP_KEY, HEX_STORE_IMAGES_KEY}) Press(key);
  EXPECT_FALSE(notices_.Has("Map Data Saved"));
  EXPECT_TRUE(notices_.Has("box wait: qvzhex.dat could not be written; the old file is unchanged."));
  EXPECT_TRUE(notices_.Has("box wait: sopachim.dat could not be written; the old file is unchanged."));
}

TEST_F(HexEditorTest, KeysOutsideTheEditorAreNotTaken) {
  EXPECT_FALSE(HandleHexEditorKey(1999));
  gHexEditorActive = 0;
  // This key belongs to the editor's range, so only the cleared active flag can be the reason for
  // refusing it.
  EXPECT_FALSE(HandleHexEditorKey(HEX_SIDE_KEY_FIRST));
}

TEST_F(HexEditorTest, ThePanelShowsTheCursorHexValuesAndBindsTheKeys) {
  Hex(40, 40).hexside[5] = 3;
  Hex(40, 40).terrain = 2;
  TextCapture texts;
  DrawHexEditorPanel();
  EXPECT_TRUE(texts.Contains("Hex:  40 , 40"));
  // Side numbers on the panel follow the keys, not the array: side 1 shows hexside[5].
  EXPECT_TRUE(texts.Contains("side 1 NE: 3"));
  EXPECT_TRUE(texts.Contains("(8)cover terrain value: 2"));
  EXPECT_TRUE(texts.Contains("Hex (40,40)   Edit(1-6),   (^E) Create Road"));
  bool bound = false;
  for (const ShownButton& b : ListButtons()) bound = bound || (b.id == HEX_STORE_MAP_KEY && b.hotkey == 19);
  EXPECT_TRUE(bound);
}

}  // namespace
