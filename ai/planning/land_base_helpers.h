#pragma once
#include <cstdint>
#include <functional>

// The land planning's questions about strength, presence and bases, and its small
// decisions: local attacks, stage bases, assault readiness and leaving a friendly base.
// A location "of a side" includes every location when either id is below 1.

// True when a ground unit (900-6999) other than `unit`, of its side and with a type,
// stands at (x, y).
bool HasFriendlyGroundUnitAtHex(int16_t unit, int32_t x, int32_t y);

// Strength aboard the task forces of a's side in L's hex that carry troops; each such
// task force's garrisonValue keeps the strength aboard it.
int32_t SumTroopsAboardInHex(int16_t a, int16_t location);
// Strength of the locations of the task force's side carried by its ships; kept in the
// task force's garrisonValue.
int32_t SumTaskForceTroopStrength(int16_t taskForce);
// The unit's strength, or that of everything aboard the task force carrying it.
int32_t SumCarriedStrength(int16_t unit);
// Strength of L's side in L's hex that is fresh enough to attack and holds no base role.
int32_t SumFriendlyStrengthInHex(int16_t location);
// Strength of the other side in L's hex or marching to it.
int32_t SumEnemyGroundStrengthAt(int16_t location);
// True when a task force not of the base's side, with troops aboard, is finally bound
// for it.
bool IsEnemyConvoyBoundForBase(int16_t base);
// The base with a port that passes the test and that the last flood fill reached with
// the most points; the lowest id on a tie, 0 when the fill reached none.
int16_t FindBestReachedPort(const std::function<bool(int16_t)>& accepts);
// The base of a's side with a port that the movement fill from L reaches best; 0 when
// none.
int16_t FindNearestOwnPort(int16_t location);
// The nearest base of a's side within 60 hexes of L with cargo lift above need + 2999
// and not busy; 0 when none.
int16_t FindNearestFriendlyPortWithLift(int16_t a, int32_t need, int16_t location);
// Troop lift of the acting side's sound ships at the headquarters' home base or with it
// as their home.
int32_t SumHomeBaseLiftCapacity(int16_t hq);
// True when a headquarters of hq's side with a command radius (capacity 100-119) reaches
// the target.
bool IsTargetInHqRadius(int16_t hq, int16_t target);
// Strength of hq's fresh infantry closing on the target from next to it; 0 early in the
// war.
int32_t SumFriendlyAssaultStrengthNear(int16_t hq, int16_t target);

// Local attacks out of the quiet friendly bases of hq's side.
void ScanBasesForLocalAttacks(int16_t hq);
// A short-range attack from the base on the best enemy base nearby.
void LaunchLocalAttack(int16_t hq, int16_t base);
// Troop lift needed at the stage base for the units bound for the target; kept in the
// headquarters' invasion load and the stage base's wanted lift.
void TallyInvasionLoadAtStage(int16_t hq, int16_t target);
// The friendly base from which an operation against the objective is staged; stored as
// the objective's stage base. 0 (or below) when there is none.
int16_t ChooseStageBase(int16_t hq, int16_t objective);
// Whether the forces gathered for the assault on the enemy location are enough; units
// beyond what is needed turn back to the stage base.
bool IsAssaultReady(int16_t hq, int16_t target);
// Whether hq, standing at the friendly base, turns to its enemy target; may give hq a
// nearer target instead.
bool CanLeaveFriendlyBase(int16_t hq, int16_t base);
