#include "turn/task_force_division.h"

void DivideCrippledTaskForces() {}
