/*
 * Lets the hexes of the map be edited in place, one keystroke at a time. DrawHexEditorPanel
 * creates a button for each hot key and prints the values of the cursor hex; HandleHexEditorKey
 * takes the ids of those buttons and runs the matching edit on the same hex. Edits go straight
 * into the hex map in memory, and a hexside is written into both hexes that share it. The data
 * files change only when one of the two store keys is pressed. Each key the editor takes raises
 * gRedrawScreen, so that the printed values follow the edit.
 */
#include "shell/hex_editor.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "engine/button.h"
#include "engine/font.h"
#include "engine/image_store.h"
#include "engine/map_grid.h"
#include "engine/text_entry.h"
#include "screens/map_view.h"
#include "screens/screen_layout.h"
#include "shell/prompts.h"
#include "world/flood_fills.h"
#include "world/game_sides.h"
#include "world/hex_grid_services.h"
#include "world/hex_data.h"
#include "world/hex_map.h"
#include "world/player_notices.h"
#include "world/selection.h"
#include "world/strategic_map.h"

int32_t gHexEditorActive;
int32_t gRoadEditErase;

namespace {

// The hex F1 took; x below 0 while nothing was copied.
struct CopiedHex {
  int32_t x = -1;
  int32_t y = -1;
};
CopiedHex gCopiedHex;

// Room for the longest 32-bit number, the 11 characters of "-2147483648", and its closing zero.
constexpr int32_t NUMBER_ANSWER_LENGTH = 14;
constexpr int32_t RANGE_FILL_START = 100;

// The hexside key of side n (1-6) edits this direction: side 1 is the NE side.
constexpr int32_t KEY_DIRECTIONS[6] = {5, 0, 1, 2, 3, 4};
// Position n here, in ROAD_KEYS and in KEY_DIRECTIONS is the same hexside, and the button ids are
// the first id plus n; the orders must change together.
constexpr char SIDE_KEYS[6] = {'1', '2', '3', '4', '5', '6'};
constexpr char ROAD_KEYS[6] = {'!', '@', '#', '$', '%', '^'};
// The position is the index EditTerrain takes, so it must agree with TERRAIN_LABELS,
// TERRAIN_RANGES and the cases there: '0' is index 3, the road class.
constexpr char TERRAIN_KEYS[4] = {'7', '8', '9', '0'};
constexpr const char* TERRAIN_LABELS[4] = {"base", "cover", "river", "road"};

constexpr int32_t KEY_CTRL_E = 5;
constexpr int32_t KEY_CTRL_R = 18;
constexpr int32_t KEY_CTRL_S = 19;
// Function keys lie 0x100 apart, so F5 is 0x7000 + 4 * 0x100 = 0x7400.
constexpr int32_t KEY_F1 = 0x7000;
constexpr int32_t KEY_F2 = 0x7100;
constexpr int32_t KEY_F3 = 0x7200;
constexpr int32_t KEY_F5 = 0x7400;

// A value range of one edited field, as the hex data file allows it.
struct FieldRange {
  int32_t low;
  int32_t high;
};
constexpr FieldRange HEXSIDE_RANGE{HEXSIDE_NONE, HEXSIDE_DISRUPTING};
// The river row takes every 32-bit number; AskFieldValue knows such a row by its low end,
// INT32_MIN.
constexpr FieldRange TERRAIN_RANGES[4] = {
    {BASE_TERRAIN_LOWEST, BASE_TERRAIN_HIGHEST}, {0, COVER_TERRAIN_HIGHEST}, {INT32_MIN, INT32_MAX}, {0, ROAD_CLASS_MASK}};

bool HasCursorHex() { return gCursorHexX >= 0 && gCursorHexX < MAP_SIZE && gCursorHexY >= 0 && gCursorHexY < MAP_SIZE; }

// Cells lie column by column: hex (2, 3) is at 2 * MAP_SIZE + 3. Nothing is checked here, so
// callers first need HasCursorHex or NeighbourOf to say yes.
HexCell& CellAt(int32_t x, int32_t y) { return gHexMap[x * MAP_SIZE + y]; }

// The neighbour across side d that the hex map holds; false at the map's edge.
bool NeighbourOf(int32_t x, int32_t y, int32_t direction, int32_t& nx, int32_t& ny) {
  return GetNeighbourCell(gMapGrid, x, y, direction, nx, ny) && nx >= 0 && nx < MAP_SIZE && ny >= 0 && ny < MAP_SIZE;
}

// Asks for a number of the field's range. False, with nothing stored, when the player
// cancels, types no number or a number outside the range (which is told).
bool AskFieldValue(const char* question, FieldRange range, int32_t& value) {
  char answer[NUMBER_ANSWER_LENGTH] = {};
  if (!RunTextEntryDialog(question, answer, "", NUMBER_ANSWER_LENGTH, false)) return false;
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would refuse
  // a good number.
  errno = 0;
  const long typed = std::strtol(answer, &end, 10);
  while (end && *end == ' ') ++end;
  // Blanks after the number pass, so "12 " is 12, while "12a" is refused. ERANGE is needed beside
  // the range test: where long has 32 bits, an overflowing number is clamped to a value that the
  // river range would accept.
  if (end == answer || (end && *end != '\0') || errno == ERANGE || typed < range.low || typed > range.high) {
    if (range.low == INT32_MIN) {
      ShowMessageBox(true, "\"%s\" is not a number; nothing was changed.", answer);
    } else {
      ShowMessageBox(true, "\"%s\" refused: the value must lie within %d to %d; nothing was changed.", answer,
                     range.low, range.high);
    }
    return false;
  }
  value = static_cast<int32_t>(typed);
  return true;
}

void MarkCellEdited(int32_t x, int32_t y) { SetCellImage(gMapGrid, x, y, CELL_SET_CALLBACK_A_FLAG, 1); }

// Writes one side's value into the hex and the matching side of its neighbour.
void SetSharedSide(int32_t x, int32_t y, int32_t direction, int32_t value, bool markCells) {
  CellAt(x, y).hexside[direction] = value;
  if (markCells) MarkCellEdited(x, y);
  int32_t nx = 0, ny = 0;
  // At the map's edge there is no second hex, and only the cursor hex keeps the value.
  if (!NeighbourOf(x, y, direction, nx, ny)) return;
  // The same side seen from the other hex lies three directions on: NE is 5 here and (5 + 3) % 6 =
  // 2, SW, over there.
  CellAt(nx, ny).hexside[(direction + 3) % 6] = value;
  if (markCells) MarkCellEdited(nx, ny);
}

void EditOneSide(int32_t direction) {
  int32_t value = 0;
  if (!AskFieldValue("Enter New Hex Side Value: ", HEXSIDE_RANGE, value)) return;
  SetSharedSide(gCursorHexX, gCursorHexY, direction, value, true);
  InvalidateMapPicture();
}

// One answer goes to the six sides and, through SetSharedSide, to the facing side of every
// neighbour on the map: up to twelve writes.
void EditAllSides() {
  int32_t value = 0;
  if (!AskFieldValue("Enter New Value for ALL Hex Sides: ", HEXSIDE_RANGE, value)) return;
  for (int32_t d = 0; d < 6; ++d) SetSharedSide(gCursorHexX, gCursorHexY, d, value, false);
  InvalidateMapPicture();
}

// Asks for one terrain field of the hex (index 0-3: base, cover, river, road class);
// false when nothing was stored.
bool EditTerrain(int32_t x, int32_t y, int32_t index) {
  char question[FORMAT_LIMIT] = {};
  FormatString(question, "Enter New Hex Terrain Value (%s): ", TERRAIN_LABELS[index]);
  int32_t value = 0;
  if (!AskFieldValue(question, TERRAIN_RANGES[index], value)) return false;
  HexCell& cell = CellAt(x, y);
  // The field names differ from the labels: base terrain is kept in sideSummary and cover in
  // terrain. The road class has no plain field here and goes through SetHexsideType.
  switch (index) {
    case 0: cell.sideSummary = value; break;
    case 1: cell.terrain = value; break;
    case 2: cell.riverTerrain = value; break;
    default: SetHexsideType(x, y, value); break;
  }
  MarkCellEdited(x, y);
  InvalidateMapPicture();
  if (index == 3) MarkHexsideFlags();
  return true;
}

// A cancelled or refused question leaves the class at 0; the road side stays created and the
// question comes back the next time a road touches this hex.
void AskRoadClassWhenNone(int32_t x, int32_t y) {
  if ((GetHexsideType(x, y) & ROAD_CLASS_MASK) == 0) EditTerrain(x, y, 3);
}

// Erasing flags the shared side in both hexes; creating clears it and walks the cursor
// across, asking for a road class where the road enters a hex without one.
void EditRoad(int32_t direction) {
  // Copied first, because creating a road moves the cursor before the work is done.
  const int32_t x = gCursorHexX, y = gCursorHexY;
  int32_t nx = 0, ny = 0;
  const bool hasNeighbour = NeighbourOf(x, y, direction, nx, ny);
  if (gRoadEditErase == 1) {
    SetHexsideFlag(x, y, direction, 1);
    if (hasNeighbour) SetHexsideFlag(nx, ny, (direction + 3) % 6, 1);
    return;
  }
  SetHexsideFlag(x, y, direction, 0);
  AskRoadClassWhenNone(x, y);
  if (!hasNeighbour) return;
  // With the cursor across the side, repeating the key carries the road on: '@' twice lays it two
  // hexes east.
  gCursorHexX = nx;
  gCursorHexY = ny;
  SetHexsideFlag(nx, ny, (direction + 3) % 6, 0);
  AskRoadClassWhenNone(nx, ny);
}

void PasteCopiedImage() {
  if (gCopiedHex.x < 0) return;
  // The image is looked up at paste time, so a source hex changed since F1 gives its present
  // image.
  const ImageEntry* image = GetCellImage(gMapGrid, gCopiedHex.x, gCopiedHex.y);
  if (image != nullptr) SetCellImage(gMapGrid, gCursorHexX, gCursorHexY, CELL_SET_IMAGE_ID, image->id);
}

// Writes a data file whole; only the hex map's save says so. A failed write leaves the
// old file whole and is told, never passed over in silence or called saved.
void WriteDataFile(const char* fileName, bool (*write)(), bool sayWhenSaved) {
  if (!write()) {
    ShowMessageBox(true, "%s could not be written; the old file is unchanged.", fileName);
  } else if (sayWhenSaved) {
    ShowMessageBox(true, "Map Data Saved");
  }
}

}  // namespace

