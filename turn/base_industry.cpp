/*
 * Daily production fills two kinds of store: stocks held at a base (supply, fuel, oil, resource)
 * and national pools kept per device and side in the campaign state. ProduceNationalPools first
 * adds the scheduled output, then trims surplus Japanese airframes, and only then walks the bases,
 * so planes built in factories that day are not trimmed until the next run. Heavy industry links
 * the slots: some add it to the shared pool and later ones draw on it in the same pass, so
 * visiting order matters. A side whose industry is off runs no slots and only has its ship repair
 * points topped up. The remaining functions retool slots, enlarge them and buy devices from the
 * same pools.
 */
#include "turn/base_industry.h"

#include <algorithm>

#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/device.h"
#include "world/device_codes.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/record_ids.h"
#include "world/world_queries.h"

namespace {

constexpr int16_t SCRAP_BASE = 344;
constexpr int32_t HEAVY_COST_PER_UNIT = 18;

// Returns a reference, so callers change the pool in place. Nothing is checked here: device and
// side must be valid before the call.
int32_t& Pool(int32_t device, int16_t side) { return gCampaignState.devicePool[device][side]; }
int32_t& Spent(int32_t device, int16_t side) { return gCampaignState.poolSpent[device][side]; }

bool IsSide(int32_t side) { return side == SIDE_JAPANESE || side == SIDE_ALLIED; }

bool IsComputerSide(int16_t side) { return gComputerSide == AI_PLAYS_BOTH || side == gComputerSide; }

// The month itself counts as reached; the day plays no part.
bool IsDateReached(int32_t year, int32_t month) {
  const CampaignState& cs = gCampaignState;
  return cs.year > year || (cs.year == year && cs.month >= month);
}

bool IsSlot(int16_t base, int32_t slot) { return IsBaseId(base) && slot >= 0 && slot < TOE_SLOTS; }

// The two lists do not overlap, so a scheduled device fills the pool of one side only. Any side
// other than the Japanese gets the second list.
bool IsScheduledForSide(int32_t device, int16_t side) {
  if (side == SIDE_JAPANESE) return device == 131 || device == 132 || (device >= 257 && device <= 312);
  return device == 137 || device == 138 || device == 213 || (device >= 314 && device <= 516);
}

// Adds to a base stock only while the stock is small, except for the home nations.
void AddCapped(int32_t& stock, int32_t value, uint8_t nationality) {
  // With a value of 30 the stock grows only while it is below 3000. Nationalities 1 and 2 have no
  // such limit.
  if (nationality == 1 || nationality == 2 || stock < 100 * static_cast<int64_t>(value)) stock += value;
}

int32_t ScaleByComputerDifficulty(int32_t points, int16_t side) {
  if (!IsComputerSide(side)) return points;
  // Integer division drops the fraction: 55 points become 60 at difficulty 2 and 66 at difficulty
  // 3.
  if (gDifficulty == 2) return points * 11 / 10;
  if (gDifficulty == 3) return points * 12 / 10;
  return points;
}

// Heavy industry turned into units of a device, at 18 points a unit.
void BuildFromHeavyIndustry(int32_t device, int32_t points, int16_t side) {
  if (!IsDeviceAvailable(static_cast<int16_t>(device))) return;
  if (Pool(DEVICE_HEAVY_INDUSTRY, side) < HEAVY_COST_PER_UNIT * static_cast<int64_t>(points)) return;
  // Thirty points make one unit on average, with the roll deciding the remainder: 45 points make 2
  // on a roll of 15 or more, otherwise 1. The pool must hold 18 for each point, here 810, but only
  // 18 per unit made is taken.
  const int32_t made = (RollRandomOneTo(30) + points) / 30;
  Pool(device, side) += made;
  Pool(DEVICE_HEAVY_INDUSTRY, side) -= HEAVY_COST_PER_UNIT * made;
  Spent(DEVICE_HEAVY_INDUSTRY, side) += HEAVY_COST_PER_UNIT * made;
}

// Shipyards and arms factories draw a fixed share of heavy industry per point; when
// the pool is short they fall back on the general rule.
void BuildFromFixedShare(int32_t device, int32_t points, int32_t share, int16_t side) {
  // Forty shipyard points at share 3 cost 120 heavy industry and add 40 to the device's pool, with
  // no roll.
  const int32_t cost = share * points;
  if (Pool(DEVICE_HEAVY_INDUSTRY, side) >= cost) {
    Pool(device, side) += points;
    Pool(DEVICE_HEAVY_INDUSTRY, side) -= cost;
    Spent(DEVICE_HEAVY_INDUSTRY, side) += cost;
    return;
  }
  BuildFromHeavyIndustry(device, points, side);
}

// Research brings a Japanese type's service date one month nearer.
void AdvanceResearch(AircraftType& type, int32_t made) {
  // The gain is 1 to 3 per call: fewer than 10 planes' worth of work gives 1, and a roll of 20 or
  // more gives 3.
  const int32_t gain = std::min(3, RollRandomOneTo(made) / 10 + 1);
  int32_t progress = type.researchProgress + gain;
  if (progress >= 100) {
    // The excess carries over: 99 + 3 leaves 2 and moves the date one month. From January it moves
    // to December of the year before.
    progress -= 100;
    if (type.availableMonth <= 1) {
      type.availableMonth = 12;
      if (type.availableYear > 0) --type.availableYear;
    } else {
      --type.availableMonth;
    }
  }
  type.researchProgress = static_cast<uint8_t>(progress);
}

void RunAircraftFactory(int32_t device, int32_t points, int32_t disabled, int16_t side) {
  const int32_t typeId = device - AIRCRAFT_FACTORY_BASE;
  if (!IsAircraftTypeId(typeId)) return;
  const bool japaneseType = typeId < FIRST_ALLIED_AIRCRAFT_TYPE;
  // A factory set to a type of the other nation makes nothing, as after a base changes hands.
  if (japaneseType != (side == SIDE_JAPANESE)) return;
  AircraftType& type = gAircraftTypes[typeId];
  const int32_t made = (RollRandomOneTo(30) + points) / 30;
  const int32_t engines = made * type.enginesPerPlane();
  const int32_t heavyCost = HEAVY_COST_PER_UNIT * engines;
  const bool available = IsAircraftTypeAvailable(static_cast<int16_t>(typeId));
  bool built = false;
  if (made > 0 && available) {
    const int32_t engine = type.engineDevice();
    if (engine < 1) {
      // A type with no engine device skips the engine and heavy industry checks. Otherwise both
      // must be covered in full: 2 planes with 2 engines each need 4 engines and 72 heavy
      // industry, or none are built.
      built = true;
    } else if (IsDeviceId(engine) && Pool(engine, side) >= engines && Pool(DEVICE_HEAVY_INDUSTRY, side) >= heavyCost) {
      Pool(engine, side) -= engines;
      built = true;
    }
    if (built) {
      gCampaignState.aircraftPool[typeId][side] += made;
      Pool(DEVICE_HEAVY_INDUSTRY, side) -= heavyCost;
      Spent(DEVICE_HEAVY_INDUSTRY, side) += heavyCost;
    }
  }
  // Only a Japanese line with no disabled points, set to a type not yet in service, does research.
  if (!built && disabled == 0 && made > 0 && japaneseType && !available) AdvanceResearch(type, made);
}

void RunIndustrySlot(Location& base, int16_t baseId, int slot, int16_t side) {
  const int32_t device = base.devices[slot];
  int32_t points = base.deviceCounts[slot];
  const int32_t disabled = base.disabledCounts[slot];
  const uint8_t nationality = base.nationality;
  const bool enemyHere = (device == DEVICE_OIL_CENTRE || device == DEVICE_RESOURCE_CENTRE) && IsEnemyInHex(baseId);

  if (device == DEVICE_RESOURCE_CENTRE && !enemyHere) {
    points = ScaleByComputerDifficulty(points, side);
    AddCapped(base.supply, points, nationality);
    // Forty points yield 40 supply and 50 resource. Each stock is measured against its own amount,
    // so they stop growing at different levels.
    AddCapped(base.resource, points * 5 / 4, nationality);
  } else if (device == DEVICE_OIL_CENTRE && !enemyHere) {
    points = ScaleByComputerDifficulty(points, side);
    // Fuel is stocked only where there is a port; the oil comes in either way, at six per point.
    if (base.port > 0) AddCapped(base.fuel, points, nationality);
    AddCapped(base.oil, 6 * points, nationality);
  } else if (device == DEVICE_HEAVY_INDUSTRY) {
    // Requests add up over the slots, for twice the day's need, and are recorded even if the slot
    // cannot run.
    base.oilRequested += 2 * points;
    base.resourcesRequested += 2 * points;
    // All or nothing: 30 points use 30 resource and 30 oil and give 30 each of heavy industry and
    // supply, plus 30 fuel at a port.
    if (base.resource >= points && base.oil >= points) {
      base.resource -= points;
      base.oil -= points;
      Pool(DEVICE_HEAVY_INDUSTRY, side) += points;
      base.supply += points;
      if (base.port > 0) base.fuel += points;
    }
  } else if (device == DEVICE_MANPOWER) {
    base.resourcesRequested += 20 * points;
    // Ten points cost 100 resource and give 50 manpower. The base's own stock pays first, then the
    // national pool, which must cover the whole cost alone; only the pool's payment is entered as
    // spent.
    const int32_t cost = 10 * points;
    bool paid = true;
    if (base.resource >= cost) {
      base.resource -= cost;
    } else if (Pool(DEVICE_RESOURCE_CENTRE, side) >= cost) {
      Pool(DEVICE_RESOURCE_CENTRE, side) -= cost;
      Spent(DEVICE_RESOURCE_CENTRE, side) += cost;
    } else {
      paid = false;
    }
    if (paid) Pool(DEVICE_MANPOWER, side) += cost / 2;
  } else if (device == DEVICE_NAVAL_SHIPYARD || device == DEVICE_MERCHANT_SHIPYARD) {
    BuildFromFixedShare(device, points, 3, side);
  } else if (device == DEVICE_ARMAMENT || device == DEVICE_VEHICLES) {
    BuildFromFixedShare(device, points, 6, side);
  } else if (device >= 1 && device < MAX_DEVICES) {
    BuildFromHeavyIndustry(device, points, side);
  } else if (device > AIRCRAFT_FACTORY_BASE) {
    RunAircraftFactory(device, points, disabled, side);
  }
}

// The group flies the type, or a type one or two upgrades short of it.
bool FliesTowardType(const AirGroup& group, int32_t typeId) {
  int32_t current = group.aircraftType;
  // Three steps cover the type itself and two upgrades, and also end the walk if upgrades form a
  // circle.
  for (int step = 0; step < 3 && IsAircraftTypeId(current); ++step) {
    if (current == typeId) return true;
    current = gAircraftTypes[current].upgrade;
  }
  return false;
}

}  // namespace

