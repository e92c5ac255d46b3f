/*
 * Drives the device page by simulated typing and clicks, then checks the global record buffers and
 * the widgets against each other. The base fixture seeds and writes slot 40, the constructor here
 * loads it, and each test picks a record, runs an operation and reads back names, references and
 * list lines. Expected numbers come from the seeded references: 12, 9, 10 and 5 in slots 0 to 3 of
 * record 1, and the upgrades of devices 20 to 24.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dbedit/editor_state.h"
#include "tests/dbedit/editor_fixture.h"

namespace {

using D = DeviceColumn;

class DevicePageTest : public EditorTest {
 protected:
  DevicePageTest() { LoadSlot(40); }

  // Device slot s of record 1 in every file that names devices.
  std::vector<int64_t> ByteSlots(int slot) const {
    // All four files are seeded alike, so tests compare with one value repeated four times; a file
    // that renumbering skipped would show as the odd element.
    return {gShipClassBuffer.Get(ShipClassColumn::w_DC, 1, slot), gShipBuffer.Get(ShipColumn::w_DC, 1, slot),
            gAircraftBuffer.Get(AircraftColumn::w_DC, 1, slot), gAirGroupBuffer.Get(AirGroupColumn::w_DC, 1, slot)};
  }
  // Location slots are read apart from the others because they also hold numbers above 255, among
  // them values past the last device, 999.
  std::vector<int64_t> LocationSlots() const {
    std::vector<int64_t> values;
    for (int slot = 0; slot < 7; ++slot) values.push_back(gLocationBuffer.Get(LocationColumn::w_DC, 1, slot));
    return values;
  }
  std::string Name(int device) const { return std::string(gDeviceBuffer.GetText(D::tDeviceName, device)); }
  int64_t Upgrade(int device) const { return gDeviceBuffer.Get(D::d_Upgrade, device); }
  int64_t Reserved(int device) const { return gDeviceBuffer.Get(D::d_Reserved1, device); }
};

TEST_F(DevicePageTest, GoToBringsTheNumberIntoRangeAndRecordZeroIsEditedButNeverShifted) {
  // A record's list line is its number minus one, so -3, brought up to 0, gives index -1: no line
  // selected.
  GoTo("-3");
  EXPECT_EQ(GoToBox().Text(), "0");
  EXPECT_EQ(RecordList().ItemIndex(), -1);
  EXPECT_EQ(editor.Devices().CurrentRecord(), 0);
  EXPECT_EQ(EditOf("tDeviceName").Text(), "");
  // The whole buffer is compared, so a change to any record by the three clicks would show, not
  // just one to record 0.
  const std::vector<uint8_t> before(gDeviceBuffer.Bytes().begin(), gDeviceBuffer.Bytes().end());
  for (const char* operation : {"bCopy", "bInsert", "bRemove"}) driver.Click(ButtonOf(operation));
  EXPECT_TRUE(std::equal(before.begin(), before.end(), gDeviceBuffer.Bytes().begin()));
  EXPECT_FALSE(ButtonOf("bPaste").Enabled());

  GoTo("1500");
  EXPECT_EQ(GoToBox().Text(), "999");
  EXPECT_EQ(RecordList().ItemIndex(), 998);
  EXPECT_EQ(EditOf("tDeviceName").Text(), "Gun 999");
  EXPECT_TRUE(EditOf("d_Armor").EnabledInForm());

  // What the user types stays as typed while the box has the focus.
  GoTo("42");
  EXPECT_EQ(GoToBox().Text(), "42");
  EXPECT_EQ(RecordList().ItemIndex(), 41);
  EXPECT_EQ(EditOf("d_Armor").Text(), "42");
  // Text without a number leads to record 0 as well.
  GoTo("abc");
  EXPECT_EQ(RecordList().ItemIndex(), -1);
  EXPECT_EQ(editor.Devices().CurrentRecord(), 0);
  driver.PressKey(GoToBox(), '\r');
  EXPECT_TRUE(RecordList().Focused());
  // Neither moving between records nor the operations refused on record 0 may mark the data as
  // changed.
  EXPECT_FALSE(gDataChanged);

  // Record 0's fields and name take input like any record's; no list line names it.
  GoTo("0");
  ASSERT_TRUE(EditOf("d_Armor").EnabledInForm());
  EXPECT_TRUE(PickListOf("d_Upgrade").EnabledInForm());
  driver.ReplaceText(EditOf("d_Armor"), "77");
  EXPECT_EQ(gDeviceBuffer.Get(D::d_Armor, 0), 77);
  driver.TypeText(EditOf("tDeviceName"), "Spare");
  EXPECT_EQ(Name(0), "Spare");
  // The first line belongs to record 1, so renaming record 0 must leave it alone.
  EXPECT_EQ(RecordList().ItemText(0), "001- Gun 1");
  EXPECT_EQ(RecordList().ItemIndex(), -1);
}

TEST_F(DevicePageTest, RenamingChangesTheNameAndItsListLine) {
  ShowRecord(5);
  driver.ReplaceText(EditOf("tDeviceName"), "");
  EXPECT_EQ(RecordList().ItemText(4), "005- ");
  EXPECT_EQ(Name(5), "");
  EXPECT_EQ(gDeviceBuffer.Cell(D::tDeviceName, 5)[1], 'u');  // only the first byte is cleared
  // The typed name has 21 characters; the buffer and the list line both keep the first 20.
  driver.TypeText(EditOf("tDeviceName"), "Radar Mark Twenty-One");
  EXPECT_EQ(RecordList().ItemText(4), "005- Radar Mark Twenty-On");
  EXPECT_EQ(Name(5), "Radar Mark Twenty-On");
  EXPECT_EQ(RecordList().ItemIndex(), 4);
  EXPECT_TRUE(gDataChanged);
}

// Insert at 10 adds one to references from 10 to 998, leaves lower ones alone and clears those to
// 999, whose record drops off the end.
TEST_F(DevicePageTest, InsertRenumbersEveryDeviceReference) {
  ShowRecord(10);
  driver.Click(ButtonOf("bInsert"));
  EXPECT_TRUE(driver.Messages().empty());
  EXPECT_EQ(Name(10), "");
  EXPECT_EQ(gDeviceBuffer.Get(D::d_Armor, 10), 0);
  EXPECT_EQ(Name(11), "Gun 10");
  EXPECT_EQ(Name(999), "Gun 998");
  EXPECT_EQ(Reserved(10), 5010);  // reserved columns stay with the record position
  // This column stays with its position too: record 11 still holds its seeded -11, although its
  // name now comes from record 10.
  EXPECT_EQ(gDeviceBuffer.Get(D::d_OldPool, 11), -11);
  // Slots held 12, 9, 10 and 5; the location also 1003 (an aircraft type), 999 and 1010.
  EXPECT_EQ(ByteSlots(0), (std::vector<int64_t>(4, 13)));
  EXPECT_EQ(ByteSlots(1), (std::vector<int64_t>(4, 9)));
  EXPECT_EQ(ByteSlots(2), (std::vector<int64_t>(4, 11)));
  // 999 becomes 0 because that device is gone; 1003 and 1010 are not device numbers and must not
  // be raised.
  EXPECT_EQ(LocationSlots(), (std::vector<int64_t>{13, 9, 11, 5, 1003, 0, 1010}));
  // Former devices 20 to 24 are 21 to 25; their upgrades were 10, 12, 5, 999 and 9.
  EXPECT_EQ(Upgrade(21), 11);
  EXPECT_EQ(Upgrade(22), 13);
  EXPECT_EQ(Upgrade(23), 5);
  EXPECT_EQ(Upgrade(24), 0);
  EXPECT_EQ(Upgrade(25), 9);
  EXPECT_EQ(RecordList().ItemText(9), "010- ");
  EXPECT_EQ(RecordList().ItemText(10), "011- Gun 10");
  EXPECT_EQ(RecordList().ItemIndex(), 9);
  // In the pick list the index equals the device number, while in the record list it is one less.
  EXPECT_EQ(PickListOf("d_Upgrade").ItemText(11), "011- Gun 10");
  EXPECT_EQ(EditOf("tDeviceName").Text(), "");
  EXPECT_EQ(GoToBox().Text(), "010");
  EXPECT_TRUE(RecordList().Focused());
}

// Remove at 10 is the reverse shift: 12 becomes 11, 999 becomes 998, 9 stays, and 10 itself
// becomes 0.
TEST_F(DevicePageTest, RemoveClearsReferencesToTheDeviceAndLowersTheOnesAbove) {
  ShowRecord(10);
  driver.Click(ButtonOf("bRemove"));
  EXPECT_EQ(Name(10), "Gun 11");
  EXPECT_EQ(Name(998), "Gun 999");
  EXPECT_EQ(Name(999), "");
  EXPECT_EQ(Reserved(999), 5999);
  EXPECT_EQ(ByteSlots(0), (std::vector<int64_t>(4, 11)));
  EXPECT_EQ(ByteSlots(1), (std::vector<int64_t>(4, 9)));
  EXPECT_EQ(ByteSlots(2), (std::vector<int64_t>(4, 0)));
  EXPECT_EQ(LocationSlots(), (std::vector<int64_t>{11, 9, 0, 5, 1003, 998, 1010}));
  // Former devices 20 to 24 are 19 to 23. The upgrade to the removed device is none now,
  // not device 9, which is another gun.
  EXPECT_EQ(Upgrade(19), 0);
  EXPECT_EQ(Upgrade(20), 11);
  EXPECT_EQ(Upgrade(21), 5);
  EXPECT_EQ(Upgrade(22), 998);
  EXPECT_EQ(RecordList().ItemText(9), "010- Gun 11");
  EXPECT_EQ(EditOf("tDeviceName").Text(), "Gun 11");
  EXPECT_EQ(PickListOf("d_Upgrade").ItemText(998), "998- Gun 999");
}

// Copy enables both Paste and Move. Move writes the copy to record 8, empties record 5, turns
// references to 5 into 8 and uses up the clipboard; no other record changes its number.
TEST_F(DevicePageTest, CopyAndMoveCarryTheRecordAndRepointItsReferences) {
  ShowRecord(5);
  driver.Click(ButtonOf("bCopy"));
  EXPECT_TRUE(ButtonOf("bPaste").Enabled());
  EXPECT_TRUE(ButtonOf("bMove").Enabled());
  ShowRecord(8);
  driver.Click(ButtonOf("bMove"));
  EXPECT_EQ(Name(8), "Gun 5");
  EXPECT_EQ(gDeviceBuffer.Get(D::d_Armor, 8), 5);
  EXPECT_EQ(Name(5), "");
  EXPECT_EQ(gDeviceBuffer.Get(D::d_Armor, 5), 0);
  EXPECT_EQ(Reserved(5), 5005);
  EXPECT_EQ(Reserved(8), 5008);
  EXPECT_EQ(ByteSlots(3), (std::vector<int64_t>(4, 8)));
  EXPECT_EQ(LocationSlots()[3], 8);
  // The upgrade follows the device too, instead of naming the emptied record 5.
  EXPECT_EQ(Upgrade(22), 8);
  EXPECT_FALSE(ButtonOf("bPaste").Enabled());
  EXPECT_FALSE(ButtonOf("bMove").Enabled());
  EXPECT_EQ(RecordList().ItemText(7), "008- Gun 5");
  EXPECT_EQ(RecordList().ItemText(4), "005- ");
}

TEST_F(DevicePageTest, PasteCopiesIntoEachRecordAndKeepsTheClipboard) {
  ShowRecord(30);
  driver.Click(ButtonOf("bCopy"));
  ShowRecord(31);
  driver.Click(ButtonOf("bPaste"));
  ShowRecord(32);
  driver.Click(ButtonOf("bPaste"));
  EXPECT_EQ(Name(31), "Gun 30");
  EXPECT_EQ(Name(32), "Gun 30");
  EXPECT_EQ(gDeviceBuffer.Get(D::d_Armor, 32), 30);
  EXPECT_EQ(Name(30), "Gun 30");
  EXPECT_EQ(Reserved(32), 5032);
  EXPECT_EQ(RecordList().ItemText(31), "032- Gun 30");
  EXPECT_TRUE(ButtonOf("bPaste").Enabled());
  // The upgrade list shows the pasted name only once the page is filled again.
  EXPECT_EQ(PickListOf("d_Upgrade").ItemText(32), "032- Gun 32");
}

// The copied number is traced step by step: Insert at 3 lifts it from 5 to 6, Insert at 7 lies
// above it and changes nothing, and Remove at 2 brings it back to 5.
TEST_F(DevicePageTest, TheClipboardFollowsItsRecordThroughInsertAndRemove) {
  ShowRecord(5);
  driver.Click(ButtonOf("bCopy"));
  ShowRecord(3);
  driver.Click(ButtonOf("bInsert"));
  EXPECT_EQ(editor.Devices().CopiedRecord(), 6);
  ShowRecord(7);
  driver.Click(ButtonOf("bInsert"));
  EXPECT_EQ(editor.Devices().CopiedRecord(), 6);
  ShowRecord(2);
  driver.Click(ButtonOf("bRemove"));
  EXPECT_EQ(editor.Devices().CopiedRecord(), 5);
  ASSERT_EQ(Name(5), "Gun 5");
  // Removing the copied record itself: a Move then writes the copy and clears nothing.
  ShowRecord(5);
  driver.Click(ButtonOf("bRemove"));
  // -1 means there is no source record left to clear; the copied contents survive, so Move still
  // has something to write.
  EXPECT_EQ(editor.Devices().CopiedRecord(), -1);
  ShowRecord(100);
  driver.Click(ButtonOf("bMove"));
  EXPECT_EQ(Name(100), "Gun 5");
  // Record 5 is empty because of the earlier Insert at 7, not the Move: that blank record slid to
  // 6 with the Remove at 2 and to 5 with the Remove at 5. "Gun 6" behind it shows that the Move
  // shifted nothing.
  EXPECT_EQ(Name(5), "");
  EXPECT_EQ(Name(6), "Gun 6");
}

TEST_F(DevicePageTest, AMoveAfterLoadingAnotherSlotClearsNothingThere) {
  ShowRecord(5);
  driver.Click(ButtonOf("bCopy"));
  // Slot 41 gets its own name in record 5, so clearing the old source number after the load would
  // be noticed.
  writer.Images().devices.SetText(D::tDeviceName, 5, "Slot 41 device");
  writer.Write(41, "Other");
  LoadSlot(41);
  ShowRecord(8);
  driver.Click(ButtonOf("bMove"));
  EXPECT_EQ(Name(8), "Gun 5");
  EXPECT_EQ(Name(5), "Slot 41 device");
  // With no source record in this slot, references to 5 belong to its own device and are not
  // repointed to 8.
  EXPECT_EQ(ByteSlots(3), (std::vector<int64_t>(4, 5)));
  EXPECT_EQ(Upgrade(22), 5);
  EXPECT_FALSE(ButtonOf("bMove").Enabled());
}

TEST_F(DevicePageTest, OneByteSlotsRefuseDeviceNumbersAbove255) {
  ShowRecord(5);
  driver.Click(ButtonOf("bCopy"));
  ShowRecord(300);
  driver.Click(ButtonOf("bMove"));
  // Record 1 of the byte-slot files refers to device 5, and 300 does not fit in one byte. The Move
  // is refused before it changes anything and the clipboard stays usable.
  ASSERT_EQ(MessageCaptions(), std::vector<std::string>{"Move Error"});
  EXPECT_EQ(Name(5), "Gun 5");
  EXPECT_EQ(Name(300), "Gun 300");
  EXPECT_EQ(ByteSlots(3), (std::vector<int64_t>(4, 5)));
  EXPECT_TRUE(ButtonOf("bMove").Enabled());

  // Device 255 in a ship slot would become 256 by an Insert below it.
  gShipBuffer.SetSlot(ShipColumn::w_DC, 9, 0, 255);
  ShowRecord(200);
  driver.Click(ButtonOf("bInsert"));
  // Messages add up over the test, so the first caption is still in the list.
  EXPECT_EQ(MessageCaptions(), (std::vector<std::string>{"Move Error", "Insert Error"}));
  EXPECT_EQ(Name(200), "Gun 200");
  EXPECT_EQ(gShipBuffer.Get(ShipColumn::w_DC, 9, 0), 255);
  // Above 255 the Insert cannot reach a one-byte slot.
  ShowRecord(256);
  driver.Click(ButtonOf("bInsert"));
  // Still two messages: Insert at 256 raises only numbers from 256 up, so the 255 in the ship slot
  // stays valid.
  EXPECT_EQ(driver.Messages().size(), 2u);
  EXPECT_EQ(Name(257), "Gun 256");
}

// At 999 there is nothing above to shift, so both operations just empty the record; Insert also
// clears the location's reference to it in slot 5.
TEST_F(DevicePageTest, InsertAndRemoveOnTheLastRecordClearIt) {
  ShowRecord(999);
  driver.Click(ButtonOf("bInsert"));
  EXPECT_EQ(Name(999), "");
  EXPECT_EQ(Name(998), "Gun 998");
  EXPECT_EQ(LocationSlots()[5], 0);
  // The name is put back straight into the buffer so that Remove has something to clear.
  gDeviceBuffer.SetText(D::tDeviceName, 999, "Last");
  driver.Click(ButtonOf("bRemove"));
  EXPECT_EQ(Name(999), "");
  EXPECT_EQ(RecordList().ItemIndex(), 998);
}

TEST_F(DevicePageTest, SwitchingPagesKeepsTheRecordAndTheClipboard) {
  ShowRecord(17);
  driver.Click(ButtonOf("bCopy"));
  // The device page is already showing; choosing it again must not fall back to the first record
  // or drop the copy.
  driver.Click(ButtonOf("bDevice"));
  EXPECT_EQ(RecordList().ItemIndex(), 16);
  EXPECT_EQ(EditOf("tDeviceName").Text(), "Gun 17");
  EXPECT_TRUE(ButtonOf("bPaste").Enabled());
  EXPECT_FALSE(driver.Get<forms::Button>(Main(), "bPage")->Enabled());
}

}  // namespace
