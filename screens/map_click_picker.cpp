#include "screens/map_click_picker.h"

#include "engine/button.h"
#include "engine/display.h"
#include "engine/input_poll.h"
#include "engine/map_grid.h"
#include "engine/overlay.h"
#include "engine/panel.h"
#include "screens/hover_hints.h"
#include "screens/map_hit_tests.h"
#include "screens/map_pick_list.h"
#include "screens/screen_layout.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/flood_fills.h"
#include "world/hex_unit_list.h"
#include "world/location.h"
#include "world/map_click.h"
#include "world/map_icon_index.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/strategic_map.h"

namespace {

constexpr int32_t GROUND_UNIT_LIST_PANEL = 10;
constexpr int32_t AIR_UNIT_LIST_PANEL = 14;
constexpr int32_t TASK_FORCE_LIST_PANEL = 16;
constexpr int32_t PICK_AIR_TARGET = 5;
constexpr int32_t PICK_TASK_FORCE_CANCEL = 8;
constexpr int32_t PICK_SAME_TASK_FORCE = 9;
constexpr int32_t LAST_PLAIN_PICK_MODE = 4;

bool IsBaseKind(int32_t type) { return type == 0 || type == 1 || type == 5 || type == 14; }
bool IsGroundKind(int32_t type) { return (type >= 2 && type <= 4) || (type >= 7 && type <= 11); }

// The selection the list panels change, kept while a panel picks for another screen.
struct SavedSelection {
  int16_t base = gSelectedBase;
  int16_t taskForce = gSelectedTaskForce;
  int16_t airGroup = gSelectedAirGroup;
  int16_t unit = gSelectedUnit;
  int32_t panelBase = gPanelBase;
  int32_t panelTaskForce = gPanelTaskForce;
  int32_t panelAirGroup = gPanelAirGroup;
  int32_t panelUnit = gPanelUnit;
  void Restore() const {
    gSelectedBase = base;
    gSelectedTaskForce = taskForce;
    gSelectedAirGroup = airGroup;
    gSelectedUnit = unit;
    gPanelBase = panelBase;
    gPanelTaskForce = panelTaskForce;
    gPanelAirGroup = panelAirGroup;
    gPanelUnit = panelUnit;
  }
};

// Opens a list panel over the map and polls until it closes or its screen stores a
// choice in `choice` (which starts at 0). The orders map's loop, which draws the open
// panels, waits meanwhile, so the panels are drawn here: a list nobody draws has no
// buttons, and nothing could leave it. A hidden close button lets Escape leave a list
// whose screen shows no way out. The choice, 0 when none.
int32_t RunListPanel(int32_t panel, int32_t& choice) {
  choice = 0;
  HideAllTextWindows();
  OpenScreenPanel(panel);
  CreateTextButton(-500, 330, CLOSE_BUTTON_ID, "");
  gRedrawScreen = 1;
  while (gMainWindow && GetPanelState(panel) != 0 && choice == 0) {
    if (gRedrawScreen) {
      gRedrawScreen = 0;
      RedrawPanels(1, true);
    }
    const int32_t id = PollInput(true, true, 1);
    UpdateHover(15, 0);
    if (id == CLOSE_BUTTON_ID) break;
  }
  const int32_t chosen = choice;
  CloseScreenPanel(panel);
  FlushInput();
  return chosen;
}

bool IsOutsidePlayableMap(int32_t x, int32_t y) {
  const CampaignState& cs = gCampaignState;
  return x <= cs.mapTopLeft[0] || y <= cs.mapTopLeft[1] || (cs.mapBottomRight[0] > 0 && x >= cs.mapBottomRight[0]) ||
         (cs.mapBottomRight[1] > 0 && y >= cs.mapBottomRight[1]);
}

bool IsMouseOnMapView() {
  const LayoutViewport& view = gMapViewport;
  return view.left >= 0 && gMouseX >= view.left && gMouseX < view.right && gMouseY >= view.top &&
         gMouseY < view.bottom;
}

// The first entry of a list of the hex, 0 when it is empty.
int32_t First(const int32_t* list, int32_t count) { return count > 0 ? list[0] : 0; }

// The target of an air group's strike in a hex: a base of the other side before an
// own one, then a ground unit likewise; the location hit when there is none.
int16_t ChooseAirTarget(const HexContents& own, const HexContents& other, int16_t hit) {
  for (int32_t candidate : {First(other.bases, other.baseCount), First(own.bases, own.baseCount),
                            First(other.groundUnits, other.groundUnitCount), First(own.groundUnits, own.groundUnitCount)})
    if (candidate > 0) return static_cast<int16_t>(candidate);
  return hit;
}

// A strike on a crowded hex of task forces lets the player choose among them: the
// group flies aircraft that strike ships, the hex lies well inside its range (the last
// flood fill), and more than three task forces share it, one at least of the own side.
bool ChoosesAmongTaskForces(const HexContents& own, const HexContents& other, int32_t cellX, int32_t cellY) {
  static constexpr bool STRIKES_SHIPS[AIRCRAFT_KIND_COUNT] = {false, true,  false, true,  true,  false, false,
                                                              false, false, true,  true,  false, true};
  const int32_t group = gPanelAirGroup;
  if (!IsAirGroupId(group) || !IsAircraftTypeId(gAirGroups[group].aircraftType)) return false;
  const uint8_t kind = gAircraftTypes[gAirGroups[group].aircraftType].kind;
  if (kind >= AIRCRAFT_KIND_COUNT || !STRIKES_SHIPS[kind]) return false;
  if (cellX < 0 || cellY < 0 || cellX >= MAP_SIZE || cellY >= MAP_SIZE) return false;
  if (gHexRangeGrid[cellX * MAP_SIZE + cellY] <= 99) return false;
  return own.taskForceCount + other.taskForceCount > 3 && own.taskForceCount >= 1;
}

// The choice among the locations of a crowded hex; true when the call ends at once (a
// screen picking a ground unit takes the hex's first).
bool PickAmongCrowd(int32_t side, MapClick& click, const HexContents& own, const HexContents& other, int32_t cellX,
                    int32_t cellY) {
  const bool pickingForScreen = gMapPickMode > LAST_PLAIN_PICK_MODE;
  const SavedSelection saved;
  int16_t location = click.location;
  if (gLocations[location].side != side && own.baseCount > 0) location = static_cast<int16_t>(own.bases[0]);
  click.location = location;
  const int32_t type = gLocations[location].type;
  if (IsGroundKind(type) && pickingForScreen && (own.baseCount > 0 || own.groundUnitCount >= 2)) {
    gPanelUnit = own.groundUnitCount > 0 ? own.groundUnits[0] : First(other.groundUnits, other.groundUnitCount);
    return true;
  }
  if (IsBaseKind(type)) {
    const int32_t part = GetClickedIconPart();
    if (part == ICON_PART_AIR) {
      // The base's list of groups reads no list kind (gAirListKind): the land and naval
      // lists set theirs whenever they are drawn.
      gPanelBase = gSelectedBase;
      const int32_t group = RunListPanel(AIR_UNIT_LIST_PANEL, gPanelAirGroup);
      if (group > 0)
        gSelectedAirGroup = static_cast<int16_t>(group);
      else
        click.location = 0;
    } else if (part == ICON_PART_PORT) {
      ShowMapPickList(click, false, true);
    }
  } else if (IsGroundKind(type)) {
    if (own.baseCount > 0 || own.groundUnitCount >= 2) {
      gCursorHexX = cellX;
      gCursorHexY = cellY;
      gPanelBase = gSelectedBase;
      click.location = static_cast<int16_t>(RunListPanel(GROUND_UNIT_LIST_PANEL, gPanelUnit));
    }
  } else if (type == LOC_TYPE_TASK_FORCE) {
    if (gMapPickMode == PICK_TASK_FORCE_CANCEL)
      click.location = 0;
    else
      PickTaskForceFromList(side, click);
  } else if (type == 6 || type == 13) {
    ShowMapPickList(click, false, true);
  }
  if (pickingForScreen) saved.Restore();
  return false;
}

}  // namespace

