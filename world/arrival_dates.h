#pragma once
#include <cstdint>

// The database keeps arrivals as dates coded YYMMDD; the game counts the days from the
// campaign's start date down to arrival. These turn a record's stored date into that
// count during the new-game build (pilots: ConvertPilotArrival of the pilot tables).

// Days from the campaign start (CampaignState day, month, year) until the YYMMDD date,
// 0 when the date is not after the start. Months count as 30.5 days.
int32_t DaysFromCampaignStart(int32_t date);

// Random spread of a positive count by the side's arrival-variation option: the
// difference of two draws below 15 x setting for side 0's nationalities (1, 2) and for
// side 1's (4 and above). Never below 0.
int32_t SpreadArrival(int32_t days, int32_t nationality);

// Each converts the record's stored date (left alone when below 1 or NO_ARRIVAL).
void ConvertLeaderArrival(int32_t leader);
// Ships also: a placed ship arrives at once, and one sunk before the start never comes.
void ConvertShipArrival(int16_t ship);
void ConvertUnitArrival(int16_t location);
void ConvertAirGroupArrival(int16_t airGroup);
