#include "ai/operations/pt_boats_and_barges.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "ai/operations/mission_task_forces.h"
#include "ai/operations/task_force_disbanding.h"
#include "ai/operations/task_force_formation.h"
#include "ai/planning/invasion_staging.h"
#include "ai/planning/planning_services.h"
#include "combat/barges_and_pt_boats.h"
#include "turn/bulk_cargo.h"
#include "world/base_queries.h"
#include "world/flood_fills.h"
#include "world/game_sides.h"
#include "world/headquarters.h"
#include "world/hex_route_search.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/ship.h"
#include "world/ship_chains.h"
#include "world/ship_refuelling.h"
#include "world/ship_type_codes.h"
#include "world/task_force_missions.h"
#include "world/task_force_services.h"
#include "world/task_forces.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

constexpr int16_t LAST_BASE_ID = FIRST_UNIT_ID - 1;
constexpr int16_t LAST_TF_ID = MAX_LOCATIONS - 1;
constexpr int32_t ORDER_MESSAGE = 9;
// Task forces this worn by air attack are left alone.
constexpr int16_t WORN_OUT = 900;
// A PT task force below this many ships takes boats in; one below the second gives.
constexpr int16_t SMALL_PT_FORCE = 6;
constexpr int16_t GIVING_PT_FORCE = 8;
// Boats this damaged (fires, flooding and system damage together) stay where they are.
constexpr int16_t PT_MERGE_DAMAGE = 15;
// Barges never run farther than this.
constexpr int16_t BARGE_REACH = 13;
// A raised barge task force is not filled beyond this many craft.
constexpr int16_t MAX_RAISED_BARGES = 10;
// The last rows of the side's task-force range stay free for other orders.
constexpr int16_t TASK_FORCE_RESERVE = 250;
// Barges gathered for a source lie within this many hexes of it.
constexpr int16_t GATHER_REACH = 12;

bool ComputerPlaysBoth() { return gComputerSide == AI_PLAYS_BOTH; }

bool SameSide(int16_t a, int16_t b) { return IsSameSide(a, b) != SIDE_DIFFERENT; }

bool IsTaskForceRow(int16_t id) { return gLocations[id].type == LOC_TYPE_TASK_FORCE; }

int16_t Clamp16(int32_t value) {
  if (value > INT16_MAX) return INT16_MAX;
  if (value < INT16_MIN) return INT16_MIN;
  return static_cast<int16_t>(value);
}

// A forward port with fuel and a deep stock of supplies keeps PT boats.
bool IsFitForPtBoats(const Location& base) {
  return base.rearDepth < base.airfield + 15 && base.fuel > 99 && base.supply > 11000 && base.port > 2;
}

// The boat goes home to refit: it leaves play, comes back after its system damage in
// days and a week, its fires and damage cleared and its knocked-out guns back in place.
void WithdrawPtBoat(int16_t ship) {
  Ship& row = gShips[ship];
  RemoveShipFromTaskForce(ship, 0);
  row.arrivalTurn = row.damage + 7;
  row.fires = 0;
  row.otherDamage = 0;
  row.damage = 0;
  const ShipClass* shipClass = FindShipClass(ship);
  if (!shipClass) return;
  for (int slot = 0; slot < SHIP_SLOTS; ++slot) {
    const uint8_t perMount = row.slotTurrets[slot];
    // A slot without guns per mount has nothing to bring back.
    if (perMount == 0) continue;
    // A mount comes back whole while enough guns are knocked out for it; the last, short
    // mount brings back only what is left (a whole mount would wrap the byte and loop).
    while (row.deviceCounts[slot] < shipClass->mounts[slot] && row.slotDamaged[slot] > 0) {
      const uint8_t moved = row.slotDamaged[slot] < perMount ? row.slotDamaged[slot] : perMount;
      row.slotDamaged[slot] = static_cast<uint8_t>(row.slotDamaged[slot] - moved);
      row.deviceCounts[slot] = static_cast<uint8_t>(row.deviceCounts[slot] + moved > 255 ? 255 : row.deviceCounts[slot] + moved);
    }
  }
}

// The first small PT task force in the hex of `taker` (it may be `taker` itself).
int16_t FindGivingPtForce(int16_t taker) {
  for (int16_t j = FIRST_TF_ID; j <= LAST_TF_ID; ++j) {
    const Location& row = gLocations[j];
    if (!IsTaskForceRow(j) || row.missionKind != TF_KIND_PT_BOAT || row.shipCount >= GIVING_PT_FORCE) continue;
    if (IsSameHex(j, taker) && SameSide(j, taker)) return j;
  }
  return 0;
}

