#pragma once

#include <cstdint>

// The picks of the orders map: while a detail panel or air screen runs the orders
// phase nested in a pick mode, the clicked location or hex is checked against the
// rules of the order, the order is written into the record being ordered and told
// in a message box, and the nested run ends.

struct MapClick;

// The interaction modes of the orders map (gMapPickMode).
constexpr int32_t MAP_MODE_NEUTRAL = 0;
constexpr int32_t MAP_MODE_BROWSE = 1;
constexpr int32_t MAP_MODE_AIR_GROUP = 2;
constexpr int32_t MAP_MODE_GROUND_UNIT = 3;
constexpr int32_t MAP_MODE_BASE = 4;
constexpr int32_t PICK_AIR_TARGET = 5;
constexpr int32_t PICK_AIR_TRANSFER = 7;
constexpr int32_t PICK_TASK_FORCE_DESTINATION = 8;
constexpr int32_t PICK_TASK_FORCE_TO_FOLLOW = 9;
constexpr int32_t MAP_MODE_HEX_EDITOR = 10;
constexpr int32_t PICK_MARCH_DESTINATION = 11;
constexpr int32_t PICK_HOME_BASE = 12;
constexpr int32_t PICK_OFFENSIVE_TARGET = 19;

// The modes in which a click goes to a pick.
bool IsMapPickMode(int32_t mode);
// The picks that show the map alone and that Esc or the right button cancel (every
// pick but the offensive target's).
bool IsFullMapPickMode(int32_t mode);

// The pick of the current mode for a click on a location (click.location 1 or more);
// gCursorHexX/Y hold the clicked hex and gMapClickContents its lists. True when the
// nested run ends.
bool RunLocationPick(const MapClick& click);
// A click on hex (x, y) where no location was hit: the hex destination of a task force
// (mode 8) or the march of a ground unit (mode 11); in an air target pick (mode 5) it
// is told that the hex holds no target. True when the nested run ends.
bool RunHexPick(int32_t x, int32_t y);
