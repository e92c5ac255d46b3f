/*
 * Shapes the loaded scenario records into the opening position of a campaign. The passes call each
 * other little and work together through shared tables: gLocations, gShips, gHqPlans, gMapIcons
 * and the hex grids. They expect gCampaignState to be filled first, since home bases, last turn,
 * map window and the Soviet switch come from it. Their order counts too: SetupHqPlan finds a
 * headquarters' base from its map position, which PlaceLateArrivals clears for late arrivals, and
 * MarkStartingPresence marks locations where they stand when it runs.
 */
#include "world/campaign_start.h"

#include <cstring>

#include "world/base_queries.h"
#include "world/campaign_state.h"
#include "world/display_names.h"
#include "world/game_sides.h"
#include "world/hex_grids.h"
#include "world/hq_plan.h"
#include "world/hq_route_distances.h"
#include "world/record_ids.h"
#include "world/intel_estimates.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/mines.h"
#include "world/preferences.h"
#include "world/ship.h"
#include "world/sigint_table.h"
#include "world/world_queries.h"

namespace {

constexpr int16_t SHIP_TYPE_AO = 19;
constexpr int16_t SHIP_TYPE_TK = 30;
constexpr int16_t JAPANESE_HARBOUR_MINE = 119;
constexpr int16_t ALLIED_HARBOUR_MINE = 123;
// An arrival this late is a code of its own, not a day.
constexpr int32_t LATE_ARRIVAL_LIMIT = 1000;
// From this turn number up, a ship may keep an arrivalBase below 1; ReturnLateShipsHome does not
// fill it in.
constexpr int32_t SHIP_ARRIVAL_CODES = 9000;
constexpr int16_t FORT_LIMIT = 9;
// Nationality codes from this one up count as Allied when a ship needs a home port.
constexpr uint8_t FIRST_ALLIED_NATIONALITY = 4;
// Bases whose works only the player orders, even on the computer's side.
constexpr uint8_t NATIONALITY_NO_WORKS = 12;
constexpr int16_t NO_WORKS_HQ_A = 107;
constexpr int16_t NO_WORKS_HQ_B = 108;
constexpr int16_t NO_WORKS_BASE = 502;

struct PlanSetup {
  // The fields stand in the order of SetupHqPlan's parameters, and the table rows below rely on
  // it.
  int16_t plan, hq, base, state, target;
};

// The theatre plans of the campaign: the headquarters, its supply base, the plan's
// state and its first target.
constexpr PlanSetup STARTING_PLANS[] = {
    {1, 5, 342, 2, 646},    {2, 20, 342, 3, 847},   {3, 27, 342, 3, 714},   {4, 4, 342, 4, 616},
    {5, 75, 342, 4, 493},   {6, 7, 384, 2, 399},    {7, 3, 356, 1, 367},    {8, 101, 852, 2, 860},
    {9, 102, 852, 3, 834},  {10, 103, 852, 3, 788}, {11, 107, 766, 2, 711}, {12, 105, 473, 2, 502},
    {13, 106, 413, 2, 404}, {14, 128, 887, 1, 871},
};

// Nationalities whose radio traffic the enemy reads from the start.
constexpr uint8_t EXPOSED_NATIONALITIES[] = {1, 2, 4, 5, 9, 10, 13, 15};

// Puts a site's device into the base: onto the slot that already holds it, else the
// first empty one; a base with no room keeps its own equipment. Copying the site's
// slots over the base's slot by slot would wipe out the base's own devices.
void MergeToeSlot(Location& base, int16_t device, int16_t count, int16_t disabled, int16_t& slotOut) {
  // A result of -1 tells the caller that nothing was placed. Both searches stop once a slot is
  // set, so a slot with the same device wins over an earlier empty one.
  slotOut = -1;
  for (int16_t k = 0; k < TOE_SLOTS && slotOut < 0; ++k) {
    if (base.devices[k] == device) slotOut = k;
  }
  for (int16_t k = 0; k < TOE_SLOTS && slotOut < 0; ++k) {
    if (base.devices[k] == 0) slotOut = k;
  }
  if (slotOut < 0) return;
  base.devices[slotOut] = device;
  // Counts are added, not replaced: 12 in the base and 5 from the site make 17.
  base.deviceCounts[slotOut] = static_cast<int16_t>(base.deviceCounts[slotOut] + count);
  base.disabledCounts[slotOut] = static_cast<int16_t>(base.disabledCounts[slotOut] + disabled);
}

// Returns the lowest matching id, or 0 for none. It compares positions without looking at the
// type, so another industry site can be the match. Sites already merged have x 0 and no longer
// match, because MergeIndustrySites asks only for sites with x above 0.
int16_t FindOtherBaseInHex(int16_t site) {
  const Location& row = gLocations[site];
  for (int16_t id = FIRST_BASE_ID; id < FIRST_UNIT_ID; ++id) {
    if (id != site && gLocations[id].x == row.x && gLocations[id].y == row.y) return id;
  }
  return 0;
}

void LayHarbourMines(int16_t base, int16_t minimumPort, int32_t strength) {
  if (!IsLocationId(base)) return;
  const Location& row = gLocations[base];
  if (row.port < minimumPort) return;
  const int16_t device = row.side == SIDE_ALLIED ? ALLIED_HARBOUR_MINE : JAPANESE_HARBOUR_MINE;
  // Lays one field per port level: with port 6, LayPortMines makes six calls of strength 50. With
  // port 4 it makes none, while LayPortMinesHeavy makes four of 100.
  for (int16_t field = 0; field < row.port; ++field) LayMinefieldAtLocation(base, device, strength);
}

}  // namespace

