/*
 * Refills ships' ammunition, either at a base from its supplies, with tenders helping with
 * torpedoes and mines, or at sea from the cargo of an ammunition ship. A refill is priced as the
 * ship type's full cost times the share of ammunition missing. Time is paid in tenderLoad, in
 * thousandths of a pulse, which the movement code takes off a ship's speed. At sea,
 * RearmTaskForceAtSea prices each ship, finds a supplier able to cover it and hands both to
 * RearmShipFromAmmunitionShip, which prices the refill again for the slots it may fill.
 */
#include "world/ship_rearming.h"

#include <algorithm>

#include "world/base_queries.h"
#include "world/campaign_state.h"
#include "world/device_codes.h"
#include "world/game_sides.h"
#include "world/headquarters.h"
#include "world/location_queries.h"
#include "world/record_ids.h"
#include "world/ship.h"
#include "world/ship_chains.h"
#include "world/ship_type_codes.h"
#include "world/ships_beside_task_force.h"
#include "world/task_force_missions.h"

namespace {

// Supplies for a refill from empty to full; the callers scale it by the share missing.
int32_t RearmCostOfType(int16_t type) {
  switch (type) {
    case SHIP_CV: case SHIP_CVL: case SHIP_CVE: case SHIP_CLAA: case SHIP_DD: case SHIP_TB:
    case SHIP_APD: case SHIP_SS: case SHIP_DMS: case SHIP_AVD: case SHIP_AS: case SHIP_AD:
    case SHIP_AR: case SHIP_AGP:
      return 50;
    case SHIP_BB: case SHIP_BC:
      return 200;
    case SHIP_CA: case SHIP_CS: case SHIP_ML:
      return 100;
    case SHIP_CL: case SHIP_AV: case SHIP_LSM_R: case SHIP_LCI_G: case SHIP_LCI_M:
    case SHIP_LCI_R: case SHIP_LCS_L:
      return 90;
    case SHIP_MSW: case SHIP_PC: case SHIP_LCI: case SHIP_LSM:
      return 15;
    case SHIP_DM:
      return 60;
    case SHIP_AO: case SHIP_AP: case SHIP_LSV: case SHIP_AGC: case SHIP_AE:
      return 30;
    case SHIP_PG: case SHIP_AK: case SHIP_LSD: case SHIP_TK:
      return 25;
    case SHIP_PT: case SHIP_SC:
      return 10;
    case SHIP_LST:
      return 20;
    case SHIP_AG: case SHIP_LCM: case SHIP_LCVP:
      return 1;
    default:  // none, MLE, LCT and types beyond the table
      return 0;
  }
}

// A slot without a valid device gives 0 instead of reading outside the device table.
int16_t DeviceTypeOf(int32_t device) { return IsDeviceId(device) ? gDevices[device].type : 0; }

// Refills one slot to its class's full ammunition.
int32_t RefillSlot(Ship& ship, const ShipClass& shipClass, int32_t slot) {
  if (ship.devices[slot] == DEVICE_AVIATION_ORDNANCE) {
    // Aviation ordnance is kept in its own wider field, so the slot's device decides which pair of
    // fields is compared and set.
    int32_t added = shipClass.ammoLarge[slot] - ship.ammoLarge[slot];
    ship.ammoLarge[slot] = shipClass.ammoLarge[slot];
    return added;
  }
  int32_t added = shipClass.ammo[slot] - ship.ammo[slot];
  ship.ammo[slot] = shipClass.ammo[slot];
  return added;
}

// Calls serve(tender) for the ships of the location's side that lie at it or in a task
// force in its hex, are present, off duty and fit, until serve returns false.
template <typename Serve>
void ForEachFitShipNear(int16_t location, Serve serve) {
  bool allied = gLocations[location].side == 1;
  // Ship ids are split by side at FIRST_ALLIED_SHIP, so walking one half of the table picks the
  // location's side without testing each ship.
  int16_t first = allied ? FIRST_ALLIED_SHIP : 1;
  int16_t last = allied ? MAX_SHIPS - 1 : FIRST_ALLIED_SHIP - 1;
  for (int16_t id = first; id <= last; ++id) {
    const Ship& ship = gShips[id];
    bool near = ship.baseId == location ||
                (IsTaskForceId(ship.taskForceId) && IsSameHex(ship.taskForceId, location));
    if (!near || ship.arrivalTurn >= 1 || ship.dutyCode >= 1) continue;
    // A single point of fire or flooding rules a ship out, while damage is accepted up to 49.
    if (ship.fires != 0 || ship.flooding != 0 || ship.damage >= 50) continue;
    if (!serve(id)) return;
  }
}

// Ammunition of a slot, device-195 slots at a twentieth.
void SlotAmmo(const Ship& ship, const ShipClass& shipClass, int slot, int32_t& current, int32_t& full) {
  if (ship.devices[slot] == DEVICE_AVIATION_ORDNANCE) {
    // Each slot is divided on its own and rounded down, so a small shortage can vanish: 105 of 119
    // counts as 5 of 5 and nothing seems to be missing.
    current += ship.ammoLarge[slot] / 20;
    full += shipClass.ammoLarge[slot] / 20;
  } else {
    current += ship.ammo[slot];
    full += shipClass.ammo[slot];
  }
}

bool IsTorpedoSlot(const Ship& ship, int slot) {
  return DeviceTypeOf(ship.devices[slot]) == DEVICE_TYPE_TORPEDO;
}


}  // namespace

