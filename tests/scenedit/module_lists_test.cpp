#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "edcommon/editor_slot.h"
#include "tests/scenedit/scenedit_fixture.h"

namespace {

using F = CampaignField;

class ModuleListsTest : public ScenEditTest {
 protected:
  // The images are filled before Write because LoadSlot reads the files; the base class has
  // already written its slot folder without these entries.
  ModuleListsTest() {
    // Module 0: assault units 10, 20, 30; module 5 a base objective list.
    CampaignData& campaign = writer.Images().campaign;
    // Fills entries 1, 2 and 3 with 10, 20 and 30 and leaves entry 0 at zero.
    for (int i = 0; i < 3; ++i) campaign.SetModule(F::AssaultList, 0, i + 1, 10 * (i + 1));
    campaign.SetModule(F::BaseList, 5, 1, 7);
    campaign.SetModule(F::BaseList, 5, 2, 12);
    writer.Write(40, "Coral Sea");
    LoadSlot(40);
  }
  // Entries 0 .. count-1 of module m's list.
  static std::vector<int> Entries(F field, int module, int count) {
    // Reads the image and not the list box, zeros included, so a test sees gaps and the empty
    // entry behind the last number.
    std::vector<int> entries;
    for (int i = 0; i < count; ++i) entries.push_back(gCampaignBuffer.GetModuleSigned(field, module, i));
    return entries;
  }
  // The box is emptied when the number is taken and keeps its text when it is refused.
  void ClickAdd(const std::string& box, const std::string& typed, const std::string& button) {
    Type(box, typed);
    Click(button);
  }
};

TEST_F(ModuleListsTest, ListsShowTheModuleEntriesWithNamesAndTypes) {
  OpenModule(0, "sUnitsButton");
  EXPECT_EQ(Lines("AssaultList"), (std::vector<std::string>{"010-  ", "020- ABCDEFGHIJKLMNOPQRST ", "030-  "}));
  OpenModule(5, "sBasesButton");
  // Base lines give the name alone, without the type: "Rabaul" here, but "Rabaul Base Force" in
  // the unit lists.
  EXPECT_EQ(Lines("BaseList"), (std::vector<std::string>{"007- No name", "012- Rabaul"}));
  EXPECT_TRUE(Lines("AirList").empty());
  // Module 0's entries stay in the image.
  EXPECT_EQ(Entries(F::AssaultList, 0, 5), (std::vector<int>{0, 10, 20, 30, 0}));
}

TEST_F(ModuleListsTest, AddTakesTheTypedNumberOrTheLeftListsRecordOfTheSameKind) {
  OpenModule(0, "sUnitsButton");
  driver.ClickLine(ListOf("ListBox"), 11);
  Click("AssaultAdd");
  EXPECT_EQ(Entries(F::AssaultList, 0, 6), (std::vector<int>{0, 10, 20, 30, 12, 0}));
  EXPECT_EQ(ListOf("AssaultList").ItemText(3), "012- Rabaul Base Force");
  EXPECT_TRUE(gDataChanged);
  // A typed number wins over the left list, which still has location 12 selected.
  ClickAdd("EngineerText", "905", "EngineerAdd");
  EXPECT_EQ(Entries(F::EngineerList, 0, 3), (std::vector<int>{0, 905, 0}));
  EXPECT_EQ(EditOf("EngineerText").Text(), "");
  EXPECT_EQ(Lines("EngineerList"), std::vector<std::string>{"905- 1st Marine Div"});
  // A zero, however typed, asks for the left list's record as an empty box does.
  Click("sBasesButton");
  // Location 12 is still selected on the left, so each of the four spellings of zero adds another
  // 12. The base list accepts the repeats.
  for (const char* typed : {"0", " 00", "+0", "-0"}) ClickAdd("BaseText", typed, "BaseAdd");
  EXPECT_EQ(Entries(F::BaseList, 0, 6), (std::vector<int>{0, 12, 12, 12, 12, 0}));
  EXPECT_TRUE(driver.Messages().empty());

  // Air groups come from the left list only while it shows air groups.
  Click("sGroupsButton");
  Click("GroupsAdd");
  EXPECT_EQ(MessageCaptions(), std::vector<std::string>{"Entry Error"});
  Click("bGroups");
  driver.ClickLine(ListOf("ListBox"), 249);
  Click("GroupsAdd");
  // The left list shows air groups now and the support list takes locations, so this click brings
  // the second error and adds nothing.
  Click("SupportAdd");
  EXPECT_EQ(Entries(F::GroupsList, 0, 3), (std::vector<int>{0, 250, 0}));
  EXPECT_EQ(Lines("GroupsList"), std::vector<std::string>{"250- VF-2"});
  EXPECT_EQ(Entries(F::SupportList, 0, 2), (std::vector<int>{0, 0}));
  EXPECT_EQ(driver.Messages().size(), 2u);
}

TEST_F(ModuleListsTest, AddRefusesBadNumbersRepeatsAndAFullList) {
  OpenModule(0, "sUnitsButton");
  struct Case {
    const char* box;
    const char* typed;
    const char* button;
  };
  // 4000 is past the last location, -7 is negative, "12x" and "-" are not numbers, and 20 and 30
  // are in the list already.
  for (const Case& c : {Case{"AssaultText", "4000", "AssaultAdd"}, Case{"AssaultText", "-7", "AssaultAdd"},
                        Case{"AssaultText", "12x", "AssaultAdd"}, Case{"AssaultText", "-", "AssaultAdd"},
                        Case{"AssaultText", "20", "AssaultAdd"},
                        Case{"AssaultText", "30", "AssaultInsert"}}) {
    driver.ClearMessages();
    // A line has to be selected for the Insert case: without one, Insert does nothing and shows no
    // message.
    driver.ClickLine(ListOf("AssaultList"), 0);
    ClickAdd(c.box, c.typed, c.button);
    EXPECT_EQ(MessageCaptions(), std::vector<std::string>{"Entry Error"}) << c.typed;
    EXPECT_EQ(EditOf(c.box).Text(), c.typed);
    EXPECT_EQ(Entries(F::AssaultList, 0, 5), (std::vector<int>{0, 10, 20, 30, 0})) << c.typed;
  }
  EXPECT_EQ(ListOf("AssaultList").Count(), 3);
  // 1 marks where a section of the list ends, so a list takes it more than once.
  driver.ClearMessages();
  ClickAdd("AssaultText", "1", "AssaultAdd");
  ClickAdd("AssaultText", "40", "AssaultAdd");
  ClickAdd("AssaultText", "1", "AssaultAdd");
  EXPECT_TRUE(driver.Messages().empty());
  EXPECT_EQ(Entries(F::AssaultList, 0, 8), (std::vector<int>{0, 10, 20, 30, 1, 40, 1, 0}));
  // Air group numbers end at 2999.
  Click("sGroupsButton");
  driver.ClearMessages();
  ClickAdd("GroupsText", "3000", "GroupsAdd");
  EXPECT_EQ(MessageCaptions(), std::vector<std::string>{"Entry Error"});

  // The base objective list takes repeats; a full engineer list takes nothing.
  Click("sBasesButton");
  ClickAdd("BaseText", "12", "BaseAdd");
  ClickAdd("BaseText", "12", "BaseAdd");
  EXPECT_EQ(Entries(F::BaseList, 0, 4), (std::vector<int>{0, 12, 12, 0}));
  // Fills entries 1 to 499 with 1001 to 1499 directly in the image. The list box shows them only
  // after the sub-page is opened by the click that follows.
  for (int i = 1; i < 500; ++i) gCampaignBuffer.SetModule(F::EngineerList, 0, i, 1000 + i);
  Click("sUnitsButton");
  ASSERT_EQ(ListOf("EngineerList").Count(), 499);
  driver.ClearMessages();
  // 905 is a valid number and not among 1001 to 1499, so only the full list can be the reason for
  // refusing it.
  ClickAdd("EngineerText", "905", "EngineerAdd");
  EXPECT_EQ(MessageCaptions(), std::vector<std::string>{"Entry Error"});
  EXPECT_EQ(driver.Messages()[0].text, "The Engineer Units List is full: it holds 499 numbers.");
  EXPECT_EQ(ListOf("EngineerList").Count(), 499);
}

TEST_F(ModuleListsTest, InsertGoesInFrontOfTheSelectedLineAndDeleteClosesTheGap) {
  OpenModule(0, "sUnitsButton");
  // Nothing selected: Insert does nothing, even with a good number.
  Type("AssaultText", "55");
  Click("AssaultInsert");
  EXPECT_EQ(Entries(F::AssaultList, 0, 5), (std::vector<int>{0, 10, 20, 30, 0}));
  driver.ClickLine(ListOf("AssaultList"), 1);
  // The 55 typed earlier is still in the box, since the click without a selection did not use it
  // up.
  Click("AssaultInsert");
  EXPECT_EQ(Entries(F::AssaultList, 0, 6), (std::vector<int>{0, 10, 55, 20, 30, 0}));
  EXPECT_EQ(Lines("AssaultList"), (std::vector<std::string>{"010-  ", "055-  ", "020- ABCDEFGHIJKLMNOPQRST ", "030-  "}));
  EXPECT_EQ(ListOf("AssaultList").ItemIndex(), 2);
  EXPECT_EQ(EditOf("AssaultText").Text(), "");

  driver.ClickLine(ListOf("AssaultList"), 0);
  Click("AssaultDelete");
  EXPECT_EQ(Entries(F::AssaultList, 0, 5), (std::vector<int>{0, 55, 20, 30, 0}));
  EXPECT_EQ(ListOf("AssaultList").ItemIndex(), -1);
  driver.ClickLine(ListOf("AssaultList"), 2);
  Click("AssaultDelete");
  EXPECT_EQ(Entries(F::AssaultList, 0, 4), (std::vector<int>{0, 55, 20, 0}));
  EXPECT_EQ(ListOf("AssaultList").ItemIndex(), 1);
  EXPECT_EQ(Lines("AssaultList"), (std::vector<std::string>{"055-  ", "020- ABCDEFGHIJKLMNOPQRST "}));
  // The last entry of a list can be used and cleared like any other.
  EXPECT_EQ(gCampaignBuffer.GetModuleSigned(F::AssaultList, 0, 999), 0);
}

TEST_F(ModuleListsTest, AListWrittenWithGapsIsEditedByWhatItShows) {
  // Another program left entry 2 empty and used entry 0.
  gCampaignBuffer.SetModule(F::AirList, 3, 0, 300);
  gCampaignBuffer.SetModule(F::AirList, 3, 1, 12);
  gCampaignBuffer.SetModule(F::AirList, 3, 3, 20);
  // The module is opened after the direct writes, so the page shows them. The image holds 300, 12,
  // 0, 20 and the list shows three lines.
  OpenModule(3, "sBasesButton");
  EXPECT_EQ(Lines("AirList"), (std::vector<std::string>{"300- Truk Fort", "012- Rabaul Base Force",
                                                        "020- ABCDEFGHIJKLMNOPQRST "}));
  driver.ClickLine(ListOf("AirList"), 2);
  Click("AirDelete");
  EXPECT_EQ(Entries(F::AirList, 3, 4), (std::vector<int>{300, 12, 0, 0}));
  // The new number goes into entry 2, directly behind the last one in use, although this list
  // starts at entry 0.
  ClickAdd("Airtext", "301", "AirAdd");
  EXPECT_EQ(Entries(F::AirList, 3, 4), (std::vector<int>{300, 12, 301, 0}));
  EXPECT_EQ(Lines("AirList").back(), "301- Lae ");
}

}  // namespace
