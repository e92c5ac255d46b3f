/*
 * Drives the editor's main window through its menus, buttons and dialogs, and checks the result on
 * screen, in the global buffers and in the slot files on disk. An edit goes from a box into its
 * buffer and sets gDataChanged; mSave then carries the buffers to the files and clears the flag,
 * and the flag decides whether closing the window asks first. A slot has to be loaded before a
 * record can be shown or edited. Messages pile up in driver.Messages() during a test, so checks
 * count them or take the last one, and an answer has to be queued before the action that raises
 * its question.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dbedit/editor_state.h"
#include "edcommon/editor_slot.h"
#include "edcommon/typed_number.h"
#include "dbfiles/whole_file.h"
#include "tests/dbedit/editor_fixture.h"

namespace {

namespace fs = std::filesystem;
using D = DeviceColumn;
using forms::MessageAnswer;

using MainFormTest = EditorTest;

TEST_F(MainFormTest, StartsOnTheStartScreenWithOnlyTheMenusToUse) {
  // With no slot open the caption ends at the folder and its slash; a load adds the scenario's
  // number and comment after that slash.
  EXPECT_EQ(Main().Caption(), "VornDataEdit - " + fs::current_path().string() + "/");
  EXPECT_EQ(gDataDirectory, fs::current_path());
  EXPECT_TRUE(driver.Get<forms::Image>(Main(), "Image1")->Visible());
  EXPECT_EQ(driver.Get<forms::Label>(Main(), "Label102")->Caption(), "Tolvarin");
  EXPECT_EQ(driver.Get<forms::Label>(Main(), "Label98")->Caption(), "Drossane");
  for (const char* hidden : {"bDevice", "bLeaders", "bCopy", "bInsert", "bFindItem"}) {
    EXPECT_FALSE(ButtonOf(hidden).Visible()) << hidden;
  }
  EXPECT_FALSE(driver.Get<forms::Panel>(Main(), "ListPanel")->Visible());
  EXPECT_FALSE(Main().FindMenuItem("mSave")->Enabled());
  EXPECT_FALSE(Main().FindMenuItem("SaveAs1")->Enabled());
  EXPECT_TRUE(Main().FindMenuItem("mLoad")->Enabled());
  EXPECT_FALSE(Main().FindMenuItem("mEdit")->Enabled());
}

// Goes through the load dialog control by control instead of using LoadSlot, so that choosing the
// folder is covered as well.
TEST_F(MainFormTest, LoadThroughTheDialogOpensTheDevicePage) {
  Main().Show();
  driver.ClickMenu(Main(), "mLoad");
  EXPECT_FALSE(driver.Get<forms::Label>(Main(), "a_aHideLabel")->Visible());
  forms::Form& dialog = editor.Load().DialogForm();
  // One click on the scenario folder, from the folder above it, chooses it.
  forms::FolderList& folders = *driver.Get<forms::FolderList>(dialog, "DirectoryBox");
  // Starting one level up makes the scenario folder a line of the list, which the click below
  // needs.
  folders.SetDirectory(scen.parent_path());
  int scenLine = -1;
  for (int line = 0; line < folders.Count(); ++line) {
    if (folders.LinePath(line) == scen) scenLine = line;
  }
  // The index stays -1 if the folder is not listed; stopping here keeps the click from going to a
  // line that does not exist.
  ASSERT_GE(scenLine, 0);
  driver.ClickLine(folders, scenLine);
  forms::ListBox& slots = *driver.Get<forms::ListBox>(dialog, "ListBox1");
  EXPECT_EQ(slots.ItemText(39), "039 - none");
  EXPECT_EQ(slots.ItemText(40), "040 - Coral Sea");
  driver.ClickLine(slots, 40);
  driver.Click(*driver.Get<forms::Button>(dialog, "bChangeDirectory"));

  EXPECT_TRUE(driver.Messages().empty());
  EXPECT_EQ(Main().Caption(), "VornDataEdit - " + scen.string() + "/Scenario 040 - Coral Sea");
  EXPECT_EQ(gSlotNumber, 40);
  EXPECT_FALSE(driver.Get<forms::Image>(Main(), "Image1")->Visible());
  EXPECT_FALSE(driver.Get<forms::Label>(Main(), "Label104")->Visible());
  EXPECT_TRUE(driver.Get<forms::Panel>(Main(), "DevicesPanel")->Showing());
  EXPECT_FALSE(driver.Get<forms::Panel>(Main(), "WeaponsPanel")->Visible());
  EXPECT_EQ(driver.Get<forms::Label>(Main(), "ScreenLabel")->Caption(), "Devices");
  EXPECT_EQ(gCurrentPage, DEVICE_PAGE);
  ASSERT_EQ(RecordList().Count(), 999);
  EXPECT_EQ(RecordList().ItemText(0), "001- Gun 1");
  EXPECT_EQ(RecordList().ItemText(998), "999- Gun 999");
  EXPECT_EQ(RecordList().ItemIndex(), 0);
  forms::ComboBox& upgrades = PickListOf("d_Upgrade");
  // The upgrade list has one line more than the record list: "000 - None" comes first, so here the
  // line index equals the device number and can be matched with the stored value directly.
  ASSERT_EQ(upgrades.Count(), 1000);
  EXPECT_EQ(upgrades.ItemText(0), "000 - None");
  EXPECT_EQ(upgrades.ItemText(12), "012- Gun 12");
  EXPECT_EQ(PickListOf("d_Type").Count(), 27);
  EXPECT_EQ(EditOf("tDeviceName").Text(), "Gun 1");
  EXPECT_EQ(GoToBox().Text(), "001");
  EXPECT_TRUE(RecordList().Focused());
  EXPECT_TRUE(Main().FindMenuItem("mSave")->Enabled());
  EXPECT_TRUE(Main().FindMenuItem("SaveAs1")->Enabled());
  for (const char* shown : {"bDevice", "bLocations", "bCopy", "bPaste", "bMove", "bInsert", "bRemove", "bFindItem"}) {
    EXPECT_TRUE(ButtonOf(shown).Visible()) << shown;
  }
  EXPECT_FALSE(ButtonOf("bFormation").Visible());
  // Filling the boxes of the first record during a load must not count as a change, or closing an
  // untouched slot would ask about saving.
  EXPECT_FALSE(gDataChanged);

  // A device that shows its upgrade.
  ShowRecord(21);
  EXPECT_EQ(upgrades.ItemIndex(), 12);
  EXPECT_EQ(upgrades.Text(), "012- Gun 12");
}

TEST_F(MainFormTest, TypingAndSaveWritesEveryFileAsTheImageHoldsIt) {
  LoadSlot(40);
  ShowRecord(7);
  // The same number goes into a signed and an unsigned 16-bit column. In d_Armor 40000 wraps to
  // 40000 - 65536 = -25536, while d_Ceiling holds 40000 as it is.
  driver.ReplaceText(EditOf("d_Armor"), "40000");
  driver.ReplaceText(EditOf("d_Ceiling"), "40000");
  // Leading blanks are skipped and reading stops at the first character that is not a digit, so
  // this gives -123.
  driver.ReplaceText(EditOf("d_Pool"), "  -123abc");
  driver.PickItem(PickListOf("d_Type"), 18);
  EXPECT_TRUE(gDataChanged);
  EXPECT_EQ(gDeviceBuffer.GetSigned(D::d_Armor, 7), -25536);
  EXPECT_EQ(gDeviceBuffer.GetUnsigned(D::d_Ceiling, 7), 40000u);
  EXPECT_EQ(gDeviceBuffer.GetSigned(D::d_Pool, 7), -123);
  EXPECT_EQ(gDeviceBuffer.GetSigned(D::d_Type, 7), 18);
  // Leaving the record and coming back refills the boxes from the buffer, so the next checks see
  // the stored values and not the text left from typing.
  ShowRecord(8);
  ShowRecord(7);
  EXPECT_EQ(EditOf("d_Armor").Text(), "-25536");
  EXPECT_EQ(EditOf("d_Ceiling").Text(), "40000");
  EXPECT_EQ(PickListOf("d_Type").Text(), "18 - Naval Gun");

  driver.ClickMenu(Main(), "mSave");
  EXPECT_TRUE(driver.Messages().empty());
  EXPECT_FALSE(gDataChanged);
  for (DataFile file : DATABASE_FILE_ORDER) {
    SCOPED_TRACE(SlotFileName(file, 40));
    const std::vector<uint8_t> bytes = FileBytes(file, 40);
    const std::span<const uint8_t> image = gDatabaseImages.BytesOf(file);
    ASSERT_EQ(bytes.size(), image.size());
    // The marker byte is 0 in the finished file, and the comparison below requires the same byte
    // in the image in memory.
    EXPECT_EQ(bytes[InfoOf(file).markerOffset], 0);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), image.begin(), image.end()));
  }
  // Saved: Exit closes without a question.
  driver.ClickMenu(Main(), "mExit");
  EXPECT_TRUE(driver.Messages().empty());
  EXPECT_FALSE(Main().Visible());
}

// Slot 12 lies in the refused range 0 to 25. Loading and editing it are allowed; the refusal comes
// at the save, and the edit stays in memory with the changed flag set.
TEST_F(MainFormTest, SaveIntoAReleasedSlotIsRefusedAndWritesNothing) {
  writer.Write(12, "Released");
  LoadSlot(12);
  ASSERT_EQ(gSlotNumber, 12);
  const std::vector<uint8_t> before = FileBytes(DataFile::DEVICE, 12);
  // The time is compared besides the bytes, so that even a rewrite with the same content would be
  // noticed.
  const auto written = fs::last_write_time(SlotFilePath(scen, DataFile::DEVICE, 12));
  ShowRecord(3);
  driver.ReplaceText(EditOf("d_Range"), "77");
  driver.ClickMenu(Main(), "mSave");

  ASSERT_EQ(driver.Messages().size(), 1u);
  const forms::FormMessage& refusal = driver.Messages()[0];
  EXPECT_EQ(refusal.caption, "File Error [109]");
  EXPECT_EQ(refusal.text, "Cannot save in official Brennick game slot! (0-25)");
  EXPECT_EQ(refusal.icon, forms::MessageIcon::Error);
  // The message belongs to the load dialog's form, although the save was started from the main
  // window's menu.
  EXPECT_EQ(refusal.owner, &editor.Load().DialogForm());
  EXPECT_EQ(FileBytes(DataFile::DEVICE, 12), before);
  EXPECT_EQ(fs::last_write_time(SlotFilePath(scen, DataFile::DEVICE, 12)), written);
  EXPECT_TRUE(gDataChanged);
}

TEST_F(MainFormTest, AFailedSaveKeepsEveryOldFileAndTheChangedFlag) {
  LoadSlot(40);
  ShowRecord(3);
  driver.ReplaceText(EditOf("d_Range"), "77");
  std::vector<std::vector<uint8_t>> before;
  for (DataFile file : DATABASE_FILE_ORDER) before.push_back(FileBytes(file, 40));
  // The fifth file, the ship classes, cannot replace a folder in its place, after the
  // first four files would have been written.
  ASSERT_EQ(DATABASE_FILE_ORDER[4], DataFile::SHIP_CLASS);
  fs::remove(SlotFilePath(scen, DataFile::SHIP_CLASS, 40));
  // The inner folder keeps the outer one from being empty, so neither a rename over it nor a plain
  // remove can clear the way for the new file.
  fs::create_directories(SlotFilePath(scen, DataFile::SHIP_CLASS, 40) / "kept");
  driver.ClickMenu(Main(), "mSave");

  EXPECT_EQ(MessageCaptions(), std::vector<std::string>{"File Error [9]"});
  // The message says which file, why, and where.
  EXPECT_EQ(driver.Messages()[0].text, "Cannot write to ship class data file!\nFile: zqc040.dat\nIs a directory.\n"
                                       "Nothing of the slot was changed.\nFolder: " + scen.string());
  for (std::size_t i = 0; i < std::size(DATABASE_FILE_ORDER); ++i) {
    // The ship class path is a folder by now and has no bytes to compare; it is checked on its own
    // below.
    if (DATABASE_FILE_ORDER[i] == DataFile::SHIP_CLASS) continue;
    EXPECT_EQ(FileBytes(DATABASE_FILE_ORDER[i], 40), before[i]) << SlotFileName(DATABASE_FILE_ORDER[i], 40);
  }
  EXPECT_TRUE(fs::is_directory(SlotFilePath(scen, DataFile::SHIP_CLASS, 40) / "kept"));
  int entries = 0;
  for ([[maybe_unused]] const fs::directory_entry& entry : fs::directory_iterator(scen)) ++entries;
  EXPECT_EQ(entries, 10);  // the slot's nine files and its comment: no temporaries
  EXPECT_TRUE(gDataChanged);
  driver.QueueAnswer(MessageAnswer::No);
  driver.ClickMenu(Main(), "mExit");
  EXPECT_EQ(driver.Messages().back().caption, "WARNING!");
}

// Yes means "save first": the window stays open so that the user can save. It does not save by
// itself, since the second close below asks again.
TEST_F(MainFormTest, ExitAfterChangesAsksAndYesKeepsTheEditorOpen) {
  LoadSlot(40);
  Main().Show();
  ShowRecord(4);
  driver.TypeText(EditOf("d_Effect"), "1");
  driver.QueueAnswer(MessageAnswer::Yes);
  driver.ClickMenu(Main(), "mExit");
  ASSERT_EQ(driver.Messages().size(), 1u);
  const forms::FormMessage& question = driver.Messages()[0];
  EXPECT_EQ(question.caption, "WARNING!");
  EXPECT_EQ(question.text, "Data has changed since last save.  Save First?");
  EXPECT_EQ(question.buttons, forms::MessageButtons::YesNo);
  EXPECT_EQ(question.icon, forms::MessageIcon::Warning);
  EXPECT_EQ(question.owner, &Main());
  EXPECT_TRUE(Main().Visible());

  driver.QueueAnswer(MessageAnswer::No);
  // Closing the window directly raises the same question as the Exit menu; No gives up the changes
  // and lets it close.
  driver.CloseForm(Main());
  EXPECT_EQ(driver.Messages().size(), 2u);
  EXPECT_FALSE(Main().Visible());
}

// Nothing is typed here: the insert has to set the changed flag by itself.
TEST_F(MainFormTest, RecordOperationsAloneMakeExitAsk) {
  LoadSlot(40);
  Main().Show();
  ShowRecord(900);
  driver.Click(ButtonOf("bInsert"));
  driver.QueueAnswer(MessageAnswer::No);
  driver.ClickMenu(Main(), "mExit");
  EXPECT_EQ(MessageCaptions(), std::vector<std::string>{"WARNING!"});
  EXPECT_FALSE(Main().Visible());
}

TEST_F(MainFormTest, ReachingAPlacementSwitchMakesExitAskAsOpeningAListDoes) {
  LoadSlot(40);
  Main().Show();
  const struct {
    const char* page;
    const char* radio;
  } SWITCHES[] = {{"bShips", "s_Base"}, {"bShips", "s_TF"}, {"bAirGroups", "g_Base"}, {"bAirGroups", "g_Ship"}};
  for (const auto& placement : SWITCHES) {
    driver.Click(ButtonOf(placement.page));
    ShowRecord(5);
    // Cleared after the page and record are shown, so that nothing but the focus on the radio
    // button can set it again.
    gDataChanged = false;
    driver.Focus(*driver.Get<forms::RadioButton>(Main(), placement.radio));
    EXPECT_TRUE(gDataChanged) << placement.radio;
  }
}

TEST_F(MainFormTest, SaveAsWritesTheCommentAndRenamesTheWindow) {
  LoadSlot(40);
  ShowRecord(2);
  driver.ReplaceText(EditOf("d_Range"), "55");
  SaveAsSlot(40, "Coral Sea revisited");
  EXPECT_TRUE(driver.Messages().empty());
  // Read as raw bytes, so the comparison also shows that the comment is stored without a line end
  // or terminator.
  std::ifstream comment(scen / "scn040.cmt", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(comment), std::istreambuf_iterator<char>()),
            "Coral Sea revisited");
  EXPECT_EQ(Main().Caption(), "VornDataEdit - " + scen.string() + "/Scenario 040 - Coral Sea revisited");
  EXPECT_EQ(FileBytes(DataFile::DEVICE, 40),
            std::vector<uint8_t>(gDeviceBuffer.Bytes().begin(), gDeviceBuffer.Bytes().end()));
  EXPECT_EQ(gDeviceBuffer.GetSigned(D::d_Range, 2), 55);
  // Save-as leaves the changed flag alone.
  EXPECT_TRUE(gDataChanged);
}

// Slot 0 also falls in the released range 0 to 25 but gets its own message, so the zero check must
// come before the range check. Slot 25 tests the upper end of the range.
TEST_F(MainFormTest, SaveAsRefusesSlotZeroAndTheReleasedSlots) {
  LoadSlot(40);
  SaveAsSlot(0, "Nothing");
  forms::Form& dialog = editor.SaveAsForm().DialogForm();
  // The dialog stays open after the first refusal, so the second try picks another line in it
  // instead of opening it again.
  driver.ClickLine(*driver.Get<forms::ListBox>(dialog, "ListBox1"), 25);
  driver.Click(*driver.Get<forms::Button>(dialog, "bSaveAsNow"));
  ASSERT_EQ(driver.Messages().size(), 2u);
  EXPECT_EQ(driver.Messages()[0].caption, "Save Error [99]");
  EXPECT_EQ(driver.Messages()[0].text, "Cannot save in slot Zero!");
  EXPECT_EQ(driver.Messages()[1].caption, "Save Error [109]");
  EXPECT_EQ(driver.Messages()[1].text, "Cannot save in official Brennick game slot! (0-25)");
  EXPECT_TRUE(dialog.Visible());
  EXPECT_FALSE(fs::exists(scen / "zqd025.dat"));
  EXPECT_FALSE(fs::exists(scen / "scn025.cmt"));
  EXPECT_EQ(gSlotNumber, 40);
}

TEST_F(MainFormTest, AFailedLoadKeepsTheOpenSlot) {
  LoadSlot(40);
  ShowRecord(5);
  // Slot 41 gets a different name for device 5, so finding "Gun 5" afterwards proves that the
  // device data of the failed load did not replace the open slot's.
  writer.Images().devices.SetText(D::tDeviceName, 5, "Other slot");
  writer.Write(41, "Broken");
  fs::remove(SlotFilePath(scen, DataFile::LEADER, 41));
  LoadSlot(41);
  EXPECT_EQ(MessageCaptions(), std::vector<std::string>{"File Error [14]"});
  EXPECT_EQ(driver.Messages()[0].text, "Cannot open leader data file!");
  EXPECT_EQ(driver.Messages()[0].owner, &editor.Load().DialogForm());
  EXPECT_EQ(gSlotNumber, 40);
  EXPECT_EQ(gDeviceBuffer.GetText(D::tDeviceName, 5), "Gun 5");
  // After the failed load the caption shows the folder alone, while the slot number and the data
  // are still those of slot 40.
  EXPECT_EQ(Main().Caption(), "VornDataEdit - " + scen.string() + "/");
  EXPECT_EQ(EditOf("tDeviceName").Text(), "Gun 5");
}

}  // namespace

// Typing a number over the selected text of a number box gives that number, on every
// page and in the slot grid: what the box writes back while the user types must not
// move the typing.
TEST_F(MainFormTest, TypingOverASelectedNumberGivesTheTypedNumber) {
  LoadSlot(40);
  for (const char* page : {"bDevice", "bClasses", "bShips", "bAircraft", "bAirGroups", "bLocations", "bPilots",
                           "bLeaders"}) {
    driver.Click(ButtonOf(page));
    ShowRecord(2);
    std::vector<forms::Edit*> edits;
    // Panels can lie within panels, so the open ones are kept on a stack and searched until none
    // is left.
    std::vector<const forms::Container*> open = {&Main()};
    while (!open.empty()) {
      const forms::Container* container = open.back();
      open.pop_back();
      for (forms::Control* control : container->Children()) {
        // A hidden or disabled control is passed over together with its contents, so boxes on
        // pages that are not open are not typed into.
        if (!control->Showing() || !control->Enabled()) continue;
        if (auto* panel = dynamic_cast<forms::Panel*>(control)) open.push_back(panel);
        if (auto* edit = dynamic_cast<forms::Edit*>(control)) edits.push_back(edit);
      }
    }
    for (forms::Edit* edit : edits) {
      // The go-to box is left out because it chooses the record instead of holding a value of it,
      // and names take text.
      if (edit->Name() == "ListBoxText" || edit->Name().rfind("t", 0) == 0) continue;  // go-to box, names
      // As many digits as the box takes: "066" over "060", or "66" over "60".
      const bool threeDigits = edit->MaxLength() == 0 || edit->MaxLength() >= 3;
      driver.ReplaceText(*edit, threeDigits ? "060" : "60");
      driver.ReplaceText(*edit, threeDigits ? "066" : "66");
      // The value is compared and not the text, so a box may show 66 with or without a leading
      // zero.
      EXPECT_EQ(ParseTypedNumber(edit->Text()), 66) << page << " " << edit->Name() << ": " << edit->Text();
    }
  }
}

// A save killed between its renames leaves the slot half old, half new; the next load
// finishes it from its record and says so.
TEST_F(MainFormTest, ASaveKilledDuringItsRenamesIsFinishedByTheNextLoad) {
  LoadSlot(40);
  ShowRecord(3);
  driver.ReplaceText(EditOf("d_Range"), "77");
  StopFileSetReplaceForTesting(4);  // three of the files renamed, then killed
  driver.ClickMenu(Main(), "mSave");
  // Lifts the stop before the next load, which has to complete the remaining renames.
  StopFileSetReplaceForTesting(-1);
  // Counted here so that anything the broken-off save reported is not taken for a message of the
  // load.
  const std::size_t before = driver.Messages().size();

  LoadSlot(40);
  ASSERT_EQ(driver.Messages().size(), before + 1);
  EXPECT_EQ(driver.Messages().back().caption, "Interrupted Save");
  EXPECT_EQ(driver.Messages().back().text, "The last save of slot 040 was interrupted; it has now been finished.");
  // 77 is the new value: the save is completed with the edited data, not rolled back to the old
  // files.
  EXPECT_EQ(gDeviceBuffer.Get(D::d_Range, 3), 77);
  // Once finished, the folder holds neither new files waiting under a temporary name nor old ones
  // set aside.
  for (const fs::directory_entry& entry : fs::directory_iterator(scen)) {
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
    EXPECT_EQ(entry.path().filename().string().find(".old"), std::string::npos) << entry.path();
  }
}
