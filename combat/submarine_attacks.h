#pragma once
#include <cstdint>

// Submarine task forces (missions from Sub Patrol on) attack enemy task forces in their
// hex, and the escorts hunt them. The pulse sweep is RunSubmarineAttacks
// (naval_combat_phases.h); the check after a movement step is CheckSubmarineAmbush
// (naval_encounters.h).

// One encounter: whether the commander attacks, whether escorts locate or sight him,
// the attack, and the escorts' hunt. Task-force ids.
void ResolveSubmarineAttack(int16_t subForce, int16_t targetForce);
// The submarine fires one torpedo slot at the target ship. Ship ids.
void FireSubmarineTorpedoSalvo(int16_t sub, int16_t target);
