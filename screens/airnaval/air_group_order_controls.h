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

// Where the air group screens stand, in design pixels: a head of up to four rows above
// the layout's dialog art (which begins at design y 100), the body and the buttons'
// row on the art.
constexpr int32_t AIR_SCREEN_LEFT = 60;
constexpr int32_t AIR_SCREEN_HEAD_TOP = 40;
constexpr int32_t AIR_SCREEN_BODY_TOP = 108;
constexpr int32_t AIR_SCREEN_BUTTON_ROW = 556;

// What the air group screens share of a modal screen: a frame begun on the layout's
// frame with the hints and buttons cleared and the plain font, and ended by presenting it;
// one poll of the input (-1 when nothing came); an image button with its hint; and the
// orders map run in a pick mode for the group, the open panels parked meanwhile.
void BeginAirScreenFrame();
void EndAirScreenFrame();
int32_t PollAirScreenKey();
void AirScreenButton(int32_t key, int32_t x, int32_t y, const char* hint);
void PickForAirGroupOnMap(int16_t group, int32_t mode);
// A label with its value `offset` pixels to the right.
void DrawLabelValue(int32_t x, int32_t y, int32_t offset, const char* label, int32_t value);
