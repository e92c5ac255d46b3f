#pragma once

#include <cstdint>

// The computer's submarine operations: one-ship Sub Patrol task forces formed in port,
// sent to lurk off an enemy base or to hunt an enemy task force, and called home when
// worn, short of fuel or out of torpedoes.

// The side's daily submarine orders (the side of the location given): forms new
// patrols when task-force rows are free, then gives every patrol its next order.
void RunSubmarineOperations(int16_t location);
// Every pulse: computer-run patrols at sea short of fuel, damaged or out of torpedoes
// head for their home base.
void SendSubmarinesToPort();
// Forms up to seven one-submarine patrols from the side's sound submarines in port.
void FormSubmarinePatrols(int16_t side);
// An enemy base worth lurking off, beyond 9 hexes and within a third of the endurance
// out and back; 0 when none. Draws once for every enemy base that holds something.
int16_t ChooseSubmarinePatrolBase(int16_t taskForce);
// A detected enemy task force at sea within 9 hexes to hunt, weighed by its value as a
// target; 0 when none.
int16_t ChooseSubmarineTarget(int16_t taskForce);
// The nearest fuelled friendly port of the flagship's nationality that can serve a
// submarine; stored as the task force's home base. 0 (home base unchanged) when none.
int16_t ChooseSubmarineHomeBase(int16_t taskForce);
// True when a sound, arrived submarine tender of the ship's nationality lies at the
// base or sails in a task force in its hex.
bool BaseHasSubmarineTender(int16_t base, int16_t ship);
// The ship's torpedoes aboard, every torpedo slot together.
int32_t TorpedoesAboard(int16_t ship);
// Task-force rows of the side (7001-7999 + 1000 × side) not in use.
int32_t CountFreeTaskForceSlots(int16_t side);
