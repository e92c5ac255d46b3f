#pragma once
#include "world/options.h"

// The live player settings: defaults, then the preferences file, at start-up.
extern Preferences gPreferences;
