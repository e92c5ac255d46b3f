/*
 * Gives each ship of a docked task force a mine reload, a rearm from the base or nothing, judged
 * by its class, the force's mission and the base's port and supply.
 */
#include "world/task_force_rearm.h"

#include "world/device_codes.h"
#include "world/mines.h"
#include "world/record_ids.h"
#include "world/ship_chains.h"
#include "world/ship_rearming.h"
#include "world/ship_type_codes.h"
#include "world/task_force_missions.h"
#include "world/task_forces.h"

namespace {

bool ClassCarriesMines(const ShipClass& shipClass) {
  int16_t mine = shipClass.devices[SHIP_MINE_SLOT];
  return IsDeviceId(mine) && gDevices[mine].type == DEVICE_TYPE_MINE;
}

void EmptyMineSlot(Ship& ship) {
  ship.devices[SHIP_MINE_SLOT] = 0;
  ship.deviceCounts[SHIP_MINE_SLOT] = 0;
  ship.ammo[SHIP_MINE_SLOT] = 0;
}

}  // namespace

void RearmTaskForceAtPort(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return;
  Location& force = gLocations[taskForce];
  // A successful docking writes linkedLocation, which is read again below as the base.
  if (force.linkedLocation < 1 && !SetTaskForceDockingBase(taskForce)) return;
  force.replenishTarget = 0;
  // A docking link that is not a base (a damaged record) has no stores to rearm from.
  if (!IsBaseId(force.linkedLocation)) return;
  int16_t baseId = force.linkedLocation;
  const Location& base = gLocations[baseId];
  // A size 3 port gives 50 * (3 + 2) = 250: a surface ship with tenderLoad 250 or more is passed
  // over.
  const int32_t busyLimit = 50 * (base.port + 2);
  const bool minelaying = force.mission == TF_MISSION_SUB_MINELAYING;
  ForEachShipOf(taskForce, [&](int16_t shipId) {
    Ship& ship = gShips[shipId];
    // A damaged chain can lead to ships of other places; those are left alone.
    if (ship.taskForceId != taskForce) return;
    const ShipClass* shipClass = FindShipClass(shipId);
    const bool submarine = shipClass != nullptr && shipClass->type == SHIP_SS;
    if (ship.tenderLoad >= busyLimit && !submarine) return;
    // A reload costing 30 needs more than 300 supply; exactly 300 is refused.
    if (base.supply <= 10 * GetShipRearmSupplyCost(shipId)) return;
    if (submarine && minelaying) {
      ReloadShipMines(shipId);
    } else if (!submarine || minelaying) {
      RearmShipAtBase(shipId, baseId);
    } else if (ClassCarriesMines(*shipClass)) {
      // Only submarines get this far, so shipClass is not null.
      EmptyMineSlot(ship);
      RearmShipAtBase(shipId, baseId);
    }
  });
}