// Ship ids of the side's pool of craft not yet in play.
struct ShipPool {
  int16_t first;
  int16_t end;
};

ShipPool PoolOfSide(int16_t side) {
  if (side == SIDE_ALLIED) return {FIRST_ALLIED_SHIP, static_cast<int16_t>(MAX_SHIPS)};
  return {1, FIRST_ALLIED_SHIP};
}

bool IsIdleBargeForce(const Location& row) {
  if (row.cargoLoad == 0 && row.carrier < 1) return true;
  return row.destination < 1;
}

// The route to a candidate base, halved for a near one that can refuel the barges.
int32_t BargeRouteCost(int16_t base, int16_t taskForce) {
  int32_t route = LocationRouteLength(base, taskForce);
  if (gLocations[base].fuel > 99 && route < BARGE_REACH) route /= 2;
  return route;
}

bool IsBargeBaseOfSide(int16_t base, int16_t taskForce) {
  const Location& row = gLocations[base];
  return IsSameSide(base, taskForce) == SIDE_SAME && row.type != LOC_TYPE_PRIMARY_AIRFIELD;
}

}  // namespace

void ActivatePtBoats(int16_t hq, int16_t base) {
  if (!IsLocationId(hq) || !IsBaseId(base)) return;
  Location& row = gLocations[base];
  const bool sameSide = SameSide(base, hq);
  if (sameSide && IsFitForPtBoats(row)) {
    if (CountPtBoatsAt(base) < 7) {
      gSelectedTaskForce = 0;
      ActivateBasePtBoats(base);
      const int16_t raised = gSelectedTaskForce;
      if (IsTaskForceId(raised)) {
        gSelectedTaskForce = 0;
        Location& force = gLocations[raised];
        force.hq = row.hq;
        force.homeBase = base;
        force.destination = base;
        force.retirement = 1;
      }
    } else {
      FormPtBoatTaskForce(hq, base);
    }
  } else if (sameSide && row.rearDepth > row.airfield + 9 && row.port > 2) {
    ForEachShipOf(base, [&](int16_t ship) {
      if (gShips[ship].baseId == base && ShipTypeOf(ship) == SHIP_PT) WithdrawPtBoat(ship);
    });
  }
  MergePtBoatTaskForces(base);
}

int16_t CountPtBoatsAt(int16_t base) {
  if (!IsBaseId(base)) return 0;
  int32_t inPort = 0;
  ForEachShipOf(base, [&](int16_t ship) {
    if (gShips[ship].baseId == base && ShipTypeOf(ship) == SHIP_PT) ++inPort;
  });
  gLocations[base].ptBoatCount = Clamp16(inPort);
  int32_t total = inPort;
  for (int16_t tf = FIRST_TF_ID; tf <= LAST_TF_ID; ++tf) {
    Location& row = gLocations[tf];
    if (!IsTaskForceRow(tf) || row.missionKind != TF_KIND_PT_BOAT) continue;
    if (row.destination != base && row.homeBase != base && !IsSameHex(tf, base)) continue;
    row.ptBoatCount = row.shipCount;
    total += row.shipCount;
  }
  return Clamp16(total);
}

void MergePtBoatTaskForces(int16_t base) {
  if (!IsBaseId(base)) return;
  bool moved = false;
  for (int16_t t = FIRST_TF_ID; t <= LAST_TF_ID; ++t) {
    Location& taker = gLocations[t];
    if (!IsTaskForceRow(t) || !IsInActiveModule(taker.controlTag)) continue;
    if (taker.missionKind != TF_KIND_PT_BOAT || taker.shipCount >= SMALL_PT_FORCE) continue;
    if (taker.side != gLocations[base].side || taker.replenishTarget >= WORN_OUT || !IsSameHex(t, base)) continue;
    const int16_t giver = FindGivingPtForce(t);
    if (giver == 0 || giver == t) continue;
    ForEachShipOf(giver, [&](int16_t ship) {
      const Ship& boat = gShips[ship];
      if (boat.taskForceId != giver || boat.fires + boat.flooding + boat.damage >= PT_MERGE_DAMAGE) return;
      RemoveShipFromTaskForce(ship, t);
      taker.shipCount = static_cast<int16_t>(taker.shipCount + 1);
      gLocations[giver].shipCount = static_cast<int16_t>(gLocations[giver].shipCount - 1);
      moved = true;
    });
  }
  if (moved) PurgeEmptyTaskForces();
}

