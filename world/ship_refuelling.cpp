/*
 * Refuels a task force from a base's stock or from ships beside it, then goes on to rearming. Both
 * routes work in repeated passes: a finder picks one ship, some fuel moves, and the ship's
 * endurance is updated so that the next search sees the change. The cost is booked in tenderLoad,
 * and a high enough value keeps a ship from giving fuel or, unless it is dry, from being picked as
 * short of endurance. The finders can themselves write to ship and class records, so their calls
 * are not plain lookups.
 */
#include "world/ship_refuelling.h"

#include <algorithm>
#include <vector>

#include "world/base_queries.h"
#include "world/base_rearming.h"
#include "world/campaign_state.h"
#include "world/headquarters.h"
#include "world/location_queries.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/ship.h"
#include "world/ship_chains.h"
#include "world/ship_movement.h"
#include "world/ship_rearming.h"
#include "world/ships_beside_task_force.h"
#include "world/task_force_missions.h"
#include "world/task_forces.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

// Pulse time a refuelling ship spends at least, by port size 0-9.
constexpr int16_t REFUEL_FLOOR[10] = {250, 200, 190, 180, 170, 160, 150, 140, 130, 120};
constexpr int16_t DAMAGED_PORT_FLOOR = 250;
constexpr int16_t AT_SEA_FLOOR = 250;

// Damage above 49 overrides the port's size; an undamaged port of size 3 gives 180, and sizes past
// 9 use the last entry.
int16_t RefuelFloor(const Location& port) {
  if (port.pDamage > 49 || port.port < 0) return DAMAGED_PORT_FLOOR;
  return REFUEL_FLOOR[std::min<int16_t>(port.port, 9)];
}

int16_t RaiseTo(int16_t value, int16_t floor) { return std::max(value, floor); }

// The sum is made in 32 bits and clamped, so a large transfer sticks at the limit instead of
// wrapping to a negative pulse.
int16_t AddPulse(int16_t used, int32_t amount) {
  return static_cast<int16_t>(std::clamp<int32_t>(used + amount, INT16_MIN, INT16_MAX));
}

int16_t AddFuel(int16_t fuel, int32_t amount) {
  return static_cast<int16_t>(std::clamp<int32_t>(fuel + amount, INT16_MIN, INT16_MAX));
}

void ReplenishAtBase(int16_t taskForce, bool fromScreen) {
  if (!IsTaskForceId(taskForce)) return;
  Location& force = gLocations[taskForce];
  SetTraceCode(5801);
  if (!fromScreen && force.noRefuel == 1) return;
  // An existing link to a base is kept; otherwise one is sought, and the link is read again and
  // checked before use.
  if (!IsBaseId(force.linkedLocation) && !SetTaskForceDockingBase(taskForce)) return;
  int16_t baseId = force.linkedLocation;
  if (!IsBaseId(baseId)) return;
  Location& base = gLocations[baseId];
  if (base.fuel < 1 || base.nationality == NATIONALITY_SOVIET) return;
  SetTraceCode(5802);
  int16_t floor = RefuelFloor(base);
  for (int pass = 0; pass < 100; ++pass) {
    if (fromScreen && base.fuel < 1) break;
    // Ships short of endurance go first. The second finder ignores tenderLoad, so in port a ship
    // with its pulse spent can still be filled.
    int16_t shipId = FindShipNeedingFuel(taskForce);
    if (shipId == 0) shipId = FindShipLowestFuel(taskForce);
    if (shipId == 0) break;
    SetTraceCode(5803);
    Ship& ship = gShips[shipId];
    int32_t need = FindShipClass(shipId)->fuel - ship.fuel;
    int32_t given = 0;
    if (base.fuel >= need) {
      given = need;
    } else if (base.fuel > 1) {
      // A short stock is halved at each pass instead of emptied into one ship: with 1000 in stock
      // and 1500 needed, 500 is given, then 250.
      given = base.fuel / 2;
    } else if (base.fuel == 1) {
      given = 1;
    }
    // A ship holding more than its tanks take (its class was refitted to smaller tanks)
    // is brought down to them: the excess goes back into the base's stock.
    ship.fuel = AddFuel(ship.fuel, given);
    base.fuel -= given;
    // The floor is a minimum, not an extra charge: from 0 at a size 3 port, 60 fuel costs 180 and
    // 400 fuel costs 400.
    ship.tenderLoad = RaiseTo(AddPulse(ship.tenderLoad, given), floor);
    UpdateShipEnduranceFromFuel(shipId);
  }
  SetTraceCode(5810);
  force.needsFuel = 0;
  // Values from SHIP_ID_BASE up are kept; lower ones are cleared.
  if (force.replenishTarget < SHIP_ID_BASE) force.replenishTarget = 0;
  ForEachShipOf(taskForce, [&](int16_t shipId) {
    // A ship costing 30 to reload needs more than 300 in stock. The stock is read for each ship,
    // so earlier draws count.
    if (base.supply > 10 * GetShipRearmSupplyCost(shipId)) RearmShipAtBase(shipId, baseId);
  });
  SetTraceCode(5813);
}


}  // namespace

