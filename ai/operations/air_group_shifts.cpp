/*
 * Five passes scan the air group table in id order and send groups to a receiving base: fighters,
 * a cover mix, long-range naval groups, transports, and the sub-groups of a drive. The first four
 * test the base before the scan and give up if it cannot take planes. Each pass then filters
 * groups by kind, range and place, and several also by the surplus left behind. Most moves go
 * through MoveGroup, after which the escort and bomber tallies are adjusted where the pass needs
 * them. Because the scan reads the live tallies of gLocations, an earlier move can shut out a
 * later group, so id order matters.
 */
#include "ai/operations/air_group_shifts.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>

#include "ai/operations/air_group_upkeep.h"
#include "ai/operations/objective_reinforcement.h"
#include "ai/operations/routine_air_operations.h"
#include "ai/planning/planning_services.h"
#include "ai/planning/support_squad_transfers.h"
#include "combat/air_transfers.h"
#include "turn/sub_unit_merging.h"
#include "world/air_group.h"
#include "world/air_group_limits.h"
#include "world/air_group_places.h"
#include "world/air_mission_queries.h"
#include "world/dice.h"
#include "world/headquarters.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/record_ids.h"
#include "world/task_force_services.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

// The last id before the task forces, so a place up to here is a headquarters, a base or a ground
// unit.
constexpr int16_t LAST_GROUND_ID = FIRST_TF_ID - 1;
// planesByKind[13] counts the long-range escorts.
constexpr int LONG_RANGE_ESCORT_TALLY = 13;
// Fighters beyond this range fly long-range escort; level bombers beyond the second are
// long-range bombers.
constexpr int16_t LONG_RANGE_ESCORT = 29;
// The test is strict: a level bomber of range 39 is an ordinary bomber, one of range 40 is
// long-range.
constexpr int16_t LONG_RANGE_BOMBER = 39;
// Long-range bombers and escorts a base must hold to count as a long-range strike base.
constexpr int16_t LONG_RANGE_FORCE = 10;
// Used by the drive pass with a strict comparison, so a base at 50 is already refused. The other
// passes use DamageLimit, which grows with the airfield.
constexpr int16_t BADLY_DAMAGED = 50;
// Fighters a base needs before other kinds are drawn to it.
constexpr int16_t FIGHTER_SCREEN = 9;
// A base whose aviation support need is above this counts as full however much support it has; a
// need of exactly 249 still passes.
constexpr int32_t NEED_LIMIT = 249;
// Allied bases of this nationality take only American groups.
constexpr uint8_t AMERICAN_ONLY_NATIONALITY = 16;
// The headquarters whose naval groups stay where they are.
constexpr int16_t HOME_ISLANDS_HQ = 2;

// Planes of each kind a base may hold per airfield level.
constexpr std::array<int16_t, AIRCRAFT_KIND_COUNT> COVER_QUOTA = {25, 10, 1, 25, 25, 1, 1, 1, 25, 1, 1, 10, 25};
// Differs from COVER_QUOTA in the fourth and fifth kinds, 40 instead of 25, so a level 4 field may
// hold 160 of such a kind here against 100 there.
constexpr std::array<int16_t, AIRCRAFT_KIND_COUNT> REDEPLOY_QUOTA = {25, 10, 1, 40, 40, 1, 1, 1, 25, 1, 1, 10, 25};

// The class of a kind for the mix of a base: 1 fighters, 2 bombers, 3 recon, 4 patrol
// planes, 5 transports, 6 electronic warfare.
constexpr std::array<int, AIRCRAFT_KIND_COUNT> KIND_CLASS = {1, 1, 1, 2, 2, 3, 1, 6, 5, 4, 4, 1, 2};
// Classes 1 to 6 of KIND_CLASS plus class 0, which no kind maps to and ClassSums fills on its own.
constexpr int CLASS_COUNT = 7;

// Plane tallies hold at 0 and at the 16-bit top: a stale origin tally may hold fewer
// planes than the group that leaves it, and a negative count of planes means nothing.
int16_t Clamp16(int64_t value) { return static_cast<int16_t>(std::clamp<int64_t>(value, 0, INT16_MAX)); }
// Callers add in 64 bits first and narrow here, so an oversized need sticks at the limit instead
// of wrapping. Negative values are kept, unlike in Clamp16.
int32_t Clamp32(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); }

