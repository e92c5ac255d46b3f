/*
 * Drives the scenario editor's main window through its menus, buttons and edit boxes, and checks
 * what it shows, what it holds in memory and what it writes to disk. Tests write a slot with
 * writer where they need one, open it with LoadSlot, then look at the controls, at gCampaignBuffer
 * with gDataChanged and gSlotNumber, and at the bytes of the slot's files. Messages pile up in
 * driver.Messages() until ClearMessages, so counts and indexes depend on when it was last called.
 * An answer has to be queued before the click that raises its question.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "edcommon/editor_slot.h"
#include "scenedit/editor_state.h"
#include "tests/scenedit/scenedit_fixture.h"

namespace {

namespace fs = std::filesystem;
using F = CampaignField;
using forms::MessageAnswer;

using ScenMainFormTest = ScenEditTest;

TEST_F(ScenMainFormTest, StartsOnTheTitlePictureWithOnlyTheMenus) {
  // With no slot open the caption ends in the working directory and a slash; a load puts the
  // slot's folder, number and title there instead.
  EXPECT_EQ(Main().Caption(), "VornScenEdit - " + fs::current_path().string() + "/");
  EXPECT_TRUE(driver.Get<forms::Image>(Main(), "Image1")->Visible());
  EXPECT_EQ(LabelOf("a_aHideLabel").Caption(), "VornScenEdit");
  for (const char* hidden : {"ListPanel", "CamDataPanel", "PilotPanel", "ModulePanel"}) {
    EXPECT_FALSE(PanelOf(hidden).Visible()) << hidden;
  }
  EXPECT_FALSE(ButtonOf("bLocs").Visible());
  EXPECT_FALSE(Main().FindMenuItem("mSave")->Enabled());
  EXPECT_FALSE(Main().FindMenuItem("SaveAs1")->Enabled());
  EXPECT_FALSE(gDataChanged);

  driver.ClickMenu(Main(), "About1");
  forms::Form& about = editor.About().DialogForm();
  EXPECT_TRUE(about.Visible());
  EXPECT_EQ(about.Caption(), "About VornScenEdit");
  EXPECT_EQ(driver.Get<forms::Label>(about, "Label3")->Caption(), "VornScenEdit vs. 1.0");
}

TEST_F(ScenMainFormTest, LoadShowsTheScenarioPageAndTheLocationPickList) {
  LoadSlot(40);
  EXPECT_TRUE(driver.Messages().empty());
  EXPECT_EQ(Main().Caption(), "VornScenEdit - " + scen.string() + "/Scenario 040 - Coral Sea");
  EXPECT_EQ(editor.Load().DialogForm().Caption(), "Load Campaign");
  EXPECT_FALSE(driver.Get<forms::Image>(Main(), "Image1")->Visible());
  EXPECT_FALSE(LabelOf("a_aHideLabel").Visible());
  EXPECT_TRUE(PanelOf("CamDataPanel").Showing());
  EXPECT_TRUE(PanelOf("ListPanel").Showing());
  EXPECT_TRUE(ButtonOf("bGroups").Showing());
  EXPECT_FALSE(PanelOf("ModulePanel").Visible());
  EXPECT_TRUE(Main().FindMenuItem("mSave")->Enabled());

  EXPECT_EQ(LabelOf("ScreenLabel").Caption(), "Locations");
  const std::vector<std::string> lines = Lines("ListBox");
  ASSERT_EQ(lines.size(), 3999u);
  // Location 7 has a type but no name, which leaves two spaces between the dash and "Div".
  // Location 20 has a name but no type, so its line ends in a space.
  EXPECT_EQ(lines[6], "007-  Div");
  EXPECT_EQ(lines[11], "012- Rabaul Base Force");
  EXPECT_EQ(lines[19], "020- ABCDEFGHIJKLMNOPQRST ");
  EXPECT_EQ(lines[3998], "3999- Last Place ");
  EXPECT_EQ(ListOf("ListBox").ItemIndex(), 0);
  EXPECT_EQ(EditOf("ListBoxText").Text(), "1");
  EXPECT_TRUE(ListOf("ListBox").Focused());
  EXPECT_EQ(EditOf("tComment").Text(), "Coral Sea");
  // Filling the edit boxes during a load must not count as a change by the user, or closing right
  // afterwards would ask about saving.
  EXPECT_FALSE(gDataChanged);
}

TEST_F(ScenMainFormTest, LoadingAndSavingUnchangedWritesTheSameBytesWithTheMarkerCleared) {
  writer.Write(26, "Copy");
  LoadSlot(26);
  driver.ClickMenu(Main(), "mSave");
  EXPECT_TRUE(driver.Messages().empty());
  // The expected bytes come from the writer's image, so bytes that no control shows have to
  // survive the round trip too. The marker, which the fixture sets to 0x5a, is the one permitted
  // difference.
  std::vector<uint8_t> expected(writer.Images().campaign.Bytes().begin(), writer.Images().campaign.Bytes().end());
  expected[CAMPAIGN_MARKER_OFFSET] = 0;
  EXPECT_EQ(FileBytes(DataFile::CAMPAIGN, 26), expected);
  // Only the campaign file is written.
  EXPECT_EQ(FileBytes(DataFile::LOCATION, 26).size(), InfoOf(DataFile::LOCATION).fileSize);
  EXPECT_EQ(FileBytes(DataFile::LOCATION, 26)[InfoOf(DataFile::LOCATION).markerOffset], 0);
  // Byte 75 lies between the start month at 74 and the start year at 76, and byte 20 lies behind
  // the end of the short title. A save that rebuilt the file from its fields would lose both.
  EXPECT_EQ(FileBytes(DataFile::CAMPAIGN, 26)[75], 0xab);
  EXPECT_EQ(FileBytes(DataFile::CAMPAIGN, 26)[20], 'X');
}

TEST_F(ScenMainFormTest, MissingFilesFallBackToSlotZeroOrStopTheLoad) {
  // The ship class and campaign files come from slot 000 when the slot has none.
  writer.Images().campaign.SetText(F::tComment, "From slot zero");
  writer.WriteFile(DataFile::CAMPAIGN, 0);
  writer.WriteFile(DataFile::SHIP_CLASS, 0);
  fs::remove(SlotFilePath(scen, DataFile::CAMPAIGN, 40));
  fs::remove(SlotFilePath(scen, DataFile::SHIP_CLASS, 40));
  LoadSlot(40);
  EXPECT_TRUE(driver.Messages().empty());
  EXPECT_EQ(EditOf("tComment").Text(), "From slot zero");
  // The slot number stays 40 although the campaign came from slot 0, so the save below creates the
  // missing file in slot 40.
  EXPECT_EQ(gSlotNumber, 40);
  driver.ClickMenu(Main(), "mSave");
  EXPECT_TRUE(fs::exists(SlotFilePath(scen, DataFile::CAMPAIGN, 40)));

  // A slot without its leader file does not load, and the open slot stays.
  writer.Images().campaign.SetText(F::tComment, "Broken");
  // Slot 41 gets a title of its own, so a load that gave up halfway but had already replaced the
  // campaign data would show in the last checks.
  writer.Write(41, "Broken");
  fs::remove(SlotFilePath(scen, DataFile::LEADER, 41));
  LoadSlot(41);
  ASSERT_EQ(MessageCaptions(), std::vector<std::string>{"File Error [14]"});
  EXPECT_EQ(driver.Messages()[0].text, "Cannot open leader data file!");
  EXPECT_EQ(driver.Messages()[0].owner, &editor.Load().DialogForm());
  EXPECT_EQ(gSlotNumber, 40);
  EXPECT_EQ(gCampaignBuffer.GetText(F::tComment), "From slot zero");
  EXPECT_EQ(EditOf("tComment").Text(), "From slot zero");
}

TEST_F(ScenMainFormTest, AShortCampaignFileFillsTheImageStartAndLeavesNothingOfTheSlotBefore) {
  LoadSlot(40);
  // The value has to be nonzero in slot 40, or finding zero there after the second load would
  // prove nothing.
  ASSERT_NE(CampaignU16(94746), 0);
  writer.Write(41, "Short");
  // A title that fills its field to the last byte, then the file ends.
  const std::string title(31, 'C');
  {
    std::ofstream file(SlotFilePath(scen, DataFile::CAMPAIGN, 41), std::ios::binary | std::ios::trunc);
    // 31 title bytes and 69 zeros make a file of 100 bytes. The title has no terminator inside its
    // field, so reading it has to stop at the field's width.
    file << title << std::string(69, '\0');
  }
  LoadSlot(41);
  EXPECT_EQ(MessageCaptions(), std::vector<std::string>{"Wrong File Length"});
  EXPECT_EQ(EditOf("tComment").Text(), title);
  EXPECT_EQ(CampaignByte(30), 'C');
  // Offset 94746 lies far behind the 100 bytes read, so its zero can only come from clearing the
  // image. Byte 75 lies within them and takes the file's zero in place of slot 40's 0xab.
  EXPECT_EQ(CampaignU16(94746), 0);
  EXPECT_EQ(CampaignByte(75), 0);
  EXPECT_FALSE(gDataChanged);
}

// A file of the wrong length is named when the slot loads. The save writes only the
// campaign file: over one of the wrong length it asks first, and no leaves it as it was.
TEST_F(ScenMainFormTest, FilesOfTheWrongLengthAreNamedAtLoadAndACampaignFileIsWrittenOverOnlyWhenAgreed) {
  struct Case {
    const char* what;
    DataFile file;
    size_t length;
    // Text expected directly behind the file's name in the load message.
    const char* named;
    const char* saveCaption;  // null: the save asks nothing
  };
  const std::string campaign = SlotFileName(DataFile::CAMPAIGN, 41);
  const Case cases[] = {
      {"short", DataFile::CAMPAIGN, 1000, " is 1,000 bytes long, not 127,258", "Save Over A Short Slot"},
      {"long", DataFile::CAMPAIGN, CAMPAIGN_FILE_SIZE + 16, " is 127,274 bytes long, not 127,258",
       "Save Over A Long Slot"},
      {"empty", DataFile::CAMPAIGN, 0, " is 0 bytes long, not 127,258", "Save Over A Short Slot"},
      {"short location file", DataFile::LOCATION, 5000, " is 5,000 bytes long", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    driver.ClearMessages();
    // Writing the slot anew gives each case a good set of files before one of them is damaged.
    writer.Write(41, "Wrong length");
    std::vector<uint8_t> bytes = FileBytes(c.file, 41);
    // Cuts the file or pads it with 0x5a, depending on the length: 127,258 + 16 gives the 127,274
    // bytes of the long case.
    bytes.resize(c.length, 0x5a);
    std::ofstream(SlotFilePath(scen, c.file, 41), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    LoadSlot(41);
    ASSERT_EQ(MessageCaptions(), std::vector<std::string>{"Wrong File Length"});
    EXPECT_NE(driver.Messages()[0].text.find(SlotFileName(c.file, 41) + c.named), std::string::npos)
        << driver.Messages()[0].text;
    // An edit sets gDataChanged, so the checks can tell a declined save, which keeps the flag,
    // from a finished one, which clears it.
    Type("tAuthor", "Me");
    if (c.saveCaption != nullptr) {
      driver.QueueAnswer(MessageAnswer::No);
      driver.ClickMenu(Main(), "mSave");
      ASSERT_EQ(driver.Messages().size(), 2u);
      EXPECT_EQ(driver.Messages()[1].caption, c.saveCaption);
      EXPECT_NE(driver.Messages()[1].text.find(campaign), std::string::npos);
      EXPECT_EQ(FileBytes(DataFile::CAMPAIGN, 41), bytes);
      EXPECT_TRUE(gDataChanged);
      // This answer is for the save below the block. The location case queues none, because its
      // campaign file has the right length.
      driver.QueueAnswer(MessageAnswer::Yes);
    }
    driver.ClickMenu(Main(), "mSave");
    EXPECT_EQ(FileBytes(DataFile::CAMPAIGN, 41).size(), CAMPAIGN_FILE_SIZE);
    EXPECT_FALSE(gDataChanged);
    // Whole now: the next save asks nothing.
    const size_t told = driver.Messages().size();
    driver.ClickMenu(Main(), "mSave");
    EXPECT_EQ(driver.Messages().size(), told);
  }
}

TEST_F(ScenMainFormTest, SaveRefusesTheReleasedSlotsAndKeepsTheFlagWhenTheWriteFails) {
  // Slot 25 is the last one refused; the round-trip test above saves in slot 26.
  writer.Write(25, "Released");
  LoadSlot(25);
  const std::vector<uint8_t> before = FileBytes(DataFile::CAMPAIGN, 25);
  Type("tAuthor", "Me");
  driver.ClickMenu(Main(), "mSave");
  ASSERT_EQ(driver.Messages().size(), 1u);
  EXPECT_EQ(driver.Messages()[0].caption, "File Error [109]");
  EXPECT_EQ(driver.Messages()[0].text, "Cannot save in official Brennick game slot! (0-25)");
  EXPECT_EQ(FileBytes(DataFile::CAMPAIGN, 25), before);
  EXPECT_TRUE(gDataChanged);

  driver.ClearMessages();
  LoadSlot(40);
  Type("tAuthor", "Me");
  fs::remove(SlotFilePath(scen, DataFile::CAMPAIGN, 40));
  // A directory with the file's name makes the write fail, and the entry inside it shows that the
  // editor did not clear the directory away to make room.
  fs::create_directories(SlotFilePath(scen, DataFile::CAMPAIGN, 40) / "kept");
  driver.ClickMenu(Main(), "mSave");
  EXPECT_EQ(MessageCaptions(), std::vector<std::string>{"File Error [1]"});
  EXPECT_TRUE(fs::is_directory(SlotFilePath(scen, DataFile::CAMPAIGN, 40) / "kept"));
  // The flag has to outlast a failed write, or the editor could close without asking and lose the
  // edit.
  EXPECT_TRUE(gDataChanged);
}

TEST_F(ScenMainFormTest, ClosingAsksOnlyAfterChanges) {
  LoadSlot(40);
  driver.ClickMenu(Main(), "mExit");
  EXPECT_TRUE(driver.Messages().empty());
  EXPECT_FALSE(Main().Visible());

  Main().Show();
  // TypeText adds to the text already there, unlike ReplaceText: "30" becomes "301", the number
  // checked after the save.
  driver.TypeText(EditOf("tNumberTurns"), "1");
  driver.QueueAnswer(MessageAnswer::Yes);
  driver.ClickMenu(Main(), "mExit");
  ASSERT_EQ(MessageCaptions(), std::vector<std::string>{"WARNING!"});
  EXPECT_EQ(driver.Messages()[0].text, "Data has changed since last save.  Save First?");
  // Yes keeps the window open instead of closing it, and the change is still there to be saved.
  EXPECT_TRUE(Main().Visible());

  writer.Write(30, "Thirty");
  driver.ClearMessages();
  SaveAsSlot(30, "Saved here");
  EXPECT_TRUE(driver.Messages().empty());
  EXPECT_EQ(Main().Caption(), "VornScenEdit - " + scen.string() + "/Scenario 030 - Saved here");
  EXPECT_EQ(gSlotNumber, 30);
  driver.ClickMenu(Main(), "mSave");
  EXPECT_EQ(gCampaignBuffer.Get(F::tNumberTurns), 301);
  driver.ClickMenu(Main(), "mExit");
  EXPECT_TRUE(driver.Messages().empty());
  EXPECT_FALSE(Main().Visible());
}

TEST_F(ScenMainFormTest, TheNumberBoxSelectsAPickListLineWithinRange) {
  LoadSlot(40);
  forms::Edit& box = EditOf("ListBoxText");
  struct Case {
    std::string typed;
    std::string shown;
    int line;
  };
  for (const Case& c : {Case{"12", "12", 11}, Case{"4500", "3999", 3998}, Case{"-3", "0", -1}, Case{"0", "0", -1}}) {
    driver.ReplaceText(box, c.typed);
    EXPECT_EQ(box.Text(), c.shown) << c.typed;
    EXPECT_EQ(ListOf("ListBox").ItemIndex(), c.line) << c.typed;
  }
  // While the box has the focus a click selects the line and leaves the typed text.
  driver.ClickLine(ListOf("ListBox"), 40);
  EXPECT_EQ(ListOf("ListBox").ItemIndex(), 40);
  EXPECT_EQ(box.Text(), "0");
  driver.Focus(ListOf("ListBox"));
  driver.ClickLine(ListOf("ListBox"), 41);
  EXPECT_EQ(box.Text(), "42");
}

TEST_F(ScenMainFormTest, EachListKindRemembersItsOwnPosition) {
  LoadSlot(40);
  Click("bGroups");
  EXPECT_EQ(LabelOf("ScreenLabel").Caption(), "Air Groups");
  ASSERT_EQ(ListOf("ListBox").Count(), 2999);
  EXPECT_EQ(ListOf("ListBox").ItemText(249), "250- VF-2");
  driver.ClickLine(ListOf("ListBox"), 249);
  EXPECT_EQ(EditOf("ListBoxText").Text(), "250");
  Click("bLocs");
  driver.ClickLine(ListOf("ListBox"), 11);
  Click("bLocs");
  Click("bGroups");
  EXPECT_EQ(ListOf("ListBox").ItemIndex(), 249);
  Click("bLocs");
  EXPECT_EQ(ListOf("ListBox").ItemIndex(), 11);
  EXPECT_EQ(gLeftListMode, LEFT_LIST_LOCATIONS);
}

}  // namespace
