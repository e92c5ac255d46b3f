/*
 * Runs the menus shown before a game. DrawFrontEnd rebuilds the page named by gFrontEndState, and
 * the buttons it creates call handlers that change the state, the chosen slot or
 * gStartMenuRequest, mostly followed by a request to redraw. The chosen slot lives in
 * gCampaignState.scenario and is shared by both lists, the text pages and the start of a game.
 * Scenario texts must be read into their three buffers before a page prints them. A missing
 * picture is noted and replaced by a black page, a labelled box or a selected button, so the menus
 * stay usable.
 */
#include "shell/front_end.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/button.h"
#include "engine/clock.h"
#include "engine/data_paths.h"
#include "engine/display.h"
#include "engine/engine_startup.h"
#include "engine/sorted_queue.h"
#include "engine/font.h"
#include "engine/geometry.h"
#include "engine/image_store.h"
#include "engine/input_poll.h"
#include "engine/panel.h"
#include "engine/scroll_list.h"
#include "engine/sprite.h"
#include "screens/hover_hints.h"
#include "screens/screen_layout.h"
#include "shell/front_end_lists.h"
#include "shell/front_end_pages.h"
#include "shell/game_systems.h"
#include "shell/map_art.h"
#include "shell/new_campaign.h"
#include "shell/option_pages.h"
#include "shell/orders_phase.h"
#include "shell/screen_art.h"
#include "shell/sound_effects.h"
#include "shell/start_menu.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/hex_data.h"
#include "world/new_game_build.h"
#include "world/player_notices.h"
#include "world/preferences.h"
#include "world/saved_game.h"
#include "world/scenario_files_check.h"
#include "world/selection.h"
#include "world/world_constants.h"

int32_t gFrontEndState;
// Set explicitly, because the zero of a plain global would mean START_MENU_LEAVE.
int32_t gStartMenuRequest = START_MENU_STAY;
uint8_t gEmailSelected;
int32_t gInGame;
ScenarioText gScenarioBrief;
ScenarioText gScenarioDetails;
ScenarioText gScenarioHistory;
int32_t gLastScenarioRow;
int32_t gLastSaveRow;

