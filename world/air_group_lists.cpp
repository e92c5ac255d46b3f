#include "world/air_group_lists.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <vector>

#include "world/air_group.h"
#include "world/air_group_limits.h"
#include "world/air_group_replacements.h"
#include "world/index_checks.h"
#include "world/pilot_experience.h"
#include "world/pilot_plane.h"
#include "world/pilot_tables.h"
#include "world/record_ids.h"
#include "world/roster_indexes.h"

namespace {

// The plane and pilot chains work alike: a 16-bit link in the record, the record's
// group, and the chain head in the group.
template <typename Record, uint16_t Record::*Link, int16_t Record::*Group, uint16_t AirGroup::*Head>
void MoveToGroup(Record* table, int32_t id, int16_t airGroup) {
  constexpr int32_t tableSize = 30000;
  if (table == nullptr || id < 1 || id >= tableSize || airGroup >= MAX_AIR_GROUPS) return;
  if (airGroup < 0) airGroup = 0;
  Record& record = table[id];
  if (record.*Group == airGroup) return;

  int16_t old = record.*Group;
  if (IsAirGroupId(old)) {
    uint16_t& head = gAirGroups[old].*Head;
    if (head == id) {
      head = record.*Link;
    } else {
      // A chain from a damaged save may loop; no chain is longer than the table.
      int32_t current = head;
      for (int32_t steps = 0; current > 0 && current < tableSize && steps < tableSize; ++steps) {
        if (table[current].*Link == id) {
          table[current].*Link = record.*Link;
          break;
        }
        current = table[current].*Link;
      }
    }
  }

  if (airGroup > 0) {
    uint16_t& head = gAirGroups[airGroup].*Head;
    record.*Link = head;
    head = static_cast<uint16_t>(id);
  } else {
    record.*Link = 0;
  }
  record.*Group = airGroup;
}

template <typename Record, uint16_t Record::*Link>
int32_t ListChain(const Record* table, uint16_t head, int32_t* out, int32_t capacity) {
  constexpr int32_t tableSize = 30000;
  if (table == nullptr || out == nullptr) return 0;
  int32_t count = 0;
  int32_t id = head;
  while (count < tableSize && count < capacity && id > 0 && id < tableSize) {
    out[count++] = id;
    id = table[id].*Link;
  }
  return count;
}

// The eleven counter bytes of a group, cleared before a recount: the ready,
// reserve, repair, flying and total counters and the bytes between them.
constexpr size_t PLANE_COUNTER_FIRST = 108;
constexpr size_t PLANE_COUNTER_BYTES = 11;
static_assert(offsetof(AirGroup, flyingCount) > PLANE_COUNTER_FIRST);
static_assert(offsetof(AirGroup, totalCount) == PLANE_COUNTER_FIRST + PLANE_COUNTER_BYTES - 1);

void ClearPlaneCounters(AirGroup& group) {
  memset(reinterpret_cast<uint8_t*>(&group) + PLANE_COUNTER_FIRST, 0, PLANE_COUNTER_BYTES);
}

// Which counter a plane in the state adds to (besides the total); -1 for none.
enum PlaneCounter : int8_t { COUNTS_NOTHING = -1, COUNTS_FLYING, COUNTS_READY, COUNTS_RESERVE, COUNTS_DAMAGED };

PlaneCounter CounterOfState(uint8_t state) {
  switch (state) {
    case 1:
    case 4:
      return COUNTS_DAMAGED;
    case 2:
      return COUNTS_RESERVE;
    case 5:
    case 6:
    case 7:
    case 8:
    case 10:
      return COUNTS_READY;
    case 9:
      return COUNTS_FLYING;
    default:
      return COUNTS_NOTHING;
  }
}

uint8_t& CounterField(AirGroup& group, PlaneCounter counter) {
  switch (counter) {
    case COUNTS_FLYING:
      return group.flyingCount;
    case COUNTS_READY:
      return group.readyCount;
    case COUNTS_RESERVE:
      return group.reserveCount;
    default:
      return group.damagedCount;
  }
}

void CountPlane(int32_t id) {
  Plane& plane = gPlane[id];
  if (plane.state == PLANE_FREE) {
    SetPlaneAirGroup(id, 0);
    return;
  }
  const PlaneCounter counter = CounterOfState(plane.state);
  if (counter == COUNTS_NOTHING) return;
  AirGroup& group = gAirGroups[plane.airGroup];
  ++CounterField(group, counter);
  ++group.totalCount;
}

bool CountedInFullRecount(const Plane& plane) {
  return IsAirGroupId(plane.airGroup) && gAirGroups[plane.airGroup].planesCreated != 0;
}

void ScanAllPlanes() {
  for (int32_t id = 1; id < gPlaneCount && id < MAX_PLANES; ++id) {
    if (CountedInFullRecount(gPlane[id])) CountPlane(id);
  }
}

// The full recount's memo, kept while a PlaneCountPass is open: the group and state
// each plane was last counted with, and per group the counters those planes add up
// to (modulo 256, as the byte counters hold them), whether or not the group's
// planes are created yet. A recount then settles only the planes noted since.
struct PlaneCountMemo {
  static constexpr int TALLIES = 5;  // the four counters and the total
  std::vector<int16_t> countedGroup;  // 0: the plane counts in no group
  std::vector<uint8_t> countedState;
  std::vector<uint8_t> queued;
  std::vector<int32_t> changed;
  std::vector<std::array<uint8_t, TALLIES>> tallies;
  // Free planes still in a group, which the recount takes out once the group's
  // planes are created; may hold stale or repeated ids.
  std::vector<int32_t> freeInGroup;
  int32_t planeCount = 0;
  bool built = false;
};

PlaneCountMemo* gPlaneCountMemo = nullptr;

void AddCounted(PlaneCountMemo& memo, int32_t id, int sign) {
  const int16_t group = memo.countedGroup[id];
  if (group == 0) return;
  const uint8_t state = memo.countedState[id];
  if (state == PLANE_FREE) {
    if (sign > 0) memo.freeInGroup.push_back(id);
    return;
  }
  const PlaneCounter counter = CounterOfState(state);
  if (counter == COUNTS_NOTHING) return;
  auto& tally = memo.tallies[group];
  tally[counter] = static_cast<uint8_t>(tally[counter] + sign);
  tally[PlaneCountMemo::TALLIES - 1] = static_cast<uint8_t>(tally[PlaneCountMemo::TALLIES - 1] + sign);
}

void TakeLiveState(PlaneCountMemo& memo, int32_t id) {
  const Plane& plane = gPlane[id];
  const bool counts = id < memo.planeCount && IsAirGroupId(plane.airGroup);
  memo.countedGroup[id] = counts ? plane.airGroup : 0;
  memo.countedState[id] = plane.state;
  AddCounted(memo, id, 1);
}

void BuildPlaneCountMemo(PlaneCountMemo& memo) {
  memo.countedGroup.assign(MAX_PLANES, 0);
  memo.countedState.assign(MAX_PLANES, 0);
  memo.queued.assign(MAX_PLANES, 0);
  memo.changed.clear();
  memo.tallies.assign(MAX_AIR_GROUPS, {});
  memo.freeInGroup.clear();
  memo.planeCount = std::min(gPlaneCount, MAX_PLANES);
  for (int32_t id = 1; id < memo.planeCount; ++id) TakeLiveState(memo, id);
  memo.built = true;
}

void SettleNotedPlanes(PlaneCountMemo& memo) {
  const int32_t planeCount = std::min(gPlaneCount, MAX_PLANES);
  if (planeCount != memo.planeCount) {
    // The planes between the old and the new high-water mark join or leave the count.
    for (int32_t id = std::max(1, std::min(planeCount, memo.planeCount)); id < std::max(planeCount, memo.planeCount);
         ++id) {
      NotePlaneChanged(id);
    }
    memo.planeCount = planeCount;
  }
  for (int32_t id : memo.changed) {
    memo.queued[id] = 0;
    AddCounted(memo, id, -1);
    TakeLiveState(memo, id);
  }
  memo.changed.clear();
}

// The full recount from the memo: the same counters, and the same free planes taken
// out of their groups, as ScanAllPlanes after clearing the counters.
void RecountFromMemo(PlaneCountMemo& memo) {
  SettleNotedPlanes(memo);
  for (int32_t group = 0; group < MAX_AIR_GROUPS; ++group) {
    AirGroup& row = gAirGroups[group];
    if (row.planesCreated == 0) continue;
    ClearPlaneCounters(row);
    if (group == 0) continue;
    const auto& tally = memo.tallies[group];
    for (int counter = COUNTS_FLYING; counter <= COUNTS_DAMAGED; ++counter) {
      CounterField(row, static_cast<PlaneCounter>(counter)) = tally[counter];
    }
    row.totalCount = tally[PlaneCountMemo::TALLIES - 1];
  }
  if (memo.freeInGroup.empty()) return;
  std::vector<int32_t> free;
  free.swap(memo.freeInGroup);
  std::sort(free.begin(), free.end());
  free.erase(std::unique(free.begin(), free.end()), free.end());
  for (int32_t id : free) {
    if (memo.countedGroup[id] == 0 || memo.countedState[id] != PLANE_FREE || memo.queued[id] != 0) continue;
    if (gAirGroups[memo.countedGroup[id]].planesCreated != 0) {
      SetPlaneAirGroup(id, 0);
    } else {
      memo.freeInGroup.push_back(id);
    }
  }
  SettleNotedPlanes(memo);
}

// With the checks on: the counters and groups a scan would leave.
void CheckRecountFromMemo() {
  std::vector<std::array<uint8_t, PlaneCountMemo::TALLIES>> expected(MAX_AIR_GROUPS);
  for (int32_t id = 1; id < gPlaneCount && id < MAX_PLANES; ++id) {
    const Plane& plane = gPlane[id];
    if (!CountedInFullRecount(plane)) continue;
    if (plane.state == PLANE_FREE) FailIndexCheck("PlaneCountPass", "free plane left in a group", id);
    const PlaneCounter counter = CounterOfState(plane.state);
    if (counter == COUNTS_NOTHING) continue;
    ++expected[plane.airGroup][counter];
    ++expected[plane.airGroup][PlaneCountMemo::TALLIES - 1];
  }
  for (int32_t group = 0; group < MAX_AIR_GROUPS; ++group) {
    AirGroup& row = gAirGroups[group];
    if (row.planesCreated == 0) continue;
    AirGroup want = row;
    ClearPlaneCounters(want);
    for (int counter = COUNTS_FLYING; counter <= COUNTS_DAMAGED; ++counter) {
      CounterField(want, static_cast<PlaneCounter>(counter)) = expected[group][counter];
    }
    want.totalCount = expected[group][PlaneCountMemo::TALLIES - 1];
    if (memcmp(&want, &row, sizeof(AirGroup)) != 0) FailIndexCheck("PlaneCountPass", "CountAirGroupPlanes", group);
  }
}

bool IsServingPilot(const Pilot& p) { return p.fate == FATE_ON_DUTY && p.availableTurn == 0; }

// Sums a field over the group's serving on-duty pilots; false when there are none.
template <typename Field>
bool AverageOverServingPilots(int16_t airGroup, Field field, int16_t* average) {
  if (!IsAirGroupId(airGroup) || gPilot == nullptr) return false;
  int32_t sum = 0;
  int32_t count = 0;
  int32_t id = gAirGroups[airGroup].firstPilot;
  for (int32_t steps = 0; id > 0 && id < MAX_PILOTS && steps < MAX_PILOTS; ++steps) {
    const Pilot& p = gPilot[id];
    if (IsServingPilot(p)) {
      sum += field(p);
      ++count;
    }
    id = p.nextPilot;
  }
  if (count == 0) return false;
  *average = static_cast<int16_t>(sum / count);
  return true;
}

// The pilot choice shared by ReassignPlanePilot (by score) and RotatePlanePilot (by
// fewest missions).
void ChoosePlanePilot(int16_t airGroup, int32_t planeId, bool byScore) {
  if (!IsAirGroupId(airGroup) || !IsPlaneId(planeId) || gPilot == nullptr) return;
  Plane& plane = gPlane[planeId];
  AirGroup& group = gAirGroups[airGroup];

  int32_t oldPilot = IsPilotId(plane.pilot) ? plane.pilot : 0;
  if (byScore && oldPilot != 0) {
    gPilot[oldPilot].plane = 0;
    NotePilotChanged(oldPilot);
    plane.pilot = 0;
  }
  // The old pilot is the provisional choice, so a plane nobody else can fly keeps him.
  int32_t choice = oldPilot;
  int32_t choiceScore = 0;

  int32_t pilots[AIR_GROUP_LIST_CAPACITY];
  int32_t count = ListAirGroupPilots(airGroup, pilots, AIR_GROUP_LIST_CAPACITY);
  group.pilotCount = static_cast<int16_t>(count);

  for (int pass = 1; pass <= 2; ++pass) {
    if (pass == 2 && choice >= 1) break;
    for (int32_t i = 0; i < count; ++i) {
      int32_t id = pilots[i];
      Pilot& p = gPilot[id];
      if (p.plane >= 1) {
        bool stale = p.plane == planeId || !IsPlaneId(p.plane) || gPlane[p.plane].pilot != id ||
                     gPlane[p.plane].state < PLANE_READY;
        if (stale) {
          p.plane = 0;
          NotePilotChanged(id);
        }
      }
      if (p.availableTurn > 1) {
        // Not yet available: not on duty. Counted off once, not again in pass 2: a
        // second count-off would leave the group short of pilots it has.
        if (pass == 1) --group.pilotCount;
        continue;
      }
      bool admitted = p.availableTurn == 0 || (pass == 2 && p.availableTurn == 1);
      if (p.airGroup != airGroup || p.plane >= 1 || !admitted || p.fate != FATE_ON_DUTY) continue;
      if (byScore) {
        int32_t score = GetPilotEffectiveSkill(id) / (p.fatigue / 10 + 1) + 1;
        bool better = choice < 1 || score > choiceScore ||
                      (score == choiceScore && p.missions < gPilot[choice].missions);
        if (better) {
          choice = id;
          choiceScore = score;
        }
      } else if (choice < 1 || p.missions < gPilot[choice].missions) {
        choice = id;
      }
    }
  }

  if (choice < 1) {
    bool wantsPilot = (airGroup < FIRST_FREE_GROUP_ID && group.pilotCount < GetAirGroupMaxPlanes(airGroup) + 3) ||
                      (airGroup >= FIRST_FREE_GROUP_ID && group.pilotCount < group.readyCount);
    if (wantsPilot) choice = FillAirGroupPilots(airGroup);
  }
  if (!IsPilotId(choice)) return;
  // The old pilot let go of the plane above only when he is in the group's list; one
  // who is not (a pilot of another group) must not keep a link to a plane now flown
  // by another.
  if (!byScore && oldPilot != 0 && oldPilot != choice && gPilot[oldPilot].plane == planeId) {
    gPilot[oldPilot].plane = 0;
    NotePilotChanged(oldPilot);
  }
  plane.pilot = choice;
  gPilot[choice].plane = planeId;
  NotePilotChanged(choice);
}

}  // namespace

