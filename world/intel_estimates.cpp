/*
 * Turns a location's true numbers into what the enemy believes, writing the est fields of the same
 * row. UpdateUnitIntelEstimate is the full pass: it zeroes the totals, estimates ships for bases
 * and task forces, and then either damage and aircraft for a base or infantry, armour and guns for
 * other rows. The ship count has to be rolled before the ship types, because it sets the chance
 * that each ship is noticed. Under fog of war nearly every step spends dice, so adding, dropping
 * or reordering a draw changes all results that follow.
 */
#include "world/intel_estimates.h"

#include <algorithm>
#include <array>

#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/device.h"
#include "world/device_codes.h"
#include "world/dice.h"
#include "world/display_names.h"
#include "world/location.h"
#include "world/preferences.h"
#include "world/ship.h"
#include "world/ship_chains.h"
#include "world/ship_type_codes.h"

namespace {

// EstimateTaskForceShips stops after recording this many ships, which also bounds its index into
// estShipTypes.
constexpr int32_t MAX_SIGHTING_SLOTS = 20;

bool FogOfWar() { return gPreferences.fogOfWar != 0; }

bool IsBase(int16_t id) { return id >= FIRST_BASE_ID && id < FIRST_UNIT_ID; }

// One look at the location: succeeds more often the better it has been seen.
bool Sighted(const Location& location) { return RollRandom(10) < location.peakDetectionLevel; }

// n looks, each adding 0-2 when it succeeds.
int32_t RollUpEstimate(const Location& location, int32_t n) {
  // Each success adds 1 on average, so 10 planes at detection level 5 come out near 5. At level 10
  // or more every look succeeds and the result centres on n, but it can reach 2n; at level 0 it
  // stays 0.
  int32_t estimate = 0;
  for (int32_t k = 0; k < n; ++k) {
    if (Sighted(location)) estimate += RollRandom(3);
  }
  return estimate;
}

// Aircraft class of each planesByKind entry and of longRangeBombers after it: 1
// fighters, 2 bombers, every other class auxiliary.
constexpr std::array<int32_t, 15> PLANE_CLASS = {1, 1, 1, 2, 2, 3, 1, 6, 5, 4, 4, 1, 2, 0, 0};

enum ElementClass { INFANTRY, ARMOUR, GUNS };

ElementClass ElementClassOf(int16_t device) {
  // An id outside the device table must not index gDevices, so its count goes to the guns.
  if (device < 0 || device >= MAX_DEVICES) return GUNS;
  switch (gDevices[device].type) {
    case DEVICE_TYPE_SQUAD:
    case DEVICE_TYPE_ENGINEER:
      return INFANTRY;
    case DEVICE_TYPE_AFV:
    case DEVICE_TYPE_VEHICLE:
      return ARMOUR;
    default:
      return GUNS;
  }
}

// A damage estimate from the true damage: a sighting gives half of it plus a draw below
// the whole, averaged with any earlier estimate.
void EstimateDamage(const Location& location, int16_t trueDamage, int16_t& estimate) {
  if (!FogOfWar()) {
    estimate = trueDamage;
    return;
  }
  // A failed look keeps the earlier estimate, so old damage reports outlive later repairs.
  if (!Sighted(location)) return;
  // True damage 41 gives half 20 and a draw of 0-39, so 20-59. With an earlier estimate of 30, a
  // value of 59 is averaged to 44. The cap matters for heavy damage, where 100 could otherwise
  // give 149.
  const int32_t half = trueDamage / 2;
  int32_t value = half + RollRandom(2 * half);
  if (estimate > 0) value = (estimate + value) / 2;
  estimate = static_cast<int16_t>(std::min(value, 100));
}

// Works on the low 16 bits as an unsigned number, so 7 gives 3. The sum passed in must not be
// negative, or it would come out as a large positive count.
uint16_t Half(int32_t value) { return static_cast<uint16_t>(static_cast<uint16_t>(value) >> 1); }

// Has no fog or sighting test of its own; the callers decide whether the slot may be refreshed.
void UpdateElementSlot(Location& location, int32_t slot) {
  const int32_t ready = location.deviceCounts[slot];
  const int32_t disabled = location.disabledCounts[slot];
  int16_t& estReady = location.estReadyCounts[slot];
  int16_t& estDisabled = location.estDisabledCounts[slot];
  // No estimate yet: with 10 ready and a draw of 4 the first guess is 4 + 5 + 1 = 10. The two
  // draws are separate statements so that ready is always rolled before disabled.
  if (estReady + estDisabled < 1) {
    const int32_t readyDraw = RollRandomOneTo(ready);
    const int32_t disabledDraw = RollRandom(disabled);
    estReady = static_cast<int16_t>(readyDraw + Half(ready) + 1);
    estDisabled = static_cast<int16_t>(disabledDraw + Half(disabled));
  } else {
    // Later sightings move halfway to the truth. With 10 ready, an estimate of 16 goes to 14, 13
    // and 12 and then stays at 12, because of the added 1.
    estReady = static_cast<int16_t>(Half(estReady + ready) + 1);
    estDisabled = static_cast<int16_t>(Half(estDisabled + disabled));
  }
}

}  // namespace