namespace {
constexpr int32_t FRONT_END_LEVEL = 100;
constexpr int32_t SPLASH_WAIT_MS = 4000;
// Slot n has row id 100 + n, so slot 7 is row 107. This also keeps row ids apart from 0, which
// means no row in gLastScenarioRow and gLastSaveRow.
constexpr int32_t ROW_ID_BASE = 100;
constexpr int32_t ROW_HEIGHT = 14;
// Gives text rows of at most 59 characters, which fit a SCENARIO_TEXT_WIDTH row with its
// terminator.
constexpr int32_t TEXT_WIDTH = 60;
constexpr int32_t CHOICE_SOUND = 1603;
constexpr const char* VERSION_TEXT = "1.0";
// The player's key or click ended the splash page's wait.
bool gSplashLeftByPlayer = false;

const FrontEndPage* FindPage(int32_t state) {
  for (const FrontEndPage& page : FRONT_END_PAGES)
    if (page.state == state) return &page;
  return nullptr;
}

// The page's picture at the top-left corner. Without it the page starts from black,
// so that it never shows through to the page before.
void DrawPageArt(int32_t state) {
  const FrontEndPage* page = FindPage(state);
  if (!page) return;
  int32_t index = FindImage(page->imageId);
  // The file is read when no image with this id is loaded yet; otherwise the loaded one is reused.
  if (index < 0) index = LoadImageFile(page->file, page->imageId, static_cast<int32_t>(MAGENTA));
  if (index < 0) {
    NoteMissingArt(page->file);
    Rect all{0, 0, gScreenWidth, gScreenHeight};
    FillRectangle(&all, 0);
    return;
  }
  gImage[index].hotX = gImage[index].hotY = 0;
  DrawImage(&gImage[index], 0, 0, nullptr, 0, ZOOM_100_PERCENT);
}

// Raises a flag and draws nothing itself; FinishListPage lowers the flag again once a list page is
// built.
void Redraw() { gRedrawScreen = 1; }

// Needed when the page or slot changes: an offset kept from a long text could lie past the end of
// a shorter one, and DrawTextRows would then print nothing.
void ResetPageOffsets() { gScenarioBrief.offset = gScenarioDetails.offset = gScenarioHistory.offset = 0; }

// Moves by whole pages and stays inside the text. With 50 rows the offsets are 0, 21 and 42; a
// further step to 63 is refused, and going back from 0 stays at 0.
void TurnPage(ScenarioText& text, int32_t id) {
  if (id == PREVIOUS_PAGE_BUTTON) {
    text.offset = text.offset - SCENARIO_PAGE_LINES < 0 ? 0 : text.offset - SCENARIO_PAGE_LINES;
  } else if (id == NEXT_PAGE_BUTTON && text.offset + SCENARIO_PAGE_LINES < text.count) {
    text.offset += SCENARIO_PAGE_LINES;
  }
}

int32_t SelectedSlot() { return gCampaignState.scenario; }

bool IsListedSlot(int32_t slot) { return slot >= 0 && slot < LISTED_SLOTS; }

// A slot outside the table reads like an empty one, so callers that compare with NO_SLOT_TITLE
// reject both in one test.
const char* ScenarioTitle(int32_t slot) { return IsListedSlot(slot) ? gScenarioTitles[slot] : NO_SLOT_TITLE; }

// The knob points at the chosen side; without its picture the chosen button shows
// selected instead.
void DrawKnob(int32_t position) {
  // The knob pictures have consecutive image ids, one for each position from KNOB_ART on.
  const int32_t index = FindImage(KNOB_ART + position);
  if (index >= 0) {
    DrawImage(&gImage[index], KNOB_X, KNOB_Y, nullptr, 0, ZOOM_100_PERCENT);
    return;
  }
  if (const ArtRow* art = FindSharedArt(KNOB_ART)) NoteMissingArt(art->file);
  if (position >= 0 && position < KNOB_POSITIONS) SetButtonState(KNOB_CHOICES[position], BUTTON_SELECTED, false);
}

void DrawTextRows(const ScenarioText& text, int32_t lines, int32_t x, int32_t top) {
  for (int32_t line = 0; line < lines; ++line) {
    const int32_t row = text.offset + line;
    // The last page may be shorter than the requested number of lines.
    if (row < 0 || row >= text.count) break;
    // The text goes through "%s" so that a percent sign in a scenario file is printed and not
    // taken as a format.
    DrawFormattedText(x, top + ROW_HEIGHT * line, "%s", text.rows[row]);
  }
}

void PageButtons(const ScenarioText& text, ButtonCallback handler) {
  // A text of up to 21 rows fits on one page and gets no buttons to turn it.
  if (text.count <= SCENARIO_PAGE_LINES) return;
  CreateFrontEndButton(gFrontEndState, PREVIOUS_PAGE_BUTTON, handler);
  CreateFrontEndButton(gFrontEndState, NEXT_PAGE_BUTTON, handler);
  AddHint(PREVIOUS_PAGE_BUTTON, "Go to previous page.");
  AddHint(NEXT_PAGE_BUTTON, "Go to next page.");
}

// Waits for one key or click, ignoring whatever came before.
void WaitForInputEvent() {
  FlushInput();
  // The window is tested on each round so that the wait also ends when it is gone.
  while (gMainWindow) {
    PollInput(true, true, 1);
    if (gLeftClicked || gRightClicked || gInputCode) break;
  }
}

void ExitButton(ButtonCallback handler) { CreateFrontEndButton(gFrontEndState, CLOSE_BUTTON_ID, handler); }

// The art is drawn again at every redraw so that a choice's old knob and the text
// under it never show through.
void DrawMainMenu() {
  DrawMainMenuArt();
  SelectFont(5);
  SelectTextColor(4);
  for (const FrontEndButton& button : FRONT_END_BUTTONS)
    if (button.state == FRONT_END_MAIN_MENU) CreateFrontEndButton(FRONT_END_MAIN_MENU, button.id, HandleMainMenu);
  ExitButton(HandleMainMenu);
  // Position 2 is the computer on the Japanese side, and the fallback for other values.
  // AI_PLAYS_NONE covers two choices that gEmailSelected tells apart: button 3 gives position 0
  // and button 5 gives position 1.
  int32_t knob = 2;
  if (gComputerSide == AI_PLAYS_NONE) knob = gEmailSelected == 0 ? 0 : (gEmailSelected == 1 ? 1 : 2);
  if (gComputerSide == AI_PLAYS_ALLIED) knob = 3;
  if (gComputerSide == AI_PLAYS_BOTH) knob = 4;
  // Comes after the buttons are created, since without a knob picture DrawKnob changes the state
  // of one of them.
  DrawKnob(knob);
  DrawFormattedText(734, 75, "VERSION %s", VERSION_TEXT);
}

// Opens scroll list 0 on the rectangle for a fresh set of rows.
void OpenRowList(const Rect& rect) {
  CloseScrollLists();
  ResetScrollListView(0);
  OpenScrollList(0, rect, -1);
}

// Ends the drawing of a list page. It must run after the rows are added, because it scrolls to one
// of them.
void FinishListPage(int32_t lastRow) {
  gRedrawScreen = 0;
  FlushInput();
  // OpenRowList resets the view at each draw, so the chosen row has to be brought back into sight.
  if (lastRow != 0) ScrollListToButton(0, lastRow);
}

void DrawScenarioList() {
  gInGame = 0;
  ClearCampaignPairTable();
  DrawPageArt(FRONT_END_SCENARIO_LIST);
  SelectFont(5);
  SelectTextColor(4);
  OpenRowList(Rect{187, 195, 501, 509});
  // The saved-game page writes to the same slot variable, so this list restores its own last
  // choice, row 107 giving slot 7, and reads that slot's texts before the brief is printed below.
  if (gLastScenarioRow != 0) {
    gCampaignState.scenario = static_cast<int16_t>(gLastScenarioRow - ROW_ID_BASE);
    ReadScenarioTexts(0, TEXT_WIDTH);
  }
  // Starts at 1 because slot 0 holds no scenario.
  for (int32_t n = 1; n < LISTED_SLOTS; ++n) {
    // The chosen row stands out by its font.
    SelectFont(n == SelectedSlot() ? 2 : 4);
    AddScrollListImageButton(0, n + ROW_ID_BASE, 187, ROW_HEIGHT * n, 0, HandleScenarioRow, "%3.3d  %.65s", n,
                             gScenarioTitles[n]);
  }
  // The slot number is padded to three digits, so sorting by text also sorts by number: "002"
  // comes before "010".
  SortScrollList(0, 30, SORT_BY_TEXT, true, ROW_HEIGHT, 0);
  FitScrollListButtonsToRows(0, ROW_HEIGHT);
  // The row loop leaves font 2 or 4 selected.
  SelectFont(5);
  CreateFrontEndButton(FRONT_END_SCENARIO_LIST, 9, HandleScenarioList);
  ExitButton(HandleScenarioList);
  const ScenarioText& brief = gScenarioBrief;
  // Prints 22 rows while a page turn moves by 21, so the last row of one page is repeated as the
  // first of the next.
  DrawTextRows(brief, SCENARIO_PAGE_LINES + 1, 542, 209);
  PageButtons(brief, HandleScenarioList);
  FinishListPage(gLastScenarioRow);
}

// The line of a saved-game row: the description with its game date for the player's
// slots, the fixed title for the automatic saves and for empty slots. The whole
// description is formatted, not its 65-character title: a date line past the cut would
// otherwise show half in the row, with no date in front.
void SaveRowText(int32_t slot, char* out, int32_t size) {
  if (slot < 2 || std::strcmp(gSaveSlotTitles[slot], NO_SLOT_TITLE) == 0) {
    // The size must be at least 1: one byte is kept for the terminator, and a longer title is cut
    // to fit.
    const size_t length = std::min(std::strlen(gSaveSlotTitles[slot]), static_cast<size_t>(size - 1));
    std::memcpy(out, gSaveSlotTitles[slot], length);
    out[length] = 0;
    return;
  }
  FormatSaveDescription(out, size, gSaveSlotDescriptions[slot], true);
}

void DrawSavedGames() {
  gInGame = 0;
  // Lists the files again at each draw, which includes the redraw after a row is selected, so the
  // titles follow what is in the save folder.
  ListScenariosAndSaves();
  DrawPageArt(FRONT_END_SAVED_GAMES);
  SelectFont(5);
  SelectTextColor(4);
  OpenRowList(Rect{187, 204, 531, 524});
  // Restores this list's own choice, as the scenario list does with its row. Row 100 is slot 0, a
  // valid choice here. No scenario texts are read, since this page prints none.
  if (gLastSaveRow != 0) gCampaignState.scenario = static_cast<int16_t>(gLastSaveRow - ROW_ID_BASE);
  // Starts at 0, unlike the scenario list, because slots 0 and 1 hold the automatic saves.
  for (int32_t n = 0; n < LISTED_SLOTS; ++n) {
    char text[SLOT_TITLE_SIZE];
    SaveRowText(n, text, sizeof text);
    SelectFont(n == SelectedSlot() ? 2 : 4);
    AddScrollListImageButton(0, n + ROW_ID_BASE, 187, ROW_HEIGHT * n, 0, HandleScenarioRow, "%3.3d  %.65s", n, text);
  }
  SortScrollList(0, 30, SORT_BY_TEXT, true, ROW_HEIGHT, 0);
  FitScrollListButtonsToRows(0, ROW_HEIGHT);
  SelectFont(5);
  CreateFrontEndButton(FRONT_END_SAVED_GAMES, 1, HandleSavedGameList);
  ExitButton(HandleSavedGameList);
  FinishListPage(gLastSaveRow);
}

void DrawScenarioPage(bool history) {
  const int32_t state = history ? FRONT_END_SCENARIO_HISTORY : FRONT_END_SCENARIO_DETAILS;
  DrawPageArt(state);
  SelectFont(5);
  SelectTextColor(4);
  const ButtonCallback handler = history ? HandleScenarioHistory : HandleScenarioDetails;
  // The three buttons switch between details and history, go back to the list, and start the
  // scenario; HandleScenarioPage tells them apart by these ids.
  for (int32_t id : {1, 2, 3}) CreateFrontEndButton(state, id, handler);
  ExitButton(handler);
  DrawFormattedText(153, 149, "%s", ScenarioTitle(SelectedSlot()));
  // Prints what ReadScenarioTexts last left in the buffer; this page does not read the files
  // itself.
  const ScenarioText& text = history ? gScenarioHistory : gScenarioDetails;
  DrawTextRows(text, SCENARIO_PAGE_LINES, 152, 187);
  PageButtons(text, handler);
  DrawScenarioPicture(history ? 1 : 0);
}

// Rows of at most width - 1 characters from a text file below the data folder; a line
// longer than that goes on in the next row.
void ReadTextRows(ScenarioText& text, const char* name, int32_t width) {
  char path[1024] = "";
  BuildDataPath(path, sizeof path, 0, false, "%s", name);
  const int32_t length = GetFileLength(path);
  // A missing or empty file adds no rows, so the page shows no text.
  if (length <= 0) return;
  char* bytes = static_cast<char*>(ReadWholeFile(path, nullptr, true));
  if (!bytes) return;
  // The smaller of the requested width and the row's storage, each less one for the terminator:
  // width 60 gives 59.
  const int32_t rowLength = width - 1 < SCENARIO_TEXT_WIDTH - 1 ? width - 1 : SCENARIO_TEXT_WIDTH - 1;
  int32_t column = 0;
  // Tells whether the current row has characters not yet counted. It makes a last line without a
  // line break count, and keeps a final line break from adding an empty row.
  bool rowOpen = false;
  for (int32_t i = 0; i < length && text.count < SCENARIO_TEXT_ROWS; ++i) {
    const char c = bytes[i];
    // Dropping carriage returns makes both common kinds of line ending read alike.
    if (c == '\r') continue;
    if (c == '\n') {
      ++text.count;
      column = 0;
      rowOpen = false;
      continue;
    }
    // A width below 2 stores no characters, but line breaks still count rows.
    if (rowLength < 1) continue;
    // The row is ended when one more character arrives, not when it fills up: with 59 to a row, a
    // line of 59 characters takes one row and a line of 60 takes two.
    if (column == rowLength) {
      ++text.count;
      column = 0;
      // The loop's own test ran before the count was raised, so it is checked again before the
      // store below.
      if (text.count >= SCENARIO_TEXT_ROWS) break;
    }
    // No terminator is written: ReadScenarioTexts has zeroed the rows, and the last byte of each
    // stays zero.
    text.rows[text.count][column++] = c;
    rowOpen = true;
  }
  if (rowOpen && text.count < SCENARIO_TEXT_ROWS) ++text.count;
  // The file's buffer belongs to this function; leaving the loop early also comes through here.
  std::free(bytes);
}

// "a" when the computer plays side 0, "j" when it plays side 1, "n" otherwise.
char SideLetter() {
  if (gComputerSide == AI_PLAYS_JAPANESE) return 'a';
  if (gComputerSide == AI_PLAYS_ALLIED) return 'j';
  return 'n';
}

// The world of a new game: the loading screen over a silent menu, the art, the hex
// data and the scenario database's records.
void BuildNewGameWorld() {
  gInterfacePhase = 4;
  gLoopTrackPlayer.StopTrack(0);
  ShowLoadingScreen(true);
  LoadGameArt();
  // A new game has no hex map but the data folder's.
  BuildHexDataOrStop();
  BuildWorldFromDatabase();
}

void StartChosenScenario() {
  // A slot whose files are missing, empty or cut short would start a game with no bases
  // or no date; it is refused before anything of the running state changes.
  const std::string fault = ScenarioFilesFault(gCampaignState.scenario);
  // An empty fault means the files passed the check. On a refusal the page and gStartMenuRequest
  // stay as they were, so the player can choose again.
  if (!fault.empty()) {
    ShowMessageBoxUntilClosed("Scenario %3.3d cannot be started: %s", static_cast<int32_t>(gCampaignState.scenario),
                              fault.c_str());
    return;
  }
  if (gPreferences.messageDelay != 0) PlaySoundEffectIfQuiet(MENU_CHANNEL, START_SOUND);
  SetCursorShape(CursorShape::Wait);
  ResetGameState();
  SetPanelState(FRONT_END_PANEL, 0);
  BuildNewGameWorld();
  // Raised last, when the world has been built.
  gStartMenuRequest = START_MENU_NEW_GAME;
}

// Cases that break ask for a redraw at the end; those that return have either asked for it
// themselves or need none.
void HandleScenarioPage(int32_t id, bool history) {
  ScenarioText& text = history ? gScenarioHistory : gScenarioDetails;
  switch (id) {
    case 1:
      // The other page has a text of its own length, so it starts at its first row.
      ResetPageOffsets();
      gFrontEndState = history ? FRONT_END_SCENARIO_DETAILS : FRONT_END_SCENARIO_HISTORY;
      break;
    case 2:
      ResetPageOffsets();
      gFrontEndState = FRONT_END_SCENARIO_LIST;
      break;
    case 3:
      StartChosenScenario();
      return;
    case PREVIOUS_PAGE_BUTTON:
    case NEXT_PAGE_BUTTON:
      TurnPage(text, id);
      break;
    case CLOSE_BUTTON_ID:
      ReturnToMainMenu();
      return;
    default:
      return;
  }
  Redraw();
}
}  // namespace

