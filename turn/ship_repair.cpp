/*
 * Repairs damaged ships, ships replacement planes to distant air groups and raises the
 * establishment of the computer's base forces. RepairShips filters the ships and passes each to
 * RepairShip, which gets its working level from the port, tenders and naval headquarters and may
 * spend the yard's repair points. RunAirReplacementPhase moves planes from the national pool into
 * a new sub-group at a depot, paid for with the depot's supply. Tender load, repair points, supply
 * and pools are shared and drawn down in id order, so lower ids are served first.
 */
#include "turn/ship_repair.h"

#include <algorithm>
#include <cstdio>

#include "turn/carrier_upkeep.h"
#include "turn/turn_codes.h"
#include "world/air_group.h"
#include "world/air_group_limits.h"
#include "world/air_group_lists.h"
#include "world/air_group_places.h"
#include "world/air_sub_groups.h"
#include "world/base_queries.h"
#include "world/campaign_state.h"
#include "world/device_codes.h"
#include "world/dice.h"
#include "world/display_names.h"
#include "world/game_sides.h"
#include "world/hq_codes.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/pilot_plane.h"
#include "world/pilot_tables.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/report_files.h"
#include "world/ship.h"
#include "world/ship_type_codes.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

constexpr int16_t REPLACEMENT_DELAY_DAYS = 7;
// The last group the replacement phase looks at, itself included.
constexpr int16_t LAST_REPLACED_GROUP = 2399;

// Supply that one replacement aircraft costs, by aircraft kind.
constexpr int32_t KIND_SUPPLY_COST[AIRCRAFT_KIND_COUNT] = {12, 12, 18, 15, 30, 18, 15, 30, 30, 30, 15, 15, 15};
// Base whose depot serves each nationality's air groups; 0 none.
constexpr int16_t REPLACEMENT_HOME_BASE[NATIONALITY_COUNT] = {0,   342, 342, 0,   852, 852, 852, 766, 775, 473,
                                                               766, 766, 413, 887, 473, 473, 852, 0,   0};

// RollRandom takes its bound as unsigned; a bound below 1 draws as 0.
int32_t Roll(int32_t n) { return RollRandom(std::max(n, 0)); }
int32_t RollOneTo(int32_t n) { return RollRandomOneTo(std::max(n, 1)); }

bool IsComputerSide(int32_t side) { return gComputerSide == AI_PLAYS_BOTH || side == gComputerSide; }

// A tender's help: the level it adds and the work it takes, or none for this ship.
struct TenderHelp {
  int16_t level;
  int16_t load;
};
// A specialised tender helps one ship type, adding two levels for a load of 500; SHIP_AR helps any
// type, adding one level for 250. Level 0 means no help, and the caller then leaves the tender's
// load alone.
TenderHelp HelpOf(int16_t tenderType, int16_t shipType) {
  if ((tenderType == SHIP_AS && shipType == SHIP_SS) || (tenderType == SHIP_AD && shipType == SHIP_DD) ||
      (tenderType == SHIP_AGP && shipType == SHIP_PT)) {
    return {2, 500};
  }
  if (tenderType == SHIP_AR) return {1, 250};
  return {0, 0};
}

// A ship counts as present when it is based there or when its task force stands in the base's hex.
bool LiesAt(const Ship& ship, int16_t base) {
  if (ship.baseId == base) return true;
  return IsTaskForceId(ship.taskForceId) && IsSameHex(ship.taskForceId, base);
}

// A tender has to be in service and in fair shape itself. Any load below FULL_PULSE qualifies, so
// one with little capacity left still gives its full help once more.
bool CanTend(const Ship& tender, const Ship& ship) {
  return tender.arrivalTurn < 1 && tender.nationality == ship.nationality && tender.fires <= 0 &&
         tender.flooding <= 0 && tender.damage < 50 && tender.dutyCode < 1 && tender.tenderLoad < FULL_PULSE;
}

bool WeaponsShort(const Ship& ship, const ShipClass& shipClass) {
  for (int slot = 0; slot < SHIP_SLOTS; ++slot) {
    if (ship.deviceCounts[slot] < shipClass.mounts[slot]) return true;
  }
  return false;
}

