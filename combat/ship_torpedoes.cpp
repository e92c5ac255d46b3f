#include "combat/ship_torpedoes.h"

int32_t CountShipTorpedoes(int16_t) { return 0; }
