#pragma once
#include "edcommon/editor_slot.h"

// State of the scenario editor shared by its main form and its pages, for the whole
// run.

// The theatre module the module page shows, 0 to 7.
extern int gModuleIndex;
// What the left pick list shows.
inline constexpr int LEFT_LIST_LOCATIONS = 0;
inline constexpr int LEFT_LIST_GROUPS = 1;
extern int gLeftListMode;
// The left list's remembered selections for locations and for air groups.
extern int gLocationListPosition;
extern int gGroupListPosition;

// Last record numbers the pick lists and module lists take.
inline constexpr int LAST_PICK_LOCATION = 3999;
inline constexpr int LAST_PICK_GROUP = 2999;
