#include "combat/weapon_fire.h"

#include <algorithm>
#include <cstdint>

#include "combat/ship_hits.h"
#include "world/campaign_state.h"
#include "world/combat_state.h"
#include "world/combat_support.h"
#include "world/combat_tallies.h"
#include "world/device.h"
#include "world/device_codes.h"
#include "world/dice.h"
#include "world/display_names.h"
#include "world/leader.h"
#include "world/pilot_experience.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/ship.h"
#include "world/ship_movement.h"
#include "world/ship_type_codes.h"
#include "world/world_queries.h"

namespace {

constexpr int WEAPON_SLOTS = 10;
constexpr int FIRST_RADAR_SLOT = 10;
constexpr int SLOT_DRAWS = 100;
constexpr int16_t SINKING_FLOOD = 98;
constexpr int32_t SUBMARINE_ATTACK = 4;
// Torpedoes of these years still fail often; later ones are mended.
constexpr int32_t LATE_WAR_YEAR = 44;


// Visibility has no ceiling of its own (a ship lit up at 99 is seen better still); it
// only stops at the field's largest value.
void RaiseVisibility(Ship& ship, int32_t amount) {
  ship.visibility = static_cast<int16_t>(std::min<int32_t>(ship.visibility + amount, INT16_MAX));
}

int32_t RandomBelow(uint32_t n) { return static_cast<int32_t>(gRandom.GetRandomBelow(n)); }

int32_t NavalSkillOfCaptain(const Ship& ship) {
  return IsLeaderId(ship.captain) ? gLeaders[ship.captain].naval : 0;
}

// Whether the mount bears on a target under the aspect: always, on an even draw, or
// never; aspects beyond the arc rows never bear.
bool MountBears(int16_t aspect, int32_t facing) {
  int32_t arc = aspect >= 0 && aspect <= 3 ? MountExposure(aspect, facing) : 0;
  if (arc == 2) return true;
  return arc == 1 && RollRandom(2) == 0;
}

// Weapon types that take part in a ship-to-ship exchange; AA guns only at the short
// range given.
bool FiresInExchange(int16_t type, int32_t aaRange) {
  if (type == DEVICE_TYPE_TORPEDO || type == DEVICE_TYPE_DP_GUN || type == DEVICE_TYPE_NAVAL_GUN) return true;
  return type == DEVICE_TYPE_AA_GUN && gRaidDistance < aaRange;
}

// Torpedoes are not spent on boats too small to hold them or on wrecks.
bool TorpedoWorthFiring(int16_t target) {
  const ShipClass* shipClass = FindShipClass(target);
  int32_t durability = shipClass ? shipClass->durability : 0;
  if (durability < RollRandom(3) + 2) return false;
  const Ship& row = gShips[target];
  return row.damage + row.flooding <= 99;
}

// One firing of the slot, spending one round, with the display's ships set.
void FireSlot(int16_t firer, int slot, int16_t target, int16_t aspect) {
  Ship& row = gShips[firer];
  gCombatFiringShip = firer;
  gCombatTargetShip = target;
  RollShipCrewExperience(firer, 5);
  FireWeaponAtShip(row.devices[slot], row.deviceCounts[slot], target, aspect);
  --row.ammo[slot];
}

// The extra salvoes of a gun that keeps firing.
void FireExtraSalvoes(int16_t firer, int slot, int16_t target, int16_t aspect, int salvoes) {
  Ship& row = gShips[firer];
  for (int i = 0; i < salvoes; ++i) FireWeaponAtShip(row.devices[slot], row.deviceCounts[slot], target, aspect);
  row.ammo[slot] = static_cast<uint8_t>(row.ammo[slot] - salvoes);
}

bool SlotDeviceReadable(int16_t device) { return device == 0 || IsDeviceId(device); }

struct Crew {
  int16_t ship;
  int16_t aspect;
  int32_t experience;
  bool ptBoat;
};

// The dice of a gun test: a ship firing alone (modes 2-4) is steadier than one in a
// two-sided duel (mode 0), and fewer of its extra salvoes follow.
struct GunTest {
  int32_t readyDie;       // the crew beats this die
  int32_t sightDie;       // this die falls below the target's visibility
  bool marksTarget;       // the target is seen better for the firing
  int32_t spottedDie;     // the target's crew spots the firer below its experience on this die
  int32_t salvoDie;       // extra salvoes when this die beats the range
  int salvoes;
  int32_t aaRange;        // AA guns fire only below this range
};
constexpr GunTest SOLO_TEST{10, 3, true, 50, 6, 1, 3};
constexpr GunTest DUEL_TEST{50, 5, false, 100, 4, 3, 3};
// The ship that shoots back takes its AA guns only at a range below 2.
constexpr GunTest ANSWER_TEST{50, 5, false, 100, 4, 3, 2};

// The gun test of the slot, and its firing.
void GunFire(const Crew& firer, int slot, const Crew& target, const GunTest& test) {
  Ship& row = gShips[firer.ship];
  Ship& aimed = gShips[target.ship];
  const Device& device = gDevices[row.devices[slot]];
  bool torpedo = device.type == DEVICE_TYPE_TORPEDO;
  if (!firer.ptBoat && !MountBears(firer.aspect, row.slotFacing[slot])) return;
  if (!RollAbove(firer.experience, test.readyDie)) return;
  if (RollRandom(100) <= row.damage) return;
  if (row.ammo[slot] == 0) return;
  if (RollRandom(test.sightDie) >= aimed.visibility) return;
  if (device.range < gRaidDistance || !FiresInExchange(device.type, test.aaRange)) return;
  if (test.marksTarget) RaiseVisibility(aimed, 1);
  FireSlot(firer.ship, slot, target.ship, target.aspect);
  if (torpedo) return;
  if (RollRandom(test.spottedDie) < target.experience) RaiseVisibility(row, 1);
  if (RollRandomOneTo(test.salvoDie) > gRaidDistance && row.ammo[slot] > 2) {
    FireExtraSalvoes(firer.ship, slot, target.ship, target.aspect, test.salvoes);
  }
}

// A two-sided exchange's turn of a firer with the slot.
void DuelFire(const Crew& firer, int slot, const Crew& target, const GunTest& test) {
  bool torpedo = gDevices[gShips[firer.ship].devices[slot]].type == DEVICE_TYPE_TORPEDO;
  if (torpedo && !TorpedoWorthFiring(target.ship)) return;
  GunFire(firer, slot, target, test);
}

// A torpedo launched on its own test (modes 1 and 4), once the crew is ready.
void LaunchTorpedo(const Crew& firer, int slot, const Crew& target) {
  Ship& row = gShips[firer.ship];
  if (row.ammo[slot] == 0 || gDevices[row.devices[slot]].range < gRaidDistance) return;
  RaiseVisibility(gShips[target.ship], 1);
  FireSlot(firer.ship, slot, target.ship, target.aspect);
}

// The first ship's turn with the slot when it fires alone.
void SoloTurn(const Crew& firer, int slot, const Crew& target, int16_t mode) {
  const Ship& row = gShips[firer.ship];
  bool torpedo = gDevices[row.devices[slot]].type == DEVICE_TYPE_TORPEDO;
  if (torpedo && !TorpedoWorthFiring(target.ship)) return;
  if (mode == 1) {
    if (torpedo && RollRandom(75) < firer.experience) LaunchTorpedo(firer, slot, target);
    return;
  }
  if (mode == 4 && torpedo && RollRandom(100) < firer.experience) {
    LaunchTorpedo(firer, slot, target);
    return;
  }
  GunFire(firer, slot, target, SOLO_TEST);
}

}  // namespace

