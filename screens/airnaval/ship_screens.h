#pragma once

#include <cstdint>
#include <initializer_list>

// The ship screens: the sunk ships list, the sheets of a sunk ship and of a ship still to
// come, and the services they share with the other ship screens (the ship-screen art,
// who may join a task force, the group filters of a ship list).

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

// The list of sunk ships; 1 after Exit (here or in a sheet), else 0.
int32_t SunkShipsScreen();
// The read-only sheets of a sunk ship and of a ship of the reinforcement schedule; true
// after Exit (gExitAllWindows set), false after Back.
bool SunkShipScreen(int16_t ship);
bool ReinforcementShipScreen(int16_t ship);
// The location on the map nearest the hex (first found on a tie); 0 when none lies
// nearer than 9999.
int16_t FindNearestLocation(int32_t x, int32_t y);

// The nine group filter buttons of a ship list ("All Ships", "CV/CVL", ... "AUX", codes
// 63-71) at design x positions and y, each in font 2 while its flag is on, with hints.
constexpr int32_t SHIP_GROUP_FILTERS = 8;
constexpr int32_t ALL_SHIP_GROUPS_CODE = 63;
void DrawShipGroupFilters(const uint8_t* table, int32_t side, const int32_t (&x)[SHIP_GROUP_FILTERS + 1], int32_t y,
                          const char* const (&hints)[SHIP_GROUP_FILTERS + 1]);
// Codes 63-71 of such a list: true when the code was one of them.
bool ClickShipGroupFilter(uint8_t* table, int32_t side, int32_t code);
