#pragma once

#include <cstdint>

// Tools that shape the computer's task forces: pickers that add one ship of a kind from
// the port a task force lies at, command ships, forming a new task force from ships of a
// task force or a port, detaching ships into a new one, and the port queries they use.

// Pickers: the ship taken from the friendly base in the task force's hex (only ships of
// the active computer module, fit to sail), 0 when there is none.
int16_t AddPtTendersToTaskForce(int16_t taskForce);
int16_t AddAmmunitionShipToTaskForce(int16_t taskForce);
int16_t AddCargoShipsToTaskForce(int16_t taskForce);
// A destroyer, torpedo boat, fast transport, minesweeper or fast minesweeper.
int16_t AddEscortToTaskForce(int16_t taskForce);
int16_t AddDestroyerTendersToTaskForce(int16_t taskForce);
// A minelayer with mines aboard (any in idle-ship formation); the empty ones passed on
// the way are rearmed at the base.
int16_t AddMinelayersToTaskForce(int16_t taskForce);
int16_t AddMleShipsToTaskForce(int16_t taskForce);
int16_t AddRepairShipsToTaskForce(int16_t taskForce);
int16_t AddSubTendersToTaskForce(int16_t taskForce);
int16_t AddSeaplaneTendersToTaskForce(int16_t taskForce);
// An oiler, else a tanker.
int16_t AddOilerToTaskForce(int16_t taskForce);
// A tanker of the convoy pool exactly in convoy formation; outside it an oiler when no
// tanker is free.
int16_t AddTankerToTaskForce(int16_t taskForce);
// Every unladen tanker, then every unladen oiler of the port; how many joined.
int32_t AddEmptyTankersToTaskForce(int16_t taskForce);

// The headquarters unit boards the task force's command ship; false when it has none.
bool LoadHeadquartersOnCommandShip(int16_t taskForce, int16_t hqUnit);
// As LoadHeadquartersOnCommandShip, first taking a command ship from the port when the
// task force has none.
bool AddCommandShipToTaskForce(int16_t taskForce, int16_t hqUnit);

// The fuel the location's ships hold when full, stored as its fuel need.
int32_t ComputeShipFuelCapacity(int16_t location);
// The fuel the ships based on the base need to fill up (its own and those of the side's
// task forces homed or refuelling there), stored as its fuel need.
int32_t ComputeBaseFuelDemand(int16_t base);

// The source task force's transports and loaded ships form a new task force for the
// destination; the new id (0 when none was formed).
int16_t FormTaskForceFromLocationShips(int16_t source, int16_t destination);
// Cargo ships of a base or task force form a supply task force for the destination.
int16_t FormTaskForceFromPortShips(int16_t source, int16_t destination);

// Detaching: each moves ships (never the flagship, never one carrying a unit) into a new
// task force and returns it; 0, leaving the source untouched, when none qualifies.
// Empty cargo ships go home to the base.
int16_t DetachEmptyCargoShips(int16_t taskForce, int16_t base);
// Fuelled oilers and tankers sail to replenish the target task force.
int16_t DetachFuelledOilers(int16_t taskForce, int16_t target);
// Fuelled oilers and tankers sail to the base.
int16_t DetachFuelledTankersToBase(int16_t taskForce, int16_t base);
// Empty tankers of the task force form a new task force for the base.
int16_t DetachShipsIntoNewTaskForce(int16_t taskForce, int16_t base);
// Up to `most` ships of a type (escorts for type TB, cruisers and battleships for CA)
// form a new task force; for escorts the escort carriers go along.
int16_t DetachShipsOfTypeIntoNewTaskForce(int16_t taskForce, int16_t base, int16_t type, int32_t most);

// Japanese side: empty cargo ships of loaded-out transports head for the main base.
void SendTaskForcesToMainBase(int16_t sideLocation);
// Allied side: transports bound for the main base from far away make for a nearer port.
void RerouteTaskForcesFromMainBase(int16_t sideLocation);
