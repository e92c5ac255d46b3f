#pragma once

// Naval combat steps of the pulse.

// Task forces react to nearby enemy task forces.
void RunNavalReactionPhase();
// Submarines attack enemy task forces in their hex.
void RunSubmarineAttacks();
// Burning and flooding ships take damage.
void AdjustShipFireDamage();
// Opposing task forces in one hex fight.
void RunSurfaceCombatCheck();
// Bombardment task forces fire on enemy bases.
void RunNavalBombardments();