// The panel takes its size from the screen's present width and height, so the display must be set
// up before this call.
int32_t CreateFrontEndPanel() {
  const int32_t handle = AddPanel(FRONT_END_PANEL, DrawFrontEnd, nullptr, nullptr, FRONT_END_LEVEL);
  SetPanelPosition(FRONT_END_PANEL, 0, 0);
  SetPanelSize(FRONT_END_PANEL, gScreenWidth, gScreenHeight);
  gInGame = 0;
  return handle;
}

bool DrawSplashArt() {
  DrawPageArt(FRONT_END_SPLASH);
  PresentScreen();
  // One poll and a flush discard input from before the picture appeared, which would otherwise end
  // the page at once.
  PollInput(true, true, 0);
  FlushInput();
  const uint32_t start = GetClockTime();
  // The tick run while a button is held throws the pending press away, so the press is
  // remembered here: a click held across a tick still ends the page when it is let go.
  bool pressed = false;
  // The unsigned difference stays right when the clock wraps: from 0xFFFFFF00 to 0x00000100 is 512
  // milliseconds.
  while (gMainWindow && GetClockTime() - start < SPLASH_WAIT_MS) {
    if (gLeftButtonDown) {
      TickUserInterface();
      // Gives up the processor briefly, so a held button does not turn this into a busy loop.
      SleepMilliseconds(1);
    } else {
      PollInput(true, true, 1);
    }
    pressed = pressed || gLeftClicked || gRightClicked;
    // A key ends the page at once, a click when the button is released.
    if (gInputCode || (pressed && !gLeftButtonDown)) return true;
  }
  // Reached when the time is up or the window is gone; DrawFrontEnd then still waits for a key or
  // click before the menu.
  return false;
}

