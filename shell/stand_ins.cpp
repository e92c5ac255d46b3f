// Stand-ins: the shell's services whose screens are not built yet. Each body does
// nothing, or only the part the rules and the front end need to run on without its
// screen, or gives the answer that makes its caller do nothing; each is replaced by
// its screen's code when that screen is built.
#include <algorithm>

#include "engine/button.h"
#include "screens/screen_layout.h"
#include "shell/event_messages.h"
#include "shell/front_end.h"
#include "shell/hex_editor.h"
#include "shell/hot_keys.h"
#include "shell/in_game_options.h"
#include "shell/loading_progress.h"
#include "shell/map_view_services.h"
#include "shell/front_end_pages.h"
#include "shell/option_pages.h"
#include "shell/orders_keys.h"
#include "shell/orders_phase.h"
#include "shell/orders_side_panel.h"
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
// The ambient sounds of the screens.
void ScreenNotices::PlayAmbientSound() {}
// The flight markers the map draws.
void ShowFlightOnMap(int32_t, int32_t) {}

// The main map's mouse routine (panel 1). 0: the hover is taken and nothing follows.
int32_t HoverMainMap(int32_t, int32_t, int32_t, int32_t) { return 0; }
// The map display toggles and their hot keys (panel 2).
void BindMapHotKeys(int32_t, int32_t) {}
// The orders map's command keys and side panel: no buttons, and no key has a command.
int32_t gShipAirKindMode;
void CreateOrdersCommandButtons() {}
bool DispatchOrdersKey(int32_t) { return false; }
void DrawOrdersSidePanel() {}
void ResetOrdersSidePanelPages() {}
// The developer hex editor: never started.
int32_t gHexEditorActive;
void DrawHexEditorPanel() {}
bool HandleHexEditorKey(int32_t) { return false; }
// The in-game options screen and the strategic map toggle.
void RealismOptionsScreen() {}
void ToggleStrategicMap() {}


// The option pages of the front end: each shows only its way back to the main menu.
namespace {
void DrawExitOnly(ButtonCallback handler) { CreateFrontEndButton(gFrontEndState, CLOSE_BUTTON_ID, handler); }

void LeavePage(int32_t id) {
  if (id == CLOSE_BUTTON_ID) ReturnToMainMenu();
}
}  // namespace

void DrawRealismOptionsPage() { DrawExitOnly(HandleRealismOptions); }
void DrawGameOptionsPage() { DrawExitOnly(HandleGameOptions); }
void DrawPreferencesPage() { DrawExitOnly(HandlePreferences); }
void HandleRealismOptions(int32_t id) { LeavePage(id); }
void HandleGameOptions(int32_t id) { LeavePage(id); }
void HandlePreferences(int32_t id) { LeavePage(id); }
// The options both players of an e-mail game share.
void StoreEmailOptions() {}
void SwapInEmailOptions() {}
void RestoreOwnOptions() {}

// The screens behind the game's panels: message, air, base, ground, naval, combat
// result and industry screens, and the hint line.
void DrawMessagePanel(int32_t, int32_t) {}
void DrawAirGroupDetailScreen(int32_t, int32_t) {}
void DrawAirUnitListScreen(int32_t, int32_t) {}
void DrawAirMissionListScreen(int32_t, int32_t) {}
void DrawBaseDetailScreen(int32_t, int32_t) {}
void DrawBaseListScreen(int32_t, int32_t) {}
void DrawGroundUnitDetailScreen(int32_t, int32_t) {}
void DrawGroundUnitListScreen(int32_t, int32_t) {}
void DrawTaskForceDetailScreen(int32_t, int32_t) {}
void DrawTaskForceListScreen(int32_t, int32_t) {}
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
void DrawHintLine(int32_t, int32_t) {}
// The combat screens' explosion animations. 0 frames: nothing loaded (start-up does
// not read the answer).
int32_t LoadExplosionFrames(int32_t) { return 0; }
// The ship art's colour key.
void ApplyColourKey(ImageEntry*) {}
