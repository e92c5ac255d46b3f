#pragma once
#include <cstdint>
#include <initializer_list>
#include <span>

// The tests and orders the theatre headquarters' objective chains share. A chain walks
// fixed lists of bases in taking order for its command location k: which listed bases
// are still open, which one becomes the objective or the fallback, and the supply,
// fuel and unit orders for the bases it chooses.

// Set while a chain orders its units, supplies and fuel: the task-force builders read it.
extern uint8_t gCarrierCoverPlanning;

// True when the base is valid and held by the side.
bool IsBaseHeldBy(int16_t base, int16_t side);
// Still open: not held by side 0, or an enemy stands in its hex.
bool IsChainBaseLive(int16_t base);
// Index of the list's first open base; -1 when every base is taken and quiet.
int FirstLiveChainBase(std::span<const int16_t> bases);
// b is a base of another side than k's.
bool IsOfOtherSide(int16_t k, int16_t b);
// b is missing (below 1) or of k's side.
bool IsFriendlyChainEntry(int16_t k, int16_t b);
// An objective candidate: of the other side and defended or with air above the floor,
// or with an enemy in its hex.
bool IsObjectiveCandidate(int16_t k, int16_t b, int16_t airFloor);
// A candidate is taken when it is a plain base, on the chain's turns, or with a large
// airfield.
bool IsCandidateTaken(int16_t b, bool turnRule);
// An empty enemy base under no air that no loaded enemy task force is bound for.
bool IsChainFallback(int16_t k, int16_t b);
// The unit and its loading fragments come under the command location.
void PlaceUnitUnder(int16_t unit, int16_t k);
// A movement fill for k's side around the base (nothing for an invalid base).
void FillAroundBase(int16_t k, int16_t base);
// Every location 1-6999 under one of the command locations passes to `command`.
void TakeOverUnitsOf(std::initializer_list<int16_t> from, int16_t command);
// Gathers the command location's ships at its stage base for its objective.
void GatherShipsForObjective(int16_t command);
// The major supply and fuel convoys the chain orders for its stage base.
void OrderChainSupplyAndFuel(int16_t k, int16_t base);
// Commits the unit of the role (1 assault, 2 and 3 support) against the objective from
// the jump-off base j and the staging base g.
void CommitChainUnit(int16_t k, int16_t unit, int16_t role, int16_t objective, int16_t j, int16_t g);
// An assault unit also takes the fallback when no enemy task force is bound for it.
void CommitChainUnitToFallback(int16_t k, int16_t unit, int16_t role, int16_t fallback);
