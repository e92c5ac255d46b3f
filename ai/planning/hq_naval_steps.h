#pragma once
#include <cstdint>

// The naval steps of a theatre headquarters: routine naval operations, the gathering of
// its ships at its active bases and the build-up of its bases' ship levels.

// Set around a call of RelocateShipsToActiveBases that gathers the ships at the stage
// base for an objective.
extern uint8_t gRelocateForObjective;

// Minelaying, cargo, evacuation, emergency supply, idle task forces and the gathering
// of the headquarters' ships.
void RunRoutineNavalOperations(int16_t hq);
// Sends the headquarters' task forces and idle ships to its active bases.
void RelocateShipsToActiveBases(int16_t hq);
// Moves ships toward the wanted levels of the headquarters' bases.
void BuildUpHqBases(int16_t hq);
// The naval support of an objective (a base): carrier cover, counter-landings, heavy
// ships and transports for it, and the gathering of the headquarters' ships.
void RunObjectiveNavalSupport(int16_t hq, int16_t objective);
// Turns the side's transport task forces bound for a dangerous base back, unless cover
// lets them go on.
void ReviewTransportTaskForces(int16_t side);
// The Allied moves of the war's first days.
void RunEarlyWarAlliedMoves();
