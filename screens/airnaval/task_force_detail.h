#pragma once

#include <cstdint>

#include "screens/airnaval/screen_conventions.h"
#include "world/ship.h"

// The task force detail panel (panel 15): one task force of the player's side, its ships,
// and the naval orders a player gives it.

constexpr int32_t TASK_FORCE_DETAIL_PANEL = 15;
// The greyed orders of a task force the computer runs answer with this code: a click on
// one says why the order is not the player's to give.
constexpr int32_t COMPUTER_RUN_ORDER_CODE = 70;

// The panel's ships, row r -> ship id, as the last draw listed them; the ship detail
// panel steps through them from the cursor.
extern int16_t gTaskForceShipIds[MAX_SHIPS];
extern int32_t gTaskForceShipCount;
extern int32_t gTaskForceShipCursor;
// The ship list's sort column and direction, kept while the game runs.
extern ListSort gTaskForceDetailSort;

// Gives the task force what the panel must show: a flagship, a captain of rank and a
// commander when it lacks them, the flagship's nationality (the home base's, as a navy,
// when that is 0), an air group carried as cargo only on a cargo ship, escorts that may
// bombard when a Bombardment task force has no surface warships, and no home base of
// the other side. Opening the panel and every order run it; the draw only reads.
void CompleteTaskForceRecord(int16_t taskForce);

// The panel's draw routine (panel index, redraw level) and its click handler.
void DrawTaskForceDetailScreen(int32_t panel, int32_t redraw);
void HandleTaskForceDetailScreen(int32_t code);

// True unless the base in the location's hex belongs to the other side.
bool IsFriendlyBaseAtLocation(int16_t location);
