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
    // The option pages. A switch shows its art when on and the art + 4 when off; the
    // arrows step the value shown beside them.
    {FRONT_END_REALISM, 25, 407, 139, 351500, "ALLIED SUBMARINE DOCTRINE"},
    {FRONT_END_REALISM, 5, 407, 239, 351000, "JAPANESE SUBMARINE DOCTRINE"},
    {FRONT_END_REALISM, 6, 407, 339, 352000, "FOG OF WAR"},
    {FRONT_END_REALISM, 8, 407, 439, 353000, "ADVANCED WEATHER"},
    {FRONT_END_REALISM, 22, 407, 645, 355000, "AUTOMATIC FIRST TURN"},
    {FRONT_END_REALISM, 26, 838, 66, 383000, "PLAYER UPGRADES"},
    {FRONT_END_REALISM, 14, 662, 446, 349000, "<"},
    {FRONT_END_REALISM, 15, 903, 446, 350000, ">"},
    {FRONT_END_REALISM, 16, 662, 545, 349000, "<"},
    {FRONT_END_REALISM, 17, 903, 545, 350000, ">"},
    {FRONT_END_GAME_OPTIONS, 1, 332, 93, 365000, "COMBAT REPORT"},
    {FRONT_END_GAME_OPTIONS, 2, 332, 194, 366000, "AUTOMATIC SUBMARINES"},
    {FRONT_END_GAME_OPTIONS, 6, 332, 294, 367000, "TASK FORCE RADIUS"},
    {FRONT_END_GAME_OPTIONS, 7, 332, 394, 368000, "AIR GROUP RADIUS"},
    {FRONT_END_GAME_OPTIONS, 18, 332, 494, 369000, "FACILITIES"},
    {FRONT_END_GAME_OPTIONS, 19, 332, 594, 369600, "AUTOMATIC UPGRADE"},
    {FRONT_END_GAME_OPTIONS, 20, 332, 694, 369300, "ACCEPT REPLACEMENTS"},
    {FRONT_END_GAME_OPTIONS, 8, 590, 206, 349000, "<"},
    {FRONT_END_GAME_OPTIONS, 9, 830, 206, 350000, ">"},
    {FRONT_END_GAME_OPTIONS, 12, 590, 499, 349000, "<"},
    {FRONT_END_GAME_OPTIONS, 13, 830, 499, 350000, ">"},
    {FRONT_END_PREFERENCES, 25, 220, 82, 358000, "MAP STYLE"},
    {FRONT_END_PREFERENCES, 2, 288, 178, 359000, "HEXSIDE DETAILS"},
    {FRONT_END_PREFERENCES, 4, 824, 82, 360000, "COMBAT ANIMATION"},
    {FRONT_END_PREFERENCES, 42, 824, 191, 361000, "COMBAT SUMMARIES"},
    {FRONT_END_PREFERENCES, 43, 824, 301, 362000, "CLOUDS"},
    {FRONT_END_PREFERENCES, 7, 345, 282, 364000, "<"},
    {FRONT_END_PREFERENCES, 8, 464, 282, 363000, ">"},
    {FRONT_END_PREFERENCES, 9, 345, 342, 364000, "<"},
    {FRONT_END_PREFERENCES, 10, 464, 342, 363000, ">"},
    {FRONT_END_PREFERENCES, 26, 345, 402, 364000, "<"},
    {FRONT_END_PREFERENCES, 27, 464, 402, 363000, ">"},
    {FRONT_END_PREFERENCES, 28, 345, 452, 364000, "<"},
    {FRONT_END_PREFERENCES, 29, 464, 452, 363000, ">"},
    {FRONT_END_PREFERENCES, 30, 345, 502, 364000, "<"},
    {FRONT_END_PREFERENCES, 31, 464, 502, 363000, ">"},
    {FRONT_END_PREFERENCES, 32, 345, 552, 364000, "<"},
    {FRONT_END_PREFERENCES, 33, 464, 552, 363000, ">"},
    {FRONT_END_PREFERENCES, 34, 345, 602, 364000, "<"},
    {FRONT_END_PREFERENCES, 35, 464, 602, 363000, ">"},
    {FRONT_END_PREFERENCES, 36, 345, 652, 364000, "<"},
    {FRONT_END_PREFERENCES, 37, 464, 652, 363000, ">"},
    {FRONT_END_PREFERENCES, 40, 345, 702, 364000, "<"},
    {FRONT_END_PREFERENCES, 41, 464, 702, 363000, ">"},
    {FRONT_END_PREFERENCES, 19, 735, 452, 364000, "<"},
    {FRONT_END_PREFERENCES, 20, 854, 452, 363000, ">"},
    {FRONT_END_PREFERENCES, 21, 735, 502, 364000, "<"},
    {FRONT_END_PREFERENCES, 22, 854, 502, 363000, ">"},
    {FRONT_END_PREFERENCES, 23, 735, 552, 364000, "<"},
    {FRONT_END_PREFERENCES, 24, 854, 552, 363000, ">"},
    {FRONT_END_PREFERENCES, 38, 735, 602, 364000, "<"},
    {FRONT_END_PREFERENCES, 39, 854, 602, 363000, ">"},
    {EVERY_FRONT_END_PAGE, CLOSE_BUTTON_ID, 846, 680, 232230, "EXIT"},
};

