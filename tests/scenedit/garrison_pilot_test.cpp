/*
 * Drives the scenario editor's garrison and pilot pages as a user would, by typing, clicking and
 * picking lines, and checks the result in the loaded campaign data. The garrison tests assign
 * units to bases and groups to airfields, each assignment being a pair of unit and place in the
 * module's list. The pilot tests edit number boxes that stand for 16-bit values at fixed offsets.
 * Refused entries are recognised by their message captions and by data that has not changed.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "edcommon/editor_slot.h"
#include "tests/scenedit/scenedit_fixture.h"

namespace {

using F = CampaignField;

class GarrisonListsTest : public ScenEditTest {
 protected:
  // Prepares module 2 with two bases, 300 and 12, and one airfield, 301. The data is written to
  // slot 40 before that slot is loaded, because the editor sees only what it loads, and the
  // garrison page is opened last so that its lists show it.
  GarrisonListsTest() {
    CampaignData& campaign = writer.Images().campaign;
    campaign.SetModule(F::BaseList, 2, 1, 300);
    campaign.SetModule(F::BaseList, 2, 2, 12);
    campaign.SetModule(F::AirList, 2, 1, 301);
    // The list's last pair holds an assignment at Rabaul.
    campaign.SetModule(F::UnitGarrisonList, 2, 999, 0, 906);
    campaign.SetModule(F::UnitGarrisonList, 2, 999, 1, 12);
    writer.Write(40, "Coral Sea");
    LoadSlot(40);
    OpenModule(2, "sGarrisonButton");
  }
  // Returns one list entry as the unit or group first and its base or airfield second; {0, 0} is
  // an unused pair.
  static std::vector<int> Pair(F field, int module, int pair) {
    return {gCampaignBuffer.GetModuleSigned(field, module, pair, 0), gCampaignBuffer.GetModuleSigned(field, module, pair, 1)};
  }
  // Acts on the base picked at that moment, so a test has to pick a line first.
  void Assign(const std::string& unit) {
    Type("GarrisonText", unit);
    Click("GarrisonAdd");
  }
  void Unassign(const std::string& unit) {
    Type("GarrisonDeleteText", unit);
    Click("GarrisonDelete");
  }
};

TEST_F(GarrisonListsTest, UnitsAreAssignedToThePickedBaseOnce) {
  EXPECT_EQ(Lines("SelectedBaseList"), (std::vector<std::string>{"SELECT BASE FROM LIST", "300- Truk", "012- Rabaul"}));
  EXPECT_TRUE(Lines("UnitGarrisonList").empty());
  // No base picked: Add and Delete change no pair.
  Assign("905");
  EXPECT_EQ(Pair(F::UnitGarrisonList, 2, 0), (std::vector<int>{0, 0}));
  // Picking the prompt line counts as picking no base, so 906 stays where it is.
  driver.ClickLine(ListOf("SelectedBaseList"), 0);
  Unassign("906");
  EXPECT_EQ(Pair(F::UnitGarrisonList, 2, 999), (std::vector<int>{906, 12}));

  driver.ClickLine(ListOf("SelectedBaseList"), 1);
  // Drops whatever the attempts without a base may have shown, so that the next check covers this
  // assignment alone.
  driver.ClearMessages();
  Assign("905");
  EXPECT_TRUE(driver.Messages().empty());
  EXPECT_EQ(Pair(F::UnitGarrisonList, 2, 0), (std::vector<int>{905, 300}));
  EXPECT_EQ(Lines("UnitGarrisonList"), std::vector<std::string>{"905- 1st Marine Div"});
  EXPECT_EQ(EditOf("GarrisonText").Text(), "");
  EXPECT_TRUE(gDataChanged);

  // The same unit at a second base of the module is refused.
  driver.ClickLine(ListOf("SelectedBaseList"), 2);
  EXPECT_EQ(Lines("UnitGarrisonList"), std::vector<std::string>{"906- 2nd Marine Div"});
  Assign("905");
  ASSERT_EQ(MessageCaptions(), std::vector<std::string>{"Unit Error"});
  EXPECT_EQ(driver.Messages()[0].text, "Unit 905 already assigned to Garrison duty!");
  EXPECT_EQ(Pair(F::UnitGarrisonList, 2, 1), (std::vector<int>{0, 0}));

  // A unit garrisoned elsewhere is not deleted here; the box is cleared all the same.
  Unassign("905");
  EXPECT_EQ(Pair(F::UnitGarrisonList, 2, 0), (std::vector<int>{905, 300}));
  EXPECT_EQ(EditOf("GarrisonDeleteText").Text(), "");
  // The last pair is found and deleted like any other; its base stays.
  Unassign("906");
  // Deleting clears only the unit number. A pair with unit 0 is no longer listed, even though its
  // base is still stored.
  EXPECT_EQ(Pair(F::UnitGarrisonList, 2, 999), (std::vector<int>{0, 12}));
  EXPECT_TRUE(Lines("UnitGarrisonList").empty());

  // Deleted at Truk, 905 can go to Rabaul; the emptied pair is not reused.
  driver.ClickLine(ListOf("SelectedBaseList"), 1);
  Unassign("905");
  driver.ClickLine(ListOf("SelectedBaseList"), 2);
  Assign("905");
  EXPECT_EQ(Pair(F::UnitGarrisonList, 2, 0), (std::vector<int>{0, 300}));
  // Pair 0 still holds base 300 and therefore counts as taken, so 905 goes into pair 1, the first
  // one without a base.
  EXPECT_EQ(Pair(F::UnitGarrisonList, 2, 1), (std::vector<int>{905, 12}));
  EXPECT_EQ(Lines("UnitGarrisonList"), std::vector<std::string>{"905- 1st Marine Div"});

  // Another module keeps its own garrisons.
  OpenModule(3, "sGarrisonButton");
  EXPECT_EQ(Lines("SelectedBaseList"), std::vector<std::string>{"SELECT BASE FROM LIST"});
}

TEST_F(GarrisonListsTest, GroupsGoToAirfieldsAndAFullListSaysSo) {
  Click("sGroupGarButton");
  EXPECT_EQ(Lines("SelectedAirfieldList"), (std::vector<std::string>{"SELECT AIRFIELD FROM LIST", "301- Lae"}));
  EXPECT_FALSE(ButtonOf("Button3").Visible());
  driver.ClickLine(ListOf("SelectedAirfieldList"), 1);
  Click("bGroups");
  driver.ClickLine(ListOf("ListBox"), 4);
  Click("GroupGarAdd");
  EXPECT_EQ(Pair(F::GroupGarrisonList, 2, 0), (std::vector<int>{5, 301}));
  EXPECT_EQ(Lines("GroupGarrisonList"), std::vector<std::string>{"005- Tainan Ku"});
  // Typed without padding, 5 is still recognised as the group listed as "005".
  Type("GroupGarText", "5");
  Click("GroupGarAdd");
  ASSERT_EQ(MessageCaptions(), std::vector<std::string>{"Unit Error"});
  EXPECT_EQ(driver.Messages()[0].text, "Group 5 already assigned to Garrison duty!");

  // Only the airfield number is set, which is enough to make a pair count as taken. With pair 0 in
  // use already, all 1000 are full.
  for (int pair = 1; pair < 1000; ++pair) gCampaignBuffer.SetModule(F::GroupGarrisonList, 2, pair, 1, 301);
  driver.ClearMessages();
  Type("GroupGarText", "250");
  Click("GroupGarAdd");
  EXPECT_EQ(MessageCaptions(), std::vector<std::string>{"Entry Error"});
  // An entry refused for lack of room stays in its box, unlike an accepted one, which is cleared.
  EXPECT_EQ(EditOf("GroupGarText").Text(), "250");
}

class PilotPageTest : public ScenEditTest {
 protected:
  PilotPageTest() {
    LoadSlot(40);
    Click("sPilotButton");
  }
};

TEST_F(PilotPageTest, RowsShowAndStoreTheirNationalitysPools) {
  EXPECT_TRUE(PanelOf("PilotPanel").Showing());
  EXPECT_FALSE(PanelOf("CamDataPanel").Visible());
  EXPECT_EQ(EditOf("P4").Text(), "104");
  EXPECT_EQ(EditOf("E2").Text(), "52");
  EXPECT_EQ(EditOf("R18").Text(), "28");
  // A box can be hidden, as P17 is, or not exist at all, as P3 on the next line.
  EXPECT_FALSE(EditOf("P17").Visible());
  EXPECT_EQ(Main().FindControl("P3"), nullptr);
  driver.ClearMessages();

  Type("P4", "4464");
  // Each box number is two bytes further on: P4 is at 106 + 2 * 4 = 114, E2 at 146 + 2 * 2 = 150
  // and R1 at 94746 + 2 = 94748. The value 4464 needs both bytes.
  EXPECT_EQ(CampaignU16(114), 4464);
  // An emptied box is stored as 0 without a message, and shows "0" when the page is opened again.
  Type("E2", "");
  EXPECT_EQ(CampaignU16(150), 0);
  Type("R1", "30");
  EXPECT_EQ(CampaignU16(94748), 30);
  EXPECT_TRUE(driver.Messages().empty());
  EXPECT_TRUE(gDataChanged);

  // Values the game cannot use are refused and the old ones kept.
  Type("P4", "70000");
  // 70000 is above the 16-bit maximum of 65535. The limit is not the same for every box: 100 is
  // too much for E5, although P4 took 4464.
  Type("R1", "-1");
  Type("E5", "100");
  EXPECT_EQ(MessageCaptions(), (std::vector<std::string>{"Entry Error", "Entry Error", "Entry Error"}));
  EXPECT_EQ(CampaignU16(114), 4464);
  EXPECT_EQ(CampaignU16(94748), 30);
  EXPECT_EQ(CampaignU16(156), 55);
  EXPECT_EQ(EditOf("P4").Text(), "4464");

  // Codes without a row keep what the file held.
  for (uint32_t offset : {106u, 112u, 144u, 146u, 152u, 184u, 94746u, 94752u, 94784u}) {
    EXPECT_EQ(CampaignU16(offset), writer.Images().campaign.Bytes()[offset]) << offset;
  }
  // A click on the panel itself must not leave the page; Button2 does that.
  driver.Click(PanelOf("PilotPanel"));
  EXPECT_TRUE(PanelOf("PilotPanel").Showing());
  Click("Button2");
  EXPECT_FALSE(PanelOf("PilotPanel").Visible());
  EXPECT_TRUE(PanelOf("CamDataPanel").Showing());
  // Opening the page again fills the boxes from the campaign data, so the accepted values must
  // reappear.
  Click("sPilotButton");
  EXPECT_EQ(EditOf("P4").Text(), "4464");
  EXPECT_EQ(EditOf("E2").Text(), "0");
}

TEST_F(PilotPageTest, ExitFromThePilotPageClosesTheEditor) {
  // Nothing has been changed yet, so the editor closes without asking.
  driver.ClickMenu(Main(), "mExit");
  EXPECT_TRUE(driver.Messages().empty());
  EXPECT_FALSE(Main().Visible());

  // Typed into, with a number half typed: the question, and No closes.
  Main().Show();
  Type("P4", "-");
  // The answer is queued first, because the question comes up while the menu click is still
  // running.
  driver.QueueAnswer(forms::MessageAnswer::No);
  driver.ClickMenu(Main(), "mExit");
  // The lone "-" counts as a change but brings no entry error of its own; the closing question is
  // the only message.
  EXPECT_EQ(MessageCaptions(), std::vector<std::string>{"WARNING!"});
  EXPECT_FALSE(Main().Visible());
}

}  // namespace
