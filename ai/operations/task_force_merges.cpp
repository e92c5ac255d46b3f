/*
 * Walks the computer side's task forces in ascending id order and folds small or incomplete groups
 * into partners that stand with them, then sends carrier forces toward their objectives. Each
 * review function runs one ReviewPass, which remembers dead rows and the side and hex of live ones
 * so that repeated partner scans stay cheap. The force under review keeps its id and absorbs the
 * partner, and its tallies grow ship by ship, so later rules in the same walk read the new counts.
 * Because the pass trusts what it remembers, every merge or ship move inside a review must be
 * followed by Forget for both rows. Carrier stationing works without a pass: it clears outdated
 * fuel marks first, then sets air missions and a station hex.
 */
#include "ai/operations/task_force_merges.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <vector>

#include "ai/operations/carrier_returns.h"
#include "combat/strike_targets.h"
#include "turn/fuel_use.h"
#include "world/air_group.h"
#include "world/air_missions.h"
#include "world/campaign_state.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/hex_grids.h"
#include "world/hex_map.h"
#include "world/index_checks.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/record_ids.h"
#include "world/ship.h"
#include "world/ship_chains.h"
#include "world/ship_type_codes.h"
#include "world/task_force_missions.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

// A task force at or above this condition mark is out of the ordinary fleet reviews
// (returning, engaged or held for an operation).
constexpr int16_t HELD_MARK = 900;
// Compared with Location.missionKind. IsCarrierFormation takes every value other than these two as
// a carrier formation.
constexpr uint8_t FORMED_NONE = 0;
constexpr uint8_t FORMED_CV_ESCORT = 14;
// Later in the war the carriers look farther afield for a base to strike.
constexpr int16_t LATE_WAR_TURN = 29;
// The reaches are measured separately along x and y by WithinSquare, so they bound a square and
// not a ring of hexes.
constexpr int16_t STRIKE_BASE_REACH_LATE = 7;
constexpr int16_t STRIKE_BASE_REACH = 4;
constexpr int16_t STRIKE_TF_REACH = 11;
// Starting mark for the draw among enemy task forces. A candidate must be worth more than a tenth
// of it, so 150 is passed over and 151 can still be drawn.
constexpr int32_t FIRST_STRIKE_TF_VALUE = 1500;
constexpr int STATION_TRIES = 99;
constexpr uint8_t FIGHTER_PATROL_LEVEL = 60;
// The limit is exclusive: a carrier with damage 15 may be moved, one with 16 may not.
constexpr int16_t MAX_SYSTEM_DAMAGE_TO_MOVE = 16;

// The 16-bit tallies fill up instead of wrapping round to a small or negative count.
int16_t ClampToI16(int32_t value) {
  // Callers add in 32 bits before the value gets here, so 32767 + 1 arrives as 32768 and is stored
  // as 32767.
  return static_cast<int16_t>(std::clamp<int32_t>(value, std::numeric_limits<int16_t>::min(),
                                                  std::numeric_limits<int16_t>::max()));
}

int16_t Condition(const Location& row) { return row.tfCondition(); }

// The id range is tested first because the later tests index the tables. Asking is not a pure
// read: IsLocationValid may empty a leftover row or lay out its icon, which is why ReviewPass
// keeps track of who was asked.
bool IsLiveTaskForce(int16_t taskForce) {
  return IsTaskForceId(taskForce) && IsLocationValid(taskForce) && gLocations[taskForce].type == LOC_TYPE_TASK_FORCE;
}

// A positive controlTag puts a single task force under the computer even when the computer does
// not play its side.
bool IsUnderComputer(const Location& row, int16_t side) {
  return row.controlTag > 0 || gComputerSide == side || gComputerSide == AI_PLAYS_BOTH;
}

// Where a partner must stand: every test below starts with one of these.
enum class PartnerPlace { IN_HEX, BESIDE };

// The rows a review pass found not live. Asked again, such a row answers the same and
// writes nothing (a leftover was emptied by the first asking), until something writes
// it: the pass writes only live rows (merges, ship moves), so every review scan after
// the first skips the dead rows instead of reading each one afresh.
//
// A row found live has its map icon laid out by that asking, so asked again it answers
// live and writes nothing until a merge or ship move of the pass writes it (the pass
// forgets those rows). The pass keeps such a row's side and hex, so a scan for a
// partner in one hex or beside it passes over the rows elsewhere without reading them.
class ReviewPass {
 public:
  // Every row starts as UNKNOWN, so nothing is skipped until this pass has asked about it once.
  // The vectors are indexed by id minus FIRST_TF_ID, while open_ holds the ids themselves.
  ReviewPass() : checks_(IndexChecksEnabled()), state_(TASK_FORCE_ROWS, UNKNOWN), place_(TASK_FORCE_ROWS) {
    open_.reserve(TASK_FORCE_ROWS);
    for (int16_t row = FIRST_TF_ID; row < MAX_LOCATIONS; ++row) open_.push_back(row);
  }

