#pragma once
#include <cstdint>

// Patrols reacting to the enemy before task forces move (the phase itself is declared
// with the other naval steps of the pulse).

// Turns a carrier patrol toward an enemy task force.
void SetReactionCourse(int16_t taskForce, int16_t enemy);
// Brings the carrier groups of the task force, and of the task forces escorting it,
// down from full combat air patrol so that they can strike.
void LowerCarrierPatrolLevels(int16_t taskForce);
