#include "combat/minefield_encounter.h"

uint8_t gBeachLanding = 0;
