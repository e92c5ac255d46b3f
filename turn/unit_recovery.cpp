/*
 * Changes the condition and stores of headquarters, ground units and bases in place, directly in
 * their gLocations rows. Recovery turns supply and support into two percentages, which then drive
 * fatigue, morale, repairs and the day's supply use; what is left over moves to the base or to
 * friends in the hex. That transfer takes effect at once, so a unit with a higher id can already
 * recover on supply passed on by a lower one. Wear works on the same fatigue, morale and element
 * counts and is meant to follow recovery. Most outcomes are dice draws, so moving or adding a draw
 * shifts the results after it.
 */
#include "turn/unit_recovery.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "world/base_queries.h"
#include "world/campaign_state.h"
#include "world/combat_support.h"
#include "world/command_range.h"
#include "world/device_codes.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/headquarters.h"
#include "world/hex_occupancy.h"
#include "world/id_buckets.h"
#include "world/location_queries.h"
#include "world/loss_points.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

// A device with this loadCost is skipped by WearUnit, so it neither breaks down nor is lost there.
constexpr int16_t NOT_FOR_WEAR = 9999;
// Used as the range of the repair draws, so the harsh value halves the odds; the mild value also
// doubles fatigue recovery in RecoverUnit.
constexpr int32_t MILD_CLIMATE = 100;
constexpr int32_t HARSH_CLIMATE = 200;
// Units this far from their headquarters stay half as disrupted as they are tired.
constexpr int16_t OUT_OF_TOUCH_DISTANCE = 16;

// Falls back to leader record 0 for a bad location or leader id, so callers can use the reference
// without a check.
const Leader& LeaderOf(int16_t location) {
  int16_t leader = IsLocationRow(location) ? gLocations[location].leader : 0;
  return gLeaders[IsLeaderId(leader) ? leader : 0];
}

// Rows of these types are left out of the disruption step in RecoverUnit.
bool IsBaseType(int16_t type) {
  return type == LOC_TYPE_BEACH || type == LOC_TYPE_BASE || type == LOC_TYPE_PRIMARY_AIRFIELD ||
         type == LOC_TYPE_SECONDARY_AIRFIELD;
}

// Malaria, or the cold of a winter, halves the recovery of the units at a base.
int32_t ClimateDivisor(int16_t base) {
  const Location& row = gLocations[base];
  // Cold takes precedence over malaria: a base in both zones is harsh only while its hex has
  // winter.
  bool cold = IsBaseInColdZone(row.x, row.y, base);
  if (IsBaseInMalariaZone(row.x, row.y, base) && !cold) return HARSH_CLIMATE;
  if (cold && (IsNorthernWinterHex(row.x, row.y) || IsSouthernWinterHex(row.x, row.y))) {
    return HARSH_CLIMATE;
  }
  return MILD_CLIMATE;
}

// The 64-bit product cannot overflow for 32-bit inputs. Results stop at 100 but have no lower
// bound: 300 of 400 gives 75, -50 of 200 gives -25. The caller must pass a whole that is not zero.
int32_t Percent(int64_t part, int64_t whole) {
  return static_cast<int32_t>(std::min<int64_t>(100, part * 100 / whole));
}

