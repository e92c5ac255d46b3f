#include "ai/planning/airfield_drives.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <vector>

#include "ai/operations/air_group_shifts.h"
#include "ai/operations/air_group_upkeep.h"
#include "ai/operations/computer_air_mission.h"
#include "ai/operations/convoys.h"
#include "ai/operations/drive_air_missions.h"
#include "ai/operations/objective_reinforcement.h"
#include "ai/operations/reinforcement_pickups.h"
#include "ai/operations/supply_sums.h"
#include "ai/planning/base_development.h"
#include "ai/planning/objective_land_steps.h"
#include "ai/planning/planning_services.h"
#include "ai/planning/support_squad_transfers.h"
#include "combat/air_transfers.h"
#include "turn/sub_unit_merging.h"
#include "world/air_group.h"
#include "world/air_mission_queries.h"
#include "world/base_queries.h"
#include "world/campaign_state.h"
#include "world/dice.h"
#include "world/headquarters.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

// Groups based under these headquarters, or at the open base, join the theatre that
// drives them.
constexpr int16_t HOME_ISLANDS_HQ = 2;
constexpr int16_t REAR_AREA_HQ = 100;
constexpr int16_t OPEN_THEATRE_BASE = 473;
// A drive unit standing here never holds a well-placed group back.
constexpr int16_t NO_HOLD_LOCATION = 201;
constexpr int16_t BADLY_DAMAGED = 50;
constexpr int32_t SUPPLIES_PER_PLANE = 7;
// Supplies a drive airfield keeps beyond twice its need before no convoy is ordered.
constexpr int32_t CONVOY_MARGIN = 10000;
// Bases this far behind the front take bombers without a fighter screen.
constexpr int16_t REAR_BASE_DEPTH = 9;
constexpr int16_t SAFE_AIR_BALANCE = 99;
// A rear airfield of size 1 still takes groups when this far behind the front.
constexpr int16_t DEEP_REAR_DEPTH = 10;
// Recon, patrol and float planes stay where the target already holds more than this.
constexpr int16_t ENOUGH_OF_KIND = 5;
// The least aviation support a base needs before groups transfer to it.
constexpr int32_t LEAST_BASE_SUPPORT = 50;

constexpr int32_t TRACE_DRIVE_START = 501;
constexpr int32_t TRACE_DRIVE_AIRFIELDS = 505;
constexpr int32_t TRACE_DRIVE_RATED = 506;
constexpr int32_t TRACE_DRIVE_GROUP = 507;

// A base's tallies and needs stop at their field's limit: a wrapped plane count or need
// would turn negative and read as a base that holds or needs nothing.
int16_t Clamp16(int64_t value) { return static_cast<int16_t>(std::clamp<int64_t>(value, INT16_MIN, INT16_MAX)); }
int32_t Clamp32(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); }
void AddTo(int16_t& field, int64_t amount) { field = Clamp16(field + amount); }
void AddTo(int32_t& field, int64_t amount) { field = Clamp32(field + amount); }

bool IsSupported(const Location& row) { return row.aviationSupportTotal >= row.aviationSupportRequired; }
bool IsSupplied(const Location& row) { return row.supply > row.suppliesRequired; }
bool IsDefended(const Location& row) { return row.threat <= row.garrisonValue; }
bool IsUndamaged(const Location& row) { return row.rDamage < BADLY_DAMAGED; }
// Supplies at hand and under way fall short of twice the need and the margin.
bool NeedsConvoy(int16_t base) {
  const Location& row = gLocations[base];
  return int64_t{SumSupplyEnRoute(base)} + row.supply < int64_t{2} * row.suppliesRequired + CONVOY_MARGIN;
}

// The entry of the list at the index, 0 outside the list.
int16_t EntryAt(std::span<const int16_t> list, int32_t index) {
  return index >= 0 && static_cast<size_t>(index) < list.size() ? list[index] : int16_t{0};
}
// The first `count` entries of the list, never more than it holds.
std::span<const int16_t> FirstOf(std::span<const int16_t> list, int32_t count) {
  return list.first(std::clamp<size_t>(static_cast<size_t>(std::max(count, 0)), 0, list.size()));
}
bool StandsAt(int16_t unit, int16_t place) { return unit > 0 && place > 0 && IsSameHex(unit, place); }

