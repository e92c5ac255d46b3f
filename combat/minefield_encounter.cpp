/*
 * Takes a task force through each minefield of its hex in turn, deciding whether it meets the
 * field, whether its ships sweep or hunt the mines, and which ships are hit. One Encounter record
 * passes through the helpers, so what one field costs the force carries over to the next. Against
 * another side's field the order is sweeping, hunting, then exposure, because the first two widen
 * the path and thin the mines that the hit roll reads. The minefield grid is rebuilt once after
 * the walk, and a combat summary is built only if something was noted as having happened.
 */
#include "combat/minefield_encounter.h"

#include <cstdio>
#include <vector>

#include "ai/planning/planning_services.h"
#include "combat/naval_encounters.h"
#include "combat/ship_hits.h"
#include "engine/sound_random.h"
#include "turn/naval_movement.h"
#include "world/base_queries.h"
#include "world/combat_state.h"
#include "world/combat_summary.h"
#include "world/dice.h"
#include "world/display_names.h"
#include "world/hex_grid_services.h"
#include "world/hex_grids.h"
#include "world/hex_map.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/ship.h"
#include "world/ship_chains.h"
#include "world/ship_movement.h"
#include "world/ship_type_codes.h"
#include "world/task_force_missions.h"

uint8_t gBeachLanding = 0;

