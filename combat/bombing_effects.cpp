/*
 * Resolves what bombs, shells and strafing do to a land location, its units, parked planes, stocks
 * and industry. BombLocationElement turns one weapon hit into a Hit record, settles the aim from
 * the selected air group or by dice, and passes the record through the aim step and then
 * ApplyEffect, which picks at most one lasting effect. The aim step may already wreck planes, hurt
 * units or divert the hit to a ship. Globals such as gSelectedAirGroup, gCombatTargetShip and
 * gCoastalFire must be set beforehand. Manpower damage is only queued there and is worked off when
 * UpdateBaseElementSlots runs.
 */
#include "combat/bombing_effects.h"

#include <algorithm>
#include <array>
#include <limits>

#include "combat/ship_hits.h"
#include "combat/strike_attacks.h"
#include "combat/unit_element_hits.h"
#include "engine/panel.h"
#include "turn/base_industry.h"
#include "world/air_group.h"
#include "world/air_group_lists.h"
#include "world/air_group_morale.h"
#include "world/base_queries.h"
#include "world/campaign_state.h"
#include "world/combat_state.h"
#include "world/combat_support.h"
#include "world/combat_tallies.h"
#include "world/aircraft_tally.h"
#include "world/device.h"
#include "world/device_codes.h"
#include "world/dice.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/pilot_experience.h"
#include "world/pilot_plane.h"
#include "world/pilot_tables.h"
#include "world/record_ids.h"
#include "world/roster_indexes.h"
#include "world/screen_panel_ids.h"
#include "world/selection.h"
#include "world/ship.h"
#include "world/ship_cargo.h"
#include "world/ship_chains.h"
#include "world/world_queries.h"

