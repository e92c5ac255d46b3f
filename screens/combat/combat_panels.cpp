// The panels on which the combat routines show an action while they resolve it: the
// naval-air combat (20), the combat text (21), the naval-air result (22), the surface
// combat (23) and the ground combat and bombardment result (25). Their looks draw from
// the looks generator only, and drawing them writes no record.
#include <algorithm>
#include <cstring>

#include "engine/animation.h"
#include "engine/button.h"
#include "engine/display.h"
#include "engine/font.h"
#include "engine/image_store.h"
#include "engine/panel.h"
#include "engine/sprite.h"
#include "engine/worker.h"
#include "screens/combat/combat_art.h"
#include "screens/combat/combat_screens.h"

#include "engine/overlay.h"
#include "screens/hover_hints.h"
#include "screens/screen_layout.h"
#include "screens/units/screen_background.h"
#include "world/air_group.h"
#include "world/combat_state.h"
#include "world/combat_summary.h"
#include "world/combat_tallies.h"
#include "world/display_names.h"
#include "world/location.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/screen_panel_ids.h"
#include "world/selection.h"
#include "world/world_queries.h"

int32_t gCombatScreenClosed = 0;
uint8_t gCombatPaused = 0;
uint8_t gNavalAirResultShown = 0;
char gCombatActionText[COMBAT_ACTION_TEXT_SIZE] = "";
int32_t gCombatAttackerType = -1;
int32_t gCombatTargetType = -1;
int32_t gCombatFiringType = -1;
int32_t gCombatFlakShown = 0;

