/*
 * Turns one weapon hit on a ship into damage, flooding, fires, lost mounts and harm to what she
 * carries. ResolveShipHit drives it: the weapon type and range band choose a hit zone, a gun mount
 * may take the blow first, then penetration is compared with one armour value, and a hit that gets
 * through runs a loop of shrinking passes. The helpers share a ShipHit, which refers to the ship's
 * own record, so each change takes effect at once. The caller must have set gRaidDistance,
 * gKamikazeAttack and gSelectedAirGroup for the attack. No ship sinks here: the fire and flooding
 * step does that later from the values left behind. The penetration curves and the evasion factor
 * can also be called on their own.
 */
#include "combat/ship_hits.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "combat/unit_element_hits.h"
#include "engine/sound_random.h"
#include "world/air_group.h"
#include "world/combat_state.h"
#include "world/combat_tallies.h"
#include "world/device.h"
#include "world/device_codes.h"
#include "world/dice.h"
#include "world/display_names.h"
#include "world/location.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/screen_panel_ids.h"
#include "world/selection.h"
#include "world/ship.h"
#include "world/ship_cargo.h"
#include "world/ship_movement.h"
#include "world/ship_type_codes.h"
#include "world/world_queries.h"

namespace {

constexpr int16_t DAMAGE_LIMIT = MAX_SHIP_DAMAGE;
// A degenerate class (durability below 5) could let the storage explosions feed the
// damage loop for ever; real ships end it long before.
constexpr int MAX_DAMAGE_PASSES = 1000;
// Bounds the fivefold growth in StorageExplosion, so that repeated explosions cannot overflow the
// 32-bit damage or the doubled value drawn for a breach.
constexpr int32_t MAX_LOOP_DAMAGE = 1000000;

// The numeric values matter: ResolveShipHit tests a roll of 1 to 5 against them, so a side hit (2)
// tries a mount one time in five, a plunging hit (3) two times in five and a deck hit (0) never.
enum HitZone { ZONE_DECK = 0, ZONE_TORPEDO = 1, ZONE_SIDE = 2, ZONE_PLUNGING = 3 };
enum ArmourZone { ARMOUR_BELT, ARMOUR_DECK, ARMOUR_TOWER };

// Bounds that the data can make negative draw from an empty range.
int32_t Roll(int32_t n) { return RollRandom(std::max(n, 0)); }

// The hit zone of a device type in a range band (short, medium, long).
int32_t HitZoneOf(int16_t deviceType, int32_t band) {
  // Only naval guns depend on the band: at long range their shells plunge, while the other types
  // keep one zone at any distance.
  switch (deviceType) {
    case DEVICE_TYPE_AIRCRAFT_CANNON: case DEVICE_TYPE_GA_ROCKET: case DEVICE_TYPE_PGM: case DEVICE_TYPE_AA_ROCKET:
    case DEVICE_TYPE_AA_GUN: case DEVICE_TYPE_DP_GUN: case DEVICE_TYPE_ARMY_WEAPON:
      return ZONE_SIDE;
    case DEVICE_TYPE_NAVAL_GUN:
      return band == 2 ? ZONE_PLUNGING : ZONE_SIDE;
    case DEVICE_TYPE_GP_BOMB: case DEVICE_TYPE_INCENDIARY:
      return ZONE_PLUNGING;
    case DEVICE_TYPE_TORPEDO: case DEVICE_TYPE_ASW: case DEVICE_TYPE_MINE:
      return ZONE_TORPEDO;
    default:
      return ZONE_DECK;
  }
}

}  // namespace

// Answers how far a mount bears on the attacker: 2 can be struck every time, 1 half the time and 0
// never, because HitMount compares the value with a roll of 0 or 1. An aspect or facing outside
// the table gives 0, so such a mount is passed over.
int32_t MountExposure(int16_t aspect, int32_t facing) {
  static constexpr int8_t EXPOSURE[5][6] = {
      {2, 1, 0, 1, 1, 1}, {0, 1, 2, 1, 1, 1}, {2, 2, 2, 1, 0, 1}, {2, 2, 2, 0, 1, 1}, {2, 2, 2, 2, 2, 2}};
  if (aspect < 0 || aspect > 4 || facing < 0 || facing > 5) return 0;
  return EXPOSURE[aspect][facing];
}

