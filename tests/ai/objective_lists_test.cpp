/*
 * Checks the lists of objective bases kept for each theatre headquarters. The plan's stage in
 * gHqPlans decides how many entries are open, while an entry can be read by position whatever the
 * stage, so a caller has to bound its walk by the length and expect zeros and repeated bases on
 * the way.
 */
#include <gtest/gtest.h>

#include "ai/operations/objective_lists.h"
#include "tests/support/world_builder.h"
#include "world/hq_plan.h"

namespace {

class ObjectiveListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    for (HqPlan& plan : gHqPlans) plan = HqPlan{};
  }
  void TearDown() override {
    for (HqPlan& plan : gHqPlans) plan = HqPlan{};
  }
};

TEST_F(ObjectiveListTest, PlanStageOpensTheListStepByStep) {
  struct Case {
    int16_t hq;
    int16_t stage;
    int32_t length;
  };
  const Case cases[] = {
      {1, 0, 1},   {1, 1, 2},   {1, 2, 16},  {1, 3, 19},  {1, 4, 25},  {5, 2, 41},  {8, 2, 6},
      {12, 4, 81}, {14, 3, 23},
      // The two theatres whose tails no stage reaches.
      {4, 4, 63},  {10, 4, 36},
      // No theatre headquarters, or a stage no plan has: nothing opens.
      {0, 2, 0},   {15, 2, 0},  {-1, 2, 0},  {3, 5, 0},   {3, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "hq " << c.hq << " stage " << c.stage);
    // The table also holds numbers that are no theatre, and -1 would write in front of the array.
    // Headquarters 0 does get stage 2 and still opens nothing.
    if (c.hq >= 0 && c.hq < HQ_PLAN_COUNT) gHqPlans[c.hq].state = c.stage;
    EXPECT_EQ(GetObjectiveListLength(c.hq), c.length);
  }
}

TEST_F(ObjectiveListTest, EntriesReadOnlyBasesInPlay) {
  PlaceBase(350, 20, 20, 0);
  PlaceBase(861, 30, 30, 1);
  PlaceBase(345, 40, 40, 0);
  EXPECT_EQ(GetObjectiveListEntry(1, 0), 350);
  EXPECT_EQ(GetObjectiveListEntry(1, 24), 861);
  EXPECT_EQ(GetObjectiveListEntry(8, 0), 861);
  // The last entry of HQ 10's list, past the four gaps.
  EXPECT_EQ(GetObjectiveListEntry(10, 60), 345);
  // 349 is listed second but not on the map.
  EXPECT_EQ(GetObjectiveListEntry(1, 1), 0);
  // Column 0 takes a base off the map, so its entry reads 0 although the record still exists.
  gLocations[350].x = 0;
  EXPECT_EQ(GetObjectiveListEntry(1, 0), 0);
}

TEST_F(ObjectiveListTest, GapsEndsAndStrangeArgumentsReadZero) {
  // With every id from 217 to 899 on the map, a zero below means a gap or a bad argument and not
  // an absent base. The column runs from 1 to 150, since column 0 would count as off the map.
  for (int16_t id = 217; id < 900; ++id) PlaceBase(id, static_cast<int16_t>(1 + id % 150), 10, id % 2);
  for (int32_t position = 46; position <= 49; ++position) EXPECT_EQ(GetObjectiveListEntry(10, position), 0);
  EXPECT_EQ(GetObjectiveListEntry(10, 45), 670);
  EXPECT_EQ(GetObjectiveListEntry(10, 50), 669);
  EXPECT_EQ(GetObjectiveListEntry(1, 25), 0);  // just past HQ 1's list
  EXPECT_EQ(GetObjectiveListEntry(4, 85), 590);
  EXPECT_EQ(GetObjectiveListEntry(0, 0), 0);
  EXPECT_EQ(GetObjectiveListEntry(15, 0), 0);
  EXPECT_EQ(GetObjectiveListEntry(1, -1), 0);
  EXPECT_EQ(GetObjectiveListEntry(1, 100), 0);
  EXPECT_EQ(GetObjectiveListEntry(1, 40000), 0);
}

TEST_F(ObjectiveListTest, AWalkingCallerMeetsARepeatedBaseTwice) {
  for (int16_t id = 217; id < 900; ++id) PlaceBase(id, static_cast<int16_t>(1 + id % 150), 10, id % 2);
  struct Case {
    int16_t hq;
    int16_t base;
    int times;
  };
  // HQ 10 lists 702 twice too, but in the tail its stages never open.
  const Case cases[] = {{3, 702, 2}, {10, 817, 2}, {10, 702, 0}, {12, 506, 2}, {12, 513, 2}, {12, 512, 1}, {1, 350, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "hq " << c.hq << " base " << c.base);
    // Stage 4 opens 36 entries for headquarters 10, so its 702s, which lie further back, are
    // counted 0 times.
    gHqPlans[c.hq].state = 4;
    int times = 0;
    for (int32_t i = 0; i < GetObjectiveListLength(c.hq); ++i) times += GetObjectiveListEntry(c.hq, i) == c.base;
    EXPECT_EQ(times, c.times);
  }
}

}  // namespace
