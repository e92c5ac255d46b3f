#include "shell/orders_phase.h"

#include <cstring>

#include "ai/planning/planning_services.h"
#include "engine/button.h"
#include "engine/display.h"
#include "engine/input_poll.h"
#include "engine/panel.h"
#include "screens/hover_hints.h"
#include "screens/map_click_picker.h"
#include "screens/map_hit_tests.h"
#include "screens/map_navigation.h"
#include "screens/map_view.h"
#include "screens/screen_layout.h"
#include "shell/command_line.h"
#include "shell/event_messages.h"
#include "shell/hex_editor.h"
#include "shell/map_view_services.h"
#include "shell/orders_keys.h"
#include "shell/orders_map_picks.h"
#include "shell/orders_side_panel.h"
#include "shell/screen_notices.h"
#include "shell/sound_effects.h"
#include "shell/user_interface_tick.h"
#include "turn/turn_loop.h"
#include "world/air_group.h"
#include "world/air_group_lists.h"
#include "world/air_group_places.h"
#include "world/air_group_limits.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/hex_route_search.h"
#include "world/location.h"
#include "world/map_click.h"
#include "world/map_icon_index.h"
#include "world/player_notices.h"
#include "world/preferences.h"
#include "world/selection.h"
#include "world/selection_stepping.h"
#include "world/ship_chains.h"

