#include "combat/air_search.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "combat/air_to_air.h"
#include "combat/flak.h"
#include "combat/flight_planes.h"
#include "combat/sighting_report.h"
#include "combat/strike_attacks.h"
#include "combat/strike_targets.h"
#include "engine/formatter.h"
#include "world/air_group.h"
#include "world/air_group_morale.h"
#include "world/air_group_places.h"
#include "world/base_queries.h"
#include "world/combat_state.h"
#include "world/detection.h"
#include "world/dice.h"
#include "world/display_names.h"
#include "world/flight.h"
#include "world/flight_plane_index.h"
#include "world/hex_map.h"
#include "world/hex_occupancy.h"
#include "world/index_checks.h"
#include "world/leader.h"
#include "world/live_task_force_rows.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/preferences.h"
#include "world/pilot_experience.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/report_files.h"
#include "world/ship.h"
#include "world/ship_chains.h"
#include "world/ship_type_codes.h"
#include "world/task_force_missions.h"
#include "world/world_queries.h"

namespace {

constexpr int16_t TASK_FORCE_TYPE = 12;
constexpr uint8_t FIRST_SUBMARINE_MISSION = 8;
constexpr uint8_t LAST_SUBMARINE_MISSION = 10;
constexpr int16_t ASW_PATROL_MISSION = 9;
constexpr int32_t ASW_SOUND_CHANNEL = 102;
constexpr int32_t SUBMARINE_ATTACK_SOUND = 1284;
constexpr int32_t SHIP_HIT_SOUND = 1405;
constexpr int32_t EXPERIENCE_CAP = 80;
constexpr uint8_t MAX_DETECTION = 10;

// What a patrol reports of a submarine it is not sure of, drawn by RollRandom(10).
constexpr std::array<const char*, 10> UNCERTAIN_CONTACT_WORDS = {
    "periscope",           "shadow in water",     "shadow in water",  "shadow in water",   "shadow in water",
    "suspected submarine", "suspected submarine", "diving submarine", "periscope",         "radio transmissions"};

// The task force the patrol attack under way is aimed at: where its flak messages show.
int16_t gAttackedTaskForce = 0;

bool IsFlightInUse(int32_t flight) { return flight >= 1 && flight < MAX_FLIGHTS && gFlights[flight].inUse != 0; }

bool IsSubmarineForce(const Location& row) {
  return row.mission >= FIRST_SUBMARINE_MISSION && row.mission <= LAST_SUBMARINE_MISSION;
}

// The maneuver of each ship of the task force that a sighting count meets, in the order
// of its chain (a ship the chain lists for another place is passed over).
void ListSightedManeuvers(int16_t taskForce, std::vector<uint8_t>& maneuvers) {
  maneuvers.clear();
  ShipIterator iterator;
  for (int16_t ship = NextTaskForceShip(iterator, taskForce, 0); ship > 0;
       ship = NextTaskForceShip(iterator, taskForce, ship)) {
    if (!IsShipId(ship) || gShips[ship].taskForceId != taskForce) continue;
    const ShipClass* shipClass = FindShipClass(ship);
    maneuvers.push_back(shipClass != nullptr ? shipClass->maneuver : 0);
  }
}

// A sighting count draws four dice a ship, below 40, 60, 80 and 100 in turn.
constexpr int32_t SIGHTING_DRAWS_PER_SHIP = 4;
constexpr int32_t SightingDrawBound(size_t draw) { return 40 + 20 * static_cast<int32_t>(draw % SIGHTING_DRAWS_PER_SHIP); }

// CountShipSightings from the maneuvers of the force's ships, the force's draws read in
// order by rollAt(draw).
template <typename RollAt>
int16_t CountSightingsWith(int16_t taskForce, std::span<const uint8_t> maneuvers, RollAt rollAt) {
  int32_t count = 0;
  int32_t clumsiest = 0;
  size_t draw = 0;
  for (const int32_t maneuver : maneuvers) {
    for (int32_t k = 0; k < SIGHTING_DRAWS_PER_SHIP; ++k) {
      if (rollAt(draw++) > maneuver) ++count;
    }
    clumsiest = std::max(clumsiest, 100 - maneuver);
  }
  const Location& row = gLocations[taskForce];
  if (row.x >= 0 && row.x < MAP_SIZE && row.y >= 0 && row.y < MAP_SIZE &&
      gHexMap[row.x * MAP_SIZE + row.y].sideSummary > 0 && clumsiest < 10) {
    return 1;
  }
  return static_cast<int16_t>(std::min<int32_t>(count, INT16_MAX));
}

int16_t CountSightingsOf(int16_t taskForce, std::span<const uint8_t> maneuvers) {
  // The draws of up to SHIPS_PER_SERIES ships are taken in one series, in ship order.
  constexpr size_t SHIPS_PER_SERIES = 16;
  constexpr size_t SERIES = SIGHTING_DRAWS_PER_SHIP * SHIPS_PER_SERIES;
  static constexpr auto BOUNDS = [] {
    std::array<int32_t, SERIES> bounds{};
    for (size_t i = 0; i < bounds.size(); ++i) bounds[i] = SightingDrawBound(i);
    return bounds;
  }();
  std::array<int32_t, SERIES> rolls;
  const size_t draws = SIGHTING_DRAWS_PER_SHIP * maneuvers.size();
  size_t taken = 0;  // the draws up to here are in rolls, the last series at its start
  return CountSightingsWith(taskForce, maneuvers, [&](size_t draw) {
    if (draw == taken) {
      const size_t run = std::min(SERIES, draws - draw);
      RollRandomSeries(std::span(BOUNDS).first(run), std::span(rolls).first(run));
      taken += run;
    }
    return rolls[draw % SERIES];
  });
}

// The maneuvers ListSightedManeuvers gives for each task force, listed the first time a
// force is asked about. A search neither moves ships nor changes their classes, and a
// bomb that misses damages none: the lists are dropped when the occupancy is rebuilt,
// after a hit.
class SightedManeuvers {
 public:
  SightedManeuvers() : start_(MAX_LOCATIONS - FIRST_TF_ID, UNLISTED), count_(MAX_LOCATIONS - FIRST_TF_ID, 0) {}

