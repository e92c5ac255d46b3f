/*
 * Runs a modal list from which the player picks one flight or location under a map click.
 * ShowMapPickList copies the current hits into a PickRows, then loops over input until a row, the
 * exit button or a leaving key ends it. DrawPickList rebuilds the whole screen whenever
 * gRedrawScreen is 1. The two share a numbering: a row's id is its group's first id plus its
 * position in the copied hits, so a pressed id leads straight back to its hit.
 */
#include "screens/map_pick_list.h"

#include <algorithm>
#include <vector>

#include "engine/button.h"
#include "engine/display.h"
#include "engine/font.h"
#include "engine/input_poll.h"
#include "engine/scroll_list.h"
#include "screens/hover_hints.h"
#include "screens/screen_layout.h"
#include "world/air_group.h"
#include "world/record_ids.h"
#include "world/display_names.h"
#include "world/flight.h"
#include "world/game_sides.h"
#include "world/location.h"
#include "world/map_click.h"
#include "world/map_icon_index.h"
#include "world/map_view_state.h"
#include "world/player_notices.h"
#include "world/selection.h"

namespace {

constexpr int32_t PICK_LIST = 0;
constexpr int32_t ROW_HEIGHT = 14;
constexpr int32_t ROW_IMAGE_ID = 200005;
constexpr int32_t FIRST_FLIGHT_ROW_ID = 100;
// Flight ids must stay below this value, since the loop tells the two groups apart by range alone.
constexpr int32_t FIRST_LOCATION_ROW_ID = 100000;
constexpr int32_t LEAVE_ALL_KEY = 98765;
constexpr int32_t ESCAPE_KEY = 31;
constexpr int32_t PICK_LIST_LAYOUT = 1;

// The flags say which groups are drawn. The vectors must keep their order while the list is open,
// because row ids are positions in them.
struct PickRows {
  bool flights;
  bool locations;
  // The hits the list was opened on: the hover's hit tests refill the shared lists
  // while the mouse moves over the map behind the list.
  std::vector<int32_t> flightHits;
  std::vector<int16_t> locationHits;
};

// A flight row's text, or false when the flight gets no row. An Allied icon names its
// aircraft; any other is a raid, shown only while it has planes. A flight keeps no raid
// number: the raids of a target are told apart by the hexes their flights flew
// (Flight.distance), a count no row should pass off as a number, so the row shows none.
bool FormatFlightRow(int32_t flight, char* row) {
  // Checked before either array is indexed; a hit outside the range gets no row.
  if (flight < 0 || flight >= MAX_FLIGHTS) return false;
  const Flight& record = gFlights[flight];
  if (gFlightIcons[flight].side == SIDE_ALLIED) {
    const char* type = IsAircraftTypeId(record.aircraftType) ? gAircraftTypes[record.aircraftType].name : "";
    FormatString(row, "%.20s x %d --- alt %d  spd %d%4210@", type, record.planeCount, record.altitude, record.speed);
    return true;
  }
  if (record.planeCount <= 0) return false;
  FormatString(row, "Raid x %d --- alt %d  spd %d%4211@", record.planeCount, record.altitude, record.speed);
  return true;
}

// Lays out the screen, fills one scroll list with flights first and locations after them, then
// clears gRedrawScreen so the loop does not draw again until asked.
void DrawPickList(const PickRows& rows) {
  // Half the extra size shifts everything to keep it centred: with 200 extra pixels of width, w is
  // 100 and the list's left edge is 190.
  const int32_t w = gLayoutExtraWidth / 2;
  const int32_t h = gLayoutExtraHeight / 2;
  CloseScrollLists();
  SetScreenLayout(PICK_LIST_LAYOUT, gFrameArtVariant, 4);
  ClearHints();
  ClearHintsHook();
  CreateTextButton(-500, 330, -1, "");
  RedrawMapView(gViewingSide);
  SelectTextColor(4);
  OpenScrollList(PICK_LIST, Rect{w + 90, h + 200, w + 675, h + 380}, -1);
  int32_t y = 0;
  char row[FORMAT_LIMIT];
  const int32_t flights = static_cast<int32_t>(rows.flightHits.size());
  const int32_t locations = static_cast<int32_t>(rows.locationHits.size());
  if (rows.flights && flights > 0) {
    DrawFormattedText(w + 120, h + 180, "Pick Unit:%4209@");
    for (int32_t n = 0; n < flights; ++n) {
      // A skipped hit still uses up its n: if the second of three hits gets no row, the ids shown
      // are 100 and 102, and y leaves no gap.
      if (!FormatFlightRow(rows.flightHits[n], row)) continue;
      AddScrollListHotArea(PICK_LIST, FIRST_FLIGHT_ROW_ID + n, w + 30, y, ROW_IMAGE_ID);
      // The row goes in as an argument, so a percent sign in a name is not read as a format.
      AddScrollListText(PICK_LIST, w + 50, y, "%s", row);
      AddHint(FIRST_FLIGHT_ROW_ID + n, "Pick %s%4212@", row);
      y += ROW_HEIGHT;
    }
  }
  if (rows.locations) {
    if (locations > 0) DrawFormattedText(w + 120, h + 140, "Pick Locations:%4213@");
    for (int32_t n = 0; n < locations; ++n) {
      const int16_t id = rows.locationHits[n];
      if (id < 0 || id >= MAX_LOCATIONS) continue;
      const Location& location = gLocations[id];
      const char* unitType = location.unitType < UNIT_TYPE_NAME_COUNT ? gUnitTypeNames[location.unitType] : "";
      FormatString(row, "%.20s %s : %s", location.name, unitType, LocationTypeName(location.type));
      AddScrollListHotArea(PICK_LIST, FIRST_LOCATION_ROW_ID + n, w + 30, y, ROW_IMAGE_ID);
      AddScrollListText(PICK_LIST, w + 50, y, "%s", row);
      AddHint(FIRST_LOCATION_ROW_ID + n, "Pick %s%4214@", row);
      y += ROW_HEIGHT;
    }
  }
  ScrollListToRow(PICK_LIST, 0);
  DrawScrollList(PICK_LIST, false);
  CreateButton(CLOSE_BUTTON_ID, w + 650, h + 395, ROW_IMAGE_ID);
  DrawFormattedText(w + 670, h + 395, "Exit%4215@");
  AddHint(CLOSE_BUTTON_ID, "Exit this menu.%4216@");
  // These count the copied hits, including those that got no row.
  DrawFormattedText(w + 500, h + 140, "units: %d     locations: %d%4217@", flights, locations);
  SelectTextColor(4);
  gRedrawScreen = 0;
  PresentScreen();
}

}  // namespace

