#include "combat/air_strikes.h"

#include <algorithm>
#include <iterator>
#include <span>
#include <cstdio>
#include <cstring>
#include <vector>

#include "combat/air_to_air.h"
#include "combat/flight_planes.h"
#include "combat/ship_fires.h"
#include "combat/strike_attacks.h"
#include "combat/weather_cancellation.h"
#include "engine/sound_random.h"
#include "world/air_group.h"
#include "world/air_group_lists.h"
#include "world/air_group_places.h"
#include "world/aircraft_tally.h"
#include "world/campaign_state.h"
#include "world/combat_state.h"
#include "world/combat_summary.h"
#include "world/combat_tallies.h"
#include "world/dice.h"
#include "world/display_names.h"
#include "world/flight.h"
#include "world/headquarters.h"
#include "world/hex_center.h"
#include "world/hex_grid_services.h"
#include "world/hex_unit_list.h"
#include "world/hq_plan.h"
#include "world/id_buckets.h"
#include "world/index_checks.h"
#include "world/location.h"
#include "world/pilot_plane.h"
#include "world/pilot_tables.h"
#include "world/player_notices.h"
#include "world/preferences.h"
#include "world/record_ids.h"
#include "world/screen_panel_ids.h"
#include "world/ship.h"
#include "world/ship_type_codes.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

constexpr int16_t LAST_DAY_RAID_DISTANCE = 49;
constexpr int16_t LAST_NIGHT_RAID_DISTANCE = 99;
// The combat animation runs until it is stopped.
constexpr int32_t ENDLESS_ANIMATION_SECONDS = 60000;
constexpr int32_t RAID_LINE_COLOUR = 255;
constexpr int32_t RAID_SIGHT_KIND = 3;
constexpr int32_t MAX_LAUNCH_PLACES = 10;
constexpr int16_t AIR_COMBAT_MISSION = 1;  // task-force mission "Air Combat"

int32_t FlightRows() { return std::min<int32_t>(gFlightSlotCount, MAX_FLIGHTS); }
int16_t FlightSide(int32_t flight) { return gFlightIcons[flight].side; }
bool IsTargetRow(int16_t target) { return target >= 1 && target < MAX_LOCATIONS; }
bool IsOverHex(const Flight& flight, const Location& place) { return flight.destX == place.x && flight.destY == place.y; }
bool IsStrikeKind(int16_t kind) { return kind == FLIGHT_KIND_STRIKE || kind == FLIGHT_KIND_KAMIKAZE; }
bool IsRosterType(int16_t type) { return type >= 0 && type < MAX_AIRCRAFT_TYPES; }
int AircraftTypeSide(int16_t type) { return type < FIRST_ALLIED_AIRCRAFT_TYPE ? 0 : 1; }

const char* UnitTypeName(const Location& place) {
  return place.unitType < UNIT_TYPE_NAME_COUNT ? gUnitTypeNames[place.unitType] : "";
}

// Appends "count x name ~ " for every type with planes, and tallies each type; the text
// stops at the message limit.
void AppendAircraftRoster(const int32_t (&counts)[MAX_AIRCRAFT_TYPES], char (&text)[FORMAT_LIMIT]) {
  for (int16_t type = 1; type < MAX_AIRCRAFT_TYPES; ++type) {
    if (counts[type] == 0) continue;
    const size_t used = strnlen(text, sizeof(text));
    std::snprintf(text + used, sizeof(text) - used, "%d x %.20s ~ ", counts[type], gAircraftTypes[type].name);
    TallyAircraftType(type, 2, counts[type]);
  }
}

