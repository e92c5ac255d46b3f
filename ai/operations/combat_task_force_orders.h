#pragma once

#include <cstdint>

// Orders the computer gives its surface combat and bombardment task forces: covering an
// operation's task force, bombarding an enemy base, patrolling off a threatened base,
// countering an enemy landing, and diverting a force to a new target.

// Forms a surface combat task force to cover an operation at the staging base, else at
// the supply base, and sends it to the covered force's destination.
void AssignCombatCover(int16_t hq, int16_t covered);
// Forms a surface combat task force of the headquarters at the base, else at the second
// base; returns it (also left in gSelectedTaskForce), 0 when none formed.
int16_t FormCombatCoverTaskForce(int16_t hq, int16_t base, int16_t second);
// Send the best-placed bombardment, resp. surface combat, task force of the
// headquarters to cover the task force on its way to the destination.
void DivertBombardmentToCover(int16_t hq, int16_t covered, int16_t destination);
void DivertSurfaceCombatToCover(int16_t hq, int16_t covered, int16_t destination);
// Sends a bombardment force of the headquarters against the target base.
void OrderBombardment(int16_t hq, int16_t target);
// Sends a surface combat force to patrol off the friendly base.
void OrderPatrol(int16_t hq, int16_t base);
// Sends a surface combat force to patrol off the base the headquarters most needs
// covered.
void OrderPatrolNearTarget(int16_t hq);
// Sends a surface combat force against an enemy landing near the staging base.
void CounterEnemyLanding(int16_t hq);
// Diverts the cheapest surface combat or bombardment task force to the target as a
// bombardment force, left in gSelectedTaskForce; forms one when none is at hand.
void DivertSurfaceCombatTaskForce(int16_t hq, int16_t target);
// True when a surface combat task force of the headquarters' side patrols off the base.
bool SurfaceCombatPatrolsAt(int16_t hq, int16_t base);
// True when a task force of the headquarters' side is on its own strike order against
// a landing or a base.
bool HasCounterLandingForce(int16_t hq);
// True when a transport task force stands in the task force's hex or is bound for the
// same destination.
bool TransportBoundWith(int16_t taskForce);