int32_t GetShipRearmSupplyCost(int16_t ship) { return RearmCostOfType(ShipTypeOf(ship)); }

// Returns the supplies taken from the base, or 0 when nothing was done. The checks and the price
// come first, so a refusal leaves both ship and port untouched.
int32_t RearmShipAtBase(int16_t shipId, int16_t base) {
  if (!IsLocationRow(base) || base < 1) return 0;
  const ShipClass* shipClass = FindShipClass(shipId);
  if (!shipClass || shipClass->type == 0) return 0;
  Ship& ship = gShips[shipId];
  SetTraceCode(5901);
  if (shipClass->type == SHIP_SS) {
    // A submarine carrying supplies or a unit, or sent to lay mines, is left as it is loaded.
    if (ship.cargoSupplies != 0 || ship.cargoUnit != 0) return 0;
    if (IsTaskForceId(ship.taskForceId) &&
        gLocations[ship.taskForceId].mission == TF_MISSION_SUB_MINELAYING) {
      return 0;
    }
  }
  int32_t current = 0;
  int32_t full = 0;
  for (int slot = 0; slot < SHIP_SLOTS; ++slot) {
    if (ship.devices[slot] == DEVICE_AVIATION_ORDNANCE) {
      current += ship.ammoLarge[slot] / 20;
      full += shipClass->ammoLarge[slot] / 20;
    } else {
      current += ship.ammo[slot];
      full += shipClass->ammo[slot];
    }
  }
  // The test on full also guards the division in the cost.
  if (current == full || full < 1) return 0;
  SetTraceCode(5902);
  Location& port = gLocations[base];
  // With a type cost of 50 and 30 of 120 rounds missing, this is 12 + 1 = 13. The added 1 means
  // that even the smallest refill costs something.
  int32_t cost = GetShipRearmSupplyCost(shipId) * (full - current) / full + 1;
  // No single ship may take more than a tenth of the port's stock: a cost of 13 needs at least 130
  // supplies.
  if (cost > port.supply / 10) return 0;
  // The whole pulse counts as spent, so the ship's move allowance falls to nothing unless it is on
  // a fast transport run.
  ship.tenderLoad = 1000;
  SetTraceCode(5903);
  // Taken before the cost is charged, so the ship's own refill cannot change the answer halfway
  // through the slots.
  bool supplied = port.supply > port.suppliesRequired;
  for (int slot = 0; slot < SHIP_SLOTS; ++slot) {
    int16_t deviceType = DeviceTypeOf(ship.devices[slot]);
    bool torpedo = deviceType == DEVICE_TYPE_TORPEDO;
    bool mine = deviceType == DEVICE_TYPE_MINE;
    // Guns and aviation ordnance are refilled at a port of any size once the cost is met;
    // torpedoes and mines have further conditions.
    if (ship.devices[slot] == DEVICE_AVIATION_ORDNANCE || (!torpedo && !mine)) {
      RefillSlot(ship, *shipClass, slot);
      continue;
    }
    // Port size 9 and up serves both torpedoes and mines, size 8 torpedoes alone, both with
    // supplies above the port's requirement. PT boats can also get torpedoes from size 3 with at
    // least 3000 supplies, whatever the requirement.
    bool atPort = (port.port > 8 && supplied) || (torpedo && port.port == 8 && supplied) ||
                  (torpedo && shipClass->type == SHIP_PT && port.port > 2 && port.supply > 2999);
    if (atPort) {
      RefillSlot(ship, *shipClass, slot);
    } else if (supplied) {
      if (torpedo) {
        SetTraceCode(5904);
        // When the port is too small, a tender lying there can still fill the slot; if none fits,
        // the slot stays as it was.
        RearmSlotFromTender(base, shipId, slot);
      } else {
        SetTraceCode(5905);
        RearmSlotFromMineTender(base, shipId, slot);
      }
    }
  }
  port.supply -= cost;
  SetTraceCode(5909);
  return cost;
}

