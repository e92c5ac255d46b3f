#include "combat/air_mission_planning.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <ranges>
#include <span>
#include <vector>

#include "combat/strike_targets.h"
#include "world/air_group.h"
#include "world/air_group_places.h"
#include "world/air_missions.h"
#include "world/campaign_state.h"
#include "world/dice.h"
#include "world/flight.h"
#include "world/flight_plane_index.h"
#include "world/index_checks.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/pilot_tables.h"
#include "world/preferences.h"
#include "world/record_ids.h"
#include "world/task_force_missions.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

// No target: a distance beyond every reach.
constexpr int32_t NO_TARGET_DISTANCE = 999;

// The group's place when it is a valid location, else 0.
int16_t ValidPlaceOf(int16_t group) {
  int16_t place = GetAirGroupLocation(group);
  return IsLocationId(place) && IsLocationValid(place) ? place : 0;
}

bool IsOpeningDay() { return gCampaignState.day == 7 && gCampaignState.year == 41; }

// On the opening morning the defenders may be caught unready, when the option asks for it
// and the opening did not put the bases on alert.
bool OpeningSurpriseApplies() { return gPreferences.openingDayRule == 1 && gCampaignState.basesOnAlert == 0; }

// Day patrols are flown by groups set to day (0), night patrols by groups set to night
// (1); a scenario's other values are neither, as the group screens show them.
bool FliesInPhase(const AirGroup& group, bool night) { return group.nightCapable == (night ? 1 : 0); }

void ClearCapTallies() {
  for (int id = FIRST_BASE_ID; id < MAX_LOCATIONS; ++id) gLocations[id].capPlanes = 0;
}

// The patrols of day (night 0) or night (night 1) groups.
void LaunchCombatAirPatrols(bool night) {
  std::optional<FlightPlaneIndex> planes;  // taken before the first launch
  const NearestHeadquartersPass headquarters;
  for (int16_t id = 1; id < MAX_AIR_GROUPS; ++id) {
    const AirGroup& group = gAirGroups[id];
    if (group.readyCount == 0 || group.searchPercent == 0 || !FliesInPhase(group, night)) continue;
    int16_t place = GetAirGroupLocation(id);
    if (!night && group.side == 1 && IsOpeningDay() && gAirPhase == AIR_PHASE_AM && place < FIRST_TF_ID) {
      // The draw is made whatever the option, so that the dice run the same either way.
      if (RollRandom(100) < 50 && OpeningSurpriseApplies()) continue;
    }
    if (place > 0 && IsLocationId(place) && IsLocationValid(place)) {
      if (!planes) planes.emplace();
      CreateAirMission(id, *planes);
    }
  }
}

int32_t FlightScanEnd() { return std::clamp<int32_t>(gFlightSlotCount, 1, MAX_FLIGHTS); }

// Whether a flight of the other side counts toward the planes a group expects.
bool IsRadarContact(const Flight& row, int32_t flight, int16_t side) {
  return row.inUse != 0 && row.planeCount > 0 && gFlightIcons[flight].side != side && row.radarDetection != 0;
}

// CountExpectedEnemyPlanes over `flights`: ascending, holding every flight that counts.
template <typename FlightIds>
int16_t CountExpectedEnemyPlanesAmong(int16_t location, int16_t aircraftType, const FlightIds& flights) {
  const AircraftType* type = FindAircraftType(aircraftType);
  if (!IsLocationId(location) || type == nullptr) return 0;
  int32_t sum = 0;
  int16_t side = gLocations[location].side;
  for (const int32_t flight : flights) {
    if (flight >= gFlightSlotCount || flight >= MAX_FLIGHTS) break;
    const Flight& row = gFlights[flight];
    if (!IsRadarContact(row, flight, side)) continue;
    // Fast climbers see more of what the radar reports.
    if (static_cast<uint32_t>(RollRandom(std::max<int32_t>(type->climbRate, 0))) > static_cast<uint32_t>(row.altitude / row.radarDetection)) {
      sum += row.planeCount;
    }
  }
  // A raid past the 16-bit count holds at its top: wrapped round it would read as no
  // raid at all and keep the fighters down.
  return static_cast<int16_t>(std::min<int32_t>(sum, INT16_MAX));
}

