/*
 * Gives saved-game tests a folder of their own, zeroed tables, a small known world, and tools to
 * write, take apart and compare saves. A save is a gzip stream of records, each a head of two
 * int32 values (block id, then size) followed by the bytes; WriteRawSave and WriteLiveState
 * produce it, ReadDecompressed and SplitBlocks take it apart. SnapshotBlocks and DigestBlocks walk
 * the registry in the same order on each call, so entries at the same index belong to the same
 * block.
 */
#include "tests/support/saved_game_fixture.h"

#include <zlib.h>

#include <cstring>
#include <functional>
#include <string_view>

#include "engine/data_paths.h"
#include "shell/program_startup.h"
#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "turn/signals_intelligence.h"
#include "turn/weather.h"
#include "world/ai_module.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/flight.h"
#include "world/hex_grid_services.h"
#include "world/hex_grids.h"
#include "world/hex_map.h"
#include "world/hq_plan.h"
#include "world/hq_route_distances.h"
#include "world/leader.h"
#include "world/location.h"
#include "world/map_view_state.h"
#include "world/options.h"
#include "world/pilot_plane.h"
#include "world/pilot_tables.h"
#include "world/reserved_save_blocks.h"
#include "world/save_registry.h"
#include "world/saved_game.h"
#include "world/ship.h"

namespace fs = std::filesystem;

namespace {

// strncpy fills the rest of the field with zeros, so no old bytes stay behind the name; a name as
// long as the field gets no terminator.
void SetName(char* field, size_t size, const char* name) { std::strncpy(field, name, size); }

// Cells with the same x lie next to each other: (50, 61) comes right after (50, 60), and (51, 60)
// a whole MAP_SIZE later.
int32_t HexIndex(int x, int y) { return x * MAP_SIZE + y; }

}  // namespace

void SavedGameTest::SetUp() {
  ResetWorld();
  ResetAirWorld();
  AttachHeapSaveBlocks();
  fs::create_directories(SaveFolder());
  SetFolderTable(&GAME_FOLDERS);
  SetBaseFolders(folder_.Str().c_str(), nullptr);
  // Comes after AttachHeapSaveBlocks, because blocks without memory are skipped and would
  // otherwise miss the zeroing.
  ZeroAllBlocks();
  std::memset(gSaveSlotDescriptions, 0, sizeof(gSaveSlotDescriptions));
}

// Runs while folder_ still exists, as the member is destroyed with the fixture, after TearDown.
void SavedGameTest::TearDown() {
  SetBaseFolders(nullptr, nullptr);
  SetFolderTable(nullptr);
}

fs::path SavedGameTest::SlotFile(int slot) const {
  char name[16];
  // Pads the number to three digits: slot 7 is qvz007.sav.
  std::snprintf(name, sizeof name, "qvz%03d.sav", slot);
  return SaveFolder() / name;
}

void SavedGameTest::ZeroAllBlocks() {
  for (const SaveBlock& block : gSaveBlocks) {
    if (block.data != nullptr && block.maxSize > 0) std::memset(block.data, 0, static_cast<size_t>(block.maxSize));
  }
}