void RestoreWeapons(Ship& ship, const ShipClass& shipClass, int32_t durability, int32_t k) {
  for (int slot = 0; slot < SHIP_SLOTS; ++slot) {
    if (ship.deviceCounts[slot] >= shipClass.mounts[slot]) continue;
    // Each short slot rolls for itself, and a higher durability makes success rarer.
    if (Roll(durability) > k) continue;
    // All damaged pieces of the slot come back together: 4 working and 2 damaged become 6 and 0.
    // The sum is held at 255 to fit its byte.
    int32_t restored = ship.slotDamaged[slot];
    ship.deviceCounts[slot] = static_cast<uint8_t>(std::min(ship.deviceCounts[slot] + restored, 255));
    ship.slotDamaged[slot] = static_cast<uint8_t>(ship.slotDamaged[slot] - restored);
  }
}

void RepairShip(int16_t id) {
  Ship& ship = gShips[id];
  const ShipClass* shipClass = FindShipClass(id);
  if (!shipClass) return;
  // Used both as the size of the repair dice and as the price in yard points, so a sturdier class
  // is repaired more slowly and at a higher cost.
  const int32_t durability = shipClass->durability + 20;
  int32_t level = 0;
  // Stays in force for a task force without a linked base: at level 0, only damage above 50 can be
  // worked down.
  int32_t threshold = 50;
  int16_t yard = 0;
  if (IsBaseId(ship.baseId)) {
    yard = ship.baseId;
    const Location& base = gLocations[yard];
    // Port damage scales the port down before tenders and headquarters are added: port 8 at 25 per
    // cent damage gives 75 * 8 / 100 = 6.
    level = ShipRepairLevelAtBase(yard, id, static_cast<int16_t>((100 - base.pDamage) * base.port / 100));
    // The floor below which damage is not repaired without yard points, rolled anew on each call.
    // A higher level tends to lower it, and from level 15 up it is 0.
    threshold = Roll(15 - level);
  } else if (IsTaskForceId(ship.taskForceId)) {
    int16_t linked = gLocations[ship.taskForceId].linkedLocation;
    if (IsBaseId(linked)) {
      // At sea the linked base's port helps, but no tenders or headquarters are added, and the
      // floor never drops below 5.
      level = (100 - gLocations[linked].pDamage) * gLocations[linked].port / 100;
      threshold = Roll(11 - level) + 5;
    }
  } else {
    return;
  }

  // Level 0 halves the fires and level 3 divides them by five, so 9 becomes 4 or 1. The lower
  // bound of 1 rules out a division by zero.
  ship.fires = static_cast<int16_t>(ship.fires / std::max(level + 2, 1));
  // The work done in this call, from 2 up to level + 3. It sets the odds of the repair rolls and
  // the points taken off flooding and other damage.
  int32_t k = RollOneTo(level + 2) + 1;

  // Flooding comes first: the heavier it is, the likelier all other repairs are missed in this
  // call. A ship without flooding always passes.
  if (Roll(100) >= ship.flooding) {
    if (level > 4) RestoreWeapons(ship, *shipClass, durability, k);
    bool yardRepaired = false;
    // The yard's draw is made for a ship with only fires or flooding too, so the
    // dice do not depend on the damage; such a ship has nothing to take off and
    // pays nothing.
    if (yard && gLocations[yard].shipRepairPoints >= durability && Roll(durability) <= 2 * k) {
      if (ship.damage > 0) {
        // One point of damage costs the full durability figure: a class with durability 60 pays 80
        // repair points for it.
        --ship.damage;
        gLocations[yard].shipRepairPoints -= durability;
        ResetShipSpeedCache(id);
      }
      // Names the yard while damage remains and is cleared once the last point is gone.
      ship.repairYard = ship.damage > 0 ? yard : 0;
      yardRepaired = true;
    }
    // The path without yard points, with k in place of 2 * k to roll against. It is skipped after
    // a yard repair, so a call takes off at most one point of damage.
    if (!yardRepaired && threshold < ship.damage && Roll(durability) <= k) {
      --ship.damage;
      ResetShipSpeedCache(id);
    }
    // Without port help a lightly damaged ship often works at double rate. The doubled k also
    // carries over to the flooding below.
    if (Roll(100) > ship.damage && level < 1) k *= 2;
    ship.otherDamage = static_cast<int16_t>(std::max<int32_t>(ship.otherDamage - k, 0));
  }

  // Any level above 0 makes pumping certain; without one, heavy damage makes it less likely.
  if (ship.flooding > 0 && (level > 0 || Roll(100) > ship.damage)) {
    ship.flooding = static_cast<int16_t>(std::max<int32_t>(ship.flooding - k, 0));
    ResetShipSpeedCache(id);
  }

  // Repair goes on until the lost weapons are back.
  if (ship.damage <= 0 && WeaponsShort(ship, *shipClass)) ship.damage = 1;
}

