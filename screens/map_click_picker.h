#pragma once

#include <cstdint>

struct MapClick;

// Turns a pending mouse click on the map into a MapClick: the map point, the location
// under it (after the player chose among several through a list, when several were
// hit) and the contents of the hex for both sides. True when the click was consumed.
bool PickMapClick(int32_t side, MapClick& click);
// Lets the player choose one task force of a crowded hex from the task force list;
// the choice (0 none) goes into the click. True when the list was left without one.
bool PickTaskForceFromList(int32_t side, MapClick& click);
