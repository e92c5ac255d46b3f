#pragma once

#include "world/options.h"

// The live player settings (recordTag 2); the option pages and the preferences file
// fill it, and the turn reads the display and realism switches from it.
extern Preferences gPreferences;
