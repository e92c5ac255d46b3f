/*
 * Answers whether a leader may take over a command, what the exchange costs and how his ratings
 * are worded. The functions read the leader and pilot tables and change nothing, so they can be
 * called in any order.
 */
#include "world/leader_choice.h"

#include "world/leader.h"
#include "world/pilot_experience.h"
#include "world/pilot_plane.h"
#include "world/record_ids.h"

namespace {

constexpr int32_t BRITISH = 9;
constexpr int32_t INDIAN = 14;
constexpr int32_t US_ARMY = 5;
constexpr int32_t AUSTRALIAN = 7;
constexpr int32_t DUTCH = 11;
constexpr int32_t ALLIED_COMMAND_HQ = 107;
constexpr int32_t WORD_STEP = 20;

const char* const ABILITY_WORDS[5] = {"an inexperienced", "an adequate", "a promising", "a very promising",
                                      "a brilliant"};
const char* const TEMPERAMENT_WORDS[5] = {"very cautious", "cautious", "careful", "aggressive", "very aggressive"};

const char* Word(const char* const (&words)[5], int32_t rating) {
  // Steps of 20: 19 gives the first word, 45 the third, 99 the fifth. The sign is tested on the
  // rating itself, because -5 / 20 is 0 and would pass for the first word.
  const int32_t index = rating / WORD_STEP;
  return rating >= 0 && index < 5 ? words[index] : "";
}

}  // namespace

bool IsAirLeaderFree(int32_t leader, int16_t group) {
  if (gPilot == nullptr) return true;
  for (int32_t id = 1; id < MAX_PILOTS; ++id) {
    const Pilot& pilot = gPilot[id];
    // A pilot in no air group does not hold the leader back.
    if (pilot.leader == leader && pilot.airGroup > 0 && pilot.airGroup != group) return false;
  }
  return true;
}

bool IsLeaderNationalityAllowed(int32_t leaderNationality, int32_t unitNationality, int32_t hq) {
  if (leaderNationality == unitNationality) return true;
  if (leaderNationality == BRITISH && unitNationality == INDIAN) return true;
  // Under this headquarters the unit's own nationality is not looked at.
  return hq == ALLIED_COMMAND_HQ && (leaderNationality == US_ARMY || leaderNationality == AUSTRALIAN ||
                                     leaderNationality == BRITISH || leaderNationality == DUTCH);
}

bool IsLeaderFree(int32_t leader) {
  if (!IsLeaderId(leader)) return false;
  const Leader& l = gLeaders[leader];
  return l.locationId < 1 && l.shipId < 1 && l.airGroupId < 1;
}

int32_t LeaderExchangeCost(int32_t present, int32_t candidate) {
  // A missing leader counts as value 0: with nobody present, a candidate worth 4 costs 6, while
  // replacing a 30 with a 45 gives -5.
  const int32_t presentValue = IsLeaderId(present) ? gLeaders[present].politicalValue : 0;
  const int32_t candidateValue = IsLeaderId(candidate) ? gLeaders[candidate].politicalValue : 0;
  return presentValue - candidateValue + 10;
}

const char* LeaderAbilityWord(int32_t leadership) { return Word(ABILITY_WORDS, leadership); }

const char* LeaderTemperamentWord(int32_t aggression) { return Word(TEMPERAMENT_WORDS, aggression); }

const char* LeaderRankName(int32_t rank) { return rank >= 0 && rank < RANK_NAME_COUNT ? gRankNames[rank] : "?"; }