// The group's theatre: a group under the home or rear headquarters, or at the open base,
// is taken over by the running theatre; any other stays with its own. False when the
// group belongs to another theatre than the running one.
bool ClaimForRunningTheatre(AirGroup& group, int16_t origin) {
  const int16_t originHq = IsLocationId(origin) ? gLocations[origin].hq : int16_t{0};
  if (originHq == REAR_AREA_HQ || originHq == HOME_ISLANDS_HQ || origin == OPEN_THEATRE_BASE) {
    group.computerControl = gActiveAiModule;
    return true;
  }
  return gActiveAiModule <= 0 || group.computerControl == gActiveAiModule;
}

// Where the group stands well enough that it waits for the drive to come to it.
bool StaysPut(uint8_t kind, int16_t range, int16_t minField, int16_t originId, int16_t destinationId,
              int16_t unitBase) {
  const Location& o = gLocations[originId];
  const Location& dest = gLocations[destinationId];
  const int32_t distance = LocationDistance(originId, destinationId);
  if (dest.aviationSupportTotal < dest.aviationSupportRequired / 2 && IsSupported(o) &&
      o.supply >= o.suppliesRequired) {
    return true;
  }
  if (IsUndamaged(o) && o.airfield > 3 && distance < range / 3 && o.planesByKind[kind] < dest.planesByKind[kind] &&
      unitBase != NO_HOLD_LOCATION && IsSupported(o) && IsSupplied(o) && o.rearDepth <= range / 3) {
    return true;
  }
  if ((kind == KIND_PATROL || kind == KIND_FLOAT_PLANE || kind == KIND_FLOAT_FIGHTER) &&
      dest.planesByKind[kind] > ENOUGH_OF_KIND && o.aviationSupportTotal > 0 && IsSupplied(o) &&
      o.rearDepth <= range) {
    return true;
  }
  if (kind == KIND_RECON && IsUndamaged(o) && dest.planesByKind[KIND_RECON] > 0 && o.aviationSupportTotal > 0 &&
      IsSupplied(o) && o.rearDepth <= range / 3) {
    return true;
  }
  return kind == KIND_LEVEL_BOMBER && dest.airfield < minField && o.airfield >= minField && IsSupported(o) &&
         o.supply >= o.suppliesRequired;
}

// The candidate airfield can take the group now. Draws one die when the candidate lies
// near the front without air superiority and the group flies no fighters.
bool TakesGroup(int16_t groupId, int16_t originId, int16_t candidate, int16_t range, int32_t strike) {
  if (!IsBaseId(candidate) || candidate == originId) return false;
  const Location& c = gLocations[candidate];
  if (c.side != gLocations[originId].side || LocationDistance(originId, candidate) > range) return false;
  if (!IsLocationValid(candidate)) return false;
  if (!(c.airfield > 1 || (c.airfield > 0 && c.rearDepth > DEEP_REAR_DEPTH)) || !IsUndamaged(c)) return false;
  if (strike + c.aviationSupportTotal <= 0 || c.supply <= gAirGroups[groupId].readyCount) return false;
  if (c.rearDepth <= REAR_BASE_DEPTH && c.airBalance <= SAFE_AIR_BALANCE && !IsFighterKind(groupId)) {
    return CountBaseAircraft(candidate) > RollRandomOneTo((c.airfield + 1) * 10) + 20;
  }
  return true;
}

// The group transfers to the airfield: the needs and tallies of both bases follow it at
// once, so that the next group of the drive sees them.
void TransferGroup(int16_t groupId, uint8_t kind, int16_t originId, int16_t destinationId) {
  AirGroup& group = gAirGroups[groupId];
  Location& o = gLocations[originId];
  Location& c = gLocations[destinationId];
  const int32_t planes = group.readyCount;
  group.transferTarget = destinationId;
  group.missionTarget = 0;
  AddTo(c.aviationSupportRequired, planes);
  AddTo(o.aviationSupportRequired, -planes);
  AddTo(c.suppliesRequired, int64_t{SUPPLIES_PER_PLANE} * planes);
  AddTo(c.planeCount, planes);
  AddTo(o.planesByKind[kind], -planes);
  TransferAirGroupPlanes();
  AddTo(c.planesByKind[kind], planes);
}

}  // namespace

