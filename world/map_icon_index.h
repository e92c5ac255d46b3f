#pragma once

#include <cstdint>

#include "world/location.h"

// Where every location's and flight's icon lies on the map, in map pixels at 100 %:
// the layout of the icons that share a hex, the index of locations sorted by icon x,
// and the hit tests on map points that the map clicks and hover texts ask.

// Location ids sorted by Location.slotX, ascending; every id 0..8999 after a rebuild.
extern int16_t gMapIconIndex[MAX_LOCATIONS];
extern int32_t gMapIconIndexCount;
// Advanced whenever the icons must be laid out again; Location.layoutVersion keeps
// the value at which a location's hex was last laid out. Wraps after 32000 to 0.
extern int32_t gMapIconVersion;
// 0 until the orders-phase map first runs; no location is hit while it is 0.
extern uint8_t gMapHitTestsOn;
// 1: the icons of a hex are spread over 24 slots instead of stacked on 7.
extern uint8_t gSpreadIconLayout;

// The hits of the last hit test, first hit first (counts gMapPickCount, gFlightCount).
extern int16_t gMapPickList[MAX_LOCATIONS];
extern int16_t gFlightPickList[MAX_FLIGHT_ICONS];
// Which part of the first location hit was under the point.
constexpr int32_t ICON_PART_PORT = 1;
constexpr int32_t ICON_PART_AIR = 2;
constexpr int32_t ICON_PART_MAIN = 3;
extern int32_t gMapHitPart;

// Empties the index, centres arrived base icons in their hexes, marks every icon shown
// (Location.iconShown 1) and inserts every id.
void RebuildMapIconIndex();

// The computer's day forms task forces by the thousand, each with a rebuild. While a
// pass is open, a rebuild after the pass's first reads only the rows noted since the
// last rebuild and the base rows it may centre, instead of every row: whatever writes
// Location.iconShown (to anything but 1), type, slotX or slotY of a row notes it below.
// Outside a pass notes cost nothing. With the index checks on (world/index_checks.h)
// each such rebuild checks every row.
class MapIconPass {
 public:
  MapIconPass();
  ~MapIconPass();
  MapIconPass(const MapIconPass&) = delete;
  MapIconPass& operator=(const MapIconPass&) = delete;
};
// After Location.iconShown, type, slotX or slotY of the row is written.
void NoteMapIconChanged(int16_t id);
// After those fields of many rows are written at once.
void NoteEveryMapIconChanged();
// The number of leading index entries whose icon x is below x.
int32_t FindMapIcon(int32_t x);
// Inserts id before the first entry whose icon x is not below its own.
void InsertMapIconIndex(int16_t id);
// Lays out the icons of every hex that changed since the last layout (with force,
// every hex, hidden icons too); the body of the player notice RebuildMapIconLayout.
void LayOutMapIcons(bool force);
// The spread layout: every unplaced non-base icon of a hex takes its least-used slot.
void LayoutMapIconsSpread();
// Makes the next layout run whatever the version: a new or loaded game's records keep
// no layout of the last game.
void ForgetMapIconLayout();

// The location whose icon or port or air marker lies within 3 map pixels of (mapX,
// mapY), as seen by side 0 or 1 (any other value: each location by its own side); -1
// when none. All hits go to gMapPickList, count gets their number.
int16_t HitTestMapIcons(int32_t side, int32_t mapX, int32_t mapY, int32_t& count);
// The flight whose icon lies under (mapX, mapY) at the zoom last drawn; -1 when none.
// All hits go to gFlightPickList.
int32_t HitTestFlightIcons(int32_t side, int32_t mapX, int32_t mapY, int32_t& count);
