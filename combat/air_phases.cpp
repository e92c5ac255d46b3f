/*
 * Runs the air war of one turn step: a night block before hour 12, otherwise morning, afternoon
 * and transport blocks in one call. A block sets weather and the air phase, launches patrols and
 * strikes, lets radar mark enemy flights, scrambles fighters against what was marked, resolves the
 * strikes and lands the planes. The steps pass results through shared tables of locations, flights
 * and groups rather than through return values, so their order matters. Weather is drawn once per
 * hex where a base or task force stands, and the others there copy it.
 */
#include "combat/air_phases.h"

#include <algorithm>
#include <vector>

#include "combat/air_landing.h"
#include "combat/air_mission_planning.h"
#include "combat/air_search.h"
#include "combat/air_strikes.h"
#include "combat/air_transport.h"
#include "combat/carrier_reactions.h"
#include "turn/location_totals.h"
#include "turn/task_force_division.h"
#include "world/base_queries.h"
#include "world/campaign_state.h"
#include "world/device_codes.h"
#include "world/flight.h"
#include "world/dice.h"
#include "world/headquarters.h"
#include "world/hex_grids.h"
#include "world/hex_occupancy.h"
#include "world/location.h"
#include "world/player_notices.h"
#include "world/preferences.h"
#include "world/record_ids.h"
#include "world/ship.h"
#include "world/ship_chains.h"
#include "world/weather_state.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

// Radars of the Allied side count double from this month index on (July 1943).
constexpr int16_t ALLIED_RADAR_MONTH = 18;
// A ship's sensors stand in the second ten of its device slots.
constexpr int SHIP_SENSOR_FIRST_SLOT = 10;
constexpr int SHIP_DEVICE_SLOTS = 20;

void Tick() { TickUserInterface(); }

void ShowPhaseHeading(const char* heading) { ShowEventMessage(BANNER_LOCATION, 9, "%s", heading); }

// Needs the automatic first turn option as well as the date; with the option off, 7 December gets
// drawn weather like other days.
bool IsOpeningDay() {
  const CampaignState& cs = gCampaignState;
  return cs.year == 41 && cs.month == 12 && cs.day == 7 && gPreferences.autoFirstTurn == 1;
}

// The zone weather of the location's hex plus 2d6 - 2, the two dice drawn in order.
int16_t FreshAirWeather(int16_t location) {
  const Location& row = gLocations[location];
  // The clamp keeps the zone a valid index into the weather table even for a row whose hex lies in
  // no zone.
  const int16_t zone = std::clamp<int16_t>(WeatherZoneOfHex(row.x, row.y), 0, WEATHER_ZONE_COUNT - 1);
  const int32_t first = RollRandomOneTo(6);
  const int32_t second = RollRandomOneTo(6);
  // A zone value of 3 with dice 2 and 5 gives 8; the result lies 0 to 10 above the zone value.
  return static_cast<int16_t>(gWeatherState[zone] + first + second - 2);
}

// The lowest task force standing in each hex, filled in ascending id order so that a
// task force finds only those below it.
class LowestTaskForceByHex {
 public:
  LowestTaskForceByHex() : lowest_(MAP_CELL_COUNT, 0) {}
  // The lowest task force noted in the location's hex; 0 none or off the map.
  int16_t In(int16_t location) const {
    const int32_t cell = HexOnMap(gLocations[location].x, gLocations[location].y);
    return cell >= 0 && cell < MAP_CELL_COUNT ? lowest_[cell] : 0;
  }
  void Note(int16_t taskForce) {
    const int32_t cell = HexOnMap(gLocations[taskForce].x, gLocations[taskForce].y);
    // The first force noted keeps the cell, which is the lowest only because the caller notes in
    // ascending order.
    if (cell >= 0 && cell < MAP_CELL_COUNT && lowest_[cell] == 0) lowest_[cell] = taskForce;
  }

 private:
  std::vector<int16_t> lowest_;
};

