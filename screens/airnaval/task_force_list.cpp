#include "screens/airnaval/task_force_list.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "combat/task_force_logistics.h"
#include "engine/button.h"
#include "engine/font.h"
#include "engine/panel.h"
#include "engine/scroll_list.h"
#include "screens/airnaval/screen_conventions.h"
#include "screens/hover_hints.h"
#include "screens/list_cells.h"
#include "screens/screen_layout.h"
#include "screens/table_columns.h"
#include "screens/units/screen_background.h"
#include "world/display_names.h"
#include "world/game_sides.h"
#include "world/list_filters.h"
#include "world/location.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/ship_chains.h"
#include "world/ship_weapon_tallies.h"
#include "world/task_force_missions.h"
#include "world/world_queries.h"

uint8_t gTaskForcePickMode = 0;
int32_t gTaskForceSortColumn = 6;
int32_t gTaskForceSortDescending = 0;
uint8_t gTaskForceShowCargo = 1;

namespace {

constexpr int32_t TASK_FORCE_LIST_PANEL = 16;
// Background picture of the unit, base, naval and air panels.
constexpr int32_t PANEL_BACKGROUND = 5;
constexpr int32_t TASK_FORCE_DETAIL_PANEL = 15;
constexpr int32_t LIST = 0;
constexpr int32_t POSITION_SLOT = 2;
constexpr int32_t MISSION_FILTERS = 8;
constexpr int32_t SHOW_CARGO_CODE = 75;
constexpr int32_t COLUMNS = 12;
constexpr int32_t LOCATION_COLUMN = 11;
constexpr int32_t TASK_FORCES_PER_SIDE = 1000;
// The list rectangle in design coordinates; cells are placed from its left edge.
constexpr int32_t LIST_LEFT = 50;
constexpr int32_t LIST_TOP = 160;
constexpr int32_t LIST_RIGHT = 740;
constexpr int32_t LIST_BOTTOM = 408;
// The panel's own positions are relative to its origin.
constexpr int32_t HEADER_Y = 42;
constexpr int32_t OVER_TITLE_Y = 28;
constexpr int32_t FILTER_Y = 11;
constexpr int32_t BACK_EXIT_Y = 328;
constexpr int16_t NO_SPEED = 999;

// Button 66 (all) and 67-74 (one mission each, the last the three submarine missions),
// then the cargo/ammunition toggle.
constexpr std::array<KindFilter, MISSION_FILTERS + 1> FILTERS = {{
    {"All TF", "Show All TF", 100},
    {"Air Ops", "Show Air Ops TF", 150},
    {"Surface", "Show Surface Mission TF", 210},
    {"Bombard", "Show Bombard Mission TF", 265},
    {"Fast Trans", "Show Fast Transport Mission TF", 325},
    {"Transport", "Show Transport Mission TF", 385},
    {"Replenish", "Show Replenish Mission TF", 450},
    {"Mine War", "Show Mine Warfare Mission TF", 515},
    {"Sub Ops", "Show Sub Ops Mission TF", 580},
}};
constexpr int32_t TOGGLE_X = 630;

struct Column {
  const char* cargoHeader;
  const char* ammoHeader;
  const char* cargoHint;
  const char* ammoHint;
  int32_t cargoX;
  int32_t ammoX;
  int32_t kind;
};
constexpr std::array<Column, COLUMNS> COLUMN_TABLE = {{
    {"ID#", "ID#", "Sort by ID#", "Sort by ID#", 60, 60, SORT_INTEGER},
    {"Mission", "Mission", "Sort by mission", "Sort by mission", 85, 85, SORT_TEXT},
    {"Endure", "Endure", "Sort by endurance", "Sort by endurance", 165, 165, SORT_INTEGER},
    {"Needed", "Needed", "Sort by endurance needed", "Sort by endurance needed", 210, 210, SORT_INTEGER},
    {"Max", "Max", "Sort by maximum speed", "Sort by maximum speed", 255, 255, SORT_INTEGER},
    {"Cruise", "Cruise", "Sort by cruise speed", "Sort by cruise speed", 295, 295, SORT_INTEGER},
    {"A/C", "A/C", "Sort by A/C", "Sort by A/C", 335, 335, SORT_INTEGER},
    {"Supply", "Gun", "Sort by supply", "Sort by guns", 375, 375, SORT_INTEGER},
    {"Fuel", "AAA", "Sort by fuel", "Sort by AAA", 440, 415, SORT_INTEGER},
    {"Troops", "Torp", "Sort by troops", "Sort by torpedoes", 510, 455, SORT_INTEGER},
    {"Ships", "ASW", "Sort by total ships", "Sort by ASW", 575, 495, SORT_INTEGER},
    {"Location", "Location", nullptr, nullptr, 605, 605, SORT_TEXT},
}};

// What a row shows of its task force beyond the record's own fields.
struct RowFigures {
  int16_t maxSpeed;
  int16_t cruiseSpeed;
  TaskForceWeapons weapons;
  int16_t endurance;
  int32_t neededHexes;  // out to the destination and home; -1 when none are needed
};

// The rows of the last draw, which the click handler turns codes back into, and their
// figures (taken once a draw: the cells are laid out from them twice).
std::array<int16_t, TASK_FORCES_PER_SIDE> gRows{};
std::array<RowFigures, TASK_FORCES_PER_SIDE> gRowFigures{};
int32_t gRowCount = 0;

// Where the columns stand this draw (design x) and where the Location texts must end.
std::array<int32_t, COLUMNS> gColumnX{};
int32_t gLocationEnd = LIST_RIGHT;

int32_t ListSide() { return gAiActingSide == SIDE_ALLIED ? 1 : 0; }
uint8_t* ModeFilters() { return gTaskForceListAll == 1 ? gTaskForceFilterAll : gTaskForceFilterHex; }
bool CargoShown() { return gTaskForceShowCargo != 0; }
int32_t LaidOutX(const Column& column) { return CargoShown() ? column.cargoX : column.ammoX; }
int32_t ColumnX(int32_t column) { return gColumnX[column]; }
const char* Header(const Column& column) { return CargoShown() ? column.cargoHeader : column.ammoHeader; }
int32_t ShownColumns() { return gTaskForceListAll == 1 ? COLUMNS : LOCATION_COLUMN; }

// In hex mode only the task forces standing in the selected task force's hex.
bool InListedHex(const Location& force) {
  if (gTaskForceListAll == 1) return true;
  if (!IsTaskForceId(gSelectedTaskForce)) return false;
  const Location& selected = gLocations[gSelectedTaskForce];
  return force.x == selected.x && force.y == selected.y;
}

const char* MissionName(const Location& force) {
  if (force.mission == TF_MISSION_SURFACE_COMBAT && force.missionKind == TF_KIND_ASW_COMBAT) return "ASW Combat";
  return force.mission < TASK_FORCE_MISSION_COUNT ? gTaskForceMissionNames[force.mission] : "";
}

// Whether the task force needs no fuel to reach its destination: none set, its own
// docked base, or a base in its hex.
bool NeedsNoPassage(const Location& force) {
  const int16_t destination = force.destination;
  if (destination == 0 || destination == force.linkedLocation) return true;
  if (!IsLocationRow(destination) || destination < 1) return true;
  const Location& goal = gLocations[destination];
  return goal.x == force.x && goal.y == force.y;
}

RowFigures FiguresOf(int16_t taskForce) {
  const bool noPassage = NeedsNoPassage(gLocations[taskForce]);
  RowFigures figures{NO_SPEED, NO_SPEED, SumTaskForceWeapons(taskForce), GetTaskForceEndurance(taskForce),
                     noPassage ? -1 : CheckTaskForceFuelRange(taskForce)};
  ForEachShipOf(taskForce, [&](int16_t ship) {
    const ShipClass* shipClass = FindShipClass(ship);
    if (gShips[ship].taskForceId != taskForce || shipClass == nullptr) return;
    figures.maxSpeed = std::min(figures.maxSpeed, shipClass->maxSpeed);
    figures.cruiseSpeed = std::min(figures.cruiseSpeed, shipClass->cruiseSpeed);
  });
  return figures;
}

void GatherRows() {
  gRowCount = 0;
  const int16_t first = static_cast<int16_t>(FIRST_TF_ID + TASK_FORCES_PER_SIDE * ListSide());
  for (int16_t id = first; id < first + TASK_FORCES_PER_SIDE; ++id) {
    // The read-only test: drawing lays out no icon slot and empties no row.
    bool layOutPending = false;
    if (!PassesTaskForceFilter(id) || !IsLocationValidAsItStands(id, layOutPending) || !InListedHex(gLocations[id]))
      continue;
    gRowFigures[gRowCount] = FiguresOf(id);
    gRows[gRowCount++] = id;
  }
}

// Text cells are placed from the list's left edge, row buttons at screen x; both end up
// keyed by the column's screen x, which the sort compares.
int32_t CellX(int32_t designX) { return DesignX(designX); }

void AddNeededCell(ListCells& cells, const RowFigures& figures, int32_t y) {
  if (figures.neededHexes < 0) {
    SelectTextColor(2);
    cells.Text(3, y, "%d", 0);
  } else {
    const int32_t hexes = figures.neededHexes;
    SelectTextColor(80 * hexes >= figures.endurance ? 1 : 2);
    cells.Text(3, y, "%d", 60 * hexes);
  }
  SelectTextColor(4);
}

// The first cargo column shows resources before supplies, the second oil before fuel.
void AddCargoPair(ListCells& cells, int32_t column, int32_t y, int32_t first, int32_t second) {
  if (first > 0) {
    SetTextColorCode(2);
    cells.Text(column, y, "%d", first);
    SelectTextColor(4);
  } else if (second > 0) {
    SelectTextColor(4);
    cells.Text(column, y, "%d", second);
  } else {
    cells.Text(column, y, "  -");
  }
}

void AddAmmoCell(ListCells& cells, int32_t column, int32_t y, const TaskForceWeaponKind& kind) {
  if (kind.carriers > 0) {
    cells.Text(column, y, "%d", kind.ammoPercent);
  } else {
    cells.Text(column, y, "-");
  }
}

void AddLocationCell(ListCells& cells, int32_t row, int16_t taskForce, int32_t y) {
  const Location& force = gLocations[taskForce];
  const int32_t code = ROW_ON_MAP_CODE + row;
  if (force.destination > 0 && IsLocationRow(force.destination)) {
    cells.Button(LOCATION_COLUMN, code, y, "%.20s, move to", gLocations[force.destination].name);
  } else if (force.destX > 0 && force.destY > 0) {
    cells.Button(LOCATION_COLUMN, code, y, "move to %d , %d", force.destX, force.destY);
  } else if (IsBaseId(force.linkedLocation)) {
    cells.Button(LOCATION_COLUMN, code, y, "%.20s", gLocations[force.linkedLocation].name);
  } else {
    cells.Button(LOCATION_COLUMN, code, y, "At sea");
  }
  cells.Hint(code, "Go to TF %d", TaskForceNumber(taskForce));
}

void AddRow(ListCells& cells, int32_t row) {
  const int16_t taskForce = gRows[row];
  const Location& force = gLocations[taskForce];
  const RowFigures& figures = gRowFigures[row];
  const int32_t y = LIST_ROW_HEIGHT * row;
  SelectTextColor(4);
  cells.Text(0, y, "%d", TaskForceNumber(taskForce));
  const int32_t missionCode = ROW_ACTION_CODE + row;
  cells.Button(1, missionCode, y, "%.20s", MissionName(force));
  cells.Hint(missionCode, "Pick TF %d", TaskForceNumber(taskForce));
  cells.Text(2, y, "%d", figures.endurance);
  AddNeededCell(cells, figures, y);
  // A task force without ships has no class to take a speed from.
  if (figures.maxSpeed != NO_SPEED) {
    cells.Text(4, y, "%d", figures.maxSpeed);
    cells.Text(5, y, "%d", figures.cruiseSpeed);
  } else {
    cells.Text(4, y, "-");
    cells.Text(5, y, "-");
  }
  cells.Text(6, y, "%d", force.aircraftAboard);
  if (CargoShown()) {
    AddCargoPair(cells, 7, y, force.resourcesAboard, force.suppliesAboard);
    AddCargoPair(cells, 8, y, force.oilAboard, force.fuelAboard);
    if (force.troopsAboard > 0) {
      cells.Text(9, y, "%d", force.troopsAboard);
    } else {
      cells.Text(9, y, "-");
    }
    cells.Text(10, y, "%d", figures.weapons.ships);
  } else {
    AddAmmoCell(cells, 7, y, figures.weapons.guns);
    AddAmmoCell(cells, 8, y, figures.weapons.antiAir);
    AddAmmoCell(cells, 9, y, figures.weapons.torpedoes);
    AddAmmoCell(cells, 10, y, figures.weapons.asw);
  }
  if (gTaskForceListAll == 1) AddLocationCell(cells, row, taskForce, y);
}

// The columns were laid out for narrower letters than this font's: a column keeps its x
// where the texts before it fit (headings and this draw's cells), else moves right past
// them; the Location texts give up room so the table ends inside the list.
void FitColumnsToTexts() {
  std::array<int32_t, COLUMNS> widest{};
  for (int32_t column = 0; column < ShownColumns(); ++column)
    widest[column] = GetTextWidth(Header(COLUMN_TABLE[column]));
  ListCells measuring(widest);
  for (int32_t row = 0; row < gRowCount; ++row) AddRow(measuring, row);
  std::array<int32_t, COLUMNS> laidOut{};
  for (int32_t column = 0; column < COLUMNS; ++column) laidOut[column] = LaidOutX(COLUMN_TABLE[column]);
  const auto shown = static_cast<size_t>(ShownColumns());
  const FittedTable fitted = FitTable(std::span(laidOut).first(shown), std::span(widest).first(shown),
                                      LIST_RIGHT - SCROLL_BAR_WIDTH, LOCATION_COLUMN);
  for (int32_t column = 0; column < COLUMNS; ++column)
    gColumnX[column] = static_cast<size_t>(column) < shown ? fitted.x[column] : laidOut[column];
  gLocationEnd = fitted.ends.back();
}

// The title; returns where its first line ends, within the panel.
int32_t DrawTitle(int32_t panelX, int32_t panelY) {
  if (gTaskForceListAll == 1) return DrawFormattedText(panelX + 15, panelY + 11, "Active Task Forces") - panelX;
  DrawFormattedText(panelX + 15, panelY + 22, "in this Hex");
  return DrawFormattedText(panelX + 15, panelY + 11, "Task Forces") - panelX;
}

// The filter line starts past the title; the toggle stands past the filters.
void DrawFilterButtons(int32_t panelX, int32_t panelY, int32_t titleEnd) {
  const int32_t filtersEnd = DrawKindFilters(FILTERS.data(), MISSION_FILTERS, ModeFilters(), ListSide(),
                                             ALL_FILTERS_CODE, panelX, panelY + FILTER_Y, HandleTaskForceListScreen,
                                             panelX + titleEnd);
  CreateCallbackLabelButton(SHOW_CARGO_CODE, std::max(panelX + TOGGLE_X, filtersEnd + COLUMN_GAP),
                            panelY + FILTER_Y, 0, HandleTaskForceListScreen, "%s",
                            CargoShown() ? "Show Ammo" : "Show Cargo");
}

void DrawHeaders(int32_t panelY) {
  // Each over-title stands over the first column it spans.
  const int32_t overY = panelY + OVER_TITLE_Y;
  DrawFormattedText(DesignX(ColumnX(3)), overY, "Endure");
  DrawFormattedText(DesignX(ColumnX(4)), overY, "-------Speed-------");
  if (CargoShown()) {
    // The dashes reach out to the Total over-title, never into it.
    const std::string cargo = "---------------------------Cargo--------------------------";
    DrawFormattedText(DesignX(ColumnX(7)), overY, "%s",
                      CutTextToWidth(cargo, ColumnX(10) - COLUMN_GAP - ColumnX(7)));
  } else {
    DrawFormattedText(DesignX(ColumnX(7)), overY, "-------------------Ammo-------------------");
  }
  for (int32_t column = 0; column < ShownColumns(); ++column) {
    const Column& c = COLUMN_TABLE[column];
    const int32_t code = FIRST_SORT_CODE + column;
    CreateCallbackLabelButton(code, DesignX(ColumnX(column)), panelY + HEADER_Y, 0, HandleTaskForceListScreen, "%s",
                              Header(c));
    const char* hint = CargoShown() ? c.cargoHint : c.ammoHint;
    if (hint != nullptr) AddHint(code, "%s", hint);
  }
  if (CargoShown()) DrawFormattedText(DesignX(ColumnX(10)), overY, "Total");
}

void SortRows() {
  std::array<ListColumn, COLUMNS> columns{};
  for (int32_t column = 0; column < COLUMNS; ++column) {
    columns[column] = ListColumn{CellX(ColumnX(column)), COLUMN_TABLE[column].kind};
  }
  SortListRows(columns.data(), ShownColumns(), ListSort{gTaskForceSortColumn, gTaskForceSortDescending}, LIST);
}

}  // namespace