// What the tallies hold that a summary reports as the raid's results: planes damaged
// or lost, hits on listed ships, hits on the target. The planes the announcement lists
// as taking part are no result.
int64_t RaidResultCount() {
  const CombatSummary& tally = gCombatSummary;
  int64_t count = gCombatHitCount;
  for (int side = 0; side < 2; ++side) {
    const int32_t types = std::clamp(tally.aircraftTypeCount[side], 0, TALLY_LIST_LIMIT);
    for (int32_t i = 0; i < types; ++i) count += tally.aircraftDamaged[side][i] + tally.aircraftDestroyed[side][i];
    const int32_t ships = std::clamp(tally.shipCount[side], 0, TALLY_LIST_LIMIT);
    for (int32_t i = 0; i < ships; ++i) {
      count += tally.shellHits[side][i] + tally.bombHits[side][i] + tally.torpedoHits[side][i] +
               tally.kamikazeHits[side][i] + tally.mineHits[side][i] + tally.sunk[side][i];
    }
  }
  return count;
}

// The result count when the raid began; the tallies of earlier raids stay until a
// summary clears them.
int64_t gRaidResultsAtStart = 0;

bool HoldsRaidResults() { return RaidResultCount() > gRaidResultsAtStart; }

// Empties the ship lists of the tallies (every listed row and its counters), keeping
// the raid's result count in step.
void ClearShipTally() {
  const int64_t before = RaidResultCount();
  CombatSummary& tally = gCombatSummary;
  for (int side = 0; side < 2; ++side) {
    tally.shipCount[side] = 0;
    std::fill(std::begin(tally.shipRows[side]), std::end(tally.shipRows[side]), 0);
    for (auto* counters : {tally.shellHits, tally.bombHits, tally.torpedoHits, tally.kamikazeHits, tally.mineHits, tally.sunk}) {
      std::fill(std::begin(counters[side]), std::end(counters[side]), 0);
    }
  }
  gRaidResultsAtStart -= before - RaidResultCount();
}

// The planes of a raid for the combat display, and which sides bring fighters and
// bombers.
struct RaidRoster {
  int32_t fighters[MAX_AIRCRAFT_TYPES] = {};
  int32_t bombers[MAX_AIRCRAFT_TYPES] = {};
  int32_t fighterTypes[2] = {};
  int32_t bomberTypes[2] = {};
  bool fightersOf[2] = {};
  bool bombersOf[2] = {};

  bool MeansCombat() const {
    return (fightersOf[0] && (fightersOf[1] || bombersOf[1])) || (fightersOf[1] && bombersOf[0]);
  }
};

void AddToRoster(int32_t (&planes)[MAX_AIRCRAFT_TYPES], int32_t (&types)[2], bool (&present)[2], int16_t type,
                 int32_t count) {
  const int side = AircraftTypeSide(type);
  if (planes[type] == 0) ++types[side];
  planes[type] += count;
  present[side] = true;
}

RaidRoster GatherRaidRoster(int16_t target, int16_t distance, bool night) {
  RaidRoster roster;
  const Location& place = gLocations[target];
  for (int32_t id = 1; id < FlightRows(); ++id) {
    const Flight& flight = gFlights[id];
    if (flight.planeCount <= 0 || !IsRosterType(flight.aircraftType) || (!night && flight.aircraftType <= 0)) continue;
    const bool escort = (flight.mission == FLIGHT_KIND_ESCORT || flight.mission == FLIGHT_KIND_SWEEP) &&
                        flight.distance == distance && IsOverHex(flight, place) && flight.target == target;
    const bool patrol = flight.mission == FLIGHT_KIND_PATROL && IsOverHex(flight, place);
    if (!escort && !patrol) continue;
    const bool fromAfar = flight.distance > 1 && (night || patrol);
    const int32_t planes = fromAfar ? CapPlanesOverTarget(id, target) : flight.planeCount;
    AddToRoster(roster.fighters, roster.fighterTypes, roster.fightersOf, flight.aircraftType, planes);
  }
  if (!night) SetTraceCode(213);
  for (int32_t id = 1; id < FlightRows(); ++id) {
    const Flight& flight = gFlights[id];
    if (flight.aircraftType <= 0 || !IsRosterType(flight.aircraftType) || flight.planeCount <= 0) continue;
    if (flight.distance != distance || flight.target != target) continue;
    const bool bomber = IsStrikeKind(flight.mission) || (!night && flight.mission == FLIGHT_KIND_MINELAYING);
    if (bomber) AddToRoster(roster.bombers, roster.bomberTypes, roster.bombersOf, flight.aircraftType, flight.planeCount);
  }
  return roster;
}

