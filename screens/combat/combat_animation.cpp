// The moving part of the combat display: the three animation layers, explosion frames,
// the ship targets with their damage, the aircraft icons of the naval-air screen, the
// bombardment target pictures and the ship panel's animated picture. Nothing here
// changes a record or draws from the game's generators.
#include <algorithm>
#include <cstdio>
#include <new>

#include "engine/animation.h"
#include "engine/display.h"
#include "engine/draw.h"
#include "engine/font.h"
#include "engine/panel.h"
#include "engine/sprite.h"
#include "engine/worker.h"
#include "screens/combat/combat_art.h"
#include "screens/screen_layout.h"
#include "screens/units/screen_background.h"
#include "world/air_group.h"
#include "world/combat_state.h"
#include "world/combat_tallies.h"
#include "world/hex_unit_list.h"
#include "world/location.h"
#include "world/record_ids.h"
#include "world/screen_panel_ids.h"
#include "world/ship.h"

// The four arrays run in parallel and hold valid entries below gCombatIconCount, which
// PlaceNavalCombatArt resets and refills. An image index can be negative when the picture is not
// in the store.
int32_t gCombatIconCount = 0;
int32_t gCombatIconImages[COMBAT_ICON_LIMIT];
int32_t gCombatIconTypes[COMBAT_ICON_LIMIT];
CombatIconPoint gCombatIconPos[COMBAT_ICON_LIMIT];
CombatIconPoint gCombatIconLabelPos[COMBAT_ICON_LIMIT];

namespace {

constexpr int32_t LAYER_COUNT = 3;
constexpr int32_t LAYER_ITEMS = 2000;
constexpr int32_t FRAME_RATE = 40;
constexpr int32_t FIRE_FRAME_RATE = 10;
constexpr int32_t FIRST_FIRE_SET = 14;
constexpr int32_t START_LEAD_MS = 10;
constexpr int32_t SHIP_ICON_KEY = 297000;
constexpr int32_t TARGET_ART_KEY = 295000;
constexpr int32_t TARGET_ART_COUNT = 6;
constexpr const char* TARGET_ART[TARGET_ART_COUNT] = {"airfield", "portnoships", "portships",
                                                      "troops",   "airfield",    "jungle"};
// Positions in TARGET_ART, which gTargetSlotKeys holds and which are added to TARGET_ART_KEY to
// find a picture. Both airfield entries load the same file under keys of their own.
constexpr int32_t TROOPS_ART = 3, AIRFIELD_ART = 0, SECOND_AIRFIELD_ART = 4, PORT_ART = 1, PORT_SHIPS_ART = 2,
                  JUNGLE_ART = 5;
constexpr int32_t TARGET_SLOTS = 4;
// Target rows: icon pitch and the band they fill below the panel's heading.
constexpr int32_t TARGET_PITCH_X = 56;
constexpr int32_t TARGET_PITCH_Y = 34;
constexpr int32_t TARGET_TOP = 120;
constexpr int32_t TARGET_MARGIN = 24;
// While they fit, the ships stand wider apart with their names and hits under them.
constexpr int32_t LABELLED_PITCH_X = 150;
constexpr int32_t LABELLED_PITCH_Y = 50;
constexpr int32_t LABELLED_ROWS = 6;
constexpr int32_t TARGET_LABEL_DROP = 4;
constexpr int32_t ATTACKER_MARK = 0xFFD000;
constexpr int32_t TARGET_MARK = 0xFF3000;
constexpr int32_t FIRE_KEY_BASE = 5000;  // + list entry: the items of a ship's fire
// Aircraft icons: one side in rows from the top, the other from the bottom; a column
// is wide enough for the longest type name printed under its icon.
constexpr int32_t ICON_COLUMN_WIDTH = 150;
constexpr int32_t ICON_MARGIN = 16;
// An icon is at most 60 high; its count and name stand under it, clear of the next row,
// and the first row stands below the step's line of text.
constexpr int32_t ICON_PITCH_Y = 100;
constexpr int32_t ICON_LABEL_DROP = 62;
constexpr int32_t ICON_LABEL_INDENT = 8;
constexpr int32_t FIRST_ICON_ROW = 76;
constexpr int32_t LAST_ICON_ROW_ABOVE_BOTTOM = 130;
constexpr int32_t AIRCRAFT_ICON_KEY[2] = {11000, 12000};

AnimLayer* gLayers[LAYER_COUNT];
// Whether the last layout left room for the ships' names.
bool gTargetsLabelled = false;

const Panel* PanelById(int32_t id) {
  const int32_t index = FindPanelIndex(id);
  if (!gPanels || index < 0 || index >= gPanels->used) return nullptr;
  return &gPanels->panels[index];
}

const ImageEntry* ImageByKey(int32_t key) {
  const int32_t index = FindImage(key);
  return index >= 0 ? &gImage[index] : nullptr;
}

void Mark(int32_t x, int32_t y, int32_t w, int32_t h, int32_t colour) {
  DrawRectOutline(Rect{x - 2, y - 2, x + w + 2, y + h + 2}, static_cast<uint32_t>(colour));
}

// The ship's name and what the action has done to it so far, as its summary counts it.
void DrawTargetLabel(int32_t ship, int32_t x, int32_t y) {
  if (!IsShipId(ship)) return;
  const int32_t side = ShipIdSide(ship);
  const int32_t listed = std::clamp(gCombatSummary.shipCount[side], 0, TALLY_LIST_LIMIT);
  int32_t hits = 0;
  bool sunk = false;
  // The matching row's figures are assigned, not added up, so with two rows for one ship the later
  // one shows. A ship with no row reads "0 hits".
  for (int32_t k = 0; k < listed; ++k) {
    if (gCombatSummary.shipRows[side][k] != ship) continue;
    hits = gCombatSummary.shellHits[side][k] + gCombatSummary.bombHits[side][k] +
           gCombatSummary.torpedoHits[side][k] + gCombatSummary.kamikazeHits[side][k] +
           gCombatSummary.mineHits[side][k];
    sunk = gCombatSummary.sunk[side][k] > 0;
  }
  const int32_t line = gCurrentFont ? gCurrentFont->height : 13;
  SelectTextColor(4);
  DrawFormattedText(x, y, "%.20s", gShips[ship].name);
  if (sunk) {
    DrawFormattedText(x, y + line, "%s", "Sunk");
  } else {
    DrawFormattedText(x, y + line, hits == 1 ? "%d hit" : "%d hits", hits);
  }
}

}  // namespace

