/*
 * Draws one whole frame, with a map, a ship list with buttons and a scrolled text window on three
 * panels, checks chosen pixels of it and writes it out as a picture. Each panel is registered with
 * a draw callback; RedrawPanels runs them, and a scripted mouse move followed by PollInput gives
 * one button its hover look. The checks repeat coordinates and colours that the callbacks use, so
 * a change to the layout has to be made in both places.
 */
#include <gtest/gtest.h>

#include <iostream>

#include "engine/button.h"
#include "engine/display.h"
#include "engine/draw.h"
#include "engine/image_store.h"
#include "engine/input_poll.h"
#include "engine/panel.h"
#include "engine/scroll_list.h"
#include "engine/ui_window.h"
#include "tests/engine/ui_test_fixture.h"

namespace {
constexpr int32_t MAP_PANEL = 1;
constexpr int32_t SHIP_LIST_PANEL = 15;
constexpr int32_t SUMMARY_PANEL = 20;
constexpr int32_t FIRE_ART = 5000;
constexpr Rect LIST_RECT{60, 140, 560, 620};
constexpr Rect SUMMARY_RECT{640, 420, 980, 700};

UiWindow gSummary{};

// Five state pictures for an image button: a shaded plate with keyed corners.
void MakeButtonArt() {
  // Plate k gets the image id FIRE_ART + k, so 5000 to 5004. The button is created with 5000
  // alone, and the frame check finds plate 0 on it.
  const uint32_t plates[5] = {0x305070, 0x4070A0, 0x2060C0, 0x3080E0, 0x505050};
  for (int32_t k = 0; k < 5; ++k) {
    const int32_t slot = NextFreeImageSlot();
    // A failing ASSERT in a helper returns from the helper only; the calling test goes on.
    ASSERT_GE(slot, 0);
    ImageEntry& image = gImage[slot];
    ASSERT_TRUE(CreateBlankImage(&image, 120, 40));
    image.id = FIRE_ART + k;
    FillRectangle(nullptr, plates[k], false, image.surface);
    // Row c loses 6 - c pixels at each side: six in row 0, one in row 5. This cuts both upper
    // corners at a slant.
    for (int32_t c = 0; c < 6; ++c) {
      Rect corner{0, c, 6 - c, c + 1};
      FillRectangle(&corner, MAGENTA, false, image.surface);
      Rect right{114 + c, c, 120, c + 1};
      FillRectangle(&right, MAGENTA, false, image.surface);
    }
  }
}

void DrawMap(int32_t, int32_t) {
  Rect sea{0, 0, 1024, 768};
  FillRectangle(&sea, 0x6B3A10);
  for (int32_t x = 0; x < 1024; x += 64) DrawLine(x, 0, x, 767, 0x7A4A20);
  for (int32_t y = 0; y < 768; y += 64) DrawLine(0, y, 1023, y, 0x7A4A20);
}

void DrawShipList(int32_t index, int32_t level) {
  // At level 0 or below the lists that exist are drawn again as they are; above 0 the panel and
  // its list are built from nothing.
  if (level <= 0) {
    DrawScrollLists(false);
    return;
  }
  SelectPanelAt(index);
  Rect frame{40, 60, 600, 700};
  FillRectangle(&frame, 0x282828);
  DrawRectOutline(Rect{40, 60, 599, 699}, 0xA0A0A0);
  // List 0 is opened again further down, so lists from an earlier full draw are closed first.
  CloseScrollLists();
  CreateTextButton(-500, 330, -1, "");
  SetFontColour(gCurrentFont, 0, 0x00E0E0);
  DrawFormattedText(60, 76, "TASK FORCE %d  -  SHIPS", 17);
  CreateLabelButton(50, LIST_RECT.left, 118, 0, "Ship");
  CreateLabelButton(51, LIST_RECT.left + 220, 118, 0, "Class");
  CreateLabelButton(52, LIST_RECT.left + 380, 118, 0, "Speed");
  ASSERT_TRUE(OpenScrollList(0, LIST_RECT, 0x101010));
  const char* classes[] = {"CV", "CA", "DD", "BB", "CL"};
  for (int32_t n = 0; n < 60; ++n) {
    // Row n carries the value 1000 + n, by which the test later looks up its button, and starts at
    // page y 16 * n.
    AddScrollListButton(0, 1000 + n, 0, 16 * n, 0, "%s Maru %d", n % 3 ? "Kasuga" : "Akagi", n);
    SetFontColour(gCurrentFont, 0, n % 7 ? 0xC0C0C0 : 0x4040FF);
    AddScrollListText(0, 220, 16 * n, "%s", classes[n % 5]);
    // Speeds run from 14 to 33. As 7 and 20 share no factor, 60 rows hold each speed three times,
    // so the sort also meets equal values.
    AddScrollListText(0, 380, 16 * n, "%d", 14 + (n * 7) % 20);
  }
  // The column is named by its place on the screen, 60 + 380 = 440, where the Speed heading
  // stands. Sorting moves the rows, so a row's place no longer follows from n.
  SortScrollList(0, LIST_RECT.left + 380, SORT_BY_INTEGER, true, 16, 0);
  // 16 * 8 = 128 is the page position of the ninth row, so eight rows lie above the view.
  ScrollListToRow(0, 16 * 8);
  DrawScrollList(0, false);
  CreateButton(1, 80, 640, FIRE_ART);
  // The label colours are a global table, so the entry is changed for these buttons only and put
  // back at the end of the callback.
  const uint32_t label = gButtonLabelColours[0][0];
  gButtonLabelColours[0][0] = 0x101010;
  CreateFormattedTextButton(2, 240, 650, 'r', "Refuel");
  CreateFormattedTextButton(3, 360, 650, 0, "Disband");
  SetButtonState(3, BUTTON_INACTIVE, false);
  CreateFormattedTextButton(4, 480, 650, 0, "Mission");
  SetButtonState(4, BUTTON_SELECTED, false);
  CreateFormattedTextButton(CLOSE_BUTTON_ID, 480, 670, 0, "Exit");
  gButtonLabelColours[0][0] = label;
}

void DrawSummary(int32_t index, int32_t) {
  // Leaves 10 pixels round the window's sides and bottom and 30 above it, where the title goes.
  // The panel's size in the test is worked out from the same margins.
  Rect frame{SUMMARY_RECT.left - 10, SUMMARY_RECT.top - 30, SUMMARY_RECT.right + 10, SUMMARY_RECT.bottom + 10};
  FillRectangle(&frame, 0x202040);
  SetFontColour(gCurrentFont, 0, 0xFFFFFF);
  DrawFormattedText(SUMMARY_RECT.left, SUMMARY_RECT.top - 22, "AIR COMBAT SUMMARY");
  SelectPanelAt(index);
  DrawUiWindow(&gSummary, false);
}
}  // namespace

