#pragma once

#include <cstdint>

struct Location;

// The ground unit detail panel (9): one unit or headquarters with its strength,
// supplies, composition, and its march and combat orders.

constexpr int32_t GROUND_UNIT_DETAIL_PANEL = 9;

// 1: the device rows list the unit's TOE; 0: the devices it has. Kept between openings.
extern uint8_t gShowUnitToe;

void DrawGroundUnitDetailScreen(int32_t panel, int32_t redraw);
void HandleGroundUnitDetailScreen(int32_t code);
// The record repairs the panel's unit needs, made when it is opened or acted on (never
// while drawing): a zone no longer handed to the computer gives the unit back, a
// sub-unit whose parent has left the map steps the panel on, and a unit without a
// commander gets one.
void CompleteGroundUnitRecord(int16_t unit);
// The unit's picture by the player's side, its kind and its headquarters level.
int32_t UnitPictureId(const Location& row);

// The picture id the options page's base choices pick: `which` 0 reads the first base
// option (Preferences.homeBaseB), any other value the second (Preferences.homeBaseA).
int32_t GetScenarioBaseArtId(int32_t which);