// Bases come first because everything else in their hex copies them, then task forces, then the
// remaining rows. Two task forces alone in one hex share the lower one's draw.
void SetWeatherOfAllLocations() {
  const HexOccupancy occupancy;
  for (int16_t base = FIRST_BASE_ID; base < FIRST_UNIT_ID; ++base) {
    gLocations[base].localWeather = FreshAirWeather(base);
  }
  LowestTaskForceByHex taskForces;
  for (int16_t force = FIRST_TF_ID; force < MAX_LOCATIONS; ++force) {
    const int16_t base = BaseAtLocationHex(force, occupancy);
    if (base > 0) {
      gLocations[force].localWeather = gLocations[base].localWeather;
    } else if (IsLocationValid(force)) {
      const int16_t first = taskForces.In(force);
      gLocations[force].localWeather = first > 0 ? gLocations[first].localWeather : FreshAirWeather(force);
    }
    // Noted after the lookup: noted before it, a force alone in its hex would find itself and keep
    // its old weather.
    taskForces.Note(force);
  }
  // Rows handled here are not noted, so two units in a hex without base or task force each make
  // their own draw.
  auto shareOrDraw = [&](int16_t row) {
    const int16_t base = BaseAtLocationHex(row, occupancy);
    const int16_t force = base > 0 ? 0 : taskForces.In(row);
    if (base > 0) gLocations[row].localWeather = gLocations[base].localWeather;
    else if (force > 0) gLocations[row].localWeather = gLocations[force].localWeather;
    else gLocations[row].localWeather = FreshAirWeather(row);
  };
  for (int16_t row = 1; row < FIRST_BASE_ID; ++row) shareOrDraw(row);
  for (int16_t row = FIRST_UNIT_ID; row < FIRST_TF_ID; ++row) shareOrDraw(row);
}

// One search radar's tests against every enemy flight bound for the hex.
void SweepRadar(const Device& radar, int32_t dice, int16_t side, int16_t x, int16_t y) {
  for (int32_t id = 1; id < gFlightSlotCount && id < MAX_FLIGHTS; ++id) {
    Flight& flight = gFlights[id];
    // The group id must be valid before the next test, which reads the flight's side from its
    // group.
    if (flight.planeCount <= 0 || !IsAirGroupId(flight.airGroup)) continue;
    if (gAirGroups[flight.airGroup].side == side) continue;
    if (flight.destX != x || flight.destY != y) continue;
    // Thirty planes against a radar of effect 20 pass on a roll under 50, so large raids are
    // easier to see. Each later roll is made only if the earlier one passed, so swapping the tests
    // would change the dice sequence.
    if (RollRandom(100) >= flight.planeCount + radar.effect) continue;
    if (RollRandom(200) >= radar.range) continue;
    // Detection saturates: a well-watched flight must not wrap to unseen.
    const int32_t gained = flight.radarDetection + RollRandomOneTo(dice);
    // For example, 250 plus a gain of 10 is stored as 255, where a plain cast would leave 4.
    flight.radarDetection = static_cast<uint8_t>(std::min(gained, 255));
  }
}

const Device* SearchRadar(int32_t device) {
  if (!IsDeviceId(device) || gDevices[device].type != DEVICE_TYPE_SEARCH_RADAR) return nullptr;
  return &gDevices[device];
}

void DetectFromGroundUnits(int16_t monthIndex) {
  for (int16_t unit = FIRST_UNIT_ID; unit < FIRST_TF_ID; ++unit) {
    if (!IsLocationValid(unit)) continue;
    const Location& row = gLocations[unit];
    for (int slot = 0; slot < 20; ++slot) {
      // The count only shows whether the slot is filled: several radars of one kind in a slot
      // still make a single sweep.
      if (row.deviceCounts[slot] == 0) continue;
      const Device* radar = SearchRadar(row.devices[slot]);
      if (radar == nullptr) continue;
      // The added 1 keeps the die rollable for effects below 10. Effect 35 gives a die of 4, or 8
      // once doubled.
      int32_t dice = radar->effect / 10 + 1;
      if (row.side == SIDE_ALLIED && monthIndex > ALLIED_RADAR_MONTH) dice *= 2;
      SweepRadar(*radar, dice, row.side, row.x, row.y);
    }
  }
}

void DetectFromTaskForces() {
  for (int16_t force = FIRST_TF_ID; force < MAX_LOCATIONS; ++force) {
    if (!IsLocationValid(force)) continue;
    const Location& row = gLocations[force];
    ShipIterator ships;
    for (int16_t ship = NextTaskForceShip(ships, force, 0); ship > 0; ship = NextTaskForceShip(ships, force, ship)) {
      // The ship's own record must also name this force, or its radar is left out.
      if (!IsShipId(ship) || gShips[ship].taskForceId != force) continue;
      const Ship& record = gShips[ship];
      for (int slot = SHIP_SENSOR_FIRST_SLOT; slot < SHIP_DEVICE_SLOTS; ++slot) {
        if (record.deviceCounts[slot] == 0) continue;
        const Device* radar = SearchRadar(record.devices[slot]);
        if (radar == nullptr) continue;
        // The doubling is rolled afresh for each radar: at turn 450 it comes on a roll below 50,
        // and up to turn 400 it cannot come.
        int32_t dice = radar->effect / 10 + 1;
        // Allied ships' radar improves as the war goes on.
        if (row.side == SIDE_ALLIED && gCampaignState.turn > RollRandom(100) + 400) dice *= 2;
        SweepRadar(*radar, dice, row.side, row.x, row.y);
      }
    }
  }
}

