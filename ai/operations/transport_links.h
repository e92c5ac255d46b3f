#pragma once
#include <cstdint>
#include <span>
#include <vector>

// Links between ground units and the transports that carry or fetch them.

// The units that Troop Transport air groups are ordered to lift, listed on the first
// question, for a pass that asks about many units while no air group's mission or
// mission target changes. With the index checks on every answer is compared with a
// scan of the air groups.
class TroopLiftList {
 public:
  TroopLiftList() = default;
  TroopLiftList(const TroopLiftList&) = delete;
  TroopLiftList& operator=(const TroopLiftList&) = delete;
  // True when an air group is lifting the unit.
  bool Lifts(int16_t unit);

 private:
  bool listed_ = false;
  std::vector<int16_t> units_;  // ascending
};

// True when the unit is already bound to a transport (a task force that carries or
// loads it, or an air group lifting it); stale links are cleared on the way.
bool IsGroundUnitCommitted(int16_t unit);
// The same, with the air groups' lifts read from the list.
bool IsGroundUnitCommitted(int16_t unit, TroopLiftList& lifts);
// The task forces (rows 7000-8999) by the location their load order names
// (Location.carrier), listed on the first question, for a pass that asks about many
// locations while no task force is given a new load order; a load order cleared since
// needs nothing, as each task force listed is tested again. With the index checks on
// every answer is compared with a scan of the task forces.
class TaskForceLoadList {
 public:
  TaskForceLoadList() = default;
  TaskForceLoadList(const TaskForceLoadList&) = delete;
  TaskForceLoadList& operator=(const TaskForceLoadList&) = delete;
  // The task forces whose load order named the location at the listing, ascending.
  std::span<const int16_t> LoadingFor(int16_t location);

 private:
  bool listed_ = false;
  std::vector<int32_t> keys_;     // carrier << 16 | task force, ascending
  std::vector<int16_t> answer_;
};

// The task force, or 9000 + the air group, assigned to pick the location up; 0 none.
int16_t FindUnitPickup(int16_t location);
// The same, with the task forces' load orders and the air groups' lifts read from the
// lists.
int16_t FindUnitPickup(int16_t location, TaskForceLoadList& loads, TroopLiftList& lifts);
// The first task force of the location's side that carries it; 0 none.
int16_t FindTaskForceCarrying(int16_t location);
// The first task force of the location's side sent to fetch it (its pick-up order
// names the location); 0 when none, and at once for a unit piece already aboard a ship.
// An air group is asked for as 9000 + its id.
int16_t FindTaskForceFetching(int16_t location);
// The first ground unit of the location's side that waits at its base for a Troop
// Transport air group ordered to lift it to the location; 0 when none.
int16_t FindPendingAirliftUnit(int16_t location);
// True when a ship of the task force carries a unit whose target is the task force's
// final destination.
bool CarriesUnitForFinalDestination(int16_t taskForce);