// With a tally of 5 and a change of -12 the result is 0, so a later arrival of 12 gives 12 and not
// 5: additions and removals do not cancel once the floor is hit.
void AddTally(int16_t& tally, int32_t planes) { tally = Clamp16(static_cast<int64_t>(tally) + planes); }

// Null when the group has no known aircraft type. The passes drop such groups first, because the
// helpers that move groups and tallies use the result unchecked.
const AircraftType* TypeOf(const AirGroup& group) { return FindAircraftType(group.aircraftType); }

// The highest rDamage at which a base still takes or releases planes: a level 2 field allows 55, a
// level 8 field 85.
int32_t DamageLimit(const Location& base) { return 5 * (base.airfield + 9); }

// Location ids above SHIP_ID_BASE stand for ships, so such a value must not be used as an index
// into gLocations.
bool IsAboardShip(const AirGroup& group) { return group.locationId > SHIP_ID_BASE; }

// Groups of the computer's module that are free to move, and that may go to the
// destination: naval and marine air stays off bases without a port, and only American
// groups go to an American-held base of the Allies.
bool PassesOriginFilters(const AirGroup& group, const Location& destination) {
  // A committed group is off limits to the front and cover passes. PlanAirGroupMoveForInvasion
  // sets that flag on the sub-groups of a drive, which keeps these passes from pulling them away.
  if (!IsInActiveModule(group.computerControl) || group.committed != 0) return false;
  const uint8_t nationality = group.nationality;
  if (destination.port == 0 &&
      (nationality == NATIONALITY_IJ_NAVY || nationality == NATIONALITY_US_NAVY ||
       nationality == NATIONALITY_US_MARINES)) {
    return false;
  }
  if (destination.nationality == AMERICAN_ONLY_NATIONALITY && destination.side == SIDE_ALLIED &&
      nationality != NATIONALITY_US_NAVY && nationality != NATIONALITY_US_ARMY &&
      nationality != NATIONALITY_US_MARINES) {
    return false;
  }
  return true;
}

// The group goes to the destination: the tallies of both places follow it at once, so
// that later groups of the pass see them, and every pending transfer is carried out.
void MoveGroup(int16_t id, int16_t origin, int16_t destination, int32_t suppliesPerPlane) {
  // The caller must have checked that the type is known and that the destination is a location;
  // only the origin is checked here.
  AirGroup& group = gAirGroups[id];
  const uint8_t kind = TypeOf(group)->kind;
  Location& to = gLocations[destination];
  // Needs, planeCount and the origin's tally use the count from before the transfer. The
  // destination's tally by kind reads readyCount again afterwards.
  const int32_t planes = group.readyCount;
  group.transferTarget = destination;
  to.aviationSupportRequired = Clamp32(static_cast<int64_t>(to.aviationSupportRequired) + planes);
  // The rate is chosen by the pass: 12 planes add 12 to the supply need at a rate of 1 and 84 at a
  // rate of 7. BaseIsFull later reads this need, so a higher rate fills a base sooner.
  to.suppliesRequired = Clamp32(static_cast<int64_t>(to.suppliesRequired) + suppliesPerPlane * planes);
  AddTally(to.planeCount, planes);
  if (IsLocationId(origin)) AddTally(gLocations[origin].planesByKind[kind], -planes);
  TransferAirGroupPlanes();
  AddTally(to.planesByKind[kind], group.readyCount);
}

// Escorting fighters carry the escort tallies with them.
void MoveEscortTallies(const AirGroup& group, int16_t range, int16_t origin, int16_t destination, int32_t planes) {
  const uint8_t kind = TypeOf(group)->kind;
  // Float fighters may be moved by the front pass, but they do not count as escorts, so they leave
  // here.
  if (kind != KIND_FIGHTER && kind != KIND_FIGHTER_BOMBER) return;
  // The sign is found by comparing the place with the destination, so the two must differ or the
  // planes would be added twice. Both calling passes skip groups already at the base.
  for (int16_t place : {destination, origin}) {
    if (!IsLocationId(place)) continue;
    const int32_t change = place == destination ? planes : -planes;
    Location& row = gLocations[place];
    AddTally(row.escortFighters, change);
    // A fighter of range 30 or more counts three times over: as an escort, in longRangeEscorts and
    // in slot 13. The last two are changed together so that they stay in step.
    if (range > LONG_RANGE_ESCORT) {
      AddTally(row.longRangeEscorts, change);
      AddTally(row.planesByKind[LONG_RANGE_ESCORT_TALLY], change);
    }
  }
}

