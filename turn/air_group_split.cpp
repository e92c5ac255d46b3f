/*
 * Divides a whole air group into three smaller ones and joins them again, moving planes and pilots
 * between rows of gAirGroups. SplitAirGroup leads to SplitIntoThreeGroups, which claims free rows,
 * hands each an equal share by plane state and merges the remainder into the first part. The whole
 * row meanwhile has no location but holds the family together: its splitGroups name the parts, and
 * each part's splitParent names it. Joining follows those links, merges the parts back and frees
 * their rows. Ask the two Can functions first, as the working functions test less.
 */
#include "turn/air_group_split.h"

#include <algorithm>
#include <cstring>

#include "turn/location_totals.h"
#include "world/air_group.h"
#include "world/air_group_limits.h"
#include "world/air_group_lists.h"
#include "world/air_group_replacements.h"
#include "world/leader.h"
#include "world/pilot_plane.h"
#include "world/pilot_tables.h"
#include "world/record_ids.h"
#include "world/world_constants.h"

namespace {

constexpr int SPLIT_PARTS = 3;

// FIRST_FREE_GROUP_ID itself is outside the range. An emptied family slot is 0 and fails this
// test, which is how the loops over splitGroups pass over it.
bool IsSplitRow(int32_t id) { return id >= FIRST_SPLIT_GROUP_ID && id < FIRST_FREE_GROUP_ID; }

bool IsSplittableType(uint8_t type) { return type == 1 || type == 2 || type == 3 || type == 5 || type == 6; }

// The counter that follows planes of a state; null for states no counter follows.
uint8_t* StateCounter(AirGroup& group, uint8_t state) {
  switch (state) {
    case PLANE_READY: return &group.readyCount;
    case PLANE_RESERVE: return &group.reserveCount;
    case PLANE_REPAIRING: return &group.damagedCount;
    default: return nullptr;
  }
}

void MoveStateCounter(int16_t from, int16_t to, uint8_t state) {
  uint8_t* source = StateCounter(gAirGroups[from], state);
  uint8_t* target = StateCounter(gAirGroups[to], state);
  if (source == nullptr || target == nullptr) return;
  // The byte counters stop at their ends: a count that ran behind its planes must not
  // wrap to 255.
  if (*source > 0) --*source;
  if (*target < UINT8_MAX) ++*target;
}

// True when a detached sub-group (2400-2999) of the parent has arrived.
bool HasActiveSubGroup(int16_t parent) {
  for (int16_t row = FIRST_FREE_GROUP_ID; row < MAX_AIR_GROUPS; ++row) {
    if (gAirGroups[row].parentGroup == parent && gAirGroups[row].arrivalTurn == 0) return true;
  }
  return false;
}

// The identity a split-off group takes from its whole group.
void CopySplitIdentity(const AirGroup& whole, AirGroup& part) {
  // Counters, pilot count and location are left out here; SplitIntoThreeGroups sets them or leaves
  // them zero from its memset. computerControl is left out too, and SplitAirGroup fills it in
  // afterwards.
  memcpy(part.name, whole.name, sizeof(part.name));
  part.side = whole.side;
  part.type = whole.type;
  part.aircraftType = whole.aircraftType;
  part.nationality = whole.nationality;
  part.hq = whole.hq;
  part.experience = whole.experience;
  part.morale = whole.morale;
  part.committed = whole.committed;
  part.homeLocation = whole.homeLocation;
  part.transferTarget = whole.transferTarget;
  part.distanceLoad = whole.distanceLoad;
  memcpy(part.weaponDevices, whole.weaponDevices, sizeof(part.weaponDevices));
  memcpy(part.weaponCounts, whole.weaponCounts, sizeof(part.weaponCounts));
  memcpy(part.weaponMounts, whole.weaponMounts, sizeof(part.weaponMounts));
  part.upgradeType = whole.upgradeType;
  part.mission = whole.mission;
  part.secondaryMission = whole.secondaryMission;
  part.kamikaze = whole.kamikaze;
  part.strikeRange = whole.strikeRange;
  part.noUpgrade = whole.noUpgrade;
  part.noReplacements = whole.noReplacements;
  part.target = whole.target;
  part.missionTarget = whole.missionTarget;
  part.nightCapable = whole.nightCapable;
  part.altitude = whole.altitude;
  part.searchPercent = whole.searchPercent;
  part.planesCreated = 1;
  part.arrivalTurn = 0;
  part.leader = 0;
}

// The mission settings the whole group takes back from /A.
void CopyMissionSettings(const AirGroup& from, AirGroup& to) {
  to.aircraftType = from.aircraftType;
  to.upgradeType = from.upgradeType;
  to.mission = from.mission;
  to.secondaryMission = from.secondaryMission;
  to.kamikaze = from.kamikaze;
  to.strikeRange = from.strikeRange;
  to.noUpgrade = from.noUpgrade;
  to.noReplacements = from.noReplacements;
  to.target = from.target;
  to.missionTarget = from.missionTarget;
  to.nightCapable = from.nightCapable;
  to.altitude = from.altitude;
  to.searchPercent = from.searchPercent;
}

// The name with its trailing blanks cut and the suffix "/A", "/B" or "/C" appended;
// the suffix always fits in the 20 characters.
void NameSplitGroup(const char* wholeName, char* name, int part) {
  char base[20];
  memcpy(base, wholeName, sizeof(base));
  // A name may fill all 20 bytes with no closing zero, so the length is taken with a bound. At
  // most 18 characters are kept to leave two for the suffix: a 20-character name loses its last
  // two and ends in "/B", again without a closing zero.
  int length = static_cast<int>(strnlen(base, sizeof(base)));
  length = std::min(length, 18);
  while (length > 1 && (base[length - 1] == ' ' || base[length - 1] == '\0')) --length;
  memset(name, 0, 20);
  memcpy(name, base, length);
  name[length] = '/';
  name[length + 1] = static_cast<char>('A' + part);
}

// An emptied family slot counts as being in the right place, so a part already gone does not hold
// up the others.
bool IsOnePlace(int16_t splitGroup, int16_t other) {
  return !IsSplitRow(other) || gAirGroups[other].locationId == gAirGroups[splitGroup].locationId;
}

}  // namespace

