#include "ai/operations/base_evacuation.h"

#include "ai/operations/minelaying.h"
#include "ai/operations/mission_task_forces.h"
#include "ai/operations/naval_queries.h"
#include "ai/operations/ship_pickers.h"
#include "ai/operations/ship_relocation.h"
#include "ai/operations/task_force_disbanding.h"
#include "ai/operations/task_force_formation.h"
#include "ai/operations/transport_diversions.h"
#include "ai/planning/planning_services.h"
#include "combat/task_force_fuel.h"
#include "world/base_queries.h"
#include "world/game_sides.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/task_force_services.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

constexpr int32_t ORDER_MESSAGE = 9;
constexpr uint8_t TRANSPORT_MISSION = 5;
constexpr uint8_t CARRIER_CODE = 1;
constexpr uint8_t ESCORT_CARRIER_CODE = 14;
constexpr uint8_t REPLENISHMENT_CODE = 6;
constexpr uint8_t AMPHIBIOUS_CODE = 15;
// Attack levels the movement and return steps read: a ship move, and a supply move.
constexpr int16_t MOVE_ATTACK_LEVEL = 9999;
constexpr int16_t SUPPLY_ATTACK_LEVEL = 999;
// Carriers leave only with the endurance to reach a distant port.
constexpr int32_t CARRIER_MIN_ENDURANCE = 100;
// A source short of fuel sends its replenishment ships off at once.
constexpr int32_t REPLENISH_LOAD_FUEL = 1000;
// A base this rich in fuel sends its new tankers to load fuel first.
constexpr int32_t TANKER_LOAD_FUEL = 100000;
// This headquarters' transports stay committed to its operation.
constexpr int16_t COMMITTED_TRANSPORT_HQ = 108;
// And its oilers gather at this base, which also fuels them.
constexpr int16_t COMMITTED_OILER_BASE = 540;
// Oiler task forces of side 0 bound for these bases may run oil home instead.
constexpr int16_t OIL_RUN_FIRST_BASE = 338;
constexpr int16_t OIL_RUN_LAST_BASE = 354;
constexpr int32_t OIL_RUN_MIN_TANKER_CAPACITY = 999;
constexpr int16_t OILER_GATHER_RANGE = 75;
// Barge forces move with their own step, never with the headquarters' ships.
constexpr uint8_t BARGE_FORMATION = 12;
// A port this badly damaged has no room for more ships.
constexpr int16_t CROWDED_PORT_DAMAGE = 50;

// The row that stands for the headquarters' side when no headquarters is named.
int16_t SideRow(int16_t hq, int16_t base) { return IsLocationId(hq) ? hq : base; }

void ShowMoveLine(int16_t tf, int16_t from, int16_t to) {
  if (gComputerSide != AI_PLAYS_BOTH) return;
  ShowEventMessage(tf, ORDER_MESSAGE, "TF %d moving from %.20s to %.20s (%d)", tf % FIRST_TF_ID,
                   gLocations[from].name, gLocations[to].name, static_cast<int>(gLocations[tf].mission));
}

void ShowKindLine(const char* format, int16_t tf, int16_t from, int16_t to) {
  if (gComputerSide != AI_PLAYS_BOTH) return;
  ShowEventMessage(tf, ORDER_MESSAGE, format, tf % FIRST_TF_ID, gLocations[from].name, gLocations[to].name);
}

// The four base fields that end a move at the base.
void EndMoveAt(int16_t tf, int16_t base) {
  Location& row = gLocations[tf];
  row.homeBase = base;
  row.orderedDestination = base;
  row.disbandBase = base;
  row.destination = base;
}

void GiveStandardOrders(int16_t tf, int16_t from, int16_t to) {
  ShowMoveLine(tf, from, to);
  EndMoveAt(tf, to);
  SetLocationDestination(tf, to);
  gLocations[tf].replenishTarget = MOVE_ATTACK_LEVEL;
}