namespace {

constexpr int32_t DONE_BUTTON = 100000000;
constexpr int32_t DONE_PICTURE = 200005;
constexpr int32_t SPACE_CODE = 32;
// The word "Done" stands this far right of its box.
constexpr int32_t DONE_WORD_GAP = 20;
constexpr int32_t COMBAT_TEXT_PANEL = 21;
constexpr int32_t NAVAL_AIR_RESULT_PANEL = 22;
constexpr int32_t NAVAL_AIR_KIND = 2;
constexpr int32_t AIR_BOMBARDMENT_KIND = 1;
constexpr int32_t SURFACE_KIND = 3;
constexpr int32_t SUBMARINE_KIND = 4;
constexpr int32_t GROUND_KIND = 5;
constexpr int32_t SHOWN_HITS_PER_KIND = 3;
constexpr int32_t HIT_KINDS = 3;
constexpr int32_t CLEARED_HIT_SLOTS = 6;
constexpr int32_t SMALL_EXPLOSION_SET = 0;
constexpr int32_t MEDIUM_EXPLOSION_SET = 1;
constexpr int32_t GUNFIRE_DOWN_SET = 3;
constexpr int32_t GUNFIRE_UP_SET = 4;
constexpr int32_t FIRST_FLAK_SET = 5;
constexpr int32_t FLAK_SET_COUNT = 5;
constexpr int32_t BIG_SPLASH_SET = 11;
constexpr int32_t CRITICAL_HIT_SET = 12;
constexpr int32_t SOUND_CHANNEL = 60;
constexpr int32_t SOUND_LIMIT = 5;
constexpr int32_t FIGHTER_KIND = 0;
// Panel 25: unit columns.
constexpr int32_t UNIT_ROWS_PER_COLUMN = 15;
constexpr int32_t UNIT_ROWS_PER_SIDE = 30;
constexpr int32_t UNIT_ROW_HEIGHT = 16;
constexpr int32_t UNIT_FIRST_ROW = 80;
constexpr int32_t UNIT_TEXT_INDENT = 22;
constexpr int32_t BADGE_GAP = 4;
constexpr int32_t FIRST_GROUND_ID = 900;
constexpr int32_t LAST_GROUND_ID = 6999;

struct PanelBox {
  int32_t x, y, w, h;
};

PanelBox SelectBox(int32_t panel) {
  SelectPanelAt(panel);
  const Panel& info = gPanels->panels[panel];
  return {info.x, info.y, info.width, info.height};
}

// The panels' explosions, flak and sounds draw from the looks generator: a draw from the
// combat generator here would make the battle depend on whether its panel is shown.
int32_t LooksBelow(int32_t n) { return static_cast<int32_t>(gLooksRandom.GetRandomBelow(static_cast<uint32_t>(n))); }

void PlaySound(int32_t sound) { PlaySoundEffect(SOUND_CHANNEL, sound, SOUND_LIMIT); }

// "Done" at (x + 450, y + 20) and, when asked, the hidden space-key button.
void DoneButtons(int32_t panel, int32_t redraw, const PanelBox& box, ButtonCallback handler, bool spaceKey,
                 int32_t doneY) {
  if (redraw == 1) {
    RemoveButtons(0, panel);
    CreateCombatDoneButton(box.x + 450, box.y + doneY, handler);
    if (spaceKey) CreateCallbackHotkeyButton(SPACE_CODE, PARKED_BUTTON_X, 0, DONE_PICTURE, handler, SPACE_CODE);
  } else {
    RedrawPanelButtons(panel, false);
  }
  DrawCombatDoneWord(box.x + 450, box.y + doneY);
}

// Layer-relative point of a screen point.
void LayerPoint(int32_t* x, int32_t* y) {
  if (const AnimLayer* layer = GetCombatLayer(COMBAT_LAYER)) {
    *x -= layer->rect.left;
    *y -= layer->rect.top;
  }
}

void ExplodeAtScreen(int32_t x, int32_t y, int32_t set) {
  LayerPoint(&x, &y);
  PlayExplosion(x, y, set);
}

// The hits of the step on the ship under attack (the first target), at most three a
// kind; each one shown takes one from the hit count. Returns whether hits remain.
struct HitLooks {
  int32_t sound;
  int32_t soundSpread;
  int32_t set;
  int32_t secondSound;  // 0 none
  int32_t secondSet;    // -1 none
  int32_t setBursts;    // explosions of `set` for each hit
};
bool ShowStepHits(const PanelBox& box, const HitLooks (&looks)[HIT_KINDS]) {
  if (gCombatTargets.count <= 0) return gCombatHitCount > 0;
  const CombatTarget& target = gCombatTargets.entries[0];
  const int32_t cx = box.x + target.iconX + 16, cy = box.y + target.iconY + 8;
  for (int32_t kind = 0; kind < HIT_KINDS; ++kind) {
    const int32_t shown = std::min(gTargetSlotHits[kind], SHOWN_HITS_PER_KIND);
    for (int32_t k = 0; k < shown && gCombatHitCount > 0; ++k) {
      const HitLooks& l = looks[kind];
      PlaySound(l.sound + LooksBelow(l.soundSpread));
      if (l.secondSound > 0) PlaySound(l.secondSound + LooksBelow(2));
      for (int32_t burst = 0; burst < l.setBursts; ++burst)
        ExplodeAtScreen(cx + LooksBelow(13) - 7, cy + LooksBelow(7) - 4, l.set);
      if (l.secondSet >= 0) ExplodeAtScreen(cx, cy, l.secondSet);
      --gCombatHitCount;
    }
  }
  return gCombatHitCount > 0;
}

void ClearStepHits() {
  gCombatHitCount = 0;
  gCombatFlakShown = 0;
  for (int32_t slot = 0; slot < CLEARED_HIT_SLOTS; ++slot) gTargetSlotHits[slot] = 0;
}

// Done: the waiting combat routine goes on, and the panel closes.
void CloseCombatPanel(int32_t panel, bool stopLayers) {
  gCombatScreenClosed = 1;
  if (stopLayers) StopCombatLayers();
  CloseScreenPanel(panel);
  gRedrawScreen = 1;
}

// The planes of the type in this action, as the action's summary lists them: the
// turn's loss counters of the type would show 0 before anything was lost.
int32_t AircraftInAction(int32_t type) {
  for (int32_t side = 0; side < 2; ++side) {
    const int32_t listed = std::clamp(gCombatSummary.aircraftTypeCount[side], 0, TALLY_LIST_LIMIT);
    for (int32_t k = 0; k < listed; ++k)
      if (gCombatSummary.aircraftTypes[side][k] == type) return std::max(gCombatSummary.aircraftInAction[side][k], 0);
  }
  return 0;
}

void DrawAircraftIcons(const PanelBox& box) {
  const int32_t count = std::clamp(gCombatIconCount, 0, COMBAT_ICON_LIMIT);
  for (int32_t i = 0; i < count; ++i) {
    const int32_t image = gCombatIconImages[i];
    if (image > 0 && image < gImageCapacity)
      DrawImage(&gImage[image], box.x + gCombatIconPos[i].x, box.y + gCombatIconPos[i].y);
    const int32_t type = gCombatIconTypes[i];
    SelectTextColor(type == gCombatAttackerType ? 1 : type == gCombatFiringType ? 5 : 0);
    const int32_t lx = box.x + gCombatIconLabelPos[i].x, ly = box.y + gCombatIconLabelPos[i].y;
    DrawFormattedText(lx, ly, "%d", AircraftInAction(type));
    const AircraftType* aircraft = FindAircraftType(type);
    char name[sizeof aircraft->name + 1] = "";
    if (aircraft) std::memcpy(name, aircraft->name, sizeof aircraft->name);
    DrawFormattedText(lx, ly + 18, "%s", name);
  }
}

// Explosions on the icons hit in this step, gunfire from those firing, flak bursts.
void PlayAircraftStep(const PanelBox& box) {
  const int32_t count = std::clamp(gCombatIconCount, 0, COMBAT_ICON_LIMIT);
  const int32_t middle = gScreenHeight / 2;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t ix = box.x + gCombatIconPos[i].x, iy = box.y + gCombatIconPos[i].y;
    if (gCombatAttackerType >= 0 && gCombatIconTypes[i] == gCombatAttackerType)
      ExplodeAtScreen(ix + LooksBelow(13) - 7, iy + LooksBelow(13) - 7, MEDIUM_EXPLOSION_SET);
    if (gCombatTargetType < 0 || gCombatIconTypes[i] != gCombatTargetType) continue;
    const bool upper = iy < middle;
    const int32_t set = upper ? GUNFIRE_DOWN_SET : GUNFIRE_UP_SET;
    const AircraftType* aircraft = FindAircraftType(gCombatIconTypes[i]);
    if (aircraft && aircraft->kind == FIGHTER_KIND) {
      const int32_t gy = upper ? iy + 20 : iy - 20;
      ExplodeAtScreen(ix - 5, gy, set);
      ExplodeAtScreen(ix + 5, gy, set);
    } else {
      ExplodeAtScreen(ix, upper ? iy + 25 : iy - 25, set);
    }
  }
  if (gCombatFlakShown > 0) {
    const int32_t bursts = static_cast<int32_t>(gLooksRandom.GetRandomOneTo(4)) + 3;
    for (int32_t k = 0; k < bursts; ++k) {
      const int32_t set = FIRST_FLAK_SET + LooksBelow(FLAK_SET_COUNT);
      const int32_t fx = box.x + box.w / 4 + LooksBelow(std::max(1, box.w / 2));
      const int32_t fy = box.y + box.h / 8 + LooksBelow(std::max(1, box.h / 3));
      ExplodeAtScreen(fx, fy, set);
    }
    PlaySound(1310 + LooksBelow(3));
  }
}

