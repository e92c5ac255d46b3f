#include "ai/operations/unit_embarkation.h"

#include <algorithm>
#include <initializer_list>

#include "ai/operations/naval_queries.h"
#include "ai/operations/ship_pickers.h"
#include "ai/operations/transport_links.h"
#include "ai/planning/planning_services.h"
#include "turn/sub_unit_merging.h"
#include "turn/troop_loading.h"
#include "world/base_queries.h"
#include "world/campaign_state.h"
#include "world/cargo_capacity.h"
#include "world/dice.h"
#include "world/display_names.h"
#include "world/game_sides.h"
#include "world/hq_codes.h"
#include "world/location_places.h"
#include "world/location_queries.h"
#include "world/location_theatre.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/ship_chains.h"
#include "world/ship_place_index.h"
#include "world/ship_type_codes.h"
#include "world/task_force_missions.h"
#include "world/task_force_services.h"
#include "world/world_queries.h"

namespace {

// Ships whose factor for this device is above the limit cannot take men aboard.
constexpr int32_t TROOP_DEVICE = 252;
constexpr int32_t TROOP_FACTOR_LIMIT = 9000;
// Above this lift a task force shares each ship's room between two fragments.
constexpr int32_t LARGE_LIFT = 49999;
// Lift kinds: 1 troop ships, 2 cargo ships; above these a warship's fixed troop room.
constexpr int32_t KIND_TROOP_SHIP = 1;
constexpr int32_t KIND_CARGO_SHIP = 2;
constexpr int32_t MESSAGE_KIND = 1;
// Ports whose own theatre sends replacements there from the national home base.
constexpr int16_t SOUTHERN_REPLACEMENT_PORT = 356;
constexpr int16_t SOUTHERN_REPLACEMENT_AREA = 7;
constexpr int16_t CENTRAL_REPLACEMENT_PORT = 384;
constexpr int16_t CENTRAL_REPLACEMENT_AREA = 6;
// A port below this troop lift has no transports left to give.
constexpr int32_t MIN_PORT_LIFT = 1000;

bool IsOneOf(int16_t type, std::initializer_list<int16_t> types) {
  return std::find(types.begin(), types.end(), type) != types.end();
}

bool IsTransportType(int16_t type) {
  return IsOneOf(type, {SHIP_APD, SHIP_AP, SHIP_AG, SHIP_AK, SHIP_LSD, SHIP_LST, SHIP_LCI, SHIP_LSV,
                        SHIP_LSM, SHIP_MLE, SHIP_LCT});
}

bool IsTroopShipType(int16_t type) {
  return IsOneOf(type, {SHIP_AP, SHIP_AG, SHIP_LSD, SHIP_LST, SHIP_LCI, SHIP_LSV, SHIP_LSM, SHIP_AGC,
                        SHIP_MLE, SHIP_LCT});
}

// The room a ship of the type gives a fragment: troop and cargo ships their class
// capacity (1, 2), tenders and landing craft a little, warships a fixed troop load.
int32_t LiftKind(int16_t type) {
  if (IsTroopShipType(type) || type == SHIP_APD) return KIND_TROOP_SHIP;
  switch (type) {
    case SHIP_AK: return KIND_CARGO_SHIP;
    case SHIP_AVD: case SHIP_AS: case SHIP_AD: case SHIP_AR: case SHIP_AE: case SHIP_AGP: return 3;
    case SHIP_LCM: case SHIP_LCVP: return 4;
    case SHIP_SS: return 50;
    case SHIP_DM: case SHIP_DMS: return 200;
    case SHIP_DD: return 250;
    case SHIP_ML: case SHIP_AV: return 300;
    case SHIP_CA: case SHIP_CL: case SHIP_CLAA: return 450;
    case SHIP_BB: case SHIP_BC: case SHIP_CS: return 500;
    default: return 0;
  }
}

// Ships whose whole room counts against a unit's heavy equipment. MLE and LCT have no
// entry and count as without.
bool HasFullShare(int16_t type) {
  return IsOneOf(type, {SHIP_CS, SHIP_APD, SHIP_ML, SHIP_AV, SHIP_AP, SHIP_AG, SHIP_AK, SHIP_LSD,
                        SHIP_LST, SHIP_LCM, SHIP_LCVP, SHIP_LSV, SHIP_LSM, SHIP_AVD, SHIP_AS, SHIP_AD,
                        SHIP_AR, SHIP_AE, SHIP_AGP});
}

// Held back for heavy equipment while other units still wait.
bool IsHeavyLiftType(int16_t type) { return type == SHIP_LSD || type == SHIP_LSV || type == SHIP_LST; }

bool CarriesNothing(const Ship& ship) { return ship.cargoUnit == 0 && ship.cargoLoad == 0; }

bool CanTakeMen(int16_t ship) { return GetShipCargoFactor(ship, TROOP_DEVICE) <= TROOP_FACTOR_LIMIT; }

bool IsFastLift(const Location& force) {
  return force.mission == TF_MISSION_FAST_TRANSPORT || force.mission == TF_MISSION_SUB_TRANSPORT;
}

bool ComputerPlaysSide(int16_t side) { return gComputerSide == AI_PLAYS_BOTH || gComputerSide == side; }

// What is still to go aboard of one unit, and the shares the units divide.
struct UnitLoad {
  int32_t heavy;
  int32_t load;
};

struct Spread {
  int32_t unitsLeft;
  int32_t shipsPerUnit;
};

// Puts a new, empty fragment of the unit aboard the ship; false when the unit table is
// full.
bool PutFragmentAboard(int16_t ship, int16_t unit) {
  const int16_t fragment = FindFreeUnitSlot();
  if (fragment == 0) return false;
  CreateGroundUnit(fragment, unit);
  Ship& s = gShips[ship];
  s.cargoLoad = static_cast<uint16_t>(s.cargoLoad + 1);
  gLocations[fragment].carryingShip = ship;
  NoteUnitBoarded(fragment);
  s.cargoUnit = fragment;
  return true;
}

// The load still to go falls by the ship's share; a share mostly of the other kind of
// load counts for a third.
void LowerLoad(UnitLoad& left, int32_t kind, int32_t share) {
  if (kind == KIND_CARGO_SHIP) {
    left.load -= left.heavy >= left.load ? share : share / 3;
  } else {
    left.load -= left.heavy <= left.load ? share : share / 3;
  }
}

bool SkipInFirstPass(int16_t ship, int16_t taskForce, const UnitLoad& left, int32_t light,
                     const Spread& spread) {
  const Location& force = gLocations[taskForce];
  const Ship& s = gShips[ship];
  const int16_t type = ShipTypeOf(ship);
  const int32_t kind = LiftKind(type);
  if (!CanTakeMen(ship)) return true;
  if (spread.unitsLeft > 1 && left.heavy < 1 && IsHeavyLiftType(type)) return true;
  if (s.taskForceId != taskForce || !CarriesNothing(s)) return true;
  if (kind != KIND_TROOP_SHIP && kind != KIND_CARGO_SHIP && !IsFastLift(force) && !IsBargeType(type)) {
    return true;
  }
  return !HasFullShare(type) && left.heavy >= left.load / 2 && light < ShipClassCapacity(ship) / 2 &&
         !IsBargeType(type) && !IsFastLift(force);
}

enum class PassEnd { Done, TableFull };

// The task force's own ships, in list order, take fragments of the unit. A unit that is
// not the last stops once it is all aboard and its share of ships is used; a unit still
// partly ashore goes on taking ships, and a unit after it left with none is released.
PassEnd SpreadOverOwnShips(int16_t taskForce, int16_t unit, UnitLoad& left, int32_t light, Spread& spread,
                           bool& tookShip) {
  const Location& force = gLocations[taskForce];
  ShipIterator iterator;
  for (int16_t ship = NextTaskForceShip(iterator, taskForce, 0); ship > 0;
       ship = NextTaskForceShip(iterator, taskForce, ship)) {
    if (SkipInFirstPass(ship, taskForce, left, light, spread)) continue;
    if (!PutFragmentAboard(ship, unit)) return PassEnd::TableFull;
    tookShip = true;
    const int16_t type = ShipTypeOf(ship);
    const int32_t kind = LiftKind(type);
    int32_t share = type == SHIP_SS               ? GetShipCapacity(ship)
                    : kind == KIND_TROOP_SHIP   ? ShipClassCapacity(ship)
                    : kind == KIND_CARGO_SHIP   ? ShipClassCapacity(ship) / 2
                                                : kind;
    share -= gShips[ship].cargoLoad;
    if (force.portTroopLift > LARGE_LIFT) share /= 2;
    if (HasFullShare(type)) {
      if (kind == KIND_CARGO_SHIP) left.heavy -= share;
      if (kind == KIND_TROOP_SHIP) left.heavy -= share / 4;
    }
    spread.shipsPerUnit -= 1;
    LowerLoad(left, kind, share);
    if (left.load < 1 && spread.unitsLeft > 1 && spread.shipsPerUnit < 1) break;
  }
  return PassEnd::Done;
}

// Ships lying in the friendly port join the task force for a unit its own ships could
// not take.
PassEnd SpreadOverPortShips(int16_t taskForce, int16_t base, int16_t unit, UnitLoad& left) {
  ShipIterator iterator;
  for (int16_t ship = NextTaskForceShip(iterator, base, 0); ship > 0 && left.load >= 1;
       ship = NextTaskForceShip(iterator, base, ship)) {
    const Ship& s = gShips[ship];
    const int16_t type = ShipTypeOf(ship);
    const int32_t kind = LiftKind(type);
    if (!CanTakeMen(ship) || s.baseId != base || !CarriesNothing(s)) continue;
    if (kind != KIND_TROOP_SHIP && !(kind == KIND_CARGO_SHIP && 4 * left.heavy > left.load)) continue;
    RemoveShipFromTaskForce(ship, taskForce);
    if (!PutFragmentAboard(ship, unit)) return PassEnd::TableFull;
    const int32_t share = ShipClassCapacity(ship) - gShips[ship].cargoLoad;
    if (HasFullShare(type)) {
      if (kind == KIND_CARGO_SHIP) left.heavy -= share;
      if (kind == KIND_TROOP_SHIP) left.heavy -= share / 3;
    }
    LowerLoad(left, kind, share);
  }
  return PassEnd::Done;
}

bool MayUsePortShips(int16_t taskForce, int16_t base) {
  const Location& force = gLocations[taskForce];
  if (base < 1 || IsSameSide(base, taskForce) != SIDE_SAME) return false;
  if (!ComputerPlaysSide(force.side) && gLocations[base].controlTag < 1) return false;
  return !IsFastLift(force) && gCampaignState.turn > 0 && force.missionKind != TF_KIND_BARGE;
}

void AnnounceCargo(int16_t taskForce, int16_t unit, int16_t target, bool replacements) {
  if (gComputerSide != AI_PLAYS_BOTH) return;
  const Location& u = gLocations[unit];
  const char* typeName = u.unitType < UNIT_TYPE_NAME_COUNT ? gUnitTypeNames[u.unitType] : "";
  if (replacements) {
    ShowEventMessage(taskForce, MESSAGE_KIND, "CARGO TF %d transporting %.20s %s replacements to %.20s",
                     TaskForceNumber(taskForce), u.name, typeName, gLocations[target].name);
  } else {
    ShowEventMessage(taskForce, MESSAGE_KIND, "CARGO TF %d transporting %.20s %s to %.20s",
                     TaskForceNumber(taskForce), u.name, typeName, gLocations[target].name);
  }
}

int16_t LinkedBase(int16_t unit) {
  const int16_t linked = gLocations[unit].fragmentOf;
  return IsLocationId(linked) ? BaseAtLocationHex(linked) : 0;
}

// Brings the unit's pieces together where its linked unit stands at the port, else
// where the unit itself stands.
void MergeBeforeLoading(int16_t unit, int16_t fromBase) {
  const int16_t linked = gLocations[unit].fragmentOf;
  if (IsLocationId(linked) && LinkedBase(unit) == fromBase) {
    MergeSubUnits(linked, gLocations[linked].x, gLocations[linked].y);
  } else {
    MergeSubUnits(unit, gLocations[unit].x, gLocations[unit].y);
  }
}

// A free unit of fromBase's side waiting in its hex under the headquarters.
bool WaitsAtPort(int16_t unit, int16_t fromBase, int16_t hq) {
  const Location& u = gLocations[unit];
  return IsLocationValid(unit) && IsSameSide(unit, fromBase) == SIDE_SAME && u.hq == hq &&
         IsSameHex(unit, fromBase) && FindUnitPickup(unit) == 0;
}

}  // namespace

