#include "combat/ship_fires.h"

#include <algorithm>

#include "combat/naval_combat_phases.h"
#include "combat/unit_element_hits.h"
#include "engine/sound_random.h"
#include "turn/location_totals.h"
#include "turn/troop_loading.h"
#include "world/air_group.h"
#include "world/air_group_index.h"
#include "world/air_group_lists.h"
#include "world/aircraft_tally.h"
#include "world/campaign_state.h"
#include "world/cargo_index.h"
#include "world/combat_support.h"
#include "world/combat_tallies.h"
#include "world/device.h"
#include "world/device_codes.h"
#include "world/dice.h"
#include "world/display_names.h"
#include "world/fixed_base_scenario.h"
#include "world/game_sides.h"
#include "world/headquarters.h"
#include "world/hex_grids.h"
#include "world/leader.h"
#include "world/leaders.h"
#include "world/location.h"
#include "world/location_places.h"
#include "world/loss_points.h"
#include "world/pilot_experience.h"
#include "world/pilot_plane.h"
#include "world/pilot_tables.h"
#include "world/player_notices.h"
#include "world/preferences.h"
#include "world/record_ids.h"
#include "world/roster_indexes.h"
#include "world/ship.h"
#include "world/ship_cargo.h"
#include "world/ship_chains.h"
#include "world/ship_type_codes.h"
#include "world/task_force_services.h"
#include "world/task_force_missions.h"
#include "world/task_forces.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

constexpr int16_t DAMAGE_LIMIT = MAX_SHIP_DAMAGE;
// Flood damage above this sinks the ship.
constexpr int16_t FLOOD_SURVIVED = 98;
// Arrival values above this mark a ship out of play.
constexpr int32_t OUT_OF_PLAY = 15000;
// Barges lost are built again and come back on this day.
constexpr int32_t BARGE_RETURN_TURN = 60;
constexpr int32_t PLANE_LIST_LIMIT = 256;
// Headquarters rows that the special scenario puts in play as ordinary units.
constexpr int16_t SPECIAL_SCENARIO_HQS[] = {107, 108, 109, 142};
// A ship busier than this has no room left for survivors.
constexpr int16_t RESCUE_CONDITION_LIMIT = 200;
constexpr int32_t RESCUE_LOAD = 200;
// Where a Chinese unit re-forms, and when.
constexpr int16_t REFORM_X = 43;
constexpr int16_t REFORM_Y = 32;
constexpr int32_t REFORM_TURN = 31;
constexpr int32_t HQ_RETURN_TURN = 30;
constexpr int32_t GROUP_RETURN_TURN = 90;
// A fire that no die roll puts out would run on for ever at a rating of 0; real
// ships stop long before this many steps.
constexpr int MAX_SPREAD_STEPS = 1000;

// Fire or flood gains on the hull: a damaged ship's systems fail to hold it and its
// crew fails to stop it.
bool DamageControlFails(const Ship& row, int32_t rating) {
  return RollAbove(row.damage, 25) && RollRandom(250) > rating;
}

// The base 217-899 nearest the location; of equal distance the larger port plus
// airfield, the earlier base keeping a tie.
int16_t NearestBase(int16_t location) {
  if (!IsLocationId(location)) return 0;
  int16_t best = 0;
  int32_t bestDistance = NO_ARRIVAL;
  int32_t bestSize = 0;
  for (int16_t base = FIRST_BASE_ID; base < FIRST_UNIT_ID; ++base) {
    const Location& row = gLocations[base];
    if (row.x < 1) continue;  // not on the map
    int32_t distance = LocationDistance(base, location);
    int32_t size = row.port + row.airfield;
    if (distance < bestDistance || (distance == bestDistance && size > bestSize)) {
      best = base;
      bestDistance = distance;
      bestSize = size;
    }
  }
  return best;
}

// Recounts a group's planes after some were taken away.
void RecountGroup(int16_t group) {
  if (gAirGroups[group].planesCreated != 0) CountAirGroupPlanes(group);
}

