/*
 * Turns key ids polled on the orders map into actions, and creates the buttons and hot keys that
 * yield those ids. DispatchOrdersKey tries the command keys first, then the side panel's keys, and
 * asks for a redraw once one of them has handled the key. The handlers work through shared
 * globals: they set the selected record and the panel's record, then open a panel, or they close
 * or park the panels and run a full screen. Ending the phase or leaving the game is only a flag
 * set here, so control returns normally and the orders loop acts on gOrdersPhaseFinished
 * afterwards.
 */
#include "shell/orders_keys.h"

#include <cctype>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/engine_startup.h"
#include "engine/input_poll.h"
#include "engine/track_player.h"
#include "screens/airnaval/auto_convoy_pool.h"
#include "screens/airnaval/database_viewer.h"
#include "screens/airnaval/ship_weapon_data.h"
#include "screens/hover_hints.h"
#include "screens/list_panel_state.h"
#include "screens/map_art.h"
#include "screens/map_navigation.h"
#include "screens/map_view.h"
#include "screens/screen_layout.h"
#include "screens/units/forecast_screens.h"
#include "screens/units/ground_unit_list.h"
#include "screens/units/report_screens.h"
#include "screens/units/scoring_screen.h"
#include "screens/units/small_services.h"
#include "shell/command_line.h"
#include "shell/game_systems.h"
#include "shell/hex_editor.h"
#include "shell/in_game_options.h"
#include "shell/map_view_services.h"
#include "shell/orders_side_panel.h"
#include "shell/prompts.h"
#include "shell/user_interface_tick.h"
#include "turn/turn_loop.h"
#include "world/air_group.h"
#include "world/air_group_places.h"
#include "world/campaign_state.h"
#include "world/fixed_base_scenario.h"
#include "world/game_sides.h"
#include "world/list_filters.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/options.h"
#include "world/player_notices.h"
#include "world/preferences.h"
#include "world/reserved_save_blocks.h"
#include "world/selection.h"
#include "world/selection_stepping.h"
#include "world/world_constants.h"

// Set from the aircraft's kind when a group is picked from a row or its detail panel is opened by
// key 215. Stepping only reads it, so repeated steps on a ship stay within the same set of kinds.
int32_t gShipAirKindMode = 0;
uint8_t gOrdersPhaseFinished = 0;

