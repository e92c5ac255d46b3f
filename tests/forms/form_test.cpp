/*
 * Drives the forms library as both the program and the user would, and checks what the handlers
 * saw. Program changes are direct calls on forms and controls, while user actions go through a
 * FormsDriver, which reports an action the user could not take as a nonfatal test failure. The
 * fixture gathers events of several forms and controls in one vector, so tests can compare whole
 * sequences, including the order across two forms. Two suites at the end use no fixture: one
 * checks how paths turn into single-byte text, the other how the run of a main form ends.
 */
#include <string>
#include <vector>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "forms/forms.h"
#include "forms/testing/forms_driver.h"
#include "platform/bitmap_file.h"
#include "tests/support/temp_folder.h"

namespace forms {
namespace {

// gtest builds a fresh fixture for each test, so events starts empty. Forms are locals of the test
// bodies and go away before the driver and the vector that their handlers reach through this.
class FormTest : public ::testing::Test {
 protected:
  FormsDriver driver;
  std::vector<std::string> events;
  // Fills five handlers of a form; each entry is a word and the form's name, such as "show FMain".
  // Call it before FinishCreate, or the create event is missed. It assigns the handlers, so one
  // set earlier is replaced, and it leaves onCloseQuery to the test, since that one has to return
  // an answer.
  void Record(Form& form) {
    form.onCreate = [this](Form& sender) { events.push_back("create " + sender.Name()); };
    form.onShow = [this](Form& sender) { events.push_back("show " + sender.Name()); };
    form.onActivate = [this](Form& sender) { events.push_back("activate " + sender.Name()); };
    form.onDeactivate = [this](Form& sender) { events.push_back("deactivate " + sender.Name()); };
    form.onClose = [this](Form& sender) { events.push_back("close " + sender.Name()); };
  }
};

TEST_F(FormTest, FormEventsComeInTheirOrder) {
  Form main("FMain");
  Form dialog("FNewDirectory");
  Record(main);
  Record(dialog);
  main.FinishCreate();
  dialog.FinishCreate();
  main.Show();
  dialog.Show();
  // Showing a shown form again only brings it forward.
  dialog.Show();
  EXPECT_TRUE(dialog.Active());
  dialog.Close();
  EXPECT_FALSE(dialog.Visible());
  // A newly shown form gets its show event first, then the old form is deactivated, then the new
  // one activated. The second dialog.Show() adds no entry. Closing deactivates before it closes,
  // and the main form gets no activate entry from that.
  EXPECT_EQ(events, (std::vector<std::string>{"create FMain", "create FNewDirectory", "show FMain", "activate FMain",
                                              "show FNewDirectory", "deactivate FMain", "activate FNewDirectory",
                                              "deactivate FNewDirectory", "close FNewDirectory"}));
  events.clear();
  // The user turns back to a form: it is activated again, and again each time.
  dialog.Show();
  // The button sits on the inactive form, so clicking it first moves activation: the dialog is
  // deactivated, then FMain activated. Showing the dialog just before gave no "deactivate FMain",
  // because FMain had not become active again after the close.
  driver.Click(main.AddButton("bAny", {0, 0, 50, 20}, "Any"));
  EXPECT_EQ(events, (std::vector<std::string>{"show FNewDirectory", "activate FNewDirectory", "deactivate FNewDirectory",
                                              "activate FMain"}));
}

TEST_F(FormTest, CloseQueryCanRefuse) {
  Form main("FMain");
  Record(main);
  bool allow = false;
  int asked = 0;
  // Captures by reference, so the test can change the answer later through allow and count the
  // questions in asked.
  main.onCloseQuery = [&](Form&) {
    ++asked;
    return allow;
  };
  main.Show();
  EXPECT_FALSE(main.Close());
  EXPECT_TRUE(main.Visible());
  // The user's way of closing asks the same query as Close() and is refused the same way.
  driver.CloseForm(main);
  EXPECT_TRUE(main.Visible());
  allow = true;
  EXPECT_TRUE(main.Close());
  EXPECT_FALSE(main.Visible());
  // One refused Close(), one refused close by the user and one allowed Close() make three
  // questions.
  EXPECT_EQ(asked, 3);
  EXPECT_EQ(events.back(), "close FMain");
}

TEST_F(FormTest, SizeCaptionAndPlace) {
  Form main("FMain");
  main.SetClientSize(782, 549);
  main.SetCaption("TLV Database Editor - /data/");
  // The menu comes after the client size was set, and must make the form taller instead of eating
  // into the 549 rows of client area.
  main.AddMenu("mFile", "&File");
  main.CentreOnScreen();
  EXPECT_EQ(main.ClientWidth(), 782);
  EXPECT_EQ(main.ClientHeight(), 549);
  EXPECT_GT(main.Height(), 549);  // the menu bar comes on top of the client area
  // Each half is rounded down separately, which the expected value must copy. A screen 1024 wide
  // and a form 783 wide give 512 - 391 = 121, while (1024 - 783) / 2 would give 120.
  EXPECT_EQ(main.Left(), ScreenWidth() / 2 - main.Width() / 2);
  EXPECT_EQ(main.Top(), ScreenHeight() / 2 - main.Height() / 2);
  EXPECT_EQ(main.Caption(), "TLV Database Editor - /data/");
}

TEST_F(FormTest, ControlsAreFoundByNameAndKindOnEveryPanel) {
  Form main("FMain");
  Panel& devices = main.AddPanel("DevicesPanel", {200, 40, 500, 300});
  Edit& range = devices.AddEdit("d_Range", {10, 10, 60, 21});
  Panel& inner = devices.AddPanel("Inner", {10, 40, 200, 100});
  ComboBox& type = inner.AddComboBox("d_Type", {5, 5, 150, 21});
  EXPECT_EQ(main.Find<Edit>("d_Range"), &range);
  EXPECT_EQ(main.Find<ComboBox>("d_Type"), &type);
  // The name exists but belongs to a ComboBox, so a search for an Edit yields null: both name and
  // kind must match.
  EXPECT_EQ(main.Find<Edit>("d_Type"), nullptr);
  EXPECT_EQ(main.FindControl("d_Nothing"), nullptr);
  EXPECT_EQ(&type.Parent(), static_cast<Container*>(&inner));
  // Children() counts direct children, here d_Range and Inner. AllControls() goes down through the
  // panels as well: DevicesPanel, d_Range, Inner and d_Type make four.
  EXPECT_EQ(devices.Children().size(), 2u);
  EXPECT_EQ(main.AllControls().size(), 4u);
  EXPECT_EQ(driver.Get<Edit>(main, "d_Range"), &range);
  // Bounds are relative to the parent: the value stays 10, although the panel itself starts at
  // 200.
  EXPECT_EQ(range.GetBounds().left, 10);
  EXPECT_EQ(range.GetBounds().width, 60);
}

TEST_F(FormTest, HidingOrDisablingAPanelTakesItsControlsAlong) {
  Form main("FMain");
  Panel& panel = main.AddPanel("ShipsPanel", {0, 0, 300, 200});
  Button& button = panel.AddButton("bGo", {10, 10, 80, 25}, "Go");
  int clicks = 0;
  button.onClick = [&](Control&) { ++clicks; };
  main.Show();
  EXPECT_TRUE(button.Showing());
  panel.SetVisible(false);
  // The button's own flag stays set when its panel is hidden; Showing() also takes the parents
  // into account. Enabled() and EnabledInForm() differ in the same way below.
  EXPECT_TRUE(button.Visible());
  EXPECT_FALSE(button.Showing());
  // The macro passes when the statement reports a failure containing this text, so the driver's
  // refusal is what is expected here.
  EXPECT_NONFATAL_FAILURE(driver.Click(button), "not on screen");
  panel.SetVisible(true);
  panel.SetEnabled(false);
  EXPECT_TRUE(button.Enabled());
  EXPECT_FALSE(button.EnabledInForm());
  EXPECT_NONFATAL_FAILURE(driver.Click(button), "disabled");
  panel.SetEnabled(true);
  driver.Click(button);
  // The two refused clicks did not reach the handler; the last one did.
  EXPECT_EQ(clicks, 1);
}

TEST_F(FormTest, RadioButtonsAreExclusiveWithinTheirPanelAndProgramCheckClicks) {
  Form main("FMain");
  Panel& ships = main.AddPanel("ShipsPanel", {0, 0, 300, 100});
  RadioButton& base = ships.AddRadioButton("s_Base", {10, 10, 80, 20}, "Base");
  RadioButton& taskForce = ships.AddRadioButton("s_TF", {10, 40, 80, 20}, "TF");
  Panel& groups = main.AddPanel("AirGroupsPanel", {0, 110, 300, 100});
  RadioButton& groupBase = groups.AddRadioButton("g_Base", {10, 10, 80, 20}, "Base");
  for (RadioButton* radio : {&base, &taskForce, &groupBase}) {
    radio->onClick = [this](Control& sender) { events.push_back("click " + sender.Name()); };
  }
  main.Show();
  // Checked first, in the other panel, so that checking s_Base next would expose a group that
  // reaches across panels.
  groupBase.SetChecked(true);
  base.SetChecked(true);
  EXPECT_TRUE(base.Checked());
  EXPECT_TRUE(groupBase.Checked());
  taskForce.SetChecked(true);
  EXPECT_FALSE(base.Checked());
  EXPECT_TRUE(groupBase.Checked());
  // Already on: nothing happens. Turning off raises nothing.
  taskForce.SetChecked(true);
  taskForce.SetChecked(false);
  EXPECT_FALSE(taskForce.Checked());
  // SetChecked(true) on a button that was off raises a click even from the program, unlike
  // selections in lists and combo boxes. The five calls leave three entries.
  EXPECT_EQ(events, (std::vector<std::string>{"click g_Base", "click s_Base", "click s_TF"}));
  events.clear();
  // Both ships buttons are off at this point, so the first click turns s_Base on and raises an
  // event. The second finds it on already and raises none.
  driver.Click(base);
  driver.Click(base);
  EXPECT_TRUE(base.Checked());
  driver.Click(taskForce);
  EXPECT_FALSE(base.Checked());
  EXPECT_EQ(events, (std::vector<std::string>{"click s_Base", "click s_TF"}));
}

TEST_F(FormTest, EnterClicksTheDefaultButtonAndEscapeTheCancelButton) {
  Form dialog("FSaveAs");
  Edit& comment = dialog.AddEdit("Edit1", {10, 10, 200, 21});
  Button& save = dialog.AddButton("bSaveAsNow", {10, 40, 150, 25}, "Save Data Base in this Slot");
  Button& cancel = dialog.AddButton("Button1", {170, 40, 80, 25}, "Cancel");
  // Cancel is made the default button too, so Enter must follow this setting and not pick the save
  // button, whose handler would show up in events.
  dialog.SetDefaultButton(&cancel);
  dialog.SetCancelButton(&cancel);
  save.onClick = [this](Control& sender) { events.push_back("click " + sender.Name()); };
  cancel.onClick = [this](Control& sender) { events.push_back("click " + sender.Name()); };
  dialog.Show();
  driver.TypeText(comment, "Pacific");
  driver.PressKey(comment, '\r');
  driver.PressKey(comment, '\x1b');
  EXPECT_EQ(events, (std::vector<std::string>{"click Button1", "click Button1"}));
  // Enter and Escape went to the buttons and left no characters in the edit.
  EXPECT_EQ(comment.Text(), "Pacific");
  // A key the edit's handler swallows goes no further.
  comment.onKeyPress = [](Control&, char& key) { key = 0; };
  driver.PressKey(comment, '\r');
  // The handler gets the key by reference and sets it to 0, so Enter no longer reaches the default
  // button and the count stays at two.
  EXPECT_EQ(events.size(), 2u);
}

TEST_F(FormTest, MenuItemsClickWithTheirSenderUnlessDisabled) {
  Form main("FMain");
  MenuItem& file = main.AddMenu("mFile", "&File");
  MenuItem& load = file.AddItem("mLoad", "&Load");
  MenuItem& save = file.AddItem("mSave", "&Save");
  file.AddItem("divider1", "-");
  MenuItem& edit = main.AddMenu("mEdit", "&Edit");
  edit.AddItem("Find1", "&Find");
  std::vector<std::string> chosen;
  for (MenuItem* item : {&load, &save}) item->onClick = [&](MenuItem& sender) { chosen.push_back(sender.Name()); };
  save.SetEnabled(false);
  edit.SetEnabled(false);
  main.Show();
  driver.ClickMenu(main, "mLoad");
  EXPECT_NONFATAL_FAILURE(driver.ClickMenu(main, "mSave"), "disabled");
  // Find1 itself is enabled, but its menu mEdit is not, and that is enough to refuse the click.
  EXPECT_NONFATAL_FAILURE(driver.ClickMenu(main, "Find1"), "disabled");
  EXPECT_NONFATAL_FAILURE(driver.ClickMenu(main, "mNone"), "no menu item");
  save.SetEnabled(true);
  driver.ClickMenu(main, "mSave");
  EXPECT_EQ(chosen, (std::vector<std::string>{"mLoad", "mSave"}));
  // A divider is an ordinary item with the caption "-", so it can be found by name.
  EXPECT_EQ(main.FindMenuItem("divider1")->Caption(), "-");
  EXPECT_EQ(load.Caption(), "&Load");
}

TEST_F(FormTest, PanelBackgroundClickAndLabelsAndPictures) {
  Form main("FMain");
  Image& picture = main.AddImage("Image1", {0, 0, 780, 546});
  Label& title = main.AddLabel("a_aHideLabel", {100, 10, 300, 30}, "Tolvarin Database Editor");
  title.SetFont({"Courier New", 27, true, true});
  title.SetTextColour({255, 0, 0});
  title.SetAlignment(TextAlignment::Centre);
  Panel& pilots = main.AddPanel("PilotPanel", {0, 50, 300, 200});
  pilots.onClick = [this](Control& sender) { events.push_back("click " + sender.Name()); };
  main.Show();
  EXPECT_EQ(title.Caption(), "Tolvarin Database Editor");
  // Markup and ampersands in a caption must come back exactly as given.
  title.SetCaption("<b>&Name</b>");
  EXPECT_EQ(title.Caption(), "<b>&Name</b>");
  EXPECT_FALSE(picture.HasPicture());
  EXPECT_FALSE(picture.LoadPicture("/no/such/picture.bmp"));
  // Two by one pixels need two colour values.
  picture.SetPicture(2, 1, {0xFF0000, 0x00FF00});
  picture.SetStretch(true);
  EXPECT_TRUE(picture.HasPicture());
  TempFolder folder;
  // The smallest BMP: one red pixel.
  const std::string bmp = EncodeBitmapFile(1, 1, [](int32_t, int32_t) { return 0x0000FFu; });
  Image& logo = main.AddImage("Image2", {0, 0, 10, 10});
  EXPECT_TRUE(logo.LoadPicture(folder.WriteFile("art/title.bmp", bmp)));
  EXPECT_TRUE(logo.HasPicture());
  driver.Click(pilots);
  EXPECT_EQ(events, (std::vector<std::string>{"click PilotPanel"}));
}

}  // namespace
}  // namespace forms