void ExecuteOffensiveDrive(int16_t hq, int16_t groupId, int16_t groupIndex, int16_t targetIndex, int16_t target,
                           int16_t unitIndex, int16_t unit, int16_t leadGroup, int16_t count,
                           std::span<const int16_t> airfields) {
  if (!IsAirGroupId(groupId)) return;
  AirGroup& group = gAirGroups[groupId];
  const int16_t originId = group.locationId;
  if (!ClaimForRunningTheatre(group, originId)) return;
  if (group.arrivalTurn >= 1 || !IsBaseId(originId)) return;
  if (group.missionTarget >= 1 && !IsEnemyInHex(originId)) return;
  group.committed = 1;
  const AircraftType* type = FindAircraftType(group.aircraftType);
  if (type == nullptr || !IsBaseId(target)) return;
  const uint8_t kind = type->kind;
  const int16_t minField = DriveAirfieldSize(group.aircraftType);
  const int16_t range = type->range;
  const std::span<const int16_t> list = FirstOf(airfields, count);
  const int32_t n = static_cast<int32_t>(list.size());

  const Location& targetRow = gLocations[target];
  const bool unitAtTarget = StandsAt(unit, target);
  int16_t u = unitAtTarget ? unit : int16_t{0};
  if (!unitAtTarget && IsLocationId(unit)) u = FindUnitAtHex(unit, targetRow.x, targetRow.y);
  // The reach that the unit's ground crews at the target lend the group: asked of the
  // group and the target (the unit's id in the group's place would name an unrelated
  // air group, and the group's id in the base's an unrelated location).
  const int32_t strike = u > 0 ? AirGroupStrikeRange(groupId, target) : 0;

  int16_t destination = target;
  int32_t index = targetIndex;
  const int16_t unitBase = IsLocationId(unit) ? BaseAtLocationHex(unit) : int16_t{0};
  // The lead group makes for the drive unit's airfield while the unit has not reached
  // the target.
  if (groupId == leadGroup && u == 0 && unitBase > 0 && unitIndex >= 0 && unitIndex < n) {
    destination = unitBase;
    index = unitIndex;
  }
  if (StaysPut(kind, range, minField, originId, destination, unitBase)) return;

  const Location& o = gLocations[originId];
  const int32_t originDistance = LocationDistance(originId, destination);
  const bool goodOrigin = o.airfield >= minField && IsUndamaged(o) && originDistance < range / 3 &&
                          IsSupported(o) && IsSupplied(o) && o.rearDepth <= range / 3;
  // From the destination back toward the group's own airfield, never behind it.
  int16_t candidate = destination;
  while (true) {
    const bool tooSmall = IsBaseId(candidate) && gLocations[candidate].airfield < minField && goodOrigin;
    if (!tooSmall && TakesGroup(groupId, originId, candidate, range, strike)) {
      const int32_t planes = group.readyCount;
      TransferGroup(groupId, kind, originId, candidate);
      if (groupId < FIRST_FREE_GROUP_ID) PlanAirGroupMoveForInvasion(groupId, unit, n, list.data(), targetIndex);
      const bool carriesSquads = kind == KIND_TRANSPORT || kind == KIND_PATROL || kind == KIND_LEVEL_BOMBER;
      if (carriesSquads && u > 0 && o.aviationSupportTotal > gLocations[candidate].aviationSupportTotal) {
        const int16_t support = gLocations[candidate].baseForceUnit;
        if (support > 0) {
          TransferSupportSquads(u, support, planes, originId, candidate);
        } else {
          TransferSupportSquadsBySlot(u, FindOrCreateUnitAtLocation(unit, candidate), planes, originId, candidate);
        }
      }
      return;
    }
    if (index == groupIndex) break;
    index += groupIndex < index ? -1 : 1;
    if (index < 0 || index >= n || index == groupIndex) break;
    candidate = list[index];
  }

  // No airfield took the group: a port airfield of the headquarters' side that the scan
  // ended on is to get the drive's unit by sea. The request carries the drive's ground
  // unit: an air group cannot be picked up as a unit.
  if (!IsBaseId(candidate) || !IsLocationId(hq)) return;
  const Location& last = gLocations[candidate];
  if (IsLocationValid(candidate) && last.port > 0 && last.airfield >= minField && last.airBalance > 0 &&
      last.side == gLocations[hq].side) {
    if (IsLocationId(unit)) OrderReinforcementToObjective(hq, unit, candidate);
    if (groupId < FIRST_FREE_GROUP_ID) PlanAirGroupMoveForInvasion(groupId, unit, n, list.data(), targetIndex);
  }
}

