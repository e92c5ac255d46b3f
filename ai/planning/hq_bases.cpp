/*
 * Picks the bases a headquarters works from by walking its objective list and testing each entry
 * for side, distance, supply and rear depth. The results live in fields of the headquarters' own
 * location row, so each step reads what earlier steps wrote there. In most searches a later
 * qualifying entry replaces an earlier one, which makes list order part of the decision; only the
 * jump-off search compares scores. Moving the stage base also sets off convoys, ship relocation
 * and reinforcement.
 */
#include "ai/planning/hq_bases.h"

#include <algorithm>

#include "ai/operations/air_group_upkeep.h"
#include "ai/operations/convoy_helpers.h"
#include "ai/operations/convoys.h"
#include "ai/operations/objective_lists.h"
#include "ai/operations/objective_reinforcement.h"
#include "ai/operations/reinforcement_pickups.h"
#include "ai/operations/supply_sums.h"
#include "ai/planning/base_development.h"
#include "ai/planning/hq_naval_steps.h"
#include "ai/planning/invasion_staging.h"
#include "ai/planning/planning_services.h"
#include "ai/planning/target_review.h"
#include "world/flood_fills.h"
#include "world/game_sides.h"
#include "world/ground_strength.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/task_force_services.h"
#include "world/world_queries.h"

namespace {

constexpr int32_t REPORT_LEVEL = 9;
constexpr int32_t BASE_MOVE_LEVEL = 0;
// A hex the movement fill from the target reaches with more than this counts as reached.
constexpr int16_t JUMP_OFF_REACH = 49;

// The bases' moves are told only while the computer plays both sides.
bool Announce() { return gComputerSide == AI_PLAYS_BOTH; }

bool IsBusy(int16_t location) { return LocationOrNone(location).hasOrderedDestination != 0; }

// Theatres without invasions: the two far theatres of each side.
bool MountsNoInvasions(int16_t hqNumber) {
  return hqNumber == 6 || hqNumber == 7 || hqNumber == 13 || hqNumber == 14;
}

// Calls the visitor with every live entry of the headquarters' objective list from
// `first` to the end of the part its plan stage opens.
template <typename Visit>
void ForEachListBase(int16_t hq, int32_t first, Visit visit) {
  const int16_t number = gLocations[hq].hqPlan;
  const int32_t length = GetObjectiveListLength(number);
  for (int32_t i = first; i < length; ++i) {
    // Entries below 1 are skipped, so the length counts slots rather than bases. Visitors may
    // index gLocations with the entry directly, but those that need a real base still test
    // IsBaseId.
    const int16_t e = GetObjectiveListEntry(number, i);
    if (e > 0) visit(e);
  }
}

// The format must take two strings, the headquarters' name and then the base's. The base is used
// as an index unchecked, so callers pass only one they have validated.
void AnnounceMove(int16_t hq, int16_t base, const char* format) {
  if (Announce()) ShowEventMessage(base, BASE_MOVE_LEVEL, format, gLocations[hq].name, gLocations[base].name);
}

// A port of the side that keeps itself supplied.
bool IsSuppliedPort(const Location& row) {
  // All three tests are strict: port 3 and airfield 4 are the least that pass, and a base holding
  // exactly the supplies it requires fails.
  return row.port > 2 && row.airfield > 3 && row.supply > row.suppliesRequired;
}

}  // namespace

// The order matters. The link base is judged against the supply base of the previous review, while
// the supply base comes last because it is measured from the link and stage bases just chosen.
void SetHqBases(int16_t hq) {
  if (!IsHeadquartersId(hq)) return;
  if (Announce()) ShowEventMessage(hq, REPORT_LEVEL, "SET HQ BASES");
  // SetInvasionJumpOffBase searches only while this field is empty, so without the clearing an old
  // jump-off base would survive a change of target.
  gLocations[hq].forwardAirBase = 0;
  UpdateLinkBase(hq);
  ReportHqObjectives(hq);
  UpdateExpandBase(hq);
  MoveBargeBase(hq);
  MoveStagingBase(hq);
  UpdateSupplyBase(hq);
}

void UpdateLinkBase(int16_t hq) {
  if (!IsHeadquartersId(hq)) return;
  Location& h = gLocations[hq];
  const int16_t supply = h.hqPlanBase;
  const int16_t home = GetHomeBase(hq);
  if (LocationDistance(h.hqBase, supply) < 13 && LocationDistance(home, supply) < 13) {
    h.linkBase = supply;
    return;
  }
  // Starting from the present link base means it stays when no entry qualifies; it is not itself
  // tested again.
  int16_t candidate = h.linkBase;
  ForEachListBase(hq, 1, [&](int16_t e) {
    if (IsBaseId(e) && IsOnSideOf(e, hq) && IsSuppliedPort(gLocations[e]) && LocationDistance(e, supply) < 26 &&
        LocationDistance(home, e) < 26) {
      candidate = e;
    }
  });
  if (candidate == h.linkBase) return;
  if (IsLocationId(candidate)) AnnounceMove(hq, candidate, "%.20s moves link base to %.20s");
  h.linkBase = candidate;
}

