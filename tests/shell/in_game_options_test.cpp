/*
 * Drives the map's function keys and the options screen, and checks that the live preferences, the
 * globals that mirror them and the stored file agree. Key tests go through PressMapKey, which
 * binds panel 2's keys and runs the callback of the button found. Screen tests queue their clicks
 * on the ScreenDriver first, because RealismOptionsScreen takes control until it is closed.
 * Stored() then reads the file back without disturbing the live values. The settings are globals
 * that outlive a test, so SetUp and TearDown put them back to known values.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/button.h"
#include "engine/display.h"
#include "engine/font.h"
#include "engine/image_store.h"
#include "engine/panel.h"
#include "screens/map_units.h"
#include "screens/map_view.h"
#include "shell/front_end.h"
#include "screens/screen_layout.h"
#include "shell/hot_keys.h"
#include "shell/in_game_options.h"
#include "shell/start_menu.h"
#include "tests/support/headless_display.h"
#include "tests/support/notice_recorder.h"
#include "tests/support/screen_driver.h"
#include "tests/support/temp_folder.h"
#include "tests/support/world_builder.h"
#include "turn/turn_loop.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/preferences.h"
#include "world/selection.h"

namespace {

// The tests add multiples of 0x100 to this base: 0x100 cycles the task force filter, 0x200 to
// 0x700 flip one preference apiece, and 0x800 stops the days.
constexpr int32_t F_KEY = FUNCTION_KEY_CODE_BASE;

// The orders phase of a world with default preferences, the working folder a fresh
// folder that receives zq.prfs, the screens' button art as plain squares, and the map
// display's hot keys bound on panel 2.
class InGameOptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    display_ = std::make_unique<HeadlessDisplay>();
    driver_ = std::make_unique<ScreenDriver>();
    // Entered before any key is pressed, so that the preferences file is written and read in the
    // temporary folder and not where the tests were started.
    workingFolder_ = std::make_unique<ScopedWorkingDirectory>(folder_.Path());
    ASSERT_TRUE(BuildBitmapFont(&gFont1, "MS Sans Serif", 13, 400, 0));
    SetCurrentFont(&gFont1);
    ApplyScreenLayoutSize(true);
    // Each number is the first of BUTTON_STATES consecutive image ids, one picture per state of
    // the button.
    for (int32_t first : {200005, 200065, 200070})
      for (int32_t state = 0; state < BUTTON_STATES; ++state) MakeSquare(first + state);
    AddPanel(1, nullptr, nullptr, nullptr, 50);
    SetPanelSize(1, 1024, 768);
    // Panel 2 only supplies the key bindings. Panel 1 is the one shown and selected below, so
    // PressMapKey has to select panel 2 itself.
    mapKeysPanel_ = AddPanel(2, BindMapHotKeys, nullptr, nullptr, 1500);
    SetPanelSize(2, 1024, 768);
    ShowPanel(1);
    SelectPanel(1);
    SetDefaultPreferences();
    // Set after the defaults, which would otherwise overwrite it.
    gPreferences.hintsOn = 1;
    gAiActingSide = SIDE_ALLIED;
    gInterfacePhase = 1;
    gTaskForceFilter = 0;
    gHexsideDisplay = 0;
    gCombatAnimationsOff = 0;
  }
  // The font is deselected before its surfaces are released, so the current font never points at
  // freed ones, and the display goes last. The working folder guard is dropped here, ahead of
  // folder_, which lives until the fixture itself is destroyed.
  void TearDown() override {
    gInterfacePhase = 0;
    gTaskForceFilter = 0;
    gHexsideDisplay = 0;
    gCampaignState.emailGame = 0;
    SetCurrentFont(nullptr);
    ReleaseFontSurfaces(&gFont1);
    workingFolder_.reset();
    driver_.reset();
    display_.reset();
  }

  // A failed ASSERT returns from this function only, so SetUp carries on with the next image;
  // gtest then skips the test body because of the fatal failure.
  static void MakeSquare(int32_t id) { ASSERT_TRUE(AddGreyTestImage(id, 16, 14)); }

  // Presses a hot key of the map as the player would: the button panel 2 bound to it.
  bool PressMapKey(int32_t key) {
    SelectPanel(2);
    // Binding again at each press makes the keys follow state that a test set after SetUp. With
    // emailGame at 1, for instance, the stop key is no longer found.
    BindMapHotKeys(mapKeysPanel_, 1);
    Button* button = nullptr;
    // An unbound key gives false and not a test failure, so a test can also assert that a key is
    // missing.
    if (FindButtonByHotkey(key, mapKeysPanel_, &button) < 0 || button == nullptr || button->callback == nullptr)
      return false;
    button->callback(button->id);
    return true;
  }

  // The preferences as the file holds them.
  static Preferences Stored() {
    // Reading the file overwrites the globals, so the live preferences and the separate gAiLevel
    // are kept here and put back before returning.
    const Preferences live = gPreferences;
    const uint8_t aiLevel = gAiLevel;
    // Clears the live values first: if the file could not be read, the result would show defaults
    // and not the very settings the caller is checking.
    SetDefaultPreferences();
    ReadPreferences();
    const Preferences stored = gPreferences;
    gPreferences = live;
    gAiLevel = aiLevel;
    return stored;
  }

  ScreenDriver& Driver() { return *driver_; }
  std::unique_ptr<HeadlessDisplay> display_;
  TempFolder folder_;
  NoticeRecorder notices_;

 private:
  std::unique_ptr<ScreenDriver> driver_;
  std::unique_ptr<ScopedWorkingDirectory> workingFolder_;
  int32_t mapKeysPanel_ = -1;
};

TEST_F(InGameOptionsTest, EachDisplayToggleFlipsItsSettingAndWritesTheFile) {
  struct ToggleCase {
    int32_t key;
    // A pointer to member lets one loop check the same field in both gPreferences and the copy
    // from Stored().
    int32_t Preferences::*slot;
    const char* message;  // after the first press, or null
  };
  const ToggleCase cases[] = {
      {F_KEY + 0x200, &Preferences::airGroupMoveRadius, nullptr},
      {F_KEY + 0x300, &Preferences::taskForceMoveRadius, nullptr},
      {F_KEY + 0x400, &Preferences::combatAnimation, nullptr},
      {F_KEY + 0x500, &Preferences::hexsideDetails, nullptr},
      {F_KEY + 0x600, &Preferences::showClouds, nullptr},
      {F_KEY + 0x700, &Preferences::hideCombatSummaries, nullptr},
  };
  for (const ToggleCase& c : cases) {
    // Any value other than 1 counts as off, so the press must then give exactly 1; a setting of 1
    // must become 0.
    const int32_t before = gPreferences.*c.slot == 1 ? 1 : 0;
    ASSERT_TRUE(PressMapKey(c.key)) << std::hex << c.key;
    EXPECT_EQ(gPreferences.*c.slot, 1 - before) << std::hex << c.key;
    EXPECT_EQ(Stored().*c.slot, 1 - before) << std::hex << c.key;
  }
  // This global is the inverse of its preference: combatAnimation 1 means gCombatAnimationsOff 0.
  // The hexside global below has the same sense as its preference.
  EXPECT_EQ(gCombatAnimationsOff, gPreferences.combatAnimation == 1 ? 0 : 1);
  EXPECT_EQ(gHexsideDisplay, gPreferences.hexsideDetails);
  const bool cloudsOn = gPreferences.showClouds == 1;
  EXPECT_TRUE(notices_.Has(cloudsOn ? "Bad weather indicators on" : "Bad weather indicators off"));
  EXPECT_TRUE(notices_.Has(gCombatAnimationsOff ? "Combat animations are OFF" : "Combat animations are ON"));
}

TEST_F(InGameOptionsTest, TheWeatherKeyRedrawsTheMapAfreshWhileTheDaysRun) {
  gInGame = 1;
  gInterfacePhase = 0;
  gMapViewport = gLayoutViewports[0];
  // Draws once beforehand, so the count taken next is a baseline and the single extra drawing
  // comes from the key's callback alone.
  RedrawMapView(gViewingSide, false, 0);
  const int32_t drawn = GetMapPictureDrawCount();
  ASSERT_TRUE(PressMapKey(F_KEY + 0x600));
  EXPECT_EQ(GetMapPictureDrawCount(), drawn + 1);
  // TearDown does not reset this flag, so the test does.
  gInGame = 0;
}

TEST_F(InGameOptionsTest, HexsideDetailsTwiceLeavesDisplayAndPreferenceAsBefore) {
  gPreferences.hexsideDetails = 0;
  ASSERT_TRUE(PressMapKey(F_KEY + 0x500));
  EXPECT_EQ(Stored().hexsideDetails, 1);
  ASSERT_TRUE(PressMapKey(F_KEY + 0x500));
  EXPECT_EQ(gHexsideDisplay, 0);
  EXPECT_EQ(gPreferences.hexsideDetails, 0);
  EXPECT_EQ(Stored().hexsideDetails, 0);
}

TEST_F(InGameOptionsTest, TheTaskForceFilterCyclesThroughItsThreeStates) {
  const char* const messages[3] = {"Computer controlled task forces not displayed",
                                   "Human controlled task forces not displayed", "All task forces displayed"};
  for (int32_t n = 0; n < 3; ++n) {
    ASSERT_TRUE(PressMapKey(F_KEY + 0x100));
    // SetUp starts the filter at 0, so the presses give 1, 2 and then 3 % 3 = 0, the state that
    // shows all task forces.
    EXPECT_EQ(gTaskForceFilter, (n + 1) % 3);
    EXPECT_TRUE(notices_.Has(std::string("box wait: ") + messages[n])) << messages[n];
  }
}

TEST_F(InGameOptionsTest, StopAtEndOfTurnClearsTheDaysLeft) {
  gTurnsRunning = 1;
  ASSERT_TRUE(PressMapKey(F_KEY + 0x800));
  EXPECT_EQ(gTurnsRunning, 0) << "the days stop at the end of the turn";
  EXPECT_TRUE(notices_.Has("Will stop at end of turn."));
}

TEST_F(InGameOptionsTest, InAnEmailGameTheSharedKeysDoNothingAndTheStopKeyIsNotBound) {
  // Set before the first press, since the binding depends on it. The two shared keys stay bound
  // and their callbacks run without effect, whereas the stop key has no button at all.
  gCampaignState.emailGame = 1;
  const Preferences before = gPreferences;
  ASSERT_TRUE(PressMapKey(F_KEY + 0x400));
  ASSERT_TRUE(PressMapKey(F_KEY + 0x700));
  EXPECT_EQ(gPreferences.combatAnimation, before.combatAnimation);
  EXPECT_EQ(gPreferences.hideCombatSummaries, before.hideCombatSummaries);
  EXPECT_FALSE(PressMapKey(F_KEY + 0x800));
  // The display toggles still work.
  ASSERT_TRUE(PressMapKey(F_KEY + 0x200));
  EXPECT_NE(gPreferences.airGroupMoveRadius, before.airGroupMoveRadius);
}

TEST_F(InGameOptionsTest, TheOptionsScreenButtonsChangeTheirSettingsAndDoneWritesThem) {
  // The level is held both in the preferences and in gAiLevel; both start at 3 and both must end
  // at 0.
  gPreferences.aiLevel = 3;
  gAiLevel = 3;
  gPreferences.fogOfWar = 0;
  gPreferences.messageDelay = 100;
  gPreferences.musicVolume = 0;
  gPreferences.turnCycle = 1;
  gCampaignState.daysPerTurn = 1;
  // These clicks are only queued. They run in this order once RealismOptionsScreen is entered.
  Driver().ThenClick(4);   // fog of war
  Driver().ThenClick(12);  // AI level up from 3 wraps to Easy
  // Delays count hundredths of a second: 100 + 50 = 150, shown as 1.5 sec.
  Driver().ThenClick(36);  // message delay +0.5 s
  Driver().ThenClick(25);  // turn cycle down from 1 to continuous
  Driver().ThenClick(41);  // music volume down from 0 wraps to 100
  // Created before the screen opens, so that it catches the text drawn there.
  TextCapture texts;
  // Queued last, so the picture shows all the changes, and the close button then ends the screen.
  Driver().Then([this] {
    EXPECT_TRUE(display_->WriteFrame(ArtifactPath("in_game_options.png")));
    ClickButton(CLOSE_BUTTON_ID);
  });
  RealismOptionsScreen();
  // No step left means that every queued click was really played; otherwise the checks below could
  // mislead.
  EXPECT_EQ(Driver().StepsLeft(), 0u);
  EXPECT_EQ(gPreferences.fogOfWar, 1);
  EXPECT_EQ(gPreferences.aiLevel, 0);
  EXPECT_EQ(gAiLevel, 0);
  EXPECT_EQ(gPreferences.messageDelay, 150);
  // Continuous is stored as 4, so stepping down from 1 wraps to the top value.
  EXPECT_EQ(gPreferences.turnCycle, 4);
  EXPECT_EQ(gCampaignState.daysPerTurn, 1) << "the turn loop takes the cycle when the days run";
  EXPECT_EQ(gPreferences.musicVolume, 100);
  const Preferences stored = Stored();
  EXPECT_EQ(stored.fogOfWar, 1);
  EXPECT_EQ(stored.aiLevel, 0);
  EXPECT_EQ(stored.messageDelay, 150);
  EXPECT_TRUE(texts.Contains("AI Difficulty Level: Easy"));
  EXPECT_TRUE(texts.Contains("Message Delay: 1.5 sec"));
  EXPECT_TRUE(texts.Contains("Continuous"));
  EXPECT_TRUE(texts.Contains("Done"));
}

TEST_F(InGameOptionsTest, DelaysStayWithinTheirLimits) {
  // 430 + 50 would be 480 and is held at 450; 20 - 50 would be -30 and is held at 10.
  gPreferences.combatDelays[0] = 430;
  gPreferences.combatDelays[6] = 20;
  Driver().ThenClick(54);  // air to air +0.5 s: held at 4.5 s
  Driver().ThenClick(65);  // bombardment -0.5 s: held at 0.1 s
  Driver().ThenClick(CLOSE_BUTTON_ID);
  RealismOptionsScreen();
  EXPECT_EQ(gPreferences.combatDelays[0], 450);
  EXPECT_EQ(gPreferences.combatDelays[6], 10);
}

TEST_F(InGameOptionsTest, InAnEmailGameTheSharedRowsAreGreyedWithoutButtons) {
  gCampaignState.emailGame = 1;
  TextCapture texts;
  // The checks run as a queued step because the buttons can be looked up only while the screen is
  // open.
  Driver().Then([] {
    for (int32_t code : {1, 2, 3, 4, 5, 6, 11, 12, 19, 20, 25, 26, 67, 68, 77, 78, 79, 80})
      EXPECT_EQ(FindShownButton(code), nullptr) << code;
    for (int32_t code : {23, 24, 31, 32, 13, 14, 36, 40, 48, 74, 76}) EXPECT_NE(FindShownButton(code), nullptr) << code;
    ClickButton(24);
  });
  Driver().ThenClick(CLOSE_BUTTON_ID);
  const int32_t radius = gPreferences.taskForceMoveRadius;
  RealismOptionsScreen();
  EXPECT_NE(gPreferences.taskForceMoveRadius, radius);
  bool greyed = false;
  // Either wording is accepted, as the test does not set fog of war; what matters is that the row
  // is drawn in colour 6.
  for (const CapturedText& t : texts.Texts())
    greyed = greyed || ((t.text == "Fog of War: ON" || t.text == "Fog of War: OFF") && t.colour == TEXT_COLOURS[6]);
  EXPECT_TRUE(greyed);
}

}  // namespace
