/*
 * Brings up the systems the game screens run on and takes them down again. InitGameSystems builds
 * the panel table, event queue, map grid, plane and pilot tables, fonts, text windows, shared art,
 * scroll lists, button table and animation layer in one fixed order, because later steps use what
 * earlier ones made. Constant tables drive the fonts and the shared art, so a new font or sheet is
 * a new row, not new code. The art table also serves lookups after startup: CreateArtButton uses
 * it to size a labelled box when a picture is missing. InitFonts rebuilds only the fonts at run
 * time, and ReleaseGameSystems undoes the setup, checking that shared pointers still refer to this
 * module's objects before clearing them.
 */
#include "shell/game_systems.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "engine/button.h"
#include "engine/display.h"
#include "engine/engine_startup.h"
#include "engine/fatal_error.h"
#include "engine/image_store.h"
#include "engine/image_turn.h"
#include "engine/input_poll.h"
#include "engine/map_grid.h"
#include "engine/memory_pool.h"
#include "engine/scroll_list.h"
#include "engine/surface.h"
#include "engine/text_window.h"
#include "engine/ui_window.h"
#include "engine/worker.h"
#include "screens/airnaval/task_force_list.h"
#include "screens/airnaval/task_force_detail.h"
#include "screens/hover_hints.h"
#include "screens/map_navigation.h"
#include "screens/map_view.h"
#include "screens/screen_layout.h"
#include "shell/command_line.h"
#include "shell/email_passwords.h"
#include "shell/front_end.h"
#include "shell/hot_keys.h"
#include "shell/loading_progress.h"
#include "shell/orders_phase.h"
#include "shell/screen_art.h"
#include "shell/screen_notices.h"
#include "shell/screen_panels.h"
#include "shell/sound_effects.h"
#include "world/pilot_plane.h"
#include "world/player_notices.h"
#include "world/preferences.h"
#include "world/save_registry.h"
#include "world/selection.h"
#include "shell/strategic_map_screen.h"
#include "world/strategic_map.h"

PanelTable gGamePanels;
ButtonTable gGameButtons;
// Indexed directly by panel id. Ids start at 1, hence the extra element.
int32_t gPanelHandles[GAME_PANEL_COUNT + 1];
// Null until InitGameSystems runs, and still null afterwards if the allocation failed, so users
// have to test it.
AnimLayer* gAnimLayer;
UiWindow* gComSumList;

