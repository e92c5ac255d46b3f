#pragma once

#include <cstdint>

// The ship class and naval weapon data screen: the classes of either side with the sheet
// of one class, and the naval weapons by kind. It changes no game record.

// Runs the screen; returns when the player leaves it.
void ShipWeaponDataScreen();
// Draws the classes firstClass to lastClass with the side's later versions, sorted by the
// column and direction, into list 0; or, when first and last are one class, that class's
// sheet. The class shown alone, or -1 for a list.
int32_t DrawShipClassList(int32_t firstClass, int32_t lastClass, int32_t sortColumn, int32_t direction);
// Closes the screen panels and runs the aircraft and weapon data viewer.
void OpenDatabaseViewer();
