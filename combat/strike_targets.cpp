#include "combat/strike_targets.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "ai/planning/home_island_bases.h"
#include "world/air_group.h"
#include "world/air_group_limits.h"
#include "world/air_group_places.h"
#include "world/air_missions.h"
#include "world/base_queries.h"
#include "world/campaign_state.h"
#include "world/dice.h"
#include "world/flight.h"
#include "world/flight_plane_index.h"
#include "world/game_sides.h"
#include "world/headquarters.h"
#include "world/hq_plan.h"
#include "world/id_buckets.h"
#include "world/index_checks.h"
#include "world/location.h"
#include "world/location_places.h"
#include "world/location_queries.h"
#include "world/record_ids.h"
#include "world/ship.h"
#include "world/ship_chains.h"
#include "world/task_force_missions.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

// A distance that puts a target out of every reach.
constexpr int32_t OUT_OF_REACH = 999;
constexpr int32_t NO_DISTANCE = 9999;

// Worth of a ship by its type as a target of air strikes; types without an entry add 0.
constexpr int SHIP_TYPE_CODES = 55;
constexpr std::array<int16_t, SHIP_TYPE_CODES> SHIP_TARGET_VALUES = {
    0,    1500, 1200, 900, 150, 150, 100, 100, 100, 100,  // none .. CS
    50,   50,   50,   50,  100, 15,  90,  60,  50,  30,   // DD .. AO
    30,   15,   25,   10,  1,   25,  25,  20,  10,  15,   // AP .. LCI
    25,   5,    1,    30,  20,  20,  15,  15,  15,  15,   // TK .. LCS(L)
    20,   30,   30,   30,  30,  30,  30,  6,             // AVD .. MLE
    15,                                                   // LCT, worth a landing ship
    25,                                                   // F, worth a cargo ship
};

// Counts and values past their field's range hold at its end: a sum of planes wrapped
// round to a negative would read as none.
int16_t Saturate16(int64_t value) { return static_cast<int16_t>(std::clamp<int64_t>(value, INT16_MIN, INT16_MAX)); }
int32_t Saturate32(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); }
// A draw whose bound a computed value could take below 0 draws below 0 instead.
int32_t Roll(int64_t bound) { return RollRandom(Saturate32(std::max<int64_t>(bound, 0))); }

bool IsSovietBeforeEntry(const Location& row) { return row.nationality == NATIONALITY_SOVIET && gSovietEntryFlag == 0; }
bool IsEnemyOf(int16_t place, int16_t candidate) { return IsSameSide(place, candidate) == SIDE_DIFFERENT; }
bool IsFlakTest(const Location& row, const AirGroup& group) { return Roll(20) < row.flak && group.altitude < 500; }

// The group, its type and its place, with the radii every chooser starts from.
struct Striker {
  int16_t id = 0;
  const AirGroup* group = nullptr;
  const AircraftType* type = nullptr;
  int16_t place = 0;
  int32_t radius = 0;      // R
  int32_t nearRadius = 0;  // N

  bool Valid() const { return group != nullptr && type != nullptr && IsLocationId(place); }
  bool CarrierBased() const { return place >= FIRST_TF_ID; }
  int16_t SetTarget() const { return IsLocationId(group->target) ? group->target : 0; }
  bool Flies(int16_t mission) const { return group->mission == mission || group->secondaryMission == mission; }
};

Striker StrikerOf(int16_t airGroup) {
  Striker s;
  if (!IsAirGroupId(airGroup)) return s;
  s.id = airGroup;
  s.group = &gAirGroups[airGroup];
  s.type = FindAircraftType(s.group->aircraftType);
  s.place = GetAirGroupLocation(airGroup);
  if (s.type == nullptr || !IsLocationId(s.place)) return s;
  s.radius = s.type->range / 3;
  s.nearRadius = s.type->range / 4;
  if (s.type->kind == KIND_LEVEL_BOMBER && s.place < FIRST_UNIT_ID && gLocations[s.place].airfield < 4) {
    s.radius = s.type->range / 4;
    s.nearRadius = s.type->range / 4 / 2;
  }
  return s;
}

bool IsFighterKind(int32_t kind) {
  return kind == KIND_FIGHTER || kind == KIND_FIGHTER_BOMBER || kind == KIND_JET_FIGHTER || kind == KIND_FLOAT_FIGHTER;
}

bool FliesFighters(int16_t airGroup) {
  const AircraftType* type = FindAircraftType(gAirGroups[airGroup].aircraftType);
  return type != nullptr && IsFighterKind(type->kind);
}

// Every air group id: the groups a query looks at without a pass's lists.
std::span<const int16_t> AllAirGroupIds() { return IdSequence(1, MAX_AIR_GROUPS); }

// The escort fighters of a hex, gathered once so that a chooser may ask for many
// distances: each entry is a group's reach and its ready planes. `ids` holds, ascending,
// every group flying fighters whose place shares the location's hex (and may hold others).
class EscortRoster {
 public:
  explicit EscortRoster(int16_t location, std::span<const int16_t> ids = AllAirGroupIds()) {
    if (!IsLocationId(location)) return;
    for (const int16_t id : ids) {
      const AirGroup& group = gAirGroups[id];
      const AircraftType* type = FindAircraftType(group.aircraftType);
      if (type == nullptr || group.mission != AIR_MISSION_ESCORT || group.readyCount <= 3) continue;
      if (!IsFighterKind(type->kind)) continue;
      int16_t place = GetAirGroupLocation(id);
      if (place < 1 || !IsSameHex(place, location) || IsSameSide(place, location) == SIDE_DIFFERENT) continue;
      escorts_.push_back({std::min<int32_t>(group.strikeRange, type->range / 3), group.readyCount});
    }
  }
  int16_t Count(int32_t distance) const {
    int64_t sum = 0;
    for (const Escort& escort : escorts_) {
      if (escort.reach >= distance) sum += escort.planes;
    }
    return Saturate16(sum);
  }

