// The air combat summary panel: the page of the action just resolved, which the
// player reads and closes.
#include <algorithm>

#include "engine/button.h"
#include "engine/font.h"
#include "engine/image_store.h"
#include "engine/panel.h"
#include "engine/sprite.h"
#include "screens/combat/combat_screens.h"
#include "screens/hover_hints.h"
#include "screens/screen_layout.h"
#include "world/combat_summary.h"
#include "world/combat_summary_page.h"
#include "world/game_sides.h"
#include "world/player_notices.h"
#include "world/screen_panel_ids.h"
#include "world/selection.h"

namespace {

constexpr int32_t DONE_BUTTON = 100000000;
// The viewing side is added to this number: side 0 takes image 318000, side 1 takes 318001.
constexpr int32_t SUMMARY_BACKGROUND = 318000;
constexpr uint32_t SUMMARY_TEXT = 0xD0D0D0;
constexpr int32_t LIST_LEFT = 86;
constexpr int32_t LIST_TOP = 76;
constexpr int32_t LIST_RIGHT = 474;
constexpr int32_t LIST_BOTTOM_MARGIN = 10;

// The clamp keeps a side outside 0 and 1 on one of the two pictures; if the image is not found,
// nothing is painted.
void DrawSummaryBackground(int32_t x, int32_t y) {
  const int32_t side = std::clamp<int32_t>(gViewingSide, 0, 1);
  const int32_t index = FindImage(SUMMARY_BACKGROUND + side);
  if (index >= 0) DrawImage(&gImage[index], x, y);
}

// The page's lines in the list's rectangle; lines below its bottom are left out.
void DrawSummaryPage(int32_t x, int32_t y, int32_t height) {
  // With no current font the height falls back to 13, giving a row pitch of 14.
  const int32_t lineHeight = (gCurrentFont ? gCurrentFont->height : 13) + 1;
  SetFontColour(gCurrentFont, 0, SUMMARY_TEXT);
  const int32_t bottom = y + height - LIST_BOTTOM_MARGIN;
  for (const CombatSummaryLine& line : gCombatSummaryPage) {
    const int32_t lineY = y + LIST_TOP + line.row * lineHeight;
    // A line must fit whole. With y 0, height 400 and pitch 14 the bottom is 390: row 21 ends at
    // 384 and is drawn, row 22 would end at 398 and is not. The loop goes on because a later entry
    // may carry a smaller row.
    if (lineY + lineHeight > bottom) continue;
    DrawFormattedText(x + LIST_LEFT + line.indent, lineY, "%s", line.text.c_str());
  }
}

}  // namespace

void DrawAirCombatSummaryScreen(int32_t panel, int32_t redraw) {
  SelectPanelAt(panel);
  const Panel& info = gPanels->panels[panel];
  const int32_t x = info.x, y = info.y, w = info.width;
  DrawSummaryBackground(x, y);
  if (redraw == 1) {
    RemoveButtons(0, panel);
    CreateCombatDoneButton(x + w / 2 + 40, y + 40, HandleAirCombatSummaryScreen);
  } else {
    // The background has just been painted over the buttons, so the existing ones are drawn again.
    RedrawPanelButtons(panel, false);
  }
  DrawCombatDoneWord(x + w / 2 + 40, y + 40);
  DrawSummaryPage(x, y, info.height);
  SelectPanel(1);
}

void HandleAirCombatSummaryScreen(int32_t code) {
  if (code != DONE_BUTTON) return;
  // Emptied on closing, so the next action's page does not start with these lines.
  ClearCombatSummary();
  CloseScreenPanel(COMBAT_DISPLAY_PANEL);
}