namespace {

constexpr int32_t MINE_SOUND = 1305;
constexpr int16_t MINE_HIT_ASPECT = 4;
constexpr int16_t PATH_LEVEL_LIMIT = 5;
// TallyCombatShip kind that lists a ship without counting a hit.
constexpr int32_t TALLY_LIST_ONLY = -1;

bool IsMinesweeper(int16_t type) { return type == SHIP_MSW || type == SHIP_DMS; }
bool IsMineHuntingEscort(int16_t type) {
  return type == SHIP_DD || type == SHIP_TB || type == SHIP_APD || type == SHIP_PC || type == SHIP_PG;
}

// The ships of the task force, listed before any of them is hit or moves.
std::vector<int16_t> ShipsOf(int16_t taskForce) {
  std::vector<int16_t> ships;
  ForEachShipOf(taskForce, [&](int16_t ship) {
    // The id is checked again, so a ship on the chain that belongs to another task force is left
    // out.
    if (gShips[ship].taskForceId == taskForce) ships.push_back(ship);
  });
  return ships;
}

// State of one call, shared by the helpers across all fields of the hex rather than reset for each
// field.
struct Encounter {
  int16_t taskForce;
  int16_t base;          // base of the hex, 0 none
  bool ownBase;          // the base is the task force's side's
  int32_t subExposure;   // 1 in this many submarines meet a mine
  int32_t terrain;       // base terrain value of the hex
  // Cleared by the first lane swept, so the force pays one movement step per encounter however
  // many fields it clears.
  bool firstPath = true;
  bool happened = false;
};

// Whether the task force meets the field at all.
bool MeetsField(const Encounter& e, const Minefield& field, bool ownField) {
  if (ownField) return RollRandom(100) >= 50;
  if (e.base > 0) {
    if (e.ownBase) {
      // A bigger port gives better protection: with port 6, draws of 0 to 5 keep the force clear
      // of the field.
      if (RollRandom(10) < gLocations[e.base].port) return false;
    } else if (gBeachLanding == 0) {
      if (RollRandom(100) < 90) return false;
    } else if (gLocations[e.taskForce].destination != e.base) {
      // Only a force landing at its own destination is likely to run into the field; one with
      // another destination is treated like a passer-by.
      if (RollRandom(100) < 90) return false;
    } else if (RollRandom(100) < 10) {
      return false;
    }
  }
  // Applies to a field with no path yet in a hex of terrain value below 1: only a draw of 3 or
  // less still meets it.
  if (field.path < 1 && e.terrain < 1 && RollRandom(12) > 3) return false;
  return true;
}

// The raised movesUsed is read again by HuntMines and by later rolls of the same encounter, so
// sweeping a lane affects what follows.
void ClearPathStep(Encounter& e) {
  Location& force = gLocations[e.taskForce];
  force.movesUsed = static_cast<uint8_t>(force.movesUsed + 1);
  ChargeTaskForceMoveStep(e.taskForce);
  e.firstPath = false;
}

// True when a minesweeper dealt with the task force's own field, which ends it.
bool SweepField(Encounter& e, Minefield& field, bool ownField) {
  for (int16_t ship : ShipsOf(e.taskForce)) {
    if (!IsMinesweeper(GetShipType(ship))) continue;
    gShoreFireOnPassage = 1;
    if (e.base > 0 && !e.ownBase) CheckCoastalBatteryFire(e.taskForce, ship);
    if (gCoastalGunsFiredBack) e.happened = true;
    TallyCombatShip(ship, TALLY_LIST_ONLY);
    char name[FORMAT_LIMIT];
    FormatShipName(ship, name);
    if (ownField) {
      // Integer halving: 15 mines become 7, and a single mine becomes none.
      field.strength = static_cast<int16_t>(field.strength / 2);
      NoteMinefieldsChanged();
      if (e.firstPath) {
        ShowEventMessage(e.taskForce, 0, "%s clears a path through minefield !!!", name);
        ClearPathStep(e);
      }
      return true;
    }
    if (field.path < 1) {
      ShowEventMessage(e.taskForce, 0, "%s detects minefield !!!", name);
      ++field.path;
      NoteMinefieldsChanged();
      e.happened = true;
    }
    // A plain if, not an else, so the ship that detects the field also clears the lane in the same
    // turn. With path 0 and strength 20, the first sweeper leaves path 2 and strength 19, the
    // second path 3 and strength 16, the third path 4 and strength 12.
    if (field.path == 1) {
      ShowEventMessage(e.taskForce, 0, "%s clears a path through minefield !!!", name);
      ++field.path;
      --field.strength;
      NoteMinefieldsChanged();
      e.happened = true;
      if (e.firstPath) ClearPathStep(e);
    } else if (field.path > 1) {
      ShowEventMessage(e.taskForce, 9, "%s widens path through minefield", name);
      ++field.path;
      // The path is raised first, so each further sweeper removes more mines than the last.
      // Nothing stops the strength at zero here; ExposeShipsToMines allows for that.
      field.strength = static_cast<int16_t>(field.strength - field.path);
      NoteMinefieldsChanged();
      e.happened = true;
    }
  }
  return false;
}

// Escorts thin the field but never widen the path beyond 1; only sweeping and mine hits do that. A
// force with 3 or more moves used does no hunting, and the step charged for a swept lane counts
// towards that.
void HuntMines(Encounter& e, Minefield& field) {
  if (gLocations[e.taskForce].movesUsed >= 3) return;
  for (int16_t ship : ShipsOf(e.taskForce)) {
    if (!IsMineHuntingEscort(GetShipType(ship)) || gShips[ship].expDay >= RollRandom(100)) continue;
    TallyCombatShip(ship, TALLY_LIST_ONLY);
    char name[FORMAT_LIMIT];
    FormatShipName(ship, name);
    if (field.path < 1) {
      ShowEventMessage(e.taskForce, 0, "%s detects minefield !!!", name);
      e.happened = true;
      if (field.path == 0) field.path = 1;
      NoteMinefieldsChanged();
    }
    // Tested after detection, so the escort that finds the field can destroy mines in the same
    // turn.
    if (field.path > 0) {
      if (RollRandomOneTo(2) == 1) {
        --field.strength;
        ShowEventMessage(e.taskForce, 9, "%s locates and destroys a mine", name);
      } else {
        field.strength = static_cast<int16_t>(field.strength - 2);
        ShowEventMessage(e.taskForce, 9, "%s locates and destroys two mines", name);
      }
      NoteMinefieldsChanged();
      e.happened = true;
    }
  }
}

// Rolls for each ship in list order and usually stops after the first hit. The field's strength is
// not lowered by this loop; a hit widens the path instead.
void ExposeShipsToMines(Encounter& e, Minefield& field, bool ownField) {
  for (int16_t ship : ShipsOf(e.taskForce)) {
    // A ship sunk by an earlier mine of this field has left the task force.
    if (gShips[ship].taskForceId != e.taskForce) continue;
    const int16_t type = GetShipType(ship);
    // A submarine is passed over unless the draw is exactly 5, which gives the 1 in subExposure
    // chance.
    if (type == SHIP_SS && RollRandom(e.subExposure) != 5) continue;
    // Minesweepers are almost exempt, with one value in 500 exposing them.
    if (IsMinesweeper(type) && RollRandom(500) != 76) continue;
    bool hit;
    if (ownField) {
      // The force's own mines seldom strike: strength 50 gives 50 chances in 5000, or 1 in 100 for
      // each ship.
      hit = RollRandom(5000) < field.strength;
    } else {
      // Each path level adds 500 to the range: 100 with no path, 600 at level 1, 1100 at level 2.
      // A hit needs this draw to fall below half of a draw on the strength, so with 80 mines it
      // must be under 39 at most.
      const int32_t avoid = RollRandom(field.path * 500 + 100);
      // Widening or a two-mine find can leave the field below zero mines: it holds
      // none then, where a draw below a negative bound would hit half the ships.
      hit = avoid < RollRandom(field.strength > 0 ? field.strength : 0) / 2;
    }
    if (!hit) continue;
    PlaySoundEffect(10, PickSoundVariant(MINE_SOUND, 4), 5);
    ResolveShipHit(field.mineDevice, ship, MINE_HIT_ASPECT);
    UpdateTaskForceOrders(e.taskForce);
    e.happened = true;
    // Later ships profit from the lane a hit opens. The limit of 5 holds only here, as sweeping
    // can take the path further.
    if (!ownField && field.path < PATH_LEVEL_LIMIT) ++field.path;
    NoteMinefieldsChanged();
    // The more moves the force has used, the likelier the next ships are exposed too: with none
    // used only a draw of 0 goes on, with 10 used draws of 0 to 10 do.
    if (RollRandom(20) > gLocations[e.taskForce].movesUsed || field.strength < 1) return;
  }
}

}  // namespace