bool IsDeviceAvailable(int16_t device) {
  if (!IsDeviceId(device)) return false;
  return IsDateReached(gDevices[device].availableYear, gDevices[device].availableMonth);
}

bool IsAircraftTypeAvailable(int16_t aircraftType) {
  if (!IsAircraftTypeId(aircraftType)) return false;
  const AircraftType& type = gAircraftTypes[aircraftType];
  return IsDateReached(type.availableYear, type.availableMonth);
}

void ProduceAircraftPools() {
  for (int16_t t = 1; t < MAX_AIRCRAFT_TYPES; ++t) {
    const int32_t rate = gAircraftTypes[t].productionRate;
    if (rate <= 0) continue;
    int32_t& counter = gCampaignState.aircraftPool[t][t < FIRST_ALLIED_AIRCRAFT_TYPE ? SIDE_JAPANESE : SIDE_ALLIED];
    // At rate 45 the pool grows while below 320, by 2 on a roll of 15 or more and otherwise by 1.
    if (counter < 6 * rate + 50 && IsAircraftTypeAvailable(t)) counter += (RollRandom(30) + rate) / 30;
  }
}

void ProduceDevicePools() {
  const bool japaneseScheduled = gCampaignState.industryOn[SIDE_JAPANESE] == 0;
  for (int16_t d = 1; d < MAX_DEVICES; ++d) {
    const int32_t rate = gDevices[d].productionRate;
    if (d >= 250 && d <= 254) {
      // Devices 250 to 254 have neither ceiling nor date check, and one roll serves both sides.
      const int32_t made = (RollRandom(30) + rate) / 30;
      Pool(d, SIDE_ALLIED) += made;
      if (japaneseScheduled) Pool(d, SIDE_JAPANESE) += made;
      continue;
    }
    if (rate <= 0) continue;
    for (int16_t side : {SIDE_JAPANESE, SIDE_ALLIED}) {
      if (!IsScheduledForSide(d, side)) continue;
      // Unlike the aircraft pools, this one is filled to its ceiling in a single call: 740 at rate
      // 40.
      int32_t& counter = Pool(d, side);
      while (counter < 6 * rate + 500 && IsDeviceAvailable(d)) counter += (RollRandom(30) + rate) / 30;
    }
  }
}

