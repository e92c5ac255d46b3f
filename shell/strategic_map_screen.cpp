/*
 * Draws the whole map scaled into one picture and lets the player filter its location squares or
 * click to move the main map. Opening loads the picture, computes gStratMapArea and builds the
 * buttons; drawing then uses that area to turn map points into screen points, so the area must be
 * set first. One callback receives the picture, exit and filter keys and tells them apart by
 * range. The filter bytes link the two halves: clicks change them, while button fonts and visible
 * squares are derived from them.
 */
#include "shell/strategic_map_screen.h"

#include <string>

#include "engine/button.h"
#include "engine/display.h"
#include "engine/draw.h"
#include "engine/font.h"
#include "engine/geometry.h"
#include "engine/image_store.h"
#include "engine/input_poll.h"
#include "engine/panel.h"
#include "engine/sprite.h"
#include "engine/surface.h"
#include "screens/hover_hints.h"
#include "screens/map_art.h"
#include "screens/map_navigation.h"
#include "screens/map_units.h"
#include "screens/screen_layout.h"
#include "shell/event_messages.h"
#include "shell/map_art.h"
#include "world/ai_module.h"
#include "world/fixed_base_scenario.h"
#include "world/game_sides.h"
#include "world/location.h"
#include "world/map_bounds.h"
#include "world/map_view_state.h"
#include "world/selection.h"
#include "world/selection_stepping.h"

