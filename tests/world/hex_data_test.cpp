#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/data_paths.h"
#include "engine/image_store.h"
#include "engine/map_grid.h"
#include "shell/program_startup.h"
#include "tests/support/headless_display.h"
#include "tests/support/platform_sinks.h"
#include "tests/support/temp_folder.h"
#include "tests/support/world_builder.h"
#include "tools/canvas.h"
#include "tools/hex_map_builder.h"
#include "world/hex_data.h"
#include "world/hex_map.h"
#include "world/strategic_map.h"

namespace {

// The five terrain classes of the test's colour map, painted at its reference pixels.
constexpr uint32_t CLASS_COLOURS[5] = {Rgb(0, 160, 0), Rgb(160, 120, 0), Rgb(200, 200, 0), Rgb(160, 0, 0),
                                       Rgb(0, 200, 200)};
constexpr int32_t REFERENCE_PIXELS[5][2] = {{545, 72}, {798, 373}, {820, 375}, {1200, 220}, {755, 2310}};
constexpr uint32_t SEA = Rgb(0, 0, 200);
constexpr uint32_t ROCK = Rgb(128, 128, 128);  // matches no class and is not water
// The art covers map pixels 0-2799 across (it is drawn at 200 %).
constexpr int32_t ART_WIDTH = 1400;
constexpr int32_t ART_HEIGHT = 2400;

class HexDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    SetFolderTable(&GAME_FOLDERS);
    SetBaseFolders(folder_.Str().c_str(), nullptr);
    std::memset(gHexMap, 0, sizeof gHexMap);
    gMapArtImage = 0;
  }
  void TearDown() override {
    gMapArtImage = 0;
    SetBaseFolders(nullptr, nullptr);
    SetFolderTable(nullptr);
  }

  // A colour map of open sea with its reference pixels, loaded as the map art.
  void LoadColourMap() {
    art_ = NextFreeImageSlot();
    ASSERT_GE(art_, 0);
    ASSERT_TRUE(CreateBlankImage(&gImage[art_], ART_WIDTH, ART_HEIGHT));
    gImage[art_].id = MAP_ART_IMAGE_ID;
    gMapArtImage = art_;
    Paint({0, 0, ART_WIDTH, ART_HEIGHT}, SEA);
    for (int32_t k = 0; k < 5; ++k) {
      Paint({REFERENCE_PIXELS[k][0], REFERENCE_PIXELS[k][1], REFERENCE_PIXELS[k][0] + 1, REFERENCE_PIXELS[k][1] + 1},
            CLASS_COLOURS[k]);
    }
  }
  void Paint(Rect box, uint32_t rgb) { FillRectangle(&box, rgb, false, gImage[art_].surface); }
  // The art pixels under a hex of the map, with a margin round it.
  static Rect ArtOfHex(int32_t x, int32_t y, int32_t margin) {
    int32_t px = 0;
    int32_t py = 0;
    CellToPixelUnzoomed(gMapGrid, x, y, 0, 0, px, py);
    return {px / 2 - margin, py / 2 - margin, (px + 42) / 2 + margin, (py + 38) / 2 + margin};
  }
  static const HexCell& Hex(int32_t x, int32_t y) { return gHexMap[x * MAP_SIZE + y]; }

  HeadlessDisplay display_;
  TempFolder folder_;
  int32_t art_ = -1;
};

