/*
 * Runs the save screen as a modal loop in which the player picks a slot, edits its comment and
 * saves. RunLoadSaveScreen keeps the choices in a local SaveScreen, while the slot texts live in
 * the global gSaveSlotDescriptions, which drawing, editing and saving share. Each handled click
 * changes one of these and asks for a redraw, and DrawSaveScreen then rebuilds the whole screen.
 * On leaving, the panel and pick mode found on entry are put back.
 */
#include "shell/save_screen.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/button.h"
#include "engine/display.h"
#include "engine/font.h"
#include "engine/formatter.h"
#include "engine/input_poll.h"
#include "engine/panel.h"
#include "engine/scroll_list.h"
#include "engine/text_entry.h"
#include "engine/text_window.h"
#include "screens/hover_hints.h"
#include "shell/front_end_lists.h"
#include "shell/screen_art.h"
#include "shell/screen_notices.h"
#include "world/campaign_state.h"
#include "world/player_notices.h"
#include "world/saved_game.h"
#include "world/selection.h"

namespace {
// Stands in gMapPickMode while the screen is open; the value found there before is restored on
// exit.
constexpr int32_t SAVE_SCREEN_STATE = 24;
// The map's panel lies under every screen and is always shown.
constexpr int32_t MAP_PANEL = 1;
// Slots 0 and 1, the autosave and the combat save, are shown as plain text rows. Each test against
// this bound keeps them from being edited or overwritten here.
constexpr int32_t FIRST_PLAYER_SLOT = 2;
constexpr int32_t LABEL_SIZE = 66;
// One less than LABEL_SIZE, so the last byte of a label stays zero.
constexpr int32_t LABEL_LENGTH = 65;
constexpr int32_t ROW_HEIGHT = 14;
constexpr int32_t COMMENT_WIDTH = 250;
constexpr int32_t COMMENT_LINES = 20;
constexpr int32_t SLOT_LIST = 0;
constexpr const char* EMPTY_LABEL = "------- None -------";

// State of one visit to the screen. The starting selection 0 lies below FIRST_PLAYER_SLOT and so
// means that no slot is chosen yet.
struct SaveScreen {
  bool emailMode = false;
  bool saved = false;  // a save succeeded on this screen
  int32_t selected = 0;
  // Top row of the slot list, carried over a redraw because the list is closed and opened again
  // each time.
  int32_t listOffset = 0;
  // Short names for hints and messages, set on entry and again by SaveSelected; editing a comment
  // leaves them alone.
  char labels[SAVE_SLOT_COUNT][LABEL_SIZE] = {};
};

// Cuts the text to 65 characters. strncpy writes no terminator when the text fills that length, so
// the label is cleared first.
void SetLabel(char* label, const char* text) {
  std::memset(label, 0, LABEL_SIZE);
  std::strncpy(label, text, LABEL_LENGTH);
}

// The description's own text, as far as its comment area reaches.
std::string CommentArea(const char* record) { return std::string(record, strnlen(record, SAVE_COMMENT_SIZE)); }

// Room for a comment: the date line the save appends must still fit in the comment
// area with its terminating zero.
int32_t CommentCapacity() {
  char dateLine[FORMAT_LIMIT] = "";
  // For month 12, day 7 and year 1941 this gives " Date: 12/07/1941", 17 characters, and the
  // capacity is SAVE_COMMENT_SIZE - 17.
  FormatString(dateLine, " Date: %2.2d/%2.2d/%d", gCampaignState.month, gCampaignState.day, gCampaignState.year);
  return SAVE_COMMENT_SIZE - static_cast<int32_t>(std::strlen(dateLine));
}

void DrawComment(const SaveScreen& screen, int32_t x, int32_t y) {
  const char* record = gSaveSlotDescriptions[screen.selected];
  // The length is bounded by the field size because a full stamp may have no terminating zero.
  const std::string stamp(record + SAVE_TIME_STAMP_OFFSET, strnlen(record + SAVE_TIME_STAMP_OFFSET, SAVE_STAMP_SIZE));
  DrawFormattedText(x, y, "%s", stamp);
  char comment[SAVE_COMMENT_SIZE];
  FormatSaveDescription(comment, SAVE_COMMENT_SIZE, record, false);
  int32_t starts[COMMENT_LINES], lengths[COMMENT_LINES];
  const int32_t lines =
      WrapTextLines(comment, starts, lengths, COMMENT_LINES, static_cast<int32_t>(std::strlen(comment)), COMMENT_WIDTH);
  const int32_t lineHeight = gCurrentFont ? gCurrentFont->height : ROW_HEIGHT;
  char line[SAVE_COMMENT_SIZE];
  // The wrap yields start and length pairs into comment, so each line is copied out before it is
  // drawn. The stamp takes the first line, hence n + 1.
  for (int32_t n = 0; n < lines; ++n) {
    ReplaceControlChars(comment + starts[n], lengths[n], line);
    DrawFormattedText(x, y + lineHeight * (n + 1), "%s", line);
  }
}

void DrawSaveScreen(SaveScreen& screen) {
  const int32_t width = gScreenWidth, height = gScreenHeight;
  const int32_t right = width / 2 + 20;
  const int32_t lineHeight = gCurrentFont ? gCurrentFont->height : ROW_HEIGHT;
  // The scroll position must be read before the lists are closed. On the first draw no list of
  // this screen is open yet, so the offset is normally still 0.
  if (gScrollLists[SLOT_LIST].open) screen.listOffset = GetScrollListTopRow(SLOT_LIST);
  CloseScrollLists();
  CreateTextButton(-500, 330, -1, "");
  ClearHints();
  ClearHintsHook();
  DrawSaveScreenArt();
  if (screen.emailMode) DrawFormattedTextCentred(0, 20, width, 50, "EMAIL SAVE%4242@");
  DrawFormattedText(right, 80, "PLAYER COMMENTS:%4248@");
  if (screen.selected >= FIRST_PLAYER_SLOT) {
    // The hot area starts one line lower than this text, below the stamp. With a line height of 14
    // the stamp is at y 98 and the area runs from 112 to 392, which is 20 lines.
    DrawComment(screen, right, 80 + lineHeight + 4);
    CreateHotArea(SAVE_COMMENT_BUTTON_ID, right, 80 + 2 * lineHeight + 4, right + COMMENT_WIDTH,
                  80 + (COMMENT_LINES + 2) * lineHeight + 4, 0, nullptr);
    AddHint(SAVE_COMMENT_BUTTON_ID, "Enter user comments for this save.%4249@");
  }
  CreateFormattedTextButton(SAVE_BUTTON_ID, right, height - 100, 0, "SAVE");
  if (screen.selected < FIRST_PLAYER_SLOT) SetButtonState(SAVE_BUTTON_ID, BUTTON_INACTIVE, false);
  CreateFormattedTextButton(CLOSE_BUTTON_ID, right + 120, height - 100, 0, "EXIT");

  const Rect listArea{40, 80, width / 2 - 20, height - 60};
  // If the list cannot be opened, its rows are left out but the rest of the screen is still
  // presented.
  if (OpenScrollList(SLOT_LIST, listArea, 0)) {
    AddScrollListText(SLOT_LIST, 4, 0, "%3.3d %s", 0, "----- Autosave -----");
    AddScrollListText(SLOT_LIST, 4, ROW_HEIGHT, "%3.3d %s", 1, "----- Combat Save -----");
    char row[SAVE_COMMENT_SIZE];
    for (int32_t slot = FIRST_PLAYER_SLOT; slot < SAVE_SLOT_COUNT; ++slot) {
      const char* record = gSaveSlotDescriptions[slot];
      if (record[0] == 0)
        std::strcpy(row, "---- Empty ----");
      else
        FormatSaveDescription(row, SAVE_COMMENT_SIZE, record, true);
      // Both id and position follow from the slot number: slot 5 gets id 105 and y 70. Slot 2 thus
      // lands at y 28, right below the two text rows.
      AddScrollListButton(SLOT_LIST, SAVE_SLOT_ROW_ID + slot, 4, ROW_HEIGHT * slot, 0, "%3.3d %s", slot, row);
      AddHint(SAVE_SLOT_ROW_ID + slot, "Select %s%4257@", screen.labels[slot]);
    }
    FitScrollListButtonsToRows(SLOT_LIST, ROW_HEIGHT);
    if (screen.selected >= FIRST_PLAYER_SLOT) SetButtonState(SAVE_SLOT_ROW_ID + screen.selected, BUTTON_SELECTED, false);
    ScrollListToRow(SLOT_LIST, screen.listOffset);
    DrawScrollList(SLOT_LIST, false);
  }
  PresentWorkSurface();
}

// Changes the slot's description in memory only; SaveSelected is what writes a game. The player's
// earlier comment is offered as the starting text.
void EditComment(SaveScreen& screen) {
  char* record = gSaveSlotDescriptions[screen.selected];
  char comment[SAVE_COMMENT_SIZE];
  FormatSaveDescription(comment, SAVE_COMMENT_SIZE, record, false);
  const int32_t capacity = CommentCapacity();
  RunTextEntryDialog("Enter user comments for this saved game:", record, comment, capacity, false);
  // The rest of the comment area may still hold the end of the old date line.
  std::memset(record + capacity, 0, static_cast<size_t>(SAVE_COMMENT_SIZE - capacity));
}

void SaveSelected(SaveScreen& screen) {
  const int32_t slot = screen.selected;
  char* record = gSaveSlotDescriptions[slot];
  FormatEmailDateStamp(record);
  // Until the save succeeds the slot goes by its stamp, which is also the name the failure message
  // shows.
  SetLabel(screen.labels[slot], record + SAVE_GAME_STAMP_OFFSET);
  // Busy until the outcome has been told: writing a whole game takes a moment.
  SetCursorShape(CursorShape::Wait);
  FlushInput();
  if (SaveGame(static_cast<int16_t>(slot))) {
    // The descriptions are listed again after the write, so the label below comes from the
    // refreshed comment.
    ListScenariosAndSaves();
    SetLabel(screen.labels[slot], CommentArea(record).c_str());
    ShowMessageBox(true, "%s has been saved.%4259@", screen.labels[slot]);
    screen.saved = true;
  } else {
    ShowMessageBoxUntilClosed("Error: failed to save game %s%4258@", screen.labels[slot]);
  }
  SetCursorShape(CursorShape::Arrow);
}
}  // namespace