 private:
  struct Escort {
    int32_t reach;
    int32_t planes;
  };
  std::vector<Escort> escorts_;
};

// The top headquarters' target of the group, 0 when none.
int16_t HeadquartersTarget(const AirGroup& group) {
  if (group.hq < 1) return 0;
  int16_t top = FindTopHeadquarters(group.hq);
  return IsLocationId(top) && IsLocationId(gLocations[top].target) ? static_cast<int16_t>(gLocations[top].target) : 0;
}

// The carrier limit of a chooser: side 0 and side 1 groups at sea reach no farther.
void CapCarrierRadius(Striker& s, int32_t side0, int32_t side1) {
  if (s.CarrierBased()) s.radius = std::min(s.radius, s.group->side == 0 ? side0 : side1);
}

// The running best of a chooser.
struct Best {
  int16_t choice = 0;
  int64_t value = 0;
  int32_t distance = NO_DISTANCE;

  void Offer(int16_t candidate, int64_t candidateValue, int32_t d) {
    if (candidateValue > value) {
      choice = candidate;
      value = candidateValue;
      distance = d;
    }
  }
  // A nearer target than the best so far takes the shine off the best, so that near
  // targets win more often than their worth alone would let them.
  void NearerTieBreak(int32_t d, int64_t floor) {
    if (d < distance && value > floor) value = Roll(value / 2) + value / 4;
  }
};

// The fewest ready planes with which a base or city chooser looks for a target.
int32_t MinimumPlanes(const Striker& s) { return s.group->mission == 4 ? 1 : GetAirGroupMaxPlanes(s.id) / 2; }
// Small groups, night raiders and rugged bombers need no escort.
bool NeedsNoEscort(const Striker& s, int32_t minimum) {
  return minimum <= 1 || gAirPhase == AIR_PHASE_NIGHT || s.type->durability >= 56;
}
// The escort range of the base and city choosers: their own radius when they fly
// without escort, else the reach of the hex's fighters. Caps the radius by it, the
// carrier limit and the group's range limit; false when no fighter can escort.
bool LimitToEscortRange(Striker& s, bool unescorted) {
  int32_t escortRange = unescorted ? s.radius : MaxEscortFighterRange(s.id);
  if (!unescorted && escortRange == 0) return false;
  CapCarrierRadius(s, 5, 4);
  s.radius = std::min<int32_t>({s.radius, s.group->strikeRange, escortRange});
  return true;
}
// A base worth more as the headquarters' target, as the aim of another strike, and near.
int64_t MarkedValue(int64_t value, bool hqTarget, const Location& row, bool near) {
  if (hqTarget) value *= 10;
  if (row.pulseMarkA == 1) value *= 10;
  if (near) value *= 10;
  return value;
}

// The ground value of a location: assault, guns, flak and engineers.
int64_t GroundValue(const Location& row) {
  return static_cast<int64_t>(row.assault) + 10 * (static_cast<int64_t>(row.guns) + row.flak) + row.engineers;
}
int64_t GroundSum(const Location& row) {
  return static_cast<int64_t>(row.guns) + row.flak + row.assault + row.engineers + row.supply;
}

// The tie-breaks of the ground and recon choosers, then the offer.
void OfferWithTieBreaks(Best& best, int16_t candidate, int64_t value, int32_t d) {
  if (d < best.distance && best.value > 4) {
    best.value = Roll(best.value / 2) + best.value / 4;
  } else if (d == best.distance && value > 19) {
    value = Roll(2 * value) + value / 20;
  }
  best.Offer(candidate, value, d);
}

int32_t DistanceOrOutOfReach(const Striker& s, int16_t candidate) {
  return IsSovietBeforeEntry(gLocations[candidate]) ? OUT_OF_REACH : LocationDistance(s.place, candidate);
}

}  // namespace

int16_t AirGroupStrikeRadius(int16_t airGroup) { return Saturate16(StrikerOf(airGroup).radius); }

int16_t SecondWaveLimit(int16_t airGroup) {
  if (!IsAirGroupId(airGroup)) return 0;
  const AircraftType* type = FindAircraftType(gAirGroups[airGroup].aircraftType);
  return type == nullptr ? 0 : Saturate16(std::min(type->range / 6, type->cruiseSpeed / 20));
}

bool IsDayStrikeMission(int16_t mission) {
  switch (mission) {
    case 1: case 2: case 3: case 4: case 5: case 7: case 13: case 14: return true;
    default: return false;
  }
}

int32_t ShipTargetValueAtLocation(int16_t taskForce) {
  if (!IsLocationId(taskForce)) return 0;
  const Location& row = gLocations[taskForce];
  int64_t sum = 0;
  ShipIterator iterator;
  for (int16_t ship = NextTaskForceShip(iterator, taskForce, 0); ship > 0;
       ship = NextTaskForceShip(iterator, taskForce, ship)) {
    if (!IsShipId(ship) || gShips[ship].taskForceId != taskForce || gShips[ship].flooding >= 95) continue;
    int16_t type = ShipTypeOf(ship);
    if (type >= 0 && type < SHIP_TYPE_CODES) sum += SHIP_TARGET_VALUES[type];
  }
  sum += row.planeCount;
  if (row.pulseMarkA == 1 && row.planeCount < 30) sum /= 100;
  return Saturate32(sum);
}

int16_t CountEscortFighters(int16_t location, int16_t distance) { return EscortRoster(location).Count(distance); }