int32_t gStratMapImage;
// Entries left out of this list would start at 0, which is off, so widening the key range needs
// two more ones here for each new key.
uint8_t gStratMapFilters[2 * (FILTER_LAST_KEY - FILTER_ALL_KEY + 1)] = {
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

namespace {

// Map extent in map points, the divisor of both scales in SetArea; the icon slots and view
// position drawn on the picture are converted with those scales.
constexpr int32_t MAP_WIDTH_POINTS = 6300;
constexpr int32_t MAP_HEIGHT_POINTS = 5714;
constexpr int32_t EXIT_ART = 200005;
constexpr int32_t PICTURE_AREA_BUTTON = 1;
constexpr uint32_t BOUNDS_COLOUR = 0xe0;
constexpr uint32_t VIEW_COLOUR = 0x00e0e0;
constexpr uint32_t ALLIED_COLOUR = 0x00f000;
constexpr uint32_t JAPANESE_COLOUR = 0x0000f0;
constexpr int16_t TASK_FORCE_TYPE = 12;
constexpr int32_t BUTTON_ROW = 14;

// A command's position in its table decides both its button row and its filter key, so reordering
// entries also changes which stored filter byte each one uses.
struct CommandFilter {
  const char* name;
  int16_t hq;
};
// The theatre commands of the full-map scenario, in button order.
constexpr CommandFilter JAPANESE_COMMANDS[] = {{"Home Defense", 2},      {"Kwangtung Area", 3}, {"Southern Area", 4},
                                               {"Northern Area", 5},     {"China Expedition", 7}, {"Burma Area", 8},
                                               {"4th Fleet", 20},        {"Southeast Fleet", 27}};
// At most 14 entries fit, because keys run from 63 to 76 and Filter does no range check. These 13
// use keys 63 to 75.
constexpr CommandFilter ALLIED_COMMANDS[] = {
    {"West Coast", 100},     {"North Pacific", 101}, {"Central Pacific", 102}, {"South Pacific", 103},
    {"Southwest Pacific", 104}, {"Southeast Asia", 105}, {"China Com", 106},   {"Far East Front", 128},
    {"ADBA", 107},           {"USFEE", 108},         {"Australia Com", 110},   {"New Zealand Com", 130},
    {"Canadian Com", 134}};
constexpr int32_t JAPANESE_COMMAND_COUNT = sizeof JAPANESE_COMMANDS / sizeof JAPANESE_COMMANDS[0];
constexpr int32_t ALLIED_COMMAND_COUNT = sizeof ALLIED_COMMANDS / sizeof ALLIED_COMMANDS[0];

MapPointArea gStratMapArea{};

// Turns the side constant into the 0 or 1 index of the filter bytes and command tables. Any value
// other than SIDE_ALLIED, including an unset 0, counts as Japanese.
int32_t ActingSide() { return gAiActingSide == SIDE_ALLIED ? 1 : 0; }

// Returns a reference so that callers can read and write through it. Key 62 for side 1 gives 2 * 2
// + 1 = byte 5; the caller must keep the key within 60 to 76 and the side at 0 or 1.
uint8_t& Filter(int32_t key, int32_t side) { return gStratMapFilters[2 * (key - FILTER_ALL_KEY) + side]; }

// Filters of the side: all, enemy, task forces and one per command.
int32_t FilterCount(int32_t side) {
  // The 3 stands for the all, enemy and task force keys. On the full map this gives 11 filters for
  // the Japanese, keys 60 to 70, and 16 for the Allies, keys 60 to 75.
  if (!IsFullMapScenario()) return 3 + AI_MODULES_PER_SIDE;
  return 3 + (side == 1 ? ALLIED_COMMAND_COUNT : JAPANESE_COMMAND_COUNT);
}

int32_t FirstModule(int32_t side) { return side == 1 ? AI_MODULES_PER_SIDE : 0; }

// The command filter key that stands for a headquarters, 0 none.
int32_t CommandKeyOfHq(int32_t side, int16_t hq) {
  if (IsFullMapScenario()) {
    const CommandFilter* commands = side == 1 ? ALLIED_COMMANDS : JAPANESE_COMMANDS;
    const int32_t count = side == 1 ? ALLIED_COMMAND_COUNT : JAPANESE_COMMAND_COUNT;
    for (int32_t i = 0; i < count; ++i)
      if (commands[i].hq == hq) return FILTER_FIRST_COMMAND_KEY + i;
    return 0;
  }
  // The key follows the module's position within its side, the same numbering CreateCommandButtons
  // uses. Modules that share a headquarters resolve to the earliest one, which is the one that has
  // a button.
  for (int32_t i = 0; i < AI_MODULES_PER_SIDE; ++i) {
    const int32_t module = FirstModule(side) + i;
    if (gAiModules[module].primaryHq > 0 && gAiModules[module].primaryHq == hq && !SharesCommandHq(module))
      return FILTER_FIRST_COMMAND_KEY + i;
  }
  return 0;
}

// Must run before anything calls ToPictureX or ToPictureY, and again when the layout or screen
// height changes, because both read the scales stored here.
void SetArea() {
  // The layout places the picture, whatever size the window was dragged to.
  const bool small = gLayout1024 == 0;
  const int32_t x0 = small ? 139 : 88;
  const int32_t right = small ? 800 : 935;
  const int32_t height = gScreenHeight;
  // Multiplying by the zoom unit before dividing keeps the fraction: the small layout's 661 pixels
  // over 6300 points would be 0 in plain integer division.
  gStratMapArea.horizontalScale = (right - x0) * ZOOM_100_PERCENT / MAP_WIDTH_POINTS;
  gStratMapArea.verticalScale = height * ZOOM_100_PERCENT / MAP_HEIGHT_POINTS;
  gStratMapArea.x = x0;
  gStratMapArea.y = 0;
  gStratMapArea.size = Rect{x0, 0, right, height};
}

int32_t ToPictureX(int32_t mapX) { return gStratMapArea.x + mapX * gStratMapArea.horizontalScale / ZOOM_100_PERCENT; }
// Needs no offset, unlike ToPictureX, because the picture starts at the top of the screen.
int32_t ToPictureY(int32_t mapY) { return mapY * gStratMapArea.verticalScale / ZOOM_100_PERCENT; }

void CreateFilterButton(int32_t key, int32_t y, const char* label) {
  // The font shows the state, 2 for on and 5 for off. It is chosen when the button is made, so a
  // changed filter needs its button made again.
  SelectFont(Filter(key, ActingSide()) == 1 ? 2 : 5);
  CreateCallbackLabelButton(key, 10, y, 0, HandleStrategicMapScreen, "%.20s", label);
}

void CreateCommandButtons(int32_t top) {
  const int32_t side = ActingSide();
  int32_t made = 0;
  if (IsFullMapScenario()) {
    const CommandFilter* commands = side == 1 ? ALLIED_COMMANDS : JAPANESE_COMMANDS;
    const int32_t count = side == 1 ? ALLIED_COMMAND_COUNT : JAPANESE_COMMAND_COUNT;
    for (int32_t i = 0; i < count; ++i, ++made)
      CreateFilterButton(FILTER_FIRST_COMMAND_KEY + i, top + BUTTON_ROW * made, commands[i].name);
    return;
  }
  int32_t modules = 0;
  // The count becomes the upper limit of the next loop, which relies on a side's modules with a
  // headquarters coming before its empty ones.
  for (int32_t i = 0; i < AI_MODULES_PER_SIDE; ++i)
    if (gAiModules[FirstModule(side) + i].primaryHq > 0) ++modules;
  for (int32_t i = 0; i < modules; ++i) {
    const int32_t module = FirstModule(side) + i;
    const int16_t hq = gAiModules[module].primaryHq;
    // A headquarters outside the location table (0 is its unused record) names no
    // command: such a module gets no button rather than a blank one.
    if (SharesCommandHq(module) || hq < 1 || hq >= MAX_LOCATIONS) continue;
    // The key comes from i but the row from made, so a skipped module leaves no gap. If the second
    // module shares the first one's headquarters, the third gets key 65 and sits in the second
    // row.
    CreateFilterButton(FILTER_FIRST_COMMAND_KEY + i, top + BUTTON_ROW * made, gLocations[hq].name);
    ++made;
  }
}

void ClosePanel(int32_t) { SetPanelState(STRATEGIC_MAP_PANEL, 0); }

// Limits the squares to what the current map pick can accept: mode 9 takes task forces alone,
// modes 8 and 12 also take ids from FIRST_BASE_ID up to but not including FIRST_UNIT_ID, and other
// modes take everything.
bool PickModeAllows(int16_t id, const Location& row) {
  const bool taskForce = row.type == TASK_FORCE_TYPE;
  if (gMapPickMode == 9) return taskForce;
  if (gMapPickMode == 8 || gMapPickMode == 12) return taskForce || (id >= FIRST_BASE_ID && id < FIRST_UNIT_ID);
  return true;
}

}  // namespace

bool SharesCommandHq(int32_t module) {
  if (IsFullMapScenario() || module < 0 || module >= AI_MODULE_COUNT) return false;
  const int32_t first = module < AI_MODULES_PER_SIDE ? 0 : AI_MODULES_PER_SIDE;
  // Looks at earlier modules alone, so the first holder of a headquarters answers false and keeps
  // the filter. If modules 0 and 2 have the same one, 0 gives false and 2 gives true.
  for (int32_t m = first; m < module; ++m)
    if (gAiModules[m].primaryHq == gAiModules[module].primaryHq) return true;
  return false;
}

bool StrategicFilterShows(int32_t locationSide, int32_t locationHq, bool taskForce) {
  const int32_t side = ActingSide();
  const bool enemy = locationSide != side;
  if (Filter(FILTER_ALL_KEY, side) == 1) return true;
  const bool enemyOn = Filter(FILTER_ENEMY_KEY, side) == 1;
  // This test comes before the task force one, so with the enemy filter off an enemy task force
  // stays hidden even while Task Forces is on.
  if (!enemyOn && enemy) return false;
  if ((enemyOn && enemy) || (Filter(FILTER_TASK_FORCE_KEY, side) == 1 && taskForce)) return true;
  // What reaches this point belongs to the acting side, so its own command list is the right one
  // to search. A headquarters without a filter gives key 0 and stays hidden.
  const int32_t key = CommandKeyOfHq(side, static_cast<int16_t>(locationHq));
  return key != 0 && Filter(key, side) == 1;
}

void OpenStrategicMapScreen(int32_t) {
  SelectPanel(STRATEGIC_MAP_PANEL);
  // The buttons are rebuilt from nothing on each opening, which also brings their fonts in line
  // with the current filters.
  RemoveButtons(0, gCurrentPanel);
  // A fresh image store (a new game's art) no longer holds the picture: load it again
  // rather than draw whatever took its slot.
  if (gStratMapImage == 0 || FindImage(STRATEGIC_MAP_IMAGE_ID) != gStratMapImage) {
    // The picture is chosen by screen width: a width of 1024 loads pickmap1024.bmp.
    const std::string file = "pickmap" + std::to_string(gScreenWidth) + ".bmp";
    const int32_t index = LoadImageFile(file.c_str(), STRATEGIC_MAP_IMAGE_ID, static_cast<int32_t>(MAGENTA));
    if (index <= 0) {
      // Zero makes the next opening try the load again, and keeps DrawStrategicMapScreen from
      // drawing. The panel is hidden and panel 1 selected, as after a normal opening.
      gStratMapImage = 0;
      SetPanelState(STRATEGIC_MAP_PANEL, 0);
      SelectPanel(1);
      return;
    }
    gImage[index].hotX = gImage[index].hotY = 0;
    gStratMapImage = index;
  }
  SetArea();
  // Key 1 lies outside the filter range, which is how the handler knows a click on the picture.
  CreateHotArea(PICTURE_AREA_BUTTON, gStratMapArea.size.left, 0, gStratMapArea.size.right, gStratMapArea.size.bottom,
                0, HandleStrategicMapScreen);
  // With no extra height the rows start at 300, 314 and 328, and the commands at 342.
  const int32_t top = gLayoutExtraHeight / 2 + 300;
  CreateFilterButton(FILTER_ALL_KEY, top, "Show All Units");
  CreateFilterButton(FILTER_ENEMY_KEY, top + BUTTON_ROW, "Enemy Units");
  CreateFilterButton(FILTER_TASK_FORCE_KEY, top + 2 * BUTTON_ROW, "Task Forces");
  CreateCommandButtons(top + 3 * BUTTON_ROW);
  CreateCallbackHotkeyButton(CLOSE_BUTTON_ID, PARKED_BUTTON_X, 0, 0, ClosePanel, 0);
  SelectPanel(1);
}

void DrawStrategicMapScreen(int32_t panel, int32_t) {
  if (gStratMapImage <= 0 || gStratMapImage >= gImageCapacity) return;
  SelectPanelAt(panel);
  DrawImage(&gImage[gStratMapImage], 0, 0, nullptr, 0, ZOOM_100_PERCENT);
  // A right edge of 0 or less means there are no bounds to outline.
  if (gMapBounds.right > 0) {
    DrawRectOutline(Rect{ToPictureX(gMapBounds.left), ToPictureY(gMapBounds.top), ToPictureX(gMapBounds.right),
                         ToPictureY(gMapBounds.bottom)},
                    BOUNDS_COLOUR);
  }
  const int32_t zoom = GetZoomScale();
  const int32_t viewWidth = 2 * UnscaleByZoom((gMapViewport.right - gMapViewport.left) / 2, zoom);
  const int32_t viewHeight = 2 * UnscaleByZoom((gMapViewport.bottom - gMapViewport.top) / 2, zoom);
  DrawRectOutline(Rect{ToPictureX(gMapViewX), ToPictureY(gMapViewY), ToPictureX(gMapViewX + viewWidth),
                       ToPictureY(gMapViewY + viewHeight)},
                  VIEW_COLOUR);
  // The picture hides what the main map hides from its viewer.
  for (int16_t id = 1; id < MAX_LOCATIONS; ++id) {
    // Two sides are at work here: gViewingSide decides what may be seen at all, while the filters
    // and command keys belong to the acting side.
    const Location& row = gLocations[id];
    const MapIcon& icon = gMapIcons[id];
    if (!IsLocationShownTo(id, gViewingSide) || icon.slotX <= 0 || icon.slotY <= 0) continue;
    if (row.type < 0 || (row.x == 0 && row.y == 0) || (row.type == 0 && row.iconKind <= 0)) continue;
    if (!PickModeAllows(id, row)) continue;
    if (!StrategicFilterShows(row.side == SIDE_ALLIED ? 1 : 0, row.hq, row.type == TASK_FORCE_TYPE)) continue;
    // The square is placed by the icon's slot, not by the location's own x and y, which serve
    // above to skip unplaced records.
    Rect dot{ToPictureX(icon.slotX), ToPictureY(icon.slotY), 0, 0};
    dot.right = dot.left + 2;
    dot.bottom = dot.top + 2;
    FillRectangle(&dot, row.side == SIDE_ALLIED ? ALLIED_COLOUR : JAPANESE_COLOUR);
  }
  SelectTextColor(4);
  DrawFormattedText(40, 20, "%s", "Exit");
  // Each draw creates the exit button again, so the previous one is removed first or copies would
  // pile up.
  RemoveButtons(STRATEGIC_MAP_EXIT_BUTTON, panel);
  CreateCallbackButton(STRATEGIC_MAP_EXIT_BUTTON, 20, 20, EXIT_ART, HandleStrategicMapScreen);
  AddHint(STRATEGIC_MAP_EXIT_BUTTON, "%s", "Exit strategic map screen");
  RedrawPanelButtons(panel, false);
  SelectPanel(1);
}

int32_t FlushStrategicMapInput(int32_t, int32_t, int32_t, int32_t) { return FlushInput(); }

void CloseStrategicMapScreen(int32_t panel) {
  RemoveButtons(0, panel);
  gRedrawScreen = 1;
}

void HandleStrategicMapScreen(int32_t key) {
  const int32_t side = ActingSide();
  if (key < FILTER_ALL_KEY || key > FILTER_LAST_KEY) {
    // Both the picture and the exit button arrive here. While a message box is up the map point is
    // not handled, but the panel still closes.
    if (!gMessageBoxUp) HandleMapPoint(gStratMapArea, gMouseX, gMouseY, true);
    SetPanelState(STRATEGIC_MAP_PANEL, 0);
    FlushInput();
    return;
  }
  if (key == FILTER_ALL_KEY) {
    const uint8_t on = Filter(FILTER_ALL_KEY, side) == 1 ? 0 : 1;
    // The new state is copied to each filter of the side, so switching All off also clears the
    // enemy, task force and command filters.
    for (int32_t k = FILTER_ALL_KEY; k < FILTER_ALL_KEY + FilterCount(side) && k <= FILTER_LAST_KEY; ++k)
      Filter(k, side) = on;
  } else {
    Filter(key, side) = Filter(key, side) == 1 ? 0 : 1;
    bool every = true;
    // All is worked out again from the rest: for the Japanese on the full map, keys 61 to 70 must
    // be on for key 60 to come on.
    for (int32_t k = FILTER_ENEMY_KEY; k < FILTER_ALL_KEY + FilterCount(side) && k <= FILTER_LAST_KEY; ++k)
      every = every && Filter(k, side) == 1;
    Filter(FILTER_ALL_KEY, side) = every ? 1 : 0;
  }
  // Runs after the filter bytes are settled, because the button fonts and the squares are both
  // read from them.
  RunPanelCallbacks(STRATEGIC_MAP_PANEL);
  RedrawPanels(1, true);
}
