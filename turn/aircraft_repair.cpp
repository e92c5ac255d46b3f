/*
 * Repairs aircraft and looks after the people who fly them, through three separate entry points.
 * RepairBaseAircraft and RepairShipboardAircraft shift planes among ready, reserve and damaged,
 * the first against supply and aviation support, the second against air capacity and ship damage;
 * both go through MovePlanes, which adjusts the group's counters. RepairAircraft instead tends
 * commanders, morale and pilots group by group, then halves pilot fatigue. Each pass builds an
 * AirGroupIndex once and relies on groups staying where they are while it runs.
 */
#include "turn/aircraft_repair.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <vector>

#include "turn/air_group_split.h"
#include "turn/turn_codes.h"
#include "world/air_group.h"
#include "world/air_group_index.h"
#include "world/air_group_limits.h"
#include "world/air_group_lists.h"
#include "world/air_group_morale.h"
#include "world/campaign_state.h"
#include "world/dice.h"
#include "world/headquarters.h"
#include "world/id_buckets.h"
#include "world/index_checks.h"
#include "world/leader.h"
#include "world/leaders.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/pilot_experience.h"
#include "world/pilot_plane.h"
#include "world/pilot_tables.h"
#include "world/record_ids.h"
#include "world/roster_indexes.h"
#include "world/ship.h"
#include "world/ship_type_codes.h"
#include "world/task_force_services.h"
#include "world/world_queries.h"

