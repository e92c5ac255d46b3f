/*
 * Reviews what a headquarters aims at and may pick a new target from its objective list. A target
 * that is still new, or that has a task force bound for it, is left alone; otherwise weak friendly
 * bases are shored up and the jump-off base for an enemy target is checked. If nothing ends the
 * review there, the list is walked in order, sending convoys and reinforcements on the way, until
 * an entry settles the matter. All steps write to the same headquarters row, so a target set by
 * one entry can be replaced by a later one.
 */
#include "ai/planning/target_review.h"

#include <cstdint>

#include "ai/operations/air_group_upkeep.h"
#include "ai/operations/airlift_support.h"
#include "ai/operations/convoy_helpers.h"
#include "ai/operations/convoys.h"
#include "ai/operations/ground_strength_queries.h"
#include "ai/operations/objective_lists.h"
#include "ai/operations/reinforcement_pickups.h"
#include "ai/operations/supply_sums.h"
#include "ai/planning/invasion_staging.h"
#include "ai/planning/land_base_helpers.h"
#include "world/campaign_state.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

constexpr int32_t REPORT_LEVEL = 0;
// A target stands through the first days.
constexpr int16_t TARGET_SETTLE_TURN = 7;
constexpr int16_t FRONT_DEPTH = 7;
constexpr int16_t LATE_SHORING_TURN = 15;
// Counted from December 1941 as 0, this is June 1943 (January 1943 is 13), so the last month below
// it is May 1943.
constexpr int16_t LATE_SHORING_MONTH_INDEX = 18;
// The pause of the later war's quiet months: from 1943, before October.
constexpr int16_t PAUSE_AFTER_YEAR = 42;
constexpr int16_t PAUSE_BEFORE_MONTH = 10;
constexpr int16_t LOC_TYPE_NO_OBJECTIVE = LOC_TYPE_PRIMARY_AIRFIELD;
// An empty enemy base the enemy rules the air over by less than this (plus a draw) is
// not worth an operation.
constexpr int32_t EMPTY_BASE_DRAW = 1900;
constexpr int32_t EMPTY_BASE_AIR_MARGIN = 99;

bool IsOwn(int16_t location, int16_t hq) { return IsSameSide(location, hq) != SIDE_DIFFERENT; }

// Ids below 1 never count as enemy. IsOwn has no such guard, so callers test the id themselves
// where it matters.
bool IsEnemy(int16_t location, int16_t hq) {
  return location >= 1 && hq >= 1 && IsSameSide(location, hq) == SIDE_DIFFERENT;
}

// A friendly base whose airfield, support or supplies do not hold up.
bool IsWeakBase(int16_t base) {
  // Any one shortage is enough. With an airfield target of 4 and under 40 engineers, an airfield
  // of 6 is weak and 7 is not; with a target of 7 the limit of 9 applies before 7 + 3. Supplies
  // under way count as if already there.
  const Location& b = gLocations[base];
  const int64_t load = b.airfieldTarget;
  return (b.engineers < 40 && b.airfield < 9 && b.airfield < load + 3) || (b.airfield < 2 && load > 0) ||
         b.aviationSupportTotal < b.aviationSupportRequired || (b.aviationSupportTotal < 1 && b.airfield > 1) ||
         int64_t{SumSupplyEnRoute(base)} + b.supply < b.suppliesRequired;
}

// The task force must still be bound for the present target; one that has been sent elsewhere does
// not hold up the review.
bool IsOperationUnderWay(const Location& h) {
  const int16_t tf = h.operationTaskForce;
  return tf > 0 && IsLocationValid(tf) && gLocations[tf].destination == static_cast<int16_t>(h.target);
}

// The next objective is a friendly base whose airfield or support still lags.
bool IsNextTargetLagging(const Location& h, int16_t hq) {
  const int16_t next = h.landingTarget;
  if (next <= 0 || !IsLocationId(next) || !IsOwn(next, hq)) return false;
  const Location& n = gLocations[next];
  return n.rearDepth < FRONT_DEPTH && n.airfieldTarget > LocationOrNone(h.target).airfieldTarget &&
         n.airBalance > 0 &&
         (n.engineers < 40 || n.aviationSupportTotal < n.aviationSupportRequired ||
          (n.aviationSupportTotal < 1 && n.airfield > 1));
}

void TakeTarget(int16_t hq, int16_t e) {
  Location& h = gLocations[hq];
  // The references are cleared while the row still names the old target, and only on a real
  // change, so taking the same target again keeps them.
  if (e != static_cast<int16_t>(h.target)) ClearTargetReferences(hq);
  h.target = static_cast<uint16_t>(e);
}