// The destination is used as an index without a check; the calling passes have tested it on entry.
void MoveLongRangeBomberTally(const AirGroup& group, int16_t range, int16_t origin, int16_t destination,
                              int32_t planes) {
  if (TypeOf(group)->kind != KIND_LEVEL_BOMBER || range <= LONG_RANGE_BOMBER) return;
  AddTally(gLocations[destination].longRangeBombers, planes);
  if (IsLocationId(origin)) AddTally(gLocations[origin].longRangeBombers, -planes);
}

// The base's stores no longer carry more planes.
bool BaseIsFull(const Location& base) {
  // Any one of three signs is enough: support no greater than the need, a need above NEED_LIMIT,
  // or supply that does not exceed the need plus 25 per plane. With a need of 400 and 40 planes, a
  // supply of 1400 is full and 1401 is not. It is asked after a move, so the last group may carry
  // the base past the mark.
  return base.aviationSupportTotal <= base.aviationSupportRequired || base.aviationSupportRequired > NEED_LIMIT ||
         static_cast<int64_t>(base.suppliesRequired) + 25 * static_cast<int64_t>(base.planeCount) >= base.supply;
}

// How many times its ready planes a group's place keeps of its kind before the group
// may leave for the front base. Draws one die, and more while the harbour is busy.
int32_t FrontKeepFactor(int16_t place, int16_t home, int16_t range) {
  const Location& row = gLocations[place];
  // Starts from the airfield level, one higher when the place is near the front or was attacked
  // lately: level 3 at rearDepth 2 gives 4.
  int32_t factor = row.airfield + (row.rearDepth < 5 || row.recentAttacks > 0 ? 1 : 0);
  const int32_t draw = RollRandom(6);
  const int16_t ships = CountShipsAtOrBoundForBase(place);
  const int16_t carriers = NearestEnemyCarrierDistance(place);
  // A place with little shipping, or far enough from the front and from enemy carriers, needs to
  // keep no more than the group's own number of planes.
  if (ships < draw || (row.rearDepth > 7 && carriers > 7) || (place == home && carriers > 7)) {
    factor = 1;
  } else {
    // Each step rolls again, so a harbour that fails a higher step can still pass a lower one. One
    // step at most is added.
    if (ships > 15 + RollRandom(15)) {
      factor += 3;
    } else if (ships > 10 + RollRandom(10)) {
      factor += 2;
    } else if (ships > 5 + RollRandom(5)) {
      factor += 1;
    }
    // Caps big fields: level 6 near the front with two added steps would be 9 and becomes 4.
    factor = std::min(factor, 4);
  }
  // Comes last so that it overrides both branches. Long-range escorts with fewer than ten
  // long-range bombers beside them have nothing to hold them, and a factor of 0 lets them go
  // whenever the place has a plane of their kind.
  if (range > LONG_RANGE_ESCORT && row.longRangeBombers < LONG_RANGE_FORCE) factor = 0;
  return factor;
}

// The base's planes by kind class; class 0 holds the long-range escorts and bombers.
std::array<int32_t, CLASS_COUNT> ClassSums(const Location& base) {
  std::array<int32_t, CLASS_COUNT> sums{};
  // Long-range escorts are already counted under their own kind, so slot 13 must not add to the
  // fighter class as well; it goes to class 0 below.
  for (int kind = 0; kind < AIRCRAFT_KIND_COUNT; ++kind) sums[KIND_CLASS[kind]] += base.planesByKind[kind];
  sums[0] = base.planesByKind[LONG_RANGE_ESCORT_TALLY] + base.longRangeBombers;
  return sums;
}

