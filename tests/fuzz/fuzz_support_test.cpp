#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "dbfiles/scenario_slot.h"
#include "fuzz/slot_chunks.h"
#include "fuzz/state_snapshot.h"
#include "tests/support/temp_folder.h"
#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "world/leader.h"
#include "world/pilot_plane.h"
#include "world/save_registry.h"
#include "world/ship.h"

namespace {

std::vector<uint8_t> ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<uint8_t> Bytes(std::initializer_list<uint8_t> bytes) { return bytes; }

// A file written piece after piece, in place where it can be, holds what each piece
// says: the base file with the piece over its start or after its end, the piece alone,
// or nothing, under its name or in capitals.
TEST(SlotPieceWriterTest, EachPieceLeavesTheFileItDescribesWhateverCameBefore) {
  auto base = std::make_unique<ScenarioImages>();
  std::span<uint8_t> aircraft = base->BytesOf(DataFile::AIRCRAFT);
  for (size_t i = 0; i < aircraft.size(); ++i) aircraft[i] = static_cast<uint8_t>(i * 7);
  const TempFolder folder;
  SlotPieceWriter writer(folder.Path(), 5, *base);
  const DataFile files[] = {DataFile::AIRCRAFT};
  const std::filesystem::path plain = SlotFilePath(folder.Path(), DataFile::AIRCRAFT, 5);
  const std::filesystem::path capitals = folder.Path() / InCapitals(plain.filename().string());

  const std::vector<std::vector<uint8_t>> pieces = {
      Bytes({2, 9, 9, 9}), Bytes({2, 1}),       Bytes({3, 4, 4}), Bytes({2, 8, 8, 8, 8, 8}), Bytes({3}),
      Bytes({2}),          Bytes({1, 5, 5}),    Bytes({2, 6}),    Bytes({6, 7, 7}),          Bytes({7, 3}),
      Bytes({2}),          Bytes({}),           Bytes({3, 1, 2}), Bytes({2, 0, 0, 0, 0, 0, 0, 0, 0})};
  for (const std::vector<uint8_t>& piece : pieces) {
    writer.WriteOne(files, 0, piece);
    std::vector<uint8_t> expected(aircraft.begin(), aircraft.end());
    const int how = piece.empty() ? 0 : piece[0];
    const std::vector<uint8_t> rest = piece.empty() ? std::vector<uint8_t>{} : std::vector<uint8_t>(piece.begin() + 1, piece.end());
    if ((how & 3) == 1) expected = rest;
    if ((how & 3) == 2) std::copy(rest.begin(), rest.end(), expected.begin());
    if ((how & 3) == 3) expected.insert(expected.end(), rest.begin(), rest.end());
    const bool inCapitals = (how & 4) != 0;
    SCOPED_TRACE(testing::PrintToString(piece));
    if ((how & 3) == 0) {
      EXPECT_FALSE(std::filesystem::exists(plain));
      EXPECT_FALSE(std::filesystem::exists(capitals));
      continue;
    }
    EXPECT_EQ(std::filesystem::exists(plain), !inCapitals);
    EXPECT_EQ(ReadAll(inCapitals ? capitals : plain), expected);
  }
}

TEST(RecordsInBytesTest, BytesNameTheRecordsOfEachColumnTheyReach) {
  // The first column of the aircraft file is the name, 20 bytes a record.
  const std::vector<RecordRange> first = RecordsInBytes(DataFile::AIRCRAFT, 0, 41);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].first, 0);
  EXPECT_EQ(first[0].end, 3);
  const std::vector<RecordRange> last = RecordsInBytes(DataFile::AIRCRAFT, 32'499, 40'000);
  ASSERT_EQ(last.size(), 1u);
  EXPECT_EQ(last[0].end, 250);
  EXPECT_TRUE(RecordsInBytes(DataFile::CAMPAIGN, 0, 100).empty());
  EXPECT_TRUE(RecordsInBytes(DataFile::AIRCRAFT, 10, 10).empty());
}

// Writes to the game state after the snapshot, in the middle of tables, at their edges
// and in the pilot table from the memory pool, are all put back, again and again.
TEST(StateSnapshotTest, PutsBackEveryWriteToTheStateAfterItWasTaken) {
  ResetWorld();
  ResetAirWorld();
  gShips[5].damage = 11;
  gLeaders[100].rank = 3;
  gPilot[7].experience = 40;
  gPilotCount = 8;
  AttachHeapSaveBlocks();
  StateSnapshot snapshot;
  snapshot.Take();
  for (int round = 0; round < 3; ++round) {
    gShips[5].damage = 90;
    gShips[MAX_SHIPS - 1].damage = 1;
    std::memset(&gLeaders[200], 0xff, sizeof(Leader) * 50);
    gLeaders[100].rank = 9;
    gPilot[7].experience = 99;
    gPilotCount = 1000;
    snapshot.Restore();
    EXPECT_EQ(gShips[5].damage, 11);
    EXPECT_EQ(gShips[MAX_SHIPS - 1].damage, 0);
    EXPECT_EQ(gLeaders[200].rank, 0);
    EXPECT_EQ(gLeaders[249].nationality, 0);
    EXPECT_EQ(gLeaders[100].rank, 3);
    EXPECT_EQ(gPilot[7].experience, 40);
    EXPECT_EQ(gPilotCount, 8);
  }
}

// A page most inputs write stays writable after a window and is compared instead; its
// writes, and writes beside them, are put back before, while and after it is so, and
// once it is protected again when the inputs leave it.
TEST(StateSnapshotTest, PutsBackWritesToPagesThatStayWritable) {
  ResetWorld();
  gLeaders[100].rank = 3;
  StateSnapshot snapshot;
  snapshot.Take();
  const uint32_t window = StateSnapshot::WINDOW_RUNS;
  for (uint32_t round = 0; round < 3 * window + 5; ++round) {
    if (round < 2 * window || round >= 3 * window) gLeaders[100].rank = 9;
    if (round % 50 == 0 || round >= 3 * window) gLeaders[101].rank = 7;
    snapshot.Restore();
    ASSERT_EQ(gLeaders[100].rank, 3) << round;
    ASSERT_EQ(gLeaders[101].rank, 0) << round;
  }
}

}  // namespace