namespace {

constexpr int32_t ESCAPE_KEY = 27;
// The base label's key: the base detail panel opens.
constexpr int32_t BASE_LABEL_KEY = 235;
constexpr int32_t GROUND_UNIT_DETAIL_PANEL = 9;
constexpr int32_t AIR_GROUP_DETAIL_PANEL = 11;
constexpr int32_t TASK_FORCE_DETAIL_PANEL = 15;
constexpr int32_t PORT_SHIPS_PANEL = 18;
// The home bases of the stock campaign, taken when a campaign names none.
constexpr int16_t JAPANESE_HOME_BASE = 342;
constexpr int16_t ALLIED_HOME_BASE = 850;
// The layout of the full-screen map that the picks use, and of the map with its panel.
constexpr int32_t MAP_WITH_SIDE_PANEL = 0;
constexpr int32_t MAP_ONLY = 3;
constexpr int32_t SIDE_PANEL_ART = 4;
constexpr int32_t HIDDEN_BUTTON_X = -500;
constexpr int32_t HIDDEN_BUTTON_Y = 330;


bool IsBaseType(int32_t type) { return type == 0 || type == 1 || type == 5 || type == 14; }
bool IsBaseLikeType(int32_t type) { return type == 0 || type == 1 || type == 5 || type == 6; }
bool IsGroundUnitType(int32_t type) { return (type >= 2 && type <= 4) || (type >= 7 && type <= 11); }
bool IsBrowseMode(int32_t mode) { return mode >= MAP_MODE_BROWSE && mode <= MAP_MODE_BASE; }

bool IsAnyScreenPanelOpen() {
  for (int32_t panel = FIRST_SCREEN_PANEL; panel <= LAST_SCREEN_PANEL; ++panel)
    if (GetPanelState(panel) > 0) return true;
  return false;
}

void SelectBase(int16_t base) {
  gSelectedBase = base;
  gPanelBase = base;
}
void SelectTaskForce(int16_t taskForce) {
  gSelectedTaskForce = taskForce;
  gPanelTaskForce = taskForce;
}
void SelectAirGroup(int16_t group) {
  gSelectedAirGroup = group;
  gPanelAirGroup = group;
}
void SelectUnit(int16_t unit) {
  gSelectedUnit = unit;
  gPanelUnit = unit;
}

// The acting side's first home base of the campaign, else the stock campaign's. A home
// base outside the bases' ids (a damaged campaign) counts as none: it would index past
// the tables.
int16_t StartingBase(int16_t side) {
  const int16_t base = gCampaignState.homeBase[0][side == SIDE_ALLIED ? 1 : 0];
  if (base >= FIRST_BASE_ID && base < FIRST_UNIT_ID) return base;
  return side == SIDE_ALLIED ? ALLIED_HOME_BASE : JAPANESE_HOME_BASE;
}

// Centres the map, drawn for the side, on the base.
void CentreMapOnBase(int16_t side, int16_t base) {
  const MapIcon& icon = gMapIcons[base];
  // The phase may begin straight after the day's screens, whose layout has no map view:
  // centred in that empty viewport the base would stand on the top edge, under the top
  // bar. The centring uses the view of the map the phase shows.
  gMapViewport = gLayoutViewports[MAP_WITH_SIDE_PANEL];
  if (icon.slotX > 0) CentreMapOn(side, false, icon.slotX, icon.slotY, 0);
  CenterMapOnLocation(base, 0);
}

// A fresh phase starts on the side's home base with what stands there selected.
void StartFreshPhase() {
  gSelectedTaskForce = 0;
  // The switch the player set in the preferences is the one in force, so F5 first turns
  // it the other way.
  gCombatAnimationsOff = gPreferences.combatAnimation == 1 ? 0 : 1;
  gMapPickMode = MAP_MODE_BASE;
  ResetOrdersSidePanelPages();
  const int16_t base = StartingBase(gAiActingSide);
  SelectBase(base);
  if (gLocations[base].side == gAiActingSide) {
    SelectAirGroup(NextAirGroupMatching(base));
    SelectTaskForce(NextActiveTaskForce(base));
    SelectUnit(SelectNextLocation(base));
  }
  CentreMapOnBase(gViewingSide, base);
}

// A click on an own base, ground unit or task force while browsing: its panel opens.
// False when the click is left to the general selection.
bool OpenClickedPanel(const MapClick& click) {
  const int16_t location = click.location;
  const Location& place = gLocations[location];
  const bool right = click.rightButton != 0;
  if (IsBaseType(place.type)) {
    const int32_t part = GetClickedIconPart();
    if (part == ICON_PART_PORT) {
      SelectBase(location);
      if (!right) OpenScreenPanel(PORT_SHIPS_PANEL);
    } else if (part == ICON_PART_AIR) {
      const HexContents& own = gMapClickContents[gAiActingSide == SIDE_ALLIED ? 1 : 0];
      if (own.airGroupCount > 0 && !(own.airGroupCount > 1 && gPanelAirGroup > 0))
        SelectAirGroup(static_cast<int16_t>(own.airGroups[0]));
      if (!right && gSelectedAirGroup > 0 && gSelectedAirGroup < MAX_AIR_GROUPS) {
        gShipAirKindMode = ShipAirKindModeFor(gSelectedAirGroup);
        OpenScreenPanel(AIR_GROUP_DETAIL_PANEL);
        CenterMapOnLocation(GetAirGroupLocation(gSelectedAirGroup), 0);
      }
    } else {
      SelectBase(location);
      DispatchOrdersKey(BASE_LABEL_KEY);
    }
    return true;
  }
  if (IsGroundUnitType(place.type)) {
    if (place.arrivalTurn != 0) return false;
    SelectUnit(location);
    if (!right) OpenScreenPanel(GROUND_UNIT_DETAIL_PANEL);
    return true;
  }
  if (place.type == LOC_TYPE_TASK_FORCE) {
    SelectTaskForce(location);
    OpenScreenPanel(TASK_FORCE_DETAIL_PANEL);
    return true;
  }
  return false;
}

// Step 5: a click on a location. True when the nested run of a pick ends.
bool HandleLocationClick(const MapClick& click) {
  const int16_t location = click.location;
  gCursorHexX = gMapClickContents[0].x;
  gCursorHexY = gMapClickContents[0].y;
  if (IsMapPickMode(gMapPickMode)) return RunLocationPick(click);
  const bool own = gLocations[location].side == gAiActingSide;
  if (!(IsBrowseMode(gMapPickMode) && own && OpenClickedPanel(click))) SelectClickedLocation(location);
  return false;
}

// The exit of a phase: the view and the turn's state after it, the map back to its
// neutral screen after the Allied phase, and every panel closed.
void LeavePhase() {
  const bool neutral = gAiActingSide == SIDE_ALLIED && gCampaignState.emailGame == 0;
  LeaveOrdersPhase();
  if (neutral) {
    gLayoutMode = MAP_WITH_SIDE_PANEL;
    SetScreenLayout(MAP_WITH_SIDE_PANEL, gFrameArtVariant, SIDE_PANEL_ART);
    ClampMapViewToMap();
    CreateTextButton(HIDDEN_BUTTON_X, HIDDEN_BUTTON_Y, CLOSE_BUTTON_ID, "");
    InvalidateMapPicture();
    RedrawMapView(gViewingSide, true, 0);
  }
  CloseAllScreenPanels();
}

bool IsCancelKey(int32_t key) { return key == ESCAPE_KEY || key == CLOSE_BUTTON_ID; }

}  // namespace

