/*
 * Applies fixed campaign events that hang on the date, the map situation or the dice. Each event
 * is a function of its own that writes straight into the ship, air group, location, headquarters
 * plan or campaign tables, and none calls another. Several are kept from repeating by the state
 * they leave behind, such as a higher classId, a campaign flag or a plan that is no longer
 * dormant, while the supply bonus can be paid on every call. The ids are literals, so they must
 * stay in step with the scenario data.
 */
#include "turn/scripted_events.h"

#include <initializer_list>

#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/dice.h"
#include "world/flood_fills.h"
#include "world/hex_grids.h"
#include "world/hq_plan.h"
#include "world/location.h"
#include "world/location_theatre.h"
#include "world/record_ids.h"
#include "world/report_files.h"
#include "world/ship.h"
#include "world/ship_chains.h"
#include "world/ship_weapon_refresh.h"
#include "world/world_queries.h"

namespace {

// A carrier must lie at this base for its refit to start, and RefitScriptedShipsB also moves the
// old squadrons here.
constexpr int16_t REFIT_YARD = 342;
constexpr int LAST_TOE_SLOT = TOE_SLOTS - 1;

bool IsShipAtBase(int16_t ship, int16_t base) {
  return IsShipId(ship) && gShips[ship].baseId == base;
}

// An id outside the air group table is ignored.
void SetGroupAircraft(int16_t group, uint8_t aircraftType, uint8_t maxPlanes) {
  if (!IsAirGroupId(group)) return;
  gAirGroups[group].aircraftType = aircraftType;
  gAirGroups[group].maxPlanesOverride = maxPlanes;
}

// The ship leaves the yard for the refit and comes back into service after `days`.
void SendToRefit(int16_t ship, int16_t newClass, int32_t days) {
  RemoveShipFromTaskForce(ship, 0);
  // The new class has to be in place before the refresh, which takes the weapons from it.
  gShips[ship].classId = newClass;
  RefreshShipWeaponsFromClass(ship);
  gShips[ship].arrivalTurn = days;
}

// Both ends of the range are included; rows in it that are not base forces are skipped. The last
// slot is overwritten with fixed values, so calling this every day does not pile up devices.
void GiveScriptedDevice(int16_t firstUnit, int16_t lastUnit, int16_t device) {
  for (int16_t unit = firstUnit; unit <= lastUnit; ++unit) {
    Location& row = gLocations[unit];
    if (row.unitType != UNIT_TYPE_BASE_FORCE) continue;
    row.devices[LAST_TOE_SLOT] = device;
    row.deviceCounts[LAST_TOE_SLOT] = 1;
  }
}

// A location at x 131 does not count yet. Task forces and units aboard ships are left out, so only
// what stands ashore triggers the event.
bool IsFarEastSide0Location(const Location& row) {
  return row.side == SIDE_JAPANESE && row.type != LOC_TYPE_TASK_FORCE && row.carryingShip < 1 && row.x > 131;
}

bool IsAcceleratedNationality(int32_t nationality) {
  return nationality == 4 || nationality == 5 || nationality == 6 || nationality == 18;
}

// A template, so that it fits the countdown field of both locations and air groups whatever their
// integer types. A count of 200 becomes 20, 180 or less becomes 0, and one already at 0 or below
// is left as it is.
template <typename Count>
void BringForward(Count& arrival) {
  constexpr int32_t ADVANCE_DAYS = 180;
  if (arrival <= 0) return;
  arrival = arrival <= ADVANCE_DAYS ? 0 : arrival - ADVANCE_DAYS;
}

// The range the flood fill left at a location's hex; 0 when it was not reached.
int32_t RangeAtLocation(int16_t location) {
  // A location off the grid has a negative index and counts as not reached.
  int32_t cell = HexGridIndex(gLocations[location].x, gLocations[location].y);
  return cell < 0 ? 0 : gHexRangeGrid[cell];
}

struct OpeningText {
  const char* title;
  const char* lines[3];
  // Null for an opening without an alert line.
  const char* alertLine;
};

// The position is the variant number less one, so reordering the entries would change which story
// a variant tells.
const OpeningText OPENING_TEXTS[] = {
    {"OPERATION OUTFIELD",
     {"Unsure of where the enemy means to strike, the commander of the Pacific Fleet",
      "spreads his forces: task forces sail for Johnston Island, Midway and Wake Island",
      "while the remaining ships stay at Pearl Harbor."},
     "All bases have been put on alert."},
    {"OPERATION INFIELD",
     {"Unsure of the enemy's intent, the commander of the Pacific Fleet keeps his carriers",
      "close to Pearl Harbor and forms task forces to intercept any enemy force that",
      "approaches the islands."},
     "Some bases have been put on alert."},
    {"OPERATION HOMEPLATE",
     {"Unsure of the enemy's intent, the commander of the Pacific Fleet keeps every ship",
      "in port at Pearl Harbor, carriers and battleships alike, and waits for clearer",
      "news before he commits any of his forces."},
     nullptr},
    {"SURPRISE ON THE 7th",
     {"Unsure of the enemy's intent, the commander of the Pacific Fleet sends his carriers",
      "to sea east of the islands, away from danger, and keeps all other ships in port",
      "at Pearl Harbor."},
     nullptr},
};

}  // namespace

