/*
 * Turns losses, bases held and sunk ships into one score per side, and decides from the scores and
 * the date when the campaign ends. CheckVictory asks IsGameOver, which refreshes
 * gCampaignState.score through ComputeVictoryScores once the date permits an end, and then shows
 * the end screen. ShipVictoryPoints and BaseVictoryPoints price the single items that are added
 * up. VictoryLevel only reads the stored scores, so they must have been computed before it is
 * called.
 */
#include "turn/victory.h"

#include "engine/geometry.h"
#include "turn/turn_codes.h"
#include "turn/turn_loop.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/device_codes.h"
#include "world/game_sides.h"
#include "world/location.h"
#include "world/player_notices.h"
#include "world/preferences.h"
#include "world/record_ids.h"
#include "world/ship.h"
#include "world/ship_type_codes.h"
#include "world/world_queries.h"

namespace {

// An arrivalTurn above this counts as a lost ship and below 1 as one present; ships in between
// score nothing.
constexpr int32_t LOST_SHIP_ARRIVAL = 15000;

// The larger the divisor, the cheaper the ship: 1000 raw points make 142 for a battleship, 100 for
// a type not listed and 33 for a submarine.
int32_t ShipPointDivisor(int16_t type) {
  switch (type) {
    case 0:
      return 1;
    case SHIP_BB:
    case SHIP_BC:
      return 7;
    case SHIP_SS:
      return 30;
    case SHIP_ML:
    case SHIP_AO:
    case SHIP_AP:
    case SHIP_PG:
    case SHIP_AK:
    case SHIP_LSD:
    case SHIP_LST:
    case SHIP_LCI:
    case SHIP_TK:
      return 20;
    default:
      return 10;
  }
}

// True when a exceeds `factor` times b.
bool Exceeds(int32_t a, int32_t b, int32_t factor) { return int64_t{a} > int64_t{factor} * b; }

// Tests both directions with a strict comparison, so 0 against 0 is not lopsided, while 1 against
// 0 is at any factor.
bool IsLopsided(int32_t factor) {
  const int32_t* score = gCampaignState.score;
  return Exceeds(score[0], score[1], factor) || Exceeds(score[1], score[0], factor);
}

}  // namespace

void ComputeVictoryScores() {
  CampaignState& cs = gCampaignState;
  // Losses of one side are credited to the other. Plain assignment restarts both totals, so
  // repeated calls do not accumulate.
  cs.score[0] = cs.armyLossPoints[1] / 12 + cs.strategicLosses[1] * 2;
  cs.score[1] = cs.armyLossPoints[0] / 12 + cs.strategicLosses[0] * 2;

  for (int32_t type = 1; type < MAX_AIRCRAFT_TYPES; ++type) {
    if (gAircraftTypes[type].maxSpeed <= 0 || cs.aircraftLosses[type] <= 0) continue;
    cs.score[type <= LAST_JAPANESE_AIRCRAFT_TYPE ? 1 : 0] += cs.aircraftLosses[type];
  }

  for (int16_t id = FIRST_BASE_ID; id < FIRST_UNIT_ID; ++id) {
    const Location& base = gLocations[id];
    // Also keeps base.side usable as the index into score below.
    if (base.side != SIDE_JAPANESE && base.side != SIDE_ALLIED) continue;
    const uint16_t value = base.side == SIDE_JAPANESE ? base.vpJapanese : base.vpAllied;
    if (value > 0 && base.port + base.airfield > 0 && IsLocationValid(id) && base.arrivalTurn < 1) {
      cs.score[base.side] += BaseVictoryPoints(id);
    }
  }

  for (int32_t id = 1; id < MAX_SHIPS; ++id) {
    const Ship& ship = gShips[id];
    const int otherSide = id < FIRST_ALLIED_SHIP ? 1 : 0;
    if (ship.arrivalTurn > LOST_SHIP_ARRIVAL) {
      cs.score[otherSide] += ShipVictoryPoints(static_cast<int16_t>(id));
    } else if (ship.arrivalTurn < 1 && cs.scoreDamagedShips == 1 && ship.damage > 0) {
      // Damage earns half its percentage of the full price: a ship worth 100 points at damage 50
      // gives 5000 / 200 = 25.
      const int16_t points = static_cast<int16_t>(ShipVictoryPoints(static_cast<int16_t>(id)) * ship.damage);
      cs.score[otherSide] += points / 200;
    }
  }
}

