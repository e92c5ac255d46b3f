#include "turn/ship_repair.h"

void RepairShips() {}
void RunAirReplacementPhase() {}
void ReinforceAiBaseForces() {}
