/*
 * The tick has an empty body, so a call returns at once.
 */
#include "shell/ui_tick.h"

void TickUserInterface() {}
