/*
 * Runs the options screen opened during a game and binds the hot keys of the map display. The ROWS
 * table drives the screen: drawing, finding the clicked row and stepping its value all read it.
 * RealismOptionsScreen loops over draw, poll and step, changes gPreferences in memory and writes
 * the file once on leaving. The hot keys that change a preference write it at once. In an e-mail
 * game the shared options come from the campaign record, so their rows are locked and
 * WritePlayerPreferences puts the player's own options back for the time of the write.
 */
#include "shell/in_game_options.h"

#include <cstdio>
#include <cstring>

#include "engine/button.h"
#include "engine/display.h"
#include "engine/font.h"
#include "engine/input_poll.h"
#include "engine/panel.h"
#include "engine/surface.h"
#include "engine/engine_startup.h"
#include "engine/track_player.h"
#include "screens/hover_hints.h"
#include "screens/map_art.h"
#include "screens/map_units.h"
#include "screens/map_view.h"
#include "screens/screen_layout.h"
#include "shell/front_end.h"
#include "shell/event_messages.h"
#include "shell/hot_keys.h"
#include "shell/option_pages.h"
#include "shell/sound_effects.h"
#include "shell/start_menu.h"
#include "shell/strategic_map_screen.h"
#include "shell/user_interface_tick.h"
#include "turn/turn_loop.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/map_icon_index.h"
#include "world/player_notices.h"
#include "world/preferences.h"
#include "world/selection.h"

uint8_t gCombatAnimationRunning;

