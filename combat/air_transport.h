#pragma once

// The air transport phase: troops, drops, pick-ups and supply flown by transport groups.

void FlyTroopTransportAndDrops();
void FlyAirTransportPickups();
void FlySupplyTransportMissions();