// Keeps fighters and bombers within 50 of each other. With 60 fighters, 40 bombers and a cap of
// 90, both are wanted; at 110 bombers no more bombers are. One recon group closes class 3, and
// patrol planes are taken below 18. Transports and electronic warfare are refused.
bool ClassWanted(int kindClass, const std::array<int32_t, CLASS_COUNT>& sums, int32_t fighterCap) {
  switch (kindClass) {
    case 1: return sums[1] < fighterCap && sums[1] < sums[2] + 50;
    case 2: return sums[2] < sums[1] + 50;
    case 3: return sums[3] == 0;
    case 4: return sums[4] < 18;
    default: return false;
  }
}

// Filters shared by the cover and quota passes on the group and its place.
bool MayJoinBase(const AirGroup& group, uint8_t kind, const Location& base) {
  // The screen applies to fighters too: a base with 8 of them refuses another fighter group here,
  // and float fighters alone are exempt. The screen therefore has to be built by the front pass.
  if (kind != KIND_FLOAT_FIGHTER && base.planesByKind[KIND_FIGHTER] < FIGHTER_SCREEN) return false;
  if (IsAboardShip(group) || kind == KIND_TRANSPORT) return false;
  // Level bombers need an airfield of level 4 or more.
  if (kind == KIND_LEVEL_BOMBER && base.airfield < 4) return false;
  return true;
}

// An invalid place counts as too damaged, so a caller that gets false may index gLocations with
// it.
bool PlaceTooDamaged(int16_t place) {
  return !IsLocationId(place) || gLocations[place].rDamage > DamageLimit(gLocations[place]);
}

// A base or ground unit in play (1-6999).
bool IsGroundPlace(int16_t place) { return place >= 1 && place <= LAST_GROUND_ID && IsLocationValid(place); }

// Strictly more supply than the need, while IsSupported accepts support equal to its need.
bool IsSupplied(const Location& row) { return row.supply > row.suppliesRequired; }
bool IsSupported(const Location& row) { return row.aviationSupportTotal >= row.aviationSupportRequired; }

// An air group of an offensive drive that already stands where it serves best.
bool IsWellPlaced(uint8_t kind, int16_t range, const Location& place, const Location& drive,
                  int32_t distance) {
  // A sound field close to the drive that holds fewer planes of this kind than the drive's base.
  // Division drops the remainder: at range 20 a third is 6, so the distance may be 5 at most and
  // rearDepth 6.
  if (place.rDamage < BADLY_DAMAGED && place.airfield > 3 && distance < range / 3 &&
      place.planesByKind[kind] < drive.planesByKind[kind] && IsSupported(place) && IsSupplied(place) &&
      place.rearDepth <= range / 3) {
    return true;
  }
  // These kinds stay put while the drive's base has more than 5 of them. Their own place needs
  // some support and enough supply, but no minimum airfield.
  if (kind >= KIND_PATROL && kind <= KIND_FLOAT_FIGHTER && drive.planesByKind[kind] > 5 &&
      place.aviationSupportTotal > 0 && IsSupplied(place) && place.rearDepth <= range) {
    return true;
  }
  // Recon stays only on an undamaged field, and only if the drive's base already has some.
  if (kind == KIND_RECON && place.rDamage == 0 && drive.planesByKind[KIND_RECON] > 0 && place.aviationSupportTotal > 0 &&
      IsSupplied(place) && place.rearDepth <= range / 3) {
    return true;
  }
  // A level bomber on a field that can serve it stays when the drive's own field is below level 4
  // and could not take it.
  return kind == KIND_LEVEL_BOMBER && place.airfield > 3 && IsSupported(place) && IsSupplied(place) &&
         drive.airfield < 4;
}

}  // namespace