  // The rows a scan must visit, ascending: all but those found dead (with the checks
  // on, every row, so that each dead one is checked). Valid until the next call.
  const std::vector<int16_t>& RowsToScan() {
    // Dead rows are erased only here, at the start of a scan. IsLive merely sets the flag, so a
    // caller may call it while looping over the returned list without upsetting the loop.
    if (!checks_ && deadSinceScan_) {
      std::erase_if(open_, [this](int16_t row) { return state_[row - FIRST_TF_ID] == DEAD; });
      deadSinceScan_ = false;
    }
    return open_;
  }

  // Only DEAD is answered from memory. A row marked LIVE is asked again, which also refreshes its
  // remembered side and hex.
  bool IsLive(int16_t taskForce) {
    if (!IsTaskForceId(taskForce)) return false;
    uint8_t& state = state_[taskForce - FIRST_TF_ID];
    if (state == DEAD) {
      if (checks_) CheckStillDead(taskForce);
      return false;
    }
    if (!IsLiveTaskForce(taskForce)) {
      state = DEAD;
      deadSinceScan_ = true;
      return false;
    }
    const Location& row = gLocations[taskForce];
    state = LIVE;
    place_[taskForce - FIRST_TF_ID] = {row.x, row.y, row.side};
    return true;
  }

  // After a merge or ship move of the pass wrote the row.
  void Forget(int16_t taskForce) {
    // Back to UNKNOWN, so KnownOut no longer rules the row out and the next IsLive reads it
    // afresh.
    if (IsTaskForceId(taskForce)) state_[taskForce - FIRST_TF_ID] = UNKNOWN;
  }

  // True when IsLive would say not live or say live and write nothing, and the row is
  // known not to be of the side or, when `place` is given, not to stand in its hex (or
  // beside it): the callers would turn such a row down.
  bool KnownOut(int16_t taskForce, int16_t side, const PartnerPlace* place, int16_t x, int16_t y) {
    // There is no range check here, so the id must already be known to be a task force id.
    const int32_t i = taskForce - FIRST_TF_ID;
    const uint8_t state = state_[i];
    // False means "not known to be out", not "fits": the caller still has to ask IsLive and test
    // side and place itself.
    if (state == UNKNOWN) return false;
    if (state == DEAD) {
      if (checks_) CheckStillDead(taskForce);
      return true;
    }
    const Place& at = place_[i];
    bool out = at.side != side;
    if (!out && place != nullptr) {
      // Distances 0 and 1 both count as beside, so a row is ruled out from distance 2 on.
      out = *place == PartnerPlace::BESIDE ? HexDistanceXY(x, y, at.x, at.y) >= 2 : at.x != x || at.y != y;
    }
    if (out && checks_) CheckStillLive(taskForce);
    return out;
  }

 private:
  static constexpr int32_t TASK_FORCE_ROWS = MAX_LOCATIONS - FIRST_TF_ID;
  static constexpr uint8_t UNKNOWN = 0;
  static constexpr uint8_t DEAD = 1;
  static constexpr uint8_t LIVE = 2;

  struct Place {
    int16_t x;
    int16_t y;
    int16_t side;
  };

  // Proves the shortcut for a skipped row: a real asking must still say not live and must leave
  // the row and its icon as they were.
  static void CheckStillDead(int16_t taskForce) {
    if (IsLiveTaskForce(taskForce) || !AskingWritesNothing(taskForce)) {
      FailIndexCheck("review pass dead rows", "IsLive", taskForce);
    }
  }

  // Besides liveness, the remembered side and hex must still match the row. This catches a write
  // to a row that was not followed by Forget.
  void CheckStillLive(int16_t taskForce) const {
    const Location& row = gLocations[taskForce];
    const Place& at = place_[taskForce - FIRST_TF_ID];
    if (!IsLiveTaskForce(taskForce) || !AskingWritesNothing(taskForce) || row.x != at.x || row.y != at.y ||
        row.side != at.side) {
      FailIndexCheck("review pass live rows", "IsLive", taskForce);
    }
  }

  // Asks IsLiveTaskForce on copies and tells whether the asking wrote the row or its icon.
  static bool AskingWritesNothing(int16_t taskForce) {
    Location row;
    MapIcon icon;
    // Copied with memcpy and not by assignment, so that padding bytes are copied too and the
    // memcmp below sees only real writes.
    std::memcpy(&row, &gLocations[taskForce], sizeof row);
    std::memcpy(&icon, &gMapIcons[taskForce], sizeof icon);
    IsLiveTaskForce(taskForce);
    return std::memcmp(&row, &gLocations[taskForce], sizeof row) == 0 &&
           std::memcmp(&icon, &gMapIcons[taskForce], sizeof icon) == 0;
  }