int32_t KindCost(int16_t aircraftType) {
  const AircraftType* type = FindAircraftType(aircraftType);
  // A type whose kind is outside the table pays the dearest rate rather than reading past it.
  if (!type || type->kind >= AIRCRAFT_KIND_COUNT) return KIND_SUPPLY_COST[KIND_LEVEL_BOMBER];
  return KIND_SUPPLY_COST[type->kind];
}

int16_t ReplacementHomeBase(int32_t nationality) {
  return nationality >= 0 && nationality < NATIONALITY_COUNT ? REPLACEMENT_HOME_BASE[nationality] : 0;
}

// Sub-groups in play are included, so planes already on their way to the group are not ordered a
// second time.
int32_t PlanesPresent(int16_t id) {
  const AirGroup& group = gAirGroups[id];
  int32_t present = group.readyCount + group.reserveCount + group.damagedCount;
  for (int16_t other = 1; other < MAX_AIR_GROUPS; ++other) {
    const AirGroup& sub = gAirGroups[other];
    if (sub.locationId > 0 && sub.parentGroup == id) present += sub.readyCount + sub.reserveCount + sub.damagedCount;
  }
  return present;
}

// The place of a group whose carrier is away being repaired: the ship's task force or
// base.
int16_t ReplacementPlace(const AirGroup& group, int16_t id) {
  int16_t place = GetAirGroupLocation(id);
  int32_t ship = group.homeLocation - SHIP_ID_BASE;
  if (group.homeLocation > SHIP_ID_BASE && group.arrivalTurn > 5000 && IsShipId(ship)) {
    place = gShips[ship].taskForceId > 0 ? gShips[ship].taskForceId : gShips[ship].baseId;
  }
  return IsLocationRow(place) ? place : 0;
}

// Sends the group `need` replacement planes as a new sub-group at the base; false when
// the plane table ran out, which ends the phase.
bool SendReplacements(int16_t id, int16_t base, int32_t need) {
  AirGroup& group = gAirGroups[id];
  CampaignState& cs = gCampaignState;
  const int32_t type = group.aircraftType;
  const int32_t side = group.side;
  int16_t slot = FindFreeAirSubGroupSlot();
  // No free slot skips this group only; true lets the phase go on with the next one.
  if (slot == 0) return true;
  InitAirSubGroup(id, slot);
  AirGroup& sub = gAirGroups[slot];
  sub.locationId = base;
  Location& depot = gLocations[base];
  // The whole shipment is paid for at once: 10 planes of a kind that costs 18 take 180 supply.
  depot.supply -= need * KindCost(group.aircraftType);
  if (gComputerSide == AI_PLAYS_BOTH || depot.side != gComputerSide) {
    char text[128];
    std::snprintf(text, sizeof text, "%d %.20s replacements arrive at %.20s", need, gAircraftTypes[type].name,
                  depot.name);
    ShowEventMessage(base, 9, "%s", text);
    AddOperationsReportLine(text);
  }
  // Replacements are greener than their group: an experience of 50 becomes 40.
  sub.experience = static_cast<uint8_t>(sub.experience * 8 / 10);
  sub.readyCount = static_cast<uint8_t>(std::min(need, 255));
  sub.totalCount = 0;
  // The phase sends nothing more to this group until the delay has dropped below 1.
  group.replacementDelay = REPLACEMENT_DELAY_DAYS;

  // The caller has already checked that the pool covers the need; the pool test here keeps the
  // count from going below zero.
  for (int32_t made = 0; made < need && cs.aircraftPool[type][side] > 0; ++made) {
    int32_t plane = CreatePlane(static_cast<uint16_t>(type), PLANE_READY, slot);
    if (plane == 0) {
      ShowMessageBox(false, "out of plane slots (%d)", need);
      return false;
    }
    // Taken from the pool only once the plane exists, so a full table loses nothing.
    --cs.aircraftPool[type][side];
    ++cs.aircraftPoolSpent[type][side];
    gPlane[plane].pilot = -1;
    SetPlaneAirGroup(plane, slot);
  }
  return true;
}

}  // namespace

