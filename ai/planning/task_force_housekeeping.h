#pragma once
#include <cstdint>

// The theatre planner's housekeeping of task forces at a base.

// Dissolves the computer's finished task forces at the base into its port and sends
// the friendly task forces in its hex that are not bound for the kept destination home
// to the base.
void DisbandTaskForcesAtBase(int16_t base, int16_t keptDestination);
// Ships of one kind (escorts, surface combat ships, heavy ships) taken out of the best
// task force of a's side for an operation at the place.
void DetachEscortShipsFor(int16_t a, int16_t place);
void DetachCombatShipsFor(int16_t a, int16_t place);
void DetachHeavyShipsFor(int16_t a, int16_t place);
