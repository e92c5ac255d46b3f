/*
 * Drives the load, save-as and about dialogs through a forms driver and checks their effect on the
 * global folder and slot number, the main caption and the comment files. The dialogs do their
 * loading and saving through callbacks. The fixture's callbacks log the globals as they stand at
 * that moment and answer a result the test has set. Comparing the log with the globals afterwards
 * shows both halves of the rule: folder and slot are switched before the callback runs and put
 * back if it fails.
 */
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "dbfiles/scenario_slot.h"
#include "edcommon/editor_slot.h"
#include "edcommon/slot_dialogs.h"
#include "forms/testing/forms_driver.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using forms::FolderList;
using forms::Form;
using forms::ListBox;
using forms::MessageIcon;

class SlotDialogsTest : public ::testing::Test {
 protected:
  SlotDialogsTest() {
    // The starting data set, "/previous" slot 30, differs from what the tests choose, so a value
    // put back can be told from one newly set.
    gDataDirectory = "/previous";
    gSlotNumber = 30;
    main.SetCaption("VornDataEdit - /previous/");
    main.Show();
    temp.WriteFile("scen/scn040.cmt", "Pacific 1942");
    fs::create_directories(temp.Path() / "scen" / "other");
    temp.WriteFile("scen/other/scn040.cmt", "Other folder");
    // The folder must exist by now, since canonical fails on a missing path. The resolved form is
    // needed because the tests compare it with folders the dialogs answer, and a symbolic link in
    // the temporary path would make equal folders look different.
    scen = fs::canonical(temp.Path() / "scen");
    actions.loadAll = [this] {
      calls.push_back("load " + gDataDirectory.string() + " " + std::to_string(gSlotNumber));
      return loadResult;
    };
    // As an editor's save does, the comment goes with the data files or nothing does.
    actions.saveAll = [this](std::optional<std::string_view> comment) {
      calls.push_back("save " + gDataDirectory.string() + " " + std::to_string(gSlotNumber));
      // saveResult is tested first, so a save set to fail writes no comment. With no comment
      // passed, the answer is saveResult alone.
      return saveResult && (!comment || WriteSlotComment(gDataDirectory, gSlotNumber, *comment));
    };
    actions.showSlotOpened = [this] { calls.push_back("opened"); };
  }
  // Opens the dialog on the slot folder, as the user does before choosing a slot.
  template <class Dialog>
  void OpenOnSlotFolder(Dialog& dialog) {
    dialog.Show();
    driver.Get<FolderList>(dialog.DialogForm(), "DirectoryBox")->SetDirectory(scen);
  }
  ListBox& SlotList(Form& dialog) { return *driver.Get<ListBox>(dialog, "ListBox1"); }
  forms::Edit& CommentBox(Form& dialog) { return *driver.Get<forms::Edit>(dialog, "Edit1"); }

  // Members are destroyed in reverse order, so the driver and the temporary folder, declared
  // first, outlive the main form and the callbacks.
  forms::FormsDriver driver;
  TempFolder temp;
  fs::path scen;
  Form main{"FMain"};
  SlotDialogActions actions;
  bool loadResult = true;
  bool saveResult = true;
  std::vector<std::string> calls;
};

TEST_F(SlotDialogsTest, LoadListsTheFolderSlotsAndOpensTheChosenOne) {
  LoadDialog load(main, DatabaseEditorDialogTexts(), actions);
  Form& dialog = load.DialogForm();
  EXPECT_EQ(dialog.Caption(), "Load Database");
  OpenOnSlotFolder(load);
  ListBox& slots = SlotList(dialog);
  ASSERT_EQ(slots.Count(), 201);
  EXPECT_EQ(slots.ItemIndex(), 0);
  EXPECT_EQ(slots.ItemText(1), "001 - none");
  EXPECT_EQ(slots.ItemText(40), "040 - Pacific 1942");

  driver.ClickLine(slots, 40);
  // This button starts the load of the selected slot; the folder was already set through the
  // folder list.
  driver.Click(*driver.Get<forms::Button>(dialog, "bChangeDirectory"));
  EXPECT_EQ(calls, (std::vector<std::string>{"load " + scen.string() + " 40", "opened"}));
  EXPECT_EQ(gDataDirectory, scen);
  EXPECT_EQ(gSlotNumber, 40);
  EXPECT_EQ(main.Caption(), "VornDataEdit - " + scen.string() + "/Scenario 040 - Pacific 1942");
  EXPECT_FALSE(dialog.Visible());
}

