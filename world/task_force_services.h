#pragma once

#include <cstdint>

// Computer-side queries and orders on task forces that the naval movement, fuel and
// cargo steps of the turn ask for. Location ids throughout.

// Points the location at the target: a pending hex destination (Location.homeX,
// homeY) is taken and cleared when set, else the target's hex. Destination and ordered
// hex both get it; Location.destination is left to the caller.
void SetLocationDestination(int16_t location, int16_t target);
// The side's first home base while the side still holds it, else the replacement base
// of the location's nationality; 0 when neither exists.
int16_t GetHomeBase(int16_t location);
// The replacement base of a nationality (0 for none or an unknown code).
int16_t NationalReplacementBase(int32_t nationality);
// True when a task force of another side stands in the location's hex.
bool HasEnemyTaskForceInHex(int16_t location);
// False when x is the task force; else true unless some fast transport, transport or
// submarine transport task force bound for the same destination, not marked to return,
// has a load order or cargo aboard.
bool NoLoadedTransportBoundTo(int16_t x, int16_t taskForce);
// True when a Surface Combat or Bombardment task force not of the side stands at the
// location's hex, patrolling (its retirement set) or in its home base's hex.
bool IsEnemySurfaceForceAtHex(int16_t location, int16_t side);
// Ships docked at the base that can take a hit (durability above 2), plus the ships of
// the side's task forces (not barges or PT boats) in its hex or bound for it from
// within 6 hexes.
int16_t CountShipsAtOrBoundForBase(int16_t base);
// Aircraft aboard the side's ready carrier task forces (the side of sideLocation) that
// lie no farther from the target than `from` does.
int16_t SumTaskForcesCloserThan(int16_t sideLocation, int16_t from, int16_t target);
// The nearest enemy base with an airfield, closer than 50 hexes; 0 when none.
int16_t NearestEnemyAirbase(int16_t location);
// True when a valid replenishment task force of the side follows the task force.
bool HasReplenishmentTaskForceFor(int16_t taskForce);
// True when a valid Surface Combat task force of the side with the same destination
// is no farther from it than its own route target.
bool IsCoveredBySurfaceCombat(int16_t taskForce);
// True when a cargo task force of the location's side is bound for it loaded (more
// than 999 supplies aboard) or with a load order.
bool FindLoadedCargoTaskForceFor(int16_t location);

// The task force's movement slot of the turn (0-6).
int16_t TaskForceMoveSlot(int16_t taskForce);
// Hexes the task force may sail this pulse at full speed and at cruise speed.
int16_t TaskForceFullSpeedSlot(int16_t taskForce);
int16_t TaskForceCruiseSlot(int16_t taskForce);
// True when enemy strike aircraft reach the location and its own air cover is weak.
bool IsUnderEnemyAirThreat(int16_t location, int16_t asking);
// Sends a task force whose fuel will not last to a refuelling base or replenishment
// task force; true when it was sent.
bool RouteTaskForceForFuel(int16_t taskForce);
// Forms a replenishment task force for the headquarters' side at the base; the new
// task force is left selected (gSelectedTaskForce).
void FormReplenishmentTaskForce(int16_t headquarters, int16_t base);
// The nearest friendly port of size 3 or more by route, not a Soviet one for others;
// else the side's fixed fallback port (its main base when that is not valid); 0 for no
// location.
int16_t NearestFriendlyPort(int16_t location);
// Picks the task force's flagship by ship type.
void ChooseTaskForceFlagship(int16_t taskForce);
