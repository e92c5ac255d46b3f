#include "ai/planning/ai_modules.h"

#include <algorithm>
#include <array>
#include <span>

#include "ai/operations/air_group_upkeep.h"
#include "ai/operations/air_raids.h"
#include "ai/operations/fleet_operations.h"
#include "ai/operations/reinforcement_pickups.h"
#include "ai/operations/routine_air_operations.h"
#include "ai/operations/scripted_operations.h"
#include "ai/planning/ai_day_services.h"
#include "ai/planning/airfield_drives.h"
#include "ai/planning/area_operations.h"
#include "ai/planning/base_defence.h"
#include "ai/planning/hq_naval_steps.h"
#include "ai/planning/objective_land_forces.h"
#include "ai/planning/objective_list_step.h"
#include "ai/planning/routine_land_operations.h"
#include "world/ai_module.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/flood_fills.h"
#include "world/game_sides.h"
#include "world/hq_plan.h"
#include "world/location.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

// The module whose primary headquarters is this command location wakes the Soviet zones.
constexpr int16_t SOVIET_FRONT_HQ = 128;
constexpr int16_t SOVIET_WAKE_STATE = 4;
constexpr int16_t SOVIET_PARTNER_WAKE_STATE = 3;
// Before April 1942 a side-0 module also turns shipping away from the listed bases.
constexpr int16_t EARLY_REROUTE_MONTH_INDEX = 4;
constexpr int16_t STAGE_AIR_BALANCE = 50;
// The list lengths the modules are read to.
constexpr int LIST_ENTRIES = 99;
constexpr int GARRISON_PAIRS = 100;
// Infantry unit types that may act through their split-off sub-units.
constexpr uint16_t SPLITTING_INFANTRY_TYPES[] = {71, 72, 77};

using ModuleList = ModuleListSections;

// The assault sections hold (unit, role) pairs.
struct AssaultSection {
  std::array<int16_t, 2 * (ASSAULT_ENTRIES + 1)> pairs{};
  int16_t count = 0;

  std::span<const int16_t> Pairs() const { return {pairs.data(), 2 * static_cast<size_t>(count) + 2}; }
};
using AssaultList = std::array<AssaultSection, 3>;

bool IsMarker(int section, int16_t value, int16_t secondMarker) {
  return value == 1 || (section == 1 && value == secondMarker);
}

// Splits a list read from entry 1 into its sections: the first marker is 1, the second
// 1 or `secondMarker`; a value below 1 ends the list and is kept as its section's last
// element. Calls `onEntry` for every entry that is neither a marker nor the end.
template <typename OnEntry>
ModuleList ReadModuleList(std::span<const int16_t> list, int lastEntry, int16_t secondMarker, OnEntry onEntry) {
  ModuleList sections;
  int section = 0;
  const int last = std::min<int>(lastEntry, static_cast<int>(list.size()) - 1);
  for (int n = 1; n <= last; ++n) {
    const int16_t value = list[n];
    if (value >= 1 && section < 2 && IsMarker(section, value, secondMarker)) {
      ++section;
      continue;
    }
    ModuleListSection& into = sections[section];
    into.entries[into.count++] = value;
    if (value < 1) break;
    onEntry(value, section);
  }
  return sections;
}


bool IsBomberKindGroup(int16_t group) {
  if (!IsAirGroupId(group)) return false;
  const AircraftType* type = FindAircraftType(gAirGroups[group].aircraftType);
  return type != nullptr &&
         (type->kind == KIND_LEVEL_BOMBER || type->kind == KIND_TRANSPORT || type->kind == KIND_PATROL);
}

void PlaceUnderHq(int16_t unit, int16_t hq) {
  if (IsLocationId(unit)) gLocations[unit].hq = hq;
}

uint8_t AssaultRole(const Location& unit) {
  if (unit.type != LOC_TYPE_INFANTRY) return 3;
  for (uint16_t type : SPLITTING_INFANTRY_TYPES) {
    if (unit.unitType == type) return 2;
  }
  return 1;
}

AssaultList ReadAssaultUnits(const AiModule& module, int16_t hq) {
  AssaultList sections;
  int section = 0;
  // A 9 closes the second section as it does in the engineer lists: no unit has that id.
  for (int n = 1; n <= ASSAULT_ENTRIES; ++n) {
    const int16_t value = module.assaultUnits[n];
    if (value >= 1 && section < 2 && IsMarker(section, value, 9)) {
      ++section;
      continue;
    }
    AssaultSection& into = sections[section];
    int16_t role = 0;
    if (value >= 1 && IsLocationId(value)) {
      Location& unit = gLocations[value];
      unit.hq = hq;
      unit.assignedBase = 0;
      if (unit.unitClass == 0) unit.unitClass = AssaultRole(unit);
      role = unit.unitClass;
    }
    into.pairs[2 * into.count] = value;
    into.pairs[2 * into.count + 1] = role;
    ++into.count;
    if (value < 1) break;
  }
  return sections;
}