void RearmSlotFromTender(int16_t location, int16_t shipId, int32_t slot) {
  const ShipClass* shipClass = FindShipClass(shipId);
  if (!shipClass || !IsLocationRow(location) || slot < 0 || slot >= SHIP_SLOTS) return;
  int16_t type = shipClass->type;
  Ship& ship = gShips[shipId];
  ForEachFitShipNear(location, [&](int16_t tender) {
    int16_t tenderType = ShipTypeOf(tender);
    // Each tender type serves its own kinds of ship: SHIP_AS submarines, SHIP_AD destroyers and
    // cruisers of the listed types, SHIP_AGP PT boats.
    bool serves = (tenderType == SHIP_AS && type == SHIP_SS) ||
                  (tenderType == SHIP_AD && (type == SHIP_DD || type == SHIP_CL ||
                                             type == SHIP_CA || type == SHIP_CLAA)) ||
                  (tenderType == SHIP_AGP && type == SHIP_PT);
    if (serves) {
      RefillSlot(ship, *shipClass, slot);
      // One slot costs the tender a tenth of its pulse.
      gShips[tender].tenderLoad = static_cast<int16_t>(gShips[tender].tenderLoad + 100);
    }
    return true;
  });
}

void RearmSlotFromMineTender(int16_t location, int16_t shipId, int32_t slot) {
  const ShipClass* shipClass = FindShipClass(shipId);
  if (!shipClass || !IsLocationRow(location) || slot < 0 || slot >= SHIP_SLOTS) return;
  if (shipClass->type != SHIP_DM && shipClass->type != SHIP_ML) return;
  Ship& ship = gShips[shipId];
  ForEachFitShipNear(location, [&](int16_t tender) {
    const Ship& candidate = gShips[tender];
    // Returning true moves on to the next candidate, so a tender of another nationality or with
    // its pulse used up does not end the search.
    if (ShipTypeOf(tender) != SHIP_MLE || candidate.nationality != ship.nationality ||
        candidate.tenderLoad >= 1000) {
      return true;
    }
    int32_t added = RefillSlot(ship, *shipClass, slot);
    // The load rises by one for each mine handed over, so a tender at 950 that passes 40 stands at
    // 990 and may still serve another slot.
    gShips[tender].tenderLoad = static_cast<int16_t>(gShips[tender].tenderLoad + added);
    // One tender fills the slot completely, so the search ends here.
    return false;
  });
}

int32_t CalcShipAtSeaRearmCost(int16_t shipId) {
  const ShipClass* shipClass = FindShipClass(shipId);
  if (!shipClass) return 0;
  const Ship& ship = gShips[shipId];
  int32_t current = 0;
  int32_t full = 0;
  for (int slot = 0; slot < SHIP_SLOTS; ++slot) {
    // Torpedoes are left out of the price, as they are not passed across at sea.
    if (!IsTorpedoSlot(ship, slot)) SlotAmmo(ship, *shipClass, slot, current, full);
  }
  // A class with no gun ammunition where the ship still has some (refitted) costs
  // nothing rather than dividing by zero.
  if (full == current || full < 1) return 0;
  // Unlike at a base nothing is added, so small shortages round to 0: 2 of 120 rounds missing at a
  // type cost of 50 is free, and RearmTaskForceAtSea then skips the ship.
  return (full - current) * GetShipRearmSupplyCost(shipId) / full;
}

int32_t CalcTaskForceRearmNeed(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return 0;
  int32_t need = 0;
  ForEachShipOf(taskForce, [&](int16_t ship) {
    // Each ship's cost is rounded down before it is added, so the sum leaves out shortages too
    // small to cost anything.
    if (gShips[ship].taskForceId == taskForce) need += CalcShipAtSeaRearmCost(ship);
  });
  return need;
}

int16_t FindAmmunitionShip(int16_t taskForce, int32_t need) {
  if (!IsTaskForceId(taskForce)) return 0;
  int16_t found = 0;
  ForEachShipBesideTaskForce(taskForce, [&](int16_t id) {
    const Ship& ship = gShips[id];
    // The cargo must cover the whole need, as a refill is not split between suppliers. The first
    // match ends the walk, and 0 means none was found.
    if (ShipTypeOf(id) == SHIP_AE && ship.tenderLoad < 1000 && ship.cargoSupplies >= need) {
      found = id;
      return false;
    }
    return true;
  });
  return found;
}

