#pragma once

#include <cstdint>
#include <span>

// Naval and unit questions the computer's planning asks before it forms, routes or
// loads a task force, and the ship tallies and quotas those questions read. Location
// ids throughout; lists end at their first entry of 0 or less (or at their end).

// Refreshes the ship tallies (carrier aircraft, heavy ships, destroyers, escorts,
// tankers, cargo and troop lift) of every base and task force from all present ships.
void TallyShipTypesAtLocations();
// Refreshes the tallies of the headquarters, its staging and supply bases and of every
// task force from the ships of its side that serve its area.
void TallySideShipsByType(int16_t hq);

// Sets the ship quotas of the headquarters and its two bases for a level of effort.
void ApplyHeadquartersLevel(int16_t hq, int32_t level);
// Clears the quotas of the headquarters and its two bases.
void ClearHeadquartersLevel(int16_t hq);

// The index of loc in the theatre's port chain; for a task force not on the chain, the
// index of the nearest port of its side; -1 when none.
int32_t FindChainPortIndex(int16_t loc, int32_t theatre);
// The next port of the theatre's port chain a task force should make for on its way
// to dest; 0 when none fits.
int16_t ChooseDestinationPort(int16_t taskForce, int16_t dest, int16_t ref);

// Sets the endurance that the next formation asks of its ships for the route between
// the two locations.
void SetFormationRangeFromRoute(int16_t from, int16_t to);
// Sends the headquarters' finished surface combat and bombardment task forces back to
// its staging base, dissolving those already there.
void ReturnIdleTaskForcesToPort(int16_t hq);

// Moves 1/divisor of the unit's elements into a new fragment in its hex.
void SplitOffUnitFragment(int16_t unit, int32_t divisor);
// True when nothing aboard the task force belongs to another operation than the unit's.
bool TaskForceCargoFitsOperation(int16_t taskForce, int16_t unit);
// Binds the first free friendly unit (or headquarters) in the place's hex to the task
// force and starts loading it; its id, or 0.
int16_t LoadFirstFreeUnitAtPlace(int16_t taskForce, int16_t place);

// Own minus enemy naval strength of the task forces bound for the objective.
int16_t CountTaskForcesNearObjective(int16_t hq, int16_t objective);
// Coast-defence gun strength of the place's side in its hex.
int32_t CoastDefenceGunStrength(int16_t place);
// Guns plus assault value of the listed locations in the place's hex bound for the
// target, doubled for those fully ready.
uint16_t SumListedUnitStrengthAtHex(std::span<const int16_t> list, int16_t place, uint16_t target);

// Column plus row difference of the two locations' hexes; 9999 for an id outside the
// table.
uint16_t LocationGridDistance(int16_t a, int16_t b);
// Mines aboard the ship.
int32_t CountMinesAboard(int16_t ship);
// True when a stands in the hex of the unit b is linked to.
bool IsAtTargetOf(int16_t a, int16_t b);
// True when a unit of ref's side in play is ordered to the place's hex.
bool IsSideUnitBoundForHex(int16_t ref, int16_t place);