  // Read once when the pass is built, so one pass either checks all its shortcuts or none.
  const bool checks_;
  std::vector<uint8_t> state_;
  std::vector<Place> place_;
  std::vector<int16_t> open_;
  bool deadSinceScan_ = false;
};

// Used by the carrier stationing, which makes one walk with no partner scans and so has no need of
// a pass.
bool IsReviewed(int16_t taskForce, int16_t side) {
  return IsLiveTaskForce(taskForce) && gLocations[taskForce].side == side &&
         IsUnderComputer(gLocations[taskForce], side);
}

bool IsReviewed(ReviewPass& pass, int16_t taskForce, int16_t side) {
  // The range test must come first because KnownOut indexes its tables directly. With no place
  // given, only death or the wrong side rules a row out.
  if (IsTaskForceId(taskForce) && pass.KnownOut(taskForce, side, nullptr, 0, 0)) return false;
  return pass.IsLive(taskForce) && gLocations[taskForce].side == side &&
         IsUnderComputer(gLocations[taskForce], side);
}

// The first other live task force on the same side that fits; the scan stops there.
template <typename Fits>
int16_t FindPartner(ReviewPass& pass, int16_t taskForce, PartnerPlace place, Fits fits) {
  // Returns 0 when nobody fits, which callers test with > 0. The lowest fitting id wins, and it
  // may be lower than the id under review.
  const Location& own = gLocations[taskForce];
  const int16_t x = own.x;
  const int16_t y = own.y;
  const int16_t side = own.side;
  // The rows found dead would be passed over: they are left out of the scan.
  for (const int16_t other : pass.RowsToScan()) {
    // KnownOut lets unknown rows through, so each `fits` test must check hex or distance itself.
    // PartnerPlace only speeds up the scan and does not replace that check.
    if (other == taskForce || pass.KnownOut(other, side, &place, x, y)) continue;
    if (!pass.IsLive(other)) continue;
    if (IsSameSide(taskForce, other) != SIDE_SAME) continue;
    if (fits(gLocations[other], other)) return other;
  }
  return 0;
}

// A ship whose class is not found still raises shipCount but no category tally.
void AddShipToTallies(Location& keep, int16_t ship) {
  const ShipClass* shipClass = FindShipClass(ship);
  keep.shipCount = ClampToI16(keep.shipCount + 1);
  if (shipClass == nullptr) return;
  switch (shipClass->type) {
    case SHIP_CV:
    case SHIP_CVL:
    case SHIP_CVE:
      // Adds what the class can carry, not the planes now aboard.
      keep.carrierAircraft = ClampToI16(keep.carrierAircraft + shipClass->capacity);
      break;
    case SHIP_CL:
      // The Japanese fleet used its light cruisers as destroyer leaders.
      if (keep.side == 0) {
        // This decides who looks for escorts: a side 0 force with only light cruisers has
        // destroyers > 0, so the rules for forces without destroyers pass it by.
        keep.destroyers = ClampToI16(keep.destroyers + 1);
      } else {
        keep.heavyShips = ClampToI16(keep.heavyShips + 1);
      }
      break;
    case SHIP_BB:
    case SHIP_BC:
    case SHIP_CA:
    case SHIP_CLAA:
      keep.heavyShips = ClampToI16(keep.heavyShips + 1);
      break;
    case SHIP_DD:
      keep.destroyers = ClampToI16(keep.destroyers + 1);
      break;
    case SHIP_TB:
    case SHIP_APD:
    case SHIP_MSW:
    case SHIP_DMS:
    case SHIP_PC:
    case SHIP_PG:
    case SHIP_SC:
      keep.escortShips = ClampToI16(keep.escortShips + 1);
      break;
    case SHIP_AP:
    case SHIP_AK:
    case SHIP_LSD:
    case SHIP_LST:
    case SHIP_LSV:
    case SHIP_LSM:
      // Only these transport and landing types add to the lift.
      keep.portCargoCapacity += shipClass->capacity;
      break;
    default:
      break;
  }
}

// Both merging and the carrier transfer go through here, so a ship gained always shows in the
// receiver's tallies. Only the receiver's tallies are raised here.
void MoveShipInto(int16_t ship, int16_t keep) {
  RemoveShipFromTaskForce(ship, keep);
  AddShipToTallies(gLocations[keep], ship);
}

// The present destination and the ordered one must both agree. Forces bound for one place now but
// ordered to different ones later stay apart.
bool SameErrand(const Location& a, const Location& b) {
  return a.destination == b.destination && a.orderedDestination == b.orderedDestination;
}