int32_t CountUnitsBoundToTaskForce(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return 0;
  int32_t count = 0;
  const Location& force = gLocations[taskForce];
  for (const int16_t id : LandLocationsMaybeAt(force.x, force.y)) {
    if (IsBaseId(id)) continue;
    if (gLocations[id].carrier == taskForce && IsSameHex(id, taskForce)) ++count;
  }
  return count;
}

int32_t CountEmptyTroopShips(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return 0;
  int32_t count = 0;
  ForEachShipOf(taskForce, [&](int16_t ship) {
    const Ship& s = gShips[ship];
    if (s.taskForceId == taskForce && CarriesNothing(s) && IsTroopShipType(ShipTypeOf(ship)) &&
        CanTakeMen(ship)) {
      ++count;
    }
  });
  return count;
}

void EmbarkUnitsOnTaskForce(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return;
  Location& force = gLocations[taskForce];
  if (force.portTroopLift < 1) TallyShipTypesAtLocations();
  const int16_t base = BaseAtLocationHex(taskForce);
  if (ComputerPlaysSide(force.side) && base >= 1 && IsSameSide(base, taskForce) == SIDE_DIFFERENT &&
      force.mission != TF_MISSION_FAST_TRANSPORT && force.missionKind != TF_KIND_BARGE) {
    return;
  }
  const int32_t bound = std::max<int32_t>(CountUnitsBoundToTaskForce(taskForce), 1);
  Spread spread{bound + 1, CountEmptyTroopShips(taskForce) / bound};
  for (int16_t unitId = 1; unitId < FIRST_TF_ID; ++unitId) {
    if (unitId == FIRST_BASE_ID) unitId = FIRST_UNIT_ID;
    Location& unit = gLocations[unitId];
    // A unit bound to no task force has nothing to lose or load: its headquarters,
    // far from its binding in the row, is not read.
    if (unit.carrier == 0) continue;
    if (IsShoreBoundHq(unit.hq)) {
      unit.carrier = 0;
      continue;
    }
    if (unit.carrier != taskForce) continue;
    if (unit.type == LOC_TYPE_HQ && unit.hqKind == HQ_KIND_AMPHIBIOUS) {
      LoadHeadquartersOnCommandShip(taskForce, unitId);
      continue;
    }
    if (!IsGroundUnitType(unit.type)) continue;
    const int32_t loadCost = CalcUnitLoadCost(unitId);
    spread.unitsLeft -= 1;
    // A unit with nothing to carry takes no ship and keeps its binding: spread like the
    // others it would hold an empty fragment on a troop ship a later unit needs. It still
    // counts among the units done, so the last unit with a load takes every ship left.
    if (loadCost < 1) continue;
    UnitLoad left{CalcUnitHeavyLoad(unitId), loadCost};
    const int32_t light = left.load - left.heavy;
    bool tookShip = false;
    if (SpreadOverOwnShips(taskForce, unitId, left, light, spread, tookShip) == PassEnd::TableFull) return;
    if (!tookShip && MayUsePortShips(taskForce, base) &&
        SpreadOverPortShips(taskForce, base, unitId, left) == PassEnd::TableFull) {
      return;
    }
    if (left.load == loadCost) unit.carrier = 0;
  }
}