void SetupHqPlan(int16_t plan, int16_t hq, int16_t base, int16_t state, int16_t target) {
  if (plan < 0 || plan >= HQ_PLAN_COUNT || !IsLocationId(hq)) return;
  Location& head = gLocations[hq];
  // Plan and headquarters point at each other, so hqPlan and the plan's location have to change
  // together.
  head.hqPlan = plan;
  gHqPlans[plan].location = hq;
  gHqPlans[plan].mainBase = base;
  gHqPlans[plan].state = state;
  // A headquarters afloat is based where its task force docks.
  const int32_t hex = HexGridIndex(head.x, head.y);
  int16_t headBase = hex < 0 ? 0 : gHexBaseId[hex];
  if (head.type == LOC_TYPE_TASK_FORCE && head.linkedLocation >= 1) headBase = head.linkedLocation;
  head.hqPlanBase = headBase;
  head.hqBase = headBase;
  // When two headquarters share a base, the one set up later stays in its hq field.
  if (IsLocationId(headBase)) gLocations[headBase].hq = hq;
  head.target = static_cast<uint16_t>(target);
  // A target held by the other side is kept as target but does not become the objective.
  if (IsSameSide(hq, target) != 0) head.hqObjective = target;
}

void SetupStartingHqPlans() {
  for (const PlanSetup& p : STARTING_PLANS) {
    // A scenario without one of these headquarters leaves its plan empty rather than
    // pointing the planners at an empty row.
    const Location& head = gLocations[p.hq];
    if (head.type == 0 && head.name[0] == 0) continue;
    SetupHqPlan(p.plan, p.hq, p.base, p.state, p.target);
  }
  // A campaign that opens with the Soviets in the war starts its northern theatres awake:
  // the switch is read before the table is laid down, so it is applied over it here.
  if (gSovietEntryFlag == 1) {
    // A plan that was skipped above for want of a headquarters has no location to work with, so
    // its state is left alone.
    if (gHqPlans[SOVIET_PARTNER_PLAN].location != 0) gHqPlans[SOVIET_PARTNER_PLAN].state = PLAN_PREPARING;
    if (gHqPlans[SOVIET_THEATRE_PLAN].location != 0) gHqPlans[SOVIET_THEATRE_PLAN].state = PLAN_EXECUTING;
  }
}

void RestoreScenarioBaseA() {
  const int16_t base = gCampaignState.homeBase[0][SIDE_JAPANESE];
  if (base > 0) gPreferences.homeBaseB = base;
}

void RestoreScenarioBaseB() {
  const int16_t base = gCampaignState.homeBase[0][SIDE_ALLIED];
  if (base > 0) gPreferences.homeBaseA = base;
}