int32_t ScreenNotices::RunLoadSaveScreen(bool, bool, bool emailMode) {
  // Must come before the labels are filled, as they are copied from the slot descriptions.
  ListScenariosAndSaves();
  // The screen builds its slot list and buttons on the map's panel, as the full-screen
  // screens do: the first turn of an e-mail game hands over before any map was drawn,
  // while the menus' panel, hidden by then, is still the one chosen.
  const int32_t entryPanel = gCurrentPanel;
  SelectPanel(MAP_PANEL);
  const int32_t entryState = gMapPickMode;
  gMapPickMode = SAVE_SCREEN_STATE;
  // Set before any save can run, and not reset when the screen closes.
  gCampaignState.emailSaveMode = emailMode ? 1 : 0;
  SaveScreen screen;
  screen.emailMode = emailMode;
  for (int32_t slot = 0; slot < SAVE_SLOT_COUNT; ++slot) {
    const char* record = gSaveSlotDescriptions[slot];
    SetLabel(screen.labels[slot], record[0] == 0 ? EMPTY_LABEL : CommentArea(record).c_str());
  }

  bool redraw = true;
  for (;;) {
    if (redraw) {
      DrawSaveScreen(screen);
      redraw = false;
    }
    const int32_t id = PollInput(true, true, 1);
    // Row ids start at 102, clear of the SAVE and comment button ids 1 and 3. Id 105 selects slot
    // 5.
    if (id >= SAVE_SLOT_ROW_ID + FIRST_PLAYER_SLOT && id < SAVE_SLOT_ROW_ID + SAVE_SLOT_COUNT) {
      screen.selected = id - SAVE_SLOT_ROW_ID;
      redraw = true;
    } else if (id == SAVE_COMMENT_BUTTON_ID && screen.selected >= FIRST_PLAYER_SLOT) {
      EditComment(screen);
      redraw = true;
    } else if (id == SAVE_BUTTON_ID && screen.selected >= FIRST_PLAYER_SLOT) {
      SaveSelected(screen);
      redraw = true;
    } else if (id == CLOSE_BUTTON_ID && (!emailMode || screen.saved)) {
      break;
    }
  }
  // The list was built on the map's panel, so it is closed while that panel is still the chosen
  // one.
  CloseScrollLists();
  SelectPanelAt(entryPanel);
  gMapPickMode = entryState;
  return entryState;
}
