/*
 * Plays scripted input into the load and save screen, then checks what it drew, what it wrote to
 * the slot files and which state it left behind. The steps are queued first, and RunLoadSaveScreen
 * works through them while it runs. Checks inside a step therefore see the open screen, while
 * checks after the call see the finished result. A StepsLeft of 0 shows that the screen did not
 * close before the script was through.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/display.h"
#include "engine/font.h"
#include "engine/panel.h"
#include "platform/bitmap_file.h"
#include "platform/clock.h"
#include "platform/window.h"
#include "screens/hover_hints.h"
#include "engine/text_window.h"
#include "shell/game_systems.h"
#include "shell/save_screen.h"
#include "shell/screen_notices.h"
#include "tests/support/headless_display.h"
#include "tests/support/saved_game_fixture.h"
#include "tests/support/screen_driver.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/preferences.h"
#include "world/saved_game.h"
#include "world/selection.h"

namespace fs = std::filesystem;

namespace {
// A checkerboard of 32-pixel squares: pixel (40, 10) lies in square (1, 0), whose sum is odd, and
// gets the lighter colour.
uint32_t SaveArt(int32_t x, int32_t y) { return ((x / 32 + y / 32) % 2) ? 0x303848 : 0x283040; }

// The save screen over the orders map: a display, the screen tables, a font, the
// screen art, and a small world dated 7 December 1941.
class SaveScreenTest : public SavedGameTest {
 protected:
  void SetUp() override {
    SavedGameTest::SetUp();
    FillSmallWorld();
    const fs::path art = SaveFolder().parent_path() / "art";
    fs::create_directories(art);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before any screen can load it.
    std::ofstream(art / "ljsave.bmp", std::ios::binary) << EncodeBitmapFile(1024, 768, SaveArt);
    display_ = std::make_unique<HeadlessDisplay>();
    driver_ = std::make_unique<ScreenDriver>();
    font_ = std::make_unique<BitmapFont>();
    ASSERT_TRUE(BuildBitmapFont(font_.get(), "MS Sans Serif", 13, 400, 0));
    SetCurrentFont(font_.get());
    SetFontColour(font_.get(), 0, 0xE0E0E0);
    gButtonLabelColours[0][0] = 0xE0E0E0;
    AddPanel(1, nullptr, nullptr, nullptr, 50);
    SetPanelSize(1, 1024, 768);
    ShowPanel(1);
    SelectPanel(1);
    gPreferences.hintsOn = 1;
    gAiActingSide = 0;
    // A value for the screen to give back: the first test looks for the same 3 after the screen
    // has closed.
    gMapPickMode = 3;
    UseTestClock(5000);
    InstallPlayerNotices(&GetScreenNotices());
  }
  void TearDown() override {
    InstallPlayerNotices(nullptr);
    UseRealClock();
    gButtonLabelColours[0][0] = 0x101010;
    // The font is deselected before its surfaces are released and font_ is destroyed with the
    // fixture, so that no later drawing uses it.
    SetCurrentFont(nullptr);
    ReleaseFontSurfaces(font_.get());
    driver_.reset();
    display_.reset();
    SavedGameTest::TearDown();
  }

  // Loads the slot and returns the comment part of gSaveDescription. The game and time stamps lie
  // in the same buffer at offsets of their own, so a test that reads them must call this first.
  std::string SavedDescription(int16_t slot) {
    std::memset(gSaveSlotDescriptions[slot], 0, SAVE_DESCRIPTION_SIZE);
    std::strcpy(gSaveSlotDescriptions[slot], "?");
    EXPECT_TRUE(LoadGame(slot, true)) << GetLoadGameFault();
    // The length is bounded by the comment's field, so a comment without a terminating zero cannot
    // run on into what follows it.
    return std::string(gSaveDescription, strnlen(gSaveDescription, SAVE_COMMENT_SIZE));
  }

  static std::string HintText(int32_t key) {
    for (int32_t i = 0; i < gHintCount; ++i)
      if (gHints[i].key == key) return gHints[i].text;
    return "(none)";
  }

  ScreenDriver& Driver() { return *driver_; }

  std::unique_ptr<HeadlessDisplay> display_;

 private:
  std::unique_ptr<ScreenDriver> driver_;
  std::unique_ptr<BitmapFont> font_;
};
}  // namespace

// Follows one save from the empty choice to the file: no slot chosen, slot 5 chosen, comment
// typed, SAVE, EXIT. The autosave row offers no button, and SAVE is there but inactive until a
// slot is picked.
TEST_F(SaveScreenTest, SavesTheSelectedSlotWithATypedComment) {
  TextCapture texts;
  Driver().Then([] {
    EXPECT_EQ(FindShownButton(SAVE_SLOT_ROW_ID + 0), nullptr) << "the autosave row cannot be chosen";
    EXPECT_EQ(FindShownButton(SAVE_SLOT_ROW_ID + 1), nullptr);
    EXPECT_EQ(gButtons->records[GetButtonIndex(SAVE_BUTTON_ID, 0)].state, BUTTON_INACTIVE)
        << "SAVE waits for a slot";
    EXPECT_TRUE(ClickButton(SAVE_SLOT_ROW_ID + 5));
  });
  Driver().ThenClick(SAVE_COMMENT_BUTTON_ID);
  Driver().ThenAnswerText("Strike Midway at dawn");
  // Runs between the typed answer and the click on SAVE, so the comment found here can only come
  // from the open screen, not from a saved file.
  Driver().Then([&] {
    EXPECT_TRUE(texts.Contains("Strike Midway at dawn")) << "the comment is shown before it is saved";
    EXPECT_EQ(HintText(SAVE_COMMENT_BUTTON_ID), "Enter user comments for this save.");
    EXPECT_EQ(HintText(SAVE_SLOT_ROW_ID + 7), "Select ------- None -------");
    const std::string picture = ArtifactPath("save_screen.png");
    EXPECT_TRUE(display_->WriteFrame(picture));
    std::cout << "save screen picture: " << picture << "\n";
    ClickButtonLabel("SAVE");
  });
  Driver().ThenClickLabel("EXIT");
  EXPECT_EQ(RunLoadSaveScreen(false, true, false), 3);
  EXPECT_EQ(Driver().StepsLeft(), 0u);
  EXPECT_EQ(gMapPickMode, 3) << "the screen state is given back";
  EXPECT_EQ(gCampaignState.emailSaveMode, 0);
  EXPECT_TRUE(texts.Contains("PLAYER COMMENTS:"));
  EXPECT_FALSE(texts.Contains("EMAIL SAVE"));

  ASSERT_TRUE(fs::exists(SlotFile(5)));
  // The date is part of the stored comment, added behind the typed text.
  EXPECT_EQ(SavedDescription(5), "Strike Midway at dawn Date: 12/07/41");
  EXPECT_STREQ(gSaveDescription + SAVE_GAME_STAMP_OFFSET, "12/07/41");
  EXPECT_NE(std::string(gSaveDescription + SAVE_TIME_STAMP_OFFSET).find(" at "), std::string::npos);
}

// The first EXIT has to be refused. If it closed the screen, the three steps after it would be
// left over and no file for slot 17 would exist. Once the save is made, the second EXIT is
// accepted.
TEST_F(SaveScreenTest, EmailSaveCannotBeLeftBeforeASave) {
  TextCapture texts;
  Driver().ThenClickLabel("EXIT");
  Driver().ThenClick(SAVE_SLOT_ROW_ID + 17);
  Driver().ThenClickLabel("SAVE");
  Driver().ThenClickLabel("EXIT");
  RunLoadSaveScreen(false, true, true);
  EXPECT_EQ(Driver().StepsLeft(), 0u) << "the first EXIT did not leave the screen";
  EXPECT_TRUE(texts.Contains("EMAIL SAVE"));
  EXPECT_EQ(gCampaignState.emailSaveMode, 1) << "the mode stays with the game";
  ASSERT_TRUE(fs::exists(SlotFile(17)));
  // Called only to fill gSaveDescription for the stamp check below; the returned comment is not
  // needed.
  SavedDescription(17);
  EXPECT_STREQ(gSaveDescription + SAVE_GAME_STAMP_OFFSET, "Email 12/07/41 ");
}

TEST_F(SaveScreenTest, LongCommentLeavesRoomForTheDateLineAndResavingKeepsOneDate) {
  const std::string longComment(1200, 'w');
  Driver().ThenClick(SAVE_SLOT_ROW_ID + 9);
  Driver().ThenClick(SAVE_COMMENT_BUTTON_ID);
  Driver().ThenAnswerText(longComment);
  Driver().ThenClickLabel("SAVE");
  Driver().ThenClickLabel("SAVE");  // the same slot again
  Driver().ThenClickLabel("EXIT");
  RunLoadSaveScreen(false, true, false);
  EXPECT_EQ(Driver().StepsLeft(), 0u);
  const std::string description = SavedDescription(9);
  const std::string dateLine = " Date: 12/07/41";
  // The date line takes 15 characters and the terminating zero one, so SAVE_COMMENT_SIZE - 16
  // letters of the 1,200 typed remain. The typed text is cut, never the date.
  EXPECT_EQ(description, std::string(SAVE_COMMENT_SIZE - 1 - dateLine.size(), 'w') + dateLine);
  EXPECT_EQ(description.find(" Date:"), description.rfind(" Date:")) << "one date line";
}

// The first turn of an e-mail game hands over straight from the menus: their panel,
// hidden by then, is still the chosen one. The screen is whole all the same.
TEST_F(SaveScreenTest, TheEmailHandOverFromTheMenusShowsItsSlotsSaveAndExit) {
  AddPanel(5, nullptr, nullptr, nullptr, 60);
  SetPanelSize(5, 1024, 768);
  SelectPanel(5);
  // Panel 5 was added and selected but not shown, which is the hidden yet chosen panel this case
  // depends on.
  ASSERT_EQ(GetPanelState(5), 0);
  Driver().Then([] {
    EXPECT_NE(FindShownButtonByLabel("SAVE"), nullptr);
    EXPECT_NE(FindShownButtonByLabel("EXIT"), nullptr);
    EXPECT_TRUE(ClickButton(SAVE_SLOT_ROW_ID + 4)) << "the slot list";
  });
  Driver().ThenClickLabel("SAVE");
  Driver().ThenClickLabel("EXIT");
  RunLoadSaveScreen(false, true, true);
  EXPECT_EQ(Driver().StepsLeft(), 0u);
  EXPECT_TRUE(fs::exists(SlotFile(4)));
  EXPECT_EQ(gCurrentPanel, FindPanelIndex(5)) << "the chosen panel is given back";
}

// A game saved in an empty slot is listed at once, not as empty until the screen is
// opened again; SAVE and EXIT read in dark ink on their grey boxes, not in the screen's
// yellow.
TEST_F(SaveScreenTest, ANewSaveIsListedAtOnceAndTheButtonsReadOnTheirBoxes) {
  // Must exist before the screen runs, as the checks below go through the texts drawn meanwhile.
  TextCapture texts;
  Driver().ThenClick(SAVE_SLOT_ROW_ID + 6);
  Driver().ThenClickLabel("SAVE");
  Driver().ThenClickLabel("EXIT");
  RunLoadSaveScreen(false, true, false);
  EXPECT_EQ(Driver().StepsLeft(), 0u);
  ASSERT_TRUE(fs::exists(SlotFile(6)));
  std::string row;
  bool firstExit = true;
  for (const CapturedText& t : texts.Texts()) {
    // Each later drawing of the row replaces the earlier one, so the row checked after the loop is
    // the last one drawn, not the one from before the save.
    if (t.text.rfind("006 ", 0) == 0) row = t.text;
    if (t.text == "EXIT" && firstExit) {
      firstExit = false;
      EXPECT_EQ(t.colour, 0x101010u) << "EXIT is drawn in the screen's label colour on its grey box";
    }
  }
  EXPECT_EQ(row.find("Empty"), std::string::npos) << "the saved slot's row after the save: " << row;
}

// A save that cannot be written says so and, in e-mail mode, keeps the screen open
// until one succeeds; the cursor is busy from the click until the outcome was told.
TEST_F(SaveScreenTest, AFailedSaveIsToldUnderTheBusyCursorAndKeepsAnEmailSaveOpen) {
  // A directory under the slot file's own name makes the write fail. It stays empty, so fs::remove
  // can take it away later in the script.
  fs::create_directory(SlotFile(17));  // no file can be put in its place
  // The message boxes' text windows.
  ASSERT_TRUE(CreateTextWindowTable(TEXT_WINDOW_TABLE_SIZE));
  for (int32_t n = 1; n <= 2; ++n) {
    ASSERT_TRUE(OpenTextWindowForObject(n, nullptr));
    SetTextWindowLayout(n, nullptr, gCurrentFont, 0xA00000, 500, 2048);
  }
  TextCapture texts;
  // The result is dropped on purpose: shapes recorded up to here must not count in the list
  // compared at the end.
  TakeHeadlessCursorShapes();
  Driver().ThenClick(SAVE_SLOT_ROW_ID + 17);
  Driver().ThenClickLabel("SAVE");
  Driver().Then([] { ScriptKey(VK_RETURN); });  // closes the error box
  Driver().ThenClickLabel("EXIT");
  // This step is reached only if the EXIT before it was refused. It clears the obstacle and saves
  // again, with slot 17 still selected, so that the last EXIT can succeed.
  Driver().Then([&] {
    EXPECT_TRUE(texts.Contains("Error: failed to save game Email 12/07/41"));
    fs::remove(SlotFile(17));
    ClickButtonLabel("SAVE");
  });
  Driver().ThenClickLabel("EXIT");
  RunLoadSaveScreen(false, true, true);
  EXPECT_EQ(Driver().StepsLeft(), 0u) << "EXIT left before the second save";
  EXPECT_TRUE(fs::is_regular_file(SlotFile(17)));
  using enum PlatformCursorShape;
  // Each attempt gives one Wait and one Arrow, so the failed save and the good one make four
  // entries in this order.
  EXPECT_EQ(TakeHeadlessCursorShapes(), (std::vector<PlatformCursorShape>{Wait, Arrow, Wait, Arrow}));
  ReleaseTextWindowImages();
  DropTextWindowTable();
}
