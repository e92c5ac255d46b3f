/*
 * Draws the parts that list panels have in common. A panel's draw starts with BeginPanelDraw,
 * which hands back the origin for later positions, and ends with FinishListPanel, which sorts list
 * 0, restores its view and draws it; buttons and rows go in between. IsShownInLists stands apart
 * and tells which locations belong in such lists.
 */
#include "screens/units/list_panel_parts.h"

#include <array>
#include <vector>

#include "engine/font.h"
#include "engine/panel.h"
#include "engine/scroll_list.h"
#include "screens/hover_hints.h"
#include "screens/screen_layout.h"
#include "screens/table_columns.h"
#include "screens/units/screen_background.h"
#include "world/location.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/world_queries.h"

namespace {
constexpr int32_t LIST = 0;
constexpr int32_t MAX_COLUMNS = 16;
constexpr int32_t BACK_EXIT_Y = 328;
// Background picture of the unit, base, naval and air panels.
constexpr int32_t BACKGROUND_ART = 5;
// How far right of its button a label starts.
constexpr int32_t LABEL_OFFSET = 20;
}  // namespace

void BeginPanelDraw(int32_t panel, int32_t& ox, int32_t& oy) {
  gScreenMode = 1;
  SelectPanelAt(panel);
  ox = gPanels->panels[panel].x;
  oy = gPanels->panels[panel].y;
  DrawScreenBackground(BACKGROUND_ART);
  RemoveButtons(0, panel);
}

void AddLabelledImageButton(int32_t code, int32_t x, int32_t y, ButtonCallback handler, const char* hint,
                            const char* label) {
  CreateCallbackButton(code, x, y, BACK_EXIT_IMAGE, handler);
  AddHint(code, "%s", hint);
  DrawFormattedText(x + LABEL_OFFSET, y, "%s", label);
}

void AddLabelledImageButtons(std::span<const LabelledButton> buttons, int32_t ox, int32_t y, ButtonCallback handler,
                             const char* hint) {
  std::vector<LabelledBox> boxes;
  for (const LabelledButton& button : buttons) boxes.push_back({button.x, button.label});
  // Worked out for the whole row at once, since a button's shift depends on the labels to its
  // left; shifts has one entry for each button, in the same order.
  const std::vector<int32_t> shifts = FitLabelledBoxes(boxes, LABEL_OFFSET);
  for (size_t n = 0; n < buttons.size(); ++n)
    AddLabelledImageButton(buttons[n].code, ox + buttons[n].x + shifts[n], y, handler, hint, buttons[n].label);
}

void FinishListPanel(const int32_t* cellX, const int32_t* kinds, int32_t columns, int32_t listLeft,
                     const ListSort& sort, int32_t positionSlot, int32_t ox, int32_t oy, ButtonCallback handler) {
  std::array<ListColumn, MAX_COLUMNS> table{};
  // Columns past the sixteenth are left out of the sort, as the table has no room for them.
  const int32_t count = columns < MAX_COLUMNS ? columns : MAX_COLUMNS;
  for (int32_t column = 0; column < count; ++column)
    table[column] = ListColumn{DesignX(listLeft + cellX[column]), kinds[column]};
  // Sorting comes before the selection and scroll position are restored, and drawing after both,
  // so the list appears in its final order and place.
  SortListRows(table.data(), count, sort, LIST);
  ShowScrollListSelection(LIST, false);
  RestoreScrollListPosition(LIST, positionSlot);
  CreateBackExitButtons(ox + 600, ox + 660, oy + BACK_EXIT_Y, handler);
  gRedrawScreen = 0;
  SelectTextColor(4);
  DrawScrollList(LIST, false);
  SelectPanel(1);
}

bool IsShownInLists(int16_t location) {
  if (location < 1 || location >= FIRST_TF_ID) return false;
  const Location& row = gLocations[location];
  if (row.arrivalTurn != 0) return false;
  // A carried unit is judged by its ship's id alone; its own place on the map is not checked.
  if (row.carryingShip > 0) return IsShipId(row.carryingShip);
  bool layOutPending = false;
  return IsLocationValidAsItStands(location, layOutPending);
}