  void Clear() {
    std::fill(start_.begin(), start_.end(), UNLISTED);
    maneuvers_.clear();
  }

  std::span<const uint8_t> Of(int16_t taskForce) {
    const size_t row = static_cast<size_t>(taskForce - FIRST_TF_ID);
    if (start_[row] == UNLISTED) {
      ListSightedManeuvers(taskForce, scratch_);
      start_[row] = static_cast<int32_t>(maneuvers_.size());
      count_[row] = static_cast<int32_t>(scratch_.size());
      maneuvers_.insert(maneuvers_.end(), scratch_.begin(), scratch_.end());
    }
    const std::span<const uint8_t> listed(maneuvers_.data() + start_[row], static_cast<size_t>(count_[row]));
    if (IndexChecksEnabled()) {
      ListSightedManeuvers(taskForce, scratch_);
      if (!std::equal(listed.begin(), listed.end(), scratch_.begin(), scratch_.end())) {
        FailIndexCheck("SightedManeuvers", "Of", taskForce);
      }
    }
    return listed;
  }

 private:
  static constexpr int32_t UNLISTED = -1;
  std::vector<int32_t> start_;
  std::vector<int32_t> count_;
  std::vector<uint8_t> maneuvers_;
  std::vector<uint8_t> scratch_;
};

// Whether the row counts toward a submarine pack: a task force on a submarine mission.
bool IsPackMember(const Location& row) { return row.mission >= FIRST_SUBMARINE_MISSION && row.type == TASK_FORCE_TYPE; }

// The task forces that may count toward a submarine pack, ascending. The patrols form no
// task force and give none a submarine mission, so the list built at their start holds
// every row a count can find; it is built afresh after an attack as the occupancy is. A
// count tests each listed row as the scan does, so rows that have left change nothing.
class PackMembers {
 public:
  PackMembers() { Rebuild(); }

