#include "combat/air_phases.h"

void RunAirOperationsPhase() {}
void FlyCapOverTaskForces() {}
bool IsAirliftTargetUnusable(int16_t, int16_t) { return false; }
