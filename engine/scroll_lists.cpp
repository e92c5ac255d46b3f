/*
 * Every list stays closed here: opening and closing return false, appending -1.
 */
#include "engine/scroll_lists.h"

bool OpenScrollList(int32_t, const Rect&, int32_t) { return false; }
bool CloseScrollList(int32_t) { return false; }
int32_t AppendScrollListLineV(int32_t, int32_t, bool, uint32_t, const char*, FormatArgs) { return -1; }