namespace {

// The lead group, engineer and support unit of one drive, and whether it is the
// single-unit shape (class 3 airfields need only a port and order no convoy).
struct DriveCrew {
  int16_t lead = 0;
  int16_t engineer = 0;
  int16_t support = 0;
  bool singleUnit = false;
};

// The drive's airfields as the walk finds them: D the developed airfield, F the
// forward one, the target and its index, the engineer's index, and each group's index.
struct DriveWalk {
  int16_t developed = 0;
  int16_t forward = 0;
  int16_t target = 0;
  int16_t targetIndex = -1;
  int16_t unitIndex = -1;
  std::vector<int16_t> groupIndexes;
};

int16_t GroupBase(int16_t groupId) { return IsAirGroupId(groupId) ? gAirGroups[groupId].locationId : int16_t{0}; }

// Nearer to the headquarters' target than the lead group's base: with no target nothing
// is, and with no lead group every airfield is.
bool IsNearerThanLead(int16_t airfield, int16_t hqTarget, int16_t lead) {
  if (!IsLocationId(hqTarget)) return false;
  const int16_t leadBase = GroupBase(lead);
  if (!IsLocationId(leadBase)) return true;
  return LocationDistance(airfield, hqTarget) < LocationDistance(leadBase, hqTarget);
}

DriveWalk WalkDriveAirfields(int16_t hq, std::span<const int16_t> list, std::span<const int16_t> groups,
                             const DriveCrew& crew) {
  DriveWalk walk;
  walk.groupIndexes.assign(groups.size(), -1);
  const int16_t hqTarget = static_cast<int16_t>(gLocations[hq].target);
  for (int16_t g : groups) {
    if (IsAirGroupId(g)) gAirGroups[g].hq = hq;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    const int16_t l = list[i];
    const int16_t index = static_cast<int16_t>(i);
    for (size_t k = 0; k < groups.size(); ++k) {
      if (GroupBase(groups[k]) == l && l > 0) walk.groupIndexes[k] = index;
    }
    if (StandsAt(crew.engineer, l)) walk.unitIndex = index;
    if (!IsBaseId(l) || IsSameSide(l, hq) == SIDE_DIFFERENT) continue;
    const Location& row = gLocations[l];
    // The plans' supply service takes the support template before the engineer's.
    if (row.airfield > 1 && row.port > 0 && row.airBalance >= 0 && IsDefended(row) && IsLocationValid(l) &&
        IsSupported(row) && IsSupplied(row)) {
      PlanHeadquartersSupply(l, crew.support, crew.engineer);
      walk.developed = walk.forward = walk.target = l;
      walk.targetIndex = index;
    } else if (IsSupplied(row) && IsLocationValid(l) && IsDefended(row) && IsSupported(row) &&
               IsNearerThanLead(l, hqTarget, crew.lead) &&
               ((row.airfield > 1 && row.airBalance >= 0) || row.airfield > 3)) {
      PlanHeadquartersSupply(l, crew.support, crew.engineer);
      walk.forward = walk.target = l;
      walk.targetIndex = index;
    } else if (IsLocationValid(l) && (crew.singleUnit ? row.port > 0 : int32_t{row.capacity} + row.port > 0)) {
      PlanHeadquartersSupply(l, crew.support, crew.engineer);
      if (row.airfield > 0 && IsDefended(row)) {
        walk.forward = l;
        if (!crew.singleUnit && row.airBalance >= RollRandom(50) && row.rearDepth < RollRandomOneTo(20) &&
            NeedsConvoy(l)) {
          OrderMajorSupplyConvoy(hq, l);
        }
      }
    }
  }
  return walk;
}

// The unit leaves for the airfield's hex unless it stands there already.
void SendUnitForward(int16_t hq, int16_t unit, int16_t airfield, int16_t newHq) {
  if (!IsLocationId(unit) || !IsBaseId(airfield) || StandsAt(unit, airfield)) return;
  gLocations[unit].hq = newHq;
  OrderReinforcementPickup(hq, unit, airfield);
}

void DriveAlongAirfields(std::span<const int16_t> airfields, std::span<const int16_t> groups, int16_t hq,
                         int16_t airHqUnit, int16_t count, const DriveCrew& crew) {
  if (!IsHeadquartersId(hq)) return;
  const std::span<const int16_t> list = FirstOf(airfields, count);
  if (crew.singleUnit) SetTraceCode(TRACE_DRIVE_START);
  const DriveWalk walk = WalkDriveAirfields(hq, list, groups, crew);
  if (crew.singleUnit) SetTraceCode(TRACE_DRIVE_AIRFIELDS);

  int16_t next = 0;
  if (walk.targetIndex >= 0) {
    const Location& target = gLocations[walk.target];
    if (target.aviationSupportTotal < target.aviationSupportRequired) SupplySupportSquadsToBase(walk.target);
    next = EntryAt(list, walk.targetIndex + 1);
  }
  for (int16_t airfield : {walk.developed, walk.forward}) {
    if (IsBaseId(airfield) && NeedsConvoy(airfield) && gLocations[airfield].airBalance > RollRandom(25)) {
      OrderMajorSupplyConvoy(hq, airfield);
    }
  }
  const int16_t targetHq = IsBaseId(walk.target) ? gLocations[walk.target].hq : int16_t{0};
  SendUnitForward(hq, airHqUnit, walk.developed, targetHq);
  if (IsBaseId(walk.forward)) SendUnitForward(hq, crew.support, walk.forward, gLocations[walk.forward].hq);
  if (IsBaseId(walk.developed) && !StandsAt(crew.engineer, walk.forward)) {
    SendUnitForward(hq, crew.engineer, walk.developed, gLocations[walk.developed].hq);
  }

  if (walk.targetIndex < 0) return;
  RateAirGroupBaseForTarget(crew.lead, crew.engineer, walk.forward, walk.target, next);
  if (crew.singleUnit) SetTraceCode(TRACE_DRIVE_RATED);
  for (size_t k = 0; k < groups.size(); ++k) {
    // A group listed twice still moves at most one airfield a run.
    if (std::find(groups.begin(), groups.begin() + static_cast<std::ptrdiff_t>(k), groups[k]) !=
        groups.begin() + static_cast<std::ptrdiff_t>(k)) {
      continue;
    }
    ExecuteOffensiveDrive(hq, groups[k], walk.groupIndexes[k], walk.targetIndex, walk.target, walk.unitIndex,
                          crew.engineer, crew.lead, static_cast<int16_t>(list.size()), list);
    SetupAirGroupMission(groups[k]);
    if (crew.singleUnit) SetTraceCode(TRACE_DRIVE_GROUP);
    TickUserInterface();
  }
}

}  // namespace

