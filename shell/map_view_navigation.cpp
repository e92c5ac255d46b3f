/*
 * Accepts a format with its arguments and returns without using them.
 */
#include "shell/map_view_navigation.h"

void ShowCombatMessage(const char*, ...) {}