namespace {

// The effect a ramming aircraft of the kind adds.
int32_t RamEffect(int32_t kind) {
  static constexpr int16_t EFFECT[] = {1200, 1200, 1800, 1500, 3000, 1800, 1500,
                                       3000, 3000, 3000, 1500, 1500, 1500};
  if (kind < 0 || kind >= static_cast<int32_t>(std::size(EFFECT))) return 0;
  return EFFECT[kind];
}

using CriticalTexts = std::array<const char*, 5>;
constexpr CriticalTexts TORPEDO_BELT_TEXTS = {"* Severe Damage *", "* Critical Damage*", "* Severe Flooding *",
                                              "* Listing, Counter Flooding *", "* Explosion Below Water Line *"};
constexpr CriticalTexts BELT_TEXTS = {"* Severe Damage *", "* Internal Explosion *", "* Critical Damage *",
                                      "* Fires Below Deck *", "* Severe Engine Damage *"};
constexpr CriticalTexts DECK_TEXTS = {"* Severe Damage *", "* Severe Fires Below Deck *", "* Explosion Below Deck *",
                                      "* Severe Casualties from Deck Explosion *", "* Critical Damage *"};
constexpr CriticalTexts TOWER_TEXTS = {"* Severe Damage *", "* Fire on the Bridge *", "* Fire in Control Room *",
                                       "* Severe Damage to Electricals *", "* Critical Damage *"};

// The variant is only shown, so it comes from the display generator.
const char* PickText(const CriticalTexts& texts) { return texts[gSoundRandom.GetRandomBelow(texts.size())]; }

void PlayExplosionSound() { QueueSoundEffect(10, PickSoundVariant(1236, 4), 5); }

// A value handed on as 16 bits stops at the ends of the range rather than wrap round to
// the other sign (a huge blast read as a negative one).
int16_t ToShort(int32_t value) { return static_cast<int16_t>(std::clamp<int32_t>(value, INT16_MIN, INT16_MAX)); }

// Relies on the carrier codes being contiguous from SHIP_CV to SHIP_CVE.
bool IsCarrierType(int16_t type) { return type >= SHIP_CV && type <= SHIP_CVE; }

// Weapons that strike below the waterline and may open a second breach.
bool IsUnderwaterType(int16_t type) {
  return type == DEVICE_TYPE_TORPEDO || type == DEVICE_TYPE_ASW || type == DEVICE_TYPE_MINE;
}

// One hit in progress: the ship, its class and what the weapon brings.
struct ShipHit {
  int16_t shipId;
  Ship& ship;
  const ShipClass& shipClass;
  const Device& device;
  int16_t deviceType;
  // The full class value even for a submarine; it may be 0, which Roll accepts.
  int32_t classDurability;  // drawn against
  // At least 1, because PenetratingDamage divides by it. For a submarine hit by anything but an
  // ASW weapon it is a third of the class value, which leaves more damage for the following
  // passes.
  int32_t durability;       // compared with, and the loop's divisor
  int16_t carriedUnit;
  bool displaysOpen;
};

// Fires are not held at 99 by a hit, but a long run of passes on a frail hull could
// wrap the 16-bit value round to a negative blaze: they stop at the largest value.
void AddFires(Ship& ship, int32_t n) {
  ship.fires = static_cast<int16_t>(std::clamp<int32_t>(ship.fires + n, 0, INT16_MAX));
}

void HitCarriedTroops(const ShipHit& hit, int32_t damage) {
  ApplyHitsToUnitElements(hit.carriedUnit, ToShort(damage), 0);
}

// Burning or flooded cargo; every cargo loses at most what it holds.
void HitCargo(const ShipHit& hit) {
  Ship& ship = hit.ship;
  // The fire grows first and the loss follows from the new value: with fires at 33 after the draw,
  // a cargo of 1000 loses 1000 * 33 / 99 = 333. Holding fires at the limit here also brings a
  // fiercer blaze back down to it.
  auto burn = [&ship](uint16_t& cargo, int32_t fireDraw, int32_t loudFires, const char* text) {
    if (cargo == 0) return;
    ship.fires = static_cast<int16_t>(std::min<int32_t>(ship.fires + Roll(fireDraw), DAMAGE_LIMIT));
    int32_t fires = std::max<int32_t>(ship.fires, 0);
    cargo = static_cast<uint16_t>(cargo - std::min<int32_t>(cargo, cargo * fires / 99));
    if (ship.fires > loudFires) {
      PlayExplosionSound();
      ShowCombatMessage(text);
    }
  };
  burn(ship.cargoOil, 25, 12, "**** OIL CARGO BURNING ****");
  // Fuel comes after oil, so a fire fed by the oil already counts toward the fuel lost.
  burn(ship.cargoFuel, 50, 25, "**** FUEL CARGO BURNING ****");
  // Resources and supplies are lost to water instead of fire: at flooding 10, 990 becomes 890.
  // Each hull pass takes its share again from what is left.
  int32_t flooding = std::clamp<int32_t>(ship.flooding, 0, 99);
  for (uint16_t* cargo : {&ship.cargoResources, &ship.cargoSupplies}) {
    *cargo = static_cast<uint16_t>(*cargo - *cargo * flooding / 99);
  }
}

void CountCritical() {
  CountHitOnSlot(1);
  CountHitOnSlot(1);
}

// The 1-in-100 magazine explosion of a warship.
void TestMagazineExplosion(const ShipHit& hit, int32_t damage) {
  if (RollRandomOneTo(100) != 1) return;
  int32_t resistance = Roll(hit.classDurability + 10);
  if (Roll(damage) > resistance && hit.shipClass.type >= SHIP_BB && hit.shipClass.type <= SHIP_TB) {
    // The limit lies above what a ship survives in BurnAndFlood, so the next fire and flooding
    // step sinks her unless the flooding is brought down before then.
    hit.ship.flooding = DAMAGE_LIMIT;
    ShowCombatMessage("** MAGAZINE EXPLODES **");
  }
}

// A belt or deck pass of the damage loop.
void HullPass(const ShipHit& hit, ArmourZone zone, int32_t damage, int32_t& criticalCount) {
  // Each pass costs at least one point, of flooding for the belt or damage for the deck, and harms
  // troops and cargo. The heavier effects below need the damage draw to beat the resistance draw.
  Ship& ship = hit.ship;
  bool belt = zone == ARMOUR_BELT;
  if (belt) {
    ship.flooding = static_cast<int16_t>(ship.flooding + 1);
  } else {
    ship.damage = static_cast<int16_t>(ship.damage + 1);
  }
  HitCarriedTroops(hit, damage);
  HitCargo(hit);
  int32_t resistance = Roll(hit.classDurability + 10);
  if (Roll(damage) <= resistance) return;
  // A ship already badly damaged tends to lose only one more point: at damage 60 that happens in
  // at least 60 of 100 draws. A pass weaker than the durability never gets the large draw.
  if (Roll(100) < ship.damage || damage < hit.durability) {
    ship.damage = static_cast<int16_t>(ship.damage + 1);
  } else {
    ship.damage = static_cast<int16_t>(ship.damage + Roll(30));
  }
  // The same brake for flooding, a little looser for the belt: at flooding 50 it holds the gain to
  // one point on a third of belt draws but on two fifths of deck draws.
  if (Roll(belt ? 150 : 125) < ship.flooding || damage < hit.durability) {
    ship.flooding = static_cast<int16_t>(ship.flooding + 1);
  } else {
    ship.flooding = static_cast<int16_t>(ship.flooding + Roll(10));
  }
  AddFires(ship, Roll(30));
  // The count is shared with MassiveDamage through the loop, so one hit announces at most one
  // critical of these two kinds, however many passes follow.
  if (criticalCount < 1 && hit.displaysOpen) {
    CountCritical();
    const CriticalTexts& texts = !belt                                 ? DECK_TEXTS
                                 : hit.deviceType == DEVICE_TYPE_TORPEDO ? TORPEDO_BELT_TEXTS
                                                                         : BELT_TEXTS;
    ShowCombatMessage(PickText(texts));
  }
  criticalCount += 1;
  // An underwater weapon through the belt gets a second chance to flood, drawn from twice the
  // damage against the full class durability.
  if (belt && IsUnderwaterType(hit.deviceType)) {
    int32_t breach = Roll(2 * damage);
    if (breach > Roll(hit.classDurability)) ship.flooding = static_cast<int16_t>(ship.flooding + Roll(30));
  }
  TestMagazineExplosion(hit, damage);
}

// A tower pass; true when the critical hit on the tower ends the loop.
bool TowerPass(const ShipHit& hit, int32_t damage) {
  // Returning true makes the caller leave the loop at once, so neither MassiveDamage nor
  // StorageExplosion follows a critical tower hit.
  Ship& ship = hit.ship;
  ship.otherDamage = static_cast<int16_t>(ship.otherDamage + 1);
  HitCarriedTroops(hit, damage);
  int32_t resistance = Roll(hit.classDurability);
  if (Roll(damage) <= resistance) return false;
  ship.otherDamage = static_cast<int16_t>(ship.otherDamage + Roll(100));
  AddFires(ship, Roll(10));
  ShowCombatMessage(PickText(TOWER_TEXTS));
  return true;
}

void MassiveDamage(const ShipHit& hit, int32_t damage, int32_t& criticalCount) {
  Ship& ship = hit.ship;
  // The draw must exceed ten times the durability, so this mostly belongs to the first pass: at
  // durability 30, damage 500 can reach it, but the 16 left for the second pass cannot. A ship
  // already flooded to the limit is skipped.
  if (Roll(damage) <= 10 * hit.durability || ship.flooding >= DAMAGE_LIMIT) return;
  ship.damage = static_cast<int16_t>(ship.damage + Roll(20));
  ship.flooding = static_cast<int16_t>(ship.flooding + Roll(20));
  AddFires(ship, Roll(20));
  if (criticalCount < 1 && hit.displaysOpen) {
    CountCritical();
    PlayExplosionSound();
    ShowCombatMessage("** MASSIVE EXPLOSIVE DAMAGE **");
  }
  criticalCount += 1;
}

// A carrier's aviation fuel or ammunition store going up multiplies what is left.
void StorageExplosion(const ShipHit& hit, int32_t& damage) {
  // At durability 50 the resistance is drawn below 1650. If damage 600 wins, it becomes 3000 and
  // the next pass starts from 2999 / 50 = 59 instead of 599 / 50 = 11. The test is repeated on
  // every pass.
  int32_t resistance = Roll(3 * hit.durability + 1500);
  if (Roll(damage) <= resistance) return;
  AddFires(hit.ship, 15 + Roll(15));
  damage = std::min(damage * 5, MAX_LOOP_DAMAGE);
  // Chooses only the wording, but is drawn before the display test so that the number of dice used
  // does not depend on which screens are open.
  int32_t kind = Roll(10);
  if (hit.displaysOpen) {
    CountCritical();
    PlayExplosionSound();
    ShowCombatMessage(kind >= 5 ? "**** AMMO STORAGE EXPLOSION ****" : "**** FUEL STORAGE EXPLOSION ****");
  }
}

void PenetratingDamage(const ShipHit& hit, ArmourZone zone, int32_t damage) {
  int32_t criticalCount = 0;
  for (int pass = 0; damage > 0 && pass < MAX_DAMAGE_PASSES; ++pass) {
    if (zone == ARMOUR_TOWER) {
      if (TowerPass(hit, damage)) break;
    } else {
      HullPass(hit, zone, damage, criticalCount);
    }
    MassiveDamage(hit, damage, criticalCount);
    if (IsCarrierType(hit.shipClass.type)) StorageExplosion(hit, damage);
    // With durability 20, damage 500 gives passes of 500, 24 and 1 and then stops. Taking one off
    // first is what lets the loop end at durability 1, where the division alone would never lower
    // the value.
    damage = (damage - 1) / hit.durability;
  }
}

// Fires of a hit that did not get through the armour.
int32_t SurfaceFireDraw(int16_t deviceType, int32_t effect, int32_t deviceEffect, int32_t pen) {
  // The result is the bound of a draw, not the fires themselves: a general-purpose bomb of effect
  // 500 returns 10, which adds 0 to 9. The effect includes any ramming aircraft, while
  // deviceEffect is the weapon's own.
  if (deviceType == DEVICE_TYPE_PGM || deviceType == DEVICE_TYPE_GP_BOMB || deviceType == DEVICE_TYPE_INCENDIARY) {
    bool incendiary = deviceType == DEVICE_TYPE_INCENDIARY;
    if (effect > 999) return 15;
    if (effect > 449) return 10;
    if (effect > 249) return incendiary ? 6 : 5;
    return 3;
  }
  return pen > 49 && deviceEffect > 49 ? 3 : 2;
}

// System, flood and tower damage stay within 0-99 whatever path the hit took. Fires are
// left as they rose (only burning cargo holds them at 99): the fire step that follows
// the combat lets a blaze above 99 spread and sink the ship.
void CapDamage(Ship& ship) {
  for (int16_t* value : {&ship.damage, &ship.flooding, &ship.otherDamage}) {
    *value = std::clamp<int16_t>(*value, 0, DAMAGE_LIMIT);
  }
}

void AnnounceHit(const ShipHit& hit, int16_t ramType, bool kamikaze, int16_t place) {
  char target[FORMAT_LIMIT];
  FormatShipName(hit.shipId, target);
  const char* deviceName = hit.device.name;
  int16_t type = hit.deviceType;
  if (type == DEVICE_TYPE_TORPEDO || type == DEVICE_TYPE_PGM || type == DEVICE_TYPE_GP_BOMB ||
      type == DEVICE_TYPE_ASW || kamikaze) {
    // These weapons and rams are counted even when no combat screen is open; the other types are
    // counted only when one is.
    CountHitOnSlot(type == DEVICE_TYPE_TORPEDO ? 2 : 0);
    const char* ramName = ramType >= 1 ? gAircraftTypes[ramType].name : nullptr;
    if (hit.displaysOpen) {
      if (ramName != nullptr) {
        ShowCombatMessage("%.20s rams %s", ramName, target);
      } else {
        ShowCombatMessage("%.20s hits %s", deviceName, target);
      }
    } else if (kamikaze) {
      // Nobody watches the combat screens: the ram still goes on the map's event line.
      if (ramName != nullptr) {
        ShowEventMessage(place, 0, "%.20s rams %s", ramName, target);
      } else {
        ShowEventMessage(place, 0, "%.20s hits %s", deviceName, target);
      }
    }
  } else if (hit.displaysOpen) {
    CountHitOnSlot(0);
    if (type == DEVICE_TYPE_MINE) {
      ShowCombatMessage("%s hits %.20s", target, deviceName);
    } else {
      ShowCombatMessage("%.20s hits %s", deviceName, target);
    }
  }
  // This comes in addition to the message above and does not depend on the combat screens. Coastal
  // fire takes precedence, so a mine reaches the event line only outside it.
  if (gCoastalFire == 1) {
    ShowCombatMessage("%s hit by %.20s", target, deviceName);
  } else if (type == DEVICE_TYPE_MINE) {
    ShowEventMessage(place, 9, "%s hits %.20s", target, deviceName);
  }
}

int32_t TallyKind(int16_t deviceType, bool kamikaze) {
  // Tested first so that a ram is tallied as a ram whatever weapon it carried. Kind 3 is not
  // returned here; SinkShip uses it for a ship that goes down.
  if (kamikaze) return 4;
  if (deviceType >= DEVICE_TYPE_PGM && deviceType <= DEVICE_TYPE_INCENDIARY) return 1;
  if (deviceType == DEVICE_TYPE_TORPEDO) return 2;
  if (deviceType == DEVICE_TYPE_MINE) return 5;
  return 0;
}

// The types whose penetration ResolveShipHit reduces with distance. Aircraft cannon and rockets
// are left out and keep their full value.
bool IsGunType(int16_t type) {
  return type == DEVICE_TYPE_AA_GUN || type == DEVICE_TYPE_DP_GUN || type == DEVICE_TYPE_NAVAL_GUN ||
         type == DEVICE_TYPE_ARMY_WEAPON;
}

// A mount struck by the hit. True when the hit ends on the mount's armour.
bool HitMount(const ShipHit& hit, int32_t zone, int32_t deckPen, int32_t beltPen, int16_t aspect,
              int32_t& damage) {
  Ship& ship = hit.ship;
  int32_t slot = RollRandom(12);
  // An empty slot, or a mount facing away, lets the hit go on to the armour with its damage
  // unchanged.
  if (ship.devices[slot] == 0 || ship.deviceCounts[slot] == 0) return false;
  if (RollRandom(2) >= MountExposure(aspect, ship.slotFacing[slot])) return false;
  int32_t value = zone == ZONE_PLUNGING ? 2 * deckPen : beltPen;
  // Resistance of the mount is read from ammoLarge. The second test can stop only a very weak hit,
  // since its roll never passes 9.
  if (value < ship.ammoLarge[slot] || RollRandom(10) > damage) {
    AddFires(ship, RollRandom(2));
    ShowCombatMessage("... turret hit");
    return true;
  }
  int32_t guns = ship.slotTurrets[slot];
  if (hit.displaysOpen) {
    CountHitOnSlot(0);
    const char* name = gDevices[ship.devices[slot]].name;
    if (guns > 1) {
      ShowCombatMessage("%.20s mount destroyed (x%d)", name, guns);
    } else {
      ShowCombatMessage("%.20s mount destroyed", name);
    }
  }
  // The whole slotTurrets group goes at once, but no more than are left: a group of 3 with 2
  // remaining removes 2, so the unsigned count cannot wrap.
  int32_t removed = std::min<int32_t>(guns, ship.deviceCounts[slot]);
  ship.deviceCounts[slot] = static_cast<uint8_t>(ship.deviceCounts[slot] - removed);
  // The 8-bit count stops at its largest value rather than wrap round to a few guns.
  ship.slotDamaged[slot] = static_cast<uint8_t>(std::min(ship.slotDamaged[slot] + removed, 255));
  AddFires(ship, RollRandom(2));
  // The wrecked mount absorbs three quarters, and the caller carries on against the armour with
  // the rest: 400 becomes 100. Penetration is not reduced.
  damage /= 4;
  return false;
}

ArmourZone PickArmourZone(int32_t zone, int32_t band) {
  switch (zone) {
    case ZONE_SIDE:
      // One side hit in ten strikes the tower at any range. Of the others, all strike the belt at
      // short range, four in five at medium and two in five at long; the remainder reach the deck.
      if (RollRandomOneTo(10) == 1) return ARMOUR_TOWER;
      if (band == 0) return ARMOUR_BELT;
      if (band == 1) return RollRandomOneTo(5) > 1 ? ARMOUR_BELT : ARMOUR_DECK;
      return RollRandomOneTo(5) > 3 ? ARMOUR_BELT : ARMOUR_DECK;
    case ZONE_TORPEDO:
      return ARMOUR_BELT;
    case ZONE_PLUNGING:
      return RollRandomOneTo(5) > 4 ? ARMOUR_BELT : ARMOUR_DECK;
    default:
      return ARMOUR_DECK;
  }
}

}  // namespace

