#pragma once
#include <cstdint>

#include "engine/button.h"
#include "shell/front_end.h"

// What each page of the front end shows: its background picture and its buttons with
// their places, art and labels. The pages are drawn from these tables, and the demo
// data writer paints the pictures from the same ones, so a label always matches what
// its button does.

struct FrontEndPage {
  int32_t state;  // the gFrontEndState that shows it
  const char* file;
  int32_t imageId;
};

inline constexpr FrontEndPage FRONT_END_PAGES[] = {
    {FRONT_END_SPLASH, "KX1024.bmp", 232050},
    {FRONT_END_MAIN_MENU, "MainMenu1024.bmp", 232070},
    {FRONT_END_SCENARIO_LIST, "ScenarioMenu1024.bmp", 232080},
    {FRONT_END_SAVED_GAMES, "SavedMenu1024.bmp", 232090},
    {FRONT_END_SCENARIO_DETAILS, "ScenarioDetailsMenu1024.bmp", 232100},
    {FRONT_END_SCENARIO_HISTORY, "ScenarioHistoricalMenu1024.bmp", 232110},
    {FRONT_END_REALISM, "RealismOptions1024.bmp", 232120},
    {FRONT_END_GAME_OPTIONS, "GameOptions1024.bmp", 232130},
    {FRONT_END_PREFERENCES, "PreferencesMenu1024.bmp", 232140},
};

// Button ids the pages share.
constexpr int32_t PREVIOUS_PAGE_BUTTON = 10;
constexpr int32_t NEXT_PAGE_BUTTON = 11;
// A button that every page shows.
constexpr int32_t EVERY_FRONT_END_PAGE = -1;

struct FrontEndButton {
  int32_t state;  // the page that shows it, or EVERY_FRONT_END_PAGE
  int32_t id;
  int32_t x;
  int32_t y;
  int32_t art;  // first image id of its five state frames (shared interface art)
  const char* label;
};

// The page-turn buttons show only while the page's text runs past one page.
inline constexpr FrontEndButton FRONT_END_BUTTONS[] = {
    {FRONT_END_MAIN_MENU, 9, 634, 337, 338000, "REALISM"},
    {FRONT_END_MAIN_MENU, 7, 634, 546, 341000, "SCENARIOS"},
    {FRONT_END_MAIN_MENU, 8, 634, 612, 342000, "SAVED GAMES"},
    {FRONT_END_MAIN_MENU, 11, 634, 405, 339000, "GAME OPTIONS"},
    {FRONT_END_MAIN_MENU, 10, 634, 475, 340000, "PREFERENCES"},
    {FRONT_END_MAIN_MENU, 1, 440, 104, 346000, "COMPUTER: JAPANESE"},
    {FRONT_END_MAIN_MENU, 2, 561, 163, 347000, "COMPUTER: ALLIED"},
    {FRONT_END_MAIN_MENU, 3, 160, 365, 344000, "TWO PLAYERS"},
    {FRONT_END_MAIN_MENU, 4, 594, 262, 348000, "COMPUTER: BOTH"},
    {FRONT_END_MAIN_MENU, 5, 126, 262, 345000, "PLAY BY E-MAIL"},
    {FRONT_END_SCENARIO_LIST, 9, 232, 538, 372000, "SELECT"},
    {FRONT_END_SCENARIO_LIST, PREVIOUS_PAGE_BUTTON, 822, 474, 232200, "<"},
    {FRONT_END_SCENARIO_LIST, NEXT_PAGE_BUTTON, 822, 494, 232190, ">"},
    {FRONT_END_SAVED_GAMES, 1, 232, 538, 373000, "LOAD GAME"},
    {FRONT_END_SCENARIO_DETAILS, 1, 203, 502, 376000, "HISTORY"},
    {FRONT_END_SCENARIO_DETAILS, 2, 203, 570, 375000, "SCENARIO LIST"},
    {FRONT_END_SCENARIO_DETAILS, 3, 607, 502, 377000, "START GAME"},
    {FRONT_END_SCENARIO_DETAILS, PREVIOUS_PAGE_BUTTON, 458, 447, 232200, "<"},
    {FRONT_END_SCENARIO_DETAILS, NEXT_PAGE_BUTTON, 458, 467, 232190, ">"},
    {FRONT_END_SCENARIO_HISTORY, 1, 203, 502, 374000, "DETAILS"},
    {FRONT_END_SCENARIO_HISTORY, 2, 203, 570, 375000, "SCENARIO LIST"},
    {FRONT_END_SCENARIO_HISTORY, 3, 607, 502, 377000, "START GAME"},
    {FRONT_END_SCENARIO_HISTORY, PREVIOUS_PAGE_BUTTON, 458, 447, 232200, "<"},
    {FRONT_END_SCENARIO_HISTORY, NEXT_PAGE_BUTTON, 458, 467, 232190, ">"},
    {EVERY_FRONT_END_PAGE, CLOSE_BUTTON_ID, 846, 680, 232230, "EXIT"},
};

// The main menu's selector knob: image KNOB_ART + k at (KNOB_X, KNOB_Y) points at the
// choice button KNOB_CHOICES[k].
constexpr int32_t KNOB_ART = 343000;
constexpr int32_t KNOB_X = 345;
constexpr int32_t KNOB_Y = 170;
constexpr int32_t KNOB_POSITIONS = 5;
inline constexpr int32_t KNOB_CHOICES[KNOB_POSITIONS] = {3, 5, 1, 2, 4};

// The row of the page's button with the id, or null.
const FrontEndButton* FindFrontEndButton(int32_t state, int32_t id);
// Makes the page's button with the id. Without its art it becomes a plain box of the
// art's size carrying its label, so that every button still works.
void CreateFrontEndButton(int32_t state, int32_t id, ButtonCallback handler);
