/*
 * Turns a flight into map marks by joining its icon slot to the screen position of its group's
 * place. The place is checked first, so a flight that is over leaves the earlier marks standing.
 */
#include "combat/flight_on_map.h"

#include "engine/panel.h"
#include "world/air_group_places.h"
#include "world/flight.h"
#include "world/hex_center.h"
#include "world/location.h"
#include "world/player_notices.h"
#include "world/screen_panel_ids.h"
#include "world/selection.h"

void ShowFlightOnMap(int32_t flight, bool clear) {
  if (flight < 0 || flight >= MAX_FLIGHTS || GetPanelState(NAVAL_AIR_COMBAT_PANEL) > 0) return;
  Flight& row = gFlights[flight];
  const int16_t place = GetAirGroupLocation(row.airGroup);
  if (place < 1 || place >= MAX_LOCATIONS) {
    row.planeCount = 0;
    return;
  }
  int32_t placeX = 0;
  int32_t placeY = 0;
  HexCenterToScreen(gLocations[place].x, gLocations[place].y, placeX, placeY);
  if (clear) {
    ClearMapSquares();
    ClearMapLines();
  }
  const MapIcon& icon = gFlightIcons[flight];
  // Without an icon slot the cursor stays on its present hex.
  if (icon.slotX > 0 && icon.slotY > 0) {
    gCursorHexX = row.destX;
    gCursorHexY = row.destY;
  }
  MarkFlightOnMap(icon.slotX, icon.slotY, placeX, placeY);
}