void DrawMainMenuArt() { DrawPageArt(FRONT_END_MAIN_MENU); }

// The chosen slot and the remembered rows are kept, so a list opened again shows the earlier
// choice.
void ReturnToMainMenu() {
  CloseScrollLists();
  DrawMainMenuArt();
  ResetPageOffsets();
  gFrontEndState = FRONT_END_MAIN_MENU;
  Redraw();
}

void DrawFrontEnd(int32_t panel, int32_t redraw) {
  if (redraw <= 0) return;
  SelectPanel(FRONT_END_PANEL);
  // Each page creates its buttons and hints anew; without this clearing, those of the page before
  // would stay active.
  RemoveButtons(0, panel);
  ClearHints();
  ClearHintsHook();
  switch (gFrontEndState) {
    case FRONT_END_SPLASH:
      gInGame = 0;
      if (gPreferences.musicVolume > 0)
        gLoopTrackPlayer.PlayTrack(0, "1027.sfx", MusicLevel(gPreferences.musicVolume), 0, true,
                                   TRACK_REPEAT_FOREVER);
      gBackgroundLoopId = 1016;
      gSplashLeftByPlayer = DrawSplashArt();
      // The starting choice, shown by knob position 2.
      gComputerSide = AI_PLAYS_JAPANESE;
      // The state moves on before the redraw, so the splash picture and its wait are not run a
      // second time.
      gFrontEndState = FRONT_END_SPLASH_SHOWN;
      Redraw();
      break;
    case FRONT_END_SPLASH_SHOWN:
    case 2:
      FlushInput();
      // The page stays as it is while this waits, so a click that already ended the
      // splash wait would seem lost if a second one were asked: it opens the menu.
      if (!gSplashLeftByPlayer) WaitForInputEvent();
      gSplashLeftByPlayer = false;
      Redraw();
      FlushInput();
      // State 2 shares the wait and the menu drawing, but not this first entry to the menu.
      if (gFrontEndState == FRONT_END_SPLASH_SHOWN) {
        gInGame = 0;
        DrawMainMenuArt();
        ShowMouseCursor(true);
        gFrontEndState = FRONT_END_MAIN_MENU;
        ReadScenarioTexts(0, TEXT_WIDTH);
        gCampaignState.scenario = 1;
      }
      DrawMainMenu();
      break;
    case FRONT_END_MAIN_MENU: DrawMainMenu(); break;
    case FRONT_END_SCENARIO_LIST: DrawScenarioList(); break;
    case FRONT_END_SAVED_GAMES: DrawSavedGames(); break;
    case FRONT_END_SCENARIO_DETAILS: DrawScenarioPage(false); break;
    case FRONT_END_SCENARIO_HISTORY: DrawScenarioPage(true); break;
    case FRONT_END_REALISM: DrawPageArt(FRONT_END_REALISM); DrawRealismOptionsPage(); break;
    case FRONT_END_GAME_OPTIONS: DrawPageArt(FRONT_END_GAME_OPTIONS); DrawGameOptionsPage(); break;
    case FRONT_END_PREFERENCES: DrawPageArt(FRONT_END_PREFERENCES); DrawPreferencesPage(); break;
    default: break;
  }
  // Comes after the switch, when the page's function has filled and sorted list 0.
  if (gFrontEndState == FRONT_END_SCENARIO_LIST || gFrontEndState == FRONT_END_SAVED_GAMES) DrawScrollList(0, false);
}

