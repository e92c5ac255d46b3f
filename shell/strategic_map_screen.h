#pragma once

#include <cstdint>

// Panel 27, the theatre overview: the whole map on one picture with every known
// location as a small square, the map bounds and the current view outlined, and the
// filter buttons (all units, enemy units, task forces, one per theatre command of the
// acting side). A click on the picture centres the main map there and closes it.

constexpr int32_t STRATEGIC_MAP_PANEL = 27;
constexpr int32_t STRATEGIC_MAP_IMAGE_ID = 336000;
// Filter keys: 60 all units, 61 enemy units, 62 task forces, 63 on the commands.
constexpr int32_t FILTER_ALL_KEY = 60;
constexpr int32_t FILTER_ENEMY_KEY = 61;
constexpr int32_t FILTER_TASK_FORCE_KEY = 62;
constexpr int32_t FILTER_FIRST_COMMAND_KEY = 63;
constexpr int32_t FILTER_LAST_KEY = 76;
constexpr int32_t STRATEGIC_MAP_EXIT_BUTTON = 9999;

// Image-store index of the picture "pickmap%d.bmp"; 0 until loaded.
extern int32_t gStratMapImage;
// One byte per side for each filter key: key k, side s at 2 (k - 60) + s; 1 on. They
// last for the run.
extern uint8_t gStratMapFilters[2 * (FILTER_LAST_KEY - FILTER_ALL_KEY + 1)];

// True when the theatre module (0-7) has the same headquarters as an earlier module of
// its side; never in the full-map scenario.
bool SharesCommandHq(int32_t module);
// Whether the panel shows a location of the given side and headquarters to the
// acting side under the current filters.
bool StrategicFilterShows(int32_t locationSide, int32_t locationHq, bool taskForce);

// The panel's routines, registered at start-up.
void OpenStrategicMapScreen(int32_t panel);
void DrawStrategicMapScreen(int32_t panel, int32_t redraw);
int32_t FlushStrategicMapInput(int32_t panel, int32_t x, int32_t y, int32_t arg);
void CloseStrategicMapScreen(int32_t panel);
// The click routine of its picture, exit and filter buttons.
void HandleStrategicMapScreen(int32_t key);