void ResetHexEditor() {
  gHexEditorActive = 0;
  gRoadEditErase = 0;
  // An empty CopiedHex has x = -1 again, which makes F2 do nothing.
  gCopiedHex = {};
}

// The keys are created before the test for a cursor hex, so that saving, redrawing and the road
// mode work without one.
void DrawHexEditorPanel() {
  for (int32_t n = 0; n < 6; ++n) {
    CreateHotkeyImageButton(HEX_SIDE_KEY_FIRST + n, PARKED_BUTTON_X, 0, 0, SIDE_KEYS[n]);
    CreateHotkeyImageButton(HEX_ROAD_KEY_FIRST + n, PARKED_BUTTON_X, 0, 0, ROAD_KEYS[n]);
  }
  CreateHotkeyImageButton(HEX_ALL_SIDES_KEY, PARKED_BUTTON_X, 0, 0, 'a');
  for (int32_t n = 0; n < 4; ++n)
    CreateHotkeyImageButton(HEX_TERRAIN_KEY_FIRST + n, PARKED_BUTTON_X, 0, 0, TERRAIN_KEYS[n]);
  CreateHotkeyImageButton(HEX_REDRAW_KEY, PARKED_BUTTON_X, 0, 0, KEY_F5);
  CreateHotkeyImageButton(HEX_RANGE_KEY, PARKED_BUTTON_X, 0, 0, KEY_CTRL_R);
  CreateHotkeyImageButton(HEX_COPY_KEY, PARKED_BUTTON_X, 0, 0, KEY_F1);
  CreateHotkeyImageButton(HEX_PASTE_KEY, PARKED_BUTTON_X, 0, 0, KEY_F2);
  CreateHotkeyImageButton(HEX_STORE_IMAGES_KEY, PARKED_BUTTON_X, 0, 0, KEY_F3);
  CreateHotkeyImageButton(HEX_ROAD_MODE_KEY, PARKED_BUTTON_X, 0, 0, KEY_CTRL_E);
  CreateHotkeyImageButton(HEX_STORE_MAP_KEY, PARKED_BUTTON_X, 0, 0, KEY_CTRL_S);

  const int32_t b = gMapViewport.bottom;
  const int32_t x = gCursorHexX, y = gCursorHexY;
  DrawFormattedText(620, 130, "Hex:  %d , %d", x, y);
  DrawFormattedText(620, 145, "%s", "F1  copy image  F2 paste  image");
  DrawFormattedText(620, 160, "%s", "F3  store i-data  F4 store  m-data");
  DrawFormattedText(10, b + 15, "Hex (%d,%d)   Edit(1-6),   (^E) %s", x, y,
                    gRoadEditErase == 1 ? "Erase Road" : "Create Road");
  // Past this point the cursor indexes the hex map, which a cursor off the map would overrun.
  if (!HasCursorHex()) return;
  const HexCell& cell = CellAt(x, y);
  static constexpr const char* SIDE_TEXTS[6] = {"side 1 NE: %d", "side 2 E : %d", "side 3 SE: %d",
                                                "side 4 SW: %d", "side 5 W : %d", "side 6 NW: %d"};
  // Sides 1-3 fill the left column and 4-6 the right: n = 4 prints at x 200, y b + 60, and shows
  // direction 3, west.
  for (int32_t n = 0; n < 6; ++n)
    DrawFormattedText(n < 3 ? 10 : 200, b + 45 + 15 * (n % 3), SIDE_TEXTS[n], cell.hexside[KEY_DIRECTIONS[n]]);
  DrawFormattedText(400, b + 30, "(7)base terrain value: %d", cell.sideSummary);
  DrawFormattedText(400, b + 45, "(8)cover terrain value: %d", cell.terrain);
  DrawFormattedText(400, b + 60, "(9)river terrain value: %d", cell.riverTerrain);
  DrawFormattedText(400, b + 75, "(0)road terrain value:  %d", GetHexsideType(x, y) & ROAD_CLASS_MASK);
  DrawFormattedText(600, b + 75, "supply :  %d", gHexRangeGrid[x * MAP_SIZE + y]);
}

