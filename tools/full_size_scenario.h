#pragma once
#include <cstdint>
#include <string_view>

#include "dbfiles/scenario_images.h"
#include "tools/demo_scenario.h"
#include "world/hex_map.h"

// The full-size scenario: both sides across the whole map on 7 December 1941, with
// every theatre headquarters, the fixed bases the computer's theatre plans name, and
// forces of a realistic size. Generated from code by fixed arithmetic, so two builds
// give the same slot byte for byte.
constexpr int FULL_SIZE_SCENARIO_SLOT = 30;
inline constexpr std::string_view FULL_SIZE_SCENARIO_COMMENT = "Full map: every theatre, Dec 1941";
static_assert(FULL_SIZE_SCENARIO_COMMENT.size() <= SLOT_COMMENT_LIMIT);

// Record numbers the full-size scenario gives its forces; tests check against them.
namespace full_size {
constexpr int FIRST_JAPANESE_HQ = 1;       // command entries 1-79 Japanese,
constexpr int LAST_JAPANESE_HQ = 79;
constexpr int FIRST_ALLIED_HQ = 100;       //   100-169 Allied
constexpr int LAST_ALLIED_HQ = 169;
constexpr int FIRST_JAPANESE_UNIT = 1065;  // past the Japanese formation templates
constexpr int LAST_JAPANESE_UNIT = 1999;
constexpr int FIRST_ALLIED_UNIT = 2220;    // past the Allied formation templates
constexpr int LAST_ALLIED_UNIT = 3349;
}  // namespace full_size

// Fills the nine images of the full-size scenario (they start as zeros).
void FillFullSizeScenario(ScenarioImages& images);

// Fills the 151 x 151 hex map shared by the demo and the full-size scenario: the demo's
// islands as BuildDemoHexMap lays them, and the full-size scenario's land round its
// bases, kept clear of the demo's islands and sea lanes.
void BuildFullSizeHexMap(HexCell* cells);