// Resolves a single hit from dud roll to final damage. A dud, an unknown device or a ship without
// a class returns before anything is recorded; from there on the hit is tallied and announced even
// if the armour stops it.
void ResolveShipHit(int16_t device, int16_t shipId, int16_t aspect) {
  if (device < 0 || device >= MAX_DEVICES) return;
  const Device& weapon = gDevices[device];
  if (RollRandom(100) < weapon.dudRate) return;
  ShipClass* shipClass = FindShipClass(shipId);
  if (shipClass == nullptr) return;
  Ship& ship = gShips[shipId];

  ResetShipSpeedCache(shipId);
  bool kamikaze = gKamikazeAttack != 0;
  int16_t ramType = 0;
  // Stays 0 unless a valid aircraft type is ramming. Then no ram effect is added and the messages
  // name the device, though the hit still counts as a kamikaze.
  if (kamikaze && IsAirGroupId(gSelectedAirGroup)) ramType = gAirGroups[gSelectedAirGroup].aircraftType;
  if (!IsAircraftTypeId(ramType)) ramType = 0;

  int32_t heaviest = IsDeviceId(ship.heaviestHit) ? gDevices[ship.heaviestHit].effect : 0;
  // Keeps the device with the greatest effect so far; an equal one does not replace it.
  if (weapon.effect > heaviest) ship.heaviestHit = device;
  bool inTaskForce = IsTaskForceId(ship.taskForceId);
  // A task force's replenishTarget holds its attack level.
  if (inTaskForce && gLocations[ship.taskForceId].replenishTarget < 1) gLocations[ship.taskForceId].replenishTarget = 1;

  int16_t deviceType = weapon.type;
  TallyCombatShip(shipId, TallyKind(deviceType, kamikaze));
  int16_t place = inTaskForce ? ship.taskForceId : ship.baseId;
  bool displaysOpen = IsScreenPanelShowing(NAVAL_AIR_COMBAT_PANEL) || IsScreenPanelShowing(SURFACE_COMBAT_PANEL);

  int32_t durability = shipClass->durability;
  if (shipClass->type == SHIP_SS && deviceType != DEVICE_TYPE_ASW) durability /= 3;
  ShipHit hit{shipId,       ship, *shipClass, weapon, deviceType, shipClass->durability, std::max(durability, 1),
              FindShipCargo(shipId), displaysOpen};
  AnnounceHit(hit, ramType, kamikaze, place);

  int32_t maxRange = std::max<int32_t>(weapon.range, 1);
  // Thirds of the weapon's range: at range 30, distance 12 gives 36 / 30 = 1, medium. Anything
  // beyond the range counts as long.
  int32_t band = std::clamp<int32_t>(3 * gRaidDistance / maxRange, 0, 2);
  int32_t zone = HitZoneOf(deviceType, band);
  int32_t pen = std::max<int32_t>(weapon.penetration, 1);
  int32_t effect = weapon.effect;
  if (ramType >= 1) {
    // The aircraft adds to the effect but only sets a floor for penetration: a ram of 1800
    // guarantees at least 60.
    int32_t ram = RamEffect(gAircraftTypes[ramType].kind);
    effect += ram;
    pen = std::max(pen, ram / 30);
  }
  // Half the effect is certain and the other half is drawn: 500 gives 250 to 499. Torpedoes and
  // mines then add a further draw that can almost double it.
  int32_t damage = effect / 2 + Roll(effect / 2);
  int32_t deckPen = pen;
  int32_t beltPen = pen;
  if (IsGunType(deviceType)) {
    int16_t calibre = ToShort(effect / 10);
    // Penetration falls evenly to 0 at maximum range: 60 at distance 10 of 30 leaves 40. The
    // curves below then split it into deck and belt values.
    int16_t scaledPen = ToShort((maxRange - gRaidDistance) * pen / maxRange);
    deckPen = DeckPenetrationAtRange(calibre, scaledPen, gRaidDistance);
    beltPen = BeltPenetrationAtRange(calibre, scaledPen, gRaidDistance);
  } else if (deviceType == DEVICE_TYPE_TORPEDO || deviceType == DEVICE_TYPE_MINE) {
    damage += Roll(damage);
  }

  // Torpedo-zone hits cannot strike a mount. The hit ends here only if the mount's armour stops
  // it; a destroyed mount returns false with the damage reduced.
  if (zone != ZONE_TORPEDO && RollRandomOneTo(5) < zone && RollRandomOneTo(5) < damage &&
      HitMount(hit, zone, deckPen, beltPen, aspect, damage)) {
    CapDamage(ship);
    return;
  }

  ArmourZone armourZone = PickArmourZone(zone, band);
  int32_t armour = 0;
  int32_t comparedPen = beltPen;
  if (armourZone == ARMOUR_BELT) {
    // Against an underwater hit the belt counts only for a random part: with belt 200 and
    // penetration 50, about one hit in four gets through, where the full value would stop them
    // all.
    armour = zone == ZONE_TORPEDO ? Roll(shipClass->beltArmor) : shipClass->beltArmor;
  } else if (armourZone == ARMOUR_TOWER) {
    armour = shipClass->towerArmor;
  } else {
    armour = shipClass->deckArmor;
    comparedPen = deckPen;
  }
  bool carrier = IsCarrierType(shipClass->type);
  bool penetrated = comparedPen >= armour;
  if (!penetrated) {
    ShowCombatMessage(armourZone == ARMOUR_BELT    ? "... belt armor hit"
                      : armourZone == ARMOUR_TOWER ? "... tower armor hit"
                      : carrier                    ? "... flight deck deck hit"
                                                   : "... deck armor hit");
    // A belt hit that fails to penetrate may still open a one-point leak. Without one, the blow
    // starts surface fires and reaches the troops instead.
    bool flooded = false;
    if (armourZone == ARMOUR_BELT) {
      int32_t resistance = Roll(hit.classDurability);
      flooded = Roll(damage) > resistance;
    }
    if (flooded) {
      ship.flooding = static_cast<int16_t>(ship.flooding + 1);
    } else {
      int32_t fireDraw = SurfaceFireDraw(deviceType, effect, weapon.effect, comparedPen);
      AddFires(ship, Roll(fireDraw));
      HitCarriedTroops(hit, damage);
    }
    CapDamage(ship);
    return;
  }
  if (displaysOpen) {
    ShowCombatMessage(armourZone == ARMOUR_BELT    ? ">>> belt armor penetration"
                      : armourZone == ARMOUR_TOWER ? ">>> tower armor penetration"
                      : carrier                    ? ">>> flight deck penetration"
                                                   : ">>> deck armor penetration");
  }
  PenetratingDamage(hit, armourZone, damage);
  CapDamage(ship);
  // Fires make the ship easier to see, and the value is only ever raised here: fires of 45 give at
  // least 4.
  ship.visibility = std::max<int16_t>(ship.visibility, static_cast<int16_t>(ship.fires / 10));
}