namespace {

// AirGroupsShareHex with the validity of a place given by `isValid`. A group aboard a
// ship stands where its ship does, also while the player picks on the map (the mission
// screens ask for escort ranges then).
template <typename IsValid>
bool SharesHex(int16_t a, int16_t b, IsValid isValid) {
  if (!IsAirGroupId(a) || !IsAirGroupId(b)) return false;
  int16_t placeA = GetAirGroupPlace(a);
  int16_t placeB = GetAirGroupPlace(b);
  if (!IsLocationId(placeA) || !IsLocationId(placeB)) return false;
  if (!isValid(placeA) || !isValid(placeB)) return false;
  return gLocations[placeA].x == gLocations[placeB].x && gLocations[placeA].y == gLocations[placeB].y;
}

// IsLocationValid for a scan that changes nothing else, each location asked once: the
// check changes only the row it is asked about, and asked again it gives the same answer
// and leaves the row as it was, so a later ask within the scan reads the first answer.
class ValidityMemo {
 public:
  bool operator()(int16_t location) {
    uint8_t& known = answers_[location];
    if (known == UNKNOWN) known = IsLocationValid(location) ? VALID : INVALID;
    return known == VALID;
  }

 private:
  static constexpr uint8_t UNKNOWN = 0;
  static constexpr uint8_t INVALID = 1;
  static constexpr uint8_t VALID = 2;
  std::array<uint8_t, MAX_LOCATIONS> answers_{};
};

}  // namespace

bool AirGroupsShareHex(int16_t a, int16_t b) {
  return SharesHex(a, b, [](int16_t place) { return IsLocationValid(place); });
}

namespace {

// Whether the group flies a kind whose reach counts toward an escort range.
bool FliesEscortRangeKind(int16_t airGroup) {
  const AircraftType* type = FindAircraftType(gAirGroups[airGroup].aircraftType);
  return type != nullptr && (type->kind == KIND_FIGHTER || type->kind == KIND_FIGHTER_BOMBER || type->kind == KIND_JET_FIGHTER);
}

// Whether the group counts toward an escort range wherever it stands.
bool MayEscort(int16_t airGroup) { return gAirGroups[airGroup].readyCount > 5 && FliesEscortRangeKind(airGroup); }

int32_t EscortReach(int16_t airGroup) {
  const AirGroup& group = gAirGroups[airGroup];
  return std::min<int32_t>(FindAircraftType(group.aircraftType)->range / 3, group.strikeRange);
}

// MaxEscortFighterRange over the groups `ids` (ascending, every group flying fighters),
// IsLocationValid given by `validity`.
template <typename Validity>
int16_t MaxEscortFighterRangeAmong(int16_t airGroup, std::span<const int16_t> ids, Validity&& validity) {
  if (!IsAirGroupId(airGroup)) return 0;
  int32_t best = 0;
  for (const int16_t id : ids) {
    if (!MayEscort(id) || !SharesHex(airGroup, id, std::ref(validity))) continue;
    best = std::max(best, EscortReach(id));
  }
  return Saturate16(best);
}

}  // namespace

FighterGroups::FighterGroups() {
  for (int16_t id = 1; id < MAX_AIR_GROUPS; ++id) {
    if (!FliesFighters(id)) continue;
    ids_.push_back(id);
    const int16_t place = GetAirGroupLocation(id);
    if (!IsLocationId(place)) continue;
    const Location& row = gLocations[place];
    byHex_.push_back({row.x, row.y, id});
    if (FliesEscortRangeKind(id)) notAsked_.push_back(id);
  }
  std::sort(byHex_.begin(), byHex_.end());
  byHexIds_.reserve(byHex_.size());
  for (const AtHex& entry : byHex_) byHexIds_.push_back(entry.id);
}

std::span<const int16_t> FighterGroups::Between(int16_t x, int16_t y) const {
  const auto first = std::lower_bound(byHex_.begin(), byHex_.end(), AtHex{x, y, 0});
  const auto last = std::upper_bound(first, byHex_.end(), AtHex{x, y, INT16_MAX});
  return {byHexIds_.data() + (first - byHex_.begin()), static_cast<size_t>(last - first)};
}

std::span<const int16_t> FighterGroups::StandingWith(int16_t location) const {
  const Location& here = gLocations[location];
  const std::span<const int16_t> standing = Between(here.x, here.y);
  if (IndexChecksEnabled()) {
    for (const int16_t id : Ids()) {
      const int16_t place = GetAirGroupLocation(id);
      if (IsLocationId(place) && gLocations[place].x == here.x && gLocations[place].y == here.y &&
          !std::binary_search(standing.begin(), standing.end(), id)) {
        FailIndexCheck("FighterGroups", "StandingWith", id);
      }
    }
  }
  return standing;
}

std::span<const int16_t> FighterGroups::SharingHexWith(int16_t location) const {
  if (!IsLocationId(location)) return Ids();
  const Location& here = gLocations[location];
  if (here.x < 1 || here.y < 1) return Ids();
  const std::span<const int16_t> sharing = Between(here.x, here.y);
  if (IndexChecksEnabled()) {
    for (const int16_t id : Ids()) {
      const int16_t place = GetAirGroupLocation(id);
      if (place >= 1 && IsSameHex(place, location) && !std::binary_search(sharing.begin(), sharing.end(), id)) {
        FailIndexCheck("FighterGroups", "SharingHexWith", id);
      }
    }
  }
  return sharing;
}

std::span<const int16_t> FighterGroups::Ids() const {
  if (IndexChecksEnabled()) {
    for (int16_t id = 1; id < MAX_AIR_GROUPS; ++id) {
      if (FliesFighters(id) && !std::binary_search(ids_.begin(), ids_.end(), id)) {
        FailIndexCheck("FighterGroups", "Ids", id);
      }
    }
  }
  return ids_;
}

