// The map view as the rules reach it through the player notices.
#include "screens/hover_hints.h"
#include "screens/map_navigation.h"
#include "screens/map_view.h"
#include "shell/screen_notices.h"
#include "world/game_sides.h"
#include "world/strategic_map.h"

// The leading :: is needed: inside this method the plain name finds the member itself, which takes
// only a side.
void ScreenNotices::RedrawMapView(int16_t side) { ::RedrawMapView(side, true, 0); }
void ScreenNotices::ClearMapLines() { ClearMapLineList(); }
void ScreenNotices::ClearMapSquares() { ClearMapSquareList(); }
void ScreenNotices::ForgetMapHover() { gHoverLocation = -1; }
void ScreenNotices::DrawTargetSight(int32_t n, int32_t imageSet, int32_t x, int32_t y) {
  PlaceTargetSight(n, imageSet, x, y);
}
void ScreenNotices::DrawMapLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t colour) {
  AddMapLine(x0, y0, x1, y1, static_cast<uint32_t>(colour));
}
// The line is added before the position test, so a flight whose icon has an x or y of 0 or less
// still gets its line, while the view stays where it is and the picture is not invalidated.
void ScreenNotices::MarkFlightOnMap(int32_t iconX, int32_t iconY, int32_t placeX, int32_t placeY) {
  constexpr uint32_t FLIGHT_LINE_COLOUR = 255;
  AddMapLine(iconX, iconY, placeX, placeY, FLIGHT_LINE_COLOUR);
  if (iconX <= 0 || iconY <= 0) return;
  CentreMapOn(gViewingSide, true, iconX, iconY, 0);
  InvalidateMapPicture();
}