void SetPlaneAirGroup(int32_t plane, int16_t airGroup) {
  MoveToGroup<Plane, &Plane::nextPlane, &Plane::airGroup, &AirGroup::firstPlane>(gPlane, plane, airGroup);
  NotePlaneChanged(plane);
}

void SetPilotAirGroup(int32_t pilot, int16_t airGroup) {
  MoveToGroup<Pilot, &Pilot::nextPilot, &Pilot::airGroup, &AirGroup::firstPilot>(gPilot, pilot, airGroup);
  NotePilotChanged(pilot);
}

int32_t ListAirGroupPlanes(int16_t airGroup, int32_t* out, int32_t capacity) {
  if (!IsAirGroupId(airGroup)) return 0;
  return ListChain<Plane, &Plane::nextPlane>(gPlane, gAirGroups[airGroup].firstPlane, out, capacity);
}

int32_t ListAirGroupPilots(int16_t airGroup, int32_t* out, int32_t capacity) {
  if (!IsAirGroupId(airGroup)) return 0;
  return ListChain<Pilot, &Pilot::nextPilot>(gPilot, gAirGroups[airGroup].firstPilot, out, capacity);
}

void CountAirGroupPlanes(int16_t airGroup) {
  if (airGroup >= MAX_AIR_GROUPS) return;
  PlaneCountMemo* memo = airGroup < 0 && gPlane != nullptr ? gPlaneCountMemo : nullptr;
  if (memo != nullptr && memo->built) {
    RecountFromMemo(*memo);
    if (IndexChecksEnabled()) CheckRecountFromMemo();
    return;
  }
  if (airGroup > 0) {
    AirGroup& group = gAirGroups[airGroup];
    if (group.planesCreated == 0) ReplenishAirGroup(airGroup);
    if (group.planesCreated != 0) ClearPlaneCounters(group);
  } else {
    for (AirGroup& group : gAirGroups) {
      if (group.planesCreated != 0) ClearPlaneCounters(group);
    }
  }
  if (gPlane == nullptr) return;

  if (airGroup > 0) {
    int32_t id = gAirGroups[airGroup].firstPlane;
    for (int32_t steps = 0; id > 0 && id < MAX_PLANES && steps < MAX_PLANES; ++steps) {
      int32_t next = gPlane[id].nextPlane;  // a free plane leaves the chain below
      const Plane& plane = gPlane[id];
      if (plane.airGroup == airGroup && CountedInFullRecount(plane)) CountPlane(id);
      id = next;
    }
  } else if (airGroup < 0) {
    ScanAllPlanes();
    if (memo != nullptr) BuildPlaneCountMemo(*memo);
  }
}