// Sets single fields and counts on the rest being zero, so the tables should be zeroed first.
// Records refer to each other by id, and a link mostly has to be kept at both ends: base 300 names
// ship 1 as its first ship, and ship 1 names base 300. Change an id here and its counterpart
// further down must follow.
void SavedGameTest::FillSmallWorld() {
  gCampaignState.day = 7;
  gCampaignState.month = 12;
  gCampaignState.year = 41;
  gCampaignState.turn = 1;
  gCampaignState.gameSeed = 4242;
  gCampaignState.score[1] = 17;

  Location& hq = gLocations[5];
  SetName(hq.name, sizeof hq.name, "Fleet Command");
  hq.type = LOC_TYPE_HQ;
  hq.side = SIDE_ALLIED;
  // Leader 21 points back with locationId 5; leaders 22 and 23 are tied the same way to ship 3 and
  // air group 10.
  hq.leader = 21;
  hq.hqPlan = 1;
  hq.nationality = 4;

  Location& base = gLocations[300];
  SetName(base.name, sizeof base.name, "Harbour Alpha");
  base.type = LOC_TYPE_BASE;
  base.side = SIDE_ALLIED;
  base.x = 50;
  base.y = 60;
  base.port = 6;
  base.airfield = 4;
  base.hq = 5;
  base.firstShip = 1;
  base.nationality = 4;

  Location& tf = gLocations[8001];
  SetName(tf.name, sizeof tf.name, "TF 1");
  tf.type = LOC_TYPE_TASK_FORCE;
  tf.side = SIDE_ALLIED;
  tf.x = 52;
  tf.y = 61;
  tf.firstShip = 3;
  tf.flagship = 3;
  tf.nationality = 4;

  ShipClass& shipClass = gShipClasses[7];
  SetName(shipClass.name, sizeof shipClass.name, "Destroyer Class");
  shipClass.type = 10;
  for (int id = 1; id <= 5; ++id) {
    Ship& ship = gShips[id];
    std::snprintf(ship.name, sizeof ship.name, "Ship %d", id);
    ship.classId = 7;
    ship.nationality = 4;
  }
  // Ships 1-2 lie at the base, 3-5 sail in the task force.
  gShips[1].baseId = 300;
  gShips[1].nextShip = 2;
  gShips[2].baseId = 300;
  gShips[2].prevShip = 1;
  for (int id = 3; id <= 5; ++id) {
    gShips[id].taskForceId = 8001;
    // The ends of the chain hold 0: ship 3 has 0 and 4 as neighbours, ship 4 has 3 and 5, ship 5
    // has 4 and 0. Ship 3 must stay the head, since the task force names it as firstShip.
    gShips[id].prevShip = static_cast<int16_t>(id == 3 ? 0 : id - 1);
    gShips[id].nextShip = static_cast<int16_t>(id == 5 ? 0 : id + 1);
  }
  gShips[3].captain = 22;

  SetName(gLeaders[21].name, sizeof gLeaders[21].name, "Admiral Brand");
  gLeaders[21].locationId = 5;
  SetName(gLeaders[22].name, sizeof gLeaders[22].name, "Captain Reed");
  gLeaders[22].shipId = 3;
  SetName(gLeaders[23].name, sizeof gLeaders[23].name, "Major Holt");
  gLeaders[23].airGroupId = 10;

  SetName(gAircraftTypes[20].name, sizeof gAircraftTypes[20].name, "Fighter Mk1");
  gAircraftTypes[20].endurance = 300;
  AirGroup& group = gAirGroups[10];
  SetName(group.name, sizeof group.name, "VF-1");
  group.side = SIDE_ALLIED;
  group.aircraftType = 20;
  group.leader = 23;
  group.locationId = 300;
  group.nationality = 4;
  group.firstPlane = 3;
  group.firstPilot = 2;
  // Planes 3 -> 2 -> 1 form the group's chain; plane 1 flies flight 1; plane 4 is free.
  for (int id = 1; id <= 3; ++id) {
    Plane& plane = gPlane[id];
    plane.aircraftType = 20;
    plane.airGroup = 10;
    plane.state = 6;
    // Gives 3 -> 2 -> 1 -> 0, where 0 ends the chain, so the group's firstPlane has to be the
    // highest id, 3.
    plane.nextPlane = static_cast<uint16_t>(id - 1);
  }
  gPlane[1].state = 9;
  gPlane[1].flight = 1;
  gPlane[1].pilot = 1;
  gPlane[2].pilot = 2;
  // One more than the highest plane id in use here, 4, which heads the free list. The pilot table
  // follows the same pattern: a count of 4 with pilot 3 free.
  gPlaneCount = 5;
  gPlaneFreeHead = 4;
  // Pilots 2 -> 1 form the group's chain; pilot 3 is free.
  for (int id = 1; id <= 2; ++id) {
    Pilot& pilot = gPilot[id];
    std::snprintf(pilot.name, sizeof pilot.name, "Pilot %d", id);
    pilot.airGroup = 10;
    pilot.fate = 1;
    // Mirrors the pilot fields set on planes 1 and 2 above; plane 3 has no pilot.
    pilot.plane = id;
    pilot.nationality = 4;
    pilot.serviceNationality = 4;
    pilot.nextPilot = static_cast<uint16_t>(id - 1);
  }
  gPilotCount = 4;
  gPilotFreeHead = 3;

  Flight& flight = gFlights[1];
  flight.inUse = 1;
  flight.airGroup = 10;
  flight.aircraftType = 20;
  flight.planeCount = 1;
  flight.target = 8001;
  // Plane 1 is the one whose flight field is 1, and planeCount is 1 to match.
  flight.firstPlane = 1;
  gFlightCount = 1;
  gFlightSlotCount = 2;

  gMapIconCount = 3;
  gMapIcons[300].side = SIDE_ALLIED;
  gMapIcons[300].symbol = 1;
  gFlightIcons[1].side = SIDE_ALLIED;
  gBlock24Count = 2;
  // The two rows get different fill bytes, so a comparison shows if they were swapped.
  std::memset(gBlock24[0], 0x24, sizeof gBlock24[0]);
  std::memset(gBlock24[1], 0x42, sizeof gBlock24[1]);
  gMinefields[1] = Minefield{50, 61, SIDE_ALLIED, 0, 123, 20, {}};
  gMinefieldCount = 2;
  // The same 20 stands in the minefield record for this hex just above.
  gHexMineStrength[HexIndex(50, 61)] = 20;
  gHexBaseId[HexIndex(50, 60)] = 300;
  gHexGridB[HexIndex(50, 60)] = 300;
  gHexGridC[HexIndex(50, 60)][SIDE_ALLIED] = 1;
  gHexMap[HexIndex(50, 60)].hexside[0] = 2;
  gHexMap[HexIndex(50, 60)].terrain = 3;
  gAiModules[4].primaryHq = 5;
  gAiModules[4].mainBase = 300;
  // Plan 1 is the one HQ 5 names in hqPlan, and its first two values lead back to HQ 5 and base
  // 300.
  gHqPlans[1] = HqPlan{5, 300, PLAN_DORMANT, 0, {}};
  gHqRouteDistance[1][0] = 12;
  gSigintTable[4] = SigintEntry{1, 1};
  gPilotNameUse[400] = 3;
  gWeatherState[2] = 3;
  gOptions[0].messageDelay = 50;
  gMapViewX = 1234;
  gMapViewY = 567;
  gMapZoom = 8000;
  gMapKind = GAME_MAP_KIND;
  gMapBounds = GridRect{10, 20, 3000, 4000};
  gBlock36 = 6300;
  gBlock37 = 5714;
  gBlock50 = 1;
}

