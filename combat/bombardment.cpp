#include "combat/bombardment.h"

#include <algorithm>
#include <cstdio>

#include "combat/bombing_effects.h"
#include "combat/coastal_guns.h"
#include "combat/naval_combat_phases.h"
#include "combat/naval_encounters.h"
#include "combat/ship_hits.h"
#include "combat/surface_combat.h"
#include "combat/weapon_fire.h"
#include "engine/sound_random.h"
#include "turn/fuel_use.h"
#include "turn/location_totals.h"
#include "world/base_queries.h"
#include "world/campaign_state.h"
#include "world/combat_state.h"
#include "world/combat_summary.h"
#include "world/combat_tallies.h"
#include "world/detection.h"
#include "world/device.h"
#include "world/device_codes.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/preferences.h"
#include "world/pilot_experience.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/screen_panel_ids.h"
#include "world/selection.h"
#include "world/ship.h"
#include "world/ship_cargo.h"
#include "world/ship_chains.h"
#include "world/ship_movement.h"
#include "world/ship_refuelling.h"
#include "world/ship_type_codes.h"
#include "world/task_force_missions.h"
#include "world/task_force_services.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

constexpr int32_t SLOT_DRAWS = 100;
constexpr int32_t MAX_DUEL_CYCLES = 6;
constexpr int32_t BOMBARDMENT_KIND = 6;
constexpr int32_t BOMBARDMENT_SOUND = 1115;
constexpr int32_t SIGHT_SHELLED_HEX = 9;
constexpr int32_t SIGHT_OFF = -999;
// Bombardment delays at or below this are no pause at all.
constexpr int32_t SHORTEST_BOMBARDMENT_DELAY = 10;

// The crew experience of the pulse: night crews fight the morning pulse.
int32_t CrewExperience(int16_t ship) {
  if (!IsShipId(ship)) return 0;
  return gCampaignState.hour < 12 ? gShips[ship].expNight : gShips[ship].expDay;
}

bool IsShoreGun(int16_t deviceType) {
  return deviceType == DEVICE_TYPE_DP_GUN || deviceType == DEVICE_TYPE_NAVAL_GUN;
}

const Device* DeviceOf(int32_t device) { return IsDeviceId(device) ? &gDevices[device] : nullptr; }

// How often (out of 10 or 20) a device of the type fires at a landing.
int32_t UnloadingFireWeight(int16_t deviceType) {
  switch (deviceType) {
    case DEVICE_TYPE_NAVAL_GUN: return 6;
    case DEVICE_TYPE_DP_GUN: return 3;
    case DEVICE_TYPE_GA_ROCKET: case DEVICE_TYPE_AA_GUN: case DEVICE_TYPE_ARMY_WEAPON: case DEVICE_TYPE_AFV:
      return 1;
    default:
      return 0;
  }
}

int32_t UnloadingFireWeightOf(int32_t device) {
  const Device* row = DeviceOf(device);
  return row ? UnloadingFireWeight(row->type) : 0;
}

// Big ships unload far out, small craft close in: the shore range is divided by this
// (0 and 1 leave it whole).
int32_t UnloadingRangeDivisor(int32_t shipType) {
  switch (shipType) {
    case SHIP_BB: case SHIP_BC: case SHIP_CS: case SHIP_AV: case SHIP_LST: case SHIP_LSM_R: case SHIP_LCI_G:
    case SHIP_LCI_M: case SHIP_LCI_R: case SHIP_LCS_L: case SHIP_AVD: case SHIP_AS: case SHIP_AD: case SHIP_AR:
    case SHIP_AE: case SHIP_AGP: case SHIP_MLE:
      return 2;
    case SHIP_CA: case SHIP_CL: case SHIP_CLAA: case SHIP_DD: case SHIP_TB: case SHIP_APD: case SHIP_SS:
    case SHIP_ML: case SHIP_MSW: case SHIP_DM: case SHIP_DMS: case SHIP_PC: case SHIP_PG: case SHIP_PT: case SHIP_SC:
      return 3;
    case SHIP_AG: case SHIP_LCI: case SHIP_LCM: case SHIP_LCVP: case SHIP_LSV: case SHIP_LSM: case SHIP_LCT:
      return 4;
    default:
      return 0;
  }
}

bool IsSubmarineMission(uint8_t mission) {
  return mission >= TF_MISSION_SUB_PATROL && mission <= TF_MISSION_SUB_TRANSPORT;
}

