#pragma once

#include <cstdint>

// The orders phase of a side a person plays is ScreenNotices::RunOrdersPhase: the input
// loop of the orders map, which also runs nested as the map pick of the detail panels.

// Builds the orders map's screen anew: the frame, the side panel with its command
// buttons, the map and the panels (a pass of the loop does this when asked to redraw).
void RebuildOrdersScreen();

// Ends the running orders phase after the current pass (the End command's yes).
void FinishOrdersPhase();

// The selection a click on a location makes outside the picks: a task force, base or
// unit of the viewing side becomes the selection with what stands at its place, and
// the map centres on it; a headquarters also gets its command lines marked.
void SelectClickedLocation(int16_t location);
