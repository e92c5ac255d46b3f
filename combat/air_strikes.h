#pragma once
#include <cstdint>

// The raids of an air phase, flown one after another.

// Every raid of the morning or afternoon phase.
void RunDayAirStrikes();
// Every raid of the night phase.
void RunNightAirStrikes();
// True when the raid on the target at the distance has a flight; announces it.
bool AnnounceRaid(int16_t target, int16_t distance);
// Pairs escorts with strikes before the day raids.
void MatchEscortsToStrikes();
// The planes of a patrol that count over a target reached from elsewhere.
int16_t CapPlanesOverTarget(int32_t flight, int16_t target);
// The message and tally of the friendly patrols over the target.
void ListDefendingCap(int16_t target);
// The detected enemy planes bound for the location.
int16_t CountDetectedEnemyPlanes(int16_t location);
// Patrols move over the raided target.
void ScrambleDayFighters(int16_t target);
void ScrambleNightFighters(int16_t target);