// One step of a unit's recovery, with its own draws in the order the day takes them.
void RecoverUnit(int16_t id, const HexOccupancy& occupancy) {
  Location& unit = gLocations[id];
  const Leader& leader = LeaderOf(id);
  // A hex base that names no base (none is -1) counts as the empty row 0, not an index.
  int16_t base = IsBaseId(unit.hexBase) ? unit.hexBase : 0;
  int32_t climate = ClimateDivisor(base);

  int64_t supply = unit.supply;
  if (RollRandom(100) < leader.admin) supply = supply * 5 / 4;
  int64_t need = unit.suppliesRequired;
  // The leader's bonus can only fill a gap, not exceed the need: 900 of 1000 becomes 1125, is cut
  // to 1000 and gives ratio 100. Capping comes before the need is raised to 1, so a unit that
  // needs nothing ends with ratio 0.
  supply = std::min(supply, need);
  if (need < 1) need = 1;
  // A unit in debt has a negative ratio: it recovers, and raises its demand, the less for it.
  int32_t supplyRatio = Percent(supply, need);

  // At a base the support is judged for the base as a whole, so the units there share one pair of
  // figures; a unit without one is judged on its own.
  const Location& supportPlace = gLocations[base > 0 ? base : id];
  int64_t support = supportPlace.support;
  int64_t required = supportPlace.supportRequired;
  int16_t commander = FindNearestCommandOrCorpsHq(id);
  // A nearby command can add a quarter to support; without one the top headquarters can add a
  // tenth, at half the chance for the same admin skill.
  if (commander > 0) {
    if (RollRandom(100) < LeaderOf(commander).admin) support = static_cast<int64_t>(support * 1.25);
  } else if (RollRandom(200) < LeaderOf(FindTopHeadquarters(id)).admin) {
    support = static_cast<int64_t>(support * 1.1);
  }
  support = std::min(support, required);
  // Where no support is required the ratio becomes 100, unlike supply, where no need gives 0.
  if (required < 1) {
    support = 1;
    required = 1;
  }
  int32_t supportRatio = Percent(support, required);

  RaiseSupplyDemandFactor(id, supplyRatio + supportRatio);

  int32_t recovery = 0;
  // Two points when the combined ratios pass, otherwise one if any of four separate draws passes.
  // The chain stops at the first success, so the number of draws varies. Mild climate then turns
  // 0, 1, 2 into 0, 2, 4.
  if (RollRandom(200) < supplyRatio + supportRatio) {
    recovery = 2;
  } else if (RollRandom(100) < supplyRatio || RollRandom(100) < supportRatio ||
             RollRandom(100) < unit.fatigue || RollRandom(100) < unit.morale) {
    recovery = 1;
  }
  if (climate == MILD_CLIMATE) recovery *= 2;

  if (base > 0) {
    const Location& hexBase = gLocations[base];
    bool ownBase = hexBase.side == unit.side;
    // The two base bonuses exclude each other; the larger needs no draw and does not ask whether
    // the unit stands in the base's hex. With mild climate the most a unit can reach is 4 * 3 =
    // 12.
    if (ownBase && hexBase.airfieldTarget > 8) {
      recovery *= 3;
    } else if (ownBase && IsSameHex(base, id) && RollRandom(10) < hexBase.airfield + hexBase.port) {
      recovery *= 2;
    }
  }

  // Fresh draws on each call. A unit below 25 fatigue that escapes the first test falls through to
  // the second and can still lose one point there.
  auto poorlyLed = [&] { return RollRandom(100) > unit.morale && RollRandom(100) > leader.inspiration; };
  if (unit.fatigue < 25 && recovery > 1 && poorlyLed()) {
    recovery -= 2;
  } else if (unit.fatigue < 50 && recovery > 0 && poorlyLed()) {
    recovery -= 1;
  }

  // Poor supply adds a tenth to fatigue before recovery is taken off. Integer division leaves
  // values below 10 unchanged, and the limit of 75 keeps the result within the byte: 74 becomes
  // 81.
  if (RollRandomOneTo(20) > supplyRatio && unit.fatigue < 75) {
    unit.fatigue = static_cast<uint8_t>(unit.fatigue * 11 / 10);
  }
  unit.fatigue = static_cast<uint8_t>(std::max(0, unit.fatigue - recovery));

  if (!IsBaseType(unit.type)) {
    // This uses the capped supply amount, not the ratio, so large units shed disruption faster:
    // 800 supply eases 100 points, or 200 for the computer's side.
    int64_t eased = supply / 8;
    if (unit.side == gComputerSide) eased *= 2;
    int16_t& disruption = unit.disruption();
    disruption = static_cast<int16_t>(std::max<int64_t>(0, disruption - eased));
    // Fatigue sets a floor under disruption. At fatigue 60 a unit far from its headquarters is
    // held at 30 or more, others at 20 or more; a nearby unit at 25 stays at 25. Ids below
    // FIRST_UNIT_ID get only the lower floor.
    if (disruption < unit.fatigue / 2) {
      if (id >= FIRST_UNIT_ID && LocationDistance(id, unit.hq) >= OUT_OF_TOUCH_DISTANCE) {
        disruption = static_cast<int16_t>(unit.fatigue / 2);
      } else if (disruption < unit.fatigue / 3) {
        disruption = static_cast<int16_t>(unit.fatigue / 3);
      }
    }
  }

  // Only a rested, undisrupted unit gains morale, by one point at most, and the higher its morale
  // the rarer the gain.
  if (unit.fatigue < 20 && unit.disruption() < 1 && RollRandom(99) > unit.morale &&
      RollRandom(100) < supplyRatio && RollRandom(100) < supportRatio) {
    ++unit.morale;
  }

  // The divisor carries over from slot to slot, so each repair makes the next harder for the whole
  // unit and earlier slots have the better odds. With 10 disabled and ratio 75 in mild climate,
  // the supply draw passes below 85 of 100, then below 84 of 125.
  int32_t divisor = climate;
  for (int slot = 0; slot < TOE_SLOTS; ++slot) {
    if (unit.devices[slot] == 0) continue;
    int16_t& disabled = unit.disabledCounts[slot];
    while (disabled > 0 && RollRandom(divisor) < disabled + supplyRatio &&
           RollRandom(divisor) < disabled + supportRatio && RollRandom(100) < unit.experience) {
      --disabled;
      ++unit.deviceCounts[slot];
      divisor += 25;
    }
  }

  // About a thirtieth of the need at full supply, plus one: need 900 at ratio 100 uses 31 before
  // the difficulty scaling. A poorly supplied unit uses less.
  int32_t use = ScaleByDifficulty(static_cast<int16_t>(1 - unit.side),
                                  static_cast<int32_t>(need * supplyRatio / 3000 + 1));
  // Use stops at zero, and a unit already in debt is not charged further.
  if (unit.supply > use) {
    unit.supply -= use;
  } else if (unit.supply > 0) {
    unit.supply = 0;
  }
  // Comes after the day's use, so only supply truly left over is given away.
  TransferSurplusToBase(id, occupancy);
}

