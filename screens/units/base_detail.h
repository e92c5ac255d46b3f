#pragma once

#include <cstdint>

// The base detail panel (7): one base of the player's side, its stocks, forces, aircraft
// and ships, its build-up, and the orders given to it.
void DrawBaseDetailScreen(int32_t panel, int32_t redraw);
void HandleBaseDetailScreen(int32_t code);
// Supply drawn in warning colour 1 below half the requirement, 2 below it, 3 below
// twice it, else the plain colour 4.
void SelectSupplyColour(int32_t supply, int32_t required);
// The garrison line of a Chinese base the player holds on the full map: the assault
// strength at the base against the garrison it needs.
void DrawGarrisonLine(int32_t x, int32_t y, int16_t base, int32_t assault);