int16_t MaxEscortFighterRange(int16_t airGroup) {
  return MaxEscortFighterRangeAmong(airGroup, AllAirGroupIds(), ValidityMemo());
}

bool PassValidity::operator()(int16_t location) const {
  uint8_t& known = answers_[location];
  if (known == UNKNOWN) {
    known = IsLocationValid(location) ? VALID : INVALID;
  } else if (IndexChecksEnabled() && IsLocationValid(location) != (known == VALID)) {
    FailIndexCheck("PassValidity", "IsLocationValid", location);
  }
  return known == VALID;
}

int16_t MaxEscortFighterRange(int16_t airGroup, const StrikeChoiceLists& lists) {
  const int16_t home = GetAirGroupLocation(airGroup);
  // Only a group whose own place the pass has asked about skips the full look.
  if (!IsAirGroupId(airGroup) || !IsLocationId(home) || !lists.validity.Known(home)) {
    return MaxEscortFighterRangeAmong(airGroup, lists.fighters.Ids(), lists.validity);
  }
  if (!lists.validity(home)) return 0;
  // The look asks about the place of every group that may escort, which the pass
  // remembers: ask about those not asked yet, then read the groups of the hex.
  std::vector<int16_t>& notAsked = lists.fighters.EscortPlacesNotAsked();
  std::erase_if(notAsked, [&](int16_t id) {
    const int16_t place = GetAirGroupLocation(id);
    if (lists.validity.Known(place)) return true;
    if (!MayEscort(id)) return false;
    lists.validity(place);
    return true;
  });
  int32_t best = 0;
  const Location& here = gLocations[home];
  for (const int16_t id : lists.fighters.StandingWith(home)) {
    const int16_t place = GetAirGroupLocation(id);
    if (!MayEscort(id) || gLocations[place].x != here.x || gLocations[place].y != here.y || !lists.validity(place)) {
      continue;
    }
    best = std::max(best, EscortReach(id));
  }
  const int16_t range = Saturate16(best);
  if (IndexChecksEnabled() && range != MaxEscortFighterRangeAmong(airGroup, lists.fighters.Ids(), ValidityMemo())) {
    FailIndexCheck("FighterGroups", "MaxEscortFighterRange", airGroup);
  }
  return range;
}

namespace {

// Whether a valid task force is one a naval strike looks at: detected, not weathered
// in, on a mission up to mine warfare.
bool IsNavalStrikeCandidate(const Location& row) {
  return row.detectionLevel >= 1 && row.localWeather < 10 && row.mission <= TF_MISSION_MINE_WARFARE;
}

// ChooseNavalStrikeTarget over the task-force rows `rows` (ascending, holding every row
// not left empty, or every row NavalTargetRows lists when `isValid` answers from it),
// IsLocationValid given by `isValid`, the base at a force's hex given by `baseAt`, the
// groups an escort roster of a place looks at by `fighters`.
template <typename Rows, typename IsValid, typename BaseAt, typename FightersAt>
int16_t ChooseNavalStrikeTargetAmong(int16_t airGroup, const Rows& rows, IsValid isValid, BaseAt baseAt,
                                     FightersAt fighters) {
  Striker s = StrikerOf(airGroup);
  if (!s.Valid()) return 0;
  int32_t radius = s.type->range / 3;
  int32_t scouting = s.type->cruiseSpeed / 10;
  if (s.CarrierBased()) radius = std::min(radius, s.group->side == 0 ? 5 : 4);
  radius = std::min<int32_t>(radius, s.group->strikeRange);
  EscortRoster escorts(s.place, fighters(s.place));
  int16_t choice = 0;
  int64_t bestValue = 0;
  for (const int16_t tf : rows) {
    if (!isValid(tf) || !IsEnemyOf(s.place, tf)) continue;
    const Location& row = gLocations[tf];
    if (!IsNavalStrikeCandidate(row)) continue;
    int32_t d = LocationDistance(s.place, tf);
    // Nothing the search does changes where bases stand, so the base is looked up only
    // where the distance makes it matter.
    const auto undocked = [&] { return baseAt(tf) < 1; };
    int32_t e = escorts.Count(d) + (s.CarrierBased() && row.mission == TF_MISSION_AIR_COMBAT ? 50 : 0);
    if (e < 75 && row.capPlanes > 9 && row.capPlanes > 3 * e) d = OUT_OF_REACH;
    if (d > row.detectionLevel + 6 && undocked()) {
      d = OUT_OF_REACH;
    } else if (d > 6 * row.shipCount && row.mission != TF_MISSION_AIR_COMBAT && row.mission != TF_MISSION_BOMBARDMENT) {
      d = OUT_OF_REACH;
    } else if (d > 7 && Roll(50) > row.detectionLevel) {
      d = OUT_OF_REACH;
    } else {
      int32_t half = scouting / 2;
      if (d > half + Roll(half) && row.carrier < 1 && Roll(50) > row.detectionLevel) d = OUT_OF_REACH;
    }
    if (d > radius) continue;
    int64_t value = ShipTargetValueAtLocation(tf);
    if (d > 7 && undocked()) value /= 10;
    if (value > bestValue) {
      bestValue = value;
      choice = tf;
    }
  }
  return choice;
}

}  // namespace