// Step 2 of a pass: the map screen built anew.
void RebuildOrdersScreen() {
  const CampaignState& cs = gCampaignState;
  const int32_t layout = IsFullMapPickMode(gMapPickMode) ? MAP_ONLY : MAP_WITH_SIDE_PANEL;
  // An "Exit all windows" has unwound every screen by the time the map is built again;
  // left set, it would close every screen opened after it at once.
  gExitAllWindows = 0;
  gLayoutMode = layout;
  ChooseFrameArtByDate();
  SetScreenLayout(layout, gFrameArtVariant, SIDE_PANEL_ART);
  ClearHints();
  ClearHintsHook();
  ClampMapViewToMap();
  // Starts the screen's button set; Escape finds it.
  CreateTextButton(HIDDEN_BUTTON_X, HIDDEN_BUTTON_Y, CLOSE_BUTTON_ID, "");
  InvalidateMapPicture();
  if (layout == MAP_WITH_SIDE_PANEL && cs.emailPhase < 3) {
    DrawOrdersSidePanel();  // with the command buttons
  }
  BindHexEditorKey();
  if (gMapPickMode != MAP_MODE_BROWSE) {
    NoteRouteScratchOverwritten();
    std::memset(gRouteScratch, 0, sizeof gRouteScratch);
  }
  if (gMapPickMode == MAP_MODE_HEX_EDITOR) DrawHexEditorPanel();
  if (!IsAnyScreenPanelOpen() || IsFullMapPickMode(gMapPickMode)) RedrawMapView(gViewingSide, false, 0);
  SelectTextColor(4);
  gRedrawScreen = 0;
  RedrawPanels(0, true);
}

void FinishOrdersPhase() { gOrdersPhaseFinished = 1; }

void SelectClickedLocation(int16_t location) {
  if (location < 1 || location >= MAX_LOCATIONS) return;
  const Location& place = gLocations[location];
  const bool viewed = place.side == gViewingSide;
  if (place.type == LOC_TYPE_HQ && viewed) {
    gCurrentHqLocation = location;
    gHqMarkShown = 1;
  } else {
    gCurrentHqLocation = 0;
    gHqMarkShown = 0;
  }
  ClearMapLines();
  if (!viewed) return;
  if (place.type == LOC_TYPE_TASK_FORCE) {
    SelectTaskForce(location);
    gMapPickMode = MAP_MODE_BROWSE;
    // The ship-group step works from a ship's place: take the task force's first ship.
    int16_t shipPlace = 0;
    ForEachShipOf(location, [&](int16_t ship) {
      if (shipPlace == 0) shipPlace = static_cast<int16_t>(SHIP_ID_BASE + ship);
    });
    const int16_t group = shipPlace > 0 ? NextShipAirGroup(shipPlace, gShipAirKindMode == 1 ? 1 : 0) : 0;
    if (group > 0) SelectAirGroup(group);
    CenterMapOnLocation(location, 1);
    SelectUnit(SelectNextLocation(location));
    SelectBase(NextBaseOfSide(location));
  } else if (IsBaseLikeType(place.type)) {
    SelectBase(location);
    gMapPickMode = MAP_MODE_BASE;
    CenterMapOnLocation(location, 1);
    SelectTaskForce(NextTaskForce(location));
    SelectUnit(SelectNextLocation(location));
    SelectAirGroup(NextAirGroupMatching(location));
  } else {
    SelectUnit(location);
    gMapPickMode = MAP_MODE_GROUND_UNIT;
    CenterMapOnLocation(location, 1);
    SelectTaskForce(NextTaskForce(location));
    SelectAirGroup(NextAirGroupMatching(location));
    SelectBase(NextBaseOfSide(location));
  }
}

