/*
 * Exercises the ship class page: a grid of ten rows that shows twenty weapon slots in two halves,
 * boxes that store into columns of differing width, and record operations that renumber classes.
 * The fixture fills the class and ship buffers first and then opens the page. The tests type or
 * pick in a control, read the buffer, and often leave the record and return to it, so that the
 * second display comes from the stored value. Because ships and upgrades refer to classes by
 * number, the last test follows those references through insert, remove and move.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dbedit/editor_state.h"
#include "tests/dbedit/editor_fixture.h"

namespace {

using C = ShipClassColumn;

// The ship class page over slot 40: classes 1-12 named "Class n", record 1 with devices
// 12, 9, 10 and 5 in its first slots; ships 4, 5 and 6 of classes 4, 5 and 6.
class ShipClassPageTest : public EditorTest {
 protected:
  ShipClassPageTest() {
    LoadSlot(40);
    for (int shipClass = 1; shipClass <= 12; ++shipClass) {
      gShipClassBuffer.SetText(C::tClassName, shipClass, "Class " + std::to_string(shipClass));
      // Fuel and reserved value both encode the record number, with opposite signs. After a shift
      // they show which fields moved with the class and which stayed at the record position.
      gShipClassBuffer.Set(C::c_Fuel, shipClass, 100 * shipClass);
      gShipClassBuffer.Set(C::c_Reserved1, shipClass, -shipClass);
    }
    for (int ship : {4, 5, 6}) gShipBuffer.Set(ShipColumn::s_Type, ship, ship);
    // A reference from one class to another, which has to be renumbered just as the ships' classes
    // are.
    gShipClassBuffer.Set(C::c_Upgrade, 2, 6);
    driver.Click(ButtonOf("bClasses"));
  }
  // Rows count from 1 and buffer slots from 0. On the first half row 2 is slot 1; on the second
  // half it is slot 11.
  forms::Edit& SlotEdit(const std::string& prefix, int row) { return EditOf(prefix + std::to_string(row)); }
  forms::ComboBox& SlotList(const std::string& prefix, int row) { return PickListOf(prefix + std::to_string(row)); }
  std::vector<int64_t> ShipClasses() const {
    return {gShipBuffer.Get(ShipColumn::s_Type, 4), gShipBuffer.Get(ShipColumn::s_Type, 5),
            gShipBuffer.Get(ShipColumn::s_Type, 6)};
  }
  std::string Name(int shipClass) const { return std::string(gShipClassBuffer.GetText(C::tClassName, shipClass)); }
};

TEST_F(ShipClassPageTest, AnEmptyClassShowsZerosAndNoFacing) {
  EXPECT_TRUE(Main().Find<forms::Panel>("WeaponsPanel")->Visible());
  EXPECT_EQ(RecordList().Count(), 1999);
  // Class 20 lies past the twelve classes that the fixture fills.
  GoTo("20");
  EXPECT_EQ(PickListOf("c_Type").Text(), "000- none");
  EXPECT_EQ(EditOf("c_Fuel").Text(), "0");
  for (int row = 1; row <= 10; ++row) {
    EXPECT_EQ(SlotEdit("w_NW", row).Text(), "00");
    EXPECT_EQ(SlotEdit("w_Armor", row).Text(), "00");
    EXPECT_EQ(SlotEdit("w_D", row).Text(), "00");
    EXPECT_FALSE(SlotEdit("w_D", row).Enabled());
    // The facing list is left without a selection, not on entry 0, because the slot has no weapon
    // count.
    EXPECT_EQ(SlotList("w_Facing", row).ItemIndex(), -1);
    EXPECT_EQ(SlotList("w_DC", row).Text(), "000- None");
    EXPECT_EQ(SlotEdit("w_DN", row).Text(), "000");
  }
  EXPECT_EQ(SlotList("w_DC", 1).Count(), 1000);
  EXPECT_EQ(SlotList("w_Facing", 1).ItemText(3), "03- RS");
}

TEST_F(ShipClassPageTest, TheSlotGridShowsAndStoresBothHalves) {
  ShowRecord(1);
  // The number box and the device list are two views of the same column: typing a number selects
  // the list entry, and picking an entry rewrites the number.
  EXPECT_EQ(SlotEdit("w_DN", 1).Text(), "012");
  EXPECT_EQ(SlotList("w_DC", 2).Text(), "009- Gun 9");
  // The same button switches between the halves, so a second click further down returns to the
  // first ten slots.
  driver.Click(*Main().Find<forms::Button>("bPage"));
  EXPECT_EQ(Main().Find<forms::Label>("w_L2")->Caption(), "Wpn 12");
  driver.ReplaceText(SlotEdit("w_DN", 2), "12");
  EXPECT_EQ(gShipClassBuffer.Get(C::w_DC, 1, 11), 12);
  EXPECT_EQ(SlotList("w_DC", 2).ItemIndex(), 12);
  driver.ReplaceText(SlotEdit("w_NW", 2), "4");
  driver.PickItem(SlotList("w_Facing", 2), 2);
  driver.ReplaceText(SlotEdit("w_Armor", 10), "-3");
  EXPECT_EQ(gShipClassBuffer.Get(C::w_NW, 1, 11), 4);
  EXPECT_EQ(gShipClassBuffer.Get(C::w_Facing, 1, 11), 2);
  EXPECT_EQ(gShipClassBuffer.Get(C::w_Armor, 1, 19), -3);
  // A device past what the one-byte slot holds keeps the old device.
  driver.PickItem(SlotList("w_DC", 2), 300);
  // Keeping just the low byte would have stored 300 - 256 = 44. The slot still holds 12, and the
  // number box goes back to it as well.
  EXPECT_EQ(gShipClassBuffer.Get(C::w_DC, 1, 11), 12);
  EXPECT_EQ(SlotEdit("w_DN", 2).Text(), "012");
  driver.PickItem(SlotList("w_DC", 3), 7);
  EXPECT_EQ(gShipClassBuffer.Get(C::w_DC, 1, 12), 7);
  EXPECT_EQ(SlotEdit("w_DN", 3).Text(), "007");
  // The first half is untouched.
  driver.Click(*Main().Find<forms::Button>("bPage"));
  EXPECT_EQ(SlotEdit("w_DN", 2).Text(), "009");
}

TEST_F(ShipClassPageTest, EachBoxStoresItsColumnInTheColumnsOwnWidth) {
  ShowRecord(2);
  struct Typed {
    const char* edit;
    const char* text;
    C column;
    int64_t stored;
    const char* shown;  // at the next display
  };
  // The cases run in order on one record. Text that is no number gives 0, and 300 keeps 300 - 256
  // = 44. The values 40000 and 65535 lie above the signed 16-bit range, so they would come back
  // negative if read as signed.
  const Typed CASES[] = {
      {"c_Durability", "abc", C::c_Durability, 0, "0"},
      {"c_Durability", "300", C::c_Durability, 44, "44"},  // the low byte
      {"c_Fuel", "-5", C::c_Fuel, -5, "-5"},
      {"c_BitMap", "40000", C::c_BitMap, 40000, "40000"},  // shown unsigned, so shown again unchanged
      {"c_Upgrade", "65535", C::c_Upgrade, 65535, "65535"},
      {"c_FirstYear", "43", C::c_FirstYear, 43, "43"},
  };
  for (const Typed& typed : CASES) {
    driver.ReplaceText(EditOf(typed.edit), typed.text);
    EXPECT_EQ(gShipClassBuffer.Get(typed.column, 2), typed.stored) << typed.edit << " " << typed.text;
    // Going to another record and back fills the box from the buffer again. The column is read
    // once more afterwards, since a display that wrote back a different value would spoil it.
    ShowRecord(1);
    ShowRecord(2);
    EXPECT_EQ(EditOf(typed.edit).Text(), typed.shown) << typed.edit << " " << typed.text;
    EXPECT_EQ(gShipClassBuffer.Get(typed.column, 2), typed.stored) << typed.edit << " " << typed.text;
  }
  driver.PickItem(PickListOf("c_Type"), 48);
  EXPECT_EQ(gShipClassBuffer.Get(C::c_Type, 2), 48);
  EXPECT_EQ(PickListOf("c_Type").Text(), "048- LCT");
  // A turret count takes two digits.
  driver.ReplaceText(SlotEdit("w_Turrets", 1), "123");
  // The last digit is the one refused: box and slot both end with 12.
  EXPECT_EQ(SlotEdit("w_Turrets", 1).Text(), "12");
  EXPECT_EQ(gShipClassBuffer.Get(C::w_Turrets, 2, 0), 12);
  // A facing shows only once the slot has a count.
  gShipClassBuffer.SetSlot(C::w_Facing, 2, 0, 3);
  ShowRecord(1);
  ShowRecord(2);
  // The facing is hidden, not erased. The 3 written to the slot is still there and appears as soon
  // as the count is 2.
  EXPECT_EQ(SlotList("w_Facing", 1).ItemIndex(), -1);
  driver.ReplaceText(SlotEdit("w_NW", 1), "2");
  ShowRecord(1);
  ShowRecord(2);
  EXPECT_EQ(SlotList("w_Facing", 1).Text(), "03- RS");
}

TEST_F(ShipClassPageTest, InsertRemoveAndMoveKeepTheShipsClassesAndUpgradesInStep) {
  ShowRecord(5);
  driver.Click(ButtonOf("bInsert"));
  // Inserting at 5 pushes classes 5 and 6 to 6 and 7. The ships of those classes and the upgrade
  // to class 6 follow by one, while class 4 lies before the gap and keeps its number.
  EXPECT_EQ(ShipClasses(), (std::vector<int64_t>{4, 6, 7}));
  EXPECT_EQ(gShipClassBuffer.Get(C::c_Upgrade, 2), 7);
  EXPECT_EQ(Name(5), "");
  EXPECT_EQ(gShipClassBuffer.Get(C::c_Fuel, 6), 500);
  EXPECT_EQ(gShipClassBuffer.Get(C::c_Reserved1, 5), -5);  // stays at its record position
  // The first removal takes out the blank class and brings back the old numbers. The second
  // removes class 5 itself: its ship is left with class 0, and references to 6 become 5.
  driver.Click(ButtonOf("bRemove"));
  driver.Click(ButtonOf("bRemove"));
  EXPECT_EQ(ShipClasses(), (std::vector<int64_t>{4, 0, 5}));
  EXPECT_EQ(gShipClassBuffer.Get(C::c_Upgrade, 2), 5);

  // With one class gone, record 10 now holds "Class 11", yet its reserved value is still the -10
  // of its position.
  ShowRecord(10);
  driver.Click(ButtonOf("bCopy"));
  // This ship gets its class after the copy, so the move has to look for references at the time it
  // runs.
  gShipBuffer.Set(ShipColumn::s_Type, 8, 10);
  ShowRecord(3);
  driver.Click(ButtonOf("bMove"));
  EXPECT_EQ(gShipBuffer.Get(ShipColumn::s_Type, 8), 3);
  EXPECT_EQ(Name(3), "Class 11");
  EXPECT_EQ(gShipClassBuffer.Get(C::c_Reserved1, 3), -10);  // the clipboard carries it
  EXPECT_EQ(gShipClassBuffer.Get(C::c_Reserved1, 10), 0);
  EXPECT_EQ(Name(10), "");
}

}  // namespace
