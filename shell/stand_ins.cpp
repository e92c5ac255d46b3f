// Stand-ins: the shell's services whose screens are not built yet. Each body does
// nothing, or only the part the rules and the front end need to run on without its
// screen, or gives the answer that makes its caller do nothing; each is replaced by
// its screen's code when that screen is built.

#include "engine/button.h"
#include "screens/screen_layout.h"
#include "shell/event_messages.h"
#include "shell/front_end.h"
#include "shell/hex_editor.h"
#include "shell/hot_keys.h"
#include "shell/in_game_options.h"
#include "shell/loading_progress.h"
#include "shell/map_view_services.h"
#include "shell/orders_phase.h"
#include "shell/screen_art.h"
#include "shell/screen_notices.h"
#include "shell/screen_panels.h"
#include "shell/sound_effects.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/world_constants.h"

