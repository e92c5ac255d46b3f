/*
 * Moves the men, equipment and supply of a ground unit between its own record and those of its
 * pieces. Fragments name their unit in fragmentOf, and AbsorbAttachedUnit lets a spent unit live
 * on in its largest one. Sub-units name theirs in parentUnit and are listed in its subUnits:
 * SplitUnit divides a unit into them and parks it off the map, and RecombineUnit gathers them into
 * it again. CanSplitUnit and CanRecombineUnit are the tests to ask first. A record whose type is
 * below 1 counts as a free slot, and the map and group indexes are told after a change.
 */
#include "turn/unit_fragments.h"

#include <cstring>

#include "turn/location_totals.h"
#include "world/base_queries.h"
#include "world/location.h"
#include "world/location_places.h"
#include "world/location_queries.h"
#include "world/map_icon_index.h"
#include "world/record_ids.h"
#include "world/ship_place_index.h"
#include "world/unit_group_index.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

// Looks only at fragments already in play. The comparison is strict, so a fragment without
// strength is never chosen and the lowest id wins a tie: strengths 40, 60 and 60 give the second.
// Returns 0 when there is none.
int16_t FindLargestFragment(int16_t parent) {
  int16_t best = 0;
  int32_t bestStrength = 0;
  for (int16_t id = FIRST_FREE_UNIT_ID; id < FIRST_TF_ID; ++id) {
    const Location& fragment = gLocations[id];
    if (fragment.fragmentOf != parent || fragment.arrivalTurn >= 1) continue;
    if (fragment.strength() > bestStrength) {
      bestStrength = fragment.strength();
      best = id;
    }
  }
  return best;
}

void ClearIcon(int16_t id) {
  gMapIcons[id].slotX = 0;
  gMapIcons[id].slotY = 0;
}

}  // namespace

