/*
 * Plans one headquarters' landing: it chooses target and bases, earmarks ground units, weighs
 * their strength against the defence, then forms, loads and sends a task force with its cover.
 * PlanInvasion fills one Invasion record and calls RunPass in a loop; an earmarked pass goes
 * through CommitToLanding, FormLandingForce and LaunchInvasion. When a pass fails, the pick-up
 * falls back from the supply base to the stage base, and then the target to the jump-off base.
 * Results travel through the location rows, such as operationHq on units and troopCapacity on the
 * headquarters, and through formation globals that are set just before a force is formed.
 */
#include "ai/planning/invasion_planning.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "ai/operations/air_group_upkeep.h"
#include "ai/operations/carrier_cover.h"
#include "ai/operations/combat_task_force_orders.h"
#include "ai/operations/convoy_helpers.h"
#include "ai/operations/convoys.h"
#include "ai/operations/ground_strength_queries.h"
#include "ai/operations/minelaying.h"
#include "ai/operations/mission_task_forces.h"
#include "ai/operations/ship_relocation.h"
#include "ai/operations/task_force_disbanding.h"
#include "ai/operations/task_force_formation.h"
#include "ai/planning/base_defence.h"
#include "ai/planning/enemy_ground_units.h"
#include "ai/planning/invasion_forces.h"
#include "ai/planning/invasion_preparation.h"
#include "ai/planning/land_base_helpers.h"
#include "ai/planning/planning_services.h"
#include "turn/troop_loading.h"
#include "world/campaign_state.h"
#include "world/cargo_capacity.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/headquarters.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/task_force_load_marks.h"
#include "world/task_force_missions.h"
#include "world/task_force_services.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

constexpr int16_t FORM_FAST_TRANSPORT = 4;
constexpr int16_t FORM_TRANSPORT = 5;
constexpr int16_t FORM_AMPHIBIOUS = 15;
constexpr int16_t UNIT_TYPE_MARKERS = 30;  // unit types 1-29
// Flat strength credited for a headquarters unit in place of its own assault value.
constexpr int16_t HQ_UNIT_STRENGTH = 20;
// Units of these command locations are never earmarked for a landing.
constexpr std::array<int16_t, 10> HELD_BACK_HQS = {100, 110, 130, 134, 107, 108, 2, 7, 6, 3};
constexpr int32_t TRACE_INVASION_EMBARKED = 32105;
constexpr int32_t TRACE_INVASION_CONVOY = 32106;

bool Announce() { return gComputerSide == AI_PLAYS_BOTH; }

// The endurance asked for is 65 per unit of route length, so a route of 10 asks for 650.
int16_t RouteEndurance(int16_t from, int16_t to) { return static_cast<int16_t>(LocationRouteLength(from, to) * 65); }

// The working values of one call, carried between its passes.
struct Invasion {
  int16_t hq = 0;
  int16_t home = 0;
  int16_t supply = 0;
  int16_t stage = 0;
  int16_t jumpOff = 0;
  // Starts as the headquarters' target and may be replaced by jumpOff when nothing can be
  // launched; h.target keeps the original.
  int16_t target = 0;
  // Second landing place. It equals target when the headquarters names none, and becomes 0 when it
  // is too well defended or the target is friendly.
  int16_t next = 0;
  // Base where units are earmarked and the force is formed: the supply base first (0 if there is
  // none), then the stage base.
  int16_t pickup = 0;
  CarrierBalance carriers;
  // Defence to be beaten; CommitToLanding wants four times this strength unless the side already
  // has a unit at the target.
  int32_t need = 0;
  int32_t threat = 0;
  int32_t secNeed = 0;
  // Assault strength assigned to the second landing place, filled up to 4 * secNeed and kept apart
  // from the headquarters' troopCapacity.
  int32_t secSum = 0;
  // Strength credited before any unit is earmarked; the landing is dropped unless the final total
  // exceeds it.
  int32_t base = 0;
  uint32_t lift = 0;
  // First infantry unit taken. A pass ends as Earmarked only when this is set, so support units
  // alone do not start a landing.
  int16_t first = 0;
  int16_t support = 0;
  int16_t count = 0;
  bool hqNear = false;
  std::array<bool, UNIT_TYPE_MARKERS> taken{};
};

