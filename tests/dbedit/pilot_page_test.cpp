/*
 * Drives the pilot page through its form controls and reads the global record buffers back to see
 * what was stored. The fixture fills the buffers before it opens the page, so the first display
 * already has names, groups and a leader to show. From there a test either edits a control and
 * looks at the buffer, or changes the buffer directly and shows the record again. The second way
 * matters because displaying a pilot can itself rewrite his group number.
 */
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "dbedit/editor_state.h"
#include "tests/dbedit/editor_fixture.h"

namespace {

using P = PilotColumn;

// The pilot page over slot 40 with pilots 1-9 named "Pilot n", in air group n, with a
// delay of 100 + n; pilot 7 is leader 3, "Sakai".
class PilotPageTest : public EditorTest {
 protected:
  PilotPageTest() {
    LoadSlot(40);
    for (int pilot = 1; pilot <= 9; ++pilot) {
      gPilotBuffer.SetText(P::tPilotName, pilot, "Pilot " + std::to_string(pilot));
      gPilotBuffer.Set(P::p_Group, pilot, pilot);
      gPilotBuffer.Set(P::p_Delay, pilot, 100 + pilot);
      // A nonzero byte in the reserved cell lets the insert test tell a cell left in place from
      // one blanked with the new record.
      gPilotBuffer.Cell(P::p_Reserved1, pilot)[0] = 0x55;
    }
    gPilotBuffer.Set(P::p_Command, 7, 3);
    gLeaderBuffer.SetText(LeaderColumn::tLeaderName, 3, "Sakai");
    gAirGroupBuffer.SetText(AirGroupColumn::tGroupName, 12, "Tainan Ku");
    driver.Click(ButtonOf("bPilots"));
  }
  int64_t Group(int pilot) const { return gPilotBuffer.Get(P::p_Group, pilot); }
  forms::Label& LeaderLine() { return *driver.Get<forms::Label>(Main(), "LeaderLabel"); }
};

TEST_F(PilotPageTest, ThePageShowsThePilotItsGroupAndTheLeaderItIs) {
  EXPECT_EQ(RecordList().Count(), 19999);
  // The record list starts at record 1, so item 999 is record 1000. The group list starts with
  // entry 0, so there the index equals the group number.
  EXPECT_EQ(RecordList().ItemText(999), "1000- ");
  EXPECT_EQ(PickListOf("p_GroupCombo").Count(), 3000);
  EXPECT_EQ(PickListOf("p_GroupCombo").ItemText(0), "000 - None");
  EXPECT_EQ(PickListOf("p_GroupCombo").ItemText(12), "012- Tainan Ku");
  EXPECT_EQ(EditOf("p_Group").Text(), "001");
  // The leader line is the leader number's caption: no other caption names the box.
  EXPECT_EQ(LeaderLine().Caption(), "Not a Leader");
  // Top coordinates grow downwards: these two checks put the line between the delay box and the
  // leader number box.
  EXPECT_LT(LeaderLine().GetBounds().top, EditOf("p_Command").GetBounds().top);
  EXPECT_GT(LeaderLine().GetBounds().top, EditOf("p_Delay").GetBounds().top);
  EXPECT_EQ(Main().Find<forms::Label>("Lp_Command"), nullptr);
  ShowRecord(7);
  EXPECT_EQ(LeaderLine().Caption(), "Leader 003 - Sakai");
  driver.ReplaceText(EditOf("p_Command"), "0");
  EXPECT_EQ(LeaderLine().Caption(), "Not a Leader");
  EXPECT_EQ(gPilotBuffer.Get(P::p_Command, 7), 0);
}

TEST_F(PilotPageTest, AGroupNumberSelectsItsGroupAndOneTheListLacksStoresNoGroup) {
  ShowRecord(2);
  // The stored value doubles as the expected list index, -1 meaning nothing selected. The list
  // ends at 2999, so 3000 is the first number it lacks. The box limits its text to 0-19999, but a
  // number that had to be limited still stores -1: typing -5 shows 0 and does not select group 0.
  const struct {
    const char* typed;
    int64_t stored;
    const char* shown;
  } cases[] = {{"12", 12, "12"}, {"3000", -1, "3000"}, {"25000", -1, "19999"}, {"-5", -1, "0"}, {"0", 0, "0"}};
  for (const auto& c : cases) {
    driver.ReplaceText(EditOf("p_Group"), c.typed);
    EXPECT_EQ(Group(2), c.stored) << c.typed;
    EXPECT_EQ(EditOf("p_Group").Text(), c.shown) << c.typed;
    EXPECT_EQ(PickListOf("p_GroupCombo").ItemIndex(), c.stored) << c.typed;
  }
  driver.PickItem(PickListOf("p_GroupCombo"), 12);
  EXPECT_EQ(Group(2), 12);
  EXPECT_EQ(EditOf("p_Group").Text(), "012");
}

TEST_F(PilotPageTest, ShowingAPilotWithAGroupOutsideTheListStoresNoGroupAndMarksTheChange) {
  gPilotBuffer.Set(P::p_Group, 4, 5000);
  gPilotBuffer.Set(P::p_Group, 3, 5000);
  // Cleared after the setup, so that what raises the flag afterwards is the display of pilot 4.
  gDataChanged = false;
  GoTo("4");
  EXPECT_EQ(Group(4), -1);
  EXPECT_TRUE(gDataChanged);
  // Typed into the go-to box, the next pilot is shown once, with the text the group box
  // already holds, and is stored all the same.
  GoTo("3");
  EXPECT_EQ(Group(3), -1);
  // Pilot 5 has a group that the list holds. Nothing is corrected, so showing him must leave the
  // flag down.
  gDataChanged = false;
  ShowRecord(5);
  EXPECT_FALSE(gDataChanged);
}

TEST_F(PilotPageTest, RecordOperationsShiftOnlyThePilotFile) {
  ShowRecord(5);
  driver.Click(ButtonOf("bInsert"));
  EXPECT_EQ(Group(5), 0);
  EXPECT_EQ(Group(6), 5);
  EXPECT_EQ(std::as_const(gPilotBuffer).Cell(P::p_Reserved1, 5)[0], 0x55);  // reserved bytes stay in place
  // Pilot 7 moved to record 8 and took his leader number along.
  EXPECT_EQ(gPilotBuffer.Get(P::p_Command, 8), 3);
  driver.Click(ButtonOf("bRemove"));
  EXPECT_EQ(Group(5), 5);
  // Copy here and Move at record 3 put pilot 9 over pilot 3 and leave record 9 blank, without
  // shifting the pilots between.
  ShowRecord(9);
  driver.Click(ButtonOf("bCopy"));
  ShowRecord(3);
  driver.Click(ButtonOf("bMove"));
  EXPECT_EQ(Group(3), 9);
  EXPECT_EQ(gPilotBuffer.Get(P::p_Delay, 3), 109);
  EXPECT_EQ(Group(9), 0);
  EXPECT_EQ(std::string(gPilotBuffer.GetText(P::tPilotName, 9)), "");
}

}  // namespace
