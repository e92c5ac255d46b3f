/*
 * Checks the selection and events of a combo box and a list box. The rule behind most tests is
 * that changes made by the program raise no event, while the user's choices, played by the driver,
 * do. The fixture's handlers log the event, the control's name and, for change and click, the
 * index at that moment, so the log also proves that the selection is updated before the handler
 * runs.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "forms/forms.h"
#include "forms/testing/forms_driver.h"

namespace forms {
namespace {

class ListControlsTest : public ::testing::Test {
 protected:
  // The handlers are attached after the form is shown, so nothing raised while it is built gets
  // into the log.
  ListControlsTest() {
    form.SetClientSize(400, 300);
    combo = &form.AddComboBox("d_Type", {10, 10, 150, 21});
    list = &form.AddListBox("ListBox", {200, 10, 180, 200});
    form.FinishCreate();
    form.Show();
    combo->onChange = [this](Control& sender) {
      events.push_back("change " + sender.Name() + " " + std::to_string(combo->ItemIndex()));
    };
    combo->onDropDown = [this](Control& sender) { events.push_back("drop " + sender.Name()); };
    list->onClick = [this](Control& sender) {
      events.push_back("click " + sender.Name() + " " + std::to_string(list->ItemIndex()));
    };
  }
  void FillList(int lines) {
    std::vector<std::string> items;
    for (int i = 1; i <= lines; ++i) items.push_back("line " + std::to_string(i));
    list->SetItems(std::move(items));
  }
  // The driver comes before the form so that it is built first and destroyed last. The two
  // pointers refer to controls on the form.
  FormsDriver driver;
  Form form{"FTest"};
  ComboBox* combo = nullptr;
  ListBox* list = nullptr;
  std::vector<std::string> events;
};

TEST_F(ListControlsTest, ProgramComboSelectionRaisesNothingAndOutOfRangeReadsMinusOne) {
  combo->SetItems({"00 - Aircraft Cannon", "01 - SS Rocket", "02 - PGM"});
  EXPECT_EQ(combo->ItemIndex(), -1);
  combo->SetItemIndex(2);
  EXPECT_EQ(combo->ItemIndex(), 2);
  EXPECT_EQ(combo->Text(), "02 - PGM");
  for (int outside : {3, 255, -1, -7}) {
    // Selects a valid item again before each try, so the -1 must come from the outside index and
    // not from the round before. With three items, 3 is the first index past the end.
    combo->SetItemIndex(2);
    combo->SetItemIndex(outside);
    EXPECT_EQ(combo->ItemIndex(), -1) << outside;
    EXPECT_EQ(combo->Text(), "");
  }
  EXPECT_TRUE(events.empty());
}

TEST_F(ListControlsTest, ComboItemsArrivingKeepTheSelectionAndClearingDropsIt) {
  combo->AddItem("a");
  combo->AddItem("b");
  // Adding items to an empty combo selects none of them.
  EXPECT_EQ(combo->ItemIndex(), -1);
  combo->SetItemIndex(1);
  combo->AddItem("c");
  combo->SetItemText(1, "B");
  EXPECT_EQ(combo->ItemIndex(), 1);
  EXPECT_EQ(combo->Text(), "B");
  combo->Clear();
  EXPECT_EQ(combo->ItemIndex(), -1);
  EXPECT_EQ(combo->Count(), 0);
  EXPECT_TRUE(events.empty());
}

TEST_F(ListControlsTest, PickingOpensTheListThenRaisesChangeWithTheNewIndex) {
  combo->SetItems({"00 - No", "01 - Yes"});
  driver.PickItem(*combo, 1);
  driver.PickItem(*combo, "00 - No");
  // Each pick opens the list first, hence a drop before every change. An item can be picked by
  // index or by its text.
  EXPECT_EQ(events, (std::vector<std::string>{"drop d_Type", "change d_Type 1", "drop d_Type", "change d_Type 0"}));
}

// Choosing by keyboard (the first letter) is the user's choice too.
TEST_F(ListControlsTest, KeyboardChoiceInAComboRaisesChange) {
  combo->SetItems({"Alpha", "Bravo", "Charlie"});
  // A small c finds "Charlie" at index 2. The list does not open, so no drop event is logged.
  driver.PressKey(*combo, 'c');
  EXPECT_EQ(combo->ItemIndex(), 2);
  EXPECT_EQ(events, (std::vector<std::string>{"change d_Type 2"}));
}

TEST_F(ListControlsTest, ListSelectionFollowsItsLine) {
  FillList(5);  // line 1 .. line 5
  list->SetItemIndex(2);
  list->InsertItem(0, "new first");
  EXPECT_EQ(list->ItemIndex(), 3);
  EXPECT_EQ(list->ItemText(3), "line 3");
  list->InsertItem(3, "new before selected");
  EXPECT_EQ(list->ItemIndex(), 4);
  list->InsertItem(6, "after");
  EXPECT_EQ(list->ItemIndex(), 4);
  list->SetItemText(4, "line 3 renamed");
  EXPECT_EQ(list->ItemIndex(), 4);
  list->DeleteItem(0);
  EXPECT_EQ(list->ItemIndex(), 3);
  EXPECT_EQ(list->ItemText(3), "line 3 renamed");
  list->DeleteItem(3);
  EXPECT_EQ(list->ItemIndex(), -1);
  EXPECT_TRUE(events.empty());
}

TEST_F(ListControlsTest, ProgramListSelectionRaisesNoClickAndUserClicksDo) {
  FillList(30);
  list->SetItemIndex(4);
  list->SetItemIndex(99);
  EXPECT_EQ(list->ItemIndex(), -1);
  EXPECT_TRUE(events.empty());
  driver.ClickLine(*list, 7);
  // A click on the line already selected is a click too.
  driver.ClickLine(*list, 7);
  driver.ClickLine(*list, 29);
  EXPECT_EQ(events, (std::vector<std::string>{"click ListBox 7", "click ListBox 7", "click ListBox 29"}));
  list->Clear();
  EXPECT_EQ(list->ItemIndex(), -1);
  EXPECT_EQ(list->Count(), 0);
}

TEST_F(ListControlsTest, ClickHandlerMayRebuildTheList) {
  FillList(10);
  list->onClick = [this](Control&) {
    // The index is read before the list is refilled and set again afterwards. Refilling and
    // selecting by program raise no click, so the handler does not call itself and one entry
    // results.
    int chosen = list->ItemIndex();
    FillList(10);
    list->SetItemIndex(chosen);
    events.push_back("rebuilt " + std::to_string(chosen));
  };
  driver.ClickLine(*list, 5);
  EXPECT_EQ(events, (std::vector<std::string>{"rebuilt 5"}));
  EXPECT_EQ(list->ItemIndex(), 5);
}

TEST_F(ListControlsTest, DoubleClickRaisesClickThenDoubleClick) {
  FillList(3);
  list->onDoubleClick = [this](Control&) { events.push_back("double " + std::to_string(list->ItemIndex())); };
  driver.DoubleClickLine(*list, 1);
  // Stops here on an empty log, since front() and back() need an element. Checking just the first
  // and last entries allows for further clicks between them.
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front(), "click ListBox 1");
  EXPECT_EQ(events.back(), "double 1");
}

TEST_F(ListControlsTest, BulkFillsHoldEveryLine) {
  std::vector<std::string> leaders;
  for (int i = 0; i < 60000; ++i) leaders.push_back(std::to_string(i) + "- Leader");
  combo->SetItems(leaders);
  ASSERT_EQ(combo->Count(), 60000);
  combo->SetItemIndex(59999);
  EXPECT_EQ(combo->Text(), "59999- Leader");

  list->BeginUpdate();
  list->Clear();
  for (int i = 1; i <= 20000; ++i) list->AddItem(std::to_string(i) + "- Pilot");
  // A selection made between BeginUpdate and EndUpdate must still be there afterwards.
  list->SetItemIndex(19998);
  list->EndUpdate();
  ASSERT_EQ(list->Count(), 20000);
  EXPECT_EQ(list->ItemIndex(), 19998);
  // The texts start at 1, so the last index, 19999, holds number 20000.
  EXPECT_EQ(list->ItemText(19999), "20000- Pilot");
  driver.ClickLine(*list, 19999);
  EXPECT_EQ(events.back(), "click ListBox 19999");
}

TEST_F(ListControlsTest, ItemTextOutsideTheItemsIsEmpty) {
  FillList(2);
  EXPECT_EQ(list->ItemText(-1), "");
  EXPECT_EQ(list->ItemText(2), "");
  // Deleting or inserting outside the items is ignored. An insert moved to the end instead would
  // give a count of 3.
  list->DeleteItem(5);
  list->InsertItem(9, "x");
  EXPECT_EQ(list->Count(), 2);
}

}  // namespace
}  // namespace forms
