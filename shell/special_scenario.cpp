/*
 * Answers no for every caller, since the result is constant.
 */
#include "shell/special_scenario.h"

bool IsSpecialScenario() { return false; }
