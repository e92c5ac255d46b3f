#include "combat/air_transfers.h"

#include <algorithm>

#include "world/hq_codes.h"
#include "world/air_group.h"
#include "world/air_group_limits.h"
#include "world/air_group_lists.h"
#include "world/air_group_places.h"
#include "world/air_group_transfer.h"
#include "world/air_sub_groups.h"
#include "world/base_queries.h"
#include "world/campaign_state.h"
#include "world/dice.h"
#include "world/display_names.h"
#include "world/flight.h"
#include "world/flood_fills.h"
#include "world/game_sides.h"
#include "world/leaders.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/pilot_experience.h"
#include "world/pilot_plane.h"
#include "world/pilot_tables.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/ship.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

// A carrier has no airfield record; its deck takes a ferry flight about as an airfield
// of this size does (a fleet carrier's capacity against the 20 a size step counts for
// in the landing rules).
constexpr int16_t CARRIER_DECK_SIZE = 4;
// A carrier wrecked beyond this much system and flood damage cannot land its planes.
constexpr int32_t WRECKED_DECK_DAMAGE = 50;
constexpr int32_t MAX_GROUPS_ON_SHIP = 6;

bool IsCarrierType(int32_t type) { return type >= 1 && type <= 3; }

bool IsCarrierKind(int32_t kind) {
  return kind == KIND_FIGHTER || kind == KIND_FIGHTER_BOMBER || kind == KIND_DIVE_BOMBER ||
         kind == KIND_TORPEDO_BOMBER;
}

bool IsHomeBoundHq(int16_t hq) {
  return IsShoreBoundHq(hq);
}

int32_t DeckDamage(int16_t ship) { return gShips[ship].damage + gShips[ship].flooding; }

// The ship of a place coded 9000 + ship id; 0 for a base id or an id beyond the table.
int16_t ShipOfPlace(int32_t place) {
  const int32_t ship = place - SHIP_ID_BASE;
  return place >= SHIP_ID_BASE && IsShipId(ship) ? static_cast<int16_t>(ship) : 0;
}

// Where a transfer destination lies on the map: the base, or the carrier's task force
// (its base when it lies in port); 0 when the destination is no place.
int16_t DestinationPlace(int16_t destination) {
  if (destination >= SHIP_ID_BASE) {
    const int16_t ship = ShipOfPlace(destination);
    if (ship == 0) return 0;
    const int16_t place = gShips[ship].taskForceId > 0 ? gShips[ship].taskForceId : gShips[ship].baseId;
    return place >= 1 && IsLocationRow(place) ? place : 0;
  }
  return destination >= 1 && IsLocationRow(destination) ? destination : 0;
}

const char* DestinationName(int16_t destination, int16_t place) {
  const int16_t ship = ShipOfPlace(destination);
  return ship != 0 ? gShips[ship].name : gLocations[place].name;
}

bool MessagesShownFor(const AirGroup& group) {
  return group.side == gViewingSide || gComputerSide == AI_PLAYS_BOTH;
}

// Moves the group's flying planes of the flight, with their pilots, into the sub-group;
// returns how many went.
int32_t MoveFlightPlanes(int16_t group, int32_t flight, int16_t subGroup) {
  int32_t planes[AIR_GROUP_LIST_CAPACITY];
  const int32_t count = ListAirGroupPlanes(group, planes, AIR_GROUP_LIST_CAPACITY);
  int32_t moved = 0;
  for (int32_t i = 0; i < count; ++i) {
    const Plane& plane = gPlane[planes[i]];
    if (plane.flight != flight || plane.state != PLANE_FLYING) continue;
    SetPlaneAirGroup(planes[i], subGroup);
    if (IsPilotId(plane.pilot)) SetPilotAirGroup(plane.pilot, subGroup);
    ++moved;
  }
  return moved;
}

