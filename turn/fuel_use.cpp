/*
 * Decides when task forces need fuel, how they get it and what idling at sea costs them.
 * SendTaskForceToReplenish compares the trip ahead with the endurance and sets needsFuel, then
 * tries a route, a base or a new tanker force. RefuelFromReplenishmentTaskForces moves the
 * tankers: it frees those no longer needed, sends empty ones home, refuels clients met and asks
 * FindTaskForceNeedingFuel for the next. Tanker and client are tied through the tanker's moveGroup
 * and target, with hasOrderedDestination marking a fixed assignment, so these three are set and
 * cleared together. AdjustShipFuel charges the unsailed part of the allowance.
 */
#include "turn/fuel_use.h"

#include <algorithm>

#include "ai/planning/planning_services.h"
#include "world/base_queries.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/headquarters.h"
#include "world/hex_map.h"
#include "world/hex_occupancy.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/ship_movement.h"
#include "world/ship_refuelling.h"
#include "world/task_force_missions.h"
#include "world/task_force_services.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

// A force counts as a carrier force only above this number of planes, so from 30.
constexpr int32_t CARRIER_AIRCRAFT = 29;
// A port must hold more than this before a tanker's client there is left to refuel from it.
constexpr int32_t PORT_FUEL_RESERVE = 999;
constexpr int32_t REFUELLING_PORT_SIZE = 3;


bool IsComputerSide(int16_t side) { return gComputerSide == AI_PLAYS_BOTH || side == gComputerSide; }

bool IsLiveTaskForce(int32_t id) {
  return IsTaskForceId(id) && gLocations[id].type == LOC_TYPE_TASK_FORCE &&
         IsLocationValid(static_cast<int16_t>(id));
}

bool InActiveModule(const Location& row) {
  return IsInActiveModule(row.controlTag);
}

// Holds the value at the ends of the 16-bit range: 40,000 becomes 32,767 instead of wrapping to a
// negative number.
int16_t ToInt16(int32_t value) {
  return static_cast<int16_t>(std::clamp<int32_t>(value, INT16_MIN, INT16_MAX));
}

// Endurance in hexes; loaded transports sail on their cargo's margin, carriers keep a
// reserve for flight operations.
int32_t EnduranceHexes(int16_t taskForce) {
  const Location& row = gLocations[taskForce];
  int32_t hexes = CalcTaskForceEndurance(taskForce) / MOVE_UNITS_PER_HEX;
  // With fuel for 40 hexes a loaded transport counts as 80 and an air combat force as 30; an air
  // combat force with troops aboard gets both steps and ends at 60.
  if (row.troopsAboard > 0 || (row.mission == TF_MISSION_TRANSPORT && row.cargoLoad > 0)) {
    hexes *= 2;
  }
  if (row.mission == TF_MISSION_AIR_COMBAT) hexes = hexes * 3 / 4;
  return hexes;
}

int16_t FlagshipPort(const Location& row) {
  // The port a task force falls back on when it cannot reach even its home base.
  return NationalReplacementBase(IsShipId(row.flagship) ? gShips[row.flagship].nationality : 0);
}

// A goal inland (an airfield, or an ordered hex with land all round) cannot be
// reached by sea: the task force turns back for fuel.
bool HasInlandGoal(const Location& row) {
  if (IsLocationRow(row.destination) && row.destination > 0 &&
      gLocations[row.destination].type == LOC_TYPE_PRIMARY_AIRFIELD) {
    return true;
  }
  // Zero coordinates mean no ordered hex. The bounds also keep the map index below inside the
  // grid.
  if (row.startX < 1 || row.startX >= MAP_SIZE || row.startY < 1 || row.startY >= MAP_SIZE) {
    return false;
  }
  int32_t summary = gHexMap[row.startX * MAP_SIZE + row.startY].sideSummary;
  return summary != 0 && summary != 1;
}

// A force already bound for its home base gets a new home, the port of its flagship's nationality,
// and keeps it afterwards. The route is only set when the resulting base id is positive.
void SendHomeForFuel(int16_t taskForce) {
  Location& row = gLocations[taskForce];
  row.needsFuel = 1;
  if (row.destination != row.homeBase) {
    row.destination = row.homeBase;
  } else {
    row.homeBase = FlagshipPort(row);
    row.destination = row.homeBase;
  }
  if (row.destination > 0) SetLocationDestination(taskForce, row.destination);
}

