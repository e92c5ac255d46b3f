/*
 * Follows the headquarters links between locations, decides which leaders may command a unit or an
 * air group, values ground units and tests whether flights under fire turn back. The link walks
 * and leader checks only read the shared tables. The flight test changes game records: it rolls
 * dice, marks the flight, lowers its group's morale and takes its planes off the strike or escort
 * roster.
 */
#include "world/headquarters.h"

#include <algorithm>
#include <iterator>

#include "world/air_group_morale.h"
#include "world/campaign_state.h"
#include "world/dice.h"
#include "world/flight.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/strike_rosters.h"
#include "world/world_constants.h"

int32_t gTraceCode = 0;

namespace {

// The location's headquarters link, or -1 when the location is not a row.
int32_t HeadquartersOf(int32_t location) {
  return IsLocationRow(location) ? gLocations[location].hq : -1;
}

bool IsHeadquartersRow(int32_t location) {
  return IsLocationRow(location) && gLocations[location].type == LOC_TYPE_HQ;
}

constexpr uint16_t LARGE_UNIT_TYPES[] = {71, 72, 77, 78, 81, 82, 85, 86};
// The one headquarters whose units any of four allied nations may lead.
constexpr int16_t ALLIED_COMMAND_HQ = 107;

bool IsLargeUnitType(uint16_t unitType) {
  return std::find(std::begin(LARGE_UNIT_TYPES), std::end(LARGE_UNIT_TYPES), unitType) !=
         std::end(LARGE_UNIT_TYPES);
}

bool LeaderNationalityFits(uint8_t leaderNationality, uint8_t unitNationality,
                           int16_t unitHq) {
  // This headquarters is tested first and replaces the normal rule, so the unit's own nationality
  // plays no part under it.
  if (unitHq == ALLIED_COMMAND_HQ) {
    return leaderNationality == NATIONALITY_BRITISH ||
           leaderNationality == NATIONALITY_US_ARMY ||
           leaderNationality == NATIONALITY_DUTCH ||
           leaderNationality == NATIONALITY_AUSTRALIAN;
  }
  // The exception runs one way: a British leader may lead Indian units, but an Indian leader needs
  // an Indian unit.
  if (leaderNationality == NATIONALITY_BRITISH) {
    return unitNationality == NATIONALITY_BRITISH || unitNationality == NATIONALITY_INDIAN;
  }
  return leaderNationality == unitNationality;
}

uint8_t LeaderTypeFor(int16_t location) {
  // Ids are tested from the top down, because a task force id would pass the ground unit test as
  // well.
  if (location >= FIRST_TF_ID) return LEADER_TASK_FORCE;
  if (location >= FIRST_UNIT_ID) return LEADER_SMALL_GROUND_UNIT;
  if (location <= LAST_HQ_ID) return LEADER_HEADQUARTERS;
  return LEADER_NONE;  // a base takes any leader
}

}  // namespace

int16_t FindHeadquarters(int16_t location) {
  int32_t current = location;
  // The location itself is not tested, so a headquarters yields the next one above it when there
  // is one. The step limit also ends a walk through links that form a loop.
  for (int step = 0; step < 3; ++step) {
    current = HeadquartersOf(current);
    if (current < 0) break;
    if (IsHeadquartersRow(current)) return static_cast<int16_t>(current);
  }
  return location;
}

int16_t FindTopHeadquarters(int16_t location) {
  if (location < 1) return 0;
  int32_t current = location;
  // Nearer headquarters do not stop this walk, unlike FindHeadquarters. One whose link points to
  // itself holds the walk in place, so it is still found after three steps.
  for (int step = 0; step < 3 && current >= 0; ++step) current = HeadquartersOf(current);
  return IsHeadquartersRow(current) ? static_cast<int16_t>(current) : location;
}

int32_t SetTraceCode(int32_t code) {
  // Codes of 1 or less are passed back without replacing the last checkpoint.
  if (code > 1) gTraceCode = code;
  return code;
}

bool CanLeaderCommandAirGroup(int16_t leader, int16_t group) {
  if (!IsLeaderId(leader) || !IsAirGroupId(group)) return false;
  return gLeaders[leader].type == LEADER_AIR_UNIT &&
         gLeaders[leader].nationality == gAirGroups[group].nationality;
}

