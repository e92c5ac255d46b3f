#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/data_paths.h"
#include "shell/program_startup.h"
#include "tests/support/temp_folder.h"
#include "tools/hex_map_builder.h"
#include "world/hex_map.h"

namespace {

class HexMapFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetFolderTable(&GAME_FOLDERS);
    SetBaseFolders(folder.Str().c_str(), nullptr);
    std::memset(gHexMap, 0, sizeof(gHexMap));
  }
  void TearDown() override {
    SetBaseFolders(nullptr, nullptr);
    SetFolderTable(nullptr);
  }
  std::filesystem::path MapFile() const { return folder.Path() / "qvzhex.dat"; }
  static std::string MemoryBytes() { return std::string(reinterpret_cast<const char*>(gHexMap), sizeof(gHexMap)); }

  TempFolder folder;
};

HexMapBuilder SampleMap() {
  HexMapBuilder map;
  map.LandRect(40, 40, 60, 70, 2).Land(61, 55, 5).Road(45, 50, 3).Road(46, 50, 2).Crossing(45, 50, 0);
  map.River(1, 2, 77).Hexside(50, 60, 1, HEXSIDE_DISRUPTING);
  return map;
}

TEST_F(HexMapFileTest, AWrittenMapReadsBackByteForByte) {
  const std::vector<HexCell> cells = SampleMap().Build();
  ASSERT_TRUE(SampleMap().WriteFile(MapFile()));
  ASSERT_EQ(std::filesystem::file_size(MapFile()), 1'094'448u);

  ASSERT_TRUE(ReadHexData());
  EXPECT_EQ(std::memcmp(gHexMap, cells.data(), sizeof(gHexMap)), 0);

  // Cell (x, y) lies at (x * 151 + y) * 48: column 1, row 2 starts at 7344.
  const std::string file = folder.ReadFile("qvzhex.dat");
  int32_t river = 0;
  std::memcpy(&river, file.data() + 7344 + 8 * 4, 4);
  EXPECT_EQ(river, 77);
  EXPECT_EQ(gHexMap[1 * 151 + 2].riverTerrain, 77);

  // Saving writes the table back unchanged.
  std::filesystem::remove(MapFile());
  ASSERT_TRUE(SaveHexData());
  EXPECT_EQ(folder.ReadFile("qvzhex.dat"), MemoryBytes());
}

TEST_F(HexMapFileTest, AFileOfAnyOtherSizeIsIgnored) {
  SampleMap().BuildInto(gHexMap);
  const std::string before = MemoryBytes();
  EXPECT_FALSE(ReadHexData()) << "missing file";
  for (size_t size : {size_t{0}, size_t{48}, size_t{1'094'447}, size_t{1'094'449}}) {
    folder.WriteFile("qvzhex.dat", std::string(size, '\x11'));
    EXPECT_FALSE(ReadHexData()) << size;
    EXPECT_EQ(MemoryBytes(), before) << size;
  }
}

TEST_F(HexMapFileTest, AFailedSaveIsReportedAndKeepsTheOldFile) {
  SampleMap().BuildInto(gHexMap);
  ASSERT_TRUE(SaveHexData());
  const std::string saved = folder.ReadFile("qvzhex.dat");
  // A data folder that does not exist cannot take the file.
  SetBaseFolders((folder.Path() / "gone").string().c_str(), nullptr);
  gHexMap[0].terrain = 4;
  EXPECT_FALSE(SaveHexData());
  EXPECT_EQ(folder.ReadFile("qvzhex.dat"), saved);
}

TEST(HexMapBuilderTest, DerivesHexsidesAndBaseTerrainFromLandAndSea) {
  const std::vector<HexCell> cells = HexMapBuilder().LandRect(10, 10, 14, 14, 3).Land(0, 0).Build();
  auto cell = [&](int x, int y) -> const HexCell& { return cells[HexMapBuilder::Index(x, y)]; };

  // Inland: land on every side.
  for (int32_t side : cell(12, 12).hexside) EXPECT_EQ(side, HEXSIDE_LAND);
  EXPECT_EQ(cell(12, 12).sideSummary, 2);
  EXPECT_EQ(cell(12, 12).terrain, 3);
  // The island's west edge: a coast toward the sea, land inward.
  EXPECT_EQ(cell(10, 12).hexside[3], HEXSIDE_COAST);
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
  EXPECT_EQ(cells[HexMapBuilder::Index(26, 26)].hexside[4], HEXSIDE_DISRUPTING);
}

}  // namespace
