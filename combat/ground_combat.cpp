#include "combat/ground_combat.h"

void ResolveGroundCombat() {}