// The merge rewrites the kept row and empties the absorbed one, so both are forgotten. A leftover
// LIVE mark on the absorbed row would keep an outdated hex and fail the check when checks are on.
void MergeInPass(ReviewPass& pass, int16_t keep, int16_t absorbed) {
  MergeTaskForceInto(keep, absorbed);
  pass.Forget(keep);
  pass.Forget(absorbed);
}

// Takes at most one partner per call. Ordinary forces pair only with ordinary ones and held forces
// only with held ones, since a merge across the mark would pull ships out of their operation or
// into one.
void ReviewTargetsOf(ReviewPass& pass, int16_t c) {
  const Location& tf = gLocations[c];
  const int16_t mark = Condition(tf);
  int16_t partner = 0;
  // The limit applies to each force and not to the sum, so two forces of 14 ships may become one
  // of 28.
  if (mark < HELD_MARK && tf.mission == TF_MISSION_TRANSPORT && tf.shipCount < 15) {
    partner = FindPartner(pass, c, PartnerPlace::IN_HEX, [&](const Location& i, int16_t id) {
      // Tanker runs never merge here, and the cargo, oil and resource marks must be equal. A barge
      // force can be absorbed only by another barge force, though a barge force may absorb a force
      // of another kind.
      return IsSameHex(c, id) && i.shipCount < 15 && SameErrand(tf, i) && i.mission == TF_MISSION_TRANSPORT &&
             Condition(i) < HELD_MARK && tf.tankerRun == 0 && i.tankerRun == 0 && tf.cargoRun == i.cargoRun &&
             tf.oilRun == i.oilRun && tf.resourceRun == i.resourceRun &&
             (i.missionKind != TF_KIND_BARGE || tf.missionKind == TF_KIND_BARGE);
    });
  } else if (mark < HELD_MARK && tf.mission == TF_MISSION_REPLENISHMENT && tf.shipCount < 10) {
    // Both must also share the same moveGroup. Each has fewer than 10 ships, so the result has at
    // most 18.
    partner = FindPartner(pass, c, PartnerPlace::IN_HEX, [&](const Location& i, int16_t id) {
      return IsSameHex(c, id) && i.shipCount < 10 && i.moveGroup == tf.moveGroup && SameErrand(tf, i) &&
             i.mission == TF_MISSION_REPLENISHMENT && Condition(i) < HELD_MARK;
    });
  } else if (mark >= HELD_MARK && tf.mission == TF_MISSION_TRANSPORT && tf.shipCount < 90) {
    // Held transports are limited by their sum: 89 and 10 ships make 99 and may merge, 89 and 11
    // may not. The partner's mark must lie strictly above HELD_MARK.
    partner = FindPartner(pass, c, PartnerPlace::IN_HEX, [&](const Location& i, int16_t id) {
      return IsSameHex(c, id) && tf.shipCount + i.shipCount < 100 && SameErrand(tf, i) &&
             i.mission == TF_MISSION_TRANSPORT && Condition(i) > HELD_MARK;
    });
  } else if (mark >= HELD_MARK && tf.mission == TF_MISSION_REPLENISHMENT) {
    // Held replenishment forces merge without any limit on ships.
    partner = FindPartner(pass, c, PartnerPlace::IN_HEX, [&](const Location& i, int16_t id) {
      return IsSameHex(c, id) && SameErrand(tf, i) && i.mission == TF_MISSION_REPLENISHMENT &&
             Condition(i) > HELD_MARK;
    });
  }
  // The merge waits until the search is over, because the tests read tf while they run.
  if (partner > 0) MergeInPass(pass, c, partner);
}

// True for any other code, whether or not carriers are present, so the callers test
// carrierAircraft first.
bool IsCarrierFormation(uint8_t formed) { return formed != FORMED_NONE && formed != FORMED_CV_ESCORT; }