// The two refusals end differently. Slot zero is turned away with a message before the callback
// runs, and the dialog stays open. A load that fails in the callback closes the dialog, restores
// the globals and does not report an opened slot.
TEST_F(SlotDialogsTest, LoadRefusesSlotZeroAndAFailedLoadKeepsTheDataSet) {
  LoadDialog load(main, ScenarioEditorDialogTexts(), actions);
  Form& dialog = load.DialogForm();
  EXPECT_EQ(dialog.Caption(), "Load Campaign");
  OpenOnSlotFolder(load);
  driver.Click(*driver.Get<forms::Button>(dialog, "bChangeDirectory"));
  ASSERT_EQ(driver.Messages().size(), 1u);
  EXPECT_EQ(driver.Messages()[0].caption, "Load Error [99]");
  EXPECT_EQ(driver.Messages()[0].text, "This slot not available!");
  EXPECT_EQ(driver.Messages()[0].icon, MessageIcon::Error);
  EXPECT_EQ(driver.Messages()[0].owner, &dialog);
  EXPECT_TRUE(dialog.Visible());
  EXPECT_TRUE(calls.empty());

  loadResult = false;
  driver.ClickLine(SlotList(dialog), 40);
  driver.Click(*driver.Get<forms::Button>(dialog, "bChangeDirectory"));
  EXPECT_EQ(calls, (std::vector<std::string>{"load " + scen.string() + " 40"}));
  // The callback saw slot 40, yet 30 stands here again: the dialog restored both globals after the
  // failure.
  EXPECT_EQ(gDataDirectory, fs::path("/previous"));
  EXPECT_EQ(gSlotNumber, 30);
  EXPECT_EQ(main.Caption(), "VornDataEdit - /previous/");
  EXPECT_FALSE(dialog.Visible());
}

TEST_F(SlotDialogsTest, EveryActivationAndFolderChangeReadsTheCommentsAgain) {
  LoadDialog load(main, DatabaseEditorDialogTexts(), actions);
  Form& dialog = load.DialogForm();
  OpenOnSlotFolder(load);
  ListBox& slots = SlotList(dialog);
  driver.ClickLine(slots, 40);
  FolderList& folders = *driver.Get<FolderList>(dialog, "DirectoryBox");
  // The open folder's line is the selected one and its subfolder is listed right below it; the
  // assertion that follows stops the test if that does not hold.
  int other = folders.ItemIndex() + 1;
  ASSERT_EQ(folders.LinePath(other), scen / "other");
  driver.DoubleClickLine(folders, other);
  EXPECT_EQ(slots.ItemText(40), "040 - Other folder");
  EXPECT_EQ(slots.ItemIndex(), 0);

  driver.Click(*driver.Get<forms::Button>(dialog, "Button1"));
  EXPECT_FALSE(dialog.Visible());
  // Written while the dialog is hidden, so the text can reach the list only if showing the dialog
  // reads the folder again.
  temp.WriteFile("scen/other/scn041.cmt", "New since");
  load.Show();
  EXPECT_EQ(slots.ItemText(41), "041 - New since");
  EXPECT_TRUE(calls.empty());
}

// Follows one comment through the dialog: clicking a line puts the stored comment in the box, and
// saving hands the box's text to the save callback. The new text must then turn up in the file,
// the main caption and the list when the dialog opens again.
TEST_F(SlotDialogsTest, SaveAsTakesTheClickedSlotsCommentAndWritesTheTypedOne) {
  SaveAsDialog saveAs(main, DatabaseEditorDialogTexts(), actions);
  Form& dialog = saveAs.DialogForm();
  EXPECT_EQ(dialog.Caption(), "Save File As");
  // Must be written before the dialog is opened on the folder, because that is when the comments
  // are read. The box then shows slot zero's comment without a click.
  temp.WriteFile("scen/scn000.cmt", "Slot zero");
  OpenOnSlotFolder(saveAs);
  forms::Edit& comment = CommentBox(dialog);
  EXPECT_EQ(comment.Text(), "Slot zero");
  ListBox& slots = SlotList(dialog);
  driver.ClickLine(slots, 40);
  EXPECT_EQ(comment.Text(), "Pacific 1942");
  driver.ReplaceText(comment, "Coral Sea, May 1942");
  driver.Click(*driver.Get<forms::Button>(dialog, "bSaveAsNow"));

  EXPECT_EQ(calls, (std::vector<std::string>{"save " + scen.string() + " 40", "opened"}));
  EXPECT_EQ(temp.ReadFile("scen/scn040.cmt"), "Coral Sea, May 1942");
  EXPECT_EQ(gDataDirectory, scen);
  EXPECT_EQ(gSlotNumber, 40);
  EXPECT_EQ(main.Caption(), "VornDataEdit - " + scen.string() + "/Scenario 040 - Coral Sea, May 1942");
  EXPECT_FALSE(dialog.Visible());
  EXPECT_TRUE(driver.Messages().empty());

  // Opened again: the list shows the new comment; an empty comment is written empty.
  saveAs.Show();
  EXPECT_EQ(slots.ItemText(40), "040 - Coral Sea, May 1942");
  driver.ClickLine(slots, 41);
  driver.ReplaceText(comment, "");
  driver.Click(*driver.Get<forms::Button>(dialog, "bSaveAsNow"));
  EXPECT_EQ(temp.ReadFile("scen/scn041.cmt"), "");
  saveAs.Show();
  // The line would read "041 - none" if no file had been written for the empty comment.
  EXPECT_EQ(slots.ItemText(41), "041 - ");
}