int16_t ShipRadarRating(int16_t ship) {
  if (!IsShipId(ship)) return 0;
  const Ship& row = gShips[ship];
  int16_t rating = 0;
  for (int slot = FIRST_RADAR_SLOT; slot < SHIP_SLOTS; ++slot) {
    int16_t device = row.devices[slot];
    if (row.deviceCounts[slot] == 0 || !IsDeviceId(device)) continue;
    const Device& radar = gDevices[device];
    if (radar.type != DEVICE_TYPE_SEARCH_RADAR) continue;
    if (RollRandom(radar.range + 1) > gRaidDistance) rating = std::max(rating, radar.effect);
  }
  return rating;
}

void FireWeaponAtShip(int16_t device, int16_t shots, int16_t target, int16_t aspect) {
  if (!IsDeviceId(device) || !IsShipId(target)) return;
  Device& weapon = gDevices[device];
  const Ship& aimed = gShips[target];
  int64_t value = static_cast<int64_t>(ShipEvasionFactor(target)) * weapon.accuracy;
  int32_t speed = GetShipMaxSpeed(target);
  value = ScaleBySideDifficulty(target < FIRST_ALLIED_SHIP ? 1 : 0, static_cast<int32_t>(value));
  int16_t targetSide = ShipIdSide(target);
  if ((targetSide == 0 && gTacticalEdgeOverSide0 == 1) || (targetSide == 1 && gTacticalEdgeOverSide1 == 1)) {
    value = value * 6 / 5;
  }
  bool torpedo = weapon.type == DEVICE_TYPE_TORPEDO;
  if (torpedo) {
    if (gRaidDistance > 1) value = value * 5 / 4 / gRaidDistance;
    // Torpedo faults are found and mended as the war goes on.
    int32_t month = GetMonthIndex();
    if (weapon.dudRate > 20 && month > 20) weapon.dudRate = 10;
    else if (weapon.dudRate > 49 && month > 12) weapon.dudRate = static_cast<int16_t>(weapon.dudRate - 20);
  }
  if (weapon.type == DEVICE_TYPE_ASW && gRaidDistance > 0) {
    value = value * 900 / gRaidDistance;
    speed = GetShipCruiseSpeed(target) / 2;
  }
  value /= std::max(speed, 1);
  // A burning ship stands out in the dark.
  if (gCampaignState.hour < 12 && RollRandom(6) > aimed.fires) value /= 2;
  value = std::clamp<int64_t>(value, 2, INT32_MAX);

  if (torpedo) {
    if (gCombatKind == SUBMARINE_ATTACK) {
      PlaySoundEffect(30, 1250 + RandomBelow(2), 2);
      ShowCombatMessage("    ");
    } else {
      PlaySoundEffect(30, 1410 + RandomBelow(2), 2);
      ShowCombatMessage("Torpedoes in the water!!!");
    }
  } else {
    if (weapon.penetration < 250) {
      gShotSize = 1;
      PlaySoundEffect(21, 1390 + RandomBelow(2), 2);
    } else if (weapon.penetration < 500) {
      gShotSize = 2;
      PlaySoundEffect(23, 1392 + RandomBelow(2), 2);
    } else {
      gShotSize = 3;
      PlaySoundEffect(25, 1394 + RandomBelow(3), 2);
    }
    ShowCombatMessage(" ");
  }
  if (gCoastalFire != 0) value = std::min<int64_t>(value * 2, INT32_MAX);

  int32_t sum = 0;
  bool hit = false;
  for (int32_t shot = 0; shot < std::max<int32_t>(shots, 1); ++shot) {
    int32_t x = RollRandom((gRaidDistance + 10) * 10);
    int32_t y = RollRandom(static_cast<int32_t>(value));
    if (x < y && RollRandom(40) > gRaidDistance) {
      hit = true;
      ResolveShipHit(device, target, aspect);
      sum += gRaidDistance + 1;
      if (gCoastalFire != 0) CountCoastalGunFire(0, 1);
      // Each hit spoils the aim of the rest of the salvo: the splash hides the target.
      else if (sum > 0) value /= sum;
    } else if (!torpedo) {
      ShowCombatMessage(" ");
      ++gCombatEventCount;
    }
  }

  if (gCombatKind == SUBMARINE_ATTACK && torpedo && !hit) {
    PlaySoundEffect(30, 1255 + RandomBelow(2), 2);
    if (targetSide == 1 && gCampaignState.year < LATE_WAR_YEAR && RollRandom(100) < 75) {
      ShowCombatMessage("Torpedoes miss");
    } else if (RollRandom(100) < weapon.dudRate + 10) {
      ShowCombatMessage("Torpedoes fail to detonate");
    } else {
      ShowCombatMessage("Torpedoes miss");
    }
  }
}