PlaneCountPass::PlaneCountPass() {
  if (gPlaneCountMemo != nullptr) return;
  owner_ = true;
  gPlaneCountMemo = new PlaneCountMemo;
}

PlaneCountPass::~PlaneCountPass() {
  if (!owner_) return;
  delete gPlaneCountMemo;
  gPlaneCountMemo = nullptr;
}

void NotePlaneChanged(int32_t plane) {
  PlaneCountMemo* memo = gPlaneCountMemo;
  if (memo == nullptr || !memo->built || plane < 1 || plane >= MAX_PLANES || memo->queued[plane] != 0) return;
  memo->queued[plane] = 1;
  memo->changed.push_back(plane);
}

int16_t GetAirGroupAvgFatigue(int16_t airGroup) {
  int16_t average = 0;
  if (!AverageOverServingPilots(airGroup, [](const Pilot& p) { return p.fatigue; }, &average)) return 0;
  return average;
}

int16_t GetAirGroupAvgExperience(int16_t airGroup) {
  int16_t average = 0;
  if (!AverageOverServingPilots(airGroup, [](const Pilot& p) { return p.experience; }, &average)) {
    return IsAirGroupId(airGroup) ? gAirGroups[airGroup].experience : 0;
  }
  return average;
}

void ReassignPlanePilot(int16_t airGroup, int32_t plane) { ChoosePlanePilot(airGroup, plane, true); }