// Tests the base, then takes fighters from places that hold a surplus under the same top
// headquarters. It stops when the base has enough fighters for its shipping or holds 100.
void ShiftAirGroupsToFrontBase(int16_t base, int16_t hq) {
  if (!IsLocationId(base) || !IsLocationId(hq) || IsSameSide(base, hq) == SIDE_DIFFERENT) return;
  Location& field = gLocations[base];
  // Ten or more long-range bombers with nine or fewer long-range escorts lift the fighter ceiling
  // tested below, so such a base still draws escorts when it is otherwise full of fighters.
  const bool unescortedLongRange =
      field.planesByKind[LONG_RANGE_ESCORT_TALLY] <= 9 && field.longRangeBombers >= LONG_RANGE_FORCE;
  if (base == GetHomeBase(hq) || field.airfield < 2) return;
  if (field.planesByKind[KIND_FIGHTER] > 15 * field.airfield && !unescortedLongRange) return;
  // Ten spare support points are enough, and so is a total of 150 whatever the need.
  if (field.aviationSupportTotal < field.aviationSupportRequired + 10 && field.aviationSupportTotal < 150) return;
  if (3 * static_cast<int64_t>(field.supply) < field.suppliesRequired || field.rDamage > 5 * field.airfield + 45) return;

  // Counted once for the whole pass; moving air groups does not change it.
  const int16_t ships = CountShipsAtOrBoundForBase(base);
  const int16_t top = FindTopHeadquarters(base);
  const int16_t home = GetHomeBase(hq);
  const int16_t side = gLocations[hq].side;
  for (int16_t id = 1; id < MAX_AIR_GROUPS; ++id) {
    AirGroup& group = gAirGroups[id];
    const AircraftType* type = TypeOf(group);
    if (type == nullptr || !PassesOriginFilters(group, field)) continue;
    if (type->kind != KIND_FIGHTER && type->kind != KIND_FIGHTER_BOMBER && type->kind != KIND_FLOAT_FIGHTER) continue;
    const int16_t range = type->range;
    // Long-range escorts come only where there are ten long-range bombers to guard. At such a
    // base, shorter-ranged fighters wait until ten long-range escorts are there.
    if (range > LONG_RANGE_ESCORT && field.longRangeBombers < LONG_RANGE_FORCE) continue;
    if (range <= LONG_RANGE_ESCORT && field.longRangeBombers >= LONG_RANGE_FORCE &&
        field.planesByKind[LONG_RANGE_ESCORT_TALLY] < LONG_RANGE_FORCE) {
      continue;
    }
    if (group.side != side || IsAboardShip(group)) continue;
    const int16_t place = GetAirGroupLocation(id);
    if (!IsLocationId(place) || LocationDistance(place, base) > range || place == base || group.distanceLoad > 0) {
      continue;
    }
    // This rolls dice, so it stands after the cheaper filters. Moving it, or a filter across it,
    // changes how many rolls are used and with them the later results.
    const int32_t factor = FrontKeepFactor(place, home, range);
    const int32_t planes = group.readyCount;
    // The tally includes the group itself. With a factor of 3 and 12 ready planes the place needs
    // at least 37 of the kind, so 25 or more remain.
    if (gLocations[place].planesByKind[type->kind] <= factor * planes || !IsBaseId(place) || !IsLocationValid(place) ||
        FindTopHeadquarters(group.hq) != top) {
      continue;
    }
    MoveGroup(id, place, base, 1);
    MoveEscortTallies(group, range, place, base, planes);
    // Four fighters are allowed for each ship at or bound for the base. With no ships, the pass
    // ends after the first move that leaves a fighter there.
    if (field.planesByKind[KIND_FIGHTER] > 4 * ships || field.planesByKind[KIND_FIGHTER] > 99) return;
  }
}

