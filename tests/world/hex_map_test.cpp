/*
 * Checks reading and writing of the hex table and the tile image ids, and the builder that makes
 * maps for tests. The file tests point the data folder at a temporary one, write a good or damaged
 * file there, and compare the global tables byte for byte before and after. The rule behind most
 * of them is all or nothing: a file of the wrong size or with one bad value leaves the table in
 * memory untouched and yields an error text naming the fault. The builder tests need no files and
 * inspect the cells directly.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/data_paths.h"
#include "engine/map_grid.h"
#include "shell/program_startup.h"
#include "tests/support/temp_folder.h"
#include "tests/support/world_builder.h"
#include "tools/hex_map_builder.h"
#include "world/hex_map.h"
#include "world/strategic_map.h"

namespace {

class HexMapFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetFolderTable(&GAME_FOLDERS);
    SetBaseFolders(folder.Str().c_str(), nullptr);
    std::memset(gHexMap, 0, sizeof(gHexMap));
  }
  // Undoes the global folder settings, so that later tests do not look in this test's temporary
  // folder.
  void TearDown() override {
    SetBaseFolders(nullptr, nullptr);
    SetFolderTable(nullptr);
  }
  std::filesystem::path MapFile() const { return folder.Path() / "qvzhex.dat"; }
  // Takes the raw bytes of the whole table, so a comparison also covers fields that no rule reads.
  static std::string MemoryBytes() { return std::string(reinterpret_cast<const char*>(gHexMap), sizeof(gHexMap)); }

  TempFolder folder;
};

// Gives the same map on every call, so one call can write the file and another supply the expected
// cells.
HexMapBuilder SampleMap() {
  HexMapBuilder map;
  map.LandRect(40, 40, 60, 70, 2).Land(61, 55, 5).Road(45, 50, 3).Road(46, 50, 2).Crossing(45, 50, 0);
  map.River(1, 2, 77).Hexside(50, 60, 1, HEXSIDE_DISRUPTING);
  return map;
}

TEST_F(HexMapFileTest, AWrittenMapReadsBackByteForByte) {
  const std::vector<HexCell> cells = SampleMap().Build();
  ASSERT_TRUE(SampleMap().WriteFile(MapFile()));
  // 151 * 151 hexes of 48 bytes each.
  ASSERT_EQ(std::filesystem::file_size(MapFile()), 1'094'448u);

  ASSERT_TRUE(ReadHexData());
  EXPECT_EQ(std::memcmp(gHexMap, cells.data(), sizeof(gHexMap)), 0);

  // Cell (x, y) lies at (x * 151 + y) * 48: column 1, row 2 starts at 7344.
  const std::string file = folder.ReadFile("qvzhex.dat");
  int32_t river = 0;
  // The river value is the ninth 32-bit word of its cell, 32 bytes in. Reading it from the raw
  // file pins the layout on disk independently of HexCell.
  std::memcpy(&river, file.data() + 7344 + 8 * 4, 4);
  EXPECT_EQ(river, 77);
  EXPECT_EQ(gHexMap[1 * 151 + 2].riverTerrain, 77);

  // Saving writes the table back unchanged.
  std::filesystem::remove(MapFile());
  // The file was removed just before, so what is read back can only come from this save.
  ASSERT_TRUE(SaveHexData());
  EXPECT_EQ(folder.ReadFile("qvzhex.dat"), MemoryBytes());
}

TEST_F(HexMapFileTest, AFileOfAnyOtherSizeIsIgnored) {
  // Fills the table first, so that a refused load can be seen to leave it alone.
  SampleMap().BuildInto(gHexMap);
  const std::string before = MemoryBytes();
  HexFileError error;
  EXPECT_FALSE(ReadHexData(&error)) << "missing file";
  EXPECT_TRUE(error.missing);
  EXPECT_NE(error.text.find("qvzhex.dat is missing"), std::string::npos) << error.text;
  // An empty file, a single cell, one byte too few and one byte too many. The filler byte 0x11
  // would show in the table if part of a file were copied.
  for (size_t size : {size_t{0}, size_t{48}, size_t{1'094'447}, size_t{1'094'449}}) {
    folder.WriteFile("qvzhex.dat", std::string(size, '\x11'));
    EXPECT_FALSE(ReadHexData(&error)) << size;
    EXPECT_FALSE(error.missing);
    EXPECT_NE(error.text.find("not 1094448"), std::string::npos) << error.text;
    EXPECT_EQ(MemoryBytes(), before) << size;
  }
}

// One value out of its field's range spoils the whole file: nothing of it is loaded.
TEST_F(HexMapFileTest, AValueOutsideItsRangeLoadsNothing) {
  // The word is the index of a 32-bit value within the cell: 0 to 5 are the hexsides, 6 the base
  // terrain, 7 the cover terrain and 9 the road bits.
  struct Case {
    int word;
    int32_t value;
    const char* fault;
  };
  const Case cases[] = {{2, 5, "hexside class"}, {0, -1, "hexside class"}, {6, 3, "base terrain"},
                        {6, -2, "base terrain"}, {7, 7, "cover terrain"},  {7, -1, "cover terrain"},
                        {9, 256, "road bits"},   {9, -4, "road bits"}};
  ResetWorld();
  for (const Case& c : cases) {
    std::vector<HexCell> cells = SampleMap().Build();
    // Spoils one value of hex (12, 34), the coordinates the error text has to name.
    reinterpret_cast<int32_t*>(&cells[12 * 151 + 34])[c.word] = c.value;
    folder.WriteFile("qvzhex.dat", std::string(reinterpret_cast<const char*>(cells.data()), 1'094'448));
    // A pattern unlike the file's contents, so even a partial load would change the bytes.
    std::memset(gHexMap, 0x22, sizeof(gHexMap));
    const std::string before = MemoryBytes();
    HexFileError error;
    EXPECT_FALSE(ReadHexData(&error)) << c.fault;
    EXPECT_EQ(MemoryBytes(), before) << c.fault;
    EXPECT_NE(error.text.find("qvzhex.dat: hex (12, 34) has"), std::string::npos) << error.text;
    EXPECT_NE(error.text.find(c.fault), std::string::npos) << error.text;
    EXPECT_NE(error.text.find("(" + std::to_string(c.value) + ")"), std::string::npos) << error.text;
  }
  // The values no rule reads are carried as they stand, and a good file flags the
  // grid cells that have land or coast about them.
  std::vector<HexCell> cells = SampleMap().Build();
  cells[3 * 151 + 4].riverTerrain = -9;
  cells[3 * 151 + 4].unused[1] = 12345;
  folder.WriteFile("qvzhex.dat", std::string(reinterpret_cast<const char*>(cells.data()), 1'094'448));
  ASSERT_TRUE(ReadHexData());
  EXPECT_EQ(gHexMap[3 * 151 + 4].unused[1], 12345);
  // Hex (45, 50) lies inside the sample's land, which spans 40 to 60 across and 40 to 70 down; hex
  // (5, 5) is far out at sea.
  EXPECT_NE(gMapGrid.cells[45 + 50 * gMapGrid.width].flags & CELL_FLAG_CALLBACK_A, 0);
  EXPECT_EQ(gMapGrid.cells[5 + 5 * gMapGrid.width].flags & CELL_FLAG_CALLBACK_A, 0);
}

TEST_F(HexMapFileTest, TileImageIdsReadWhenWholeAndNeverNegative) {
  ResetWorld();
  std::vector<int32_t> ids(151 * 151, 0);
  ids[7 * 151 + 9] = 4012;
  // Captures the ids by reference, so each call gives their current values. The size is 151 * 151
  // ids of 4 bytes.
  const auto bytes = [&ids] { return std::string(reinterpret_cast<const char*>(ids.data()), 91'204); };
  folder.WriteFile("sopachim.dat", bytes());
  ASSERT_TRUE(ReadHexGridValues());
  EXPECT_EQ(gHexCellImages[7 * 151 + 9], 4012);

  // This good value comes before the bad one at (140, 3). A reader that stored ids as it checked
  // them would already have replaced 4012 with 99.
  ids[7 * 151 + 9] = 99;
  ids[140 * 151 + 3] = -1;
  folder.WriteFile("sopachim.dat", bytes());
  HexFileError error;
  EXPECT_FALSE(ReadHexGridValues(&error));
  EXPECT_NE(error.text.find("sopachim.dat: hex (140, 3) has a negative image id"), std::string::npos) << error.text;
  EXPECT_EQ(gHexCellImages[7 * 151 + 9], 4012) << "nothing of a bad file is loaded";

  // Drops one id from the front, leaving 91200 bytes. The negative id is still in the data, but
  // the error reported is the size.
  folder.WriteFile("sopachim.dat", bytes().substr(4));
  EXPECT_FALSE(ReadHexGridValues(&error));
  EXPECT_NE(error.text.find("not 91204"), std::string::npos) << error.text;

  // No tile image is loaded here, so every grid cell writes 0.
  ASSERT_TRUE(WriteHexGridValues());
  EXPECT_EQ(folder.ReadFile("sopachim.dat"), std::string(91'204, '\0'));
}

TEST_F(HexMapFileTest, AFailedSaveIsReportedAndKeepsTheOldFile) {
  SampleMap().BuildInto(gHexMap);
  ASSERT_TRUE(SaveHexData());
  const std::string saved = folder.ReadFile("qvzhex.dat");
  // A data folder that does not exist cannot take the file.
  SetBaseFolders((folder.Path() / "gone").string().c_str(), nullptr);
  // Makes the table differ from the saved file, so a save that still reached the old folder would
  // be noticed.
  gHexMap[0].terrain = 4;
  EXPECT_FALSE(SaveHexData());
  EXPECT_EQ(folder.ReadFile("qvzhex.dat"), saved);
}

TEST(HexMapBuilderTest, DerivesHexsidesAndBaseTerrainFromLandAndSea) {
  const std::vector<HexCell> cells = HexMapBuilder().LandRect(10, 10, 14, 14, 3).Land(0, 0).Build();
  auto cell = [&](int x, int y) -> const HexCell& { return cells[HexMapBuilder::Index(x, y)]; };

  // Inland: land on every side.
  for (int32_t side : cell(12, 12).hexside) EXPECT_EQ(side, HEXSIDE_LAND);
  // The summary is 2 with land on every side, 1 where land and sea meet and 0 in open sea.
  EXPECT_EQ(cell(12, 12).sideSummary, 2);
  EXPECT_EQ(cell(12, 12).terrain, 3);
  // The island's west edge: a coast toward the sea, land inward.
  EXPECT_EQ(cell(10, 12).hexside[3], HEXSIDE_COAST);
  // Side 0 faces east and side 3 west, so this side looks into the island while side 3 looks out
  // to sea.
  EXPECT_EQ(cell(10, 12).hexside[0], HEXSIDE_LAND);
  EXPECT_EQ(cell(10, 12).sideSummary, 1);
  // Sea next to the island, and open sea.
  EXPECT_EQ(cell(9, 12).hexside[0], HEXSIDE_COAST);
  EXPECT_EQ(cell(9, 12).sideSummary, 1);
  EXPECT_EQ(cell(80, 80).sideSummary, 0);
  EXPECT_EQ(cell(80, 80).terrain, 0);
  // The map's corner: sides off the map do not count toward the summary.
  EXPECT_EQ(cell(0, 0).hexside[3], HEXSIDE_OFF_MAP);
  EXPECT_EQ(cell(0, 0).hexside[4], HEXSIDE_OFF_MAP);
  // The hex is a single piece of land, so its eastern side meets the sea.
  EXPECT_EQ(cell(0, 0).hexside[0], HEXSIDE_COAST);
  EXPECT_EQ(cell(150, 150).sideSummary, 0);
}

TEST(HexMapBuilderTest, PlacesRoadsCrossingsAndSingleHexsidesOnBothHexes) {
  HexMapBuilder map;
  map.LandRect(20, 20, 30, 30).Road(25, 25, 2).Crossing(25, 25, 1).Hexside(25, 25, 1, HEXSIDE_DISRUPTING);
  const std::vector<HexCell> cells = map.Build();
  const HexCell& hex = cells[HexMapBuilder::Index(25, 25)];
  EXPECT_EQ(hex.roadFlags & ROAD_CLASS_MASK, 2);
  EXPECT_NE(hex.roadFlags & HexsideCrossingFlag(1), 0);
  EXPECT_EQ(hex.hexside[1], HEXSIDE_DISRUPTING);
  // Row 25 is odd, so its south-east neighbour is (26, 26), which sees the same side
  // as its north-west one.
  int nx = 0, ny = 0;
  ASSERT_TRUE(HexMapBuilder::NeighbourHex(25, 25, 1, &nx, &ny));
  EXPECT_EQ(nx, 26);
  EXPECT_EQ(ny, 26);
  // Opposite sides are three apart, so side 1 of (25, 25) is side 4 of its neighbour, and the
  // builder has to write both.
  EXPECT_EQ(cells[HexMapBuilder::Index(26, 26)].hexside[4], HEXSIDE_DISRUPTING);
}

}  // namespace
