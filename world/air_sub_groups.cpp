/*
 * Creates sub-groups, merges them back into their family and puts pilots into planes. A row from
 * FIRST_FREE_GROUP_ID up is free while its aircraftType is 0: InitAirSubGroup fills such a row
 * from the parent, and MergeGroupInto clears it again once its planes and pilots have moved.
 * AssignPilotsToReadyPlanes walks the planes and lets AssignPilotToPlane choose, which falls back
 * on FillAirGroupPilots when the group is short. Changes of group go through SetPlaneAirGroup and
 * SetPilotAirGroup, not through direct writes to the field.
 */
#include "world/air_sub_groups.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "world/air_group_limits.h"
#include "world/air_group_lists.h"
#include "world/air_group_replacements.h"
#include "world/game_sides.h"
#include "world/pilot_plane.h"
#include "world/pilot_tables.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/roster_indexes.h"

namespace {

// Gives 0 for an id outside the table, so CombineAirSubGroups can chain two calls to reach the
// grandparent.
int16_t ParentOf(int16_t group) {
  return (group >= 0 && group < MAX_AIR_GROUPS) ? gAirGroups[group].parentGroup : 0;
}

int32_t FitPilots(int16_t group) {
  int32_t ids[AIR_GROUP_LIST_CAPACITY];
  int32_t count = ListAirGroupPilots(group, ids, AIR_GROUP_LIST_CAPACITY);
  int32_t fit = 0;
  for (int32_t i = 0; i < count; ++i) {
    const Pilot& pilot = gPilot[ids[i]];
    if (pilot.fate == 1 && pilot.availableTurn == 0) ++fit;
  }
  return fit;
}

const char* PlaceName(int16_t location) {
  if (location >= 0 && location < MAX_LOCATIONS) return gLocations[location].name;
  int32_t ship = location - SHIP_ID_BASE;
  return IsShipId(ship) ? gShips[ship].name : "";
}

// Moves every plane and pilot of `from` into `into` and frees `from`'s row.
void MergeGroupInto(int16_t from, int16_t into) {
  // One loop serves both tables, so it runs to the larger count and each half checks its own
  // table's limit.
  int32_t last = std::max(gPlaneCount, gPilotCount);
  for (int32_t id = 1; id < last; ++id) {
    if (id < MAX_PLANES && gPlane[id].airGroup == from) SetPlaneAirGroup(id, into);
    if (id < MAX_PILOTS && gPilot[id].airGroup == from) {
      SetPilotAirGroup(id, into);
      // He arrives without the leader mark; the receiving group's own leader field is left alone.
      gPilot[id].leader = 0;
    }
  }
  AirGroup& row = gAirGroups[from];
  row.parentGroup = 0;
  // This is what makes the row free for FindFreeAirSubGroupSlot.
  row.aircraftType = 0;
  row.locationId = 0;
  row.leader = 0;
}

}  // namespace

void BlendAirGroupMorale(int16_t first, int16_t second) {
  if (!IsAirGroupId(first) || !IsAirGroupId(second)) return;
  int32_t firstPilots = FitPilots(first);
  int32_t secondPilots = FitPilots(second);
  // With no fit pilot on either side, a weight of 1 avoids a division by zero and both groups get
  // the first one's morale.
  if (firstPilots + secondPilots == 0) firstPilots = 1;
  // Six fit pilots at morale 80 and two at 40 give (480 + 80) / 8 = 70 for both groups.
  int32_t morale = (firstPilots * gAirGroups[first].morale + secondPilots * gAirGroups[second].morale) /
                   (firstPilots + secondPilots);
  gAirGroups[first].morale = static_cast<uint8_t>(morale);
  gAirGroups[second].morale = static_cast<uint8_t>(morale);
}

