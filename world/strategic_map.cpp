#include "world/strategic_map.h"

MapGrid gMapGrid;

// The overview panel is not drawn yet; its routines keep their places in the panel.
void DrawStrategicMapScreen(int32_t, int32_t) {}
int32_t FlushStrategicMapInput(int32_t, int32_t, int32_t, int32_t) { return 0; }
void ClickStrategicMap(int32_t) {}
void CloseStrategicMap(int32_t) {}
