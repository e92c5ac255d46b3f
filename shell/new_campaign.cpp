/*
 * Turns freshly built campaign records into a first turn that can be played. InitNewCampaign
 * resets the clock and counters, runs set-up passes over the records, then stocks, mines and marks
 * the bases before it scores the sides and totals the locations. Only after that are starting task
 * forces loaded and sent off. The passes work in place on the shared location table and campaign
 * state, so a later one sees what earlier ones wrote. The turn is set to 0 before the last passes
 * and to 1 at the very end.
 */
#include "shell/new_campaign.h"

#include <cstring>
#include <vector>

#include "ai/planning/base_defence.h"
#include "turn/bulk_cargo.h"
#include "turn/location_totals.h"
#include "turn/supply_phase.h"
#include "turn/troop_loading.h"
#include "turn/turn_loop.h"
#include "turn/upgrades.h"
#include "turn/victory.h"
#include "world/campaign_start.h"
#include "world/campaign_state.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/headquarters.h"
#include "world/hex_map.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/preferences.h"
#include "world/task_force_services.h"
#include "world/task_forces.h"
#include "world/weather_state.h"
#include "world/world_queries.h"

namespace {

constexpr int16_t FIRST_HOME_PORT = 342;
constexpr int16_t SECOND_HOME_PORT = 344;
constexpr int16_t MINED_HARBOUR = 615;
// Before 1942 the two home ports hold the war's oil and resources.
constexpr int16_t STOCKPILE_BEFORE_YEAR = 42;
constexpr int32_t STARTING_OIL = 999999;
constexpr int32_t STARTING_RESOURCES = 399999;
constexpr int16_t MISSION_SUBMARINE_PATROL = 8;
constexpr uint8_t MISSION_FAST_TRANSPORT = 4;
constexpr uint8_t MISSION_TRANSPORT = 5;
constexpr int16_t FULL_READINESS = 100;

// Only a zero amount is filled, each on its own: a port with oil 500 and resource 0 keeps its 500
// and gets 399999 resources.
void StockHomePort(int16_t base) {
  Location& row = gLocations[base];
  if (row.oil == 0) row.oil = STARTING_OIL;
  if (row.resource == 0) row.resource = STARTING_RESOURCES;
}

// Raises the computer's base supplies on the harder levels.
void ApplyDifficultySupplyBonus(Location& base) {
  if (base.type <= 0 || base.side != gComputerSide) return;
  // The half is a whole-number division: supply 101 becomes 151 on level 2 and 202 on level 3.
  // Other levels leave it alone.
  if (gDifficulty == 2) base.supply = base.supply + base.supply / 2;
  if (gDifficulty == 3) base.supply *= 2;
}

void SendStartingTransport(int16_t taskForce, int16_t unit) {
  Location& tf = gLocations[taskForce];
  // A task force already on mission 5 keeps it; whatever else it had, such as a patrol, becomes 4.
  if (tf.mission != MISSION_TRANSPORT) tf.mission = MISSION_FAST_TRANSPORT;
  gLocations[unit].carrier = taskForce;
  LoadUnitOnTaskForce(taskForce, unit);
  LoadTaskForceSupplies(taskForce);
  SetLocationDestination(taskForce, tf.destination);
  // Copied after the call above, so both fields agree on whatever destination that call left.
  tf.orderedDestination = tf.destination;
}

// Task forces that the campaign starts loaded or under way get their loads and orders.
void LoadStartingTransports() {
  // A unit its task force names is loaded once, though it then names the task force too.
  std::vector<uint8_t> loaded(FIRST_TF_ID);
  for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
    if (!IsLocationValid(tf)) continue;
    Location& row = gLocations[tf];
    // In a task force's record this field names the unit to load; in a unit's record it names the
    // task force. The two passes read the link from either end.
    const int16_t unit = row.carrier;
    if (unit >= 1 && unit < FIRST_TF_ID) {
      SendStartingTransport(tf, unit);
      loaded[unit] = 1;
    } else if (row.destination > 0) {
      SetLocationDestination(tf, row.destination);
      // The home base moves only to a destination of the same side; otherwise the old one stays.
      if (IsSameSide(tf, row.destination) == 1) row.homeBase = row.destination;
    }
  }
  for (int16_t unit = 1; unit < FIRST_TF_ID; ++unit) {
    // Base ids lie between the other ids of this range and are never cargo in this pass.
    if (unit >= FIRST_BASE_ID && unit < FIRST_UNIT_ID) continue;
    Location& row = gLocations[unit];
    const int16_t tf = row.carrier;
    if (tf < FIRST_TF_ID || tf >= MAX_LOCATIONS) continue;
    if (!loaded[unit]) SendStartingTransport(tf, unit);
    // Cleared even when the first pass did the loading, so the task force's record no longer names
    // a unit.
    gLocations[tf].carrier = 0;
    row.readiness = FULL_READINESS;
    const int16_t destination = gLocations[tf].destination;
    if (destination > 0 && IsSameSide(tf, destination) == 1) gLocations[tf].homeBase = destination;
  }
}

}  // namespace

