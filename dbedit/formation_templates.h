#pragma once
#include "dbfiles/scenario_images.h"

// Formation templates: the location record of the side's template stretch whose slots
// fit a ground unit's slots best (the same device in a slot scores 100, the same device
// and count 600; the lowest record wins a tie); 0 when none scores.
int MatchJapFormation(const LocationData& locations, int unit);
int MatchAlliedFormation(const LocationData& locations, int unit);

// Locations below this record are never matched: their formation becomes 0.
inline constexpr int FIRST_MATCHED_FORMATION_RECORD = 933;

// Sets the record's formation to its side's best template (0 below the first matched
// record); true when the formation changed.
bool SetFormationOf(LocationData& locations, int record);
// The same for every record before the task forces; true when any changed.
bool SetAllFormationsOf(LocationData& locations);