// Fills the base by class: a group goes when its place has a surplus of its kind, the kind's quota
// has room and ClassWanted accepts its class. The pass ends when the base is full.
void ShiftAirGroupsForCover(int16_t base, int16_t hq) {
  if (!IsLocationId(base) || !IsLocationId(hq) || IsSameSide(base, hq) == SIDE_DIFFERENT) return;
  Location& field = gLocations[base];
  const int16_t home = GetHomeBase(hq);
  if (base == home || field.airfield < 2 || field.aviationSupportTotal < 10 ||
      field.aviationSupportTotal < field.aviationSupportRequired || field.rDamage > DamageLimit(field) ||
      field.supply < static_cast<int64_t>(field.suppliesRequired) + 20 * static_cast<int64_t>(field.planeCount)) {
    return;
  }
  // Thirty fighters per level up to 100: level 3 allows 90, level 4 already 100.
  const int32_t fighterCap = std::min(30 * field.airfield, 100);
  // Taken once and then updated by hand after each move, so the sums must be raised below or the
  // mix would be judged on old numbers.
  std::array<int32_t, CLASS_COUNT> sums = ClassSums(field);
  // Leaves before the scan when no class could be wanted any more.
  if (sums[1] > fighterCap && sums[2] > sums[1] + 50 && sums[3] > 0 && sums[4] > 17) return;

  const int16_t top = FindTopHeadquarters(base);
  for (int16_t id = 1; id < MAX_AIR_GROUPS; ++id) {
    AirGroup& group = gAirGroups[id];
    const AircraftType* type = TypeOf(group);
    if (type == nullptr || !PassesOriginFilters(group, field)) continue;
    const uint8_t kind = type->kind;
    // Plain fighters are left to the front pass. Other kinds of class 1, such as fighter-bombers,
    // can still come this way.
    if (!MayJoinBase(group, kind, field) || kind == KIND_FIGHTER) continue;
    const int16_t place = GetAirGroupLocation(id);
    if (PlaceTooDamaged(place)) continue;
    const Location& from = gLocations[place];
    const int16_t range = type->range;
    int32_t factor = from.airfield;
    // A place deep enough in the rear keeps just over one group's worth. Elsewhere it keeps more,
    // by airfield level: level 1 gives 2, level 2 and up give 3.
    if (from.rearDepth >= 5 &&
        (from.rearDepth > range / 3 || place == home || (group.side == SIDE_JAPANESE && field.airfieldTarget > 7))) {
      factor = 1;
    } else {
      factor = std::min(factor + 1, 3);
    }
    const int32_t planes = group.readyCount;
    if (from.planesByKind[kind] <= factor * planes || !IsGroundPlace(place) || FindTopHeadquarters(place) != top) {
      continue;
    }
    // Level bombers are stricter than the entry test: any pDamage or sDamage at the base keeps
    // them out.
    if (kind == KIND_LEVEL_BOMBER && field.pDamage + field.sDamage > 0) continue;
    // The quota is tested before the planes are added, so a kind one short of it still takes a
    // whole group.
    if (field.planesByKind[kind] >= COVER_QUOTA[kind] * field.airfield || group.side != field.side) continue;
    // More than half strength is required: a group with a maximum of 27 needs 14 ready planes. The
    // hop may cover a third of the range at most.
    if (!IsBaseId(place) || place == base || 2 * planes <= GetAirGroupMaxPlanes(id) || group.distanceLoad >= 1 ||
        LocationDistance(place, base) > range / 3) {
      continue;
    }
    const int kindClass = KIND_CLASS[kind];
    if (!ClassWanted(kindClass, sums, fighterCap)) continue;
    MoveGroup(id, place, base, 7);
    sums[kindClass] += planes;
    MoveLongRangeBomberTally(group, range, place, base, planes);
    // Bomber groups drop their old target on moving; the other classes keep theirs.
    if (kindClass == 2) group.target = 0;
    if (BaseIsFull(field)) return;
  }
}