// A patrol that stays near its own field or deck (not a seaplane tender's) recovers
// from disorder faster while the field or the ship is in fair shape: one draw a decay.
struct PatrolHome {
  enum Kind : uint8_t { FAR, FIELD, DECK } kind = FAR;
  int16_t row = 0;  // the base (FIELD) or the ship (DECK)

  bool operator==(const PatrolHome&) const = default;
};

PatrolHome HomeOfPatrol(const Flight& flight) {
  const int16_t home = IsAirGroupId(flight.airGroup) ? gAirGroups[flight.airGroup].locationId : 0;
  if (flight.distance >= 2) return {};
  if (home >= 1 && home < FIRST_UNIT_ID) return {PatrolHome::FIELD, home};
  if (home >= SHIP_ID_BASE && IsShipId(home - SHIP_ID_BASE) && ShipTypeOf(home - SHIP_ID_BASE) != SHIP_CS) {
    return {PatrolHome::DECK, static_cast<int16_t>(home - SHIP_ID_BASE)};
  }
  return {};
}

int16_t DecayedDisorder(const Flight& flight, PatrolHome home) {
  const int16_t disorder = flight.lossTally;
  bool fast = false;
  if (home.kind == PatrolHome::FIELD) {
    const int32_t draw = RollRandomOneTo(25);
    fast = gLocations[home.row].rDamage < draw + 25;
  } else if (home.kind == PatrolHome::DECK) {
    const int32_t draw = RollRandomOneTo(25);
    const Ship& ship = gShips[home.row];
    fast = ship.fires + ship.damage + ship.flooding < draw + 25;
  }
  return static_cast<int16_t>(fast ? disorder * 4 / 10 : disorder * 8 / 10);
}

// The patrol flights, ascending, with their homes, as they stand at a build: the raids
// between two builds that find no raid change no flight, no air group's place and no
// ship's type, and the decays change only the patrols' disorder. A raid may scramble,
// split or end flights, so the raids build the list afresh after each raid.
//
// A disorder of 0 stays 0 through the decays, though a patrol near its home still takes
// its draw: the decays take those draws without looking at the flight, and visit only
// the patrols whose disorder may not be 0. With the index checks on every decay checks
// that the patrols and their homes are those of the build and that every patrol it does
// not visit has no disorder.
class PatrolFlightList {
 public:
  PatrolFlightList() { Rebuild(); }

  void Rebuild() {
    patrols_.clear();
    disordered_.clear();
    draws_ = 0;
    for (int32_t id = 1; id < FlightRows(); ++id) {
      if (gFlights[id].mission != FLIGHT_KIND_PATROL) continue;
      const Patrol patrol{id, HomeOfPatrol(gFlights[id]), draws_};
      patrols_.push_back(patrol);
      if (gFlights[id].lossTally != 0) disordered_.push_back(patrol);
      if (patrol.home.kind != PatrolHome::FAR) ++draws_;
    }
  }

  // DecayPatrolDisorder: each patrol's disorder halves by night; by day it falls by a
  // fifth, or by three fifths on a draw for a patrol near its home.
  void Decay(bool night) {
    if (IndexChecksEnabled()) Check();
    int32_t drawn = 0;
    size_t kept = 0;
    for (const Patrol& patrol : disordered_) {
      Flight& flight = gFlights[patrol.id];
      if (night) {
        flight.lossTally = static_cast<int16_t>(flight.lossTally / 2);
      } else {
        if (patrol.home.kind != PatrolHome::FAR) {
          SkipRandomDraws(patrol.drawsBefore - drawn);
          drawn = patrol.drawsBefore + 1;
        }
        flight.lossTally = DecayedDisorder(flight, patrol.home);
      }
      if (flight.lossTally != 0) disordered_[kept++] = patrol;
    }
    disordered_.resize(kept);
    if (!night) SkipRandomDraws(draws_ - drawn);
  }