void DrawTargetsAndHits(const PanelBox& box) {
  DrawCombatTargets(gCombatTargets, box.x, box.y);
  AnimateShipHits(gCombatTargets, true, box.x, box.y);
}

void ShowPanelTitle(const PanelBox& box, int32_t top, const char* text) {
  if (text && text[0]) DrawFormattedTextCentred(box.x, box.y + top, box.x + box.w, box.y + top + 16, "%s", text);
}

// A unit's line on panel 25; the name is copied because a full name has no end mark.
void DrawUnitLine(int16_t id, int32_t x, int32_t y) {
  const Location& unit = gLocations[id];
  // The line starts past the badge, however wide the side's badge art is.
  const int32_t badgeEnd = DrawGroundUnitIcon(id, x, y);
  char name[sizeof unit.name + 1] = "";
  std::memcpy(name, unit.name, sizeof unit.name);
  const char* type = unit.unitType < UNIT_TYPE_NAME_COUNT ? gUnitTypeNames[unit.unitType] : "";
  DrawFormattedText(std::max(x + UNIT_TEXT_INDENT, badgeEnd + BADGE_GAP), y, "%s %s: %d", name, type, static_cast<int32_t>(unit.assault));
}

}  // namespace

// The word is what a player reads as the button, so a click on it closes the panel
// as the box beside it does.
void CreateCombatDoneButton(int32_t x, int32_t y, ButtonCallback handler) {
  CreateCallbackButton(DONE_BUTTON, x, y, DONE_PICTURE, handler);
  AddHint(DONE_BUTTON, "%s", "Close window");
  const int32_t height = gCurrentFont ? gCurrentFont->height : DONE_WORD_GAP;
  CreateHotArea(DONE_BUTTON, x + DONE_WORD_GAP, y, x + DONE_WORD_GAP + GetTextWidth("Done"), y + height, 0, handler);
}

void DrawCombatDoneWord(int32_t x, int32_t y) {
  SelectTextColor(4);
  DrawFormattedText(x + DONE_WORD_GAP, y, "Done");
}

