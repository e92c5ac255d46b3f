#pragma once
#include <cstdint>

// A raid's run in over its target: bombing, torpedo, strafing, reconnaissance and
// aerial minelaying.

// The attacks of one raid.
void ShowStrikeApproach(int16_t target, int16_t distance);
void AttackLocationTarget(int32_t flight, int16_t target);
void AttackShipTarget(int32_t flight, int16_t target);
void StrafeTarget(int32_t flight, int16_t target);
// The accuracy of a run from the altitude: the table step of its thousands of feet,
// one step more for part of the odd feet (one draw).
int32_t BombingAccuracyAt(int32_t altitude);
// A ship of the location to attack, 0 when none.
int16_t PickShipTarget(int16_t location);
void ExecuteBombingRun(int32_t flight);
// The location or ship the plane's bombs hit. `anyHit`, when given, tells whether any bomb
// struck: a run that misses changes nothing but its pilot and the dice.
int16_t DeliverBombs(int32_t plane, int32_t accuracy, int16_t target, bool* anyHit = nullptr);
void ReconAndDetect(int32_t flight);
void GainReconExperience(int32_t flight);
