#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>

// The computer's reuse of ships: idle task forces are put ashore and dissolved into
// port so that their ships can be formed again, and a task force's cargo is landed.

// Dissolves the side's idle task forces of one formation code lying at the base (the
// side is that of `sideLocation`), then delivers the ships' cargo at the side's bases.
void DisbandIdleTaskForces(int16_t sideLocation, int16_t base, uint8_t formationCode);
// DisbandIdleTaskForces for each formation code in turn.
void DisbandIdleTaskForcesOfKinds(int16_t sideLocation, int16_t base, std::span<const int16_t> formationCodes);
inline void DisbandIdleTaskForcesOfKinds(int16_t sideLocation, int16_t base,
                                         std::initializer_list<int16_t> formationCodes) {
  DisbandIdleTaskForcesOfKinds(sideLocation, base, std::span<const int16_t>(formationCodes.begin(), formationCodes.size()));
}
// The same for every formation code but PT boats and submarine patrols, among the task
// forces the computer controls, at a base of the side.
void DisbandIdleTaskForcesAtBase(int16_t sideLocation, int16_t base);
// At the end of an operation: its task forces returning home from the operation's
// staging base are ended there, and empty task forces lying at the base are dissolved.
void DisbandTaskForcesForOperation(int16_t operation, int16_t base);
// Puts the task force's cargo ashore at the base: air groups always, ground units
// when small or when the task force carries no load any more.
void UnloadTaskForceCargoAtBase(int16_t taskForce, int16_t base);