// The conditions form one chain, and the first that matches this force is the only one tried. A
// carrier force without destroyers that finds no escort therefore does not go on to the plane
// count rules in this pass.
void ReviewThreatsOf(ReviewPass& pass, int16_t b) {
  Location& tf = gLocations[b];
  const int16_t mark = Condition(tf);
  const bool carriers = tf.carrierAircraft > 0;
  const bool ready = mark < HELD_MARK;
  const bool airCombat = tf.mission == TF_MISSION_AIR_COMBAT;
  auto inHex = [b](int16_t id) { return IsSameHex(b, id); };
  auto beside = [b](int16_t id) { return LocationDistance(b, id) < 2; };

  if (carriers && tf.destroyers == 0 && airCombat && ready) {
    // The partner may be a surface force or another air combat force, as long as it has destroyers
    // and no smaller escort ships.
    const int16_t p = FindPartner(pass, b, PartnerPlace::IN_HEX, [&](const Location& i, int16_t id) {
      return inHex(id) && i.destroyers > 0 && i.escortShips == 0 &&
             (i.mission == TF_MISSION_AIR_COMBAT || i.mission == TF_MISSION_SURFACE_COMBAT) &&
             Condition(i) < HELD_MARK;
    });
    if (p > 0) MergeInPass(pass, b, p);
  } else if (carriers && tf.planeCount < 100 && IsCarrierFormation(tf.missionKind) && airCombat && ready) {
    // A weak carrier force is strengthened with one carrier from a force of more than 200 planes,
    // and the giver remains a force of its own.
    const int16_t p = FindPartner(pass, b, PartnerPlace::IN_HEX, [&](const Location& i, int16_t id) {
      return inHex(id) && i.mission == TF_MISSION_AIR_COMBAT && i.planeCount > 200;
    });
    if (p > 0) {
      // Nothing moves when the giver has no fit carrier. Both rows are forgotten either way.
      MoveCarrierBetweenTaskForces(p, b);
      pass.Forget(p);
      pass.Forget(b);
    }
  } else if (carriers && tf.planeCount < 180 && tf.shipCount < 25 && IsCarrierFormation(tf.missionKind) &&
             airCombat && ready) {
    // Forces below 100 planes were caught by the branch above, so this one has 100 to 179. The
    // partner may have fewer. The sum of ships must stay below 45: 24 and 20 pass, 24 and 21 do
    // not.
    const int16_t p = FindPartner(pass, b, PartnerPlace::IN_HEX, [&](const Location& i, int16_t id) {
      return inHex(id) && tf.shipCount + i.shipCount < 45 && IsCarrierFormation(i.missionKind) &&
             i.mission == TF_MISSION_AIR_COMBAT && i.planeCount < 180;
    });
    if (p > 0) MergeInPass(pass, b, p);
  } else if (carriers && tf.planeCount < 60 && tf.shipCount < 20 && tf.missionKind == FORMED_CV_ESCORT &&
             airCombat && ready) {
    // Escort carrier groups merge only with their own kind and under smaller limits: 19 and 20
    // ships make 39 and pass, one more does not.
    const int16_t p = FindPartner(pass, b, PartnerPlace::IN_HEX, [&](const Location& i, int16_t id) {
      return inHex(id) && tf.shipCount + i.shipCount < 40 && i.missionKind == FORMED_CV_ESCORT &&
             i.mission == TF_MISSION_AIR_COMBAT && i.planeCount < 60;
    });
    if (p > 0) MergeInPass(pass, b, p);
  } else if (tf.heavyShips > 0 && tf.destroyers == 0 && tf.mission == TF_MISSION_SURFACE_COMBAT && ready) {
    // Heavy ships without destroyers absorb a surface force that brings some.
    const int16_t p = FindPartner(pass, b, PartnerPlace::IN_HEX, [&](const Location& i, int16_t id) {
      return inHex(id) && i.destroyers > 0 && i.escortShips == 0 && i.mission == TF_MISSION_SURFACE_COMBAT &&
             Condition(i) < HELD_MARK;
    });
    if (p > 0) MergeInPass(pass, b, p);
  } else if (tf.destroyers == 0 && tf.escortShips == 0 && tf.mission == TF_MISSION_TRANSPORT &&
             tf.troopsAboard > 999 && ready) {
    // A transport force with 1000 troops or more and no escort may take a small surface force from
    // its own hex or the next one. Heavy ships are never drawn into this duty.
    const int16_t p = FindPartner(pass, b, PartnerPlace::BESIDE, [&](const Location& i, int16_t id) {
      return beside(id) && i.shipCount < 5 && i.escortShips > 0 && i.heavyShips == 0 &&
             i.mission == TF_MISSION_SURFACE_COMBAT && Condition(i) < HELD_MARK;
    });
    if (p > 0) {
      MergeInPass(pass, b, p);
      tf.escortShips = ClampToI16(tf.escortShips + 1);
    }
  } else if (tf.destroyers == 0 && tf.escortShips == 0 && tf.mission == TF_MISSION_TRANSPORT && mark > HELD_MARK) {
    // For held transports the troops aboard do not matter, and destroyers serve as well as smaller
    // escorts.
    const int16_t p = FindPartner(pass, b, PartnerPlace::BESIDE, [&](const Location& i, int16_t id) {
      return beside(id) && i.shipCount < 5 && (i.destroyers > 0 || i.escortShips > 0) && i.heavyShips == 0 &&
             i.mission == TF_MISSION_SURFACE_COMBAT && Condition(i) > HELD_MARK;
    });
    if (p > 0) {
      MergeInPass(pass, b, p);
      tf.escortShips = ClampToI16(tf.escortShips + 1);
    }
  } else if (tf.mission <= TF_MISSION_BOMBARDMENT && mark >= HELD_MARK) {
    // Held combat forces join only when they share a home base, with no limit on ships or planes.
    const int16_t p = FindPartner(pass, b, PartnerPlace::IN_HEX, [&](const Location& i, int16_t id) {
      return inHex(id) && i.homeBase == tf.homeBase &&
             (i.mission == TF_MISSION_SURFACE_COMBAT || i.mission == TF_MISSION_BOMBARDMENT ||
              i.mission == TF_MISSION_FAST_TRANSPORT) &&
             Condition(i) >= HELD_MARK;
    });
    if (p > 0) MergeInPass(pass, b, p);
  }
}