std::vector<std::string> SavedGameTest::SnapshotBlocks() {
  std::vector<std::string> blocks;
  for (const SaveBlock& block : gSaveBlocks) {
    if (block.data == nullptr || block.maxSize < 1) {
      // An empty entry holds the place of a block without memory, which keeps the indexes in step
      // with the registry.
      blocks.emplace_back();
    } else {
      blocks.emplace_back(static_cast<const char*>(block.data), static_cast<size_t>(block.maxSize));
    }
  }
  return blocks;
}

std::vector<size_t> SavedGameTest::DigestBlocks() {
  std::vector<size_t> digests;
  for (const SaveBlock& block : gSaveBlocks) {
    // Size 0 lets a null block hash as an empty view without its pointer being read. std::hash
    // only promises equal results within one run of the program, so digests are for comparing in
    // memory, not for storing as expected values.
    const size_t size = block.data == nullptr || block.maxSize < 1 ? 0 : static_cast<size_t>(block.maxSize);
    digests.push_back(std::hash<std::string_view>{}(std::string_view(static_cast<const char*>(block.data), size)));
  }
  return digests;
}

std::string SavedGameTest::ReadDecompressed(const fs::path& file) {
  std::string content;
  gzFile in = gzopen(file.c_str(), "rb");
  // A file that can't be opened gives the same empty string as a file without content.
  if (in == nullptr) return content;
  std::vector<char> chunk(1 << 16);
  // gzread returns 0 at the end and a negative number on an error; both end the loop, and what was
  // read until then is returned.
  for (int got; (got = gzread(in, chunk.data(), static_cast<unsigned>(chunk.size()))) > 0;) content.append(chunk.data(), got);
  gzclose(in);
  return content;
}