void AddTransportShipsForUnit(int16_t taskForce, int16_t unit) {
  if (!IsTaskForceId(taskForce) || !IsLocationId(unit)) return;
  const int16_t base = BaseAtLocationHex(taskForce);
  if (base < 1 || IsSameSide(base, taskForce) == SIDE_DIFFERENT) return;
  Location& force = gLocations[taskForce];
  const int32_t room = force.cargoCapacity - force.cargoLoad;
  int32_t needA = 3 * CalcUnitCargoSize(unit) / 2;
  int32_t needB = 2 * CalcUnitHeavyLoad(unit);
  if (needA + needB < room) return;
  ShipIterator iterator;
  for (int16_t ship = NextTaskForceShip(iterator, base, 0); ship > 0 && (needA >= 1 || needB >= 1);
       ship = NextTaskForceShip(iterator, base, ship)) {
    const Ship& s = gShips[ship];
    if (s.baseId != base || !CarriesNothing(s) || !IsTransportType(ShipTypeOf(ship))) continue;
    int32_t* need = nullptr;
    if (needA > 0 && GetShipCargoFactorColumn(ship, 3) < 2) {
      need = &needA;
    } else if (needB > 0 && GetShipCargoFactorColumn(ship, 4) < 3) {
      need = &needB;
    }
    if (need == nullptr) continue;
    const int32_t capacity = ShipClassCapacity(ship);
    RemoveShipFromTaskForce(ship, taskForce);
    *need -= capacity;
    force.cargoCapacity += capacity;
    gLocations[base].portTroopLift -= capacity;
  }
}

