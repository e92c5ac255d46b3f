#include "ai/operations/air_power_map.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <vector>

#include "engine/map_grid.h"
#include "world/air_group.h"
#include "world/air_group_places.h"
#include "world/air_group_transfer.h"
#include "world/carrier_aircraft.h"
#include "world/game_sides.h"
#include "world/headquarters.h"
#include "world/index_checks.h"
#include "world/location.h"
#include "world/record_ids.h"
#include "world/ship.h"
#include "world/ship_type_codes.h"
#include "world/strategic_map.h"
#include "world/task_force_services.h"
#include "world/validity_check.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

// What each aircraft kind adds to a side's air power.
constexpr std::array<int32_t, AIRCRAFT_KIND_COUNT> KIND_WEIGHT = {3, 3, 1, 4, 4, 0, 4, 0, 0, 1, 1, 2, 4};

constexpr int32_t MAX_RINGS = 8;
constexpr int32_t HEX_DIRECTIONS = 6;
// Every base and task force spreads this much of its own presence.
constexpr int32_t PRESENCE_AMOUNT = 5;
constexpr int32_t PRESENCE_RADIUS = 5;
constexpr int32_t STRONG_CAP = 29;
constexpr int32_t STRONG_TF_CAP = 49;
constexpr int16_t HARD_HIT_BASE = 60;
constexpr int32_t CRIPPLED_SHIP = 50;
constexpr int32_t OVERLOAD_PERCENT = 115;

// The kinds that fight or bomb; scouts, transports and patrol planes do not threaten.
bool IsCombatKind(int32_t kind) {
  return kind == KIND_FIGHTER || kind == KIND_FIGHTER_BOMBER || kind == KIND_NIGHT_FIGHTER ||
         kind == KIND_DIVE_BOMBER || kind == KIND_LEVEL_BOMBER || kind == KIND_JET_FIGHTER ||
         kind == KIND_FLOAT_FIGHTER || kind == KIND_TORPEDO_BOMBER;
}

int32_t KindWeight(int32_t kind) {
  return kind >= 0 && kind < AIRCRAFT_KIND_COUNT ? KIND_WEIGHT[kind] : 0;
}

// Map values and power sums are 16-bit, but they hold at the limit: wrapping, a side's
// strong air over a hex or a base would turn into weak or negative power.
int16_t ClampToI16(int32_t value) {
  return static_cast<int16_t>(std::clamp<int32_t>(value, INT16_MIN, INT16_MAX));
}

void AddToHex(int32_t x, int32_t y, int16_t side, int32_t amount) {
  if (x < 0 || x >= MAP_SIZE || y < 0 || y >= MAP_SIZE) return;
  int16_t& cell = gAirPowerMap[(x * MAP_SIZE + y) * 2 + side];
  cell = ClampToI16(cell + amount);
}

// What a base does to the power of the groups it holds, by its supply and its runway
// damage (read once per rebuild: the sums change neither).
enum class SupplyCut : uint8_t { NONE, HALF, ALL };
enum class DamageCut : uint8_t { NONE, QUARTER, ALL };

// An air group as the power sums see it, gathered once per rebuild, with what the sums
// read of its place.
struct PowerSource {
  int16_t place;      // its location
  int16_t placeSide;  // the side of that location
  int16_t x;          // where that location stands
  int16_t y;
  bool aboardShip;
  bool atBase;        // the place is a base
  SupplyCut supplyCut;
  DamageCut damageCut;
  int32_t weight;
  int32_t ready;
  int32_t reach;      // range / 3
};

// Carrier groups count only while their ship can fly them: afloat, fuelled when the
// computer plays both sides, arrived and not overloaded. A land model aboard a carrier
// has no place.
bool ShipCanFly(const AirGroup& group, int16_t ship) {
  if (!IsShipId(ship)) return false;
  const Ship& row = gShips[ship];
  const ShipClass* shipClass = FindShipClass(ship);
  const int32_t type = shipClass != nullptr ? shipClass->type : 0;
  if ((type == SHIP_CV || type == SHIP_CVL || type == SHIP_CVE) && !IsCarrierCapableType(group.aircraftType)) {
    return false;
  }
  if (row.damage + row.flooding > CRIPPLED_SHIP) return false;
  if (row.fuel < 1 && gComputerSide == AI_PLAYS_BOTH) return false;
  if (row.arrivalTurn > 0) return false;
  const int32_t capacity = shipClass != nullptr ? shipClass->capacity : 0;
  return CountAircraftOnShip(ship) <= capacity * OVERLOAD_PERCENT / 100;
}