// Enemy and Friendly are worked out afresh from v.target on each call, so their answers can change
// once the target falls back to the jump-off base.
bool Enemy(const Invasion& v) { return IsHostileTo(v.target, v.hq); }
bool Friendly(const Invasion& v) { return IsOnSideOf(v.target, v.hq); }
int32_t Turn() { return gCampaignState.turn; }

// Refused ends the whole plan, Earmarked goes on to the landing, NextBase moves the pick-up to the
// stage base, and JumpOffFirst tries the jump-off base as target.
enum class PassEnd { Refused, Earmarked, NextBase, JumpOffFirst };

// A target the unit may be drawn from: this one, none, or one of its own side.
bool IsFreeForTarget(const Location& u, const Invasion& v) {
  const int32_t aim = u.target;
  if (aim == v.target || aim < 1) return true;
  // A unit aimed at a place its own side holds may be drawn off; one aimed at a different place
  // the side does not hold keeps its task.
  return IsLocationId(aim) && gLocations[aim].side == gLocations[v.hq].side;
}

bool FitsLift(const Invasion& v, int32_t cost) {
  // The comparison is strict: with a lift of 900 and a port capacity of 1000, a unit costing 100
  // is refused and one costing 99 fits.
  return v.lift + static_cast<uint32_t>(cost) < static_cast<uint32_t>(gLocations[v.pickup].cargoCapacity);
}

// The first earmarking rule that fits the unit; true when it was taken.
bool TryEarmark(int16_t id, Invasion& v) {
  Location& u = gLocations[id];
  Location& h = gLocations[v.hq];
  const Location& t = gLocations[v.target];
  const int32_t cost = CalcUnitLoadCost(id);
  // On a unit row, carrier holds the task force it is to sail with, as LaunchInvasion sets it, so
  // a unit already embarked is not taken twice.
  const bool free = u.assignedBase < 1 && u.carrier < 1;
  // The operationHq mark set here is what LaunchInvasion later looks for when it boards units. The
  // minimum capacity holds just the latest unit's cost until FormLandingForce replaces it with the
  // whole lift.
  const auto take = [&] {
    v.lift += static_cast<uint32_t>(cost);
    gFormationMinCapacity = cost;
    u.operationHq = v.hq;
    u.target = static_cast<uint16_t>(v.target);
  };
  // Infantry is taken without a lift check until either strength goal is met: a need of 60 with no
  // threat fills troopCapacity up to 240. Experience must exceed 54, except that the second unit
  // of a pass may be greener when v.next is above 217.
  if (u.type == LOC_TYPE_INFANTRY && free &&
      (h.troopCapacity < 4 * (v.need + v.threat) || v.secSum < 4 * v.secNeed) &&
      (u.experience > 54 || (v.count == 1 && v.next > 217))) {
    take();
    // The first infantry unit of a pass counts toward the main target; later ones go to the second
    // place until its goal is filled. A defence of 20 there gives secNeed 21 and a goal of 84.
    if (v.secSum < 4 * v.secNeed && v.count > 0) {
      u.landingTarget = v.next;
      v.secSum += u.assault;
    } else {
      h.troopCapacity += u.assault;
    }
    ++v.count;
    if (v.first < 1) v.first = id;
    return true;
  }
  // One armoured unit per pass, and only for a target whose airfield and airfieldTarget add up to
  // at least 2.
  if (u.type == LOC_TYPE_ARMORED && free && int32_t{t.airfield} + t.airfieldTarget > 1 && !v.taken[LOC_TYPE_ARMORED] &&
      FitsLift(v, cost)) {
    take();
    v.taken[LOC_TYPE_ARMORED] = true;
    h.troopCapacity += u.assault;
    return true;
  }
  // Units with a capacity of 1 to 19 have no limit on their number beyond the lift. Those of 100
  // to 119 are taken only while hqNear is false, and the first one sets it.
  if (u.type == LOC_TYPE_HQ && u.carrier < 1 && FitsLift(v, cost)) {
    if (u.capacity > 0 && u.capacity < 20) {
      take();
      h.troopCapacity += HQ_UNIT_STRENGTH;
      return true;
    }
    if (u.capacity > 99 && u.capacity < 120 && !v.hqNear) {
      take();
      h.troopCapacity += HQ_UNIT_STRENGTH;
      v.hqNear = true;
      return true;
    }
  }
  // One unit of each remaining type per pass; the type limits also keep the index inside the taken
  // array. Engineers go even when the lift is full. These units add to the lift but not to the
  // strength.
  if (id > FIRST_UNIT_ID && u.type != LOC_TYPE_INFANTRY && u.type != LOC_TYPE_ARMORED && free && u.type > 1 &&
      u.type < UNIT_TYPE_MARKERS && !v.taken[u.type] && u.aviationSupport < 1 &&
      (FitsLift(v, cost) || u.type == LOC_TYPE_ENGINEER)) {
    take();
    v.taken[u.type] = true;
    return true;
  }
  // One large aviation support unit per call, accepted beyond the lift when the target has an
  // airfield. Units with a support value of 1 to 19 fit neither this rule nor the one before.
  if (id > FIRST_UNIT_ID && u.aviationSupport > 19 && free && v.support < 1 && (FitsLift(v, cost) || t.airfield > 0)) {
    take();
    v.support = id;
    return true;
  }
  return false;
}