void RunAirfieldDrive(std::span<const int16_t> airfields, std::span<const int16_t> groups, int16_t hq,
                      int16_t airHqUnit, int16_t groupStart, std::span<const int16_t> engineers,
                      std::span<const int16_t> supports, int16_t count, int16_t groupCount,
                      int16_t engineerCount, int16_t supportCount) {
  const std::span<const int16_t> driven = FirstOf(groups, groupCount);
  const std::span<const int16_t> leads = FirstOf(driven, groupStart);
  const std::span<const int16_t> engineerList = FirstOf(engineers, engineerCount);
  const std::span<const int16_t> supportList = FirstOf(supports, supportCount);
  DriveCrew crew;
  crew.engineer = NextRotatingLocation(engineerList.data(), static_cast<int32_t>(engineerList.size()));
  crew.support = NextRotatingLocation(supportList.data(), static_cast<int32_t>(supportList.size()));
  crew.lead = NextRotatingAirGroup(leads.data(), static_cast<int32_t>(leads.size()));
  DriveAlongAirfields(airfields, driven, hq, airHqUnit, count, crew);
}

void RunSingleUnitAirfieldDrive(std::span<const int16_t> airfields, std::span<const int16_t> groups, int16_t hq,
                                int16_t airHqUnit, int16_t leadGroup, int16_t engineer, int16_t support,
                                int16_t count, int16_t groupCount) {
  if (IsAirGroupId(leadGroup)) gAirGroups[leadGroup].committed = 1;
  DriveCrew crew;
  crew.lead = IsAirGroupId(leadGroup) ? leadGroup : int16_t{0};
  crew.engineer = engineer;
  crew.support = support;
  crew.singleUnit = true;
  DriveAlongAirfields(airfields, FirstOf(groups, groupCount), hq, airHqUnit, count, crew);
}