void UpdateSupplyBase(int16_t hq) {
  if (!IsHeadquartersId(hq)) return;
  Location& h = gLocations[hq];
  if (!IsInActiveModule(h.controlTag)) return;
  const int16_t supply = h.hqPlanBase;
  if (IsBusy(supply)) return;
  // With no link base the supply base stands in for it, so the distance tests below still have a
  // point to measure from.
  const int16_t link = h.linkBase >= 1 ? h.linkBase : supply;
  const int16_t stage = h.hqBase;
  const int16_t home = GetHomeBase(hq);
  if (IsLocationId(link) && IsOnSideOf(link, hq) && IsLocationValid(link) && LocationDistance(home, link) < 13 &&
      LocationDistance(link, stage) < 13) {
    h.hqPlanBase = link;
    gLocations[link].hq = hq;
    return;
  }
  int16_t candidate = supply;
  ForEachListBase(hq, 1, [&](int16_t e) {
    const Location& row = gLocations[e];
    // Being within 25 of either home or the link base is enough, but the stage base must be within
    // 25 in any case. The attack test is strict, so a base with no planes of kind 0 fails even
    // when it has not been attacked.
    if (IsBaseId(e) && IsOnSideOf(e, hq) && e != stage && row.capacity > 0 && IsSuppliedPort(row) && row.rearDepth > 6 &&
        row.recentAttacks < row.planesByKind[0] && LocationDistance(e, stage) < 26 &&
        std::min(LocationDistance(home, e), LocationDistance(link, e)) < 26) {
      candidate = e;
    }
  });
  if (candidate == supply) return;
  AnnounceMove(hq, candidate, "%.20s moves supply base to %.20s");
  h.hqPlanBase = candidate;
}

// Gives two results: the jump-off base is stored in forwardAirBase, while the return value is the
// forward base that MoveBargeBase places the barge base by.
int16_t SetInvasionJumpOffBase(int16_t hq) {
  if (!IsHeadquartersId(hq)) return 0;
  Location& h = gLocations[hq];
  if (MountsNoInvasions(h.hqPlan)) return 0;
  const int16_t target = static_cast<int16_t>(h.target);
  // Without a target nothing is reached (the grid would still hold an older fill).
  const bool hasTarget = IsLocationId(target);
  // The loop below reads this grid through FillValueAtLocation, so no other fill may run before
  // the loop ends.
  if (hasTarget) FloodFillMoveCosts(gLocations[target].x, gLocations[target].y, 100, 0, h.side);
  const Location& t = LocationOrNone(target);
  const bool targetHostile = IsSameSide(target, hq) == SIDE_DIFFERENT;

  int16_t best = 0;
  // Scores are summed in 32 bits: a port's thousands plus a large stock would wrap in 16.
  int32_t bestScore = 0;
  int16_t forward = h.hqObjective;
  ForEachListBase(hq, 0, [&](int16_t e) {
    const Location& row = gLocations[e];
    const bool ownBase = IsSameSide(e, hq) != SIDE_DIFFERENT;
    if (h.forwardAirBase < 1 && hasTarget && e != target && FillValueAtLocation(e) > JUMP_OFF_REACH &&
        LocationDistance(e, target) < 2) {
      // A score of -1 can't beat the starting best of 0, so a target that is not hostile yields no
      // jump-off base. An own base with port 3, supply 2500, airfield target 4 and capacity 20
      // scores 5524. A base not on the headquarters' side gets no credit for supply and must be
      // held more weakly than the target.
      int32_t score = -1;
      if (targetHostile && ownBase) {
        score = row.port * 1000 + row.supply + row.airfieldTarget + row.capacity;
      } else if (targetHostile && !ownBase && row.garrisonValue < 50 && row.garrisonValue < t.garrisonValue) {
        score = row.port * 1000 + row.airfield + row.airfieldTarget + row.capacity;
      }
      if (score > bestScore) {
        best = e;
        bestScore = score;
      }
    }
    // Among own bases that require supplies, the one with the smallest rear depth wins; on a tie
    // the earlier one stays.
    if (ownBase && row.rearDepth < LocationOrNone(forward).rearDepth && row.suppliesRequired > 0) forward = e;
  });
  if (best > 0) {
    h.forwardAirBase = best;
    if (Announce()) ShowEventMessage(best, BASE_MOVE_LEVEL, "%.20s invasion will jump off from %.20s", t.name, gLocations[best].name);
  }
  return forward;
}

