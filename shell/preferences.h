#pragma once
#include "world/options.h"

// The live player settings: every option page and hot-key toggle changes them, and
// each side's copy in gOptions is taken from them. recordTag is 2 in this record.
extern Preferences gPreferences;