bool GatherSource(int16_t id, PowerSource& source) {
  const AirGroup& group = gAirGroups[id];
  const AircraftType* type = FindAircraftType(group.aircraftType);
  if (type == nullptr) return false;
  const int16_t ship = GetAirGroupShip(id);
  if (ship > 0 && !ShipCanFly(group, ship)) return false;
  const int16_t place = GetAirGroupLocation(id);
  if (place < 1 || !IsLocationValid(place)) return false;
  const Location& row = gLocations[place];
  source = {place, row.side, row.x, row.y, ship > 0, IsBaseId(place), SupplyCut::NONE, DamageCut::NONE,
            KindWeight(type->kind), group.readyCount, type->range / 3};
  if (source.atBase) {
    if (row.supply < 1) source.supplyCut = SupplyCut::ALL;
    else if (row.supply < row.suppliesRequired) source.supplyCut = SupplyCut::HALF;
    if (row.rDamage > 89) source.damageCut = DamageCut::ALL;
    else if (row.rDamage > 49) source.damageCut = DamageCut::QUARTER;
  }
  return true;
}

// The line of a hex across which a hex distance takes at least one step per line: the
// row on a grid of shifted rows, the column on one of shifted columns. False on a grid
// without hex distances.
bool LineOfHex(int32_t x, int32_t y, int32_t& line) {
  if (gMapGrid.type == GRID_HEX_ROWS) {
    line = y;
  } else if (gMapGrid.type == GRID_HEX_COLUMNS) {
    line = x;
  } else {
    return false;
  }
  return true;
}

// The sources of the air groups in order of their place's line, so that a sum looks only
// at those whose line lies within the longest reach: the others are out of their reach.
class PowerSources {
 public:
  PowerSources() {
    for (int16_t id = 1; id < MAX_AIR_GROUPS; ++id) {
      PowerSource source;
      if (GatherSource(id, source)) sources_.push_back(source);
    }
    byLine_ = true;
    for (const PowerSource& s : sources_) {
      int32_t line = 0;
      byLine_ = byLine_ && LineOfHex(s.x, s.y, line);
      longestReach_ = std::max(longestReach_, s.reach);
    }
    if (byLine_) {
      std::stable_sort(sources_.begin(), sources_.end(), [](const PowerSource& a, const PowerSource& b) {
        return LineKey(a) < LineKey(b);
      });
    }
  }

  // The sources that may reach the hex (x, y).
  std::span<const PowerSource> Near(int32_t x, int32_t y) const {
    int32_t line = 0;
    if (!byLine_ || !LineOfHex(x, y, line)) return sources_;
    const auto first = std::lower_bound(sources_.begin(), sources_.end(), line - longestReach_,
                                        [](const PowerSource& s, int32_t key) { return LineKey(s) < key; });
    const auto last = std::upper_bound(first, sources_.end(), line + longestReach_,
                                       [](int32_t key, const PowerSource& s) { return key < LineKey(s); });
    return {first, last};
  }

 private:
  static int32_t LineKey(const PowerSource& s) {
    int32_t line = 0;
    LineOfHex(s.x, s.y, line);
    return line;
  }

  std::vector<PowerSource> sources_;
  bool byLine_ = false;
  int32_t longestReach_ = 0;
};

// The power each side's groups bring over the location, in one pass over the sources:
// `friendly` for the groups of the headquarters' side, `enemy` for the others, each with
// the rules that go with it. Both 0 without a headquarters.
struct AirPowers {
  int16_t friendly = 0;
  int16_t enemy = 0;
};

