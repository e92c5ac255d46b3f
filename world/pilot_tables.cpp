#include "world/pilot_tables.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/random.h"
#include "world/air_group.h"
#include "world/air_group_lists.h"
#include "world/arrival_dates.h"
#include "world/campaign_state.h"
#include "world/dice.h"
#include "world/index_checks.h"
#include "world/leader.h"
#include "world/leaders.h"
#include "world/pilot_names.h"
#include "world/pilot_plane.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/roster_indexes.h"

int16_t gPilotNameUse[NATIONALITY_COUNT * 100];
int32_t gPilotPurgeDay;

namespace {

constexpr int32_t PURGE_ABOVE_COUNT = 15000;


// A free pilot record holds its free-list link in Pilot.leader. The last record of
// the list links to -1 rather than 0, so that a record on the list can be told from
// an empty record that never was on it: the recount and the purge delete empty
// records again, and pushing a listed record a second time would loop the list and
// hand one slot to two pilots.
constexpr int32_t FREE_LIST_END = -1;

bool IsOnPilotFreeList(const Pilot& p) { return p.fate == FATE_EMPTY && p.airGroup == 0 && p.leader != 0; }

int32_t TakePilotFreeHead() {
  int32_t id = gPilotFreeHead;
  if (!IsPilotId(id)) {
    gPilotFreeHead = 0;
    return 0;
  }
  int32_t link = gPilot[id].leader;
  gPilotFreeHead = link > 0 ? link : 0;
  gPilot[id].leader = 0;
  return id;
}

// Frees one pilot slot; true when a record was actually deleted.
bool DeletePilotRecord(int32_t id) {
  if (!IsPilotId(id)) return false;
  Pilot& p = gPilot[id];
  if (p.fate == FATE_EMPTY && p.airGroup >= 1) return false;
  if (IsOnPilotFreeList(p)) return false;
  // The group or command that names the pilot's leader record drops it too: a
  // dangling link would name whoever takes the freed leader slot next.
  if (p.leader > 0) ReleaseLeaderRecord(p.leader);
  SetPilotAirGroup(static_cast<int16_t>(id), 0);
  memset(&p, 0, sizeof(Pilot));
  p.leader = gPilotFreeHead > 0 ? gPilotFreeHead : FREE_LIST_END;
  gPilotFreeHead = id;
  while (gPilotCount > 0 && gPilot[gPilotCount - 1].fate == FATE_EMPTY) --gPilotCount;
  NotePilotChanged(id);
  return true;
}

void PurgePilots() {
  gPilotPurgeDay = gCampaignState.turn;
  // A full table asks again for every pilot wanted; the answer stays the same until a
  // pilot changes.
  if (IsPilotPurgeFruitless()) return;
  int deleted = 0;
  for (int threshold = 3; threshold < 5; ++threshold) {
    for (int32_t id = 1; id < gPilotCount && id < MAX_PILOTS; ++id) {
      const Pilot& p = gPilot[id];
      bool drop = p.fate > FATE_KILLED || (p.fate == FATE_KILLED && p.kills < threshold) || !IsAirGroupId(p.airGroup);
      if (drop && DeletePilotRecord(id)) ++deleted;
    }
    if (deleted >= 100) break;
  }
  NotePilotPurge(deleted);
}

}  // namespace

