#include "turn/bookkeeping_steps.h"

void DetectUnitsInContact() {}
void RunCoastWatcherSearch() {}
void UnloadTransportTaskForces() {}
void ReduceTaskForceDetection() {}
void TrainGroundUnits() {}
void TrainShipCrews() {}
void RecalculateZonesOfControl() {}
void MarkAdjacentEnemyUnits() {}
void RunLeaderReassignment() {}
void SetMissingTaskForceFlagships() {}
void ReturnSubmarinePatrols() {}
void DisbandHumanControlledTaskForces(int16_t) {}
