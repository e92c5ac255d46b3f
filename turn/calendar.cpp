/*
 * Moves the campaign on by one day and runs what depends on the date. AdvanceDate is the entry
 * point: it lets the countdowns run, raises turn and day, then repairs bases, decays minefields
 * and adds the day's stocks. The month rolls over only after those steps, so on the last change of
 * a month they still see the old month, while the headquarters changes and ship refits that follow
 * see the new one. The steps work directly on the global tables and gCampaignState; ship repair
 * draws on shipyard points there, base repair on each base's supply.
 */
#include "turn/calendar.h"

#include <algorithm>

#include "turn/scripted_events.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/hex_grid_services.h"
#include "world/hex_grids.h"
#include "world/hex_map.h"
#include "world/leader.h"
#include "world/location.h"
#include "world/pilot_plane.h"
#include "world/pilot_pools.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/ship.h"
#include "world/ship_type_codes.h"
#include "world/world_queries.h"

namespace {

constexpr int16_t MONTH_LENGTHS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Countdowns at or above this never run (NO_ARRIVAL among them).
constexpr int32_t COUNTDOWN_LIMIT = 3400;
// A ship whose arrivalTurn stands at or above this gets no repair, whatever its rate; the other
// tables use COUNTDOWN_LIMIT.
constexpr int32_t SHIP_COUNTDOWN_LIMIT = 2000;
constexpr int32_t STOCK_CAP = 999999;

// Where a nationality's ships are repaired; 0: none.
constexpr int16_t HOME_BASE_BY_NATIONALITY[NATIONALITY_COUNT] = {0,   342, 342, 0,   852, 852, 852, 766, 775, 473,
                                                                 766, 766, 852, 891, 473, 473, 852, 473, 891};

enum ShipyardPool { NO_SHIPYARD = 0, NAVAL_SHIPYARD = 1, MERCHANT_SHIPYARD = 2 };

// PayShipRepair passes type 0 for a ship without a class; like SHIP_LCT it has no pool to pay
// from. A type not listed falls to the merchant pool, so a new warship type has to be added to the
// naval cases.
ShipyardPool ShipyardPoolOf(int16_t type) {
  switch (type) {
    case 0:
    case SHIP_LCT:
      return NO_SHIPYARD;
    case SHIP_CV:
    case SHIP_CVL:
    case SHIP_BB:
    case SHIP_BC:
    case SHIP_CA:
    case SHIP_CL:
    case SHIP_CLAA:
    case SHIP_DD:
    case SHIP_TB:
    case SHIP_APD:
    case SHIP_SS:
    case SHIP_ML:
    case SHIP_DM:
    case SHIP_DMS:
    case SHIP_PC:
    case SHIP_PG:
    case SHIP_PT:
    case SHIP_SC:
    case SHIP_AVD:
      return NAVAL_SHIPYARD;
    default:
      return MERCHANT_SHIPYARD;
  }
}


// A nationality past the table or without a home base counts as not held, and CountDownDailyTimers
// then leaves the ship's arrival where it is. The same happens while the other side holds the
// base.
bool IsRepairBaseHeld(int32_t ship) {
  const uint8_t nationality = gShips[ship].nationality;
  if (nationality >= NATIONALITY_COUNT) return false;
  const int16_t base = HOME_BASE_BY_NATIONALITY[nationality];
  return base != 0 && gLocations[base].side == ShipIdSide(ship);
}

// Takes one day off a running countdown: 1 becomes 0 and stays there, and values from the limit up
// stand still.
template <typename T>
void CountDown(T& value, T limit) {
  if (value >= 1 && value < limit) --value;
}

// The loss depends on the hex. A field of 200 falls to 100 where sideSummary is not 1, to 180
// where it is 1 but no base lies there, and to 190 at a base that is not a friendly port; at a
// friendly port it stays at 200 or falls to 198.
void DecayMinefields() {
  for (Minefield& field : gMinefields) {
    if (field.strength <= 0) continue;
    const int32_t cell = HexGridIndex(field.x, field.y);
    // A field off the grid has no hex to read: it decays as in open water.
    if (cell < 0 || gHexMap[cell].sideSummary != 1) {
      field.strength = static_cast<int16_t>(field.strength / 2);
    } else {
      int16_t base = 0;
      for (int16_t id = FIRST_BASE_ID; id < FIRST_UNIT_ID; ++id) {
        if (gLocations[id].x == field.x && gLocations[id].y == field.y) {
          base = id;
          break;
        }
      }
      if (base == 0) {
        field.strength = static_cast<int16_t>(field.strength < 10 ? field.strength - 1 : field.strength * 90 / 100);
      } else if (gLocations[base].side == field.side && gLocations[base].port > 0) {
        // A friendly port keeps its own minefield up: the decay is slow and by chance.
        bool done = false;
        // Below 100 the first roll takes one point. If it fails, the second takes 1 percent
        // rounded down, so a field of 40 drops to 39 either way.
        if (field.strength < 100 && RollRandom(100) < 50) {
          field.strength = static_cast<int16_t>(field.strength - 1);
          done = true;
        }
        if (!done && RollRandom(100) < 50) field.strength = static_cast<int16_t>(field.strength * 99 / 100);
      } else {
        field.strength = static_cast<int16_t>(field.strength < 20 ? field.strength - 1 : field.strength * 95 / 100);
      }
    }
    if (field.strength < 0) field.strength = 0;
  }
  NoteMinefieldsChanged();
}

// A base adds its daily output only while the side of its own nationality holds it (up to 2
// Japanese, from 3 Allied); a captured base gains nothing here. The cap is applied to captured
// bases too: a stock of 999,900 plus 500 ends at 999,999.
void AddDailyBaseStocks() {
  for (int16_t id = FIRST_BASE_ID; id < FIRST_UNIT_ID; ++id) {
    Location& base = gLocations[id];
    const bool ownNationality = (base.nationality <= 2 && base.side == SIDE_JAPANESE) ||
                                (base.nationality >= 3 && base.side == SIDE_ALLIED);
    if (ownNationality) {
      base.supply += base.daySupply;
      base.fuel += base.dayFuel;
      base.oil += base.dayOil;
      base.resource += base.dayResource;
    }
    base.supply = std::min(base.supply, STOCK_CAP);
    base.fuel = std::min(base.fuel, STOCK_CAP);
    base.oil = std::min(base.oil, STOCK_CAP);
    base.resource = std::min(base.resource, STOCK_CAP);
  }
}

}  // namespace

