// The combat display as the rules reach it: the summary of an action, shown until the
// player closes it.
#include "engine/animation.h"
#include "engine/display.h"
#include "engine/input_poll.h"
#include "engine/panel.h"
#include "screens/combat/combat_art.h"
#include "screens/hover_hints.h"
#include "shell/event_messages.h"
#include "shell/screen_notices.h"
#include "world/combat_state.h"
#include "world/combat_tallies.h"
#include "world/location.h"
#include "world/record_ids.h"
#include "world/screen_panel_ids.h"
#include "world/selection.h"

// The page is already built and written; the panel only shows it. The wait takes the
// player's input itself, so that Done (or Escape, which presses it) closes the panel,
// and redraws what a click or an overlapping window spoilt; it ends when the window goes.
void ScreenNotices::ShowCombatDisplay() {
  OpenScreenPanel(COMBAT_DISPLAY_PANEL);
  RedrawPanels(1, true);
  gRedrawScreen = 0;
  while (gMainWindow && GetPanelState(COMBAT_DISPLAY_PANEL) > 0) {
    ::PlayAmbientSound();
    PollInput(true, true, 1);
    UpdateHover(15, 0);
    if (gRedrawScreen != 0 && GetPanelState(COMBAT_DISPLAY_PANEL) > 0) {
      gRedrawScreen = 0;
      RedrawPanels(1, true);
    }
  }
}

namespace {

// The combat panel the targets and the art of the current kind of action go on.
int32_t CombatPanelOfKind() { return gCombatKind == 2 ? NAVAL_AIR_COMBAT_PANEL : SURFACE_COMBAT_PANEL; }

int32_t PanelWidth(int32_t id) {
  const int32_t index = FindPanelIndex(id);
  return gPanels && index >= 0 && index < gPanels->used ? gPanels->panels[index].width : gScreenWidth;
}

}  // namespace

void ScreenNotices::PlaceNavalCombatArt(int16_t viewerSide, int32_t) {
  const int32_t side = viewerSide == 1 ? 1 : 0;
  ::PlaceNavalCombatArt(side, 1 - side);
}

void ScreenNotices::LoadBombardmentTargetArt(int32_t fill, int32_t draw) {
  const bool target = IsLocationId(gRaidTarget);
  ::LoadBombardmentTargetArt(fill != 0 && target, target ? gLocations[gRaidTarget].x : 0,
                             target ? gLocations[gRaidTarget].y : 0, draw != 0);
}

void ScreenNotices::PlayCombatAnimation(int32_t panel, int32_t seconds, int16_t viewerSide) {
  gCombatArtSide = viewerSide == 1 ? 1 : 0;
  const int32_t index = FindPanelIndex(panel);
  if (!gPanels || index < 0 || index >= gPanels->used) return;
  const Panel& info = gPanels->panels[index];
  ::PlayCombatAnimation(Rect{info.x, info.y, info.x + info.width, info.y + info.height}, seconds);
}

void ScreenNotices::StopCombatAnimation() { StopCombatLayers(); }

void ScreenNotices::PresentCombatScreen() { RedrawPanels(0, true); }

void ScreenNotices::ShowAttackedShipArt(int16_t ship, int32_t) {
  ::LayOutCombatTargets(gCombatTargets, ship, -1, -1, PanelWidth(NAVAL_AIR_COMBAT_PANEL));
  RedrawPanels(0, true);
}

void ScreenNotices::PauseBombingRun() {
  // A breath between the waves of planes.
  WaitDelay(20);
}

void ScreenNotices::CountTorpedoMiss(int16_t ship) {
  const int32_t entry = FindCombatTarget(ship, gCombatTargets);
  const AnimLayer* layer = GetCombatLayer(COMBAT_LAYER);
  if (entry < 0 || !layer) return;
  const int32_t index = FindPanelIndex(CombatPanelOfKind());
  if (!gPanels || index < 0 || index >= gPanels->used) return;
  const CombatTarget& target = gCombatTargets.entries[entry];
  const Panel& info = gPanels->panels[index];
  PlayExplosion(info.x + target.iconX - layer->rect.left, info.y + target.iconY - layer->rect.top, 10);
}

void ScreenNotices::ShowDelayedMessage(int32_t kind, const char* text) {
  if (text) ::ShowDelayedMessage(kind, "%s", text);
  else ShowDelayedMessageV(kind, nullptr, {});
}

void ScreenNotices::PlaceNavalCombatWindow(int32_t kind) { ::PlaceNavalCombatWindow(kind); }

void ScreenNotices::LayOutCombatTargets(int32_t, int32_t first, int32_t second) {
  GatherCombatTargetsOf(gCombatTargets, first, second);
  PlaceCombatTargetIcons(gCombatTargets, PanelWidth(CombatPanelOfKind()));
}