void RearmShipFromAmmunitionShip(int16_t shipId, int16_t ammunitionShip) {
  const ShipClass* shipClass = FindShipClass(shipId);
  if (!shipClass || !IsShipId(ammunitionShip) || shipClass->type == SHIP_SS) return;
  Ship& ship = gShips[shipId];
  Ship& supplier = gShips[ammunitionShip];
  int16_t taskForce = ship.taskForceId;
  // Also true for every task force when gComputerSide is 3. These ships may take heavy ammunition
  // at sea as well.
  bool computer = IsTaskForceId(taskForce) &&
                  (gLocations[taskForce].side == gComputerSide || gComputerSide == 3);
  int16_t base = IsTaskForceId(taskForce) ? BaseAtLocationHex(taskForce) : 0;
  bool friendlyPort = IsBaseId(base) && gLocations[base].port >= 1 &&
                      gLocations[base].side == gLocations[taskForce].side;
  bool counted[SHIP_SLOTS] = {};
  int32_t current = 0;
  int32_t full = 0;
  for (int slot = 0; slot < SHIP_SLOTS; ++slot) {
    if (IsTorpedoSlot(ship, slot)) continue;
    int32_t device = ship.devices[slot];
    // Only light ammunition can be passed across at sea outside a friendly port.
    bool light = IsDeviceId(device) && gDevices[device].effect < 60;
    if (!(computer || friendlyPort || light)) continue;
    // Remembered so that exactly the slots priced here are the ones refilled below.
    counted[slot] = true;
    SlotAmmo(ship, *shipClass, slot, current, full);
  }
  // Nothing of what may be passed across is missing: the ship is not held alongside.
  // Charging it the whole pulse here would pin it every pulse for as long as the heavy
  // shells it may not take at sea stay short; and a class with none of these shells
  // would divide by zero.
  if (full < 1 || full == current) return;
  // This can exceed the price the supplier was chosen by, because only the counted slots enter it.
  // If 30 of 120 rounds are missing and all 30 belong to light slots holding 40, a type cost of 50
  // gives 37 instead of 12, so the cargo is tested again.
  int32_t cost = GetShipRearmSupplyCost(shipId) * (full - current) / full;
  if (cost > supplier.cargoSupplies) return;
  ship.tenderLoad = 1000;
  // The supplier loses time in proportion to what it hands over and can serve further ships until
  // it reaches 1000, while the receiving ship gives up its whole pulse.
  supplier.tenderLoad = static_cast<int16_t>(std::min(supplier.tenderLoad + cost, 1000));
  for (int slot = 0; slot < SHIP_SLOTS; ++slot) {
    if (counted[slot]) RefillSlot(ship, *shipClass, slot);
  }
  supplier.cargoSupplies = static_cast<uint16_t>(supplier.cargoSupplies - cost);
}

void RearmTaskForceAtSea(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return;
  const Location& force = gLocations[taskForce];
  ForEachShipOf(taskForce, [&](int16_t shipId) {
    if (gShips[shipId].taskForceId != taskForce) return;
    int32_t cost = CalcShipAtSeaRearmCost(shipId);
    if (cost < 1) return;
    // Looked up again for each ship, since the refill before may have used up the last supplier's
    // cargo or time.
    int16_t supplier = FindAmmunitionShip(taskForce, cost);
    // Leaves out this ship alone; a later one with a smaller cost may still find a supplier.
    if (supplier == 0) return;
    const Ship& ae = gShips[supplier];
    // The port is looked for where the ammunition ship lies: its own base, or else the base in its
    // task force's hex.
    int16_t base = IsBaseId(ae.baseId) ? ae.baseId : BaseAtLocationHex(ae.taskForceId);
    bool friendlyPort = IsBaseId(base) && gLocations[base].port >= 1 &&
                        gLocations[base].side == force.side &&
                        gLocations[base].nationality != 12 && gLocations[base].nationality != 13;
    // Away from a friendly port, a human player's ships may do this only on side 1 and from year
    // 44 on; the computer's ships are not held to that.
    bool allowed = force.side == gComputerSide || gComputerSide == 3 ||
                   (gCampaignState.year >= 44 && force.side == 1) || friendlyPort;
    if (allowed) RearmShipFromAmmunitionShip(shipId, supplier);
  });
}
