/*
 * Finds the next or previous task force, ground unit, base or air group that passes a test, by
 * walking a range of ids in a ring. Each stepper picks its range, a start just beyond the current
 * record and one of the tests below, then hands them to Walk, where 0 means no match. The start
 * comes from the selection globals, so a stepper moves on only once its last find has been stored
 * there. Task force stepping by panel and NextAirGroupMatching store finds themselves; the other
 * steppers just return the id.
 */
#include "world/fixed_base_scenario.h"
#include "world/selection_stepping.h"

#include <initializer_list>

#include "engine/panel.h"
#include "world/air_group.h"
#include "world/air_group_places.h"
#include "world/base_queries.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/ground_group_orders.h"
#include "world/location_queries.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/ship.h"
#include "world/ship_type_codes.h"

namespace {

constexpr int32_t PICK_AIR_GROUP_DESTINATION = 2;
// The air group detail panel, and the lowest level of a panel opened over the map.
constexpr int32_t AIR_GROUP_DETAIL_PANEL = 11;
constexpr int32_t FIRST_OPEN_PANEL_LEVEL = 51;

// A base, an airfield or a task force: the places a group can stand at that a panel
// steps through.
bool IsAirGroupPlaceKind(int16_t place) {
  // The range test must come first, since the id indexes gLocations and lookups can hand in 0 for
  // no place.
  if (place < 1 || place >= MAX_LOCATIONS) return false;
  const int16_t type = gLocations[place].type;
  return type == 1 || type == 5 || type == 6 || type == LOC_TYPE_TASK_FORCE;
}

// Walks ids first..last from `start` in `step` (+1 or −1), wrapping, until every id
// has been tried once; a start outside the range begins at the first id (the last
// when walking down).
template <typename Test>
int16_t Walk(int32_t first, int32_t last, int32_t start, int step, Test passes) {
  const int32_t rows = last - first + 1;
  if (start < first || start > last) start = step > 0 ? first : last;
  for (int32_t n = 0; n < rows; ++n) {
    // The remainder is taken twice because C++ keeps the sign of a negative one. With ids 1 to 5,
    // start 2 and step −1, n = 3 gives 1 − 3 = −2, then −2 + 5 = 3, which is id 4; the whole walk
    // is 2, 1, 5, 4, 3.
    const int32_t offset = ((start - first + step * n) % rows + rows) % rows;
    const int16_t id = static_cast<int16_t>(first + offset);
    if (passes(id)) return id;
  }
  return 0;
}

// While an air group's destination is picked, the place stepped through is the group's.
int16_t PickReference(int16_t reference) {
  return gMapPickMode == PICK_AIR_GROUP_DESTINATION ? FindAirGroupLocation(gSelectedAirGroup)
                                                    : reference;
}

bool IsOwn(int16_t location) { return gLocations[location].side == gAiActingSide; }

// Without a reference a force of the acting side passes wherever it stands; with one it must also
// share the reference's hex and side.
bool IsOwnTaskForceFor(int16_t id, int16_t reference) {
  const Location& force = gLocations[id];
  if (force.type != LOC_TYPE_TASK_FORCE || force.side != gAiActingSide) return false;
  return reference < 1 || IsAtPlaceOf(id, reference);
}

bool IsOnMap(const Location& row) { return row.x > 0 && row.y > 0; }

// An arrivalTurn other than 0 marks a unit still due. The device scan comes last, as it is the
// costliest test.
bool IsArrivedActiveUnit(int16_t id) {
  const Location& row = gLocations[id];
  return IsGroundUnitType(row.type) && row.arrivalTurn == 0 && HasActiveDevices(id);
}

// The two cases differ in more than place. Without a reference the unit must be the acting side's
// and on the map, but its devices are not looked at; with one it needs active devices, and its
// side is compared with the reference's instead of the acting side.
bool PassesUnitStep(int16_t id, int16_t reference) {
  const Location& row = gLocations[id];
  if (reference < 1) {
    return IsGroundUnitType(row.type) && row.arrivalTurn == 0 && IsOwn(id) && IsOnMap(row);
  }
  return IsArrivedActiveUnit(id) && IsAtPlaceOf(id, reference);
}

// The top commands whose units air groups do not support from the unit panel.
bool IsTopCommand(int16_t hq) {
  switch (hq) {
    case 2: case 3: case 6: case 7: case 100: case 107: case 108: case 110: case 130: case 134:
      return true;
    default:
      return false;
  }
}

bool PassesAirSupportStep(int16_t id, int16_t reference) {
  const Location& row = gLocations[id];
  if (!IsArrivedActiveUnit(id) || !IsOwn(id) || IsTopCommand(row.hq) || IsUnitImmobile(id)) {
    return false;
  }
  // Only a negative reference opens the whole map here, unlike the unit and task force steps,
  // which do so below 1; a 0 goes to the hex comparison.
  return reference < 0 ? IsOnMap(row) : IsSameHex(id, reference);
}

bool IsBaseKind(int16_t type) {
  return type == LOC_TYPE_BEACH || type == LOC_TYPE_BASE || type == LOC_TYPE_PRIMARY_AIRFIELD ||
         type == LOC_TYPE_SECONDARY_AIRFIELD;
}

bool PassesBaseStep(int16_t id) {
  const Location& row = gLocations[id];
  return IsOwn(id) && IsBaseKind(row.type) && IsOnMap(row) && row.port + row.airfield > 0;
}

uint8_t AircraftKindOf(int16_t group) {
  const AircraftType* type = FindAircraftType(gAirGroups[group].aircraftType);
  return type ? type->kind : 0;
}

bool IsFloatKind(uint8_t kind) { return kind == KIND_FLOAT_PLANE || kind == KIND_FLOAT_FIGHTER; }

bool PassesAirGroupAtPlace(int16_t group, int16_t reference) {
  // A locationId above SHIP_ID_BASE is a ship: 9000 + 25 is ship 25. Such groups are stepped
  // through by the ship walks instead.
  if (gAirGroups[group].locationId > SHIP_ID_BASE) return false;
  const int16_t place = GetAirGroupLocation(group);
  return IsAirGroupPlaceKind(place) && IsAtPlaceOf(place, reference);
}

// The task force of ship `shipPlace` − 9000; 0 when it is in none.
int16_t TaskForceOfShip(int32_t shipPlace) {
  const int32_t ship = shipPlace - SHIP_ID_BASE;
  // The ship id is checked before it indexes gShips, and a ship lying at a base has no task force,
  // so it yields 0.
  return IsShipId(ship) && IsTaskForceId(gShips[ship].taskForceId) ? gShips[ship].taskForceId : 0;
}

// The group must already be known to be aboard a valid ship, since its locationId indexes gShips
// unchecked. An AK carrying group 12 as cargo holds 9012 in cargoUnit.
bool IsCargoOfItsShip(int16_t group) {
  const Ship& ship = gShips[gAirGroups[group].locationId - SHIP_ID_BASE];
  return IsShipClassId(ship.classId) && gShipClasses[ship.classId].type == SHIP_AK &&
         ship.cargoUnit == SHIP_ID_BASE + group;
}

bool PassesShipAirGroup(int16_t group, int16_t taskForce, int32_t mode) {
  const AirGroup& row = gAirGroups[group];
  if (row.locationId <= SHIP_ID_BASE || !IsShipId(row.locationId - SHIP_ID_BASE)) return false;
  if (row.arrivalTurn != 0 || row.aircraftType == 0 || row.side != gAiActingSide) return false;
  if (IsCargoOfItsShip(group)) return false;
  const int16_t own = TaskForceOfShip(row.locationId);
  // Comparing places rather than task force ids lets the walk cross into other task forces in the
  // same hex.
  if (own == 0 || !IsAtPlaceOf(own, taskForce)) return false;
  // True when exactly one side holds: mode 1 passes kinds that are not float, and any other mode
  // passes float kinds alone.
  return (mode == 1) != IsFloatKind(AircraftKindOf(group));
}

}  // namespace