namespace {

// Map modes the commands set while a full screen covers the map.
constexpr int32_t OPTIONS_SCREEN_MODE = 20;
constexpr int32_t SAVE_SCREEN_MODE = 24;
constexpr int32_t DATABASE_SCREEN_MODE = 26;
constexpr int32_t SHIP_DATA_SCREEN_MODE = 27;
constexpr int32_t HEX_EDITOR_MODE = 10;
constexpr int32_t AMBIENT_TRACK = 2;
constexpr int32_t ENTER_KEY = 13;
constexpr int32_t FULL_SCREEN_MAP_LAYOUT = 3;

// Screen panels the keys open.
constexpr int32_t BASE_DETAIL_PANEL = 7;
constexpr int32_t BASE_LIST_PANEL = 8;
constexpr int32_t GROUND_UNIT_DETAIL_PANEL = 9;
constexpr int32_t GROUND_UNIT_LIST_PANEL = 10;
constexpr int32_t AIR_GROUP_DETAIL_PANEL = 11;
constexpr int32_t LAND_AIR_LIST_PANEL = 12;
constexpr int32_t NAVAL_AIR_LIST_PANEL = 13;
constexpr int32_t BASE_AIR_GROUPS_PANEL = 14;
constexpr int32_t TASK_FORCE_DETAIL_PANEL = 15;
constexpr int32_t TASK_FORCE_LIST_PANEL = 16;
constexpr int32_t ACTIVE_SHIPS_PANEL = 17;
constexpr int32_t PORT_SHIPS_PANEL = 18;
constexpr int32_t INDUSTRY_PANEL = 26;

// Indexes of gListSameHqFilter.
constexpr int32_t BASE_LIST_FILTER = 0;
constexpr int32_t AIR_LIST_FILTER = 1;
constexpr int32_t GROUND_LIST_FILTER = 2;

constexpr int32_t AIR_GROUP_ROW_KEY = 1200;
constexpr int32_t TASK_FORCE_ROW_KEY = 1400;
constexpr int32_t GROUND_UNIT_ROW_KEY = 1500;
// Twelve keys count up from here, and the offset is the industry view: 3999 gives view 0, 4000
// view 1 and 4010 view 11.
constexpr int32_t ALL_INDUSTRY_KEY = 3999;
// Ids of their own: the map panel stays shown under the front end, where small ids
// name the menu pages' buttons (LOAD GAME is 1).
constexpr int32_t ZOOM_IN_KEY = 100250;
constexpr int32_t ZOOM_OUT_KEY = 100251;
constexpr int32_t ZOOM_IN_ART = 203120;
constexpr int32_t ZOOM_OUT_ART = 203124;
// First of three consecutive keys, 32000 to 32002, which stand for overlays 1 to 3.
constexpr int32_t OVERLAY_KEY = 32000;

struct CommandButton {
  int32_t id;
  // 0 means no plain hot key; CommandLabel then shows "^A", whichever button it is.
  int32_t hotkey;
  int32_t x;  // from the screen's left edge; wide-layout extra width added when `right`
  bool right;
  int32_t image;
  // May be null, in which case no hint is added. The '/' entry uses this: it repeats id 100107
  // only to give the '?' command a second key.
  const char* hint;
};

// The buttons every rebuild creates (the conditional ones follow in the code).
constexpr CommandButton ALWAYS_SHOWN[] = {
    {100097, 'e', 380, false, 203056, "End the orders phase. (E)"},
    {100098, 'f', 10, false, 203060, "Save the game (F)"},
    {120000, 'p', 30, false, 203064, "Choose preferences and options (P)"},
    {100102, 'd', 50, false, 203068, "View aircraft, troop and vehicle database (D)"},
    {100103, 'v', 70, false, 203072, "View ships database (V)"},
    {100087, 'i', 90, false, 203076, "View intelligence reports (I)"},
    {100089, 'a', 130, false, 203028, "List all land based air units (A)"},
    {100090, 'n', 150, false, 203032, "List all naval air units (N)"},
    {100091, 'g', 170, false, 203036, "List all ground units (G)"},
    {100092, 's', 190, false, 203040, "List all active ships (S)"},
    {100068, 't', 210, false, 203044, "List all task forces (T)"},
    {100074, 0, 270, false, 203088, "Show Large Strategic Map (Ctrl-A)"},
    {100104, 'k', 350, false, 203100, "Show Weather Reports (K)"},
    {100107, '?', 740, true, 203116, "Go to home base. (?)"},
    {100107, '/', 1740, true, 203116, nullptr},
    {100243, 'm', 760, true, 203084, "View game credits. (M)"},
    {100099, 'q', 780, true, 203052, "Quit the game (Q)"},
    {100244, 'r', 1780, true, 203052, nullptr},
};
constexpr CommandButton REPORT_BUTTONS[] = {
    {100073, 'c', 290, false, 203080, "Show Combat Reports (C)"},
    {100105, 'o', 310, false, 203112, "Show Operations Reports (O)"},
    {100106, 'l', 330, false, 203108, "Show SigInt Reports (L)"},
};

// The label a command button shows when its picture is missing: its key.
std::string CommandLabel(const CommandButton& button) {
  // The text is fixed, so a second button without a hot key would also be labelled Ctrl-A.
  if (button.hotkey == 0) return "^A";
  return std::string(1, static_cast<char>(std::toupper(button.hotkey)));
}

void AddCommandButton(const CommandButton& button) {
  // With an extra width of 200, a button listed at 740 with `right` set lands at 940, while one
  // listed at 380 stays there.
  const int32_t x = button.x + (button.right ? gLayoutExtraWidth : 0);
  CreateArtButton(button.id, x, 1, button.image, button.hotkey, CommandLabel(button).c_str());
  // The hint is passed as an argument, not as the format, so a percent sign in a hint would be
  // shown as it is.
  if (button.hint != nullptr) AddHint(button.id, "%s", button.hint);
}

// The zoom buttons at the map's right edge.
void AddZoomButtons() {
  const int32_t x = gMapViewport.right - 20;
  CreateArtButton(ZOOM_IN_KEY, x, gMapViewport.bottom - 50, ZOOM_IN_ART, 'z', "+");
  // The zoom level is read when the button is created, so the text stays right only if the buttons
  // are created again after a zoom.
  AddHint(ZOOM_IN_KEY, "Zoom in the map currently at %d. (Z)", gMapZoomIndex);
  CreateArtButton(ZOOM_OUT_KEY, x, gMapViewport.bottom - 25, ZOOM_OUT_ART, 'x', "-");
  AddHint(ZOOM_OUT_KEY, "Unzoom in the map currently at %d. (X)", gMapZoomIndex);
}

// Also used for task force and ground unit ids, which share this number range. Zero and negative
// ids count as no record, and passing this check comes before an id is narrowed to 16 bits or
// becomes the selection in the row handlers.
bool IsLocationId(int32_t id) { return id > 0 && id < MAX_LOCATIONS; }
bool IsAirGroupId(int32_t id) { return id > 0 && id < MAX_AIR_GROUPS; }

void CentreOnAirGroup(int16_t airGroup) {
  const int16_t place = GetAirGroupLocation(airGroup);
  if (place > 0) CenterMapOnLocation(place, 0);
}

// The full-screen commands take the map's panels down first.
template <typename Screen>
void RunOverMap(Screen screen) {
  CloseAllScreenPanels();
  screen();
}

// The e-mail hand-over after End: the first player's display choices travel with the
// game, the other side is next, and the game is saved for the opponent. A hand-over
// that leaves the game makes the player save before the screen can be left, or the
// orders would be lost.
void HandOverEmailOrders() {
  CampaignState& cs = gCampaignState;
  bool leaves = false;
  // EndOrders calls this only while emailPhase is below 3. Phase 1 moves to 2 and phase 2 to 3,
  // and both leave the game. With any other value the phase stays, but the side still changes and
  // the save screen still opens without the forced save.
  if (cs.emailPhase == 1) {
    cs.emailPreferences[0] = static_cast<uint8_t>(gPreferences.hideCombatSummaries);
    cs.emailPreferences[1] = static_cast<uint8_t>(gPreferences.combatAnimation);
    cs.emailPreferences[2] = static_cast<uint8_t>(gPreferences.combatReport);
    cs.emailPhase = 2;
    cs.ordersStep = 2;
    leaves = true;
  } else if (cs.emailPhase == 2) {
    cs.emailPhase = 3;
    cs.ordersStep = 0;
    leaves = true;
  }
  if (leaves) gLeaveGame = 1;
  // Swaps side 0 and side 1. It is done before the save screen runs, as are the phase and step
  // changes above, so that the screen already finds the state meant for the next player.
  gAiActingSide = static_cast<int16_t>(1 - gAiActingSide);
  gMapPickMode = SAVE_SCREEN_MODE;
  SelectFrameArtByDate();
  RunLoadSaveScreen(false, true, leaves);
}

void EndOrders() {
  CloseAllScreenPanels();
  // With gBlock50 set the phase ends at once: no question is asked and no e-mail hand-over takes
  // place.
  if (gBlock50 != 0) {
    gOrdersPhaseFinished = 1;
    return;
  }
  const bool yes = AskYesNo("End the Orders Phase ?%3729@") == 1;
  gOrdersPhaseFinished = yes ? 1 : 0;
  // The hand-over needs a Yes as well as an e-mail game, and it runs after the finished flag is
  // set, so the orders loop leaves once the save screen returns.
  if (yes && gCampaignState.emailGame == 1 && gCampaignState.emailPhase < 3) HandOverEmailOrders();
}

void QuitGame() {
  CloseAllScreenPanels();
  // While gBlock50 is set, Quit ends the orders phase instead of the game and leaves gLeaveGame as
  // it was.
  if (gBlock50 != 0) {
    gOrdersPhaseFinished = 1;
    return;
  }
  gLeaveGame = AskYesNo("Quit The Game ?") == 1 ? 1 : 0;
}

// The orders phases after the end of the game only show the final map.
void SaveGame() {
  if (gGameOverReview != 0) {
    ShowMessageBox(true, "Cannot save, game over!");
    return;
  }
  // Read before the panels close and the save screen runs, then put back at the end, so that
  // saving does not disturb the player's selection or the map mode.
  const int32_t panelTaskForce = gPanelTaskForce;
  const int32_t mode = gMapPickMode;
  const int16_t taskForce = gSelectedTaskForce;
  CloseAllScreenPanels();
  gMapPickMode = SAVE_SCREEN_MODE;
  SelectFrameArtByDate();
  RunLoadSaveScreen(false, true, false);
  gMapPickMode = mode;
  gSelectedTaskForce = taskForce;
  gPanelTaskForce = panelTaskForce;
}

// The options screen edits the live preferences; the side's own copy follows them.
void ChooseOptions() {
  gSoundTrackPlayer.StopTrack(AMBIENT_TRACK);
  gMapPickMode = OPTIONS_SCREEN_MODE;
  SelectFrameArtByDate();
  RealismOptionsScreen();
  // With both sides in view the copy belongs to the side giving orders.
  const int16_t side = gViewingSide == SIDE_JAPANESE || gViewingSide == SIDE_ALLIED ? gViewingSide : gAiActingSide;
  if (side == SIDE_JAPANESE || side == SIDE_ALLIED) {
    // The whole record is copied, its tag included, so the tag has to be set to the side again
    // afterwards. Reversing these two lines would leave the live preferences' tag in the side's
    // copy.
    gOptions[side] = gPreferences;
    gOptions[side].recordTag = side;
  }
  // Goes back to mode 0 whatever mode was set before, unlike SaveGame, which restores the earlier
  // one.
  gMapPickMode = 0;
}

// The database screens leave the panels parked, not closed, so that they come back.
template <typename Screen>
void RunOverParkedPanels(int32_t mode, Screen screen) {
  // Parking has to come before the screen and restoring after it, so the screen must return
  // normally for the panels to come back.
  ParkOpenPanels();
  gMapPickMode = mode;
  SelectFrameArtByDate();
  screen();
  RestoreParkedPanels();
}

void GoToHomeBase() {
  CloseAllScreenPanels();
  const int16_t base = GetSideHomeBase(gAiActingSide);
  // Without a valid home base the panels are already closed, but the selection and the map
  // position stay as they were.
  if (!IsLocationId(base)) return;
  gSelectedBase = base;
  gPanelBase = base;
  CenterMapOnLocation(base, 1);
  // The task force, unit and air group are looked up at the base and stored unchecked, replacing
  // the old selection whatever the lookup returns. Selected and panel records are set in pairs
  // here, so both agree on the new place.
  gSelectedTaskForce = FindTaskForceAtPlace(base);
  gPanelTaskForce = gSelectedTaskForce;
  gSelectedUnit = FindGroundUnitInHex(base);
  gPanelUnit = gSelectedUnit;
  gSelectedAirGroup = NextAirGroupMatching(base, false);
  gPanelAirGroup = gSelectedAirGroup;
}

// The three map code overlays show one at a time; the shown one's key hides it.
void FlipMapOverlay(int32_t overlay) {
  // With overlay 2 shown, its own key gives 0 and hides it, while the key for overlay 3 gives 3
  // and replaces it directly.
  gMapOverlay = gMapOverlay == overlay ? 0 : overlay;
  InvalidateMapPicture();
}

void StepTaskForce(bool forward) {
  const int16_t taskForce = forward ? NextTaskForce(gSelectedTaskForce) : PrevTaskForce(gSelectedTaskForce);
  // The result is stored even when it is not a task force; only the centring needs a positive id.
  gSelectedTaskForce = taskForce;
  gPanelTaskForce = taskForce;
  if (taskForce > 0) CenterMapOnLocation(taskForce, 0);
}

void StepAirGroup(bool forward) {
  const int16_t selected = gSelectedAirGroup;
  // Done before the checks, so the panel's record matches the selection even when no step can be
  // made.
  gPanelAirGroup = selected;
  if (!IsAirGroupId(selected)) return;
  const int16_t place = gAirGroups[selected].locationId;
  int16_t next = 0;
  // Places above SHIP_ID_BASE are ships, where stepping is limited by aircraft kind. Elsewhere the
  // step goes by place alone.
  if (place > SHIP_ID_BASE) {
    // Any mode other than 1 is treated as 0.
    const int32_t mode = gShipAirKindMode == 1 ? 1 : 0;
    next = forward ? NextShipAirGroup(place, mode) : PrevShipAirGroup(place, mode);
  } else {
    next = forward ? NextAirGroupAtPlace(place) : PrevAirGroupAtPlace(place);
  }
  // When there is no further group the old selection stays and the map does not move.
  if (!IsAirGroupId(next)) return;
  gSelectedAirGroup = next;
  gPanelAirGroup = next;
  CentreOnAirGroup(next);
}

void StepBase(bool forward) {
  ResetOrdersSidePanelPages();
  CloseAllScreenPanels();
  const int16_t base = forward ? NextBaseOfSide(-1) : PrevBaseOfSide(-1);
  gSelectedBase = base;
  gPanelBase = base;
  // The selected and panel base already hold this result, while the selected task force, unit and
  // air group keep their old values.
  if (base <= 0) return;
  CenterMapOnLocation(base, 1);
  // Only the selection moves: the detail panels keep their records until opened again.
  gSelectedTaskForce = NextActiveTaskForce(base);
  gSelectedUnit = SelectNextLocation(base);
  gSelectedAirGroup = NextAirGroupMatching(base, false);
}

// A row's left click opens its detail panel; a right click only selects and clears
// the panels away.
void OpenOrClear(int32_t panel) {
  if (gLastClickWasRight != 0) {
    CloseAllScreenPanels();
  } else {
    // Callers set the panel's record first, so that the panel opens on the row just picked.
    OpenScreenPanel(panel);
  }
}

void PickAirGroupRow(int32_t row) {
  const int32_t id = GetOrdersSidePanelRowId(AIR_GROUP_ROW_LIST, row);
  // A row without a valid group is ignored, though the key still counts as handled.
  if (!IsAirGroupId(id)) return;
  gSelectedAirGroup = static_cast<int16_t>(id);
  gPanelAirGroup = id;
  gShipAirKindMode = ShipAirKindModeFor(gSelectedAirGroup);
  OpenOrClear(AIR_GROUP_DETAIL_PANEL);
  CentreOnAirGroup(gSelectedAirGroup);
}

void PickTaskForceRow(int32_t row) {
  const int32_t id = GetOrdersSidePanelRowId(TASK_FORCE_ROW_LIST, row);
  if (!IsLocationId(id)) return;
  gSelectedTaskForce = static_cast<int16_t>(id);
  gPanelTaskForce = id;
  // Drawn now: with the detail panel open the next pass leaves the map as it is.
  InvalidateMapPicture();
  DrawMapWithTaskForcePath();
  OpenOrClear(TASK_FORCE_DETAIL_PANEL);
}

void PickGroundUnitRow(int32_t row) {
  const int32_t id = GetOrdersSidePanelRowId(GROUND_UNIT_ROW_LIST, row);
  if (!IsLocationId(id)) return;
  gSelectedUnit = static_cast<int16_t>(id);
  gPanelUnit = id;
  OpenOrClear(GROUND_UNIT_DETAIL_PANEL);
}

void PickIndustry(int32_t view) {
  gIndustryView = view;
  // The total view 0 keeps the selected row; the views above it start again at row 0.
  if (view > 0) gIndustrySelectedRow = 0;
  OpenOrClear(INDUSTRY_PANEL);
}

bool DispatchSidePanelKey(int32_t key) {
  // The row offset comes from the key, so 1203 is row 3. The ranges are tested before the single
  // keys below: with 24 or more side panel rows this one would swallow key 1223.
  if (key >= AIR_GROUP_ROW_KEY && key < AIR_GROUP_ROW_KEY + ORDERS_SIDE_PANEL_ROWS) {
    PickAirGroupRow(key - AIR_GROUP_ROW_KEY);
    return true;
  }
  if (key >= TASK_FORCE_ROW_KEY && key < TASK_FORCE_ROW_KEY + ORDERS_SIDE_PANEL_ROWS) {
    PickTaskForceRow(key - TASK_FORCE_ROW_KEY);
    return true;
  }
  if (key >= GROUND_UNIT_ROW_KEY && key < GROUND_UNIT_ROW_KEY + ORDERS_SIDE_PANEL_ROWS) {
    PickGroundUnitRow(key - GROUND_UNIT_ROW_KEY);
    return true;
  }
  if (key >= ALL_INDUSTRY_KEY && key <= ALL_INDUSTRY_KEY + 11) {
    PickIndustry(key - ALL_INDUSTRY_KEY);
    return true;
  }
  switch (key) {
    case 201:
    case 202:
      StepTaskForce(key == 202);
      return true;
    case 204:
      // Key 204 opens the same list panel as the T command, which sets this flag to 1 instead.
      gTaskForceListAll = 0;
      OpenScreenPanel(TASK_FORCE_LIST_PANEL);
      return true;
    case 205:
      gPanelTaskForce = gSelectedTaskForce;
      OpenScreenPanel(TASK_FORCE_DETAIL_PANEL);
      return true;
    case 211:
    case 212:
      StepAirGroup(key == 212);
      return true;
    case 213:
      OpenScreenPanel(BASE_AIR_GROUPS_PANEL);
      return true;
    case 215:
      gPanelAirGroup = gSelectedAirGroup;
      // Keeps the later steps by keys 211 and 212 within the kinds that this group belongs to.
      gShipAirKindMode = ShipAirKindModeFor(gSelectedAirGroup);
      OpenScreenPanel(AIR_GROUP_DETAIL_PANEL);
      return true;
    case 221:
      // The map stays on the unit the step started from.
      gPanelUnit = gSelectedUnit;
      CenterMapOnLocation(gSelectedUnit, 0);
      gSelectedUnit = SelectPrevLocation(gSelectedUnit);
      return true;
    // Unlike key 221, this centres the map on the unit reached. gPanelUnit keeps the one the step
    // started from in both cases.
    case 222:
      gPanelUnit = gSelectedUnit;
      gSelectedUnit = SelectNextLocation(gSelectedUnit);
      CenterMapOnLocation(gSelectedUnit, 0);
      return true;
    case 1223:
      gUnitListAll = 0;
      OpenScreenPanel(GROUND_UNIT_LIST_PANEL);
      InvalidateMapPicture();
      return true;
    case 225:
      gPanelUnit = gSelectedUnit;
      OpenScreenPanel(GROUND_UNIT_DETAIL_PANEL);
      InvalidateMapPicture();
      return true;
    case 231:
    case 232:
      StepBase(key == 232);
      return true;
    case 233:
      OpenScreenPanel(PORT_SHIPS_PANEL);
      return true;
    case OPEN_BASE_KEY:
      gPanelBase = gSelectedBase;
      ResetOrdersSidePanelPages();
      OpenScreenPanel(BASE_DETAIL_PANEL);
      InvalidateMapPicture();
      return true;
    case 240:
      StepOrdersSidePanelPage(AIR_GROUP_ROW_LIST);
      return true;
    case 241:
      StepOrdersSidePanelPage(TASK_FORCE_ROW_LIST);
      return true;
    case 242:
      StepOrdersSidePanelPage(GROUND_UNIT_ROW_LIST);
      return true;
    default:
      return false;
  }
}

// A key handled here never reaches DispatchSidePanelKey, so new command ids must stay clear of
// that method's single keys, row ranges and industry keys.
bool DispatchCommandKey(int32_t key) {
  switch (key) {
    case END_ORDERS_KEY:
      EndOrders();
      return true;
    case SAVE_GAME_KEY:
      SaveGame();
      return true;
    case 120000:
      ChooseOptions();
      return true;
    case 100102:
      RunOverParkedPanels(DATABASE_SCREEN_MODE, DatabaseViewerScreen);
      return true;
    case 100103:
      RunOverParkedPanels(SHIP_DATA_SCREEN_MODE, ShipWeaponDataScreen);
      return true;
    case WEAPON_DATA_KEY:
      // The guns screen's PLANES tab leads on into the aircraft viewer.
      RunOverParkedPanels(DATABASE_SCREEN_MODE, [] {
        // Both screens run inside one park and restore, so the panels come back only after the
        // second one closes.
        if (WeaponDataScreen() == 2) DatabaseViewerScreen();
      });
      return true;
    case 100087:
      RunOverMap(ScoringScreen);
      return true;
    case 100088:
      gListSameHqFilter[BASE_LIST_FILTER] = 0;
      OpenScreenPanel(BASE_LIST_PANEL);
      return true;
    case 100089:
    case 100090:
      // The kind and the filter are set before the panel opens: 100090 gives kind 1 and the naval
      // list, 100089 kind 0 and the land list.
      gAirListKind = key == 100090 ? 1 : 0;
      gListSameHqFilter[AIR_LIST_FILTER] = 0;
      OpenScreenPanel(key == 100090 ? NAVAL_AIR_LIST_PANEL : LAND_AIR_LIST_PANEL);
      return true;
    case 100091:
      gUnitListAll = 1;
      gListSameHqFilter[GROUND_LIST_FILTER] = 0;
      gUnitListSameHq = 0;
      OpenScreenPanel(GROUND_UNIT_LIST_PANEL);
      InvalidateMapPicture();
      return true;
    case 100092:
      OpenScreenPanel(ACTIVE_SHIPS_PANEL);
      return true;
    case 100068:
      gTaskForceListAll = 1;
      OpenScreenPanel(TASK_FORCE_LIST_PANEL);
      return true;
    case 100001:
      RunOverMap(ControlZoneScreen);
      return true;
    case 100002:
      RunOverMap(AutoConvoyPoolScreen);
      return true;
    case 100074:
      ToggleStrategicMap();
      InvalidateMapPicture();
      return true;
    case 100073:
      RunOverMap(CombatReportScreen);
      return true;
    case 100105:
      RunOverMap(OperationsReportScreen);
      return true;
    case 100106:
      RunOverMap(SigintReportScreen);
      return true;
    case 100104:
      RunOverMap(WeatherForecastScreen);
      return true;
    case 100107:
      GoToHomeBase();
      return true;
    case 100243:
      CreditsScreen();
      InvalidateMapPicture();
      return true;
    case QUIT_GAME_KEY:
      QuitGame();
      return true;
    case 100244:
      gHexCodeOverlay = gHexCodeOverlay != 0 ? 0 : 1;
      InvalidateMapPicture();
      return true;
    case 100245:
      gZocOverlay = gZocOverlay != 0 ? 0 : 1;
      InvalidateMapPicture();
      return true;
    case OVERLAY_KEY:
    case OVERLAY_KEY + 1:
    case OVERLAY_KEY + 2:
      // Overlay numbers start at 1 because 0 means none: key 32000 flips overlay 1 and 32002
      // overlay 3.
      FlipMapOverlay(key - OVERLAY_KEY + 1);
      return true;
    case ZOOM_IN_KEY:
      ZoomMapIn(0);
      return true;
    case ZOOM_OUT_KEY:
      ZoomMapOut(0);
      return true;
    case HEX_EDITOR_KEY:
      // Without the map-editor switch the key counts as unhandled, so it causes no redraw either.
      if (gMapEditorMode == 0) return false;
      gHexEditorActive = 1;
      gMapPickMode = HEX_EDITOR_MODE;
      gHexCodeOverlay = 1;
      return true;
    default:
      return false;
  }
}

}  // namespace