void InitNewCampaign() {
  CampaignState& cs = gCampaignState;
  std::memset(&cs.turnCounters, 0, sizeof cs.turnCounters);
  cs.minute = 0;
  cs.hour = 0;
  cs.pulseMark = 100;
  gViewingSide = 0;
  gLeaveGame = 0;
  cs.startRoll = static_cast<int16_t>(RollRandom(10));

  SetupStartingHqPlans();

  ComputeUnitSupplyNeeds();
  PlaceLateArrivals();
  ReturnLateShipsHome();
  SetTankerCapacities();
  MergeIndustrySites();
  MarkStartingPresence();
  RefreshLocationData();
  ComputeBaseSupplyNeeds();

  // Years are compared as two digits: 41 gets the stockpiles and the mines, 42 does not.
  if (cs.year < STOCKPILE_BEFORE_YEAR) {
    StockHomePort(FIRST_HOME_PORT);
    StockHomePort(SECOND_HOME_PORT);
    LayPortMinesHeavy(MINED_HARBOUR);
  }
  for (int16_t base = FIRST_BASE_ID; base < FIRST_UNIT_ID; ++base) {
    Location& row = gLocations[base];
    ApplyDifficultySupplyBonus(row);
    if (row.port > 3) LayPortMines(base);
    if (IsLocationValid(base)) {
      HexCell& cell = gHexMap[row.x * MAP_SIZE + row.y];
      // Several bases in one hex count once: the first raises 0 to 1 and the next leaves it at 1.
      if (cell.sideSummary < 1) ++cell.sideSummary;
    }
  }

  SetTraceCode(1);
  SetupSigintTable();
  BuildComputerBaseWorks();
  SetTraceCode(3);
  // The 38 bytes of campaign counters after the game seed.
  std::memset(reinterpret_cast<uint8_t*>(&cs.gameSeed) + sizeof cs.gameSeed, 0, 38);
  SetTraceCode(4);

  ComputeVictoryScores();
  PurgeEmptyTaskForces();
  std::memset(&gWeatherState[1], 0, 8);
  cs.ordersStep = 0;
  cs.turn = 0;

  UpgradeBaseProductionSlots();
  RefreshLocationTotals();
  AssessBaseDefences();
  LoadStartingTransports();
  BuildHqRouteDistances();

  // This follows the loading because that can change missions: a patrol given a starting load now
  // has mission 4 and is not handed to the computer.
  if (gPreferences.autoSubmarineOps == 1) {
    for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
      if (gLocations[tf].mission == MISSION_SUBMARINE_PATROL) gLocations[tf].computerControl = 1;
    }
  }
  cs.turn = 1;
}