void DrawNavalAirCombatScreen(int32_t panel, int32_t redraw) {
  if (!IsTopScreenPanel(NAVAL_AIR_COMBAT_PANEL) || !GetCombatLayer(COMBAT_LAYER)) return;
  WorkerHold hold;
  // Pop-up text windows would stand over the battle.
  HideAllTextWindows();
  const PanelBox box = SelectBox(panel);
  // The panel shows air actions only: a raid on a base over its bombardment picture,
  // every other air action over the naval-air one (a kind an earlier surface or ground
  // action left behind has no picture of this panel's size).
  const bool navalAir = gCombatKind != AIR_BOMBARDMENT_KIND;
  LoadCombatArt(navalAir ? NAVAL_AIR_KIND : AIR_BOMBARDMENT_KIND, true);
  if (navalAir) {
    if (IsShipId(gCombatTargetShip)) {
      LayOutCombatTargets(gCombatTargets, gCombatTargetShip, -1, -1, box.w);
    } else {
      gCombatTargets.count = 0;
    }
    DrawTargetsAndHits(box);
  }
  DoneButtons(panel, redraw, box, HandleNavalAirCombatScreen, true, 20);
  DrawAircraftIcons(box);
  SelectTextColor(4);
  ShowPanelTitle(box, 50, gCombatActionText);
  // The screen as drawn so far is what the layer restores under its explosions.
  if (AnimLayer* layer = GetCombatLayer(COMBAT_LAYER)) SaveAnimLayerBackground(layer);
  PlayAircraftStep(box);
  if (navalAir) {
    // A hit of the third kind, the heaviest, throws three bursts and a big splash.
    static constexpr HitLooks LOOKS[HIT_KINDS] = {{1230, 6, SMALL_EXPLOSION_SET, 0, -1, 1},
                                                  {1236, 3, CRITICAL_HIT_SET, 0, -1, 1},
                                                  {1236, 3, CRITICAL_HIT_SET, 1212, BIG_SPLASH_SET, 3}};
    if (ShowStepHits(box, LOOKS) && gCombatTargets.count > 0) {
      PlaySound(1226 + LooksBelow(6));
      const CombatTarget& target = gCombatTargets.entries[0];
      for (int32_t k = 0; k < SHOWN_HITS_PER_KIND && gCombatHitCount > 0; ++k, --gCombatHitCount)
        ExplodeAtScreen(box.x + target.iconX + LooksBelow(32), box.y + target.iconY + LooksBelow(16),
                        SMALL_EXPLOSION_SET);
    }
  }
  if (AnimLayer* layer = GetCombatLayer(COMBAT_LAYER)) DrawAnimLayer(layer);
  gCombatAttackerType = gCombatTargetType = gCombatFiringType = -1;
  ClearStepHits();
  SelectTextColor(4);
  SelectPanel(1);
}

void HandleNavalAirCombatScreen(int32_t code) {
  if (code == SPACE_CODE) gCombatPaused = 0;
  else if (code == DONE_BUTTON) CloseCombatPanel(NAVAL_AIR_COMBAT_PANEL, true);
}

void DrawCombatTextPanel(int32_t, int32_t) {
  if (GetPanelState(COMBAT_TEXT_PANEL) <= 0) return;
  gRedrawScreen = 0;
  SelectTextColor(4);
  SelectPanel(1);
}

void HandleCombatTextPanel(int32_t code) {
  if (code != DONE_BUTTON) return;
  // The combat text goes with the panel that shows it.
  HideAllTextWindows();
  CloseCombatPanel(COMBAT_TEXT_PANEL, false);
}

void DrawNavalAirResultScreen(int32_t panel, int32_t redraw) {
  if (GetPanelState(NAVAL_AIR_RESULT_PANEL) <= 0) return;
  gNavalAirResultShown = 1;
  const PanelBox box = SelectBox(panel);
  LoadCombatArt(NAVAL_AIR_KIND, true);
  DoneButtons(panel, redraw, box, HandleNavalAirResultScreen, false, 328);
  gRedrawScreen = 0;
  SelectPanel(1);
}

void HandleNavalAirResultScreen(int32_t code) {
  if (code != DONE_BUTTON) return;
  HideAllTextWindows();
  CloseCombatPanel(NAVAL_AIR_RESULT_PANEL, false);
}