namespace {

// A repair loop that stops finding work ends long before this; the bound only guards
// against counters that no longer match the planes.
constexpr int32_t MAX_REPAIR_PASSES = 1000;

bool HasArrived(const AirGroup& group) { return group.arrivalTurn < 1; }

uint8_t& CounterFor(AirGroup& group, uint8_t state) {
  static uint8_t none = 0;
  if (state == PLANE_READY) return group.readyCount;
  if (state == PLANE_REPAIRING) return group.damagedCount;
  if (state == PLANE_RESERVE) return group.reserveCount;
  none = 0;
  return none;
}

// Moves planes between states and keeps the group's counters with them.
int32_t MovePlanes(int16_t groupId, uint8_t from, uint8_t to, int32_t count) {
  const int32_t moved = ChangeAirGroupPlaneState(groupId, from, to, count);
  if (moved <= 0) return 0;
  AirGroup& group = gAirGroups[groupId];
  uint8_t& source = CounterFor(group, from);
  // The counters are bytes, so the arithmetic is done as int and held within 0-255 before the
  // cast: 2 less 5 gives 0, not 253.
  source = static_cast<uint8_t>(std::max(0, source - moved));
  uint8_t& target = CounterFor(group, to);
  target = static_cast<uint8_t>(std::min(255, target + moved));
  return moved;
}

// Planes leaving the group go back to the national pool of their type.
void ReturnToPool(const AirGroup& group, int32_t planes) {
  if (group.side != SIDE_JAPANESE && group.side != SIDE_ALLIED) return;
  if (!IsAircraftTypeId(group.aircraftType)) return;
  gCampaignState.aircraftPool[group.aircraftType][group.side] += planes;
}


bool IsTenderType(int16_t type) { return type == SHIP_CS || type == SHIP_AV || type == SHIP_AVD; }

// The ships whose class is of a tender type (seaplane carrier or tender), ascending: the
// only ships that service seaplanes.
std::vector<int16_t> ListTenders() {
  std::vector<int16_t> tenders;
  for (int16_t ship = 1; ship < MAX_SHIPS; ++ship) {
    const ShipClass* shipClass = FindShipClass(ship);
    if (shipClass != nullptr && IsTenderType(shipClass->type)) tenders.push_back(ship);
  }
  return tenders;
}

// Tenders in or at the base service seaplanes; the total never exceeds the seaplanes
// there. `tenders` lists the tenders (ships of other classes are passed over).
int32_t ShipboardAviationSupport(int16_t baseId, const AirGroupIndex& airGroups, std::span<const int16_t> tenders) {
  const int32_t seaplanes = CountSeaplanesAtLocation(baseId, airGroups);
  if (seaplanes < 1) return 0;
  const Location& base = gLocations[baseId];
  int32_t support = 0;
  for (int16_t ship : tenders) {
    const Ship& row = gShips[ship];
    const ShipClass* shipClass = FindShipClass(ship);
    if (shipClass == nullptr || ShipIdSide(ship) != base.side) continue;
    const bool atBase = row.baseId == baseId;
    const bool inHex = IsTaskForceId(row.taskForceId) && IsSameHex(row.taskForceId, baseId);
    if (!atBase && !inHex) continue;
    if (row.arrivalTurn >= 1 || row.fires >= 1 || row.flooding >= 1 || row.otherDamage >= 1 || row.damage >= 50) {
      continue;
    }
    if (!IsTenderType(shipClass->type)) continue;
    // A tender adds its capacity less the float planes aboard, plus a fixed bonus: a Japanese one
    // with capacity 12 and 3 float planes gives 12 - 3 + 10 = 19, which the final cap lowers to 8
    // if only 8 seaplanes are there.
    support += shipClass->capacity - CountFloatPlanesOnShip(ship, airGroups);
    if (base.side == SIDE_JAPANESE) {
      support += 10;
    } else {
      support += shipClass->durability > 12 ? 18 : 12;
    }
  }
  return std::min(support, seaplanes);
}

// The weight is the supply spent for each plane made ready, and its square is the first repair
// threshold: 1, 4 or 9. Loads of exactly 2000 and 4000 fall in the lower class.
int32_t BomberWeight(const AircraftType& type) {
  if (type.kind != KIND_LEVEL_BOMBER) return 1;
  if (type.maxLoad > 4000) return 3;
  if (type.maxLoad > 2000) return 2;
  return 1;
}

// Worked out once per base and shared by its groups. The percentages do not follow base.supply as
// repairs spend it, so the live supply is tested again before each plane is made ready.
struct BaseRepairTerms {
  int16_t base = 0;
  int16_t home = 0;
  int32_t supplyRatio = 0;    // S
  int32_t supportRatio = 0;   // A
  int32_t serviceFactor = 0;  // Sv
};

// Excess planes are ferried home when a route exists.
void SendExcessHome(int16_t id, const BaseRepairTerms& terms, int32_t maxPlanes) {
  // When the first case applies, all reserves leave and damaged planes stay for now. Otherwise
  // damaged planes may go: with a maximum of 12, no reserves and 20 damaged, min(20, 20 - 12 + 4)
  // = 12 leave and 8 remain.
  AirGroup& group = gAirGroups[id];
  if (group.reserveCount + group.damagedCount > maxPlanes && group.reserveCount > 0 &&
      HasFerryRoute(terms.base, terms.home, group.aircraftType)) {
    ReturnToPool(group, MovePlanes(id, PLANE_RESERVE, PLANE_FREE, group.reserveCount));
    return;
  }
  if (group.damagedCount > maxPlanes + 1 && HasFerryRoute(terms.base, terms.home, group.aircraftType)) {
    const int32_t leaving = std::min<int32_t>(group.damagedCount, group.damagedCount - maxPlanes + 4);
    const int32_t moved = MovePlanes(id, PLANE_REPAIRING, PLANE_FREE, leaving);
    if (id % 2 != 0) ReturnToPool(group, moved);
  }
}

void RepairGroupAtBase(int16_t id, const BaseRepairTerms& terms) {
  AirGroup& group = gAirGroups[id];
  Location& base = gLocations[terms.base];
  const AircraftType& type = gAircraftTypes[group.aircraftType];
  const int32_t weight = BomberWeight(type);
  int32_t threshold = std::min(weight * weight, 50);
  const int32_t maxPlanes = GetAirGroupMaxPlanes(id);
  const int32_t support = terms.supportRatio;
  const int32_t supply = terms.supplyRatio;

  SendExcessHome(id, terms, maxPlanes);

  // Wear: flying from a poorly supported field breaks planes.
  while (RollRandom(maxPlanes + 1) < group.readyCount && RollRandom(200) > support + supply) {
    // When nothing moved, readyCount has not changed, so the loop stops here and does not wait for
    // the dice to end it.
    if (MovePlanes(id, PLANE_READY, PLANE_REPAIRING, 1) == 0) break;
  }

  const bool worn = RollRandom(maxPlanes + 1) < group.readyCount && RollRandom(200) > support + supply;
  if (worn || group.readyCount > maxPlanes || base.supply < 1) {
    // One plane is tried in any case, then more until the ready count is no higher than the
    // support percentage: 20 ready at support 15 leave 15, while 20 ready at support 100 leave 19.
    do {
      if (MovePlanes(id, PLANE_READY, PLANE_RESERVE, 1) == 0) break;
    } while (group.readyCount > support);
  }

  int32_t chance = support;
  bool worked = true;
  for (int32_t pass = 0; worked && pass < MAX_REPAIR_PASSES; ++pass) {
    // Each repair lowers the chance of the next. A pass that starts with none left still
    // makes its draws but moves no plane; a well-found base would go on trying forever,
    // so that pass is the last.
    const bool lastPass = chance <= 0;
    worked = false;
    if (support == 100 && supply == 100 && group.damagedCount > 0 && group.readyCount < maxPlanes &&
        terms.serviceFactor > 90 && base.supply > weight) {
      // A base at full supply and support gets another pass even if this one repairs nothing, and
      // each such pass halves the threshold, which makes the repair rolls easier.
      worked = true;
      threshold /= 2;
    }
    if (group.readyCount < maxPlanes && RollRandom(100) < chance && RollRandom(100) < terms.serviceFactor &&
        base.supply > weight) {
      if (MovePlanes(id, PLANE_RESERVE, PLANE_READY, 1) > 0) {
        // The test above wants more supply than the weight, so the stock cannot reach 0 here. What
        // is spent is also added to suppliesRequired.
        base.supply -= weight;
        base.suppliesRequired += weight;
        worked = true;
      }
    }
    const bool canSplit = CanAirGroupSplit(id);
    // Up to three repairs in a pass: the first two are open only to a group that could be split
    // now, the third to any group.
    for (int repair = 0; repair < 3; ++repair) {
      if (repair < 2 && !canSplit) continue;
      if (group.readyCount >= maxPlanes) continue;
      if (RollRandom(100) >= chance || RollRandom(100) >= terms.serviceFactor || base.supply <= weight ||
          RollRandom(100) <= threshold) {
        continue;
      }
      if (MovePlanes(id, PLANE_REPAIRING, PLANE_READY, 1) == 0) continue;
      base.supply -= weight;
      base.suppliesRequired += weight;
      // At supply 100 the chance runs 100, 40, 16, 6, 2, 0 over successive repairs; at supply 50
      // the first step already gives 100 * 50 / 100 * 4 / 10 = 20. Integer division brings it to
      // 0, which makes the next pass the last.
      chance = (chance * supply / 100) * 4 / 10;
      threshold += 5;
      worked = true;
    }
    if (lastPass) break;
  }
}

// Gives the rank number from which a nationality's pilots are measured. From 23, a pilot must be
// above 23 to be picked as commander, counts as senior at 27, and is promoted no further than 25.
uint8_t BaseRank(uint8_t nationality) {
  switch (nationality) {
    case 1: return 0;
    case 2: return 10;
    case 4: return 23;
    case 5: case 6: case 10: case 11: case 12: case 13: return 32;
    default: return nationality >= 16 ? 32 : 43;
  }
}

const Leader* CommanderOf(const AirGroup& group) {
  if (!IsLeaderId(group.leader)) return nullptr;
  return &gLeaders[group.leader];
}

bool IsFitCommander(const AirGroup& group) {
  const Leader* leader = CommanderOf(group);
  if (leader == nullptr || leader->name[0] == '\0') return false;
  // A leader whose nationality is 0 or above 99 fits any group; from 1 to 99 it must match the
  // group's.
  return !(leader->nationality >= 1 && leader->nationality <= 99 && leader->nationality != group.nationality);
}

// Ratings run 0-99: a rating at the top still makes its growth draws, and stays there.
void GrowCommander(Leader& leader) {
  if (RollAbove(10, leader.inspiration + 1)) {
    if (RollBelow(1000, leader.skill + 1) && leader.inspiration < MAX_LEADER_RATING) ++leader.inspiration;
  } else if (RollAbove(10, leader.skill + 1)) {
    if (RollBelow(1000, leader.inspiration + 1) && leader.skill < MAX_LEADER_RATING) ++leader.skill;
  }
}

int32_t GroupDamage(const AirGroup& group) {
  // Locations above SHIP_ID_BASE stand for ships, the excess being the ship's id; lower ones are
  // rows of gLocations. A number that fits neither counts as undamaged.
  if (group.locationId > SHIP_ID_BASE) {
    const int32_t ship = group.locationId - SHIP_ID_BASE;
    return IsShipId(ship) ? gShips[ship].damage : 0;
  }
  return group.locationId >= 1 && group.locationId < MAX_LOCATIONS ? gLocations[group.locationId].sDamage : 0;
}

void UpdateMorale(int16_t id, int32_t inspiration, const AirGroupIndex& airGroups) {
  AirGroup& group = gAirGroups[id];
  // Average fatigue 30 and damage 10 make a loss of 10. If the roll against inspiration 60
  // succeeds, the loss is halved to 5 and inspiration doubled to 120, so the gain below is 6 and
  // not 3.
  int32_t loss = (GetAirGroupAvgFatigue(id) + GroupDamage(group)) / 4;
  if (RollRandom(100) < inspiration) {
    loss /= 2;
    inspiration *= 2;
  }
  LowerAirGroupMorale(id, loss);
  int32_t gain = inspiration / 20;
  if (RollBelow(40, inspiration + 1)) RaiseAirGroupMorale(id, gain);
  // Low morale recovers without a commander too, by a gain of at least 2, or 5 for a group at full
  // ready strength. The test against 35 reads the morale after the first raise, so a group lifted
  // clear of it is not raised twice.
  gain = std::max(gain, 2);
  if (group.readyCount >= GetAirGroupMaxPlanes(id, airGroups)) gain = std::max(gain, 5);
  if (group.morale < 50) RaiseAirGroupMorale(id, gain);
  if (group.morale < 35) RaiseAirGroupMorale(id, gain);
  if (group.mission == 0) {
    RaiseAirGroupMorale(id, 1);
    if (group.morale < 35) RaiseAirGroupMorale(id, 1);
  }
}

struct PilotPicks {
  int32_t commander = 0;  // highest rank above the bar
  int32_t promotion = 0;  // best record
  bool seniorFound = false;
};

PilotPicks TendPilots(int16_t id, uint8_t baseRank) {
  AirGroup& group = gAirGroups[id];
  int32_t pilots[AIR_GROUP_LIST_CAPACITY];
  const int32_t count = ListAirGroupPilots(id, pilots, AIR_GROUP_LIST_CAPACITY);
  std::sort(pilots, pilots + count);
  PilotPicks picks;
  int32_t bar = baseRank;
  int32_t bestRecord = -1;
  for (int32_t n = 0; n < count; ++n) {
    const int32_t pilotId = pilots[n];
    if (!IsPilotId(pilotId)) continue;
    Pilot& pilot = gPilot[pilotId];
    const Leader* commander = CommanderOf(group);
    if (pilot.fate != 1 && commander != nullptr && pilot.leader == group.leader &&
        std::strncmp(pilot.name, commander->name, sizeof commander->name) == 0) {
      // The commander himself is out of action: the group needs a new one.
      pilot.leader = 0;
      group.leader = 0;
      commander = nullptr;
    }
    if (pilot.fate == 2) {
      // Each call heals one step. A pilot at wound 1 becomes fit in this call, but can learn or be
      // picked only from the next one on.
      if (pilot.wound > 0) --pilot.wound;
      if (pilot.wound == 0) pilot.fate = 1;
      NotePilotChanged(pilotId);
      continue;
    }
    if (pilot.fate != 1 || pilot.availableTurn != 0) continue;
    // Kills and missions set how far a pilot can learn here: 5 kills and 20 missions give 15 + 20
    // + 50 = 85. Below that he can gain twice in a call, once against the group's experience and
    // once against the commander's skill.
    const int32_t limit = 3 * pilot.kills + pilot.missions + 50;
    if (pilot.experience < group.experience && pilot.experience < limit) AddPilotExperience(pilotId, 1);
    const int32_t skill = commander != nullptr ? commander->skill : 0;
    if (pilot.experience < skill && pilot.experience < limit) AddPilotExperience(pilotId, 1);

    const bool better = pilot.rank > bar ||
                        (picks.commander != 0 && pilot.rank == bar && pilot.experience > gPilot[picks.commander].experience);
    if (better) {
      picks.commander = pilotId;
      // A rank above 60 is picked but does not raise the bar, so a later pilot of lower rank can
      // still replace him.
      if (pilot.rank <= 60) bar = pilot.rank;
      if (pilot.rank >= baseRank + 4) picks.seniorFound = true;
    }
    const int32_t record = 3 * pilot.kills + pilot.missions;
    if (record > bestRecord) {
      bestRecord = record;
      picks.promotion = pilotId;
    }
  }
  return picks;
}

void TendGroup(int16_t id, const AirGroupIndex& airGroups) {
  AirGroup& group = gAirGroups[id];
  const AircraftType& type = gAircraftTypes[group.aircraftType];
  if (type.kind == KIND_LEVEL_BOMBER && group.damagedCount > group.readyCount &&
      group.altitude < 3000 + RollRandomOneTo(3000)) {
    LowerAirGroupMorale(id, 30);
  }
  const uint8_t baseRank = BaseRank(group.nationality);
  if (!IsFitCommander(group)) {
    group.leader = 0;
    SelectAirGroupCommander(id);
  }
  int32_t inspiration = 0;
  if (IsFitCommander(group)) {
    Leader& leader = gLeaders[group.leader];
    GrowCommander(leader);
    inspiration = leader.inspiration;
  }
  UpdateMorale(id, inspiration, airGroups);

  // Runs after the morale step and may clear group.leader when the commander is out of action; the
  // test below then sees the vacancy and fills it from the picks of the same walk.
  const PilotPicks picks = TendPilots(id, baseRank);
  if (group.planesCreated != 0) {
    group.experience = static_cast<uint8_t>(std::clamp<int32_t>(GetAirGroupAvgExperience(id), 0, 255));
  }
  if (group.leader < 1 && group.readyCount > 0 && picks.commander != 0) {
    const Pilot& pilot = gPilot[picks.commander];
    if (pilot.leader == 0) {
      AssignAirGroupLeader(picks.commander, id);
    } else {
      group.leader = pilot.leader;
    }
  } else if (!picks.seniorFound && group.readyCount > 0 && gCampaignState.turn > 0 && picks.promotion != 0) {
    Pilot& pilot = gPilot[picks.promotion];
    // The pilot with the best record rises at most one rank per call and stops at baseRank + 2,
    // and only in a group without a senior pilot.
    if (pilot.fate == 1 && pilot.airGroup == id && pilot.rank < baseRank + 2) ++pilot.rank;
  }
}

}  // namespace