namespace {

// Aims of a hit, read from the attacking group's AirMission where there is one.
constexpr int32_t AIM_NONE = 0;
constexpr int32_t AIM_AIRFIELD = 1;
constexpr int32_t AIM_PORT = 2;
constexpr int32_t AIM_NAVAL_ATTACK = 3;
constexpr int32_t AIM_UNIT = 4;
constexpr int32_t AIM_CITY = 13;
constexpr int32_t AIM_KAMIKAZE = 14;

// Target keys of the combat display.
constexpr int32_t KEY_SHIP = 0;
constexpr int32_t KEY_FACILITY = 1;
constexpr int32_t KEY_AIMED = 3;
constexpr int32_t KEY_AIRFIELD = 4;

// Plane classes on the ground: damaged and reserve planes, and ready planes.
constexpr uint8_t CLASS_RESERVE = 1;
// The class number is also a multiplier in StrikeParkedPlane, where hits count double against
// ready planes, so renumbering the classes would change the odds.
constexpr uint8_t CLASS_READY = 2;

// Tested before a hit is added, not after, so the queued damage can pass this figure by up to one
// weapon's effect.
constexpr int32_t PENDING_INDUSTRY_LIMIT = 20000000;
constexpr int16_t OPENING_DAY_BASE = 839;
// Ceiling of the unit, port, service and runway damage fields; the draws against present damage
// rely on it staying within 0 to 100.
constexpr int32_t MAX_DAMAGE = 100;
// A raid on a crowded field cannot go on for ever, however large its hit value.
constexpr int32_t MAX_GROUND_ATTACK_STEPS = 4 * AIR_GROUP_LIST_CAPACITY;

// A draw whose bound the rules may push below 0 or past 32 bits draws with the bound
// held in range, so a negative bound never reads as a huge one.
int32_t Roll(int64_t n) {
  return RollRandom(static_cast<int32_t>(std::clamp<int64_t>(n, 0, std::numeric_limits<int32_t>::max())));
}
int32_t RollOneTo(int64_t n) {
  return RollRandomOneTo(static_cast<int32_t>(std::clamp<int64_t>(n, 0, std::numeric_limits<int32_t>::max())));
}

// Saturates instead of wrapping: a strike of 90 x 400 = 36000 hits is passed on as 32767, where a
// plain cast would turn it negative.
int16_t ToShort(int64_t value) { return static_cast<int16_t>(std::clamp<int64_t>(value, -32768, 32767)); }
int32_t ToInt(int64_t value) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Weapon class: 3 air weapons, 2 army and AA guns, 1 naval guns, 0 anything else.
int32_t WeaponClass(int16_t deviceType) {
  // Class 3 takes its aim from the selected air group, while classes 1 and 2 draw one. Class 0
  // keeps AIM_NONE, which ApplyEffect lets harm ground units but no facility.
  switch (deviceType) {
    case 0: case 2: case 3: case 4: case 11: case 16: return 3;
    case 12: case 19: return 2;
    case 17: case 18: return 1;
    default: return 0;
  }
}

// Guns that fire on troops coming ashore.
bool IsLandingFireGun(int16_t deviceType) {
  return deviceType == 1 || deviceType == 12 || deviceType == 17 || deviceType == 18 || deviceType == 19 ||
         deviceType == 22;
}

// Units that serve a base in place: radar, AA, headquarters, artillery, engineers, coastal defence.
bool IsBaseServiceUnitType(int16_t type) {
  // BombUnitsAtBase harms only these types; StrafeUnitsAtBase also reaches other units, but puts
  // them through two more draws.
  return type == LOC_TYPE_RADAR_SITE || type == LOC_TYPE_AA_UNIT || type == LOC_TYPE_HQ ||
         type == LOC_TYPE_ARTILLERY || type == LOC_TYPE_ENGINEER || type == LOC_TYPE_COASTAL_DEFENSE;
}

bool HasAirfieldType(int16_t type) {
  return type == LOC_TYPE_BEACH || type == LOC_TYPE_BASE || type == LOC_TYPE_PRIMARY_AIRFIELD;
}

bool IsOpeningDay() { return gCampaignState.day == 7 && gCampaignState.month == 12 && gCampaignState.year == 41; }

// States 0 and 3 belong to neither class, so planes in them are not counted or struck on the
// ground.
bool IsPlaneOfClass(uint8_t state, uint8_t planeClass) {
  if (planeClass == CLASS_RESERVE) return state == 1 || state == 2 || state == 4 || state == 5;
  if (planeClass == CLASS_READY) return state == 6 || state == 7 || state == 8;
  return false;
}

bool IsKamikazeGroup(int16_t group) {
  return IsAirGroupId(group) && (gAirGroups[group].mission == AIM_KAMIKAZE || gAirGroups[group].kamikaze != 0);
}

// Rows 1-216 and 900-6999: headquarters and ground units, in scan order.
template <typename Visit>
void ForEachHeadquartersAndUnit(Visit visit) {
  // Visitors draw dice for the rows they see, so changing the scan order changes which unit gets
  // which roll.
  for (int16_t i = FIRST_HQ_ID; i <= LAST_HQ_ID; ++i) visit(i);
  for (int16_t i = FIRST_UNIT_ID; i < FIRST_TF_ID; ++i) visit(i);
}

// A unit of the base's side in the base's hex that is in play.
bool StandsWithBase(int16_t unit, int16_t base) {
  return gLocations[unit].side == gLocations[base].side && IsSameHex(unit, base) && IsLocationValid(unit);
}

// The peak is added to the present level, so a unit that was once well observed stays easier to
// hit after it drops from view.
int32_t Detection(const Location& row) { return row.detectionLevel + row.peakDetectionLevel; }

// A hit counted on the raid's panel only while that panel shows.
void CountTargetHitOnPanel(int32_t key) {
  if (GetPanelState(NAVAL_AIR_COMBAT_PANEL) > 0) CountTargetHit(key);
}

int16_t SideIndexOf(int16_t side) { return side == SIDE_ALLIED ? 1 : 0; }

void AddIndustryDamage(int16_t location, int64_t points) {
  // Losses are charged to the side holding the base now, and only where IsHomeIndustryBase accepts
  // that side's hold on it.
  if (!IsHomeIndustryBase(location) || points == 0) return;
  int32_t& tally = gCampaignState.strategicLosses[SideIndexOf(gLocations[location].side)];
  tally = ToInt(static_cast<int64_t>(tally) + points);
}

// Up to n working elements of the slot become disabled; returns how many did.
int32_t DisableSlotElements(int16_t location, int32_t slot, int64_t n) {
  Location& row = gLocations[location];
  // The loss is cut to what still works: asking for 10 from a slot with 3 working disables 3 and
  // returns 3. Callers tally the returned figure, not the one they asked for.
  const int32_t lost = static_cast<int32_t>(std::clamp<int64_t>(n, 0, std::max<int16_t>(row.deviceCounts[slot], 0)));
  row.deviceCounts[slot] = static_cast<int16_t>(row.deviceCounts[slot] - lost);
  row.disabledCounts[slot] = ToShort(static_cast<int64_t>(row.disabledCounts[slot]) + lost);
  return lost;
}

void DrainStock(int32_t& stock, int64_t loss) { stock = static_cast<int32_t>(std::max<int64_t>(stock - loss, 0)); }

int32_t SupplyLoss(int32_t s) {
  // The loss lies between one and two times the base: s of 3 gives a base of 25 x 4 = 100 and a
  // loss of up to 200. Even s of 0 costs some supply.
  const int64_t base = 25LL * (s + 1);
  return ToInt(base + RollOneTo(base));
}

// Planes of the group in the class, and the plane picked by a draw among them.
int32_t CountGroupPlanesOfClass(int16_t group, uint8_t planeClass) {
  int32_t planes[AIR_GROUP_LIST_CAPACITY];
  // Counted afresh from the plane states on each call, so a count taken after a strike already
  // reflects its losses.
  const int32_t listed = ListAirGroupPlanes(group, planes, AIR_GROUP_LIST_CAPACITY);
  int32_t count = 0;
  for (int32_t i = 0; i < listed; ++i) {
    if (IsPlaneOfClass(gPlane[planes[i]].state, planeClass)) ++count;
  }
  return count;
}

// The groups standing at the base: AirGroup.locationId is the base.
template <typename Visit>
void ForEachGroupAtBase(int16_t base, Visit visit) {
  for (int16_t group = 1; group < MAX_AIR_GROUPS; ++group) {
    // Aircraft type 0 marks an unused group row, and row 0 is skipped because 0 means no group to
    // the callers.
    if (gAirGroups[group].aircraftType != 0 && gAirGroups[group].locationId == base) visit(group);
  }
}

// One parked plane of the class is struck; returns true when it was destroyed.
bool StrikeParkedPlane(int16_t group, int32_t plane, int32_t hits, int32_t planes, uint8_t planeClass) {
  Plane& target = gPlane[plane];
  const int32_t pilot = target.pilot;
  // The pilot tires whether or not the plane is hit; the cap keeps the byte from wrapping to a
  // rested value.
  if (IsPilotId(pilot)) gPilot[pilot].fatigue = static_cast<uint8_t>(std::min(gPilot[pilot].fatigue + 3, 255));
  const int32_t roll = RollRandom(100);
  // A roll of 0 to 99 must fall below a second draw. With 20 planes, 60 hits and class 2 the
  // second draw's bound is 20 + 120 = 140, which strikes the plane about 64 times in 100.
  if (!(roll < Roll(static_cast<int64_t>(planes) + static_cast<int64_t>(hits) * planeClass))) {
    // A miss still costs readiness: a plane in state 7 or 8 is set back to PLANE_READY.
    if (target.state == 7 || target.state == 8) {
      target.state = PLANE_READY;
      NotePlaneChanged(plane);
    }
    return false;
  }
  LowerAirGroupMorale(group, 1);
  // Both ends of the link are cut, using the pilot id saved above. The pilot's side is cleared
  // only if it still points at this plane, so a pilot already tied to another plane keeps that
  // one.
  target.pilot = 0;
  if (IsPilotId(pilot) && gPilot[pilot].plane == plane) gPilot[pilot].plane = 0;
  // New damage comes on top of the old, at least 4 plus two draws up to the hit value, so a plane
  // damaged earlier is easier to finish off.
  const int32_t damage = target.damage + 4 + RollOneTo(hits) + RollOneTo(hits);
  target.state = PLANE_REPAIRING;
  NotePlaneChanged(plane);
  // Only ready planes put their pilot at risk; a damaged or reserve plane merely loses its link to
  // one.
  if (planeClass == CLASS_READY && IsPilotId(pilot)) {
    // The bound grows with the plane's damage: at 100 the draw runs from 0 to 299. A draw of 180
    // kills unless the experience roll saves the pilot, and a saved pilot drops to the next branch
    // and is wounded instead.
    const int32_t wound = RollRandom(damage + 200);
    // Crews of a seasoned group reach cover more often.
    if (wound > 150 && RollRandom(100) >= gAirGroups[group].experience) {
      gPilot[pilot].fate = FATE_KILLED;
      NotePilotChanged(pilot);
      LowerAirGroupMorale(group, 3);
    } else if (wound > 50) {
      gPilot[pilot].fate = FATE_WOUNDED;
      NotePilotChanged(pilot);
    }
  }
  // A type that isn't found counts as durability 0, so a hit on such a plane destroys it.
  const AircraftType* type = FindAircraftType(target.aircraftType);
  // The whole sum is tested and the byte saturates: a plane hit past 255 is destroyed,
  // where a wrapped byte would leave it barely scratched.
  if (damage >= (type ? type->durability : 0)) {
    target.damage = static_cast<uint8_t>(std::min(damage, 255));
    HandlePlaneLoss(plane, LOSS_ON_GROUND);
    return true;
  }
  target.damage = static_cast<uint8_t>(std::min(damage, 255));
  TallyAircraftType(target.aircraftType, 0, 0);
  return false;
}

// The step after the aim: what the hit does to the location.
struct Hit {
  int16_t weapon;
  int16_t location;
  int32_t aim;
  int32_t value;   // v: the weapon's effect
  // Begins as a fifth of the effect plus a draw below it, then is divided by the target size for
  // city, airfield and port aims. HitUnit ignores it and works from value.
  int32_t damage;  // h
  // Divisor in SpreadOverTargetSize, so the aim step must set it to at least 1 before calling
  // that. It stays 0 for aims that have no size.
  int32_t size;    // c
  // Filled, like ready, only by AimAtAirfield; for other aims both stay 0.
  int32_t reserve; // e: damaged and reserve planes on the ground
  int32_t ready;   // r: ready planes on the ground
  // Meaningful only for a city aim, where BombLocationElement has already checked that it lies
  // within the slot table and holds a working element.
  int32_t slot;    // k: industry slot of a city attack
};

// Weighs the weapon against the unit's present damage twice: failing the first test ends the hit,
// failing the second only weakens it. A battered unit therefore resists further harm better than a
// fresh one. Forts then cut what is left, the elements are hit, and finally the unit's own damage
// rises.
bool HitUnit(Hit& hit) {
  const Device& device = gDevices[hit.weapon];
  Location& unit = gLocations[hit.location];
  int32_t s = RollOneTo(device.antiSoft);
  if (device.type == DEVICE_TYPE_GP_BOMB) {
    // A second draw inside the first lowers a general-purpose bomb's average effect on elements,
    // while the next line raises its value and with it the damage rise.
    s = RollOneTo(s);
    hit.value = ToInt(static_cast<int64_t>(hit.value) + Roll(hit.value));
  }
  CountTargetHit(KEY_AIMED);
  const int32_t d = unit.rDamage;
  int32_t x = Roll(static_cast<int64_t>(s) + 150);
  int32_t y = Roll(static_cast<int64_t>(d) + 1);
  if (x < y) return false;
  x = Roll(static_cast<int64_t>(s) + 100);
  y = Roll(static_cast<int64_t>(d) + 1);
  int32_t g = hit.value;
  if (x < y) {
    s /= 2;
    g = hit.value / 4;
  }
  const int32_t forts = unit.forts;
  // Four forts turn a value of 400 into 100 and halve the element hits 4 times in 20. Testing for
  // more than 1 also keeps a fort level of 0 out of the division.
  if (forts > 1) {
    g /= forts;
    if (RollRandom(20) < forts) s /= 2;
  }
  ApplyHitsToUnitElements(hit.location, ToShort(s), device.antiArmor);
  int32_t rise;
  // Each tier takes a fresh roll, so the rarer, larger rises are tried first. With g of 1000 the
  // chances are 1 in 16 for up to 10, then 1 in 8, 1 in 4 and 1 in 2; the last tier is then
  // certain, so the rise is at least 1.
  if (RollRandom(16000) < g) {
    rise = RollRandomOneTo(10);
  } else if (RollRandom(8000) < g) {
    rise = RollRandomOneTo(8);
  } else if (RollRandom(4000) < g) {
    rise = RollRandomOneTo(6);
  } else if (RollRandom(2000) < g) {
    rise = RollRandomOneTo(4);
  } else if (RollRandom(1000) < g) {
    rise = RollRandomOneTo(2);
  } else {
    rise = RollRandom(2);
  }
  unit.rDamage = static_cast<int16_t>(std::clamp(unit.rDamage + rise, 0, MAX_DAMAGE));
  return true;
}

// The more of the slot is already disabled, the likelier the draw finds wreckage and nothing is
// lost. Such a hit is still counted in the summary, but the function returns false.
bool HitIndustry(const Hit& hit) {
  Location& row = gLocations[hit.location];
  const int32_t k = hit.slot;
  const int32_t x = Roll(static_cast<int64_t>(row.disabledCounts[k]) + 1);
  const int32_t y = Roll(static_cast<int64_t>(row.deviceCounts[k]) + 1);
  int64_t n = 0;
  if (x <= y) {
    const int32_t first = Roll(hit.size);
    // A larger target more often loses a single element instead of the full damage: size 60 gives
    // about 30 chances in 100 of losing just one.
    n = RollRandom(100) < first ? 1 : hit.damage;
  }
  const int32_t lost = DisableSlotElements(hit.location, k, n);
  ++gCombatSummary.deviceHits;
  AddIndustryDamage(hit.location, lost);
  CountTargetHitOnPanel(KEY_FACILITY);
  return lost > 0;
}

bool HitPort(const Hit& hit) {
  Location& row = gLocations[hit.location];
  // An effect of 500 gives 1 to 5 points; integer division leaves effects below 100 with 1.
  int32_t s = Roll(hit.value / 100) + 1;
  const int32_t p = row.pDamage;
  int32_t x = Roll(static_cast<int64_t>(s) + 40);
  int32_t y = Roll(static_cast<int64_t>(p) + 1);
  if (y > x) return false;
  x = Roll(static_cast<int64_t>(s) + 20);
  y = Roll(static_cast<int64_t>(p) + 1);
  // These two cuts have no floor, unlike those in FacilityDamageGate, so s can reach 0. The port's
  // damage then stays as it is, though the hit is still counted and may still cost supply.
  if (y > x) s /= 4;
  if (RollRandom(12) < row.port) s /= 4;
  row.pDamage = static_cast<int16_t>(std::clamp(p + s, 0, MAX_DAMAGE));
  // A separate draw from the one above, so one hit can be softened and still reach the stocks.
  // Port size 6 makes half of the hits plain port hits.
  if (RollRandom(12) < row.port) {
    ++gCombatSummary.portHits;
  } else if (RollRandom(100) < 33 && RollRandom(1000) < row.fuel) {
    ++gCombatSummary.portFuelHits;
    const int64_t loss = 50LL * s;
    DrainStock(row.fuel, loss + Roll(loss));
  } else if (RollRandom(100) < 75) {
    ++gCombatSummary.portSupplyHits;
    DrainStock(row.supply, SupplyLoss(s));
  } else {
    ++gCombatSummary.portHits;
  }
  CountTargetHitOnPanel(KEY_FACILITY);
  return true;
}

// The planes parked on the field when the hit falls; the loss and size draws that
// service and runway hits share.
int32_t ParkedPlaneExposure(const Hit& hit, int32_t perAirfield, int32_t crowdedDivisor) {
  // The result is the bound of the defending draw in StrikeParkedPlanesIf, so a smaller number
  // means planes more exposed. A heavy weapon may halve it, which takes an effect above 501, and
  // crowding divides it again: size 100 with a divisor of 4 falls to 25.
  const Location& row = gLocations[hit.location];
  int32_t c = hit.size;
  int32_t x = Roll(hit.value);
  int32_t y = RollRandom(500) + 500;
  if (x > y) c /= 2;
  x = Roll(row.planeCount);
  y = Roll(static_cast<int64_t>(perAirfield) * row.airfield);
  return y < x ? c / crowdedDivisor : c;
}

// Needs s above 1, so a hit softened to the minimum spares the planes. Otherwise a point of s is
// worth 12 hits: s of 5 strikes with 60.
void StrikeParkedPlanesIf(const Hit& hit, int32_t planes, int32_t u, int32_t s, uint8_t planeClass) {
  const int32_t x = Roll(planes);
  const int32_t y = Roll(u);
  if (y < x && s > 1) {
    CountTargetHit(KEY_AIRFIELD);
    DestroyAircraftOnGround(hit.location, ToShort(12LL * s), ToShort(planes), planeClass);
  }
}

// Damage to a facility's value: the gate on its present damage and the two softening draws.
bool FacilityDamageGate(int32_t s, int32_t present, int32_t& out) {
  // The second test adds 20 where the first adds 40, so it is failed more often and cuts s to an
  // eighth, but not below 1. Callers pass one variable as both s and out; this works because s
  // arrives by value, and out is written only on success.
  int32_t x = Roll(static_cast<int64_t>(s) + 40);
  int32_t y = Roll(static_cast<int64_t>(present) + 1);
  if (y > x) return false;
  x = Roll(static_cast<int64_t>(s) + 20);
  y = Roll(static_cast<int64_t>(present) + 1);
  if (y > x) s = std::max(s / 8, 1);
  out = s;
  return true;
}

bool HitService(const Hit& hit) {
  Location& row = gLocations[hit.location];
  int32_t s = Roll(hit.value / 100) + 1;
  const int32_t q = row.sDamage;
  if (!FacilityDamageGate(s, q, s)) return false;
  if (RollRandom(12) < row.airfield) s = std::max(s / 8, 1);
  const int32_t u = ParkedPlaneExposure(hit, 20, 4);
  // Planes are struck before the field's own damage is written, using s after both softening
  // steps.
  StrikeParkedPlanesIf(hit, hit.reserve, u, s, CLASS_RESERVE);
  // Where there is an airfield, ready planes are left to AimAtAirfield and HitRunway; only a place
  // without one exposes them here.
  if (row.airfield < 1) StrikeParkedPlanesIf(hit, hit.ready, u, s, CLASS_READY);
  row.sDamage = static_cast<int16_t>(std::clamp(q + s, 0, MAX_DAMAGE));
  if (RollRandom(12) < row.airfield) {
    ++gCombatSummary.airbaseHits;
  } else {
    // At s of 1 the odds of hitting supply are even, and they improve as s grows.
    const int32_t x = Roll(static_cast<int64_t>(s) + 50);
    const int32_t y = RollRandom(50);
    if (y < x) {
      ++gCombatSummary.airbaseSupplyHits;
      DrainStock(row.supply, SupplyLoss(s));
    } else {
      ++gCombatSummary.airbaseHits;
    }
  }
  CountTargetHitOnPanel(KEY_AIRFIELD);
  return true;
}

bool HitRunway(const Hit& hit) {
  Location& row = gLocations[hit.location];
  // Counted before the gate, so a hit the damaged runway shrugs off still appears in the summary;
  // HitService counts only after its gate.
  ++gCombatSummary.runwayHits;
  int32_t s = Roll(hit.value / 100) + 1;
  CountTargetHitOnPanel(KEY_AIRFIELD);
  const int32_t d = row.rDamage;
  if (!FacilityDamageGate(s, d, s)) return false;
  if (RollRandom(10) < row.airfield) s = std::max(s / 8, 1);
  const int32_t u = ParkedPlaneExposure(hit, 25, 2);
  StrikeParkedPlanesIf(hit, hit.ready, u, s, CLASS_READY);
  row.rDamage = static_cast<int16_t>(std::clamp(d + s, 0, MAX_DAMAGE));
  return true;
}

// Draws y below the weapon against x below the field's size for a strike on parked planes.
bool ParkedPlanesExposed(int64_t fieldBound, int32_t value, int32_t planes) {
  int32_t x = Roll(fieldBound);
  int32_t y = Roll(value);
  if (!(y > x)) return false;
  // Few planes are hard to find: 25 on the field give about 24 chances in 100, and a single plane
  // cannot be caught.
  x = Roll(planes);
  y = RollRandom(50);
  return y < x;
}

// An airfield hit: the field's size, its parked planes and the units around it; the
// effect on the field follows in every case.
// The hit's damage spread over the target's size, plus a small random part: the size
// draw is taken before the small one.
int32_t SpreadOverTargetSize(int32_t damage, int32_t size) {
  // The draw acts as random rounding: damage 250 over size 100 becomes 2 or 3 with nearly equal
  // chances. Keeping the two draws in separate statements fixes their order, which C++ does not do
  // for the operands of one addition.
  const int32_t spread = (damage + RollOneTo(static_cast<int64_t>(size) + 1)) / size;
  return spread + RollRandom(6);
}

// Fills in the size and plane counts that ApplyEffect needs, and on the way harms units around the
// field and parked planes. The early returns end only the strikes on planes; the caller still
// applies the effect to the field.
void AimAtAirfield(Hit& hit) {
  const int16_t l = hit.location;
  const Location& row = gLocations[l];
  const int16_t weaponType = gDevices[hit.weapon].type;
  // Airfield 0 gives 40, 1 gives 60, and 3 or more reach the ceiling of 100.
  hit.size = std::max(std::min((row.airfield + 2) * 20, 100), 1);
  // The reserve count is not refreshed after planes are destroyed. A stale count only shifts later
  // odds, since DestroyAircraftOnGround checks the planes themselves before striking.
  hit.reserve = CountBasePlanesByState(l, CLASS_RESERVE);
  hit.ready = CountBasePlanesByState(l, CLASS_READY);
  hit.damage = SpreadOverTargetSize(hit.damage, hit.size);
  CountTargetHit(KEY_AIMED);
  BombUnitsAtBase(l, hit.weapon);

  if (IsOpeningDay() && l == OPENING_DAY_BASE) {
    const int32_t x = Roll(hit.ready);
    const int32_t y = RollRandom(50);
    if (y < x) {
      hit.damage += 2;
      CountTargetHit(KEY_AIRFIELD);
      DestroyAircraftOnGround(l, ToShort(90LL * hit.damage), ToShort(hit.ready), CLASS_READY);
      // Recounted so that the second, weaker pass draws among the planes the first one left.
      hit.ready = CountBasePlanesByState(l, CLASS_READY);
      CountTargetHit(KEY_AIRFIELD);
      DestroyAircraftOnGround(l, ToShort(60LL * hit.damage), ToShort(hit.ready), CLASS_READY);
    }
  }

  int32_t m;
  if (weaponType == DEVICE_TYPE_GP_BOMB) {
    // The bound is twice the 25 used for other weapons, so a general-purpose bomb finds it harder
    // to get through to reserve planes.
    if (ParkedPlanesExposed(50LL * row.airfield, hit.value, hit.reserve)) {
      CountTargetHit(KEY_AIRFIELD);
      DestroyAircraftOnGround(l, ToShort(30LL * hit.damage), ToShort(hit.reserve), CLASS_RESERVE);
      return;
    }
    m = 10;
  } else {
    // With the sweep made above, other weapons go over the units two to four times. An effect of
    // 400 earns the third sweep about 60 times in 100 and the fourth about 20.
    BombUnitsAtBase(l, hit.weapon);
    if (hit.value > RollRandomOneTo(500) + 100) BombUnitsAtBase(l, hit.weapon);
    if (hit.value > RollRandomOneTo(1000) + 200) BombUnitsAtBase(l, hit.weapon);
    if (ParkedPlanesExposed(25LL * row.airfield, hit.value, hit.reserve)) {
      CountTargetHit(KEY_AIRFIELD);
      DestroyAircraftOnGround(l, ToShort(30LL * hit.damage), ToShort(hit.reserve), CLASS_RESERVE);
      return;
    }
    m = 5;
  }
  // Reached only when the reserve planes were not struck. The small factor m makes ready planes
  // much easier to reach than reserve ones.
  if (ParkedPlanesExposed(static_cast<int64_t>(m) * row.airfield, hit.value, hit.ready)) {
    CountTargetHit(KEY_AIRFIELD);
    DestroyAircraftOnGround(l, ToShort(50LL * hit.damage), ToShort(hit.ready), CLASS_READY);
  }
}

// A hit aimed at the port may fall on a ship lying there; true when it did.
bool PortHitFallsOnShip(const Hit& hit) {
  const int16_t l = hit.location;
  const int16_t ships = gLocations[l].shipCount;
  const int16_t group = gSelectedAirGroup;
  // Four ships in port give 40 x 50, or 20 chances in 100. A kamikaze group needs only one ship to
  // be present, and the opening day grants another draw without the halving.
  bool onShip = RollRandom(10) < ships && RollRandom(100) < 50;
  if (!onShip) onShip = ships > 0 && IsKamikazeGroup(group);
  if (!onShip && IsOpeningDay()) onShip = RollRandom(10) < ships;
  if (!onShip) return false;
  if (IsKamikazeGroup(group)) gKamikazeAttack = 1;
  // The chosen ship stays in the global after the call. If no valid ship comes back the hit is
  // still spent, and the port is spared.
  gCombatTargetShip = PickShipTarget(l);
  CountTargetHit(KEY_SHIP);
  if (IsShipId(gCombatTargetShip)) ResolveShipHit(hit.weapon, gCombatTargetShip, 4);
  gKamikazeAttack = 0;
  return true;
}

// The effect on the location once the aim is settled.
bool ApplyEffect(Hit& hit) {
  // Ground units are settled first. For other places each stage rolls before it looks at the aim,
  // so the dice used do not depend on the aim. Damage 0 passes a stage about 1 time in 4 and
  // damage 50 about half the time. An airfield aim that misses the service stage falls through to
  // the runway if there is one.
  const Location& row = gLocations[hit.location];
  if (IsGroundUnitType(row.type)) return HitUnit(hit);
  if (HasAirfieldType(row.type)) {
    const int32_t x = Roll(static_cast<int64_t>(hit.damage) + 50);
    const int32_t y = RollRandom(100);
    if (y < x && hit.aim == AIM_CITY) return HitIndustry(hit);
  }
  if (row.type == LOC_TYPE_BASE) {
    const int32_t x = Roll(static_cast<int64_t>(hit.damage) + 50);
    const int32_t y = RollRandom(100);
    if (y < x && hit.aim == AIM_PORT) return HitPort(hit);
  }
  const int32_t x = Roll(static_cast<int64_t>(hit.damage) + 50);
  const int32_t y = RollRandom(100);
  if (y < x && hit.aim == AIM_AIRFIELD && static_cast<int64_t>(hit.reserve) + row.airfield + hit.ready > 0) {
    return HitService(hit);
  }
  if (row.airfield > 0 && hit.aim == AIM_AIRFIELD) return HitRunway(hit);
  return false;
}

// Industry kinds a city attack may aim at.
bool IsIndustryOfKind(int16_t device, int16_t kind) {
  // An unknown kind matches nothing, which makes PickIndustrySlot fall back to slot 0.
  switch (kind) {
    case 1: return device == DEVICE_MANPOWER;
    case 2: return device == DEVICE_HEAVY_INDUSTRY;
    case 3: return device == DEVICE_OIL_CENTRE;
    case 4: return device == DEVICE_RESOURCE_CENTRE;
    case 5: return device == DEVICE_ARMAMENT;
    case 6: return (device >= 299 && device <= 309) || device == DEVICE_VEHICLES;
    case 7: return device >= FIRST_ENGINE_DEVICE && device <= LAST_ENGINE_DEVICE;
    // Open at the top: every device numbered above the base counts as this kind, so a new device
    // added there becomes a target too.
    case 8: return device > AIRCRAFT_FACTORY_BASE;
    case 9: return device == DEVICE_NAVAL_SHIPYARD || device == DEVICE_MERCHANT_SHIPYARD;
    default: return false;
  }
}

struct StrafeWeight {
  // Bound of the ship's draw in PickStrafeShip; 0 keeps the type from being chosen.
  uint8_t weight;
  // Chances in 6 that the weight drops to 1, which cannot win the draw.
  uint8_t avoidance;
};

// Strafing weight and avoidance by ship type; the types past the last landing craft
// (minelaying boats, landing craft, coastal and river craft) count as small craft.
constexpr std::array<StrafeWeight, 55> STRAFE_WEIGHTS = {{
    {0, 0},   {10, 0}, {15, 0}, {20, 0}, {10, 4}, {10, 4}, {50, 3}, {50, 3}, {50, 3}, {50, 0},  // 0-9
    {30, 2},  {30, 1}, {30, 1}, {30, 0}, {50, 0}, {20, 1}, {45, 0}, {40, 1}, {35, 1}, {20, 0},  // 10-19
    {30, 0},  {15, 1}, {15, 1}, {10, 1}, {10, 0}, {30, 0}, {25, 0}, {20, 0}, {10, 1}, {15, 0},  // 20-29
    {25, 0},  {15, 0}, {15, 0}, {30, 0}, {30, 0}, {30, 0}, {30, 0}, {30, 0}, {30, 0}, {30, 0},  // 30-39
    {30, 0},  {30, 0}, {30, 0}, {30, 0}, {30, 0}, {30, 0}, {30, 0}, {15, 1}, {15, 0}, {15, 1},  // 40-49
    {15, 1},  {15, 1}, {15, 1}, {15, 1}, {15, 1},                                               // 50-54
}};

// Shore-fire weight of a ship type: how readily it closes the shore.
int32_t ShoreFireWeight(int16_t type) {
  // Read as chances in 20 by PickShipForShoreFire: 9 means 45 in 100, and types with 0 are never
  // picked.
  switch (type) {
    case 35: case 36: case 37: case 38: case 39: return 9;
    case 10: return 6;
    case 8: case 11: case 12: return 5;
    case 7: return 4;
    case 6: case 22: return 3;
    case 4: case 5: case 14: case 17: case 18: case 21: case 23: case 28: return 2;
    default: return 0;
  }
}

bool IsBombardmentMission(uint8_t mission) { return mission == 3 || mission == 4 || mission == 5 || mission == 7; }

}  // namespace

