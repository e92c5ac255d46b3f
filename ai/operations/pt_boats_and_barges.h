#pragma once
#include <cstdint>

// The computer's small craft: PT boats raised and gathered at forward ports, and barges
// run as a coastal supply service between its bases.

// Raises or forms PT boats at a fit forward port of the headquarters, withdraws them
// from a port far behind the front, then merges the small PT task forces there.
void ActivatePtBoats(int16_t hq, int16_t base);
// PT boats docked at the base plus the ships of the PT task forces bound for it, based
// on it or in its hex; rewrites Location.ptBoatCount of the base and of those forces.
int16_t CountPtBoatsAt(int16_t base);
// Fills each small PT task force in the base's hex from the first small one beside it.
void MergePtBoatTaskForces(int16_t base);
// Sends barges to carry supplies to the base from the best nearby source base.
void OrderBargeSupply(int16_t base);
// Raises a barge task force at the source from the side's barge pool, paid for with the
// source's supplies, to shuttle supplies to the target; else gathers barges nearby.
void ActivateBargesAtSource(int16_t source, int16_t target);
// Forms a barge task force from barges lying near the source and sends it there.
void RelocateBargesToSource(int16_t source, int16_t target);
// The headquarters' barge step: new runs for idle barge task forces, barges in port
// formed and sent out, those at the side's home base withdrawn.
void RelocateBarges(int16_t hq);
// Gives one barge task force its run from the base where it lies.
void SendBargeTaskForce(int16_t hq, int16_t taskForce, int16_t base);
// The forward base the barges carry supplies to; 0 when none lies within reach.
int16_t ChooseBargeDeliveryBase(int16_t taskForce);
// The base the barges go to for supplies; 0 when none lies within reach.
int16_t ChooseBargeLoadingBase(int16_t taskForce);