// Adds the help of tenders and naval headquarters to the port's level. The call has a side effect:
// each tender that helps takes on load, so asking twice for the same ship uses up tender capacity
// twice.
int16_t ShipRepairLevelAtBase(int16_t base, int16_t ship, int16_t level) {
  if (!IsBaseId(base) || !IsShipId(ship)) return level;
  const Ship& damaged = gShips[ship];
  const int16_t shipType = GetShipType(ship);
  int32_t result = level;
  for (int16_t id = 1; id < MAX_SHIPS; ++id) {
    Ship& tender = gShips[id];
    if (tender.classId <= 0 || !LiesAt(tender, base) || !CanTend(tender, damaged)) continue;
    const TenderHelp help = HelpOf(GetShipType(id), shipType);
    if (help.level == 0) continue;
    result += help.level;
    // Held at FULL_PULSE, the point from which CanTend turns the tender away.
    tender.tenderLoad = static_cast<int16_t>(std::min<int32_t>(tender.tenderLoad + help.load, FULL_PULSE));
  }
  const Location& place = gLocations[base];
  for (int16_t hq = FIRST_HQ_ID; hq <= LAST_HQ_ID; ++hq) {
    const Location& row = gLocations[hq];
    if (row.side == place.side && row.hqKind == HQ_KIND_NAVAL && IsSameHex(hq, base)) {
      // One level for each full 50 in the headquarters' first slot: 120 adds 2.
      result += row.deviceCounts[0] / 50;
    }
  }
  // The cap comes before the supply penalty, so a badly supplied base always feels the loss: with
  // port 3 and plenty of help the level is held at 7, then drops to 6.
  result = std::min<int32_t>(result, place.port + 4);
  if (result > 0 && place.supply < place.suppliesRequired) --result;
  return static_cast<int16_t>(result);
}

void RepairShips() {
  ShowEventMessage(BANNER_LOCATION, 9, "REPAIRING SHIPS");
  for (int16_t id = 1; id < MAX_SHIPS; ++id) {
    const Ship& ship = gShips[id];
    if (ship.arrivalTurn >= 1) continue;
    // RepairShip leaves damage at 1 while weapons are missing, so such a ship still passes this
    // test on the next call.
    if (ship.fires <= 0 && ship.damage <= 0 && ship.flooding <= 0 && ship.otherDamage <= 0) continue;
    if (ship.baseId <= 0 && ship.taskForceId <= 0) continue;
    RepairShip(id);
  }
}

