#include "world/roster_indexes.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "engine/fatal_error.h"
#include "world/air_group.h"
#include "world/index_checks.h"
#include "world/leader.h"
#include "world/pilot_plane.h"
#include "world/pilot_tables.h"
#include "world/record_ids.h"

namespace {

constexpr int NO_NATIONALITY = -1;
constexpr int NATIONALITY_KEYS = 256;  // every value of AirGroup.nationality

// The conditions, shared by the scans and the indexes.

bool IsLivePilot(const Pilot& p) { return p.fate != FATE_EMPTY; }

// The nationality of the reserve pilot's group; NO_NATIONALITY for a pilot not in
// reserve.
int ReserveNationality(const Pilot& p) {
  if (p.plane >= 1 || p.availableTurn < 1 || p.wound >= 20 || p.fate != FATE_ON_DUTY) return NO_NATIONALITY;
  return IsAirGroupId(p.airGroup) ? gAirGroups[p.airGroup].nationality : NO_NATIONALITY;
}

bool IsReserveLeader(const Leader& leader) {
  return leader.arrivalTurn == 0 && leader.airGroupId == 0 && leader.shipId == 0 && leader.locationId < 0 &&
         HasCapitalName(leader.name);
}

int32_t PilotScanEnd() { return std::min(gPilotCount, MAX_PILOTS); }

// The scans: the answers without an index.

int32_t ScanLivePilots() {
  int32_t live = 0;
  for (int32_t id = 1; id < PilotScanEnd(); ++id) {
    if (IsLivePilot(gPilot[id])) ++live;
  }
  return live;
}

int32_t ScanReservePilot(int nationality) {
  int32_t found = 0;
  for (int32_t id = 1; id < PilotScanEnd(); ++id) {
    if (ReserveNationality(gPilot[id]) == nationality) found = id;
  }
  return found;
}

int32_t ScanFreeLeaderSlot(int32_t from) {
  for (int32_t id = from; id < MAX_LEADERS; ++id) {
    if (IsFreeLeaderSlot(gLeaders[id])) return id;
  }
  return 0;
}

bool FitsReuse(int32_t id, int32_t nationality, int32_t rank) {
  const Leader& leader = gLeaders[id];
  return IsReserveLeader(leader) && leader.rank == rank && leader.nationality == nationality;
}

int32_t ScanReusableLeader(int32_t nationality, int32_t rank) {
  for (int32_t id = 1; id < MAX_LEADERS; ++id) {
    if (FitsReuse(id, nationality, rank)) return id;
  }
  return 0;
}

// Puts the id into the ascending list unless it is there already.
void InsertSorted(std::vector<int32_t>& ids, int32_t id) {
  auto at = std::lower_bound(ids.begin(), ids.end(), id);
  if (at == ids.end() || *at != id) ids.insert(at, id);
}

struct RosterIndexes {
  int openPasses = 0;

  // Pilots, as last filed: whether live, and the nationality each is in reserve for.
  bool pilotsStale = true;
  int32_t livePilots = 0;
  std::vector<uint8_t> pilotLive;
  std::vector<int16_t> pilotReserveKey;
  // Reserve pilots by nationality, ascending. A pilot filed elsewhere since may still
  // stand in a list: the query drops such entries when it meets them.
  std::array<std::vector<int32_t>, NATIONALITY_KEYS> reservePilots;
  // A purge deleted nothing and no pilot has changed since. In checked builds the
  // purge runs all the same and the claim is held until its result is known.
  bool purgeFruitless = false;
  bool purgeClaimedFruitless = false;

  // Leaders: no slot below the floor is free.
  bool leadersStale = true;
  int32_t freeLeaderFloor = 1;
  // Leaders whose location link was negative at some time in the pass, ascending: the
  // query checks the whole reserve condition of each.
  std::vector<int32_t> reserveLeaders;

  void FilePilot(int32_t id) {
    const Pilot& p = gPilot[id];
    uint8_t live = IsLivePilot(p) ? 1 : 0;
    livePilots += live - pilotLive[id];
    pilotLive[id] = live;
    int key = ReserveNationality(p);
    if (key == pilotReserveKey[id]) return;
    pilotReserveKey[id] = static_cast<int16_t>(key);
    if (key != NO_NATIONALITY) InsertSorted(reservePilots[key], id);
  }

  void BuildPilots() {
    pilotsStale = false;
    livePilots = 0;
    pilotLive.assign(MAX_PILOTS, 0);
    pilotReserveKey.assign(MAX_PILOTS, NO_NATIONALITY);
    for (auto& ids : reservePilots) ids.clear();
    if (gPilot == nullptr) return;
    // Ascending ids go to the back of their lists.
    for (int32_t id = 1; id < PilotScanEnd(); ++id) FilePilot(id);
  }

  void BuildLeaders() {
    leadersStale = false;
    freeLeaderFloor = 1;
    reserveLeaders.clear();
    for (int32_t id = 1; id < MAX_LEADERS; ++id) {
      if (gLeaders[id].locationId < 0) reserveLeaders.push_back(id);
    }
  }

