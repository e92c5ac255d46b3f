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

// The combat display's summary screen, which the player closes: with no screen to
// close, the turn goes on at once.
void ScreenNotices::ShowCombatDisplay() {}



// The screens behind the game's panels: air, base, ground, naval, combat result and
// industry screens.
void DrawAirGroupDetailScreen(int32_t, int32_t) {}
void DrawAirUnitListScreen(int32_t, int32_t) {}
void DrawAirMissionListScreen(int32_t, int32_t) {}
void DrawBaseDetailScreen(int32_t, int32_t) {}
void DrawBaseListScreen(int32_t, int32_t) {}
void DrawGroundUnitDetailScreen(int32_t, int32_t) {}
void DrawGroundUnitListScreen(int32_t, int32_t) {}
void DrawActiveShipsScreen(int32_t, int32_t) {}
void DrawPortShipsScreen(int32_t, int32_t) {}
void DrawShipDetailScreen(int32_t, int32_t) {}
void DrawNavalAirCombatScreen(int32_t, int32_t) {}
void DrawCombatTextPanel(int32_t, int32_t) {}
void DrawNavalAirResultScreen(int32_t, int32_t) {}
void DrawSurfaceCombatScreen(int32_t, int32_t) {}
void DrawAirCombatSummaryScreen(int32_t, int32_t) {}
void DrawGroundCombatResultScreen(int32_t, int32_t) {}
void DrawIndustryScreen(int32_t, int32_t) {}
// The combat screens' explosion animations. 0 frames: nothing loaded (start-up does
// not read the answer).
int32_t LoadExplosionFrames(int32_t) { return 0; }
// The ship art's colour key.
void ApplyColourKey(ImageEntry*) {}