// The ship's task force when the ship is afloat in one not on a submarine mission.
int16_t SurfaceTaskForceOf(int16_t ship) {
  if (!IsShipId(ship)) return 0;
  const int16_t taskForce = gShips[ship].taskForceId;
  if (!IsTaskForceId(taskForce) || IsSubmarineMission(gLocations[taskForce].mission)) return 0;
  return taskForce;
}

// A shore gun is manned and ready: the damage draw comes first.
bool ShoreGunReady(const Location& shore) { return RollBelow(shore.rDamage, 100); }
// The same test with the readiness draw first, as the guns firing at the ships take it.
bool ShoreGunReadyAtShips(const Location& shore) { return RollAbove(100, shore.rDamage); }

// Ammunition stops at 0: a slot with one round left that fires a salvo of two is
// empty, not refilled to 255 by the byte wrapping.
void LowerAmmunition(uint8_t& ammo, int32_t by) { ammo = static_cast<uint8_t>(std::max<int32_t>(0, ammo - by)); }

// The shore's guns in one TOE slot fire at the ship; true when they did.
bool ShoreSlotFires(int16_t shore, int16_t ship, int32_t slot, int16_t aspect, bool& announced) {
  const Location& place = gLocations[shore];
  const int16_t device = place.devices[slot];
  const int16_t count = place.deviceCounts[slot];
  const Device* row = DeviceOf(device);
  if (!row || row->range < gRaidDistance || !IsShoreGun(row->type) || !ShoreGunReady(place)) return false;
  if (!announced) {
    announced = true;
    CountCoastalGunFire(0, count);
    ShowCombatMessage("Coastal batteries firing!");
    gCoastalGunsFiredBack = 1;
  }
  TallyCombatShip(ship, -1);
  gCoastalFire = 1;
  FireWeaponAtShip(device, count, ship, aspect);
  gCoastalFire = 0;
  ChangeDetectionLevel(shore, static_cast<int16_t>(RollRandomOneTo(2)));
  return true;
}

// The ship's guns in the slot shell the shore, keeping half of the slot's full
// ammunition for a fight at sea.
void ShipSlotShells(int16_t ship, int16_t shore, int32_t slot, int16_t aspect) {
  Ship& record = gShips[ship];
  const ShipClass* shipClass = FindShipClass(ship);
  const int32_t half = shipClass ? shipClass->ammo[slot] / 2 : 0;
  if (RollRandom(2) >= MountExposure(aspect, record.slotFacing[slot])) return;
  if (record.ammo[slot] <= half) return;
  if (RollRandom(100) <= record.damage) return;
  const Device* row = DeviceOf(record.devices[slot]);
  if (!row || row->range < gRaidDistance || !IsShoreGun(row->type)) return;
  const uint8_t detection = gLocations[shore].detectionLevel;
  for (int32_t salvo = 0; salvo < 3; ++salvo) {
    // Further salvoes only at a shore that has shown itself, and only above half.
    if (salvo == 1 && (detection <= 2 || record.ammo[slot] <= half)) break;
    if (salvo == 2 && (detection <= 4 || record.ammo[slot] <= half)) break;
    ShellBaseFromSea(record.devices[slot], record.deviceCounts[slot], shore);
    LowerAmmunition(record.ammo[slot], 2);
  }
}

}  // namespace

int16_t BombardmentClassOfType(int32_t shipType) {
  switch (shipType) {
    case SHIP_BB: case SHIP_BC:
      return 4;
    case SHIP_CA: case SHIP_CL: case SHIP_CLAA:
      return 3;
    case SHIP_DD:
      return 2;
    case SHIP_TB: case SHIP_APD: case SHIP_MSW: case SHIP_DM: case SHIP_DMS: case SHIP_PC: case SHIP_PG: case SHIP_PT:
    case SHIP_SC: case SHIP_LSM_R: case SHIP_LCI_G: case SHIP_LCI_M: case SHIP_LCI_R: case SHIP_LCS_L:
      return 1;
    default:
      return 0;
  }
}

int16_t FindStrongestShoreDefender(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return 0;
  int16_t best = 0;
  int32_t bestDraw = 0;
  for (int16_t id = 1; id < FIRST_TF_ID; ++id) {
    if (!IsSameHex(id, taskForce) || IsSameSide(id, taskForce) != SIDE_DIFFERENT) continue;
    const Location& place = gLocations[id];
    int32_t value = (place.airfield + place.planeCount) * 100 + place.supply / 100;
    if (!IsBaseId(id)) {
      for (int32_t slot = 0; slot < TOE_SLOTS; ++slot) {
        const Device* row = DeviceOf(place.devices[slot]);
        if (!row) continue;
        const int32_t count = place.deviceCounts[slot];
        if (place.peakDetectionLevel > 0) value += count;
        switch (row->type) {
          case DEVICE_TYPE_NAVAL_GUN: value += RollRandom(count * 500); break;
          case DEVICE_TYPE_DP_GUN: value += RollRandom(count * 100); break;
          case DEVICE_TYPE_ARMY_WEAPON: value += RollRandom(count * (row->range > 3 ? 50 : 10)); break;
          case DEVICE_TYPE_AA_GUN: value += RollRandom(count * 5); break;
          default: break;
        }
      }
    }
    if (place.type != LOC_TYPE_BASE) value = (105 - place.rDamage) * value / 105;
    const int32_t draw = RollRandom(value + 1);
    if (draw > bestDraw) {
      bestDraw = draw;
      best = id;
    }
  }
  return best;
}