int16_t GetMonthLength(int16_t month) {
  if (month < 1 || month > 12) return 31;
  return MONTH_LENGTHS[month - 1];
}

void AdvanceDate() {
  CampaignState& cs = gCampaignState;
  ClearMapLines();
  CountDownDailyTimers();
  AdvanceProductionCounters();
  ++cs.turn;
  ++cs.day;
  cs.hour = 0;
  AddScriptedUnitDevices();
  CheckHomeBasesThreatened();
  RepairBaseElementsDaily();
  for (int side = 0; side < 2; ++side) cs.politicalPoints[side] += cs.politicalPointsPerDay[side];
  if (cs.kamikazeEnabled && cs.kamikazeConversions < 7) ++cs.kamikazeConversions;
  DecayMinefields();
  AddDailyBaseStocks();

  // The day was raised above, so day 32 of a 31-day month becomes day 1 of the next. The date has
  // to be settled before ApplyScheduledHqChanges compares its schedule with the month index.
  if (cs.day > GetMonthLength(cs.month)) {
    cs.day = 1;
    ++cs.month;
    if (cs.month > 12) {
      cs.month = 1;
      ++cs.year;
    }
    ApplyScheduledHqChanges();
    RefitScriptedShipsB();
    RefitScriptedShipsA();
  }

  for (int group = 1; group < MAX_AIR_GROUPS; ++group) gAirGroups[group].distanceLoad = 0;
  gRedrawScreen = 1;
}

void CountDownDailyTimers() {
  for (Location& location : gLocations) {
    CountDown(location.arrivalTurn, COUNTDOWN_LIMIT);
    // Halving rounds down, so 5 recent attacks fade to 2, 1 and then 0.
    if (location.recentAttacks > 0) location.recentAttacks /= 2;
    if (location.supplyOrderDelay > 0) --location.supplyOrderDelay;
    if (location.replacementDelay > 0) --location.replacementDelay;
  }
  for (AirGroup& group : gAirGroups) {
    CountDown(group.arrivalTurn, COUNTDOWN_LIMIT);
    if (group.replacementDelay > 0) --group.replacementDelay;
  }
  if (gPilot != nullptr) {
    for (int32_t id = 0; id < MAX_PILOTS; ++id) {
      Pilot& pilot = gPilot[id];
      // An available turn stops at 1, never 0.
      if (pilot.availableTurn >= 2 && pilot.availableTurn < COUNTDOWN_LIMIT) --pilot.availableTurn;
      if (pilot.wound > 0) --pilot.wound;
    }
  }
  for (Leader& leader : gLeaders) CountDown(leader.arrivalTurn, COUNTDOWN_LIMIT);

  for (int32_t id = 0; id < MAX_SHIPS; ++id) {
    Ship& ship = gShips[id];
    if (ship.arrivalTurn >= 1 && ship.arrivalTurn < SHIP_COUNTDOWN_LIMIT && ship.repairRate > 0) {
      // The shipyard is paid only for a repair that goes ahead.
      if (IsRepairBaseHeld(id) && PayShipRepair(static_cast<int16_t>(id))) ship.arrivalTurn -= ship.repairRate;
    }
    // A rate larger than the days left overshoots: 2 days less a rate of 3 gives -1, which is held
    // at 0.
    if (ship.arrivalTurn < 0) ship.arrivalTurn = 0;
  }
}