// True means one element breaks down or is lost. The first pair of draws favours a larger
// drawLimit; after that experience, morale and the leader's inspiration must all fail, and any one
// of them can save the element. Wear raises the range of those three draws.
bool BreakdownPasses(int32_t drawLimit, int32_t wear, const Location& unit, const Leader& leader) {
  int32_t pressure = RollRandom(drawLimit);
  if (RollRandom(150) >= pressure) return false;
  return RollRandom(wear + 150) > unit.experience && RollRandom(wear + 150) > unit.morale &&
         RollRandom(wear + 150) > leader.inspiration;
}

void WearUnit(int16_t id) {
  Location& unit = gLocations[id];
  const Leader& leader = LeaderOf(id);
  bool aboard = unit.carryingShip > 0;

  int32_t fatigue = unit.fatigue;
  // Tired units tire more slowly: 30 becomes 35, 40 becomes 43, or 44 aboard a ship.
  fatigue += fatigue < 33 ? 5 : (fatigue < 66 ? 3 : 1);
  if (aboard && fatigue < 50) ++fatigue;
  // Wear is taken before fatigue is capped and serves only as dice pressure; it may pass 100,
  // while fatigue is stored back in the row.
  int32_t wear = fatigue;
  fatigue = std::min(fatigue, 100);

  // Fatigue works twice here, raising the target and narrowing the range: 5 of 205 for a fresh
  // unit, 100 of 110 for one that reaches 100. With draws starting at 0, the first test cannot
  // pass at morale 0, which keeps the decrement from going below it.
  if (RollRandom(100) < unit.morale && RollRandom(std::max(0, 210 - wear)) < fatigue &&
      RollRandom(wear + 100) > leader.inspiration) {
    --unit.morale;
  }

  // Hunger tires a unit further, but fatigue stays within its 0..100 range.
  if (!aboard) {
    // The larger effect of hunger is on wear, which makes the breakdowns below likelier; it comes
    // after the morale test and does not affect it.
    if (unit.supply < 1) {
      fatigue = std::min(fatigue + 1, 100);
      wear += 100;
    } else if (unit.supply < unit.suppliesRequired / 2) {
      fatigue = std::min(fatigue + 1, 100);
      wear += 50;
    }
  }

  for (int slot = 0; slot < TOE_SLOTS; ++slot) {
    int16_t device = unit.devices[slot];
    if (!IsDeviceId(device)) continue;
    const Device& row = gDevices[device];
    if (row.type == DEVICE_TYPE_SEARCH_RADAR || row.loadCost == NOT_FOR_WEAR) continue;
    int16_t& ready = unit.deviceCounts[slot];
    int16_t& disabled = unit.disabledCounts[slot];
    while (true) {
      // Ready elements become disabled while they are at least as many; once the disabled
      // outnumber them, a disabled one is lost instead and a point is booked. From 3 ready and 2
      // disabled, successes give 2 and 3, then 2 and 2, then 1 and 3. The first failed draw ends
      // the slot.
      if (disabled <= ready && ready > 0) {
        if (!BreakdownPasses(ready + wear, wear, unit, leader)) break;
        --ready;
        ++disabled;
      } else if (disabled > ready) {
        if (!BreakdownPasses(disabled + wear, wear, unit, leader)) break;
        --disabled;
        AddSidePoints(id, 1);
      } else {
        break;
      }
      // Each success eases the unit a little, which damps long runs of losses and carries over to
      // later slots. Truncation makes the step at least one while the value is positive: fatigue
      // 50 becomes 49, wear 150 becomes 142.
      fatigue = static_cast<int32_t>(fatigue * 0.99);
      wear = static_cast<int32_t>(wear * 0.95);
    }
  }
  unit.fatigue = static_cast<uint8_t>(fatigue);
}

}  // namespace