// The art of the option pages' switches: frames 0-3 show the switch on, frames 4-7 off.
inline constexpr int32_t ON_OFF_ARTS[] = {351500, 351000, 352000, 353000, 355000, 383000, 365000, 366000,
                                          367000, 368000, 369000, 369600, 369300, 358000, 359000, 360000,
                                          361000, 362000};
// Switch frames: the off frames begin this far after the on frames.
constexpr int32_t SWITCH_OFF_FRAMES = 4;

// A picture that shows an option's value: frame n for the value the page maps to n.
constexpr int32_t VALUE_PICTURE_FRAMES = 5;
struct ValuePicture {
  int32_t art;
  const char* labels[VALUE_PICTURE_FRAMES];  // null: a frame no value shows
};
inline constexpr ValuePicture VALUE_PICTURES[] = {
    {357000, {"NONE", "UP TO 15 DAYS", "UP TO 30 DAYS", nullptr, nullptr}},
    {370000, {"1 DAY", "2 DAYS", "3 DAYS", nullptr, "CONTINUOUS"}},
    {371000, {"EASY", "HISTORICAL", "HARD", "VERY HARD", nullptr}},
};

// Words the option pages' pictures carry beside the values the pages show.
struct PageCaption {
  int32_t state;
  int32_t x;
  int32_t y;
  const char* text;
};
inline constexpr PageCaption PAGE_CAPTIONS[] = {
    {FRONT_END_REALISM, 662, 404, "ALLIED ARRIVALS VARY"},
    {FRONT_END_REALISM, 662, 503, "JAPANESE ARRIVALS VARY"},
    {FRONT_END_GAME_OPTIONS, 590, 160, "TURN CYCLE"},
    {FRONT_END_GAME_OPTIONS, 590, 453, "COMPUTER LEVEL"},
    {FRONT_END_PREFERENCES, 60, 286, "MAP SCROLL DELAY"},
    {FRONT_END_PREFERENCES, 60, 346, "MESSAGE DELAY (S)"},
    {FRONT_END_PREFERENCES, 60, 406, "AIR TO AIR (S)"},
    {FRONT_END_PREFERENCES, 60, 456, "AIR TO GROUND (S)"},
    {FRONT_END_PREFERENCES, 60, 506, "AIR TO NAVAL (S)"},
    {FRONT_END_PREFERENCES, 60, 556, "NAVAL VS NAVAL (S)"},
    {FRONT_END_PREFERENCES, 60, 606, "SUB VS NAVAL (S)"},
    {FRONT_END_PREFERENCES, 60, 656, "TROOP VS TROOP (S)"},
    {FRONT_END_PREFERENCES, 60, 706, "BOMBARDMENT (S)"},
    {FRONT_END_PREFERENCES, 516, 456, "MAIN VOLUME"},
    {FRONT_END_PREFERENCES, 516, 506, "MUSIC VOLUME"},
    {FRONT_END_PREFERENCES, 516, 556, "BACKGROUND VOLUME"},
    {FRONT_END_PREFERENCES, 516, 606, "UNIT SOUNDS"},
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