void ReplenishTaskForceAtBase(int16_t taskForce) { ReplenishAtBase(taskForce, false); }

void ReplenishTaskForceFromScreen(int16_t taskForce) { ReplenishAtBase(taskForce, true); }

// A ship with no fuel qualifies whatever its pulse or endurance. On equal endurance the first in
// the chain wins.
int16_t FindShipNeedingFuel(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return 0;
  int16_t best = 0;
  int32_t least = 0;
  ForEachShipOf(taskForce, [&](int16_t shipId) {
    const Ship& ship = gShips[shipId];
    ShipClass* shipClass = FindShipClass(shipId);
    if (!shipClass || ship.taskForceId != taskForce) return;
    if (ship.tenderLoad >= 900 && ship.fuel >= 1) return;
    // This writes to the class record shared by its ships, so the default of 100 stays after the
    // search.
    if (shipClass->endurance < 1) shipClass->endurance = 100;
    if (ship.endurance >= shipClass->endurance && ship.fuel >= 1) return;
    if (best == 0 || ship.endurance < least) {
      best = shipId;
      least = ship.endurance;
    }
  });
  return best;
}

int16_t FindShipLowestFuel(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return 0;
  int16_t best = 0;
  int32_t least = 0;
  ForEachShipOf(taskForce, [&](int16_t shipId) {
    const ShipClass* shipClass = FindShipClass(shipId);
    if (!shipClass || gShips[shipId].taskForceId != taskForce) return;
    // Fuel is brought into line with endurance before it is compared, so a search may change the
    // fuel of ships it does not return.
    UpdateShipFuelFromEndurance(shipId);
    const Ship& ship = gShips[shipId];
    if (ship.fuel >= shipClass->fuel) return;
    if (best == 0 || ship.fuel < least) {
      best = shipId;
      least = ship.fuel;
    }
  });
  return best;
}

namespace {

// The ships beside the task force, in the order ForEachShipBesideTaskForce visits them.
std::vector<int16_t> ListShipsBeside(int16_t taskForce) {
  std::vector<int16_t> beside;
  ForEachShipBesideTaskForce(taskForce, [&](int16_t shipId) {
    beside.push_back(shipId);
    return true;
  });
  return beside;
}

// Cargo fuel weighs far more than tank fuel: outside barge forces 10 in cargo scores 51, while
// 1000 in the tanks scores 41.
int16_t BestFuelSource(int16_t taskForce, const std::vector<int16_t>& beside, int32_t need) {
  int32_t divisor = gLocations[taskForce].missionKind == TF_KIND_BARGE ? 9 : 25;
  int16_t best = 0;
  // A source must beat 5, so with divisor 25 and no cargo, 100 fuel scores exactly 5 and is
  // refused, while 125 scores 6.
  int32_t bestScore = 5;
  for (int16_t shipId : beside) {
    const Ship& ship = gShips[shipId];
    int32_t held = ship.fuel + ship.cargoFuel;
    if (ship.tenderLoad >= FULL_PULSE || held <= divisor || held <= need) continue;
    int32_t score = ship.fuel / divisor + 5 * ship.cargoFuel + 1;
    if (score > bestScore) {
      bestScore = score;
      best = shipId;
    }
  }
  return best;
}

}  // namespace

int16_t FindFuelSourceShip(int16_t taskForce, int32_t need) {
  if (!IsTaskForceId(taskForce)) return 0;
  return BestFuelSource(taskForce, ListShipsBeside(taskForce), need);
}

