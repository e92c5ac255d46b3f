#include "turn/scripted_events.h"

void ShowOpeningScenarioEvent() {}
void CheckSovietEntryByGarrison() {}
void CheckScriptedObjectiveHex() {}
void AccelerateAlliedReinforcements() {}
void AddScriptedUnitDevices() {}
void CheckHomeBasesThreatened() {}
void RefitScriptedShipsB() {}
void RefitScriptedShipsA() {}