void SavedGameTest::WriteRawSave(const fs::path& file, const std::vector<RawBlock>& blocks) {
  gzFile out = gzopen(file.c_str(), "wb9");
  // A failed ASSERT leaves only this helper; the calling test runs on with the failure recorded.
  ASSERT_NE(out, nullptr);
  for (const RawBlock& block : blocks) {
    // The head can be made to disagree with the data: 3 bytes with declaredSize 100 are written as
    // {id, 100} and then the 3 bytes.
    const int32_t head[2] = {block.id, block.declaredSize.value_or(static_cast<int32_t>(block.bytes.size()))};
    ASSERT_EQ(gzwrite(out, head, sizeof head), static_cast<int>(sizeof head));
    if (!block.bytes.empty()) {
      ASSERT_EQ(gzwrite(out, block.bytes.data(), static_cast<unsigned>(block.bytes.size())),
                static_cast<int>(block.bytes.size()));
    }
  }
  // Closing flushes what zlib still holds, so a write error may show up only here.
  ASSERT_EQ(gzclose(out), Z_OK);
}

void SavedGameTest::WriteLiveState(const fs::path& file) {
  gzFile out = gzopen(file.c_str(), "wb1");
  ASSERT_NE(out, nullptr);
  for (const SaveBlock& block : gSaveBlocks) {
    const int32_t size = GetSaveBlockSize(block);
    // As SaveGame, which writes the seal only when it seals.
    if (block.id == 0 || block.id == SAVE_BLOCK_SEAL || block.data == nullptr || size < 1) continue;
    const int32_t head[2] = {block.id, size};
    ASSERT_EQ(gzwrite(out, head, sizeof head), static_cast<int>(sizeof head));
    ASSERT_EQ(gzwrite(out, block.data, static_cast<unsigned>(size)), size);
  }
  ASSERT_EQ(gzclose(out), Z_OK);
}

std::vector<SavedGameTest::RawBlock> SavedGameTest::SplitBlocks(const std::string& content) {
  std::vector<RawBlock> blocks;
  size_t at = 0;
  while (at + 8 <= content.size()) {
    int32_t head[2];
    std::memcpy(head, content.data() + at, sizeof head);
    at += 8;
    const size_t size = static_cast<size_t>(head[1]);
    // A record cut short ends the split, and the records before it are kept. With 20 bytes of
    // content, a head giving size 12 just fits (8 + 12), while size 13 stops here. Fewer than 8
    // bytes left at the end are ignored.
    if (at + size > content.size()) break;
    blocks.push_back(RawBlock{head[0], content.substr(at, size)});
    at += size;
  }
  return blocks;
}

// The id must belong to a registered block with memory, since the index found is used directly.
// Returns the full maxSize bytes, which can be more than the record WriteLiveState writes for the
// block, as that takes its size from GetSaveBlockSize.
std::string SavedGameTest::BlockBytes(int32_t id) {
  const SaveBlock& block = gSaveBlocks[FindSaveBlock(id)];
  return std::string(static_cast<const char*>(block.data), static_cast<size_t>(block.maxSize));
}