void ExchangeShipFire(int16_t shipA, int16_t aspectA, int16_t shipB, int16_t aspectB, int16_t mode) {
  if (!IsShipId(shipA) || !IsShipId(shipB)) return;
  Ship& a = gShips[shipA];
  Ship& b = gShips[shipB];
  if (a.flooding > SINKING_FLOOD || b.flooding > SINKING_FLOOD) return;
  const int32_t limit = 2 * gEngagementLimit;
  int16_t& countA = gShipEngagementCount[shipA];
  int16_t& countB = gShipEngagementCount[shipB];
  if (countA > limit && countB > limit) return;
  // A count that wrapped to a negative value would free the ship of the limit again.
  countA = static_cast<int16_t>(std::min<int32_t>(countA + 1, INT16_MAX));
  countB = static_cast<int16_t>(std::min<int32_t>(countB + 1, INT16_MAX));

  bool ptA = GetShipType(shipA) == SHIP_PT;
  bool ptB = GetShipType(shipB) == SHIP_PT;
  int32_t radarA = ShipRadarRating(shipA);
  int32_t radarB = ShipRadarRating(shipB);
  bool night = gCampaignState.hour < 12;
  int32_t eA = night ? a.expNight : a.expDay;
  int32_t eB = night ? b.expNight : b.expDay;
  eA += RollRandom(radarA + 1);
  eB += RollRandom(radarB + 1);
  if (RollRandom(100) > NavalSkillOfCaptain(a)) eA = eA * 3 / 4;
  if (RollRandom(100) > NavalSkillOfCaptain(b)) eB = eB * 3 / 4;
  RollShipCrewExperience(shipA, 5);
  RollShipCrewExperience(shipB, 5);

  if (RollRandom(100) < eA) RaiseVisibility(b, 1);
  if (RollRandom(100) < eB) RaiseVisibility(a, 1);
  if (RollRandom(100) < eA && RollRandom(10) > gRaidDistance) RaiseVisibility(b, 1);
  if (RollRandom(100) < eB && RollRandom(10) > gRaidDistance) RaiseVisibility(a, 1);
  if (ptA) RaiseVisibility(b, 5);
  if (ptB) RaiseVisibility(a, 5);

  const Crew crewA{shipA, aspectA, eA, ptA};
  const Crew crewB{shipB, aspectB, eB, ptB};
  bool fired[WEAPON_SLOTS] = {};
  for (int draw = 0; draw < SLOT_DRAWS; ++draw) {
    int slot = RollRandom(WEAPON_SLOTS);
    if (fired[slot]) continue;
    // An empty slot (device 0) takes its tests like any other and fails only at the
    // ammunition, so its draws are made; only a corrupt device number is passed over.
    if (countA <= limit && SlotDeviceReadable(a.devices[slot])) {
      if (mode == 0) DuelFire(crewA, slot, crewB, DUEL_TEST);
      else SoloTurn(crewA, slot, crewB, mode);
    }
    if (mode != 0) {
      fired[slot] = true;
      continue;
    }
    if (countB > limit) continue;
    if (SlotDeviceReadable(b.devices[slot])) DuelFire(crewB, slot, crewA, ANSWER_TEST);
    fired[slot] = true;
  }
}
