/*
 * Decides which entries the ship, task-force, ground and aircraft lists show, using tables of
 * one-byte flags held per side. The tests turn an entry's class type, mission or kind into a
 * filter number k and read that flag through FlagSet. Sunk ships are read with side 0 and the
 * ground kind test takes its side from the caller; the other tests use gAiActingSide, which must
 * be set before the call. The tables start as zeros, which admit nothing until ResetListFilters
 * fills them with ones.
 */
#include "world/list_filters.h"

#include <cstring>
#include <initializer_list>

#include "world/game_sides.h"
#include "world/location.h"
#include "world/record_ids.h"

uint8_t gTaskForceFilterAll[LIST_FILTER_FLAGS];
uint8_t gTaskForceFilterHex[LIST_FILTER_FLAGS];
uint8_t gTaskForceListAll = 0;
uint8_t gActiveShipFilter[LIST_FILTER_FLAGS];
uint8_t gPortShipFilter[LIST_FILTER_FLAGS];
uint8_t gSunkShipFilter[LIST_FILTER_FLAGS];
uint8_t gReinforcementShipFilter[LIST_FILTER_FLAGS];
uint8_t gBaseListFilter[LIST_FILTER_FLAGS];
uint8_t gUnitListFilterAll[LIST_FILTER_FLAGS];
uint8_t gUnitListFilterHex[LIST_FILTER_FLAGS];
uint8_t gGroundReinforcementFilters[LIST_FILTER_FLAGS];
uint8_t gAirListFilter[2][AIR_LIST_FILTER_FLAGS];
uint8_t gAirBaseListFilter[AIR_LIST_FILTER_FLAGS];
uint8_t gAircraftKindFilters[AIR_LIST_FILTER_FLAGS];

namespace {

// Filter k of a side; a side outside 0 and 1 sees nothing filtered in.
bool FlagSet(const uint8_t* table, int32_t side, int32_t k) {
  // Without this check side 2 with k 0 would read entry 2, which is side 0's flag for k 1. k is
  // not checked: callers keep it to 0-8 in the 18-flag tables and 0-11 in the 24-flag ones.
  if (side != 0 && side != 1) return false;
  return table[side + 2 * k] == 1;
}

// The ship-list group of a class type: 1 carriers, 2 battleships, 3 cruisers,
// 4 destroyers, 5 transports, 6 tankers, 7 submarines, 8 the rest.
int32_t ShipTypeGroup(int32_t type) {
  if (type >= 0 && type <= 3) return 1;
  if (type == 4 || type == 5) return 2;
  if (type >= 6 && type <= 8) return 3;
  if (type >= 10 && type <= 12) return 4;
  if (type == 20 || type == 25) return 5;
  if (type == 19 || type == 30) return 6;
  if (type == 13) return 7;
  // Gaps between the listed types, such as 9 or 14, and negative types end here too.
  return 8;
}

bool PassesShipFilter(const uint8_t* table, int32_t side, int16_t ship) {
  const ShipClass* shipClass = FindShipClass(ship);
  // A ship without a class is refused even when the "all" flag is set.
  if (shipClass == nullptr) return false;
  return FlagSet(table, side, 0) || FlagSet(table, side, ShipTypeGroup(shipClass->type));
}

}  // namespace

void ResetListFilters() {
  for (uint8_t* table : {gTaskForceFilterAll, gTaskForceFilterHex, gActiveShipFilter, gPortShipFilter,
                         gSunkShipFilter, gReinforcementShipFilter, gBaseListFilter, gUnitListFilterAll,
                         gUnitListFilterHex, gGroundReinforcementFilters}) {
    std::memset(table, 1, LIST_FILTER_FLAGS);
  }
  // These tables have 24 flags, not 18, so they need their own loop and length. gTaskForceListAll
  // is a mode, not a show flag, and is left as it was.
  for (uint8_t* table : {gAirListFilter[0], gAirListFilter[1], gAirBaseListFilter, gAircraftKindFilters}) {
    std::memset(table, 1, AIR_LIST_FILTER_FLAGS);
  }
}

bool PassesTaskForceFilter(int16_t location) {
  // The id test comes first because it guards the index into gLocations.
  if (!IsTaskForceId(location) || gLocations[location].type != LOC_TYPE_TASK_FORCE) return false;
  const uint8_t* table = gTaskForceListAll == 1 ? gTaskForceFilterAll : gTaskForceFilterHex;
  if (FlagSet(table, gAiActingSide, 0)) return true;
  const int16_t mission = gLocations[location].mission;
  if (mission >= 1 && mission <= 7) return FlagSet(table, gAiActingSide, mission);
  if (mission >= 8 && mission <= 10) return FlagSet(table, gAiActingSide, 8);
  // A mission outside 1-10 shows only under the "all" flag.
  return false;
}

bool PassesActiveShipFilter(int16_t ship) { return PassesShipFilter(gActiveShipFilter, gAiActingSide, ship); }
bool PassesPortShipFilter(int16_t ship) { return PassesShipFilter(gPortShipFilter, gAiActingSide, ship); }
bool PassesReinforcementShipFilter(int16_t ship) {
  return PassesShipFilter(gReinforcementShipFilter, gAiActingSide, ship);
}
bool PassesSunkShipFilter(int16_t ship) { return PassesShipFilter(gSunkShipFilter, 0, ship); }

bool PassesGroundKindFilter(const uint8_t* table, int32_t side, int16_t type) {
  switch (type) {
    case LOC_TYPE_HQ: return FlagSet(table, side, 1);
    case LOC_TYPE_INFANTRY: return FlagSet(table, side, 2);
    case LOC_TYPE_ARMORED: return FlagSet(table, side, 3);
    case LOC_TYPE_AA_UNIT:
    case LOC_TYPE_ARTILLERY:
    case LOC_TYPE_COASTAL_DEFENSE: return FlagSet(table, side, 4);
    case LOC_TYPE_ENGINEER: return FlagSet(table, side, 5);
    default: return false;
  }
}

bool PassesGroundReinforcementFilter(int16_t type) {
  return PassesGroundKindFilter(gGroundReinforcementFilters, gAiActingSide, type);
}

int32_t AircraftKindFilterOf(int32_t kind) {
  // Indexed by kind 0-12: kind 7 gives group 6, while kind 13 is past the end and gives 0.
  static constexpr int32_t KIND_GROUP_OF[] = {1, 2, 3, 4, 5, 6, 1, 6, 7, 8, 9, 10, 11};
  constexpr int32_t kinds = static_cast<int32_t>(sizeof KIND_GROUP_OF / sizeof KIND_GROUP_OF[0]);
  return kind >= 0 && kind < kinds ? KIND_GROUP_OF[kind] : 0;
}

bool PassesAircraftKindFilter(int16_t kind) {
  if (FlagSet(gAircraftKindFilters, gAiActingSide, 0)) return true;
  const int32_t k = AircraftKindFilterOf(kind);
  // 0 means no group here, but as a filter number it would name the "all" flag.
  return k != 0 && FlagSet(gAircraftKindFilters, gAiActingSide, k);
}