  void Rebuild() {
    ids_.clear();
    for (int16_t id = FIRST_TF_ID; id < MAX_LOCATIONS; ++id) {
      if (IsPackMember(gLocations[id])) ids_.push_back(id);
    }
  }

  // CountSubmarineTaskForcesAtHex, from the listed rows.
  int16_t CountAtHexOf(int16_t taskForce) const {
    const Location& self = gLocations[taskForce];
    int16_t count = 0;
    for (const int16_t id : ids_) {
      const Location& row = gLocations[id];
      if (row.side == self.side && row.x == self.x && row.y == self.y && IsPackMember(row)) ++count;
    }
    if (IndexChecksEnabled() && count != CountSubmarineTaskForcesAtHex(taskForce)) {
      FailIndexCheck("PackMembers", "CountAtHexOf", taskForce);
    }
    return count;
  }

 private:
  std::vector<int16_t> ids_;
};

// The base BaseAtLocationHex finds at each task force's hex, asked once a force: no
// force or base moves between two rebuilds of the occupancy. With the index checks on
// every answer is asked again and compared.
class ForceBases {
 public:
  ForceBases() : bases_(MAX_LOCATIONS - FIRST_TF_ID, UNASKED) {}

  void Clear() { std::fill(bases_.begin(), bases_.end(), UNASKED); }

  int16_t Of(int16_t taskForce, const HexOccupancy& occupancy) const {
    int16_t& base = bases_[static_cast<size_t>(taskForce - FIRST_TF_ID)];
    if (base == UNASKED) {
      base = BaseAtLocationHex(taskForce, occupancy);
    } else if (IndexChecksEnabled() && base != BaseAtLocationHex(taskForce)) {
      FailIndexCheck("ForceBases", "Of", taskForce);
    }
    return base;
  }

 private:
  static constexpr int16_t UNASKED = -1;
  mutable std::vector<int16_t> bases_;
};

// What a patrol search keeps for the whole pass: who stands where, which task forces
// make up submarine packs, which planes fly in which flight, which flights patrol and
// which task-force rows are in use (the patrols launch, split and land nothing and form
// no task force, and a plane lost leaves its flight, so the planes, flights and rows
// need no rebuild); and, until the next rebuild, which forces are valid and which base
// each lies at.
struct PatrolLists {
  HexOccupancy occupancy;
  PackMembers packs;
  FlightPlaneIndex planes;
  LiveTaskForceRows taskForces;
  SightedManeuvers maneuvers;
  PatrolFlightIds patrols;
  PassValidity validity;
  ForceBases bases;