// The flights a radar reports to either side, ascending, listed afresh after each launch
// of a scramble pass: between two launches the pass changes no flight. With the index
// checks on every read checks that each flight reported is listed.
class RadarContacts {
 public:
  std::span<const int16_t> Ids() {
    if (stale_) {
      ids_.clear();
      for (int32_t id = 1; id < FlightScanEnd(); ++id) {
        if (IsReported(id)) ids_.push_back(static_cast<int16_t>(id));
      }
      stale_ = false;
    } else if (IndexChecksEnabled()) {
      for (int32_t id = 1; id < FlightScanEnd(); ++id) {
        if (IsReported(id) && !std::binary_search(ids_.begin(), ids_.end(), id)) {
          FailIndexCheck("RadarContacts", "Ids", id);
        }
      }
    }
    return ids_;
  }
  void NoteLaunch() { stale_ = true; }

 private:
  static bool IsReported(int32_t id) {
    const Flight& row = gFlights[id];
    return row.inUse != 0 && row.planeCount > 0 && row.radarDetection != 0;
  }

  std::vector<int16_t> ids_;
  bool stale_ = true;
};

// Fighter groups scramble whole when the patrols over their place are fewer than the
// planes of the raid expected.
void ScrambleFighters(bool night) {
  std::optional<FlightPlaneIndex> planes;  // taken before the first launch
  RadarContacts contacts;
  for (int16_t id = 1; id < MAX_AIR_GROUPS; ++id) {
    AirGroup& group = gAirGroups[id];
    const AircraftType* type = FindAircraftType(group.aircraftType);
    if (type == nullptr || group.readyCount == 0 || group.searchPercent == 0 || !FliesInPhase(group, night)) continue;
    uint8_t lastKind = night ? KIND_NIGHT_FIGHTER : KIND_FIGHTER_BOMBER;
    if (type->kind > lastKind) continue;
    int16_t place = ValidPlaceOf(id);
    if (place == 0) continue;
    if (gLocations[place].capPlanes >= CountExpectedEnemyPlanesAmong(place, group.aircraftType, contacts.Ids())) continue;
    uint8_t share = group.searchPercent;
    group.searchPercent = 100;
    if (!planes) planes.emplace();
    CreateAirMission(id, *planes);
    contacts.NoteLaunch();
    group.searchPercent = share;
  }
}

// Whether the group sits out the day strike set-up before any target is looked at.
bool SkipsDayStrikes(const AirGroup& group, int16_t pass) {
  if (group.searchPercent >= 100 || !IsDayStrikeMission(group.mission) || group.nightCapable != 0) return true;
  bool recon = group.mission == AIR_MISSION_RECON;
  if (!recon && group.readyCount <= 1) return true;
  if (recon && (group.readyCount == 0 || pass == 1)) return true;
  return false;
}

// The land target of a day strike group: its set target, or the one it chooses. Widens
// the escort range to the strike radius where no escort is needed.
int16_t ChooseDayLandTarget(int16_t id, int16_t place, int32_t radius, int32_t& escortRange) {
  const AirGroup& group = gAirGroups[id];
  auto flies = [&group](int16_t mission) { return group.mission == mission || group.secondaryMission == mission; };
  int16_t setTarget = IsLocationId(group.target) ? group.target : 0;
  bool ownSideTarget = setTarget > 0 && IsSameSide(place, setTarget) == SIDE_SAME;
  if (setTarget > 0 && !flies(AIR_MISSION_GROUND_ATTACK) && !(group.mission == AIR_MISSION_SWEEP && ownSideTarget)) {
    escortRange = radius;
    return setTarget;
  }
  int16_t target = 0;
  if (flies(AIR_MISSION_CITY_ATTACK)) target = ChooseAirStrikeTarget(id);
  else if (group.mission == AIR_MISSION_RECON) target = ChooseReconTarget(id);
  else if (flies(AIR_MISSION_GROUND_ATTACK) || ownSideTarget) target = ChooseGroundAttackTarget(id);
  else target = ChooseAirBaseAttackTarget(id);
  if (!IsLocationId(target)) return 0;
  if (gLocations[target].nationality == NATIONALITY_SOVIET && gSovietEntryFlag == 0) return 0;
  if (gLocations[target].capPlanes < 1) escortRange = radius;
  if (IsBaseId(target) && flies(AIR_MISSION_GROUND_ATTACK)) return 0;
  return target;
}