void EarmarkUnits(Invasion& v) {
  const bool heldBack = std::find(HELD_BACK_HQS.begin(), HELD_BACK_HQS.end(), v.hq) != HELD_BACK_HQS.end();
  for (int16_t id = FIRST_HQ_ID; id < FIRST_TF_ID; ++id) {
    // Base rows lie between the headquarters rows and the unit rows, and the scan jumps over them.
    if (id == FIRST_BASE_ID) id = FIRST_UNIT_ID;
    Location& u = gLocations[id];
    // Cleared before the filters, so marks left by an earlier pass or by another headquarters
    // cannot put a unit aboard this landing. This happens even for the held-back headquarters,
    // which then take nothing.
    u.operationHq = 0;
    if (!IsInActiveModule(u.controlTag)) continue;
    if (heldBack || v.pickup < 1 || u.hq != v.hq || !IsSameHex(id, v.pickup) || !IsFreeForTarget(u, v)) continue;
    TryEarmark(id, v);
  }
}

// A quick troop move: by fast transport, or one time in three by the major convoy.
void OrderQuickMove(const Invasion& v) {
  if (RollRandom(99) >= 67) {
    SendMajorAmphibConvoy(v.hq, v.stage, v.target);
  } else {
    OrderFastTransportTroopMove(v.hq, v.stage, v.target);
  }
}

