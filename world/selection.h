#pragma once

#include <cstdint>

// What the player has selected on the map and in the panels. The map, the panels and
// the routines that form or dissolve task forces read and move these.
extern int16_t gSelectedBase;
extern int16_t gSelectedTaskForce;
extern int16_t gSelectedAirGroup;
extern int16_t gSelectedUnit;
// Records the detail panels show.
extern int32_t gPanelBase;
extern int32_t gPanelTaskForce;
extern int32_t gPanelAirGroup;
extern int32_t gPanelUnit;
// The ship the ship detail panel shows, and 1 when it was opened from a list of ships
// (it then steps through that list).
extern int16_t gSelectedShip;
extern uint8_t gShipNavFromList;
// 1 while the air group panel steps through the carrier groups aboard ships, 0 through
// the float planes.
extern uint8_t gShipAirGroupBrowse;
// Interaction mode of the orders map (2: picking a destination for an air group,
// 3 and 4: the plain map modes).
extern int32_t gMapPickMode;
// 1 while an orders phase runs, 4 while a game is being started or loaded, 0 while
// turns resolve.
extern int32_t gInterfacePhase;
// The hex the map's cursor stands on.
extern int32_t gCursorHexX;
extern int32_t gCursorHexY;
// The hex selected in the interface, or the hex of the assault being resolved.
extern int32_t gSelectedHexX;
extern int32_t gSelectedHexY;
// Set when the player asked to leave every open window.
extern uint8_t gExitAllWindows;
// Set to have the orders map and its panels rebuilt on the next pass.
extern uint8_t gRedrawScreen;
// 1 while a message box is on screen; panel clicks are ignored meanwhile.
extern uint8_t gMessageBoxUp;
// Layout mode of the open modal screen: 0 when none runs, 1 or 2 while one does.
extern int32_t gScreenMode;
// The task force the task force screen hands a follow order to while the map picks the
// task force it follows; 0 none.
extern int16_t gFollowSourceTaskForce;
// The headquarters whose command lines the map marks, and whether the mark shows.
extern int16_t gCurrentHqLocation;
extern uint8_t gHqMarkShown;