// Creates the layer on first use and hands it out only while it is valid, so callers must be ready
// for null. A layer that is not valid after InitAnimLayer stays in gLayers, and later calls do not
// set it up again.
AnimLayer* GetCombatLayer(int32_t which) {
  if (which < 0 || which >= LAYER_COUNT) return nullptr;
  if (!gLayers[which]) {
    auto* layer = new (std::nothrow) AnimLayer{};
    if (!layer) return nullptr;
    InitAnimLayer(layer, LAYER_ITEMS);
    gLayers[which] = layer;
  }
  return gLayers[which]->valid ? gLayers[which] : nullptr;
}

void StopCombatLayers() {
  for (AnimLayer* layer : gLayers)
    if (layer) StopAnimLayer(layer);
}

void PlayExplosionAt(int32_t x, int32_t y, int32_t n, int32_t key, int32_t delay) {
  AnimLayer* layer = GetCombatLayer(COMBAT_LAYER);
  if (!layer || LoadExplosionFrames(n) <= 0) return;
  int32_t first = 0, count = 0;
  GetExplosionFrames(n, &first, &count);
  if (count <= 0) return;
  const bool fire = n >= FIRST_FIRE_SET;
  // An ordinary set gets 1000 / 40 = 25 ms a frame, a fire 100 ms. The repeat time of a fire is a
  // quarter of its full run: 12 frames give 100 * 12 / 4 = 300 ms; other sets pass 0.
  const int32_t period = 1000 / (fire ? FIRE_FRAME_RATE : FRAME_RATE);
  const int32_t repeat = fire ? period * count / 4 : 0;
  // Held until the function returns, so the worker does not meet the layer with some frames added
  // and the order not yet sorted.
  WorkerHold hold;
  // Frames go in from last to first, but each takes its start from its own number: with no delay,
  // frame 3 of an ordinary set starts at 10 + 3 * 25 = 85 ms. When the layer is full the loop
  // stops, so it is the opening frames that are lost.
  for (int32_t frame = count - 1; frame >= 0; --frame) {
    const int32_t slot = AddAnimItem(layer, &gImage[first + frame], x, y, 1, ANIM_DRAW_PLAIN);
    if (slot < 0) break;
    SetAnimItemTiming(layer, slot, delay + START_LEAD_MS + frame * period, period, repeat);
    // Key 0 files the items under the set number; another key lets the caller remove just these
    // items later, as AnimateShipHits does.
    SetAnimItemKey(layer, slot, key != 0 ? key : n);
    RestartAnimItem(layer, slot, 0);
  }
  SortAnimItems(layer);
}

