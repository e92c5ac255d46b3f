#pragma once
#include <cstdint>
#include <span>

// Steps the computer follows in the standard campaign by date, and two set-up steps of
// its operations: one support air group's mission and the garrisons of listed bases.

// Sets the plan stage of the theatre headquarters (1-14) from the date and the balance
// of carrier air strength.
void ChooseScriptedOperationLevel(int16_t hq);
// The opening sealift of side 0 in the first days of the war.
void ScriptedEarlyTransportMove();
// Side 0's cargo and tanker convoys from its home waters, every second day.
void RunScriptedTankerConvoys();
// Gives a transport, patrol or bomber group its mission for an operation: lifting the
// unit to the target, or part of it to one of the two destinations, else its kind's
// usual mission.
void SetSupportGroupMissions(int16_t group, int16_t unit, int16_t dest1, int16_t dest2, int16_t target);
// Places a garrison part of the unit at the base when the base is safe, supplied and
// has none.
void GarrisonListedBase(int16_t base, int16_t unit);
// GarrisonListedBase for each base of the list on the unit's side, up to the first
// entry of 0 or less.
void CheckListedBaseGarrisons(std::span<const int16_t> list, int16_t unit);
