#include "ai/operations/task_force_services.h"

void SetLocationDestination(int16_t, int16_t) {}