bool ScreenNotices::RunOrdersPhase() {
  CampaignState& cs = gCampaignState;
  gOrdersPhaseFinished = 0;
  if (IsOrdersPhaseTakenByComputer()) {
    // A person's first day played for him is watched from his own home base, not from
    // wherever the map stood before the game began (its corner, often the enemy's home).
    if (gComputerSide != gAiActingSide && gComputerSide != AI_PLAYS_BOTH)
      CentreMapOnBase(gAiActingSide, StartingBase(gAiActingSide));
    LeavePhase();
    return true;
  }
  if (cs.combatReplay == 0) gViewingSide = gAiActingSide;
  gInterfacePhase = 1;
  gRedrawScreen = 1;
  gActiveAiModule = 0;
  // Level messages stay quiet for the rest of the run; the preference is kept.
  ForceMessageLevel(0);
  if (!IsMapPickMode(gMapPickMode) && gMapPickMode != MAP_MODE_HEX_EDITOR) StartFreshPhase();
  LeaveStrategicMapMode();
  gMapHitTestsOn = 1;
  RebuildMapIconIndex();
  ApplySoundVolumes();
  CountAirGroupPlanes(-1);

  MapClick pending{};
  pending.location = -1;
  for (;;) {
    ::PlayAmbientSound();
    if (gRedrawScreen == 1) RebuildOrdersScreen();
    const int32_t key = PollInput(true, true, 1);
    UpdateHover(15, 0);
    bool toKeys = gRedrawScreen == 1;
    bool scrolled = false;
    if (!toKeys) {
      if (gRightButtonDown != 0 || IsCancelKey(key)) {
        if (IsFullMapPickMode(gMapPickMode)) {
          FlushInput();
          if (gMapPickMode == PICK_AIR_TARGET && gPanelAirGroup > 0 && gPanelAirGroup < MAX_AIR_GROUPS)
            gAirGroups[gPanelAirGroup].target = 0;
          if (gMapPickMode == PICK_MARCH_DESTINATION && gPanelUnit > 0 && gPanelUnit < MAX_LOCATIONS) {
            gLocations[gPanelUnit].destX = 0;
            gLocations[gPanelUnit].destY = 0;
          }
          gMapPickMode = MAP_MODE_BASE;
          gRedrawScreen = 1;
          return true;
        }
        ResetOrdersSidePanelPages();
      } else if (pending.location >= 1) {
        const bool ended = HandleLocationClick(pending);
        pending.location = -1;
        gRedrawScreen = 1;
        if (ended) return true;
        toKeys = true;
      } else if (key != POLL_NOTHING) {
        toKeys = true;
      } else if (EdgeScrollMap()) {
        ::RedrawMapView(gViewingSide, false, 0);
        RedrawPanels(0, true);
        scrolled = true;
      }
      if (!toKeys && !scrolled) {
        // A click still waiting (the right button held since it was taken) stays until
        // the button is let go: only a new click replaces it.
        MapClick click{};
        click.location = -1;
        click.screenX = -1;
        if (PickMapClick(gAiActingSide, click)) {
          pending = click;
          gRedrawScreen = 1;
        } else if (click.screenX >= 0) {
          // A click on the map that hit no location.
          pending = MapClick{};
          pending.location = -1;
          gCursorHexX = gMapClickContents[0].x;
          gCursorHexY = gMapClickContents[0].y;
          if (RunHexPick(gCursorHexX, gCursorHexY)) return true;
          gRedrawScreen = 1;
        } else if (gRedrawScreen == 0 && gLeftButtonDown != 0) {
          gRedrawScreen = HandleMapPoint(gMouseX, gMouseY, true) ? 1 : 0;
        } else if (gRedrawScreen == 0 && gLeftClicked != 0 && gPressX >= 0) {
          // A quick click, pressed and let go between two polls, moves the view as a
          // held button does.
          gRedrawScreen = HandleMapPoint(gPressX, gPressY, true) ? 1 : 0;
        }
      }
    }
    if (key != POLL_NOTHING) {
      bool handled = gMapPickMode == MAP_MODE_HEX_EDITOR && HandleHexEditorKey(key);
      if (!handled) handled = DispatchOrdersKey(key);
      if (!handled && gRedrawScreen == 0) gRedrawScreen = PollViewRegion() ? 1 : 0;
    } else if (gRedrawScreen == 0) {
      gRedrawScreen = PollViewRegion() ? 1 : 0;
    }
    if (cs.emailPhase == 3) gOrdersPhaseFinished = 1;
    if (cs.combatReplay != 0 || gOrdersPhaseFinished != 0 || gLeaveGame != 0) break;
  }
  LeavePhase();
  return true;
}