// Only headquarters and units below the free-unit range can absorb; fragments are searched for
// from that range on. The unit takes over the fragment's elements, strength and place, either
// aboard its ship or on the map, and the fragment's record is then emptied.
void AbsorbAttachedUnit(int16_t unitId) {
  bool parentRange = (unitId >= FIRST_HQ_ID && unitId <= LAST_HQ_ID) ||
                     (unitId >= FIRST_UNIT_ID && unitId < FIRST_FREE_UNIT_ID);
  if (!parentRange) return;
  Location& unit = gLocations[unitId];
  if (unit.arrivalTurn > 0) return;
  // Strength and validity must both hold for the unit to be left alone; a unit that fails either
  // one goes on.
  if (unit.strength() > 0 && IsLocationValid(unitId)) return;

  // The supply goes to the base in the unit's own hex, so this must come before the fragment's
  // position is copied over it. Without a base there the supply is lost.
  int16_t base = BaseAtLocationHex(unitId);
  if (base > 0) gLocations[base].supply += unit.supply;
  unit.supply = 0;

  int16_t fragmentId = FindLargestFragment(unitId);
  if (fragmentId == 0) {
    unit.arrivalTurn = LEFT_PLAY;
    return;
  }
  Location& fragment = gLocations[fragmentId];
  // The fragment's slots replace the unit's instead of adding to them, and are emptied in the same
  // pass so that no element is counted in both records.
  for (int slot = 0; slot < TOE_SLOTS; ++slot) {
    unit.devices[slot] = fragment.devices[slot];
    unit.deviceCounts[slot] = fragment.deviceCounts[slot];
    unit.disabledCounts[slot] = fragment.disabledCounts[slot];
    fragment.devices[slot] = 0;
    fragment.deviceCounts[slot] = 0;
    fragment.disabledCounts[slot] = 0;
    fragment.toeDevices[slot] = 0;
  }
  unit.strength() = fragment.strength();

  int16_t ship = fragment.carryingShip;
  // A fragment at sea hands over its berth: the ship must name the unit as cargo, or it would go
  // on pointing at the emptied record. Aboard ship the unit has no hex, so its position, forts and
  // icon are zeroed.
  if (ship > 0 && IsShipId(ship)) {
    unit.carryingShip = ship;
    NoteUnitBoarded(unitId);
    gShips[ship].cargoUnit = unitId;
    unit.detectionLevel = fragment.detectionLevel;
    unit.peakDetectionLevel = fragment.peakDetectionLevel;
    unit.forts = 0;
    unit.linkedLocation = 0;
    unit.x = 0;
    unit.y = 0;
    unit.slotX = 0;
    unit.slotY = 0;
    NoteMapIconChanged(unitId);
    unit.carrier = 0;
    ClearIcon(unitId);
    fragment.carryingShip = 0;
  } else {
    // The unit is ashore now, so the ship that carried it lets go of it, but only if it still
    // names this unit; another unit loaded since then stays aboard. This has to precede the
    // clearing of carryingShip below.
    if (IsShipId(unit.carryingShip) && gShips[unit.carryingShip].cargoUnit == unitId) {
      gShips[unit.carryingShip].cargoUnit = 0;
    }
    unit.stance = fragment.stance;
    unit.detectionLevel = fragment.detectionLevel;
    unit.peakDetectionLevel = fragment.peakDetectionLevel;
    unit.forts = fragment.forts;
    unit.x = fragment.x;
    unit.y = fragment.y;
    NoteLocationMoved(unitId);
    unit.slotX = fragment.slotX;
    unit.slotY = fragment.slotY;
    gMapIcons[unitId].slotX = gMapIcons[fragmentId].slotX;
    gMapIcons[unitId].slotY = gMapIcons[fragmentId].slotY;
    unit.carryingShip = 0;
    unit.carrier = 0;
    unit.iconShown = 0;
    NoteMapIconChanged(unitId);
    unit.aiAssignment = 0;
    // A type below 1 would leave the unit's record counting as free, so the fragment's fills it
    // in.
    if (unit.type < 1) unit.type = fragment.type;
  }

  fragment.x = 0;
  fragment.y = 0;
  fragment.slotX = 0;
  fragment.slotY = 0;
  fragment.carrier = 0;
  // Type 0 frees the record, and clearing fragmentOf further down keeps later searches from
  // finding it. Other fragments of the unit keep their link and can be absorbed another time.
  fragment.type = 0;
  NoteMapIconChanged(fragmentId);
  fragment.iconKind = 0;
  fragment.strength() = 0;
  fragment.fragmentOf = 0;
  ClearIcon(fragmentId);
  gMapIcons[fragmentId].symbol = 0;
  gMapIcons[fragmentId].hidden = 1;
}

