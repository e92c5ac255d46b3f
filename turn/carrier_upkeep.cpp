/*
 * Sets how many planes each carrier air group may hold and detaches planes beyond that number.
 * UpdateOverloadedCarrierAirGroups picks groups whose home ship is overfull and passes them to
 * UpdateCarrierAirGroup, which first applies the reorganisations tied to the year, then stores the
 * share from CarrierShare in maxPlanesOverride. TrimAirGroupPlanes reads that field, so the share
 * has to be written before it runs. Ships and shore places share one number range in locationId
 * and homeLocation, with ships counted from SHIP_ID_BASE.
 */
#include "turn/carrier_upkeep.h"

#include <algorithm>
#include <cstring>

#include "turn/air_group_split.h"
#include "world/air_group.h"
#include "world/air_group_limits.h"
#include "world/air_group_lists.h"
#include "world/air_group_places.h"
#include "world/air_group_transfer.h"
#include "world/campaign_state.h"
#include "world/pilot_plane.h"
#include "world/pilot_tables.h"
#include "world/record_ids.h"
#include "world/roster_indexes.h"
#include "world/ship_type_codes.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

constexpr uint8_t NEW_FIGHTER_BOMBER_TYPE = 88;

// Rounds down: 375 per mille of a capacity of 72 is 27 planes.
int32_t Share(int32_t cap, int32_t perMille) { return cap * perMille / 1000; }

bool NameBegins(const AirGroup& group, const char* letters) {
  return strncmp(group.name, letters, strlen(letters)) == 0;
}

// The group's share of its carrier by side, ship type, aircraft kind and date; the
// Allied carrier rules here hold whatever the number of groups aboard.
int32_t CarrierShare(const AirGroup& group, int32_t cap, int16_t shipType, int32_t f) {
  int kind = IsAircraftTypeId(group.aircraftType) ? gAircraftTypes[group.aircraftType].kind : 0;
  int16_t month = GetMonthIndex();
  int16_t year = gCampaignState.year;
  if (group.side == SIDE_JAPANESE) {
    switch (shipType) {
      case SHIP_CV:
        // Before month index 7 a group gets a third, 24 planes of 72. Afterwards fighters and dive
        // bombers get 27 each and torpedo bombers 18, which together fill the 72 again.
        if (month < 7) return cap / 3;
        if (kind == KIND_FIGHTER || kind == KIND_DIVE_BOMBER) return Share(cap, 375);
        return Share(cap, kind == KIND_TORPEDO_BOMBER ? 250 : 130);
      case SHIP_CVL:
        return Share(cap, kind == KIND_FIGHTER ? 600 : 400);
      default:
        return cap / f;
    }
  }
  if (f == 2 && group.nationality == NATIONALITY_BRITISH) return Share(cap, kind == KIND_FIGHTER ? 550 : 460);
  if (shipType == SHIP_CV && year <= 43) {
    if (kind == KIND_FIGHTER) return Share(cap, month < 7 ? 300 : 400);
    if (kind == KIND_DIVE_BOMBER) return Share(cap, year == 43 ? 400 : 200);
    if (kind == KIND_TORPEDO_BOMBER) return Share(cap, year == 42 ? 170 : 200);
    return Share(cap, 200);
  }
  if (shipType == SHIP_CV) {
    if (kind == KIND_FIGHTER) return Share(cap, month < 31 ? 450 : month < 37 ? 470 : 400);
    if (kind == KIND_FIGHTER_BOMBER) return Share(cap, 400);
    // The first condition that fits decides. For a capacity of 90, month 37 with four groups gives
    // 15 planes, the same month with three groups 32, and month 30 gives 34.
    if (kind == KIND_DIVE_BOMBER) return Share(cap, month > 36 && f > 3 ? 170 : month > 30 ? 360 : 380);
    if (kind == KIND_TORPEDO_BOMBER) return Share(cap, year == 45 && f > 3 ? 170 : 200);
    return Share(cap, 200);
  }
  if (shipType == SHIP_CVE) return Share(cap, kind == KIND_FIGHTER ? (month > 28 ? 710 : 700) : 300);
  if (shipType == SHIP_CVL) return Share(cap, kind == KIND_FIGHTER ? 700 : 300);
  return cap / f;
}

}  // namespace

void UpdateOverloadedCarrierAirGroups() {
  for (int16_t id = 1; id < MAX_AIR_GROUPS; ++id) {
    if (gAirGroups[id].homeLocation <= SHIP_ID_BASE) continue;
    int16_t ship = GetAirGroupShip(id);
    const ShipClass* shipClass = FindShipClass(ship);
    if (ship < 1 || shipClass == nullptr) continue;
    // The limit is rounded down: a capacity of 72 gives 82, so 83 aircraft set off the update. The
    // count is taken anew for each group of the ship.
    if (CountAircraftOnShip(ship) > shipClass->capacity * 115 / 100) UpdateCarrierAirGroup(id);
  }
}