void RefuelWithinTaskForce(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return;
  bool warned = false;
  // Fuel moves between ships but no ship moves, so who lies beside is listed once.
  std::vector<int16_t> beside;
  // A flag is needed because the list may rightly be empty; it is built only once some ship needs
  // fuel.
  bool besideListed = false;
  for (int pass = 0; pass < 500; ++pass) {
    int16_t receiverId = FindShipNeedingFuel(taskForce);
    if (receiverId == 0) break;
    if (!besideListed) {
      beside = ListShipsBeside(taskForce);
      besideListed = true;
    }
    // Passing the receiver's own fuel as the need admits only sources that hold more than it does,
    // cargo included.
    int16_t sourceId = BestFuelSource(taskForce, beside, gShips[receiverId].fuel);
    if (sourceId == 0) {
      // The message appears only if the search fails before any source has been accepted; running
      // dry later ends the loop silently.
      if (gInterfacePhase == 1 && !warned) ShowMessageBox(true, "NO FUEL SOURCE !!!");
      break;
    }
    Ship& receiver = gShips[receiverId];
    Ship& source = gShips[sourceId];
    // In the opening days ships of one task force do not refuel each other.
    if (source.taskForceId == receiver.taskForceId && gCampaignState.turn < 4) return;
    warned = true;
    if (sourceId == receiverId) continue;
    int32_t need = FindShipClass(receiverId)->fuel - receiver.fuel;
    bool moved = true;
    bool fromOwnTanks = false;
    // Cargo is used before the source's own tanks. A need of 120 moves 60 and adds 20 to both
    // pulses; later passes halve what remains.
    if (source.cargoFuel >= need / 2) {
      // Over-full tanks (a refit to a smaller class) hand half the excess back.
      int32_t amount = need / 2;
      receiver.fuel = AddFuel(receiver.fuel, amount);
      source.cargoFuel = static_cast<uint16_t>(source.cargoFuel - amount);
      receiver.tenderLoad = AddPulse(receiver.tenderLoad, need / 6);
      source.tenderLoad = AddPulse(source.tenderLoad, need / 6);
    } else if (source.cargoFuel > 0) {
      // Never more than the receiver's tanks hold.
      int32_t amount = std::min<int32_t>(source.cargoFuel / 4 + 1, std::max(need, 1));
      receiver.fuel = AddFuel(receiver.fuel, amount);
      source.cargoFuel = static_cast<uint16_t>(source.cargoFuel - amount);
      receiver.tenderLoad = AddPulse(receiver.tenderLoad, amount / 3);
      source.tenderLoad = AddPulse(source.tenderLoad, amount / 3);
    } else {
      fromOwnTanks = true;
      int32_t amount = need / 4 + 1;
      // The source must lead by four times the amount, so it still holds more afterwards: a need
      // of 80 moves 21 only if the lead exceeds 84, leaving over 42.
      if (source.fuel > receiver.fuel + 4 * amount) {
        source.fuel = AddFuel(source.fuel, -amount);
        receiver.fuel = AddFuel(receiver.fuel, amount);
        receiver.tenderLoad = AddPulse(receiver.tenderLoad, amount / 3);
        source.tenderLoad = AddPulse(source.tenderLoad, amount / 3);
      } else if (source.fuel > 1) {
        // With a smaller lead a single unit moves, and the pulse cost is just the floor applied
        // below.
        source.fuel = AddFuel(source.fuel, -1);
        receiver.fuel = AddFuel(receiver.fuel, 1);
      } else {
        moved = false;
      }
    }
    if (moved) {
      // Both ships pay the minimum, but only when the pass counted as a transfer.
      receiver.tenderLoad = RaiseTo(receiver.tenderLoad, AT_SEA_FLOOR);
      source.tenderLoad = RaiseTo(source.tenderLoad, AT_SEA_FLOOR);
    }
    // Giving cargo leaves the source's own tanks alone, so its endurance needs updating only in
    // this case.
    if (fromOwnTanks) UpdateShipEnduranceFromFuel(sourceId);
    UpdateShipEnduranceFromFuel(receiverId);
    source.tenderLoad = std::min<int16_t>(source.tenderLoad, FULL_PULSE);
  }
  // Rearming follows when receivers, sources or passes run out, but the early return for the
  // opening turns skips it.
  RearmTaskForceAtSea(taskForce);
}

// The search starts at 12 and needs a strictly smaller distance, so 11 is the farthest accepted
// and ties go to the lowest id.
int16_t FindNearestReplenishTaskForce(int16_t location, int32_t need) {
  if (location < 1 || !IsLocationRow(location)) return 0;
  int16_t best = 0;
  int32_t nearest = 12;
  for (int16_t id = FIRST_TF_ID; id < MAX_LOCATIONS; ++id) {
    const Location& force = gLocations[id];
    if (force.type != LOC_TYPE_TASK_FORCE || force.mission != TF_MISSION_REPLENISHMENT) continue;
    if (force.suppliesAboard < need || force.replenishTarget >= 900) continue;
    int32_t distance = LocationDistance(location, id);
    if (distance < nearest) {
      nearest = distance;
      best = id;
    }
  }
  return best;
}
