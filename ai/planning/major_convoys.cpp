/*
 * Orders one side's long-distance shipping. Fixed runs to a few bases come first; then, on a
 * random draw, the Allied rotation among three commands; and on a second draw the units and air
 * groups waiting at the home port go on to their headquarters' hqPlanBase. The sailing itself is
 * left to the convoy and pickup calls. Unit shipping takes its task force from the global
 * gSelectedTaskForce, so that selection is overwritten here.
 */
#include "ai/planning/major_convoys.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "ai/operations/carrier_cover.h"
#include "ai/operations/convoys.h"
#include "ai/operations/reinforcement_pickups.h"
#include "ai/operations/supply_sums.h"
#include "ai/operations/transport_diversions.h"
#include "ai/operations/transport_links.h"
#include "ai/planning/invasion_preparation.h"
#include "world/air_group.h"
#include "world/base_queries.h"
#include "world/campaign_state.h"
#include "world/cargo_capacity.h"
#include "world/dice.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

// The ports from which each side ships what waits there to its theatres.
constexpr std::array<int16_t, 2> HOME_PORT = {342, 852};
constexpr int32_t MAJOR_CONVOY_FUEL_LEVEL = 150000;
// One day in four (a draw of 25 or less) the rotation runs, and again the shipping.
constexpr int32_t CONVOY_DAY_CHANCE = 25;
constexpr int16_t LAST_AIR_GROUP = 2399;
// Command locations whose units stay where they are.
constexpr std::array<int16_t, 9> STAY_PUT_HQS = {2, 3, 7, 100, 107, 108, 110, 130, 134};
constexpr std::array<uint8_t, 5> SHIPPED_NATIONALITIES = {1, 2, 5, 6, 7};
constexpr int16_t NO_SHIPPING_HQ = 4;
constexpr int16_t NO_SHIPPING_PARENT = 2;

// The fixed fuel runs keep this base in fuel.
bool NeedsFuelRun(int16_t base, int16_t side) {
  // Fuel already sailing counts as stock: 100000 held and 60000 en route make 160000, so no
  // further run is ordered.
  const Location& b = gLocations[base];
  return b.side == side && int64_t{b.fuel} + SumFuelEnRoute(base) < MAJOR_CONVOY_FUEL_LEVEL;
}

void RunFixedRuns(int16_t side) {
  const bool beforeLateWar = gCampaignState.year < 43;
  if (side == SIDE_ALLIED) {
    if (beforeLateWar && NeedsFuelRun(780, SIDE_ALLIED)) {
      OrderMajorFuelConvoy(103, 780);
      TickUserInterface();
    }
    return;
  }
  // While this holds, the pickup takes the place of the run to 674. Otherwise low fuel at 674
  // opens both kinds of run: even turns send fuel, odd turns supply.
  if (gLocations[714].side != SIDE_JAPANESE && GetMonthIndex() < 4) {
    OrderReinforcementPickup(20, 1136, 714);
    ScriptedCarrierCover(20, 714);
  } else if (beforeLateWar && NeedsFuelRun(674, SIDE_JAPANESE)) {
    if (gCampaignState.turn % 2 == 0) {
      OrderMajorFuelConvoy(27, 674);
    } else {
      OrderMajorSupplyConvoy(27, 674);
    }
  }
}

// The Allied theatre commands' troop, supply and fuel convoys, one pair a day.
void RunAlliedRotation() {
  const int16_t port = HOME_PORT[SIDE_ALLIED];
  const auto supplyOf = [](int16_t hq) { return gLocations[hq].hqPlanBase; };
  const auto stageOf = [](int16_t hq) { return gLocations[hq].hqBase; };
  const bool before44 = gCampaignState.year < 44;
  // Day 14 leaves 14 % 6 = 2: troops and fuel for 103. From year 44 the remainders 2 and 3 order
  // nothing, and a day lost to the draw is not made up later.
  switch (gCampaignState.day % 6) {
    case 0:
      SendMajorTroopConvoy(104, port, supplyOf(104));
      OrderFuelCargoConvoy(104, stageOf(104));
      break;
    case 1:
      OrderMajorSupplyConvoy(103, supplyOf(103));
      break;
    case 2:
      if (!before44) return;
      SendMajorTroopConvoy(103, port, stageOf(103));
      OrderFuelCargoConvoy(103, stageOf(103));
      break;
    case 3:
      if (!before44) return;
      OrderMajorSupplyConvoy(103, supplyOf(103));
      break;
    case 4:
      SendMajorTroopConvoy(102, port, stageOf(102));
      OrderFuelCargoConvoy(102, stageOf(102));
      break;
    default:
      OrderMajorSupplyConvoy(102, supplyOf(102));
      break;
  }
  TickUserInterface();
}