// Calls the builder while it forms task forces, handing each to `handle`. Every
// formation takes ships from the base, so the run ends; the bound on task-force rows
// only guards against a builder that reports success without forming anything new.
template <typename Build, typename Handle>
void RepeatBuilder(Build build, Handle handle) {
  for (int32_t round = 0; round < MAX_LOCATIONS - FIRST_TF_ID; ++round) {
    gSelectedTaskForce = 0;
    build();
    const int16_t tf = gSelectedTaskForce;
    if (IsTaskForceId(tf)) handle(tf);
    if (gSelectedTaskForce <= 0) return;
  }
}

// As RepeatBuilder for the builders whose run ends when they give back the task force
// of the round before.
template <typename Build, typename Handle>
int16_t RepeatWhileNew(int16_t previous, bool clearFirst, Build build, Handle handle) {
  for (int32_t round = 0; round < MAX_LOCATIONS - FIRST_TF_ID; ++round) {
    if (clearFirst) gSelectedTaskForce = 0;
    build();
    const int16_t tf = gSelectedTaskForce;
    if (!IsTaskForceId(tf) || tf == previous) break;
    handle(tf);
    previous = tf;
  }
  return previous;
}

void FormCarriersOfCode(int16_t from, int16_t to, int16_t code) {
  for (int32_t round = 0; round < MAX_LOCATIONS - FIRST_TF_ID; ++round) {
    gSelectedTaskForce = 0;
    gFormationMinEndurance = CARRIER_MIN_ENDURANCE;
    FormTaskForceForMission(code, from);
    const int16_t tf = gSelectedTaskForce;
    if (!IsTaskForceId(tf)) return;
    GiveStandardOrders(tf, from, to);
    gLocations[tf].computerControl = 1;
  }
}

void AddShipTenders(int16_t tf) {
  AddSubTendersToTaskForce(tf);
  AddDestroyerTendersToTaskForce(tf);
  AddMleShipsToTaskForce(tf);
  AddMinelayersToTaskForce(tf);
  AddPtTendersToTaskForce(tf);
  AddSeaplaneTendersToTaskForce(tf);
}

struct TransportMove {
  int16_t hq;
  int16_t from;
  int16_t to;

  void ApplyCommittedRule(int16_t tf) const {
    Location& row = gLocations[tf];
    if (hq == COMMITTED_TRANSPORT_HQ) {
      row.hasOrderedDestination = 1;
      row.replenishTarget = SUPPLY_ATTACK_LEVEL;
    } else {
      row.hasOrderedDestination = 0;
    }
  }
  // Loading a unit of the same command at the source first keeps the task force in
  // port; otherwise it sails for its destination.
  void ApplyLoadingRule(int16_t tf) const {
    const bool sameCommand = gLocations[to].hq == gLocations[from].hq;
    if (sameCommand && LoadFirstFreeUnitAtPlace(tf, from) >= 1) return;
    SetLocationDestination(tf, gLocations[tf].destination);
  }
};

bool IsEmptyOiler(const Location& tf) {
  return tf.tankerCount > 0 && tf.troopsAboard + tf.aircraftAboard < 1 && tf.suppliesAboard + tf.fuelAboard < 1 &&
         tf.oilRun == 0 && tf.tankerRun == 0;
}

bool CarriesNothing(const Location& tf) {
  return tf.resourcesAboard == 0 && tf.oilAboard == 0 && tf.troopsAboard == 0 && tf.fuelAboard == 0 &&
         tf.suppliesAboard == 0;
}

// Side 0's oilers far from home, bound for the home waters, may be sent to run oil
// home; true when the task force is to be left alone.
bool LeftForOilRun(int16_t tf, int16_t destination) {
  const Location& row = gLocations[tf];
  if (row.side != 0 || destination < OIL_RUN_FIRST_BASE || destination > OIL_RUN_LAST_BASE) return false;
  if (IsSameHex(tf, row.homeBase) || row.tankerCapacity <= OIL_RUN_MIN_TANKER_CAPACITY) return false;
  if (row.resourceRun) return true;
  if (CarriesNothing(row) && row.carrier < 1 && row.moveGroup < 1 && row.stepsMoved > 0 &&
      row.mission == TRANSPORT_MISSION && row.computerControl == 1) {
    SendOilRunHome(tf);
    return true;
  }
  return false;
}

