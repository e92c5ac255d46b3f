#include "ai/operations/ship_relocation.h"

#include "ai/operations/naval_queries.h"
#include "ai/operations/objective_reinforcement.h"
#include "ai/operations/ship_pickers.h"
#include "ai/operations/task_force_disbanding.h"
#include "ai/operations/task_force_formation.h"
#include "ai/operations/transport_diversions.h"
#include "world/campaign_state.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/location.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/task_force_services.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

int16_t gCoverTarget = 0;

namespace {

constexpr int32_t ORDER_MESSAGE = 9;
constexpr int16_t SUPPLY_ATTACK_LEVEL = 999;
// The endurance asked of relocated combat and cargo ships: a third of 65 movement units
// per route hex to the port.
constexpr int32_t ENDURANCE_PER_ROUTE_HEX = 65;
constexpr int32_t ENDURANCE_DIVISOR = 3;
constexpr int32_t FERRIES_PER_REPLENISH_GROUP = 4;

enum class Kind { Amphibious, Replenish, Cargo, HeavyCombat, Combat, Escort };

struct RelocationRule {
  int16_t code;
  bool routeEndurance;   // else endurance 1
  bool setsCapacity;
  bool supplyMove;       // codes 15, 6, 11: sealift marks, empty tankers, attack level
  const char* line;
};

const RelocationRule& RuleOf(Kind kind) {
  static const RelocationRule rules[] = {
      {15, false, true, true, "amphib TF %d moving from %.20s to %.20s"},
      {6, false, false, true, "Replenish TF %d moving from %.20s to %.20s"},
      {11, true, true, true, "cargo TF %d moving from %.20s to %.20s"},
      {3, true, false, false, "heavy combat TF %d moving from %.20s to %.20s"},
      {2, true, false, false, "combat TF %d moving from %.20s to %.20s"},
      {16, true, false, false, "escort TF %d moving from %.20s to %.20s"},
  };
  return rules[static_cast<int>(kind)];
}

// Forms one task force of the kind at `from` for `to` and writes its orders; the task
// force, or 0.
int16_t Relocate(Kind kind, int16_t hq, int16_t from, int16_t to, int32_t capacity) {
  if (from == to || !IsBaseId(from) || !IsBaseId(to)) return 0;
  const RelocationRule& rule = RuleOf(kind);
  gSelectedTaskForce = 0;
  DisbandIdleTaskForces(IsLocationId(hq) ? hq : from, from, static_cast<uint8_t>(rule.code));

  const int16_t home = GetHomeBase(hq);
  int16_t port = to;
  if (from == home || to == home) {
    port = ChooseDestinationPort(from, to, hq);
    if (port < 1) port = to;
  }

  if (rule.setsCapacity) gFormationMinCapacity = capacity;
  // Kept at full width: cut to 16 bits, the product of a port with no route wraps to a
  // negative request that every ship meets, and ships would sail for a port they cannot
  // reach.
  gFormationMinEndurance =
      rule.routeEndurance ? LocationRouteLength(from, port) * ENDURANCE_PER_ROUTE_HEX / ENDURANCE_DIVISOR : 1;
  // Combat ships at the home base are its own defence: they form under the usual rules.
  gIdleShipFormationMode = (kind != Kind::Combat || from != home) ? 1 : 0;
  gLocations[from].hasOrderedDestination = 0;
  FormTaskForceForMission(rule.code, from);
  gIdleShipFormationMode = 0;

  const int16_t tf = gSelectedTaskForce;
  if (!IsTaskForceId(tf)) return 0;
  Location& row = gLocations[tf];
  row.aiAssignment = hq;
  row.hq = hq;
  row.orderedDestination = to;
  row.destination = port;
  row.refuelAt = port;
  row.disbandBase = to;
  row.homeBase = to;
  row.computerControl = 1;
  if (rule.supplyMove) row.replenishTarget = SUPPLY_ATTACK_LEVEL;
  if (kind == Kind::Replenish) {
    for (int32_t i = 0; i < FERRIES_PER_REPLENISH_GROUP; ++i) AddAircraftFerryToTaskForce(tf);
  }
  if (rule.supplyMove) {
    if (to == home) AddEmptyTankersToTaskForce(tf);
    // Leaving the home base, the ships first load supplies there.
    if (from == home) {
      row.carrier = LOAD_ORDER_SUPPLIES;
    } else {
      SetLocationDestination(tf, to);
    }
  } else {
    SetLocationDestination(tf, to);
  }
  if (gComputerSide == AI_PLAYS_BOTH) {
    ShowEventMessage(tf, ORDER_MESSAGE, rule.line, tf % FIRST_TF_ID, gLocations[from].name, gLocations[to].name);
  }
  return tf;
}

// What a staging step compares at a base: ships present of the kind and the quota.
int32_t StockOf(Kind kind, const Location& base) {
  switch (kind) {
    case Kind::Amphibious: return base.portTroopLift;
    case Kind::Replenish: return base.portTankers;
    case Kind::Cargo: return base.portCargoCapacity;
    case Kind::HeavyCombat: return base.heavyShips;
    case Kind::Combat: return base.destroyers;
    case Kind::Escort: return base.escortShips;
  }
  return 0;
}

int32_t QuotaOf(Kind kind, const Location& base) {
  switch (kind) {
    case Kind::Amphibious: return base.sealiftQuota;
    case Kind::Replenish: return base.tankerQuota;
    case Kind::Cargo: return base.cargoQuota;
    case Kind::HeavyCombat: return base.heavyShipQuota;
    case Kind::Combat: return base.destroyerQuota;
    case Kind::Escort: return base.escortQuota;
  }
  return 0;
}

// The theatre headquarters that lend each other ships by the year of the war.
constexpr int16_t SOUTH_HQ = 102;
constexpr int16_t CENTRAL_HQ = 103;
constexpr int16_t NORTH_HQ = 104;
constexpr int16_t LATE_WAR_YEAR = 44;
constexpr int16_t EARLY_WAR_LAST_YEAR = 43;
// Central heavy ships are lent only while this base is still held by side 0.
constexpr int16_t CENTRAL_HEAVY_SHIP_GUARD = 750;

int16_t StagingBaseOf(int16_t hq) { return gLocations[hq].hqBase; }

// The alternative source: the supply base, or another headquarters' staging base that
// holds well over its own quota (reserved ships are then let go).
int16_t ChooseAlternative(Kind kind, int16_t hq) {
  int16_t alternative = gLocations[hq].hqPlanBase;
  const int16_t year = gCampaignState.year;
  int16_t candidates[2] = {0, 0};
  int32_t factor = 0;
  if (hq == SOUTH_HQ && year >= LATE_WAR_YEAR) {
    candidates[0] = StagingBaseOf(kind == Kind::Escort ? CENTRAL_HQ : NORTH_HQ);
    factor = kind == Kind::Amphibious ? 1 : 2;
    if (kind == Kind::Cargo && RollRandom(100) >= 50) return alternative;
  } else if (hq == CENTRAL_HQ && year <= EARLY_WAR_LAST_YEAR) {
    candidates[0] = StagingBaseOf(NORTH_HQ);
    factor = kind == Kind::Amphibious ? 1 : 2;
    if (kind == Kind::HeavyCombat && gLocations[CENTRAL_HEAVY_SHIP_GUARD].side != 0) return alternative;
  } else if (hq == NORTH_HQ && year <= EARLY_WAR_LAST_YEAR) {
    candidates[0] = StagingBaseOf(CENTRAL_HQ);
    candidates[1] = StagingBaseOf(SOUTH_HQ);
    factor = (kind == Kind::Amphibious || kind == Kind::Cargo) ? 4 : 3;
  } else {
    return alternative;
  }
  for (const int16_t candidate : candidates) {
    if (!IsBaseId(candidate)) continue;
    const Location& base = gLocations[candidate];
    if (StockOf(kind, base) > factor * QuotaOf(kind, base)) {
      gAllowReservedShips = 1;
      return candidate;
    }
  }
  return alternative;
}

bool IsCommitted(int16_t base) { return IsBaseId(base) && gLocations[base].hasOrderedDestination != 0; }

void Stage(Kind kind, int16_t hq, int16_t to, int32_t capacity) {
  if (!IsLocationId(hq) || !IsBaseId(to)) return;
  const bool commits = kind != Kind::Replenish && kind != Kind::Cargo;
  auto relocate = [&](int16_t from) {
    const int16_t tf = Relocate(kind, hq, from, to, capacity);
    if (tf > 0) gLocations[tf].hasOrderedDestination = commits ? 1 : 0;
    return tf > 0;
  };
  const int16_t staging = StagingBaseOf(hq);
  const int16_t home = GetHomeBase(hq);
  const int16_t alternative = ChooseAlternative(kind, hq);

  bool formed = false;
  bool ownStep = IsBaseId(staging) && !IsCommitted(staging) && staging != to;
  if (kind == Kind::Cargo) {
    ownStep = ownStep && gLocations[staging].portCargoCapacity > 4 * gLocations[staging].cargoQuota;
  }
  if (ownStep) {
    // Cargo from the own staging base keeps the ships the quota asks for.
    if (kind == Kind::Cargo) gExactCompositionMode = 1;
    formed = relocate(staging);
    if (kind == Kind::Cargo) gExactCompositionMode = 0;
    if (formed) {
      gAllowReservedShips = 0;
      return;
    }
  }

  const bool testsCommitment = kind != Kind::Cargo && kind != Kind::Escort;
  if (alternative != to && alternative != staging && IsBaseId(alternative) &&
      (!testsCommitment || gAllowReservedShips || !IsCommitted(alternative))) {
    gAllowReservedShips = 0;
    formed = relocate(alternative);
    if (formed && kind != Kind::HeavyCombat) return;
  }

  const bool homeIsAlternative = kind != Kind::HeavyCombat && home == alternative;
  if (home != to && home != staging && !homeIsAlternative) formed = relocate(home) || formed;

  if (!formed) {
    if (kind == Kind::Amphibious) DivertAmphibiousToObjective(hq, to, capacity);
    if (kind == Kind::Cargo) DivertCargoTaskForce(hq, to, capacity);
  }
  gAllowReservedShips = 0;
}

}  // namespace