// Returns 1 when the hit had an effect or was spent on a ship, else 0. Dice are drawn in a fixed
// order of aim, damage, aim step and effect, and the damage must be drawn before the aim step
// spreads it over the target size.
int32_t BombLocationElement(int16_t device, int16_t location) {
  gKamikazeAttack = 0;
  // A kamikaze mark ends with its hit, so no later shot reads it.
  struct ClearKamikazeMark {
    // The destructor runs on every return below, including the early ones, so a new exit needs no
    // reset of its own.
    ~ClearKamikazeMark() { gKamikazeAttack = 0; }
  } clearMark;
  if (!IsDeviceId(device) || location < 1 || location >= MAX_LOCATIONS) return 0;
  const Device& weapon = gDevices[device];
  const int16_t l = location;
  Hit hit{device, l, AIM_NONE, weapon.effect, 0, 0, 0, 0, 0};

  // Troops still aboard a ship are hit as a unit at once, with no aim and no facility effect.
  // Damage is still 0 here, which does no harm because HitUnit does not read it.
  if (gCoastalFire != 0 && IsLandingFireGun(weapon.type) && gLocations[l].carryingShip > 0) {
    return HitUnit(hit) ? 1 : 0;
  }

  const int32_t weaponClass = WeaponClass(weapon.type);
  const int16_t group = gSelectedAirGroup;
  bool drawAim = false;
  if (weaponClass == 3 && group > 0) {
    if (!IsAirGroupId(group)) return 0;
    const AirGroup& attacker = gAirGroups[group];
    hit.aim = attacker.mission;
    if (hit.aim == AIM_KAMIKAZE) gKamikazeAttack = 1;
    // An air attack on a task force row with a ship already chosen goes straight to that ship; no
    // location damage follows.
    if (gCombatTargetShip > 0 && l >= FIRST_TF_ID) {
      CountHitOnSlot(0);
      if (IsShipId(gCombatTargetShip)) ResolveShipHit(device, gCombatTargetShip, 4);
      gKamikazeAttack = 0;
      return 1;
    }
    // A naval attack that ends up over a location uses the group's secondary mission, or failing
    // that draws an aim as guns do.
    if (hit.aim == AIM_NAVAL_ATTACK) {
      if (attacker.secondaryMission >= 1) {
        hit.aim = attacker.secondaryMission;
      } else {
        drawAim = true;
      }
    }
  } else if (weaponClass == 1 || weaponClass == 2) {
    drawAim = true;
  }
  if (drawAim) {
    // More planes favour the airfield and more ships the port, yet a quarter of the remaining hits
    // go to the airfield as well. With 10 ships and no planes the port is the aim 75 times in 100.
    const int32_t x = Roll(gLocations[l].shipCount);
    const int32_t y = Roll(gLocations[l].planeCount);
    hit.aim = y > x ? AIM_AIRFIELD : RollRandom(100) < 25 ? AIM_AIRFIELD : AIM_PORT;
    if (IsGroundUnitType(gLocations[l].type)) hit.aim = AIM_UNIT;
  }

  // An effect of 500 gives 100 to 599.
  hit.damage = Roll(hit.value) + hit.value / 5;

  if (hit.aim == AIM_CITY) {
    const AirGroup& attacker = gAirGroups[IsAirGroupId(group) ? group : 0];
    // The slot chosen for the group holds only at its own target; anywhere else the fullest slot
    // of the wanted kind is used.
    int32_t k = l == attacker.target ? attacker.industrySlot : PickIndustrySlot(l, attacker.industryTarget);
    if (k < 0 || k >= TOE_SLOTS) k = 0;
    hit.slot = k;
    gCombatSummary.deviceHitLocation = l;
    gCombatSummary.deviceHitSlot = k;
    Location& row = gLocations[l];
    const int32_t count = row.deviceCounts[k];
    // An emptied slot ends the hit here, before it is counted, though the summary already names
    // the slot.
    if (count < 1) return 0;
    if (row.devices[k] == DEVICE_MANPOWER) {
      // The workforce is not lost at once: the damage is worked off over the next pulses.
      if (row.pendingElementUpdate < PENDING_INDUSTRY_LIMIT) {
        row.pendingElementUpdate = ToInt(static_cast<int64_t>(row.pendingElementUpdate) + hit.value);
      }
      ++gCombatSummary.deviceHits;
      CountTargetHitOnPanel(KEY_FACILITY);
      return 1;
    }
    // A slot of 20 working elements gives size 60; from 60 elements on the size stays at 100, so a
    // hit is spread thinner over larger industry.
    hit.size = std::min(count + 40, 100);
    hit.damage = SpreadOverTargetSize(hit.damage, hit.size);
  } else if (hit.aim == AIM_AIRFIELD) {
    AimAtAirfield(hit);
  } else if (hit.aim == AIM_PORT) {
    // Must come before the port's damage and the units around it, because a hit taken by a ship
    // leaves both alone.
    if (PortHitFallsOnShip(hit)) return 1;
    const Location& row = gLocations[l];
    hit.size = std::max(std::min((row.port + 2) * 20, 100), 1);
    hit.damage = SpreadOverTargetSize(hit.damage, hit.size);
    CountTargetHit(KEY_AIMED);
    BombUnitsAtBase(l, device);
  }
  return ApplyEffect(hit) ? 1 : 0;
}

