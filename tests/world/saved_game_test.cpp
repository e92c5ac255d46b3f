/*
 * Checks that a saved game loads back as it was, and that a damaged file or one with values out of
 * range is refused without changing the running game. A save writes the registered memory blocks
 * in order, the description first, compressed into the slot's file; a load reads them back and
 * checks them. The tests save a small world or write files block by block, then compare contents
 * or digests. Blocks, slot descriptions and the seal maker are global, so a test has to clear or
 * restore them between cases, and a background save has to end before its file is read.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/fatal_error.h"
#include "engine/map_grid.h"
#include "tests/support/platform_sinks.h"
#include "tests/support/saved_game_fixture.h"
#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "tools/hex_map_builder.h"
#include "world/ai_module.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/flight.h"
#include "world/save_leftovers.h"
#include "world/hex_grid_services.h"
#include "world/hex_grids.h"
#include "world/hex_map.h"
#include "world/leader.h"
#include "world/location.h"
#include "world/map_bounds.h"
#include "world/map_view_state.h"
#include "world/options.h"
#include "world/pilot_plane.h"
#include "world/pilot_tables.h"
#include "world/reserved_save_blocks.h"
#include "world/save_registry.h"
#include "world/saved_game.h"
#include "world/ship.h"
#include "world/strategic_map.h"

namespace fs = std::filesystem;

namespace {

using SavedGame = SavedGameTest;

// Names that begin with a dot are counted too, so a temporary file left by a save would be
// noticed.
int CountEntries(const fs::path& folder) {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++count;
  return count;
}

// Keeps the file size limit below what a save needs while it lives, so that its
// writes fail for real.
class ScopedFileSizeLimit {
 public:
  explicit ScopedFileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &previous_);
    // Writing past the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored the write returns an error instead, which is what the save has to handle.
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = previous_;
    // Only the soft limit is lowered. The hard limit stays, so the destructor can raise the soft
    // one again without special rights.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~ScopedFileSizeLimit() {
    // The limit goes back before the signal handler, so that no write can meet the low limit with
    // the default action in force.
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit previous_{};
  void (*previousHandler_)(int);
};

TEST_F(SavedGame, RoundTripRestoresEveryBlockAndSavesAgainIdentically) {
  FillSmallWorld();
  // A location of -1 is not an index into the table, yet the load's range check must let it
  // through.
  gLeaders[22].locationId = -1;  // a leader kept in reserve
  std::strcpy(gSaveSlotDescriptions[5], "Before the strike");
  ASSERT_TRUE(SaveGame(5));
  // Taken after the save, because saving itself adds the date line to the slot's description and
  // to the description block.
  const std::vector<std::string> saved = SnapshotBlocks();
  const std::string firstContent = ReadDecompressed(SlotFile(5));
  ASSERT_FALSE(firstContent.empty());

  // With the memory cleared, whatever matches afterwards must have come from the file.
  ZeroAllBlocks();
  ASSERT_TRUE(LoadGame(5, false)) << GetLoadGameFault();
  const std::vector<std::string> loaded = SnapshotBlocks();
  for (int32_t i = 0; i < SAVE_BLOCK_SLOTS; ++i) {
    EXPECT_EQ(loaded[i], saved[i]) << "block id " << gSaveBlocks[i].id << " (entry " << i << ")";
  }
  // Links and list heads are stored as plain indexes, so the chains must still hold together after
  // the load.
  EXPECT_EQ(gShips[4].nextShip, 5);
  EXPECT_EQ(gPilot[2].nextPilot, 1);
  EXPECT_EQ(gPlaneFreeHead, 4);

  // The second save must not add anything, such as another date line, to what the first one wrote.
  ASSERT_TRUE(SaveGame(5));
  EXPECT_EQ(ReadDecompressed(SlotFile(5)), firstContent);
}

// A world made through the game's own services (ship chains, task forces, plane and
// pilot slots with their free lists) must pass the load's checks unchanged.
TEST_F(SavedGame, WorldBuiltThroughTheServicesLoadsBackWhole) {
  PlaceHeadquarters(102, 60, 60, SIDE_ALLIED, 0, 8);
  PlaceBase(300, 60, 60, SIDE_ALLIED, 6, 5).hq = 102;
  PlaceBase(220, 20, 20, SIDE_JAPANESE, 5, 4);
  PlaceGroundUnit(900, 60, 60, SIDE_ALLIED);
  SetUnitElements(900, 0, 13, 12, 2);
  DefineDevice(13, 23, 1);
  DefineShipClass(1, 1, 15, 30, 9000, 4000, 80);
  DefineShipClass(3, 10, 15, 35);
  for (int16_t ship = 1; ship <= 4; ++ship) AddShip(ship, ship == 1 ? 1 : 3, 300);
  const int16_t taskForce = FormTaskForce(300, {1, 2, 3});
  ASSERT_GT(taskForce, 0);
  PlaceLeader(40, {.name = "Reed M.", .rank = 28, .locationId = taskForce});
  gLocations[taskForce].leader = 40;
  PlaceAircraftType(80, {.name = "Falcon"});
  // The group is based on ship 1, not at a base: its location is the ship's number added to
  // SHIP_ID_BASE.
  PlaceAirGroup(10, {.name = "VF-Alpha", .aircraftType = 80, .location = SHIP_ID_BASE + 1});
  for (int i = 0; i < 6; ++i) {
    const int32_t plane = AddGroupPlane(10);
    SeatPilot(AddGroupPilot(10), plane);
  }
  // Losses leave free slots behind the high-water marks.
  DeletePlane(2);
  DeletePlane(4);
  DeletePilot(3);
  // Without free slots the load would have no free lists to check, and the test would prove less
  // than it seems to.
  ASSERT_GT(gPlaneFreeHead, 0);
  ASSERT_GT(gPilotFreeHead, 0);
  gCampaignState.gameSeed = 77;

  ASSERT_TRUE(SaveGame(3));
  const std::vector<std::string> saved = SnapshotBlocks();
  const std::string content = ReadDecompressed(SlotFile(3));
  ZeroAllBlocks();
  ASSERT_TRUE(LoadGame(3, false)) << GetLoadGameFault();
  // Compared inside EXPECT_TRUE, because EXPECT_EQ would print both worlds in full when they
  // differ.
  EXPECT_TRUE(SnapshotBlocks() == saved);
  ASSERT_TRUE(SaveGame(3));
  EXPECT_EQ(ReadDecompressed(SlotFile(3)), content);
}

TEST_F(SavedGame, FileHoldsTheBlocksInRegistryOrderWithTheDescriptionFirst) {
  FillSmallWorld();
  ASSERT_TRUE(SaveGame(0));
  const std::vector<RawBlock> blocks = SplitBlocks(ReadDecompressed(SlotFile(0)));
  std::vector<int32_t> written;
  for (const RawBlock& block : blocks) written.push_back(block.id);
  std::vector<int32_t> expected;
  // The expected order comes from the registry itself. An entry is left out if its id is 0, if it
  // has no memory, or if its present size is 0, as for a counted block without records.
  for (const SaveBlock& block : gSaveBlocks) {
    // The seal is written only while the game is sealed.
    if (block.id != 0 && block.id != SAVE_BLOCK_SEAL && block.data != nullptr && GetSaveBlockSize(block) > 0) {
      expected.push_back(block.id);
    }
  }
  EXPECT_EQ(written, expected);
  ASSERT_FALSE(blocks.empty());
  EXPECT_EQ(blocks.front().id, 38);
  EXPECT_EQ(blocks.front().bytes.size(), 3000u);
  // 67 registered blocks; the password block has no memory yet.
  EXPECT_EQ(written.size(), 67u);
}

// A failed write leaves the previous file whole and is told: by SaveGame in place, by
// WaitForBackgroundSave for a background save, until the next one starts.
TEST_F(SavedGame, FailedWriteLeavesThePreviousFileWholeAndIsTold) {
  for (const SaveWrite write : {SaveWrite::IN_PLACE, SaveWrite::IN_BACKGROUND}) {
    const bool background = write == SaveWrite::IN_BACKGROUND;
    // Clears the 0x5a bytes that the case before left in the locations, so that the first save of
    // this case is an ordinary one.
    ZeroAllBlocks();
    FillSmallWorld();
    ASSERT_TRUE(SaveGame(5));
    const std::string before = ReadDecompressed(SlotFile(5));
    gCampaignState.turn = 99;
    std::memset(gLocations, 0x5a, sizeof gLocations);  // too much to fit under the limit
    {
      // The limit lasts only to the end of this scope. The wait must stay inside it, or the
      // background writer could go on without a limit and succeed.
      ScopedFileSizeLimit limit(4096);
      // In place the failure is the return value. In the background SaveGame has only handed its
      // copy on and returns true; the failure comes out in the wait.
      EXPECT_EQ(SaveGame(5, write), background) << "a background save hands its copy on";
      EXPECT_EQ(WaitForBackgroundSave(), !background);
    }
    // Asking again gives the same answer: the result is kept and not used up by the first wait.
    EXPECT_EQ(WaitForBackgroundSave(), !background);
    EXPECT_EQ(ReadDecompressed(SlotFile(5)), before);
    EXPECT_EQ(CountEntries(SaveFolder()), 1) << "no temporary file is left behind";
  }
  // Starting a new background save replaces the failure remembered from the last one.
  ASSERT_TRUE(SaveGame(5, SaveWrite::IN_BACKGROUND));
  EXPECT_TRUE(WaitForBackgroundSave());
}

// Gives the file as it lies on disk, still compressed, unlike ReadDecompressed, which gives the
// content.
std::string ReadFileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Changes bytes near the start, the middle and the end of what a save writes.
void ChangeStateAcrossTheFile() {
  gCampaignState.turn = 99;
  std::memset(gShips, 0x21, sizeof gShips);
  std::memset(gPlane, 0x43, sizeof(Plane) * MAX_PLANES);
  std::memset(gHexGridC, 0x65, sizeof gHexGridC);
}

TEST_F(SavedGame, BackgroundSaveWritesTheSameFileAsASaveInPlace) {
  FillSmallWorld();
  ASSERT_TRUE(SaveGame(5));
  // One zlib in one process: the compressed bytes themselves must agree.
  const std::string inPlace = ReadFileBytes(SlotFile(5));
  // Removes the first file, so that the comparison below cannot be made with it by mistake.
  fs::remove(SlotFile(5));

  ASSERT_TRUE(SaveGame(5, SaveWrite::IN_BACKGROUND));
  // These changes must not reach the file, so the save needs its own copy of the state before
  // SaveGame returns.
  ChangeStateAcrossTheFile();  // the game goes on while the file is written
  ASSERT_TRUE(WaitForBackgroundSave());
  EXPECT_TRUE(ReadFileBytes(SlotFile(5)) == inPlace);
}

// Whatever reads or replaces a saved file, and leaving the program, first lets a save
// still being written in the background end. Each case starts it into a slot that has
// no file yet, so one that did not wait would find none or be overwritten.
TEST_F(SavedGame, LoadsSavesAndExitsWaitForTheBackgroundSave) {
  FillSmallWorld();
  // The turn tells the two contents apart: the first save has this value, the second has 99.
  const int16_t turn = gCampaignState.turn;
  ASSERT_TRUE(SaveGame(6));
  const std::string saved = ReadDecompressed(SlotFile(6));
  gCampaignState.turn = 99;
  ASSERT_TRUE(SaveGame(6));
  const std::string savedLater = ReadDecompressed(SlotFile(6));

  struct Case {
    const char* what;
    std::function<void()> follow;
    // Refers to one of the two strings above, which live longer than the cases.
    const std::string& expected;
  };
  const std::vector<Case> cases = {
      {"a load", [] { EXPECT_TRUE(LoadGame(6, false)) << GetLoadGameFault(); }, saved},
      {"a listing", [] { EXPECT_TRUE(LoadGame(6, true)) << GetLoadGameFault(); }, saved},
      {"an exit", [] { EXPECT_TRUE(CatchFatal([] { ExitProgram(0); }).has_value()); }, saved},
      {"a save in place",
       [] {
         gCampaignState.turn = 99;
         // Should this save not wait, the older background save could finish after it and put the
         // old turn back into the file.
         EXPECT_TRUE(SaveGame(6));
       },
       savedLater},
      {"another background save",
       [] {
         gCampaignState.turn = 99;
         EXPECT_TRUE(SaveGame(6, SaveWrite::IN_BACKGROUND));
         EXPECT_TRUE(WaitForBackgroundSave());
       },
       savedLater},
  };
  for (const Case& c : cases) {
    fs::remove(SlotFile(6));
    // The saving cases leave 99 behind, so each case sets the turn again before its background
    // save starts.
    gCampaignState.turn = turn;
    ASSERT_TRUE(SaveGame(6, SaveWrite::IN_BACKGROUND)) << c.what;
    // Nothing waits between this call and the reading of the file, so the call itself must have
    // done so.
    c.follow();
    EXPECT_TRUE(ReadDecompressed(SlotFile(6)) == c.expected) << c.what;
  }
  EXPECT_TRUE(WaitForBackgroundSave());
}

TEST_F(SavedGame, SaveIntoAReadOnlyFolderFailsAndKeepsTheOldFile) {
  if (geteuid() == 0) GTEST_SKIP() << "the superuser writes into read-only folders";
  FillSmallWorld();
  ASSERT_TRUE(SaveGame(5));
  const std::string before = ReadDecompressed(SlotFile(5));
  // Takes away the right to create or rename files in the folder. The old file keeps its own
  // permissions, so a save that opened it directly could still damage it.
  fs::permissions(SaveFolder(), fs::perms::owner_read | fs::perms::owner_exec);
  gCampaignState.turn = 99;
  EXPECT_FALSE(SaveGame(5));
  // Given back before the check, since without write permission the folder's files could not be
  // removed afterwards.
  fs::permissions(SaveFolder(), fs::perms::owner_all);
  EXPECT_EQ(ReadDecompressed(SlotFile(5)), before);
}

TEST_F(SavedGame, SaveWithoutASaveFolderFails) {
  fs::remove_all(SaveFolder());
  EXPECT_FALSE(SaveGame(5));
}

// Slots run from 0 to 199; the numbers just outside each end are tried for saving and for loading.
TEST_F(SavedGame, SlotsOutsideTheRangeAreRefused) {
  EXPECT_FALSE(SaveGame(-1));
  EXPECT_FALSE(SaveGame(200));
  EXPECT_FALSE(LoadGame(-1, false));
  EXPECT_FALSE(LoadGame(200, true));
  EXPECT_TRUE(fs::is_empty(SaveFolder()));
}

TEST_F(SavedGame, MissingFileFailsAndSlotsWithoutDescriptionAreNotOpened) {
  EXPECT_FALSE(LoadGame(0, false));
  EXPECT_FALSE(LoadGame(1, true));
  FillSmallWorld();
  ASSERT_TRUE(SaveGame(7));
  // The front end's slot list starts empty: the file is not even looked at.
  gSaveSlotDescriptions[7][0] = '\0';
  EXPECT_FALSE(LoadGame(7, true));
  EXPECT_FALSE(LoadGame(7, false));
  EXPECT_NE(GetLoadGameFault().find("empty"), std::string::npos);
}

// Loads that must fail leave every block exactly as it was.
class RefusedLoad : public SavedGameTest {
 protected:
  // Puts a different, valid state in place and remembers it.
  void PrepareLiveState() {
    ZeroAllBlocks();
    gCampaignState.turn = 77;
    gLocations[400].type = LOC_TYPE_BASE;
    gMapViewX = 42;
    // Must stay the last step: a block changed after this would be blamed on the load.
    before_ = DigestBlocks();
  }
  // Needs PrepareLiveState first, for the digests to compare with. A load must fail, give a
  // reason, and leave each block and the slot's description as they were, so it cannot copy
  // anything into place before the whole file has been checked.
  void ExpectRefusedAndUnchanged(int16_t slot, const std::string& why) {
    // Copied into a string, because the array itself is what a faulty load could overwrite.
    const std::string description = gSaveSlotDescriptions[slot];
    EXPECT_FALSE(LoadGame(slot, false)) << why;
    EXPECT_FALSE(GetLoadGameFault().empty()) << why;
    const std::vector<size_t> after = DigestBlocks();
    for (int32_t i = 0; i < SAVE_BLOCK_SLOTS; ++i) {
      EXPECT_EQ(after[i], before_[i]) << why << ": block id " << gSaveBlocks[i].id << " changed";
    }
    EXPECT_EQ(std::string(gSaveSlotDescriptions[slot]), description) << why;
  }
  std::vector<size_t> before_;
};

TEST_F(RefusedLoad, TruncatedFilesAtManyOffsets) {
  FillSmallWorld();
  ASSERT_TRUE(SaveGame(0));
  std::string file;
  {
    std::ifstream in(SlotFile(0), std::ios::binary);
    file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  ASSERT_GT(file.size(), 200u);
  // A plain gzip header is ten bytes long, so 9, 10 and 11 cut just before, at and just after its
  // end.
  std::vector<size_t> cuts = {1, 2, 9, 10, 11, 20, 50, 100};
  for (size_t step = 1; step < 8; ++step) cuts.push_back(file.size() * step / 8);
  // The last eight bytes of a gzip file are its checksum and length. Cuts of 1 to 8 bytes touch
  // only these, while 9 also takes a byte of the compressed data.
  for (size_t back : {1, 2, 4, 8, 9}) cuts.push_back(file.size() - back);
  // Comes after the file has been read, because it clears the world that was saved. The state it
  // sets differs from the file, so a load that took effect would show.
  PrepareLiveState();
  for (size_t cut : cuts) {
    {
      // Each cut is made from the full copy in memory, so the cuts do not add up.
      std::ofstream out(SlotFile(0), std::ios::binary | std::ios::trunc);
      out.write(file.data(), static_cast<std::streamsize>(cut));
    }
    ExpectRefusedAndUnchanged(0, "cut at " + std::to_string(cut) + " of " + std::to_string(file.size()));
  }
}

TEST_F(RefusedLoad, DamagedChecksumOrTrailingBytes) {
  FillSmallWorld();
  ASSERT_TRUE(SaveGame(0));
  std::string file;
  {
    std::ifstream in(SlotFile(0), std::ios::binary);
    file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  PrepareLiveState();
  std::string damaged = file;
  // The checksum comes first in the last eight bytes, the length second. One flipped bit here
  // leaves the data intact, so only comparing the checksum can reveal it.
  damaged[damaged.size() - 8] = static_cast<char>(damaged[damaged.size() - 8] ^ 0x40);  // the CRC
  // The gzread function passes over such bytes without an error, so a clean decompression alone
  // does not prove that the file ends where it should.
  std::string extended = file + "trailing";
  for (const std::string* bytes : {&damaged, &extended}) {
    {
      std::ofstream out(SlotFile(0), std::ios::binary | std::ios::trunc);
      out.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
    }
    ExpectRefusedAndUnchanged(0, bytes == &damaged ? "damaged checksum" : "bytes after the stream");
  }
}

TEST_F(RefusedLoad, ContentEndingInsideABlockOrItsHead) {
  FillSmallWorld();
  ASSERT_TRUE(SaveGame(0));
  const std::string content = ReadDecompressed(SlotFile(0));
  PrepareLiveState();
  // A block's head takes eight bytes. Keeping 3 cuts inside the first head, and 8 + 1500 cuts
  // halfway through the 3000 bytes of the description.
  for (size_t keep : {size_t{3}, size_t{8 + 1500}, content.size() / 2, content.size() - 1}) {
    // Compressed anew, so the gzip stream is whole and its checksum right; only the walk through
    // the blocks can find the fault.
    gzFile out = gzopen(SlotFile(0).c_str(), "wb9");
    ASSERT_NE(out, nullptr);
    gzwrite(out, content.data(), static_cast<unsigned>(keep));
    gzclose(out);
    ExpectRefusedAndUnchanged(0, "content cut at " + std::to_string(keep));
  }
}

TEST_F(RefusedLoad, UnknownIdsOversizedAndEmptyBlocks) {
  const std::string description(3000, '\0');
  struct Case {
    const char* why;
    std::vector<RawBlock> blocks;
  };
  // Each file begins with a valid description, so the second block is what gets refused. The
  // oversized ones go just past the largest size: 5 bytes for a block of 4, and 480016 for one of
  // 30000 records of 16 bytes. Where a third value is given, it is the size in the head, whatever
  // bytes follow.
  const std::vector<Case> cases = {
      {"unknown id 5", {{38, description}, {5, std::string(4, '\0')}}},
      {"unknown id 0", {{38, description}, {0, std::string(4, '\0')}}},
      {"oversized view block", {{38, description}, {2, std::string(5, '\0')}}},
      {"oversized counted block", {{38, description}, {24, std::string(480016, '\0')}}},
      {"empty block", {{38, description}, {2, ""}}},
      {"negative size", {{38, description}, {2, "", -4}}},
      {"head without its bytes", {{38, description}, {1, "", 27784}}},
  };
  for (const Case& c : cases) {
    PrepareLiveState();
    WriteRawSave(SlotFile(0), c.blocks);
    ExpectRefusedAndUnchanged(0, c.why);
  }
}

// Records are checked as they arrive; a record the file only began is checked once the
// file has ended, with the live bytes it did not reach.
TEST_F(RefusedLoad, ARecordTheFileOnlyBeganIsCheckedToo) {
  const std::string description(3000, '\0');
  for (const int32_t ship : {1, 2}) {
    // Holds all records before this ship and then its own up to the end of classId. For ship 1
    // that is one whole record and the beginning of a second.
    std::string ships(sizeof(Ship) * ship + offsetof(Ship, classId) + sizeof(int16_t), '\0');
    // As an index the number of classes is already one too high, so it is the smallest value to be
    // refused.
    const int16_t classId = MAX_SHIP_CLASSES;
    std::memcpy(ships.data() + sizeof(Ship) * ship + offsetof(Ship, classId), &classId, sizeof classId);
    PrepareLiveState();
    WriteRawSave(SlotFile(0), {{38, description}, {8, ships}});
    ExpectRefusedAndUnchanged(0, "ship " + std::to_string(ship) + " cut after its class");
  }
}

// Every counter, head, link, id, hex and side a rule takes as an index is held to its
// range; where the case gives it, the refusal names the block, the record and the field.
TEST_F(RefusedLoad, CountersHeadsLinksIdsHexesAndSidesOutOfRange) {
  struct Case {
    const char* why;
    std::function<void()> spoil;
    // The beginning of the expected message, or null where only the refusal counts.
    const char* fault = nullptr;
  };
  // A count is tried at one more than the table size, an index at the size itself: MAX_PILOTS + 1
  // for the pilot count, MAX_PILOTS for the free head. Links are refused even with every number in
  // range when a chain runs in a circle, when two chains share a ship, or when the free list leads
  // through a live plane.
  const std::vector<Case> cases = {
      {"pilot count", [] { gPilotCount = MAX_PILOTS + 1; }},
      {"plane count", [] { gPlaneCount = -1; }},
      {"flight slot count", [] { gFlightSlotCount = MAX_FLIGHTS + 1; }},
      {"map icon count", [] { gMapIconCount = MAX_LOCATIONS + 1; }},
      {"counted block count", [] { gBlock24Count = BLOCK24_MAX_RECORDS + 1; }},
      {"minefield count", [] { gMinefieldCount = MAX_MINEFIELDS + 1; }},
      {"map kind", [] { gMapKind = 9; }},
      {"pilot free head", [] { gPilotFreeHead = MAX_PILOTS; }},
      {"plane free head", [] { gPlaneFreeHead = -3; }},
      {"flight free head", [] { gFlightFreeHead = MAX_FLIGHTS; }},
      {"free list through a live plane", [] { gPlane[4].nextFree = 2; }},
      {"free pilot link out of range", [] { gPilot[3].leader = MAX_PILOTS + 5; }},
      {"ship link out of range", [] { gShips[4].nextShip = MAX_SHIPS; }},
      {"ship chain loop", [] { gShips[5].nextShip = 3; }},
      {"two chains share a ship", [] { gShips[2].nextShip = 4; }},
      {"first ship out of range", [] { gLocations[300].firstShip = -2; }},
      {"ship class out of range", [] { gShips[2].classId = MAX_SHIP_CLASSES; }},
      {"plane chain loop", [] { gPlane[1].nextPlane = 3; }},
      {"group's first pilot out of range", [] { gAirGroups[10].firstPilot = 40000; }},
      {"plane's group out of range", [] { gPlane[2].airGroup = MAX_AIR_GROUPS; }},
      {"flight's plane chain out of range", [] { gPlane[1].nextFree = 31000; }},
      {"aircraft type out of range", [] { gAirGroups[10].aircraftType = 250; }},
      {"leader's location out of range", [] { gLeaders[21].locationId = MAX_LOCATIONS; }},
      {"location's leader out of range", [] { gLocations[5].leader = MAX_LEADERS; }},
      {"nationality out of range", [] { gLocations[300].nationality = 19; }},
      {"base's hex off the map", [] { gLocations[300].x = 30000; },
       "block 19, location 300, field x: 30000 is outside -1-150"},
      {"hex row below -1", [] { gLocations[300].y = -2; }, "block 19, location 300, field y: -2"},
      {"side 7", [] { gLocations[8001].side = 7; }, "block 19, location 8001, field side: 7 is outside 0-2"},
      {"destination past the table", [] { gLocations[8001].destination = 9000; },
       "block 19, location 8001, field destination: 9000"},
      {"device past the table", [] { gLocations[300].devices[19] = 1000; },
       "block 19, location 300, field devices: 1000"},
      {"sinking hex off the map", [] { gShips[1].sunkX = 151; }, "block 8, ship 1, field sunkX: 151"},
      {"negative cargo", [] { gShips[3].cargoUnit = -5; }, "block 8, ship 3, field cargoUnit: -5"},
      {"air group's side", [] { gAirGroups[10].side = 2; }, "block 20, air group 10, field side: 2"},
      {"air group's target", [] { gAirGroups[10].target = 12000; }, "block 20, air group 10, field target: 12000"},
      {"pilot's side", [] { gPilot[1].side = 9; }, "block 22, pilot 1, field side: 9"},
      {"month 200", [] { gCampaignState.month = 200; },
       "block 1, campaign state 0, field month: 200 is outside 0-12"},
      {"fallback base", [] { gCampaignState.homeBase[2][1] = -3; }, "block 1, campaign state 0, field homeBase: -3"},
      {"minefield off the map", [] { gMinefields[4] = {160, 20, 0, 0, 5, 10, {}}; },
       "block 30, minefield 4, field x: 160"},
      {"minefield's side", [] { gMinefields[4] = {20, 20, 3, 0, 5, 10, {}}; },
       "block 30, minefield 4, field side: 3"},
      {"theatre objective", [] { gAiModules[5].baseObjectives[7] = 9100; },
       "block 67, ai module 5, field baseObjectives: 9100"},
      {"base of a hex", [] { gHexBaseId[20 * MAP_SIZE + 30] = 9001; }, "block 60, hex (20, 30), field base: 9001"},
      {"pilot count named", [] { gPilotCount = MAX_PILOTS + 1; }, "block 12 (gPilotCount): 30001"},
  };
  for (const Case& c : cases) {
    // Each case begins with a valid world, so that the value it spoils is the only fault in the
    // file.
    ZeroAllBlocks();
    FillSmallWorld();
    c.spoil();
    WriteLiveState(SlotFile(0));
    // Puts the good state back once the spoiled one is in the file; otherwise the digests would be
    // taken from the spoiled world.
    PrepareLiveState();
    ExpectRefusedAndUnchanged(0, c.why);
    // Only the beginning is compared, because several cases leave out the range that may follow
    // the value.
    if (c.fault != nullptr) EXPECT_TRUE(GetLoadGameFault().starts_with(c.fault)) << GetLoadGameFault();
  }
}

// Keeps the digest that a save gave to the seal maker, for comparison with the one a later load
// works out.
uint8_t gMadeDigest[SAVE_DIGEST_BYTES];

// Stands in for a real seal maker: the seal is the digest with each byte combined with 0x5a, so it
// depends on the content and yet differs from the digest. The seal must have room for a whole
// digest; the fill gives any bytes beyond it a fixed value.
bool CopyDigestAsSeal(const uint8_t* digest, uint8_t* seal) {
  std::memcpy(gMadeDigest, digest, SAVE_DIGEST_BYTES);
  std::memset(seal, 0x5a, SAVE_SEAL_BYTES);
  for (int32_t i = 0; i < SAVE_DIGEST_BYTES; ++i) seal[i] = static_cast<uint8_t>(digest[i] ^ 0x5a);
  return true;
}

// A sealed save puts its seal right after the description; the load gives back the
// digest of the description and every record after the seal, which any change to them
// moves. A seal anywhere else is refused.
TEST_F(SavedGame, ASealedSaveCarriesItsSealAfterTheDescriptionAndItsLoadGivesTheDigest) {
  FillSmallWorld();
  SetSaveSealMaker(CopyDigestAsSeal);
  const bool saved = SaveGame(5);
  // Removed before the assertion, which would leave the test on failure and let later tests save
  // with this maker.
  SetSaveSealMaker(nullptr);
  ASSERT_TRUE(saved);
  std::vector<RawBlock> blocks = SplitBlocks(ReadDecompressed(SlotFile(5)));
  ASSERT_GE(blocks.size(), 3u);
  EXPECT_EQ(blocks[0].id, SAVE_BLOCK_DESCRIPTION);
  EXPECT_EQ(blocks[1].id, SAVE_BLOCK_SEAL);
  const std::string seal = blocks[1].bytes;

  uint8_t digest[SAVE_DIGEST_BYTES];
  ZeroAllBlocks();
  ASSERT_TRUE(LoadGame(5, false)) << GetLoadGameFault();
  // The digest worked out while loading must equal the one the maker was given while saving.
  ASSERT_TRUE(GetLoadedSaveDigest(digest));
  EXPECT_EQ(std::memcmp(digest, gMadeDigest, SAVE_DIGEST_BYTES), 0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(gSaveSeal), SAVE_SEAL_BYTES), seal);

  for (const size_t edited : {blocks.size() - 1, size_t{0}}) {
    SCOPED_TRACE(edited == 0 ? "the description" : "the last record");
    std::vector<RawBlock> changed = blocks;
    // Flips the lowest bit of one byte. WriteRawSave compresses the blocks anew, so the gzip
    // checksum does not give the change away.
    changed[edited].bytes[0] = static_cast<char>(changed[edited].bytes[0] ^ 1);
    WriteRawSave(SlotFile(5), changed);
    // The load succeeds in spite of the change. It does not judge the seal; its caller has to
    // compare the digests.
    ASSERT_TRUE(LoadGame(5, false)) << GetLoadGameFault();
    ASSERT_TRUE(GetLoadedSaveDigest(digest));
    EXPECT_NE(std::memcmp(digest, gMadeDigest, SAVE_DIGEST_BYTES), 0);
  }

  std::vector<RawBlock> moved = blocks;
  // Puts the seal behind the block that followed it, so it no longer comes straight after the
  // description.
  std::swap(moved[1], moved[2]);
  WriteRawSave(SlotFile(5), moved);
  EXPECT_FALSE(LoadGame(5, false));
  EXPECT_EQ(GetLoadGameFault(), "the seal of the saved game is out of place");

  ASSERT_TRUE(SaveGame(5));
  ASSERT_TRUE(LoadGame(5, false)) << GetLoadGameFault();
  EXPECT_FALSE(GetLoadedSaveDigest(digest)) << "an unsealed save has no seal";
}

// Zero bytes after the last block read as a head of block id 0, which no block has:
// the refusal names them trailing data after the block they follow, for a sealed save
// whose seal is the last block as for a whole save.
TEST_F(RefusedLoad, ZeroBytesAfterTheLastBlockAreNamedTrailingData) {
  FillSmallWorld();
  SetSaveSealMaker(CopyDigestAsSeal);
  const bool saved = SaveGame(0);
  SetSaveSealMaker(nullptr);
  ASSERT_TRUE(saved);
  const std::vector<RawBlock> blocks = SplitBlocks(ReadDecompressed(SlotFile(0)));
  ASSERT_GE(blocks.size(), 3u);
  ASSERT_EQ(blocks[1].id, SAVE_BLOCK_SEAL);
  // Sixteen zero bytes: two empty heads of block id 0.
  const std::vector<RawBlock> zeros{{0, "", 0}, {0, "", 0}};
  struct Case {
    std::vector<RawBlock> blocks;
    std::string fault;
  };
  // The first file is whole, the second ends with its seal, block 71, and the third has nothing
  // before the zeros. The last one needs its own message, since there is no block for the zeros to
  // follow.
  std::vector<Case> cases{{blocks, "trailing data after block " + std::to_string(blocks.back().id)},
                          {{blocks[0], blocks[1]}, "trailing data after block 71"},
                          {{}, "the saved game starts with no block"}};
  PrepareLiveState();
  for (Case& c : cases) {
    c.blocks.insert(c.blocks.end(), zeros.begin(), zeros.end());
    WriteRawSave(SlotFile(0), c.blocks);
    ExpectRefusedAndUnchanged(0, c.fault);
    EXPECT_EQ(GetLoadGameFault(), c.fault);
  }
}

TEST_F(SavedGame, ALoadThatFailsChecksDoesNotTouchTheSlotDescription) {
  FillSmallWorld();
  // Saving does not check the count: the file is written, and the load is what refuses it.
  gPilotCount = -5;
  ASSERT_TRUE(SaveGame(4));
  // Differs from the description in the file, so that a load that copied it too early would be
  // noticed.
  std::strcpy(gSaveSlotDescriptions[4], "Listed");
  EXPECT_FALSE(LoadGame(4, false));
  EXPECT_STREQ(gSaveSlotDescriptions[4], "Listed");
  EXPECT_NE(GetLoadGameFault().find("gPilotCount"), std::string::npos) << GetLoadGameFault();
}

TEST_F(SavedGame, DescriptionOnlyLoadReadsBlock38AndNothingElse) {
  FillSmallWorld();
  std::strcpy(gSaveSlotDescriptions[9], "Island hopping");
  ASSERT_TRUE(SaveGame(9));
  // Takes the whole record with its stamps, not only the text up to the first terminator.
  const std::string fileDescription(gSaveDescription, sizeof gSaveDescription);

  ZeroAllBlocks();
  gCampaignState.turn = 3;
  const std::vector<size_t> before = DigestBlocks();
  // The slot needs some description, or the load would refuse it as empty without opening the
  // file.
  std::strcpy(gSaveSlotDescriptions[9], "Saved Game");
  ASSERT_TRUE(LoadGame(9, true)) << GetLoadGameFault();
  EXPECT_EQ(std::string(gSaveSlotDescriptions[9], SAVE_DESCRIPTION_SIZE), fileDescription);
  EXPECT_EQ(std::string(gSaveDescription, SAVE_DESCRIPTION_SIZE), fileDescription);
  const std::vector<size_t> after = DigestBlocks();
  for (int32_t i = 0; i < SAVE_BLOCK_SLOTS; ++i) {
    if (gSaveBlocks[i].id == 38) continue;
    EXPECT_EQ(after[i], before[i]) << "block id " << gSaveBlocks[i].id << " changed";
  }
}

TEST_F(SavedGame, DescriptionOnlyLoadSkipsBlocksBeforeTheDescription) {
  const std::string description = std::string("Found it") + std::string(3000 - 8, '\0');
  // The view block comes before the description and has to be skipped. Block 77 is unknown and
  // would fail the load, so its presence shows that the listing stops at the description.
  WriteRawSave(SlotFile(0), {{2, std::string(4, '\x07')}, {38, description}, {77, "never read"}});
  ASSERT_TRUE(LoadGame(0, true)) << GetLoadGameFault();
  EXPECT_STREQ(gSaveSlotDescriptions[0], "Found it");
  // The skipped block must not be stored: its bytes of 7 would have changed the map view.
  EXPECT_EQ(gMapViewX, 0);
  // An unknown id before the description still fails the listing.
  WriteRawSave(SlotFile(1), {{5, "x"}, {38, description}});
  EXPECT_FALSE(LoadGame(1, true));
}

TEST_F(SavedGame, RepeatedId49LandsInTheReservedBlock) {
  std::string reserved(264, '\0');
  for (size_t i = 0; i < reserved.size(); ++i) reserved[i] = static_cast<char>(i);
  const std::string bounds("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f\x10", 16);
  // Both blocks go to the same memory, one after the other. The second has 16 bytes and covers
  // only the start, so the remaining 248 of the first stay.
  WriteRawSave(SlotFile(0), {{38, std::string(3000, '\0')}, {49, reserved}, {49, bounds}});
  ASSERT_TRUE(LoadGame(0, false)) << GetLoadGameFault();
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(gBlock49), 16), bounds);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(gBlock49) + 16, 248), reserved.substr(16));
  EXPECT_EQ(gMapBounds.right, 0) << "the map bounds come only from block 14";
}

TEST_F(SavedGame, ShorterBlocksFillTheStartAndMissingBlocksAreNoError) {
  gCampaignState.turn = 12;
  gCampaignState.day = 30;
  gOptions[1].messageDelay = 9;
  // An older layout: a campaign block of 40 bytes and no options block at all.
  std::string campaign(40, '\0');
  campaign[30] = 5;  // turn
  WriteRawSave(SlotFile(0), {{38, std::string(3000, '\0')}, {1, campaign}, {70, std::string(96, 'h')}});
  ASSERT_TRUE(LoadGame(0, false)) << GetLoadGameFault();
  EXPECT_EQ(gCampaignState.turn, 5);
  // The day lies behind the 40 bytes in the file, so it keeps the 30 set before the load, while
  // the turn goes from 12 to 5.
  EXPECT_EQ(gCampaignState.day, 30) << "bytes beyond the block keep their value";
  EXPECT_EQ(gOptions[1].messageDelay, 9);
}

TEST_F(SavedGame, CountedBlockWritesOnlyTheRecordsInUse) {
  FillSmallWorld();
  gBlock24Count = 3;
  ASSERT_TRUE(SaveGame(0));
  bool found = false;
  for (const RawBlock& block : SplitBlocks(ReadDecompressed(SlotFile(0)))) {
    if (block.id == 24) {
      found = true;
      // Three records of 16 bytes each.
      EXPECT_EQ(block.bytes.size(), 48u);
    }
  }
  EXPECT_TRUE(found);

  gBlock24Count = 0;
  ASSERT_TRUE(SaveGame(0));
  // With a count of 0 the block is left out altogether, as a load refuses a block without bytes.
  for (const RawBlock& block : SplitBlocks(ReadDecompressed(SlotFile(0)))) EXPECT_NE(block.id, 24);

  // A load takes the block at its largest size.
  std::string count(4, '\0');
  const int32_t records = BLOCK24_MAX_RECORDS;
  std::memcpy(count.data(), &records, 4);
  WriteRawSave(SlotFile(0), {{38, std::string(3000, '\0')}, {16, count}, {24, std::string(480000, '\x11')}});
  ASSERT_TRUE(LoadGame(0, false)) << GetLoadGameFault();
  EXPECT_EQ(gBlock24Count, BLOCK24_MAX_RECORDS);
  // The last byte of the last record, to see that the block was filled to its end.
  EXPECT_EQ(gBlock24[BLOCK24_MAX_RECORDS - 1][15], 0x11);
}

TEST_F(SavedGame, EmptyRegistryEntriesInsideTheTableArePassedOver) {
  FillSmallWorld();
  const int32_t index = FindSaveBlock(6);
  ASSERT_GE(index, 0);
  gSaveBlocks[index].id = 0;
  const bool saved = SaveGame(0);
  // The id goes back before the assertion, so that a failed save cannot leave the registry changed
  // for later tests.
  gSaveBlocks[index].id = 6;
  ASSERT_TRUE(saved);
  std::vector<int32_t> ids;
  for (const RawBlock& block : SplitBlocks(ReadDecompressed(SlotFile(0)))) ids.push_back(block.id);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 6), 0);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 54), 1);
  EXPECT_EQ(ids.back(), 69) << "the walk goes on to the last entry";
}

TEST_F(SavedGame, AutosaveAndCombatSaveNameTheirSlots) {
  FillSmallWorld();
  // These two slots have fixed names, so whatever text was there is replaced at each save.
  std::strcpy(gSaveSlotDescriptions[0], "whatever was there");
  ASSERT_TRUE(SaveGame(0));
  ASSERT_TRUE(SaveGame(1));
  EXPECT_STREQ(gSaveSlotDescriptions[0], "Autosave Date: 12/07/41");
  EXPECT_STREQ(gSaveSlotDescriptions[1], "CombatSave Date: 12/07/41");
  // The description block holds the text of the latest save, here slot 1.
  EXPECT_STREQ(gSaveDescription, "CombatSave Date: 12/07/41");
}

TEST_F(SavedGame, SavingTwiceKeepsOneDateLine) {
  FillSmallWorld();
  std::strcpy(gSaveSlotDescriptions[5], "Holding the line");
  ASSERT_TRUE(SaveGame(5));
  gCampaignState.day = 8;
  ASSERT_TRUE(SaveGame(5));
  // The second save finds the date line of the first and replaces it, so the day changes from 07
  // to 08 and the line stands there once.
  EXPECT_STREQ(gSaveSlotDescriptions[5], "Holding the line Date: 12/08/41");
}

TEST_F(SavedGame, ALongCommentIsShortenedToKeepItsDateLineInItsRoom) {
  FillSmallWorld();
  std::memset(gSaveSlotDescriptions[5], 'c', SAVE_COMMENT_SIZE);  // no terminator at all
  std::strcpy(gSaveSlotDescriptions[5] + SAVE_TIME_STAMP_OFFSET, "Mon, December 01 1941  at 09:00:00 AM  ");
  ASSERT_TRUE(SaveGame(5));
  const std::string comment(gSaveSlotDescriptions[5]);
  // The text and its terminator fill the room exactly. The date line takes 15 characters, so the
  // comment is cut down to SAVE_COMMENT_SIZE - 16.
  EXPECT_EQ(comment.size(), static_cast<size_t>(SAVE_COMMENT_SIZE - 1));
  EXPECT_EQ(comment.substr(comment.size() - 15), " Date: 12/07/41");
  // The stamp behind the comment must survive, so the date line may not run over the end of the
  // comment's room.
  EXPECT_STREQ(gSaveSlotDescriptions[5] + SAVE_TIME_STAMP_OFFSET, "Mon, December 01 1941  at 09:00:00 AM  ");
}

}  // namespace

namespace {

TEST_F(SavedGame, AFullLoadKeepsTheMapToItsBoundsAndTakesTheFoldersHexMapWhenThereIsOne) {
  FillSmallWorld();
  gMapBounds = GridRect{1000, 800, 3000, 2400};
  gHexMap[40 * MAP_SIZE + 40].terrain = 5;  // the map the game was saved with
  ASSERT_TRUE(SaveGame(0));
  // Empties the clip window, so that the bounds seen after the load can only have been set by it.
  SetGridClipWindow(gMapGrid, GridRect{});
  // Clears the hex, so that the 5 found after the first load must have come from the file.
  gHexMap[40 * MAP_SIZE + 40].terrain = 0;

  // Without a hex-map file in the data folder the saved map stays.
  ASSERT_TRUE(LoadGame(0, false));
  EXPECT_EQ(gMapGrid.clipPixels.right, 3000);
  EXPECT_TRUE(IsCellInGrid(gMapGrid, 40, 40));
  EXPECT_FALSE(IsCellInGrid(gMapGrid, 5, 5)) << "outside the bounds";
  EXPECT_EQ(gHexMap[40 * MAP_SIZE + 40].terrain, 5);

  // With one, the hex data are the folder's.
  HexMapBuilder folderMap;
  // The rectangle covers hex (40, 40) with terrain 2, which tells the folder's map from the saved
  // one with 5.
  folderMap.LandRect(30, 30, 50, 50, 2);
  ASSERT_TRUE(folderMap.WriteFile(SaveFolder().parent_path() / "qvzhex.dat"));
  ASSERT_TRUE(LoadGame(0, false));
  EXPECT_EQ(gHexMap[40 * MAP_SIZE + 40].terrain, 2);
}

}  // namespace

TEST_F(SavedGame, AKilledSavesTemporaryIsRemovedAtStartAndNothingElse) {
  // Only the first two are temporaries of a save: a dot, the slot's file name, and a suffix of six
  // characters. The others have a longer suffix, another name, no leading dot or no suffix, and
  // must stay.
  for (const char* name : {".qvz000.sav.a1B2c3", ".qvz017.sav.XyZ789", ".qvz000.sav.toolong7", ".other.sav.a1B2c3",
                           "qvz000.sav", ".qvz000.sav"}) {
    std::ofstream(SaveFolder() / name) << "bytes";
  }
  EXPECT_EQ(RemoveKilledSaveTemporaries(), 2);
  for (const char* gone : {".qvz000.sav.a1B2c3", ".qvz017.sav.XyZ789"}) {
    EXPECT_FALSE(std::filesystem::exists(SaveFolder() / gone)) << gone;
  }
  for (const char* kept : {".qvz000.sav.toolong7", ".other.sav.a1B2c3", "qvz000.sav", ".qvz000.sav"}) {
    EXPECT_TRUE(std::filesystem::exists(SaveFolder() / kept)) << kept;
  }
}