void PlanGroupDayStrikes(int16_t id, int16_t phase, int16_t pass, const StrikeChoiceLists& lists) {
  AirGroup& group = gAirGroups[id];
  const AircraftType* type = FindAircraftType(group.aircraftType);
  if (type == nullptr || SkipsDayStrikes(group, pass)) return;
  int16_t place = GetAirGroupLocation(id);
  if (!IsLocationId(place)) return;
  const Location& home = gLocations[place];
  bool recon = group.mission == AIR_MISSION_RECON;
  if (home.localWeather > 9 || (home.nationality == NATIONALITY_SOVIET && gSovietEntryFlag == 0)) return;
  if (!lists.validity(place)) return;
  if (place < FIRST_TF_ID && home.airfield <= 1 && !recon) return;
  if (group.side == 1 && IsOpeningDay() && phase == AIR_PHASE_AM && OpeningSurpriseApplies()) return;

  int32_t escortRange = MaxEscortFighterRange(id, lists);
  int32_t radius = AirGroupStrikeRadius(id);
  int32_t waveLimit = SecondWaveLimit(id);
  if (recon) escortRange = radius;
  radius = std::min<int32_t>(radius, group.strikeRange);
  bool carrier = place >= FIRST_TF_ID;

  int16_t naval = 0;
  int32_t distance = NO_TARGET_DISTANCE;
  if (group.mission == AIR_MISSION_NAVAL_ATTACK || group.mission == AIR_MISSION_KAMIKAZE) {
    naval = ChooseNavalStrikeTarget(id, lists);
    // Carriers spend their first pass on the enemy's carriers.
    if (naval > 0 && carrier && pass == 1 && gLocations[naval].mission != TF_MISSION_AIR_COMBAT) naval = 0;
    if (naval > 0 && (gLocations[naval].missionKind == TF_KIND_BARGE || gLocations[naval].missionKind == TF_KIND_PT_BOAT) &&
        group.mission != AIR_MISSION_KAMIKAZE && type->kind != KIND_FIGHTER_BOMBER && group.altitude > 100) {
      naval = 0;
    }
    if (naval > 0) {
      distance = LocationDistance(place, naval);
      radius = std::min(radius, 30);
      if (gLocations[naval].capPlanes < 1 || group.mission == AIR_MISSION_KAMIKAZE) escortRange = radius;
    }
  }
  // A carrier group that found no carrier to strike in the first pass keeps its planes
  // for the second; a kamikaze group looks for a land target at once.
  if (carrier && naval == 0 && pass == 1 && group.mission == AIR_MISSION_NAVAL_ATTACK) return;
  if (naval > 0 && distance <= radius && distance <= group.strikeRange) {
    LaunchStrikeWithJoiners(id, static_cast<int16_t>(distance), naval, phase, pass, lists);
    if (distance <= radius && distance <= group.strikeRange && group.distanceLoad <= waveLimit) {
      LaunchStrikeWithJoiners(id, static_cast<int16_t>(distance), naval, phase, pass, lists);
    }
    return;
  }
  if (group.mission == AIR_MISSION_NAVAL_ATTACK && naval == 0 && !IsDayStrikeMission(group.secondaryMission)) return;

  int16_t target = ChooseDayLandTarget(id, place, radius, escortRange);
  int16_t mission = group.mission;
  if (IsOpeningDay() && carrier) mission = AIR_MISSION_PORT_ATTACK;
  if (target < 1) return;
  const Location& targetRow = gLocations[target];
  if (targetRow.airfield < 1 && (mission == AIR_MISSION_AIRFIELD_ATTACK || group.secondaryMission == AIR_MISSION_AIRFIELD_ATTACK)) {
    return;
  }
  distance = LocationDistance(place, target);
  if (distance > group.strikeRange) return;
  bool enemy = group.side != targetRow.side;
  bool inReach = enemy && distance <= radius;
  bool launch = false;
  if (phase == 1) launch = mission != AIR_MISSION_NAVAL_ATTACK && inReach && distance <= escortRange;
  else if (phase == 2) launch = mission == AIR_MISSION_NAVAL_ATTACK && naval == 0 && inReach && distance <= escortRange;
  if (!launch && mission == AIR_MISSION_SWEEP) launch = inReach && group.distanceLoad < 1;
  if (!launch && mission == AIR_MISSION_RECON) launch = inReach;
  if (launch) LaunchStrikeWithJoiners(id, static_cast<int16_t>(distance), target, phase, pass, lists);
}