void CombineAirSubGroups(int16_t group, int16_t location) {
  while (IsAirGroupId(group) && gAirGroups[group].aircraftType != 0) {
    const AirGroup& home = gAirGroups[group];
    int16_t parent = ParentOf(group);
    int16_t grandParent = ParentOf(parent);
    int16_t found = 0;
    // A main group looks only through the sub-group rows, while a sub-group starts at 1 so that it
    // can meet its parent. If 2400 and 2401 stand with their parent 150, a call for 2400 meets 150
    // first and merges into it; the next round, run for 150, takes in 2401.
    for (int16_t other = group < FIRST_FREE_GROUP_ID ? FIRST_FREE_GROUP_ID : 1;
         other < MAX_AIR_GROUPS; ++other) {
      if (other == group) continue;
      AirGroup& candidate = gAirGroups[other];
      if (candidate.locationId != location || candidate.aircraftType != home.aircraftType) continue;
      bool mergeIn = false;
      bool mergeOut = false;
      if (other >= FIRST_FREE_GROUP_ID) {
        int16_t itsParent = candidate.parentGroup;
        mergeIn = itsParent == group || itsParent == parent || itsParent == grandParent;
      }
      // A sub-group that meets its parent is the one to dissolve, so the main row survives.
      if (!mergeIn) mergeOut = group >= FIRST_FREE_GROUP_ID && other == parent;
      if (!mergeIn && !mergeOut) continue;
      // Must come before the merge: FitPilots counts by group, and afterwards one of the two would
      // have no pilots to weigh.
      BlendAirGroupMorale(group, other);
      if (gAirGroups[other].side == gViewingSide || gComputerSide == AI_PLAYS_BOTH) {
        ShowEventMessage(location, 9, "%.20s sub-groups ~ COMBINING at %.20s", home.name,
                         PlaceName(location));
      }
      if (mergeIn) {
        MergeGroupInto(other, group);
        // The current group still exists, so the same pass can absorb further sub-groups.
        continue;
      }
      MergeGroupInto(group, other);
      found = other;
      break;
    }
    if (found == 0) {
      // The merges move planes without updating the counters, so the recount waits until nothing
      // is left to merge.
      CountAirGroupPlanes(-1);
      return;
    }
    group = found;
  }
}

int16_t FindFreeAirSubGroupSlot() {
  for (int16_t id = FIRST_FREE_GROUP_ID; id < MAX_AIR_GROUPS; ++id) {
    if (gAirGroups[id].aircraftType == 0) return id;
  }
  return 0;
}

// Marks the numbers in use by the parent's sub-groups and returns the first gap: with 1, 2 and 4
// taken it gives 3.
int16_t FindFreeSubGroupNumber(int16_t parent) {
  std::vector<bool> used(MAX_AIR_GROUPS, false);
  for (int16_t id = FIRST_FREE_GROUP_ID; id < MAX_AIR_GROUPS; ++id) {
    int16_t number = gAirGroups[id].subGroupNumber;
    if (gAirGroups[id].parentGroup == parent && number > 0 && number < MAX_AIR_GROUPS) {
      used[number] = true;
    }
  }
  for (int16_t number = 1; number < MAX_AIR_GROUPS; ++number) {
    if (!used[number]) return number;
  }
  return 0;
}

void InitAirSubGroup(int16_t group, int16_t slot) {
  if (!IsAirGroupId(group) || slot < FIRST_FREE_GROUP_ID || slot >= MAX_AIR_GROUPS) return;
  int16_t parent = group;
  if (group < FIRST_FREE_GROUP_ID) {
    gAirGroups[group].parentGroup = 0;
  } else {
    // A group split from a sub-group hangs on the same parent, which keeps the family one level
    // deep. If that parent id is not valid, the sub-group itself serves as parent.
    parent = gAirGroups[group].parentGroup;
    if (!IsAirGroupId(parent)) parent = group;
  }
  int32_t planes[AIR_GROUP_LIST_CAPACITY];
  int32_t count = ListAirGroupPlanes(slot, planes, AIR_GROUP_LIST_CAPACITY);
  for (int32_t i = 0; i < count; ++i) {
    Plane& plane = gPlane[planes[i]];
    if (plane.airGroup != slot) continue;
    // Planes still listed under the row are detached and lose their type, and their pilots are
    // deleted, so the new sub-group does not inherit them.
    SetPlaneAirGroup(planes[i], 0);
    plane.aircraftType = 0;
    if (plane.pilot > 0) DeletePilot(plane.pilot);
  }
  const AirGroup& source = gAirGroups[parent];
  AirGroup& row = gAirGroups[slot];
  row.planesCreated = 1;
  // Found before the row gets its parent; the other way round, a number left over in this row
  // would count as taken.
  row.subGroupNumber = FindFreeSubGroupNumber(parent);
  row.parentGroup = parent;
  row.side = source.side;
  row.aircraftType = source.aircraftType;
  row.type = source.type;
  row.nationality = source.nationality;
  row.hq = source.hq;
  row.mission = source.mission;
  row.secondaryMission = source.secondaryMission;
  row.altitude = source.altitude;
  row.experience = source.experience;
  row.morale = source.morale;
  row.homeLocation = source.homeLocation;
  row.committed = source.committed;
  std::memcpy(row.name, source.name, sizeof(row.name));
  std::memcpy(row.weaponDevices, source.weaponDevices, sizeof(row.weaponDevices));
  std::memcpy(row.weaponCounts, source.weaponCounts, sizeof(row.weaponCounts));
  std::memcpy(row.weaponMounts, source.weaponMounts, sizeof(row.weaponMounts));
  // Taken from the group being split, not from the parent, which may stand elsewhere.
  row.locationId = gAirGroups[group].locationId;
  row.transferTarget = 0;
  row.arrivalTurn = 0;
  row.leader = 0;
  row.searchPercent = 0;
  row.nightCapable = 0;
}