// Picks one air group at the base and strikes its planes one after another until a roll ends the
// run, returning the number destroyed. Planes merely damaged are not in that number. Places
// without an airfield type and unknown classes return 0 before any die is rolled.
int16_t DestroyAircraftOnGround(int16_t base, int16_t hits, int16_t planes, uint8_t planeClass) {
  if (base < 1 || base >= MAX_LOCATIONS || !HasAirfieldType(gLocations[base].type)) return 0;
  if (planeClass != CLASS_RESERVE && planeClass != CLASS_READY) return 0;
  Location& row = gLocations[base];
  int32_t a = hits;
  int32_t n = planes;
  const int32_t field = Roll(static_cast<int64_t>(row.airfield) * 50);
  if (field < Roll(row.planeCount)) a *= 2;  // a crowded field

  RecountBaseAirGroups(base);
  const int16_t group = PickAirGroupAtBase(base, planeClass, n);
  if (!IsAirGroupId(group)) return 0;
  // Listed once, but filtered again at each step, since a strike can move a plane out of its group
  // or class.
  int32_t listed[AIR_GROUP_LIST_CAPACITY];
  const int32_t count = ListAirGroupPlanes(group, listed, AIR_GROUP_LIST_CAPACITY);

  int16_t destroyed = 0;
  for (int32_t step = 0; step < MAX_GROUND_ATTACK_STEPS; ++step) {
    // The planes of the class still parked among those listed.
    int32_t candidates[AIR_GROUP_LIST_CAPACITY];
    int32_t found = 0;
    for (int32_t i = 0; i < count; ++i) {
      const Plane& plane = gPlane[listed[i]];
      if (plane.airGroup == group && IsPlaneOfClass(plane.state, planeClass)) candidates[found++] = listed[i];
    }
    if (found == 0) break;
    const int32_t plane = candidates[RollRandom(found)];
    if (StrikeParkedPlane(group, plane, a, n, planeClass)) {
      ++destroyed;
      // Each plane destroyed halves the hit value, so 200 falls to 100 and then 50, which weakens
      // the next strikes and brings the end of the run closer.
      a /= 2;
      --n;
    }
    const int32_t goOn = RollRandom(10);
    // At a hit value of 200 the run goes on about 97 times in 100, at 10 about 45, and at 1 or
    // less it stops.
    if (!(goOn < Roll(a))) break;
  }
  CountAirGroupPlanes(group);
  row.planeCount = static_cast<int16_t>(std::max(row.planeCount - destroyed, 0));
  return destroyed;
}