TEST_F(UiTest, FrameWithButtonsPanelListAndWindowIsWrittenToAPicture) {
  MakeButtonArt();
  // Kept so that the last lines can give the tests that follow the colour they expect.
  const uint32_t normalLabel = gButtonLabelColours[0][0];
  gButtonLabelColours[0][0] = 0xD0D0D0;  // as the game's text style sets it
  AddPanel(MAP_PANEL, DrawMap, nullptr, nullptr, 50);
  SetPanelSize(MAP_PANEL, 1024, 768);
  ShowPanel(MAP_PANEL);
  const int32_t shipList = AddPanel(SHIP_LIST_PANEL, DrawShipList, nullptr, nullptr, 110);
  SetPanelPosition(SHIP_LIST_PANEL, 40, 60);
  SetPanelSize(SHIP_LIST_PANEL, 560, 640);
  ShowPanel(SHIP_LIST_PANEL);
  const int32_t summary = AddPanel(SUMMARY_PANEL, DrawSummary, nullptr, nullptr, 120);
  SetPanelPosition(SUMMARY_PANEL, SUMMARY_RECT.left - 10, SUMMARY_RECT.top - 30);
  // 340 + 20 wide and 280 + 40 high, which is just the frame that DrawSummary fills.
  SetPanelSize(SUMMARY_PANEL, SUMMARY_RECT.right - SUMMARY_RECT.left + 20,
               SUMMARY_RECT.bottom - SUMMARY_RECT.top + 40);
  ShowPanel(SUMMARY_PANEL);

  // The window is tied to the value AddPanel returned, not to the panel's number 20.
  InitUiWindowWithValue(&gSummary, 200, summary);
  // Gives all states the same plain look first; state 1 is then changed, and item 3 is the one
  // line put into it.
  for (int32_t k = 0; k < UI_ITEM_STATES; ++k) {
    gSummary.textColours[k] = 0xB0B0B0;
    gSummary.boxColours[k] = 0;
  }
  gSummary.textColours[1] = 0xFFFFFF;
  gSummary.boxColours[1] = 0x6060A0;
  for (int32_t i = 0; i < 40; ++i) {
    SetUiItemText(&gSummary, i, "Strike %d: %d Val, %d Kate hit %s", i + 1, 9 + i % 5, 6 + i % 4,
                  i % 2 ? "Yorktown" : "Lexington");
    SetUiItemPosition(&gSummary, i, 4, 16 * i);
    gSummary.items[i].state = i == 3 ? 1 : 0;
  }
  SetUiWindowRect(&gSummary, SUMMARY_RECT);
  SetUiWindowFlags(&gSummary, UI_VERTICAL_BAR);
  // Scrolls two lines of 16 pixels. This follows the items, the rectangle and the bar flag,
  // because a window whose content fits does not scroll.
  ScrollUiWindow(&gSummary, 0, 32);

  RedrawPanels(1, false);
  // The point lies inside the button placed at 240, 650. PollInput has to run after the move for
  // the hover colour to reach the surface.
  ScriptMouseMove(250, 660);  // hover the Refuel button
  PollInput(true, true, 0);

  // The image button, the three text-button states, the list's bar and the window's bar.
  EXPECT_EQ(ReadRgb(gWorkSurface, 80 + 60, 640 + 20), ShownRgb(0x305070));
  // This is the top left pixel of the art, cut away in row 0, so the ship list's own background
  // must be there.
  EXPECT_EQ(ReadRgb(gWorkSurface, 80, 640), ShownRgb(0x282828)) << "the keyed corner shows the panel under it";
  // The three text buttons are read one pixel in from their corners, which keeps the reading clear
  // of the label.
  EXPECT_EQ(ReadRgb(gWorkSurface, 241, 651), ShownRgb(0xB0B0B0)) << "hovered";
  EXPECT_EQ(ReadRgb(gWorkSurface, 361, 651), ShownRgb(0x909090)) << "inactive";
  EXPECT_EQ(ReadRgb(gWorkSurface, 481, 651), ShownRgb(0xA0A0A0)) << "selected";
  const ScrollList& list = gScrollLists[0];
  EXPECT_EQ(ReadRgb(gWorkSurface, list.thumb.left + 3, list.thumb.top + 3), ShownRgb(0x007070));
  EXPECT_EQ(ReadRgb(gWorkSurface, SUMMARY_RECT.right - 4, SUMMARY_RECT.bottom - 4), ShownRgb(0x006000));
  for (int32_t i = 0; i < list.cellCount; ++i) {
    const ScrollListCell& cell = list.cells[i];
    if (cell.kind != CELL_BUTTON) continue;
    // A row has a shown button only when its full 16 pixels fit: at an offset of 128 the row at
    // 112 is out and the row at 128 is in.
    const bool inView = cell.y >= list.scrollOffset && cell.y + 16 <= list.scrollOffset + list.viewHeight;
    EXPECT_EQ(FindShownButton(cell.value) != nullptr, inView) << "row at page y " << cell.y;
  }
  EXPECT_NE(FindShownButtonByLabel("Refuel"), nullptr);

  const std::string path = ArtifactPath("ui_frame.png");
  // Written before the strip below is painted black, so the picture shows the frame whole.
  ASSERT_TRUE(Display().WriteFrame(path));
  std::cout << "user-interface frame: " << path << "\n";
  // Buttons redrawn inside a rectangle only.
  Rect strip{230, 640, 350, 680};
  // Black wipes out the Refuel button at 240; the Disband button starts at 360, outside the strip.
  // Refuel must come back, while the pixel at 345 between the two stays black.
  FillRectangle(&strip, 0x000000);
  RedrawButtonsInRect(&strip);
  EXPECT_EQ(ReadRgb(gWorkSurface, 241, 651), ShownRgb(0xB0B0B0));
  EXPECT_EQ(ReadRgb(gWorkSurface, 345, 651), 0u) << "outside every button";
  EXPECT_EQ(PollRubberBand(), -1);

  DestroyUiWindow(&gSummary);
  gButtonLabelColours[0][0] = normalLabel;
  (void)shipList;
}
