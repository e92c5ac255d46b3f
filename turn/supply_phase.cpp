/*
 * Works out what each location needs for the day and then runs the day's logistics passes in a
 * fixed order. The needs live in gLocations and are built in three steps: each row is first reset
 * and counted by itself, then each base adds up the friendly rows in its hex, and last the unmet
 * base needs are charged to headquarters and area supply bases. Each step reads what the one
 * before it wrote, so they can't be reordered. The movement passes later in the phase use these
 * figures to decide who sends and who receives.
 */
#include "turn/supply_phase.h"

#include <algorithm>
#include <vector>

#include "turn/aircraft_repair.h"
#include "turn/base_expansion.h"
#include "turn/base_industry.h"
#include "turn/supply_movement.h"
#include "turn/turn_codes.h"
#include "turn/unit_recovery.h"
#include "turn/upgrades.h"
#include "world/air_group.h"
#include "world/air_group_replacements.h"
#include "world/campaign_state.h"
#include "world/device_codes.h"
#include "world/headquarters.h"
#include "world/hex_grids.h"
#include "world/hq_plan.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/location_theatre.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

// The home ports of these two headquarters keep a standing demand.
constexpr int16_t STANDING_DEMAND_HQ_A = 100;
constexpr int16_t STANDING_DEMAND_HQ_B = 134;
constexpr int32_t STANDING_DEMAND = 30000;
// Tested before a shortfall is added, so one addition can carry the stock past it: 99,000 plus
// 5,000 gives 104,000, and only the next is refused.
constexpr int32_t OFF_MAP_SUPPLY_LIMIT = 100000;

void Banner(const char* text) {
  if (gCampaignState.turn > 0) ShowEventMessage(BANNER_LOCATION, 9, text);
}

bool IsBaseType(int16_t type) {
  return type == LOC_TYPE_BEACH || type == LOC_TYPE_BASE || type == LOC_TYPE_PRIMARY_AIRFIELD ||
         type == LOC_TYPE_SECONDARY_AIRFIELD;
}

bool HasArrived(const Location& row) { return row.arrivalTurn < 1; }

// Element upkeep of one location: supplies, support squads and support needed.
void CountElementNeeds(int16_t id, Location& row) {
  // Rows that are neither headquarters nor units add only their support squads, so a base's own
  // devices raise no supply need.
  const bool countsAll = IsHeadquartersId(id) || id >= FIRST_UNIT_ID;
  for (int slot = 0; slot < TOE_SLOTS; ++slot) {
    const int16_t device = row.devices[slot];
    if (device <= 0) continue;
    const int32_t ready = row.deviceCounts[slot];
    // Disabled elements count half, rounded down: 10 ready and 5 disabled make 12.
    const int32_t value = ready + row.disabledCounts[slot] / 2;
    const bool supportSquad = device == DEVICE_SUPPORT_SQUAD || device == DEVICE_SUPPORT_SQUAD_B;
    if (!countsAll) {
      if (supportSquad) row.support += ready;
      continue;
    }
    row.suppliesRequired += value;
    // Support squads and aviation support use supply but ask for no support; only the other
    // devices raise supportRequired. Disabled squads give none.
    if (supportSquad) {
      row.support += ready;
    } else if (device == DEVICE_AVIATION_SUPPORT) {
      row.aviationSupportTotal += ready;
    } else {
      row.supportRequired += value;
    }
  }
}

// Per location: aviation support and supplies its air groups need, and their number.
struct AirNeeds {
  int32_t support = 0;
  int32_t supplies = 0;
  int32_t groups = 0;
};

// One pass over the air groups fills a table indexed by location id, which saves a search per
// base.
std::vector<AirNeeds> TallyAirGroupNeeds() {
  std::vector<AirNeeds> needs(MAX_LOCATIONS);
  for (int16_t id = 1; id < MAX_AIR_GROUPS; ++id) {
    const AirGroup& group = gAirGroups[id];
    if (group.locationId < 1 || group.locationId >= MAX_LOCATIONS) continue;
    AirNeeds& need = needs[group.locationId];
    need.support += group.readyCount + group.damagedCount / 4;
    ++need.groups;
    int32_t planes = group.readyCount;
    const AircraftType* type = FindAircraftType(group.aircraftType);
    // A level bomber counts once more for each full 1000 of load: 20 ready planes with a maxLoad
    // of 4000 count as 100 and need 1400 supplies instead of 280.
    if (type != nullptr && type->kind == KIND_LEVEL_BOMBER) planes *= type->maxLoad / 1000 + 1;
    need.supplies += 14 * planes;
  }
  return needs;
}