// The planes of the group that cannot fly (and its pilots without a plane) stay behind
// in a new sub-group; reserve planes that find a pilot are made ready and go along.
// Without a free sub-group row they all stay with the group.
void LeaveGroundedPlanesBehind(int16_t group) {
  AirGroup& row = gAirGroups[group];
  const int16_t slot = FindFreeAirSubGroupSlot();
  if (slot > 0) {
    InitAirSubGroup(group, slot);
    AirGroup& behind = gAirGroups[slot];
    behind.readyCount = 0;
    behind.reserveCount = 0;
    behind.damagedCount = 0;
    behind.noUpgrade = row.noUpgrade;
    behind.noReplacements = row.noReplacements;
  }
  int32_t planes[AIR_GROUP_LIST_CAPACITY];
  const int32_t count = ListAirGroupPlanes(group, planes, AIR_GROUP_LIST_CAPACITY);
  for (int32_t i = 0; i < count; ++i) {
    Plane& plane = gPlane[planes[i]];
    if (plane.state == PLANE_RESERVE) {
      AssignPilotToPlane(group, planes[i]);
      if (IsPilotId(plane.pilot)) plane.state = PLANE_READY;
      NotePlaneChanged(planes[i]);
    }
    if (slot == 0 || (plane.state != PLANE_REPAIRING && plane.state != PLANE_RESERVE)) continue;
    AirGroup& behind = gAirGroups[slot];
    if (plane.state == PLANE_REPAIRING) ++behind.damagedCount;
    else ++behind.reserveCount;
    SetPlaneAirGroup(planes[i], slot);
    if (IsPilotId(plane.pilot)) SetPilotAirGroup(plane.pilot, slot);
  }
  if (slot == 0) return;
  int32_t pilots[AIR_GROUP_LIST_CAPACITY];
  const int32_t pilotCount = ListAirGroupPilots(group, pilots, AIR_GROUP_LIST_CAPACITY);
  for (int32_t i = 0; i < pilotCount; ++i) {
    if (gPilot[pilots[i]].plane < 1) SetPilotAirGroup(pilots[i], slot);
  }
  row.reserveCount = 0;
  row.damagedCount = 0;
}

// The ferry flight of the group's ready planes: fatigue, and for a flight of some
// distance a crash or a hard landing for a pilot in trouble. A carrier's deck crew
// works for every plane that comes aboard.
void FlyTransferPlanes(int16_t group, int16_t carrier, int32_t dist, int32_t airfield, int32_t damage) {
  AirGroup& row = gAirGroups[group];
  int32_t planes[AIR_GROUP_LIST_CAPACITY];
  const int32_t count = ListAirGroupPlanes(group, planes, AIR_GROUP_LIST_CAPACITY);
  const int32_t risk = damage + dist + 20;
  for (int32_t i = 0; i < count; ++i) {
    Plane& plane = gPlane[planes[i]];
    // A plane left without a pilot is ferried with the group and runs no risk.
    if (plane.state != PLANE_READY || !IsPilotId(plane.pilot)) continue;
    Pilot& pilot = gPilot[plane.pilot];
    // Fatigue is a byte: it holds at its top rather than wrapping round to a rested pilot.
    pilot.fatigue = static_cast<uint8_t>(std::min(pilot.fatigue + dist, 255));
    bool hardLanding = false;
    if (dist > 0) {
      auto inTrouble = [&pilot] { return RollRandom(100) > pilot.experience || RollRandom(100) < pilot.fatigue; };
      if (inTrouble() && RollAbove(risk, (20 * airfield + 50) * 10)) {
        HandlePlaneLoss(planes[i], LOSS_CRASH);
        // The count is a byte: a stale 0 stays 0 rather than wrapping to 255 ready planes.
        if (row.readyCount > 0) --row.readyCount;
        continue;
      }
      hardLanding = inTrouble() && RollAbove(risk, 20 * airfield + 100);
    }
    if (hardLanding) {
      plane.state = PLANE_REPAIRING;
      NotePlaneChanged(planes[i]);
      TakePilotOutOfPlane(planes[i]);
      if (row.readyCount > 0) --row.readyCount;
      ++row.damagedCount;
    }
    if (carrier != 0) {
      gShips[carrier].tenderLoad = static_cast<int16_t>(gShips[carrier].tenderLoad + (hardLanding ? 3 : 1));
    }
  }
}