AirPowers SumAirPowers(const PowerSources& sources, int16_t hq, int16_t location) {
  if (!IsLocationId(hq) || !IsLocationId(location)) return {};
  const int16_t hqSide = gLocations[hq].side;
  const Location& here = gLocations[location];
  const int32_t x = here.x;
  const int32_t y = here.y;
  const bool baseTarget = IsBaseId(location);
  int32_t totals[2] = {0, 0};  // enemy, friendly
  for (const PowerSource& s : sources.Near(x, y)) {
    const bool friendly = s.placeSide == hqSide;
    const int32_t distance = HexDistanceXY(s.x, s.y, x, y);
    if (distance > s.reach) continue;
    int32_t power = s.ready * s.weight;
    const bool doubles = friendly ? (s.weight == 2 || s.weight == 3) : s.weight == 3;
    if (s.place == location && doubles) power *= 2;
    if (distance > s.reach / 2 || distance > 7) power /= 2;
    if (s.aboardShip && baseTarget) power = friendly ? power / 8 : power / 2;
    if (s.atBase) {
      if (s.supplyCut == SupplyCut::ALL) {
        power = 0;
      } else if (s.supplyCut == SupplyCut::HALF) {
        power /= 2;
      }
      if (s.damageCut == DamageCut::ALL) {
        power = 0;
      } else if (s.damageCut == DamageCut::QUARTER) {
        power /= 4;
      }
    }
    totals[friendly ? 1 : 0] += power;
  }
  return {ClampToI16(totals[1]), ClampToI16(totals[0])};
}

void SetAirBalance(const PowerSources& sources, int16_t location) {
  Location& row = gLocations[location];
  const AirPowers powers = SumAirPowers(sources, row.hq, location);
  row.airBalance = ClampToI16(powers.friendly - powers.enemy);
  SpreadAirPower(row.x, row.y, row.side, PRESENCE_AMOUNT, PRESENCE_RADIUS);
}

// The reach of a threat or of a covering group: a quarter of its range, capped.
int32_t QuarterReach(const AircraftType& type, int32_t cap) { return std::min<int32_t>(type.range / 4, cap); }

// What the threat questions read of an air group with an aircraft type.
struct ThreatGroup {
  int16_t id;
  int16_t side;
  int16_t place;  // GetAirGroupLocation
  const AircraftType* type;
};

ThreatGroup ReadThreatGroup(int16_t id) {
  const AirGroup& group = gAirGroups[id];
  const AircraftType* type = FindAircraftType(group.aircraftType);
  if (type == nullptr) return {id, 0, 0, nullptr};
  return {id, group.side, GetAirGroupLocation(id), type};
}

constexpr uint8_t UNASKED = 0;
constexpr uint8_t ANSWER_NO = 1;
constexpr uint8_t ANSWER_YES = 2;
// A place met whose validity check would change nothing, not asked yet.
constexpr uint8_t READ_ONLY = 3;

// A place as a pass has met it: its validity answer (or READ_ONLY) and its hex.
struct PlaceFacts {
  uint8_t validity = UNASKED;
  int16_t x = 0;
  int16_t y = 0;
};

// The walks a pass keeps a list of groups for: the threats to a main side (groups of
// the other sides), and a main side's cover (its combat groups).
constexpr int FULL_WALK = -1;
int ThreatWalk(int16_t side) { return side == SIDE_JAPANESE || side == SIDE_ALLIED ? side : FULL_WALK; }
int CoverWalk(int16_t side) { return side == SIDE_JAPANESE || side == SIDE_ALLIED ? 2 + side : FULL_WALK; }

// What an open AirThreatPass keeps: the groups with an aircraft type, ascending, each
// place met, and each main side's cover answer for a place once asked. Each walk's list
// (positions in `groups`) is made at its first walk and drops the groups that can no
// longer pass or change anything.
struct ThreatPassState {
  std::vector<ThreatGroup> groups;
  std::vector<PlaceFacts> places;
  std::array<std::vector<uint8_t>, 2> reach;
  std::array<std::vector<uint16_t>, 4> walks;
  std::array<bool, 4> walkListed{};
};
ThreatPassState* gThreatPass = nullptr;

void CheckThreatGroups(const ThreatPassState& pass) {
  size_t listed = 0;
  for (int16_t id = 1; id < MAX_AIR_GROUPS; ++id) {
    const ThreatGroup now = ReadThreatGroup(id);
    if (now.type == nullptr) continue;
    const bool same = listed < pass.groups.size() && pass.groups[listed].id == id &&
                      pass.groups[listed].side == now.side && pass.groups[listed].place == now.place &&
                      pass.groups[listed].type == now.type;
    if (!same) FailIndexCheck("AirThreatPass", "groups", id);
    ++listed;
  }
  if (listed != pass.groups.size()) FailIndexCheck("AirThreatPass", "groups", 0);
}