  void Rebuild() {
    occupancy.Rebuild();
    packs.Rebuild();
    maneuvers.Clear();
    validity = PassValidity();
    bases.Clear();
  }
};

// One pilot of a patrol flight learns from its search: the first whose dice allow it
// (false stops the visit there).
bool LearnFromSearch(int32_t planeId) {
  const int32_t pilotId = gPlane[planeId].pilot;
  if (!IsPilotId(pilotId)) return true;
  Pilot& pilot = gPilot[pilotId];
  if (pilot.experience >= EXPERIENCE_CAP || pilot.experience >= RollRandom(25) + 55) return true;
  ++pilot.experience;
  if (pilot.experience < EXPERIENCE_CAP && pilot.experience < RollRandom(25) + 55) {
    pilot.experience = static_cast<uint8_t>(pilot.experience + (100 - pilot.experience) / 10);
  }
  return false;
}

uint8_t ClampDamage(int32_t damage) { return static_cast<uint8_t>(std::clamp(damage, 0, 255)); }

int32_t ShipDamageTotal(int16_t ship) {
  const Ship& row = gShips[ship];
  return row.fires + row.damage + row.flooding;
}

// How far and how well one patrol flight searches this phase.
struct SearchReach {
  int32_t radius = 0;
  int32_t penalty = 0;  // 0, or negative for a group held inside its type's reach
};

SearchReach PatrolReach(const AircraftType& type, const AirGroup& group) {
  SearchReach reach;
  reach.radius = type.range / 3;
  int32_t scouting = type.cruiseSpeed / 10;
  if (reach.radius > group.strikeRange) {
    reach.penalty = (group.strikeRange - reach.radius) * 10;
    reach.radius = group.strikeRange;
  }
  if (RollRandom(100 - reach.penalty) > group.experience) scouting = scouting * 3 / 4;
  if (reach.radius > scouting && RollRandom(100 - reach.penalty) > group.experience) reach.radius = scouting;
  return reach;
}

// Whether the lookouts of the enemy base in the hex report the force lying off it: one
// not yet seen and on no submarine mission.
bool IsSpottedByBaseLookouts(int16_t base, int16_t taskForce) {
  const Location& target = gLocations[taskForce];
  return IsSameSide(base, taskForce) == SIDE_DIFFERENT && target.mission < FIRST_SUBMARINE_MISSION &&
         target.detectionLevel == 0;
}

// How hard the task force is to find from the patrol's place: the larger, the harder.
int32_t SearchDifficulty(int16_t taskForce, int32_t distance, int32_t sightings, const AirGroup& group,
                         const PatrolLists& lists) {
  const HexOccupancy& occupancy = lists.occupancy;
  Location& target = gLocations[taskForce];
  const int32_t peak = target.peakDetectionLevel;
  int32_t difficulty = 36 / (peak + 1);
  if (distance > 8) difficulty *= 4;
  if (distance > 6 && RollRandom(peak + 12) < distance) difficulty *= 4;
  if (distance > 4 && RollRandom(peak + 12) < distance) difficulty *= 4;
  difficulty = difficulty * 75 / 100;

  const int16_t base = lists.bases.Of(taskForce, occupancy);
  if (base > 0) {
    if (IsSpottedByBaseLookouts(base, taskForce)) {
      // The base's own lookouts report a force lying off it.
      ChangeDetectionLevel(taskForce, 1, occupancy);
      WriteSightingReport(taskForce, 0);
    } else {
      const int32_t cover = RollRandom(gLocations[base].capPlanes);
      if (RollRandom(50) > cover || IsEnemyInHex(base, occupancy) ||
          gLocations[base].peakDetectionLevel > RollRandomOneTo(9)) {
        difficulty /= 4;
      }
    }
  }

  if (IsSubmarineForce(target)) {
    if (target.movesUsed < 3) difficulty *= 4;
    difficulty = group.mission == ASW_PATROL_MISSION ? difficulty / 2 : difficulty * 2;
    const int16_t pack = lists.packs.CountAtHexOf(taskForce);
    if (pack > 1) difficulty /= pack;
    if (group.altitude > 6000) difficulty += group.altitude / 6000;
    difficulty = std::max(difficulty, 1);
  } else if (RollRandom(4 * distance) < sightings) {
    difficulty /= 2;
  } else if (RollRandom(2 * distance) > sightings) {
    difficulty *= 4;
  }
  return difficulty;
}

// Whether a force `distance` away lies beyond both searches of the flight, which then
// find it without reading the dice.
bool IsOutOfSearchReach(int32_t distance, const SearchReach& reach) {
  return distance > reach.radius && distance >= reach.radius / 2;
}

// The most draws SearchDifficulty takes: two for the distance, three at a base and two
// for the sightings.
constexpr int32_t MOST_DIFFICULTY_DRAWS = 7;

// The search of a force out of the flight's reach finds nothing whatever the dice give,
// yet it takes the draws of the sightings and of SearchDifficulty: this takes them in
// one step, reading only the draws their number depends on. False, having done
// nothing, when the draws cannot be read ahead or the lookouts of a base report the force.
bool PassOutOfReachForce(int16_t taskForce, int32_t distance, std::span<const uint8_t> maneuvers,
                         const PatrolLists& lists) {
  const int32_t sightingDraws = SIGHTING_DRAWS_PER_SHIP * static_cast<int32_t>(maneuvers.size());
  DiceLookahead dice(sightingDraws + MOST_DIFFICULTY_DRAWS);
  if (!dice.Ready()) return false;
  const int16_t base = lists.bases.Of(taskForce, lists.occupancy);
  if (base > 0 && IsSpottedByBaseLookouts(base, taskForce)) return false;
  dice.Pass(sightingDraws);
  if (distance > 6) dice.Pass(1);
  if (distance > 4) dice.Pass(1);
  if (base > 0) {
    const int32_t cover = dice.Roll(gLocations[base].capPlanes);
    if (dice.Roll(50) <= cover && !IsEnemyInHex(base, lists.occupancy)) dice.Pass(1);
  }
  if (!IsSubmarineForce(gLocations[taskForce])) {
    // The sightings are read only when the draw could fall below them: they never pass
    // four a ship, or one for a clumsy force.
    const int32_t draw = dice.Roll(4 * distance);
    if (draw >= std::max(sightingDraws, 1) ||
        draw >= CountSightingsWith(taskForce, maneuvers, [&](size_t sighting) {
          return dice.RollAt(static_cast<int32_t>(sighting), SightingDrawBound(sighting));
        })) {
      dice.Pass(1);
    }
  }
  dice.Take();
  return true;
}

// A submarine whose captain keeps it hidden is only reported as an uncertain contact.
void ReportUncertainContact(const AircraftType& type, int16_t taskForce) {
  const Location& target = gLocations[taskForce];
  const char* word = UNCERTAIN_CONTACT_WORDS[RollRandom(static_cast<int32_t>(UNCERTAIN_CONTACT_WORDS.size()))];
  ShowEventMessage(taskForce, 9, "%.20s reports %s at %d, %d", type.name, word, target.x, target.y);
  char line[FORMAT_LIMIT];
  FormatString(line, "%.20s reports suspected submarine at %d,%d", type.name, target.x, target.y);
  AddOperationsReportLine(line);
}

bool AttackSubmarine(int32_t flightId, int16_t taskForce, const PatrolLists* lists);

// PassOutOfReachForce; with the index checks on, the draws are taken again by the full
// search, which must take as many.
bool PassOutOfReachForceChecked(int16_t taskForce, int32_t distance, std::span<const uint8_t> maneuvers,
                                const AirGroup& group, const PatrolLists& lists) {
  if (!IndexChecksEnabled()) return PassOutOfReachForce(taskForce, distance, maneuvers, lists);
  const RandomGen before = gRandom2;
  if (!PassOutOfReachForce(taskForce, distance, maneuvers, lists)) return false;
  const uint64_t taken = gRandom2.GetDrawCount();
  gRandom2 = before;
  SearchDifficulty(taskForce, distance, CountSightingsOf(taskForce, maneuvers), group, lists);
  if (gRandom2.GetDrawCount() != taken) FailIndexCheck("PassOutOfReachForce", "draws", taskForce);
  return true;
}

// One flight's search over every enemy task force. An attack whose bombs hit may sink a
// ship whose troops reform on the map, so the lists are built afresh after one.
void SearchWithFlight(int32_t flightId, PatrolLists& lists) {
  Flight& flight = gFlights[flightId];
  const AircraftType* type = FindAircraftType(flight.aircraftType);
  if (type == nullptr || !IsAirGroupId(flight.airGroup)) return;
  const AirGroup& group = gAirGroups[flight.airGroup];
  const int16_t home = GetAirGroupLocation(flight.airGroup);
  if (!IsLocationId(home)) return;
  Location& place = gLocations[home];

  SearchReach reach = PatrolReach(*type, group);
  place.aswPatrolPlanes = static_cast<int16_t>(place.aswPatrolPlanes + flight.planeCount);
  if (group.mission == ASW_PATROL_MISSION) reach.radius /= 2;

  for (const int16_t taskForce : lists.taskForces.Rows()) {
    Location& target = gLocations[taskForce];
    if (target.type != TASK_FORCE_TYPE || !lists.validity(taskForce) ||
        IsSameSide(home, taskForce) != SIDE_DIFFERENT) {
      continue;
    }
    const int32_t distance = LocationDistance(home, taskForce);
    const std::span<const uint8_t> maneuvers = lists.maneuvers.Of(taskForce);
    if (IsOutOfSearchReach(distance, reach) && PassOutOfReachForceChecked(taskForce, distance, maneuvers, group, lists)) {
      continue;
    }
    const int32_t sightings = CountSightingsOf(taskForce, maneuvers);
    const int32_t weather = target.localWeather + place.localWeather / 2;
    const int32_t difficulty = SearchDifficulty(taskForce, distance, sightings, group, lists);

    // A group held far inside its type's reach would draw below a negative bound.
    bool found = distance <= reach.radius && RollRandom(difficulty) < flight.planeCount &&
                 RollRandom(std::max(0, 100 + reach.penalty)) > distance + weather;
    if (!found) {
      found = distance < reach.radius / 2 && RollRandom(difficulty) < place.aswPatrolPlanes &&
              RollRandom(std::max(0, 150 + reach.penalty)) > distance + weather;
    }
    if (!found) continue;

    ChangeDetectionLevel(taskForce, 1, lists.occupancy);
    if (IsFlightInUse(flightId)) ForEachFlyingPlane(flightId, lists.planes, LearnFromSearch);
    if (IsSubmarineForce(target)) {
      const int32_t skill = IsLeaderId(target.leader) ? gLeaders[target.leader].naval : 0;
      if (RollRandom(100) < skill) {
        ReportUncertainContact(*type, taskForce);
        continue;
      }
    }
    if (target.detectionLevel == 1) WriteSightingReport(taskForce, flight.aircraftType);
    if (RollRandom(100) < GetFlightBestPilotSkill(flightId, lists.planes)) {
      ChangeDetectionLevel(taskForce, static_cast<int16_t>(RollRandomOneTo(2)), lists.occupancy);
    }
    if (!IsReconDrivenOff(taskForce, flightId, lists.planes, lists.patrols)) {
      if (AttackSubmarine(flightId, taskForce, &lists)) lists.Rebuild();
    }
  }
}

// The plane of the flight that makes the attack, from the planes `ids`; 0 when the
// flight has none.
template <typename PlaneIds>
int32_t PickAttackingPlane(int32_t flightId, const PlaneIds& ids) {
  if (gPlane == nullptr) return 0;
  const int32_t planes = gFlights[flightId].planeCount;
  int32_t pick = 0;
  int32_t chance = 1;
  for (const int32_t id : ids) {
    const Plane& plane = gPlane[id];
    if (plane.state == PLANE_FREE || plane.flight != flightId) continue;
    if (RollRandom(planes) < chance) {
      pick = id;
      chance = 0;
    } else {
      ++chance;
    }
  }
  return pick;
}

// AttackSpottedSubmarine, reading the pass's lists when it has them. True when a bomb hit
// or a ship was damaged, which may sink it; the guns and the flak change only ammunition,
// crews, planes, pilots and leaders.
bool AttackSubmarine(int32_t flightId, int16_t taskForce, const PatrolLists* lists) {
  if (!IsFlightInUse(flightId) || !IsTaskForceId(taskForce)) return false;
  const Flight& flight = gFlights[flightId];
  const AircraftType* type = FindAircraftType(flight.aircraftType);
  if (type == nullptr) return false;
  Location& target = gLocations[taskForce];

  const int32_t planeId =
      lists != nullptr ? PickAttackingPlane(flightId, lists->planes.Of(flightId)) : PickAttackingPlane(flightId, AllPlaneIds());
  if (planeId == 0) return false;
  if (target.mission >= FIRST_SUBMARINE_MISSION &&
      (lists != nullptr ? lists->packs.CountAtHexOf(taskForce) : CountSubmarineTaskForcesAtHex(taskForce)) > 1) {
    // A pack gives itself away, but a detection level stays within 0-10 like every
    // other change to it: readers scale by it and show it as that range.
    target.detectionLevel = static_cast<uint8_t>(std::min<int32_t>(target.detectionLevel + 1, MAX_DETECTION));
  }
  const int32_t pilot = gPlane[planeId].pilot;
  AddPilotExperience(pilot, 2);
  int32_t skill = GetPilotEffectiveSkill(pilot);
  if (type->kind == KIND_FLOAT_PLANE) skill /= 3;
  if (RollRandom(200) > skill) return false;

  const int16_t ship = PickShipTarget(taskForce);
  if (!IsShipId(ship)) return false;

  // The height of the run sets the guns' chance and the aim; the flight keeps its own
  // height, which its evasion of the flak and the bomb delivery read.
  int32_t altitude = flight.altitude;
  if (target.missionKind == TF_KIND_BARGE) {
    altitude = 100;
  } else if (RollRandomOneTo(6) > target.shipCount) {
    altitude = 200;
  }

  const int32_t exposure = RollRandom(altitude);
  const int32_t flakHits = RollRandom(10000) > exposure ? ShipFlak(taskForce, static_cast<uint16_t>(altitude)) : 0;
  if (RollAbove(flakHits + 1, 50)) return false;  // driven off by the guns

  const int16_t savedTarget = gAttackedTaskForce;
  gAttackedTaskForce = taskForce;
  ApplyFlakToAswPlane(planeId, flakHits);
  gAttackedTaskForce = savedTarget;

  const int32_t aim = (skill / 10) * (skill / 10);
  int32_t accuracy = BombingAccuracyAt(altitude);
  if (RollRandom(100) > aim) accuracy /= 10;
  if (gPlane[planeId].state == PLANE_FREE) return false;

  const int32_t pressed = RollRandom(aim + 5 * target.detectionLevel);
  if (RollRandom(50 + flakHits) >= pressed) return false;

  const bool submarine = ShipTypeOf(ship) == SHIP_SS;
  if (gPreferences.messageDelay != 0 && submarine) PlaySoundEffect(ASW_SOUND_CHANNEL, SUBMARINE_ATTACK_SOUND, 2);
  char line[FORMAT_LIMIT];
  const Ship& victim = gShips[ship];
  if (submarine) {
    ShowEventMessage(taskForce, 9, "%.20s attacking%4s %.20s", type->name, "SS", victim.name);
    FormatString(line, "%.20s attacking %.20s at %d,%d", type->name, victim.name, target.x, target.y);
  } else {
    ShowEventMessage(taskForce, 9, "%.20s has spotted%4s %.20s", type->name, ShipTypeAbbreviation(ship), victim.name);
    FormatString(line, "%.20s has spotted %.20s at %d,%d", type->name, victim.name, target.x, target.y);
  }
  AddOperationsReportLine(line);

  const int32_t damageBefore = ShipDamageTotal(ship);
  const int16_t savedShip = gCombatTargetShip;
  gCombatTargetShip = ship;
  bool hit = false;
  DeliverBombs(planeId, accuracy, taskForce, &hit);
  gCombatTargetShip = savedShip;
  ChangeDetectionLevel(taskForce, 2);
  ++target.supplyDemandFactor;  // the attacks made on the force

  if (ShipDamageTotal(ship) <= damageBefore) return hit;
  if (!submarine) PlaySoundEffectIfQuiet(ASW_SOUND_CHANNEL, SHIP_HIT_SOUND);
  ShowEventMessage(taskForce, 0, ":::::::: %4s %.20s is reported HIT", ShipTypeAbbreviation(ship), victim.name);
  FormatString(line, "%.20s is reported HIT", victim.name);
  AddOperationsReportLine(line);
  return true;
}

}  // namespace