namespace {

constexpr int32_t MINUS_BUTTON_ART = 200065;
constexpr int32_t PLUS_BUTTON_ART = 200070;
constexpr int32_t DONE_BUTTON_ART = 200005;
// Text colour of a row that an e-mail game locks; TEXT_SLOT is the colour of all other text on
// this screen.
constexpr int32_t GREYED_SLOT = 6;
constexpr int32_t TEXT_SLOT = 4;
constexpr int32_t LEFT_COLUMN = 80;
constexpr int32_t RIGHT_COLUMN = 440;
constexpr int32_t HOT_KEY_ART = 99999;
constexpr int32_t FULL_SCREEN_MAP_LAYOUT = 3;
constexpr int32_t KEY_STRATEGIC_MAP = 1;
constexpr int32_t KEY_MAP_INSET = 10;
constexpr int32_t KEY_SPACE = 32;
constexpr int32_t MUSIC_TRACK = 0;
// Level for volume 20, the lowest step that still plays; the higher steps go through MusicLevel.
constexpr int32_t QUIET_MUSIC_LEVEL = -5000;

// How a row's value steps and prints.
enum class Kind { Switch, AiLevel, TurnCycle, ScrollDelay, Delay, Volume, HexsideDetails, CombatSummaries };

// One option on the screen: where it stands, how it prints and steps, and the two click codes of
// its buttons. The y is that of the basic layout, before the centring offset is added.
struct OptionRow {
  int32_t y;
  bool right;
  bool shared;  // one of the options both players of an e-mail game share
  const char* text;
  Kind kind;
  // Null for the combat delays, whose value RowValue finds from minusCode.
  int32_t Preferences::*slot;
  int32_t minusCode;
  int32_t plusCode;
  const char* minusHint;
  // Null when both buttons share minusHint.
  const char* plusHint;
};

constexpr const char* DELAY_DOWN = "Left click -0.5 sec, right click -0.1 sec";
constexpr const char* DELAY_UP = "Left click +0.5 sec, right click +0.1 sec";

using P = Preferences;
// Each code may stand in one row only, since RowOfCode stops at the first match, and must stay
// clear of the codes in HandleHiddenCode, which is asked second and would no longer see them. The
// rows without a slot need the codes 53 to 66 in pairs, as RowValue computes their index from
// them.
const OptionRow ROWS[] = {
    {90, false, true, "Japanese Submarine Doctrine: %s", Kind::Switch, &P::japaneseSubDoctrine, 1, 2,
     "Change Japanese Submarine Doctrine Option.", nullptr},
    {90, true, true, "Allied Sub Doctrine: %s", Kind::Switch, &P::alliedSubDoctrine, 77, 78,
     "Change Allied Sub Dcotrine Option.", nullptr},
    {108, false, true, "Fog of War: %s", Kind::Switch, &P::fogOfWar, 3, 4, "Change Fog of War Option.", nullptr},
    {108, true, true, "Automatic First Turn: %s", Kind::Switch, &P::autoFirstTurn, 67, 68,
     "Automatic first turn for both players On/Off.", nullptr},
    {126, false, true, "Advanced Weather Effects: %s", Kind::Switch, &P::advancedWeather, 5, 6,
     "Change Advanced Weather Effects Option.", nullptr},
    {126, true, true, "Player Defined Upgrades: %s", Kind::Switch, &P::playerDefinedUpgrades, 79, 80,
     "Player may choose aircraft upgrade path On/Off", nullptr},
    {198, false, true, "Automatic Submarine Operations: %s", Kind::Switch, &P::autoSubmarineOps, 19, 20,
     "Change Automatic Submarine Operations Option.", nullptr},
    {198, true, false, "Task Force Move Radius: %s", Kind::Switch, &P::taskForceMoveRadius, 23, 24,
     "Change Task Force Move Radius Option.", nullptr},
    {216, false, true, "AI Difficulty Level: %s", Kind::AiLevel, &P::aiLevel, 11, 12, "Change AI Difficulty.", nullptr},
    {216, true, false, "Air Group Move Radius: %s", Kind::Switch, &P::airGroupMoveRadius, 31, 32,
     "Change Air Group Move Radius Option.", nullptr},
    {234, false, true, "Turn Cycle: %d day", Kind::TurnCycle, &P::turnCycle, 25, 26, "Change Turn Cycle Option.",
     nullptr},
    {234, true, false, "Combat Report: %s", Kind::Switch, &P::combatReport, 13, 14, "Change Combat Report Option.",
     nullptr},
    {360, false, false, "Map Scroll Delay: %d", Kind::ScrollDelay, &P::mapScrollDelay, 33, 34,
     "Change the Map Scroll Delay.", nullptr},
    {360, true, false, "Hexside Details: %s", Kind::HexsideDetails, &P::hexsideDetails, 37, 38,
     "Change Hexside Details.", nullptr},
    {378, false, false, "Message Delay: %s sec", Kind::Delay, &P::messageDelay, 35, 36, DELAY_DOWN, DELAY_UP},
    {378, true, false, "Main Volume: %d", Kind::Volume, &P::mainVolume, 39, 40, "Change Main Volume.", nullptr},
    {396, false, false, "Air to Air Delay: %s sec", Kind::Delay, nullptr, 53, 54, DELAY_DOWN, DELAY_UP},
    {396, true, false, "Music Volume: %d", Kind::Volume, &P::musicVolume, 41, 42, "Change Music Volume.", nullptr},
    {414, false, false, "Air to Ground Delay: %s sec", Kind::Delay, nullptr, 55, 56,
     "Left click -0.5 sec, right click -0.1 sec1", "Left click +0.5 sec, right click +0.1 sec1"},
    {414, true, false, "Background Sounds Volume: %d", Kind::Volume, &P::backgroundVolume, 43, 44,
     "Change Background Sounds Volume.", nullptr},
    {432, false, false, "Air to Naval Delay: %s sec", Kind::Delay, nullptr, 57, 58, DELAY_DOWN, DELAY_UP},
    {432, true, false, "Unit Sound Volume: %d", Kind::Volume, &P::unitSoundVolume, 49, 50,
     "Change Unit Sound Volume.", nullptr},
    {450, false, false, "Naval vs Naval Delay: %s sec", Kind::Delay, nullptr, 59, 60, DELAY_DOWN, DELAY_UP},
    {450, true, false, "Combat Animation: %s", Kind::Switch, &P::combatAnimation, 47, 48,
     "Turn Combat Animations On/Off.", nullptr},
    {468, false, false, "Sub vs Naval Delay: %s sec", Kind::Delay, nullptr, 61, 62, DELAY_DOWN, DELAY_UP},
    {468, true, false, "Show Combat Summaries: %s", Kind::CombatSummaries, &P::hideCombatSummaries, 73, 74,
     "Hide Combat Summary On/Off.", nullptr},
    {486, false, false, "Troop vs Troop Delay: %s sec", Kind::Delay, nullptr, 63, 64, DELAY_DOWN, DELAY_UP},
    {486, true, false, "Show clouds: %s", Kind::Switch, &P::showClouds, 75, 76, "Show Clouds On/Off.", nullptr},
    {504, false, false, "Bombardment Delay: %s sec", Kind::Delay, nullptr, 65, 66, DELAY_DOWN, DELAY_UP},
};

// The combat delays' rows carry no member: their slot is the delay's index, by code.
int32_t& RowValue(const OptionRow& row) {
  if (row.slot != nullptr) return gPreferences.*row.slot;
  // Each delay owns two codes from 53 on: 53 gives index 0, 57 gives (57 - 53) / 2 = 2, and 65
  // gives 6.
  return gPreferences.combatDelays[(row.minusCode - 53) / 2];
}

const char* OnOff(int32_t value) { return value == 1 ? "ON" : "OFF"; }

// Any value other than 1 counts as off and becomes 1, so a stray number is back to 0 or 1 after
// one click.
void Toggle(int32_t& value) { value = value == 1 ? 0 : 1; }

// A step past one end lands on the other end, however far it went: in 0 to 450, both 500 and 460
// give 0, and -50 gives 450.
int32_t Wrap(int32_t value, int32_t low, int32_t high) {
  if (value < low) return high;
  if (value > high) return low;
  return value;
}

bool IsEmailGame() { return gCampaignState.emailGame != 0; }

// An e-mail game holds the shared options in the record; the player's file keeps the
// player's own.
void WritePlayerPreferences() {
  if (!IsEmailGame()) {
    WritePreferences();
    return;
  }
  // The order matters: written before this call, the file would take the shared options of the
  // e-mail game; without the swap after the write, the game would go on with the player's own.
  RestoreOwnOptions();
  WritePreferences();
  SwapInEmailOptions();
}

void ApplyMusicVolume(int32_t volume) {
  if (volume == 0) {
    gLoopTrackPlayer.StopTrack(MUSIC_TRACK);
    return;
  }
  gLoopTrackPlayer.SetTrackVolume(MUSIC_TRACK, volume == 20 ? QUIET_MUSIC_LEVEL : MusicLevel(volume));
}

// Changes the value in memory and, where the game keeps a live copy, that copy too; saving is left
// to the end of the screen.
void StepRow(const OptionRow& row, bool up) {
  int32_t& value = RowValue(row);
  switch (row.kind) {
    case Kind::Switch:
    case Kind::CombatSummaries:
      // Both buttons flip a switch, so the direction is not looked at.
      Toggle(value);
      // The switch a player sets here is the one in force, as with F5.
      if (row.slot == &P::combatAnimation) gCombatAnimationsOff = value == 1 ? 0 : 1;
      break;
    case Kind::HexsideDetails:
      value = value == 1 ? 0 : 1;
      gHexsideDisplay = gHexsideDisplay == 1 ? 0 : 1;
      break;
    case Kind::AiLevel:
      value = Wrap(value + (up ? 1 : -1), 0, 3);
      // The live level follows at once; Wrap has kept the value within 0 to 3, so the cast loses
      // nothing.
      gAiLevel = static_cast<uint8_t>(value);
      break;
    case Kind::TurnCycle:
      // Day counts 1 to 3, and 4 for the continuous turn cycle, as DrawRowText prints it.
      value = Wrap(value + (up ? 1 : -1), 1, 4);
      break;
    case Kind::ScrollDelay:
      value = Wrap(value + (up ? 50 : -50), 0, 450);
      break;
    case Kind::Delay: {
      // Delays count hundredths of a second: 50 is the 0.5 sec of a left click, 10 the 0.1 sec of
      // a right click.
      const int32_t step = gLastClickWasRight ? 10 : 50;
      value += up ? step : -step;
      // Delays stop at their ends instead of wrapping: 430 + 50 becomes 450 (4.5 sec) and 30 - 50
      // becomes 10 (0.1 sec).
      if (value < 10) value = 10;
      if (value > 450) value = 450;
      break;
    }
    case Kind::Volume:
      value = Wrap(value + (up ? 20 : -20), 0, 100);
      // The music changes while the screen is open; the other volumes are only stored here.
      if (row.slot == &P::musicVolume) ApplyMusicVolume(value);
      break;
  }
}

// Click codes without a button on this screen: they change the same slots as on the
// front-end pages.
bool HandleHiddenCode(int32_t code) {
  Preferences& p = gPreferences;
  switch (code) {
    case 15: case 16: p.alliedArrivalVariation = Wrap(p.alliedArrivalVariation + (code == 16 ? 1 : -1), 0, 2); return true;
    case 17: case 18: p.japaneseArrivalVariation = Wrap(p.japaneseArrivalVariation + (code == 18 ? 1 : -1), 0, 2); return true;
    case 27: case 28: p.realismLevel51 = Wrap(p.realismLevel51 + (code == 28 ? 1 : -1), 0, 8); return true;
    case 29: case 30: p.realismLevel50 = Wrap(p.realismLevel50 + (code == 30 ? 1 : -1), 0, 8); return true;
    case 21: case 22: Toggle(p.toggle68); return true;
    case 45: case 46: Toggle(p.toggle64); return true;
    case 51: case 52: Toggle(p.toggle67); return true;
    case 71: case 72: Toggle(p.facilitiesOption); return true;
    default: return false;
  }
}

void DrawRowText(const OptionRow& row, int32_t x, int32_t y) {
  const int32_t value = RowValue(row);
  static constexpr const char* AI_LEVELS[4] = {"Easy", "Historical", "Hard", "Very Hard"};
  switch (row.kind) {
    case Kind::Switch:
    case Kind::HexsideDetails:
      DrawFormattedText(x, y, row.text, OnOff(value));
      break;
    case Kind::CombatSummaries:
      // The slot says whether summaries are hidden, the text whether they are shown, so 0 prints
      // ON. The text of the row is not used.
      DrawFormattedText(x, y, "%s", value == 0 ? "Show Combat Summaries: ON" : "Show Combat Summaries: OFF");
      break;
    case Kind::AiLevel:
      // A level outside 0 to 3 prints as blank instead of reading past the table.
      DrawFormattedText(x, y, row.text, value >= 0 && value <= 3 ? AI_LEVELS[value] : "");
      break;
    case Kind::TurnCycle:
      if (value == 4)
        DrawFormattedText(x, y, "%s", "Continuous");
      else
        DrawFormattedText(x, y, value == 1 ? "Turn Cycle: %d day" : "Turn Cycle: %d days", value);
      break;
    case Kind::ScrollDelay:
      // Prints the step instead of the stored value: 450 shows as 9.
      DrawFormattedText(x, y, row.text, value / 50);
      break;
    case Kind::Volume:
      // Stored in steps of 20, shown as 0 to 5: 60 prints as 3.
      DrawFormattedText(x, y, row.text, value / 20);
      break;
    case Kind::Delay:
      DrawFormattedText(x, y, row.text, FormatSeconds(value).c_str());
      break;
  }
}

void DrawCampaignLines(int32_t dx, int32_t dy) {
  const CampaignState& cs = gCampaignState;
  char number[8] = {};
  std::snprintf(number, sizeof number, "%03d", static_cast<int32_t>(cs.scenario));
  // One byte longer than the record's field and zeroed, so that the copy ends in a zero even when
  // the title fills the whole field.
  char title[sizeof cs.scenarioTitle + 1] = {};
  std::memcpy(title, cs.scenarioTitle, sizeof cs.scenarioTitle);
  DrawFormattedText(40 + dx, 540 + dy, "Scenario %s - %s", number, title);
  // Any value other than 1 and 2, 0 included, gets the warning of an edited campaign.
  if (cs.officialCampaign == 1) {
    DrawFormattedText(40 + dx, 552 + dy, "%s", "This is an official Quorvane Campaign.");
  } else if (cs.officialCampaign == 2) {
    DrawFormattedText(40 + dx, 552 + dy, "%s", "This is user designed campaign.");
  } else {
    DrawFormattedText(40 + dx, 552 + dy, "%s", "Warning: This official Quorvane Campaign has been edited,");
    DrawFormattedText(40 + dx, 564 + dy, "%s", "which could lead to unbalanced play.  Please check with other player.");
  }
}

// Builds the whole screen anew: background, rows, buttons and hints. It runs after each change,
// since the texts hold the values.
void DrawOptionsScreen() {
  // Half of the extra space is added to every fixed position, which keeps the layout centred on a
  // larger screen.
  const int32_t dx = gLayoutExtraWidth / 2, dy = gLayoutExtraHeight / 2;
  CreateTextButton(-500, 330, -1, "");
  ClearHints();
  ClearHintsHook();
  Rect all{0, 0, gScreenWidth, gScreenHeight};
  FillRectangle(&all, 0);
  SelectTextColor(TEXT_SLOT);
  DrawFormattedText(LEFT_COLUMN + dx, 72 + dy, "%s", "REALISM OPTIONS");
  DrawFormattedText(LEFT_COLUMN + dx, 180 + dy, "%s", "GAME OPTIONS");
  DrawFormattedText(LEFT_COLUMN + dx, 342 + dy, "%s", "PREFERENCES");
  const bool email = IsEmailGame();
  for (const OptionRow& row : ROWS) {
    const int32_t x = (row.right ? RIGHT_COLUMN : LEFT_COLUMN) + dx, y = row.y + dy;
    const bool locked = email && row.shared;
    SelectTextColor(locked ? GREYED_SLOT : TEXT_SLOT);
    DrawRowText(row, x, y);
    // A locked row shows its value in grey but gets neither buttons nor hints; RowOfCode refuses
    // its codes as well.
    if (locked) continue;
    CreateButton(row.minusCode, x - 40, y, MINUS_BUTTON_ART);
    CreateButton(row.plusCode, x - 20, y, PLUS_BUTTON_ART);
    AddHint(row.minusCode, "%s", row.minusHint);
    AddHint(row.plusCode, "%s", row.plusHint ? row.plusHint : row.minusHint);
  }
  // The last row drawn may have left the grey colour selected.
  SelectTextColor(TEXT_SLOT);
  DrawCampaignLines(dx, dy);
  CreateButton(CLOSE_BUTTON_ID, 610 + dx, 542 + dy, DONE_BUTTON_ART);
  AddHint(CLOSE_BUTTON_ID, "%s", "Exit the preference screen.");
  DrawFormattedText(630 + dx, 542 + dy, "%s", "Done");
  PresentScreen();
}

// A row's code, when the click may change it now.
const OptionRow* RowOfCode(int32_t code, bool& up) {
  for (const OptionRow& row : ROWS) {
    if (code != row.minusCode && code != row.plusCode) continue;
    if (IsEmailGame() && row.shared) return nullptr;
    up = code == row.plusCode;
    return &row;
  }
  return nullptr;
}

// Keys that change what both players of an e-mail game share, or that stop the turn,
// do nothing there and in a combat save.
bool IsSharedGameLocked() { return IsEmailGame() || gCampaignState.combatReplay == 1; }

void RedrawMap() { RedrawMapView(gViewingSide, true, 0); }

void CycleTaskForceDisplay(int32_t) {
  // Runs 0, 1, 2 and back to 0, which also keeps it a valid index into the three texts. The filter
  // is not part of the preferences, so nothing is saved here.
  gTaskForceFilter = static_cast<uint8_t>((gTaskForceFilter + 1) % 3);
  static constexpr const char* TEXTS[3] = {"All task forces displayed",
                                           "Computer controlled task forces not displayed",
                                           "Human controlled task forces not displayed"};
  ShowMessageBox(true, "%s", TEXTS[gTaskForceFilter]);
  // The side's name at the top changes colour as a reminder while a filter is on.
  SelectTextColor(gTaskForceFilter != 0 ? 1 : 4);
  DrawFormattedText(335, 3, "%s", gAiActingSide == SIDE_ALLIED ? "ALLIED" : "JAPANESE");
  SelectTextColor(TEXT_SLOT);
  // Rebuilt after the filter has changed and before the map is drawn with it.
  RebuildMapIconIndex();
  RedrawMap();
}

// Needs no lock in an e-mail game: the move radius rows are not among the shared options.
void ToggleAirGroupRadius(int32_t) {
  Toggle(gPreferences.airGroupMoveRadius);
  RedrawMap();
  WritePlayerPreferences();
}

void ToggleTaskForceRadius(int32_t) {
  Toggle(gPreferences.taskForceMoveRadius);
  RedrawMap();
  WritePlayerPreferences();
}

void ToggleCombatAnimations(int32_t) {
  if (IsSharedGameLocked()) return;
  Toggle(gPreferences.combatAnimation);
  // The game reads the opposite sense of the preference, so the two must be set together.
  gCombatAnimationsOff = gPreferences.combatAnimation == 1 ? 0 : 1;
  ShowMessageBox(true, "%s", gCombatAnimationsOff ? "Combat animations are OFF" : "Combat animations are ON");
  WritePlayerPreferences();
}

void ToggleHexsideDetails(int32_t) {
  // The display switch leads and the preference copies it, so the two agree after the key even if
  // they differed before.
  gHexsideDisplay = gHexsideDisplay == 1 ? 0 : 1;
  gPreferences.hexsideDetails = gHexsideDisplay;
  RedrawMap();
  WritePlayerPreferences();
}

void ToggleWeatherIndicators(int32_t) {
  Toggle(gPreferences.showClouds);
  ShowMessageBox(true, "%s", gPreferences.showClouds == 1 ? "Bad weather indicators on" : "Bad weather indicators off");
  // Also while the days run: the key works there through the interface tick.
  if (gInGame == 1) {
    InvalidateMapPicture();
    RedrawMap();
  }
  WritePlayerPreferences();
}

void ToggleCombatSummaries(int32_t) {
  if (IsSharedGameLocked()) return;
  Toggle(gPreferences.hideCombatSummaries);
  ShowMessageBox(true, "%s",
                 gPreferences.hideCombatSummaries == 1 ? "Combat summaries are off." : "Combat summaries are on.");
  WritePlayerPreferences();
}

void StopAtEndOfTurn(int32_t) {
  // Only the combat save is tested, because BindMapHotKeys does not create this key in an e-mail
  // game.
  if (gCampaignState.combatReplay == 1) return;
  ShowMessageBox(true, "%s", "Will stop at end of turn.");
  // Only lowers the flag; the turn under way is not broken off here.
  gTurnsRunning = 0;
}

void StopCombatAnimation(int32_t) {
  if (IsSharedGameLocked()) return;
  gCombatAnimationRunning = 0;
}

void ToggleStrategicMapKey(int32_t) { ToggleStrategicMap(); }

void ToggleMapInset(int32_t) {
  // The inset belongs to the full-screen map layout; in the others the key does nothing.
  if (gLayoutMode != FULL_SCREEN_MAP_LAYOUT) return;
  gMapInsetSwitch = gMapInsetSwitch == 1 ? 0 : 1;
  RedrawMap();
}

struct HotKey {
  int32_t key;
  ButtonCallback toggle;
};
// Bound in every game; entries that must not act in an e-mail game or a combat save test that
// themselves.
const HotKey HOT_KEYS[] = {
    {FUNCTION_KEY_CODE_BASE + 0x100, CycleTaskForceDisplay},
    {FUNCTION_KEY_CODE_BASE + 0x200, ToggleAirGroupRadius},
    {FUNCTION_KEY_CODE_BASE + 0x300, ToggleTaskForceRadius},
    {FUNCTION_KEY_CODE_BASE + 0x400, ToggleCombatAnimations},
    {FUNCTION_KEY_CODE_BASE + 0x500, ToggleHexsideDetails},
    {FUNCTION_KEY_CODE_BASE + 0x600, ToggleWeatherIndicators},
    {FUNCTION_KEY_CODE_BASE + 0x700, ToggleCombatSummaries},
    {KEY_SPACE, StopCombatAnimation},
    {KEY_STRATEGIC_MAP, ToggleStrategicMapKey},
    {KEY_MAP_INSET, ToggleMapInset},
};
// Comes to the base plus 0x800, the function key after the last one in HOT_KEYS. It stands apart
// because it is bound on a condition.
constexpr int32_t STOP_AT_END_KEY = FUNCTION_KEY_CODE_BASE + 0x700 + 0x100;

}  // namespace