// The task force's commander goes down with the flagship on an even chance, or
// leaves it; the captain of the new flagship takes over when ships remain.
void HandleFlagshipLoss(int16_t ship, int16_t taskForce) {
  Location& tf = gLocations[taskForce];
  bool shipsRemain = tf.shipCount > 0;
  if (shipsRemain) ChooseTaskForceFlagship(taskForce);
  TickUserInterface();
  int16_t commander = tf.leader;
  if (RollRandom(100) < 50) {
    bool computerSide = tf.side == gComputerSide || gComputerSide == AI_PLAYS_BOTH;
    if (!IsCombatDisplayOpen() && !computerSide && IsLeaderId(commander) && !IsFreeLeaderSlot(gLeaders[commander])) {
      const Leader& leader = gLeaders[commander];
      ShowEventMessage(taskForce, 0, "%s %s has been KILLED", GetRankName(leader.rank), leader.name);
    }
    if (IsLeaderId(commander)) ReleaseLeaderRecord(commander);
  } else if (IsLeaderId(commander)) {
    gLeaders[commander].locationId = 0;
    gLeaders[commander].shipId = 0;
    gLeaders[commander].airGroupId = 0;
  }
  if (IsLeaderId(gShips[ship].captain)) ReleaseLeaderRecord(gShips[ship].captain);
  int16_t flagship = tf.flagship;
  if (shipsRemain && IsShipId(flagship) && flagship != ship) tf.leader = gShips[flagship].captain;
}

void ReportSinking(int16_t ship, int16_t location, int16_t type, const char* name) {
  int16_t side = ShipIdSide(ship);
  if (gPreferences.fogOfWar != 0 && side != gViewingSide && gViewingSide < 2) {
    if (static_cast<int32_t>(gRandom.GetRandomBelow(10)) >= 5 - gDifficulty) return;
  }
  bool display = IsCombatDisplayOpen();
  if (gPreferences.messageDelay != 0) {
    int32_t sound;
    if (type == SHIP_SS) sound = PickSoundVariant(1266, 2);
    else if (display) sound = PickSoundVariant(1297, 3);
    else sound = PickSoundVariant(1300, 2);
    PlaySoundEffect(25, sound, 2);
  }
  if (display) ShowCombatMessage("%s sinks....", name);
  else ShowEventMessage(location, 0, "%s sinks....", name);
  gShips[ship].lossReportTurn = 0;
}

void SinkShip(int16_t ship, int16_t type, int16_t carried, int16_t location) {
  Ship& row = gShips[ship];
  const Location* place = IsLocationId(location) ? &gLocations[location] : nullptr;
  row.sunkX = place ? place->x : 0;
  row.sunkY = place ? place->y : 0;
  row.sunkNear = row.baseId >= 1 && row.baseId < FIRST_TF_ID ? row.baseId : NearestBase(location);

  if (place && gLocations[location].shipCount > 0) --gLocations[location].shipCount;
  TickUserInterface();
  ApplyTroopLossesFromSinking(carried, location);
  TickUserInterface();
  // A unit taken aboard another ship whole by the rescue is not lost with this one.
  bool rescuedWhole = IsLandLocationId(carried) && IsShipId(gLocations[carried].carryingShip) &&
                      gLocations[carried].carryingShip != ship;
  if (carried > 0 && !rescuedWhole) EliminateUnit(carried);

  ResetShipSpeedCache(ship);
  LoseShipboardAirGroups(ship);
  RemoveShipFromTaskForce(ship, 0);

  if (IsTaskForceId(location) && gLocations[location].flagship == ship) {
    HandleFlagshipLoss(ship, location);
  } else if (IsLeaderId(row.captain)) {
    ReleaseLeaderRecord(row.captain);
  }

  row.baseId = 0;
  row.taskForceId = 0;
  if (IsLandLocationId(row.cargoUnit)) gLocations[row.cargoUnit].carryingShip = 0;
  row.cargoUnit = 0;
  row.arrivalTurn = LEFT_PLAY;

  char name[FORMAT_LIMIT];
  FormatShipName(ship, name);
  TallyCombatShip(ship, 3);
  TickUserInterface();

  int32_t reportTurn = gCampaignState.turn + static_cast<int32_t>(gRandom.GetRandomBelow(60));
  row.lossReportTurn = std::min<int32_t>(reportTurn, gCampaignState.lastTurn);

  if (IsCombatDisplayOpen()) {
    int32_t entry = FindCombatTarget(ship, gCombatTargets);
    if (entry >= 0) gCombatTargets.entries[entry].icon = SUNK_TARGET_ICON;
  }
  ReportSinking(ship, location, type, name);

  TickUserInterface();
  RefreshLocationDataAfterMoves();
  SetTraceCode(6005);

  if (IsBargeType(type)) {
    row.fires = 0;
    row.damage = 0;
    row.flooding = 0;
    row.arrivalTurn = BARGE_RETURN_TURN;
  }
}