void TrimAircraftPools() {
  if (gCampaignState.industryOn[SIDE_JAPANESE] != 1) return;
  for (int16_t t = 1; t < FIRST_ALLIED_AIRCRAFT_TYPE; ++t) {
    int32_t& counter = gCampaignState.aircraftPool[t][SIDE_JAPANESE];
    if (counter <= 99) continue;
    int64_t cap = 0;
    for (int16_t g = 1; g < MAX_AIR_GROUPS; ++g) {
      const AirGroup& group = gAirGroups[g];
      if (FliesTowardType(group, t)) cap += group.maxPlanesOverride;
    }
    // Groups with 27 and 36 planes allow 630 airframes. A pool of 700 then loses 70, which return
    // 140 resource for a type with two engines. If no group flies toward the type the cap is 0,
    // and a pool above 99 is emptied.
    cap *= 10;
    if (counter <= cap) continue;
    const int64_t excess = counter - cap;
    counter = static_cast<int32_t>(cap);
    // Surplus airframes go back to the home depot as scrap.
    gLocations[SCRAP_BASE].resource += static_cast<int32_t>(excess * gAircraftTypes[t].enginesPerPlane());
  }
}

void RunBaseIndustry(int16_t baseId) {
  if (!IsBaseId(baseId)) return;
  Location& base = gLocations[baseId];
  base.oilRequested = 0;
  base.resourcesRequested = 0;
  base.supply = std::max(base.supply, 0);
  base.resource = std::max(base.resource, 0);
  const int16_t side = base.side;
  // Must come before `industryOn` is read, because the side is its index. The resets above apply
  // to a base of any side.
  if (!IsSide(side)) return;

  if (gCampaignState.industryOn[side] == 0) {
    if (!IsLocationValid(baseId)) return;
    for (int slot = 0; slot < TOE_SLOTS; ++slot) {
      const int32_t ready = base.deviceCounts[slot];
      // An empty yard would never reach its mark and loop for ever.
      if (base.devices[slot] != DEVICE_REPAIR_YARD || ready <= 0) continue;
      while (base.shipRepairPoints < 4 * ready) base.shipRepairPoints += ready;
    }
    return;
  }
  if (!IsLocationValid(baseId)) return;
  for (int slot = 0; slot < TOE_SLOTS; ++slot) {
    // Slots run in order, so what an earlier one adds to a stock or pool is there for a later one.
    if (base.slotIdle[slot] == 1) continue;
    RunIndustrySlot(base, baseId, slot, side);
  }
}