int16_t MisidentifyShipType(int16_t type) {
  // Types 0-32 by the confusion table; the later landing and auxiliary types are seen as
  // what they are.
  static constexpr std::array<int16_t, 33> CONFUSED_WITH = {
      0,       SHIP_CV, SHIP_CV, SHIP_CV,  SHIP_BB,  SHIP_BB, SHIP_BB,  SHIP_CA,  SHIP_CA,  SHIP_CA,  SHIP_CA,
      SHIP_DD, SHIP_DD, SHIP_SS, SHIP_CA,  SHIP_APD, SHIP_AP, SHIP_DD,  SHIP_DD,  SHIP_TK,  SHIP_AK,  SHIP_TB,
      SHIP_TB, SHIP_PT, SHIP_AG, SHIP_AP,  SHIP_TK,  SHIP_TK, SHIP_TB,  SHIP_AP,  SHIP_AP,  SHIP_LCM, SHIP_LCM};
  // The lookup spends no dice: types 7 to 10, for example, all become SHIP_CA. Callers that want a
  // chance of error roll for it first.
  if (type >= 0 && type < static_cast<int16_t>(CONFUSED_WITH.size())) return CONFUSED_WITH[type];
  return type;
}

void EstimateUnitElement(int16_t id, int32_t slot) {
  if (id < 1 || id >= MAX_LOCATIONS || slot < 0 || slot >= TOE_SLOTS) return;
  Location& location = gLocations[id];
  if (location.devices[slot] == 0) return;
  // Rolled before the turn is looked at, so a draw is spent even before turn 1, when the slot is
  // updated whatever the roll says.
  const bool sighted = Sighted(location);
  if (sighted || gCampaignState.turn < 1) UpdateElementSlot(location, slot);
}

void EstimateUnitElements(int16_t id) {
  if (id < 1 || id >= MAX_LOCATIONS) return;
  Location& location = gLocations[id];
  // Under fog an empty slot costs no draw, and a slot that is empty or not sighted keeps its old
  // estimate.
  for (int32_t slot = 0; slot < TOE_SLOTS; ++slot) {
    if (!FogOfWar()) {
      location.estReadyCounts[slot] = location.deviceCounts[slot];
      location.estDisabledCounts[slot] = location.disabledCounts[slot];
    } else if (location.devices[slot] != 0 && Sighted(location)) {
      UpdateElementSlot(location, slot);
    }
  }
}

