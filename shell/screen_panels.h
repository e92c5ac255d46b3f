#pragma once

#include <cstdint>

#include "engine/image_store.h"
#include "screens/airnaval/ship_detail.h"
#include "screens/airnaval/ship_lists.h"
#include "screens/combat/combat_art.h"
#include "screens/combat/combat_screens.h"
#include "screens/units/air_group_detail.h"
#include "screens/units/air_unit_lists.h"
#include "screens/units/base_detail.h"
#include "screens/units/base_list.h"
#include "screens/units/ground_unit_detail.h"
#include "screens/units/ground_unit_list.h"
#include "screens/units/industry_screen.h"
#include "screens/units/screen_background.h"

// Draw routines of the game's screen panels and the shared services of the air, naval,
// unit, base and report screens that start-up and the front end call. Each draw routine
// is called by the panel passes as (panel index, redraw level). The hint line and
// message panels are the screens' own (screen_background.h).

