#pragma once

#include <cstdint>

// The rules of exchanging a commander for political points: who may take over, what
// the exchange costs and the words a leader's evaluation is written in.

// False only when a pilot of another air group has the leader as its leader record.
bool IsAirLeaderFree(int32_t leader, int16_t group);
// A leader may command a unit of his own nationality; a British one an Indian unit;
// under headquarters 107 also a US Army, Australian, British or Dutch one.
bool IsLeaderNationalityAllowed(int32_t leaderNationality, int32_t unitNationality, int32_t hq);
// Free: commanding no location, ship or air group.
bool IsLeaderFree(int32_t leader);
// The points an exchange of the present commander for the candidate costs: the
// present's political value less the candidate's, plus 10; may be 0 or negative.
int32_t LeaderExchangeCost(int32_t present, int32_t candidate);
// Words of an evaluation by rating (0-99); "" for ratings of 100 or more.
const char* LeaderAbilityWord(int32_t leadership);
const char* LeaderTemperamentWord(int32_t aggression);
// The rank abbreviation, "?" beyond the rank table.
const char* LeaderRankName(int32_t rank);