void BombUnitsAtBase(int16_t base, int16_t device) {
  if (!IsBaseId(base) || !IsDeviceId(device)) return;
  const Device& weapon = gDevices[device];
  const bool gpBomb = weapon.type == DEVICE_TYPE_GP_BOMB;
  // A general-purpose bomb brings a tenth of its soft value to these units and gets no second
  // application below.
  const int16_t h = gpBomb ? static_cast<int16_t>(weapon.antiSoft / 10) : weapon.antiSoft;
  const int16_t r = weapon.antiArmor;
  const Location& site = gLocations[base];
  ForEachHeadquartersAndUnit([&](int16_t i) {
    Location& unit = gLocations[i];
    if (!IsBaseServiceUnitType(unit.type) || !StandsWithBase(i, base)) return;
    // A unit with no detection is found half the time; from a combined level of 20 it is found for
    // certain.
    if (!(RollRandom(40) < Detection(unit) + 20)) return;
    // Comes before the cover test, so even a well dug-in unit can gain a point of damage.
    if (RollRandom(100) > unit.rDamage) unit.rDamage = static_cast<int16_t>(std::min(unit.rDamage + 1, MAX_DAMAGE));
    if (!(Roll(static_cast<int64_t>(h) + 200) > unit.rDamage)) return;
    // Cover is the bound of the defending draw. Port 3, airfield 4, forts 5 and damage 10 make 67,
    // against 50 for a unit with detection 10, so forts weigh far more than facilities.
    const int32_t x = Roll(static_cast<int64_t>(site.port) + site.airfield + 10LL * site.forts + unit.rDamage);
    const int32_t y = Roll(static_cast<int64_t>(Detection(unit)) + 40);
    if (!(y > x)) return;
    ApplyHitsToUnitElements(i, h, r);
    const int32_t second = Roll(weapon.effect);
    if (second > RollRandom(100) && !gpBomb) ApplyHitsToUnitElements(i, h, r);
  });
}

