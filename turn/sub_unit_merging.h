#pragma once

#include <cstdint>

// Fragments flowing back into their unit, and the daily reorganisation of fragments.

// Whether a sub-unit that has just gathered its fragments rejoins its parent: it and
// every sibling stand together ashore, unordered, with matching slots and no larger
// detachments away.
bool CanRejoinParentUnit(int16_t subUnit);
// Merges the unit's related pieces standing at (x, y) into one; when the unit is a
// fragment of a piece there, it goes into that piece instead. A sub-unit whose
// siblings are all present then rebuilds its parent.
void MergeSubUnits(int16_t unit, int16_t x, int16_t y);
// Gives both pieces the averages of their fatigue, experience and morale, weighted
// by their ready elements.
void AverageMergedUnitValues(int16_t a, int16_t b);
// True when the unit is aboard a task force of its side in its hex that has a troop
// load order; a stale carrier link is cleared otherwise.
bool IsAboardTaskForce(int16_t unit);
// Daily: fragments at bases merge, and fragments with nothing left are cleared.
void MergeAllSubUnits();
// The last present piece related to the unit (its fragment, its parent or a
// sibling) of the same kind at (x, y), over ids 4000-8999; 0 when none.
int16_t FindUnitAtHex(int16_t unit, int16_t x, int16_t y);
// Daily: fragments that met their unit merge; a unit whose fragment away is stronger
// changes places with it.
void ReorganizeGroundUnits();
// The unit takes the body and place of its strongest free fragment, keeping its own
// identity, and the fragment takes the unit's.
void ExchangeUnitWithAttached(int16_t unit);
// Exchanges the two locations in every air group's target fields.
void SwapAirGroupTargets(int16_t a, int16_t b);
