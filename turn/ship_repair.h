#pragma once

// Ship repair and the air replacements of the day.

// Pulse repair of ships at bases and by tenders.
void RepairShips();
// Daily aircraft replacements of the air groups.
void RunAirReplacementPhase();
// Daily: the computer reinforces the air forces of its bases.
void ReinforceAiBaseForces();
