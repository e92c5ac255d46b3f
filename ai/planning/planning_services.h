#pragma once
#include <cstdint>

// Services of the computer's theatre planning that the turn steps ask for.

// The computer module (theatre) whose task forces the current step handles; 0 for all.
extern int16_t gActiveAiModule;
// The module filter: while the computer runs one theatre module (gActiveAiModule above
// 0), it acts only on the rows that module owns.
inline bool IsInActiveModule(int32_t owner) { return gActiveAiModule <= 0 || owner == gActiveAiModule; }

// Hex distance from the location to the ordered hex it is moving to.
int16_t DistanceToDestination(int16_t location);
// The strongest shore defender of the task force's hex fires at the ship when it is a
// coastal-defence unit or has guns; returns that defender, 0 when there is none.
int16_t CheckCoastalBatteryFire(int16_t taskForce, int16_t ship);

// Of b's side: the same side, or either id missing.
bool IsOnSideOf(int16_t a, int16_t b);
// Both ids present and on different sides.
bool IsHostileTo(int16_t a, int16_t b);
// The points the last movement fill left at the location's hex; 0 off the map or for an
// id that is no location.
int16_t FillValueAtLocation(int16_t location);