 private:
  struct Patrol {
    int32_t id;
    PatrolHome home;
    int32_t drawsBefore;  // the draws of the patrols before it
  };

  void Check() const {
    auto listed = patrols_.begin();
    auto disordered = disordered_.begin();
    for (int32_t id = 1; id < FlightRows(); ++id) {
      if (gFlights[id].mission != FLIGHT_KIND_PATROL) continue;
      if (listed == patrols_.end() || listed->id != id || !(listed->home == HomeOfPatrol(gFlights[id]))) {
        FailIndexCheck("PatrolFlightList", "Decay", id);
      }
      ++listed;
      const bool visited = disordered != disordered_.end() && disordered->id == id;
      if (visited) ++disordered;
      if (!visited && gFlights[id].lossTally != 0) FailIndexCheck("PatrolFlightList", "Decay", id);
    }
    if (listed != patrols_.end()) FailIndexCheck("PatrolFlightList", "Decay", listed->id);
  }

  std::vector<Patrol> patrols_;
  std::vector<Patrol> disordered_;
  int32_t draws_ = 0;  // the draws of a decay by day
};

void NoteSovietEntry(const Location& place) {
  if (gSovietEntryFlag != 0 || place.nationality != NATIONALITY_SOVIET || place.side != SIDE_ALLIED) return;
  gHqPlans[7].state = 3;
  gHqPlans[14].state = 3;
  gSovietEntryFlag = 1;
}

void OpenAirCombatScreen(int16_t viewerSide) {
  PlayerNotices& notices = GetPlayerNotices();
  notices.PlaceNavalCombatArt(0, 1);
  OpenScreenPanel(NAVAL_AIR_COMBAT_PANEL);
  notices.PlayCombatAnimation(NAVAL_AIR_COMBAT_PANEL, ENDLESS_ANIMATION_SECONDS, viewerSide);
}

// Shows the raid's summary and waits until the player closes it, or with summaries
// hidden only writes it to the combat report.
void ShowRaidSummary(int16_t distance, bool setDistanceFirst) {
  if (gPreferences.hideCombatSummaries == 0 && setDistanceFirst) gRaidDistance = distance;
  ShowOrBuildCombatSummary();
}

// One raid on the target: from the gathering of its planes to the summary.
void ResolveRaid(int16_t target, int16_t distance, bool night) {
  const Location& place = gLocations[target];
  const int16_t side = place.side;
  PlayerNotices& notices = GetPlayerNotices();
  // The display's per-raid counts start again; the tallies keep the planes that the
  // announcement listed, which the summary reports (and clears once it is built).
  if (!night) TickUserInterface();
  gCombatHitCount = 0;
  ClearSideAircraftTotals();
  gRaidResultsAtStart = RaidResultCount();
  if (!night) SetTraceCode(212);
  const RaidRoster roster = GatherRaidRoster(target, distance, night);
  if (!night) {
    TickUserInterface();
    SetTraceCode(214);
    SetTraceCode(215);
  }
  bool combat = roster.MeansCombat();
  if (night && gCombatAnimationsOff == 1) combat = false;
  const int16_t viewerSide = static_cast<int16_t>(1 - side);
  if (combat && gCombatAnimationsOff == 0) OpenAirCombatScreen(viewerSide);
  NoteSovietEntry(place);

  gRaidAirCombat = combat ? 1 : 0;
  if (!night) ResolveInterception(target, distance);
  ResolveAirToAirCombat(target, distance);
  gRaidAirCombat = 0;
  DoNothingPilotHook();
  RecountAirGroupPilots();

  notices.StopCombatAnimation();
  if (!night) TickUserInterface();
  notices.PlaceNavalCombatArt(viewerSide, -1);
  const bool atSea = IsTaskForceId(target);
  if (!atSea) notices.LoadBombardmentTargetArt(1, 0);
  if (!IsScreenPanelShowing(NAVAL_AIR_COMBAT_PANEL) && HoldsRaidResults()) OpenScreenPanel(NAVAL_AIR_COMBAT_PANEL);
  gCombatKind = atSea ? 2 : 1;
  if (atSea) ClearShipTally();
  notices.PlayCombatAnimation(NAVAL_AIR_COMBAT_PANEL, ENDLESS_ANIMATION_SECONDS, viewerSide);
  notices.PresentCombatScreen();
  ShowCombatMessage("");
  ShowStrikeApproach(target, distance);
  notices.StopCombatAnimation();
  CloseScreenPanel(NAVAL_AIR_COMBAT_PANEL);

  if (night) {
    gRaidDistance = distance;
    if (HoldsRaidResults()) ShowRaidSummary(distance, false);
  } else if (combat || HoldsRaidResults()) {
    ShowRaidSummary(distance, true);
  }
  if (!night) TickUserInterface();
  DrawTargetSight(-999, 0, 0, 0);
  Location& raided = gLocations[target];
  if (raided.detectionLevel > raided.peakDetectionLevel) raided.detectionLevel = raided.peakDetectionLevel;
  if (night && atSea) ApplyFireToTaskForceShips(target);
}