void AdjustUnitElements() {
  for (int16_t id = FIRST_FREE_UNIT_ID; id < FIRST_TF_ID; ++id) {
    Location& unit = gLocations[id];
    // A template id beyond the table (the field is unsigned) names no template.
    if (unit.formation < 1 || !IsLocationRow(unit.formation)) continue;
    const Location& templ = gLocations[unit.formation];
    for (int slot = 0; slot < TOE_SLOTS; ++slot) {
      if (unit.devices[slot] == DEVICE_AVIATION_SUPPORT) continue;
      // The counts are read as unsigned, so a negative one looks very large and is trimmed as
      // well.
      int32_t held = static_cast<uint16_t>(unit.deviceCounts[slot]) +
                     static_cast<uint16_t>(unit.disabledCounts[slot]);
      int16_t full = templ.deviceCounts[slot];
      if (held > full) {
        // Ready and disabled each get half, rounded down: 12 held against a template count of 9
        // leaves 4 and 4. A slot exactly at the template count is untouched.
        unit.deviceCounts[slot] = static_cast<int16_t>(full / 2);
        unit.disabledCounts[slot] = static_cast<int16_t>(full / 2);
      }
    }
  }
}

void RecoverAndSupplyGroundUnits() {
  // Current throughout: recovery moves no row.
  const HexOccupancy occupancy;
  for (int16_t id = FIRST_HQ_ID; id < FIRST_TF_ID; ++id) {
    // Jumps over the bases, so headquarters and units are handled in one pass.
    if (id == FIRST_BASE_ID) id = FIRST_UNIT_ID;
    Location& unit = gLocations[id];
    // Stands before the arrival check, so carried units tire even when they are skipped for
    // recovery.
    if (unit.carryingShip > 0 && unit.fatigue < 50) ++unit.fatigue;
    if (unit.arrivalTurn >= 1 || !IsLocationValid(id)) continue;
    RecoverUnit(id, occupancy);
  }
}