namespace {

// Arrival of a divided unit while its sub-units stand in for it.
constexpr int32_t PARKED = 29999;
constexpr int NAME_LENGTH = 20;
constexpr int SUFFIX_LENGTH = 2;

bool IsSubUnitId(int32_t id) { return id >= FIRST_SUBUNIT_ID && id <= LAST_SUBUNIT_ID; }

bool IsFreeSlot(int16_t id) { return gLocations[id].type < 1; }

// Sub-units a unit kind divides into; 0 for a kind that stays whole.
int16_t SubUnitCount(uint16_t unitType) {
  switch (unitType) {
    case 71:  // Division
    case 77:  // Cavalry Division
    case 78:  // Corps
    case 81:  // Tank Division
    case 85:  // Tank Corps
    case 86:  // Mechanized Corps
      return 3;
    case 72:  // Brigade
    case 82:  // Tank Brigade
      return 2;
    default:
      return 0;
  }
}

// The parent's name without trailing blanks, cut so that the suffix still fits.
void NameSubUnit(Location& subUnit, const Location& unit, char letter) {
  char name[NAME_LENGTH] = {};
  std::memcpy(name, unit.name, NAME_LENGTH);
  int length = NAME_LENGTH;
  while (length > 0 && (name[length - 1] == ' ' || name[length - 1] == '\0')) --length;
  // A name of 20 letters keeps 18, and "/A" then fills all 20 bytes, leaving no closing zero.
  if (length > NAME_LENGTH - SUFFIX_LENGTH) length = NAME_LENGTH - SUFFIX_LENGTH;
  std::memset(subUnit.name, 0, NAME_LENGTH);
  std::memcpy(subUnit.name, name, static_cast<size_t>(length));
  subUnit.name[length] = '/';
  subUnit.name[length + 1] = letter;
}

// Starts a free slot as sub-unit `index` of the unit.
void MakeSubUnit(int16_t id, int16_t unitId, const Location& templ, int16_t parts, int index) {
  const Location& unit = gLocations[unitId];
  Location& sub = gLocations[id];
  // A freed slot still holds its last piece's links (ship, task force, landing and
  // march orders, strength): the sub-unit starts from a blank record and a map icon
  // made from the unit's.
  std::memset(&sub, 0, sizeof sub);
  std::memset(&gMapIcons[id], 0, sizeof gMapIcons[id]);
  NoteMapIconChanged(id);
  sub.type = unit.type;
  sub.x = unit.x;
  sub.y = unit.y;
  NoteLocationMoved(id);
  sub.side = unit.side;
  sub.nationality = unit.nationality;
  sub.hq = unit.hq;
  sub.experience = unit.experience;
  sub.morale = unit.morale;
  sub.fatigue = unit.fatigue;
  sub.readiness = unit.readiness;
  sub.unitType = unit.unitType;
  sub.landingTarget = unit.landingTarget;
  sub.forts = unit.forts;
  sub.detectionLevel = unit.detectionLevel;
  sub.peakDetectionLevel = unit.peakDetectionLevel;
  sub.port = unit.port;          // the scheduled headquarters change
  sub.airfield = unit.airfield;
  sub.target = unit.target;
  sub.iconKind = static_cast<int16_t>(gMapIcons[unitId].symbol);
  gMapIcons[id].symbol = gMapIcons[unitId].symbol;
  gMapIcons[id].side = unit.side;
  gMapIcons[id].hidden = gMapIcons[unitId].hidden;
  sub.arrivalTurn = 0;

  bool first = index == 0;
  // The first piece takes what does not divide evenly, so nothing is lost: 100 in three parts
  // gives 34, 33 and 33. The leader also goes to the first piece alone.
  sub.supply = unit.supply / parts + (first ? unit.supply % parts : 0);
  sub.leader = first ? unit.leader : 0;
  NameSubUnit(sub, unit, static_cast<char>('A' + index));

  const auto divisor = static_cast<uint16_t>(parts);
  for (int slot = 0; slot < TOE_SLOTS; ++slot) {
    // The 16-bit counts are read as unsigned, so one above 32767 is not divided as a negative
    // number: 40000 in three parts gives 13334, 13333 and 13333.
    auto ready = static_cast<uint16_t>(unit.deviceCounts[slot]);
    auto disabled = static_cast<uint16_t>(unit.disabledCounts[slot]);
    auto toe = static_cast<uint16_t>(templ.toeCounts[slot]);
    sub.devices[slot] = unit.devices[slot];
    sub.deviceCounts[slot] = static_cast<int16_t>(ready / divisor + (first ? ready % divisor : 0));
    sub.disabledCounts[slot] =
        static_cast<int16_t>(disabled / divisor + (first ? disabled % divisor : 0));
    // Unlike the counts in hand, the planned strength drops its remainder: 10 in three parts is 3
    // for each piece.
    sub.toeCounts[slot] = static_cast<int16_t>(toe / divisor);
  }
  sub.parentUnit = unitId;
  NoteUnitGroupJoined(id);
}

// A divided unit waits off the map until it is rebuilt.
void ParkDividedUnit(int16_t unitId) {
  Location& unit = gLocations[unitId];
  unit.x = 0;
  unit.y = 0;
  ClearIconPosition(unitId);
  // Being above 0, this arrival also makes CanSplitUnit refuse the unit and AbsorbAttachedUnit
  // return before it touches it.
  unit.arrivalTurn = PARKED;
  unit.iconPixelX = 0;
  unit.iconPixelY = 0;
  std::memset(unit.iconStyle, 0, sizeof unit.iconStyle);
  std::memset(unit.portMarkerStyle, 0, sizeof unit.portMarkerStyle);
  std::memset(unit.airMarkerStyle, 0, sizeof unit.airMarkerStyle);
  unit.airMarkerX = 0;
  unit.airMarkerY = 0;
  // The pieces hold this supply now, and the rebuild adds theirs to what stands here, so leaving
  // it would count it twice. The element counts may stay, since the rebuild zeroes them first.
  unit.supply = 0;
  unit.linkedLocation = 0;
}

// Disabled elements count as well, so a slot with nothing ready can still be in use. The sum is 32
// bits wide and cannot overflow.
int32_t SlotHolding(const Location& row, int slot) {
  return static_cast<uint16_t>(row.deviceCounts[slot]) +
         static_cast<uint16_t>(row.disabledCounts[slot]);
}

bool IsThreePartKind(uint16_t unitType) { return SubUnitCount(unitType) == 3; }

// Every sub-unit the parent names (3500 and above) stands in the piece's hex.
bool AllSubUnitsInHex(const Location& parent, int16_t piece) {
  for (int16_t entry : parent.subUnits) {
    // Entries below the sub-unit range, such as the 0 in the third place of a two-part unit, are
    // passed over.
    if (entry >= FIRST_SUBUNIT_ID && !IsSameHex(entry, piece)) return false;
  }
  return true;
}

}  // namespace