// Lists the conditional buttons' pictures whatever the current game shows. The literal image
// numbers below must match those in CreateOrdersCommandButtons. A picture can appear twice with
// different labels, as 203116 does for "?" and "/".
std::vector<CommandArt> OrdersCommandArt() {
  std::vector<CommandArt> art;
  const auto add = [&art](const CommandButton& button) { art.push_back({button.image, CommandLabel(button)}); };
  for (const CommandButton& button : ALWAYS_SHOWN) add(button);
  for (const CommandButton& button : REPORT_BUTTONS) add(button);
  for (int32_t side = 0; side < 2; ++side) art.push_back({262000 + 4 * side, "B"});
  art.push_back({203096, "Z"});
  art.push_back({203092, "H"});
  art.push_back({ZOOM_IN_ART, "+"});
  art.push_back({ZOOM_OUT_ART, "-"});
  return art;
}

int32_t ShipAirKindModeFor(int16_t airGroup) {
  // No valid group gives 1, the same answer as for aircraft that are neither float planes nor
  // float fighters.
  if (!IsAirGroupId(airGroup)) return 1;
  const uint8_t kind = gAircraftTypes[gAirGroups[airGroup].aircraftType].kind;
  return kind == KIND_FLOAT_PLANE || kind == KIND_FLOAT_FIGHTER ? 0 : 1;
}

