/*
 * Engineering points are turned first into damage repair and then into growth of airfields, ports
 * and forts at bases, while units away from a friendly base raise forts of their own. Each of the
 * two passes builds one hex index and hands it down, so finding the engineers of a hex needs no
 * scan of the whole table per row. At a base, half of the points left after repair go to the
 * ordered jobs, limited by supply and split evenly. A build counter above zero is itself the
 * order, so it must not fall to zero while work should go on.
 */
#include "turn/base_expansion.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <span>

#include "world/base_queries.h"
#include "world/campaign_state.h"
#include "world/device.h"
#include "world/device_codes.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/hex_occupancy.h"
#include "world/id_buckets.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/report_files.h"
#include "world/selection.h"
#include "world/world_queries.h"

namespace {

constexpr int32_t MAX_SIZE = 9;
constexpr int32_t BUILD_POINTS_LIMIT = INT16_MAX;

bool IsComputerSide(int16_t side) { return gComputerSide == AI_PLAYS_BOTH || side == gComputerSide; }

// Frozen ground in the north in winter, and the far south in its winter, halve work
// on average.
bool IsWinterHex(int32_t x, int32_t y) {
  const int16_t month = gCampaignState.month;
  if (month == 11 || month == 12 || month == 1 || month == 2) {
    return (x >= 57 && x <= 67 && y < 40) || (x >= 67 && x <= 88 && y < 35) || (x >= 89 && x <= 130 && y < 41);
  }
  if (month >= 5 && month <= 8) return x < 70 && y > 141;
  return false;
}

// One point of damage costs `size` points, and what is left passes to the next call through
// `points`. With damage 10, size 4 and 25 points, 40 are needed, so damage falls by 25 / 4 = 6 to
// 4 and the points are used up.
void RepairDamage(int16_t& damage, int32_t size, int32_t& points) {
  const int32_t scale = std::max(size, 1);
  if (damage * scale > points) {
    damage = static_cast<int16_t>(damage - points / scale);
    points = 0;
  } else if (damage > 0) {
    points -= damage * scale;
    damage = 0;
  }
}

// Build counters live in 16 bits: they stop at the top rather than wrap negative
// (which would read as "not ordered").
int16_t AddBuildPoints(int32_t counter, int32_t points) {
  return static_cast<int16_t>(std::clamp<int32_t>(counter + points, INT16_MIN, BUILD_POINTS_LIMIT));
}

void RaiseToOne(int16_t& counter) { counter = std::max<int16_t>(counter, 1); }

void ReportGrowth(int16_t baseId, const char* format, int32_t size, bool showEvent) {
  const Location& base = gLocations[baseId];
  // The copy is one byte longer than the field and zeroed, so the text is terminated even when the
  // name fills the field.
  char name[sizeof base.name + 1] = {};
  std::memcpy(name, base.name, sizeof base.name);
  char line[128];
  std::snprintf(line, sizeof line, format, name, size);
  if (showEvent) ShowEventMessage(baseId, 9, format, name, size);
  AddOperationsReportLine(line);
}

// Grows an airfield or port by one size once its build points pass the cost.
void WorkOnFacility(int16_t baseId, int16_t& size, int16_t& build, int16_t& buildStart, int32_t cost,
                    int32_t share, const char* format) {
  build = AddBuildPoints(build, share);
  buildStart = AddBuildPoints(buildStart, share);
  if (build <= cost) return;
  ++size;
  build = static_cast<int16_t>(build - cost);
  // The start counter gives up one point less than the cost. At cost 400 with both counters at
  // 410, `build` keeps 10 and `buildStart` 11; a start counter that lagged behind is held at 1.
  buildStart = static_cast<int16_t>(buildStart - (cost - 1));
  RaiseToOne(build);
  RaiseToOne(buildStart);
  ReportGrowth(baseId, format, size, true);
}

// Growth gets dearer at and past the target: from size 3 it costs 500 with target 5, 1000 with
// target 3 and 2000 with target 2.
int32_t FacilityCost(int32_t size, int32_t target) {
  const int32_t step = target > size ? 100 : (target == size ? 200 : 400);
  return (size + 2) * step;
}

void ExpandBase(int16_t id, const HexOccupancy& occupancy) {
  Location& base = gLocations[id];
  const bool damaged = base.rDamage + base.sDamage + base.pDamage >= 1;
  if (!damaged && base.airfield > base.airfieldTarget + 2 && base.port > base.capacity + 2 && base.forts > 8) return;

  // The extra 5 lets a base without engineers repair a little, but not build: the jobs below need
  // work above 5, so at least 12 points after repair.
  int32_t points = ComputeEngineeringPoints(id, occupancy) + 5;
  if (IsWinterHex(base.x, base.y)) points = RollRandomOneTo(points);
  RepairDamage(base.rDamage, base.airfield, points);
  RepairDamage(base.sDamage, base.airfield, points);
  RepairDamage(base.pDamage, base.port, points);

  // An airfield has no harbour of its own. Cleared before the jobs are counted: a port
  // order left standing here would take a share of the work and supply every day for a
  // port the airfield can never keep.
  if (base.type > LOC_TYPE_BASE) {
    base.port = 0;
    base.portBuild = 0;
    base.portBuildStart = 0;
  }

  int32_t work = points / 2;
  bool airfieldJob = false;
  if (base.airfield > 8 || base.airfield > base.airfieldTarget + 2) {
    base.airfieldBuild = 0;
    base.airfieldBuildStart = 0;
  } else {
    // Growth may run three sizes past the target, up to 9: with target 4, size 6 can still become
    // 7, and the next call then cancels the order.
    airfieldJob = base.airfieldBuild > 0 && work > 5 && base.airfield < base.airfieldTarget + 3;
  }
  bool portJob = false;
  if (base.port > 8 || base.port > base.capacity + 2) {
    base.portBuild = 0;
    base.portBuildStart = 0;
  } else {
    portJob = base.portBuild > 0 && work > 5 && base.port < base.capacity + 3;
  }
  bool fortJob = false;
  if (base.forts > 8) {
    base.fortProgress = 0;
    base.fortBuildStart = 0;
  } else {
    fortJob = base.fortProgress > 0 && work > 5;
  }
  const int32_t jobs = int32_t{airfieldJob} + int32_t{portJob} + int32_t{fortJob};
  if (jobs == 0 || work < 1) return;

  // Supply of 300 allows at most 15 points of work. The computer side at difficulty 2 or more is
  // held to this limit too, but pays nothing.
  work = std::min(work, base.supply / 20);
  if (!(IsComputerSide(base.side) && gDifficulty >= 2)) base.supply -= work;
  const int32_t share = work / jobs;

  if (airfieldJob) {
    int32_t cost = FacilityCost(base.airfield, base.airfieldTarget);
    if (base.airfieldTarget == 0) cost *= 10;
    WorkOnFacility(id, base.airfield, base.airfieldBuild, base.airfieldBuildStart, cost, share,
                   "%s expands airfield to size %d");
  }
  if (portJob) {
    WorkOnFacility(id, base.port, base.portBuild, base.portBuildStart, FacilityCost(base.port, base.capacity), share,
                   "%s expands port to size %d");
  }
  if (fortJob) {
    base.fortProgress = AddBuildPoints(base.fortProgress, share);
    base.fortBuildStart = AddBuildPoints(base.fortBuildStart, share);
    // With capacity 4, airfield target 3 and forts at 2, the next level costs 700 + 300 + 10 =
    // 1010.
    const int32_t cost = (base.capacity + base.airfieldTarget) * 100 + base.forts * 150 + 10;
    if (base.fortProgress > cost) {
      ++base.forts;
      base.fortProgress = static_cast<int16_t>(base.fortProgress - cost);
      base.fortBuildStart = static_cast<int16_t>(base.fortBuildStart - (cost - 1));
      RaiseToOne(base.fortProgress);
      RaiseToOne(base.fortBuildStart);
      // The message appears when the computer plays both sides, or when it plays one and the base
      // belongs to the other. The operations report gets its line in either case.
      const bool show = gComputerSide == AI_PLAYS_BOTH ||
                        ((gComputerSide == AI_PLAYS_JAPANESE || gComputerSide == AI_PLAYS_ALLIED) &&
                         base.side != gComputerSide);
      ReportGrowth(id, "%s expands fortifications to size %d", base.forts, show);
    }
  }
}

void DigIn(int16_t id, const HexOccupancy& occupancy) {
  Location& row = gLocations[id];
  const int16_t base = BaseAtLocationHex(id, occupancy);
  // At a friendly base the unit takes over the base's fort level, up or down, and spends nothing.
  if (IsBaseId(base) && IsSameSide(id, base) == SIDE_SAME) {
    row.forts = gLocations[base].forts;
    return;
  }
  const int32_t forts = row.forts;
  const int64_t capacity = static_cast<int64_t>(row.strength()) * (forts + 1);
  int64_t points = std::min<int64_t>(ComputeEngineeringPoints(id, occupancy), capacity);
  if (forts >= MAX_SIZE || points <= 0) return;
  points = std::min<int64_t>(points, row.supply / 20);
  row.supply -= static_cast<int32_t>(points / 5);
  int64_t cost = (capacity + 5000) / 1000;
  if (forts > 1) cost *= forts * forts;
  // No more than one level's cost is added per call. Strength 3000 at forts 2 gives capacity 9000
  // and cost 14 * 4 = 56, so progress 30 becomes 86, the level rises to 3 and 30 stays.
  points = std::min(points, cost);
  row.fortProgress = AddBuildPoints(row.fortProgress, static_cast<int32_t>(points));
  if (row.fortProgress > cost) {
    row.forts = static_cast<int16_t>(forts + 1);
    row.fortProgress = static_cast<int16_t>(row.fortProgress - cost);
  }
}

}  // namespace

