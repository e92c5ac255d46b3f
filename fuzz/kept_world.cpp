/*
 * Keeps one built world and converts parts of it again for each input. The constructor builds it,
 * then copies the file images and takes a snapshot of the state. A run changes bytes in the global
 * images, ConvertAgain turns those byte ranges into record numbers and runs the builders on them,
 * and PutBack and PutBackState then undo the two sides separately: the images and the converted
 * state.
 */
#include "fuzz/kept_world.h"

#include <algorithm>

#include "fuzz/new_game.h"
#include "fuzz/slot_chunks.h"
#include "world/air_group.h"
#include "world/campaign_settings.h"
#include "world/device.h"
#include "world/dice.h"
#include "world/index_checks.h"
#include "world/leader.h"
#include "world/location.h"
#include "world/map_bounds.h"
#include "world/new_game_build.h"
#include "world/pilot_plane.h"
#include "world/pilot_tables.h"
#include "world/roster_indexes.h"
#include "world/save_registry.h"
#include "world/scenario_database.h"
#include "world/ship.h"

namespace {

constexpr size_t MAX_RECORDS_A_FILE = 32;

// Every record of the file that a patch reaches, at most once, in ascending order.
std::vector<int> ReachedRecords(const std::vector<FilePatch>& patches, DataFile file) {
  std::vector<int> records;
  for (const FilePatch& patch : patches) {
    if (patch.file != file) continue;
    for (const RecordRange& range : RecordsInBytes(file, patch.bytes.offset, patch.bytes.offset + patch.bytes.length)) {
      // A patch can give several ranges, each with its end left out: first 3 and end 5 add records
      // 3 and 4.
      for (int record = range.first; record < range.end; ++record) records.push_back(record);
    }
  }
  std::ranges::sort(records);
  // unique drops only neighbours that are equal, hence the sort before it: 7, 3, 7 becomes 3, 7, 7
  // and then 3, 7.
  records.erase(std::unique(records.begin(), records.end()), records.end());
  // A patch across narrow columns reaches hundreds of records; converting them all
  // would make every such input many times slower than the rest.
  if (records.size() > MAX_RECORDS_A_FILE) records.resize(MAX_RECORDS_A_FILE);
  return records;
}

}  // namespace