std::span<const int16_t> NavalTargetRows::Rows(const LiveTaskForceRows& live) const {
  if (!listed_ || IndexChecksEnabled()) {
    auto listed = rows_.begin();
    for (const int16_t tf : live.Rows()) {
      if (!IsLocationValid(tf) || !IsNavalStrikeCandidate(gLocations[tf])) continue;
      if (!listed_) {
        rows_.push_back(tf);
        continue;
      }
      if (listed == rows_.end() || *listed != tf) FailIndexCheck("NavalTargetRows", "Rows", tf);
      ++listed;
    }
    if (listed_ && listed != rows_.end()) FailIndexCheck("NavalTargetRows", "Rows", *listed);
    listed_ = true;
  }
  return rows_;
}

void NavalTargetRows::NoteDetectionChanged(int16_t place) const {
  if (!listed_ || !IsTaskForceId(place)) return;
  const bool seen = IsLocationValid(place) && IsNavalStrikeCandidate(gLocations[place]);
  const auto at = std::lower_bound(rows_.begin(), rows_.end(), place);
  const bool listed = at != rows_.end() && *at == place;
  if (seen && !listed) rows_.insert(at, place);
  if (!seen && listed) rows_.erase(at);
}

void CreateStrikeMission(int16_t airGroup, int16_t target, const StrikeChoiceLists& lists) {
  const int16_t home = GetAirGroupLocation(airGroup);
  CreateStrikeMission(airGroup, target, lists.planes);
  lists.navalTargets.NoteDetectionChanged(home);
}

int16_t ChooseNavalStrikeTarget(int16_t airGroup) {
  return ChooseNavalStrikeTargetAmong(
      airGroup, IdSequence(FIRST_TF_ID, MAX_LOCATIONS), [](int16_t tf) { return IsLocationValid(tf); },
      [](int16_t tf) { return BaseAtLocationHex(tf); }, [](int16_t) { return AllAirGroupIds(); });
}

int16_t ChooseNavalStrikeTarget(int16_t airGroup, const StrikeChoiceLists& lists) {
  // A group without a valid striker asks nothing of the rows.
  if (!StrikerOf(airGroup).Valid()) return 0;
  return ChooseNavalStrikeTargetAmong(
      airGroup, lists.navalTargets.Rows(lists.taskForces), [](int16_t) { return true; },
      [&](int16_t tf) { return BaseAtLocationHex(tf, lists.occupancy); },
      [&](int16_t place) { return lists.fighters.SharingHexWith(place); });
}

int16_t CountDevicesOfKind(int16_t location, int16_t kind) {
  if (!IsLocationId(location)) return 0;
  const Location& row = gLocations[location];
  auto counts = [kind](int32_t device) {
    switch (kind) {
      case 1: return device == 520;
      case 2: return device == 521;
      case 3: return device == 518;
      case 4: return device == 519;
      case 5: return device == 525;
      case 6: return device == 526 || (device >= 299 && device <= 309);
      case 7: return device >= 237 && device <= 246;
      case 8: return device > 1000;
      case 9: return device == 522 || device == 523;
      default: return false;
    }
  };
  int64_t sum = 0;
  for (int slot = 0; slot < TOE_SLOTS; ++slot) {
    if (counts(row.devices[slot])) sum += row.deviceCounts[slot];
  }
  return Saturate16(sum);
}

int16_t ChooseAirBaseAttackTarget(int16_t airGroup) {
  Striker s = StrikerOf(airGroup);
  if (!s.Valid()) return 0;
  const AirGroup& group = *s.group;
  int32_t minimum = MinimumPlanes(s);
  if (group.readyCount < minimum) return 0;
  bool unescorted = group.mission == AIR_MISSION_ESCORT || NeedsNoEscort(s, minimum);
  if (!LimitToEscortRange(s, unescorted)) return 0;

  int16_t hqTarget = HeadquartersTarget(group);
  EscortRoster escorts(s.place);
  Best best;
  for (int16_t base = FIRST_BASE_ID; base < FIRST_UNIT_ID; ++base) {
    const Location& row = gLocations[base];
    if (!IsEnemyOf(s.place, base) || row.localWeather >= 10) continue;
    bool contents = static_cast<int64_t>(row.shipCount) + row.planeCount + row.garrisonValue > 0;
    if (row.pulseMarkA != 1 && (unescorted || (!contents && base != hqTarget))) continue;
    int32_t d = s.Flies(2) && row.type != LOC_TYPE_BASE ? OUT_OF_REACH : DistanceOrOutOfReach(s, base);
    if (d > s.radius) continue;
    int32_t e = escorts.Count(d);
    int64_t value = static_cast<int64_t>(row.supply) +
                    10 * (static_cast<int64_t>(row.shipCount) + row.planeCount + row.airfield + row.port) +
                    row.garrisonValue;
    value = MarkedValue(value, base == hqTarget, row, d <= s.nearRadius);
    if (row.capPlanes > 0 && Roll(d) + row.capPlanes > e) value /= 1000;
    if (IsFlakTest(row, group)) value /= 10;
    if (d > s.nearRadius) value /= 10;
    best.NearerTieBreak(d, 0);
    best.Offer(base, value, d);
  }
  return best.choice;
}

