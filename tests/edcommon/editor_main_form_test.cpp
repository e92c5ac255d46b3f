/*
 * Drives a small editor built on the shared main form and checks the calls, messages and menu
 * states that follow. The slot functions and overridden hooks append a line to gCalls, so a test
 * can compare what was called and in which order, and gReadResult and gWriteResult let it make a
 * read or write fail. The fixture resets these before each test. The slot number and the flags for
 * changed data and manual entry are globals of the editor code, shared by the editors a test
 * makes.
 */
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "edcommon/editor_main_form.h"
#include "edcommon/editor_program.h"
#include "edcommon/editor_slot.h"
#include "forms/testing/forms_driver.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using forms::Form;

// What the editor's hooks and file set were asked to do, in order.
std::vector<std::string> gCalls;
bool gReadResult = true;
bool gWriteResult = true;

std::string SlotText(const char* what, const fs::path& folder, int slot, const Form* owner) {
  return std::string(what) + " " + folder.string() + " " + std::to_string(slot) + (owner != nullptr ? " owned" : "");
}
void ClearImages() { gCalls.push_back("clear"); }
bool ReadSlot(const fs::path& folder, int slot, const Form* owner) {
  gCalls.push_back(SlotText("read", folder, slot, owner));
  return gReadResult;
}
// A comment is added in quotes only when one is passed, so an empty comment (\"\" at the end) can
// be told from no comment at all.
bool WriteSlot(const fs::path& folder, int slot, std::optional<std::string_view> comment, const Form* owner) {
  gCalls.push_back(SlotText("write", folder, slot, owner) + (comment ? " \"" + std::string(*comment) + "\"" : ""));
  return gWriteResult;
}

// The smallest editor on the shared main form: the start screen, the File menu and
// the left list, each hook noting its call.
class TinyEditor : public EditorMainForm {
 public:
  explicit TinyEditor(LoadMenuOrder order)
      : EditorMainForm({.texts = DatabaseEditorDialogTexts(),
                        .startTitle = "Tiny Editor",
                        .startTitleHeight = 24,
                        .startTitleFontSize = 16,
                        .loadMenuOrder = order,
                        .clearImages = ClearImages,
                        .readSlot = ReadSlot,
                        .writeSlot = WriteSlot}) {
    // These calls belong in this constructor's body: virtual calls made by the base class now
    // reach the overrides below, which is how "reset" gets into gCalls. From the EditorMainForm
    // constructor they could not. The picture needs one pixel for each point of the client area.
    BuildStartScreen(std::vector<std::uint32_t>(EDITOR_CLIENT_WIDTH * EDITOR_CLIENT_HEIGHT, 0x203040u));
    BuildFileMenu();
    BuildListPanel({4, 34, 210, 478});
    FinishMainForm();
  }
  void ListBoxClick() override { gCalls.push_back("list click"); }
  void ListBoxTextChange() override { gCalls.push_back("go-to " + Get<forms::Edit>("ListBoxText").Text()); }

 private:
  void ResetEditorState() override { gCalls.push_back("reset"); }
  void ShowLoadedSlot() override { gCalls.push_back("shown"); }
  void HideStartScreen() override { gCalls.push_back("start hidden"); }
};

class EditorMainFormTest : public ::testing::Test {
 protected:
  EditorMainFormTest() {
    gCalls.clear();
    gReadResult = true;
    gWriteResult = true;
    fs::create_directories(temp.Path() / "scen");
    // canonical fails for a path that does not exist, so the folder is made first. The resolved
    // form is what the tests compare with captions and noted calls.
    scen = fs::canonical(temp.Path() / "scen");
  }
  // Opens the Load dialog from the File menu and loads the slot of the folder.
  void LoadThroughMenu(TinyEditor& editor, int slot) {
    driver.ClickMenu(editor.MainWindow(), "mLoad");
    Form& dialog = editor.Load().DialogForm();
    driver.Get<forms::FolderList>(dialog, "DirectoryBox")->SetDirectory(scen);
    driver.ClickLine(*driver.Get<forms::ListBox>(dialog, "ListBox1"), slot);
    driver.Click(*driver.Get<forms::Button>(dialog, "bChangeDirectory"));
  }
  // Whether the start title still showed when the Load dialog became active.
  bool TitleShownAtLoadDialog(TinyEditor& editor) {
    Form& dialog = editor.Load().DialogForm();
    auto fill = dialog.onActivate;
    bool shown = false;
    dialog.onActivate = [&](Form& sender) {
      shown = driver.Get<forms::Label>(editor.MainWindow(), "a_aHideLabel")->Visible();
      fill(sender);
    };
    driver.ClickMenu(editor.MainWindow(), "mLoad");
    dialog.onActivate = fill;
    return shown;
  }