// The flights by their target, each target's ascending, as they stand at a build:
// between two raids no flight changes (a distance without a raid changes only the
// patrols' disorder), so the raids build it afresh after each raid. A flight aimed
// elsewhere since is still listed (readers test the target as the scan did). With the
// index checks on every read checks that each flight aimed at the target is listed.
class RaidFlightList {
 public:
  RaidFlightList() { Rebuild(); }

  void Rebuild() {
    end_ = std::max(1, FlightRows());
    flights_.Build(MAX_LOCATIONS, 1, end_, [](int16_t id) { return TargetOfFlight(id); });
  }

  std::span<const int16_t> At(int16_t target) const {
    if (IndexChecksEnabled() && (FlightRows() > end_ || !flights_.BucketHoldsEveryId(target, TargetOfFlight))) {
      FailIndexCheck("RaidFlightList", "At", target);
    }
    return flights_.Bucket(target);
  }

 private:
  static int32_t TargetOfFlight(int16_t id) { return gFlights[id].target; }

  IdBuckets flights_;
  int32_t end_ = 1;
};

bool AnnounceRaidAmong(int16_t target, int16_t distance, std::span<const int16_t> flights);

void RunRaids(bool night) {
  const int16_t lastDistance = night ? LAST_NIGHT_RAID_DISTANCE : LAST_DAY_RAID_DISTANCE;
  PatrolFlightList patrols;
  RaidFlightList raids;
  // The raids' plane lookups share one index, taken again only after a split.
  FlightPlanesScope planes;
  for (int16_t target = 1; target < MAX_LOCATIONS; ++target) {
    if (gLocations[target].pulseMarkA != 1) continue;
    for (int16_t distance = 1; distance <= lastDistance; ++distance) {
      patrols.Decay(night);
      ClearMapSquares();
      ClearMapLines();
      gRaidTarget = target;
      const bool raid = AnnounceRaidAmong(target, distance, raids.At(target));
      if (!night) SetTraceCode(211);
      if (raid) {
        // The raid scrambles fighters and may split or end flights.
        ResolveRaid(target, distance, night);
        patrols.Rebuild();
        raids.Rebuild();
      }
    }
  }
  gRaidTarget = 0;
}

// Sends the escort's planes back to their group as ready and frees the flight.
void RecallEscort(int32_t id) {
  Flight& flight = gFlights[id];
  flight.mission = 0;
  flight.target = 0;
  flight.planeCount = 0;
  ReturnFlightPlanesReady(id);
  DeleteFlight(id);
  gFlightIcons[id] = {};
}