bool IsGameOver() {
  const CampaignState& cs = gCampaignState;
  // Once the players have chosen to play on, the scores are not consulted again until the last
  // turn is reached.
  if (cs.ignoreVictory == 1) {
    if (cs.turn < cs.lastTurn) return false;
  } else if (cs.turn < cs.lastTurn && cs.turn < 365) {
    // Before turn 365 only the last turn ends a game.
    return false;
  }
  ComputeVictoryScores();
  // Only a turn past lastTurn ends the game outright; on lastTurn itself a lead is still needed.
  // The lead required shrinks with the years: 900 to 400 is not enough in 43 or 44 but ends the
  // game in 45, as 900 exceeds 2 * 400.
  return cs.turn > cs.lastTurn || (cs.year >= 43 && IsLopsided(4)) || (cs.year >= 44 && IsLopsided(3)) ||
         (cs.year >= 45 && IsLopsided(2));
}

uint8_t CheckVictory() {
  const CampaignState& cs = gCampaignState;
  if (!IsGameOver()) return 0;
  const uint8_t choice = ShowEndGameScreen();
  if (choice == END_GAME_REVIEW) gGameOverReview = 1;
  if (choice == END_GAME_QUIT) gGameOverReview = 0;
  // Continuing is honoured only before the last turn; from then on the same choice falls through
  // and returns 1.
  if (choice == END_GAME_CONTINUE && cs.turn < cs.lastTurn) {
    gCampaignState.ignoreVictory = 1;
    return 0;
  }
  return 1;
}

int16_t VictoryLevel() {
  const CampaignState& cs = gCampaignState;
  const double japanese = cs.score[0];
  const double allied = cs.score[1];
  int16_t level = VICTORY_DRAW;
  // The wider ratio is tested first because it also satisfies the narrower one. With 1000 to 600,
  // 600 * 1.75 = 1050 misses but 600 * 1.25 = 750 fits, giving a marginal Japanese victory.
  if (allied * 1.75 <= japanese) {
    level = DECISIVE_JAPANESE_VICTORY;
  } else if (allied * 1.25 <= japanese) {
    level = MARGINAL_JAPANESE_VICTORY;
  } else if (japanese * 1.75 <= allied) {
    level = DECISIVE_ALLIED_VICTORY;
  } else if (japanese * 1.25 <= allied) {
    level = MARGINAL_ALLIED_VICTORY;
  }
  if (cs.year >= 45 && allied > 2 * japanese) {
    level = MARGINAL_ALLIED_VICTORY;
  } else if (cs.turn >= cs.lastTurn && cs.year > 45) {
    // Lower levels favour Japan, so a draw of 3 becomes 1 here; the return value is held at 1 or
    // more.
    level = static_cast<int16_t>(level - 2);
  }
  if (cs.poolSpent[DEVICE_ATOMIC_LOAD][SIDE_ALLIED] > 2) --level;
  return level < 1 ? 1 : level;
}

int16_t ShipVictoryPoints(int16_t ship) {
  const ShipClass* shipClass = FindShipClass(ship);
  if (shipClass == nullptr) return 0;
  const int16_t type = shipClass->type;
  const int32_t capacity = shipClass->capacity;
  int32_t carrierTerm = 0;
  if (type == SHIP_CV || type == SHIP_CVL) carrierTerm = 3 * capacity;
  if (type == SHIP_CVE) carrierTerm = 2 * capacity;
  if (type == SHIP_CS) carrierTerm = capacity;
  // Capacity 70 and durability 80 on a CV give (210 + 80) * 10 = 2900 before the divisor.
  int32_t points = static_cast<int16_t>((carrierTerm + shipClass->durability) * 10) / ShipPointDivisor(type);
  if (points > 4 && gShips[ship].scuttled) points = static_cast<int32_t>(points * 0.9);
  return static_cast<int16_t>(points);
}

int16_t BaseVictoryPoints(int16_t base) {
  if (base < FIRST_BASE_ID || base >= FIRST_UNIT_ID) return 0;
  const Location& record = gLocations[base];
  const int32_t value = record.side == SIDE_JAPANESE ? record.vpJapanese
                        : record.side == SIDE_ALLIED ? record.vpAllied
                                                     : 0;
  // The airfield weighs twice the port: value 10, airfield 4 and port 3 give 110.
  const int32_t points = static_cast<int16_t>(value * (2 * record.airfield + record.port));
  const int32_t supply = record.supply;
  const int32_t required = record.suppliesRequired;
  if (supply < 1 && required > 0) return static_cast<int16_t>(points * 0.25);
  // Only a positive need scales the value: a need of 0 or less is never short.
  if (supply < required && required > 0) {
    // Short supply scales the worth upward from 25 percent: 50 of 100 required gives 37 + 25 = 62
    // percent, so 110 points become 68. The 64-bit product keeps large supplies from overflowing.
    const int32_t scaled = (static_cast<int32_t>(int64_t{supply} * 75 / required) + 25) * points / 100;
    return static_cast<int16_t>(scaled < points ? scaled : points);
  }
  return static_cast<int16_t>(points);
}