  forms::FormsDriver driver;
  TempFolder temp;
  fs::path scen;
};

TEST_F(EditorMainFormTest, StartsOnTheCurrentFolderWithTheEditorReset) {
  // Both flags start as true so that the checks below prove the constructor clears them.
  gDataChanged = true;
  gManualEntry = true;
  TinyEditor editor(LoadMenuOrder::DIALOG_FIRST);
  Form& main = editor.MainWindow();
  EXPECT_EQ(gCalls, (std::vector<std::string>{"reset", "clear"}));
  EXPECT_EQ(main.Caption(), "VornDataEdit - " + fs::current_path().string() + "/");
  EXPECT_EQ(gDataDirectory, fs::current_path());
  EXPECT_FALSE(gDataChanged);
  EXPECT_FALSE(gManualEntry);
  EXPECT_EQ(main.ClientWidth(), EDITOR_CLIENT_WIDTH);
  EXPECT_EQ(main.ClientHeight(), EDITOR_CLIENT_HEIGHT);
  EXPECT_EQ(driver.Get<forms::Label>(main, "a_aHideLabel")->Caption(), "Tiny Editor");
  EXPECT_FALSE(driver.Get<forms::Panel>(main, "ListPanel")->Visible());
  EXPECT_TRUE(main.FindMenuItem("mLoad")->Enabled());
  EXPECT_FALSE(main.FindMenuItem("mSave")->Enabled());
  EXPECT_FALSE(main.FindMenuItem("SaveAs1")->Enabled());
}

TEST_F(EditorMainFormTest, TheLoadMenuShowsItsDialogFirstOrLastAsTheEditorSays) {
  TinyEditor first(LoadMenuOrder::DIALOG_FIRST);
  first.MainWindow().Show();
  EXPECT_TRUE(TitleShownAtLoadDialog(first));
  // Both orders end with the title hidden; they differ only in whether it is still there while the
  // dialog activates.
  EXPECT_FALSE(driver.Get<forms::Label>(first.MainWindow(), "a_aHideLabel")->Visible());

  TinyEditor last(LoadMenuOrder::DIALOG_LAST);
  last.MainWindow().Show();
  EXPECT_FALSE(TitleShownAtLoadDialog(last));
  EXPECT_EQ(last.MainWindow().Caption(), "VornDataEdit - " + gDataDirectory.string() + "/");
}

TEST_F(EditorMainFormTest, ALoadReadsShowsAndOpensTheSlot) {
  TinyEditor editor(LoadMenuOrder::DIALOG_LAST);
  Form& main = editor.MainWindow();
  main.Show();
  gCalls.clear();
  LoadThroughMenu(editor, 40);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"read " + scen.string() + " 40 owned", "shown", "start hidden"}));
  // The caption pads the slot to three digits, while the noted call has the plain number. The
  // fixture puts no comment file into the folder, and the caption ends in "none".
  EXPECT_EQ(main.Caption(), "VornDataEdit - " + scen.string() + "/Scenario 040 - none");
  EXPECT_FALSE(driver.Get<forms::Image>(main, "Image1")->Visible());
  EXPECT_TRUE(main.FindMenuItem("mSave")->Enabled());
  EXPECT_TRUE(main.FindMenuItem("SaveAs1")->Enabled());

  // A failed read shows nothing and leaves the menus as they were.
  TinyEditor other(LoadMenuOrder::DIALOG_LAST);
  other.MainWindow().Show();
  // Making the second editor noted its own reset and clear, which would otherwise stand before the
  // read.
  gCalls.clear();
  gReadResult = false;
  LoadThroughMenu(other, 41);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"read " + scen.string() + " 41 owned"}));
  EXPECT_TRUE(driver.Get<forms::Image>(other.MainWindow(), "Image1")->Visible());
  EXPECT_FALSE(other.MainWindow().FindMenuItem("mSave")->Enabled());
  // The slot number is shared by both editors, so 40 from the first load shows that the failed
  // load of 41 did not replace it.
  EXPECT_EQ(gSlotNumber, 40);
}

