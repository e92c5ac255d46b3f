// Leaders of the scenario database into gLeaders.
#include <algorithm>
#include <cstring>

#include "world/dice.h"
#include "world/arrival_dates.h"
#include "world/leader.h"
#include "world/new_game_build.h"
#include "world/converter_support.h"
#include "world/scenario_database.h"

namespace {

using C = LeaderColumn;

// A leader with a rank but a skill or inspiration below this is given fresh ratings.
constexpr uint8_t LEAST_USABLE_RATING = 5;

void ClearLeader(Leader& leader) {
  std::memset(leader.name, 0, sizeof(leader.name));
  leader.nationality = 0;
  leader.arrivalTurn = NO_ARRIVAL;
  leader.rank = 0;
  leader.type = LEADER_NONE;
}

uint8_t Rating(const LeaderData& data, C column, int record) {
  return static_cast<uint8_t>(std::min<uint32_t>(data.GetUnsigned(column, record), MAX_LEADER_RATING));
}

}  // namespace

void BuildLeader(int i) {
  const LeaderData& data = gLeaderData;
  Leader& leader = gLeaders[i];
  CopyRecordName(data.Cell(C::tLeaderName, i), leader.name);
  leader.nationality = CheckedNationality(data.GetUnsigned(C::o_Nation, i));
  leader.arrivalTurn = data.GetSigned(C::o_Delay, i);
  if (leader.nationality == 0 || leader.arrivalTurn == NO_ARRIVAL || leader.name[0] == '\0') {
    ClearLeader(leader);
    return;
  }
  leader.rank = static_cast<uint8_t>(data.GetUnsigned(C::o_rank, i));
  leader.skill = Rating(data, C::o_Skill, i);
  leader.inspiration = Rating(data, C::o_Morale, i);
  leader.naval = Rating(data, C::o_Naval, i);
  leader.air = Rating(data, C::o_Air, i);
  leader.land = Rating(data, C::o_Land, i);
  leader.admin = Rating(data, C::o_Admin, i);
  leader.aggression = Rating(data, C::o_Aggression, i);
  leader.politicalValue = static_cast<uint8_t>(data.GetUnsigned(C::o_Value, i));
  leader.type = static_cast<uint8_t>(data.GetUnsigned(C::o_Type, i));
  ConvertLeaderArrival(i);
  // Names that begin with a capital letter (or a later character) mark a leader of
  // the database; 65 is 'A', read as a signed byte.
  if (static_cast<int8_t>(leader.name[0]) >= 65) leader.condition = 100;
  if ((leader.skill < LEAST_USABLE_RATING || leader.inspiration < LEAST_USABLE_RATING) && leader.rank != 0) {
    uint8_t* ratings[] = {&leader.skill, &leader.inspiration, &leader.naval, &leader.air,
                          &leader.land,  &leader.admin,       &leader.aggression};
    for (uint8_t* rating : ratings) *rating = static_cast<uint8_t>(RollRandomOneTo(10) + 25);
  }
}

void BuildLeaders() {
  for (int i = 0; i < static_cast<int>(LeaderData::RECORDS) && i < MAX_LEADERS; ++i) BuildLeader(i);
}