void UpdateCarrierAirGroup(int16_t airGroup) {
  if (!IsAirGroupId(airGroup)) return;
  AirGroup& group = gAirGroups[airGroup];
  // A group ashore ends here with its share untouched.
  if (group.locationId < SHIP_ID_BASE) return;
  int32_t aboard = group.locationId - SHIP_ID_BASE;
  // The reorganisations wait until the ship is in no task force; at sea only the share and the
  // trim below apply.
  if (IsShipId(aboard) && gShips[aboard].taskForceId < FIRST_TF_ID) {
    if (gCampaignState.year > 42 && NameBegins(group, "VS")) {
      // The pass ends here even when the merge finds no partner, so a scouting squadron gets
      // neither a new share nor a trim from this call.
      MergeScoutingSquadron(airGroup);
      return;
    }
    int32_t homeShip = group.homeLocation - SHIP_ID_BASE;
    // With three groups on the home ship this one becomes the fourth; with four already there it
    // keeps waiting.
    if (gCampaignState.year > 44 && NameBegins(group, "VBF") && group.arrivalTurn > 5000 &&
        IsShipId(homeShip) && CountAirGroupsOnShip(static_cast<int16_t>(homeShip)) < 4) {
      group.arrivalTurn = 0;
      group.locationId = group.homeLocation;
      group.aircraftType = NEW_FIGHTER_BOMBER_TYPE;
    }
  }

  int32_t ship = group.locationId > SHIP_ID_BASE ? group.locationId - SHIP_ID_BASE : group.homeLocation - SHIP_ID_BASE;
  if (!IsShipId(ship)) return;
  const Ship& row = gShips[ship];
  // Above 50 damage or flooding the share becomes what the group holds now and the trim is
  // skipped, so the ship's state costs it no planes.
  if (group.locationId > SHIP_ID_BASE && (row.damage > 50 || row.flooding > 50)) {
    // The share is a byte: a group holding more than 255 planes keeps the top value rather
    // than wrapping to a share that would strip it.
    group.maxPlanesOverride =
        static_cast<uint8_t>(std::min(group.readyCount + group.damagedCount + group.reserveCount, 255));
    return;
  }
  const ShipClass* shipClass = FindShipClass(ship);
  // Without a class, or with a capacity above 99, the old share stays in force.
  if (shipClass == nullptr || shipClass->capacity > 99) return;
  // A group whose home is ashore keeps its own limit while aboard and is not trimmed.
  if (group.homeLocation < SHIP_ID_BASE) {
    group.maxPlanesOverride = static_cast<uint8_t>(std::clamp<int32_t>(GetAirGroupMaxPlanes(airGroup), 0, 255));
    return;
  }
  // At least 1, because CarrierShare divides by it.
  int32_t f = std::max<int32_t>(CountAirGroupsAssignedToShip(static_cast<int16_t>(ship)), 1);
  int32_t share = CarrierShare(group, shipClass->capacity, shipClass->type, f);
  // Groups from FIRST_FREE_GROUP_ID up are held to a fixed ceiling. The doubled capacity of a type
  // 5 group is at most 198, as larger ships returned above, so it fits the byte.
  if (airGroup >= FIRST_FREE_GROUP_ID && share > SUB_GROUP_CARRIER_SHARE) share = SUB_GROUP_CARRIER_SHARE;
  else if (group.type == 5) share = 2 * shipClass->capacity;
  group.maxPlanesOverride = static_cast<uint8_t>(std::clamp<int32_t>(share, 0, 255));
  TrimAirGroupPlanes(airGroup);
}

// Looks only at as many planes from the front of the list as the group has too many. With 30
// planes and a share of 24 it checks six; if two of those are ready they stay, and the group ends
// with 26. A group within its share loses none.
void TrimAirGroupPlanes(int16_t airGroup) {
  if (!IsAirGroupId(airGroup) || gPlane == nullptr) return;
  int32_t keep = gAirGroups[airGroup].maxPlanesOverride;
  int32_t planes[AIR_GROUP_LIST_CAPACITY];
  // The list is taken before the loop, which changes the group's membership as it goes.
  int32_t count = ListAirGroupPlanes(airGroup, planes, AIR_GROUP_LIST_CAPACITY);
  for (int32_t i = 0; i < count - keep; ++i) {
    Plane& plane = gPlane[planes[i]];
    if (plane.airGroup != airGroup || (plane.state != PLANE_REPAIRING && plane.state != PLANE_RESERVE)) continue;
    SetPlaneAirGroup(planes[i], 0);
    // The pilot leaves the plane with it: a plane out of every group keeps no pilot, and a
    // pilot whose seat is another plane's keeps that seat.
    if (IsPilotId(plane.pilot) && gPilot[plane.pilot].plane == planes[i]) {
      gPilot[plane.pilot].plane = 0;
      NotePilotChanged(plane.pilot);
    }
    plane.pilot = 0;
  }
}

int16_t FindBombingSquadronAtLocation(int16_t airGroup) {
  if (!IsAirGroupId(airGroup)) return 0;
  int16_t place = gAirGroups[airGroup].locationId;
  for (int16_t id = 1; id < MAX_AIR_GROUPS; ++id) {
    // Never the group itself: a bombing squadron asked for is not merged into itself.
    if (id != airGroup && gAirGroups[id].locationId == place && gAirGroups[id].name[1] == 'B') return id;
  }
  return 0;
}

// Nothing happens unless a partner at the same place flies the same aircraft type. After the merge
// the group is taken off its ship and given no arrival, and its new name no longer begins with VS,
// so it is not picked for merging again.
void MergeScoutingSquadron(int16_t airGroup) {
  if (!IsAirGroupId(airGroup)) return;
  int16_t bombing = FindBombingSquadronAtLocation(airGroup);
  if (bombing < 1 || gAirGroups[bombing].aircraftType != gAirGroups[airGroup].aircraftType) return;
  MergeAirGroupInto(airGroup, bombing);
  AirGroup& group = gAirGroups[airGroup];
  group.locationId = 0;
  group.arrivalTurn = NO_ARRIVAL;
  // "VS-41" becomes "VBFS-41": the letters after the V move on and B, F go in.
  constexpr int MOVED = 13;
  char* name = group.name;
  // The ranges overlap, so memmove is needed. It writes up to name[15], and a short name's
  // terminator moves along with its letters.
  memmove(name + 3, name + 1, MOVED);
  name[1] = 'B';
  name[2] = 'F';
}
