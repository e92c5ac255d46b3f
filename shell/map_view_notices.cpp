// The map view as the rules reach it through the player notices.
#include "screens/map_view.h"
#include "shell/screen_notices.h"
#include "world/strategic_map.h"

void ScreenNotices::RedrawMapView(int16_t side) { ::RedrawMapView(side, true, 0); }
void ScreenNotices::ClearMapLines() { ClearMapLineList(); }
void ScreenNotices::ClearMapSquares() { ClearMapSquareList(); }
void ScreenNotices::DrawTargetSight(int32_t n, int32_t imageSet, int32_t x, int32_t y) {
  PlaceTargetSight(n, imageSet, x, y);
}