namespace {

// How far a shell of the calibre class (effect / 10) gets through armour at the range.
float PenetrationFactor(int16_t calibreClass, int16_t range, bool deck) {
  // The angle of fall in degrees, steeper with range and calibre. The deck uses its sine and the
  // belt its cosine, so distance favours deck hits and weakens belt hits.
  float angle;
  if (calibreClass < 20) {
    angle = static_cast<float>(range * 1.14 - 4.0);
  } else if (calibreClass < 100) {
    angle = static_cast<float>(range * 1.8 - 7.2);
  } else {
    angle = static_cast<float>(range * 2.5 - 8.5);
  }
  // At short range the formulas go below zero, and a negative sine raised to a fractional power
  // would not be a number.
  if (angle < 3.0f) angle = 3.0f;
  constexpr double RADIANS = 0.0174527777777778;
  double f = deck ? std::cos((90.0 - angle) * RADIANS) : std::cos(angle * RADIANS);
  return static_cast<float>(std::pow(f, calibreClass < 4 ? 1.4 : 1.3333));
}

int16_t PenetrationAtRange(int16_t calibreClass, int16_t penetration, int16_t range, bool deck) {
  // For class 50 at range 20 the angle is 28.8 degrees, so a penetration of 100 becomes 31 against
  // the deck and 69 against the belt.
  float result = static_cast<float>(PenetrationFactor(calibreClass, range, deck) * penetration * 0.825);
  // Clamped while still a float, because converting one too large for an integer is undefined.
  return ToShort(static_cast<int32_t>(std::clamp(result, -32768.0f, 32767.0f)));
}

}  // namespace