void DrawSurfaceCombatScreen(int32_t panel, int32_t redraw) {
  if (!GetCombatLayer(COMBAT_LAYER)) return;
  WorkerHold hold;
  const PanelBox box = SelectBox(panel);
  // A submarine attack sized the panel to its own picture, so it is drawn over that.
  LoadCombatArt(gCombatKind == SUBMARINE_KIND ? SUBMARINE_KIND : SURFACE_KIND, true);
  DoneButtons(panel, redraw, box, HandleSurfaceCombatScreen, true, 20);
  DrawTargetsAndHits(box);
  SelectTextColor(4);
  ShowPanelTitle(box, 50, gCombatCycleHeading);
  // The screen as drawn so far is what the layer restores under its explosions.
  if (AnimLayer* layer = GetCombatLayer(COMBAT_LAYER)) SaveAnimLayerBackground(layer);
  // Gun flashes at the firing ship: the ship guns have no frame set of their own, so the
  // small explosion stands for the flash.
  const int32_t firing = FindCombatTarget(gCombatFiringShip, gCombatTargets);
  if (firing >= 0) {
    const CombatTarget& ship = gCombatTargets.entries[firing];
    ExplodeAtScreen(box.x + ship.iconX + LooksBelow(24), box.y + ship.iconY, SMALL_EXPLOSION_SET);
  }
  // The hits land on the ship fired at.
  const int32_t target = FindCombatTarget(gCombatTargetShip, gCombatTargets);
  if (target > 0) std::swap(gCombatTargets.entries[0], gCombatTargets.entries[target]);
  static constexpr HitLooks LOOKS[HIT_KINDS] = {{1230, 6, CRITICAL_HIT_SET, 0, -1, 1},
                                                {1230, 6, CRITICAL_HIT_SET, 0, -1, 1},
                                                {1230, 6, CRITICAL_HIT_SET, 1212, BIG_SPLASH_SET, 3}};
  if (ShowStepHits(box, LOOKS)) PlaySound(1395 + LooksBelow(3));
  if (target > 0) std::swap(gCombatTargets.entries[0], gCombatTargets.entries[target]);
  if (AnimLayer* layer = GetCombatLayer(COMBAT_LAYER)) DrawAnimLayer(layer);
  ClearStepHits();
  SelectPanel(1);
}

void HandleSurfaceCombatScreen(int32_t code) {
  if (code == SPACE_CODE) gCombatPaused = 0;
  else if (code == DONE_BUTTON) CloseCombatPanel(SURFACE_COMBAT_PANEL, true);
}

void DrawGroundCombatResultScreen(int32_t panel, int32_t redraw) {
  const PanelBox box = SelectBox(panel);
  const int32_t kind = gCombatKind >= 1 && gCombatKind <= 6 ? gCombatKind : GROUND_KIND;
  LoadCombatArt(kind, true);
  DoneButtons(panel, redraw, box, HandleGroundCombatResultScreen, true, 20);
  SelectTextColor(4);
  ShowPanelTitle(box, 30, gCombatSummary.title);
  int32_t rows[2] = {0, 0};
  bool headed = false;
  const int32_t columnWidth = box.w / 4;
  for (int16_t id = FIRST_GROUND_ID; id <= LAST_GROUND_ID; ++id) {
    const Location& unit = gLocations[id];
    // Drawing changes no record: the validity test that repairs nothing.
    bool layOutPending = false;
    if (gCombatHexX <= 0 || unit.x != gCombatHexX || unit.y != gCombatHexY) continue;
    if (!IsLocationValidAsItStands(id, layOutPending)) continue;
    if (!headed) {
      headed = true;
      const int16_t base = unit.hexBase;
      if (IsBaseId(base)) {
        char baseName[sizeof unit.name + 1] = "";
        std::memcpy(baseName, gLocations[base].name, sizeof unit.name);
        DrawFormattedTextCentred(box.x, box.y + 55, box.x + box.w, box.y + 71, "%s at %s",
                                 gCombatSummary.headerLines[0], baseName);
      } else {
        DrawFormattedTextCentred(box.x, box.y + 55, box.x + box.w, box.y + 71, "%s at %d,%d",
                                 gCombatSummary.headerLines[0], static_cast<int32_t>(gCombatHexX),
                                 static_cast<int32_t>(gCombatHexY));
      }
    }
    const int32_t side = unit.side == 1 ? 1 : 0;
    if (rows[side] >= UNIT_ROWS_PER_SIDE) continue;
    const int32_t row = rows[side]++;
    const int32_t column = side * 2 + row / UNIT_ROWS_PER_COLUMN;
    DrawUnitLine(id, box.x + 10 + column * columnWidth,
                 box.y + UNIT_FIRST_ROW + (row % UNIT_ROWS_PER_COLUMN) * UNIT_ROW_HEIGHT);
  }
  gCombatHitCount = 0;
  SelectPanel(1);
}

void HandleGroundCombatResultScreen(int32_t) {
  StopCombatLayers();
  CloseScreenPanel(GROUND_COMBAT_PANEL);
}