// Goes further than ClearIcon: it also zeroes the slot kept in the location record and reports the
// icon as changed.
void ClearIconPosition(int16_t id) {
  gLocations[id].slotX = 0;
  gLocations[id].slotY = 0;
  gMapIcons[id].slotX = 0;
  gMapIcons[id].slotY = 0;
  NoteMapIconChanged(id);
}

// Stops at the first `count` free slots; a count below 1 is met even when the range is full.
bool HasFreeSubUnitSlots(int16_t count) {
  int16_t found = 0;
  for (int16_t id = FIRST_SUBUNIT_ID; id <= LAST_SUBUNIT_ID; ++id) {
    if (IsFreeSlot(id) && ++found >= count) return true;
  }
  return count < 1;
}

// SplitUnit itself tests only the row, the kind and the free slots, so the conditions on being in
// play and having no fragments hold only where the caller has asked here first.
bool CanSplitUnit(int16_t unitId) {
  if (unitId < 1 || unitId >= FIRST_SUBUNIT_ID) return false;
  const Location& unit = gLocations[unitId];
  if (unit.arrivalTurn >= 1 || !IsLocationValid(unitId)) return false;
  // Three free slots are asked for whatever the kind, though a brigade divides into two.
  if (SubUnitCount(unit.unitType) == 0 || !HasFreeSubUnitSlots(3)) return false;
  for (int16_t id = 0; id < FIRST_TF_ID; ++id) {
    if (gLocations[id].fragmentOf == unitId) return false;
  }
  return true;
}

int16_t SplitUnit(int16_t unitId) {
  if (unitId < 1 || !IsLocationRow(unitId)) return 0;
  Location& unit = gLocations[unitId];
  int16_t parts = SubUnitCount(unit.unitType);
  if (parts == 0 || !HasFreeSubUnitSlots(parts)) return 0;
  DivideUnitIntoSubUnits(unitId, parts);
  // MakeSubUnit starts from a blank record and does not copy these two fields, so a direct call of
  // DivideUnitIntoSubUnits leaves them zero.
  for (int k = 0; k < parts; ++k) {
    int16_t sub = unit.subUnits[k];
    if (!IsSubUnitId(sub)) continue;
    gLocations[sub].controlTag = unit.controlTag;
    gLocations[sub].noReplacements = unit.noReplacements;
  }
  // The first piece stands for the unit to the caller: it has the leader and the remainders. A
  // refused split returns 0.
  return unit.subUnits[0];
}