void KeptWorld::ConvertAgain(const std::vector<FilePatch>& patches) {
  gRandom.SeedRandom(1);
  gRandom2.SeedRandom(1);
  auto reached = [&](DataFile file, int first, int end) {
    std::vector<int> records = ReachedRecords(patches, file);
    // The bounds apply after the limit on records, so a record dropped here has still used one of
    // the 32 places: pilot records 0 to 40 are cut to 0 to 31, and 1 to 31 are built.
    std::erase_if(records, [&](int record) { return record < first || record >= end; });
    return records;
  };
  if (std::ranges::any_of(patches, [](const FilePatch& patch) { return patch.file == DataFile::CAMPAIGN; })) {
    ApplyCampaignSettings();
    SetMapBoundsFromCampaign();
  }
  const std::vector<int> leaders = reached(DataFile::LEADER, 0, MAX_LEADERS);
  for (int record : leaders) BuildLeader(record);
  const std::vector<int> pilots = reached(DataFile::PILOT, 1, MAX_PILOTS);
  for (int record : pilots) {
    // The count only grows here, to one past the highest pilot built: with a count of 30, record
    // 40 makes it 41 and record 10 leaves it alone.
    if (BuildPilot(record)) gPilotCount = std::max(gPilotCount, record + 1);
  }
  // A leader's new rank reaches every pilot it leads; otherwise only the pilots built
  // again can differ from the ranks the build gave.
  if (!leaders.empty()) {
    SyncPilotRanks();
  } else {
    for (int record : pilots) SyncPilotRank(record);
  }
  for (int record : reached(DataFile::DEVICE, 0, MAX_DEVICES)) BuildDevice(record);
  const std::vector<int> locations = reached(DataFile::LOCATION, 1, FIRST_TF_ID);
  std::vector<int16_t> ids;
  for (int record : locations) {
    // The passes below work on the ids that BuildLocation returns, not on the record numbers; 0
    // means there is nothing to follow up.
    if (const int16_t id = BuildLocation(record); id != 0) ids.push_back(id);
  }
  if (!ids.empty()) {
    for (int16_t id : ids) {
      if (id <= 4999) FillUnitTarget(id);
    }
    RosterIndexPass pass;
    for (int16_t id : ids) {
      if (id < FIRST_FREE_UNIT_ID) GiveUnitCommander(id);
      if (id >= FIRST_TF_ID) GiveTaskForceCommander(id);
    }
  }
  for (int record : reached(DataFile::SHIP_CLASS, 0, MAX_SHIP_CLASSES)) BuildShipClass(record);
  if (const std::vector<int> ships = reached(DataFile::SHIP, 1, MAX_SHIPS); !ships.empty()) {
    // The pass lasts to the end of its block, so the builds and the fuelling after them run within
    // one pass; with no ship reached, none is opened.
    RosterIndexPass pass;
    for (int record : ships) BuildShip(record);
    FuelListedShips();
  }
  for (int record : reached(DataFile::AIRCRAFT, 0, MAX_AIRCRAFT_TYPES)) BuildAircraftType(record);
  if (const std::vector<int> groups = reached(DataFile::AIR_GROUP, 1, MAX_AIR_GROUPS); !groups.empty()) {
    RosterIndexPass pass;
    for (int record : groups) BuildAirGroupRecord(record);
    // A second loop, so that every reached group is converted before the first one is filled.
    for (int record : groups) FillShipboardAirGroup(record);
  }
}


KeptWorld::KeptWorld(int16_t slot) : loaded_(std::make_unique<ScenarioImages>()) {
  BuildNewGame(slot);
  // The files as the build left them (it blanks the campaign's password).
  for (const DataFileInfo& info : DATA_FILES) std::ranges::copy(Image(info.file), loaded_->BytesOf(info.file).begin());
  SetIndexChecksEnabled(false);
  AttachHeapSaveBlocks();
  // Taken last, so that the snapshot holds the finished build with the save blocks attached.
  state_.Take();
}

std::span<uint8_t> KeptWorld::Image(DataFile file) {
  switch (file) {
    case DataFile::AIRCRAFT:
      return gAircraftData.Bytes();
    case DataFile::DEVICE:
      return gDeviceData.Bytes();
    case DataFile::LOCATION:
      return gLocationData.Bytes();
    case DataFile::AIR_GROUP:
      return gAirGroupData.Bytes();
    case DataFile::SHIP_CLASS:
      return gShipClassData.Bytes();
    case DataFile::SHIP:
      return gShipData.Bytes();
    case DataFile::PILOT:
      return gPilotData.Bytes();
    case DataFile::LEADER:
      return gLeaderData.Bytes();
    case DataFile::CAMPAIGN:
      return gCampaignData.Bytes();
  }
  // A value that matches no case gets an empty span, which TakeFuzzPatch refuses as a target.
  return {};
}

void KeptWorld::PutBack(const std::vector<FilePatch>& patches) {
  for (const FilePatch& patch : patches) {
    const std::span<const uint8_t> loaded = loaded_->BytesOf(patch.file);
    const auto offset = static_cast<std::ptrdiff_t>(patch.bytes.offset);
    // Each patch copies from the kept images, not from what an earlier patch replaced, so
    // overlapping patches can be undone in any order.
    std::copy_n(loaded.begin() + offset, patch.bytes.length, Image(patch.file).begin() + offset);
  }
}

// Needs no list of patches, but copies the full file; the game state is left as it is.
void KeptWorld::PutBack(DataFile file) { std::ranges::copy(loaded_->BytesOf(file), Image(file).begin()); }