// Allied ships repair free, and so do Japanese ones while industryOn is 0 for their side.
// Otherwise the price follows durability and the days left: with durability 20 and more than 200
// days to go, rate 1 is free and a higher rate costs 20; from 200 days down, rate 1 costs 20 and a
// higher rate 60. Points are taken only when the pool covers the whole price, so a false result
// leaves it unchanged.
bool PayShipRepair(int16_t ship) {
  if (ship >= FIRST_ALLIED_SHIP) return true;
  if (ship < 0) return false;
  CampaignState& cs = gCampaignState;
  if (cs.industryOn[SIDE_JAPANESE] == 0) return true;
  const Ship& record = gShips[ship];
  if (record.arrivalTurn < 1 || record.arrivalTurn > 2000) return false;
  const ShipClass* shipClass = FindShipClass(ship);
  const int32_t cost = shipClass ? shipClass->durability : 0;
  const ShipyardPool pool = ShipyardPoolOf(shipClass ? shipClass->type : 0);
  int32_t price;
  if (record.arrivalTurn > 10 * cost) {
    if (record.repairRate < 2) return true;
    price = cost;
  } else {
    price = record.repairRate >= 2 ? 3 * cost : cost;
  }
  int32_t* points = nullptr;
  if (pool == NAVAL_SHIPYARD) points = &cs.navalShipyard[SIDE_JAPANESE];
  if (pool == MERCHANT_SHIPYARD) points = &cs.merchantShipyard[SIDE_JAPANESE];
  if (points == nullptr || *points < price) return false;
  *points -= price;
  return true;
}

// A base needs 10,000 supplies to start, and each repaired element costs 1000. Slots are served in
// order until fewer than 1000 remain, so a base starting with 10,500 repairs at most ten elements
// and the cost never takes its stock below zero.
void RepairBaseElementsDaily() {
  const CampaignState& cs = gCampaignState;
  for (int16_t id = FIRST_BASE_ID; id < FIRST_UNIT_ID; ++id) {
    Location& base = gLocations[id];
    if (base.supply <= 9999) continue;
    for (int slot = 0; slot < TOE_SLOTS; ++slot) {
      const int16_t device = base.devices[slot];
      // A device id past the aircraft table is no aircraft type: the slot is repaired as any other.
      if (device > 1000 && device - 1000 < MAX_AIRCRAFT_TYPES) {
        // Aircraft not yet in service are repaired only now and then, less the longer
        // they have to wait.
        const AircraftType& type = gAircraftTypes[device - 1000];
        const bool notYet = cs.year < type.availableYear ||
                            (cs.year == type.availableYear && cs.month < type.availableMonth);
        if (notYet) {
          // Rough days until service, counting 31 to a month: in month 11, a type due in month 3
          // of the next year gives 365 - 8 * 31 = 117. The roll on that delay must not exceed the
          // slot's ready and disabled elements together, so a fuller slot is repaired more often.
          const int32_t delay = (type.availableYear - cs.year) * 365 + (type.availableMonth - cs.month) * 31;
          if (delay >= 1 && RollRandom(delay) > base.deviceCounts[slot] + base.disabledCounts[slot]) continue;
        }
      }
      if (base.disabledCounts[slot] > 0 && base.slotHalted[slot] == 0) {
        --base.disabledCounts[slot];
        ++base.deviceCounts[slot];
        base.supply -= 1000;
        if (base.supply < 1000) break;
      }
    }
  }
}

// A change whose month has already passed is still applied, because the test is "at or before" the
// current index. Clearing both schedule fields makes it happen once.
void ApplyScheduledHqChanges() {
  const int16_t monthIndex = GetMonthIndex();
  for (int16_t id = FIRST_UNIT_ID; id < FIRST_TF_ID; ++id) {
    Location& unit = gLocations[id];
    if (unit.side != gComputerSide && gComputerSide != AI_PLAYS_BOTH) continue;
    if (unit.hqChangeMonth() > 0 && unit.hqChangeMonth() <= monthIndex && unit.hqChangeTo() > 0) {
      unit.hq = unit.hqChangeTo();
      unit.hqChangeMonth() = 0;
      unit.hqChangeTo() = 0;
    }
  }
}