// One pass over the pick-up base: the strength wanted, the air check, the quick moves
// and the earmarking.
PassEnd RunPass(Invasion& v) {
  Location& h = gLocations[v.hq];
  Location& t = gLocations[v.target];
  // The one-per-type limits start anew, because each pass may draw on a different base or aim at a
  // different target.
  v.taken.fill(false);
  v.hqNear = IsTargetInHqRadius(v.hq, v.target);
  ClearLinksToBase(v.hq);

  // A garrison value of 60 and a defence of 40 give 100 / 2 + 10 = 60; an empty, undefended place
  // still gives 10.
  v.need = (t.garrisonValue + EstimateDefenceAtBase(v.target)) / 2 + 10;
  v.threat = 0;
  v.secNeed = 0;
  v.secSum = 0;
  if (v.need > 10 && Friendly(v)) {
    v.need = 1;
    v.threat = EstimateEnemyThreatToBase(v.target);
    if (v.threat > t.garrisonValue / 2) FindMainEnemyUnitAt(v.target, v.hq);
  }
  // The second place's defence is added to the need. When next is the target itself, its defence
  // therefore counts again: a need of 60 with a defence of 40 becomes 100, and secNeed 41. At a
  // defence of 100 or more the second landing is given up.
  if (v.next >= FIRST_BASE_ID && IsLocationId(v.next)) {
    const int32_t defence = EstimateDefenceAtBase(v.next);
    if (defence < 100) {
      v.need += defence;
      v.secNeed = defence + 1;
    } else {
      v.next = 0;
      h.landingTarget = 0;
    }
  }

  const CarrierBalance& c = v.carriers;
  if (Enemy(v)) {
    // An enemy place's airBalance counts on the enemy's side: with a balance of 20 and 30 enemy
    // carrier strength, 40 friendly is too little. Before turn 10 the landing goes ahead
    // regardless.
    if (IsUnderEnemyAirThreat(v.target, v.hq) && c.friendly < int32_t{t.airBalance} + c.enemy && Turn() > 9) {
      return PassEnd::Refused;
    }
  } else {
    // For other targets the decision is a roll whose range grows with enemy carrier strength. The
    // die is drawn before the turn is tested, so it is used up in the early turns too.
    const uint32_t r = static_cast<uint32_t>(RollRandom(c.enemy + 2));
    if (r > static_cast<uint32_t>(c.friendly + t.airBalance) && Turn() > 9) return PassEnd::Refused;
  }

  Location& a = gLocations[v.stage];
  if (Friendly(v)) {
    v.base = 1;
    v.secNeed = 0;
    v.next = 0;
    // Replaces the need worked out above, while threat is kept: a threat of 6 lets infantry gather
    // up to 4 * (9 + 6) = 60, though the landing itself asks for 36.
    v.need = 9;
    if (t.garrisonValue < 300 && Turn() % 3 == 1 && c.friendly > int32_t{t.airBalance} + c.enemy) {
      OrderQuickMove(v);
      a.hasOrderedDestination = 1;
      // The quick move takes the place of a landing, so Refused here means that nothing more is
      // planned in this call.
      return PassEnd::Refused;
    }
  } else if (t.garrisonValue < 10 && Turn() % 3 != 1 && c.friendly > int32_t{t.airBalance} + c.enemy) {
    // The barges do not end the pass; a landing force is still earmarked below.
    OrderBargeMovesToward(v.hq, v.jumpOff, v.stage, v.target);
  } else {
    // Friendly strength near the target counts toward the goal: with a need of 60 and 100 already
    // there, infantry worth 140 more is sought.
    v.base = SumFriendlyAssaultStrengthNear(v.hq, v.target);
    // A place the side already fights on is reinforced rather than invaded.
    if (HasSideGroundUnitAtLocation(v.hq, v.target) && Turn() % 3 == 1 && c.friendly > c.enemy - t.airBalance) {
      OrderQuickMove(v);
      OrderBargeMovesToward(v.hq, v.jumpOff, v.stage, v.target);
      a.hasOrderedDestination = 1;
      return PassEnd::Refused;
    }
  }

  // Both must be reset before earmarking: troopCapacity is the running total that TryEarmark
  // checks, and a count of 0 sends the first infantry unit to the main target.
  h.troopCapacity = v.base;
  v.count = 0;
  EarmarkUnits(v);
  if (v.first >= 1) return PassEnd::Earmarked;
  // The stage base is the last pick-up, so finding no infantry there ends the plan; the supply
  // base still has the stage base to fall back on.
  if (v.pickup == v.stage) return PassEnd::Refused;
  if (v.target == v.stage) return PassEnd::JumpOffFirst;
  return PassEnd::NextBase;
}