void RunNightBlock() {
  ShowPhaseHeading("NIGHT AIR OPERATIONS PHASE");
  gAirPhase = AIR_PHASE_NIGHT;
  PrepareAirOperations();
  PlanNightAirMissions();
  LaunchNightStrikes();
  // Must follow the strike launches and precede the scramble, which counts only flights with a
  // radar mark.
  DetectFlightsByRadar();
  LaunchNightFighterPatrols();
  RunNightAirStrikes();
  LandAircraftAndAssignPilots();
}

// The set-up and strikes shared by the AM and PM blocks, from the heading to the landing.
void RunDayStrikeBlock(int16_t phase, const char* heading, int32_t traceBase) {
  ShowPhaseHeading(heading);
  // Set before patrols are planned, since their launch reads the phase for the opening morning.
  gAirPhase = phase;
  PrepareAirOperations();
  PlanDayAirMissions();
  if (phase == 1) {
    SetTraceCode(traceBase + 1);
    Tick();
    RunAirAswPatrols();
    Tick();
    ReactCarriersToEnemyCarriers();
  } else {
    Tick();
    SetTraceCode(traceBase);
    RunAirAswPatrols();
    SetTraceCode(traceBase + 1);
    Tick();
    ReactCarriersToEnemyCarriers();
    SetTraceCode(traceBase + 2);
  }
  // In the first pass carrier groups on naval attack strike only air combat task forces and
  // otherwise hold their planes; reconnaissance waits for the second pass.
  LaunchDayStrikes(phase, 1);
  Tick();
  LaunchDayStrikes(phase, 2);
  Tick();
  SetTraceCode(phase == 1 ? traceBase + 2 : traceBase + 3);
  // Escorts go only to targets that have patrol planes overhead.
  LaunchEscortFlights(phase);
  Tick();
  DetectFlightsByRadar();
  if (phase == 2) SetTraceCode(traceBase + 4);
  Tick();
  LaunchDayFighterPatrols();
  Tick();
  RunDayAirStrikes();
  SetTraceCode(phase == 1 ? traceBase + 3 : traceBase + 5);
  Tick();
  LandAircraftAndAssignPilots();
  if (phase == 1) {
    SetTraceCode(traceBase + 4);
    Tick();
  } else {
    Tick();
    SetTraceCode(traceBase + 6);
  }
}

void RunDayBlocks() {
  SetTraceCode(1001);
  RunDayStrikeBlock(1, "AIR OPERATIONS PHASE : AM", 1001);
  // Ships crippled in the morning strikes leave their task forces before the afternoon.
  DivideCrippledTaskForces();
  Tick();
  RefreshLocationData();
  SetTraceCode(1006);

  // The trace codes run on without a gap: the morning ends at 1005, this block covers 1007 to
  // 1013, and transport starts at 1014.
  RunDayStrikeBlock(2, "AIR OPERATIONS PHASE : PM", 1007);

  // The transport block flies in the afternoon's weather.
  ShowPhaseHeading("AIR TRANSPORT PHASE");
  gAirPhase = AIR_PHASE_TRANSPORT;
  // Clears the patrol tallies and launches patrols anew, so the scramble below does not compare
  // raids with the afternoon's cover.
  PlanDayAirMissions();
  SetTraceCode(1014);
  Tick();
  DetectFlightsByRadar();
  SetTraceCode(1015);
  Tick();
  LaunchDayFighterPatrols();
  SetTraceCode(1016);
  Tick();
  FlyTroopTransportAndDrops();
  FlyAirTransportPickups();
  SetTraceCode(1017);
  Tick();
  FlySupplyTransportMissions();
  SetTraceCode(1018);
  Tick();
  RejoinAirSubGroups();
  SetTraceCode(1019);
  Tick();
  LandAircraftAndAssignPilots();
  SetTraceCode(1020);
  Tick();
}

}  // namespace

void RunAirOperationsPhase() {
  if (gCampaignState.hour < 12) RunNightBlock();
  else RunDayBlocks();
}

void PrepareAirOperations() {
  if (IsOpeningDay()) {
    // Clear skies everywhere on the opening day of an automatic first turn.
    for (int16_t row = 1; row < MAX_LOCATIONS; ++row) gLocations[row].localWeather = 0;
    // Returns before any weather die is rolled.
    return;
  }
  SetWeatherOfAllLocations();
}

// Adds to the marks flights already carry, so a second call would raise them further.
void DetectFlightsByRadar() {
  const int16_t monthIndex = GetMonthIndex();
  DetectFromGroundUnits(monthIndex);
  DetectFromTaskForces();
}