bool HasFreeSplitSlots(int16_t count) {
  int free = 0;
  for (int16_t row = FIRST_SPLIT_GROUP_ID; row < FIRST_FREE_GROUP_ID; ++row) {
    if (gAirGroups[row].aircraftType == 0) ++free;
  }
  return free >= count;
}

bool CanAirGroupSplit(int16_t group) {
  if (!IsAirGroupId(group)) return false;
  const AirGroup& row = gAirGroups[group];
  // A group already divided has locationId 0, so this also stops a second split before the family
  // is joined.
  if (row.parentGroup > 0 || row.locationId == 0 || row.arrivalTurn > 0) return false;
  if (HasActiveSubGroup(group)) return false;
  if (group >= FIRST_SPLIT_GROUP_ID || !IsSplittableType(row.type)) return false;
  return HasFreeSplitSlots(SPLIT_PARTS);
}

// Location, arrival and detached sub-groups are not tested here; CanAirGroupSplit answers for
// those.
int16_t SplitAirGroup(int16_t group) {
  // Only a whole group splits: a split-off or detached row split again would leave a
  // family that recombination cannot put back together.
  if (!IsAirGroupId(group) || group >= FIRST_SPLIT_GROUP_ID) return 0;
  AirGroup& whole = gAirGroups[group];
  if (!IsSplittableType(whole.type) || !HasFreeSplitSlots(SPLIT_PARTS)) return 0;
  // Both values are read before ReplenishAirGroup runs and written to the parts at the end, so the
  // parts carry the settings the group had on entry.
  int16_t control = whole.computerControl;
  uint8_t upgrade = whole.upgradeType;
  ReplenishAirGroup(group);
  SplitIntoThreeGroups(group, SPLIT_PARTS);
  for (int16_t part : whole.splitGroups) {
    if (!IsSplitRow(part)) continue;
    gAirGroups[part].computerControl = control;
    gAirGroups[part].upgradeType = upgrade;
  }
  return whole.splitGroups[0];
}

