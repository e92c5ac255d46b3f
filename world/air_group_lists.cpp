#include "world/air_group_lists.h"

#include <cstddef>
#include <cstring>

#include "world/air_group.h"
#include "world/air_group_limits.h"
#include "world/air_group_replacements.h"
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

void CountPlane(int32_t id) {
  Plane& plane = gPlane[id];
  AirGroup& group = gAirGroups[plane.airGroup];
  switch (plane.state) {
    case PLANE_FREE:
      SetPlaneAirGroup(id, 0);
      return;
    case 1:
    case 4:
      ++group.damagedCount;
      break;
    case 2:
      ++group.reserveCount;
      break;
    case 5:
    case 6:
    case 7:
    case 8:
    case 10:
      ++group.readyCount;
      break;
    case 9:
      ++group.flyingCount;
      break;
    default:
      return;
  }
  ++group.totalCount;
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
        // Not yet available: not on duty. Counted off once, not again in pass 2.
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

  auto counts = [airGroup](const Plane& plane) {
    if (!IsAirGroupId(plane.airGroup) || gAirGroups[plane.airGroup].planesCreated == 0) return false;
    return airGroup < 0 || plane.airGroup == airGroup;
  };
  if (airGroup > 0) {
    int32_t id = gAirGroups[airGroup].firstPlane;
    for (int32_t steps = 0; id > 0 && id < MAX_PLANES && steps < MAX_PLANES; ++steps) {
      int32_t next = gPlane[id].nextPlane;  // a free plane leaves the chain below
      if (counts(gPlane[id])) CountPlane(id);
      id = next;
    }
  } else {
    for (int32_t id = 1; id < gPlaneCount && id < MAX_PLANES; ++id) {
      if (counts(gPlane[id])) CountPlane(id);
    }
  }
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
    }
  }
  return changed;
}