void CreateOrdersCommandButtons() {
  for (const CommandButton& button : ALWAYS_SHOWN) AddCommandButton(button);
  // The picture follows the acting side: 262000 for side 0 and 262004 for side 1, the same two
  // that OrdersCommandArt lists.
  AddCommandButton({100088, 'b', 110, false, 262000 + 4 * gAiActingSide, "List all bases (B)"});
  if (gComputerSide != AI_PLAYS_BOTH && IsFullMapScenario())
    AddCommandButton({100001, 'z', 230, false, 203096, "Show Control Zone Map. (Z)"});
  if (ReturnTrue()) AddCommandButton({100002, 'h', 250, false, 203092, "Show Auto-convoy System. (H)"});
  if (gPreferences.combatReport != 0) {
    for (const CommandButton& button : REPORT_BUTTONS) AddCommandButton(button);
  }
  // After the control-zone button, which keeps Z where it is shown.
  AddZoomButtons();
  // Placed off the screen, so this and the overlay buttons below work through their hot keys
  // alone.
  CreateHotkeyImageButton(100245, -100, -100, 203000, 'w');
  // In the hex editor's mode the digits 1 to 3 are left unbound here. Otherwise digit 1 yields key
  // 32000 and digit 3 yields 32002.
  if (gMapPickMode != HEX_EDITOR_MODE) {
    for (int32_t n = 0; n < 3; ++n) CreateHotkeyImageButton(OVERLAY_KEY + n, -100, -100, 203000, '1' + n);
  }
}

void BindHexEditorKey() {
  if (gMapEditorMode != 0 && gLayoutMode != FULL_SCREEN_MAP_LAYOUT) {
    // The area has no size, so only Enter can trigger it, not a click.
    CreateHotArea(HEX_EDITOR_KEY, 0, 0, 0, 0, ENTER_KEY, nullptr);
  }
}

bool DispatchOrdersKey(int32_t key) {
  // The order matters: the side panel sees a key only after the commands have declined it, and a
  // key that both decline leaves the redraw flag alone.
  if (!DispatchCommandKey(key) && !DispatchSidePanelKey(key)) return false;
  gRedrawScreen = 1;
  return true;
}