void StrafeUnitsAtBase(int16_t base, int16_t strength, int16_t antiArmor) {
  if (!IsBaseId(base)) return;
  const Location& site = gLocations[base];
  ForEachHeadquartersAndUnit([&](int16_t i) {
    Location& unit = gLocations[i];
    if (!StandsWithBase(i, base)) return;
    // Strafing has to see its target: an undetected unit escapes, and a combined level of 20 is
    // found about 48 times in 100.
    int32_t x = Roll(Detection(unit));
    if (!(RollRandom(20) < x)) return;
    x = Roll(unit.strength());
    if (!(RollRandom(50) < x)) return;
    // Other units face two more draws: the first makes a field full of planes draw the fire away
    // from them, the second asks for strength again.
    if (!IsBaseServiceUnitType(unit.type)) {
      x = Roll(site.planeCount);
      if (!(RollRandom(50) > x)) return;
      x = Roll(unit.strength());
      if (!(RollRandom(50) < x)) return;
    }
    if (RollRandom(100) > unit.rDamage) unit.rDamage = static_cast<int16_t>(std::min(unit.rDamage + 1, MAX_DAMAGE));
    x = Roll(static_cast<int64_t>(site.port) + 10LL * site.forts + site.airfield + unit.rDamage);
    // Only 2 is added here, against 40 for bombs, so cover protects far better from strafing.
    const int32_t y = Roll(static_cast<int64_t>(Detection(unit)) + 2);
    if (y > x) ApplyHitsToUnitElements(i, strength, antiArmor);
  });
}