namespace {
constexpr int32_t PANEL_TABLE_SIZE = 40;
constexpr int32_t GAME_EVENT_QUEUE_SIZE = 1000;
constexpr int32_t BUTTON_TABLE_SIZE = 15000;
constexpr int32_t LIGHT = 200;
constexpr int32_t BOLD = 700;
constexpr int32_t LIST_LEVEL = 110;
// Lies outside the 24-bit colour range 0 to 0xFFFFFF, so it cannot be mistaken for a real key
// colour.
constexpr int32_t NO_KEY = -1;
// Red and blue are equal here, so the value reads the same in RGB and BGR order.
constexpr int32_t KEY_MAGENTA = 0xFF00FF;
constexpr int32_t TEXT_WINDOW_FILL = 0xA00000;
constexpr int32_t TEXT_WINDOW_TEXT = 2048;
constexpr int32_t HINT_WINDOW_LINES = 50;

// The enum shares its name with the function below. Inside Place::FullScreen the compiler looks
// only for a type or namespace, but a plain parameter type finds the function first, so those
// places must spell out "enum Place".
enum class Place { FullScreen, ScreenWindow, RightHalf };

void Place(int32_t id, enum Place place) {
  switch (place) {
    case Place::FullScreen:
      SetPanelPosition(id, 0, 0);
      SetPanelSize(id, gScreenWidth, gScreenHeight);
      break;
    case Place::ScreenWindow:
      // The window keeps its size and moves by half of the extra layout space. With an extra width
      // of 224 and an extra height of 168 it starts at x = 112 + 44 = 156 and y = 84 + 100 = 184.
      SetPanelPosition(id, gLayoutExtraWidth / 2 + 44, gLayoutExtraHeight / 2 + 100);
      SetPanelSize(id, 712, 348);
      break;
    case Place::RightHalf:
      SetPanelPosition(id, gScreenWidth / 2, 0);
      SetPanelSize(id, gScreenWidth / 2, gScreenHeight);
      break;
  }
}

// Adds one panel, files its handle under its id and places it. The placing calls find the panel by
// id, so AddPanel has to run first.
void Register(int32_t id, PanelDrawRoutine draw, PanelMouseRoutine hover, PanelMouseRoutine second, int32_t level,
              enum Place place) {
  gPanelHandles[id] = AddPanel(id, draw, hover, second, level);
  Place(id, place);
}

// Registers a panel in the common screen window. Both mouse routines flush the input, so input
// waiting over such a panel is dropped.
void RegisterListPanel(int32_t id, PanelDrawRoutine draw) {
  Register(id, draw, FlushInputHover, FlushInputHover, LIST_LEVEL, Place::ScreenWindow);
}

// Records each panel's routines, level and place. It may run before the button table exists,
// because no button is made here.
void RegisterPanels() {
  Register(1, nullptr, HoverMainMap, nullptr, 0, Place::FullScreen);
  // The map lies under every screen; the orders map's command buttons and the
  // full-screen screens build their buttons on it, so it must be shown for them to be
  // drawn, clicked and found by their hot keys.
  SetPanelState(1, 50);
  SelectPanel(1);
  // The panel's draw routine binds the map's hot keys, so the keys are set up through the ordinary
  // drawing of panels. The panel covers the full screen, and the pass-through flag is there to
  // keep it from blocking the panels under it.
  Register(2, BindMapHotKeys, nullptr, nullptr, 1500, Place::FullScreen);
  SetPanelFlags(2, PANEL_PASS_THROUGH);
  ShowPanel(2);
  Register(3, nullptr, nullptr, nullptr, 100, Place::FullScreen);
  // The hint line lies over every screen but is never hit: clicks go to what is under it.
  Register(4, DrawHintLine, nullptr, nullptr, 0, Place::FullScreen);
  SetPanelState(4, 1000);
  SetPanelFlags(4, PANEL_NO_HIT);
  RegisterListPanel(6, DrawMessagePanel);
  RegisterListPanel(11, DrawAirGroupDetailScreen);
  RegisterListPanel(12, DrawAirUnitListScreen);
  // Panels 12 and 13 share one draw routine; a change to it shows in both.
  RegisterListPanel(13, DrawAirUnitListScreen);
  RegisterListPanel(14, DrawAirMissionListScreen);
  RegisterListPanel(7, DrawBaseDetailScreen);
  RegisterListPanel(8, DrawBaseListScreen);
  RegisterListPanel(9, DrawGroundUnitDetailScreen);
  RegisterListPanel(10, DrawGroundUnitListScreen);
  RegisterListPanel(15, DrawTaskForceDetailScreen);
  RegisterListPanel(16, DrawTaskForceListScreen);
  RegisterListPanel(17, DrawActiveShipsScreen);
  RegisterListPanel(18, DrawPortShipsScreen);
  RegisterListPanel(19, DrawShipDetailScreen);
  Register(20, DrawNavalAirCombatScreen, nullptr, nullptr, LIST_LEVEL, Place::RightHalf);
  RegisterListPanel(21, DrawCombatTextPanel);
  RegisterListPanel(22, DrawNavalAirResultScreen);
  Register(23, DrawSurfaceCombatScreen, nullptr, nullptr, LIST_LEVEL, Place::FullScreen);
  Register(24, DrawAirCombatSummaryScreen, NoHover, NoHover, 120, Place::FullScreen);
  Register(25, DrawGroundCombatResultScreen, nullptr, nullptr, LIST_LEVEL, Place::RightHalf);
  RegisterListPanel(26, DrawIndustryScreen);
  Register(27, DrawStrategicMapScreen, nullptr, FlushStrategicMapInput, 120, Place::FullScreen);
  // The strategic map has work to do on opening and closing, so it gets callbacks on top of its
  // draw routine.
  SetPanelCallbacks(27, OpenStrategicMapScreen, CloseStrategicMapScreen, 0, 0, 0);
  // The front end makes its own panel; only the handle is filed here with the others.
  gPanelHandles[FRONT_END_PANEL] = CreateFrontEndPanel();
}

// The four fonts in the order they are built: size step from gFontSize, weight, and
// the text of a failed build.
struct GameFont {
  BitmapFont* font;
  // Added to gFontSize: with a base size of 14 the four fonts are built at 14, 14, 15 and 13.
  int32_t sizeStep;
  int32_t weight;
  const char* failure;
};
const GameFont GAME_FONTS[] = {{&gFont1, 0, LIGHT, "Couldn't init font1"},
                               {&gFont2, 0, BOLD, "Couldn't init font2"},
                               {&gFont3, 1, BOLD, "Couldn't init font3"},
                               {&gFontS, -1, LIGHT, "Couldn't init fontS"}};

// Builds the four fonts; the text of the failing font, or null.
const char* BuildFonts(bool startUp) {
  // The hold lasts until the function returns, on the failure path too. At startup InitGameSystems
  // already has a hold of its own, so the two are nested.
  WorkerHold hold;
  for (const GameFont& f : GAME_FONTS) {
    const bool first = f.font == &gFont1;
    // A failure stops the loop, leaving the fonts before it built and those after it untouched.
    // Only the first font at startup has a message of its own; otherwise the text comes from the
    // table row.
    if (!BuildBitmapFont(f.font, gFontName, gFontSize + f.sizeStep, f.weight, 0))
      return startUp && first ? "Couldn't init font" : f.failure;
    if (!first) continue;
    // Makes the first font current as soon as it exists, before the remaining ones are built.
    SetCurrentFont(&gFont1);
    if (startUp) AdvanceProgressBar(10, true);
  }
  if (startUp) AdvanceProgressBar(10, true);
  return nullptr;
}

// True while every font holds its glyphs as built for the display as it is now.
bool FontsStand() {
  for (const GameFont& f : GAME_FONTS)
    if (!IsBitmapFontBuilt(f.font, gFontName, gFontSize + f.sizeStep, f.weight)) return false;
  return true;
}

// Opens text windows 1 to 4. Any failure is fatal.
void OpenTextWindows() {
  if (!CreateTextWindowTable(TEXT_WINDOW_TABLE_SIZE)) FatalError("Can't initialize pop-up windows\n");
  static constexpr const char* FAILURES[4] = {
      "Can't initialize pop-up window 0\n", "Can't initialize pop-up window 1 (msg)\n",
      "Can't initialize pop-up window 2 (imsg)\n", "Can't initialize pop-up window 3 (INPUT)\n"};
  static constexpr int32_t WIDTHS[4] = {500, 500, 600, 600};
  static constexpr int32_t MIN_WIDTHS[4] = {200, 200, 200, 320};
  // Window numbers start at 1 but the arrays at 0, so window 1 uses element 0 and its failure text
  // speaks of window 0.
  for (int32_t n = 1; n <= 4; ++n) {
    if (!OpenTextWindowForObject(n, nullptr)) FatalError(FAILURES[n - 1]);
    SetTextWindowLayout(n, nullptr, &gFont1, TEXT_WINDOW_FILL, WIDTHS[n - 1], TEXT_WINDOW_TEXT);
    SetTextWindowMinSize(n, MIN_WIDTHS[n - 1], 0);
  }
  // Only window 1 gets a line count set here.
  SetTextWindowLineCount(1, HINT_WINDOW_LINES);
}

// The interface art every screen shares. The knob and small-arrow files carry a
// trailing blank in their names.
constexpr ArtRow SHARED_ART[] = {
    {"button1.bmp", 200000, 14, 14, false},
    {"button2.bmp", 203000, 18, 18, false},
    {"button3a.bmp", 261000, 36, 18, false},
    {"button3j.bmp", 260000, 36, 18, false},
    {"button5.bmp", 262000, 18, 18, false},
    {"Button7J.bmp", 10000, 36, 18, false},
    {"Button7A.bmp", 10100, 36, 18, false},
    {"Button8J.bmp", 13000, 36, 18, false},
    {"Button8A.bmp", 14000, 36, 18, false},
    {"Button3J.bmp", 265000, 36, 18, true},
    {"Button3A.bmp", 265250, 36, 18, true},
    {"Button4J.bmp", 264500, 36, 18, true},
    {"Button4A.bmp", 264750, 36, 18, true},
    {"Button6J.bmp", 266500, 36, 18, true},
    {"Button6A.bmp", 266250, 36, 18, true},
    {nullptr, 0, 0, 0, false},  // progress step
    {"main_button.bmp", 232230, 73, 88, true},
    {"MainMenu1024_RealismBT.bmp", 338000, 213, 57, true},
    {"MainMenu1024_OptionsBT.bmp", 339000, 213, 57, true},
    {"MainMenu1024_PreferencesBT.bmp", 340000, 213, 57, true},
    {"MainMenu1024_ScenSelectionBT.bmp", 341000, 213, 57, true},
    {"MainMenu1024_SaveGameBT.bmp", 342000, 213, 57, true},
    {"MainMenu1024_Knob.bmp ", 343000, 211, 216, true},
    {"MainMenu1024_Knob_HH.bmp ", 344000, 181, 30, true},
    {"MainMenu1024_Knob_PBEM.bmp ", 345000, 181, 30, true},
    {"MainMenu1024_Knob_JCOMP.bmp ", 346000, 255, 30, true},
    {"MainMenu1024_Knob_ACOMP.bmp ", 347000, 217, 30, true},
    {"MainMenu1024_Knob_BCOMP.bmp ", 348000, 197, 30, true},
    {"rightarrows.bmp", 232190, 14, 14, false},
    {"leftarrows.bmp", 232200, 14, 14, false},
    {"arrows_right.bmp", 232210, 31, 19, false},
    {"arrows_left.bmp", 232220, 31, 19, false},
    {"smallerArrow.bmp", 349000, 55, 42, false},
    {"largerArrow.bmp", 350000, 55, 42, false},
    {nullptr, 0, 0, 0, false},  // progress step
    {"ReaOpt_AldSubBT.bmp", 351500, 117, 100, true},
    {"ReaOpt_JapSubBT.bmp", 351000, 117, 100, true},
    {"ReaOpt_FogWarBT.bmp", 352000, 117, 100, true},
    {"ReaOpt_AdWeatherBT.bmp", 353000, 117, 100, true},
    {"ReaOpt_ADamCrtlBT.bmp", 354000, 117, 100, true},
    {"ReaOpt_HistFtBT.bmp", 355000, 117, 100, true},
    {"ReaOpt_ValuesBT.bmp", 357000, 187, 88, true},
    {"ReaOpt_PLDefUpgBT.bmp", 383000, 117, 73, true},
    {"PrefMen_MapStBT.bmp", 358000, 69, 96, true},
    {"PrefMen_HexStBT.bmp", 359000, 115, 96, true},
    {"PrefMen_CombAnimBT.bmp", 360000, 115, 96, true},
    {"PrefMen_CombSumBT.bmp", 361000, 115, 96, true},
    {"PrefMen_CloudsBT.bmp", 362000, 115, 96, true},
    {"LargerArrow_sm.bmp ", 363000, 27, 21, true},
    {"SmallerArrow_sm.bmp ", 364000, 27, 21, true},
    {"GamOpt_CombRepBT.bmp", 365000, 123, 100, true},
    {"GamOpt_AutoSubBT.bmp", 366000, 123, 100, true},
    {"GamOpt_TfRadBT.bmp", 367000, 123, 100, true},
    {"GamOpt_AirRadBT.bmp", 368000, 123, 100, true},
    {"GamOpt_FacilBT.bmp", 369000, 123, 100, true},
    {"GamOpt_AccReplaceBT.bmp", 369300, 123, 74, true},
    {"GamOpt_AutUpgradeBT.bmp", 369600, 123, 100, true},
    {"GamOpt_TurnCycVAL.bmp", 370000, 187, 87, true},
    {"GamOpt_AiVAL.bmp", 371000, 187, 87, true},
    {"ScenarioMenu_SlctBT.bmp", 372000, 214, 68, true},
    {"SavedMenu_SlctBT.bmp", 373000, 214, 68, true},
    {"ScenarioHistoricalMenu_ScenBriefBT.bmp", 374000, 214, 68, true},
    {"ScenarioDetailsMenu_ScenMenuBT.bmp", 375000, 214, 68, true},
    {"ScenarioDetailsMenu_SlctBriefBT.bmp", 376000, 214, 68, true},
    {"ScenarioDetailsMenu_StartGameBT.bmp", 377000, 214, 68, true},
    {"style_us.bmp", 10210, 31, 19, false},
    {"style_jap.bmp", 10220, 31, 19, false},
    {"style_usico.bmp", 10230, 31, 19, false},
    {"style_japico.bmp", 10330, 31, 19, false},
    {"j_planeside.bmp", 240000, 150, 60, true},
    {"a_planeside.bmp", 245000, 150, 60, true},
    {"groundunits.bmp", 267000, 150, 60, true},
};

// Loads the shared sheets in table order. A row without a file name loads nothing and moves the
// progress bar instead, so the place of those rows sets when the bar advances.
void LoadSharedArt() {
  for (const ArtRow& row : SHARED_ART) {
    if (!row.file) {
      AdvanceProgressBar(10, true);
      continue;
    }
    // The keyed flag picks magenta as the see-through colour; without it the sheet is loaded with
    // no key.
    LoadScaledImages(row.file, row.id, row.width, row.height, row.keyed ? KEY_MAGENTA : NO_KEY);
  }
}

// One pass of the top-view aircraft sprites: both turns of every frame of a set.
void BuildTopViewSprites(const char* file, const char* alphaFile, int32_t setId, int32_t alphaId,
                         int32_t quarterBase, int32_t threeQuarterBase) {
  // The colour sheet's frame count governs all the loops below. The bases passed in lie 200 apart,
  // so a set of more than 200 frames would run into the ids of the next one.
  const int32_t frames = LoadScaledImages(file, setId, 60, 75, NO_KEY);
  LoadScaledImages(alphaFile, alphaId, 60, 75, NO_KEY);
  for (int32_t n = 0; n < frames; ++n) {
    const int32_t index = FindImage(setId + n);
    // A frame that is not in the store is skipped, which leaves a gap in the turned ids rather
    // than shifting later frames down.
    if (index < 1) continue;
    const int32_t alphaIndex = FindImage(alphaId + n);
    // The alpha picture is optional for each frame; a missing one is passed as null.
    const ImageEntry* alpha = alphaIndex > 0 ? &gImage[alphaIndex] : nullptr;
    // Each frame keeps its number in both turned sets: for the first sheet, frame 3 is image 11403
    // with alpha 11603 and yields 11003 and 11203.
    MakeTurnedImage(quarterBase + n, gImage[index], alpha, true);
    MakeTurnedImage(threeQuarterBase + n, gImage[index], alpha, false);
  }
  AdvanceProgressBar(5, true);
  // The upright frames serve only as sources, so they are freed once every turn has been made.
  // Freeing them earlier would take away the pixels the loop above reads.
  for (int32_t n = 0; n < frames; ++n) {
    FreeImage(setId + n, false);
    FreeImage(alphaId + n, false);
  }
  AdvanceProgressBar(5, true);
}

// Tries 500 numbered files and skips those that do not load, so the numbering may have gaps. The
// pattern must take exactly one integer.
void LoadShipArt(const char* pattern, int32_t firstId, int32_t key, bool applyKey) {
  for (int32_t n = 0; n < 500; ++n) {
    char file[64];
    // The number is padded to four digits: n = 7 gives anshil0007.bmp, stored as image 296007.
    // Image id and file number thus stay in step.
    std::snprintf(file, sizeof file, pattern, n);
    const int32_t index = LoadImageFile(file, firstId + n, key);
    if (index <= 0) continue;
    gImage[index].hotX = gImage[index].hotY = 0;
    // The colour key is handled in one of two ways: either the loader gets the key and this is
    // skipped, or the loader gets none and the key is applied here afterwards.
    if (applyKey) ApplyColourKey(&gImage[index]);
  }
  AdvanceProgressBar(5, true);
}

void LoadTargetSights(const char* file, int32_t setId) {
  const int32_t frames = LoadScaledImages(file, setId, 60, 56, NO_KEY);
  for (int32_t n = 0; n < frames; ++n) {
    const int32_t index = FindImage(setId + n);
    if (index < 1) continue;
    // Puts the hot spot in the middle, so a sight is positioned by its centre. The image's own
    // size is used, not the sheet's cell size; a frame held at 60 by 56 gets 30, 28.
    gImage[index].hotX = gImage[index].width / 2;
    gImage[index].hotY = gImage[index].height / 2;
  }
}

// For the two earliest startup failures, the panel table and the event queue. Later steps call
// FatalError directly.
void Fatal(const char* text) {
  ShowGdiScreen(0);
  FatalError(text);
}
}  // namespace