void WriteGeneratedName(int nationality, int32_t id, char* field, size_t fieldSize) {
  if (field == nullptr || fieldSize < 4) return;
  int n = (nationality >= 0 && nationality < NATIONALITY_COUNT) ? nationality : 0;
  int entry = 0;
  for (int tries = 1;; ++tries) {
    int k = static_cast<int>(gRandom.GetRandomBelow(SURNAMES_PER_NATIONALITY));
    entry = n * SURNAMES_PER_NATIONALITY + k;
    // Names given out often are taken only now and then, so the rosters vary.
    if (gPilotNameUse[entry] > 2 * tries && gRandom.GetRandomBelow(10) > 1) continue;
    char first = GetPilotSurname(n, k)[0];
    if (first < 'A' || first > 'Z') continue;
    break;
  }
  const char* surname = GetPilotSurname(n, entry % SURNAMES_PER_NATIONALITY);
  // The blank, initial and full stop take three places.
  size_t keep = std::min<size_t>(18, fieldSize - 3);
  size_t length = 0;
  while (length < keep && surname[length] != '\0' && surname[length] != '%') ++length;
  memset(field, 0, fieldSize);
  memcpy(field, surname, length);
  // The initials run A to W without Q.
  int letter = static_cast<int>(id % 23);
  if (letter < 0) letter += 23;
  if (letter == 16) letter = 17;
  field[length] = ' ';
  field[length + 1] = static_cast<char>('A' + letter);
  field[length + 2] = '.';
  ++gPilotNameUse[entry];
}

void NamePilot(int16_t airGroup, int32_t pilot) {
  if (!IsPilotId(pilot)) return;
  int nationality = (airGroup >= 0 && airGroup < MAX_AIR_GROUPS) ? gAirGroups[airGroup].nationality : 0;
  // The surname lists cover nationalities 0-18 only: a group with a code outside them
  // (a damaged database) gets names and nationality of list 0 instead of reading
  // past the table.
  if (nationality >= NATIONALITY_COUNT) nationality = 0;
  WriteGeneratedName(nationality, pilot, gPilot[pilot].name, sizeof(Pilot::name));
  gPilot[pilot].nationality = static_cast<uint8_t>(nationality);
}

int32_t FindFreePilotSlot() {
  if (gPilot == nullptr) return 0;
  int32_t id = TakePilotFreeHead();
  if (id == 0) {
    bool crowded = gPilotCount >= MAX_PILOTS ||
                   (gPilotCount > PURGE_ABOVE_COUNT && gCampaignState.turn != gPilotPurgeDay);
    if (crowded) {
      PurgePilots();
      id = TakePilotFreeHead();
    }
  }
  if (id == 0) {
    if (gPilotCount >= MAX_PILOTS) return 0;
    id = gPilotCount == 0 ? 1 : gPilotCount;
    ++gPilotCount;
  }
  if (id >= gPilotCount) gPilotCount = id + 1;
  return id;
}

int32_t CreatePilot(uint8_t side, int16_t airGroup, uint8_t baseExperience) {
  int32_t id = FindFreePilotSlot();
  if (id == 0) {
    ShowMessageBox(true, "out of pilot slots");
    return 0;
  }
  NamePilot(airGroup, id);
  Pilot& p = gPilot[id];
  if (IsAirGroupId(airGroup)) {
    AirGroup& group = gAirGroups[airGroup];
    ++group.pilotCount;
    p.serviceNationality = group.nationality;
    SetPilotAirGroup(static_cast<int16_t>(id), airGroup);
  }
  p.side = side;
  int experience = baseExperience == 0 ? 45 : baseExperience;
  experience -= static_cast<int>(RollRandom(10));
  experience += static_cast<int>(RollRandom(10));
  p.experience = static_cast<uint8_t>(std::clamp(experience, 0, 99));
  p.fatigue = static_cast<uint8_t>(10 + RollRandom(10));
  p.wound = 0;
  p.kills = 0;
  p.missions = 0;
  p.experiencePoints = 0;
  p.fatiguePoints = 0;
  p.fate = FATE_ON_DUTY;
  if (id >= gPilotCount) gPilotCount = id + 1;
  NotePilotChanged(id);
  return id;
}

void DeletePilot(int32_t pilot) { DeletePilotRecord(pilot); }

int32_t FindFreePlaneSlot() {
  if (gPlane == nullptr) return 0;
  int32_t id = 0;
  if (IsPlaneId(gPlaneFreeHead)) {
    id = gPlaneFreeHead;
    gPlaneFreeHead = gPlane[id].nextFree;
    gPlane[id].nextFree = 0;
  } else if (gPlaneCount < MAX_PLANES) {
    gPlaneFreeHead = 0;
    id = gPlaneCount == 0 ? 1 : gPlaneCount;
    ++gPlaneCount;
  } else {
    return 0;
  }
  if (id >= gPlaneCount) gPlaneCount = id + 1;
  return id;
}

