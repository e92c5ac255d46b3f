/*
 * Answers every call with 0 and ignores its three flags.
 */
#include "world/save_screen.h"

int32_t RunLoadSaveScreen(bool, bool, bool) { return 0; }