// The strike at the escort's target, from farther away, whose way passes the escort's
// field: the first one the escort can meet on its way in; 0 none.
int32_t StrikeToJoin(const Flight& escort) {
  const int16_t escortHome = GetAirGroupLocation(escort.airGroup);
  for (int32_t id = 1; id < FlightRows(); ++id) {
    const Flight& strike = gFlights[id];
    if (!IsStrikeKind(strike.mission) || strike.target != escort.target || strike.distance <= escort.distance) continue;
    if (LocationDistance(GetAirGroupLocation(strike.airGroup), escortHome) < strike.distance) return id;
  }
  return 0;
}

bool HasStrikeAlongside(const Flight& escort) {
  for (int32_t id = 1; id < FlightRows(); ++id) {
    const Flight& strike = gFlights[id];
    if (IsStrikeKind(strike.mission) && strike.target == escort.target && strike.distance == escort.distance) return true;
  }
  return false;
}

void FormatNearText(const Location& place, char (&text)[FORMAT_LIMIT]) {
  text[0] = '\0';
  HexContents contents{};
  ListUnitsInHex(place.x, place.y, 2, contents, 0);
  int32_t near = 0;
  if (contents.baseCount > 0) near = contents.bases[0];
  else if (contents.otherUnitCount > 0) near = contents.otherUnits[0];
  if (IsTargetRow(static_cast<int16_t>(near)) && near > 0) {
    std::snprintf(text, sizeof(text), ", near %.20s", gLocations[near].name);
  }
}

void PlayRaidSound(const Flight& lead) {
  const int32_t first = lead.mission == FLIGHT_KIND_SWEEP ? 1166 : 1086;
  PlaySoundEffect(50, PickSoundVariant(first, 3), 2);
  if (lead.planeCount > 10) PlaySoundEffect(50, PickSoundVariant(first, 3), 2);
}

bool CanScramble(const AircraftType& type, bool night) {
  if (night) return type.kind == KIND_NIGHT_FIGHTER;
  return type.kind == KIND_FIGHTER || type.kind == KIND_FIGHTER_BOMBER || type.kind == KIND_FLOAT_FIGHTER;
}

// The place a patrol takes off its cover from: the base of its hex, or by day its
// group's own place when that stands there; 0 none.
int16_t ScrambleSource(const Flight& flight, bool night) {
  const int16_t base = GetBaseAtHex(flight.destX, flight.destY);
  if (base > 0 || night) return base;
  const int16_t home = GetAirGroupLocation(flight.airGroup);
  if (!IsTargetRow(home) || home == 0) return 0;
  return IsOverHex(flight, gLocations[home]) ? home : 0;
}

// Patrols near the target move over it while its cover is short of the detected threat.
void ScrambleFighters(int16_t target, bool night) {
  if (!IsTargetRow(target) || target == 0) return;
  Location& place = gLocations[target];
  const int16_t threat = CountDetectedEnemyPlanes(target);
  if (place.capPlanes >= threat) return;
  for (int32_t id = 1; id < FlightRows(); ++id) {
    Flight& flight = gFlights[id];
    if (FlightSide(id) != place.side || flight.mission != FLIGHT_KIND_PATROL || flight.distance >= 2) continue;
    const AircraftType* type = FindAircraftType(flight.aircraftType);
    if (type == nullptr || !CanScramble(*type, night)) continue;
    const int16_t gap = HexDistanceXY(flight.destX, flight.destY, place.x, place.y);
    const int16_t reach = night ? type->range / 3 : std::min<int16_t>(type->range / 3, 2);
    if (gap < 1 || gap > reach) continue;
    const int16_t source = ScrambleSource(flight, night);
    if (source < 1) continue;
    if (gLocations[source].capPlanes <= CountDetectedEnemyPlanes(source)) continue;
    gFlightIcons[id].slotX = gMapIcons[target].slotX;
    gFlightIcons[id].slotY = gMapIcons[target].slotY;
    flight.destX = place.x;
    flight.destY = place.y;
    flight.distance = static_cast<int16_t>(gap + 1);
    gLocations[source].capPlanes = static_cast<int16_t>(gLocations[source].capPlanes - flight.planeCount);
    place.capPlanes = static_cast<int16_t>(place.capPlanes + flight.planeCount);
    if (place.capPlanes >= threat) return;
  }
}

}  // namespace

