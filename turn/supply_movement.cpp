#include "turn/supply_movement.h"

#include <algorithm>
#include <span>
#include <vector>

#include "engine/map_grid.h"
#include "world/campaign_state.h"
#include "world/device.h"
#include "world/device_codes.h"
#include "world/display_names.h"
#include "world/flood_fills.h"
#include "world/game_sides.h"
#include "world/hex_grids.h"
#include "world/hex_occupancy.h"
#include "world/id_buckets.h"
#include "world/index_checks.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/strategic_map.h"
#include "world/world_queries.h"

namespace {

// The Japanese home-island pair: the main depot and the base that feeds it.
constexpr int16_t MAIN_DEPOT = 344;
constexpr int16_t DEPOT_FEEDER = 351;
// Resource links that hold whatever the receiver's shortfall.
constexpr int16_t RESOURCE_LINK_FROM_A = 356;
constexpr int16_t RESOURCE_LINK_TO_A = 228;
constexpr int16_t RESOURCE_LINK_TO_B = 350;

constexpr int32_t RANGE_START = 100;
constexpr int32_t RESERVE_CAP = 15000;
constexpr int32_t HQ_HEX_RESERVE = 25000;
constexpr int32_t MAIN_DEPOT_RESERVE = 150000;

const char* const SUPPLY_MESSAGE = "%.20s %s receives %d supply from %.20s (%d)";
const char* const FUEL_MESSAGE = "%.20s %s receives %d fuel from %.20s (%d)";
const char* const OIL_MESSAGE = "%.20s %s receives %d oil from %.20s (%d)";
const char* const RESOURCE_MESSAGE = "%.20s %s receives %d resource from %.20s (%d)";

int32_t TurnInWeek() { return gCampaignState.turn % 7; }

int32_t SupplyThreshold() {
  switch (TurnInWeek()) {
    case 2: case 6: return 49;
    case 4: return 1;
    default: return 89;
  }
}

int32_t ResourceThreshold() { return TurnInWeek() == 4 ? 1 : 49; }
int32_t OilThreshold() { return TurnInWeek() == 1 ? 89 : 49; }
int32_t FuelThreshold() { return gCampaignState.turn % 2 != 0 ? 49 : 89; }

// The range value the last flood left at the location's hex; 0 off the map.
int32_t RangeAt(const Location& row) {
  if (row.x < 1 || row.y < 1) return 0;
  const int32_t cell = HexGridIndex(row.x, row.y);
  return cell < 0 ? 0 : gHexRangeGrid[cell];
}

// Stocks are 32-bit and stop at the limit: a wrap would turn the richest depot's stock
// negative and lose it all.
int32_t ClampToStock(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

const char* UnitTypeName(const Location& row) {
  return row.unitType < UNIT_TYPE_NAME_COUNT ? gUnitTypeNames[row.unitType] : "";
}

bool IsInOwnHqHex(int16_t location) {
  const int16_t hq = gLocations[location].hq;
  return hq >= 1 && hq < MAX_LOCATIONS && IsSameHex(location, hq);
}

// Moves an amount of one stock; what travels to another hex loses part on the way.
void SendStock(int16_t from, int16_t to, int32_t Location::*stock, int32_t amount, const char* message) {
  Location& sender = gLocations[from];
  Location& receiver = gLocations[to];
  sender.*stock -= amount;
  if (IsSameHex(from, to)) {
    receiver.*stock = ClampToStock(static_cast<int64_t>(receiver.*stock) + amount);
    return;
  }
  const int32_t factor = RangeAt(receiver) / 5 + 80;
  const int32_t delivered = ClampToStock(static_cast<int64_t>(amount) * factor / 100);
  receiver.*stock = ClampToStock(static_cast<int64_t>(receiver.*stock) + delivered);
  if (gComputerSide == AI_PLAYS_BOTH && delivered > 0 && factor < 100) {
    ShowEventMessage(to, 9, message, receiver.name, UnitTypeName(receiver), delivered, sender.name, factor);
  }
}

// The feeder base hands everything above its keep to the main depot every third day.
void FeedMainDepot(int16_t sender, int32_t Location::*stock, int32_t keep) {
  Location& feeder = gLocations[DEPOT_FEEDER];
  Location& depot = gLocations[MAIN_DEPOT];
  if (sender != DEPOT_FEEDER || feeder.side != SIDE_JAPANESE || depot.side != SIDE_JAPANESE) return;
  if (feeder.*stock <= keep || gCampaignState.turn % 3 != 1) return;
  depot.*stock = ClampToStock(static_cast<int64_t>(depot.*stock) + (feeder.*stock - keep));
  feeder.*stock = keep;
}

void FloodFrom(const Location& sender) { FloodFillHexRange(sender.x, sender.y, RANGE_START, sender.side); }

// The rows 1-6999 whose icon slot IsLocationValid would still lay out.
std::vector<int16_t> RowsAwaitingLayOut() {
  std::vector<int16_t> rows;
  for (int16_t id = 1; id < FIRST_TF_ID; ++id) {
    bool layOutPending = false;
    if (IsLocationValidAsItStands(id, layOutPending) && layOutPending) rows.push_back(id);
  }
  return rows;
}

// The rows 1-6999 a sender's pass over the receivers may change, ascending, after the
// flood from the sender: those in hexes the flood reached above the threshold, those in
// the hexes beside the sender when it is a port of size 3 or more, and those whose icon
// slot is still to be laid out. The pass changes no other row: a row of another side or
// not in play is passed over, and one of the side in play but out of reach is found
// valid as it stands and passed over.
std::vector<int16_t> RowsWithinReach(int16_t senderId, int32_t threshold, const HexOccupancy& occupancy,
                                     std::span<const int16_t> awaitingLayOut) {
  const std::span<const int16_t> all = IdSequence(1, FIRST_TF_ID);
  // A hex the flood never reached (0) would be in reach.
  if (threshold < 0) return {all.begin(), all.end()};
  if (IndexChecksEnabled()) {
    for (int16_t id : RowsAwaitingLayOut()) {
      if (!std::binary_search(awaitingLayOut.begin(), awaitingLayOut.end(), id)) {
        FailIndexCheck("MoveSupply", "RowsAwaitingLayOut", id);
      }
    }
  }
  std::vector<int16_t> rows(awaitingLayOut.begin(), awaitingLayOut.end());
  for (int32_t cell : occupancy.OccupiedCells()) {
    if (gHexRangeGrid[cell] <= threshold) continue;
    const std::span<const int16_t> here = occupancy.AtCell(cell);
    rows.insert(rows.end(), here.begin(), here.end());
  }
  const Location& sender = gLocations[senderId];
  if (sender.port >= 3) {
    for (int32_t direction = 0; direction < 6; ++direction) {
      int32_t x = 0;
      int32_t y = 0;
      if (!GetNeighbourCell(gMapGrid, sender.x, sender.y, direction, x, y)) continue;
      const std::span<const int16_t> beside = occupancy.At(x, y);
      rows.insert(rows.end(), beside.begin(), beside.end());
    }
  }
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

struct IndustryStock {
  int32_t Location::*stock;
  int32_t Location::*requested;
  int32_t portStockPerSize;
  int32_t threshold;
  const char* message;
  bool resources;
};

bool IsFixedResourceLink(int16_t from, int16_t to) {
  return (from == RESOURCE_LINK_FROM_A && to == RESOURCE_LINK_TO_A) ||
         (from == DEPOT_FEEDER && to == RESOURCE_LINK_TO_B);
}

// Oil and resources flow toward the bases whose industry asks for them.
void MoveIndustryStock(const IndustryStock& pass) {
  for (int16_t i = FIRST_BASE_ID; i < FIRST_UNIT_ID; ++i) {
    if (!IsLocationValid(i)) continue;
    Location& sender = gLocations[i];
    if (sender.*pass.stock <= 3 * (static_cast<int64_t>(sender.*pass.requested) + 333)) continue;
    FeedMainDepot(i, pass.stock, 999);
    FloodFrom(sender);
    for (int16_t j = FIRST_BASE_ID; j < FIRST_UNIT_ID; ++j) {
      if (j == i || IsSameSide(i, j) != SIDE_SAME) continue;
      Location& receiver = gLocations[j];
      const int64_t have = sender.*pass.stock;
      const int64_t ask = sender.*pass.requested;
      const int64_t wanted = receiver.*pass.requested;
      const int64_t held = receiver.*pass.stock;
      const bool fixedLink = pass.resources && IsFixedResourceLink(i, j);
      int64_t portStock = 0;
      if (30 * ask < have && receiver.port > 2 && sender.port < 3) {
        portStock = static_cast<int64_t>(pass.portStockPerSize) * receiver.port;
      }
      if (fixedLink) portStock = 1000 * static_cast<int64_t>(receiver.port);
      if (pass.resources && !IsLocationValid(j)) portStock = 0;
      const bool inReach = RangeAt(receiver) > pass.threshold || AreAdjacentPorts(i, j);
      if (!inReach || (!fixedLink && wanted + portStock <= held)) continue;

      int64_t amount = 2 * (2 * wanted - held + portStock);
      if (amount + ask > have) {
        amount /= 4;
      } else if (have > 2 * (amount + 2 * ask)) {
        amount *= 2;
      }
      amount = std::min(amount, have);
      if (have > amount + 50) amount += 25;
      if (amount <= 10) break;
      SendStock(i, j, pass.stock, ClampToStock(amount), pass.message);
      if (sender.*pass.stock < 3 * static_cast<int64_t>(ask)) break;
    }
  }
}

}  // namespace

int32_t GetIndustryReserve(int16_t location) {
  if (location < 1 || location >= MAX_LOCATIONS) return 0;
  const Location& row = gLocations[location];
  int32_t reserve = 0;
  for (int slot = 0; slot < TOE_SLOTS; ++slot) {
    const int16_t device = row.devices[slot];
    const bool factory = device > 1000 || (IsDeviceId(device) && gDevices[device].type == DEVICE_TYPE_FACTORY);
    if (!factory) continue;
    const int32_t points = (row.deviceCounts[slot] + row.disabledCounts[slot]) * 100;
    reserve = std::max(reserve, std::min(RESERVE_CAP, points));
  }
  return reserve;
}

bool AreAdjacentPorts(int16_t from, int16_t to) {
  if (from < 1 || from >= MAX_LOCATIONS || to < 1 || to >= MAX_LOCATIONS) return false;
  const Location& a = gLocations[from];
  const Location& b = gLocations[to];
  if (a.port < 3 || b.port < 3) return false;
  for (int32_t direction = 0; direction < 6; ++direction) {
    int32_t x = 0;
    int32_t y = 0;
    if (!GetNeighbourCell(gMapGrid, a.x, a.y, direction, x, y)) continue;
    if (x == b.x && y == b.y) return true;
  }
  return false;
}

void MoveSupply() {
  const int32_t threshold = SupplyThreshold();
  // Current throughout: moving supply moves no row, and only IsLocationValid lays out
  // icon slots.
  const HexOccupancy occupancy;
  const std::vector<int16_t> awaitingLayOut = RowsAwaitingLayOut();
  for (int16_t i = FIRST_BASE_ID; i < FIRST_UNIT_ID; ++i) {
    if (!IsLocationValid(i)) continue;
    Location& sender = gLocations[i];
    if (sender.supply <= static_cast<int64_t>(sender.suppliesRequired) + sender.areaSupplyDemand + 9) continue;
    FeedMainDepot(i, &Location::supply, 49999);

    int64_t reserve = 0;
    if (sender.side == SIDE_JAPANESE && gCampaignState.industryOn[SIDE_JAPANESE] == 1) {
      reserve = GetIndustryReserve(i);
    }
    if (IsInOwnHqHex(i)) reserve += HQ_HEX_RESERVE;
    if (i == MAIN_DEPOT) reserve += MAIN_DEPOT_RESERVE;
    FloodFrom(sender);

    const int64_t keep = reserve + 2 * static_cast<int64_t>(sender.suppliesRequired) + sender.areaSupplyDemand;
    int64_t room = 0;
    if (sender.supply > keep + 9999) {
      room = 10000;
    } else if (sender.supply > keep + 999) {
      room = 1000;
    }

    for (int16_t j : RowsWithinReach(i, threshold, occupancy, awaitingLayOut)) {
      if (IsSameSide(i, j) != SIDE_SAME || !IsLocationValid(j)) continue;
      Location& receiver = gLocations[j];
      const bool receiverIsBase = IsBaseId(j);
      const int64_t need = receiver.suppliesRequired;
      const int64_t held = receiver.supply;
      const int32_t range = RangeAt(receiver);
      const bool short1 = 2 * need > held && (range > threshold || AreAdjacentPorts(i, j));
      const bool short2 = receiverIsBase && room + 2 * need > held && range > threshold;
      if (!short1 && !short2) continue;

      const bool sameHex = IsSameHex(i, j);
      int64_t keepBack = 2 * static_cast<int64_t>(sender.suppliesRequired);
      if (!receiverIsBase && sameHex) {
        keepBack = 10 * static_cast<int64_t>(sender.planeCount);
        // A unit in the depot's own hex that is nearly out overrides the reserve.
        if (held * 5 < need * 4) reserve = 0;
      }
      if (j != MAIN_DEPOT) keepBack += reserve;

      int64_t amount = need + 10;
      if (receiverIsBase) {
        if (IsInOwnHqHex(j) && !sameHex) amount += HQ_HEX_RESERVE;
        // The main depot asks every sender for its reserve. Tested after the industry
        // reserve, as one might read the rule, it would ask only itself (the one
        // sender that gives no industry reserve) and any other sender would fill it
        // only to its factories' reserve.
        if (j == MAIN_DEPOT) {
          amount += MAIN_DEPOT_RESERVE;
        } else if (i != MAIN_DEPOT && receiver.side == SIDE_JAPANESE) {
          amount += GetIndustryReserve(j);
        }
        amount = 2 * (2 * amount - held);
      } else {
        amount -= held;
      }

      const int64_t have = sender.supply;
      if (amount > 0) {
        if (amount + keepBack > have) {
          amount = have - keepBack;
        } else if (receiverIsBase && have > amount + 4 * keepBack) {
          if (have - keepBack > 9999) {
            amount += 10000;
          } else if (have - keepBack > 999) {
            amount += 1000;
          } else {
            amount *= 2;
          }
        }
      }
      if (amount > 1999 && have - keepBack < 19999) room = 0;
      amount = std::min(amount, have);
      if (amount > 10) {
        SendStock(i, j, &Location::supply, ClampToStock(amount), SUPPLY_MESSAGE);
      } else if (sender.supply < static_cast<int64_t>(sender.suppliesRequired) + sender.areaSupplyDemand &&
                 j > FIRST_UNIT_ID) {
        break;
      }
    }
  }
}

void MoveFuel() {
  const int32_t threshold = FuelThreshold();
  for (int16_t i = FIRST_BASE_ID; i < FIRST_UNIT_ID; ++i) {
    if (!IsLocationValid(i)) continue;
    Location& sender = gLocations[i];
    if (sender.fuel <= 4 * static_cast<int64_t>(sender.fuelRequested)) continue;
    FloodFrom(sender);
    for (int16_t j = FIRST_BASE_ID; j < FIRST_UNIT_ID; ++j) {
      if (IsSameSide(i, j) != SIDE_SAME) continue;
      Location& receiver = gLocations[j];
      if (receiver.fuelRequested <= receiver.fuel || RangeAt(receiver) <= threshold) continue;
      int64_t amount = 3 * (static_cast<int64_t>(receiver.fuelRequested) - receiver.fuel);
      if (sender.port < 1) amount += 1000;
      if (sender.fuel > 499999) {
        amount *= 30;
      } else if (sender.fuel > 99999) {
        amount *= 9;
      }
      const int64_t keep = 3 * static_cast<int64_t>(sender.fuelRequested);
      if (amount + keep > sender.fuel) amount = sender.fuel - keep;
      amount = std::min<int64_t>(amount, sender.fuel);
      if (amount <= 10) break;
      SendStock(i, j, &Location::fuel, ClampToStock(amount), FUEL_MESSAGE);
    }
  }
}

void MoveOil() {
  MoveIndustryStock({&Location::oil, &Location::oilRequested, 5000, OilThreshold(), OIL_MESSAGE, false});
}

void MoveResources() {
  MoveIndustryStock(
      {&Location::resource, &Location::resourcesRequested, 4000, ResourceThreshold(), RESOURCE_MESSAGE, true});
}
