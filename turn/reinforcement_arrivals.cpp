#include "turn/reinforcement_arrivals.h"

void ArriveShipReinforcements() {}
void ArriveAirGroupReinforcements() {}
void ArriveGroundUnitReinforcements() {}
