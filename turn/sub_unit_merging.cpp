/*
 * Detached pieces of ground units flow back into the unit they came from, and a unit weaker than a
 * piece away from it can trade bodies with that piece. The fragmentOf field ties a piece to its
 * unit, and the searches here follow it through the shared gLocations rows. Within a merge the
 * values are averaged first, then the elements move and the emptied row is freed, because the
 * averages are weighted by counts that the move sets to zero. Once a unit has finished gathering,
 * it may go on to rebuild its own parent through RecombineUnit.
 */
#include "turn/sub_unit_merging.h"

#include <utility>

#include "ai/operations/transport_links.h"
#include "turn/unit_fragments.h"
#include "world/display_names.h"
#include "world/game_sides.h"
#include "world/ground_strength.h"
#include "world/location_places.h"
#include "world/location_queries.h"
#include "world/map_icon_index.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

// Location types from here on are not kinds of the game; such a row is dropped.
constexpr int16_t FIRST_UNKNOWN_TYPE = 30;

bool IsGroundUnitRow(int32_t id) {
  return (id >= FIRST_HQ_ID && id <= LAST_HQ_ID) || (id >= FIRST_UNIT_ID && id < FIRST_TF_ID);
}

const char* UnitTypeName(const Location& unit) {
  return unit.unitType < UNIT_TYPE_NAME_COUNT ? gUnitTypeNames[unit.unitType] : "";
}

bool ShowsMessagesFor(const Location& row) {
  return row.side == gViewingSide || gComputerSide == AI_PLAYS_BOTH;
}

// The piece has gone into another: its slot is free.
void FreeMergedPiece(int16_t id) {
  // Clearing fragmentOf takes the row out of FragmentAssault and the searches for related pieces,
  // and type 0 makes MergeAllSubUnits pass over it.
  Location& piece = gLocations[id];
  piece.type = 0;
  piece.fragmentOf = 0;
  piece.x = 0;
  piece.y = 0;
  ClearIconPosition(id);
}

// All of `from`'s elements go into the same slots of `into`.
void MoveElements(Location& into, Location& from) {
  // Counts are added by slot index while the devices entries stay put, so both pieces need the
  // same device in a slot. Emptying the source keeps the elements from existing twice.
  for (int slot = 0; slot < TOE_SLOTS; ++slot) {
    into.deviceCounts[slot] = static_cast<int16_t>(into.deviceCounts[slot] + from.deviceCounts[slot]);
    into.disabledCounts[slot] =
        static_cast<int16_t>(into.disabledCounts[slot] + from.disabledCounts[slot]);
    from.deviceCounts[slot] = 0;
    from.disabledCounts[slot] = 0;
  }
}

// `from` merges into `into`, which keeps the more aggressive stance of the two. The
// caller has averaged their values already.
void MergePiece(int16_t intoId, int16_t fromId) {
  Location& into = gLocations[intoId];
  Location& from = gLocations[fromId];
  MoveElements(into, from);
  if (ShowsMessagesFor(into)) {
    ShowEventMessage(intoId, 9, "%.20s %s sub units merging....", into.name, UnitTypeName(into));
  }
  if (from.stance > into.stance) into.stance = from.stance;
  FreeMergedPiece(fromId);
}

// Disabled elements are left out, so they carry no weight when merged values are averaged.
int32_t ReadyTotal(const Location& row) {
  int32_t total = 0;
  for (int slot = 0; slot < TOE_SLOTS; ++slot) total += row.deviceCounts[slot];
  return total;
}

// Sums the assault of the unit's fragments wherever they stand. Two detachments of 25 and 20 give
// 45, so a sub-unit with an assault of 40 is not yet ready to rejoin its parent.
int32_t FragmentAssault(int16_t unit) {
  int32_t total = 0;
  for (int16_t id = FIRST_FREE_UNIT_ID; id < FIRST_TF_ID; ++id) {
    if (gLocations[id].fragmentOf == unit) total += gLocations[id].assault;
  }
  return total;
}

// Both coordinates must be above 0; a zero in either one means there is no destination.
bool HasMarchOrders(const Location& row) { return row.destX > 0 && row.destY > 0; }

// Such a unit is kept out of an exchange, since swapping positions would leave the transport plan
// pointing at an id that now stands elsewhere.
bool IsTransportBound(int16_t id) {
  return IsGroundUnitCommitted(id) || FindUnitPickup(id) >= 1 || FindTaskForceCarrying(id) >= 1;
}