// Shares round down and the merge at the end gives the leftovers to /A: 17 ready planes in three
// parts make 5 each, and /A then takes the other 2, for 7, 5 and 5. Planes in states that are not
// shared out go to /A the same way.
void SplitIntoThreeGroups(int16_t group, int16_t count) {
  if (!IsAirGroupId(group) || count < 1 || count > SPLIT_PARTS) return;
  AirGroup& whole = gAirGroups[group];
  CountAirGroupPlanes(group);
  int32_t ready = whole.readyCount / count;
  int32_t damaged = whole.damagedCount / count;
  int32_t reserve = whole.reserveCount / count;
  int32_t maximum = GetAirGroupMaxPlanes(group) / count;
  int part = 0;
  for (int16_t row = FIRST_SPLIT_GROUP_ID; row < FIRST_FREE_GROUP_ID && part < count; ++row) {
    AirGroup& split = gAirGroups[row];
    if (split.aircraftType != 0) continue;
    // A free row may still hold stale links; it starts empty.
    memset(&split, 0, sizeof(split));
    whole.splitGroups[part] = row;
    CopySplitIdentity(whole, split);
    split.parentGroup = 0;
    split.subGroupNumber = 0;
    split.splitParent = group;
    split.pilotCount = 0;
    split.maxPlanesOverride = static_cast<uint8_t>(std::clamp(maximum, 0, 255));
    split.locationId = whole.locationId;
    NameSplitGroup(whole.name, split.name, part);
    MoveAirGroupPlanesByState(group, row, PLANE_READY, ready);
    MoveAirGroupPlanesByState(group, row, PLANE_RESERVE, reserve);
    MoveAirGroupPlanesByState(group, row, PLANE_REPAIRING, damaged);
    ++part;
  }
  if (part < count) return;
  // The whole group gives up its place only once every part has its row; with too few free rows
  // the function has already returned.
  whole.locationId = 0;
  whole.arrivalTurn = NO_ARRIVAL;
  MergeAirGroupInto(group, whole.splitGroups[0]);
  RefreshLocationData();
}

void MoveAirGroupPlanesByState(int16_t from, int16_t to, uint8_t state, int32_t count) {
  if (!IsAirGroupId(from) || !IsAirGroupId(to) || from == to || gPlane == nullptr || count < 1) return;
  int32_t planes[AIR_GROUP_LIST_CAPACITY];
  int32_t planeCount = ListAirGroupPlanes(from, planes, AIR_GROUP_LIST_CAPACITY);
  int32_t moved = 0;
  for (int32_t i = 0; i < planeCount && moved < count; ++i) {
    int32_t plane = planes[i];
    if (gPlane[plane].airGroup != from || gPlane[plane].state != state) continue;
    SetPlaneAirGroup(plane, to);
    MoveStateCounter(from, to, state);
    int32_t pilot = gPlane[plane].pilot;
    // A plane without a valid pilot takes along the first pilot still listed for the old group, if
    // there is one. The list is built anew each time because earlier moves have shortened it, and
    // pilotCount is reset from it before it is lowered below.
    if (!IsPilotId(pilot)) {
      int32_t pilots[AIR_GROUP_LIST_CAPACITY];
      int32_t pilotCount = ListAirGroupPilots(from, pilots, AIR_GROUP_LIST_CAPACITY);
      gAirGroups[from].pilotCount = static_cast<int16_t>(pilotCount);
      pilot = pilotCount > 0 ? pilots[0] : 0;
    }
    // A stale seat naming a pilot of another group takes nobody from that group.
    if (IsPilotId(pilot) && gPilot[pilot].airGroup == from) {
      SetPilotAirGroup(pilot, to);
      --gAirGroups[from].pilotCount;
      ++gAirGroups[to].pilotCount;
    }
    ++moved;
  }
}

void MergeAirGroupInto(int16_t from, int16_t to) {
  if (!IsAirGroupId(from) || !IsAirGroupId(to) || from == to || gPlane == nullptr) return;
  int32_t planes[AIR_GROUP_LIST_CAPACITY];
  int32_t planeCount = ListAirGroupPlanes(from, planes, AIR_GROUP_LIST_CAPACITY);
  for (int32_t i = 0; i < planeCount; ++i) {
    int32_t plane = planes[i];
    if (gPlane[plane].airGroup != from) continue;
    SetPlaneAirGroup(plane, to);
    MoveStateCounter(from, to, gPlane[plane].state);
  }
  int32_t pilots[AIR_GROUP_LIST_CAPACITY];
  int32_t pilotCount = ListAirGroupPilots(from, pilots, AIR_GROUP_LIST_CAPACITY);
  for (int32_t i = 0; i < pilotCount; ++i) {
    // Must be read before SetPilotAirGroup changes the link. A listed pilot whose link named
    // another group is moved as well but does not add to the count.
    bool belonged = gPilot[pilots[i]].airGroup == from;
    SetPilotAirGroup(pilots[i], to);
    if (belonged) ++gAirGroups[to].pilotCount;
  }
}