void PlayExplosion(int32_t x, int32_t y, int32_t n) { PlayExplosionAt(x, y, n, 0, 0); }

namespace {

constexpr int32_t LONG_SEQUENCE_FRAMES = 64;
constexpr int32_t LONG_SEQUENCE_PERIOD_MS = 25;
constexpr int32_t BURST_SEQUENCE_FRAMES = 121;
// Divided by the 121 frames in integers this gives 25 ms a frame, so the last frame starts at 10 +
// 120 * 25 = 3010 ms.
constexpr int32_t BURST_SEQUENCE_MS = 3050;

void PlayFrameSequence(int32_t which, int32_t firstKey, int32_t frames, int32_t period, int32_t x, int32_t y,
                       bool centred) {
  AnimLayer* layer = GetCombatLayer(which);
  if (!layer) return;
  WorkerHold hold;
  for (int32_t frame = 0; frame < frames; ++frame) {
    const ImageEntry* image = ImageByKey(firstKey + frame);
    if (!image) break;
    // Each frame is centred by its own size, so frames of different sizes share one middle point.
    const int32_t left = centred ? x - image->width / 2 : x;
    const int32_t top = centred ? y - image->height / 2 : y;
    const int32_t slot = AddAnimItem(layer, image, left, top, 1, ANIM_DRAW_PLAIN);
    if (slot < 0) break;
    SetAnimItemTiming(layer, slot, START_LEAD_MS + frame * period, period, 0);
    SetAnimItemKey(layer, slot, firstKey);
    RestartAnimItem(layer, slot, 0);
  }
  SortAnimItems(layer);
}

}  // namespace

void PlayLongCombatSequence(int32_t firstKey, int32_t x, int32_t y) {
  PlayFrameSequence(COMBAT_LAYER, firstKey, LONG_SEQUENCE_FRAMES, LONG_SEQUENCE_PERIOD_MS, x, y, false);
}

void PlayFlakSequence(int32_t firstKey, int32_t x, int32_t y) {
  PlayFrameSequence(FLAK_LAYER, firstKey, BURST_SEQUENCE_FRAMES, BURST_SEQUENCE_MS / BURST_SEQUENCE_FRAMES, x, y,
                    true);
}

void PlayGunfireSequence(int32_t firstKey, int32_t x, int32_t y) {
  PlayFrameSequence(GUNFIRE_LAYER, firstKey, BURST_SEQUENCE_FRAMES, BURST_SEQUENCE_MS / BURST_SEQUENCE_FRAMES, x, y,
                    true);
}

// With seconds at 0 or below this only draws the layer as it stands. Otherwise the new area is set
// before the drawing, and a run in progress is stopped before the layer starts again for the given
// time, 60 becoming 60000 ms.
void PlayCombatAnimation(const Rect& rect, int32_t seconds) {
  AnimLayer* layer = GetCombatLayer(COMBAT_LAYER);
  if (!layer) return;
  WorkerHold hold;
  if (seconds > 0) SetAnimLayerRect(layer, rect);
  DrawAnimLayer(layer);
  if (seconds > 0) {
    StopAnimLayer(layer);
    StartAnimLayer(layer, static_cast<uint32_t>(seconds) * 1000u);
  }
}

