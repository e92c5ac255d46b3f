#include "world/base_rearming.h"

void RearmShipsAtBases() {}
