/*
 * Answers the screens' button calls without keeping a table: creating reports -1 or true, and
 * removing does nothing.
 */
#include "engine/buttons.h"

int32_t CreateTextButton(int32_t, int32_t, int32_t, const char*) { return -1; }
bool CreateFormattedTextButtonV(int32_t, int32_t, int32_t, int32_t, const char*, FormatArgs) { return true; }
void RemoveButtons(int32_t, int32_t) {}
