#pragma once

#include <cstdint>

// Show flags of the task-force and ship lists, and the tests that the lists and the
// map's stepping keys share. Each table holds, per side, entry side + 2k: k 0 the
// "all" flag, k 1-8 the list's filters. Every flag is 1 at the start of a game.
constexpr int LIST_FILTER_FLAGS = 18;

extern uint8_t gTaskForceFilterAll[LIST_FILTER_FLAGS];  // the task-force list showing all
extern uint8_t gTaskForceFilterHex[LIST_FILTER_FLAGS];  // ... showing the selected hex only
extern uint8_t gTaskForceListAll;                       // 1 all mode, 0 hex mode
extern uint8_t gActiveShipFilter[LIST_FILTER_FLAGS];
extern uint8_t gPortShipFilter[LIST_FILTER_FLAGS];
extern uint8_t gSunkShipFilter[LIST_FILTER_FLAGS];  // one set for both sides (side 0's)
extern uint8_t gReinforcementShipFilter[LIST_FILTER_FLAGS];
// Base list: k 1 beaches, 2 bases, 3 airfields. Ground unit lists (all units, one hex):
// k 1 headquarters, 2 infantry, 3 armour, 4 artillery, 5 engineers.
extern uint8_t gBaseListFilter[LIST_FILTER_FLAGS];
extern uint8_t gUnitListFilterAll[LIST_FILTER_FLAGS];
extern uint8_t gUnitListFilterHex[LIST_FILTER_FLAGS];
// The ground reinforcement schedule, with the ground unit lists' kinds.
extern uint8_t gGroundReinforcementFilters[LIST_FILTER_FLAGS];

// Show flags of the air unit lists: per side at side + 2k, k 0 "All Types", k 1-11 the
// aircraft kind groups. One table for the land-based list and one for the naval list,
// and one for the groups at the base the base panel shows.
constexpr int AIR_LIST_FILTER_FLAGS = 24;
extern uint8_t gAirListFilter[2][AIR_LIST_FILTER_FLAGS];
extern uint8_t gAirBaseListFilter[AIR_LIST_FILTER_FLAGS];
// The aircraft reinforcement schedule, with the air unit lists' kind groups.
extern uint8_t gAircraftKindFilters[AIR_LIST_FILTER_FLAGS];
// The kind group (filter k 1-11) of an aircraft kind: fighters and jet fighters share 1,
// recon and electronic warfare 6; 0 for a kind outside the table.
int32_t AircraftKindFilterOf(int32_t kind);
// The aircraft reinforcement schedule's flags of gAiActingSide: the "all" flag, or the
// flag of the kind's group.
bool PassesAircraftKindFilter(int16_t kind);

// Sets every show flag to 1.
void ResetListFilters();

// A task force of gAiActingSide's list mode whose mission's filter (1-7 each their own,
// 8-10 the submarine filter) or the "all" flag is set.
bool PassesTaskForceFilter(int16_t location);
// A ship with a class whose type group's flag (or the "all" flag) is set in the list's
// table for gAiActingSide.
bool PassesActiveShipFilter(int16_t ship);
bool PassesPortShipFilter(int16_t ship);
bool PassesReinforcementShipFilter(int16_t ship);
// A ground unit type that a kind flag of the side admits (k 1 headquarters 4, 2 infantry
// 7, 3 armour 8, 4 artillery 3, 9 and 11, 5 engineers 10); the "all" flag alone admits
// nothing, and other types never pass.
bool PassesGroundKindFilter(const uint8_t* table, int32_t side, int16_t type);
// The ground reinforcement schedule's flags of gAiActingSide.
bool PassesGroundReinforcementFilter(int16_t type);
bool PassesSunkShipFilter(int16_t ship);
