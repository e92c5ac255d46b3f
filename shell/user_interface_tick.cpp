#include "shell/user_interface_tick.h"

#include <algorithm>

#include "engine/clock.h"
#include "engine/display.h"
#include "engine/engine_startup.h"
#include "engine/font.h"
#include "engine/image_store.h"
#include "engine/input_poll.h"
#include "engine/overlay.h"
#include "engine/panel.h"
#include "engine/scroll_list.h"
#include "engine/track_player.h"
#include "screens/airnaval/task_force_detail.h"
#include "screens/units/air_group_orders.h"
#include "screens/units/ground_unit_detail.h"
#include "screens/units/ground_unit_list.h"
#include "screens/hover_hints.h"
#include "screens/screen_layout.h"
#include "shell/game_systems.h"
#include "shell/idle_pump.h"
#include "shell/map_view_services.h"
#include "shell/screen_notices.h"
#include "shell/sound_effects.h"
#include "world/air_group.h"
#include "world/air_group_places.h"
#include "world/base_queries.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/world_constants.h"
#include "world/headquarters.h"
#include "world/location.h"
#include "world/preferences.h"
#include "world/hex_route_search.h"
#include "world/selection.h"
#include "world/selection_stepping.h"
#include "world/ship.h"

int16_t gRestoreAirGroup = 0;

namespace {

constexpr uint32_t TICK_PERIOD_MS = 125;
constexpr int32_t AIR_GROUP_DETAIL_PANEL = 11;
constexpr int32_t AIR_COMBAT_SUMMARY_PANEL = 24;
constexpr int32_t AMBIENT_TRACK = 2;
constexpr int32_t STOPPED_SOUND_SLOT = 106;
constexpr int32_t COMBAT_SUMMARY_IMAGE = 318000;

uint32_t gLastTickTime = 0;
bool gTicked = false;

bool IsScreenPanel(int32_t panel) { return panel >= FIRST_SCREEN_PANEL && panel <= LAST_SCREEN_PANEL; }

int32_t PanelButtonGroup(int32_t panel) { return gPanelHandles[panel]; }

bool IsCombatPanel(int32_t panel) { return panel == 20 || panel == 23 || panel == 24 || panel == 25; }

// The air group that a screen borrowed the selection from comes back as the air group
// detail panel goes; a group aboard a ship in port gives way to one of the base.
void RestoreBorrowedAirGroup() {
  if (gRestoreAirGroup <= 0) return;
  const int16_t selected = gSelectedAirGroup;
  if (GetAirGroupLocation(selected) > 0) {
    gSelectedAirGroup = gRestoreAirGroup;
    gPanelAirGroup = gRestoreAirGroup;
  } else if (selected > 0 && selected < MAX_AIR_GROUPS) {
    const int16_t ship = GetAirGroupShip(selected);
    if (ship > 0 && ship < MAX_SHIPS && BaseAtLocationHex(gShips[ship].taskForceId) > 0) {
      gSelectedAirGroup = NextAirGroupAtPlace(gSelectedBase);
      gPanelAirGroup = gSelectedAirGroup;
    }
  }
  gRestoreAirGroup = 0;
}

void StopPanelSounds() {
  StopSound(STOPPED_SOUND_SLOT);
  gSoundTrackPlayer.StopTrack(AMBIENT_TRACK);
}

void TakeDownPanel(int32_t panel) {
  SetPanelState(panel, 0);
  RemoveButtons(0, PanelButtonGroup(panel));
  gRedrawScreen = 1;
}

// The combat displays cover the map screen; it is drawn again when they go.
void RestoreMapScreen() {
  const CampaignState& cs = gCampaignState;
  SetScreenLayout(0, 0, 4);
  DrawScrollList(3, false);
  SelectTextColor(4);
  DrawFormattedText(gLayoutExtraWidth + 720, 3, "Date: %d/%d/%d", cs.month, cs.day, cs.year);
  SelectTextColor(4);
  // The combat under the display sank ships and moved units: the cached picture is old.
  InvalidateMapPicture();
  RedrawMapView(gViewingSide);
}

void CentrePanelOnImage(int32_t panel, int32_t imageId) {
  const int32_t index = FindImage(imageId);
  if (index < 0) return;
  const ImageEntry& image = gImage[index];
  SetPanelPosition(panel, (gScreenWidth - image.width) / 2, (gScreenHeight - image.height) / 2);
  SetPanelSize(panel, image.width, image.height);
}

// The short-search switch of the route search for the selected task force's path:
// a force that is to retire, or sails at any speed but cruise (the speed option the
// task force screen keeps, 1), searches short, as the day's movement will.
uint8_t ShortSearchFor(const Location& taskForce) {
  if (taskForce.mission >= 8 && taskForce.mission <= 10) return 1;
  if (taskForce.mission == 1 && taskForce.airBalance >= 0) return 1;
  if (gComputerSide == gRouteSide || gComputerSide == AI_PLAYS_BOTH || taskForce.computerControl != 0) return 0;
  if (taskForce.retirement != 0) return 1;
  return taskForce.speedMode == 1 ? 0 : 1;
}

}  // namespace

int32_t RunUserInterfaceTick() {
  SetTraceCode(1);
  const uint32_t now = GetClockTime();
  // Measured from the last tick, so that a clock that wraps (or a test clock set back)
  // never stops the ticks.
  if (gTicked && now - gLastTickTime <= TICK_PERIOD_MS) return 0;
  gTicked = true;
  int32_t result = 0;
  const BusyPolling busy;
  IdlePump();
  UpdateHover(15, 0);
  if (EdgeScrollMap()) {
    RedrawMapView(gViewingSide);
    result = TICK_MAP_MOVED;
  }
  if (gLeftButtonDown && GetPanelState(AIR_COMBAT_SUMMARY_PANEL) == 0) {
    HandleMapPoint(gMouseX, gMouseY, true);
    FlushInput();
    result = TICK_MAP_MOVED;
  }
  gLastTickTime = now;
  return result;
}