void HandleMainMenu(int32_t id) {
  // Indexed by button id, so entry 0 is a filler. Buttons 3 and 5 both leave the computer without
  // a side; gEmailSelected keeps them apart.
  static constexpr int16_t SIDES[6] = {0, AI_PLAYS_JAPANESE, AI_PLAYS_ALLIED, AI_PLAYS_NONE, AI_PLAYS_BOTH,
                                       AI_PLAYS_NONE};
  if (id >= 1 && id <= 5) {
    gComputerSide = SIDES[id];
    gEmailSelected = id == 5 ? 1 : 0;
    PlaySoundEffectIfQuiet(MENU_CHANNEL, CHOICE_SOUND);
    // The details and history files depend on the computer's side, so the buffers are filled again
    // for the new choice.
    ReadScenarioTexts(0, TEXT_WIDTH);
  } else if (id == 7) {
    gFrontEndState = FRONT_END_SCENARIO_LIST;
  } else if (id == 8) {
    gFrontEndState = FRONT_END_SAVED_GAMES;
  } else if (id == 9) {
    gFrontEndState = FRONT_END_REALISM;
  } else if (id == 10) {
    gFrontEndState = FRONT_END_PREFERENCES;
  } else if (id == 11) {
    gFrontEndState = FRONT_END_GAME_OPTIONS;
  } else if (id == CLOSE_BUTTON_ID) {
    gStartMenuRequest = START_MENU_LEAVE;
  }
  Redraw();
}