namespace {

// Each candidate's location is checked again, so the list may hold too many groups but must not
// miss one; the full id range and a current index then give the same count.
int32_t CountFloatPlanesAmong(int16_t ship, std::span<const int16_t> candidates) {
  if (!IsShipId(ship)) return 0;
  int32_t planes = 0;
  for (int16_t id : candidates) {
    const AirGroup& group = gAirGroups[id];
    if (group.locationId != SHIP_ID_BASE + ship) continue;
    const AircraftType* type = FindAircraftType(group.aircraftType);
    if (type == nullptr || (type->kind != KIND_FLOAT_PLANE && type->kind != KIND_FLOAT_FIGHTER)) continue;
    planes += group.readyCount + group.reserveCount + group.damagedCount;
  }
  return planes;
}

int32_t CountSeaplanesAmong(int16_t location, std::span<const int16_t> candidates) {
  if (location < 1 || location >= MAX_LOCATIONS) return 0;
  int32_t planes = 0;
  for (int16_t id : candidates) {
    const AirGroup& group = gAirGroups[id];
    if (group.locationId != location || !HasArrived(group)) continue;
    const AircraftType* type = FindAircraftType(group.aircraftType);
    if (type == nullptr) continue;
    if (type->kind != KIND_PATROL && type->kind != KIND_FLOAT_PLANE && type->kind != KIND_FLOAT_FIGHTER) continue;
    planes += group.readyCount + group.reserveCount + group.damagedCount;
  }
  return planes;
}

}  // namespace

