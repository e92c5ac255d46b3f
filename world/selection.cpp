/*
 * Holds the interface's shared selection state, which starts at zero so that no record is selected
 * and no window or message box counts as up. The one routine here touches only the side panel's
 * page numbers.
 */
#include "world/selection.h"

#include "world/side_panel_pages.h"

int16_t gSelectedBase = 0;
int16_t gSelectedTaskForce = 0;
int16_t gSelectedAirGroup = 0;
int16_t gSelectedUnit = 0;
int32_t gPanelBase = 0;
int32_t gPanelTaskForce = 0;
int32_t gPanelAirGroup = 0;
int32_t gPanelUnit = 0;
int16_t gSelectedShip = 0;
uint8_t gShipNavFromList = 0;
uint8_t gShipAirGroupBrowse = 0;
int32_t gMapPickMode = 0;
int32_t gInterfacePhase = 0;
uint8_t gRedrawScreen = 0;
int32_t gCursorHexX = 0;
int32_t gCursorHexY = 0;
int32_t gSelectedHexX = 0;
int32_t gSelectedHexY = 0;
uint8_t gExitAllWindows = 0;
uint8_t gMessageBoxUp = 0;
int32_t gScreenMode = 0;
int16_t gFollowSourceTaskForce = 0;
int16_t gCurrentHqLocation = 0;
uint8_t gHqMarkShown = 0;

int32_t gSidePanelPages[SIDE_PANEL_ROW_LIST_COUNT] = {};

// Returns each row list to page 0; the selection itself stays.
void ResetOrdersSidePanelPages() {
  for (int32_t& page : gSidePanelPages) page = 0;
}