// Which orders a transfer carries out. The computer's own transfers need an airfield at
// the far end and a usable one at home. The player's picks follow the lists the player
// chose from: a float plane or patrol group may go to a coastal base without an
// airfield; a group picked on the map is held only when it would leave a closed runway
// for a place with no airfield, and one picked from the base list only by a closed
// runway at home.
enum class TransferOrder { Computer, MapPick, BaseList };

bool IsTransferRefusedByAirfields(TransferOrder order, int32_t airfield, int32_t homeDamage) {
  switch (order) {
    case TransferOrder::MapPick:
      return airfield <= 0 && homeDamage >= 100;
    case TransferOrder::BaseList:
      return homeDamage >= 100;
    case TransferOrder::Computer:
      break;
  }
  return airfield <= 0 || homeDamage >= 100;
}

// Carries out the group's pending transfer, cancels it, or leaves it pending; false
// when it is refused.
bool TransferGroup(int16_t group, TransferOrder order) {
  AirGroup& row = gAirGroups[group];
  const int16_t destination = row.transferTarget;
  if (destination <= 0) return true;
  const int16_t place = DestinationPlace(destination);
  if (IsHomeBoundHq(row.hq) && (place == 0 || gLocations[place].hq != row.hq)) {
    row.transferTarget = 0;
    return false;
  }
  if (row.readyCount == 0) return true;
  const AircraftType* type = FindAircraftType(row.aircraftType);
  if (type == nullptr || place == 0) return false;
  CountAirGroupPlanes(group);
  const int16_t from = GetAirGroupLocation(group);
  if (from < 1) return false;

  const int16_t carrier = ShipOfPlace(destination);
  const int32_t damage = carrier != 0 ? DeckDamage(carrier) : gLocations[destination].rDamage;
  const int32_t airfield = carrier != 0 ? CARRIER_DECK_SIZE : gLocations[destination].airfield;
  const int32_t dist = LocationDistance(from, place);
  // What is left of the day's range; a group already past it goes nowhere today. The
  // rule compares the two as unsigned numbers, so a remainder below 0 would wrap to a
  // huge one and let a group past its range ferry any distance: an overflow, so the
  // comparison is signed.
  const bool outOfRange = dist > type->range - row.distanceLoad;
  if (outOfRange || IsSameSide(from, place) == SIDE_DIFFERENT ||
      IsTransferRefusedByAirfields(order, airfield, gLocations[from].rDamage)) {
    return false;
  }

  int32_t planes[AIR_GROUP_LIST_CAPACITY];
  const int32_t count = ListAirGroupPlanes(group, planes, AIR_GROUP_LIST_CAPACITY);
  for (int32_t i = 0; i < count; ++i) {
    if (gPlane[planes[i]].state == PLANE_READY && gPlane[planes[i]].pilot == 0) AssignPilotToPlane(group, planes[i]);
  }
  if (row.reserveCount + row.damagedCount > 0) LeaveGroundedPlanesBehind(group);

  if (gComputerSide == AI_PLAYS_BOTH) {
    ShowEventMessage(place, 9, "%.20s transfering %d x %.20s to %.20s", row.name, row.readyCount, type->name,
                     DestinationName(destination, place));
  }
  row.distanceLoad = static_cast<int16_t>(row.distanceLoad + dist);
  row.locationId = destination;
  row.transferTarget = 0;
  FlyTransferPlanes(group, carrier, dist, airfield, damage);
  CombineAirSubGroups(group, destination);
  return true;
}

}  // namespace