void ResolveMinefieldEncounter(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return;
  const Location& force = gLocations[taskForce];
  const int16_t first = FindMinefieldAtHex(force.x, force.y);
  if (first < 1) return;

  Encounter e{};
  e.taskForce = taskForce;
  const int32_t cell = HexGridIndex(force.x, force.y);
  // A hex off the grid gives a negative cell, which must not index the map; it counts as terrain
  // 0.
  e.terrain = cell >= 0 ? gHexMap[cell].sideSummary : 0;
  e.subExposure = e.terrain == 1 ? 10 : 50;
  e.base = BaseAtLocationHex(taskForce);
  if (!IsBaseId(e.base)) e.base = 0;
  e.ownBase = e.base > 0 && IsSameSide(taskForce, e.base) == SIDE_SAME;

  char heading[TALLY_LINE];
  // Any base names the place, the first base id (a home island base) included.
  if (e.base > 0) {
    const Location& base = gLocations[e.base];
    std::snprintf(heading, sizeof(heading), "TF %d encounters mine field at %.20s (%d,%d)", TaskForceNumber(taskForce),
                  base.name, base.x, base.y);
  } else {
    std::snprintf(heading, sizeof(heading), "TF %d encounters mine field at %d,%d", TaskForceNumber(taskForce), force.x,
                  force.y);
  }
  SetCombatSummaryTitle(heading);
  std::snprintf(gRaidHeading, sizeof(gRaidHeading), "%.127s", heading);

  // The fields of the hex, listed first: sweeping and hits change the hex's total,
  // which the walk reads.
  std::vector<int16_t> fields;
  for (int16_t n = first; n > 0; n = NextMinefieldAtHex(force.x, force.y, n)) fields.push_back(n);

  for (int16_t n : fields) {
    Minefield& field = gMinefields[n];
    const bool ownField = field.side == force.side;
    // The meeting roll comes before the strength test, so even an empty field uses up random
    // draws; swapping the two would shift the sequence.
    if (!MeetsField(e, field, ownField) || field.strength < 1) continue;
    if (ownField) {
      // Rare mishap that skips sweeping and applies even at the force's own base: 5 moves used
      // give 5 chances in 25000. Otherwise its own field does nothing there.
      if (RollRandom(25000) < force.movesUsed) {
        ExposeShipsToMines(e, field, true);
      } else if (!e.ownBase && !SweepField(e, field, true)) {
        ExposeShipsToMines(e, field, true);
      }
      continue;
    }
    if (field.path < 1 && e.base == 0) {
      // For an undetected field away from any base, both rolls must succeed when terrain is below
      // 1: 1 in 20 times 1 in 10, or 1 in 200. Other terrain needs only the second.
      if (e.terrain < 1 && RollRandomOneTo(20) != 1) continue;
      if (RollRandomOneTo(10) != 1) continue;
      // More than 5 moves used is past HuntMines' limit, so on a roll of 6 to 10 the force goes
      // unswept straight to exposure.
      if (force.movesUsed > 5 && RollRandomOneTo(10) > 5) {
        HuntMines(e, field);
        ExposeShipsToMines(e, field, false);
        continue;
      }
    }
    SweepField(e, field, false);
    HuntMines(e, field);
    ExposeShipsToMines(e, field, false);
  }
  // Left until all fields are done, since sweeping, hunting and hits change the values of single
  // fields during the walk.
  RebuildMinefieldGrid();
  if (e.happened) BuildCombatSummary();
}