// Serves the rows of both lists; gFrontEndState tells which list's last row to remember.
void HandleScenarioRow(int32_t id) {
  ResetPageOffsets();
  if (id >= ROW_ID_BASE && id < ROW_ID_BASE + LISTED_SLOTS) {
    // The new slot's texts are not read here: DrawScenarioList reads them at the redraw, from the
    // row remembered below.
    gCampaignState.scenario = static_cast<int16_t>(id - ROW_ID_BASE);
    if (gFrontEndState == FRONT_END_SCENARIO_LIST) gLastScenarioRow = id;
    if (gFrontEndState == FRONT_END_SAVED_GAMES) gLastSaveRow = id;
  }
  Redraw();
}

// Button ids have a meaning for each page: 9 opens the details here, but the realism options from
// the main menu.
void HandleScenarioList(int32_t id) {
  CloseScrollLists();
  if (id == 9) {
    ResetPageOffsets();
    // Slot 0 has no scenario (its empty title is not the "None" one): the saved-games
    // page can leave it chosen, and it must not reach the details page either.
    if (std::strcmp(ScenarioTitle(SelectedSlot()), NO_SLOT_TITLE) == 0 || SelectedSlot() < 1) {
      ShowMessageBoxUntilClosed("Scenario Failed to Load!");
      gFrontEndState = FRONT_END_SCENARIO_LIST;
      gStartMenuRequest = START_MENU_STAY;
      ShowPanel(FRONT_END_PANEL);
    } else {
      DrawPageArt(FRONT_END_SCENARIO_DETAILS);
      gFrontEndState = FRONT_END_SCENARIO_DETAILS;
    }
  } else if (id == PREVIOUS_PAGE_BUTTON || id == NEXT_PAGE_BUTTON) {
    TurnPage(gScenarioBrief, id);
  } else if (id == CLOSE_BUTTON_ID) {
    ReturnToMainMenu();
    // ReturnToMainMenu has already asked for the redraw.
    return;
  }
  Redraw();
}