void ShowObjectivesReport(int16_t hq) {
  if (gComputerSide != AI_PLAYS_BOTH) return;
  const Location& h = gLocations[hq];
  // The precision in the format matters: a name that fills its 20-character field has no
  // terminating zero.
  ShowEventMessage(static_cast<int16_t>(h.target), REPORT_LEVEL,
                   "%.20s Objectives: ~ target:  %.20s ~ expand base:  %.20s ~ supply base:  %.20s", h.name,
                   LocationOrNone(h.target).name, LocationOrNone(h.hqObjective).name,
                   LocationOrNone(h.hqPlanBase).name);
}

void ShowAttackReport(int16_t hq, int16_t next) {
  if (gComputerSide != AI_PLAYS_BOTH) return;
  const Location& h = gLocations[hq];
  ShowEventMessage(next, REPORT_LEVEL,
                   "%.20s Objectives: ~ target:  %.20s ~ expand base:  %.20s ~ supply base:  %.20s ~ stage "
                   "base:  %.20s",
                   h.name, LocationOrNone(h.target).name, LocationOrNone(h.hqObjective).name,
                   LocationOrNone(h.hqPlanBase).name, LocationOrNone(h.hqBase).name);
}

// Shores up a weak friendly target; true when the review ends there.
bool ShoreUpTarget(int16_t hq, int16_t target) {
  Location& h = gLocations[hq];
  PlanAirSupportForOperation(target, hq);
  h.landingTarget = 0;
  for (const int16_t busy : {h.hqPlanBase, h.hqBase}) {
    // FindNearestSuppliedFriendlyBase passes over bases with this flag set, so clearing it lets
    // shipping be drawn from them again.
    if (IsLocationId(busy)) gLocations[busy].hasOrderedDestination = 0;
  }
  h.hasOrderedDestination = 0;
  OrderMajorSupplyConvoy(hq, target);
  // The help is ordered in any case; the result only decides whether the review stops. It stops
  // after turn 15 and before June 1943, if the target's rear depth is less than that of the
  // headquarters' base.
  return gCampaignState.turn > LATE_SHORING_TURN &&
         gLocations[target].rearDepth < LocationOrNone(h.hqBase).rearDepth &&
         GetMonthIndex() < LATE_SHORING_MONTH_INDEX;
}

// The jump-off base of an enemy target that holds no ground units is reviewed; true
// when the target stands as it is.
bool ReviewEnemyTarget(int16_t hq, int16_t target) {
  Location& h = gLocations[hq];
  // A defended target ends the whole review, so the list is not walked and the target cannot be
  // replaced.
  if (SumEnemyGroundStrengthAt(target) > 0) return true;
  const int16_t jump = h.forwardAirBase;
  if (jump < 1) {
    SetInvasionJumpOffBase(hq);
    return false;
  }
  const int16_t tf = h.operationTaskForce;
  const bool boundForJump = tf >= 1 && IsLocationId(tf) && gLocations[tf].destination == jump;
  // The old choice is dropped only if the jump-off base is on another side, IsEnemyInHex finds
  // nothing there and the operation's task force is not heading for it.
  if (IsSameSide(jump, hq) == SIDE_DIFFERENT && !IsEnemyInHex(jump) && !boundForJump) {
    h.forwardAirBase = 0;
    SetInvasionJumpOffBase(hq);
  }
  return false;
}

bool IsPaused(int16_t hq, int16_t target) {
  const CampaignState& c = gCampaignState;
  // The month test applies to each year after 1942, so September 1944 can pause and October 1944
  // cannot. A valid enemy target is never paused.
  return int64_t{SumDoubledValueForKey(hq)} > SumHomeBaseLiftCapacity(hq) && c.year > PAUSE_AFTER_YEAR &&
         c.month < PAUSE_BEFORE_MONTH && (!IsLocationId(target) || IsOwn(target, hq));
}

// Done ends the whole review, not just the entry. Next moves on but keeps whatever the entry has
// already written or ordered.
enum class ScanResult { Next, Done };

ScanResult ReviewFriendlyEntry(int16_t hq, int16_t e) {
  Location& h = gLocations[hq];
  const Location& row = gLocations[e];
  // Enemy strength above a quarter of the defenders' (rounded toward zero) is danger.
  if (SumEnemyGroundStrengthAt(e) > OwnGroundStrengthBoundForHex(e) / 4 && h.operationTaskForce < 1) {
    // The endangered base becomes the target but the walk goes on, so a later entry can still take
    // its place. With 403 of own strength the quarter is 100: an enemy strength of 101 triggers
    // this, 100 does not.
    TakeTarget(hq, e);
    h.landingTarget = 0;
    OrderMajorSupplyConvoy(hq, e);
    OrderReinforcementFromBases(hq, e);
    return ScanResult::Next;
  }
  if (row.airfieldTarget > 1 && row.airfield > 1 &&
      int64_t{SumSupplyEnRoute(e)} + row.supply < row.suppliesRequired / 2) {
    // Short supplies under an enemy-ruled sky make the base the target and end the review;
    // otherwise a convoy is enough and the target stays. The half is rounded down: with 101
    // required, 49 is short and 50 is not.
    if (row.airBalance < 0) {
      TakeTarget(hq, e);
      h.landingTarget = 0;
      ShowObjectivesReport(hq);
      return ScanResult::Done;
    }
    OrderMajorSupplyConvoy(hq, e);
  }
  return ScanResult::Next;
}