bool BelongsToWalk(const ThreatGroup& group, int walk) {
  if (walk < 2) return group.side != walk;
  return group.side == walk - 2 && IsCombatKind(group.type->kind);
}

// A group whose place is known invalid or off the table, or a group that flies no
// combat kind and whose place has been met: a walk's test of it fails and asks nothing.
bool IsSpent(const ThreatPassState& pass, const ThreatGroup& group) {
  if (static_cast<uint16_t>(group.place) >= MAX_LOCATIONS) return true;
  const uint8_t validity = pass.places[group.place].validity;
  return validity == ANSWER_NO || (validity != UNASKED && !IsCombatKind(group.type->kind));
}

// True when `found` holds for a group with an aircraft type (of the walk's kind), in id
// order; the first such group ends the walk.
template <class Found>
bool AnyThreatGroup(int walk, Found&& found) {
  if (gThreatPass == nullptr) {
    for (int16_t id = 1; id < MAX_AIR_GROUPS; ++id) {
      const ThreatGroup group = ReadThreatGroup(id);
      if (group.type != nullptr && found(group)) return true;
    }
    return false;
  }
  ThreatPassState& pass = *gThreatPass;
  if (IndexChecksEnabled()) CheckThreatGroups(pass);
  if (walk == FULL_WALK) {
    for (const ThreatGroup& group : pass.groups) {
      if (found(group)) return true;
    }
    return false;
  }
  std::vector<uint16_t>& list = pass.walks[walk];
  if (!pass.walkListed[walk]) {
    for (size_t i = 0; i < pass.groups.size(); ++i) {
      if (BelongsToWalk(pass.groups[i], walk)) list.push_back(static_cast<uint16_t>(i));
    }
    pass.walkListed[walk] = true;
  }
  // The spent groups are dropped as the walk meets them; the rest keep their order.
  size_t kept = 0;
  size_t next = 0;
  bool any = false;
  while (next < list.size() && !any) {
    const uint16_t at = list[next++];
    any = found(pass.groups[at]);
    if (any || !IsSpent(pass, pass.groups[at])) list[kept++] = at;
  }
  while (next < list.size()) list[kept++] = list[next++];
  list.resize(kept);
  return any;
}

// LocationDistance from a row at (x, y) to the location.
int32_t DistanceTo(int16_t x, int16_t y, int16_t location) {
  // Off the table: LocationDistance's far-away answer.
  if (!IsLocationRow(location)) return LocationDistance(location, location);
  return HexDistanceXY(x, y, gLocations[location].x, gLocations[location].y);
}

void CheckPlaceFacts(int16_t place, const PlaceFacts& facts) {
  const Location& row = gLocations[place];
  const bool valid = facts.validity == READ_ONLY ? IsValidityCheckReadOnly(place)
                                                 : CheckLocationValidChangesNothing(place, "AirThreatPass") ==
                                                       (facts.validity == ANSWER_YES);
  if (!valid || (facts.validity != ANSWER_NO && (row.x != facts.x || row.y != facts.y))) {
    FailIndexCheck("AirThreatPass", "place", place);
  }
}

// IsLocationValidAnd(place, test), the test given the place's hex. Within a pass a place
// is read once: the check repairs a row only the first time (and one it would not change
// stays so), and nothing else in the pass changes what is kept.
template <class Test>
bool PlaceValidAnd(int16_t place, Test&& test) {
  if (gThreatPass == nullptr || static_cast<uint16_t>(place) >= MAX_LOCATIONS) {
    return IsLocationValidAnd(place, [&] { return test(gLocations[place].x, gLocations[place].y); });
  }
  PlaceFacts& facts = gThreatPass->places[place];
  if (facts.validity == UNASKED) {
    if (IsValidityCheckReadOnly(place)) {
      facts.validity = READ_ONLY;
    } else {
      facts.validity = IsLocationValid(place) ? ANSWER_YES : ANSWER_NO;
    }
    facts.x = gLocations[place].x;
    facts.y = gLocations[place].y;
  } else if (IndexChecksEnabled()) {
    CheckPlaceFacts(place, facts);
  }
  if (facts.validity == ANSWER_NO || !test(facts.x, facts.y)) return false;
  if (facts.validity == READ_ONLY) facts.validity = IsLocationValid(place) ? ANSWER_YES : ANSWER_NO;
  return facts.validity == ANSWER_YES;
}