// Sets the carrier task force's station and strike order toward its objective.
void StationCarrierForce(int16_t t) {
  // The air missions are set before any of the early returns, so a force that gets no station
  // still has them. When the ordered destination is no location, the strike base is that same
  // value and no enemy target is found.
  Location& tf = gLocations[t];
  const int16_t d = tf.orderedDestination;
  const bool objectiveKnown = IsLocationId(d);
  const int16_t f = ChooseCarrierStrikeBase(t, d);
  SetCarrierAirMissions(t, f);

  // The station base is the objective's hqBase when that is on our side and its airBalance is not
  // negative; otherwise the home base stays.
  int16_t g = tf.homeBase;
  if (objectiveKnown) {
    const int16_t staging = gLocations[d].hqBase;
    if (IsLocationId(staging) && gLocations[staging].side == tf.side && gLocations[staging].airBalance >= 0) {
      g = staging;
    }
  }
  // A lone escort carrier force is given its base and a route mark but no station hex of its own.
  if (d != tf.homeBase && tf.missionKind == FORMED_CV_ESCORT && tf.moveGroup == 0) {
    tf.routeTarget = 1;
    tf.homeBase = g;
    return;
  }
  // A force ordered home, or moving as part of a group, must not keep an old station, so the
  // pending hex is cleared.
  if (d == tf.homeBase || tf.moveGroup != 0) {
    tf.homeX = 0;
    tf.homeY = 0;
    tf.routeTarget = 0;
    return;
  }
  tf.homeBase = g;
  SendTaskForceToReplenish(t);
  const int32_t friendly = 3 * SumFriendlyCarrierStrengthNear(t);
  const int32_t enemy = 3 * SumEnemyCarrierStrengthNear(t);
  const int32_t balance = objectiveKnown ? gLocations[d].airBalance : 0;
  const bool objectiveOurs = IsSameSide(d, t) != SIDE_DIFFERENT;
  // The air balance counts against us at an enemy objective and for us at our own. With friendly
  // 300, enemy 150 and balance 100, an enemy objective asks for 300 > 250 and our own for 300 >
  // 50.
  const bool strikes = (friendly > balance + enemy && !objectiveOurs) || (friendly > enemy - balance && objectiveOurs);
  if (!strikes) {
    // Too weak to strike, the force waits two hexes from its base.
    PickStationHex(t, g, 2);
    return;
  }
  const int16_t side = tf.side;
  const int16_t u = ChooseEnemyTaskForceToStrike(t, d);
  // Even when an enemy force was drawn, a roll below 50 sends the carriers toward the strike base
  // instead. Side 0 stands off 4 hexes from a task force and side 1 stands off 2.
  if (u >= FIRST_TF_ID && RollRandom(100) >= 50) {
    PickStationHex(t, u, ClampToI16(4 - 2 * side));
  } else {
    // Here the distance is 3 hexes for side 0 and 2 for side 1.
    PickStationHex(t, f, ClampToI16(3 - side));
  }
}

bool WithinSquare(int16_t a, int16_t b, int32_t reach) {
  return std::abs(gLocations[a].x - gLocations[b].x) <= reach && std::abs(gLocations[a].y - gLocations[b].y) <= reach;
}

}  // namespace

void MergeTaskForceInto(int16_t keep, int16_t absorbed) {
  // Merging a force into itself must be refused, as the row would be emptied at the end with its
  // ships still in it.
  if (!IsTaskForceId(keep) || !IsTaskForceId(absorbed) || keep == absorbed) return;
  ForEachShipOf(absorbed, [&](int16_t ship) {
    if (gShips[ship].taskForceId == absorbed) MoveShipInto(ship, keep);
  });
  Location& gone = gLocations[absorbed];
  // Emptied only after the ships have left. With its type gone the row fails IsLiveTaskForce, so
  // the review walk skips it when it gets there.
  gone.type = 0;
  gone.x = 0;
  gone.y = 0;
}