int32_t CreatePlane(uint16_t aircraftType, uint8_t state, int16_t airGroup) {
  int32_t id = FindFreePlaneSlot();
  if (id == 0) return 0;
  Plane& plane = gPlane[id];
  plane.aircraftType = aircraftType;
  plane.state = state;
  NotePlaneChanged(id);
  plane.endurance = aircraftType < MAX_AIRCRAFT_TYPES ? gAircraftTypes[aircraftType].endurance : 0;
  plane.extraEndurance = 0;
  plane.damage = 0;
  if (airGroup >= 0 && airGroup < MAX_AIR_GROUPS) {
    const AirGroup& group = gAirGroups[airGroup];
    for (int slot = 0; slot < AIRCRAFT_SLOTS; ++slot) {
      plane.loadout[slot] = group.weaponDevices[slot];
      plane.loadoutCount[slot] = group.weaponCounts[slot];
      plane.loadoutMount[slot] = group.weaponMounts[slot];
    }
  }
  if (id >= gPlaneCount) gPlaneCount = id + 1;
  return id;
}

void DeletePlane(int32_t plane) {
  if (!IsPlaneId(plane) || gPlane[plane].state == 0) return;
  SetPlaneAirGroup(static_cast<int16_t>(plane), 0);
  memset(&gPlane[plane], 0, sizeof(Plane));
  NotePlaneChanged(plane);
  gPlane[plane].nextFree = static_cast<uint16_t>(gPlaneFreeHead > 0 ? gPlaneFreeHead : 0);
  gPlaneFreeHead = plane;
  while (gPlaneCount > 0 && gPlane[gPlaneCount - 1].state == 0) --gPlaneCount;
}

namespace {

// The planes an UnassignedPlanePass found in no group, ascending; none outside a pass.
std::vector<int32_t>* gUnassignedPlanes = nullptr;

bool IsUnassignedPlane(int32_t id) {
  if (id < 1 || id >= gPlaneCount || id >= MAX_PLANES) return false;
  const Plane& plane = gPlane[id];
  return plane.state != 0 && plane.airGroup < 1;
}

// Only live planes: a free slot below the mark holds type 0 and no group, and handing
// it out as an airframe would put a slot of the free list into a group.
int32_t ScanForUnassignedPlane(int32_t aircraftType) {
  for (int32_t id = 1; id < gPlaneCount && id < MAX_PLANES; ++id) {
    const Plane& plane = gPlane[id];
    if (plane.state != 0 && plane.aircraftType == aircraftType && plane.airGroup < 1) return id;
  }
  return -1;
}

}  // namespace

int32_t FindUnassignedPlane(int32_t aircraftType) {
  if (gPlane == nullptr) return -1;
  if (gUnassignedPlanes == nullptr) return ScanForUnassignedPlane(aircraftType);
  // Planes taken into a group or deleted since the pass began leave the list for good.
  std::erase_if(*gUnassignedPlanes, [](int32_t id) { return !IsUnassignedPlane(id); });
  int32_t found = -1;
  for (int32_t id : *gUnassignedPlanes) {
    if (gPlane[id].aircraftType == aircraftType) {
      found = id;
      break;
    }
  }
  if (IndexChecksEnabled() && ScanForUnassignedPlane(aircraftType) != found) {
    FailIndexCheck("UnassignedPlanePass", "FindUnassignedPlane", aircraftType);
  }
  return found;
}

UnassignedPlanePass::UnassignedPlanePass() {
  if (gUnassignedPlanes != nullptr || gPlane == nullptr) return;
  owner_ = true;
  gUnassignedPlanes = new std::vector<int32_t>;
  for (int32_t id = 1; id < gPlaneCount && id < MAX_PLANES; ++id) {
    if (IsUnassignedPlane(id)) gUnassignedPlanes->push_back(id);
  }
}