void DivideUnitIntoSubUnits(int16_t unitId, int16_t parts) {
  if (unitId < 1 || !IsLocationRow(unitId) || parts < 1 || parts > 3) return;
  // Every piece is made or none: a half-made division would copy elements twice.
  if (!HasFreeSubUnitSlots(parts)) return;
  Location& unit = gLocations[unitId];
  int32_t formation = unit.formation;
  // Planned strength comes from the unit's formation row when it names one, else from the unit
  // itself.
  const Location& templ = (formation >= 1 && IsLocationRow(formation)) ? gLocations[formation] : unit;
  // A two-part division writes only the first two entries. An id left here from an earlier
  // division would be taken for a living piece by the recombining tests, which read the whole
  // list.
  unit.subUnits[2] = 0;

  int made = 0;
  for (int16_t id = FIRST_SUBUNIT_ID; id <= LAST_SUBUNIT_ID && made < parts; ++id) {
    if (!IsFreeSlot(id)) continue;
    MakeSubUnit(id, unitId, templ, parts, made);
    unit.subUnits[made] = id;
    ++made;
  }
  // Must follow the loop, because MakeSubUnit reads the position, supply and icon that parking
  // clears.
  ParkDividedUnit(unitId);
  int16_t first = unit.subUnits[0];
  for (int16_t id = FIRST_FREE_UNIT_ID; id < FIRST_TF_ID; ++id) {
    Location& fragment = gLocations[id];
    if (fragment.fragmentOf != unitId) continue;
    // The parked unit can no longer answer for its fragments, so the first piece takes them;
    // parentUnit still records whose they were.
    fragment.fragmentOf = first;
    fragment.parentUnit = unitId;
    NoteUnitGroupJoined(id);
  }
}

// Requires the needed pieces to exist, share one headquarters, stand in one hex and have matching
// element slots. With alignSlots set the test also writes: slots aligned before a later one fails
// stay aligned.
bool CanRecombineUnit(int16_t subUnit, bool alignSlots) {
  if (!IsLocationRow(subUnit)) return false;
  int16_t parentId = gLocations[subUnit].parentUnit;
  if (parentId < 1 || !IsLocationRow(parentId)) return false;
  const Location& parent = gLocations[parentId];
  // Only the entries the kind needs must be valid rows, so a two-part unit passes with 0 in the
  // third.
  int parts = IsThreePartKind(parent.unitType) ? 3 : 2;
  for (int k = 0; k < parts; ++k) {
    if (!IsLocationRow(parent.subUnits[k])) return false;
  }
  int16_t hq = gLocations[parent.subUnits[0]].hq;
  for (int k = 1; k < parts; ++k) {
    if (gLocations[parent.subUnits[k]].hq != hq) return false;
  }
  for (int16_t entry : parent.subUnits) {
    if (entry < FIRST_SUBUNIT_ID) continue;
    if (!IsSameHex(entry, subUnit) || !MatchSubUnitSlots(entry, subUnit, alignSlots)) return false;
  }
  return true;
}

// Tests only that the pieces share a hex; agreement on headquarters and slots is left to
// CanRecombineUnit. Returns the rebuilt unit, or 0 with nothing changed when a test fails.
int16_t RecombineUnit(int16_t subUnit) {
  if (!IsLocationRow(subUnit)) return 0;
  int16_t parentId = gLocations[subUnit].parentUnit;
  if (parentId < 1 || !IsLocationRow(parentId)) return 0;
  if (!AllSubUnitsInHex(gLocations[parentId], subUnit)) return 0;
  // The rebuild copies no headquarters, so the parent gets that of the piece the caller named.
  int16_t hq = gLocations[subUnit].hq;
  RebuildUnitFromSubUnits(parentId);
  gLocations[parentId].hq = hq;
  return parentId;
}