int16_t IndexInSection(const ModuleListSection& section, int16_t id) {
  for (int16_t i = 0; i < section.count; ++i) {
    if (section.entries[i] == id) return i;
  }
  return 0;
}

bool IsOfSide(int16_t location, int16_t side) { return IsLocationId(location) && gLocations[location].side == side; }

// Step 5: the headquarters' stage base, with the headquarters moved up to it by sea when
// it is a safe base away from its hex.
void SetModuleStageBase(const AiModule& module, int16_t hq) {
  Location& row = gLocations[hq];
  int16_t stage = row.hqBase;
  if (!(stage >= 1 && IsOfSide(stage, row.side))) {
    if (module.advanceBase >= 1 && IsLocationId(module.advanceBase) && !IsOfSide(module.advanceBase, row.side)) {
      row.hqPlanBase = module.mainBase;
      row.hqBase = module.mainBase;
      return;
    }
    stage = module.advanceBase;
    row.hqBase = stage;
  }
  if (!IsLocationId(stage) || stage == module.mainBase) return;
  const Location& base = gLocations[stage];
  if ((base.x != row.x || base.y != row.y) && base.airBalance > STAGE_AIR_BALANCE) {
    OrderReinforcementPickup(hq, hq, stage);
  }
}

// Step 6: the movement costs around the target, its attackers, and the target's own
// stage base when that one is a safe base of this headquarters.
void SurveyObjectiveArea(int16_t hq) {
  Location& row = gLocations[hq];
  const int16_t target = static_cast<int16_t>(row.target);
  if (!IsLocationId(target)) return;
  const Location& objective = gLocations[target];
  FloodFillMoveCosts(objective.x, objective.y, 100, 0, row.side);
  TallyAttackersOfBase(target);
  const int16_t stage = objective.hqBase;
  if (stage > 0 && IsOfSide(stage, row.side) && gLocations[stage].airBalance > STAGE_AIR_BALANCE &&
      gLocations[stage].hq == hq) {
    row.hqBase = stage;
  }
}

void RunModuleNavalSteps(int16_t moduleIndex, const AiModule& module, int16_t hq) {
  Location& row = gLocations[hq];
  if (module.carrierPriority == 0) {
    // Without carrier support the ships only gather at the nearest plan target.
    const int16_t stage = row.hqBase;
    row.hqBase = ChooseNearestPlanTarget(hq, moduleIndex);
    gRelocateForObjective = 1;
    RelocateShipsToActiveBases(hq);
    gRelocateForObjective = 0;
    row.hqBase = stage;
    return;
  }
  RunFleetOperations(hq);
  // The headquarters' routine naval steps, each ticked, and the final ones after them.
  RunRoutineNavalOperations(hq);
  RunFinalNavalOperations(hq);
  TickUserInterface();
}

}  // namespace

ModuleListSections SplitModuleList(std::span<const int16_t> list, int lastEntry, int16_t secondMarker) {
  return ReadModuleList(list, lastEntry, secondMarker, [](int16_t, int) {});
}

