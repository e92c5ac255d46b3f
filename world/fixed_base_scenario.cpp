#include "world/fixed_base_scenario.h"

bool IsSpecialScenario() { return false; }