int32_t FlushInputHover(int32_t, int32_t, int32_t, int32_t) {
  FlushInput();
  return 0;
}

// Unlike FlushInputHover, this leaves waiting input alone.
int32_t NoHover(int32_t, int32_t, int32_t, int32_t) { return 0; }

// Matches only a sheet's first image id, and returns null for any other frame. The progress rows
// have id 0, so the file test keeps a search for 0 from returning one.
const ArtRow* FindSharedArt(int32_t id) {
  for (const ArtRow& row : SHARED_ART)
    if (row.file && row.id == id) return &row;
  return nullptr;
}

// Finds the sheet an image belongs to by taking the highest first id that is not above the image
// id. Image 369304 lies within reach of both 369000 and 369300, and the latter wins. The table is
// not sorted by id, so every row has to be looked at. Null means no sheet starts within reach.
const ArtRow* FindSharedArtHolding(int32_t imageId) {
  // The widest sheet holds a few hundred frames.
  constexpr int32_t SHEET_REACH = 500;
  const ArtRow* best = nullptr;
  for (const ArtRow& row : SHARED_ART)
    if (row.file && row.id <= imageId && imageId - row.id < SHEET_REACH && (!best || row.id > best->id)) best = &row;
  return best;
}

// The count includes the progress rows, so a caller walking the table must skip rows whose file is
// null.
const ArtRow* SharedArtRows(int32_t* count) {
  *count = static_cast<int32_t>(std::size(SHARED_ART));
  return SHARED_ART;
}