// A panel 512 wide leaves 464 between the margins, room for 3 labelled ships a row and so 18 in
// six rows. A 19th ship switches the whole list to the tight pitch, 464 / 56 = 8 a row without
// names.
void PlaceCombatTargetIcons(CombatTargetList& list, int32_t panelWidth) {
  const int32_t count = std::clamp(list.count, 0, COMBAT_TARGET_LIMIT);
  const int32_t labelledPerRow = std::max(1, (panelWidth - 2 * TARGET_MARGIN) / LABELLED_PITCH_X);
  // Shared with DrawCombatTargets, so the list to be drawn must be the last one placed.
  gTargetsLabelled = count <= labelledPerRow * LABELLED_ROWS;
  const int32_t pitchX = gTargetsLabelled ? LABELLED_PITCH_X : TARGET_PITCH_X;
  const int32_t pitchY = gTargetsLabelled ? LABELLED_PITCH_Y : TARGET_PITCH_Y;
  const int32_t perRow = std::max(1, (panelWidth - 2 * TARGET_MARGIN) / pitchX);
  for (int32_t i = 0; i < count; ++i) {
    list.entries[i].iconX = TARGET_MARGIN + (i % perRow) * pitchX;
    list.entries[i].iconY = TARGET_TOP + (i / perRow) * pitchY;
  }
}

void LayOutCombatTargets(CombatTargetList& list, int32_t ship, int32_t a, int32_t b, int32_t panelWidth,
                         int32_t secondShip) {
  GatherCombatTargets(list, ship, a, b, secondShip);
  PlaceCombatTargetIcons(list, panelWidth);
}

void DrawCombatTargets(const CombatTargetList& list, int32_t x, int32_t y) {
  const ImageEntry* icon = ImageByKey(SHIP_ICON_KEY);
  const int32_t count = std::clamp(list.count, 0, COMBAT_TARGET_LIMIT);
  for (int32_t i = 0; i < count; ++i) {
    const CombatTarget& entry = list.entries[i];
    const int32_t ix = x + entry.iconX, iy = y + entry.iconY;
    if (icon) DrawImage(icon, ix, iy);
    if (entry.icon > 0) {
      if (const ImageEntry* damage = ImageByKey(SHIP_ICON_KEY + entry.icon)) DrawImage(damage, ix, iy);
    }
    const int32_t w = icon ? icon->width : TARGET_PITCH_X - 8, h = icon ? icon->height : TARGET_PITCH_Y - 8;
    if (entry.ship == gCombatFiringShip) Mark(ix, iy, w, h, ATTACKER_MARK);
    // Drawn after the attacker's mark on the same rectangle, so it is the one seen when a ship is
    // both.
    if (entry.ship == gCombatTargetShip) Mark(ix, iy, w, h, TARGET_MARK);
    if (gTargetsLabelled) DrawTargetLabel(entry.ship, ix, iy + h + TARGET_LABEL_DROP);
  }
}

void AnimateShipHits(CombatTargetList& list, bool explosions, int32_t x, int32_t y) {
  AnimLayer* layer = GetCombatLayer(COMBAT_LAYER);
  const int32_t count = std::clamp(list.count, 0, COMBAT_TARGET_LIMIT);
  const int32_t originX = layer ? layer->rect.left : 0, originY = layer ? layer->rect.top : 0;
  for (int32_t i = 0; i < count; ++i) {
    CombatTarget& entry = list.entries[i];
    const int32_t icon = GetShipDamageIcon(entry.ship);
    const bool changed = icon != entry.icon;
    // Stored even when no explosion is wanted or there is no layer, so DrawCombatTargets shows the
    // present damage and a later call does not replay the change.
    entry.icon = icon;
    if (!explosions || !layer || icon == 0) continue;
    const int32_t fx = x + entry.iconX - originX, fy = y + entry.iconY - originY;
    if (changed) {
      // The ship's earlier fire goes before the new one is added, otherwise both would burn on the
      // same spot. The key is per list entry, so other ships' fires are untouched.
      ResetAnimItemsByKey(layer, FIRE_KEY_BASE + i);
      const bool burning = IsShipId(entry.ship) && gShips[entry.ship].fires > 0;
      PlayExplosionAt(fx, fy, burning ? 15 : 14, FIRE_KEY_BASE + i, 0);
      // Shifts the burst by -4 to 4 pixels. With key 0 it is filed under 12, so clearing the
      // ship's fire does not remove it.
      PlayExplosionAt(fx + static_cast<int32_t>(gLooksRandom.GetRandomBelow(9)) - 4, fy, 12, 0, 0);
    }
  }
}