void ScreenNotices::TickUserInterface() { gLastTickResult = RunUserInterfaceTick(); }

void ScreenNotices::SelectFrameArtByDate() { ChooseFrameArtByDate(); }

void ScreenNotices::CloseScreenPanel(int32_t panel) {
  if (!IsScreenPanel(panel)) return;
  if (panel == AIR_GROUP_DETAIL_PANEL) RestoreBorrowedAirGroup();
  gRestoreAirGroup = 0;
  StopPanelSounds();
  HideAllTextWindows();
  TakeDownPanel(panel);
  if (gAnimLayer) StopAnimLayer(gAnimLayer);
  if (panel == 20 || panel == 23 || panel == 24 || panel == 25) RestoreMapScreen();
}

void ScreenNotices::CloseAllScreenPanels() {
  StopPanelSounds();
  for (uint8_t& filter : gListSameHqFilter) filter = 0;
  gUnitListSameHq = 0;
  if (gAnimLayer) StopAnimLayer(gAnimLayer);
  HideAllTextWindows();
  RestoreBorrowedAirGroup();
  for (int32_t panel = FIRST_SCREEN_PANEL; panel <= LAST_SCREEN_PANEL; ++panel) TakeDownPanel(panel);
}

int32_t GetNextPanelLevel(int32_t n) {
  int32_t highest = SCREEN_PANEL_BASE_LEVEL;
  for (int32_t panel = FIRST_SCREEN_PANEL; panel <= LAST_SCREEN_PANEL; ++panel)
    highest = std::max(highest, GetPanelState(panel));
  // A panel standing at the base level with none above it counts as on top too.
  if (GetPanelState(n) == highest) return PANEL_ALREADY_ON_TOP;
  if (highest == SCREEN_PANEL_BASE_LEVEL) return SCREEN_PANEL_BASE_LEVEL + 1;
  return highest + 1;
}

// When panel n is not on top, the engine's panel selection goes to the top one and the
// redraw request is dropped.
bool ScreenNotices::IsTopScreenPanel(int32_t n) {
  int32_t highest = 0;
  for (int32_t panel = FIRST_SCREEN_PANEL; panel <= LAST_SCREEN_PANEL; ++panel)
    highest = std::max(highest, GetPanelState(panel));
  if (GetPanelState(n) >= highest) return true;
  gRedrawScreen = 0;
  SelectPanel(highest);
  return false;
}

void ScreenNotices::OpenScreenPanel(int32_t panel) {
  if (!IsScreenPanel(panel)) return;
  // The panel shows a task force with its flagship, captain and commander.
  if (panel == TASK_FORCE_DETAIL_PANEL) CompleteTaskForceRecord(static_cast<int16_t>(gPanelTaskForce));
  if (panel == TASK_FORCE_DETAIL_PANEL && gSelectedTaskForce >= FIRST_TF_ID && gSelectedTaskForce < MAX_LOCATIONS) {
    gRouteShortSearch = ShortSearchFor(gLocations[gSelectedTaskForce]);
    gRouteAvoidAirPower = 1;
    ComputeTaskForcePath(gPanelTaskForce);
    gRouteAvoidAirPower = 0;
  }
  if (panel == AIR_GROUP_DETAIL_PANEL) {
    gRestoreAirGroup = gSelectedAirGroup;
    gPanelAirGroup = gSelectedAirGroup;
    // The panel shows the group with its planes, pilots and commander in place.
    CompleteAirGroupRecord(static_cast<int16_t>(gPanelAirGroup));
  }
  // The panel shows the unit with its commander, and a sub-unit whose parent left replaced.
  if (panel == GROUND_UNIT_DETAIL_PANEL && gPanelUnit > 0 && gPanelUnit < MAX_LOCATIONS)
    CompleteGroundUnitRecord(static_cast<int16_t>(gPanelUnit));
  StopPanelSounds();
  HideAllTextWindows();
  if (gAnimLayer) StopAnimLayer(gAnimLayer);
  if (IsCombatPanel(panel)) {
    if (gPreferences.combatAnimation == 0 && panel != AIR_COMBAT_SUMMARY_PANEL) return;
    NoOpHook(0);
  }
  if (panel == AIR_COMBAT_SUMMARY_PANEL) CentrePanelOnImage(panel, COMBAT_SUMMARY_IMAGE);
  const int32_t level = GetNextPanelLevel(panel);
  if (level == PANEL_ALREADY_ON_TOP) {
    SetPanelState(panel, GetPanelState(panel));
    gRedrawScreen = 1;
    return;
  }
  SetPanelState(panel, level);
  if (panel != 20 && panel != 23) gRedrawScreen = 1;
}

void ScreenNotices::ParkOpenPanels() {
  FlushInput();
  for (int32_t panel = FIRST_SCREEN_PANEL; panel <= LAST_SCREEN_PANEL; ++panel) {
    const int32_t state = GetPanelState(panel);
    if (state <= SCREEN_PANEL_BASE_LEVEL) continue;
    SetPanelState(panel, state - PANEL_PARK_SHIFT);
    RemoveButtons(0, PanelButtonGroup(panel));
  }
}

void ScreenNotices::RestoreParkedPanels() {
  FlushInput();
  for (int32_t panel = FIRST_SCREEN_PANEL; panel <= LAST_SCREEN_PANEL; ++panel) {
    const int32_t state = GetPanelState(panel);
    if (state < PARKED_PANEL_LIMIT) SetPanelState(panel, state + PANEL_PARK_SHIFT);
  }
}