bool ScanSideAirReach(int16_t place, int16_t side) {
  return AnyThreatGroup(CoverWalk(side), [&](const ThreatGroup& group) {
    if (group.side != side || !IsCombatKind(group.type->kind)) return false;
    const int16_t home = group.place;
    return PlaceValidAnd(home, [&](int16_t x, int16_t y) {
      const Location& base = gLocations[home];
      return DistanceTo(x, y, place) <= QuarterReach(*group.type, 9) && base.rDamage < HARD_HIT_BASE &&
             base.airBalance > 0;
    });
  });
}

// Within a pass each answer is kept once asked: asked again, the scan would meet the same
// groups, ask validity only of places already asked, and answer alike.
bool CanSideAirReach(int16_t place, int16_t side) {
  if (gThreatPass == nullptr || (side != SIDE_JAPANESE && side != SIDE_ALLIED) || !IsLocationId(place)) {
    return ScanSideAirReach(place, side);
  }
  uint8_t& known = gThreatPass->reach[side][place];
  if (known == UNASKED) {
    known = ScanSideAirReach(place, side) ? ANSWER_YES : ANSWER_NO;
  } else if (IndexChecksEnabled() && ScanSideAirReach(place, side) != (known == ANSWER_YES)) {
    FailIndexCheck("AirThreatPass", "cover", place);
  }
  return known == ANSWER_YES;
}

// A combat group of another side than `side`, at a usable place within its reach of the
// location, threatens unless the air of `coverSide` can reach that place. Most groups are
// out of reach: the distance, read from the place's first line, goes before the rest
// wherever the validity check may wait.
// Each place's answer is asked of the cover once: between two asks the scans change only
// what validity checks repair (a row's icon slot, or a left-over row that stays
// invalid), which no answer reads, and the second ask would check only rows the first
// had checked.
bool AnyUnopposedThreat(int16_t location, int16_t side, int16_t coverSide, int32_t cap) {
  std::vector<int16_t> covered;
  return AnyThreatGroup(ThreatWalk(side), [&](const ThreatGroup& group) {
    if (group.side == side) return false;
    const int16_t place = group.place;
    const bool threatens = PlaceValidAnd(place, [&](int16_t x, int16_t y) {
      return IsCombatKind(group.type->kind) && DistanceTo(x, y, location) <= QuarterReach(*group.type, cap) &&
             gLocations[place].rDamage < HARD_HIT_BASE;
    });
    if (!threatens || std::find(covered.begin(), covered.end(), place) != covered.end()) return false;
    if (!CanSideAirReach(place, coverSide)) return true;
    covered.push_back(place);
    return false;
  });
}

int32_t CapFighters(const Location& row) {
  return row.planesByKind[KIND_FIGHTER] + row.planesByKind[KIND_FIGHTER_BOMBER] + row.planesByKind[KIND_FLOAT_FIGHTER];
}

// The side an asking headquarters stands for; a location without a headquarters asks
// for its own side.
int16_t AskingSide(int16_t asking, int16_t location) {
  return IsLocationId(asking) ? gLocations[asking].side : gLocations[location].side;
}

}  // namespace

void SpreadAirPower(int32_t x, int32_t y, int16_t side, int32_t amount, int32_t radius) {
  if (side != SIDE_JAPANESE && side != SIDE_ALLIED) return;
  AddToHex(x, y, side, amount);
  const int32_t rings = std::min(radius, MAX_RINGS);
  for (int32_t d = 0; d < HEX_DIRECTIONS; ++d) {
    int32_t cornerX = x;
    int32_t cornerY = y;
    for (int32_t j = 1; j <= rings; ++j) {
      int32_t nx = cornerX;
      int32_t ny = cornerY;
      GetNeighbourCell(gMapGrid, cornerX, cornerY, d, nx, ny);
      cornerX = nx;
      cornerY = ny;
      const int32_t share = amount / j;
      if (share < 1) break;
      AddToHex(cornerX, cornerY, side, share);
      int32_t sideX = cornerX;
      int32_t sideY = cornerY;
      for (int32_t step = 1; step < j; ++step) {
        GetNeighbourCell(gMapGrid, sideX, sideY, (d + 2) % HEX_DIRECTIONS, nx, ny);
        sideX = nx;
        sideY = ny;
        AddToHex(sideX, sideY, side, share);
      }
    }
  }
}