void ApplyGroundUnitWear() {
  for (int16_t id = 1; id < FIRST_TF_ID; ++id) {
    const Location& unit = gLocations[id];
    if (unit.arrivalTurn >= 1 || !IsGroundUnitType(unit.type) || !IsLocationValid(id)) continue;
    WearUnit(id);
  }
}

void CalculateSpoilage() {
  ShowEventMessage(BANNER_LOCATION, 9, "CALCULATING SPOILAGE");
  for (int16_t id = FIRST_BASE_ID; id < FIRST_UNIT_ID; ++id) {
    Location& base = gLocations[id];
    int64_t size = base.port + base.airfield;
    if (base.arrivalTurn >= 1 || size >= 9) continue;
    // What the player's bases lose, the computer's lose a third of.
    int32_t rate = base.side == gComputerSide ? 1 : 3;
    // Size 3 keeps 10000 fuel and 32000 supply free of loss. With 30000 fuel the player's base
    // loses 20000 / 100 * 3 = 600. An excess below 100 divides to zero and costs nothing.
    int64_t fuelExcess = base.fuel - (size * size + 1) * 1000;
    if (fuelExcess > 0) base.fuel -= static_cast<int32_t>(fuelExcess / 100 * rate);
    int64_t supplyExcess = base.supply - 3000 * size * size - 5000;
    if (supplyExcess > 0) base.supply -= static_cast<int32_t>(supplyExcess / 100 * rate);
  }
}

void RaiseSupplyDemandFactor(int16_t unitId, int32_t ratioSum) {
  if (!IsLocationRow(unitId)) return;
  Location& unit = gLocations[unitId];
  int32_t factor = unit.supplyDemandFactor;
  // Growth is proportional, so a factor of 0 stays 0. Factor 5 with a sum of 150 gives 5 + 7 = 12,
  // held at 10; a negative sum lowers it, 4 with -50 becoming 2.
  factor += std::min(factor, 10) * ratioSum / 100;
  unit.supplyDemandFactor = static_cast<int16_t>(std::clamp(factor, 0, 10));
}

namespace {

// TransferSurplusToBase with the rows of the hex looked up in `occupancy`, or found by a
// scan of the table without one.
void TransferSurplusWith(int16_t locationId, const HexOccupancy* occupancy) {
  if (locationId < 1 || !IsLocationRow(locationId)) return;
  Location& place = gLocations[locationId];
  int32_t surplus = place.supply - place.suppliesRequired;
  if (surplus < 1) return;
  int16_t base = occupancy ? BaseAtLocationHex(locationId, *occupancy) : BaseAtLocationHex(locationId);
  // A friendly base takes the whole surplus, whatever its own stock. If the lookup returns the
  // location itself, the two lines cancel out.
  if (IsBaseId(base) && gLocations[base].side == place.side) {
    place.supply -= surplus;
    gLocations[base].supply += surplus;
    return;
  }
  const std::span<const int16_t> candidates =
      occupancy ? occupancy->SameHexAs(locationId) : IdSequence(1, FIRST_TF_ID);
  for (int16_t id : candidates) {
    if (surplus < 1) break;
    if (id == locationId) continue;
    Location& other = gLocations[id];
    // The hex is tested here because without an index the candidates are the whole table.
    if (other.side != place.side || !IsSameHex(id, locationId)) continue;
    int32_t shortfall = other.suppliesRequired - other.supply;
    if (shortfall <= 0) continue;
    // First come, first served: a surplus of 50 against shortfalls of 30 and 40 gives 30 and 20.
    // Anything not needed stays with the giver.
    int32_t given = std::min(shortfall, surplus);
    other.supply += given;
    place.supply -= given;
    surplus -= given;
  }
}

}  // namespace

void TransferSurplusToBase(int16_t locationId) { TransferSurplusWith(locationId, nullptr); }

void TransferSurplusToBase(int16_t locationId, const HexOccupancy& occupancy) {
  TransferSurplusWith(locationId, &occupancy);
}