int32_t TaskForceListRowCount() { return gRowCount; }
int16_t TaskForceListRow(int32_t row) { return row >= 0 && row < gRowCount ? gRows[row] : 0; }

void DrawTaskForceListScreen(int32_t panel, int32_t) {
  if (!IsTopScreenPanel(TASK_FORCE_LIST_PANEL)) return;
  CloseScrollList(4);
  SelectPanelAt(panel);
  const int32_t panelX = gPanels->panels[panel].x;
  const int32_t panelY = gPanels->panels[panel].y;
  DrawScreenBackground(PANEL_BACKGROUND, nullptr);
  RemoveButtons(0, panel);
  SelectTextColor(4);
  SelectFont(5);
  DrawFilterButtons(panelX, panelY, DrawTitle(panelX, panelY));
  GatherRows();
  ResetScrollListView(LIST);
  CloseScrollLists();
  SelectTextColor(4);
  SelectFont(5);
  CreateLabelButton(HIDDEN_CLOSE_BUTTON, DesignX(435), panelY + BACK_EXIT_Y - 41, 0, "");
  FitColumnsToTexts();
  DrawHeaders(panelY);
  OpenScrollList(LIST, Rect{DesignX(LIST_LEFT), DesignY(LIST_TOP), DesignX(LIST_RIGHT), DesignY(LIST_BOTTOM)}, -1);
  std::array<int32_t, COLUMNS> fromListLeft{};
  for (int32_t column = 0; column < COLUMNS; ++column) fromListLeft[column] = ColumnX(column) - LIST_LEFT;
  ListCells cells(LIST, DesignX(LIST_LEFT), fromListLeft, HandleTaskForceListScreen);
  cells.CutColumn(LOCATION_COLUMN, gLocationEnd - LIST_LEFT);
  for (int32_t row = 0; row < gRowCount; ++row) AddRow(cells, row);
  SortRows();
  ShowScrollListSelection(LIST, false);
  RestoreScrollListPosition(LIST, POSITION_SLOT);
  CreateBackExitButtons(panelX + 600, panelX + 660, panelY + BACK_EXIT_Y, HandleTaskForceListScreen);
  DrawScrollList(LIST, false);
  SelectPanel(1);
}