void RedeployAirGroupsByQuota(int16_t base, int16_t hq) {
  if (!IsLocationId(base) || !IsLocationId(hq)) return;
  Location& field = gLocations[base];
  const Location& command = gLocations[hq];
  // Runs for Japanese headquarters alone. Support may fall short by a tenth, so 90 against a need
  // of 100 passes.
  if (field.side != command.side || command.side != SIDE_JAPANESE || field.airfield < 2 ||
      field.aviationSupportTotal < 10 ||
      10 * static_cast<int64_t>(field.aviationSupportTotal) < 9 * static_cast<int64_t>(field.aviationSupportRequired) ||
      field.rDamage > DamageLimit(field) ||
      field.supply < static_cast<int64_t>(field.suppliesRequired) + 10 * static_cast<int64_t>(field.planeCount)) {
    return;
  }
  const int16_t objective = static_cast<int16_t>(command.target);
  // Without a valid objective the distances stay 0 and no group counts as far from it. Then only
  // groups at places short of supply or support can move.
  const bool hasObjective = IsLocationId(objective);
  const int16_t baseToObjective = hasObjective ? LocationDistance(objective, base) : 0;
  for (int16_t id = 1; id < MAX_AIR_GROUPS; ++id) {
    AirGroup& group = gAirGroups[id];
    const AircraftType* type = TypeOf(group);
    if (type == nullptr || !IsInActiveModule(group.computerControl) || group.hq == HOME_ISLANDS_HQ ||
        group.committed != 0 || group.nationality != NATIONALITY_IJ_NAVY) {
      continue;
    }
    const uint8_t kind = type->kind;
    const int16_t range = type->range;
    if (range <= LONG_RANGE_ESCORT || !MayJoinBase(group, kind, field)) continue;
    const int16_t place = GetAirGroupLocation(id);
    if (PlaceTooDamaged(place)) continue;
    const Location& from = gLocations[place];
    const int16_t toObjective = hasObjective ? LocationDistance(place, objective) : 0;
    // At range 40 a group must stand more than 10 from the objective, and farther from it than the
    // receiving base does.
    const bool farFromObjective = hasObjective && toObjective > range / 4 && toObjective > baseToObjective;
    if (!farFromObjective && IsSupplied(from) && IsSupported(from)) continue;
    const int32_t planes = group.readyCount;
    if (!IsGroundPlace(place) || field.planesByKind[kind] >= REDEPLOY_QUOTA[kind] * field.airfield ||
        group.side != field.side || !IsBaseId(place) || place == base || 4 * planes <= GetAirGroupMaxPlanes(id) ||
        group.distanceLoad >= 1 || LocationDistance(place, base) < range) {
      continue;
    }
    MoveGroup(id, place, base, 7);
    MoveEscortTallies(group, range, place, base, planes);
    MoveLongRangeBomberTally(group, range, place, base, planes);
    if (BaseIsFull(field)) return;
  }
}

// Books the move itself instead of calling MoveGroup, with a supply need of 1 per plane.
void MoveAirGroupsToHeadquartersBase(int16_t base, int16_t hq) {
  if (!IsLocationId(base) || !IsLocationId(hq)) return;
  Location& field = gLocations[base];
  if (field.rDamage > DamageLimit(field) || field.airfield < 2 || field.aviationSupportTotal < 10) return;
  for (int16_t id = 1; id < MAX_AIR_GROUPS; ++id) {
    AirGroup& group = gAirGroups[id];
    const AircraftType* type = TypeOf(group);
    // The headquarters of the group's place picks it, whichever theatre runs the group.
    if (type == nullptr || type->kind != KIND_TRANSPORT) continue;
    const int16_t place = GetAirGroupLocation(id);
    if (!IsGroundPlace(place) || gLocations[place].hq != hq || place == base) continue;
    // A group needs at least three ready planes to be sent.
    if (group.readyCount <= 2 || group.distanceLoad >= 1 || LocationDistance(place, base) > type->range) continue;
    const int32_t planes = group.readyCount;
    group.target = 0;
    group.missionTarget = 0;
    group.transferTarget = base;
    // The tallies are raised before the transfer is carried out, with the count saved above.
    AddTally(field.planeCount, planes);
    AddTally(field.planesByKind[KIND_TRANSPORT], planes);
    field.aviationSupportRequired = Clamp32(static_cast<int64_t>(field.aviationSupportRequired) + planes);
    field.suppliesRequired = Clamp32(static_cast<int64_t>(field.suppliesRequired) + planes);
    TransferAirGroupPlanes();
  }
}