void RunDayAirStrikes() {
  SetTraceCode(2);
  CheckMissionsForWeather();
  MatchEscortsToStrikes();
  SetTraceCode(21);
  gRaidHeading[0] = '\0';
  RunRaids(false);
}

void RunNightAirStrikes() {
  CheckMissionsForWeather();
  gRaidHeading[0] = '\0';
  RunRaids(true);
}

namespace {

// AnnounceRaid over the flights `flights`: ascending, every flight aimed at the target.
bool AnnounceRaidAmong(int16_t target, int16_t distance, std::span<const int16_t> flights) {
  // No flight row in use: nothing can fly. A raid of a single flight is flown.
  if (gFlightSlotCount < 2 || !IsTargetRow(target) || target == 0) return false;
  const Location& place = gLocations[target];
  int32_t planesByType[MAX_AIRCRAFT_TYPES] = {};
  int16_t launchPlaces[MAX_LAUNCH_PLACES] = {};
  int32_t placeCount = 0;
  int32_t leadFlight = 0;
  for (const int32_t id : flights) {
    if (id >= FlightRows()) break;
    const Flight& flight = gFlights[id];
    if (flight.target != target || flight.distance != distance || flight.planeCount < 1) continue;
    if (flight.mission == FLIGHT_KIND_ABORTED || FlightSide(id) == place.side) continue;
    if (IsRosterType(flight.aircraftType)) planesByType[flight.aircraftType] += flight.planeCount;
    if (leadFlight == 0) leadFlight = id;
    const int16_t launchPlace = GetAirGroupLocation(flight.airGroup);
    const bool listed = std::find(launchPlaces, launchPlaces + placeCount, launchPlace) != launchPlaces + placeCount;
    if (!listed && placeCount < MAX_LAUNCH_PLACES) launchPlaces[placeCount++] = launchPlace;
  }
  if (leadFlight == 0) return false;

  int32_t raidX = 0;
  int32_t raidY = 0;
  HexCenterToScreen(place.x, place.y, raidX, raidY);
  PlayerNotices& notices = GetPlayerNotices();
  for (int32_t i = 0; i < placeCount; ++i) {
    if (!IsTargetRow(launchPlaces[i]) || launchPlaces[i] == 0) continue;
    int32_t fromX = 0;
    int32_t fromY = 0;
    HexCenterToScreen(gLocations[launchPlaces[i]].x, gLocations[launchPlaces[i]].y, fromX, fromY);
    notices.DrawMapLine(fromX, fromY, raidX, raidY, RAID_LINE_COLOUR);
    notices.DrawMapLine(fromX + 1, fromY + 1, raidX + 1, raidY + 1, RAID_LINE_COLOUR);
  }
  DrawTargetSight(RAID_SIGHT_KIND, place.side, place.x, place.y);
  CenterMapOnLocation(target, 0);

  char roster[FORMAT_LIMIT] = {};
  AppendAircraftRoster(planesByType, roster);
  PlayRaidSound(gFlights[leadFlight]);
  char nearText[FORMAT_LIMIT];
  FormatNearText(place, nearText);

  const bool day = gCampaignState.hour > 6;
  if (IsTaskForceId(target)) {
    ShowEventMessageAtLevel(0, " ~ air strike approaching ships ~ %s", roster);
    std::snprintf(gRaidHeading, sizeof(gRaidHeading), day ? "Day Air attack on TF%s at %d,%d" : "Night Air attack on TF%s at %d,%d",
                  nearText, place.x, place.y);
  } else {
    ShowEventMessageAtLevel(0, " ~ air strike approaching %.20s %s ~ %s", place.name, UnitTypeName(place), roster);
    std::snprintf(gRaidHeading, sizeof(gRaidHeading),
                  day ? "Day Air attack on %.20s %s, at %d,%d" : "Night Air attack on %.20s %s, at %d,%d", place.name,
                  UnitTypeName(place), place.x, place.y);
  }
  ScrambleDayFighters(target);
  ListDefendingCap(target);
  return true;
}

}  // namespace