void AddAirGroupToPowerMap(int16_t group) {
  if (!IsAirGroupId(group)) return;
  const AirGroup& row = gAirGroups[group];
  const int16_t place = LocateAirGroup(group);
  const AircraftType* type = FindAircraftType(row.aircraftType);
  if (place < FIRST_BASE_ID || type == nullptr) return;
  if (type->kind == KIND_TRANSPORT || type->kind == KIND_RECON) return;
  SpreadAirPower(gLocations[place].x, gLocations[place].y, row.side, row.readyCount, type->range / 3);
}

int16_t FriendlyAirPowerAt(int16_t hq, int16_t location) { return SumAirPowers(PowerSources(), hq, location).friendly; }

int16_t EnemyAirPowerAt(int16_t hq, int16_t location) { return SumAirPowers(PowerSources(), hq, location).enemy; }

void RebuildAirPowerMap() {
  std::memset(gAirPowerMap, 0, sizeof(gAirPowerMap));
  for (int16_t id = 1; id < MAX_AIR_GROUPS; ++id) AddAirGroupToPowerMap(id);
  const PowerSources sources;
  for (int16_t id = FIRST_BASE_ID; id < FIRST_UNIT_ID; ++id) {
    if (IsLocationValid(id)) SetAirBalance(sources, id);
  }
  // Empty task-force rows are skipped before the validity check, which would clear them.
  for (int16_t id = FIRST_TF_ID; id < MAX_LOCATIONS; ++id) {
    if (gLocations[id].type == LOC_TYPE_TASK_FORCE && IsLocationValid(id)) SetAirBalance(sources, id);
  }
}

void UpdateLocationAirBalance(int16_t location) {
  if (!IsLocationId(location) || !IsLocationValid(location)) return;
  SetAirBalance(PowerSources(), location);
}

AirThreatPass::AirThreatPass() {
  if (gThreatPass != nullptr) return;
  auto* pass = new ThreatPassState;
  for (int16_t id = 1; id < MAX_AIR_GROUPS; ++id) {
    const ThreatGroup group = ReadThreatGroup(id);
    if (group.type != nullptr) pass->groups.push_back(group);
  }
  pass->places.assign(MAX_LOCATIONS, PlaceFacts{});
  for (auto& answers : pass->reach) answers.assign(MAX_LOCATIONS, UNASKED);
  gThreatPass = pass;
  owner_ = true;
}

AirThreatPass::~AirThreatPass() {
  if (!owner_) return;
  delete gThreatPass;
  gThreatPass = nullptr;
}

bool CanFriendlyAirReach(int16_t place, int16_t reference) {
  if (!IsLocationId(place) || !IsLocationId(reference)) return false;
  return CanSideAirReach(place, gLocations[reference].side);
}

bool IsUnderEnemyAirThreat(int16_t location, int16_t asking) {
  if (!IsLocationId(location)) return false;
  const Location& row = gLocations[location];
  const bool ourSide = !IsLocationId(asking) || gLocations[asking].side == row.side;
  if (location < FIRST_UNIT_ID && ourSide && row.rDamage < 50 && CapFighters(row) > STRONG_CAP) return false;
  if (location > FIRST_TF_ID && ourSide && row.planesByKind[KIND_FIGHTER] > STRONG_CAP) return false;
  const int16_t side = AskingSide(asking, location);
  return AnyUnopposedThreat(location, side, side, 15);
}

bool IsLocationInEnemyAirRange(int16_t location) {
  if (!IsLocationId(location)) return false;
  const Location& row = gLocations[location];
  if (location < FIRST_UNIT_ID && row.rDamage + row.sDamage < 50 && CapFighters(row) > STRONG_CAP) return false;
  if (location > FIRST_TF_ID && row.planesByKind[KIND_FIGHTER] > STRONG_TF_CAP) return false;
  // Our cover is judged for the side of the location's top headquarters.
  return AnyUnopposedThreat(location, row.side, AskingSide(FindTopHeadquarters(location), location), 7);
}