// The formed force is handed back through gSelectedTaskForce, which is cleared at the end so that
// it does not stay selected. The tanker starts with a fuel loading order and has its client in
// both target and moveGroup; hasOrderedDestination binds it to that client until released.
void FormReplenishmentFor(int16_t taskForce, int16_t home) {
  Location& row = gLocations[taskForce];
  int16_t hq = IsLocationRow(row.hq) ? row.hq : 0;
  FormReplenishmentTaskForce(hq, home);
  int16_t fresh = gSelectedTaskForce;
  // Only a force that was formed: a force never serves as its own tanker.
  if (IsTaskForceId(fresh) && fresh != taskForce) {
    Location& tanker = gLocations[fresh];
    tanker.carrier = LOAD_ORDER_FUEL;
    tanker.target = static_cast<uint16_t>(taskForce);
    tanker.moveGroup = taskForce;
    tanker.destination = hq > 0 ? gLocations[hq].hqPlanBase : 0;
    tanker.hasOrderedDestination = 1;
    if (gComputerSide == AI_PLAYS_BOTH) {
      ShowEventMessage(taskForce, 9, "TF %d moving to replenish TF %d", fresh - FIRST_TF_ID,
                       taskForce - FIRST_TF_ID);
    }
  }
  gSelectedTaskForce = 0;
}

}  // namespace

// Leaves as soon as the fuel proves sufficient or a remedy is under way, so the order matters:
// inland goals first, then the trip against the endurance, then routing or a base, and a new
// tanker force last.
void SendTaskForceToReplenish(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return;
  Location& row = gLocations[taskForce];
  SetTraceCode(5701);
  int16_t home = GetHomeBase(IsLocationRow(row.hq) ? row.hq : 0);
  if (HasInlandGoal(row)) {
    SendHomeForFuel(taskForce);
    return;
  }
  SetTraceCode(5702);
  int16_t destination = row.destination;
  // A force that follows another is judged by its leader's destination, not its own.
  if (IsTaskForceId(row.moveGroup)) destination = gLocations[row.moveGroup].destination;
  int32_t endurance = EnduranceHexes(taskForce);

  int32_t out = 0;
  int32_t back = 0;
  bool homeBaseKnown = IsLocationRow(row.homeBase) && row.homeBase > 0;
  bool orderedHexSet = row.startX >= 1 && row.startY >= 1;
  if (destination < 1 || !IsLocationRow(destination)) {
    // With neither a destination nor an ordered hex there is no trip to make.
    out = orderedHexSet ? HexDistanceXY(row.x, row.y, row.startX, row.startY) : 0;
    if (homeBaseKnown && orderedHexSet) {
      const Location& base = gLocations[row.homeBase];
      back = HexDistanceXY(base.x, base.y, row.startX, row.startY);
    }
  } else {
    out = LocationRouteLength(taskForce, destination);
    if (homeBaseKnown) back = LocationRouteLength(row.homeBase, destination);
  }
  // With 20 hexes out and 15 back from the goal to the home base, the trip is 35. If the goal is
  // the home base itself, only the way out counts.
  int32_t trip = destination == row.homeBase ? out : out + back;
  // Held at the field's top, not wrapped: a trip with no sea route counts 9,999 hexes,
  // and a wrapped need would read as a short trip to everyone comparing fuel with it.
  row.tripFuelNeed = ToInt16(trip * MOVE_UNITS_PER_HEX);
  SetTraceCode(5705);

  bool strikeMission = row.mission == TF_MISSION_SURFACE_COMBAT ||
                       row.mission == TF_MISSION_BOMBARDMENT ||
                       row.mission == TF_MISSION_MINE_WARFARE ||
                       row.mission == TF_MISSION_FAST_TRANSPORT;
  if (strikeMission && row.retirement == 0 && endurance > 0) {
    // In the first half of the day a strike force goes on if its fuel covers the way out alone,
    // even when it would not cover the return.
    if (out <= endurance && gCampaignState.hour < 12) {
      row.needsFuel = 0;
      return;
    }
    trip += MOVE_UNITS_PER_HEX;
  }
  // Having enough fuel does not clear needsFuel here; a mark set earlier stays until a refuelling
  // clears it.
  if (trip < endurance) return;
  SetTraceCode(5708);
  // A task force already met by a tanker waits for it. This also skips forming a
  // tanker below: forming one for a force already served would send another after
  // it every pulse until the ports ran out of oilers.
  if (HasReplenishmentTaskForceFor(taskForce)) return;
  row.needsFuel = 1;
  int16_t base = BaseAtLocationHex(taskForce);
  bool atDestinationBase = base > 0 && base == destination;
  // Only computer forces without troops or aircraft as cargo are rerouted, and not when they
  // already lie at the base they were sent to.
  if (IsComputerSide(row.side) && !atDestinationBase && row.mission < TF_MISSION_SUB_PATROL &&
      row.troopsAboard == 0 && row.aircraftAboard == 0) {
    RouteTaskForceForFuel(taskForce);
  }
  SetTraceCode(5710);
  base = BaseAtLocationHex(taskForce);
  // Filling up at a base needs a friendly owner, no movement yet and no enemy task force in the
  // hex.
  if (base > 0 && gLocations[base].side == row.side && row.movesUsed == 0 &&
      row.mission != TF_MISSION_FAST_TRANSPORT && !HasEnemyTaskForceInHex(taskForce)) {
    ReplenishTaskForceAtBase(taskForce);
  }
  SetTraceCode(5712);
  if (!IsComputerSide(row.side) || gCampaignState.turn <= 2) return;
  // The endurance is worked out again because the base may just have filled the tanks; a force
  // that can now make the trip needs no tanker.
  if (trip < EnduranceHexes(taskForce)) return;
  // Stranded means under one hex of fuel, more than 3 hexes to go and more than one ship, on a
  // mission below TF_MISSION_TRANSPORT. A force with 30 or more planes gets a tanker without
  // meeting these conditions.
  bool strandedFleet = EnduranceHexes(taskForce) < 1 && out > 3 && row.shipCount > 1 &&
                       row.mission < TF_MISSION_TRANSPORT && row.missionKind != TF_KIND_BARGE &&
                       row.missionKind != TF_KIND_PT_BOAT;
  if (strandedFleet || row.planeCount > CARRIER_AIRCRAFT) FormReplenishmentFor(taskForce, home);
  SetTraceCode(5715);
}