// Locations 1-6999 by hex, each list in ascending id order.
std::vector<std::vector<int16_t>> ListLocationsByHex() {
  std::vector<std::vector<int16_t>> byHex(MAP_CELL_COUNT);
  for (int16_t id = 1; id < FIRST_TF_ID; ++id) {
    const int32_t cell = HexGridIndex(gLocations[id].x, gLocations[id].y);
    if (cell >= 0 && gLocations[id].x >= 1 && gLocations[id].y >= 1) byHex[cell].push_back(id);
  }
  return byHex;
}

}  // namespace

// Rebuilds the need fields from zero, so a repeated run doesn't pile them up. Rows off the map or
// not yet arrived stop after the reset and keep their old hexBase and supplyInHex.
void ComputeUnitSupplyNeeds() {
  const std::vector<AirNeeds> airNeeds = TallyAirGroupNeeds();
  for (int16_t id = 1; id < FIRST_TF_ID; ++id) {
    Location& row = gLocations[id];
    row.suppliesRequired = 0;
    row.supportRequired = 0;
    row.support = 0;
    row.aviationSupportRequired = 0;
    row.aviationSupportTotal = 0;
    row.areaSupplyDemand = 0;
    if (row.x <= 0 || row.y <= 0 || !HasArrived(row)) continue;

    CountElementNeeds(id, row);
    if (IsBaseType(row.type)) {
      row.supplyInHex = row.supply;
      row.hexBase = id;
      const AirNeeds& air = airNeeds[id];
      // One point more per group: a single group with 20 ready and 8 damaged planes asks for 20 +
      // 2 + 1 = 23.
      row.aviationSupportRequired += air.support + air.groups;
      row.suppliesRequired += air.supplies;
    } else {
      if (id >= FIRST_UNIT_ID && row.supplyDemandFactor > 0) {
        // The factor adds tenths of the need: 200 with a factor of 5 becomes 300.
        row.suppliesRequired += row.suppliesRequired * row.supplyDemandFactor / 10;
      }
      row.hexBase = 0;
      row.supplyInHex = row.supply;
    }
  }
}

// Must follow a fresh ComputeUnitSupplyNeeds: supplies, support and supplyInHex are added to the
// base's own figures, so a second run by itself would count the hex's units twice.
void ComputeBaseSupplyNeeds() {
  const std::vector<std::vector<int16_t>> byHex = ListLocationsByHex();
  for (int16_t id = FIRST_BASE_ID; id < FIRST_UNIT_ID; ++id) {
    Location& base = gLocations[id];
    if (base.x <= 0 || base.y <= 0 || !HasArrived(base)) continue;
    // A size 4 port with 10 ships asks for (8 + 10) * 500 = 9000.
    base.fuelRequested = (2 * base.port + base.shipCount) * 500;
    base.garrisonValue = 0;
    base.aviationSupportTotal = 0;
    base.flak = 0;
    base.guns = 0;
    base.engineers = 0;
    base.areaSupplyDemand = 0;
    if ((base.hq == STANDING_DEMAND_HQ_A || base.hq == STANDING_DEMAND_HQ_B) && base.port > 0) {
      base.suppliesRequired += STANDING_DEMAND;
    }
    // A base off the grid shares its hex with no row the lists hold, but is still capped.
    static const std::vector<int16_t> NO_ROWS;
    const int32_t cell = HexGridIndex(base.x, base.y);
    for (int16_t k : cell >= 0 ? byHex[cell] : NO_ROWS) {
      if (k == id || IsSameSide(id, k) == SIDE_DIFFERENT) continue;
      Location& other = gLocations[k];
      if (!HasArrived(other) || !IsSameHex(id, k)) continue;
      other.hexBase = id;
      base.supplyInHex += other.supply;
      base.suppliesRequired += other.suppliesRequired;
      base.supportRequired += other.supportRequired;
      base.support += other.support;
      base.aviationSupportRequired += other.aviationSupportRequired;
      base.aviationSupportTotal += other.aviationSupportTotal;
      base.engineers += other.engineers;
      base.guns = static_cast<int16_t>(base.guns + other.guns);
      base.flak = static_cast<int16_t>(base.flak + other.flak);
      base.aviationSupportTotal += other.aviationSupport;
      base.garrisonValue += other.assault + other.guns;
    }
    base.aviationSupportRequired = std::min(base.aviationSupportRequired, AVIATION_SUPPORT_CAP);
  }
}