// Loads nothing itself: it raises a request for the start menu loop and leaves the chosen slot in
// gCampaignState.scenario.
void HandleSavedGameList(int32_t id) {
  if (id == CLOSE_BUTTON_ID) {
    ReturnToMainMenu();
    return;
  }
  gStartMenuRequest = START_MENU_LOAD_GAME;
}

void HandleScenarioDetails(int32_t id) { HandleScenarioPage(id, false); }
void HandleScenarioHistory(int32_t id) { HandleScenarioPage(id, true); }

void ReadScenarioTexts(int32_t, int32_t width) {
  for (ScenarioText* text : {&gScenarioBrief, &gScenarioDetails, &gScenarioHistory}) {
    // ReadTextRows relies on this twice: it appends from the present count, and it writes no
    // terminators. The offset is left alone, so callers reset it when they want the first page.
    std::memset(text->rows, 0, sizeof text->rows);
    text->count = 0;
  }
  const int32_t slot = SelectedSlot();
  ReadTextRows(gScenarioBrief, ScenarioTextFile(ScenarioTextKind::BRIEF, SideLetter(), slot).c_str(), width);
  ReadTextRows(gScenarioDetails, ScenarioTextFile(ScenarioTextKind::DETAILS, SideLetter(), slot).c_str(), width);
  ReadTextRows(gScenarioHistory, ScenarioTextFile(ScenarioTextKind::HISTORY, SideLetter(), slot).c_str(), width);
}