bool IsShippedNationality(uint8_t nationality) {
  return std::find(SHIPPED_NATIONALITIES.begin(), SHIPPED_NATIONALITIES.end(), nationality) != SHIPPED_NATIONALITIES.end();
}

bool StaysPut(int16_t hq) { return std::find(STAY_PUT_HQS.begin(), STAY_PUT_HQS.end(), hq) != STAY_PUT_HQS.end(); }

bool IsAfloatOrBound(const Location& u) { return u.carryingShip >= 1 || u.carrier >= 1; }

// Sends one unit waiting at the home port on to its headquarters' supply base.
void ShipUnitOn(int16_t id, int16_t side, int16_t port) {
  Location& u = gLocations[id];
  if (u.side != side || !IsLocationValid(id) || IsAfloatOrBound(u) || u.landingOrdered >= 1) return;
  if (BaseAtLocationHex(id) != port) return;
  const int16_t hq = u.hq;
  if (!IsLocationId(hq) || StaysPut(hq) || !IsShippedNationality(u.nationality)) return;
  const bool inPortHex = IsSameHex(id, port);
  // In the port's own hex any type may go; otherwise only infantry under a command other than the
  // port's own.
  if ((u.type != LOC_TYPE_INFANTRY || hq == gLocations[port].hq) && !inPortHex) return;
  if (IsGroundUnitCommitted(id)) return;
  const int16_t supply = gLocations[hq].hqPlanBase;
  if (!IsLocationId(supply) || supply == port || hq == NO_SHIPPING_HQ || gLocations[hq].hq == NO_SHIPPING_PARENT) return;
  u.target = static_cast<uint16_t>(supply);
  if (IsGroundUnitCommitted(id) || IsAfloatOrBound(u)) return;
  // Cleared first because the task force is read back from this global: without that, an older
  // selection could be taken for the one found for this unit.
  gSelectedTaskForce = 0;
  DivertAmphibiousToObjective(hq, port, CalcUnitLoadCost(id));
  TickUserInterface();
  const int16_t tf = gSelectedTaskForce;
  // For a unit in the port's hex the work ends with the diversion. The others and their task force
  // name each other in landingOrdered, which also keeps the unit from being shipped again by a
  // later call.
  if (!IsTaskForceId(tf) || inPortHex) return;
  Location& force = gLocations[tf];
  force.landingOrdered = id;
  u.landingOrdered = tf;
  force.orderedDestination = supply;
  force.hq = hq;
  TickUserInterface();
}

void ShipAirGroupsOn(int16_t side, int16_t port) {
  for (int16_t g = 1; g <= LAST_AIR_GROUP && g < MAX_AIR_GROUPS; ++g) {
    const AirGroup& group = gAirGroups[g];
    if (group.side != side || group.locationId != port) continue;
    const int16_t hq = group.hq;
    if (!IsLocationId(hq) || hq == 2 || hq == 100) continue;
    const int16_t supply = gLocations[hq].hqPlanBase;
    if (supply <= 0) continue;
    OrderReinforcementToObjective(hq, g, supply);
    TickUserInterface();
  }
}

}  // namespace

void RunMajorConvoys(int16_t side) {
  if (side != SIDE_JAPANESE && side != SIDE_ALLIED) return;
  // A campaign that names the side's home base runs its shipping itself.
  if (gCampaignState.homeBase[0][side] >= 1) return;
  RunFixedRuns(side);
  // This draw gates everything below, so the shipping needs two lucky draws, about one call in
  // sixteen. The fixed runs above do not depend on it.
  if (RollRandom(100) > CONVOY_DAY_CHANCE) return;
  if (side == SIDE_ALLIED) RunAlliedRotation();

  const int16_t port = HOME_PORT[side];
  if (!IsLocationValid(port)) return;
  if (RollRandom(100) > CONVOY_DAY_CHANCE) return;
  const Location& p = gLocations[port];
  if (p.port > 2 && p.side == side) {
    for (int16_t id = FIRST_HQ_ID; id < FIRST_TF_ID; ++id) {
      // Jumps over the bases' rows: only headquarters and unit ids are offered for shipping.
      if (id == FIRST_BASE_ID) id = FIRST_UNIT_ID;
      ShipUnitOn(id, side, port);
    }
  }
  // Air groups are sent on whatever the port's size or side, unlike the units above.
  ShipAirGroupsOn(side, port);
}