void RelocateAmphibiousShips(int16_t hq, int16_t from, int16_t to, int32_t capacity) {
  Relocate(Kind::Amphibious, hq, from, to, capacity);
}
void RelocateReplenishGroup(int16_t hq, int16_t from, int16_t to) { Relocate(Kind::Replenish, hq, from, to, 0); }
void RelocateCargoShips(int16_t hq, int16_t from, int16_t to, int32_t capacity) {
  Relocate(Kind::Cargo, hq, from, to, capacity);
}
void RelocateHeavyCombatShips(int16_t hq, int16_t from, int16_t to) { Relocate(Kind::HeavyCombat, hq, from, to, 0); }
void RelocateCombatShips(int16_t hq, int16_t from, int16_t to) { Relocate(Kind::Combat, hq, from, to, 0); }
void RelocateEscortShips(int16_t hq, int16_t from, int16_t to) { Relocate(Kind::Escort, hq, from, to, 0); }

void StageAmphibiousShips(int16_t hq, int16_t to, int32_t capacity) { Stage(Kind::Amphibious, hq, to, capacity); }
void StageReplenishmentShips(int16_t hq, int16_t to) { Stage(Kind::Replenish, hq, to, 0); }
void StageCargoShips(int16_t hq, int16_t to, int32_t capacity) { Stage(Kind::Cargo, hq, to, capacity); }
void StageHeavyCombatShips(int16_t hq, int16_t to) { Stage(Kind::HeavyCombat, hq, to, 0); }
void StageCombatShips(int16_t hq, int16_t to) { Stage(Kind::Combat, hq, to, 0); }
void StageEscortShips(int16_t hq, int16_t to) { Stage(Kind::Escort, hq, to, 0); }