namespace forms {
namespace {

TEST(PathTextTest, PathsBecomeSingleByteText) {
  FormsDriver driver;
  EXPECT_EQ(PathText("/data/scen"), "/data/scen");
  // The two UTF-8 bytes C3 A9 become the single byte E9. The three bytes of the next path have no
  // single-byte form here and become one question mark, not three.
  EXPECT_EQ(PathText("/data/Caf\xC3\xA9"), "/data/Caf\xE9");
  EXPECT_EQ(PathText("/data/\xE2\x82\xAC"), "/data/?");
}

}  // namespace
}  // namespace forms

namespace forms {
namespace {

TEST(RunFormsTest, ClosingTheMainFormEndsTheRunWhateverElseIsOpen) {
  FormsDriver driver;
  Form main("FMain");
  Form dialog("FAbout");
  int closeQueries = 0;
  // Refuses the first question, as 1 > 1 is false, and allows the second, as 2 > 1 is true.
  main.onCloseQuery = [&](Form&) { return ++closeQueries > 1; };
  // RunForms shows the main form, and this handler closes it from inside that event, so the run
  // ends without any user. It must be set before RunForms is called.
  main.onShow = [&](Form& sender) {
    dialog.Show();
    EXPECT_FALSE(sender.Close());
    EXPECT_TRUE(sender.Close());
  };
  EXPECT_EQ(RunForms(main), 0);
  EXPECT_FALSE(main.Visible());
  EXPECT_TRUE(dialog.Visible());
  // Once the run is over there is no main form any more, even though the dialog is still open.
  EXPECT_EQ(MainForm(), nullptr);
}

}  // namespace
}  // namespace forms
