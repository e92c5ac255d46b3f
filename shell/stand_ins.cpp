// Stand-ins: the shell's services whose screens are not built yet. Each body does
// nothing, so the rules and the front end run on without them; each is replaced by
// its screen's code when that screen is built.
#include "shell/screen_notices.h"

// Event messages and message boxes (with the replay log they write).
void ScreenNotices::ShowEventMessage(int16_t, int32_t, const char*, FormatArgs) {}
void ScreenNotices::ShowFlightEventMessage(int32_t, int32_t, const char*, FormatArgs) {}
void ScreenNotices::ShowMessageBox(bool, const char*, FormatArgs) {}
// The combat display's message line.
void ScreenNotices::ShowCombatMessage(const char*, FormatArgs) {}
// The user-interface tick: idle pump, hover hint, edge scroll, map hover.
void ScreenNotices::TickUserInterface() {}
// Sound effects of the screens.
void ScreenNotices::PlaySoundEffect(int32_t, int32_t, int32_t) {}
void ScreenNotices::PlaySoundEffectIfQuiet(int32_t, int32_t) {}
void ScreenNotices::PlayAmbientSound() {}
// The hex map view, its overlays, icon layout and target sight.
void ScreenNotices::RedrawMapView(int16_t) {}
void ScreenNotices::ClampMapView() {}
void ScreenNotices::ClearMapLines() {}
void ScreenNotices::ClearMapSquares() {}
void ScreenNotices::RebuildMapIconLayout(bool) {}
void ScreenNotices::DrawTargetSight(int32_t, int32_t, int32_t, int32_t) {}
// The panel-frame art.
void ScreenNotices::SelectFrameArtByDate() {}
// The game's screen panels (24: the combat display).
void ScreenNotices::OpenScreenPanel(int32_t) {}
void ScreenNotices::CloseScreenPanel(int32_t) {}