// A port of the headquarters' side that can take its ships.
bool HasRoomForShips(int16_t hq, int16_t base) {
  if (!IsBaseId(base) || !IsLocationValid(base)) return false;
  const Location& row = gLocations[base];
  return row.side == gLocations[hq].side && row.port >= 1 && row.pDamage < CROWDED_PORT_DAMAGE;
}

// A task force of the headquarters idle in port at the base: planned by the computer,
// nothing aboard, no order of its own and no move under way.
bool IsIdleTaskForceOfAt(int16_t hq, int16_t tf, int16_t base) {
  const Location& row = gLocations[tf];
  if (row.type != LOC_TYPE_TASK_FORCE || row.side != gLocations[hq].side) return false;
  if (row.hq != hq && row.aiAssignment != hq) return false;
  if (!IsInActiveModule(row.controlTag) || row.missionKind == BARGE_FORMATION) return false;
  if (row.troopsAboard > 0 || row.hasOrderedDestination != 0) return false;
  if (row.linkedLocation != base || !IsSameHex(tf, base)) return false;
  return row.destination < 1 || row.destination == base;
}

}  // namespace

void FormSubPatrolsForBase(int16_t hq, int16_t from, int16_t to) {
  if (!IsBaseId(from) || !IsLocationId(to)) return;
  RepeatBuilder([&] { FormSubPatrolTaskForce(hq, from, from); },
                [&](int16_t tf) {
                  EndMoveAt(tf, to);
                  SetLocationDestination(tf, to);
                });
}

void MoveShipsBetweenBases(int16_t hq, int16_t from, int16_t to) {
  if (!IsBaseId(from) || !IsLocationId(to)) return;
  RepeatBuilder([&] { FormBombardmentTaskForce(hq, from, from); },
                [&](int16_t tf) { GiveStandardOrders(tf, from, to); });
}

void RelocateFastTransports(int16_t hq, int16_t from, int16_t to) {
  if (!IsBaseId(from) || !IsLocationId(to)) return;
  auto orders = [&](int16_t tf) { GiveStandardOrders(tf, from, to); };
  RepeatBuilder([&] { FormSurfaceCombatTaskForce(hq, from, from); }, orders);
  RepeatBuilder([&] { FormFastTransportTaskForce(hq, from); }, orders);
}

void RelocateCarriers(int16_t hq, int16_t from, int16_t to) {
  if (!IsBaseId(from) || !IsLocationId(to)) return;
  DisbandIdleTaskForcesOfKinds(SideRow(hq, from), from, {CARRIER_CODE, ESCORT_CARRIER_CODE});
  FormCarriersOfCode(from, to, CARRIER_CODE);
  FormCarriersOfCode(from, to, ESCORT_CARRIER_CODE);
}

void RelocateAswShips(int16_t hq, int16_t from, int16_t to) {
  if (!IsBaseId(from) || !IsLocationId(to)) return;
  RepeatBuilder([&] { FormMineWarfareTaskForce(hq, from, from); },
                [&](int16_t tf) { GiveStandardOrders(tf, from, to); });
  RepeatBuilder([&] { FormAswTaskForce(hq, from, to); },
                [&](int16_t tf) {
                  SendMinesweepers(tf);
                  AddMinelayersToTaskForce(tf);
                  GiveStandardOrders(tf, from, to);
                });
}