namespace {

// The listed drives: each group (and engineer unit) has its own airfield. Without
// engineer pairs this is the garrison shape, which stops when the unit of the day is
// at none of the airfields.
void DriveListedGroups(int16_t hq, std::span<const int16_t> units, int16_t leadGroup,
                       std::span<const int16_t> airfields, std::span<const int16_t> engineerPairs,
                       std::span<const int16_t> groupPairs, int16_t count, bool garrisons) {
  if (!IsHeadquartersId(hq)) return;
  const std::span<const int16_t> list = FirstOf(airfields, count);
  const int32_t n = static_cast<int32_t>(list.size());
  const int16_t day = units.empty() ? int16_t{0} : units[static_cast<size_t>(std::max<int16_t>(gCampaignState.turn, 0)) % units.size()];
  const int16_t dayBase = IsLocationId(day) ? BaseAtLocationHex(day) : int16_t{0};

  // A listed drive's units of the day are its engineers and its paired units carry the
  // support squads; the garrisons' units of the day are support units.
  for (size_t p = 0; p + 1 < engineerPairs.size(); p += 2) {
    const int16_t airfield = EntryAt(list, engineerPairs[p + 1]);
    if (IsLocationId(engineerPairs[p]) && IsBaseId(airfield)) SendUnitToObjective(engineerPairs[p], airfield, hq);
  }
  const int16_t firstEngineer = engineerPairs.empty() ? int16_t{0} : engineerPairs[0];

  const size_t pairCount = groupPairs.size() / 2;
  std::vector<int16_t> groupIndexes(pairCount, -1);
  for (size_t p = 0; p < pairCount; ++p) {
    if (IsAirGroupId(groupPairs[2 * p])) gAirGroups[groupPairs[2 * p]].hq = hq;
  }
  int16_t dayIndex = -1;
  int16_t firstFriendlyIndex = -1;
  for (int32_t i = 0; i < n; ++i) {
    const int16_t l = list[i];
    const int16_t index = static_cast<int16_t>(i);
    for (size_t p = 0; p < pairCount; ++p) {
      if (l > 0 && GroupBase(groupPairs[2 * p]) == l) groupIndexes[p] = index;
    }
    if (l > 0 && l == dayBase) dayIndex = index;
    if (!IsBaseId(l) || IsSameSide(l, hq) == SIDE_DIFFERENT) continue;
    if (garrisons) {
      PlanHeadquartersSupply(l, day, 0);
    } else {
      PlanHeadquartersSupply(l, firstEngineer, day);
    }
    if (firstFriendlyIndex < 0) firstFriendlyIndex = index;
  }
  if (garrisons && dayIndex < 0) return;

  for (size_t p = 0; p < pairCount; ++p) {
    const int16_t g = groupPairs[2 * p];
    int16_t k = groupPairs[2 * p + 1];
    if (!IsAirGroupId(g)) continue;
    const AirGroup& group = gAirGroups[g];
    // The home headquarters' special groups hold the rearmost friendly airfield.
    if (group.kamikaze != 0 && hq == HOME_ISLANDS_HQ && firstFriendlyIndex >= 0) k = firstFriendlyIndex;
    const int16_t target = EntryAt(list, k);
    if (!IsBaseId(target)) continue;
    int16_t unit = day;
    for (int16_t candidate : units) {
      if (StandsAt(candidate, group.locationId)) {
        unit = candidate;
        break;
      }
    }
    ExecuteOffensiveDrive(hq, g, groupIndexes[p], k, target, dayIndex, unit, leadGroup, static_cast<int16_t>(n),
                          list);
    SetupAirGroupMission(g);
    TickUserInterface();
  }
}

std::span<const int16_t> PairsOf(std::span<const int16_t> pairs, int16_t pairCount) {
  return FirstOf(pairs, 2 * std::max<int32_t>(pairCount, 0));
}

}  // namespace