int16_t ChooseAirStrikeTarget(int16_t airGroup) {
  Striker s = StrikerOf(airGroup);
  if (!s.Valid()) return 0;
  const AirGroup& group = *s.group;
  int32_t minimum = MinimumPlanes(s);
  if (group.readyCount < minimum) return 0;
  // Only escorts count as flying alone here; the others merely skip the escort query.
  bool unescorted = group.mission == AIR_MISSION_ESCORT;
  if (!LimitToEscortRange(s, unescorted || NeedsNoEscort(s, minimum))) return 0;

  bool atomic = group.mission == 15;
  int16_t hqTarget = HeadquartersTarget(group);
  EscortRoster escorts(s.place);
  Best best;
  for (int16_t base = FIRST_BASE_ID; base < FIRST_UNIT_ID; ++base) {
    const Location& row = gLocations[base];
    if (!IsEnemyOf(s.place, base)) continue;
    if (atomic && !IsJapanHomeIslandBase(base)) continue;
    int32_t industry = CountDevicesOfKind(base, group.industryTarget);
    if (row.pulseMarkA != 1 && (unescorted || (base != hqTarget && industry <= 0))) continue;
    int32_t d = DistanceOrOutOfReach(s, base);
    if (d > s.radius) continue;
    int32_t e = escorts.Count(d);
    int64_t value = industry;
    if (!atomic) {
      value = MarkedValue(10 * static_cast<int64_t>(industry), base == hqTarget, row, d <= s.nearRadius);
      if (gAirPhase < AIR_PHASE_NIGHT && row.capPlanes > 0 && Roll(d) + row.capPlanes > e) value /= 1000;
      if (IsFlakTest(row, group)) value /= 10;
    }
    best.NearerTieBreak(d, 0);
    best.Offer(base, value, d);
  }
  return best.choice;
}

int16_t ChooseGroundAttackTarget(int16_t airGroup) {
  Striker s = StrikerOf(airGroup);
  if (!s.Valid()) return 0;
  const AirGroup& group = *s.group;
  int16_t setTarget = s.SetTarget();
  int16_t setBase = setTarget > 0 ? BaseAtLocationHex(setTarget) : 0;
  int32_t minimum = group.mission == AIR_MISSION_RECON ? 1 : GetAirGroupMaxPlanes(s.id) / 2;
  if (group.readyCount < minimum) return setBase;
  bool unescorted = group.mission == AIR_MISSION_ESCORT || NeedsNoEscort(s, minimum);
  int32_t escortRange = unescorted ? s.radius : MaxEscortFighterRange(s.id);
  if (escortRange < 1 && setTarget == 0) return 0;
  bool setBaseEnemy = setBase > 0 && IsEnemyOf(s.place, setBase);
  if (!setBaseEnemy) escortRange = s.radius;
  CapCarrierRadius(s, 10, 8);
  s.radius = std::min<int32_t>(s.radius, group.strikeRange);
  int32_t capOverTarget = gLocations[setTarget].capPlanes + gLocations[setBase].capPlanes;
  if (capOverTarget >= 1 && setBaseEnemy) s.radius = std::min(s.radius, escortRange);

  EscortRoster escorts(s.place);
  Best best;
  best.choice = setTarget;
  for (int16_t unit = FIRST_UNIT_ID; unit < FIRST_TF_ID && best.choice > 0; ++unit) {
    const Location& row = gLocations[unit];
    if (!IsEnemyOf(s.place, unit) || row.localWeather >= 10 || !IsSameHex(unit, best.choice)) continue;
    if (GroundSum(row) <= 0) continue;
    int32_t d = DistanceOrOutOfReach(s, unit);
    if (d > s.radius) continue;
    int32_t e = escorts.Count(d);
    int64_t value = GroundValue(row);
    if (row.movePoints > 0 || row.stance > 1) value *= 10;
    if (d <= s.nearRadius) value *= 10;
    int16_t hexBase = BaseAtLocationHex(unit);
    if (hexBase > 0 && gLocations[hexBase].side == row.side && hexBase != setTarget &&
        Roll(d) + gLocations[hexBase].capPlanes > e) {
      value /= 1000;
    }
    if (IsFlakTest(row, group)) value /= 10;
    if (d > s.nearRadius) value /= 10;
    if (value < 1 && IsSameHex(unit, setTarget)) value = 1;
    OfferWithTieBreaks(best, unit, value, d);
  }
  return best.choice;
}

int16_t ChooseReconTarget(int16_t airGroup) {
  Striker s = StrikerOf(airGroup);
  if (!s.Valid()) return 0;
  const AirGroup& group = *s.group;
  int16_t setTarget = s.SetTarget();
  if (group.readyCount < 1) return setTarget > 0 ? BaseAtLocationHex(setTarget) : 0;
  if (s.CarrierBased()) {
    if (group.side == 0 && s.radius > 10) s.radius = 5;
    if (group.side != 0 && s.radius > 8) s.radius = 4;
  }
  s.radius = std::min<int32_t>(s.radius, group.strikeRange);

  Best best;
  best.choice = setTarget;
  for (int16_t place = FIRST_BASE_ID; place < FIRST_TF_ID; ++place) {
    if (!IsEnemyOf(s.place, place) || !IsLocationValid(place)) continue;
    const Location& row = gLocations[place];
    if (row.localWeather >= 10 || row.detectionLevel >= 10) continue;
    if (setTarget > 0 && !IsSameHex(place, best.choice)) continue;
    if (GroundSum(row) <= 0) continue;
    int32_t d = DistanceOrOutOfReach(s, place);
    if (d > s.radius) continue;
    int64_t value = GroundValue(row) * (10 - row.detectionLevel);
    if (row.detectionLevel < 2 && row.pulseMarkA == 0) value += 1000;
    if (row.movePoints > 0 || row.stance > 1) value *= 10;
    if (d <= s.nearRadius) value *= 10;
    if (IsFlakTest(row, group)) value /= 10;
    if (d > s.nearRadius) value /= 10;
    if (value < 1 && setTarget > 0 && IsSameHex(place, setTarget)) value = 1;
    OfferWithTieBreaks(best, place, value, d);
  }
  return best.choice;
}