void OrderBargeSupply(int16_t a) {
  if (!IsBaseId(a)) return;
  const Location& target = gLocations[a];
  // Stocks are compared at full width: cut to 16 bits, a base holding more than 32767
  // supplies over its need would read as short of them and the wrong source would win.
  int32_t excess = target.supply - target.suppliesRequired;
  if (excess < 0) excess /= 2;
  FloodFillMoveCosts(target.x, target.y, 100, 0, target.side);
  int16_t source = 0;
  int32_t bound = 9;
  for (int16_t i = FIRST_BASE_ID; i <= LAST_BASE_ID; ++i) {
    const Location& row = gLocations[i];
    if (i == a || !IsInActiveModule(row.controlTag) || row.side != target.side) continue;
    if (row.supply <= row.suppliesRequired / 2 + 1099 || row.fuel <= 99) continue;
    if (row.x < 0 || row.x >= MAP_SIZE || row.y < 0 || row.y >= MAP_SIZE) continue;
    if (gHexRangeGrid[row.x * MAP_SIZE + row.y] >= 30) continue;
    if (std::abs(row.x - target.x) >= 7 || std::abs(row.y - target.y) >= 7) continue;
    const int32_t route = LocationRouteLength(i, a);
    const int32_t spare = row.supply - row.suppliesRequired;
    if (spare > 3 * excess && route < 7) bound += 2;
    if (route <= bound && spare > excess) {
      source = i;
      excess = spare;
      bound = route;
    }
  }
  if (source < 1) return;
  for (int16_t t = FIRST_TF_ID; t <= LAST_TF_ID; ++t) {
    Location& row = gLocations[t];
    if (!IsTaskForceRow(t) || row.side != target.side || row.missionKind != TF_KIND_BARGE) continue;
    if (row.suppliesAboard != 0 || row.carrier >= 1 || LocationDistance(t, source) >= 5) continue;
    if (IsSameHex(t, source)) {
      row.orderedDestination = a;
      row.destination = a;
      row.carrier = LOAD_ORDER_SUPPLIES;
      ReplenishTaskForceAtBase(t);
      SetTraceCode(58138);
      LoadTaskForceSupplies(t);
    } else {
      row.destination = source;
      ReplenishTaskForceAtBase(t);
      SetTraceCode(58139);
    }
    row.disbandBase = source;
    row.homeBase = source;
    row.convoyStation = a;
    row.retirement = 1;
    row.autoConvoy = 1;
  }
  ActivateBargesAtSource(source, a);
}

void ActivateBargesAtSource(int16_t s, int16_t b) {
  if (!IsBaseId(s) || !IsLocationId(b)) return;
  Location& source = gLocations[s];
  const ShipPool pool = PoolOfSide(source.side == SIDE_ALLIED ? SIDE_ALLIED : SIDE_JAPANESE);
  const int16_t t = CreateTaskForceWithReserve(s, TASK_FORCE_RESERVE);
  if (!IsTaskForceId(t)) return;
  Location& force = gLocations[t];
  force.mission = TF_MISSION_TRANSPORT;
  force.missionKind = TF_KIND_BARGE;
  int16_t taken = 0;
  while (source.supply > 999) {
    const int16_t barge = FindAvailableBargeShip(source.supply, pool.first, pool.end);
    if (barge < 1) break;
    const int16_t capacity = BargeShipCapacity(barge);
    if (capacity < 1) break;
    source.supply -= capacity;
    RemoveShipFromTaskForce(barge, t);
    force.shipCount = static_cast<int16_t>(force.shipCount + 1);
    ++taken;
    if (taken == 1 && ComputerPlaysBoth()) ShowEventMessage(s, 0, "barges ACTIVATED at %.20s", source.name);
    if (force.shipCount >= MAX_RAISED_BARGES) break;
  }
  if (taken > 0) {
    force.disbandBase = s;
    force.homeBase = s;
    force.convoyStation = b;
    force.orderedDestination = b;
    force.destination = b;
    force.retirement = 1;
    force.carrier = LOAD_ORDER_SUPPLIES;
    force.autoConvoy = 1;
    ReplenishTaskForceAtBase(t);
    SetTraceCode(58137);
  } else {
    RelocateBargesToSource(s, b);
  }
  PurgeEmptyTaskForces();
}