template <typename T>
void SwapField(T& a, T& b) {
  std::swap(a, b);
}

}  // namespace

// One failing sibling is enough to refuse, because the parent is rebuilt from the whole group. The
// test reads the rows without changing them.
bool CanRejoinParentUnit(int16_t subUnit) {
  if (!IsLocationRow(subUnit)) return false;
  const Location& sub = gLocations[subUnit];
  if (sub.carrier > 0 || sub.landingOrdered > 0 || HasMarchOrders(sub)) return false;
  int16_t parentId = sub.parentUnit;
  if (parentId < 1 || !IsLocationRow(parentId)) return false;
  for (int16_t entry : gLocations[parentId].subUnits) {
    // Entries below the sub-unit range count as empty places in the list and do not block the
    // rejoining.
    if (entry < FIRST_SUBUNIT_ID) continue;
    if (!IsLocationRow(entry)) return false;
    const Location& sibling = gLocations[entry];
    if (!IsSameHex(entry, subUnit) || sibling.carrier > 0) return false;
    if (!MatchSubUnitSlots(entry, subUnit)) return false;
    if (sibling.landingOrdered > 0 || HasMarchOrders(sibling)) return false;
    // A sub-unit with detachments stronger than itself still away waits for them.
    if (sibling.assault < FragmentAssault(entry)) return false;
  }
  return true;
}

// The survivor can change along the way: when the unit goes home to its parent, unitId becomes the
// parent's id and the scan starts again from 1, so that the parent's other fragments in the hex
// are found too.
void MergeSubUnits(int16_t unitId, int16_t x, int16_t y) {
  if (!IsGroundUnitRow(unitId)) return;
  if (gLocations[unitId].type >= FIRST_UNKNOWN_TYPE) {
    gLocations[unitId].type = 0;
    NoteMapIconChanged(unitId);
  }
  // Besides stopping units at sea, this check clears a stale carrier link, which would otherwise
  // make CanRejoinParentUnit refuse at the end.
  if (!IsGroundUnitType(gLocations[unitId].type) || IsAboardTaskForce(unitId)) return;

  bool rescan = true;
  while (rescan) {
    rescan = false;
    Location& unit = gLocations[unitId];
    int16_t parentOfUnit = unit.fragmentOf;
    // A unit that has not arrived yet gathers nothing, because the loop ends before its first
    // pass.
    for (int16_t j = 1; j < FIRST_TF_ID && unit.arrivalTurn < 1; ++j) {
      // Bases cannot be pieces of a unit, so the scan jumps from the headquarters ids straight to
      // the ground units.
      if (j == FIRST_BASE_ID) j = FIRST_UNIT_ID;
      if (j == unitId) continue;
      Location& other = gLocations[j];
      if (other.x == x && other.y == y && other.type == unit.type && !IsAboardTaskForce(j) &&
          (other.fragmentOf == unitId || (parentOfUnit > 0 && other.fragmentOf == parentOfUnit))) {
        // This has to run before MergePiece, which empties the counts used as weights.
        AverageMergedUnitValues(unitId, j);
        MergePiece(unitId, j);
      } else if (other.type == unit.type && other.x == x && other.y == y && j == parentOfUnit &&
                 !IsAboardTaskForce(j)) {
        // The unit is itself a detachment of a piece here: it goes home and the
        // piece carries on gathering. The gathering unit still comes first in the
        // average, so pieces with no ready elements both keep its values.
        AverageMergedUnitValues(unitId, j);
        MergePiece(j, unitId);
        // The old row has just been freed, so the loop must be left here and the references taken
        // afresh for the parent.
        unitId = j;
        rescan = true;
        break;
      }
    }
  }
  // By now unitId names the piece that survived, which may not be the one the caller passed.
  if (CanRejoinParentUnit(unitId)) RecombineUnit(unitId);
}