int16_t RunAiModuleOperations(int16_t moduleIndex) {
  if (moduleIndex < 0 || moduleIndex >= AI_MODULE_COUNT) return 0;
  const AiModule& module = gAiModules[moduleIndex];
  const int16_t hq = module.primaryHq;
  if (!IsLocationId(hq)) return 0;
  Location& row = gLocations[hq];
  const int16_t theatre = static_cast<int8_t>(module.zone);
  const bool hasPlan = theatre >= 1 && theatre < HQ_PLAN_COUNT;

  // 1-2: the module's settings, re-imposed every day.
  row.hqPlan = theatre;
  if (hasPlan) gHqPlans[theatre].mainBase = module.mainBase;
  row.hqPlanBase = module.advanceBase;
  gMarchThreshold = module.settings[1];
  if (hasPlan && module.settings[2] > 0) gHqPlans[theatre].state = module.settings[2];
  if (hq == SOVIET_FRONT_HQ) {
    gHqPlans[SOVIET_THEATRE_PLAN].state = SOVIET_WAKE_STATE;
    gHqPlans[SOVIET_PARTNER_PLAN].state = SOVIET_PARTNER_WAKE_STATE;
    gSovietEntryFlag = 1;
  }

  // 3: the lists.
  const ModuleList objectives = SplitModuleList(module.baseObjectives, LIST_ENTRIES, 1);
  const ModuleList airfields = SplitModuleList(module.airfieldPriorities, LIST_ENTRIES, 1);
  std::array<int16_t, 3> bombers{};
  const ModuleList groups = ReadModuleList(module.airGroups, LIST_ENTRIES, 2, [&](int16_t group, int section) {
    if (IsBomberKindGroup(group)) ++bombers[section];
  });
  const auto placeUnder = [hq](int16_t unit, int) { PlaceUnderHq(unit, hq); };
  const ModuleList supports = ReadModuleList(module.supportUnits, LIST_ENTRIES, 9, placeUnder);
  const ModuleList engineers = ReadModuleList(module.engineerUnits, LIST_ENTRIES, 9, placeUnder);

  std::array<int16_t, 2 * (GARRISON_PAIRS + 1)> groupPairs{};
  int16_t groupPairCount = 0;
  for (int p = 0; p < GARRISON_PAIRS; ++p) {
    const GroupGarrison& pair = module.groupGarrisons[p];
    if (pair.group >= 1 && IsAirGroupId(pair.group)) gAirGroups[pair.group].hq = hq;
    groupPairs[2 * p] = pair.group;
    groupPairs[2 * p + 1] = IndexInSection(airfields[0], pair.base);
    ++groupPairCount;
    if (pair.group < 1 || pair.base < 1) break;
  }

  std::array<AreaObjectiveRow, GARRISON_PAIRS + 1> garrisons{};
  int garrisonCount = 0;
  for (int p = 0; p < GARRISON_PAIRS; ++p) {
    const UnitGarrison& pair = module.unitGarrisons[p];
    if (pair.unit >= 1) PlaceUnderHq(pair.unit, hq);
    garrisons[p][0] = pair.base;
    garrisons[p][1] = pair.unit;
    ++garrisonCount;
    if (pair.unit < 1 || pair.base < 1) break;
  }
  const AssaultList assaults = ReadAssaultUnits(module, hq);

  // 4-7: garrisons of the objectives, the stage base, the objective area, the objectives.
  CheckListedBaseGarrisons(objectives[0].Entries(), engineers[0].entries[0]);
  SetModuleStageBase(module, hq);
  SurveyObjectiveArea(hq);
  const int16_t primary = PursueObjectiveList(objectives[0].Entries(), assaults[0].Pairs(), hq, module.carrierPriority);
  if (objectives[1].count > 0) {
    row.target = static_cast<uint16_t>(row.landingTarget);
    row.landingTarget = PursueObjectiveList(objectives[1].Entries(), assaults[1].Pairs(), hq, module.carrierPriority);
  }
  if (objectives[2].count > 0) {
    row.target = static_cast<uint16_t>(row.hqObjective);
    row.hqObjective = PursueObjectiveList(objectives[2].Entries(), assaults[2].Pairs(), hq, module.carrierPriority);
  }
  row.target = static_cast<uint16_t>(primary);

  // 8-10: garrisons, airfield drives and the air groups' own airfields.
  RunAreaOperation(std::span<const AreaObjectiveRow>(garrisons.data(), garrisonCount + 1), hq);
  for (int s = 0; s < 3; ++s) {
    if (s > 0 && groups[s].count <= 0) continue;
    RunAirfieldDrive(airfields[s].Entries(), groups[s].Entries(), hq, module.airHq, bombers[s],
                     engineers[s].Entries(), supports[s].Entries(), airfields[s].count, groups[s].count,
                     engineers[s].count, supports[s].count);
  }
  // The module names no lead group for its garrisons; the drive takes none.
  RunAirGroupGarrisons(hq, supports[0].Entries(), 0, airfields[0].Entries(),
                       std::span<const int16_t>(groupPairs.data(), 2 * static_cast<size_t>(groupPairCount)),
                       groupPairCount, airfields[0].count, supports[0].count);

  // 11-14: air, naval, building and the early re-routing.
  if (gCampaignState.turn % 3 == 2) {
    PlanAirRaid(hq);
  } else {
    RunRoutineAirOperations(hq);
  }
  RunModuleNavalSteps(moduleIndex, module, hq);
  UpdateBaseBuildLimits(hq);
  if (GetMonthIndex() < EARLY_REROUTE_MONTH_INDEX && row.side == SIDE_JAPANESE) RerouteTaskForcesFromListedBases();
  return primary;
}
