#pragma once

#include <cstdint>
#include <string>

// The front end: panel 5, a full-screen panel whose draw routine runs the pages as a
// state machine over gFrontEndState, and talks to the start menu loop through
// gStartMenuRequest.

enum FrontEndState : int32_t {
  FRONT_END_SPLASH = 0,
  FRONT_END_SPLASH_SHOWN = 1,
  FRONT_END_MAIN_MENU = 3,
  FRONT_END_SCENARIO_LIST = 4,
  FRONT_END_SAVED_GAMES = 5,
  FRONT_END_SCENARIO_DETAILS = 6,
  FRONT_END_SCENARIO_HISTORY = 7,
  FRONT_END_REALISM = 8,
  FRONT_END_GAME_OPTIONS = 9,
  FRONT_END_PREFERENCES = 10,
};

// Requests of the pages to the start menu loop.
constexpr int32_t START_MENU_LEAVE = 0;
constexpr int32_t START_MENU_STAY = 1;
constexpr int32_t START_MENU_NEW_GAME = 2;
constexpr int32_t START_MENU_LOAD_GAME = 3;

// The channel of the front end's menu sounds, and the sound that opens a page.
constexpr int32_t MENU_CHANNEL = 108;
constexpr int32_t START_SOUND = 1015;

constexpr int32_t SCENARIO_TEXT_ROWS = 5000;
constexpr int32_t SCENARIO_TEXT_WIDTH = 61;
constexpr int32_t SCENARIO_PAGE_LINES = 21;

// One text page of the selected scenario: its rows, their count and the first row shown.
struct ScenarioText {
  char rows[SCENARIO_TEXT_ROWS][SCENARIO_TEXT_WIDTH];
  int32_t count;
  int32_t offset;
};

extern int32_t gFrontEndState;
extern int32_t gStartMenuRequest;
// 1 while the main menu's play-by-e-mail choice is selected.
extern uint8_t gEmailSelected;
// 1 exactly while the turn loop runs.
extern int32_t gInGame;
extern ScenarioText gScenarioBrief;
extern ScenarioText gScenarioDetails;
extern ScenarioText gScenarioHistory;
// Button id of the row last selected in the scenario list and in the saved-game list,
// 0 for none.
extern int32_t gLastScenarioRow;
extern int32_t gLastSaveRow;

// Registers panel 5 and answers the engine's handle for it.
int32_t CreateFrontEndPanel();
void DrawFrontEnd(int32_t panel, int32_t redraw);

void HandleMainMenu(int32_t id);
void HandleScenarioList(int32_t id);
void HandleScenarioRow(int32_t id);
void HandleSavedGameList(int32_t id);
void HandleScenarioDetails(int32_t id);
void HandleScenarioHistory(int32_t id);

// Reads the brief, details and history of the selected scenario, each line cut into
// rows of at most width - 1 characters. The details and history follow the side the
// computer plays.
void ReadScenarioTexts(int32_t ignored, int32_t width);
// The picture of the details (0) or history (1) page for the computer's side.
void DrawScenarioPicture(int32_t history);

// The texts and pictures of a scenario slot, by the side the computer plays: 'a' when
// it plays side 0, 'j' side 1, 'n' otherwise. Texts lie below the data folder,
// pictures in its art folder.
inline constexpr char SCENARIO_SIDE_LETTERS[] = {'a', 'j', 'n'};
enum class ScenarioTextKind { BRIEF, DETAILS, HISTORY };
std::string ScenarioTextFile(ScenarioTextKind kind, char side, int32_t slot);
std::string ScenarioPictureFile(bool history, char side, int32_t slot);
// True when the player's key or click ended the page before its time was up.
bool DrawSplashArt();
void DrawMainMenuArt();
// Main menu art, page offsets 0, state 3, and a redraw.
void ReturnToMainMenu();

// The game-event queue. An entry is {b, kind, c, d}: QueueGameEvent(kind, b, c, d)
// adds one (false when the queue is full or not made).
constexpr int32_t GAME_EVENT_KIND = 1;
constexpr int32_t GAME_EVENT_NEW_GAME = 1;
bool QueueGameEvent(int32_t kind, int32_t b, int32_t c, int32_t d);
// When the newest queued event asks for a new game: builds its world from the scenario
// database behind the loading screen, as starting a scenario from the list does.
void RunQueuedNewGame();