// An editor key counts as taken, and asks for a redraw, even when no cursor hex lets it do
// anything.
bool HandleHexEditorKey(int32_t key) {
  if (gHexEditorActive != 1) return false;
  const bool cursor = HasCursorHex();
  if (key >= HEX_SIDE_KEY_FIRST && key < HEX_SIDE_KEY_FIRST + 6) {
    // Id 2003 is key 3: 2003 - 2001 = 2, and KEY_DIRECTIONS[2] is 1, the SE side.
    if (cursor) EditOneSide(KEY_DIRECTIONS[key - HEX_SIDE_KEY_FIRST]);
  } else if (key >= HEX_ROAD_KEY_FIRST && key < HEX_ROAD_KEY_FIRST + 6) {
    if (cursor) EditRoad(KEY_DIRECTIONS[key - HEX_ROAD_KEY_FIRST]);
  } else if (key == HEX_ALL_SIDES_KEY) {
    if (cursor) EditAllSides();
  } else if (key >= HEX_TERRAIN_KEY_FIRST && key < HEX_TERRAIN_KEY_FIRST + 4) {
    if (cursor) EditTerrain(gCursorHexX, gCursorHexY, key - HEX_TERRAIN_KEY_FIRST);
  } else if (key == HEX_RANGE_KEY) {
    if (cursor) FloodFillHexRange(gCursorHexX, gCursorHexY, RANGE_FILL_START, gAiActingSide);
  } else if (key == HEX_COPY_KEY) {
    if (cursor) gCopiedHex = {gCursorHexX, gCursorHexY};
  } else if (key == HEX_PASTE_KEY) {
    if (cursor) PasteCopiedImage();
  } else if (key == HEX_STORE_IMAGES_KEY) {
    WriteDataFile("sopachim.dat", WriteHexGridValues, false);
  } else if (key == HEX_STORE_MAP_KEY) {
    WriteDataFile(HEX_MAP_FILE_NAME, SaveHexData, true);
  } else if (key == HEX_ROAD_MODE_KEY) {
    // Flips 0 and 1, and relies on the mode holding nothing else.
    gRoadEditErase = 1 - gRoadEditErase;
  } else if (key != HEX_REDRAW_KEY) {
    // F5 has no branch of its own: it passes this test and gets just the redraw below.
    return false;
  }
  gRedrawScreen = 1;
  return true;
}