void RotatePlanePilot(int16_t airGroup, int32_t plane) { ChoosePlanePilot(airGroup, plane, false); }

int32_t ChangeAirGroupPlaneState(int16_t airGroup, uint8_t from, uint8_t to, int32_t count) {
  if (!IsAirGroupId(airGroup) || gPlane == nullptr || count < 1) return 0;
  int32_t planes[AIR_GROUP_LIST_CAPACITY];
  const int32_t listed = ListAirGroupPlanes(airGroup, planes, AIR_GROUP_LIST_CAPACITY);
  int32_t changed = 0;
  for (int32_t n = 0; n < listed && changed < count; ++n) {
    const int32_t planeId = planes[n];
    if (!IsPlaneId(planeId) || gPlane[planeId].state != from) continue;
    Plane& plane = gPlane[planeId];
    ++changed;
    if (to == PLANE_READY) {
      plane.state = to;
      NotePlaneChanged(planeId);
      if (!IsPilotId(plane.pilot)) ReassignPlanePilot(airGroup, planeId);
      continue;
    }
    if (IsPilotId(plane.pilot) && gPilot[plane.pilot].plane == planeId) {
      gPilot[plane.pilot].plane = 0;
      NotePilotChanged(plane.pilot);
    }
    plane.pilot = 0;
    if (to == PLANE_FREE) {
      DeletePlane(planeId);
    } else {
      plane.state = to;
      NotePlaneChanged(planeId);
    }
  }
  return changed;
}
