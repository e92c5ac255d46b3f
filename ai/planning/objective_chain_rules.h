#pragma once
#include <cstdint>
#include <span>

// The tests and orders that the theatre plans' objective chains share: which listed
// bases are still worth a walk, which become objectives or fallbacks, how a listed unit
// is committed, and the supply and fuel orders of a staging base. K is the command
// location that leads the chain.

// Read by the task-force builders while a chain orders its units and supplies; a chain
// sets it around those orders and leaves it 0 when it returns.
extern uint8_t gCarrierCoverPlanning;

// The base is not held by side 0, or an enemy stands in its hex.
bool IsChainBaseLive(int16_t base);
// One base of the list (ended by the first entry below 1) is live.
bool IsChainListLive(std::span<const int16_t> bases);
// The base is 1 or more and its side differs from K's.
bool IsOfOtherSide(int16_t base, int16_t command);
// The base is below 1 or of K's side.
bool IsFriendlyEntry(int16_t base, int16_t command);
// An enemy base the chain may take as its objective: held by the other side with a
// defence or an air balance above the floor, or any base with an enemy in its hex;
// taken when it is a plain base, the chain's turn rule holds or its airfield is large.
bool IsTakenObjective(int16_t base, int16_t command, int16_t airBalanceFloor, bool turnRule);
// A weak enemy base no loaded enemy convoy is bound for.
bool IsChainFallback(int16_t base, int16_t command);

// A movement fill of range 100 around the base, for K's side.
void FillAroundBase(int16_t base, int16_t command);
// The unit and its loading fragments come under K.
void PlaceUnitUnderCommand(int16_t unit, int16_t command);
// Every location 1-6999 under `from` passes to `to`.
void PassUnitsToCommand(int16_t from, int16_t to);
// K's ships gather at its stage base for the objective.
void GatherShipsForObjective(int16_t command);

// Commits the unit of role `role` against the objective (jump-off base and staging base
// as its fallbacks), then, for an assault unit, against the weak fallback base.
void CommitChainPair(int16_t command, int16_t unit, int16_t role, int16_t objective, int16_t jumpOff,
                     int16_t staging, int16_t fallback);
// Convoys, a cargo task force and fuel for a base whose stocks run short.
void OrderChainSupplyAndFuel(int16_t command, int16_t base);