UnassignedPlanePass::~UnassignedPlanePass() {
  if (!owner_) return;
  delete gUnassignedPlanes;
  gUnassignedPlanes = nullptr;
}

namespace {

// What the recount does with one pilot: deletes it, or gives the group it counts in
// (0 for none).
int16_t SettlePilot(int32_t id, int32_t threshold) {
  const Pilot& p = gPilot[id];
  if (p.fate == FATE_EMPTY || p.fate > FATE_KILLED || !IsAirGroupId(p.airGroup)) {
    DeletePilotRecord(id);
  } else if (p.fate == FATE_ON_DUTY) {
    return p.airGroup;
  } else if (p.kills < threshold) {
    DeletePilotRecord(id);
  }
  return 0;
}

// The recount's memo, kept while a PilotCountPass is open. After a recount every
// pilot below the high-water mark is settled: the recount would neither delete it
// nor count it elsewhere until its fate, group or record changes (kills only grow),
// or the threshold moves. So the next one settles only the pilots noted since, in
// ascending order as the scan meets them, and the counts of the others stand.
struct PilotCountMemo {
  std::vector<int16_t> countedGroup;  // per pilot: the group it counts in, 0 none
  std::vector<uint8_t> queued;
  std::vector<int32_t> changed;
  std::vector<int32_t> tallies;  // per group: its on-duty pilots
  int32_t pilotCount = 0;        // gPilotCount after the last recount
  int32_t threshold = 0;
  bool built = false;
};

PilotCountMemo* gPilotCountMemo = nullptr;

int32_t PilotKeepThreshold() { return (gPilotCount - 8000) / 2000; }

void ScanAllPilots(int32_t threshold, PilotCountMemo* memo) {
  for (AirGroup& group : gAirGroups) group.pilotCount = 0;
  for (int32_t id = 0; id < gPilotCount && id < MAX_PILOTS; ++id) {
    const int16_t group = SettlePilot(id, threshold);
    if (group != 0) ++gAirGroups[group].pilotCount;
    if (memo != nullptr) memo->countedGroup[id] = group;
  }
}

void RecountFromMemo(PilotCountMemo& memo, int32_t threshold) {
  const int32_t count = std::min(gPilotCount, MAX_PILOTS);
  for (int32_t id = std::min(count, memo.pilotCount); id < std::max(count, memo.pilotCount); ++id) {
    NotePilotCountChanged(id);
  }
  std::vector<int32_t> settle;
  settle.swap(memo.changed);
  std::sort(settle.begin(), settle.end());
  for (const int32_t id : settle) {
    memo.queued[id] = 0;
    int16_t& group = memo.countedGroup[id];
    if (group != 0) --memo.tallies[group];
    group = 0;
    // The scan stops at the high-water mark, which a deletion may lower.
    if (id < gPilotCount) group = SettlePilot(id, threshold);
    if (group != 0) ++memo.tallies[group];
  }
  // The deletions above noted their own pilots, which are settled as empty records.
  for (const int32_t id : memo.changed) memo.queued[id] = 0;
  memo.changed.clear();
  memo.pilotCount = std::min(gPilotCount, MAX_PILOTS);
  gAirGroups[0].pilotCount = 0;
  for (int32_t group = 1; group < MAX_AIR_GROUPS; ++group) {
    gAirGroups[group].pilotCount = static_cast<int16_t>(memo.tallies[group]);
  }
}

// With the checks on: a scan now would delete no pilot and count as the memo did.
void CheckRecountFromMemo(int32_t threshold) {
  std::vector<int32_t> counts(MAX_AIR_GROUPS, 0);
  for (int32_t id = 0; id < gPilotCount && id < MAX_PILOTS; ++id) {
    const Pilot& p = gPilot[id];
    const bool drop = p.fate == FATE_EMPTY || p.fate > FATE_KILLED || !IsAirGroupId(p.airGroup) ||
                      (p.fate != FATE_ON_DUTY && p.kills < threshold);
    const bool kept = !IsPilotId(id) || (p.fate == FATE_EMPTY && p.airGroup >= 1) || IsOnPilotFreeList(p);
    if (drop && !kept) FailIndexCheck("PilotCountPass", "pilot the recount would delete", id);
    if (!drop && p.fate == FATE_ON_DUTY) ++counts[p.airGroup];
  }
  for (int32_t group = 0; group < MAX_AIR_GROUPS; ++group) {
    if (gAirGroups[group].pilotCount != static_cast<int16_t>(counts[group])) {
      FailIndexCheck("PilotCountPass", "RecountAirGroupPilots", group);
    }
  }
}

}  // namespace