void ProduceNationalPools() {
  ProduceAircraftPools();
  ProduceDevicePools();
  TrimAircraftPools();

  if (gDifficulty > 1 && gComputerSide == AI_PLAYS_JAPANESE) {
    // The computer's bonus applies only when it plays the Japanese alone, not both sides. Above
    // difficulty 2 it doubles, for example to 4000 manpower.
    const int32_t c = gDifficulty == 2 ? 1 : 2;
    Pool(DEVICE_MANPOWER, SIDE_JAPANESE) += 2000 * c;
    for (int16_t id : {344, 432, 421, 384, 372}) gLocations[id].supply += 500 * c;
    for (int16_t id : {384, 356}) gLocations[id].oil += 500 * c;
    for (int16_t id : {764, 413}) gLocations[id].supply += 200 * c;
  }

  // The order alternates so that no base always comes first to the shared pools.
  if (gCampaignState.turn % 2 != 0) {
    for (int16_t id = FIRST_BASE_ID; id < FIRST_UNIT_ID; ++id) RunBaseIndustry(id);
  } else {
    for (int16_t id = FIRST_UNIT_ID - 1; id >= FIRST_BASE_ID; --id) RunBaseIndustry(id);
  }
}

bool CanChangeProduction(int16_t base, int32_t slot, int16_t item) {
  if (!IsSlot(base, slot)) return false;
  const int16_t old = gLocations[base].devices[slot];
  // Aircraft items and device items do not replace each other, since numbers above
  // AIRCRAFT_FACTORY_BASE stand for an aircraft type plus that base.
  if (old > AIRCRAFT_FACTORY_BASE && item < AIRCRAFT_FACTORY_BASE) return false;
  if (old < AIRCRAFT_FACTORY_BASE && item > AIRCRAFT_FACTORY_BASE) return false;
  auto isEngine = [](int16_t d) { return d >= FIRST_ENGINE_DEVICE && d <= LAST_ENGINE_DEVICE; };
  // The group rules bind the old item only: an engine line must stay with engines, but an ordinary
  // device line may turn to them.
  if (isEngine(old) && !isEngine(item)) return false;
  auto isArms = [](int16_t d) { return d == DEVICE_ARMAMENT || d == DEVICE_VEHICLES; };
  if (isArms(old) && !isArms(item)) return false;
  auto isYard = [](int16_t d) { return d == DEVICE_NAVAL_SHIPYARD || d == DEVICE_MERCHANT_SHIPYARD; };
  if (isYard(old) && !isYard(item)) return false;
  auto isFixed = [](int16_t d) {
    return d == DEVICE_OIL_CENTRE || d == DEVICE_RESOURCE_CENTRE || d == DEVICE_MANPOWER;
  };
  if (isFixed(old) || old == DEVICE_REPAIR_YARD) return false;
  return !isFixed(item);
}