// With 30 ready elements at fatigue 20 and 10 at fatigue 60, both pieces get (600 + 600) / 40 =
// 30; fractions are dropped. Writing the result to both rows lets the caller keep either one.
void AverageMergedUnitValues(int16_t a, int16_t b) {
  if (!IsLocationRow(a) || !IsLocationRow(b)) return;
  Location& first = gLocations[a];
  Location& second = gLocations[b];
  int32_t weightA = ReadyTotal(first);
  int32_t weightB = ReadyTotal(second);
  // With no ready elements on either side, a weight of 1 avoids dividing by zero and lets the
  // first piece's values stand.
  if (weightA + weightB < 1) weightA = 1;
  int32_t total = weightA + weightB;
  auto blend = [&](uint8_t& valueA, uint8_t& valueB) {
    auto blended = static_cast<uint8_t>((valueA * weightA + valueB * weightB) / total);
    valueA = blended;
    valueB = blended;
  };
  blend(first.fatigue, second.fatigue);
  blend(first.experience, second.experience);
  blend(first.morale, second.morale);
}

bool IsAboardTaskForce(int16_t unitId) {
  if (!IsLocationRow(unitId)) return false;
  Location& unit = gLocations[unitId];
  int16_t carrier = unit.carrier;
  if (IsTaskForceId(carrier) && IsSameSide(carrier, unitId) != SIDE_DIFFERENT &&
      IsSameHex(carrier, unitId)) {
    // For a task force the carrier field holds the location it is ordered to load, so a value
    // outside 1 to FIRST_TF_ID - 1 means there is no such order.
    int16_t order = gLocations[carrier].carrier;
    if (order >= 1 && order < FIRST_TF_ID) return true;
  }
  unit.carrier = 0;
  return false;
}

void MergeAllSubUnits() {
  ShowEventMessage(BANNER_LOCATION, 0, "MERGING SUB UNITS");
  for (int16_t base = FIRST_BASE_ID; base < FIRST_UNIT_ID; ++base) {
    if (!IsLocationValid(base)) continue;
    for (int16_t id = FIRST_FREE_UNIT_ID; id < FIRST_TF_ID; ++id) {
      Location& piece = gLocations[id];
      if (piece.type <= 0) continue;
      if (IsSameHex(id, base)) {
        // The coordinates are passed by value, so they stay good even if the piece is absorbed and
        // its row zeroed during the call.
        MergeSubUnits(id, piece.x, piece.y);
        if (ComputeGroundUnitStrength(id) < 1) {
          piece.supply = 0;
          piece.type = 0;
          piece.fragmentOf = 0;
          piece.x = 0;
          piece.y = 0;
          ClearIconPosition(id);
        }
      } else if (ComputeGroundUnitStrength(id) < 1) {
        // Type 0 also makes the passes for the remaining bases skip this row.
        piece.type = 0;
        piece.supply = 0;
        piece.fragmentOf = 0;
        NoteMapIconChanged(id);
        if (piece.carryingShip > 0) {
          // Only a ship that still carries this piece lets go of it; one that has since
          // taken another unit aboard keeps that cargo link.
          if (IsShipId(piece.carryingShip) && gShips[piece.carryingShip].cargoUnit == id) {
            gShips[piece.carryingShip].cargoUnit = 0;
          }
          piece.carryingShip = 0;
        } else {
          piece.x = 0;
          piece.y = 0;
          ClearIconPosition(id);
        }
      }
    }
  }
  ShowEventMessage(BANNER_LOCATION, 0, "SUB UNIT MERGE COMPLETE");
}

int16_t FindUnitAtHex(int16_t unitId, int16_t x, int16_t y) {
  if (!IsLocationRow(unitId)) return 0;
  const Location& unit = gLocations[unitId];
  int16_t found = 0;
  // The lookup only narrows the candidates, so each row's position is compared again below.
  for (int16_t id : LocationsMaybeAt(x, y)) {
    if (id < FIRST_FREE_UNIT_ID) continue;
    const Location& row = gLocations[id];
    if (row.arrivalTurn >= 1 || row.x != x || row.y != y || row.type != unit.type) continue;
    bool related = row.fragmentOf == unitId || (unit.fragmentOf != 0 && id == unit.fragmentOf) ||
                   (row.fragmentOf > 0 && row.fragmentOf == unit.fragmentOf);
    if (related) found = id;
  }
  return found;
}

