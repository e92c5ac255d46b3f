#include "shell/screen_panels.h"

// The screens behind these panels are not part of the game yet: their panels draw
// nothing, so the front end and the turn loop run without them.
void DrawMessagePanel(int32_t, int32_t) {}
void DrawAirGroupDetailScreen(int32_t, int32_t) {}
void DrawAirUnitListScreen(int32_t, int32_t) {}
void DrawAirMissionListScreen(int32_t, int32_t) {}
void DrawBaseDetailScreen(int32_t, int32_t) {}
void DrawBaseListScreen(int32_t, int32_t) {}
void DrawGroundUnitDetailScreen(int32_t, int32_t) {}
void DrawGroundUnitListScreen(int32_t, int32_t) {}
void DrawTaskForceDetailScreen(int32_t, int32_t) {}
void DrawTaskForceListScreen(int32_t, int32_t) {}
void DrawActiveShipsScreen(int32_t, int32_t) {}
void DrawPortShipsScreen(int32_t, int32_t) {}
void DrawShipDetailScreen(int32_t, int32_t) {}
void DrawNavalAirCombatScreen(int32_t, int32_t) {}
void DrawCombatTextPanel(int32_t, int32_t) {}
void DrawNavalAirResultScreen(int32_t, int32_t) {}
void DrawSurfaceCombatScreen(int32_t, int32_t) {}
void DrawAirCombatSummaryScreen(int32_t, int32_t) {}
void DrawGroundCombatResultScreen(int32_t, int32_t) {}
void DrawIndustryScreen(int32_t, int32_t) {}
void DrawHintLine(int32_t, int32_t) {}
int32_t LoadExplosionFrames(int32_t) { return 0; }
void ApplyColourKey(ImageEntry*) {}