void MoveCarrierBetweenTaskForces(int16_t from, int16_t to) {
  if (!IsTaskForceId(from) || !IsTaskForceId(to) || from == to) return;
  // The first carrier that fits is noted during the walk and moved after it, so at most one ship
  // changes hands.
  int16_t chosen = 0;
  ForEachShipOf(from, [&](int16_t ship) {
    const Ship& row = gShips[ship];
    const int16_t type = ShipTypeOf(ship);
    if (chosen == 0 && row.taskForceId == from && row.damage < MAX_SYSTEM_DAMAGE_TO_MOVE && row.fuel > 0 &&
        (type == SHIP_CV || type == SHIP_CVL)) {
      chosen = ship;
    }
  });
  if (chosen > 0) MoveShipInto(chosen, to);
}

void ReviewTaskForceTargets(int16_t side) {
  // A fresh pass for each call, since its memory holds only while nothing but the pass writes the
  // rows.
  ReviewPass pass;
  for (int16_t c = FIRST_TF_ID; c < MAX_LOCATIONS; ++c) {
    if (IsReviewed(pass, c, side)) ReviewTargetsOf(pass, c);
  }
}

void ReviewTaskForceThreats(int16_t side) {
  ReviewPass pass;
  // A force that found no partner at its own turn can still be absorbed later by one with a higher
  // id.
  for (int16_t b = FIRST_TF_ID; b < MAX_LOCATIONS; ++b) {
    if (IsReviewed(pass, b, side)) ReviewThreatsOf(pass, b);
  }
}

void ClearFuelMarksAndStationCarriers(int16_t side) {
  for (int16_t t = FIRST_TF_ID; t < MAX_LOCATIONS; ++t) {
    Location& row = gLocations[t];
    // This loop covers both sides. The mark goes only when endurance exceeds the need: 500 against
    // a need of 500 keeps it.
    if (row.type == LOC_TYPE_TASK_FORCE && row.tfEndurance > row.tripFuelNeed) row.needsFuel = 0;
  }
  for (int16_t t = FIRST_TF_ID; t < MAX_LOCATIONS; ++t) {
    if (!IsReviewed(t, side) || gLocations[t].mission != TF_MISSION_AIR_COMBAT) continue;
    Location& row = gLocations[t];
    // A carrier force still short of fuel leaves its group and gets no station. This relies on the
    // loop above, as an outdated mark would hold it back here.
    if (row.needsFuel != 0) {
      row.moveGroup = 0;
    } else if (Condition(row) < HELD_MARK) {
      StationCarrierForce(t);
    }
  }
}

int16_t ChooseCarrierStrikeBase(int16_t taskForce, int16_t place) {
  if (!IsTaskForceId(taskForce) || !IsLocationId(place)) return place;
  // The longer reach starts with turn 30.
  const int32_t reach = gCampaignState.turn > LATE_WAR_TURN ? STRIKE_BASE_REACH_LATE : STRIKE_BASE_REACH;
  int32_t best = 0;
  int16_t result = place;
  for (int16_t base = FIRST_BASE_ID; base < FIRST_UNIT_ID; ++base) {
    if (!IsLocationValid(base) || IsSameSide(base, taskForce) != SIDE_DIFFERENT) continue;
    if (!WithinSquare(base, place, reach)) continue;
    const int32_t worth = gLocations[base].shipCount + gLocations[base].planeCount;
    // The second test keeps out bases far weaker than the best so far: after a best of 95, worth 9
    // fails and 10 passes. A base with no ships or planes can never be chosen, as 0 < 0 fails.
    if (RollAbove(worth, best) && best / 10 < worth) {
      best = worth;
      result = base;
    }
  }
  return result;
}

int16_t ChooseEnemyTaskForceToStrike(int16_t taskForce, int16_t place) {
  if (!IsTaskForceId(taskForce) || !IsLocationId(place)) return 0;
  int32_t best = FIRST_STRIKE_TF_VALUE;
  int16_t result = 0;
  for (int16_t enemy = FIRST_TF_ID; enemy < MAX_LOCATIONS; ++enemy) {
    if (!IsLiveTaskForce(enemy) || IsSameSide(enemy, taskForce) != SIDE_DIFFERENT) continue;
    // Missions numbered from TF_MISSION_SUB_PATROL upward are not struck.
    if (gLocations[enemy].mission >= TF_MISSION_SUB_PATROL || !WithinSquare(enemy, place, STRIKE_TF_REACH)) continue;
    const int32_t worth = ShipTargetValueAtLocation(enemy);
    if (RollAbove(worth, best) && best / 10 < worth) {
      best = worth;
      result = enemy;
    }
  }
  return result;
}

