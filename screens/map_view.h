#pragma once

#include <cstdint>

// The map view's picture: the background with its hex grid, the icons and clouds kept
// as one cached picture while the view stands still, and the layers drawn over it
// every time (flights, line and square overlays, the selected task force's path, the
// target sight, the inset).

// The map's display switches, flipped by the orders map's keys.
extern int32_t gHexCodeOverlay;  // 1: the hex code overlay
extern int32_t gZocOverlay;      // 1: zone-of-control letters
extern int32_t gMapOverlay;      // 0 none, 1 terrain codes, 2 region codes, 3 weather codes

// The compass region of a hex that the region codes name: 1 NE, 2 E, 3 SE, 4 S, 5 SW,
// 6 W, 7 NW.
int32_t HexOverlayRegion(int32_t x, int32_t y);

// Paints the map into the viewport of the current layout for the side; presents the
// work surface when asked. animationFlight: the flight to move along its last leg, or 0.
void RedrawMapView(int16_t side, bool present, int32_t animationFlight);
// The background picture and the hex grid, tinted by the daylight.
void DrawMapBackground(bool present);
// How many times the cached layers (background, icons, clouds) were drawn afresh;
// a redraw that reuses the cached picture leaves it unchanged.
int32_t GetMapPictureDrawCount();
// Forgets the cached picture, so the next redraw draws every layer.
void InvalidateMapPicture();
// Whether the cached picture shows the present view (zoom and origin) in the map
// layout; the flights may then be moved over it step by step.
bool IsMapPictureOfView();
// Copies the cached picture back into the viewport (a step of a flight's move).
void PutBackMapPicture();
// Gives the cached picture's surface back (the display is going).
void ReleaseMapViewPicture();

// Line and square overlays in map points, drawn over the map until cleared.
constexpr int32_t MAP_OVERLAY_ENTRIES = 1000;
// The bodies of the player notices ClearMapLines and ClearMapSquares free every entry;
// the high-water counts stay.
bool AddMapLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour);
void ClearMapLineList();
void DrawMapLines();
bool AddMapSquare(int32_t x, int32_t y, uint32_t colour, int32_t size);
void ClearMapSquareList();
void DrawMapSquares();

// Searches the task force's path to its goal hex again when it moved or its goal
// changed (only for the viewing side's task forces); 0 or less forgets the held path.
void ComputeTaskForcePath(int32_t taskForce);
// The held path of the selected task force as outlined hexes.
void DrawTaskForcePath();
// The background, icons, clouds and the selected task force's path drawn at once, for
// a task force just picked or given new orders while a panel keeps the map's redraw off.
void DrawMapWithTaskForcePath();
// Points of the held path (0 when none).
int32_t GetTaskForcePathLength();

// The body of the player notice DrawTargetSight: marks a hex with the sight picture n (288000 + n with the image set, else 289000 +
// n): n below -998 forgets it, -998 to -1 draws the last one again; a negative x
// stands for the cell under the map pixel (-x, -y).
void PlaceTargetSight(int32_t n, int32_t imageSet, int32_t x, int32_t y);
