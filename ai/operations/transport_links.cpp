#include "ai/operations/transport_links.h"

bool IsGroundUnitCommitted(int16_t) { return false; }
int16_t FindUnitPickup(int16_t) { return 0; }
int16_t FindTaskForceCarrying(int16_t) { return 0; }