void HandleTaskForceListScreen(int32_t code) {
  ListSort sort{gTaskForceSortColumn, gTaskForceSortDescending};
  const PanelScreenState screen{TASK_FORCE_LIST_PANEL, &sort, FIRST_SORT_CODE + ShownColumns() - 1, ModeFilters(),
                                MISSION_FILTERS, ListSide(), gRowCount};
  int32_t row = -1;
  switch (HandlePanelCode(screen, code, &row)) {
    case PanelCode::Handled:
      gTaskForceSortColumn = sort.column;
      gTaskForceSortDescending = sort.direction;
      break;
    case PanelCode::RowAction:
      gPanelTaskForce = gRows[row];
      if (gTaskForcePickMode == 0) OpenScreenPanel(TASK_FORCE_DETAIL_PANEL);
      break;
    case PanelCode::RowOnMap:
      gSelectedTaskForce = gRows[row];
      gPanelTaskForce = gRows[row];
      ShowRecordOnMap(gRows[row]);
      break;
    case PanelCode::Own:
      if (code == SHOW_CARGO_CODE) {
        gTaskForceShowCargo = gTaskForceShowCargo != 0 ? 0 : 1;
        gRedrawScreen = 1;
      }
      break;
    case PanelCode::Ignored:
      break;
  }
}