int16_t SumCapAtHex(int16_t location) {
  if (!IsLocationId(location)) return 0;
  int64_t sum = 0;
  // Only rows of the location's hex pass the test (every row when it is off the map).
  const Location& here = gLocations[location];
  for (const int16_t id : LocationsMaybeAt(here.x, here.y)) {
    int16_t cap = gLocations[id].capPlanes;
    if (cap > 0 && IsSameHex(id, location) && IsSameSide(id, location) == SIDE_SAME) sum += cap;
  }
  return Saturate16(sum);
}

int16_t CountFightersAtLocation(int16_t location) {
  if (!IsLocationId(location)) return 0;
  const Location& row = gLocations[location];
  return Saturate16(static_cast<int32_t>(row.planesByKind[KIND_FIGHTER]) + row.planesByKind[KIND_FIGHTER_BOMBER] +
                    row.planesByKind[KIND_FLOAT_FIGHTER]);
}

namespace {

// The strike being gathered: its target, the defence over it and the planes so far.
struct Strike {
  int16_t lead = 0;
  int16_t target = 0;
  int16_t base = 0;  // the base whose patrols defend the target
  int32_t distance = 0;
  int16_t phase = 0;
  int16_t pass = 0;
  int32_t fighters = 0;  // F: enemy fighters over the target
  int32_t escorts = 0;   // E: escorts that reach it
  int32_t strikePlanes = 0;
  int32_t escortPlanes = 0;

  bool AtTaskForce() const { return target >= FIRST_TF_ID; }
  // Odds the strike is not worth flying without a set target of its own.
  bool Outmatched() const { return fighters > 3 * escorts && escorts < 25 && fighters > 9; }
};

// Whether group j joins the strike; writes the mission it flies as (a naval group over a
// crowded port attacks the port).
bool Joins(int16_t j, const Strike& strike, const AirGroup& lead, int16_t leadPlace) {
  const AirGroup& group = gAirGroups[j];
  const AircraftType* type = FindAircraftType(group.aircraftType);
  if (type == nullptr) return false;
  int16_t place = GetAirGroupLocation(j);
  if (place < 1 || !IsSameHex(place, leadPlace) || !IsLocationValid(place)) return false;
  if (group.nightCapable != 0 || group.side != lead.side || gLocations[place].side != lead.side) return false;
  if (group.readyCount <= 1 || group.mission == 15) return false;
  if (!IsDayStrikeMission(group.mission) && group.mission != AIR_MISSION_ESCORT) return false;
  bool escort = group.mission == AIR_MISSION_ESCORT;
  bool recon = group.mission == AIR_MISSION_RECON;
  if (place < FIRST_TF_ID && gLocations[place].airfield <= 1 && !escort && !(recon && strike.pass == 2)) return false;
  return true;
}

}  // namespace