int16_t CountShipSightings(int16_t taskForce) {
  if (!IsLocationId(taskForce)) return 0;
  std::vector<uint8_t> maneuvers;
  ListSightedManeuvers(taskForce, maneuvers);
  return CountSightingsOf(taskForce, maneuvers);
}

int16_t CountSubmarineTaskForcesAtHex(int16_t taskForce) {
  if (!IsLocationId(taskForce)) return 0;
  const Location& self = gLocations[taskForce];
  int16_t count = 0;
  for (int16_t id = FIRST_TF_ID; id < MAX_LOCATIONS; ++id) {
    const Location& row = gLocations[id];
    if (row.side == self.side && row.x == self.x && row.y == self.y && IsPackMember(row)) ++count;
  }
  return count;
}

void RunAirAswPatrols() {
  for (int16_t id = 1; id < MAX_LOCATIONS; ++id) gLocations[id].aswPatrolPlanes = 0;
  PatrolLists lists;
  for (int32_t id = 1; id < gFlightSlotCount && id < MAX_FLIGHTS; ++id) {
    const Flight& flight = gFlights[id];
    if (flight.inUse == 0 || flight.mission != FLIGHT_KIND_STANDING || flight.planeCount <= 0 ||
        flight.aircraftType <= 0) {
      continue;
    }
    SearchWithFlight(id, lists);
  }
}