// The change is made without asking CanChangeProduction, so the caller has to. Every point kept
// ends up disabled, and the slot has no ready points until they are restored.
void SetProductionItem(int16_t base, int32_t slot, int16_t item) {
  if (!IsSlot(base, slot)) return;
  Location& row = gLocations[base];
  const int16_t old = row.devices[slot];
  const int32_t ready = row.deviceCounts[slot];
  const int32_t disabled = row.disabledCounts[slot];
  row.devices[slot] = item;
  row.deviceCounts[slot] = 0;
  // The points are held within the 16-bit count instead of wrapping to a negative one.
  if (old <= AIRCRAFT_FACTORY_BASE) {
    row.disabledCounts[slot] = static_cast<int16_t>(std::min(ready + disabled, 32767));
    return;
  }
  // Retooling between aircraft keeps more of the line the closer the two designs are.
  const AircraftType* oldType = FindAircraftType(old - AIRCRAFT_FACTORY_BASE);
  const AircraftType* newType = FindAircraftType(item - AIRCRAFT_FACTORY_BASE);
  const int32_t oldFactor = oldType ? oldType->durability / 2 : 0;
  const int32_t newFactor = newType ? newType->durability / 2 : 0;
  // A much sturdier new design can take the share below zero: none are kept then.
  const int32_t kept = (ready + disabled) * (70 - newFactor + oldFactor) / 100;
  row.disabledCounts[slot] = static_cast<int16_t>(std::clamp(kept, 0, 32767));
}

