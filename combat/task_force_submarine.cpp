#include "combat/task_force_submarine.h"

int16_t FindTaskForceSubmarine(int16_t) { return 0; }