int32_t CountFloatPlanesOnShip(int16_t ship) { return CountFloatPlanesAmong(ship, IdSequence(1, MAX_AIR_GROUPS)); }

int32_t CountFloatPlanesOnShip(int16_t ship, const AirGroupIndex& airGroups) {
  return CountFloatPlanesAmong(ship, airGroups.At(SHIP_ID_BASE + ship));
}

int32_t CountSeaplanesAtLocation(int16_t location) {
  return CountSeaplanesAmong(location, IdSequence(1, MAX_AIR_GROUPS));
}

int32_t CountSeaplanesAtLocation(int16_t location, const AirGroupIndex& airGroups) {
  return CountSeaplanesAmong(location, airGroups.At(location));
}

// Works backwards from home. With range 10 and home 25 from the base, a field 9 from home and 16
// from the base becomes the new target, and a second field 8 from that one and 8 from the base
// proves the route.
bool HasFerryRoute(int16_t base, int16_t home, int16_t aircraftType) {
  const AircraftType* type = FindAircraftType(aircraftType);
  if (type == nullptr || !IsLocationRow(base) || !IsLocationRow(home) || home < 1) return false;
  const int32_t range = type->range;
  if (LocationDistance(base, home) <= range) return true;
  const int16_t side = gLocations[home].side;
  int16_t target = home;
  int32_t best = LocationDistance(base, home);
  // Hop back from home through airfields that could take the planes in; every new
  // target lies nearer to the base, so the search ends.
  for (bool moved = true; moved;) {
    moved = false;
    for (int16_t id = FIRST_BASE_ID; id < FIRST_UNIT_ID; ++id) {
      const Location& stop = gLocations[id];
      if (stop.airfield < 1 || stop.side != side || stop.x < 1 || stop.y < 1) continue;
      if (stop.supply <= stop.suppliesRequired || stop.aviationSupportTotal < 1) continue;
      if (LocationDistance(id, target) > range) continue;
      const int32_t toBase = LocationDistance(id, base);
      if (toBase <= range) return true;
      if (toBase < best) {
        best = toBase;
        target = id;
        moved = true;
      }
    }
  }
  return false;
}