// A ship out of play is taken off its chain and its place; false for a ship in play.
bool ClearOutOfPlayShip(int16_t ship) {
  Ship& row = gShips[ship];
  if (row.arrivalTurn <= OUT_OF_PLAY) return false;
  // Out of play: no chain may keep it either.
  int16_t place = row.taskForceId > 0 ? row.taskForceId : row.baseId;
  if (place > 0) {
    RemoveShipFromTaskForce(ship, 0);
    if (IsLocationId(place) && gLocations[place].shipCount > 0) --gLocations[place].shipCount;
  }
  row.baseId = 0;
  row.taskForceId = 0;
  return true;
}

// Fire and flooding of a ship in play carrying `carried` (FindShipCargo's answer).
void BurnAndFlood(int16_t ship, int16_t carried) {
  Ship& row = gShips[ship];
  int16_t type = GetShipType(ship);
  int16_t location = row.taskForceId > 0 ? row.taskForceId : row.baseId;
  int16_t sideFlag = ship >= FIRST_ALLIED_SHIP ? 1 : 0;
  int32_t experience = gCampaignState.hour < 12 ? row.expNight : row.expDay;
  int32_t rating = ScaleByDifficulty(sideFlag, experience);

  // The fire spreads through the ship and what it carries.
  for (int steps = 0; steps < MAX_SPREAD_STEPS && RollAbove(row.fires, 9); ++steps) {
    if (RollRandom(250) <= rating) break;
    ++row.fires;
    ++row.damage;
    ResetShipSpeedCache(ship);
    if (carried > 0 && carried < SHIP_ID_BASE) ApplyHitsToUnitElements(carried, row.fires, 0);
    else if (carried > SHIP_ID_BASE) BurnShipboardAirGroup(static_cast<int16_t>(carried - SHIP_ID_BASE));
    TickUserInterface();
  }
  // The fire reaches the hull.
  for (int steps = 0; steps < MAX_SPREAD_STEPS && RollAbove(row.fires, 9); ++steps) {
    if (!DamageControlFails(row, rating)) break;
    ++row.fires;
    ++row.flooding;
    ResetShipSpeedCache(ship);
  }
  // The water gains.
  for (int steps = 0; steps < MAX_SPREAD_STEPS && RollAbove(row.flooding, 9); ++steps) {
    if (!DamageControlFails(row, rating)) break;
    ++row.flooding;
    ResetShipSpeedCache(ship);
  }
  if (type == SHIP_SS && row.fires > 0) {
    // A submarine puts out its fires by flooding the compartments.
    row.flooding = static_cast<int16_t>(std::min<int32_t>(row.flooding + row.fires, DAMAGE_LIMIT));
    row.fires = 0;
    ResetShipSpeedCache(ship);
  }
  if (row.cargoFuel > 0 && RollRandom(25) < row.fires) {
    row.fires = static_cast<int16_t>(std::min<int32_t>(row.fires + row.cargoFuel / 4, DAMAGE_LIMIT));
    row.cargoFuel = static_cast<uint16_t>(row.cargoFuel * 3 / 4);
  }
  // Flooding is held at 99 as well: a ship flooded past 98 sinks whatever the value, and
  // the damage values of a sunk ship stay in the 0-99 every reader expects.
  row.fires = std::min(row.fires, DAMAGE_LIMIT);
  row.damage = std::min(row.damage, DAMAGE_LIMIT);
  row.flooding = std::min(row.flooding, DAMAGE_LIMIT);
  if (row.flooding <= FLOOD_SURVIVED) return;
  SinkShip(ship, type, carried, location);
}

}  // namespace

void AdjustShipFireDamage() {
  if (gCampaignState.turn > 2) ShowEventMessage(BANNER_LOCATION, 9, "ADJUSTING SHIP FIRE DAMAGE");
  // Every ship in play is asked what it carries. Only a ship that goes down can send
  // anyone aboard another (survivors rescued), so the indexes are built afresh after each
  // ship that leaves play.
  CargoIndex cargo;
  AirGroupIndex airGroups;
  for (int16_t ship = 1; ship < MAX_SHIPS; ++ship) {
    const Ship& row = gShips[ship];
    if (row.baseId <= 0 && row.taskForceId <= 0) continue;
    TickUserInterface();
    if (!ClearOutOfPlayShip(ship)) BurnAndFlood(ship, FindShipCargo(ship, cargo, airGroups));
    if (row.baseId <= 0 && row.taskForceId <= 0) {
      cargo.Rebuild();
      airGroups.Rebuild();
    }
  }
  PurgeEmptyTaskForces();
}