bool AnnounceRaid(int16_t target, int16_t distance) {
  return AnnounceRaidAmong(target, distance, IdSequence(1, std::max(1, FlightRows())));
}

void MatchEscortsToStrikes() {
  for (int32_t id = 1; id < FlightRows(); ++id) {
    Flight& escort = gFlights[id];
    if (escort.mission != FLIGHT_KIND_ESCORT || escort.planeCount <= 0) continue;
    if (HasStrikeAlongside(escort) || escort.target == 0) continue;
    const int32_t strike = StrikeToJoin(escort);
    if (strike > 0) escort.distance = gFlights[strike].distance;
    else RecallEscort(id);
  }
}

int16_t CapPlanesOverTarget(int32_t flightId, int16_t target) {
  if (flightId < 1 || flightId >= MAX_FLIGHTS || !IsTargetRow(target)) return 0;
  const Flight& flight = gFlights[flightId];
  const AircraftType* type = FindAircraftType(flight.aircraftType);
  const int32_t third = type != nullptr ? type->range / 3 : 0;
  // A type too short-ranged to have a third of a range counts whole, as a patrol at home.
  int32_t share = third > 0 ? 100 - flight.distance * 100 / third : 100;
  share = std::max(share, 25);
  const Location& place = gLocations[target];
  if (IsTaskForceId(target) && place.mission == AIR_COMBAT_MISSION) share /= 5;
  return static_cast<int16_t>(flight.planeCount * share / 100 + 1);
}

void ListDefendingCap(int16_t target) {
  if (!IsTargetRow(target) || target == 0) return;
  const Location& place = gLocations[target];
  int32_t planesByType[MAX_AIRCRAFT_TYPES] = {};
  for (int32_t id = 1; id < FlightRows(); ++id) {
    const Flight& flight = gFlights[id];
    if (!IsOverHex(flight, place) || flight.mission != FLIGHT_KIND_PATROL || FlightSide(id) != place.side) continue;
    if (flight.planeCount <= 0 || !IsRosterType(flight.aircraftType)) continue;
    int32_t planes = flight.distance > 1 ? CapPlanesOverTarget(id, target) : flight.planeCount;
    // A patrol in disorder puts fewer planes where they count.
    if (flight.lossTally > 24) planes /= 2;
    else if (flight.lossTally > 12) planes = planes * 3 / 4;
    planesByType[flight.aircraftType] += planes;
  }
  char list[FORMAT_LIMIT] = {};
  AppendAircraftRoster(planesByType, list);
  if (list[0] == '\0') return;
  if (IsTaskForceId(target)) ShowEventMessageAtLevel(0, " ~ CAP defending ships ~ %s ~", list);
  else ShowEventMessageAtLevel(0, " ~ CAP defending %.20s %s ~ %s ~", place.name, UnitTypeName(place), list);
}

int16_t CountDetectedEnemyPlanes(int16_t location) {
  if (!IsTargetRow(location)) return 0;
  const int16_t side = gLocations[location].side;
  int32_t planes = 0;
  for (int32_t id = 1; id < FlightRows(); ++id) {
    const Flight& flight = gFlights[id];
    if (flight.planeCount <= 0 || FlightSide(id) == side) continue;
    if (flight.radarDetection > RollRandom(3)) planes += flight.planeCount;
  }
  // The count is 16-bit: a sum beyond it holds at the limit, never wrapping to no threat.
  return static_cast<int16_t>(std::min<int32_t>(planes, INT16_MAX));
}

void ScrambleDayFighters(int16_t target) {
  if (gAirPhase == AIR_PHASE_NIGHT) {
    ScrambleNightFighters(target);
    return;
  }
  ScrambleFighters(target, false);
}

void ScrambleNightFighters(int16_t target) { ScrambleFighters(target, true); }