bool IsNightStrikeMission(int16_t mission) {
  switch (mission) {
    case 1: case 2: case 3: case 4: case 13: case 14: case 15: return true;
    default: return false;
  }
}

void PlanGroupNightStrike(int16_t id, const StrikeChoiceLists& lists) {
  const AirGroup& group = gAirGroups[id];
  if (group.morale <= 50 && RollRandom(100) >= group.morale) return;
  if (group.readyCount <= 5) return;
  int16_t place = ValidPlaceOf(id);
  if (place == 0 || (place < FIRST_TF_ID && gLocations[place].airfield <= 1)) return;
  int32_t radius = AirGroupStrikeRadius(id);
  if (group.mission == AIR_MISSION_NAVAL_ATTACK) {
    int16_t target = ChooseNavalStrikeTarget(id, lists);
    if (target < 1) return;
    radius = std::min(radius, 30);
    if (LocationDistance(place, target) <= radius) CreateStrikeMission(id, target, lists);
    return;
  }
  int16_t target = IsLocationId(group.target) ? group.target : 0;
  if (target == 0) {
    if (group.mission == AIR_MISSION_CITY_ATTACK || group.secondaryMission == AIR_MISSION_CITY_ATTACK) {
      target = ChooseAirStrikeTarget(id);
    } else if (group.mission == AIR_MISSION_GROUND_ATTACK) {
      target = ChooseGroundAttackTarget(id);
    } else {
      target = ChooseAirBaseAttackTarget(id);
    }
  }
  if (!IsLocationId(target)) return;
  const Location& targetRow = gLocations[target];
  if (targetRow.airfield < 1 && (group.mission == AIR_MISSION_AIRFIELD_ATTACK ||
                                 group.secondaryMission == AIR_MISSION_AIRFIELD_ATTACK)) {
    return;
  }
  if (targetRow.side != group.side && LocationDistance(place, target) <= radius) CreateStrikeMission(id, target, lists);
}

}  // namespace

void PlanDayAirMissions() {
  RecountAirGroupPilots();
  ClearCapTallies();
  LaunchCombatAirPatrols(false);
}

void PlanNightAirMissions() {
  ClearCapTallies();
  LaunchCombatAirPatrols(true);
}

void LaunchDayFighterPatrols() { ScrambleFighters(false); }
void LaunchNightFighterPatrols() { ScrambleFighters(true); }

int16_t CountExpectedEnemyPlanes(int16_t location, int16_t aircraftType) {
  return CountExpectedEnemyPlanesAmong(location, aircraftType, std::views::iota(int32_t{1}, FlightScanEnd()));
}

void LaunchDayStrikes(int16_t phase, int16_t pass) {
  const StrikeChoiceLists lists;
  for (int16_t id = 1; id < MAX_AIR_GROUPS; ++id) PlanGroupDayStrikes(id, phase, pass, lists);
}

void LaunchNightStrikes() {
  const StrikeChoiceLists lists;
  for (int16_t id = 1; id < MAX_AIR_GROUPS; ++id) {
    const AirGroup& group = gAirGroups[id];
    if (FindAircraftType(group.aircraftType) == nullptr) continue;
    if (group.searchPercent >= 100 || !IsNightStrikeMission(group.mission) || group.nightCapable != 1) continue;
    PlanGroupNightStrike(id, lists);
  }
}

void LaunchEscortFlights(int16_t) {
  for (int16_t id = 1; id < MAX_AIR_GROUPS; ++id) {
    const AirGroup& group = gAirGroups[id];
    const AircraftType* type = FindAircraftType(group.aircraftType);
    if (type == nullptr || group.searchPercent >= 100 || group.readyCount == 0) continue;
    if (group.mission != AIR_MISSION_ESCORT) continue;
    int16_t place = ValidPlaceOf(id);
    if (place == 0) continue;
    int16_t target = IsLocationId(group.target) ? group.target : ChooseAirBaseAttackTarget(id);
    if (!IsLocationId(target) || IsSameSide(place, target) != SIDE_DIFFERENT) continue;
    int32_t reach = std::min<int32_t>(group.strikeRange, type->range / 3);
    if (LocationDistance(place, target) <= reach && gLocations[target].capPlanes > 0) CreateStrikeMission(id, target);
  }
}