void TakePilotOutOfPlane(int32_t planeId) {
  if (!IsPlaneId(planeId)) return;
  Plane& plane = gPlane[planeId];
  if (IsPilotId(plane.pilot) && gPilot[plane.pilot].plane == planeId) {
    gPilot[plane.pilot].plane = 0;
    NotePilotChanged(plane.pilot);
  }
  plane.pilot = 0;
}

void AssignPilotToPlane(int16_t airGroup, int32_t planeId) {
  if (!IsAirGroupId(airGroup) || !IsPlaneId(planeId) || gPilot == nullptr) return;
  TakePilotOutOfPlane(planeId);
  AirGroup& group = gAirGroups[airGroup];
  const int16_t maxPlanes = GetAirGroupMaxPlanes(airGroup);
  int32_t pilots[AIR_GROUP_LIST_CAPACITY];
  const int32_t count = ListAirGroupPilots(airGroup, pilots, AIR_GROUP_LIST_CAPACITY);
  group.pilotCount = static_cast<int16_t>(count);

  int32_t choice = 0;
  int32_t choiceRating = 0;
  for (int32_t i = 0; i < count; ++i) {
    const Pilot& pilot = gPilot[pilots[i]];
    if (pilot.airGroup != airGroup || pilot.plane >= 1 || pilot.availableTurn != 0 || pilot.fate != FATE_ON_DUTY) {
      continue;
    }
    // Can fall below zero, as fatigue 120 gives -20; the choice == 0 test still lets such a pilot
    // be picked when he is the first eligible one. On a full tie the earlier in the list stays.
    const int32_t rating = 100 - pilot.fatigue;
    if (choice == 0 || rating > choiceRating ||
        (rating == choiceRating && pilot.missions < gPilot[choice].missions)) {
      choice = pilots[i];
      choiceRating = rating;
    }
  }
  if (choice == 0) {
    // A main group may draw while it has fewer than its maximum plus 3 pilots, so with a maximum
    // of 36 the last draw happens at 38. A sub-group draws only while it has fewer pilots than
    // ready planes.
    const bool shortOfPilots = airGroup < FIRST_FREE_GROUP_ID ? count < maxPlanes + 3 : count < group.readyCount;
    if (shortOfPilots) choice = FillAirGroupPilots(airGroup);
  }
  // A pool pilot already flying another plane is no pilot for this one.
  if (!IsPilotId(choice) || gPilot[choice].plane >= 1) return;
  gPlane[planeId].pilot = choice;
  gPilot[choice].plane = planeId;
  NotePilotChanged(choice);
}

void AssignPilotsToReadyPlanes() {
  if (gPlane == nullptr) return;
  for (int32_t id = 1; id < gPlaneCount && id < MAX_PLANES; ++id) {
    const Plane& plane = gPlane[id];
    const int16_t group = plane.airGroup;
    if (!IsAirGroupId(group) || gAirGroups[group].arrivalTurn >= 1) continue;
    if (plane.state != PLANE_READY || plane.pilot != 0) continue;
    AssignPilotToPlane(group, id);
    // FillAirGroupPilots may have put a reserve pilot on the parent's roster, so he is moved to
    // the plane's own group here. The reference plane already shows the pilot just assigned.
    if (plane.pilot > 0) SetPilotAirGroup(plane.pilot, group);
  }
}