// Offers each group two separate services: a carrier group at a well supplied depot or home base
// is refreshed in place, and a group far from its depot is sent new planes. The many tests before
// a shipment run from place to supply, pool and need, and failing one only skips that group.
void RunAirReplacementPhase() {
  ShowEventMessage(852, 9, "AIR UNIT REPLACEMENT PHASE");
  const CampaignState& cs = gCampaignState;
  for (int16_t id = 1; id <= LAST_REPLACED_GROUP; ++id) {
    AirGroup& group = gAirGroups[id];
    // A computer group cannot stay opted out; the flag is cleared before it is tested.
    if (IsComputerSide(group.side)) group.noReplacements = 0;
    if (group.noReplacements || !IsAircraftTypeId(group.aircraftType)) continue;
    // The pools are kept for the two sides only: a row of any other side has none to
    // draw from.
    if (group.side != SIDE_JAPANESE && group.side != SIDE_ALLIED) continue;

    const int16_t place = ReplacementPlace(group, id);
    if (place <= 0) continue;
    const Location& at = gLocations[place];
    const int16_t hq = at.hq;
    // The depot is the base in the hex of the headquarters that the group's place answers to; 0
    // when there is none.
    const int16_t depot = hq > 0 && IsLocationRow(hq) ? BaseAtLocationHex(hq) : 0;
    const int16_t home = ReplacementHomeBase(group.nationality);
    const bool depotIsBase = IsBaseId(depot);
    const int16_t distance = depotIsBase ? LocationDistance(depot, place) : LocationDistance(home, place);

    const bool atDepot =
        place == depot || place == home || (BaseAtLocationHex(place) > 0 && IsComputerSide(group.side));
    // Applies only to groups whose home is a ship. With 2000 supplies required, the place must
    // hold more than 5000.
    if (atDepot && group.homeLocation > SHIP_ID_BASE && at.supply > 2 * at.suppliesRequired + 1000) {
      UpdateCarrierAirGroup(id);
    }

    if (!IsBaseId(place) || !depotIsBase) continue;
    const Location& base = gLocations[depot];
    const AircraftType& type = gAircraftTypes[group.aircraftType];
    // Only groups farther from the depot than their type's range go on to a shipment.
    if (base.supply <= 2 * base.suppliesRequired || distance <= type.range) continue;
    if (group.replacementDelay >= 1 || group.parentGroup != 0) continue;
    const int32_t pool = cs.aircraftPool[group.aircraftType][group.side];
    // The pool keeps a reserve: at a production rate of 40 it must hold at least 30 planes before
    // any are sent.
    if (pool <= type.productionRate / 2 + 9) continue;

    const int32_t maxPlanes = GetAirGroupMaxPlanes(id);
    const int32_t need = maxPlanes - PlanesPresent(id);
    // Small gaps wait: a group of 24 must lack at least 6 planes, since 24 / 8 + 2 is 5.
    if (need <= 0 || group.arrivalTurn >= 1 || need <= maxPlanes / 8 + 2) continue;
    // The cost may not push the depot below twice its required supplies, and the pool must cover
    // the whole need; no partial shipment is sent.
    if (need * KindCost(group.aircraftType) > base.supply - 2 * base.suppliesRequired || need > pool) continue;
    // A full plane table would stop every later group too, so the phase ends here.
    if (!SendReplacements(id, depot, need)) return;
  }
}

// Both the base and its base force unit must belong to a computer side. Repeated calls do not add
// up, because each count is raised to a target rather than increased by an amount.
void ReinforceAiBaseForces() {
  for (int16_t id = FIRST_BASE_ID; id < FIRST_UNIT_ID; ++id) {
    const Location& base = gLocations[id];
    if (base.airfield <= 0 || !IsComputerSide(base.side)) continue;
    // An airfield of 4 asks for 120, or for the base's own requirement if that is higher, up to
    // AVIATION_SUPPORT_CAP.
    const int32_t support =
        std::min(std::max<int32_t>(base.airfield * 30, base.aviationSupportRequired), AVIATION_SUPPORT_CAP);
    const int16_t unitId = base.baseForceUnit;
    if (unitId <= 0 || !IsLocationRow(unitId) || !IsComputerSide(gLocations[unitId].side)) continue;
    Location& unit = gLocations[unitId];
    const int32_t formation = unit.formation;
    for (int slot = 0; slot < TOE_SLOTS; ++slot) {
      if (unit.devices[slot] == 0) continue;
      int32_t want = unit.toeCounts[slot];
      // An aviation support slot that already meets the target falls through to the formation
      // branch, where the template may raise it further.
      if (unit.devices[slot] == DEVICE_AVIATION_SUPPORT && want < support) {
        want = support;
      } else if (formation > 0 && formation < MAX_LOCATIONS) {
        // The template count is multiplied by the airfield size: 5 in the formation at an airfield
        // of 4 gives 20, unless the slot already asks for more.
        want = std::max<int32_t>(want, gLocations[formation].deviceCounts[slot] * base.airfield);
      }
      // Held at the field's top: a wrapped product of a large template count and a big
      // airfield would lower the count, and these counts are only ever raised.
      unit.toeCounts[slot] = static_cast<int16_t>(std::min<int32_t>(want, INT16_MAX));
    }
  }
}