namespace {

// LaunchStrikeWithJoiners, reading a pass's lists when the caller has them.
void LaunchStrikeWith(int16_t airGroup, int16_t distance, int16_t target, int16_t phase, int16_t pass,
                      const StrikeChoiceLists* lists) {
  // Launches read and note the pass's lists when it has them.
  auto launch = [lists](int16_t group, int16_t at) {
    if (lists != nullptr) CreateStrikeMission(group, at, *lists);
    else CreateStrikeMission(group, at);
  };
  if (!IsAirGroupId(airGroup) || !IsLocationId(target)) return;
  AirGroup& lead = gAirGroups[airGroup];
  const AircraftType* leadType = FindAircraftType(lead.aircraftType);
  if (leadType == nullptr) return;
  Location& targetRow = gLocations[target];
  if (targetRow.nationality == NATIONALITY_SOVIET && gHqPlans[SOVIET_THEATRE_PLAN].state == 1) return;
  if (distance > lead.strikeRange) return;
  int16_t leadPlace = GetAirGroupLocation(airGroup);

  Strike strike;
  strike.lead = airGroup;
  strike.target = target;
  strike.distance = distance;
  strike.phase = phase;
  strike.pass = pass;
  strike.base = BaseAtLocationHex(target);
  if (strike.AtTaskForce() && strike.base > 0 && gLocations[strike.base].side != lead.side) {
    // The base's patrols cover the ships in its harbour as well.
    Location& baseRow = gLocations[strike.base];
    baseRow.capPlanes = Saturate16(static_cast<int32_t>(baseRow.capPlanes) + targetRow.capPlanes);
    targetRow.capPlanes = 0;
  }
  if (!strike.AtTaskForce() && strike.base < 1) strike.base = target;

  if (targetRow.type == LOC_TYPE_BASE || targetRow.type == LOC_TYPE_PRIMARY_AIRFIELD) {
    strike.fighters = CountFightersAtLocation(target) / 2;  // half of them rise in time
  } else {
    strike.fighters = SumCapAtHex(target);
  }
  EscortRoster escorts(leadPlace, lists != nullptr ? lists->fighters.SharingHexWith(leadPlace) : AllAirGroupIds());
  strike.escorts = escorts.Count(distance);
  if (leadType->kind == KIND_LEVEL_BOMBER && leadType->durability > 55) {
    strike.escorts += Roll(Roll(leadType->durability));
  }

  // A group sent at this target (or the base that guards it) goes whatever the odds.
  // A group with no set target was sent nowhere: matching its empty target against the
  // empty base of a force at sea would let every unassigned strike on ships at sea fly
  // into any patrol unescorted, so only a real set target counts.
  bool sentHere = lead.target > 0 && (lead.target == target || lead.target == strike.base);
  if (!(strike.AtTaskForce() && lead.mission == 14) && !sentHere) {
    if (pass == 1 && strike.fighters > strike.escorts && strike.fighters > 9) return;
    if (strike.Outmatched() && leadType->durability < 55 && lead.mission != AIR_MISSION_RECON) return;
  }

  launch(airGroup, target);
  if (strike.AtTaskForce()) strike.strikePlanes = lead.readyCount;
  if (lead.mission == AIR_MISSION_RECON || lead.mission == 5) return;

  for (int16_t j = 1; j < MAX_AIR_GROUPS; ++j) {
    if (j == airGroup || !Joins(j, strike, lead, leadPlace)) continue;
    AirGroup& group = gAirGroups[j];
    const AircraftType& type = *FindAircraftType(group.aircraftType);
    int16_t place = GetAirGroupLocation(j);
    int32_t radius = type.range / 3;
    if (type.kind == KIND_LEVEL_BOMBER && place < FIRST_UNIT_ID && gLocations[place].airfield < 4) radius /= 2;
    int32_t waveLimit = std::min(type.range / 6, type.cruiseSpeed / 20);

    int16_t mission = group.mission;
    bool navalGroup = group.mission == AIR_MISSION_NAVAL_ATTACK;
    if (navalGroup && targetRow.type == LOC_TYPE_BASE) {
      int32_t ships = RollRandomOneTo(6);
      if (phase == 2 && targetRow.shipCount > ships) mission = 2;
    } else if (group.mission == 14 && phase == 2 && targetRow.type == LOC_TYPE_BASE &&
               targetRow.shipCount > group.readyCount) {
      mission = 2;
    }
    bool escort = mission == AIR_MISSION_ESCORT;
    bool recon = mission == AIR_MISSION_RECON;
    bool groundAttack = mission == 4 || group.secondaryMission == 4;
    int16_t ownTarget = IsLocationId(group.target) ? group.target : 0;

    if (escort) {
      if (ownTarget > 0 && ownTarget != target && !IsSameHex(ownTarget, target) && phase != 2) continue;
      if (strike.escortPlanes > 2 * gLocations[strike.base].capPlanes + 1) continue;
    }
    if (group.target != target && strike.Outmatched() && type.durability < 55 && !escort && !recon) continue;
    if (strike.AtTaskForce() && (targetRow.missionKind == TF_KIND_BARGE || targetRow.missionKind == TF_KIND_PT_BOAT) &&
        (type.kind != KIND_FIGHTER_BOMBER || group.altitude > 100 || mission == 14)) {
      continue;
    }
    if (strike.AtTaskForce() && !escort && strike.strikePlanes > 9 * targetRow.shipCount) continue;
    if (ownTarget > 0 && ownTarget != target && !strike.AtTaskForce() && (!escort || phase == 1) &&
        !IsSameHex(ownTarget, target)) {
      continue;
    }
    if (strike.AtTaskForce() && recon) continue;
    if (groundAttack && IsBaseId(target)) continue;
    if (mission == 14 && !strike.AtTaskForce()) continue;
    if (mission == AIR_MISSION_NAVAL_ATTACK && !strike.AtTaskForce() && !IsDayStrikeMission(group.secondaryMission)) {
      continue;
    }
    if (strike.AtTaskForce() && group.secondaryMission == 12 && mission != AIR_MISSION_NAVAL_ATTACK &&
        mission != 14 && !escort) {
      continue;
    }
    if (!strike.AtTaskForce()) {
      if ((mission == 2 || group.secondaryMission == 2) && targetRow.port < 1) continue;
      if ((mission == AIR_MISSION_AIRFIELD_ATTACK || group.secondaryMission == AIR_MISSION_AIRFIELD_ATTACK) &&
          targetRow.airfield < 1) {
        continue;
      }
    }
    if (strike.AtTaskForce() && !escort && distance > type.cruiseSpeed / 20 && Roll(100) > type.range / 3) continue;

    if (strike.AtTaskForce()) {
      bool joins = false;
      if (escort) {
        joins = distance <= radius;
      } else if ((mission == AIR_MISSION_NAVAL_ATTACK || mission == 14) && distance <= radius &&
                 group.distanceLoad < waveLimit) {
        joins = true;
      } else if (phase == 2 && mission != AIR_MISSION_NAVAL_ATTACK && 67 * radius >= 100 * distance) {
        joins = true;
      }
      if (!joins) continue;
      if (escort) strike.escortPlanes += group.readyCount;
      else strike.strikePlanes += group.readyCount;
      launch(j, target);
      continue;
    }

    bool enemyInReach = IsEnemyOf(place, target) && distance <= radius;
    bool joins = false;
    if (escort) joins = distance <= radius;
    else if (phase == 1) joins = mission != AIR_MISSION_NAVAL_ATTACK && enemyInReach;
    else joins = navalGroup && enemyInReach;
    if (!joins) continue;
    if (escort) strike.escortPlanes += group.readyCount;
    else strike.strikePlanes += group.readyCount;
    // Computer-run groups climb out of reach of strong flak.
    if (Roll(25) < targetRow.flak && group.altitude < 500 && place < FIRST_UNIT_ID &&
        (group.side == gComputerSide || gComputerSide == AI_PLAYS_BOTH)) {
      group.altitude = 6000;
    }
    bool ownTargetHere = ownTarget > 0 && IsSameHex(ownTarget, target) && gLocations[ownTarget].type > 0;
    launch(j, ownTargetHere && !groundAttack ? ownTarget : target);
  }
}

}  // namespace

void LaunchStrikeWithJoiners(int16_t airGroup, int16_t distance, int16_t target, int16_t phase, int16_t pass) {
  LaunchStrikeWith(airGroup, distance, target, phase, pass, nullptr);
}

void LaunchStrikeWithJoiners(int16_t airGroup, int16_t distance, int16_t target, int16_t phase, int16_t pass,
                             const StrikeChoiceLists& lists) {
  LaunchStrikeWith(airGroup, distance, target, phase, pass, &lists);
}