void ShowMapPickList(MapClick& click, bool withFlights, bool withLocations) {
  gRedrawScreen = 1;
  gLayoutMode = PICK_LIST_LAYOUT;
  click.flight = -1;
  click.location = -1;
  PickRows rows{withFlights, withLocations, {}, {}};
  // The clamp keeps the copy inside the array; a count of zero or less gives an empty list.
  rows.flightHits.assign(gFlightPickList, gFlightPickList + std::clamp(gFlightCount, 0, MAX_FLIGHT_ICONS));
  rows.locationHits.assign(gMapPickList, gMapPickList + std::clamp(gMapPickCount, 0, MAX_LOCATIONS));
  // Without flight hits the locations are listed even if the caller did not ask for them.
  if (rows.flightHits.empty()) {
    rows.flights = false;
    rows.locations = true;
  }
  const int32_t flights = static_cast<int32_t>(rows.flightHits.size());
  const int32_t locations = static_cast<int32_t>(rows.locationHits.size());
  for (;;) {
    if (gRedrawScreen == 1) DrawPickList(rows);
    const int32_t id = PollInput(true, true, 1);
    UpdateHover(15, 0);
    // With three flight hits, ids 100 to 102 are accepted, and 102 gives flightHits[2].
    if (id >= FIRST_FLIGHT_ROW_ID && id < FIRST_FLIGHT_ROW_ID + flights && id < FIRST_LOCATION_ROW_ID) {
      click.flight = rows.flightHits[id - FIRST_FLIGHT_ROW_ID];
      gLayoutMode = 0;
      break;
    }
    if (id >= FIRST_LOCATION_ROW_ID && id < FIRST_LOCATION_ROW_ID + locations) {
      click.location = rows.locationHits[id - FIRST_LOCATION_ROW_ID];
      gLayoutMode = 0;
      break;
    }
    if (id == CLOSE_BUTTON_ID || id == LEAVE_ALL_KEY) {
      // The exit button ends this list alone, while this key also raises gExitAllWindows.
      if (id == LEAVE_ALL_KEY) gExitAllWindows = 1;
      gLayoutMode = 0;
      break;
    }
    if (id == ESCAPE_KEY) {
      gExitAllWindows = 1;
      break;
    }
  }
  CloseScrollLists();
}
