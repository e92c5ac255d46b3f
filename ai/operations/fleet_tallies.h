#pragma once
#include <cstdint>

// The naval strength a base disposes of (ships in port and in the task forces based
// there, by kind, with those at sea apart) and the ships it holds for an operation's
// quotas; the sea supply of a headquarters' bases; and the source and destination
// choices of the automatic convoys.

// Rebuilds the base's tallies (and the counts of every task force) from the side's
// ships that serve it, and marks the ships in port held for the base's quotas.
void ReserveShipsForQuotas(int16_t base);
// True when a live task force of the base's side sails to the base to load resources
// (HasResourceRunTo) or oil (HasOilRunTo).
bool HasResourceRunTo(int16_t base);
bool HasOilRunTo(int16_t base);
// The convoy port of the side with the largest oil and resource surplus (which stock
// counts depends on the day), no run already bound for it; 0 when none. A winner sets
// gFormationMinCapacity to its resource surplus + 1000.
int16_t ChooseResourceSourceBase(int16_t side, int16_t excluded);
// The convoy port of the side that most needs supplies, other than the source; 0 when
// none needs them. A winner sets gFormationMinCapacity to the lift its need asks for.
int16_t ChooseSupplyDestinationBase(int16_t side, int16_t source);
// The nearest loaded supply task force of the base's side under computer control whose
// load covers the need of a destination other than the base; 0 when none.
int16_t FindSupplyTaskForceFor(int16_t base);
// Sends supplies to the base: splits a loaded supply task force, else forms one at the
// headquarters' staging base, else at its supply base, when they have enough to spare.
void FormSupplyTaskForceForHeadquarters(int16_t base, int16_t hq);
// Every base of the headquarters short of half its supply need gets a supply task
// force.
void FormHeadquartersSupplyTaskForces(int16_t hq);