void AddTransportShipsForSupply(int16_t taskForce, int16_t target) {
  if (!IsTaskForceId(taskForce)) return;
  const int16_t base = BaseAtLocationHex(taskForce);
  if (base < 1 || IsSameSide(base, taskForce) == SIDE_DIFFERENT) return;
  Location& force = gLocations[taskForce];
  int32_t room = 0;
  int32_t limit = 5000;
  if (IsLocationId(target)) {
    const Location& t = gLocations[target];
    room = force.cargoCapacity - force.cargoLoad;
    limit = 2 * (25 * t.planeCount - t.supply + t.suppliesRequired);
    if (limit < room) return;
  }
  ShipIterator iterator;
  for (int16_t ship = NextTaskForceShip(iterator, base, 0); ship > 0 && room <= limit;
       ship = NextTaskForceShip(iterator, base, ship)) {
    const Ship& s = gShips[ship];
    if (s.baseId != base || !IsInActiveModule(s.aiHq) || !CarriesNothing(s) ||
        !IsTransportType(ShipTypeOf(ship))) {
      continue;
    }
    const int32_t capacity = ShipClassCapacity(ship);
    RemoveShipFromTaskForce(ship, taskForce);
    room += capacity;
    force.cargoCapacity += capacity;
  }
}

void LoadHqUnitsAsCargo(int16_t taskForce, int16_t fromBase, int16_t target) {
  if (!IsTaskForceId(taskForce) || !IsBaseId(fromBase) || !IsLocationId(target)) return;
  const Location& t = gLocations[target];
  if (t.type == LOC_TYPE_PRIMARY_AIRFIELD || t.type == LOC_TYPE_INDUSTRY_B) return;
  const int16_t hq = t.hq;
  if (!IsHeadquartersId(hq)) return;
  const int16_t homeBase = NationalReplacementBase(gLocations[hq].nationality);
  const int32_t& portLift = gLocations[fromBase].portTroopLift;
  int16_t lastLoaded = 0;
  // Binds the unit; false when the port has no lift left and the routine must stop.
  auto load = [&](int16_t unit, bool replacements) {
    gLocations[unit].carrier = taskForce;
    gLocations[taskForce].carrier = unit;
    lastLoaded = unit;
    AnnounceCargo(taskForce, unit, target, replacements);
    AddTransportShipsForUnit(taskForce, unit);
    return portLift >= MIN_PORT_LIFT;
  };

  if (t.aviationSupportTotal < t.airfield + t.aviationSupportRequired && t.airfield > 0 &&
      portLift >= MIN_PORT_LIFT) {
    for (int16_t unit = FIRST_FREE_UNIT_ID; unit < FIRST_TF_ID; ++unit) {
      const Location& u = gLocations[unit];
      if (!IsInActiveModule(u.controlTag) || u.aviationSupport <= 9 || !WaitsAtPort(unit, fromBase, hq)) continue;
      MergeBeforeLoading(unit, fromBase);
      if (IsLocationValid(unit) && u.fragmentOf > 0 && LinkedBase(unit) == target &&
          u.strength() > RollRandomOneTo(10) + 9 && !load(unit, false)) {
        return;
      }
    }
  }

  if (target == gLocations[hq].hqBase && fromBase == homeBase && portLift >= MIN_PORT_LIFT) {
    for (int16_t unit = FIRST_UNIT_ID; unit < FIRST_FREE_UNIT_ID; ++unit) {
      const Location& u = gLocations[unit];
      if (u.type != LOC_TYPE_INFANTRY || u.assignedBase >= 1 || u.hq != hq || !IsSameHex(unit, fromBase) ||
          IsSameSide(unit, target) != SIDE_SAME || u.carrier != 0 || u.carryingShip != 0) {
        continue;
      }
      if (!load(unit, false)) return;
    }
  }

  for (int16_t unit = FIRST_FREE_UNIT_ID; unit < FIRST_TF_ID; ++unit) {
    if (portLift < MIN_PORT_LIFT || !WaitsAtPort(unit, fromBase, hq)) continue;
    const Location& u = gLocations[unit];
    const int16_t linkedBase = LinkedBase(unit);
    const int16_t area = GetLocationTheatre(linkedBase);
    const int16_t linkedHq = IsLocationId(linkedBase) ? gLocations[linkedBase].hq : 0;
    const int16_t stagingBase = IsHeadquartersId(linkedHq) ? gLocations[linkedHq].hqBase : 0;
    MergeBeforeLoading(unit, fromBase);
    const int16_t linked = u.fragmentOf;
    if (!IsLocationValid(unit) || linked < 1 || !IsLocationValid(linked) ||
        u.strength() <= RollRandomOneTo(9) + 9) {
      continue;
    }
    const bool wanted = linkedBase == target || (target == stagingBase && fromBase == homeBase) ||
                        (target == SOUTHERN_REPLACEMENT_PORT && area == SOUTHERN_REPLACEMENT_AREA) ||
                        (target == CENTRAL_REPLACEMENT_PORT && area == CENTRAL_REPLACEMENT_AREA);
    if (wanted && !load(unit, true)) return;
  }

  if (lastLoaded != 0) LoadUnitOnTaskForce(taskForce, lastLoaded);
}
