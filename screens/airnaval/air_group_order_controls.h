#pragma once

#include <cstdint>

// The order controls an air group's mission screen and its full screen share: the
// mission rows, the carried unit, the patrol level, "Set All" and the altitude.

// Draws the primary mission rows (keys 100 + m) from (x, y) downwards, 14 pixels
// apart, skipping `skip`; returns the y below the last row. Secondary rows use 200 + m.
int32_t DrawAirMissionRows(int16_t group, int32_t x, int32_t y, int32_t firstKey, int32_t skip);
// Draws the patrol, "Set All" and altitude controls from (x, y); returns the y below.
int32_t DrawAirOrderControls(int16_t group, int32_t x, int32_t y, const char* altitudeLabel);
// Acts on an order key of the group (mission, secondary mission, carried unit, patrol
// level, "Set All", altitude); false for any other key.
bool HandleAirOrderKey(int16_t group, int32_t key);
// An altitude above 900 feet and below the ceiling goes down to a whole thousand.
void RoundAirGroupAltitude(int16_t group);

// What the air group screens share of a modal screen: a frame begun on a black screen
// with the hints and buttons cleared and the plain font, and ended by presenting it;
// one poll of the input (-1 when nothing came); an image button with its hint; and the
// orders map run in a pick mode for the group, the open panels parked meanwhile.
void BeginAirScreenFrame();
void EndAirScreenFrame();
int32_t PollAirScreenKey();
void AirScreenButton(int32_t key, int32_t x, int32_t y, const char* hint);
void PickForAirGroupOnMap(int16_t group, int32_t mode);
// A label with its value `offset` pixels to the right.
void DrawLabelValue(int32_t x, int32_t y, int32_t offset, const char* label, int32_t value);