void RelocateBargesToSource(int16_t s, int16_t b) {
  if (!IsBaseId(s) || !IsLocationId(b)) return;
  const int16_t top = FindTopHeadquarters(s);
  if (!IsLocationId(top)) return;
  gIdleShipFormationMode = 1;
  const int16_t home = GetHomeBase(top);
  int16_t formed = 0;
  int16_t place = 0;
  for (int16_t ship = 1; ship < MAX_SHIPS && formed == 0; ++ship) {
    const Ship& row = gShips[ship];
    const int16_t p = row.baseId;
    if (!IsInActiveModule(row.aiHq) || !IsLocationId(p)) continue;
    const int16_t type = ShipTypeOf(ship);
    if (type != SHIP_AG && type != SHIP_LCM && type != SHIP_LCVP) continue;
    if (FindTopHeadquarters(p) != top || LocationDistance(p, s) >= GATHER_REACH) continue;
    DisbandIdleTaskForces(top, p, TF_KIND_BARGE);
    if (p != home && FormTaskForceForMission(TF_KIND_BARGE, p) && IsTaskForceId(gSelectedTaskForce)) {
      formed = gSelectedTaskForce;
      place = p;
    }
  }
  if (formed != 0) {
    Location& force = gLocations[formed];
    force.aiAssignment = top;
    force.hq = top;
    force.retirement = 1;
    force.computerControl = 1;
    force.autoConvoy = 1;
    force.disbandBase = s;
    force.homeBase = s;
    force.orderedDestination = b;
    force.convoyStation = b;
    if (place != s) {
      force.destination = s;
      SetLocationDestination(formed, s);
      if (ComputerPlaysBoth()) {
        ShowEventMessage(place, 0, "BARGE TF %d ~ RELOCATES to %.20s", formed % FIRST_TF_ID, gLocations[s].name);
      }
    } else {
      force.destination = b;
      force.carrier = LOAD_ORDER_SUPPLIES;
      SetLocationDestination(formed, b);
    }
  }
  gIdleShipFormationMode = 0;
  gSelectedTaskForce = 0;
}

void RelocateBarges(int16_t hq) {
  if (!IsLocationId(hq)) return;
  const Location& headquarters = gLocations[hq];
  const int16_t staging = IsLocationId(headquarters.hqBase) ? headquarters.hqBase : hq;
  ShowEventMessage(staging, ORDER_MESSAGE, "RELOCATING BARGES");
  gIdleShipFormationMode = 1;
  const int16_t home = GetHomeBase(hq);
  SetInvasionJumpOffBase(hq);
  for (int16_t t = FIRST_TF_ID; t <= LAST_TF_ID; ++t) {
    const Location& row = gLocations[t];
    if (!IsTaskForceRow(t) || !IsInActiveModule(row.controlTag) || row.landingCraftCount <= 0) continue;
    if (row.hq != hq || row.side != headquarters.side) continue;
    const int16_t base = BaseAtLocationHex(t);
    if (base <= 0) continue;
    const bool idle = IsIdleBargeForce(row) ||
                      (row.destination == row.homeBase && IsLocationId(row.homeBase) && IsSameHex(t, row.homeBase));
    if (idle) SendBargeTaskForce(hq, t, base);
  }
  for (int16_t d = FIRST_BASE_ID; d <= LAST_BASE_ID; ++d) {
    const Location& row = gLocations[d];
    if (!IsInActiveModule(row.controlTag) || row.landingCraftCount <= 0) continue;
    if (row.hq != hq || row.side != headquarters.side) continue;
    DisbandIdleTaskForces(hq, d, TF_KIND_BARGE);
    if (d == home) {
      ForEachShipOf(d, [&](int16_t ship) {
        if (gShips[ship].baseId == d && IsBargeType(ShipTypeOf(ship))) RemoveShipFromTaskForce(ship, 0);
      });
      continue;
    }
    gFormationMinEndurance = 1;
    gIdleShipFormationMode = 1;
    const bool formed = FormTaskForceForMission(TF_KIND_BARGE, d);
    gIdleShipFormationMode = 0;
    if (formed && IsTaskForceId(gSelectedTaskForce)) SendBargeTaskForce(hq, gSelectedTaskForce, d);
  }
  gIdleShipFormationMode = 0;
  gSelectedTaskForce = 0;
  ShowEventMessage(staging, ORDER_MESSAGE, "BARGE RELOCATION COMPLETE");
}

