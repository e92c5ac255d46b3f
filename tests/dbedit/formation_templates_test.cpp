#include "dbedit/formation_templates.h"

#include <memory>

#include <gtest/gtest.h>

namespace {

using L = LocationColumn;

// A location image with a few templates of each side and units to match.
class FormationTemplatesTest : public ::testing::Test {
 protected:
  void SetUp() override { locations_ = std::make_unique<LocationData>(); }
  void Slots(int record, std::initializer_list<std::pair<int, int>> slots) {
    int slot = 0;
    for (auto [device, count] : slots) {
      L_().SetSlot(L::w_DC, record, slot, device);
      L_().SetSlot(L::w_NW, record, slot, count);
      ++slot;
    }
  }
  void Template(int record, int mark, std::initializer_list<std::pair<int, int>> slots) {
    L_().Set(L::l_Capacity, record, mark);
    Slots(record, slots);
  }
  LocationData& L_() { return *locations_; }
  int Formation(int record) { return static_cast<int>(L_().GetUnsigned(L::l_Formation, record)); }

  std::unique_ptr<LocationData> locations_;
};

TEST_F(FormationTemplatesTest, TheBestScoringTemplateOfTheUnitsSideWinsAndTiesGoToTheLowerRecord) {
  Template(805, JAPANESE_TEMPLATE_MARK, {{10, 5}, {11, 2}, {12, 1}});
  Template(812, JAPANESE_TEMPLATE_MARK, {{10, 5}, {11, 2}, {12, 1}});
  Template(820, JAPANESE_TEMPLATE_MARK, {{10, 4}, {11, 9}, {12, 9}});
  // Marked like a template but outside the stretch: never a candidate.
  Template(1100, JAPANESE_TEMPLATE_MARK, {{10, 5}, {11, 2}, {12, 1}});
  Template(1950, ALLIED_TEMPLATE_MARK, {{30, 1}});

  Slots(1200, {{10, 5}, {11, 2}, {12, 1}});
  EXPECT_EQ(MatchJapFormation(L_(), 1200), 805);
  // Three slots equal in device only, seventeen empty alike: 300 + 17 x 600 beats 820's.
  Slots(1201, {{10, 9}, {11, 9}, {12, 9}});
  EXPECT_EQ(MatchJapFormation(L_(), 1201), 820);
  EXPECT_EQ(MatchAlliedFormation(L_(), 1200), 1950);  // the empty slots still score

  L_().Set(L::l_cNat, 1300, 5);
  Slots(1300, {{30, 1}});
  L_().Set(L::l_cNat, 1301, 2);
  Slots(1301, {{10, 5}, {11, 2}, {12, 1}});
  EXPECT_TRUE(SetFormationOf(L_(), 1300));
  EXPECT_TRUE(SetFormationOf(L_(), 1301));
  EXPECT_EQ(Formation(1300), 1950);
  EXPECT_EQ(Formation(1301), 805);
  EXPECT_FALSE(SetFormationOf(L_(), 1301));  // unchanged: nothing to mark
}

TEST_F(FormationTemplatesTest, RecordsBelowTheFirstMatchedOneAndTaskForcesKeepTheirRule) {
  Template(1000, JAPANESE_TEMPLATE_MARK, {{7, 7}});
  L_().Set(L::l_Formation, 900, 1000);
  EXPECT_TRUE(SetFormationOf(L_(), 900));
  EXPECT_EQ(Formation(900), 0);
  // A template is a candidate for itself.
  SetFormationOf(L_(), 1000);
  EXPECT_EQ(Formation(1000), 1000);

  L_().Set(L::l_Formation, 1500, 4);        // typed by hand: replaced by the match
  L_().Set(L::l_Formation, 3500, 4);        // a task-force record: left alone
  L_().Set(L::l_cNat, 1600, 5);             // Allied, and no Allied template exists
  L_().Set(L::l_Formation, 1600, 1950);
  EXPECT_TRUE(SetAllFormationsOf(L_()));
  EXPECT_EQ(Formation(1500), 1000);
  EXPECT_EQ(Formation(3500), 4);
  EXPECT_EQ(Formation(1600), 0);
}

}  // namespace
