#pragma once
#include <cstdint>

// Anti-aircraft fire of ships and bases at attacking flights.

// Flak against one attacking flight.
void ResolveFlak(int32_t flight, int16_t target);
// Flak strength of the ships of a task force, or of the ships in port at a base.
int32_t ShipFlak(int16_t location, uint16_t altitude);
// Flak strength at a target hex that is no task force.
int32_t TotalFlakAtTarget(int32_t flight, int16_t x, int16_t y, uint16_t altitude);
// The strike flights with that target and distance.
int16_t CountRaidStrikeFlights(int16_t target, int16_t distance);

// How many flak passes the raid under way has drawn; the attack on a target starts it
// at 0.
extern int16_t gFlakPassCount;