int16_t gHexIndustryBase = 0;

bool IsAtPlaceOf(int16_t location, int16_t reference) {
  return IsSameHex(location, reference) && IsSameSide(location, reference) != SIDE_DIFFERENT;
}

// Starts after the selected task force but does not move the selection.
int16_t NextActiveTaskForce(int16_t reference) {
  reference = PickReference(reference);
  return Walk(FIRST_TF_ID, MAX_LOCATIONS - 1, gSelectedTaskForce + 1, 1, [&](int16_t id) {
    return gLocations[id].mission < 8 && IsOwnTaskForceFor(id, reference);
  });
}

int16_t NextAirGroupAtPlace(int16_t reference) {
  return Walk(1, MAX_AIR_GROUPS - 1, gPanelAirGroup + 1, 1,
              [&](int16_t group) { return PassesAirGroupAtPlace(group, reference); });
}

bool HasActiveDevices(int16_t location) {
  if (location < 0 || location >= MAX_LOCATIONS) return false;
  const Location& row = gLocations[location];
  // Disabled elements count too, so a slot with 0 ready and 3 disabled still makes the location
  // active.
  for (int slot = 0; slot < 20; ++slot)
    if (row.devices[slot] != 0 && row.deviceCounts[slot] + row.disabledCounts[slot] > 0) return true;
  return false;
}