int16_t DeckPenetrationAtRange(int16_t calibreClass, int16_t penetration, int16_t range) {
  return PenetrationAtRange(calibreClass, penetration, range, true);
}

int16_t BeltPenetrationAtRange(int16_t calibreClass, int16_t penetration, int16_t range) {
  return PenetrationAtRange(calibreClass, penetration, range, false);
}

// Yields 100 for a ship that gains nothing, 75 or 10 for one of the two reductions and 7 for both
// (10 * 3 / 4 rounded down). An unknown class also gives 100.
int32_t ShipEvasionFactor(int16_t shipId) {
  const ShipClass* shipClass = FindShipClass(shipId);
  if (shipClass == nullptr) return 100;
  const Ship& ship = gShips[shipId];
  int32_t speed = shipClass->type == SHIP_SS ? GetShipCruiseSpeed(shipId) : GetShipMaxSpeed(shipId);
  int32_t factor = 100;
  // All three draws must succeed: speed 25, maneuver 60 and tower damage 20 give about 0.5 * 0.6 *
  // 0.79, or 24 in 100.
  if (RollRandom(50) < speed && RollRandom(100) < shipClass->maneuver && RollRandom(100) > ship.otherDamage) {
    factor = 10;
  }
  // Only a nearly undamaged fast ship gains this: with the three values at 0 it is certain, at a
  // sum of 3 it is an even chance, and from 6 it is impossible.
  if (shipClass->maxSpeed > 19 && RollRandomOneTo(6) > ship.fires + ship.flooding + ship.damage) {
    factor = factor * 3 / 4;
  }
  return factor;
}
