#include "shell/option_pages.h"

#include "engine/button.h"
#include "shell/front_end.h"
#include "shell/front_end_pages.h"

namespace {
// Until the pages have their settings, each shows only its way back to the main menu.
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

void StoreEmailOptions() {}
void SwapInEmailOptions() {}
void RestoreOwnOptions() {}