// Holds control until Done is clicked. Each pass polls once, and the row table is asked before the
// hidden codes.
void RealismOptionsScreen() {
  CloseAllScreenPanels();
  // Starts true for the first picture; after that only a changed value sets it, so passes without
  // a change leave the screen alone.
  bool redraw = true;
  for (;;) {
    if (redraw) {
      DrawOptionsScreen();
      redraw = false;
    }
    const int32_t code = PollInput(true, true, 1);
    UpdateHover(0, 0);
    if (code == CLOSE_BUTTON_ID) break;
    bool up = false;
    // A refused shared row also comes back null, and the e-mail test in the next branch then keeps
    // its code from going further.
    if (const OptionRow* row = RowOfCode(code, up)) {
      StepRow(*row, up);
      redraw = true;
    } else if (!IsEmailGame() && HandleHiddenCode(code)) {
      redraw = true;
    }
  }
  // The one write for all changes of this visit; until Done is clicked they exist in memory only.
  WritePlayerPreferences();
  // The orders map is built anew over the screen this one drew.
  gRedrawScreen = 1;
}

void ToggleStrategicMap() {
  // The panel opens and closes in interface phase 1 only; elsewhere the key does nothing.
  if (gInterfacePhase != 1) return;
  // State 0 means closed, so the same key opens the panel and closes it.
  if (GetPanelState(STRATEGIC_MAP_PANEL) == 0)
    ShowPanel(STRATEGIC_MAP_PANEL);
  else
    SetPanelState(STRATEGIC_MAP_PANEL, 0);
  RedrawPanels(0, true);
}

void BindMapHotKeys(int32_t panel, int32_t redraw) {
  // The keys are made again only on a real redraw; otherwise the call does no more than select
  // panel 1.
  if (redraw > 0) {
    // The keys belong to this panel, so that a new button set of the map's panel
    // keeps them.
    SelectPanelAt(panel);
    // Without this, each redraw would add another set of the same keys to the panel.
    RemoveButtons(0, panel);
    for (const HotKey& k : HOT_KEYS)
      CreateCallbackHotkeyButton(0, PARKED_BUTTON_X, 0, HOT_KEY_ART, k.toggle, k.key);
    if (!IsEmailGame())
      CreateCallbackHotkeyButton(0, PARKED_BUTTON_X, 0, HOT_KEY_ART, StopAtEndOfTurn, STOP_AT_END_KEY);
  }
  // Runs on both paths, so buttons created after this call go to panel 1 and not to the panel of
  // the keys.
  SelectPanel(1);
}