// Makes a button from its picture or, when the picture is not in the store, a labelled box with
// the same id, place, hot key and callback.
int32_t CreateArtButton(int32_t id, int32_t x, int32_t y, int32_t image, int32_t hotkey, const char* label,
                        ButtonCallback callback) {
  if (FindImage(image) >= 0) {
    if (callback) return CreateCallbackHotkeyButton(id, x, y, image, callback, hotkey);
    return CreateHotkeyImageButton(id, x, y, image, hotkey);
  }
  // The id may be a later frame of a sheet, so the search is by range: 351504 leads to the row at
  // 351500 and a box of 117 by 100. Without a row the size is passed as 0 by 0.
  const ArtRow* art = FindSharedArtHolding(image);
  // Without a row the image id stands in for the file name. That string is a temporary which ends
  // with this statement, so its pointer must not be kept.
  NoteMissingArt(art ? art->file : std::to_string(image).c_str());
  AddLabelledBox(id, x, y, art ? art->width : 0, art ? art->height : 0, label, hotkey, callback);
  return id;
}

// Rebuilds the fonts when they no longer match the display or the font settings. States other than
// 1 are ignored.
void InitFonts(int32_t state) {
  if (state != 1) return;
  // Surfaces are never lost: after a plain return of the focus the fonts still stand,
  // and neither a build nor a redraw is wanted (a redraw while the splash waits would
  // start the splash again).
  if (FontsStand()) return;
  // All four are released even if only one fails the test, since BuildFonts makes the whole set
  // again.
  for (const GameFont& f : GAME_FONTS) ReleaseFontSurfaces(f.font);
  if (const char* failure = BuildFonts(false)) FatalError(failure);
  RedrawPanels(1, false);
  gRedrawScreen = 1;
}