int16_t FindDiversionCarrier(int32_t flightId, int32_t maxDist) {
  if (flightId < 1 || flightId >= MAX_FLIGHTS) return 0;
  const Flight& flight = gFlights[flightId];
  if (!IsAirGroupId(flight.airGroup)) return 0;
  const AirGroup& group = gAirGroups[flight.airGroup];
  const int32_t own = group.locationId - SHIP_ID_BASE;
  int32_t best = maxDist + 1;
  int16_t answer = 0;
  for (int16_t ship = 1; ship < MAX_SHIPS; ++ship) {
    const ShipClass* shipClass = FindShipClass(ship);
    if (ship == own || shipClass == nullptr || !IsCarrierType(shipClass->type)) continue;
    const int16_t force = gShips[ship].taskForceId;
    if (!IsTaskForceId(force) || DeckDamage(ship) >= WRECKED_DECK_DAMAGE) continue;
    if (CountAirGroupsOnShip(ship) >= MAX_GROUPS_ON_SHIP) continue;
    if (CountAircraftOnShip(ship) + flight.planeCount >= shipClass->capacity * 11 / 10) continue;
    if (!IsLocationValid(force) || gLocations[force].side != group.side) continue;
    const int32_t dist = HexDistanceXY(flight.destX, flight.destY, gLocations[force].x, gLocations[force].y);
    if (dist < best) {
      best = dist;
      answer = static_cast<int16_t>(SHIP_ID_BASE + ship);
    }
  }
  return answer;
}

int16_t FindDiversionBase(int32_t flightId, int32_t maxDist) {
  if (flightId < 1 || flightId >= MAX_FLIGHTS) return 0;
  const Flight& flight = gFlights[flightId];
  if (!IsAirGroupId(flight.airGroup)) return 0;
  const AirGroup& group = gAirGroups[flight.airGroup];
  const int16_t from = GetAirGroupLocation(flight.airGroup);
  int16_t bestScore = 999;
  int16_t answer = 0;
  for (int16_t base = FIRST_BASE_ID; base < FIRST_UNIT_ID; ++base) {
    const Location& field = gLocations[base];
    if (IsSameSide(from, base) == SIDE_DIFFERENT || !IsLocationValid(base)) continue;
    if (field.airfield <= 0 || field.side != group.side) continue;
    const int32_t dist = HexDistanceXY(flight.destX, flight.destY, field.x, field.y);
    int32_t score = dist - field.airfield;
    if (field.aviationSupportTotal <= field.aviationSupportRequired) ++score;
    if (field.aviationSupportTotal < 1) score += 10;
    if (field.supply <= field.suppliesRequired) ++score;
    if (field.rDamage + field.sDamage > 0) ++score;
    if (dist <= maxDist && static_cast<int16_t>(score) < bestScore) {
      bestScore = static_cast<int16_t>(score);
      answer = base;
    }
  }
  return answer;
}