int16_t PickUnitAtBase(int16_t base) {
  if (base < 1 || base >= MAX_LOCATIONS || !IsEnemyInHex(base)) return 0;
  int16_t pick = 0;
  int32_t best = 0;
  // Each row makes one draw below its weight plus 1 and the highest draw wins. A weak row can thus
  // beat a strong one, ties keep the earlier row, and 0 is returned if no draw rises above 0.
  for (int16_t i = 1; i < FIRST_TF_ID; ++i) {
    const Location& row = gLocations[i];
    if (row.side != gLocations[base].side || !IsSameHex(i, base)) continue;
    int64_t v = static_cast<int64_t>(row.port) + row.airfield;
    // Facilities bring ships and planes into the weight: port 3, airfield 4, 2 ships and 30 planes
    // give 39 x 10 = 390.
    if (v > 0) v = (v + row.shipCount + row.planeCount) * 10;
    for (int slot = 0; slot < TOE_SLOTS; ++slot) {
      const int16_t device = row.devices[slot];
      if (device == 0) continue;
      const int32_t count = row.deviceCounts[slot];
      v += count;
      if (IsDeviceId(device) &&
          (gDevices[device].type == DEVICE_TYPE_DP_GUN || gDevices[device].type == DEVICE_TYPE_NAVAL_GUN)) {
        // Guns dominate the choice: 10 of them add a draw of up to 4999 to their plain count of
        // 10.
        v += Roll(500LL * count);
      }
    }
    // A place never seen counts only when a strike was aimed at it.
    if (row.pulseMarkA == 0) v *= row.peakDetectionLevel;
    // Multiplying before dividing keeps small weights from vanishing. Damage 50 halves the weight
    // and damage 100 removes the row from the draw.
    v = v * (100 - row.rDamage) / 100;
    v = v * (100 - row.fatigue / 3) / 100;
    const int32_t draw = Roll(v + 1);
    if (draw > best) {
      best = draw;
      pick = i;
    }
  }
  return pick;
}

int16_t PickStrafeShip(int16_t location) {
  if (!IsTaskForceId(location)) return 0;
  int16_t pick = 0;
  int32_t best = 0;
  ShipIterator iterator;
  for (int16_t ship = NextTaskForceShip(iterator, location, 0); ship > 0;
       ship = NextTaskForceShip(iterator, location, ship)) {
    if (!IsShipId(ship) || gShips[ship].taskForceId != location) continue;
    const int16_t type = ShipTypeOf(ship);
    const StrafeWeight entry = type >= 0 && type < static_cast<int16_t>(STRAFE_WEIGHTS.size()) ? STRAFE_WEIGHTS[type]
                                                                                               : StrafeWeight{15, 1};
    // A weight of 1 draws 0, which cannot exceed the starting best, so avoidance 3 takes the ship
    // out of the running half the time. If that befalls all ships, 0 is returned.
    const int32_t w = RollRandom(6) < entry.avoidance ? 1 : entry.weight;
    const int32_t draw = RollRandom(w);
    if (draw > best) {
      best = draw;
      pick = ship;
    }
  }
  return pick;
}

int16_t PickIndustrySlot(int16_t location, int16_t kind) {
  if (location < 1 || location >= MAX_LOCATIONS) return 0;
  const Location& row = gLocations[location];
  int16_t pick = 0;
  // Starting at -1 lets a matching slot with no working elements be picked. With no match the
  // result is slot 0, which looks like a real pick, so callers must check the slot's count
  // themselves.
  int32_t most = -1;
  for (int16_t slot = 0; slot < TOE_SLOTS; ++slot) {
    if (!IsIndustryOfKind(row.devices[slot], kind)) continue;
    if (row.deviceCounts[slot] > most) {
      most = row.deviceCounts[slot];
      pick = slot;
    }
  }
  return pick;
}

bool IsHomeIndustryBase(int16_t location) {
  if (!IsBaseId(location)) return false;
  if (gLocations[location].side == SIDE_JAPANESE) {
    // The ranges of the two sides do not overlap, so a base that changes hands counts for neither
    // side until it is retaken.
    return (location >= 217 && location <= 234) || (location >= 338 && location <= 354);
  }
  if (gLocations[location].side == SIDE_ALLIED) {
    return (location >= 314 && location <= 330) || (location >= 756 && location <= 778) ||
           (location >= 839 && location <= 857);
  }
  return false;
}

// Takes a plane class, 1 or 2, not a raw plane state; other values count nothing.
int32_t CountBasePlanesByState(int16_t base, uint8_t planeClass) {
  if (base < 1) return 0;
  int32_t total = 0;
  ForEachGroupAtBase(base, [&](int16_t group) { total += CountGroupPlanesOfClass(group, planeClass); });
  return total;
}

