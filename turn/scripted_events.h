#pragma once
#include <cstdint>

// Scripted date events of the historical campaign. The ids they name are those of the
// standard scenario data.

// Once, on the first turn of the historical opening: the opening narrative.
void ShowOpeningScenarioEvent();
// Daily: the Soviet entry when the side-0 garrison of the northern theatre is weak.
void CheckSovietEntryByGarrison();
// Daily: supply for the scripted base while its land route to the objectives holds.
void CheckScriptedObjectiveHex();
// Daily, once: side-1 reinforcements come early when side 0 pushes far east.
void AccelerateAlliedReinforcements();
// Daily: scripted devices for the listed units.
void AddScriptedUnitDevices();
// Daily: the kamikaze switch when side-1 airfields near the home bases.
void CheckHomeBasesThreatened();
// Monthly: the scripted refits of two carriers.
void RefitScriptedShipsB();
// Monthly: the scripted refits of two carriers.
void RefitScriptedShipsA();