int16_t GetSideHomeBase(int16_t side) {
  auto held = [side](int16_t base) { return gLocations[base].side == side; };
  if (IsFullMapScenario()) {
    if (side == 0) {
      for (int16_t base : {342, 344})
        if (held(base)) return base;
      return 0;
    }
    if (side != 1) return 0;
    // The second key press moves on from the main base to the next one.
    if (held(850) && gSelectedBase != 850) return 850;
    // With 850 and 839 both held, repeated presses alternate: 850 selected gives 839, and 839
    // selected gives 850.
    if (held(839) && gSelectedBase != 839) return 839;
    // Reached when neither base above can be moved to. 850 is listed again so that it is still
    // found while selected, if 851 is not held.
    for (int16_t base : {851, 850, 853})
      if (held(base)) return base;
    return 0;
  }
  if (side != 0 && side != 1) return 0;
  for (int n = 0; n < 4; ++n) {
    const int16_t base = gCampaignState.homeBase[n][side];
    // The id is checked first because held() indexes gLocations with it. The first base still held
    // wins, so the order of homeBase is a ranking.
    if (IsBaseId(base) && held(base)) return base;
  }
  return 0;
}

int16_t FindIndustryBaseInHex(int32_t x, int32_t y, int16_t side) {
  // Cleared first so that a search without a match does not leave the previous hex's base showing.
  gHexIndustryBase = 0;
  for (int16_t id = FIRST_BASE_ID; id < FIRST_UNIT_ID; ++id) {
    const Location& row = gLocations[id];
    if (row.x != x || row.y != y) continue;
    if (side < 2 && row.side != side) continue;
    const bool industryKind = row.type == LOC_TYPE_BASE || row.type == LOC_TYPE_PRIMARY_AIRFIELD ||
                              row.type == LOC_TYPE_INDUSTRY_A || row.type == LOC_TYPE_INDUSTRY_B;
    // The loop runs on after a match, so a later id replaces an earlier one.
    if (industryKind && row.devices[0] != 0) gHexIndustryBase = id;
  }
  return gHexIndustryBase;
}

int16_t FindAirGroupOnTaskForce(int16_t taskForce, bool floatPlanes) {
  if (!IsTaskForceId(taskForce)) return 0;
  for (int16_t group = 1; group < MAX_AIR_GROUPS; ++group) {
    const int32_t location = gAirGroups[group].locationId;
    if (location <= SHIP_ID_BASE || TaskForceOfShip(location) != taskForce) continue;
    if (IsFloatKind(AircraftKindOf(group)) == floatPlanes) return group;
  }
  return 0;
}

int16_t FindTaskForceAtPlace(int16_t reference) {
  return Walk(FIRST_TF_ID, MAX_LOCATIONS - 1, FIRST_TF_ID, 1, [&](int16_t id) {
    return gLocations[id].type == LOC_TYPE_TASK_FORCE && IsOwn(id) && IsAtPlaceOf(id, reference);
  });
}

int16_t NextTaskForceFrom(int16_t reference) {
  reference = PickReference(reference);
  // A base or unit reference lies below the task force ids, so the walk then begins at
  // FIRST_TF_ID.
  return Walk(FIRST_TF_ID, MAX_LOCATIONS - 1, reference + 1, 1,
              [&](int16_t id) { return IsOwnTaskForceFor(id, reference); });
}

namespace {

int16_t StepTaskForce(int16_t reference, int step) {
  reference = PickReference(reference);
  const int16_t found = Walk(FIRST_TF_ID, MAX_LOCATIONS - 1, gPanelTaskForce + step, step,
                             [&](int16_t id) { return IsOwnTaskForceFor(id, reference); });
  // Panel and selection move together, and both stay put when nothing is found.
  if (found != 0) {
    gPanelTaskForce = found;
    gSelectedTaskForce = found;
  }
  return found;
}

}  // namespace

int16_t NextTaskForce(int16_t reference) { return StepTaskForce(reference, 1); }
int16_t PrevTaskForce(int16_t reference) { return StepTaskForce(reference, -1); }

int16_t NextTaskForceAtPlace(int16_t reference) {
  reference = PickReference(reference);
  return Walk(FIRST_TF_ID, MAX_LOCATIONS - 1, gSelectedTaskForce + 1, 1, [&](int16_t id) {
    const Location& force = gLocations[id];
    if (force.type != LOC_TYPE_TASK_FORCE || force.mission >= 8) return false;
    // With a reference, the side compared is the reference's, not the acting side.
    return reference < 1 ? IsOwn(id) : IsAtPlaceOf(id, reference);
  });
}

