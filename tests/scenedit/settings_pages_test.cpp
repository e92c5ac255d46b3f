/*
 * Checks the scenario page and the module pages against the campaign image: stored values appear
 * in the controls, and typed or picked values go back into the image at once, without a save. The
 * tests start from slot 40, and most compare a control's text with the bytes at a fixed offset, so
 * they also hold the file layout in place. Refused entries have to leave both the control and the
 * bytes at the old value. Later checks in a test build on the edits made before them.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "edcommon/editor_slot.h"
#include "tests/scenedit/scenedit_fixture.h"

namespace {

using F = CampaignField;

class SettingsPagesTest : public ScenEditTest {
 protected:
  SettingsPagesTest() { LoadSlot(40); }
};

TEST_F(SettingsPagesTest, TheScenarioPageShowsTheCampaignFile) {
  struct Shown {
    const char* edit;
    const char* text;
  };
  for (const Shown& shown : {Shown{"tStartDay", "7"}, Shown{"tStartMonth", "5"}, Shown{"tStartYear", "42"},
                             Shown{"tNumberTurns", "30"}, Shown{"tTopX", "10"}, Shown{"tBottomY", "120"},
                             Shown{"PPJ", "-5"}, Shown{"PTA", "3"}, Shown{"tJapMainBase0", "300"},
                             Shown{"tAlliedMainBase1", "20"}, Shown{"tAuthor", "Tester"}}) {
    EXPECT_EQ(EditOf(shown.edit).Text(), shown.text) << shown.edit;
  }
  // HB1 and HB2 name the two Japanese main bases, 300 and 301, and HB5 and HB6 the Allied ones, 12
  // and 20. The labels leave out the type.
  EXPECT_EQ(LabelOf("HB1").Caption(), "Truk");
  EXPECT_EQ(LabelOf("HB2").Caption(), "Lae");
  EXPECT_EQ(LabelOf("HB5").Caption(), "Rabaul");
  EXPECT_EQ(LabelOf("HB6").Caption(), "ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(ComboOf("cWeather").Text(), "04 - Rain");
  EXPECT_EQ(ComboOf("cUseAI").Text(), "01 - Yes");
  EXPECT_EQ(ComboOf("cKamikaze").Text(), "00 - No");
  EXPECT_FALSE(EditOf("tPassword").Visible());
  EXPECT_FALSE(EditOf("tAtomicBombs").Visible());
  EXPECT_FALSE(ComboOf("cZone3").Visible());
  EXPECT_FALSE(gDataChanged);
}

TEST_F(SettingsPagesTest, TypedValuesGoIntoTheImageAtOnce) {
  struct Case {
    const char* edit;
    const char* typed;
    uint32_t offset;
    // Width of the field in bytes, 1 or 2, which decides how the stored value is read back.
    int width;
    uint32_t stored;
  };
  // Negative numbers are stored in two's complement: -250 in two bytes is 65536 - 250 = 65286.
  for (const Case& c : {Case{"tStartDay", "31", 73, 1, 31}, Case{"tStartYear", "45", 76, 2, 45},
                        Case{"PPJ", "-250", 94786, 2, 65286}, Case{"PTJ", "17", 94790, 2, 17},
                        Case{"tBottomX", "150", 84, 2, 150}, Case{"tJapMainBase1", "12", 92, 2, 12}}) {
    Type(c.edit, c.typed);
    EXPECT_EQ(c.width == 1 ? CampaignByte(c.offset) : CampaignU16(c.offset), c.stored) << c.edit;
  }
  EXPECT_TRUE(driver.Messages().empty());
  // Typing 12 into tJapMainBase1 changes the label beside it from "Lae" at once.
  EXPECT_EQ(LabelOf("HB2").Caption(), "Rabaul");
  EXPECT_TRUE(gDataChanged);

  Type("tComment", std::string(30, 'A'));
  // 30 characters fill the 31-byte title field up to its last byte, which has to stay zero as the
  // terminator.
  EXPECT_EQ(gCampaignBuffer.GetText(F::tComment), std::string(30, 'A'));
  EXPECT_EQ(CampaignByte(30), 0);
  Type("tAuthor", "Midway");
  EXPECT_EQ(gCampaignBuffer.GetText(F::tAuthor), "Midway");

  // A main base typed on the scenario page reaches a module's main-base choices.
  Click("bModule1");
  EXPECT_EQ(ComboOf("cMainBase").ItemText(1), "Rabaul Base Force");
}

TEST_F(SettingsPagesTest, AnEntryOutOfRangeIsRefusedAndTheOldValueKept) {
  struct Case {
    const char* edit;
    const char* typed;
    const char* shown;
    uint32_t offset;
    int width;
    uint32_t stored;
  };
  // Covers numbers past a field's own limit, text that is no number and a negative turn count.
  // 40000 does not fit a signed 16-bit field, and 300 would end up as 44 if it were cut to the one
  // byte of tStartDay.
  for (const Case& c : {Case{"tStartDay", "300", "7", 73, 1, 7}, Case{"tStartMonth", "13", "5", 74, 1, 5},
                        Case{"tStartYear", "1942", "42", 76, 2, 42}, Case{"tTopX", "abc", "10", 82, 2, 10},
                        Case{"PPJ", "40000", "-5", 94786, 2, 65531}, Case{"tJapMainBase0", "4000", "300", 90, 2, 300},
                        Case{"tNumberTurns", "-5", "30", 78, 2, 30}}) {
    driver.ClearMessages();
    Type(c.edit, c.typed);
    EXPECT_FALSE(driver.Messages().empty()) << c.edit;
    // One entry may bring more than one message, so each is checked and the count is left open.
    for (const forms::FormMessage& message : driver.Messages()) {
      EXPECT_EQ(message.caption, "Entry Error");
      EXPECT_EQ(message.icon, forms::MessageIcon::Error);
    }
    EXPECT_EQ(EditOf(c.edit).Text(), c.shown) << c.edit;
    EXPECT_EQ(c.width == 1 ? CampaignByte(c.offset) : CampaignU16(c.offset), c.stored) << c.edit;
  }
  EXPECT_EQ(LabelOf("HB1").Caption(), "Truk");
  driver.ClearMessages();
  Type("tStartDay", "300");
  EXPECT_EQ(driver.Messages().at(0).text, "Beginning Day takes a number from 1 to 31: 300 is out of range.");

  // Leaving a field that holds no number yet shows the stored value again.
  Type("tStartMonth", "");
  // An empty box is put right only when the focus leaves it, so the user can clear a field before
  // typing a new number.
  driver.Focus(EditOf("tAuthor"));
  EXPECT_EQ(EditOf("tStartMonth").Text(), "5");
  EXPECT_EQ(CampaignByte(74), 5);
}

TEST_F(SettingsPagesTest, AModulePageShowsAndStoresItsModule) {
  Click("bModule5");
  EXPECT_TRUE(PanelOf("ModulePanel").Showing());
  EXPECT_EQ(LabelOf("ModuleLabel").Caption(), "Allied Module 2");
  EXPECT_EQ(EditOf("tPrimaryHQ").Text(), "12");
  EXPECT_EQ(LabelOf("PrimaryHQLabel").Caption(), "Rabaul");
  EXPECT_EQ(EditOf("uk2").Text(), "7");
  EXPECT_EQ(ComboOf("cCarrierPriority").Text(), "02 - Maximum Support");
  EXPECT_EQ(ComboOf("cZone").Text(), "03 - S. East");
  // The choices are the four main bases of the module's side, with two unset ones shown blank.
  // Module 5 gets the Allied bases 12 and 20; module 0 further down gets the Japanese 300 and 301.
  EXPECT_EQ(ComboOf("cMainBase").Items(),
            (std::vector<std::string>{"Rabaul Base Force", "ABCDEFGHIJKLMNOPQRST ", " ", " "}));
  EXPECT_EQ(ComboOf("cMainBase").ItemIndex(), 1);
  EXPECT_EQ(LabelOf("PageLabel").Caption(), "BASES");

  Type("tPrimaryHQ", "300");
  // Each setting is an array with one element per module, so a two-byte one lies at its start plus
  // 2 * module: 200 + 10 for module 5. One-byte settings add just the module number, as in 248 +
  // 5.
  EXPECT_EQ(CampaignU16(200 + 10), 300);
  EXPECT_EQ(LabelOf("PrimaryHQLabel").Caption(), "Truk");
  Type("uk4", "9");
  EXPECT_EQ(CampaignU16(94680 + 40), 9);
  driver.PickItem(ComboOf("cCarrierPriority"), 0);
  EXPECT_EQ(CampaignByte(248 + 5), 0);
  // The line number is what gets stored, so a blank choice can be picked as well.
  driver.PickItem(ComboOf("cMainBase"), 3);
  EXPECT_EQ(CampaignU16(256 + 10), 3);
  driver.PickItem(ComboOf("cZone"), 7);
  EXPECT_EQ(CampaignByte(94738 + 5), 7);
  // Module 0 is untouched.
  EXPECT_EQ(CampaignU16(200), 0);
  // Wrong indexing would put module 5's value into the first element, which belongs to module 0.
  EXPECT_EQ(CampaignByte(248), 0);

  Click("Button8");
  EXPECT_FALSE(PanelOf("ModulePanel").Visible());
  EXPECT_TRUE(PanelOf("CamDataPanel").Showing());
  Click("bModule0");
  EXPECT_EQ(ComboOf("cMainBase").Items(), (std::vector<std::string>{"Truk Fort", "Lae ", " ", " "}));
  EXPECT_EQ(EditOf("tPrimaryHQ").Text(), "0");
  EXPECT_EQ(LabelOf("PrimaryHQLabel").Caption(), "");
}

TEST_F(SettingsPagesTest, SubPageButtonsShowOneSubPageThatStaysForTheNextModule) {
  Click("bModule2");
  struct Case {
    const char* button;
    const char* panel;
    const char* title;
  };
  // BASES comes last because a module opens on it; the first click therefore has to change the
  // page.
  const Case cases[] = {{"sUnitsButton", "UnitsPanel", "UNITS"},
                        {"sGroupsButton", "GroupsPanel", "GROUPS"},
                        {"sGarrisonButton", "GarrisonPanel", "UNIT GARRISON"},
                        {"sGroupGarButton", "AirGarPanel", "GROUP GARRISON"},
                        {"sBasesButton", "BasesPanel", "BASES"}};
  for (const Case& c : cases) {
    Click(c.button);
    EXPECT_EQ(LabelOf("PageLabel").Caption(), c.title);
    // Comparing addresses picks out the clicked case, so its panel has to be visible and the other
    // four hidden.
    for (const Case& other : cases) EXPECT_EQ(PanelOf(other.panel).Visible(), &other == &c) << other.panel;
  }
  Click("sUnitsButton");
  // No sub-page button is passed, so the units page can only be showing because it was kept from
  // module 2.
  OpenModule(6);
  EXPECT_TRUE(PanelOf("UnitsPanel").Showing());
  EXPECT_EQ(LabelOf("ModuleLabel").Caption(), "Allied Module 3");
}

}  // namespace
