#include <string>

#include <gtest/gtest.h>

#include "dbedit/editor_state.h"
#include "tests/dbedit/editor_fixture.h"

namespace {

using O = LeaderColumn;

// The leader page over slot 40 with leaders 1-12 named "Leader n" and one reference of
// each kind: an air group commanded by 5, a ship captained by 4, a location led by 6 and
// a pilot whose leader link is 5.
class LeaderPageTest : public EditorTest {
 protected:
  LeaderPageTest() {
    LoadSlot(40);
    for (int leader = 1; leader <= 12; ++leader) {
      gLeaderBuffer.SetText(O::tLeaderName, leader, "Leader " + std::to_string(leader));
      gLeaderBuffer.Set(O::o_Skill, leader, 40 + leader);
      gLeaderBuffer.Set(O::o_Delay, leader, 420000 + leader);
      gLeaderBuffer.Set(O::o_Reserved1, leader, 7000 + leader);
    }
    gAirGroupBuffer.Set(AirGroupColumn::g_cLeader, 2, 5);
    gShipBuffer.Set(ShipColumn::s_cCaptain, 3, 4);
    gLocationBuffer.Set(LocationColumn::l_cLeader, 4, 6);
    gPilotBuffer.Set(PilotColumn::p_Command, 5, 5);
    driver.Click(ButtonOf("bLeaders"));
  }
  std::string Name(int leader) const { return std::string(gLeaderBuffer.GetText(O::tLeaderName, leader)); }
  std::vector<int64_t> References() const {
    return {gAirGroupBuffer.Get(AirGroupColumn::g_cLeader, 2), gShipBuffer.Get(ShipColumn::s_cCaptain, 3),
            gLocationBuffer.Get(LocationColumn::l_cLeader, 4), gPilotBuffer.Get(PilotColumn::p_Command, 5)};
  }
};

TEST_F(LeaderPageTest, ThePageShowsEveryLeaderAndStoresWhatIsTyped) {
  EXPECT_EQ(gCurrentPage, LEADER_PAGE);
  EXPECT_EQ(RecordList().Count(), 19999);
  EXPECT_EQ(RecordList().ItemText(0), "001- Leader 1");
  EXPECT_EQ(RecordList().ItemText(19998), "19999- ");
  EXPECT_EQ(EditOf("o_Skill").Text(), "041");
  EXPECT_EQ(EditOf("o_Delay").Text(), "420001");
  EXPECT_EQ(PickListOf("o_rank").Text(), "00 - WO - IJA");
  EXPECT_EQ(PickListOf("o_Type").Text(), "00 - None");

  ShowRecord(3);
  driver.ReplaceText(EditOf("o_Skill"), "12");
  EXPECT_EQ(gLeaderBuffer.Get(O::o_Skill, 3), 12);
  driver.ReplaceText(EditOf("o_Morale"), "-1");  // a rating keeps the low byte
  EXPECT_EQ(gLeaderBuffer.Get(O::o_Morale, 3), 255);
  driver.PickItem(PickListOf("o_rank"), 46);
  EXPECT_EQ(gLeaderBuffer.Get(O::o_rank, 3), 46);
  EXPECT_EQ(PickListOf("o_rank").Text(), "46 - SLDR- ComWealth Air");
  driver.PickItem(PickListOf("o_Nation"), 9);
  EXPECT_EQ(gLeaderBuffer.Get(O::o_Nation, 3), 9);
}

TEST_F(LeaderPageTest, InsertAndRemoveKeepEveryLeaderReferenceInStep) {
  ShowRecord(5);
  driver.Click(ButtonOf("bInsert"));
  EXPECT_EQ(References(), (std::vector<int64_t>{6, 4, 7, 6}));
  EXPECT_EQ(Name(5), "");
  EXPECT_EQ(gLeaderBuffer.Get(O::o_Delay, 5), 0);
  EXPECT_EQ(Name(6), "Leader 5");
  EXPECT_EQ(gLeaderBuffer.Get(O::o_Reserved1, 5), 7005);  // reserved bytes stay in place
  EXPECT_EQ(RecordList().ItemText(5), "006- Leader 5");

  driver.Click(ButtonOf("bRemove"));  // the new empty record 5: back as before
  EXPECT_EQ(References(), (std::vector<int64_t>{5, 4, 6, 5}));
  driver.Click(ButtonOf("bRemove"));  // leader 5 itself
  EXPECT_EQ(References(), (std::vector<int64_t>{0, 4, 5, 0}));
  EXPECT_EQ(Name(5), "Leader 6");
  EXPECT_EQ(Name(19999), "");
}

TEST_F(LeaderPageTest, MoveRepointsTheReferencesAndPasteChangesNone) {
  ShowRecord(6);
  driver.Click(ButtonOf("bCopy"));
  ShowRecord(3);
  driver.Click(ButtonOf("bPaste"));
  EXPECT_EQ(Name(3), "Leader 6");
  EXPECT_EQ(References(), (std::vector<int64_t>{5, 4, 6, 5}));
  driver.Click(ButtonOf("bMove"));
  EXPECT_EQ(Name(6), "");
  EXPECT_EQ(gLeaderBuffer.Get(O::o_Skill, 6), 0);
  EXPECT_EQ(References(), (std::vector<int64_t>{5, 4, 3, 5}));
  EXPECT_FALSE(ButtonOf("bPaste").Enabled());
  EXPECT_FALSE(ButtonOf("bMove").Enabled());
}

// The copied record number follows the copied leader up, so a Move after an Insert at
// that leader still moves him; references in record 0 of a file are kept in step too.
TEST_F(LeaderPageTest, AMoveAfterAnInsertAtTheCopiedLeaderMovesThatLeader) {
  gPilotBuffer.Set(PilotColumn::p_Command, 0, 5);
  ShowRecord(5);
  driver.Click(ButtonOf("bCopy"));
  driver.Click(ButtonOf("bInsert"));
  EXPECT_EQ(gPilotBuffer.Get(PilotColumn::p_Command, 0), 6);
  ShowRecord(3);
  driver.Click(ButtonOf("bMove"));
  EXPECT_EQ(Name(3), "Leader 5");
  EXPECT_EQ(Name(5), "");
  EXPECT_EQ(Name(6), "");
  EXPECT_EQ(References(), (std::vector<int64_t>{3, 4, 7, 3}));
  EXPECT_EQ(gPilotBuffer.Get(PilotColumn::p_Command, 0), 3);
}

TEST_F(LeaderPageTest, InsertIsRefusedWhileTheLastLeaderIsInUse) {
  gShipBuffer.Set(ShipColumn::s_cCaptain, 8, 19999);
  ShowRecord(5);
  driver.Click(ButtonOf("bInsert"));
  ASSERT_EQ(driver.Messages().size(), 1u);
  EXPECT_EQ(driver.Messages()[0].caption, "Insert Error");
  EXPECT_EQ(Name(5), "Leader 5");
  EXPECT_EQ(References(), (std::vector<int64_t>{5, 4, 6, 5}));
}

}  // namespace
