#pragma once

// Barge and PT-boat forces.

// Task forces of barges only get the barge mission.
void SetBargeTaskForceMissions();
// Task forces of PT boats only get the PT-boat mission.
void SetPtBoatTaskForceMissions();
