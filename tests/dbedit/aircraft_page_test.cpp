/*
 * Checks the aircraft page of the editor and how renumbering aircraft types reaches the records
 * that refer to them. Insert, remove, copy and move are clicked on the page, then air groups,
 * location slots and the upgrade column are read from the global buffers. Each type's maximum
 * speed is 300 plus its original number, which tells which record ended up where.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dbedit/editor_state.h"
#include "tests/dbedit/editor_fixture.h"

namespace {

using A = AircraftColumn;

// The aircraft page over slot 40 with types 1-12 named "Plane n"; air groups 4-6 fly
// types 4-6, location 1 has 1003 and 1010 in its slots, types 1-3 upgrade to 4-6.
class AircraftPageTest : public EditorTest {
 protected:
  AircraftPageTest() {
    LoadSlot(40);
    for (int type = 1; type <= 12; ++type) {
      gAircraftBuffer.SetText(A::tAircraftName, type, "Plane " + std::to_string(type));
      gAircraftBuffer.Set(A::a_MaxSpeed, type, 300 + type);
    }
    for (int group : {4, 5, 6}) gAirGroupBuffer.Set(AirGroupColumn::g_cAirType, group, group);
    for (int type : {1, 2, 3}) gAircraftBuffer.Set(A::a_Upgrade, type, type + 3);
    // A location slot holding 1000 plus a number names an aircraft type, here type 5; smaller
    // values are devices.
    gLocationBuffer.SetSlot(LocationColumn::w_DC, 2, 0, 1005);
    driver.Click(ButtonOf("bAircraft"));
  }
  std::vector<int64_t> Types() const {
    return {gAirGroupBuffer.Get(AirGroupColumn::g_cAirType, 4), gAirGroupBuffer.Get(AirGroupColumn::g_cAirType, 5),
            gAirGroupBuffer.Get(AirGroupColumn::g_cAirType, 6)};
  }
  // Reads types 1 to 3, which sit below the insert and remove point at 5, so only the values
  // change and not the rows they are in.
  std::vector<int64_t> Upgrades() const {
    return {gAircraftBuffer.Get(A::a_Upgrade, 1), gAircraftBuffer.Get(A::a_Upgrade, 2),
            gAircraftBuffer.Get(A::a_Upgrade, 3)};
  }
  int64_t Slot(int location, int slot) const { return gLocationBuffer.Get(LocationColumn::w_DC, location, slot); }
};

TEST_F(AircraftPageTest, ThePageShowsKindUpgradeAndALoadoutOfTenSlots) {
  EXPECT_EQ(RecordList().Count(), 249);
  EXPECT_EQ(PickListOf("a_Upgrade").ItemText(0), "000 - None");
  EXPECT_EQ(PickListOf("a_Upgrade").Text(), "004- Plane 4");
  EXPECT_EQ(EditOf("w_DN1").Text(), "012");
  EXPECT_EQ(EditOf("w_Ammo1").Text(), "NA");
  EXPECT_FALSE(EditOf("w_Ammo1").Enabled());
  EXPECT_EQ(EditOf("w_D1").Text(), "00");
  EXPECT_EQ(PickListOf("w_Facing1").Count(), 13);
  driver.PickItem(PickListOf("a_Type"), "13- torpedo bomber");
  // The label counts from one and the stored kind from zero, so "13-" is stored as 12.
  EXPECT_EQ(gAircraftBuffer.Get(A::a_Type, 1), 12);
  driver.ReplaceText(EditOf("w_DN3"), "12");
  EXPECT_EQ(gAircraftBuffer.Get(A::w_DC, 1, 2), 12);
  EXPECT_EQ(PickListOf("w_DC3").ItemIndex(), 12);
}

TEST_F(AircraftPageTest, InsertAndRemoveRenumberGroupsLocationSlotsAndUpgrades) {
  ShowRecord(5);
  driver.Click(ButtonOf("bInsert"));
  EXPECT_EQ(Types(), (std::vector<int64_t>{4, 6, 7}));
  EXPECT_EQ(Upgrades(), (std::vector<int64_t>{4, 6, 7}));
  // The insert at 5 raises references to type 5 and above by one: 1005 becomes 1006 and 1010
  // becomes 1011, while 1003 stays.
  EXPECT_EQ(Slot(2, 0), 1006);
  EXPECT_EQ(Slot(1, 4), 1003);
  EXPECT_EQ(Slot(1, 6), 1011);
  EXPECT_EQ(Slot(1, 0), 12);  // a device, not an aircraft type
  EXPECT_EQ(gAircraftBuffer.Get(A::a_MaxSpeed, 5), 0);
  EXPECT_EQ(PickListOf("a_Upgrade").ItemText(6), "006- Plane 5");

  driver.Click(ButtonOf("bRemove"));
  ShowRecord(5);
  driver.Click(ButtonOf("bRemove"));
  EXPECT_EQ(Types(), (std::vector<int64_t>{4, 0, 5}));
  EXPECT_EQ(Upgrades(), (std::vector<int64_t>{4, 0, 5}));
  // The first removal undoes the insert; the second deletes the type this slot named, so the slot
  // is emptied. The other one goes from 1011 through 1010 to 1009.
  EXPECT_EQ(Slot(2, 0), 0);
  EXPECT_EQ(Slot(1, 6), 1009);
}

TEST_F(AircraftPageTest, AMoveAfterAnInsertAtTheCopiedRecordMovesThatRecord) {
  ShowRecord(5);
  driver.Click(ButtonOf("bCopy"));
  driver.Click(ButtonOf("bInsert"));
  ShowRecord(3);
  driver.Click(ButtonOf("bMove"));
  // The insert pushed the copied record from 5 to 6, and the copy mark went with it. A mark left
  // at 5 would have moved the blank record, giving speed 0 here instead of 305.
  EXPECT_EQ(gAircraftBuffer.Get(A::a_MaxSpeed, 3), 305);
  EXPECT_EQ(gAircraftBuffer.Get(A::a_MaxSpeed, 6), 0);  // the copied record, not the inserted one
  EXPECT_EQ(std::string(gAircraftBuffer.GetText(A::tAircraftName, 6)), "");
  EXPECT_EQ(Types(), (std::vector<int64_t>{4, 3, 7}));
  EXPECT_EQ(Slot(2, 0), 1003);
}

TEST_F(AircraftPageTest, MoveRepointsGroupsSlotsAndUpgrades) {
  ShowRecord(10);
  driver.Click(ButtonOf("bCopy"));
  // Set after the copy was clicked, so the move must look up references when it runs, not when the
  // record was marked.
  gAircraftBuffer.Set(A::a_Upgrade, 8, 10);
  ShowRecord(3);
  driver.Click(ButtonOf("bMove"));
  EXPECT_EQ(Slot(1, 6), 1003);
  EXPECT_EQ(gAircraftBuffer.Get(A::a_Upgrade, 8), 3);
  EXPECT_EQ(gAircraftBuffer.Get(A::a_MaxSpeed, 3), 310);
  EXPECT_EQ(gAircraftBuffer.Get(A::a_MaxSpeed, 10), 0);
}

}  // namespace
