#pragma once
#include "edcommon/editor_slot.h"

// State of the database editor shared by its main form and its record pages, for the
// whole run.

// Page numbers, as the main form routes its shared controls by them.
inline constexpr int DEVICE_PAGE = 1;
inline constexpr int SHIP_CLASS_PAGE = 2;
inline constexpr int SHIP_PAGE = 3;
inline constexpr int AIRCRAFT_PAGE = 4;
inline constexpr int PILOT_PAGE = 5;
inline constexpr int LEADER_PAGE = 6;
inline constexpr int LOCATION_PAGE = 7;
inline constexpr int AIR_GROUP_PAGE = 8;
inline constexpr int PAGE_COUNT = 8;

// The open page (0 before the first page is shown).
extern int gCurrentPage;
// Which half of a 20-slot grid the slot rows show: 1 (slots 1-10) or 2 (11-20).
extern int gSlotPage;
// Which five air groups the location page lists: 1 (groups 1-5) or 2 (6-10).
extern int gLocationGroupPage;