void FireCoastalBatteriesAtTaskForce(int16_t shore, int16_t ship) {
  if (!IsLocationId(shore) || SurfaceTaskForceOf(ship) == 0) return;
  const bool passage = gShoreFireOnPassage != 0;
  if (passage && gLocations[shore].type != LOC_TYPE_COASTAL_DEFENSE) return;
  // Only units and headquarters fire back; a base is only shelled.
  const bool shoreFires = !IsBaseId(shore);
  int32_t drawsLeft = SLOT_DRAWS;
  int32_t cycles = 0;
  bool announced = false;
  bool more = true;
  while (more) {
    bool used[TOE_SLOTS] = {};
    gRaidDistance = passage ? static_cast<int16_t>(RollRandomOneTo(11) + 9)
                            : static_cast<int16_t>(3 * BombardmentClassOfType(ShipTypeOf(ship)));
    const int32_t experience = CrewExperience(ship);
    RollShipCrewExperience(ship, 1);
    gSelectedAirGroup = 0;
    const int16_t aspect = static_cast<int16_t>(2 + RollRandom(2));
    for (; drawsLeft > 0; --drawsLeft) {
      const int32_t slot = RollRandom(TOE_SLOTS);
      if (used[slot]) continue;
      if (shoreFires) ShoreSlotFires(shore, ship, slot, aspect, announced);
      // A ship sunk by the shore fires no more.
      if (gShips[ship].taskForceId > 0) ShipSlotShells(ship, shore, slot, aspect);
      used[slot] = true;
    }
    ++cycles;
    // The crew's further checks; all slot draws fell in the first cycle.
    const bool keepsOn = RollAbove(experience, 10);
    more = cycles < 2 || (keepsOn && cycles < MAX_DUEL_CYCLES);
  }
}

