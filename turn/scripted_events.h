#pragma once

// Scripted date events of the historical campaign.

// Once, on the first turn of the historical opening.
void ShowOpeningScenarioEvent();
// Daily: Soviet entry when the border garrisons fall below their level.
void CheckSovietEntryByGarrison();
// Daily: the scripted objective hex changes hands.
void CheckScriptedObjectiveHex();
// Daily: Allied reinforcements come early after a scripted loss.
void AccelerateAlliedReinforcements();
// Daily: scripted devices for the listed units.
void AddScriptedUnitDevices();
// Daily: the kamikaze switch when side 1 nears the home bases.
void CheckHomeBasesThreatened();
// Monthly: the scripted refits of two carriers.
void RefitScriptedShipsB();
// Monthly: the scripted refits of two carriers.
void RefitScriptedShipsA();