ScanResult ReviewEnemyEntry(int16_t hq, int16_t e, int16_t next, int16_t lastFriendly) {
  Location& h = gLocations[hq];
  const Location& row = gLocations[e];
  if (int64_t{row.airfield} + row.airfieldTarget + row.garrisonValue <= 0) {
    const int32_t r = RollRandom(EMPTY_BASE_DRAW);
    // With a draw of 500, balances from -1 to -599 skip the base, while -600 goes on to be taken.
    // A balance of 0 or more is never skipped.
    if (row.airBalance < 0 && row.airBalance >= -EMPTY_BASE_AIR_MARGIN - r) return ScanResult::Next;
  }
  TakeTarget(hq, e);
  h.landingTarget = next;
  // Forgetting the task force also lets a later friendly entry pass the test for no operation in
  // ReviewFriendlyEntry.
  h.operationTaskForce = 0;
  if (lastFriendly > 0 && !CanLeaveFriendlyBase(hq, lastFriendly)) {
    // If the last friendly base before this entry cannot be left, the target falls back to it.
    // TakeTarget has already dealt with the references, so the field is written directly.
    h.target = static_cast<uint16_t>(lastFriendly);
    h.landingTarget = 0;
  }
  if (row.airfieldTarget < 1 && row.garrisonValue < 1 && row.airBalance < -EMPTY_BASE_AIR_MARGIN) {
    OrderReinforcementFromBases(hq, e);
    return ScanResult::Next;
  }
  // The target may be the friendly base just restored rather than this entry; in that case the
  // walk goes on to look for another.
  if (IsSameSide(static_cast<int16_t>(h.target), hq) != SIDE_DIFFERENT) return ScanResult::Next;
  ShowAttackReport(hq, next);
  return ScanResult::Done;
}

bool IsObjectiveBase(const Location& row) { return row.type != LOC_TYPE_NO_OBJECTIVE && row.capacity + row.port > 0; }

}  // namespace

void ReportHqObjectives(int16_t hq) {
  if (!IsHeadquartersId(hq)) return;
  Location& h = gLocations[hq];
  const int16_t target = static_cast<int16_t>(h.target);
  // A headquarters without a target is reviewed even in the first days.
  if (gCampaignState.turn < TARGET_SETTLE_TURN && target >= 1) return;
  if (IsOperationUnderWay(h)) return;

  // A friendly target of a type above a plain base skips the shoring up and the pause, and goes
  // straight to the list.
  const bool keptFriendly = IsOwn(target, hq) && LocationOrNone(target).type > LOC_TYPE_BASE;
  if (!keptFriendly) {
    const Location& t = LocationOrNone(target);
    if (target > 0 && IsOwn(target, hq) && t.rearDepth < FRONT_DEPTH && t.airBalance > 0 && IsWeakBase(target)) {
      if (ShoreUpTarget(hq, target)) return;
    } else if (IsNextTargetLagging(h, hq)) {
      // Read before the field is cleared below. The present target stays; only the help goes to
      // the next one.
      const int16_t next = h.landingTarget;
      PlanAirSupportForOperation(next, hq);
      h.landingTarget = 0;
      h.operationTaskForce = 0;
      OrderMajorSupplyConvoy(hq, next);
    }
    if (IsEnemy(target, hq) && ReviewEnemyTarget(hq, target)) return;
    if (IsPaused(hq, target)) return;
  }

  ScanBasesForLocalAttacks(hq);
  const int16_t number = h.hqPlan;
  const int32_t length = GetObjectiveListLength(number);
  int16_t lastFriendly = 0;
  // The walk begins at entry 1, so entry 0 is never considered as an objective.
  for (int32_t i = 1; i < length; ++i) {
    const int16_t e = GetObjectiveListEntry(number, i);
    if (e <= 0 || !IsLocationId(e)) continue;
    const Location& row = gLocations[e];
    if (!IsObjectiveBase(row)) continue;
    ScanResult result = ScanResult::Next;
    if (IsOwn(e, hq)) {
      // Set before the review of the entry, so an enemy entry is always weighed against the
      // closest friendly one ahead of it in the list.
      lastFriendly = e;
      result = ReviewFriendlyEntry(hq, e);
    } else {
      result = ReviewEnemyEntry(hq, e, GetObjectiveListEntry(number, i + 1), lastFriendly);
    }
    if (result == ScanResult::Done) return;
  }
}
