#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

constexpr int MAX_LEADERS = 25000;
// Leaders below this id come from the database; the rest are created in play.
constexpr int FIRST_PLAY_LEADER_ID = 20000;
// The seven ratings (skill to aggression) run 0 to this; no rule raises one past it.
constexpr uint8_t MAX_LEADER_RATING = 99;

// Leader.type values.
enum LeaderType : uint8_t {
  LEADER_NONE = 0,
  LEADER_HEADQUARTERS = 1,
  LEADER_LARGE_GROUND_UNIT = 2,
  LEADER_SMALL_GROUND_UNIT = 3,
  LEADER_TASK_FORCE = 4,
  LEADER_SHIP = 5,
  LEADER_AIR_UNIT = 6,
};

// One commander or captain of gLeaders.
struct Leader {
  char name[20];                             // empty for a free record
  uint8_t reserved20[5];
  uint8_t rank;
  uint8_t skill;
  uint8_t inspiration;
  uint8_t naval;
  uint8_t air;
  uint8_t land;
  uint8_t admin;
  uint8_t aggression;
  uint8_t reserved33[1];
  int16_t locationId;
  int16_t shipId;
  int16_t airGroupId;
  uint8_t nationality;
  uint8_t reserved41[3];
  int32_t arrivalTurn;
  uint8_t politicalValue;
  uint8_t type;                              // LeaderType
  uint8_t condition;
  uint8_t reserved51[117];
};
static_assert(sizeof(Leader) == 168);
static_assert(std::is_trivially_copyable_v<Leader> && std::is_standard_layout_v<Leader>);
static_assert(offsetof(Leader, name) == 0);
static_assert(offsetof(Leader, rank) == 25);
static_assert(offsetof(Leader, skill) == 26);
static_assert(offsetof(Leader, inspiration) == 27);
static_assert(offsetof(Leader, naval) == 28);
static_assert(offsetof(Leader, air) == 29);
static_assert(offsetof(Leader, land) == 30);
static_assert(offsetof(Leader, admin) == 31);
static_assert(offsetof(Leader, aggression) == 32);
static_assert(offsetof(Leader, locationId) == 34);
static_assert(offsetof(Leader, shipId) == 36);
static_assert(offsetof(Leader, airGroupId) == 38);
static_assert(offsetof(Leader, nationality) == 40);
static_assert(offsetof(Leader, arrivalTurn) == 44);
static_assert(offsetof(Leader, politicalValue) == 48);
static_assert(offsetof(Leader, type) == 49);
static_assert(offsetof(Leader, condition) == 50);

extern Leader gLeaders[MAX_LEADERS];

// A slot is free while its name begins with no letter (or with a character below 'A').
inline bool IsFreeLeaderSlot(const Leader& leader) { return static_cast<unsigned char>(leader.name[0]) < 'A'; }
// Leaders in service are named with a capital first letter.
inline bool HasCapitalName(const char* name) { return name[0] >= 'A' && name[0] <= 'Z'; }