// Place, target and starting condition come from the first piece. The gathering then goes by
// parentUnit and not by the parent's list, so each sub-unit in use that names this parent is taken
// in.
void RebuildUnitFromSubUnits(int16_t parentId) {
  if (parentId < 1 || !IsLocationRow(parentId)) return;
  Location& parent = gLocations[parentId];
  int16_t firstId = parent.subUnits[0];
  if (!IsSubUnitId(firstId)) return;
  const Location& first = gLocations[firstId];

  parent.arrivalTurn = 0;
  parent.x = first.x;
  parent.y = first.y;
  NoteLocationMoved(parentId);
  parent.detectionLevel = first.detectionLevel;
  parent.peakDetectionLevel = first.peakDetectionLevel;
  parent.target = first.target;
  parent.forts = first.forts;
  parent.experience = first.experience;
  parent.morale = first.morale;
  parent.fatigue = first.fatigue;
  parent.readiness = first.readiness;
  for (int slot = 0; slot < TOE_SLOTS; ++slot) {
    parent.devices[slot] = first.devices[slot];
    // The parked unit still holds its counts from before the division; they must go before the
    // pieces are added.
    parent.deviceCounts[slot] = 0;
    parent.disabledCounts[slot] = 0;
  }

  for (int16_t id = FIRST_SUBUNIT_ID; id <= LAST_SUBUNIT_ID; ++id) {
    Location& sub = gLocations[id];
    // A freed slot may still name its old parent; it holds nothing to gather.
    if (sub.parentUnit != parentId || sub.type < 1) continue;
    // This is a running average in id order that starts from the first piece's own value, so later
    // pieces weigh more. Experience 60, 50 and 40 goes 60, 55, 47, where a plain average would be
    // 50.
    parent.experience = static_cast<uint8_t>((parent.experience + sub.experience) / 2);
    parent.morale = static_cast<uint8_t>((parent.morale + sub.morale) / 2);
    parent.fatigue = static_cast<uint8_t>((parent.fatigue + sub.fatigue) / 2);
    parent.readiness = static_cast<int16_t>((parent.readiness + sub.readiness) / 2);
    parent.forts = static_cast<int16_t>((parent.forts + sub.forts) / 2);
    parent.supply += sub.supply;
    ClearIconPosition(id);
    sub.destX = 0;
    sub.destY = 0;
    sub.x = 0;
    sub.y = 0;
    for (int slot = 0; slot < TOE_SLOTS; ++slot) {
      // Counts are added slot by slot without looking at the device, which is why the pieces'
      // slots have to match beforehand; the parent's devices are those of the first piece.
      parent.deviceCounts[slot] = static_cast<int16_t>(parent.deviceCounts[slot] + sub.deviceCounts[slot]);
      parent.disabledCounts[slot] =
          static_cast<int16_t>(parent.disabledCounts[slot] + sub.disabledCounts[slot]);
      sub.deviceCounts[slot] = 0;
      sub.disabledCounts[slot] = 0;
    }
    // Fragments return to the parent before the slot is freed, or they would point at a record
    // that another unit's piece may take next.
    for (int16_t fragmentId = FIRST_FREE_UNIT_ID; fragmentId < FIRST_TF_ID; ++fragmentId) {
      if (gLocations[fragmentId].fragmentOf != id) continue;
      gLocations[fragmentId].fragmentOf = parentId;
      NoteUnitGroupJoined(fragmentId);
    }
    // Frees the slot for the next division and cuts the link, so a later rebuild passes it by.
    sub.type = 0;
    sub.parentUnit = 0;
  }
  RefreshLocationTotals();
}

// Different devices in a slot clash only when both pieces hold some. If one has 12 of its device
// and the other none, the slot matches, and alignSlots gives the empty one the same device.
bool MatchSubUnitSlots(int16_t a, int16_t b, bool alignSlots) {
  if (a == b) return true;
  if (!IsLocationRow(a) || !IsLocationRow(b)) return false;
  Location& first = gLocations[a];
  Location& second = gLocations[b];
  for (int slot = 0; slot < TOE_SLOTS; ++slot) {
    if (first.devices[slot] == second.devices[slot]) continue;
    bool firstUsed = SlotHolding(first, slot) > 0;
    bool secondUsed = SlotHolding(second, slot) > 0;
    if (firstUsed && secondUsed) return false;
    if (!alignSlots) continue;
    // The side that holds elements sets the device. When neither does, both slots stay as they are
    // and still count as matching.
    if (secondUsed) {
      first.devices[slot] = second.devices[slot];
    } else if (firstUsed) {
      second.devices[slot] = first.devices[slot];
    }
  }
  return true;
}
