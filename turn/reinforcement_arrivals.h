#pragma once

// Ships, air groups and ground units entering play.

// Daily arrivals of ships.
void ArriveShipReinforcements();
// Daily arrivals of air groups.
void ArriveAirGroupReinforcements();
// Daily arrivals of ground units.
void ArriveGroundUnitReinforcements();
