/*
 * Tests the ship page, where one edit can reach into the class, air group and location buffers as
 * well as the ship's own. The fixture fills those buffers and then opens the page. Showing a ship
 * is not a mere read: it can correct the placement and take other commands away from the captain,
 * so several tests change a buffer directly and then show the record. The later tests follow
 * insert, remove and move, including the repeated form, and check that air groups keep pointing at
 * the ship that carries them.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dbedit/editor_state.h"
#include "tests/dbedit/editor_fixture.h"

namespace {

using S = ShipColumn;
using G = AirGroupColumn;

// The ship page over slot 40 with ships 1-20 named "Ship n" of class 1; class 57 has fuel
// 900 and devices 7 in all twenty slots; air groups 30 and 31 are aboard ship 12.
class ShipPageTest : public EditorTest {
 protected:
  ShipPageTest() {
    LoadSlot(40);
    for (int ship = 1; ship <= 20; ++ship) {
      gShipBuffer.SetText(S::tShipName, ship, "Ship " + std::to_string(ship));
      gShipBuffer.Set(S::s_Type, ship, 1);
      gShipBuffer.Set(S::s_BaseLocation, ship, 300);
    }
    gShipClassBuffer.SetText(ShipClassColumn::tClassName, 57, "Kongo");
    gShipClassBuffer.Set(ShipClassColumn::c_Fuel, 57, 900);
    for (int slot = 0; slot < 20; ++slot) gShipClassBuffer.SetSlot(ShipClassColumn::w_DC, 57, slot, 7);
    gLocationBuffer.SetText(LocationColumn::tLocationName, 300, "Truk");
    gAircraftBuffer.SetText(AircraftColumn::tAircraftName, 3, "Zero");
    for (int group : {30, 31}) {
      gAirGroupBuffer.SetText(G::tGroupName, group, "Group " + std::to_string(group));
      // An air group aboard a ship has 4000 plus the ship's number as its location, so 4012 is
      // ship 12.
      gAirGroupBuffer.Set(G::g_cLocation, group, 4012);
      gAirGroupBuffer.Set(G::g_cAirType, group, 3);
      gAirGroupBuffer.Set(G::g_Ready, group, 20);
      gAirGroupBuffer.Set(G::g_Damaged, group, 1);
    }
    // Group 32 is aboard ship 15, behind the records where the tests insert and remove, and so
    // shows whether later ships' groups are renumbered too.
    gAirGroupBuffer.Set(G::g_cLocation, 32, 4015);
    driver.Click(ButtonOf("bShips"));
  }
  int64_t Column(S column, int ship) const { return gShipBuffer.Get(column, ship); }
  int64_t GroupAt(int group) const { return gAirGroupBuffer.Get(G::g_cLocation, group); }
  forms::Label& Label(const std::string& name) { return *driver.Get<forms::Label>(Main(), name); }
  forms::RadioButton& Radio(const std::string& name) { return *driver.Get<forms::RadioButton>(Main(), name); }
};

TEST_F(ShipPageTest, PlacementIsABaseOrATaskForceAndNowhereElse) {
  // Base locations end at 3999. Showing ship 2 turns 4000 into 0, which the list calls "Delayed".
  gShipBuffer.Set(S::s_BaseLocation, 2, 4000);
  // Ship 3 has a base and a task force at once. The task force wins, and showing the ship clears
  // the base.
  gShipBuffer.Set(S::s_BaseLocation, 3, 120);
  gShipBuffer.Set(S::s_TaskForce, 3, 3600);
  gDataChanged = false;
  ShowRecord(2);
  EXPECT_EQ(PickListOf("s_cLocation").Text(), "Delayed");
  EXPECT_EQ(Column(S::s_BaseLocation, 2), 0);
  EXPECT_TRUE(gDataChanged);  // the display's own change is a change

  ShowRecord(3);
  EXPECT_TRUE(Radio("s_TF").Checked());
  EXPECT_EQ(PickListOf("s_cLocation").Text(), "Task Force - 3600");
  EXPECT_EQ(Column(S::s_BaseLocation, 3), 0);
  EXPECT_EQ(PickListOf("s_cLocation").Count(), 4000);

  ShowRecord(4);
  EXPECT_EQ(PickListOf("s_cLocation").Text(), "300- Truk");
  // The radio buttons decide which column the shared location box writes to. Switching clears the
  // column that is left, so the ship does not end up in two places.
  driver.Click(Radio("s_TF"));
  EXPECT_EQ(Column(S::s_BaseLocation, 4), 0);
  driver.ReplaceText(EditOf("s_tLocation"), "3700");
  EXPECT_EQ(Column(S::s_TaskForce, 4), 3700);
  driver.Click(Radio("s_Base"));
  EXPECT_EQ(Column(S::s_TaskForce, 4), 0);
  // Numbers outside the list are brought to its nearest end: -5 becomes 0 and 4500 becomes 3999.
  for (auto [typed, stored] : {std::pair{"-5", 0}, {"4500", 3999}, {"300", 300}}) {
    driver.ReplaceText(EditOf("s_tLocation"), typed);
    EXPECT_EQ(Column(S::s_BaseLocation, 4), stored) << typed;
  }
}

TEST_F(ShipPageTest, NoneOnANamedShipAppliesTheClassOfTheShipBefore) {
  gShipBuffer.Set(S::s_Type, 9, 57);
  gShipBuffer.SetSlot(S::w_D, 10, 3, 2);
  ShowRecord(10);
  // Entry 0 is the "none" choice. Ship 10 has a name, so the page does not store 0 but takes class
  // 57 from ship 9 and copies that class's fuel and devices into the ship.
  driver.PickItem(PickListOf("s_Type"), 0);
  EXPECT_EQ(Column(S::s_Type, 10), 57);
  EXPECT_EQ(Column(S::s_Fuel, 10), 900);
  EXPECT_EQ(gShipBuffer.Get(S::w_DC, 10, 19), 7);
  EXPECT_EQ(gShipBuffer.Get(S::w_D, 10, 3), 2);  // disabled mounts stay
  EXPECT_EQ(PickListOf("s_Type").Text(), "057- Kongo");
}

TEST_F(ShipPageTest, ACaptainCommandsNothingElse) {
  gAirGroupBuffer.Set(G::g_cLeader, 5, 812);
  gLocationBuffer.Set(LocationColumn::l_cLeader, 6, 812);
  ShowRecord(1);
  // Naming leader 812 as captain releases him from the air group and the location he led, whose
  // leader numbers go back to 0.
  driver.ReplaceText(EditOf("s_tCaptain"), "812");
  EXPECT_EQ(Column(S::s_cCaptain, 1), 812);
  EXPECT_EQ(gAirGroupBuffer.Get(G::g_cLeader, 5), 0);
  EXPECT_EQ(gLocationBuffer.Get(LocationColumn::l_cLeader, 6), 0);
  driver.ReplaceText(EditOf("s_tCaptain"), "25000");
  EXPECT_EQ(EditOf("s_tCaptain").Text(), "19999");
  EXPECT_EQ(Column(S::s_cCaptain, 1), 19999);

  // A command given to the captain elsewhere since is taken back when his ship is shown.
  driver.ReplaceText(EditOf("s_tCaptain"), "812");
  gAirGroupBuffer.Set(G::g_cLeader, 5, 812);
  gLocationBuffer.Set(LocationColumn::l_cLeader, 6, 812);
  // Ship 2 has another captain, so showing it leaves the air group's leader alone. The release
  // happens when ship 1, whose captain he is, is displayed.
  ShowRecord(2);
  EXPECT_EQ(gAirGroupBuffer.Get(G::g_cLeader, 5), 812);
  ShowRecord(1);
  EXPECT_EQ(gAirGroupBuffer.Get(G::g_cLeader, 5), 0);
  EXPECT_EQ(gLocationBuffer.Get(LocationColumn::l_cLeader, 6), 0);
}

TEST_F(ShipPageTest, AirGroupsAboardAreShownAndFollowTheirShip) {
  ShowRecord(12);
  EXPECT_EQ(Label("s_G1").Caption(), "Group 30");
  // The number is ready plus damaged aircraft, 20 + 1, followed by the aircraft's name.
  EXPECT_EQ(Label("s_N2").Caption(), "21 Zero");
  EXPECT_EQ(Label("s_G3").Caption(), "");
  ShowRecord(11);
  EXPECT_EQ(Label("s_G1").Caption(), "None");

  ShowRecord(12);
  driver.Click(ButtonOf("bInsert"));
  // The insert moves ship 12 to 13 and ship 15 to 16, and the location of the groups aboard rises
  // by one with them.
  EXPECT_EQ(GroupAt(30), 4013);
  EXPECT_EQ(GroupAt(32), 4016);
  // The first click removes the blank ship and restores the numbers. The second leaves group 30
  // without a ship, location 0, and brings ship 15 down to 14.
  driver.Click(ButtonOf("bRemove"));
  driver.Click(ButtonOf("bRemove"));  // ship 12 itself
  EXPECT_EQ(GroupAt(30), 0);
  EXPECT_EQ(GroupAt(32), 4014);

  // Record 14 now holds "Ship 15" with group 32 aboard. Moving it to record 2 must take the group
  // to 4002.
  ShowRecord(14);
  driver.Click(ButtonOf("bCopy"));
  ShowRecord(2);
  driver.Click(ButtonOf("bMove"));
  EXPECT_EQ(GroupAt(32), 4002);
  EXPECT_EQ(std::string(gShipBuffer.GetText(S::tShipName, 2)), "Ship 15");
  EXPECT_EQ(Column(S::s_cNat, 14), 0);
  EXPECT_EQ(std::string(gShipBuffer.GetText(S::tShipName, 14)), "");
}

TEST_F(ShipPageTest, AClasslessRecordRepeatsItsOperationWithoutAsking) {
  gShipBuffer.Set(S::s_Type, 5, 0);
  // A repeat count of 3 means three inserts on top of the first, four in all. Ship 5 ends at
  // record 9, and group 30 goes from ship 12 to 16.
  gShipBuffer.Set(S::s_RepeatCount, 5, 3);
  gShipBuffer.Set(S::s_Type, 6, 0);
  gShipBuffer.Set(S::s_RepeatCount, 6, -2);
  ShowRecord(5);
  driver.Click(ButtonOf("bInsert"));
  EXPECT_TRUE(driver.Messages().empty());
  for (int ship = 5; ship <= 8; ++ship) EXPECT_EQ(std::string(gShipBuffer.GetText(S::tShipName, ship)), "") << ship;
  EXPECT_EQ(std::string(gShipBuffer.GetText(S::tShipName, 9)), "Ship 5");
  EXPECT_EQ(Column(S::s_RepeatCount, 9), 0);
  EXPECT_EQ(GroupAt(30), 4016);

  // A negative count repeats nothing and is cleared all the same.
  ShowRecord(10);
  // The four inserts before pushed ship 6 to record 10. One insert now takes it to 11 and no
  // further.
  driver.Click(ButtonOf("bInsert"));
  EXPECT_EQ(std::string(gShipBuffer.GetText(S::tShipName, 10)), "");
  EXPECT_EQ(std::string(gShipBuffer.GetText(S::tShipName, 11)), "Ship 6");
  EXPECT_EQ(Column(S::s_RepeatCount, 11), 0);
}

TEST_F(ShipPageTest, ARepeatedMoveCarriesTheFollowingShipsUnlessTheRangesOverlap) {
  gShipBuffer.Set(S::s_Type, 12, 0);
  gShipBuffer.Set(S::s_RepeatCount, 12, 2);
  ShowRecord(12);
  driver.Click(ButtonOf("bCopy"));
  // A count of 2 moves three ships, 12-14. Placed from 13 on they would cover 13-15, which
  // overlaps the source, so the move is refused and the records stay as they were.
  ShowRecord(13);
  driver.Click(ButtonOf("bMove"));
  ASSERT_EQ(driver.Messages().size(), 1u);
  EXPECT_EQ(driver.Messages()[0].caption, "Move Error");
  EXPECT_EQ(std::string(gShipBuffer.GetText(S::tShipName, 13)), "Ship 13");

  // No new copy is made: the refused move leaves the copied ship ready for another try. Records
  // 2-4 are clear of 12-14.
  ShowRecord(2);
  driver.Click(ButtonOf("bMove"));
  for (int ship : {2, 3, 4}) {
    EXPECT_EQ(std::string(gShipBuffer.GetText(S::tShipName, ship)), "Ship " + std::to_string(ship + 10)) << ship;
  }
  for (int ship : {12, 13, 14}) EXPECT_EQ(std::string(gShipBuffer.GetText(S::tShipName, ship)), "") << ship;
  EXPECT_EQ(GroupAt(30), 4002);
  EXPECT_EQ(Column(S::s_RepeatCount, 2), 0);
}

}  // namespace
