#pragma once
#include <cstdint>

// What becomes of pilots: experience, fatigue-weighed skill, the fate of a downed
// pilot, victory credits and the tallies of losses by side and aircraft type.

constexpr int RANK_NAME_COUNT = 53;
// Rank abbreviations indexed by Pilot.rank and Leader.rank.
extern const char* const gRankNames[RANK_NAME_COUNT];
// The abbreviation of a rank; an empty text for a rank beyond the table.
const char* GetRankName(int32_t rank);

// The most notable pilot lost and the highest scorer credited since the combat code
// last cleared them (pilot ids, 0 none).
extern int32_t gNotableLostPilot;
extern int32_t gTopScoringPilot;

// Causes of a plane loss, the index of AircraftType.turnCounts and lossesCampaign.
constexpr int LOSS_AIR_COMBAT = 0;
constexpr int LOSS_OPERATIONAL = 1;
constexpr int LOSS_FLAK = 2;
constexpr int LOSS_GROUND = 3;

// Where the turn's side tallies live in CampaignState.turnCounters: pilots in
// shortCounts[fate row x 2 + side] (rescued, captured, killed), planes in
// counts[row x 2 + side].
constexpr int TURN_PILOTS_RESCUED = 0;
constexpr int TURN_PILOTS_CAPTURED = 1;
constexpr int TURN_PILOTS_KILLED = 2;
constexpr int TURN_SORTIES = 0;
constexpr int TURN_OPERATIONAL_LOSSES = 1;
constexpr int TURN_FLAK_LOSSES = 2;
constexpr int TURN_GROUND_LOSSES = 3;

// Credit causes of HandlePlaneLoss beside a victor's plane id.
constexpr int32_t LOSS_OVER_OWN_BASE = 33;
constexpr int32_t LOSS_NO_ENEMY = -1;
constexpr int32_t LOSS_CRASH = -33;
constexpr int32_t LOSS_TO_FLAK = -2;
// Destroyed where it stood, by bombs or shells on its base.
constexpr int32_t LOSS_ON_GROUND = -3;

// A pilot's experience reduced by his fatigue (fatigue counts up to 90); 0 for an
// id outside the table.
int16_t GetPilotEffectiveSkill(int32_t pilot);
// Adds experience points; an experience step follows now and then while the
// experience is below a random limit of 30 to 59.
void AddPilotExperience(int32_t pilot, int32_t points);
// Trains the ship's night crew (before noon) or day crew.
void RollShipCrewExperience(int16_t ship, int32_t level);

// Where a flight's destination lies for a downed pilot: 0 over an enemy base, 1
// nearer the enemy, 2 nearer friends, 3 over a friendly base.
int32_t ClassifyLossPosition(int32_t flight);
// A plane is lost: deletes it, settles its pilot's fate and credits the victor.
// credit is the victor's plane id, LOSS_OVER_OWN_BASE, or a negative cause.
void HandlePlaneLoss(int32_t plane, int32_t credit);
// Event and report line about a notable downed pilot (5 kills or a leader record).
void ReportPilotFate(int32_t pilot, int32_t flight);
// Event and report line about a victory.
void ReportKillCredit(int32_t pilot, int32_t flight);

// The headquarters above the group's place (Allied groups only); 0 none.
int16_t GetAirGroupHeadquarters(int16_t group);
// Deletes a pilot without a proper name; otherwise aligns his rank with his leader
// record and holds it to his nationality's band.
void RepairPilotRecord(int32_t pilot);
