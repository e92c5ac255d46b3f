#pragma once
#include <cstdint>

// One half of a game day at sea and in the air: the morning pulse with
// CampaignState.hour 0, the afternoon pulse with 12.
void RunTwelveHourPulse();

// Gives a ship without crew experience a starting value for its type.
void InitShipCrewExperience(int16_t ship);
