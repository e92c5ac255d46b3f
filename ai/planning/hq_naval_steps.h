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
// The naval support of the headquarters' objective: cover, counter-landings, heavy
// ships, surface combat and transports for it.
void RunObjectiveNavalSupport(int16_t hq, int16_t objective);
// Moves ships toward the wanted levels of the headquarters' bases.
void BuildUpHqBases(int16_t hq);
// Reviews the side's transport task forces and their loads.
void ReviewTransportTaskForces(int16_t side);
// The Allied moves of the war's first days.
void RunEarlyWarAlliedMoves();
