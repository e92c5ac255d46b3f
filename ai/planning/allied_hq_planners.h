#pragma once
#include <cstdint>

// The Allied planners of theatre headquarters 11 (command locations 104 and 115) and 12
// (command location 105). The objective planners return the objective chosen, 0 when
// none.

int16_t RunHq11ObjectivePlanLate();
int16_t RunHq11DualObjectivePlan();
int16_t RunHq11PreparingPlan();
int16_t RunHq115ObjectivePlan();
int16_t RunHq12ObjectivePlan();
// Holds headquarters 105's line of bases; the number of reinforcement requests it made.
int16_t RunHq12DefencePlan();