void RepairShipboardAircraft() {
  // Planes made ready may draw pilots from the reserve.
  RosterIndexPass pass;
  // Current throughout: repairs move planes between a group's states, no group between
  // places or homes.
  const AirGroupIndex airGroups;
  for (int16_t id = 1; id < MAX_AIR_GROUPS; ++id) {
    AirGroup& group = gAirGroups[id];
    const int32_t ship = group.locationId - SHIP_ID_BASE;
    if (group.locationId <= SHIP_ID_BASE || !IsShipId(ship) || !HasArrived(group)) continue;
    if (ShipTypeOf(ship) == SHIP_AK) continue;
    const int32_t capacity = GetCarrierAirCapacity(id, airGroups);
    // Falls as work is done: a ship with damage 20 starts at 80, then 64 and 51 after repairs to
    // ready, while a repair into reserve costs 1 point.
    int32_t quality = 100 - gShips[ship].damage;
    // Repeats until a round moves nothing. Planes cannot swing back and forth, since they go to
    // reserve only above capacity and come back only below it.
    for (bool applied = true; applied;) {
      applied = false;
      if (group.readyCount > capacity) {
        applied = MovePlanes(id, PLANE_READY, PLANE_RESERVE, 1) > 0;
        if (applied) continue;
      }
      if (group.damagedCount > 0) {
        if (RollRandom(125) < quality && group.readyCount < capacity) {
          applied = MovePlanes(id, PLANE_REPAIRING, PLANE_READY, 1) > 0;
          quality = quality * 8 / 10;
        } else if (RollRandom(125) < quality) {
          applied = MovePlanes(id, PLANE_REPAIRING, PLANE_RESERVE, 1) > 0;
          quality -= 1;
        }
        if (applied) continue;
      }
      if (group.reserveCount > 0 && group.readyCount < capacity) {
        applied = MovePlanes(id, PLANE_RESERVE, PLANE_READY, 1) > 0;
      }
    }
  }
}