void SendBargeTaskForce(int16_t hq, int16_t tf, int16_t base) {
  if (!IsTaskForceId(tf) || !IsLocationId(base)) return;
  Location& force = gLocations[tf];
  if (!IsInActiveModule(force.controlTag)) return;
  const Location& at = gLocations[base];
  const bool full = at.supply > 2 * at.suppliesRequired;
  const int16_t d = (full || force.suppliesAboard > 99) ? ChooseBargeDeliveryBase(tf) : ChooseBargeLoadingBase(tf);
  force.aiAssignment = hq;
  force.hq = hq;
  force.missionKind = TF_KIND_BARGE;
  force.retirement = 1;
  force.disbandBase = d;
  force.homeBase = d;
  force.destination = d;
  // Barges that deliver to a small landing come back to the base they left.
  if (d < 1 || gLocations[d].port < 3) {
    force.disbandBase = base;
    force.homeBase = base;
  }
  if (d < 1) return;
  if (full) {
    force.carrier = LOAD_ORDER_SUPPLIES;
    LoadTaskForceSupplies(tf);
  }
  SetLocationDestination(tf, d);
}

int16_t ChooseBargeDeliveryBase(int16_t tf) {
  if (!IsTaskForceId(tf)) return 0;
  const Location& force = gLocations[tf];
  const int16_t a = BaseAtLocationHex(tf);
  // A sea route is never shorter than the hex distance (and a fuelled base's cost at most
  // halves it), so the bases are searched in order of that bound and the search stops
  // once none left can beat the best: the same base as searching them all, the lowest id
  // winning a tie.
  struct Candidate {
    int32_t bound;
    int16_t base;
  };
  std::array<Candidate, LAST_BASE_ID - FIRST_BASE_ID + 1> candidates;
  size_t count = 0;
  bool routed = false;
  for (int16_t i = FIRST_BASE_ID; i <= LAST_BASE_ID; ++i) {
    const Location& row = gLocations[i];
    if (!IsBargeBaseOfSide(i, tf)) continue;
    if (std::abs(row.x - force.x) >= BARGE_REACH || std::abs(row.y - force.y) >= BARGE_REACH) continue;
    if (row.port <= 2 && row.suppliesRequired <= 99) continue;
    const bool short_ = row.supply < row.suppliesRequired;
    const bool nearerFront = IsBaseId(a) && row.rearDepth < gLocations[a].rearDepth &&
                             (row.capacity + row.airfieldTarget > 0 || row.suppliesRequired > 0);
    if (!short_ && !nearerFront) continue;
    routed = routed || RouteSearchClearsRoutedForce(i, tf);
    const int32_t least = LocationRouteLengthAtLeast(i, tf);
    candidates[count++] = {row.fuel > 99 ? least / 2 : least, i};
  }
  std::sort(candidates.begin(), candidates.begin() + count, [](const Candidate& x, const Candidate& y) {
    return x.bound != y.bound ? x.bound < y.bound : x.base < y.base;
  });
  int32_t best = BARGE_REACH;
  int16_t result = 0;
  for (size_t k = 0; k < count; ++k) {
    const Candidate& c = candidates[k];
    if (c.bound > best || (c.bound == best && (result == 0 || c.base > result))) break;
    const int32_t route = BargeRouteCost(c.base, tf);
    if (route < best || (route == best && result != 0 && c.base < result)) {
      best = route;
      result = c.base;
    }
  }
  if (routed) gRouteTaskForce = 0;
  return result;
}

int16_t ChooseBargeLoadingBase(int16_t tf) {
  if (!IsTaskForceId(tf)) return 0;
  const Location& force = gLocations[tf];
  const int16_t a = BaseAtLocationHex(tf);
  int32_t best = BARGE_REACH;
  int16_t result = 0;
  for (int pass = 0; pass < 2 && result == 0; ++pass) {
    // The second look, for want of a stocked base, takes any port farther behind. Away
    // from a base there is nothing to be behind (row 0 is no base), so there is none;
    // the relocation only sends barges lying at a base.
    if (pass == 1 && !IsBaseId(a)) break;
    for (int16_t i = FIRST_BASE_ID; i <= LAST_BASE_ID; ++i) {
      const Location& row = gLocations[i];
      if (!IsBargeBaseOfSide(i, tf) || row.port <= 2) continue;
      if (pass == 0 && row.supply <= 2 * row.suppliesRequired) continue;
      if (pass == 1 && row.rearDepth <= gLocations[a].rearDepth) continue;
      if (std::abs(row.x - force.x) >= best || std::abs(row.y - force.y) >= best) continue;
      const int32_t route = BargeRouteCost(i, tf);
      if (route < best) {
        best = route;
        result = i;
      }
    }
  }
  return result;
}
