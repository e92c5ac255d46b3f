#pragma once

#include <cstdint>

#include "screens/list_panel_state.h"
#include "world/interface_tick.h"
#include "world/player_notices.h"

// The small interface services of the orders map that the whole game uses: the
// user-interface tick of long computations, and the closing, opening, stacking,
// parking and restoring of the screen panels 6-27 over the map.

constexpr int32_t FIRST_SCREEN_PANEL = 6;
constexpr int32_t LAST_SCREEN_PANEL = 27;
// The answer of GetNextPanelLevel for a panel already on top; never a state.
constexpr int32_t PANEL_ALREADY_ON_TOP = 20000;
// Panels opened here get states above this; parking lowers a state by PANEL_PARK_SHIFT,
// so a parked panel's state lies below PARKED_PANEL_LIMIT.
constexpr int32_t SCREEN_PANEL_BASE_LEVEL = 50;
constexpr int32_t PANEL_PARK_SHIFT = 10000;
constexpr int32_t PARKED_PANEL_LIMIT = -9900;

// The air group to select again when the air group detail panel 11 closes (0 none).
extern int16_t gRestoreAirGroup;

// At most every 125 ms: idle pump, hover hint, edge scroll, a held click on the map
// inset. 0, or TICK_MAP_MOVED when the map scrolled or a map point was handled.
int32_t RunUserInterfaceTick();

// Highest panel state above 50 among panels 6-27: PANEL_ALREADY_ON_TOP when panel n
// holds it, 51 when none is above 50, else one above it.
int32_t GetNextPanelLevel(int32_t n);
// IsTopScreenPanel, ParkOpenPanels, RestoreParkedPanels and CloseAllScreenPanels are
// the screens' notices (world/player_notices.h): the screens below the shell call them.