bool CanRecombineAirGroup(int16_t splitGroup) {
  if (!IsAirGroupId(splitGroup)) return false;
  int16_t whole = gAirGroups[splitGroup].splitParent;
  if (!IsAirGroupId(whole)) return false;
  const int16_t* parts = gAirGroups[whole].splitGroups;
  auto hqOf = [](int16_t id) { return IsAirGroupId(id) ? gAirGroups[id].hq : 0; };
  if (hqOf(parts[0]) != hqOf(parts[1]) || hqOf(parts[0]) != hqOf(parts[2])) return false;
  for (int16_t row = FIRST_FREE_GROUP_ID; row < MAX_AIR_GROUPS; ++row) {
    int16_t parent = gAirGroups[row].parentGroup;
    // Rows without a parent are passed over first; otherwise parent 0 would match an emptied slot
    // of the family and block the join.
    if (parent < 1 || gAirGroups[row].arrivalTurn != 0) continue;
    if (parent == whole || parent == parts[0] || parent == parts[1] || parent == parts[2]) return false;
  }
  for (int k = 0; k < SPLIT_PARTS; ++k) {
    if (!IsSplitRow(parts[k])) continue;
    if (!IsOnePlace(splitGroup, parts[k])) return false;
    if (gAirGroups[parts[k]].aircraftType != gAirGroups[splitGroup].aircraftType) return false;
  }
  return true;
}

int16_t RecombineAirGroup(int16_t splitGroup) {
  if (!IsAirGroupId(splitGroup)) return 0;
  int16_t wholeId = gAirGroups[splitGroup].splitParent;
  if (!IsAirGroupId(wholeId)) return 0;
  AirGroup& whole = gAirGroups[wholeId];
  int16_t first = whole.splitGroups[0];
  if (!IsSplitRow(first)) return 0;  // already recombined: a stale link leads nowhere
  // Read now because the loop below clears the leader of each part, and the whole group may need
  // /A's at the end.
  int32_t firstLeader = gAirGroups[first].leader;
  int16_t control = whole.computerControl;
  int16_t hq = gAirGroups[splitGroup].hq;
  // Places are compared before anything is changed, so a refusal here leaves the family as it was.
  for (int16_t part : whole.splitGroups) {
    if (!IsOnePlace(splitGroup, part)) return 0;
  }
  const AirGroup& a = gAirGroups[first];
  whole.locationId = a.locationId;
  whole.morale = a.morale;
  whole.experience = a.experience;
  CopyMissionSettings(a, whole);
  whole.arrivalTurn = 0;

  for (int16_t& part : whole.splitGroups) {
    if (!IsSplitRow(part)) continue;
    AirGroup& split = gAirGroups[part];
    // A running average that starts from /A, so later parts weigh more: morale 80, 60 and 40 gives
    // 80 after /A, 70 after /B and 55 after /C, where a plain mean would be 60.
    whole.morale = static_cast<uint8_t>((whole.morale + split.morale) / 2);
    whole.experience = static_cast<uint8_t>((whole.experience + split.experience) / 2);
    MergeAirGroupInto(part, wholeId);
    // Keeps the row number, because `part` is a reference into splitGroups and is cleared next,
    // while the leader test below still needs the number.
    int16_t freed = part;
    part = 0;
    split.parentGroup = 0;
    split.aircraftType = 0;
    split.locationId = 0;
    split.mission = 0;
    split.secondaryMission = 0;
    split.kamikaze = 0;
    split.strikeRange = 0;
    split.noUpgrade = 0;
    split.noReplacements = 0;
    split.target = 0;
    split.missionTarget = 0;
    split.nightCapable = 0;
    split.altitude = 0;
    split.searchPercent = 0;
    split.upgradeType = 0;
    split.computerControl = 0;
    // A free row names no family, so that it never passes for a part to recombine.
    split.splitParent = 0;
    // The leader is let go; one whose link already names another group keeps it.
    if (IsLeaderId(split.leader) && gLeaders[split.leader].airGroupId == freed) gLeaders[split.leader].airGroupId = 0;
    split.leader = 0;
    // The last part with a positive load decides: 0 in /A, 40 in /B and 25 in /C leave the whole
    // group with 25.
    if (split.distanceLoad > 0) whole.distanceLoad = split.distanceLoad;
    split.distanceLoad = 0;
  }
  CountAirGroupPlanes(wholeId);
  whole.computerControl = control;
  bool leaderless = !IsLeaderId(whole.leader) || gLeaders[whole.leader].rank == 0;
  if (leaderless) {
    whole.leader = firstLeader;
    // /A's leader, let go above, now leads the whole group: his link points back to it.
    if (IsLeaderId(firstLeader)) gLeaders[firstLeader].airGroupId = wholeId;
  }
  whole.hq = hq;
  return wholeId;
}
