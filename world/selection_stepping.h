#pragma once

#include <cstdint>

// Whether one of the location's device slots holds a device with ready or disabled
// elements.
bool HasActiveDevices(int16_t location);

// In the hex of `reference` and on its side (any side when reference is below 1).
bool IsAtPlaceOf(int16_t location, int16_t reference);

// The next task force (after gSelectedTaskForce, wrapping) of the acting side on a
// mission below 8 standing at the place of `reference`; with a reference below 1,
// any such task force of the side. 0 when none.
int16_t NextActiveTaskForce(int16_t reference);

// The next air group (after gPanelAirGroup, wrapping) not aboard a ship whose place is
// a base, an airfield or a task force at the place of `reference`; 0 when none.
int16_t NextAirGroupAtPlace(int16_t reference);

// The hex information panel's industry base: the highest base 217-899 at the hex of
// the side (any side when side is 2 or more), of type 1, 5, 13 or 14, with an industry
// in its first device slot; 0 when there is none.
extern int16_t gHexIndustryBase;

// The base the side's home key centres on: fixed bases on the full map, else the
// first of the side's four campaign home bases that the side holds; 0 when none.
int16_t GetSideHomeBase(int16_t side);
// Sets gHexIndustryBase for hex (x, y) and returns it.
int16_t FindIndustryBaseInHex(int32_t x, int32_t y, int16_t side);
// The first air group aboard a ship of the task force whose aircraft are float planes
// or float fighters (floatPlanes set) or of any other kind; 0 when none.
int16_t FindAirGroupOnTaskForce(int16_t taskForce, bool floatPlanes);

// Task force stepping. The walks wrap, and the start itself is tried last, so a lone
// match is found again. While an air group's destination is picked (pick mode 2) the
// reference is that group's place.
// The first task force of the acting side at the place of `reference`.
int16_t FindTaskForceAtPlace(int16_t reference);
// The next task force after `reference` of the acting side at its place, or any of the
// side's with a reference below 1.
int16_t NextTaskForceFrom(int16_t reference);
// The same walk from the panel's task force, forwards or back; a find becomes the
// panel's and the selected task force.
int16_t NextTaskForce(int16_t reference);
int16_t PrevTaskForce(int16_t reference);
// The next task force after the selected one on a mission below 8 at the place of
// `reference` (its side), or of the acting side with a reference below 1.
int16_t NextTaskForceAtPlace(int16_t reference);

// Ground unit stepping.
// The first arrived ground unit with active devices at the place of `reference`;
// `reference` itself when there is none.
int16_t FindUnitAtPlace(int16_t reference);
// The next arrived ground unit after `reference` with active devices at its place, or
// with a reference below 1 any arrived unit of the acting side on the map.
int16_t NextUnitFrom(int16_t reference);
// The same walk from the panel's unit, forwards or back.
int16_t SelectNextLocation(int16_t reference);
int16_t SelectPrevLocation(int16_t reference);
// Units an air group can support: mobile, arrived, with active devices, not of the
// side's top commands, of the acting side at the hex of `reference` or anywhere on
// the map with a negative reference. Walks from the panel's unit.
int16_t SelectNextLocationForAirGroup(int16_t reference);
int16_t SelectPrevLocationForAirGroup(int16_t reference);

// Base stepping: with a reference above 0 the base in its hex; else the next (or
// previous) base of the acting side on the map with a port or an airfield, from the
// selected base.
int16_t NextBaseOfSide(int16_t reference);
int16_t PrevBaseOfSide(int16_t reference);

// Air group stepping.
// The next group after the selected one standing at a base, an airfield or a task
// force at the place of `reference`, or a patrol or float group at that place; with
// a negative reference any group of the acting side at such a place. A find becomes
// the panel's group when the air group panel is open; no find returns the panel to
// the selected group. The panel is open while it is stacked over the map (level above
// 50); a parked panel is not.
int16_t NextAirGroupMatching(int16_t reference);
// The previous group before the panel's one, as NextAirGroupAtPlace.
int16_t PrevAirGroupAtPlace(int16_t reference);
// Groups aboard the ships of the task force of ship `shipPlace` (9000 + ship) or of
// task forces at its place: arrived, of the acting side, not a ship's cargo; mode 1
// steps through the carrier kinds, any other mode through float planes and fighters.
int16_t NextShipAirGroup(int16_t shipPlace, int32_t mode);
int16_t PrevShipAirGroup(int16_t shipPlace, int32_t mode);
