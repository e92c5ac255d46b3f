/*
 * Defines the zero-initialised ship and class tables, indexed by id.
 */
#include "world/ship.h"

Ship gShips[MAX_SHIPS];
ShipClass gShipClasses[MAX_SHIP_CLASSES];
