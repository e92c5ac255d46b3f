#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

// Theatre headquarters 1-14 each have one plan record; 0 and 15-19 stay zero.
constexpr int HQ_PLAN_COUNT = 20;
// The theatre plan whose dormant state keeps strikes off Soviet ground.
constexpr int SOVIET_THEATRE_PLAN = 14;
// The Japanese theatre facing it, woken with it.
constexpr int SOVIET_PARTNER_PLAN = 7;

constexpr int16_t PLAN_DORMANT = 1;
constexpr int16_t PLAN_PREPARING = 2;
constexpr int16_t PLAN_EXECUTING = 3;

// Plan record of one theatre headquarters.
struct HqPlan {
  int16_t location;                          // command location of the HQ
  int16_t mainBase;
  int16_t state;                             // 1 dormant, 2 preparing, 3 and 4 executing
  uint8_t carrierCover;
  uint8_t reserved7[117];
};
static_assert(sizeof(HqPlan) == 124);
static_assert(std::is_trivially_copyable_v<HqPlan> && std::is_standard_layout_v<HqPlan>);
static_assert(offsetof(HqPlan, location) == 0);
static_assert(offsetof(HqPlan, mainBase) == 2);
static_assert(offsetof(HqPlan, state) == 4);
static_assert(offsetof(HqPlan, carrierCover) == 6);

extern HqPlan gHqPlans[HQ_PLAN_COUNT];