void ApplyFireToTaskForceShips(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return;
  ForEachShipOf(taskForce, [](int16_t ship) { ApplyShipFireAndFlooding(ship); });
}

void ApplyShipFireAndFlooding(int16_t ship) {
  if (!IsShipId(ship)) return;
  TickUserInterface();
  if (!ClearOutOfPlayShip(ship)) BurnAndFlood(ship, FindShipCargo(ship));
}

void ApplyTroopLossesFromSinking(int16_t unit, int16_t location) {
  if (!IsLandLocationId(unit) || !IsLocationId(location)) return;
  if (gLocations[location].shipCount < 1) return;
  Location& row = gLocations[unit];
  row.morale = static_cast<uint8_t>(row.morale / 2);
  int32_t squads = 0;
  for (int slot = 0; slot < 20; ++slot) {
    int16_t device = row.devices[slot];
    if (IsDeviceId(device) && gDevices[device].type == DEVICE_TYPE_SQUAD) {
      row.deviceCounts[slot] = static_cast<int16_t>(row.deviceCounts[slot] / 3);
      row.disabledCounts[slot] = row.deviceCounts[slot];
      squads += row.deviceCounts[slot];
    } else {
      row.deviceCounts[slot] = 0;
      row.disabledCounts[slot] = 0;
    }
  }
  if (squads > 0) RescueShipSurvivors(location, unit);
}

void RescueShipSurvivors(int16_t taskForce, int16_t unit) {
  if (!IsTaskForceId(taskForce) || !IsLandLocationId(unit)) return;
  const Location& row = gLocations[unit];
  switch (row.type) {
    case LOC_TYPE_AA_UNIT: case LOC_TYPE_HQ: case LOC_TYPE_INFANTRY: case LOC_TYPE_ARMORED:
    case LOC_TYPE_ARTILLERY: case LOC_TYPE_ENGINEER: case LOC_TYPE_COASTAL_DEFENSE:
      break;
    default:
      return;
  }
  const char* typeName = row.unitType < UNIT_TYPE_NAME_COUNT ? gUnitTypeNames[row.unitType] : "";
  ShowEventMessage(taskForce, 0, "TF %d rescuing men from %.20s %s", TaskForceNumber(taskForce), row.name, typeName);
  int16_t parent = row.fragmentOf;
  ShipIterator iterator;
  for (int16_t ship = NextTaskForceShip(iterator, taskForce, 0); ship > 0;
       ship = NextTaskForceShip(iterator, taskForce, ship)) {
    const Ship& rescuer = gShips[ship];
    // The ship going down is still in the chain: it takes no one.
    if (rescuer.taskForceId != taskForce || rescuer.flooding > FLOOD_SURVIVED) continue;
    if (rescuer.tenderLoad >= RESCUE_CONDITION_LIMIT) continue;
    int16_t aboard = rescuer.cargoUnit;
    bool fits = aboard == 0;
    if (!fits && IsLandLocationId(aboard)) {
      int16_t aboardParent = gLocations[aboard].fragmentOf;
      // Two pieces without a parent are not kin.
      fits = (aboardParent != 0 && (aboardParent == unit || aboardParent == parent)) ||
             (parent != 0 && parent == aboard);
    }
    if (fits && SplitUnitForLoading(ship, unit, RESCUE_LOAD)) return;
  }
}

void LoseShipboardAirGroups(int16_t ship) {
  if (!IsShipId(ship)) return;
  const int16_t aboard = static_cast<int16_t>(SHIP_ID_BASE + ship);
  for (int16_t group = 1; group < MAX_AIR_GROUPS; ++group) {
    AirGroup& row = gAirGroups[group];
    if (row.locationId != aboard) continue;
    int32_t planes[PLANE_LIST_LIMIT];
    int32_t count = ListAirGroupPlanes(group, planes, PLANE_LIST_LIMIT);
    for (int32_t i = 0; i < count; ++i) {
      Plane& plane = gPlane[planes[i]];
      if (plane.airGroup != group || plane.state == PLANE_FLYING) continue;
      int32_t type = plane.aircraftType;
      // Every lost plane draws its crew's fate, crewed or not, so the draws after it
      // do not depend on which planes had a pilot.
      const int32_t fate = RollRandomOneTo(4);
      if (IsPilotId(plane.pilot)) {
        gPilot[plane.pilot].fate = static_cast<uint8_t>(fate);
        NotePilotChanged(plane.pilot);
      }
      DeletePlane(planes[i]);
      if (IsAircraftTypeId(type)) {
        ++gCampaignState.aircraftLosses[type];
        ++gCampaignState.operationalLosses[row.side == SIDE_ALLIED ? 1 : 0];
      }
      TallyAircraftType(type, 1, 0);
    }
    RecountGroup(group);
    if (row.homeLocation != aboard) {
      row.locationId = 0;
      if (row.side == SIDE_ALLIED) row.arrivalTurn += 120;
      else row.arrivalTurn = LEFT_PLAY;
    }
  }
}