void SumSupplyDemandByArea() {
  for (int16_t id = FIRST_HQ_ID; id <= LAST_HQ_ID; ++id) gLocations[id].areaSupplyDemand = 0;
  for (int16_t id = FIRST_BASE_ID; id < FIRST_UNIT_ID; ++id) {
    Location& base = gLocations[id];
    if (base.suppliesRequired <= 0 || !IsLocationValid(id)) continue;
    // A base aims at twice its need: with 500 required and 700 in stock it is 300 short.
    const int32_t shortfall = std::max(0, 2 * base.suppliesRequired - base.supply);
    if (base.hq >= 1 && base.hq < MAX_LOCATIONS) gLocations[base.hq].areaSupplyDemand += shortfall;

    // Allied plans sit seven places after the other side's, so theatre box 4 is area 4 or, for the
    // Allies, area 11.
    const int32_t area = GetHexTheatreBox(base.x, base.y) + (base.side == SIDE_ALLIED ? 7 : 0);
    if (area < 1 || area >= HQ_PLAN_COUNT) continue;
    const int16_t depot = gHqPlans[area].mainBase;
    if (depot < 1 || depot >= MAX_LOCATIONS) continue;
    Location& supplyBase = gLocations[depot];
    // Demand booked here raises the stock the supply base must exceed before MoveSupply lets it
    // send.
    if (area < 8 || area == 11 || area == 13) {
      supplyBase.areaSupplyDemand += shortfall;
    } else if (supplyBase.supply < OFF_MAP_SUPPLY_LIMIT) {
      // These Allied areas draw their supply from beyond the map edge.
      supplyBase.supply += shortfall;
    }
  }
}

void RunSupplyPhase() {
  Banner("SUPPLY REQUIREMENTS PHASE");
  SetTraceCode(1040);
  ComputeUnitSupplyNeeds();
  TickUserInterface();
  ComputeBaseSupplyNeeds();
  TickUserInterface();
  SumSupplyDemandByArea();
  TickUserInterface();
  ExpandBases();
  TickUserInterface();

  Banner("UNIT ELEMENT ADJUSTMENT PHASE");
  AdjustUnitElements();

  Banner("MOVING OIL AND RESOURCES");
  MoveResources();
  TickUserInterface();
  MoveOil();
  TickUserInterface();

  Banner("PRODUCTION PHASE");
  ProduceNationalPools();
  TickUserInterface();
  RecoverAndSupplyGroundUnits();
  TickUserInterface();
  ApplyGroundUnitWear();
  TickUserInterface();
  BuildUnitFortifications();
  TickUserInterface();

  Banner("SUPPLY MOVEMENT PHASE");
  MoveSupply();
  TickUserInterface();
  // A base sends fuel only above four times the fuelRequested set in ComputeBaseSupplyNeeds: a
  // request of 9000 means more than 36,000 in stock.
  MoveFuel();
  TickUserInterface();
  CalculateSpoilage();
  TickUserInterface();

  Banner("AIRCRAFT REPAIR PHASE");
  RepairBaseAircraft();
  TickUserInterface();
  RepairShipboardAircraft();
  TickUserInterface();
  RepairAircraft(1);
  TickUserInterface();
  RefreshAllAirGroups();
  TickUserInterface();

  Banner("UPGRADING SHIP WEAPONS");
  UpgradeShipWeapons();
  TickUserInterface();

  Banner("UPGRADING AIR UNITS");
  CreateAirGroupPlanes();
  TickUserInterface();
  UpgradeUnitDevices();
  TickUserInterface();

  Banner("SUPPLY PHASE COMPLETE");
}