void EstimateTaskForceShips(int16_t id) {
  if (id < 1 || id >= MAX_LOCATIONS) return;
  Location& location = gLocations[id];
  const bool fog = FogOfWar();
  int32_t next = 0;
  int16_t previous = 0;
  ShipIterator iterator;
  for (int16_t ship = NextTaskForceShip(iterator, id, 0); ship > 0 && next < MAX_SIGHTING_SLOTS;
       ship = NextTaskForceShip(iterator, id, ship)) {
    if (gShips[ship].baseId != id && gShips[ship].taskForceId != id) continue;
    // The chance of noticing a ship is estShipCount in 20, so a count of 5 records about a quarter
    // of the ships. A stale count here would skew the whole list.
    if (fog && RollRandom(20) >= location.estShipCount) continue;
    int16_t type = GetShipType(ship);
    // The fog tests compare the ship with the one recorded before it. For a type unlike the
    // previous one at detection level 4, the first test passes for a half times ten fifteenths, a
    // third of such ships; from level 14 up it cannot pass. How many draws are spent depends on
    // where each condition stops.
    if (!fog) {
      location.estShipTypes[next] = type;
    } else if (RollRandom(100) < 50 && RollRandom(15) > location.peakDetectionLevel && type != previous) {
      // Half of the mistakes use the confusion table and half repeat the previous ship's type. The
      // first ship has no previous type and goes to the table.
      type = RollRandom(100) < 50 || previous < 1 ? MisidentifyShipType(type) : previous;
      location.estShipTypes[next] = type;
    } else if (RollRandom(100) < 90 && RollRandom(30) > location.peakDetectionLevel && type == previous &&
               next > 0) {
      location.estShipTypes[next] = location.estShipTypes[next - 1];
      type = location.estShipTypes[next];
    }
    previous = type;
    ++next;
  }
}

void UpdateUnitIntelEstimate(int16_t id) {
  if (id < 1 || id >= MAX_LOCATIONS) return;
  Location& location = gLocations[id];
  const bool fog = FogOfWar();
  // Cleared first because the slot loop at the end adds to its totals, and because rows that are
  // neither base nor task force get no ship count below.
  location.estShipCount = 0;
  location.estFighters = location.estBombers = location.estAuxiliary = 0;
  location.estInfantry = location.estGuns = location.estArmour = 0;

  const bool base = IsBase(id);
  if (base) EstimateUnitElements(id);
  if (base || id >= FIRST_TF_ID) {
    if (!fog) {
      location.estShipCount = location.shipCount;
    } else {
      // The roll can overshoot: five ships adding 2 each give 10. The loop after it lifts a low
      // roll to the detection level, but not past the true count or 19; level 6 with 12 ships and
      // a roll of 3 gives 6.
      int32_t sighted = 0;
      for (int32_t k = 0; k < location.shipCount; ++k) {
        if (Sighted(location) && sighted < 9) sighted += RollRandom(3);
      }
      while (sighted < location.peakDetectionLevel && sighted < location.shipCount && sighted < 19) ++sighted;
      location.estShipCount = static_cast<int16_t>(sighted);
    }
    EstimateTaskForceShips(id);
  }
  if (base) {
    EstimateDamage(location, location.sDamage, location.estAirfieldDamage);
    EstimateDamage(location, location.pDamage, location.estPortDamage);
    int32_t trueCounts[3] = {0, 0, 0};  // fighters, bombers, auxiliary
    for (size_t entry = 0; entry < PLANE_CLASS.size(); ++entry) {
      // The last entry of PLANE_CLASS stands for longRangeBombers, so it must not be used as an
      // index into planesByKind.
      const int32_t planes = entry < 14 ? location.planesByKind[entry] : location.longRangeBombers;
      const int32_t planeClass = PLANE_CLASS[entry];
      trueCounts[planeClass == 1 ? 0 : planeClass == 2 ? 1 : 2] += planes;
    }
    int16_t* estimates[3] = {&location.estFighters, &location.estBombers, &location.estAuxiliary};
    for (int c = 0; c < 3; ++c) {
      *estimates[c] = static_cast<int16_t>(fog ? RollUpEstimate(location, trueCounts[c]) : trueCounts[c]);
    }
    // A base leaves with its infantry, armour and gun totals at zero; its devices were estimated
    // slot by slot above.
    return;
  }
  for (int32_t slot = 0; slot < TOE_SLOTS; ++slot) {
    // Ready and disabled devices count alike, and under fog each one gets its own look.
    const int32_t n = location.deviceCounts[slot] + location.disabledCounts[slot];
    int16_t* estimate = nullptr;
    switch (ElementClassOf(location.devices[slot])) {
      case INFANTRY: estimate = &location.estInfantry; break;
      case ARMOUR: estimate = &location.estArmour; break;
      case GUNS: estimate = &location.estGuns; break;
    }
    *estimate = static_cast<int16_t>(*estimate + (fog ? RollUpEstimate(location, n) : n));
  }
}
