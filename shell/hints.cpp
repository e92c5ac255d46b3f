/*
 * Gives the three hint functions empty bodies, so calls have no effect.
 */
#include "shell/hints.h"

void ClearHints() {}
void ClearHintsHook() {}
void AddHint(int32_t, const char*) {}