// Setting the new class also marks the refit as done: a ship at class 514 or above is passed over
// on later calls. One that is not at the yard is simply tried again on the next call.
void RefitScriptedShipsA() {
  if (gCampaignState.year < 43) return;
  struct Refit {
    int16_t ship, firstGroup, secondGroup;
  };
  constexpr int16_t NEW_CLASS = 514;
  for (const Refit& refit : {Refit{51, 623, 624}, Refit{52, 626, 627}}) {
    if (!IsShipAtBase(refit.ship, REFIT_YARD) || gShips[refit.ship].classId >= NEW_CLASS) continue;
    SendToRefit(refit.ship, NEW_CLASS, 180);
    // The two groups keep their location and home; only the aircraft type and the plane limit
    // change.
    SetGroupAircraft(refit.firstGroup, 2, 12);
    SetGroupAircraft(refit.secondGroup, 44, 9);
  }
}

void RefitScriptedShipsB() {
  if (gCampaignState.year < 43) return;
  struct Refit {
    int16_t ship, oldGroups[2], newGroups[2];
  };
  constexpr int16_t NEW_CLASS = 560;
  for (const Refit& refit : {Refit{37, {578, 579}, {470, 471}}, Refit{38, {581, 582}, {472, 473}}}) {
    if (!IsShipAtBase(refit.ship, REFIT_YARD) || gShips[refit.ship].classId >= NEW_CLASS) continue;
    SendToRefit(refit.ship, NEW_CLASS, 330);
    // Air groups refer to a ship as SHIP_ID_BASE plus its id, so ship 37 appears as SHIP_ID_BASE +
    // 37.
    const int16_t aboard = static_cast<int16_t>(SHIP_ID_BASE + refit.ship);
    // The old squadrons go ashore at the yard; the new ones join the ship at once.
    for (int16_t group : refit.oldGroups) {
      AirGroup& old = gAirGroups[group];
      // Location and home are tested separately: a squadron that is already elsewhere stays there,
      // but still loses the ship as its home.
      if (old.locationId == aboard) old.locationId = REFIT_YARD;
      if (old.homeLocation == aboard) old.homeLocation = REFIT_YARD;
    }
    for (int16_t group : refit.newGroups) {
      // The new squadrons are aboard from this moment, although the ship itself is out of service
      // for 330 days.
      gAirGroups[group].locationId = aboard;
      gAirGroups[group].arrivalTurn = 0;
    }
  }
}

void AddScriptedUnitDevices() {
  // The two year tests are independent, so from year 44 on both ranges are served.
  if (gCampaignState.year >= 44) GiveScriptedDevice(960, 963, 132);
  if (gCampaignState.year >= 42) GiveScriptedDevice(2015, 2119, 137);
}

void CheckHomeBasesThreatened() {
  CampaignState& cs = gCampaignState;
  if (cs.year < 44 || cs.kamikazeEnabled) return;
  constexpr int16_t HOME_BASES[] = {342, 362, 432};
  constexpr int16_t THREAT_RANGE = 16;
  for (int16_t base = FIRST_BASE_ID; base < FIRST_UNIT_ID; ++base) {
    const Location& row = gLocations[base];
    if (row.side != SIDE_ALLIED || row.airfield <= 0) continue;
    for (int16_t home : HOME_BASES) {
      // One pair closer than 16 is enough to set the switch, after which the test at the top ends
      // every later call. A route of exactly 16 does not count.
      if (LocationRouteLength(base, home) < THREAT_RANGE) {
        cs.kamikazeEnabled = 1;
        return;
      }
    }
  }
}

