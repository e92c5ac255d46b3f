#pragma once

#include <cstdint>

#include "tests/support/air_world_fixture.h"

// The acceptance raid: an Allied airfield with a fighter group flying combat air patrol,
// and six hexes away a Japanese airfield with two bomber groups ordered to attack it and
// a fighter group ordered to escort them. Only the world is built: no flight exists and
// no phase has run.
namespace air_raid {

constexpr int16_t TARGET_BASE = 300;  // side 1
constexpr int16_t STRIKE_BASE = 250;  // side 0, six hexes west
constexpr int16_t TARGET_X = 60;
constexpr int16_t STRIKE_X = 54;
constexpr int16_t ROW_Y = 60;

constexpr int16_t CAP_GROUP = 40;       // side 1 fighters over their own field
constexpr int16_t DIVE_GROUP = 10;      // side 0 dive bombers, "Airfield Attack" on the target
constexpr int16_t LEVEL_GROUP = 11;     // side 0 level bombers, the same orders
constexpr int16_t ESCORT_GROUP = 12;    // side 0 fighters, "Escort" to the target

constexpr int16_t DIVE_TYPE = 10;       // types below 76 are side 0's
constexpr int16_t LEVEL_TYPE = 11;
constexpr int16_t ESCORT_TYPE = 12;
constexpr int16_t CAP_TYPE = 80;

constexpr int32_t PLANES_PER_GROUP = 9;

// The air headquarters over each field and their commanders.
constexpr int16_t STRIKE_HQ = 20;
constexpr int16_t TARGET_HQ = 120;
constexpr int32_t STRIKE_HQ_LEADER = 5;
constexpr int32_t TARGET_HQ_LEADER = 6;

// Builds the two bases, the aircraft types and the four groups with their ready planes
// and seated pilots; the caller's world must be empty (AirWorldTest gives one).
void BuildAirRaidWorld();

}  // namespace air_raid

class AirRaidTest : public AirWorldTest {
 protected:
  void SetUp() override {
    AirWorldTest::SetUp();
    air_raid::BuildAirRaidWorld();
  }
};
