#pragma once

#include <cstdint>

// Orders the computer gives its surface combat and bombardment task forces: bombarding
// an enemy base, patrolling off a threatened base, countering an enemy landing.

// Sends a bombardment force of the headquarters against the target base.
void OrderBombardment(int16_t hq, int16_t target);
// Sends a surface combat force to patrol off the base the headquarters most needs
// covered.
void OrderPatrolNearTarget(int16_t hq);
// Sends a surface combat force against an enemy landing near the staging base.
void CounterEnemyLanding(int16_t hq);
// Sends a bombardment (resp. surface combat) task force of the headquarters to cover
// the task force bound for the destination.
void DivertBombardmentToCover(int16_t hq, int16_t taskForce, int16_t destination);
void DivertSurfaceCombatToCover(int16_t hq, int16_t taskForce, int16_t destination);