void RunListedAirfieldDrive(int16_t hq, std::span<const int16_t> units, int16_t leadGroup,
                            std::span<const int16_t> airfields, std::span<const int16_t> engineerPairs,
                            std::span<const int16_t> groupPairs, int16_t groupPairCount, int16_t count,
                            int16_t engineerPairCount, int16_t unitCount) {
  DriveListedGroups(hq, FirstOf(units, unitCount), leadGroup, airfields, PairsOf(engineerPairs, engineerPairCount),
                    PairsOf(groupPairs, groupPairCount), count, false);
}

void RunAirGroupGarrisons(int16_t hq, std::span<const int16_t> units, int16_t leadGroup,
                          std::span<const int16_t> airfields, std::span<const int16_t> groupPairs,
                          int16_t groupPairCount, int16_t count, int16_t unitCount) {
  DriveListedGroups(hq, FirstOf(units, unitCount), leadGroup, airfields, {}, PairsOf(groupPairs, groupPairCount),
                    count, true);
}

void MoveAirGroupsToBase(int16_t hq, int16_t from, int16_t to, int16_t supportUnit) {
  if (!IsBaseId(from) || !IsBaseId(to) || gLocations[from].side != gLocations[to].side) return;
  Location& source = gLocations[from];
  Location& dest = gLocations[to];
  if (IsLocationId(supportUnit)) {
    if (StandsAt(supportUnit, to)) {
      gLocations[supportUnit].assignedBase = to;
      dest.baseForceUnit = supportUnit;
    } else {
      OrderReinforcementPickup(hq, supportUnit, to);
    }
  }
  if (dest.aviationSupportTotal < LEAST_BASE_SUPPORT) {
    OrderPickupFor(hq, to);
    return;
  }
  if (dest.port > 0 && int64_t{SumSupplyEnRoute(to)} + dest.supply < dest.suppliesRequired) {
    OrderMajorSupplyConvoy(hq, to);
    DevelopBase(hq, to);
    return;
  }
  const int32_t distance = LocationDistance(from, to);
  for (int16_t id = 1; id < MAX_AIR_GROUPS; ++id) {
    AirGroup& group = gAirGroups[id];
    const AircraftType* type = FindAircraftType(group.aircraftType);
    if (type == nullptr || group.locationId != from || !IsInActiveModule(group.computerControl)) continue;
    if (group.hq == HOME_ISLANDS_HQ || group.committed != 0 || group.nationality != NATIONALITY_IJ_NAVY) continue;
    if (type->range < distance) continue;
    const uint8_t kind = type->kind;
    const bool crowdingKind = kind == KIND_RECON || kind == KIND_TRANSPORT || kind == KIND_PATROL;
    if (crowdingKind && dest.planesByKind[kind] > ENOUGH_OF_KIND) continue;
    const int32_t planes = group.readyCount;
    group.transferTarget = to;
    AddTo(dest.aviationSupportRequired, planes);
    AddTo(dest.suppliesRequired, planes);
    AddTo(source.aviationSupportRequired, -planes);
    TransferAirGroupPlanes();
    AddTo(dest.planesByKind[kind], planes);
    AddTo(source.planesByKind[kind], -planes);
  }
}
