#pragma once
#include <cstdint>

// Small base ratings and tallies the computer's land and invasion planning asks of the
// operations layer: shipping at a base, a base's worth as a landing target, supply
// shortage, and the ship counts an invasion staged at a base wants.

// Stores in the base's cargoCapacity the lift of the cargo and troop ships in its port
// plus that of its side's task forces docked at it or bound for it.
void ComputeBaseShippingCapacity(int16_t base);
// How hot a landing at the base would be: a weighted count of the headquarters, ground
// units and bases of both sides in its hex (0 for no valid base). Changes nothing.
int16_t RateBaseAsTarget(int16_t base);
// True when the location's supply is under a quarter of its need and its readiness is
// under 40.
bool IsBaseShortOfSupply(int16_t location);
// From the lift, combat-ship and escort needs stored on the staging base, sets the
// heavy-ship and replenishment quotas that go with them, then refreshes the base's
// ship tallies and holds its ships in port for the quotas.
void PlanInvasionFleetComposition(int16_t base);
// The amphibious ships an invasion with that troop lift asks for: one per 4000 lift
// over a floor of 8 (not capped).
inline int32_t AmphibiousShipsForLift(int32_t lift) { return lift / 4000 + 8; }
// Moves the cargo of the unflagged ships lying at the base into the base's stock.
void PoolShipCargoIntoLocation(int16_t base);
// Worn or empty Japanese task forces of the planned zone far from port head home (only
// while side 0 acts).
void ReturnWornTaskForces();
