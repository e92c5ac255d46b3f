#pragma once

// gPilotNameUse lives with the pilot tables.
#include "world/pilot_tables.h"
