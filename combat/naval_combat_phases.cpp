/*
 * Gives the naval combat steps empty bodies, so calling them changes nothing.
 */
#include "combat/naval_combat_phases.h"

void RunNavalReactionPhase() {}
void RunSubmarineAttacks() {}
void AdjustShipFireDamage() {}
void RunSurfaceCombatCheck() {}
void RunNavalBombardments() {}
