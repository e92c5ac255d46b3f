/*
 * Gives three of the pulse's task force steps bodies that do nothing.
 */
#include "combat/task_force_logistics.h"

void RunTaskForceCargoOperations() {}
void RunTaskForceFuelCheck() {}
void RunTaskForceReturnToPort() {}
