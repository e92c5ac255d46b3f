#pragma once
#include <cstdint>

// Gathering a headquarters' ships of one kind at a base for its operation: a relocation
// forms one task force of the kind at a source base and sends it to the destination; a
// staging step picks the source (own staging base, a well-stocked alternative, the home
// base) and relocates from there.

// The target that the task-force builders measure endurance against while ships move.
extern int16_t gCoverTarget;

// One task force of the kind formed at `from` and sent to `to`; each leaves it in
// gSelectedTaskForce (0 when none was formed).
void RelocateAmphibiousShips(int16_t hq, int16_t from, int16_t to, int32_t capacity);
void RelocateReplenishGroup(int16_t hq, int16_t from, int16_t to);
void RelocateCargoShips(int16_t hq, int16_t from, int16_t to, int32_t capacity);
void RelocateHeavyCombatShips(int16_t hq, int16_t from, int16_t to);
void RelocateCombatShips(int16_t hq, int16_t from, int16_t to);
void RelocateEscortShips(int16_t hq, int16_t from, int16_t to);

// One task force of the kind gathered at `to` for the headquarters' operation
// (StageHeavyCombatShips may send two).
void StageAmphibiousShips(int16_t hq, int16_t to, int32_t capacity);
void StageReplenishmentShips(int16_t hq, int16_t to);
void StageCargoShips(int16_t hq, int16_t to, int32_t capacity);
void StageHeavyCombatShips(int16_t hq, int16_t to);
void StageCombatShips(int16_t hq, int16_t to);
void StageEscortShips(int16_t hq, int16_t to);

// Empties a base of its ships before it is captured: each kind of ship is formed into
// task forces sent to the nearest friendly port. Ships that no step takes stay in port.
void RelocateShipsFromBase(int16_t base);
// The moves of one kind of ship of the headquarters from one base to another; each
// forms task forces while ships of its kind are left.
void RelocateCarriers(int16_t headquarters, int16_t from, int16_t to);
void MoveShipsBetweenBases(int16_t headquarters, int16_t from, int16_t to);
void RelocateFastTransports(int16_t headquarters, int16_t from, int16_t to);
void RelocateReplenishmentShips(int16_t headquarters, int16_t from, int16_t to);
void RelocateTransportShips(int16_t headquarters, int16_t from, int16_t to, int16_t cargoDestination);
void RelocateAswShips(int16_t headquarters, int16_t from, int16_t to);
void FormSubPatrolsForBase(int16_t headquarters, int16_t from, int16_t to);
// Sends the headquarters' task forces to the stage base, or to a rear base with room.
void RelocateShipsToActiveBase(int16_t hq, int16_t home, int16_t stage);