void PickStationHex(int16_t taskForce, int16_t centre, int16_t radius) {
  if (!IsTaskForceId(taskForce) || !IsLocationId(centre)) return;
  const int32_t cx = gLocations[centre].x;
  const int32_t cy = gLocations[centre].y;
  for (int tries = 0; tries < STATION_TRIES; ++tries) {
    // Each offset is the difference of two rolls, so it is centred on zero and may point either
    // way. Separate statements fix the order of the rolls, which C++ would not do inside one
    // expression.
    const int32_t a = RollRandom(radius + 1);
    const int32_t b = RollRandom(radius + 1);
    const int32_t e = RollRandom(radius + 1);
    const int32_t f = RollRandom(radius + 1);
    const int32_t x = cx + b - a;
    const int32_t y = cy + f - e;
    const int32_t cell = HexGridIndex(x, y);
    // The cell is tested first because a negative index must not reach gHexMap. Offsets that fall
    // inside or outside the ring are thrown away and rolled again.
    if (cell < 0 || gHexMap[cell].sideSummary > 0 || HexDistanceXY(x, y, cx, cy) != radius) continue;
    Location& row = gLocations[taskForce];
    row.homeX = static_cast<int16_t>(x);
    row.homeY = static_cast<int16_t>(y);
    row.startX = static_cast<int16_t>(x);
    row.startY = static_cast<int16_t>(y);
    return;
  }
}

void SetCarrierAirMissions(int16_t taskForce, int16_t target) {
  if (!IsTaskForceId(taskForce)) return;
  const bool enemyTarget = IsLocationId(target) && IsSameSide(target, taskForce) == SIDE_DIFFERENT;
  for (int16_t group = 1; group < MAX_AIR_GROUPS; ++group) {
    AirGroup& row = gAirGroups[group];
    // Locations above SHIP_ID_BASE are ships, and the rest of the number is the ship id. Groups
    // based elsewhere are left alone.
    if (row.locationId <= SHIP_ID_BASE) continue;
    const int32_t ship = row.locationId - SHIP_ID_BASE;
    if (!IsShipId(ship) || gShips[ship].taskForceId != taskForce) continue;
    const AircraftType* type = FindAircraftType(row.aircraftType);
    // An unknown aircraft type gives -1, which matches no kind. Aboard a fleet or light carrier
    // such a group keeps the mission it had.
    const int32_t kind = type ? type->kind : -1;
    const bool escortCarrier = ShipTypeOf(ship) == SHIP_CVE;
    // Aboard an escort carrier every group flies naval attack, fighters included, though fighters
    // keep a share on patrol.
    if (escortCarrier) {
      row.mission = AIR_MISSION_NAVAL_ATTACK;
      if (kind == KIND_FIGHTER || kind == KIND_FIGHTER_BOMBER) row.searchPercent = FIGHTER_PATROL_LEVEL;
    } else if (kind == KIND_FIGHTER) {
      row.mission = AIR_MISSION_ESCORT;
      row.searchPercent = FIGHTER_PATROL_LEVEL;
    } else if (kind == KIND_FIGHTER_BOMBER || kind == KIND_DIVE_BOMBER || kind == KIND_TORPEDO_BOMBER) {
      row.mission = AIR_MISSION_NAVAL_ATTACK;
      if (kind == KIND_FIGHTER_BOMBER) row.searchPercent = FIGHTER_PATROL_LEVEL;
    }
    // Escorting fighters stop here, so only naval attack groups get a second mission.
    if (row.mission != AIR_MISSION_NAVAL_ATTACK) continue;

    const int16_t fallback = escortCarrier ? AIR_MISSION_GROUND_ATTACK : 0;
    if (!enemyTarget) {
      row.secondaryMission = fallback;
      continue;
    }
    const Location& base = gLocations[target];
    // A base with fewer than a tenth of the force's planes skips these rolls: for 180 planes
    // aboard, it needs at least 18.
    if (base.planeCount >= gLocations[taskForce].planeCount / 10) {
      // The port is tried before the airfield. With a roll of 5 it needs more than 15 ships;
      // below, an airfield roll of 20 needs more than 25 planes.
      if (RollRandom(20) + 10 < base.shipCount) {
        row.secondaryMission = AIR_MISSION_PORT_ATTACK;
        continue;
      }
      if (RollRandom(55) + 5 < base.planeCount) {
        row.secondaryMission = AIR_MISSION_AIRFIELD_ATTACK;
        continue;
      }
    }
    // The last chance for a port attack is easier: a roll of 4 is enough against 5 ships.
    row.secondaryMission = RollRandom(10) < base.shipCount ? AIR_MISSION_PORT_ATTACK : fallback;
  }
}