void PlanAirGroupMoveForInvasion(int16_t parentGroup, int16_t driveUnit, int32_t count, const int16_t* bases,
                                 int32_t index) {
  // A null list is accepted when the count says it is empty; the drive's own base is then the one
  // candidate.
  if (!IsAirGroupId(parentGroup) || (count > 0 && bases == nullptr)) return;
  const AirGroup& parent = gAirGroups[parentGroup];
  const int16_t driveBase = parent.locationId;
  if (!IsLocationId(driveBase)) return;
  const Location& drive = gLocations[driveBase];
  const int16_t driveHq = drive.hq;
  const int32_t listed = std::max<int32_t>(count, 0);

  for (int16_t id = FIRST_FREE_GROUP_ID; id < MAX_AIR_GROUPS; ++id) {
    AirGroup& group = gAirGroups[id];
    const AircraftType* type = TypeOf(group);
    if (type == nullptr || !IsInActiveModule(group.computerControl) || group.parentGroup != parentGroup) continue;
    const int16_t place = group.locationId;
    if (group.arrivalTurn >= 1 || !IsBaseId(place)) continue;
    // Done before any test of a move, so a sub-group that ends up staying is still under the
    // parent's headquarters and committed.
    group.hq = parent.hq;
    group.committed = 1;
    int32_t position = -1;
    // Stays -1 if the group's base is not in the chain; if a base is listed twice, the later entry
    // counts.
    for (int32_t i = 0; i < listed; ++i) {
      if (bases[i] == place) position = i;
    }
    int16_t unit = 0;
    // Finds the drive's ground unit in the group's hex, either the drive unit itself or one found
    // for it there.
    if (IsLocationId(driveUnit)) {
      unit = IsSameHex(place, driveUnit) ? driveUnit
                                         : FindUnitAtHex(driveUnit, gLocations[place].x, gLocations[place].y);
    }
    // Support that could travel with the group. It is added to the candidate's own support, so a
    // base with none can still qualify.
    const int32_t lift = unit > 0 ? SupportedReadyPlanes(unit, id) : 0;
    const Location& from = gLocations[place];
    const uint8_t kind = type->kind;
    const int16_t range = type->range;
    const int32_t distance = LocationDistance(place, driveBase);
    // A group already where it serves best ends the pass.
    if (IsWellPlaced(kind, range, from, drive, distance)) return;

    // Keeps a group on a good field from being sent to a base below level 4.
    const bool goodField = from.airfield > 3 && from.rDamage < BADLY_DAMAGED && distance < range / 3 &&
                           IsSupported(from) && IsSupplied(from) && from.rearDepth <= range / 3;
    int16_t candidate = driveBase;
    int32_t step = index;
    bool moved = false;
    while (true) {
      if (IsBaseId(candidate) && !(gLocations[candidate].airfield < 4 && goodField)) {
        const Location& to = gLocations[candidate];
        const bool fit = candidate != place && to.side == from.side && LocationDistance(place, candidate) <= range &&
                         (to.airfield > 1 || (to.airfield > 0 && to.rearDepth > 10)) && to.rDamage < BADLY_DAMAGED &&
                         lift + to.aviationSupportTotal > 0 && to.supply > group.readyCount;
        // The roll is made only if the three tests before it fail. At level 3 the base must hold
        // more than 20 aircraft plus a roll made for 40.
        if (fit && (to.rearDepth > 9 || to.airBalance > 99 || IsFighterKind(id) ||
                    CountBaseAircraft(candidate) > 20 + RollRandomOneTo(10 * (to.airfield + 1)))) {
          const int32_t planes = group.readyCount;
          MoveGroup(id, place, candidate, 7);
          const bool carriesSquads = kind == KIND_TRANSPORT || kind == KIND_PATROL || kind == KIND_LEVEL_BOMBER;
          // Support squads follow only the larger kinds, and only from a place with more support
          // than the destination. They join its base force unit, or a unit found or created there.
          if (carriesSquads && unit > 0 && from.aviationSupportTotal > to.aviationSupportTotal) {
            if (to.baseForceUnit > 0) {
              TransferSupportSquads(unit, to.baseForceUnit, planes, place, candidate);
            } else {
              TransferSupportSquadsBySlot(unit, FindOrCreateUnitAtLocation(driveUnit, candidate), planes, place,
                                          candidate);
            }
          }
          moved = true;
          break;
        }
      }
      // Walk the chain from the drive's place back towards the group's.
      if (position <= 0 || step == position) break;
      // With the drive at index 4 and the group at index 1, the drive's base is tried first, then
      // entries 3 and 2. The walk stops before the group's own base.
      step += step < position ? 1 : -1;
      // The starting index comes from the caller, so the bounds are tested before the list is
      // read.
      if (step < 0 || step >= listed || step == position) break;
      candidate = bases[step];
    }
    if (moved || !IsBaseId(candidate)) continue;
    const Location& last = gLocations[candidate];
    // The candidate is now the last base tried. A larger group is more likely to pass the roll and
    // be ordered there by sea.
    if (last.port > 0 && last.airfield > 3 && last.airBalance > 0 && RollRandom(6) < group.totalCount) {
      OrderAirGroupSealift(driveHq, id, candidate);
    }
  }
}