// For slot 7 the brief is "scen\scen007.txt", whatever the side. For side 'a' the details are
// "scen\adetail007.txt" and the history "scen\ahistory007.txt".
std::string ScenarioTextFile(ScenarioTextKind kind, char side, int32_t slot) {
  char name[64];
  if (kind == ScenarioTextKind::BRIEF)
    std::snprintf(name, sizeof name, "scen\\scen%.3d.txt", slot);
  else
    std::snprintf(name, sizeof name, "scen\\%c%s%.3d.txt", side, kind == ScenarioTextKind::DETAILS ? "detail" : "history",
                  slot);
  return name;
}

// Side 'a' and slot 7 give "ADetail007.bmp" or "AHistory007.bmp". The cast is needed because
// toupper is undefined for negative character values.
std::string ScenarioPictureFile(bool history, char side, int32_t slot) {
  char name[64];
  std::snprintf(name, sizeof name, "%c%s%.3d.bmp", std::toupper(static_cast<unsigned char>(side)),
                history ? "History" : "Detail", slot);
  return name;
}

void DrawScenarioPicture(int32_t history) {
  const int32_t slot = SelectedSlot();
  if (std::strcmp(ScenarioTitle(slot), NO_SLOT_TITLE) == 0) return;
  const char letter = SideLetter();
  const int32_t sideIndex = letter == 'a' ? 0 : (letter == 'j' ? 1 : 2);
  // Each page and side has its own image id: 232240, 232250 and 232260 for details, 232270, 232280
  // and 232290 for history.
  const int32_t id = (history ? 232270 : 232240) + 10 * sideIndex;
  const std::string file = ScenarioPictureFile(history != 0, letter, slot);
  // The id does not depend on the slot, so a picture loaded for another slot must go before this
  // one is read.
  FreeImage(id, false);
  const int32_t index = LoadImageFile(file.c_str(), id, static_cast<int32_t>(MAGENTA));
  // A scenario without a picture shows its page without one, and no missing art is noted.
  if (index < 0) return;
  gImage[index].hotX = gImage[index].hotY = 0;
  DrawImage(&gImage[index], 588, 188, nullptr, 0, ZOOM_100_PERCENT);
}

// The first match in table order wins. A row marked EVERY_FRONT_END_PAGE fits any state, which
// lets one row serve a button on all pages.
const FrontEndButton* FindFrontEndButton(int32_t state, int32_t id) {
  for (const FrontEndButton& button : FRONT_END_BUTTONS)
    if (button.id == id && (button.state == state || button.state == EVERY_FRONT_END_PAGE)) return &button;
  return nullptr;
}

void CreateFrontEndButton(int32_t state, int32_t id, ButtonCallback handler) {
  const FrontEndButton* button = FindFrontEndButton(state, id);
  if (!button) return;
  // The picture must already be loaded; it is not read from disk here.
  if (FindImage(button->art) >= 0) {
    CreateCallbackHotkeyButton(button->id, button->x, button->y, button->art, handler, 0);
    return;
  }
  const ArtRow* art = FindSharedArt(button->art);
  if (art) NoteMissingArt(art->file);
  AddLabelledBox(button->id, button->x, button->y, art ? art->width : 0, art ? art->height : 0, button->label, 0,
                 handler);
}

bool QueueGameEvent(int32_t kind, int32_t b, int32_t c, int32_t d) {
  // The kind goes second: QueueGameEvent(1, 5, 0, 0) stores {5, 1, 0, 0}, and GAME_EVENT_KIND is
  // its index there.
  return InsertSortedQueue(&gGameEventQueue, SortedQueueEntry{{b, kind, c, d}});
}

void RunQueuedNewGame() {
  // An empty queue would make the index below -1.
  if (gGameEventQueue.count < 1) return;
  SortedQueueEntry newest{};
  GetSortedQueueEntry(&gGameEventQueue, &newest, gGameEventQueue.count - 1);
  if (newest.values[GAME_EVENT_KIND] != GAME_EVENT_NEW_GAME) return;
  // Builds the world and nothing more; the file check, the reset of the game state and the start
  // menu request belong to StartChosenScenario.
  BuildNewGameWorld();
}