bool PickMapClick(int32_t side, MapClick& click) {
  // A click on a screen over the map belongs to that screen. The panel is looked for
  // under the mouse: looked for at one fixed point of the screen, a click on a smaller
  // panel lying over the map would pick what lies under the panel.
  if (!IsOnMapScreen(gMouseX, gMouseY)) return false;
  if (!IsMouseOnMapView()) return false;
  if (gLeftClicked == 0 && gRightClicked == 0) return false;
  int32_t cellX = 0, cellY = 0, offsetX = 0, offsetY = 0, mapX = 0, mapY = 0;
  if (!ScreenToCell(gMapGrid, gMouseX - gMapViewport.left, gMouseY - gMapViewport.top, cellX, cellY, offsetX, offsetY,
                    mapX, mapY) ||
      IsOutsidePlayableMap(cellX, cellY)) {
    FlushInput();
    return false;
  }
  click = MapClick{};
  click.mapX = mapX;
  click.mapY = mapY;
  click.screenX = gMouseX;
  click.screenY = gMouseY;
  click.flight = -1;
  int32_t hits = 0;
  click.location = HitTestMapLocations(side, gMouseX, gMouseY, hits);
  click.rightButton = gRightClicked != 0 ? 1 : 0;
  const int32_t ownSide = side == 1 ? 1 : 0;
  HexContents& own = gMapClickContents[ownSide];
  HexContents& other = gMapClickContents[1 - ownSide];
  ListUnitsInHex(cellX, cellY, ownSide, own, 1);
  ListUnitsInHex(cellX, cellY, 1 - ownSide, other, 0);

  if (gMapPickMode != PICK_AIR_TARGET) {
    const bool crowded = hits > 1 || (GetClickedIconPart() == ICON_PART_AIR && own.airGroupCount > 1);
    if (crowded && gLeftClicked != 0 && click.location >= 0 && PickAmongCrowd(ownSide, click, own, other, cellX, cellY)) {
      gLeftClicked = gRightClicked = 0;
      return true;
    }
  } else if (click.location >= FIRST_TF_ID && ChoosesAmongTaskForces(own, other, cellX, cellY)) {
    PickTaskForceFromList(side, click);
  } else {
    click.location = ChooseAirTarget(own, other, click.location);
  }
  gLeftClicked = gRightClicked = 0;
  return click.location >= 0 || click.flight >= 0;
}

bool PickTaskForceFromList(int32_t, MapClick& click) {
  HideAllTextWindows();
  const bool pickingForScreen = gMapPickMode > LAST_PLAIN_PICK_MODE;
  const SavedSelection saved;
  const int32_t shown = gPanelTaskForce;
  int32_t chosen = RunListPanel(TASK_FORCE_LIST_PANEL, gPanelTaskForce);
  // Picking for a task force's own screen, the task force it already shows is no choice.
  if (gMapPickMode == PICK_SAME_TASK_FORCE && chosen == shown) chosen = 0;
  click.location = static_cast<int16_t>(chosen);
  if (pickingForScreen) saved.Restore();
  gLeftClicked = gRightClicked = 0;
  return chosen == 0;
}
