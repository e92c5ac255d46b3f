#pragma once

// The ship class and naval weapon data screen; returns when the player leaves it.
void ShipWeaponDataScreen();