TEST_F(SlotDialogsTest, SaveAsRefusesSlotZeroAndTheReleasedSlots) {
  SaveAsDialog saveAs(main, DatabaseEditorDialogTexts(), actions);
  Form& dialog = saveAs.DialogForm();
  OpenOnSlotFolder(saveAs);
  struct Case {
    int line;
    const char* caption;
    const char* text;
  };
  const Case cases[] = {{0, "Save Error [99]", "Cannot save in slot Zero!"},
                        {1, "Save Error [109]", "Cannot save in official Brennick game slot! (0-25)"},
                        {25, "Save Error [109]", "Cannot save in official Brennick game slot! (0-25)"}};
  for (const Case& c : cases) {
    // The driver collects messages, so they are cleared each round for the count of one to hold.
    driver.ClearMessages();
    driver.ClickLine(SlotList(dialog), c.line);
    driver.Click(*driver.Get<forms::Button>(dialog, "bSaveAsNow"));
    ASSERT_EQ(driver.Messages().size(), 1u) << c.line;
    EXPECT_EQ(driver.Messages()[0].caption, c.caption);
    EXPECT_EQ(driver.Messages()[0].text, c.text);
    EXPECT_EQ(driver.Messages()[0].owner, &dialog);
    EXPECT_TRUE(dialog.Visible());
  }
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(gDataDirectory, fs::path("/previous"));
  EXPECT_EQ(gSlotNumber, 30);
  EXPECT_FALSE(fs::exists(scen / "scn001.cmt"));
}

// Unlike a failed load, a failed save leaves the dialog open, so the user can pick another slot.
// The globals are still put back, and no comment file appears for slot 50.
TEST_F(SlotDialogsTest, FailedSaveKeepsTheDataSetAndWritesNoComment) {
  SaveAsDialog saveAs(main, ScenarioEditorDialogTexts(), actions);
  Form& dialog = saveAs.DialogForm();
  OpenOnSlotFolder(saveAs);
  saveResult = false;
  driver.ClickLine(SlotList(dialog), 50);
  driver.Click(*driver.Get<forms::Button>(dialog, "bSaveAsNow"));
  EXPECT_EQ(calls, (std::vector<std::string>{"save " + scen.string() + " 50"}));
  EXPECT_EQ(gDataDirectory, fs::path("/previous"));
  EXPECT_EQ(gSlotNumber, 30);
  EXPECT_FALSE(fs::exists(scen / "scn050.cmt"));
  EXPECT_TRUE(dialog.Visible());
}

TEST_F(SlotDialogsTest, EnterInTheCommentBoxCancels) {
  SaveAsDialog saveAs(main, DatabaseEditorDialogTexts(), actions);
  Form& dialog = saveAs.DialogForm();
  OpenOnSlotFolder(saveAs);
  driver.ClickLine(SlotList(dialog), 40);
  driver.TypeText(CommentBox(dialog), "!");
  // Return in the box closes the dialog without saving, so the added "!" is lost and the file
  // keeps its old text.
  driver.PressKey(CommentBox(dialog), '\r');
  EXPECT_FALSE(dialog.Visible());
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(temp.ReadFile("scen/scn040.cmt"), "Pacific 1942");
}

TEST_F(SlotDialogsTest, AboutBoxShowsTheEditorsTitleAndCloses) {
  AboutBox about(ScenarioEditorDialogTexts());
  Form& box = about.DialogForm();
  EXPECT_EQ(box.Caption(), "About VornScenEdit");
  about.ShowAboutForm();
  EXPECT_TRUE(box.Visible());
  EXPECT_EQ(driver.Get<forms::Label>(box, "Label3")->Caption(), "VornScenEdit vs. 1.0");
  EXPECT_EQ(driver.Get<forms::Label>(box, "Label1")->Caption(), "Caveat Emptor");
  driver.Click(*driver.Get<forms::Button>(box, "bAboutClose"));
  EXPECT_FALSE(box.Visible());
  // The temporary box lives until the comparison is done; it shows that the title comes from the
  // texts passed in.
  EXPECT_EQ(AboutBox(DatabaseEditorDialogTexts()).DialogForm().Caption(), "About VornDataEdit");
}

}  // namespace