void AccelerateAlliedReinforcements() {
  CampaignState& cs = gCampaignState;
  if (cs.reinforcementsAccelerated) return;
  bool triggered = false;
  for (int16_t id = 1; id < MAX_LOCATIONS && !triggered; ++id) triggered = IsFarEastSide0Location(gLocations[id]);
  if (!triggered) return;

  // Without this flag each further call would take another 180 days off the countdowns.
  cs.reinforcementsAccelerated = 1;
  // These rows become due at once, whatever their side, nationality or remaining days.
  for (int16_t id : {2978, 2979, 2980, 3021, 3040, 3041}) gLocations[id].arrivalTurn = 0;
  for (Location& row : gLocations) {
    if (row.side == SIDE_ALLIED && IsAcceleratedNationality(row.nationality)) BringForward(row.arrivalTurn);
  }
  for (AirGroup& group : gAirGroups) {
    if (group.side == SIDE_ALLIED && IsAcceleratedNationality(group.nationality)) BringForward(group.arrivalTurn);
  }
}

void CheckScriptedObjectiveHex() {
  constexpr int16_t SUPPLIED_BASE = 409;
  constexpr int32_t SUPPLY_BONUS = 500;
  Location& base = gLocations[SUPPLIED_BASE];
  if (base.side != SIDE_ALLIED) return;
  // Two tries with different range limits: location 454 within 160, then 445 within 120. The first
  // success returns, so a call pays at most 500. Each fill writes the shared range grid, so its
  // result must be read before the next fill.
  FloodFillHexRange(base.x, base.y, 160, SIDE_ALLIED);
  if (RangeAtLocation(454) > 0) {
    base.supply += SUPPLY_BONUS;
    return;
  }
  FloodFillHexRange(base.x, base.y, 120, SIDE_ALLIED);
  if (RangeAtLocation(445) >= 1) base.supply += SUPPLY_BONUS;
}

void CheckSovietEntryByGarrison() {
  constexpr int NORTHERN_PLAN = 14;
  constexpr int PARTNER_PLAN = 7;
  constexpr int16_t NORTHERN_THEATRE = 7;
  if (gHqPlans[NORTHERN_PLAN].state != PLAN_DORMANT) return;
  int32_t garrison = 0;
  for (int16_t unit = FIRST_UNIT_ID; unit < FIRST_TF_ID; ++unit) {
    if (gLocations[unit].side != SIDE_JAPANESE || !IsLocationValid(unit)) continue;
    if (GetLocationTheatreForSide(unit, SIDE_JAPANESE) == NORTHERN_THEATRE) garrison += gLocations[unit].assault;
  }
  // The weaker the garrison, the likelier the first roll succeeds; 500 or more never does. The
  // second roll then passes one time in ten, so a garrison of 250 brings entry on about one call
  // in twenty.
  if (garrison < RollRandom(500) && RollRandomOneTo(10) == 1) {
    gHqPlans[NORTHERN_PLAN].state = PLAN_EXECUTING;
    gHqPlans[PARTNER_PLAN].state = PLAN_EXECUTING;
    gSovietEntryFlag = 1;
  }
}

void ShowOpeningScenarioEvent() {
  const CampaignState& cs = gCampaignState;
  // A variant outside 1 to 4 leaves the report untouched and keeps the table index in range.
  if (cs.openingVariant < 1 || cs.openingVariant > 4) return;
  const OpeningText& text = OPENING_TEXTS[cs.openingVariant - 1];
  // The line count is reset before the first line is added, so the narrative opens the report.
  gOperationsReportLineCount = 0;
  gOperationsReportNewFile = 1;
  AddOperationsReportLine(REPORT_BLANK_LINE);
  AddOperationsReportLine(text.title);
  for (const char* line : text.lines) AddOperationsReportLine(line);
  if (text.alertLine && cs.basesOnAlert == 1) AddOperationsReportLine(text.alertLine);
  AddOperationsReportLine(REPORT_DASH_LINE);
  AddOperationsReportLine(REPORT_BLANK_LINE);
}