void RelocateReplenishmentShips(int16_t hq, int16_t from, int16_t to) {
  if (!IsBaseId(from) || !IsLocationId(to)) return;
  for (int32_t round = 0; round < MAX_LOCATIONS - FIRST_TF_ID; ++round) {
    gSelectedTaskForce = 0;
    DisbandIdleTaskForces(SideRow(hq, from), from, REPLENISHMENT_CODE);
    gFormationMinEndurance = 1;
    FormTaskForceForMission(REPLENISHMENT_CODE, from);
    const int16_t tf = gSelectedTaskForce;
    if (!IsTaskForceId(tf)) {
      gSelectedTaskForce = 0;
      return;
    }
    Location& row = gLocations[tf];
    row.aiAssignment = hq;
    row.hq = hq;
    row.computerControl = 1;

    ShowMoveLine(tf, from, to);
    SendMinesweepers(tf);
    AddRepairShipsToTaskForce(tf);
    AddSubTendersToTaskForce(tf);
    AddDestroyerTendersToTaskForce(tf);
    AddMleShipsToTaskForce(tf);
    AddPtTendersToTaskForce(tf);
    AddSeaplaneTendersToTaskForce(tf);
    AddAircraftFerryToTaskForce(tf);
    AddAircraftFerryToTaskForce(tf);

    row.missionKind = TRANSPORT_MISSION;
    row.mission = TRANSPORT_MISSION;
    EndMoveAt(tf, to);
    row.replenishTarget = SUPPLY_ATTACK_LEVEL;
    // A source with fuel to spare fills the ships' holds before they sail.
    if (gLocations[from].fuel < REPLENISH_LOAD_FUEL) {
      SetLocationDestination(tf, to);
    } else {
      row.carrier = LOAD_ORDER_FUEL;
    }
  }
}

void RelocateTransportShips(int16_t hq, int16_t from, int16_t to, int16_t cargoDestination) {
  if (!IsBaseId(from) || !IsLocationId(to) || !IsLocationId(cargoDestination)) return;
  const TransportMove move{hq, from, to};

  gSelectedTaskForce = 0;
  FormTaskForceForMission(AMPHIBIOUS_CODE, from);
  int16_t previous = IsTaskForceId(gSelectedTaskForce) ? gSelectedTaskForce : 0;
  if (previous > 0) {
    const int16_t tf = previous;
    ShowKindLine("amphib TF %d moving from %.20s to %.20s", tf, from, to);
    SendMinesweepers(tf);
    AddMinelayersToTaskForce(tf);
    EndMoveAt(tf, to);
    move.ApplyCommittedRule(tf);
    move.ApplyLoadingRule(tf);
  }

  previous = RepeatWhileNew(previous, true, [&] { FormStagedTransportTaskForce(hq, from, from); },
                            [&](int16_t tf) {
                              ShowKindLine("transport TF %d moving from %.20s to %.20s", tf, from, to);
                              SendMinesweepers(tf);
                              AddShipTenders(tf);
                              EndMoveAt(tf, to);
                              move.ApplyCommittedRule(tf);
                              move.ApplyLoadingRule(tf);
                            });

  // Cargo goes where the headquarters stages its operation, loading there when it can.
  const bool toStaging = IsLocationId(hq) && cargoDestination == gLocations[hq].hqBase;
  const TransportMove cargoMove{hq, from, cargoDestination};
  auto sendCargo = [&](int16_t tf) {
    ShowKindLine("cargo TF %d moving from %.20s to %.20s", tf, from, cargoDestination);
    SendMinesweepers(tf);
    AddRepairShipsToTaskForce(tf);
    AddShipTenders(tf);
    EndMoveAt(tf, cargoDestination);
    cargoMove.ApplyCommittedRule(tf);
    if (toStaging) {
      cargoMove.ApplyLoadingRule(tf);
    } else {
      SetLocationDestination(tf, cargoDestination);
    }
  };
  previous = RepeatWhileNew(previous, false, [&] { FormCargoTaskForce(hq, from); }, sendCargo);
  RepeatWhileNew(previous, false, [&] { FormTankerTaskForce(hq, from); },
                 [&](int16_t tf) {
                   gLocations[tf].mission = TRANSPORT_MISSION;
                   gLocations[tf].missionKind = TRANSPORT_MISSION;
                   sendCargo(tf);
                 });
  TickUserInterface();
}