bool CanRunProductionSlot(int16_t base, int32_t slot) {
  if (!IsSlot(base, slot)) return false;
  const Location& row = gLocations[base];
  if (row.side != SIDE_JAPANESE) return false;
  const int16_t device = row.devices[slot];
  if (device >= 517 && device <= DEVICE_MANPOWER) return false;
  const int64_t total = row.deviceCounts[slot] + row.disabledCounts[slot];
  // Forty points in the slot need 400 heavy industry, 400 manpower and 4000 supply. The whole
  // total counts here, while RunProductionSlot pays for 100 at most.
  return Pool(DEVICE_HEAVY_INDUSTRY, SIDE_JAPANESE) >= 10 * total &&
         Pool(DEVICE_MANPOWER, SIDE_JAPANESE) >= 10 * total && row.supply >= 100 * total;
}

void RunProductionSlot(int16_t base, int32_t slot) {
  if (!IsSlot(base, slot)) return;
  Location& row = gLocations[base];
  if (!IsSide(row.side)) return;
  // The slot doubles, by no more than 100 points: 30 ready and 10 disabled gain 40 disabled. The
  // cost is not checked, so CanRunProductionSlot must be asked first or the pools and supply can
  // go negative.
  const int32_t total = std::min(row.deviceCounts[slot] + row.disabledCounts[slot], 100);
  // New points start disabled: they still have to be worked up (held within the
  // 16-bit count rather than wrapping).
  row.disabledCounts[slot] = static_cast<int16_t>(std::min(row.disabledCounts[slot] + total, 32767));
  Pool(DEVICE_HEAVY_INDUSTRY, row.side) -= 10 * total;
  Pool(DEVICE_MANPOWER, row.side) -= 10 * total;
  Spent(DEVICE_HEAVY_INDUSTRY, row.side) += 10 * total;
  Spent(DEVICE_MANPOWER, row.side) += 10 * total;
  row.supply -= 100 * total;
}

// A purchase that is not allowed or not affordable returns silently and changes nothing, so the
// caller sees the result only in the pools.
void BuyDeviceUnits(int16_t device, int32_t count, int16_t side) {
  if (!IsDeviceId(device) || !IsSide(side) || count < 1) return;
  if (gCampaignState.industryOn[side] == 0 && device >= 257) return;
  if (side == SIDE_ALLIED) return;
  const Device& row = gDevices[device];
  if (row.loadCost > 900) return;
  const int64_t cost = static_cast<int64_t>(row.loadCost) * count;
  int32_t& armament = Pool(DEVICE_ARMAMENT, side);
  int32_t& vehicles = Pool(DEVICE_VEHICLES, side);
  int32_t& manpower = Pool(DEVICE_MANPOWER, side);
  // The narrowing loses nothing, because each branch first compares the amount with a 32-bit pool.
  // Both pools are tested before either pays, so no purchase is half paid.
  auto pay = [side](int16_t pool, int64_t amount) {
    Pool(pool, side) -= static_cast<int32_t>(amount);
    Spent(pool, side) += static_cast<int32_t>(amount);
  };

  const int16_t type = row.type;
  if (type == DEVICE_TYPE_SEARCH_RADAR || type == DEVICE_TYPE_AA_GUN || type == DEVICE_TYPE_DP_GUN ||
      type == DEVICE_TYPE_NAVAL_GUN || type == DEVICE_TYPE_ARMY_WEAPON) {
    if (armament < cost || manpower < cost) return;
    pay(DEVICE_ARMAMENT, cost);
    pay(DEVICE_MANPOWER, cost);
  } else if (type == DEVICE_TYPE_AFV || type == DEVICE_TYPE_VEHICLE) {
    if (vehicles < cost || manpower < cost) return;
    pay(DEVICE_VEHICLES, cost);
    pay(DEVICE_MANPOWER, cost);
  } else if (device == 251 || device == 254) {
    if (manpower < cost) return;
    pay(DEVICE_MANPOWER, cost);
  } else if (type == DEVICE_TYPE_SQUAD || type == DEVICE_TYPE_ENGINEER) {
    // Troops cost the full load in manpower but only one armament each: 10 squads of load cost 12
    // take 120 manpower and 10 armament.
    if (manpower < cost || armament < count) return;
    pay(DEVICE_MANPOWER, cost);
    pay(DEVICE_ARMAMENT, count);
  } else {
    return;
  }
  Pool(device, side) += count;
}