int16_t PickAirGroupAtBase(int16_t base, uint8_t planeClass, int32_t n) {
  if (base < 1) return 0;
  // Weighted by the planes of the class: the draw falls on one of the n planes counted.
  const int32_t draw = Roll(n);
  int32_t seen = 0;
  int16_t pick = 0;
  int16_t last = 0;
  ForEachGroupAtBase(base, [&](int16_t group) {
    if (pick != 0) return;
    const int32_t planes = CountGroupPlanesOfClass(group, planeClass);
    if (planes < 1) return;
    last = group;
    seen += planes;
    if (draw < seen) pick = group;
  });
  // If n is larger than the planes now present, the draw can run past them all; the last group
  // with such planes is then used, and 0 means there is none.
  return pick != 0 ? pick : last;
}

void RecountBaseAirGroups(int16_t base) {
  if (base < 1) return;
  ForEachGroupAtBase(base, [](int16_t group) { CountAirGroupPlanes(group); });
}

void RaiseBaseThreat(int16_t location, int32_t planes) {
  if (location < 1 || location >= MAX_LOCATIONS) return;
  const Location& row = gLocations[location];
  int16_t base;
  if (IsTaskForceId(location)) {
    base = row.destination;
    // A task force heading home threatens no other base, so it is left out; otherwise its
    // destination takes the mark if it belongs to the same side.
    if (base == row.homeBase) return;
  } else {
    base = BaseAtLocationHex(location);
  }
  if (base < 1 || base >= MAX_LOCATIONS || gLocations[base].side != row.side) return;
  int32_t& threat = gLocations[base].recentAttacks;
  threat = ToInt(static_cast<int64_t>(threat) + planes);
}

int32_t ShellBaseFromSea(int16_t device, int32_t shots, int16_t base) {
  ++gCombatEventCount;
  if (!IsDeviceId(device) || base < 1 || base >= MAX_LOCATIONS) return 0;
  Location& target = gLocations[base];
  int64_t weaponValue = gDevices[device].effect;
  if (target.carryingShip > 0) {
    // Troops in the boats: no cover, and every gun can see them.
    target.forts = 0;
    target.detectionLevel = 1;
    target.peakDetectionLevel = 1;
    weaponValue *= 10;
  }
  int64_t chance = target.detectionLevel + weaponValue + 10;
  if (target.side == SIDE_ALLIED) chance += target.peakDetectionLevel;
  const int16_t shooter = target.side == SIDE_ALLIED ? SIDE_JAPANESE : SIDE_ALLIED;
  int32_t hits = 0;
  for (int32_t shot = 0; shot < shots; ++shot) {
    const int32_t scaled = ScaleBySideDifficulty(shooter, ToInt(chance));
    // Distance widens the draw: 10 gives a bound of 75, and a scaled chance of 45 then hits 60
    // times in 100.
    if (Roll(5LL * gRaidDistance + 25) < scaled) {
      BombLocationElement(device, base);
      // Counts shots that landed; whether BombLocationElement had any effect is not looked at.
      ++hits;
    }
  }
  return hits;
}

int16_t PickShipForShoreFire(int16_t ship) {
  if (!IsShipId(ship)) return 0;
  const int16_t taskForce = gShips[ship].taskForceId;
  if (!IsTaskForceId(taskForce)) return 0;
  // The ship under fire is one of the candidates: the first that closes the shore may be
  // that ship itself.
  for (int16_t i = 1; i < MAX_SHIPS; ++i) {
    if (gShips[i].taskForceId != taskForce) continue;
    const Ship& candidate = gShips[i];
    if (FindShipCargo(i) != 0) continue;
    // Fires, damage and flooding are added up: 20, 20 and 10 already keep a ship away.
    if (candidate.fires + candidate.damage + candidate.flooding >= 50) continue;
    if (!(RollRandom(20) < ShoreFireWeight(ShipTypeOf(i)))) continue;
    const int32_t experience = gCampaignState.hour < 12 ? candidate.expNight : candidate.expDay;
    if (RollRandom(100) < experience) return i;
  }
  return 0;
}

int16_t CountEnemyBombardmentShips(int16_t location) {
  if (location < 1 || location >= MAX_LOCATIONS) return 0;
  int32_t total = 0;
  for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
    const Location& row = gLocations[tf];
    if (row.type != LOC_TYPE_TASK_FORCE || row.shipCount < 1) continue;
    if (row.side == gLocations[location].side || !IsBombardmentMission(row.mission)) continue;
    // Adds the whole ship count of a matching task force, whatever types of ship it holds.
    if (IsSameHex(tf, location)) total += row.shipCount;
  }
  return ToShort(total);
}

void UpdateBaseElementSlots(int16_t base) {
  if (!IsBaseId(base)) return;
  Location& row = gLocations[base];
  const int32_t r = std::max(row.pendingElementUpdate, 0);
  // The factor keeps the pending damage's full width: held in 16 bits it would wrap
  // (pending damage runs to 20,000,000), so a heavy raid of exactly 65,536 × k points
  // would disable nothing and others would act as a light one.
  int64_t a = r;
  const bool home = IsHomeIndustryBase(base);
  // A loss weakens the damage left for later slots, so a random start keeps the first slots from
  // always bearing the worst.
  const int32_t start = RollRandom(TOE_SLOTS);
  for (int32_t step = 0; step < TOE_SLOTS; ++step) {
    const int32_t slot = (start + step) % TOE_SLOTS;
    const int32_t count = row.deviceCounts[slot];
    const int32_t disabled = row.disabledCounts[slot];
    if (row.devices[slot] == DEVICE_MANPOWER) {
      // Can succeed only when more than 10,000,000 points are queued; near 20,000,000 it does
      // about half the time.
      if (RollRandom(r) > 10000000) {
        const int32_t o = count / 10 + disabled;
        if (home) {
          AddIndustryDamage(base, 10LL * count + o - disabled);
          AddIndustryDamage(base, 9LL * o);
        }
        // With 100 working and 20 disabled, o is 10 + 20 = 30, which leaves 80 working and 27
        // disabled.
        row.deviceCounts[slot] = static_cast<int16_t>(count * 8 / 10);
        row.disabledCounts[slot] = ToShort(static_cast<int64_t>(o) * 9 / 10);
        continue;
      }
      // When the workforce loses no element here it still takes the general test below.
      if (RollBelow(std::max(disabled, 0), std::max(count, 0)) && RollBelow(1000000, r)) {
        AddIndustryDamage(base, DisableSlotElements(base, slot, 1));
        continue;
      }
    }
    const int32_t threshold = RollRandom(10000000);
    if (threshold < Roll(count * a)) {
      // Slots of up to 100 elements lose a tenth; larger ones sometimes lose only a twentieth, so
      // 200 loses 20 or 10 with even chances. Below 10 elements the division gives 0.
      const int32_t o = Roll(count) < 100 ? count / 10 : count / 20;
      AddIndustryDamage(base, DisableSlotElements(base, slot, o));
      // Cut to a quarter even when rounding made the loss 0, so the number of slots hit in one
      // call stays low.
      a /= 4;
    }
  }
  // A tenth carries over whatever was lost: 5,000,000 becomes 500,000 for the next call, and the
  // queue fades to 0 if no new hits arrive.
  row.pendingElementUpdate = r / 10;
}