void PlaceLateArrivals() {
  for (int16_t id = 1; id < FIRST_TF_ID; ++id) {
    // Bases stay on the map whatever their arrival turn.
    if (IsBaseId(id)) continue;
    Location& row = gLocations[id];
    if (row.arrivalTurn <= 0 || row.x <= 0 || row.y <= 0) continue;
    // Has to come before the position is cleared, because the base is looked up from the hex.
    row.linkedLocation = BaseAtLocationHex(id);
    row.x = row.y = 0;
    gMapIcons[id].slotX = gMapIcons[id].slotY = 0;
  }
}

void ReturnLateShipsHome() {
  for (int16_t id = 1; id < MAX_SHIPS; ++id) {
    Ship& ship = gShips[id];
    if (ship.classId == 0) continue;
    const bool noBase = ship.arrivalTurn < SHIP_ARRIVAL_CODES && ship.arrivalBase < 1;
    // An empty base is accepted for the special arrival codes, but a base that is named and not
    // valid is replaced whatever the arrival turn.
    const bool badBase = ship.arrivalBase >= 1 && !IsLocationValid(ship.arrivalBase);
    if (noBase || badBase) {
      // The ship's own nation decides whose home port it sails from.
      const int16_t side = ship.nationality >= FIRST_ALLIED_NATIONALITY ? SIDE_ALLIED : SIDE_JAPANESE;
      ship.arrivalBase = gCampaignState.homeBase[0][side];
    }
    // With a last turn of 500, an arrival on 500 is kept, one on 600 becomes NO_ARRIVAL, and 1200
    // is left as a code.
    if (ship.arrivalTurn > gCampaignState.lastTurn && ship.arrivalTurn < LATE_ARRIVAL_LIMIT) {
      ship.arrivalTurn = NO_ARRIVAL;
    }
  }
}

void SetTankerCapacities() {
  for (int16_t id = 1; id < MAX_SHIPS; ++id) {
    Ship& ship = gShips[id];
    if (ship.taskForceId < FIRST_TF_ID) continue;
    const int16_t type = GetShipType(id);
    if (type != SHIP_TYPE_AO && type != SHIP_TYPE_TK) continue;
    // Guards the lookup in gShipClasses; a ship with a class outside the table keeps its fuel as
    // it is.
    if (ship.classId > 0 && ship.classId < MAX_SHIP_CLASSES) {
      ship.cargoFuel = static_cast<uint16_t>(gShipClasses[ship.classId].capacity);
    }
  }
}

void MergeIndustrySites() {
  for (int16_t id = FIRST_BASE_ID; id < FIRST_UNIT_ID; ++id) {
    Location& site = gLocations[id];
    if (site.x <= 0 || (site.type != LOC_TYPE_INDUSTRY_A && site.type != LOC_TYPE_INDUSTRY_B)) continue;
    site.peakDetectionLevel = 1;
    const int16_t base = FindOtherBaseInHex(id);
    // With two sites and no base in one hex, the first merges into the second, which then finds no
    // partner and becomes the airfield.
    if (base == 0) {
      site.type = LOC_TYPE_PRIMARY_AIRFIELD;
      EstimateUnitElements(id);
      continue;
    }
    Location& into = gLocations[base];
    for (int32_t k = 0; k < TOE_SLOTS; ++k) {
      if (site.devices[k] == 0) continue;
      int16_t slot = -1;
      MergeToeSlot(into, site.devices[k], site.deviceCounts[k], site.disabledCounts[k], slot);
      // Only a slot that received something needs a new estimate; -1 means the base had no room.
      if (slot >= 0) EstimateUnitElement(base, slot);
    }
    // Type 0 and x 0 take the row out of play, and the x test above keeps it from being merged
    // twice.
    site.type = 0;
    site.x = site.y = site.slotX = site.slotY = 0;
    site.iconPixelX = 0;
    site.name[0] = 'X';
    gMapIcons[id].slotX = gMapIcons[id].slotY = 0;
    gMapIcons[id].hidden = 1;
  }
}

