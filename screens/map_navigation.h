#pragma once

#include <cstdint>

// Where the map view's window onto the map lies: the view origin, the conversions
// between map points and screen pixels, keeping the view inside the map or the
// scenario's map bounds, scrolling by the screen edge or the arrow keys, and centring.

// The zoom factor of each zoom index for the game's map (4000 = 100 %).
constexpr int32_t ZOOM_SCALES[5] = {4000, 8000, 16000, 32000, 64000};
// One scroll step, in map pixels at 100 %.
constexpr int32_t MAP_SCROLL_STEP = 80;

// a x the factor of the zoom index / 4000, halves rounded away from zero.
int32_t ScaleToZoom(int32_t a);
int32_t GetZoomScale();
// The zoom factors of the numbered-tile map: half of GetZoomScale.
int32_t GetHalfZoomScale();
// The view origin's units to map pixels (and back): / 4 for the base sheets above zoom
// index 0, / 2 for the numbered tiles, unchanged for the game's map.
int32_t ViewToMapUnits(int32_t a);
int32_t MapToViewUnits(int32_t a);
// The screen pixel of a map point in the current view.
void MapPointToScreen(int32_t mapX, int32_t mapY, int32_t& screenX, int32_t& screenY);

// The body of ClampMapView: keeps the view inside the map, or inside the scenario's
// map bounds when it has them. Bounds narrower (or lower) than the view are centred in it.
void ClampMapViewToMap();
// Moves the view by (dx, dy) and keeps it inside; true when it moved.
bool ScrollMapBy(int32_t dx, int32_t dy);
// Scrolls the view a step when the pointer stands on the screen's edge or an arrow key
// is held; true when it moved (the caller redraws the map).
bool EdgeScrollMap();
// Centres the view on a map point and redraws the map for the side.
void CentreMapOn(int16_t side, bool present, int32_t mapX, int32_t mapY, int32_t extraWidth);

struct MapPointArea;
// True when the screen point lies on the small picture of the map (in the full-screen
// layout only while the inset answers clicks). With act set, centres the main map on
// the map point the picture shows there and starts the background sounds again.
bool HandleMapPoint(const MapPointArea& area, int32_t x, int32_t y, bool act);
// The same for the strategic inset.
bool HandleMapPoint(int32_t x, int32_t y, bool act);
// The mouse routine of panel 1, the main map: a point on the strategic inset centres
// the map there and redraws it (0, handled); anything else is left to the panels
// below (1). In the full-screen layout the inset is not this routine's.
int32_t HoverMainMap(int32_t panel, int32_t x, int32_t y, int32_t arg);

// The zoom buttons: one zoom step in or out, keeping the map point under the middle of
// the view where it was (`present` goes on to CentreMapOn). At the last step nothing
// but the text windows change.
void ZoomMapIn(int32_t present);
void ZoomMapOut(int32_t present);

// Back from the full-screen map to the map screen's own layout: its list closes and the
// strategic inset returns to its small form.
void LeaveStrategicMapMode();

// At most once every 2000 ms, asks for the region under the middle of the view; true
// when it differs from the one last seen. The game's map is one region.
bool PollViewRegion();

// The heading from the first point to the second, 0-359, as aircraft icons face.
int32_t GetHeadingBetween(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