void RehomeOilerTaskForces(int16_t hq, int16_t destination, int16_t fuelBase) {
  if (hq == COMMITTED_TRANSPORT_HQ) {
    destination = COMMITTED_OILER_BASE;
    fuelBase = COMMITTED_OILER_BASE;
  }
  if (!IsLocationId(hq) || !IsLocationId(destination)) return;
  const int16_t side = gLocations[hq].side;

  for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
    const Location& row = gLocations[tf];
    if (row.type != LOC_TYPE_TASK_FORCE || row.side != side || !IsInActiveModule(row.controlTag)) continue;
    if (!IsEmptyOiler(row) || LeftForOilRun(tf, destination)) continue;
    if (row.resourceRun || row.hq != hq || LocationDistance(tf, destination) >= OILER_GATHER_RANGE) continue;
    EndMoveAt(tf, destination);
    SetLocationDestination(tf, destination);
    TickUserInterface();
  }

  for (int16_t base = FIRST_BASE_ID; base < FIRST_UNIT_ID; ++base) {
    Location& place = gLocations[base];
    // The base itself is not filtered by module: formation takes only the module's ships.
    if (place.side != side || place.tankerCount <= 0 || base == destination || place.hq != hq) continue;
    place.hasOrderedDestination = 0;
    DisbandIdleTaskForcesAtBase(hq, base);
    gCoverTarget = destination;
    RepeatBuilder([&] { FormTankerTaskForce(hq, base); },
                  [&](int16_t tf) {
                    ShowMoveLine(tf, base, destination);
                    SendMinesweepers(tf);
                    EndMoveAt(tf, destination);
                    // A tanker formed where fuel is plentiful carries it to the fuel base
                    // first; one formed at the fuel base itself simply sails.
                    if (place.fuel >= TANKER_LOAD_FUEL && base != fuelBase && IsLocationId(fuelBase)) {
                      Location& row = gLocations[tf];
                      row.carrier = LOAD_ORDER_FUEL;
                      row.orderedDestination = fuelBase;
                      row.destination = fuelBase;
                    } else {
                      SetLocationDestination(tf, destination);
                    }
                    TickUserInterface();
                  });
  }
  TickUserInterface();
}

void RelocateShipsFromBase(int16_t base) {
  if (!IsBaseId(base)) return;
  Location& place = gLocations[base];
  const int16_t hq = place.hq;
  const int16_t port = NearestFriendlyPort(base);
  if (gComputerSide == place.side || gComputerSide == AI_PLAYS_BOTH) {
    ClearTaskForceShipFlags(base);
    DisbandIdleTaskForcesAtBase(SideRow(hq, base), base);
  }
  gCoverTarget = port;
  place.hasOrderedDestination = 0;
  gAllowReservedShips = 1;
  gIdleShipFormationMode = 1;
  gConvoyFormationMode = 0;

  RelocateCarriers(hq, base, port);
  TickUserInterface();
  MoveShipsBetweenBases(hq, base, port);
  TickUserInterface();
  RelocateFastTransports(hq, base, port);
  TickUserInterface();
  RelocateReplenishmentShips(hq, base, port);
  TickUserInterface();
  RelocateTransportShips(hq, base, port, port);
  TickUserInterface();
  RelocateAswShips(hq, base, port);
  TickUserInterface();
  FormSubPatrolsForBase(hq, base, port);
  TickUserInterface();

  gAllowReservedShips = 0;
  gIdleShipFormationMode = 0;
}

void RelocateShipsToActiveBase(int16_t hq, int16_t home, int16_t stage) {
  if (!IsLocationId(hq) || !IsBaseId(home) || !IsBaseId(stage) || home == stage) return;
  // Ships idle at home go forward to the stage base while it has room; when it has
  // none, those idle there fall back to the home base.
  int16_t from = home;
  int16_t to = stage;
  if (!HasRoomForShips(hq, stage)) {
    if (!HasRoomForShips(hq, home)) return;
    from = stage;
    to = home;
  }
  for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
    if (!IsIdleTaskForceOfAt(hq, tf, from)) continue;
    GiveStandardOrders(tf, from, to);
  }
}
