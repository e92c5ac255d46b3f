#include "combat/minefield_encounter.h"

uint8_t gBeachLanding = 0;

void ResolveMinefieldEncounter(int16_t) {}
