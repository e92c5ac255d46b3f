#pragma once

#include <cstdint>
#include <initializer_list>

// Services the ship screens share: the ship-screen art and who may join a task force.

// Draws the acting side's ship-screen art at the screen's origin, loading it on first
// use (its file follows the layout and the side's art set).
void DrawShipScreenArt();
// The art file of a side, layout and art set ("jl12.bmp", "as12_3.bmp", ...).
const char* ShipScreenArtFile(int32_t side, bool layout1024, int32_t artSet);
// A small escort (DD, TB, APD, MSW, DMS, PC, PG, SC, AVD) with an anti-submarine weapon.
bool IsAswEscortShip(int16_t ship);
// Whether the ship may join the task force: an anti-submarine combat group takes only
// small escorts that carry an anti-submarine weapon; every other task force any ship.
bool CanShipJoinTaskForce(int16_t taskForce, int16_t ship);
// Whether a ship of the type may run the task force mission (1-10): submarines alone
// run the three submarine missions, and no ship is given a mission from 11 on.
bool ShipTypeAllowsMission(int32_t mission, int16_t type);
bool IsShipTypeIn(int16_t type, std::initializer_list<int16_t> types);