// Frees computer tankers whose client lies at a friendly base with enough fuel, or no longer needs
// any and has endurance left. It runs before the main tanker loop, so a freed tanker can be given
// a new client in the same pulse.
void ReleaseArrivedReplenishmentTaskForces() {
  for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
    Location& row = gLocations[tf];
    if (row.missionKind != TF_KIND_REPLENISHMENT || row.computerControl == 0 ||
        row.hasOrderedDestination == 0 || row.moveGroup < 1 || !InActiveModule(row) ||
        !IsLiveTaskForce(tf)) {
      continue;
    }
    int16_t client = row.moveGroup;
    if (!IsLocationRow(client)) continue;
    const Location& served = gLocations[client];
    int16_t base = BaseAtLocationHex(client);
    bool safeInPort = base > 0 && gLocations[base].side == served.side &&
                      gLocations[base].fuel > PORT_FUEL_RESERVE;
    if (safeInPort || (served.needsFuel == 0 && served.tfEndurance > 0)) {
      row.moveGroup = 0;
      row.target = 0;
      row.hasOrderedDestination = 0;
    }
  }
}

// Returns the client with the lowest weight, or 0. Besides searching it may refuel a force in its
// own hex, and then also returns 0, so the caller assigns no new client to this tanker.
int16_t FindTaskForceNeedingFuel(int16_t replenishment) {
  if (!IsTaskForceId(replenishment)) return 0;
  Location& tanker = gLocations[replenishment];
  int16_t best = 0;
  int32_t bestWeight = 0;
  for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
    Location& row = gLocations[tf];
    if (tf == replenishment || row.side != tanker.side || !InActiveModule(row)) continue;
    // Single ships and forces linked to another location are passed over.
    if (row.linkedLocation >= 1 || row.needsFuel != 1 || row.shipCount <= 1) continue;
    if (row.mission > TF_MISSION_FAST_TRANSPORT || row.missionKind == TF_KIND_PT_BOAT) continue;
    if (!IsLiveTaskForce(tf) || HasReplenishmentTaskForceFor(tf)) continue;
    int32_t distance = LocationDistance(replenishment, tf);
    int32_t weight = distance;
    // Forces that can still sail and carry few planes, or lie within 6 hexes of home, count as
    // five times as far away. One such force at 10 hexes weighs 50 and loses to a dry one at 25
    // hexes that is far from home. More than 99 planes halves the weight afterwards.
    if ((row.tfEndurance > 0 && row.planeCount <= CARRIER_AIRCRAFT) ||
        LocationDistance(tf, row.homeBase) <= 6) {
      weight *= 5;
    }
    if (row.planeCount > 99) weight /= 2;
    // Alongside already: fuel passes across at once. The distance decides, not the
    // weight: halving a large carrier force's weight must not pass fuel across a hex.
    if (distance < 1) {
      if (gComputerSide == AI_PLAYS_BOTH) {
        ShowEventMessage(tf, 0, "TF %d refueling from REPLENISH TF %d", tf - FIRST_TF_ID,
                         replenishment - FIRST_TF_ID);
      }
      RefuelWithinTaskForce(tf);
      row.needsFuel = 0;
      tanker.hasOrderedDestination = 0;
      return 0;
    }
    // The limit is on the true distance, so a favourable weight cannot bring in a force 30 hexes
    // away. Equal weights keep the lower id.
    if (distance >= 30) continue;
    if (best == 0 || weight < bestWeight) {
      best = tf;
      bestWeight = weight;
    }
  }
  return best;
}