void FireCoastalGunsAtUnloadingTaskForce(int16_t shore, int16_t ship) {
  if (!IsLocationId(shore) || IsBaseId(shore)) return;
  const int16_t taskForce = SurfaceTaskForceOf(ship);
  if (taskForce == 0) return;
  Location& place = gLocations[shore];
  const int32_t enemyShips = CountEnemyBombardmentShips(shore);
  const int32_t shipCount = gLocations[taskForce].shipCount;
  // The range drawn, divided once for the unloading ship's size; the second ship is
  // fired at over the range divided again. Both are kept apart so that no range
  // wears down to 0 over the draws.
  int32_t range = RollRandomOneTo(16) + 9;
  const int16_t aspect = static_cast<int16_t>(RollRandom(2) + 2);
  const int32_t divisor = UnloadingRangeDivisor(ShipTypeOf(ship));
  if (divisor > 1) range /= divisor;
  const int32_t closeRange = divisor > 1 ? std::max(1, range / divisor) : range;
  const int16_t second = PickShipForShoreFire(ship);
  const int32_t secondExperience = CrewExperience(second);
  const int32_t experience = CrewExperience(ship);

  DrawTargetSight(SIGHT_SHELLED_HEX, place.side, place.x, place.y);
  CenterMapOnLocation(shore, 0);
  // Only ground troops draw fire; an air group aboard (cargo 9000 and above) does not.
  int16_t troops = FindShipCargo(ship);
  if (!IsLocationId(troops)) troops = 0;
  gCoastalFire = 1;
  bool used[TOE_SLOTS] = {};
  for (int32_t draw = 0; draw < SLOT_DRAWS; ++draw) {
    const int32_t slot = RollRandom(TOE_SLOTS);
    if (used[slot]) continue;
    bool fired = false;
    const int16_t device = place.devices[slot];
    const int16_t count = place.deviceCounts[slot];
    const Device* row = DeviceOf(device);
    const int32_t reach = row ? row->range : 0;
    const int32_t weight = UnloadingFireWeightOf(device);
    gRaidDistance = static_cast<int16_t>(range);
    if (troops > 0 && reach > RollRandom(range / 4) && RollRandom(enemyShips) < shipCount &&
        RollRandom(10) < weight && ShoreGunReady(place)) {
      ShellBaseFromSea(device, count, troops);
      ChangeDetectionLevel(shore, 1);
      fired = true;
      CountCoastalGunFire(0, count);
    }
    if (reach >= range && RollRandom(20) < weight && RollRandom(enemyShips) < shipCount &&
        ShoreGunReadyAtShips(place)) {
      TallyCombatShip(ship, -1);
      FireWeaponAtShip(device, count, ship, aspect);
      ChangeDetectionLevel(shore, 1);
      fired = true;
      CountCoastalGunFire(0, count);
    }
    gRaidDistance = static_cast<int16_t>(closeRange);
    if (second > 0 && reach >= RollRandom(4) + 2 && RollRandom(20) < weight &&
        RollRandom(enemyShips) < shipCount && ShoreGunReadyAtShips(place)) {
      TallyCombatShip(second, -1);
      FireWeaponAtShip(device, count, second, aspect);
      ChangeDetectionLevel(shore, 1);
      fired = true;
      CountCoastalGunFire(0, count);
    }
    if (fired && row && row->penetration + row->effect > 75) CountCoastalGunFire(0, count);
    gRaidDistance = static_cast<int16_t>(range);

    // The ships answer the guns that fired, if still afloat in the task force.
    if (fired && gShips[ship].taskForceId == taskForce) {
      Ship& own = gShips[ship];
      const Device* gun = DeviceOf(own.devices[slot]);
      if (RollRandom(2) < MountExposure(aspect, own.slotFacing[slot]) && own.ammo[slot] > 5 &&
          RollRandom(100) > own.damage && RollAbove(experience, 25) && gun && gun->range >= range &&
          UnloadingFireWeight(gun->type) > 0) {
        RollShipCrewExperience(ship, 1);
        ShellBaseFromSea(own.devices[slot], own.deviceCounts[slot], shore);
        LowerAmmunition(own.ammo[slot], 1);
        if (place.detectionLevel > 4) {
          ShellBaseFromSea(own.devices[slot], own.deviceCounts[slot], shore);
          LowerAmmunition(own.ammo[slot], 1);
        }
      }
    }
    gRaidDistance = static_cast<int16_t>(closeRange);
    if (fired && second > 0 && gShips[second].taskForceId == taskForce) {
      Ship& other = gShips[second];
      const Device* gun = DeviceOf(other.devices[slot]);
      if (RollRandom(2) < MountExposure(aspect, other.slotFacing[slot]) && other.ammo[slot] > 0 &&
          RollRandom(100) > other.damage && RollAbove(secondExperience, 25) && gun &&
          gun->range > RollRandom(closeRange) && UnloadingFireWeight(gun->type) > 0) {
        RollShipCrewExperience(second, 1);
        ShellBaseFromSea(other.devices[slot], other.deviceCounts[slot], shore);
        ShellBaseFromSea(other.devices[slot], other.deviceCounts[slot], shore);
        LowerAmmunition(other.ammo[slot], 1);
        if (place.detectionLevel > 4) ShellBaseFromSea(other.devices[slot], other.deviceCounts[slot], shore);
      }
    }
    gRaidDistance = static_cast<int16_t>(range);
    // A well-trained shore unit may fire the same slot again.
    if (RollRandom(100) > place.experience) used[slot] = true;
  }
  gCoastalFire = 0;
  DrawTargetSight(SIGHT_OFF, 0, 0, 0);
}