// Whether the gathered strength carries the landing; cuts the lift to the port where
// the plan allows and reports it.
bool CommitToLanding(Invasion& v) {
  Location& h = gLocations[v.hq];
  const Location& t = gLocations[v.target];
  const Location& p = gLocations[v.pickup];
  DisbandIdleTaskForcesAtBase(v.hq, v.stage);
  DisbandIdleTaskForcesAtBase(v.hq, v.pickup);
  // Air that favours the landing adds to a force already above the need: a strength of 250 with a
  // balance of -30 becomes 280.
  if (h.troopCapacity > v.need && Enemy(v) && t.airBalance < 0) h.troopCapacity -= t.airBalance;
  const bool landed = HasSideGroundUnitAtLocation(v.hq, v.target);
  // Four to one is required for a first landing: a need of 60 refuses 239 and accepts 240. A side
  // already ashore is spared this test but must still bring something beyond v.base.
  if (h.troopCapacity < 4 * v.need && !landed) return false;
  if (h.troopCapacity <= v.base) return false;

  const uint32_t capacity = static_cast<uint32_t>(p.cargoCapacity);
  // With a port capacity of 10000, a lift above 9000 counts as too much for the port.
  const bool overPort = v.lift > 0.9 * capacity;
  if (Announce() && Enemy(v)) {
    // The figure reported is the lift before any cut, since IsLiftCappedCase is asked afterwards.
    ShowEventMessage(v.target, 0, "%.20s requires ~ %d transport capacity ~ to invade %.20s ~ from %.20s (%d)", h.name,
                     static_cast<int32_t>(v.lift), t.name, p.name, p.cargoCapacity);
    if (v.next > 0 && IsHostileTo(v.next, v.hq)) {
      ShowEventMessage(v.next, 0, "secondary invasion target is %.20s", gLocations[v.next].name);
    }
  } else if (overPort && v.target == v.jumpOff && capacity > 9999 && landed) {
    v.lift = CapLiftToPort(v.lift, capacity);
    if (Announce()) {
      ShowEventMessage(v.target, 0, "%.20s requires ~ %d transport capacity ~ to reinforce %.20s ~ from %.20s (%d)",
                       h.name, static_cast<int32_t>(v.lift), t.name, p.name, p.cargoCapacity);
    }
  }
  // A lift of 12000 from a port of 10000 is cut to 9000, so that a landing force can be formed
  // there at all in the cases allowed.
  if (IsLiftCappedCase(v.hq, v.target, capacity, landed)) v.lift = CapLiftToPort(v.lift, capacity);
  return true;
}

// Forms the landing force at the pick-up base: a fast transport where the side already
// fights or for a friendly place, else an amphibious force, else (for a weakly held
// place, the jump-off base or a place of the headquarters' own side) a transport force.
int16_t FormLandingForce(const Invasion& v) {
  Location& h = gLocations[v.hq];
  Location& p = gLocations[v.pickup];
  const Location& t = gLocations[v.target];
  // Capacity and endurance must be set before the FormTaskForceAt calls, replacing the single-unit
  // cost left by earmarking.
  gFormationMinCapacity = static_cast<int32_t>(v.lift);
  gFormationMinEndurance = RouteEndurance(v.pickup, v.target);
  // Records the largest lift wanted at the stage base during this call; PlanInvasion starts it at
  // 0.
  if (v.pickup == v.stage && static_cast<uint32_t>(h.supplyCapacity) < v.lift) {
    h.supplyCapacity = static_cast<int32_t>(v.lift);
  }
  if (v.pickup != v.home) DisbandIdleTaskForcesAtBase(v.hq, v.pickup);
  // Ample shipping means more capacity than the lift, or over 100 times the garrison value: a
  // garrison of 50 needs more than 5000. The product is taken in 64 bits so that it cannot
  // overflow.
  if (static_cast<uint32_t>(p.cargoCapacity) > v.lift || int64_t{p.cargoCapacity} > 100 * int64_t{t.garrisonValue}) {
    gIdleShipFormationMode = 1;
  }
  p.hasOrderedDestination = 0;
  int16_t tf = 0;
  if (Friendly(v) || HasSideGroundUnitAtLocation(v.hq, v.target)) tf = FormTaskForceAt(FORM_FAST_TRANSPORT, v.pickup);
  if (tf == 0) tf = FormTaskForceAt(FORM_AMPHIBIOUS, v.pickup);
  // The transport fallback is also open to a place held by the headquarters' own side.
  if (tf == 0 && (v.target == v.jumpOff || t.garrisonValue < 60 || t.side == h.side)) {
    tf = FormTaskForceAt(FORM_TRANSPORT, v.pickup);
  }
  // Reset after the last attempt, so that formations elsewhere do not inherit the mode.
  gIdleShipFormationMode = 0;
  return tf;
}