void MarkStartingPresence() {
  const CampaignState& cs = gCampaignState;
  // The right and bottom edges are exclusive: a window from 0 to 10 clears columns 0-9.
  for (int32_t x = cs.mapTopLeft[0]; x < cs.mapBottomRight[0]; ++x) {
    for (int32_t y = cs.mapTopLeft[1]; y < cs.mapBottomRight[1]; ++y) {
      const int32_t at = HexGridIndex(x, y);
      if (at >= 0) gHexGridC[at][0] = gHexGridC[at][1] = 0;
    }
  }
  for (int16_t id = 1; id < FIRST_TF_ID; ++id) {
    const Location& row = gLocations[id];
    const int32_t at = HexGridIndex(row.x, row.y);
    // Locations that arrive later leave no mark, nor do positions off the grid.
    if (row.arrivalTurn != 0 || at < 0) continue;
    gHexGridC[at][row.side == SIDE_ALLIED ? 1 : 0] = 1;
  }
  // Set after the clearing loop, which could otherwise wipe it; cell 0 counts as present for both
  // sides.
  gHexGridC[0][0] = gHexGridC[0][1] = 1;
}

void SetupSigintTable() {
  for (int32_t nation = 1; nation < NATIONALITY_COUNT && nation <= 18; ++nation) {
    bool exposed = false;
    for (uint8_t code : EXPOSED_NATIONALITIES) exposed = exposed || code == nation;
    const int16_t value = exposed ? 1 : 0;
    // Both values of a nation are alike: nation 4 gets {1, 1}, nation 3 gets {0, 0}. Entry 0 is
    // not written.
    gSigintTable[nation] = {value, value};
  }
}

void BuildComputerBaseWorks() {
  // With this option at 1, bases outside the computer's side get works as well.
  const bool humanWorks = gPreferences.facilitiesOption == 1;
  for (int16_t id = FIRST_BASE_ID; id < FIRST_UNIT_ID; ++id) {
    Location& row = gLocations[id];
    const bool computers = gComputerSide == AI_PLAYS_BOTH || row.side == gComputerSide;
    if (!computers && !humanWorks) continue;
    const bool exempt = (row.side == SIDE_JAPANESE && row.nationality == NATIONALITY_NO_WORKS) ||
                        row.hq == NO_WORKS_HQ_A || row.hq == NO_WORKS_HQ_B || id == NO_WORKS_BASE;
    // An exempt base on the computer's side skips airfield and port but still reaches the fort
    // step below. On the other side the exemption has no effect.
    if (!exempt || !computers) {
      if (row.airfield < row.airfieldTarget) {
        ++row.airfieldBuild;
        ++row.airfieldBuildStart;
      }
      // Here capacity is the level the port builds toward, as airfieldTarget is for the airfield.
      if (row.port < row.capacity) {
        ++row.portBuild;
        ++row.portBuildStart;
      }
    }
    if (row.forts < FORT_LIMIT) {
      ++row.fortProgress;
      ++row.fortBuildStart;
    }
  }
}

void LayPortMines(int16_t base) { LayHarbourMines(base, 5, 50); }

void LayPortMinesHeavy(int16_t base) { LayHarbourMines(base, 1, 100); }

void BuildHqRouteDistances() {
  for (int32_t plan = 1; plan <= 12; ++plan) {
    // The base from which the first leg of the chain is measured; its side also decides which
    // ports count.
    int16_t previous = plan <= 7 ? 342 : plan <= 11 ? 852 : 473;
    for (int32_t k = 0; k < HQ_ROUTE_ENTRIES && gTheatrePortChains[plan][k] != 0; ++k) {
      const int16_t base = gTheatrePortChains[plan][k];
      // A port of the other side keeps its entry unchanged and is bridged: if the second of three
      // is skipped, the third is measured from the first.
      if (gLocations[base].side != gLocations[previous].side) continue;
      gHqRouteDistance[plan][k] = LocationRouteLength(base, previous);
      previous = base;
    }
  }
}

void ClearCampaignPairTable() {
  // Starts at 1, so the pool entry of type 0 keeps its value.
  for (int32_t type = 1; type < 250; ++type) {
    gCampaignState.aircraftPool[type][0] = 0;
    gCampaignState.aircraftPool[type][1] = 0;
  }
}