TEST_F(EditorMainFormTest, SaveWritesOutsideTheReleasedSlotsAndClearsTheFlagOnlyWhenWritten) {
  TinyEditor editor(LoadMenuOrder::DIALOG_FIRST);
  Form& main = editor.MainWindow();
  main.Show();
  LoadThroughMenu(editor, 25);
  gCalls.clear();
  editor.ChangeMade();
  // Slot 25 is refused before anything is written: a message box appears, gCalls stays empty and
  // the change flag stays set. Slot 40 below is accepted.
  driver.ClickMenu(main, "mSave");
  ASSERT_EQ(driver.Messages().size(), 1u);
  EXPECT_EQ(driver.Messages()[0].caption, "File Error [109]");
  EXPECT_EQ(driver.Messages()[0].owner, &editor.Load().DialogForm());
  EXPECT_TRUE(gCalls.empty());
  EXPECT_TRUE(gDataChanged);

  LoadThroughMenu(editor, 40);
  gCalls.clear();
  editor.DroppedDown();
  // A failed write must keep the change flag, or the exit question would be skipped although the
  // data is not on disk.
  gWriteResult = false;
  driver.ClickMenu(main, "mSave");
  EXPECT_EQ(gCalls, (std::vector<std::string>{"write " + scen.string() + " 40 owned"}));
  EXPECT_TRUE(gDataChanged);
  gWriteResult = true;
  driver.ClickMenu(main, "mSave");
  EXPECT_FALSE(gDataChanged);
}

TEST_F(EditorMainFormTest, TheGoToBoxHoldsManualEntryAndEnterReturnsToTheList) {
  TinyEditor editor(LoadMenuOrder::DIALOG_FIRST);
  Form& main = editor.MainWindow();
  main.Show();
  LoadThroughMenu(editor, 40);
  // ShowLoadedSlot only notes its call in TinyEditor, so the test makes the panel visible itself.
  driver.Get<forms::Panel>(main, "ListPanel")->SetVisible(true);
  forms::Edit& goTo = *driver.Get<forms::Edit>(main, "ListBoxText");
  forms::ListBox& list = *driver.Get<forms::ListBox>(main, "ListBox");
  list.SetItems({"one", "two"});
  gCalls.clear();
  driver.ReplaceText(goTo, "2");
  EXPECT_TRUE(gManualEntry);
  EXPECT_EQ(gCalls.back(), "go-to 2");
  // Enter moves the focus to the list and ends manual entry, which typing had switched on.
  driver.PressKey(goTo, '\r');
  EXPECT_TRUE(list.Focused());
  EXPECT_FALSE(gManualEntry);
  driver.ClickLine(list, 1);
  EXPECT_EQ(gCalls.back(), "list click");
}

TEST_F(EditorMainFormTest, ExitAsksOnlyAfterChanges) {
  TinyEditor editor(LoadMenuOrder::DIALOG_FIRST);
  Form& main = editor.MainWindow();
  main.Show();
  editor.ChangeMade();
  // The answer is queued before the click because the box is answered while the click runs. Yes
  // keeps the form open here. With the flag cleared, the second exit closes it and the message
  // count stays at 1.
  driver.QueueAnswer(forms::MessageAnswer::Yes);
  driver.ClickMenu(main, "mExit");
  ASSERT_EQ(driver.Messages().size(), 1u);
  EXPECT_EQ(driver.Messages()[0].caption, "WARNING!");
  EXPECT_TRUE(main.Visible());
  gDataChanged = false;
  driver.ClickMenu(main, "mExit");
  EXPECT_EQ(driver.Messages().size(), 1u);
  EXPECT_FALSE(main.Visible());
}

// An editor whose start fails half way, after its main form was made.
class EditorFailingAtStart : public TinyEditor {
 public:
  // The throw comes after the TinyEditor part is complete, so its destructor runs and the finished
  // main form is torn down during the unwinding.
  EditorFailingAtStart() : TinyEditor(LoadMenuOrder::DIALOG_FIRST) { throw std::runtime_error("No room for the images"); }
};

TEST_F(EditorMainFormTest, AStartThatFailsShowsItsReasonInAnErrorBoxAndRunsNoEditor) {
  // StartEditor lets no exception out: it returns nullptr, and the exception's own text becomes
  // the text of the box.
  EXPECT_EQ(StartEditor<EditorFailingAtStart>(), nullptr);
  ASSERT_EQ(driver.Messages().size(), 1u);
  const forms::FormMessage& box = driver.Messages()[0];
  EXPECT_EQ(box.caption, "TLV Edit");
  EXPECT_EQ(box.text, "No room for the images");
  EXPECT_EQ(box.icon, forms::MessageIcon::Error);
  EXPECT_EQ(box.buttons, forms::MessageButtons::Ok);
}

}  // namespace
