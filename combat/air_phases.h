#pragma once
#include <cstdint>

// The air phases of the pulse.

// Night or day air operations of the pulse, then air transport.
void RunAirOperationsPhase();
// The weather over every location for the phase.
void PrepareAirOperations();
// Search radars of units and ships detect the enemy flights bound for their hex.
void DetectFlightsByRadar();
// Afternoon combat air patrol over friendly task forces.
void FlyCapOverTaskForces();
// True when the group cannot lift anything of its target.
bool IsAirliftTargetUnusable(int16_t airGroup, int16_t target);