  // Each table is indexed on its first use in the pass: a pass that asks nothing of a
  // table pays nothing for it.
  void PreparePilots() {
    if (pilotsStale) BuildPilots();
  }
  void PrepareLeaders() {
    if (leadersStale) BuildLeaders();
  }
};

RosterIndexes& Indexes() {
  static RosterIndexes indexes;
  return indexes;
}

bool IsOpen() { return Indexes().openPasses > 0; }

// Stops on an index that disagrees with its scan: the fault is a change no one noted.
template <typename T>
T Checked(T fromIndex, T fromScan, const char* what) {
  if (fromIndex != fromScan) {
    char text[160];
    std::snprintf(text, sizeof text, "%s index answered %ld, the table %ld", what, static_cast<long>(fromIndex),
                  static_cast<long>(fromScan));
    FatalError(text);
  }
  return fromIndex;
}

}  // namespace

RosterIndexPass::RosterIndexPass() {
  RosterIndexes& indexes = Indexes();
  if (indexes.openPasses++ > 0) return;
  indexes.pilotsStale = true;
  indexes.leadersStale = true;
  indexes.purgeFruitless = false;
}

RosterIndexPass::~RosterIndexPass() { --Indexes().openPasses; }

int32_t CountLivePilots() {
  if (gPilot == nullptr) return 0;
  if (!IsOpen()) return ScanLivePilots();
  RosterIndexes& indexes = Indexes();
  indexes.PreparePilots();
  if (IndexChecksEnabled()) return Checked(indexes.livePilots, ScanLivePilots(), "live pilot");
  return indexes.livePilots;
}

int32_t FindReservePilotOfNationality(int nationality) {
  if (gPilot == nullptr || nationality < 0 || nationality >= NATIONALITY_KEYS) return 0;
  if (!IsOpen()) return ScanReservePilot(nationality);
  RosterIndexes& indexes = Indexes();
  indexes.PreparePilots();
  std::vector<int32_t>& ids = indexes.reservePilots[nationality];
  while (!ids.empty() && indexes.pilotReserveKey[ids.back()] != nationality) ids.pop_back();
  int32_t found = ids.empty() ? 0 : ids.back();
  if (IndexChecksEnabled()) return Checked(found, ScanReservePilot(nationality), "reserve pilot");
  return found;
}

int32_t FindLowestFreeLeaderSlot() {
  if (!IsOpen()) return ScanFreeLeaderSlot(1);
  RosterIndexes& indexes = Indexes();
  indexes.PrepareLeaders();
  // The slot found stays free until its caller names it, so the floor stays on it.
  int32_t found = ScanFreeLeaderSlot(indexes.freeLeaderFloor);
  indexes.freeLeaderFloor = found != 0 ? found : MAX_LEADERS;
  if (IndexChecksEnabled()) return Checked(found, ScanFreeLeaderSlot(1), "free leader slot");
  return found;
}

int32_t FindReusableLeader(int32_t nationality, int32_t rank) {
  if (!IsOpen()) return ScanReusableLeader(nationality, rank);
  RosterIndexes& indexes = Indexes();
  indexes.PrepareLeaders();
  int32_t found = 0;
  for (int32_t id : indexes.reserveLeaders) {
    if (FitsReuse(id, nationality, rank)) {
      found = id;
      break;
    }
  }
  if (IndexChecksEnabled()) return Checked(found, ScanReusableLeader(nationality, rank), "reserve leader");
  return found;
}

bool IsPilotPurgeFruitless() {
  if (!IsOpen()) return false;
  RosterIndexes& indexes = Indexes();
  if (IndexChecksEnabled()) {
    indexes.purgeClaimedFruitless = indexes.purgeFruitless;
    return false;
  }
  return indexes.purgeFruitless;
}

void NotePilotPurge(int32_t deleted) {
  if (!IsOpen()) return;
  RosterIndexes& indexes = Indexes();
  if (IndexChecksEnabled()) {
    if (indexes.purgeClaimedFruitless) Checked<int32_t>(0, deleted, "fruitless pilot purge");
    indexes.purgeClaimedFruitless = false;
  }
  indexes.purgeFruitless = deleted == 0;
}

void NotePilotChanged(int32_t pilot) {
  NotePilotCountChanged(pilot);
  if (!IsOpen() || !IsPilotId(pilot)) return;
  RosterIndexes& indexes = Indexes();
  indexes.purgeFruitless = false;
  if (!indexes.pilotsStale) indexes.FilePilot(pilot);
}

void NoteAirGroupNationalityChanged(int16_t airGroup) {
  // Rare enough that the next question files every pilot anew.
  if (IsOpen() && IsAirGroupId(airGroup)) Indexes().pilotsStale = true;
}

void NoteLeaderChanged(int32_t leader) {
  if (!IsOpen() || !IsLeaderId(leader)) return;
  RosterIndexes& indexes = Indexes();
  if (indexes.leadersStale) return;
  const Leader& row = gLeaders[leader];
  if (leader < indexes.freeLeaderFloor && IsFreeLeaderSlot(row)) indexes.freeLeaderFloor = leader;
  if (row.locationId < 0) InsertSorted(indexes.reserveLeaders, leader);
}