void ReorganizeGroundUnits() {
  for (int16_t id = FIRST_FREE_UNIT_ID; id < FIRST_TF_ID; ++id) {
    if (!IsLocationValid(id)) continue;
    const Location& piece = gLocations[id];
    int16_t parentId = piece.fragmentOf;
    // Units raised in play belong to nobody.
    if (parentId < 1 || parentId >= FIRST_TF_ID) continue;
    const Location& parent = gLocations[parentId];
    if (parent.arrivalTurn >= 1 || piece.type <= 0 || piece.strength() <= 0 ||
        piece.raisedReplacement != 0) {
      continue;
    }
    if (IsSameHex(id, parentId)) {
      // The parent does the gathering, so one call can take in several fragments in its hex; those
      // freed this way fail the checks when the loop reaches them.
      MergeSubUnits(parentId, parent.x, parent.y);
    } else if (piece.strength() > parent.strength() && !IsTransportBound(parentId) &&
               !IsTransportBound(id)) {
      // The strongest free fragment is chosen afresh inside the call, so it need not be the piece
      // that prompted it.
      ExchangeUnitWithAttached(parentId);
    }
  }
  RebuildMapIconIndex();
}

void ExchangeUnitWithAttached(int16_t unitId) {
  if (unitId < 1 || unitId >= FIRST_FREE_UNIT_ID) return;
  Location& unit = gLocations[unitId];
  if (unit.carryingShip > 0 || unit.carrier > 0 || unit.arrivalTurn > 0) return;

  int16_t chosen = 0;
  int32_t best = 0;
  for (int16_t id = FIRST_FREE_UNIT_ID; id < FIRST_TF_ID; ++id) {
    if (!IsLocationValid(id)) continue;
    const Location& row = gLocations[id];
    // The strict comparison leaves out fragments of strength 0 and gives a tie to the lowest id.
    if (row.fragmentOf != unitId || row.strength() <= best || row.arrivalTurn >= 1) continue;
    if (row.carryingShip > 0 || row.carrier > 0 || row.raisedReplacement != 0) continue;
    best = row.strength();
    chosen = id;
  }
  if (chosen == 0) return;

  Location& other = gLocations[chosen];
  // Device ids travel with their counts, so the two pieces need not have matching slots, unlike in
  // a merge.
  for (int slot = 0; slot < TOE_SLOTS; ++slot) {
    SwapField(unit.devices[slot], other.devices[slot]);
    SwapField(unit.deviceCounts[slot], other.deviceCounts[slot]);
    SwapField(unit.disabledCounts[slot], other.disabledCounts[slot]);
  }
  // The type is not swapped but only filled in when the unit has none. The name and fragmentOf
  // also stay, which keeps the parent link pointing the right way.
  if (unit.type < 1) {
    unit.type = other.type;
    NoteMapIconChanged(unitId);
  }
  SwapField(unit.strength(), other.strength());
  SwapField(unit.assault, other.assault);
  SwapField(unit.stance, other.stance);
  SwapField(unit.detectionLevel, other.detectionLevel);
  SwapField(unit.peakDetectionLevel, other.peakDetectionLevel);
  SwapField(unit.experience, other.experience);
  SwapField(unit.morale, other.morale);
  SwapField(unit.fatigue, other.fatigue);
  SwapField(unit.x, other.x);
  SwapField(unit.y, other.y);
  SwapField(unit.destX, other.destX);
  SwapField(unit.destY, other.destY);
  SwapField(unit.movePoints, other.movePoints);
  SwapField(unit.slotX, other.slotX);
  SwapField(unit.slotY, other.slotY);
  // The icon table has its own slot positions, which must change hands together with those in the
  // rows.
  SwapField(gMapIcons[unitId].slotX, gMapIcons[chosen].slotX);
  SwapField(gMapIcons[unitId].slotY, gMapIcons[chosen].slotY);
  for (int16_t id : {unitId, chosen}) {
    NoteLocationMoved(id);
    NoteMapIconChanged(id);
  }
  // Air groups aim at ids, so their targets are switched to keep them on the same body in the same
  // place.
  SwapAirGroupTargets(unitId, chosen);
}

void SwapAirGroupTargets(int16_t a, int16_t b) {
  // Each value is tested once against both ids, so a target changed from a to b is not turned back
  // again. Values naming neither location pass through unchanged.
  auto swapped = [a, b](auto value) {
    if (value == a) return static_cast<decltype(value)>(b);
    if (value == b) return static_cast<decltype(value)>(a);
    return value;
  };
  for (int16_t id = 1; id < MAX_AIR_GROUPS; ++id) {
    AirGroup& group = gAirGroups[id];
    group.target = swapped(group.target);
    group.missionTarget = swapped(group.missionTarget);
  }
}