// The invasion task force sails with its cover; false when the air over the target
// forbids it.
bool LaunchInvasion(Invasion& v, int16_t tf) {
  Location& h = gLocations[v.hq];
  const Location& t = gLocations[v.target];
  Location& force = gLocations[tf];
  // Fast transports sail without planned carrier cover and skip the air test. Other forces without
  // cover are held back when the balance favours the enemy, which is positive over an enemy place
  // and negative over a friendly one.
  if (force.mission != TF_MISSION_FAST_TRANSPORT && PlanCarrierCover(v.hq, v.target) == 0) {
    if ((Enemy(v) && t.airBalance > 0) || (Friendly(v) && t.airBalance < 0)) return false;
  }
  if (Announce() && Enemy(v)) ShowEventMessage(v.target, 0, "%.20s is ready to INVADE %.20s", h.name, t.name);
  // Must be set before the escorts below, which follow this force; a later PlanInvasion call also
  // reads it to see that an operation was under way.
  h.operationTaskForce = tf;
  AssignCombatCover(v.hq, tf);
  force.disbandBase = v.pickup;
  force.target = static_cast<uint16_t>(v.target);
  force.landingTarget = v.next;
  force.orderedDestination = v.target;
  force.aiAssignment = v.hq;
  force.hq = v.hq;
  force.computerControl = 1;
  force.destination = v.target;
  if (force.mission != TF_MISSION_FAST_TRANSPORT) SendMinesweepers(tf);
  force.destX = 0;
  force.destY = 0;
  force.retirement = 1;

  for (int16_t id = FIRST_UNIT_ID; id < FIRST_TF_ID; ++id) {
    Location& u = gLocations[id];
    // The checks are repeated because earmarking marked units without embarking them; units
    // claimed elsewhere or no longer in the pick-up hex stay ashore.
    if (u.operationHq == v.hq && u.assignedBase < 1 && u.carrier < 1 && IsSameHex(id, v.pickup) &&
        FindTopHeadquarters(id) == v.hq) {
      u.carrier = tf;
    }
  }
  gSelectedTaskForce = tf;
  StoreTaskForceLoadOrder(tf);
  // On a task force row carrier is read as a unit to load, and is accepted only when it is a valid
  // id below the task force range.
  const int16_t unit = IsLocationId(force.carrier) && force.carrier < FIRST_TF_ID ? force.carrier : 0;
  if (unit > 0) {
    if (Announce() && Enemy(v)) {
      ShowEventMessage(unit, 0, "%.20s %s ~ will move by SEA ~ to INVADE %.20s", gLocations[unit].name,
                       UnitTypeNameOf(unit), t.name);
    }
    LoadUnitOnTaskForce(tf, unit);
  }
  SetTraceCode(TRACE_INVASION_EMBARKED);
  // Cleared so that a task force id found here after the next formation belongs to the escort and
  // not to the landing force.
  gSelectedTaskForce = 0;

  // A strongly held main target gets a major convoy as well; a landing diverted to the jump-off
  // base does not.
  if (h.target == v.target && Enemy(v) && t.garrisonValue > 300) {
    SendMajorAmphibConvoy(v.hq, v.pickup, v.target);
    SetTraceCode(TRACE_INVASION_CONVOY);
  }

  // Cover is planned for the headquarters' own target, which differs from v.target after a
  // fall-back to the jump-off base.
  const int16_t objective = IsLocationId(h.target) ? static_cast<int16_t>(h.target) : 0;
  gCoverTarget = objective;
  // A garrison value and defence totalling 30 are enough for this, since 30 / 2 + 10 = 25.
  if (objective > 0 && v.need >= 25 && (IsHostileTo(objective, v.hq) || IsEnemyInHex(objective))) {
    const int16_t operation = h.operationTaskForce;
    // If the landing force is bound for the objective, the escort follows it; otherwise a
    // bombardment force is formed and follows its own moveGroup.
    const bool bound = IsBoundFor(operation, objective);
    if (bound) {
      FormCombatTaskForceForOperation(v.hq, operation, objective, v.stage, v.pickup);
    } else {
      FormBombardmentTaskForce(v.hq, v.home, v.pickup);
    }
    const int16_t escort = gSelectedTaskForce;
    if (IsTaskForceId(escort)) {
      SendInvasionEscort(escort, objective, v.stage, bound ? operation : gLocations[escort].moveGroup, false);
    }
    gSelectedTaskForce = 0;
  }
  const int16_t surface = FormSurfaceCombatTaskForce(v.hq, v.pickup, v.home);
  // Cleared once the last formation is done, because a cover target left set would steer later
  // formations.
  gCoverTarget = 0;
  SendInvasionEscort(surface, objective, v.stage, h.operationTaskForce, true);
  gSelectedTaskForce = 0;
  return true;
}