void RepairBaseAircraft() {
  CountAirGroupPlanes(-1);
  // Planes made ready may draw pilots from the reserve.
  RosterIndexPass pass;
  // Current throughout: repairs move planes between a group's states, no group
  // between places, and change no ship's class.
  const AirGroupIndex airGroups;
  const std::vector<int16_t> tenders = ListTenders();
  for (int16_t baseId = FIRST_BASE_ID; baseId < FIRST_UNIT_ID; ++baseId) {
    const Location& base = gLocations[baseId];
    if (base.arrivalTurn >= 1 || !IsLocationValid(baseId) || base.aviationSupportRequired <= 0) continue;
    BaseRepairTerms terms;
    terms.base = baseId;
    terms.home = GetHomeBase(FindTopHeadquarters(baseId));
    // At least 1, so a base that requires nothing does not divide by 0. With 300 in the hex
    // against a need of 400 the ratio is 75.
    const int64_t need = std::max(1, base.suppliesRequired);
    terms.supplyRatio = static_cast<int32_t>(std::min<int64_t>(base.supplyInHex, need) * 100 / need);
    int64_t available = static_cast<int64_t>(base.aviationSupportTotal) + ShipboardAviationSupport(baseId, airGroups, tenders);
    int64_t required = base.aviationSupportRequired;
    // Surplus support counts as exactly 100: 120 against 80 is cut to 80 over 80. A shortfall of
    // 60 against 80 gives 75, unless AVIATION_SUPPORT_CAP is below the need and takes its place as
    // the divisor.
    if (available > required) {
      available = required;
    } else {
      required = std::min<int64_t>(required, AVIATION_SUPPORT_CAP);
    }
    terms.supportRatio = static_cast<int32_t>(available * 100 / required);
    terms.serviceFactor = 100 - base.sDamage;
    // The tenders are listed once for all bases; with index checks enabled the list is rebuilt
    // here to confirm that it still holds.
    if (IndexChecksEnabled() && ListTenders() != tenders) FailIndexCheck("RepairBaseAircraft", "tenders", baseId);
    for (int16_t id : airGroups.At(baseId)) {
      const AirGroup& group = gAirGroups[id];
      if (group.locationId != baseId || !IsAircraftTypeId(group.aircraftType)) continue;
      RepairGroupAtBase(id, terms);
    }
  }
}

// Groups are tended before fatigue is halved, because UpdateMorale takes its loss from the average
// fatigue as it stands on entry.
void RepairAircraft(int32_t /*show*/) {
  RecountAirGroupPilots();
  {
    // Groups without a fit commander are given new ones.
    RosterIndexPass pass;
    // Current throughout: tending groups moves no group and gives none a new home.
    const AirGroupIndex airGroups;
    for (int16_t id = 1; id < MAX_AIR_GROUPS; ++id) {
      const AirGroup& group = gAirGroups[id];
      if (!IsAircraftTypeId(group.aircraftType) || !HasArrived(group)) continue;
      TendGroup(id, airGroups);
    }
  }
  if (gPilot == nullptr) return;
  for (int32_t id = 1; id < gPilotCount && id < MAX_PILOTS; ++id) gPilot[id].fatigue /= 2;
}
