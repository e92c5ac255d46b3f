/*
 * Types into the Find dialog and checks which device the page behind it shows. Each change of the
 * text searches at once, and the hit is read from the page's current record, its list line and its
 * name box. A name equal to the text wins; failing that, the lowest record containing it does.
 */
#include <string>

#include <gtest/gtest.h>

#include "dbedit/editor_state.h"
#include "tests/dbedit/editor_fixture.h"

namespace {

// The Find dialog over the device page of slot 40, whose devices are "Gun 1" … "Gun 999",
// with device 3 renamed "Zephyr II" and device 9 "Zephyr".
class FindDialogTest : public EditorTest {
 protected:
  FindDialogTest() {
    // Loading comes first, since it fills the buffer that the two renames then change.
    LoadSlot(40);
    gDeviceBuffer.SetText(DeviceColumn::tDeviceName, 3, "Zephyr II");
    gDeviceBuffer.SetText(DeviceColumn::tDeviceName, 9, "Zephyr");
    driver.Click(ButtonOf("bFindItem"));
  }
  forms::Edit& SearchItem() { return *driver.Get<forms::Edit>(editor.Find().DialogForm(), "SearchItem"); }
  void Search(const std::string& text) { driver.ReplaceText(SearchItem(), text); }
  int Shown() { return editor.Devices().CurrentRecord(); }
};

TEST_F(FindDialogTest, AWholeNameWinsOverAnEarlierRecordThatContainsIt) {
  EXPECT_TRUE(editor.Find().DialogForm().Visible());
  const struct {
    const char* text;
    // "Zephyr" is also part of record 3's name, but record 9 equals it. "un 99" equals no name and
    // is part of 99 and of 990 to 999, so 99 wins.
    int record;
  } cases[] = {{"Zephyr", 9}, {"Zeph", 3}, {"Zephyr II", 3}, {"Gun 12", 12}, {"un 99", 99}};
  for (const auto& c : cases) {
    Search(c.text);
    EXPECT_EQ(Shown(), c.record) << c.text;
    EXPECT_EQ(RecordList().ItemIndex(), c.record - 1) << c.text;
    EXPECT_EQ(EditOf("tDeviceName").Text(), std::string(gDeviceBuffer.GetText(DeviceColumn::tDeviceName, c.record)));
  }
}

TEST_F(FindDialogTest, RecordZeroIsSearchedFirstAndShownWithNoLineSelected) {
  gDeviceBuffer.SetText(DeviceColumn::tDeviceName, 0, "Anvil");
  gDeviceBuffer.SetText(DeviceColumn::tDeviceName, 5, "Anvil II");
  const struct {
    const char* text;
    // Starting with "Gun 4" takes the page off record 0, so that the hit on "Anvil" is a real
    // move. "nvi" is in records 0 and 5, and 0 comes first.
    int record;
  } cases[] = {{"Gun 4", 4}, {"Anvil", 0}, {"Anvil II", 5}, {"nvi", 0}};
  for (const auto& c : cases) {
    Search(c.text);
    EXPECT_EQ(Shown(), c.record) << c.text;
    EXPECT_EQ(RecordList().ItemIndex(), c.record - 1) << c.text;
    EXPECT_EQ(EditOf("tDeviceName").Text(), std::string(gDeviceBuffer.GetText(DeviceColumn::tDeviceName, c.record)));
  }
}

TEST_F(FindDialogTest, TextThatNoRecordHoldsOrAnEmptyTextLeavesThePageAsItWas) {
  Search("Gun 7");
  ASSERT_EQ(Shown(), 7);
  // "zephyr" finds nothing because case counts.
  for (const char* text : {"zephyr", "Cannon", ""}) {
    Search(text);
    EXPECT_EQ(Shown(), 7) << text;
  }
}

TEST_F(FindDialogTest, EnterClosesTheDialogAndTheRecordListTakesTheFocus) {
  Search("Gun 5");
  // It closes when Enter is let go, not while it is held down.
  char enter = '\r';
  // The handlers are called one by one to look at the dialog between press and release; PressKey
  // below goes through both.
  SearchItem().onKeyPress(SearchItem(), enter);
  EXPECT_TRUE(editor.Find().DialogForm().Visible());
  SearchItem().onKeyUp(SearchItem());
  EXPECT_FALSE(editor.Find().DialogForm().Visible());
  driver.Click(ButtonOf("bFindItem"));
  Search("Gun 5");
  driver.PressKey(SearchItem(), '\r');
  EXPECT_FALSE(editor.Find().DialogForm().Visible());
  EXPECT_TRUE(RecordList().Focused());
  // Shown again, the dialog starts with an empty text and the page stays where it was.
  driver.Click(ButtonOf("bFindItem"));
  EXPECT_EQ(SearchItem().Text(), "");
  EXPECT_EQ(Shown(), 5);
}

}  // namespace