int32_t DrawGroundUnitIcon(int16_t location, int32_t x, int32_t y) {
  if (!IsLocationId(location)) return x;
  const Location& unit = gLocations[location];
  // The first matching test decides: type 4 with iconKind 2 gives 8 + 2 = 10, and iconKind 12 or
  // 13 overrides the code of a type 7 unit. Without a match, type 5 gives 5 - 3 = 2.
  int32_t code = unit.type - 3;
  if (unit.type == 4 && unit.iconKind >= 1 && unit.iconKind <= 3) code = 8 + unit.iconKind;
  else if (unit.iconKind == 12) code = 2;
  else if (unit.iconKind == 13) code = 4;
  else if (unit.type == 7) code = 3;
  const int32_t side = unit.side == 1 ? 1 : 0;
  const ImageEntry* image = ImageByKey(10000 + 100 * side + code);
  if (image == nullptr) return x;
  DrawImage(image, x, y);
  // The right edge of the drawn picture, for placing what follows it; x itself comes back when
  // nothing is drawn.
  return x - image->hotX + image->width;
}

void LoadBombardmentTargetArt(bool fill, int32_t x, int32_t y, bool draw) {
  for (int32_t k = 0; k < TARGET_ART_COUNT; ++k) {
    // A picture already in the store is kept, so the size chosen at its first load stays even if
    // the screen width changes.
    if (FindImage(TARGET_ART_KEY + k) >= 0) continue;
    char file[64];
    std::snprintf(file, sizeof file, gScreenWidth >= 1024 ? "%s_512_1.bmp" : "%s_400_1.bmp", TARGET_ART[k]);
    // The pictures are laid out by their corners.
    const int32_t index = LoadImageFile(file, TARGET_ART_KEY + k, static_cast<int32_t>(MAGENTA));
    if (index >= 0) gImage[index].hotX = gImage[index].hotY = 0;
  }
  if (fill && x > 0 && y > 0) {
    HexContents contents{};
    ListUnitsInHex(x, y, 2, contents, 0);
    // Hits counted against the slots of an earlier raid and never shown would otherwise
    // be shown as hits on these new targets.
    for (int32_t slot = 0; slot < TARGET_SLOTS; ++slot) {
      // Slots the hex has nothing for keep the jungle picture. Troops and a port with no task
      // forces give the keys 3, 5, 5, 1.
      gTargetSlotKeys[slot] = JUNGLE_ART;
      gTargetSlotHits[slot] = 0;
    }
    if (contents.groundUnitCount > 0) gTargetSlotKeys[0] = TROOPS_ART;
    if (contents.baseCount > 0) gTargetSlotKeys[1] = AIRFIELD_ART;
    if (contents.airfieldCount > 0) gTargetSlotKeys[2] = SECOND_AIRFIELD_ART;
    if (contents.portCount > 0) gTargetSlotKeys[3] = contents.taskForceCount > 0 ? PORT_SHIPS_ART : PORT_ART;
    gTargetSlotCount = TARGET_SLOTS;
  }
  if (!draw || !gPanels || gCurrentPanel < 0 || gCurrentPanel >= gPanels->used) return;
  const Panel& panel = gPanels->panels[gCurrentPanel];
  const int32_t slots = std::clamp(gTargetSlotCount, 0, TARGET_SLOTS);
  // The widest picture sets the pitch for all slots and the row is centred: four of 200 in a panel
  // 1000 wide start 100 from its left edge.
  int32_t pictureWidth = 0;
  for (int32_t slot = 0; slot < slots; ++slot)
    if (const ImageEntry* image = ImageByKey(TARGET_ART_KEY + gTargetSlotKeys[slot]))
      pictureWidth = std::max(pictureWidth, image->width);
  const int32_t left = panel.x + (panel.width - slots * pictureWidth) / 2;
  for (int32_t slot = 0; slot < slots; ++slot)
    if (const ImageEntry* image = ImageByKey(TARGET_ART_KEY + gTargetSlotKeys[slot]))
      DrawImage(image, left + slot * pictureWidth, panel.y + TARGET_TOP);
}

