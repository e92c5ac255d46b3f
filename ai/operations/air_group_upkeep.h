#pragma once

#include <cstdint>

// The computer's small air group, unit and base checks and upkeep steps. The carrier
// planes' return to the pool is ReleaseCarrierAircraft (world/carrier_aircraft_release.h).

// The group's ready planes when it flies level bombers, transports or patrol planes and
// the place's aviation support squads can keep them all; else 0.
int32_t SupportedReadyPlanes(int16_t place, int16_t group);
// Fighters, fighter-bombers, jets and float fighters.
bool IsFighterKind(int16_t group);
// True when some air group is based at the location (or aboard ship 9000 + n as given).
bool AnyAirGroupHasKey(int16_t location);
// More than four ready elements for each disabled one, and fatigue below 40.
bool IsUnitFit(int16_t unit);
// Twice the supplies the headquarters' bases still need.
int32_t SumDoubledValueForKey(int16_t hq);
// The fixed base of a scripted region while the side that should hold it does; else 0.
int16_t ScriptRegionBase(int16_t code);
// The next entry of a list in a rotation that moves on each turn: from the turn's index
// on, the first of the active module that has arrived and is in play; 0 when none.
int16_t NextRotatingLocation(const int16_t* list, int32_t count);
int16_t NextRotatingAirGroup(const int16_t* list, int32_t count);
// The staging base a module without a fleet of its own borrows: that of the best-fleeted
// module of its side, the nearest by sea among equals; else the module's main base.
int16_t ChooseNearestPlanTarget(int16_t hq, int16_t module);

// Every location aimed at `oldTarget` is aimed at `newTarget`.
void SetFieldForKey(int16_t oldTarget, int16_t newTarget);
// The unit's fit fragments in play or at sea take the unit's target.
void RepointStarvedUnits(int16_t unit);
// The unit's fragments that the last movement fill reached and that meet no enemy take
// its orders, and hand them on to their own fragments.
void PropagateOrdersToFragments(int16_t unit);
// Everything under the headquarters comes under its top headquarters.
void AttachUnitsToTopHeadquarters(int16_t hq);
// The headquarters' finished operation lets go of the units ashore earmarked for it.
void ClearLinksToBase(int16_t hq);
// The headquarters' operation ends: everything earmarked for it is freed and its task
// forces go home.
void ClearTargetReferences(int16_t hq);
// The docked ships of the base that are not held give their fuel to the base, until
// it holds more than 29999.
void PoolDockedShipFuelAtBase(int16_t base);
// Carrier groups ashore go back aboard when their carrier, fit to take them, lies at a
// place of their side other than theirs.
void TransferCarrierGroups(int16_t side);
// Naval sub-groups at a poorly supported base with no ready planes ready one reserve
// plane and give up another.
void RestNavalAirGroups(int16_t side);
// Engineer fragments standing with a unit of their kind merge back into it.
void CheckHqBaseUnits(int16_t side);
// A hook the cargo step calls after a fast transport's pick-up; it does nothing.
void EmptyCombatHook();
