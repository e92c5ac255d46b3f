/*
 * Draws and runs the common shell of a modal choice screen beside the map. After the begin step, a
 * pending gRedrawScreen calls for the frame, the list, its rows and the finish step in that order;
 * the finish step shows the picture and clears the request. Input is polled between redraws, codes
 * of no use go to the idle step, and the end step closes the lists and refreshes the map.
 */
#include "screens/units/command_choice_frame.h"

#include "engine/button.h"
#include "engine/font.h"
#include "engine/input_poll.h"
#include "engine/scroll_list.h"
#include "screens/airnaval/screen_conventions.h"
#include "screens/hover_hints.h"
#include "screens/map_navigation.h"
#include "screens/map_view.h"
#include "screens/screen_layout.h"
#include "world/game_sides.h"
#include "world/player_notices.h"
#include "world/selection.h"

namespace {
constexpr int32_t SCREEN_MODE = 4;
constexpr int32_t LIST_LEFT = 30;
constexpr int32_t LIST_TOP = 150;
constexpr int32_t LIST_BOTTOM = 380;
constexpr int32_t PLAIN = 4;
constexpr int32_t ROW_COLOUR = 6;
}  // namespace

void BeginCommandChoiceScreen() {
  gRedrawScreen = 1;
  gScreenMode = SCREEN_MODE;
  ResetScrollListView(0);
}

void DrawCommandChoiceFrame() {
  CloseScrollLists();
  SetScreenLayout(SCREEN_MODE);
  ClearHints();
  ClearHintsHook();
  CreateTextButton(-500, 330, -1, "");
  RedrawMapView(gViewingSide);
  SelectFont(5);
  SelectTextColor(PLAIN);
}

Rect OpenCommandChoiceList(int32_t right) {
  const Rect rect{DesignX(LIST_LEFT), DesignY(LIST_TOP), DesignX(right), DesignY(LIST_BOTTOM)};
  OpenScrollList(0, rect, -1);
  SelectTextColor(ROW_COLOUR);
  return rect;
}

void AddCommandChoiceRow(int32_t row, const Rect& list, int32_t x, bool chosen, const char* name) {
  SelectFont(chosen ? 2 : 5);
  // The button code carries the row number: row 3 answers with code 103 and stands three row
  // heights down the list.
  AddScrollListImageButton(0, COMMAND_CHOICE_ROW + row, list.left + x, LIST_ROW_HEIGHT * row, 0, nullptr, "%.20s",
                           name);
  SelectFont(5);
}

void FinishCommandChoiceScreen() {
  DrawScrollList(0, false);
  SelectTextColor(PLAIN);
  CreateButton(COMMAND_CHOICE_DONE, DesignX(604), DesignY(428), BACK_EXIT_IMAGE);
  DrawFormattedText(DesignX(624), DesignY(428), "Done");
  AddHint(COMMAND_CHOICE_DONE, "%s", "Exit this menu with changes");
  CreateButton(BACK_BUTTON, DesignX(704), DesignY(428), BACK_EXIT_IMAGE);
  DrawFormattedText(DesignX(724), DesignY(428), "Exit");
  AddHint(BACK_BUTTON, "%s", "Exit this menu without changes");
  PresentScreen();
  SelectTextColor(PLAIN);
  gRedrawScreen = 0;
}

int32_t PollCommandChoice() {
  const int32_t code = PollInput(true, true, 1);
  UpdateHover(15, 0);
  return code;
}

void IdleCommandChoice() {
  // The view is asked about while no redraw is pending; a request already raised stays as it is.
  if (gRedrawScreen == 0 && PollViewRegion()) gRedrawScreen = 1;
}

void EndCommandChoiceScreen() {
  CloseScrollLists();
  ClampMapView();
  InvalidateMapPicture();
}