namespace {

// Whether the task force bombards this pulse: on its Bombardment mission, standing on
// its destination hex with an enemy there.
bool TakesPartInBombardment(int16_t taskForce) {
  const Location& row = gLocations[taskForce];
  if (row.type != LOC_TYPE_TASK_FORCE || row.mission != TF_MISSION_BOMBARDMENT) return false;
  if (!IsEnemyInHex(taskForce)) return false;
  if (row.destination >= 1 && !IsSameHex(row.destination, taskForce)) return false;
  return row.x == row.destX && row.y == row.destY;
}

void OpenBombardmentDisplay(int16_t taskForce, int16_t base) {
  const Location& row = gLocations[taskForce];
  DrawTargetSight(SIGHT_SHELLED_HEX, row.side, row.x, row.y);
  CenterMapOnLocation(taskForce, 0);
  ClearCombatSummary();
  gRaidHeading[0] = '\0';
  gCombatViewSide = row.side;
  gCombatKind = BOMBARDMENT_KIND;
  gCombatHexX = row.x;
  gCombatHexY = row.y;
  GetPlayerNotices().ShowBombardmentDisplay(row.x, row.y);
  PlaySoundEffect(60, PickSoundVariant(BOMBARDMENT_SOUND, 3), 5);
  ShowCombatMessage("Naval bombardment at %d,%d", row.x, row.y);
  if (gPreferences.combatDelays[BOMBARDMENT_DELAY_SLOT] > SHORTEST_BOMBARDMENT_DELAY) {
    GetPlayerNotices().WaitBombardmentDelay();
  }
  char place[40] = "";
  if (IsBaseId(base)) std::snprintf(place, sizeof(place), " of %.20s, ", gLocations[base].name);
  std::snprintf(gRaidHeading, RAID_HEADING_LIMIT, "Naval bombardment%sat %d,%d", place, row.x, row.y);
}

// One ship's turn: picks its shore target and fights the duel; true when its first
// gun is down to half its ammunition.
bool ShipBombards(int16_t taskForce, int16_t ship) {
  Location& row = gLocations[taskForce];
  const int16_t type = ShipTypeOf(ship);
  const int16_t gunClass = BombardmentClassOfType(type);
  const bool heavy = type >= SHIP_BB && type <= SHIP_CLAA;
  if (!(row.escortsBombard == 1 || heavy) || gunClass < 2) return false;
  const int32_t half = FindShipClass(ship)->ammo[0] / 2;
  gRaidDistance = static_cast<int16_t>(3 * gunClass);
  const int16_t defender = FindStrongestShoreDefender(taskForce);
  int16_t target = row.destination;
  if (target < 1 || !IsSameHex(target, taskForce) || IsSameSide(target, taskForce) != SIDE_DIFFERENT ||
      RollRandom(99) < 33) {
    row.destination = 0;
    target = defender;
  }
  // With no defender there is nothing to weigh: the empty row 0 would only waste a die
  // that can never pass.
  if (defender > 0 && (gLocations[defender].type == LOC_TYPE_COASTAL_DEFENSE ||
                       RollRandom(50) < gLocations[defender].guns)) {
    if (RollRandom(100) < 80) target = defender;
  }
  if (target > 0) {
    TallyCombatShip(ship, -1);
    FireCoastalBatteriesAtTaskForce(target, ship);
  }
  return FirstGunAmmo(ship) <= half;
}

// After the duels: a force that may not retire turns to surface combat; a computer
// force that may heads home when short of fuel or no loaded transport needs it.
void EndBombardment(int16_t taskForce) {
  Location& row = gLocations[taskForce];
  if (row.retirement == 0) {
    row.mission = TF_MISSION_SURFACE_COMBAT;
    row.aiAssignment = taskForce;
  }
  const bool computer = gComputerSide == row.side || gComputerSide == AI_PLAYS_BOTH;
  if (!computer || row.retirement != 1 || !IsLocationId(row.homeBase)) return;
  if (60 * LocationDistance(row.homeBase, taskForce) > CalcTaskForceEndurance(taskForce)) {
    RefuelWithinTaskForce(taskForce);
    SendTaskForceToReplenish(taskForce);
  }
  if (row.needsFuel == 1 || NoLoadedTransportBoundTo(row.aiAssignment, taskForce)) {
    row.destination = row.homeBase;
    SetLocationDestination(taskForce, row.homeBase);
  }
}

}  // namespace

void RunNavalBombardments() {
  for (int16_t taskForce = FIRST_TF_ID; taskForce < MAX_LOCATIONS; ++taskForce) {
    if (!TakesPartInBombardment(taskForce)) continue;
    Location& row = gLocations[taskForce];
    gCoastalGunsFiredBack = 0;
    gShoreFireOnPassage = 0;
    const int16_t base = BaseAtLocationHex(taskForce);
    if (IsLocationValid(base) && IsSameSide(base, taskForce) == SIDE_DIFFERENT) RaiseBaseThreat(base, row.shipCount);
    OpenBombardmentDisplay(taskForce, base);
    ForEachShipOf(taskForce, [&](int16_t ship) {
      if (gShips[ship].taskForceId != taskForce || !FindShipClass(ship)) return;
      if (ShipBombards(taskForce, ship)) row.mission = TF_MISSION_SURFACE_COMBAT;
    });
    GetPlayerNotices().StopCombatAnimation();
    CloseScreenPanel(GROUND_COMBAT_PANEL);
    RefreshLocationTotals();
    ShowOrBuildCombatSummary();
    EndBombardment(taskForce);
  }
  DrawTargetSight(SIGHT_OFF, 0, 0, 0);
}