void RecountAirGroupPilots() {
  if (gPilot == nullptr) return;
  const int32_t threshold = PilotKeepThreshold();
  PilotCountMemo* memo = gPilotCountMemo;
  if (memo != nullptr && memo->built && memo->threshold == threshold) {
    RecountFromMemo(*memo, threshold);
    if (IndexChecksEnabled()) CheckRecountFromMemo(threshold);
    return;
  }
  if (memo == nullptr) {
    ScanAllPilots(threshold, nullptr);
    return;
  }
  memo->countedGroup.assign(MAX_PILOTS, 0);
  memo->queued.assign(MAX_PILOTS, 0);
  memo->changed.clear();
  memo->built = false;  // the scan's deletions are not notes
  ScanAllPilots(threshold, memo);
  memo->tallies.assign(MAX_AIR_GROUPS, 0);
  for (int32_t id = 0; id < MAX_PILOTS; ++id) {
    // A pilot counted early in the scan may be left above a lowered high-water mark.
    if (id >= gPilotCount) memo->countedGroup[id] = 0;
    if (memo->countedGroup[id] != 0) ++memo->tallies[memo->countedGroup[id]];
  }
  memo->pilotCount = std::min(gPilotCount, MAX_PILOTS);
  memo->threshold = threshold;
  memo->built = true;
}

PilotCountPass::PilotCountPass() {
  if (gPilotCountMemo != nullptr) return;
  owner_ = true;
  gPilotCountMemo = new PilotCountMemo;
}

PilotCountPass::~PilotCountPass() {
  if (!owner_) return;
  delete gPilotCountMemo;
  gPilotCountMemo = nullptr;
}

void NotePilotCountChanged(int32_t pilot) {
  PilotCountMemo* memo = gPilotCountMemo;
  if (memo == nullptr || !memo->built || pilot < 0 || pilot >= MAX_PILOTS || memo->queued[pilot] != 0) return;
  memo->queued[pilot] = 1;
  memo->changed.push_back(pilot);
}

void SyncPilotRanks() {
  if (gPilot == nullptr) return;
  for (int32_t id = 1; id < gPilotCount && id < MAX_PILOTS; ++id) SyncPilotRank(id);
}

void SyncPilotRank(int32_t pilot) {
  if (gPilot == nullptr || pilot < 1 || pilot >= MAX_PILOTS) return;
  const int32_t leader = gPilot[pilot].leader;
  // Most ranks already agree: writing only the others leaves the rest of the large
  // table untouched.
  if (leader > 0 && leader < MAX_LEADERS && gPilot[pilot].rank != gLeaders[leader].rank) {
    gPilot[pilot].rank = gLeaders[leader].rank;
  }
}

void ConvertPilotArrival(int32_t pilot) {
  if (!IsPilotId(pilot)) return;
  int32_t& arrival = gPilot[pilot].availableTurn;
  if (arrival < 1 || arrival == NO_ARRIVAL) return;
  // The other records' rule, without their random spread.
  arrival = DaysFromCampaignStart(arrival);
}

int16_t GetPilotKills(int32_t pilot) { return IsPilotId(pilot) ? gPilot[pilot].kills : 0; }

int16_t GetPilotMissions(int32_t pilot) { return IsPilotId(pilot) ? gPilot[pilot].missions : 0; }
