/*
 * Forwards the free routines that the rules call to one current PlayerNotices object, reached
 * through a single file-local pointer. The pointer starts at a silent base-class object, so calls
 * made before anything is installed still have a target. InstallPlayerNotices swaps the target,
 * and the message templates of the header reach it through GetPlayerNotices. Apart from the two
 * tick routines and the panel query, the code here adds no logic to the calls.
 */
#include "world/player_notices.h"

#include "engine/panel.h"
#include "world/interface_tick.h"
#include "world/screen_panel_ids.h"

namespace {

PlayerNotices gSilentNotices;
PlayerNotices* gPlayerNotices = &gSilentNotices;

}  // namespace

// Only the pointer is kept and nothing here deletes it, so the object must outlive its use or be
// replaced first, for instance by passing null.
void InstallPlayerNotices(PlayerNotices* notices) { gPlayerNotices = notices ? notices : &gSilentNotices; }

// Never a null reference, since a null install falls back to the silent object; a reference kept
// across a later install still names the earlier object.
PlayerNotices& GetPlayerNotices() { return *gPlayerNotices; }

// Zeroed before the single tick is forwarded, so a value from an earlier tick does not carry over.
int32_t gLastTickResult = 0;

void TickUserInterface() {
  gLastTickResult = 0;
  gPlayerNotices->TickUserInterface();
}
void TickUserInterface(int32_t times) {
  // With nothing installed a tick does nothing: a long run of them is skipped whole.
  if (gPlayerNotices == &gSilentNotices) return;
  // The pointer is read again on each pass, so a service installed during one tick receives the
  // next; zero or negative times runs none.
  for (int32_t i = 0; i < times; ++i) gPlayerNotices->TickUserInterface();
}
void PlaySoundEffect(int32_t channel, int32_t sound, int32_t limit) {
  gPlayerNotices->PlaySoundEffect(channel, sound, limit);
}
void PlaySoundEffectIfQuiet(int32_t channel, int32_t sound) { gPlayerNotices->PlaySoundEffectIfQuiet(channel, sound); }
void QueueSoundEffect(int32_t channel, int32_t sound, int32_t limit) {
  gPlayerNotices->QueueSoundEffect(channel, sound, limit);
}
void PlayAmbientSound() { gPlayerNotices->PlayAmbientSound(); }
void AdvanceProgressBar(int32_t percent, bool present) { gPlayerNotices->AdvanceProgressBar(percent, present); }

void RedrawMapView(int16_t side) { gPlayerNotices->RedrawMapView(side); }
void ClampMapView() { gPlayerNotices->ClampMapView(); }
void ClearMapLines() { gPlayerNotices->ClearMapLines(); }
void ForgetMapHover() { gPlayerNotices->ForgetMapHover(); }
void MarkFlightOnMap(int32_t iconX, int32_t iconY, int32_t placeX, int32_t placeY) {
  gPlayerNotices->MarkFlightOnMap(iconX, iconY, placeX, placeY);
}
void ClearMapSquares() { gPlayerNotices->ClearMapSquares(); }
void RebuildMapIconLayout(bool force) { gPlayerNotices->RebuildMapIconLayout(force); }
void SelectFrameArtByDate() { gPlayerNotices->SelectFrameArtByDate(); }
void DrawTargetSight(int32_t x, int32_t y, int32_t a, int32_t b) { gPlayerNotices->DrawTargetSight(x, y, a, b); }
void OpenScreenPanel(int32_t panel) { gPlayerNotices->OpenScreenPanel(panel); }
void CloseScreenPanel(int32_t panel) { gPlayerNotices->CloseScreenPanel(panel); }
void CloseAllScreenPanels() { gPlayerNotices->CloseAllScreenPanels(); }
bool IsTopScreenPanel(int32_t panel) { return gPlayerNotices->IsTopScreenPanel(panel); }
void ParkOpenPanels() { gPlayerNotices->ParkOpenPanels(); }
void RestoreParkedPanels() { gPlayerNotices->RestoreParkedPanels(); }
void CenterMapOnLocation(int16_t location, int32_t mode) { gPlayerNotices->CenterMapOnLocation(location, mode); }
void WaitForInput(int32_t ignored) { gPlayerNotices->WaitForInput(ignored); }
void WaitMessageDelay() { gPlayerNotices->WaitMessageDelay(); }
void ShowCombatDisplay() { gPlayerNotices->ShowCombatDisplay(); }
bool IsCombatDisplayOpen() { return gPlayerNotices->IsCombatDisplayOpen(); }
// The panel table of the engine answers by default; tests may pretend a panel shows.
bool PlayerNotices::IsScreenPanelShowing(int32_t panel) { return GetPanelState(panel) > 0; }
// Even the silent object gives a real answer here, read from the engine's panel table.
bool IsScreenPanelShowing(int32_t panel) { return gPlayerNotices->IsScreenPanelShowing(panel); }
// Asks through the routine above, so an installed override decides this answer too.
bool IsAirCombatPanelOpen() { return IsScreenPanelShowing(NAVAL_AIR_COMBAT_PANEL); }
void DrawDayScreen() { gPlayerNotices->DrawDayScreen(); }
void DrawPulseScreen() { gPlayerNotices->DrawPulseScreen(); }

void ShowAttackedShipArt(int16_t ship, int32_t imageSet) { gPlayerNotices->ShowAttackedShipArt(ship, imageSet); }
void PauseBombingRun() { gPlayerNotices->PauseBombingRun(); }
void CountTorpedoMiss(int16_t ship) { gPlayerNotices->CountTorpedoMiss(ship); }

bool RunOrdersPhase() { return gPlayerNotices->RunOrdersPhase(); }
int32_t RunLoadSaveScreen(bool loadAllowed, bool saveAllowed, bool emailMode) {
  return gPlayerNotices->RunLoadSaveScreen(loadAllowed, saveAllowed, emailMode);
}
uint8_t ShowEndGameScreen() { return gPlayerNotices->ShowEndGameScreen(); }