// No landing force could be had: the amphibious shipping gathers at the stage base.
void StageShipping(const Invasion& v, int16_t tf) {
  Location& force = gLocations[tf];
  // The shipping sails without a unit; the stage base becomes its home and disbanding place, so a
  // later landing can form from there.
  force.carrier = 0;
  force.homeBase = v.stage;
  force.disbandBase = v.stage;
  force.aiAssignment = v.stage;
  force.hq = v.hq;
  force.destination = v.stage;
  SendMinesweepers(tf);
  SetLocationDestination(tf, v.stage);
  force.computerControl = 1;
  if (Announce()) {
    ShowEventMessage(tf, 0, "TF %d STAGING to %.20s", tf % FIRST_TF_ID, gLocations[v.stage].name);
  }
  gSelectedTaskForce = tf;
}

// When the pick-up is the stage base and nothing formed there: shipping is drawn to it
// and an amphibious force formed at the home (or supply) base sails there; the force
// formed, or 0.
int16_t GatherShippingAtStage(const Invasion& v) {
  Location& h = gLocations[v.hq];
  if (Enemy(v)) gLocations[v.stage].hasOrderedDestination = 1;
  OrderMajorSupplyConvoy(v.hq, v.stage);
  TransferInvasionShips(v.hq);
  // While this is set, the rare roll in PlanInvasion that abandons a plan with an operation under
  // way has no effect.
  h.hasOrderedDestination = 1;
  int16_t from = v.home;
  // About half the time the supply base provides the ships instead of home, unless it is the stage
  // base itself.
  if (v.stage != v.supply && RollRandom(100) < 50) from = v.supply;
  FormAswTaskForce(v.hq, from, v.stage);
  DisbandIdleTaskForcesAtBase(v.hq, from);
  // The endurance now covers only the leg to the stage base; the minimum capacity is still the
  // lift set by FormLandingForce.
  gFormationMinEndurance = RouteEndurance(from, v.stage);
  return FormTaskForceAt(FORM_AMPHIBIOUS, from);
}

}  // namespace