bool CanLeaderCommand(int16_t leader, int16_t location) {
  if (!IsLeaderId(leader) || location < 1 || location >= MAX_LOCATIONS) return false;
  const Leader& commander = gLeaders[leader];
  const Location& unit = gLocations[location];
  uint8_t nationality = unit.nationality;
  // A fragment is judged by the nationality of the unit it came from, while the headquarters rule
  // below still uses the fragment's own link.
  if (unit.fragmentOf > 0 && unit.fragmentOf < MAX_LOCATIONS) {
    nationality = gLocations[unit.fragmentOf].nationality;
  }
  if (!LeaderNationalityFits(commander.nationality, nationality, unit.hq)) return false;
  // A large unit type settles the leader type before the id is looked at, so the id ranges of
  // LeaderTypeFor matter only for the other units.
  if (IsLargeUnitType(unit.unitType)) return commander.type == LEADER_LARGE_GROUND_UNIT;
  uint8_t needed = LeaderTypeFor(location);
  return needed == LEADER_NONE || commander.type == needed;
}

int32_t CalcUnitCombatValue(int16_t location) {
  if (!IsLocationRow(location)) return 0;
  const Location& unit = gLocations[location];
  int32_t ready = 0;
  // Elements of every slot count here, squads included, so squads already in assault weigh in
  // again at half: assault 100, 12 guns and 61 ready elements give 100 + 120 + 30 = 250.
  for (int slot = 0; slot < TOE_SLOTS; ++slot) ready += unit.deviceCounts[slot];
  return unit.assault + 10 * unit.guns + ready / 2;
}

void AbortFlight(int16_t flightId, int16_t pressure) {
  if (gCampaignState.pulseMark < 50) return;
  if (flightId < 0 || flightId >= MAX_FLIGHTS) return;
  Flight& flight = gFlights[flightId];
  int16_t group = flight.airGroup;
  if (!IsAirGroupId(group)) return;
  const AirGroup& airGroup = gAirGroups[group];
  // Pressure lowers the score the dice must beat: morale 60 under pressure 30 leaves 30, so the
  // roll of 50 below must exceed 30 for the flight to break.
  int32_t steadiness = airGroup.morale - pressure;
  if (airGroup.locationId > SHIP_ID_BASE) {
    // Carrier crews under pressure lose planes on the way home but rarely turn back.
    if (RollRandom(pressure + 50) > steadiness) {
      flight.lossTally = static_cast<int16_t>(flight.lossTally + 25);
    }
    if (pressure < 4) return;
  }
  // Stopping at a flight already aborted keeps its planes from being taken off the rosters a
  // second time.
  if (flight.planeCount == 0 || flight.mission == FLIGHT_KIND_ABORTED || flight.holdCourse) return;
  if (RollRandom(50) <= steadiness) return;
  int32_t type = flight.aircraftType;
  bool knownType = type >= 0 && type < MAX_AIRCRAFT_TYPES;
  switch (flight.mission) {
    case FLIGHT_KIND_STRIKE:
    case FLIGHT_KIND_SWEEP:
      ShowCombatMessage("Elements of %.20s turning back !!!", airGroup.name);
      LowerAirGroupMorale(group, 5);
      // The planes leave the roster of the mission flown, strikes and sweeps here, patrols and
      // escorts in the other table. An unknown aircraft type skips this, as it would index outside
      // the table.
      if (knownType) gStrikePlanesByType[type] -= flight.planeCount;
      flight.mission = FLIGHT_KIND_ABORTED;
      flight.target = 0;
      LowerAirGroupMorale(group, 5);
      break;
    case FLIGHT_KIND_PATROL:
    case FLIGHT_KIND_ESCORT:
      ShowCombatMessage("Elements of %.20s break off attack !!!", airGroup.name);
      if (knownType) gEscortPlanesByType[type] -= flight.planeCount;
      flight.mission = FLIGHT_KIND_ABORTED;
      flight.target = 0;
      LowerAirGroupMorale(group, 5);
      break;
    // Other missions keep their kind and target; a failed test costs them only group morale.
    default:
      LowerAirGroupMorale(group, 5);
      break;
  }
}