void EliminateUnit(int16_t id) {
  if (id > SHIP_ID_BASE) {
    int16_t group = static_cast<int16_t>(id - SHIP_ID_BASE);
    if (!IsAirGroupId(group)) return;
    int32_t planes[PLANE_LIST_LIMIT];
    int32_t count = ListAirGroupPlanes(group, planes, PLANE_LIST_LIMIT);
    for (int32_t i = 0; i < count; ++i) HandlePlaneLoss(planes[i], LOSS_CRASH);
    RecountGroup(group);
    AirGroup& row = gAirGroups[group];
    if (row.locationId != row.homeLocation) {
      row.arrivalTurn = GROUP_RETURN_TURN;
      row.locationId = 0;
    }
    return;
  }
  if (!IsLocationId(id)) return;
  Location& row = gLocations[id];
  if (row.type < 1 || row.type > 29) return;
  int16_t side = row.side == SIDE_ALLIED ? SIDE_ALLIED : SIDE_JAPANESE;
  int32_t infantry = 0, load = 0, vehicles = 0, guns = 0, engineers = 0;
  SumUnitElementValues(id, side, infantry, load, vehicles, guns, engineers);
  AddCombatDamage(side, infantry, vehicles, guns);
  for (int slot = 0; slot < 20; ++slot) {
    AddSidePoints(id, row.deviceCounts[slot]);
    AddSidePoints(id, row.disabledCounts[slot]);
    row.deviceCounts[slot] = 0;
    row.disabledCounts[slot] = 0;
  }
  int32_t cell = HexGridIndex(row.x, row.y);
  if (cell > 0 && gHexGridC[cell][side] > 0) --gHexGridC[cell][side];
  ClearMapPlace(id);
  if (row.nationality == NATIONALITY_CHINESE && id < 4000) {
    ReformEliminatedUnit(id, 33);
    return;
  }
  if (row.type == LOC_TYPE_HQ && id < FIRST_BASE_ID) {
    bool special = std::find(std::begin(SPECIAL_SCENARIO_HQS), std::end(SPECIAL_SCENARIO_HQS), id) !=
                   std::end(SPECIAL_SCENARIO_HQS);
    if (!special || !IsFullMapScenario()) {
      row.arrivalTurn = HQ_RETURN_TURN;
      return;
    }
  }
  if (id < 4000) row.airfieldTarget = 0;
}

void ReformEliminatedUnit(int16_t unit, int16_t percent) {
  if (!IsLandLocationId(unit)) return;
  Location& row = gLocations[unit];
  row.arrivalTurn = REFORM_TURN;
  row.x = REFORM_X;
  row.y = REFORM_Y;
  NoteLocationMoved(unit);
  const Location* formation = IsLocationId(row.formation) ? &gLocations[row.formation] : nullptr;
  for (int slot = 0; slot < 20; ++slot) {
    int32_t source = formation ? formation->deviceCounts[slot] : row.disabledCounts[slot];
    row.deviceCounts[slot] = static_cast<int16_t>(percent * source / 100);
  }
}

void BurnShipboardAirGroup(int16_t airGroup) {
  if (!IsAirGroupId(airGroup)) return;
  AirGroup& row = gAirGroups[airGroup];
  if (row.readyCount > 0 && RollRandom(100) < 33) {
    // Counters follow the planes that actually changed state.
    int32_t burnt = ChangeAirGroupPlaneState(airGroup, 6, 1, 1);
    row.readyCount = static_cast<uint8_t>(row.readyCount - burnt);
    // The 8-bit counter stops at its largest value rather than wrap round to none.
    row.damagedCount = static_cast<uint8_t>(std::min(row.damagedCount + burnt, 255));
  }
  if (row.damagedCount > 0 && RollRandom(100) < 33) {
    int32_t lost = ChangeAirGroupPlaneState(airGroup, 1, 0, 1);
    row.damagedCount = static_cast<uint8_t>(row.damagedCount - lost);
  }
}
