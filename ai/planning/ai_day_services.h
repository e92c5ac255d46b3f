#pragma once
#include <cstdint>

// Services the computer's day and its planning steps share: scripted re-routings and
// withdrawals, forced production, and the docking and cargo steps of the day.

// True for the bases from which Japanese task forces are turned away while base 502 is
// lost.
bool IsReroutedBase(int16_t base);
// Sends the task force, bound for the listed base, to the friendly port its fill reaches.
void RerouteTaskForceFromListedBase(int16_t taskForce, int16_t base);
// Applies the above to every Japanese task force bound for a listed base.
void RerouteTaskForcesFromListedBases();
// The units of headquarters 105 march on base 501, from turn 20 on base 502.
void ConvergeOnBase501Or502();
// Units of headquarters 105 and 106 standing in the far east leave the map.
void WithdrawEasternHqUnits();
// Headquarters 107's units pass to headquarters 104 and 110 and 107 leaves the map.
void DissolveHq107();
// Forced production at five fixed factory slots of side 0.
void ForceProductionAtFixedBases();
// The side's transports waiting to load supplies at a base that cannot fill them sail on.
void RerouteWaitingCargoTaskForces(int16_t side);
// One cargo ship or tanker of base 473 sails to base 852.
void SendAlliedCargoShipToMainBase();
// Damaged ships of the side's loading task forces in a friendly port are docked there.
void DockShipsOfTaskForcesInPort(int16_t side);
// True when the unit is aboard a ship of a task force standing in the other location's
// hex.
bool IsCarriedUnitAtSameHex(int16_t unit, int16_t other);