// Runs once the loading screen is up, as its steps move the progress bar. Nearly every failure
// here is fatal; a missing picture or animation layer is not.
void InitGameSystems() {
  // Comes before the other steps so that notices raised during startup already have a receiver.
  InstallPlayerNotices(&GetScreenNotices());
  // Thousands of images are made below; the worker stays out of the tick for all of
  // them at once, not image by image. Nothing animates on the loading screen.
  WorkerHold hold;
  if (!CreatePanelTable(PANEL_TABLE_SIZE, &gGamePanels)) Fatal("Can't init eng win system");
  if (!InitSortedQueue(&gGameEventQueue, GAME_EVENT_QUEUE_SIZE)) Fatal("Error: Can't init game event !!!");
  // The panels' buttons need the table, which is made further down; panels only record
  // their routines here.
  RegisterPanels();
  if (!InitMapGrid(gMapGrid, nullptr, 150, 150, 42, 38, GRID_HEX_ROWS)) FatalError("Error: can't init hex system");
  gMapGrid.originX = 21;
  gMapGrid.originY = 32;
  if (!AllocatePlaneTable()) FatalError("Unable to allocate gPlane\n");
  if (!AllocatePilotTable()) FatalError("Unable to allocate gPilot\n");
  // Follows the two allocations because the plane and pilot tables live on the heap and have no
  // address before them.
  AttachHeapSaveBlocks();
  AttachEmailPasswordBlock();
  AdvanceProgressBar(10, true);
  if (const char* failure = BuildFonts(true)) FatalError(failure);
  OpenTextWindows();
  LoadSharedArt();
  BuildTopViewSprites("aptop.bmp", "aptop_alpha.bmp", 11400, 11600, 11000, 11200);
  BuildTopViewSprites("jptop.bmp", "jptop_alpha.bmp", 12400, 12600, 12200, 12000);
  LoadShipArt("alliedship_transp\\anshil%4.4d.bmp", 296000, NO_KEY, true);
  LoadShipArt("japshipshills_transp\\jnshil%4.4d.bmp", 297000, NO_KEY, true);
  LoadShipArt("alliedship_back\\anside%4.4d.bmp", 325000, 0x663699, false);
  LoadShipArt("japship_back\\jnside%4.4d.bmp", 326000, 0x663699, false);
  // Set before the hook is installed and the loop is started, so that both find the right sound
  // id.
  gBackgroundLoopId = 1016;
  SetWindowEventHook(PlayBackgroundLoop);
  PlayBackgroundLoopOnce();
  NoOpHook(-1);
  // Defaults come first; in the reverse order they would overwrite the preferences just read.
  SetDefaultPreferences();
  ReadPreferences();
  if (!GetPreferencesFault().empty()) ShowMessageBoxUntilClosed("%s", GetPreferencesFault());
  static constexpr const char* LIST_FAILURES[GAME_SCROLL_LISTS] = {
      "Error: can't init scroll bar%5@", "Error: can't init scroll bar1%6@", "Error: can't init scroll bar2%7@",
      "Error: can't init scroll bar3", "Error: can't init scroll bar4"};
  for (int32_t list = 0; list < GAME_SCROLL_LISTS; ++list)
    if (!SetScrollListRows(list, SCROLL_LIST_ROWS)) FatalError(LIST_FAILURES[list]);
  // The combat events log stays open when the screens close their lists.
  SetScrollListKeep(3, 1);
  SetScrollListMaxLines(3, 200);
  // Without the button art the lists get no scroll bar images at all. With it, a single missing
  // frame is passed as null and the others are still used.
  if (FindImage(BUTTON_ART_SET) > 0) {
    const ImageEntry* bar[6];
    for (int32_t k = 0; k < 6; ++k) {
      const int32_t index = FindImage(BUTTON_ART_SET + SCROLL_BAR_FRAMES[k]);
      bar[k] = index > 0 ? &gImage[index] : nullptr;
    }
    for (int32_t list = 0; list < GAME_SCROLL_LISTS; ++list)
      SetScrollBarImages(list, bar[0], bar[1], bar[2], bar[3], bar[4], bar[5]);
  }
  gScreenChangeHook = ResetHover;
  if (!CreateButtonTable(&gGameButtons, BUTTON_TABLE_SIZE)) FatalError("Error: Can't initialize menu system%8@");
  SetTextEntryDialogIds(102, 1001, 1000);
  // The nothrow form returns null instead of throwing, so startup goes on without the layer when
  // memory runs out.
  gAnimLayer = new (std::nothrow) AnimLayer{};
  if (gAnimLayer) InitAnimLayer(gAnimLayer, ANIM_LAYER_ITEMS);
  for (int32_t animation = 2; animation <= 4; ++animation) LoadExplosionFrames(animation);
  AdvanceProgressBar(5, true);
  LoadTargetSights("jtargetsights.bmp", 288000);
  LoadTargetSights("atargetsights.bmp", 289000);
  AdvanceProgressBar(10, true);
}

// Takes down what InitGameSystems set up. The player notices are removed last, so they stay
// installed while the other parts are released.
void ReleaseGameSystems() {
  for (const GameFont& f : GAME_FONTS) ReleaseFontSurfaces(f.font);
  ReleaseScrollLists();
  // Cleared only if it still holds this module's routine; a hook installed by other code since
  // then is left in place.
  if (gScreenChangeHook == ResetHover) gScreenChangeHook = nullptr;
  // The tables are freed only while they are the current ones, which also keeps this from freeing
  // a table that was never made or has been replaced.
  if (gButtons == &gGameButtons) FreeButtonTable(&gGameButtons);
  if (gPanels == &gGamePanels) FreePanelTable(&gGamePanels);
  ReleaseMapGrid(gMapGrid);
  ReleaseMapViewPicture();
  gGameEventQueue = SortedQueue{};
  gPlane = nullptr;
  gPilot = nullptr;
  // Runs again now that both pointers are null, just as it ran after they were allocated, so that
  // the save blocks follow the pointers.
  AttachHeapSaveBlocks();
  InstallPlayerNotices(nullptr);
}