namespace {

// ComputeEngineeringPoints with the rows of the hex looked up in `occupancy`, or found by
// a scan of the table without one.
int16_t EngineeringPointsWith(int16_t location, const HexOccupancy* occupancy) {
  if (location < 1 || location >= MAX_LOCATIONS) return 0;
  const Location& row = gLocations[location];
  int64_t cap = 200;
  // A base with capacity 4 and airfield target 3 can use 900 points; other locations stop at 200.
  if (IsBaseId(location)) cap = (static_cast<int64_t>(row.capacity) + row.airfieldTarget + 2) * 100;
  int64_t sum = 0;
  const std::span<const int16_t> candidates = occupancy ? occupancy->SameHexAs(location) : IdSequence(1, FIRST_TF_ID);
  for (int16_t k : candidates) {
    const Location& other = gLocations[k];
    if (other.engineers <= 0 || other.disruption() >= 50) continue;
    // The plain scan offers rows from any hex, so hex and side are tested here for both kinds of
    // lookup.
    if (!IsSameHex(location, k) || IsSameSide(location, k) != SIDE_SAME) continue;
    for (int slot = 0; slot < TOE_SLOTS; ++slot) {
      const int16_t device = other.devices[slot];
      if (!IsDeviceId(device)) continue;
      // Disruption cuts the count in proportion: 20 engineers at disruption 30 give 14 points, and
      // 20 vehicles give five times that, 70.
      const int32_t points = other.deviceCounts[slot] * (100 - other.disruption()) / 100;
      if (gDevices[device].type == DEVICE_TYPE_ENGINEER) sum += points;
      if (gDevices[device].type == DEVICE_TYPE_VEHICLE) sum += 5 * points;
    }
  }
  // Held within 0..32767: a count past the top would wrap negative, and negative points
  // (from a negative size target) would make repairs add damage.
  return static_cast<int16_t>(std::clamp<int64_t>(std::min(sum, cap), 0, INT16_MAX));
}

}  // namespace

int16_t ComputeEngineeringPoints(int16_t location) { return EngineeringPointsWith(location, nullptr); }

int16_t ComputeEngineeringPoints(int16_t location, const HexOccupancy& occupancy) {
  return EngineeringPointsWith(location, &occupancy);
}

void ExpandBases() {
  // Current throughout: building moves no row.
  const HexOccupancy occupancy;
  for (int16_t id = FIRST_BASE_ID; id < FIRST_UNIT_ID; ++id) ExpandBase(id, occupancy);
}

void BuildUnitFortifications() {
  gMapPickMode = 3;
  // Current throughout: digging in moves no row.
  const HexOccupancy occupancy;
  for (int16_t id = 1; id < FIRST_TF_ID; ++id) {
    // Jumps over the base rows, which ExpandBases handles.
    if (id == FIRST_BASE_ID) id = FIRST_UNIT_ID;
    if (IsLocationValid(id)) DigIn(id, occupancy);
  }
}