TEST_F(HexDataTest, WithoutTheFileTheHexesAreDerivedFromTheColourMap) {
  LoadColourMap();
  Paint(ArtOfHex(10, 10, 30), CLASS_COLOURS[0]);                // inland
  Rect coast = ArtOfHex(20, 10, 0);                             // west half land, east half sea
  coast.right = coast.left + (coast.right - coast.left) / 2;
  Paint(coast, CLASS_COLOURS[1]);
  Paint(ArtOfHex(30, 10, 30), ROCK);                            // neither land nor water
  Paint(ArtOfHex(40, 10, 30), ROCK);
  Rect dot = ArtOfHex(40, 10, 0);                               // one class pixel among rock
  Paint({dot.left, dot.top, dot.left + 1, dot.top + 1}, CLASS_COLOURS[2]);
  ASSERT_TRUE(BuildHexData());

  struct Case {
    const char* what;
    int32_t x, y;
    std::vector<int32_t> sides;
    int32_t summary, cover;
  };
  const Case cases[] = {
      {"inland", 10, 10, {1, 1, 1, 1, 1, 1}, 2, 1},
      {"open sea", 5, 50, {0, 0, 0, 0, 0, 0}, 0, 0},
      {"unmatched rock", 30, 10, {0, 0, 0, 0, 0, 0}, 0, 0},
      {"beyond the art", 100, 10, {3, 3, 3, 3, 3, 3}, -1, 0},
  };
  for (const Case& c : cases) {
    const HexCell& hex = Hex(c.x, c.y);
    EXPECT_EQ(std::vector<int32_t>(hex.hexside, hex.hexside + 6), c.sides) << c.what;
    EXPECT_EQ(hex.sideSummary, c.summary) << c.what;
    EXPECT_EQ(hex.terrain, c.cover) << c.what;
  }
  // The coast hex: its land sides meet blue water on the same segment, so they are coast.
  const HexCell& coastHex = Hex(20, 10);
  EXPECT_EQ(coastHex.sideSummary, 1);
  EXPECT_NE(std::find(coastHex.hexside, coastHex.hexside + 6, HEXSIDE_COAST), coastHex.hexside + 6);
  EXPECT_EQ(coastHex.terrain, 2);
  // One class pixel does not outweigh 32 times as many unmatched ones.
  EXPECT_EQ(Hex(40, 10).terrain, 0);
  // Hexes with land sides are marked on the grid for the map drawing.
  EXPECT_NE(gMapGrid.cells[10 + 10 * gMapGrid.width].flags & CELL_FLAG_CALLBACK_A, 0);
  EXPECT_EQ(gMapGrid.cells[5 + 50 * gMapGrid.width].flags & CELL_FLAG_CALLBACK_A, 0);
}

TEST_F(HexDataTest, TheFileWinsOverTheArtAndTheArtIsNeverRead) {
  LoadColourMap();
  Paint({0, 0, ART_WIDTH, ART_HEIGHT}, CLASS_COLOURS[0]);
  HexMapBuilder map;
  map.LandRect(40, 40, 50, 50, 3);
  ASSERT_TRUE(map.WriteFile(folder_.Path() / "qvzhex.dat"));
  ASSERT_TRUE(BuildHexData());
  const std::vector<HexCell> expected = map.Build();
  EXPECT_EQ(std::memcmp(gHexMap, expected.data(), sizeof gHexMap), 0);
}

TEST_F(HexDataTest, WithNeitherFileNorColourMapANewGameStopsNamingTheFile) {
  gHexMap[500].terrain = 4;  // a previous game's map
  // A loaded image that is not the colour map does not stand in for it.
  const int32_t other = NextFreeImageSlot();
  ASSERT_TRUE(CreateBlankImage(&gImage[other], 8, 8));
  gImage[other].id = 12345;
  gMapArtImage = other;
  folder_.WriteFile("qvzhex.dat", std::string(1000, '\0'));  // short

  EXPECT_FALSE(BuildHexData());
  EXPECT_EQ(gHexMap[500].terrain, 4) << "the map is left as it was";
  const auto stop = CatchFatal([] { BuildHexDataOrStop(); });
  ASSERT_TRUE(stop.has_value());
  EXPECT_NE(stop->text.find("qvzhex.dat holds 1000 bytes"), std::string::npos) << stop->text;
  // A folder without the file says so.
  std::filesystem::remove(folder_.Path() / "qvzhex.dat");
  const auto missing = CatchFatal([] { BuildHexDataOrStop(); });
  ASSERT_TRUE(missing.has_value());
  EXPECT_NE(missing->text.find("qvzhex.dat is missing"), std::string::npos) << missing->text;
}

}  // namespace