int16_t MoveBargeBase(int16_t hq) {
  if (!IsHeadquartersId(hq)) return 0;
  Location& h = gLocations[hq];
  const int16_t forward = SetInvasionJumpOffBase(hq);
  int16_t barge = h.bargeBase;
  // A barge base that is unset, lost or now the forward base falls back to the stage base, without
  // an announcement, before the search begins.
  if (barge < 1 || IsSameSide(barge, hq) == SIDE_DIFFERENT || barge == forward) {
    barge = h.hqBase;
    h.bargeBase = barge;
  }
  ForEachListBase(hq, 1, [&](int16_t e) {
    const Location& row = gLocations[e];
    if (!IsInActiveModule(row.controlTag) || e == forward) return;
    // The comparison is with the best so far and accepts ties: from a barge base of depth 7,
    // entries of depth 5, 5 and 6 leave the second 5 chosen.
    if (IsOnSideOf(e, hq) && row.port > 2 && row.rearDepth > 3 && LocationDistance(e, forward) < 5 &&
        row.rearDepth <= LocationOrNone(barge).rearDepth && row.recentAttacks <= row.airBalance &&
        row.supply > row.suppliesRequired) {
      barge = e;
    }
  });
  if (barge != h.bargeBase) {
    if (IsLocationId(barge)) AnnounceMove(hq, barge, "%.20s moves barge base to %.20s");
    h.bargeBase = barge;
  }
  return barge;
}

void MoveStagingBase(int16_t hq) {
  if (!IsHeadquartersId(hq)) return;
  Location& h = gLocations[hq];
  if (!IsInActiveModule(h.controlTag)) return;
  const int16_t supply = h.hqPlanBase;
  const int16_t target = static_cast<int16_t>(h.target);
  int16_t stage = h.hqBase;
  if (stage < 1) {
    stage = ScriptRegionBase(h.hqPlan);
    h.hqBase = stage;
  }
  const int16_t stageToTarget = LocationDistance(stage, target);
  const int16_t supplyToTarget = LocationDistance(supply, target);
  // A busy stage base within its reach of a hostile target stays as it is.
  if (IsBusy(stage) && stageToTarget < LocationOrNone(stage).airfieldTarget + 13 &&
      IsSameSide(target, hq) == SIDE_DIFFERENT) {
    // This also skips the target switch and the reinforcement below. With an airfield target of 4,
    // the stage base is held at distances up to 16.
    return;
  }

  int16_t firstEnemy = 0;
  int16_t candidate = 0;
  ForEachListBase(hq, 1, [&](int16_t e) {
    const Location& row = gLocations[e];
    int16_t d = LocationDistance(e, target);
    // Once the target is on the headquarters' side, its own bases there count as at least 2 away,
    // so the target itself can pass the d > 1 test below and become the stage base.
    if (IsSameSide(e, target) != SIDE_DIFFERENT && d < 2) d = 2;
    if (IsSameSide(e, hq) == SIDE_DIFFERENT && firstEnemy == 0) firstEnemy = e;
    // In this order: the ground strength takes draws of the dice.
    const bool qualifies =
        IsBaseId(e) && IsOnSideOf(e, hq) && row.port > 2 && e != supply && LocationDistance(supply, e) < 26 &&
        d <= supplyToTarget && SumHexGroundStrength(e) > 499 &&
        ((row.supply > row.suppliesRequired && d > 1) || (row.airBalance > 99 && row.airfield > 4)) &&
        (e == stage || row.rDamage + row.pDamage + row.sDamage < 10) &&
        (row.recentAttacks < row.planesByKind[0] || row.airBalance > 99) && (d < 7 || d < stageToTarget);
    // The last qualifying entry wins, with no scoring. With the stage base 10 from the target, an
    // entry at 12 is refused and one at 9 accepted; anything under 7 passes the final distance
    // test.
    if (qualifies) candidate = e;
  });
  if (!IsBaseId(candidate)) return;
  if (candidate != h.hqBase) {
    AnnounceMove(hq, candidate, "%.20s moves staging base to %.20s");
    gLocations[candidate].hq = hq;
    h.hqBase = candidate;
    RelocateShipsToActiveBases(hq);
    OrderMajorSupplyConvoy(hq, candidate);
    const Location& c = gLocations[candidate];
    // Fuel on hand and on the way is weighed against the request plus 5000: for a request of 8000,
    // a total of 12500 diverts replenishment and 13000 does not.
    if (SumFuelEnRoute(candidate) + c.fuel < c.fuelRequested + 5000) DivertReplenishmentToBase(hq, candidate);
  }

  const Location& t = LocationOrNone(target);
  const int16_t staged = h.hqBase;
  // The headquarters moves on only from a target it holds, with airfield and supply in order, and
  // with a stage garrison more than four times the enemy's: against 60 it needs 241. Within
  // SetHqBases the jump-off search has already run, so the new target first counts there at the
  // next review.
  if (IsOnSideOf(target, hq) && firstEnemy > 0 &&
      LocationOrNone(staged).garrisonValue > 4 * gLocations[firstEnemy].garrisonValue &&
      (t.airfield > t.airfieldTarget || t.airfieldTarget < 1) && t.supply > 2 * t.suppliesRequired) {
    h.target = static_cast<uint16_t>(firstEnemy);
  }

  // Reached whether or not the stage base moved, as long as some entry qualified.
  ReinforceFromHeadquartersBase(hq, staged);
  ReinforceFromHomeBase(hq, staged);
  const Location& s = LocationOrNone(staged);
  if (s.engineers < 50) OrderUnitPickupKind10(hq, staged);
  if (s.aviationSupportTotal < s.aviationSupportRequired + 100) OrderPickupFor(hq, staged);
}