// Each tanker takes one of three ways: home when low, on with its present client, or on to a new
// one. The release pass has to come first, as it clears assignments this loop would otherwise
// follow.
void RefuelFromReplenishmentTaskForces() {
  ReleaseArrivedReplenishmentTaskForces();
  for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
    Location& row = gLocations[tf];
    if (row.mission != TF_MISSION_REPLENISHMENT || row.computerControl == 0 ||
        !InActiveModule(row) || !IsLiveTaskForce(tf)) {
      continue;
    }
    bool homeKnown = IsLocationRow(row.homeBase) && row.homeBase > 0;
    int64_t capacity = row.cargoCapacity;
    int32_t homeDistance = homeKnown ? LocationDistance(tf, row.homeBase) : 0;
    // Two limits apply: fuel for the way home, and a tenth of the cargo capacity. A tanker force
    // of 20,000 turns back below 2,000. With no known home the distance is 0 and only the cargo
    // limit matters in practice.
    if (CalcTaskForceEndurance(tf) < MOVE_UNITS_PER_HEX * homeDistance ||
        static_cast<int64_t>(row.cargoLoad) < capacity / 10) {
      // Too little fuel left to serve anyone: back to port.
      row.destination = row.homeBase;
      row.disbandBase = row.homeBase;
      if (homeKnown) {
        row.startX = gLocations[row.homeBase].x;
        row.startY = gLocations[row.homeBase].y;
      }
      row.moveGroup = 0;
      row.target = 0;
      row.hasOrderedDestination = 0;
      continue;
    }
    int16_t client = row.moveGroup;
    if (client > 0 && IsLocationRow(client) &&
        (row.hasOrderedDestination != 0 || IsSameHex(tf, client))) {
      if (IsSameHex(tf, client)) {
        if (gComputerSide == AI_PLAYS_BOTH) {
          ShowEventMessage(client, 0, "TF %d refueling from REPLENISH TF %d",
                           client - FIRST_TF_ID, tf - FIRST_TF_ID);
        }
        // Both refuelling steps run before the client's needsFuel is cleared and the tie is
        // dropped, which lets the tanker look for another client straight away.
        ReplenishTaskForceAtBase(client);
        SetTraceCode(58143);
        RefuelWithinTaskForce(client);
        gLocations[client].needsFuel = 0;
        row.moveGroup = 0;
        row.target = 0;
        row.hasOrderedDestination = 0;
      }
      // The client is still waiting, so the tanker keeps its assignment and seeks no other.
      if (IsLocationValid(client) && gLocations[client].needsFuel != 0) continue;
      row.hasOrderedDestination = 0;
    }
    int16_t next = FindTaskForceNeedingFuel(tf);
    if (next > 0) {
      const Location& served = gLocations[next];
      row.startX = served.x;
      row.startY = served.y;
      row.target = static_cast<uint16_t>(next);
      row.moveGroup = next;
      // Only a dry client or a carrier force binds the tanker. With 0 the tanker still heads for
      // the client, but on the next pulse it searches again unless they have met.
      row.hasOrderedDestination =
          (served.tfEndurance < 1 || served.planeCount > CARRIER_AIRCRAFT) ? 1 : 0;
      if (gComputerSide == AI_PLAYS_BOTH) {
        ShowEventMessage(tf, 1, "TF %d moving to REPLENISH TF %d", tf - FIRST_TF_ID,
                         next - FIRST_TF_ID);
      }
    }
  }
}

// Tops up the day's movement cost: with an allowance of 4 steps and 1 sailed, three more are
// charged. A force that sailed its allowance or more pays nothing extra.
void AdjustShipFuel() {
  ShowEventMessage(BANNER_LOCATION, 9, "ADJUST SHIP FUEL");
  // Current throughout: burning fuel moves no row 1-6999.
  const HexOccupancy occupancy;
  for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
    Location& row = gLocations[tf];
    if (row.type != LOC_TYPE_TASK_FORCE || row.linkedLocation >= 1 || !IsLocationValid(tf)) {
      continue;
    }
    // An allowance of 0 frees fast transports from the charge. For the others the division rounds
    // down, so a cruise speed of 15 gives 2 steps.
    int32_t allowance =
        row.mission == TF_MISSION_FAST_TRANSPORT ? 0 : CalcTaskForceCruiseSpeed(tf) / 6;
    int16_t base = BaseAtLocationHex(tf, occupancy);
    // Only a friendly port of size 3 or more spares a force the charge; at a smaller one it burns
    // fuel as if at sea.
    bool inPort = base > 0 && gLocations[base].side == row.side &&
                  gLocations[base].port >= REFUELLING_PORT_SIZE;
    if (inPort) continue;
    // Holding station at sea burns what the unsailed hexes would have.
    for (int32_t step = row.movesUsed; step < allowance; ++step) ChargeTaskForceMoveStep(tf);
  }
}
