#pragma once
#include <cstdint>

// The computer's convoys and supply runs: the theatre headquarters' convoy pass over its
// fixed ports, Major Supply and Major Fuel convoys, fuel cargo runs, single supply runs,
// emergency supply and evacuation by fast transport, troop moves and the shipping sent
// to an invasion's staging base.

// The convoy pass of the theatre headquarters with this plan number.
void RunAreaConvoys(int16_t hqNumber);
// True when a Major Supply task force was formed and sent (left in gSelectedTaskForce).
bool OrderMajorSupplyConvoy(int16_t hq, int16_t base);
void OrderMajorFuelConvoy(int16_t hq, int16_t base);
// True when a Cargo task force was formed to carry fuel to the base.
bool OrderFuelCargoConvoy(int16_t hq, int16_t base);
// Sends the first idle empty transport at the source with supplies to the base.
void OrderSupplyRunFromBase(int16_t hq, int16_t source, int16_t base);
// The supply step of a scripted plan for one base.
void RunAreaSupplyStep(int16_t hq, int16_t base);
// Emergency supply by fast transport for one base, and for every objective base.
void OrderEmergencySupplyForArea(int16_t hq, int16_t base);
void OrderEmergencySupply(int16_t hq);
// A fast transport fetches a unit from the headquarters' base most about to fall.
void OrderEvacuation(int16_t hq);
// A fast transport carries a unit earmarked for the operation from the base.
void OrderFastTransportTroopMove(int16_t hq, int16_t fromBase, int16_t target);
// Transports bound for the staging base are based there, and shipping of the nearest
// port of the headquarters is sent to it.
void TransferInvasionShips(int16_t hq);

// Transport task forces at the base hand their empty cargo ships back to port.
void ReleaseEmptyCargoShips(int16_t base);
// The headquarters' air groups at the base board the task force when both share a hex.
void LoadHqAirGroupsAsCargo(int16_t hq, int16_t taskForce, int16_t base);
// True when a laden barge force of the base's side is bound for it or shuttles to it.
bool HasBargeSupplyRunTo(int16_t base);
// The objective base of the headquarters most worth evacuating; 0 when none.
int16_t ChooseBaseToEvacuate(int16_t hq);
// The largest headquarters of the side in the hex, else the largest unit; 0 when none.
int16_t FindLargestUnitInHex(int16_t location, int16_t sideRef);
// Every ship of any id lying at the location or in its hex.
int32_t CountShipsAtLocation(int16_t location);
// A Cargo task force formed at the staging base and sent to the base that needs it.
void FormCargoTaskForceAndBerth(int16_t hq);
