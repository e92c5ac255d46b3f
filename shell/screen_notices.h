#pragma once

#include <cstdint>

#include "world/player_notices.h"

// The game's screens as the rules reach them: event lines, boxes, sounds, the map and
// the panels, the loading bar, the save screen and the orders phase. Start-up installs
// one; each routine lives in the file of the screen it drives.
class ScreenNotices final : public PlayerNotices {
 public:
  void ShowEventMessage(int16_t location, int32_t level, const char* format, FormatArgs args) override;
  void ShowFlightEventMessage(int32_t flight, int32_t level, const char* format, FormatArgs args) override;
  void ShowEventMessageAtLevel(int32_t level, const char* format, FormatArgs args) override;
  void ShowCombatMessage(const char* format, FormatArgs args) override;
  void ShowMessageBox(bool wait, const char* format, FormatArgs args) override;
  void ShowMessageBoxUntilClosed(const char* format, FormatArgs args) override;
  void TickUserInterface() override;
  void PlaySoundEffect(int32_t channel, int32_t sound, int32_t limit) override;
  void PlaySoundEffectIfQuiet(int32_t channel, int32_t sound) override;
  void QueueSoundEffect(int32_t channel, int32_t sound, int32_t limit) override;
  void PlayAmbientSound() override;
  void AdvanceProgressBar(int32_t percent, bool present) override;

  void RedrawMapView(int16_t side) override;
  void ClampMapView() override;
  void ClearMapLines() override;
  void MarkFlightOnMap(int32_t iconX, int32_t iconY, int32_t placeX, int32_t placeY) override;
  void DrawMapLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t colour) override;
  void ClearMapSquares() override;
  void ForgetMapHover() override;
  void RebuildMapIconLayout(bool force) override;
  void SelectFrameArtByDate() override;
  void DrawTargetSight(int32_t x, int32_t y, int32_t a, int32_t b) override;
  void OpenScreenPanel(int32_t panel) override;
  void CloseScreenPanel(int32_t panel) override;
  void CloseAllScreenPanels() override;
  bool IsTopScreenPanel(int32_t panel) override;
  void ParkOpenPanels() override;
  void RestoreParkedPanels() override;
  void CenterMapOnLocation(int16_t location, int32_t mode) override;
  void WaitForInput(int32_t ignored) override;
  int32_t AskYesNo(const char* format, FormatArgs args) override;
  void WaitMessageDelay() override;
  void WaitBombardmentDelay() override;
  void ShowBombardmentDisplay(int32_t x, int32_t y) override;
  void ShowCombatDisplay() override;
  bool IsCombatDisplayOpen() override;
  void PlaceNavalCombatArt(int16_t viewerSide, int32_t mode) override;
  void LoadBombardmentTargetArt(int32_t fill, int32_t draw) override;
  void PlayCombatAnimation(int32_t panel, int32_t seconds, int16_t viewerSide) override;
  void StopCombatAnimation() override;
  void PresentCombatScreen() override;
  void ShowAttackedShipArt(int16_t ship, int32_t imageSet) override;
  void PauseBombingRun() override;
  void CountTorpedoMiss(int16_t ship) override;
  void ShowDelayedMessage(int32_t kind, const char* text) override;
  void PlaceNavalCombatWindow(int32_t kind) override;
  void LayOutCombatTargets(int32_t mode, int32_t first, int32_t second) override;
  void DrawDayScreen() override;
  void DrawPulseScreen() override;

  bool RunOrdersPhase() override;
  int32_t RunLoadSaveScreen(bool loadAllowed, bool saveAllowed, bool emailMode) override;
  uint8_t ShowEndGameScreen() override;

 private:
  // Waits the delay (hundredths of a second); a key or a finished click ends it early.
  void WaitDelay(int32_t hundredths);
};

// The screens' notices, installed by start-up for the program's whole run.
ScreenNotices& GetScreenNotices();