void PlaceNavalCombatArt(int32_t attackerSide, int32_t defenderSide) {
  gCombatIconCount = 0;
  const Panel* panel = PanelById(NAVAL_AIR_COMBAT_PANEL);
  const int32_t width = panel ? panel->width : gScreenWidth / 2;
  const int32_t height = panel ? panel->height : gScreenHeight;
  const int32_t sides[2] = {attackerSide == 1 ? 1 : 0, defenderSide == 1 ? 1 : 0};
  // A panel 512 wide has 480 between the margins, which gives 3 columns of at least 150; the pitch
  // then spreads them to 160 so the row fills the width.
  const int32_t perRow = std::max(1, (width - 2 * ICON_MARGIN) / ICON_COLUMN_WIDTH);
  const int32_t pitch = (width - 2 * ICON_MARGIN) / perRow;
  for (int32_t k = 0; k < 2; ++k) {
    const int32_t side = sides[k];
    const int32_t types = std::clamp(gCombatSummary.aircraftTypeCount[side], 0, TALLY_LIST_LIMIT);
    int32_t placed = 0;
    // The limit is shared by both sides and the attackers are placed first, so they take the room
    // when it runs short.
    for (int32_t t = 0; t < types && gCombatIconCount < COMBAT_ICON_LIMIT; ++t) {
      const int32_t type = gCombatSummary.aircraftTypes[side][t];
      const AircraftType* aircraft = FindAircraftType(type);
      if (!aircraft) continue;
      const int32_t i = gCombatIconCount++;
      const int32_t column = placed % perRow, row = placed / perRow;
      ++placed;
      // The attackers come down from the top, the defenders meet them from below.
      const int32_t rowY = k == 0 ? FIRST_ICON_ROW + row * ICON_PITCH_Y
                                  : height - LAST_ICON_ROW_ABOVE_BOTTOM - row * ICON_PITCH_Y;
      // The sides' pictures are already turned a quarter one way and the other, so
      // they face each other as drawn; each stands in the middle of its column (drawn
      // from its corner), its count and name under it from the column's left.
      const int32_t left = ICON_MARGIN + column * pitch;
      // The index is kept even when the picture is missing; the width then counts as 0 and the
      // count and name still have their place.
      gCombatIconImages[i] = FindImage(AIRCRAFT_ICON_KEY[side] + aircraft->artIndex);
      const int32_t iconWidth = gCombatIconImages[i] > 0 ? gImage[gCombatIconImages[i]].width : 0;
      gCombatIconPos[i] = {left + std::max(0, (pitch - iconWidth) / 2), rowY};
      gCombatIconLabelPos[i] = {left + ICON_LABEL_INDENT, rowY + ICON_LABEL_DROP};
      gCombatIconTypes[i] = type;
    }
  }
}

void PlaceNavalCombatWindow(int32_t kind) {
  const int32_t index = LoadCombatArt(kind, false);
  if (index <= 0) return;
  const ImageEntry& art = gImage[index];
  // The window takes the size of the art and is centred: 800 by 600 on a 1024 by 768 screen goes
  // to (112, 84).
  SetPanelSize(SURFACE_COMBAT_PANEL, art.width, art.height);
  SetPanelPosition(SURFACE_COMBAT_PANEL, (gScreenWidth - art.width) / 2, (gScreenHeight - art.height) / 2);
}

void AnimateShipPicture(int16_t ship, int32_t cx, int32_t cy, int32_t image, int32_t left, int32_t top,
                        int32_t right, int32_t bottom, bool restart) {
  (void)image;
  AnimLayer* layer = GetCombatLayer(COMBAT_LAYER);
  if (!layer || !IsShipId(ship)) return;
  WorkerHold hold;
  if (restart) {
    // Sets the layer's rectangle, from which AnimateShipHits takes its origin, so it has to come
    // before that call.
    PlayCombatAnimation(Rect{left, top, right, bottom}, 60);
    LayOutCombatTargets(gCombatTargets, ship, -1, -1, right - left);
  }
  CombatTarget& entry = gCombatTargets.entries[0];
  // The shared list may hold another action's targets when there was no restart; then nothing is
  // moved or drawn.
  if (gCombatTargets.count != 1 || entry.ship != ship) return;
  // Replaces the grid place with the given point, kept relative to the picture's corner because
  // AnimateShipHits adds left and top again.
  entry.iconX = cx - left;
  entry.iconY = cy - top;
  // Passing restart means fires and bursts are set up on a restart only; other calls just refresh
  // the damage icon.
  AnimateShipHits(gCombatTargets, restart, left, top);
  DrawAnimLayer(layer);
}