void AttackSpottedSubmarine(int32_t flightId, int16_t taskForce) { AttackSubmarine(flightId, taskForce, nullptr); }

void ApplyFlakToAswPlane(int32_t planeId, int32_t flakHits) {
  if (!IsPlaneId(planeId)) return;
  Plane& plane = gPlane[planeId];
  if (!IsFlightInUse(plane.flight)) return;
  Flight& flight = gFlights[plane.flight];
  const AircraftType* type = FindAircraftType(flight.aircraftType);
  if (type == nullptr) return;
  const int32_t evasion = RollRandomOneTo(flight.altitude / 10 + flight.speed + 1);
  if (RollRandomOneTo(flakHits + 1) <= evasion) return;

  const int16_t group = plane.airGroup;
  if (plane.lastAttacker == -1) plane.lastAttacker = -2;
  LowerAirGroupMorale(group, 1);
  // The damage adds up wide and the record holds at most 255: a byte that wrapped
  // would bring a heavy type home lightly damaged after the worst of hits.
  int32_t damage = plane.damage + RollRandomOneTo(10);
  flight.lossTally = static_cast<int16_t>(flight.lossTally + 10);
  if (RollRandom(200) < flakHits / 25 + 6) {
    damage += RollRandomOneTo(100);
  } else if (RollRandom(100) < flakHits / 25 + 12) {
    damage += RollRandomOneTo(50);
  }
  plane.damage = ClampDamage(damage);

  char line[FORMAT_LIMIT];
  if (damage >= type->durability) {
    HandlePlaneLoss(planeId, -2);
    LowerAirGroupMorale(group, 3);
    ShowEventMessage(gAttackedTaskForce, 0, "%.20s destroyed by flak", type->name);
    FormatString(line, "%.20s destroyed by flak", type->name);
  } else {
    ShowEventMessage(gAttackedTaskForce, 0, "%.20s damaged by flak", type->name);
    FormatString(line, "%.20s damaged by flak", type->name);
  }
  AddOperationsReportLine(line);
}

void GainAswExperience(int32_t flightId) {
  if (!IsFlightInUse(flightId)) return;
  ForEachFlyingPlane(flightId, LearnFromSearch);
}
