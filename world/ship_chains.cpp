#include "world/ship_chains.h"

#include <cstring>

#include "world/record_ids.h"
#include "world/ship_place_index.h"

namespace {

// A link read as 10000 or more (unsigned) ends the chain.
int16_t UsableLink(int16_t link) {
  return static_cast<uint16_t>(link) < MAX_SHIPS ? link : 0;
}

int16_t NextLink(int16_t ship) { return UsableLink(gShips[ship].nextShip); }

// Which ships the current chain walk has listed: a ship is listed when its stamp equals
// the walk's. A new stamp per walk spares clearing a set of every ship each time.
uint32_t gListedStamp[MAX_SHIPS];
uint32_t gWalkStamp = 0;

uint32_t NewWalkStamp() {
  if (++gWalkStamp == 0) {
    std::memset(gListedStamp, 0, sizeof gListedStamp);
    gWalkStamp = 1;
  }
  return gWalkStamp;
}

}  // namespace

int16_t NextTaskForceShip(ShipIterator& iterator, int16_t location, int16_t previous) {
  // A location id beyond the table has no chain to walk.
  if (location < 1 || location >= MAX_LOCATIONS) return 0;
  if (previous != 0) {
    if (iterator.cursor >= 0 && iterator.cursor < iterator.count) {
      return static_cast<int16_t>(iterator.ids[iterator.cursor++]);
    }
    return 0;
  }
  iterator.count = 0;
  iterator.cursor = 1;
  int16_t head = gLocations[location].firstShip;
  if (head <= 0) return head;
  // A head beyond the ship table is no ship: returning it would hand callers an id
  // they index the table with, so the location reads as empty.
  if (head >= MAX_SHIPS) return 0;
  // A damaged chain may loop anywhere, not only back to its head: each ship is listed
  // once and the walk ends where it meets one again.
  const uint32_t stamp = NewWalkStamp();
  int16_t ship = head;
  while (iterator.count < SHIP_ITERATOR_CAPACITY) {
    iterator.ids[iterator.count++] = ship;
    gListedStamp[ship] = stamp;
    int16_t next = NextLink(ship);
    if (next <= 0 || gListedStamp[next] == stamp) break;
    ship = next;
  }
  return head;
}

void UnlinkShip(int16_t ship) {
  if (!IsShipId(ship)) return;
  Ship& row = gShips[ship];
  int16_t previous = row.prevShip;
  // A next link that is no ship id is passed on as 0, the end it reads as, so it is
  // never used as an index. Links and owners beyond their tables change nothing.
  int16_t next = UsableLink(row.nextShip);
  int16_t owner = row.taskForceId > 0 ? row.taskForceId : row.baseId;
  if (owner > 0 && owner < MAX_LOCATIONS) {
    if (next > 0) gShips[next].prevShip = previous;
    if (previous > 0 && previous < MAX_SHIPS) {
      gShips[previous].nextShip = next;
    } else if (previous == 0) {
      gLocations[owner].firstShip = next;
      if (next > 0) gShips[next].prevShip = 0;
    }
  }
  row.prevShip = 0;
  row.nextShip = 0;
}

void LinkShipToLocation(int16_t ship, int16_t location) {
  if (!IsShipId(ship)) return;
  Ship& row = gShips[ship];
  if (location <= 0 || location >= MAX_LOCATIONS) {
    row.prevShip = 0;
    row.nextShip = 0;
    return;
  }
  // A stored head that is no ship id is taken as the end of the chain, never as an index.
  int16_t oldHead = UsableLink(gLocations[location].firstShip);
  gLocations[location].firstShip = ship;
  row.prevShip = 0;
  row.nextShip = oldHead;
  if (oldHead > 0) gShips[oldHead].prevShip = ship;
  // Repair what follows the new head: end the chain where it comes back to the head or
  // runs into a ship that lies elsewhere.
  int16_t current = ship;
  for (int step = 0; step < MAX_CHAIN_STEPS; ++step) {
    int16_t next = NextLink(current);
    if (next <= 0) break;
    const Ship& following = gShips[next];
    if (next == ship || following.baseId + following.taskForceId != location) {
      gShips[current].nextShip = 0;
      break;
    }
    current = next;
  }
}

void RemoveShipFromTaskForce(int16_t ship, int16_t location) {
  if (!IsShipId(ship)) return;
  // A place beyond the table cannot hold the ship: it is placed nowhere.
  if (location >= MAX_LOCATIONS) location = 0;
  UnlinkShip(ship);
  LinkShipToLocation(ship, location);
  Ship& row = gShips[ship];
  if (location < 1) {
    row.taskForceId = 0;
    row.baseId = 0;
  } else if (location >= FIRST_TF_ID) {
    row.taskForceId = location;
    row.baseId = 0;
  } else {
    row.baseId = location;
    row.taskForceId = 0;
  }
  if (location >= 1) NoteShipPlaced(ship);
}

bool ChainStartsWithOwnShip(int16_t taskForce) {
  if (taskForce < 1 || taskForce >= MAX_LOCATIONS) return false;
  const int16_t head = gLocations[taskForce].firstShip;
  return IsShipId(head) && gShips[head].taskForceId == taskForce;
}

int16_t GetNextShipLink(int32_t guard, int16_t ship) {
  if (guard < 1 || !IsShipId(ship)) return 0;
  return NextLink(ship);
}
