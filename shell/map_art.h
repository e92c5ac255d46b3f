#pragma once

#include <cstdint>

#include "screens/map_units.h"

// Loads the art of a game when a new or saved game starts: the map icon sheets of
// every nationality, the base-size icons, the tool buttons, the strategic inset,
// clouds, the air-mission icons, the combat summary pictures and the explosions (once
// per run), and sets the map's window from the campaign's map limits.
void LoadGameArt();

// Image ids of the art LoadGameArt loads.
constexpr int32_t TOOL_BUTTONS_ID = 202000;
constexpr int32_t PREFERENCE_BUTTONS_ID = 216000;
constexpr int32_t JAPANESE_COMBAT_SUMMARY_ID = 318000;
constexpr int32_t ALLIED_COMBAT_SUMMARY_ID = 318001;

// The map icon sheets: file and first image id, frames of 25 x 15.
struct IconSheet {
  const char* file;
  int32_t firstId;
};
constexpr IconSheet MAP_ICON_SHEETS[] = {
    {"mapiconsAus.bmp", 56000}, {"mapiconsNZ.bmp", 63000}, {"mapiconsCa.bmp", 57000}, {"mapiconsFr.bmp", 63500},
    {"mapiconsCh.bmp", 58000},  {"mapiconsDu.bmp", 59000}, {"mapiconsGB.bmp", 60000}, {"mapiconsIn.bmp", 61000},
    {"mapiconsSu.bmp", 62000},  {"mapiconsa.bmp", 54000},  {"mapiconsj.bmp", 55000},
};
constexpr int32_t MAP_ICON_WIDTH = 25;
constexpr int32_t MAP_ICON_HEIGHT = 15;
// The base-size icons "build%d.bmp": number, first image id, square frame size.
struct BaseSizeIcons {
  int32_t number;
  int32_t firstId;
  int32_t frameSize;
};
constexpr BaseSizeIcons BASE_SIZE_ICONS[] = {
    {0, 49000, 16}, {1, 50000, 16}, {2, 51000, 28}, {4, 52000, 55}, {8, 53000, 110}};
constexpr const char* INSET_PICTURE_FILE = "jump map 33.bmp";

// Frames of the cloud sheet whose alpha frame was found too (for the cloud drawing).
extern int32_t gCloudFrameCount;
// Image-store index of the first air-mission icon.
extern int32_t gFlightIconImage;