void DivertCarrierPlanes() {
  int32_t moved = 0;
  for (int32_t flightId = 1; flightId < gFlightSlotCount && flightId < MAX_FLIGHTS; ++flightId) {
    Flight& flight = gFlights[flightId];
    const int16_t group = flight.airGroup;
    if (flight.planeCount <= 0 || !IsAirGroupId(group)) continue;
    const AirGroup& row = gAirGroups[group];
    const int16_t carrier = ShipOfPlace(row.locationId);
    const AircraftType* type = FindAircraftType(row.aircraftType);
    if (carrier == 0 || type == nullptr || !IsCarrierKind(type->kind) || DeckDamage(carrier) <= WRECKED_DECK_DAMAGE) {
      continue;
    }
    const int32_t reach = type->range / 3;
    int16_t haven = FindDiversionBase(flightId, reach);
    if (haven == 0) haven = FindDiversionCarrier(flightId, reach);
    const int16_t havenShip = ShipOfPlace(haven);
    const int16_t havenType = havenShip != 0 ? GetShipType(havenShip) : 0;
    const bool toBase = IsBaseId(haven) && gLocations[haven].airfield > 0;
    if (!toBase && !(havenShip != 0 && IsCarrierType(havenType))) continue;

    // Without a free sub-group row the flight stays with its group and lands as it can.
    const int16_t subGroup = FindFreeAirSubGroupSlot();
    if (subGroup == 0) continue;
    if (MessagesShownFor(row) && gCampaignState.emailGame == 0) {
      if (toBase) {
        ShowFlightEventMessage(flightId, 1, "%.20s planes diverting to %.20s", row.name, gLocations[haven].name);
      } else {
        ShowFlightEventMessage(flightId, 1, "%.20s planes diverting to %s %.20s", row.name, gShipTypeNames[havenType],
                               gShips[havenShip].name);
      }
    }
    InitAirSubGroup(group, subGroup);
    gAirGroups[subGroup].locationId = haven;
    flight.airGroup = subGroup;
    moved += MoveFlightPlanes(group, flightId, subGroup);
    SelectAirGroupCommander(subGroup);
    CombineAirSubGroups(subGroup, haven);
  }
  if (moved > 0) RecountBaseAircraft();
}

bool IsHomeBoundAirHq(int16_t hq) { return IsHomeBoundHq(hq); }

bool TransferAirGroupNow(int16_t group) {
  return IsAirGroupId(group) ? TransferGroup(group, TransferOrder::MapPick) : false;
}

void TransferAirGroupPlanes() {
  for (int16_t group = 1; group < MAX_AIR_GROUPS; ++group) {
    if (gAirGroups[group].aircraftType != 0) TransferGroup(group, TransferOrder::Computer);
  }
}

void TransferPendingAirGroups() {
  for (int16_t group = 1; group < MAX_AIR_GROUPS; ++group) {
    AirGroup& row = gAirGroups[group];
    const int16_t destination = row.transferTarget;
    if (row.aircraftType == 0 || destination <= 0 || row.readyCount == 0) continue;
    const int16_t place = DestinationPlace(destination);
    if (IsHomeBoundHq(row.hq) && (place == 0 || gLocations[place].hq != row.hq)) {
      ShowMessageBox(true, "Group cannot transfer to this location!");
      row.transferTarget = 0;
      continue;
    }
    const AircraftType* type = FindAircraftType(row.aircraftType);
    const bool overland = type != nullptr && IsBaseId(row.locationId) && IsBaseId(destination) &&
                          LocationDistance(row.locationId, destination) > type->range &&
                          IsOverlandReachable(destination);
    if (!overland) {
      TransferGroup(group, TransferOrder::BaseList);
      continue;
    }
    // Out of flying range but reached by road: the planes go by land, all needing work;
    // the pilots keep their planes.
    int32_t planes[AIR_GROUP_LIST_CAPACITY];
    const int32_t count = ListAirGroupPlanes(group, planes, AIR_GROUP_LIST_CAPACITY);
    for (int32_t i = 0; i < count; ++i) {
      gPlane[planes[i]].state = PLANE_REPAIRING;
      NotePlaneChanged(planes[i]);
    }
    row.locationId = destination;
    row.transferTarget = 0;
    row.distanceLoad = 1;
    row.damagedCount = row.totalCount;
    row.readyCount = 0;
    row.reserveCount = 0;
    CombineAirSubGroups(group, destination);
  }
}

bool IsOverlandReachable(int16_t base) {
  if (!IsLocationValid(base)) return false;
  const int32_t x = gLocations[base].x, y = gLocations[base].y;
  if (x < 0 || y < 0 || x >= MAP_SIZE || y >= MAP_SIZE) return false;
  return gHexRangeGrid[x * MAP_SIZE + y] > 0;
}
