#pragma once
#include <cstdint>

// Every ship lies in exactly one chain, that of its task force or of its base, linked
// from Location.firstShip through Ship.prevShip and Ship.nextShip.

constexpr int SHIP_ITERATOR_CAPACITY = 1000;
// No walk along a chain takes more steps than this, however the links are damaged.
constexpr int MAX_CHAIN_STEPS = 10000;

// A snapshot of one chain, taken when iteration starts, so that callers may move ships
// while they iterate. Callers keep it on their stack.
struct ShipIterator {
  int32_t count;
  int32_t cursor;
  int32_t ids[SHIP_ITERATOR_CAPACITY];
};

// With previous 0: takes the snapshot of the location's chain and returns its head
// (the stored head value itself when it is not a ship, which callers read as the end).
// Otherwise the next ship of the snapshot, 0 at the end. A damaged chain may list
// ships of other places: callers test Ship.taskForceId or Ship.baseId themselves.
int16_t NextTaskForceShip(ShipIterator& iterator, int16_t location, int16_t previous);
// Moves the ship to the head of that base's or task force's chain (0: nowhere) and
// sets its place fields to match.
void RemoveShipFromTaskForce(int16_t ship, int16_t location);
// Takes the ship out of its chain.
void UnlinkShip(int16_t ship);
// Puts the ship at the head of the location's chain and cuts the chain where it runs
// into a ship of another place or back to its head.
void LinkShipToLocation(int16_t ship, int16_t location);
// True when the task force's chain starts with a ship of that task force, so that a walk
// of its chain meets one of its own ships; a walk is needed to learn more when false.
bool ChainStartsWithOwnShip(int16_t taskForce);
// The ship's next link; 0 when the guard is below 1 or the link is not a ship id.
int16_t GetNextShipLink(int32_t guard, int16_t ship);

#include "world/ship.h"

// Calls visit(ship) for every ship of the location's chain that lies there (its base
// or task force is the location), in chain order; the walk is a snapshot, so visit
// may move ships.
template <typename Visit>
void ForEachShipOf(int16_t location, Visit visit) {
  ShipIterator iterator;
  for (int16_t ship = NextTaskForceShip(iterator, location, 0); ship > 0;
       ship = NextTaskForceShip(iterator, location, ship)) {
    if (gShips[ship].taskForceId == location || gShips[ship].baseId == location) {
      visit(ship);
    }
  }
}