int16_t FindUnitAtPlace(int16_t reference) {
  const int16_t found = Walk(1, FIRST_TF_ID - 1, 1, 1, [&](int16_t id) {
    return IsArrivedActiveUnit(id) && IsAtPlaceOf(id, reference);
  });
  return found != 0 ? found : reference;
}

int16_t NextUnitFrom(int16_t reference) {
  reference = PickReference(reference);
  // A task force reference lies above this range, so the walk then begins at id 1.
  return Walk(1, FIRST_TF_ID - 1, reference + 1, 1,
              [&](int16_t id) { return PassesUnitStep(id, reference); });
}

int16_t SelectNextLocation(int16_t reference) {
  reference = PickReference(reference);
  return Walk(1, FIRST_TF_ID - 1, gPanelUnit + 1, 1,
              [&](int16_t id) { return PassesUnitStep(id, reference); });
}

int16_t SelectPrevLocation(int16_t reference) {
  reference = PickReference(reference);
  return Walk(1, FIRST_TF_ID - 1, gPanelUnit - 1, -1,
              [&](int16_t id) { return PassesUnitStep(id, reference); });
}

int16_t SelectNextLocationForAirGroup(int16_t reference) {
  if (gMapPickMode == PICK_AIR_GROUP_DESTINATION) reference = GetAirGroupLocation(gSelectedAirGroup);
  return Walk(1, FIRST_TF_ID - 1, gPanelUnit + 1, 1,
              [&](int16_t id) { return PassesAirSupportStep(id, reference); });
}

int16_t SelectPrevLocationForAirGroup(int16_t reference) {
  if (gMapPickMode == PICK_AIR_GROUP_DESTINATION) reference = GetAirGroupLocation(gPanelAirGroup);
  return Walk(1, FIRST_TF_ID - 1, gPanelUnit - 1, -1,
              [&](int16_t id) { return PassesAirSupportStep(id, reference); });
}

int16_t NextBaseOfSide(int16_t reference) {
  reference = PickReference(reference);
  // A reference fixes the hex, so there is nothing to step through and both directions give the
  // same base.
  if (reference > 0) return BaseAtLocationHex(reference);
  return Walk(FIRST_BASE_ID, FIRST_UNIT_ID - 1, gSelectedBase + 1, 1, PassesBaseStep);
}

int16_t PrevBaseOfSide(int16_t reference) {
  reference = PickReference(reference);
  if (reference > 0) return BaseAtLocationHex(reference);
  return Walk(FIRST_BASE_ID, FIRST_UNIT_ID - 1, gSelectedBase - 1, -1, PassesBaseStep);
}

// The walk starts from the selected group, while a find goes to the panel's group, so the
// selection must be moved separately for the next call to advance.
int16_t NextAirGroupMatching(int16_t reference) {
  const int16_t found = Walk(1, MAX_AIR_GROUPS - 1, gSelectedAirGroup + 1, 1, [&](int16_t group) {
    const int16_t place = GetAirGroupLocation(group);
    if (place < 1) return false;
    const bool placeKind = IsAirGroupPlaceKind(place);
    const uint8_t kind = AircraftKindOf(group);
    // Patrol and float groups pass whatever kind of place they stand at, but still only at the
    // reference's place; the map-wide case below demands a base, airfield or task force.
    if ((placeKind || kind == KIND_PATROL || IsFloatKind(kind)) && IsAtPlaceOf(place, reference)) {
      return true;
    }
    return reference < 0 && placeKind && IsOwn(place);
  });
  if (found == 0) {
    gPanelAirGroup = gSelectedAirGroup;
  } else if (GetPanelState(AIR_GROUP_DETAIL_PANEL) >= FIRST_OPEN_PANEL_LEVEL) {
    gPanelAirGroup = found;
  }
  return found;
}

int16_t PrevAirGroupAtPlace(int16_t reference) {
  return Walk(1, MAX_AIR_GROUPS - 1, gPanelAirGroup - 1, -1,
              [&](int16_t group) { return PassesAirGroupAtPlace(group, reference); });
}

namespace {

int16_t StepShipAirGroup(int16_t shipPlace, int32_t mode, int step) {
  // A ship outside any task force ends the step at once, so groups aboard ships lying at a base
  // are not offered.
  const int16_t taskForce = TaskForceOfShip(shipPlace);
  if (taskForce == 0) return 0;
  return Walk(1, MAX_AIR_GROUPS - 1, gPanelAirGroup + step, step,
              [&](int16_t group) { return PassesShipAirGroup(group, taskForce, mode); });
}

}  // namespace

int16_t NextShipAirGroup(int16_t shipPlace, int32_t mode) { return StepShipAirGroup(shipPlace, mode, 1); }
int16_t PrevShipAirGroup(int16_t shipPlace, int32_t mode) { return StepShipAirGroup(shipPlace, mode, -1); }
