#pragma once
#include <cstdint>

// Validity, distances, the month index and route lengths that nearly every subsystem
// asks for. Ids are location ids unless said otherwise.

// True when the location is in play on the map. Repairs as it goes: an empty
// task-force row is cleared, and a location that has just entered the map gets its
// icon slot (and is no longer marked as carried).
bool IsLocationValid(int16_t location);
// What IsLocationValid gives a row, changing nothing.
// `layOutPending` is set when the row is valid but its icon slot is not laid out: the one
// case in which IsLocationValid changes such a row.
bool IsLocationValidAsItStands(int16_t location, bool& layOutPending);
// True when the location is a row of the table and IsLocationValid would change nothing
// in it: a task-force row left empty, or a row whose icon slot is laid out. Reads only
// the row's first line and its icon. With the index checks on, a true answer is proved
// by making the check and comparing the row and icon before and after.
bool IsValidityCheckReadOnly(int16_t location);
// IsLocationValid(location) && test(), for a scan whose own tests of the row change
// nothing. When the check would change nothing, the test is made first and the check
// (which reads two more lines of the row) only when it passes; the test must then be
// safe on any row of the table, valid or not.
template <class Test>
bool IsLocationValidAnd(int16_t location, Test&& test) {
  if (!IsValidityCheckReadOnly(location)) return IsLocationValid(location) && test();
  return test() && IsLocationValid(location);
}
// True for a task-force row (7000-8999) left empty: no type, place or icon slot.
// IsLocationValid refuses such a row and changes nothing.
bool IsEmptyTaskForceRow(int16_t location);
// Hex distance between the hexes of two locations; 9999 for an id outside the table.
int16_t LocationDistance(int16_t a, int16_t b);
// Hex distance between two cells of the strategic map.
int16_t HexDistanceXY(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// Month index of the campaign date: December 1941 is 0, January 1942 is 1.
int16_t GetMonthIndex();
constexpr int16_t NO_ROUTE = 9999;
// Sea-route length in hexes; 0 in the same hex, 9999 when no route exists.
int16_t LocationRouteLength(int16_t a, int16_t b);
// What LocationRouteLength(a, b) is at least, without a search: each step of a route
// enters a neighbouring hex, so no route is shorter than the hex distance. A caller
// that skips a search on this bound leaves gRouteTaskForce as that search would have:
// RouteSearchClearsRoutedForce tells whether it would have set it to 0.
int16_t LocationRouteLengthAtLeast(int16_t a, int16_t b);
bool RouteSearchClearsRoutedForce(int16_t a, int16_t b);
// The same between two hexes (the search's settings as the caller left them); one hex
// is no route, so a task force standing on its goal always takes the fuel test.
int16_t RouteLengthBetweenHexes(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// Forgets the ship's cached speeds and, when it sails in a task force, the task
// force's; called whenever the ship's damage changes.
void ResetShipSpeedCache(int16_t ship);
// Hex distance from the location to the next stop on the task force's plotted route.
int16_t GetDistanceToTaskForceNextStop(int16_t location, int16_t taskForce);
// True when the task force heads home or its next stop lies farther from the location
// than it does now.
bool IsTaskForceMovingAway(int16_t taskForce, int16_t location);