// Returns true only when a landing force has sailed. False also covers calls that did something
// else, such as a quick move, staging shipping or support at sea.
bool PlanInvasion(int16_t hq) {
  if (!IsLocationId(hq)) return false;
  Location& h = gLocations[hq];
  Invasion v;
  v.hq = hq;
  h.supplyCapacity = 0;
  v.target = IsLocationId(h.target) ? static_cast<int16_t>(h.target) : 0;
  v.next = h.landingTarget;
  // Without a separate second place the stored one is cleared, while v.next stands in as the
  // target itself for the working of the need.
  if (v.next == v.target || v.next < 1) {
    h.landingTarget = 0;
    v.next = v.target;
  }
  // With no target every later step would weigh and sail for row 0: nothing to plan.
  if (v.target < 1) return false;
  v.jumpOff = h.forwardAirBase;
  v.supply = h.hqPlanBase;
  v.home = GetHomeBase(hq);
  // A base target of a type above 1 is not attempted without a jump-off base.
  if (gLocations[v.target].type > 1 && v.target >= FIRST_BASE_ID && v.jumpOff < 1) return false;

  v.stage = h.hqBase;
  // A stage base that is unset, invalid or lost to the other side is replaced, and the choice is
  // stored for later calls.
  if (v.stage < 1 || !IsLocationId(v.stage) || gLocations[v.stage].side != h.side) {
    v.stage = ChooseStageBase(hq, v.target);
    h.hqBase = v.stage;
    if (!IsLocationId(v.stage)) return false;
  }
  gLocations[v.stage].target = static_cast<uint16_t>(v.target);

  if (h.operationTaskForce != 0) {
    const int32_t r = RollRandom(100);
    // From turn 16 on, a roll of 99 abandons the plan when an operation was already recorded and
    // no gathering of ships is flagged.
    if (r == 99 && Turn() > 15 && h.hasOrderedDestination == 0) return false;
  }
  // A friendly place with a garrison value of 400 or more and no enemy in its hex needs no
  // reinforcement.
  if (Friendly(v) && gLocations[v.target].garrisonValue > 399 && !IsEnemyInHex(v.target)) return false;

  if (IsLocationId(v.supply)) gLocations[v.supply].hasOrderedDestination = 0;
  gLocations[v.stage].hasOrderedDestination = 0;
  if (gLocations[v.target].garrisonValue > 299 && Enemy(v)) TallyInvasionLoadAtStage(hq, v.target);

  gCoverTarget = 0;
  // Idle and earlier operation forces are dissolved before the carrier and bombardment forces are
  // formed, and these are formed before the carriers are weighed.
  DisbandIdleTaskForcesAtBase(hq, v.home);
  DisbandTaskForcesForOperation(hq, v.supply);
  FormCarrierTaskForce(hq, v.home, v.supply);
  FormEscortCarrierTaskForce(hq, v.home, v.supply);
  FormBombardmentTaskForce(hq, v.home, v.supply);
  gSelectedTaskForce = 0;

  v.carriers = WeighCarriersForInvasion(hq, v.target);
  // A headquarters without a supply base still spends its first pass there: it finds
  // no units, and the pass's air check and dice come before the stage base's.
  v.pickup = IsLocationId(v.supply) ? v.supply : 0;

  // Each pass ends in a landing, a refusal or a fall-back; every fall-back narrows the
  // plan (pick-up to the stage base, target to the jump-off base), so few passes run.
  for (;;) {
    // At most three passes run: supply base to target, stage base to target, then stage base to
    // jump-off base, because pick-up and target can each change once.
    PassEnd end = RunPass(v);
    if (end == PassEnd::Refused) return false;
    if (end == PassEnd::Earmarked) {
      if (!CommitToLanding(v)) return false;
      const int16_t tf = FormLandingForce(v);
      // The result is final: a landing held back by the air situation does not try another base.
      if (tf > 0) return LaunchInvasion(v, tf);
      if (v.pickup != v.stage) {
        end = v.target == v.stage ? PassEnd::JumpOffFirst : PassEnd::NextBase;
      } else {
        const int16_t staged = GatherShippingAtStage(v);
        if (staged > 0) {
          StageShipping(v, staged);
          // Support goes to the headquarters' own target, even when this pass was aimed at the
          // jump-off base.
          SupportInvasionAtSea(hq, static_cast<int16_t>(h.target));
          return false;
        }
        end = PassEnd::JumpOffFirst;
      }
    }
    if (end == PassEnd::NextBase) {
      if (v.pickup > 0) gLocations[v.pickup].hasOrderedDestination = 0;
      v.pickup = v.stage;
      continue;
    }
    // The jump-off base is tried once, and only while the side has no ground unit at the target;
    // otherwise the plan ends with support at sea.
    if (v.jumpOff > 0 && v.target != v.jumpOff && v.target != v.stage && IsLocationId(v.jumpOff) &&
        !HasSideGroundUnitAtLocation(hq, v.target)) {
      v.target = v.jumpOff;
      continue;
    }
    SupportInvasionAtSea(hq, static_cast<int16_t>(h.target));
    return false;
  }
}
