#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/font.h"
#include "engine/input_poll.h"
#include "screens/hover_hints.h"
#include "shell/front_end.h"
#include "shell/front_end_pages.h"
#include "shell/option_pages.h"
#include "tests/shell/program_fixture.h"
#include "tests/support/headless_display.h"
#include "tests/support/notice_recorder.h"
#include "tests/support/screen_driver.h"
#include "tests/support/temp_folder.h"
#include "tools/front_end_art.h"
#include "tools/lettering.h"
#include "world/campaign_state.h"
#include "world/preferences.h"
#include "world/selection.h"

namespace {

std::vector<std::string> FileLines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string FileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string HintOf(int32_t key) {
  for (int32_t i = 0; i < HINT_COUNT; ++i)
    if (gHints[i].key == key) return gHints[i].text;
  return "(no hint)";
}

// The option pages' handlers on the defaults, in a working folder of their own where
// the preferences file is written.
class OptionPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDefaultPreferences();
    gCampaignState = CampaignState{};
    gLastClickWasRight = 0;
  }
  void TearDown() override {
    gLastClickWasRight = 0;
    SetDefaultPreferences();
  }
  std::filesystem::path PreferencesFile() const { return folder_.Path() / PREFERENCES_FILE; }

  TempFolder folder_;
  ScopedWorkingDirectory workingDirectory_{folder_.Path()};
  HeadlessDisplay display_;
  ScreenDriver screen_;
};

using Handler = void (*)(int32_t);

struct ButtonCase {
  const char* what;
  Handler handler;
  int32_t id;
  bool right;
  int32_t Preferences::*field;
  int32_t before;
  int32_t after;
};

TEST_F(OptionPagesTest, EachButtonChangesItsPreferenceByThePagesRules) {
  const ButtonCase cases[] = {
      {"allied sub doctrine off", HandleRealismOptions, 25, false, &Preferences::alliedSubDoctrine, 1, 0},
      {"japanese sub doctrine on", HandleRealismOptions, 5, false, &Preferences::japaneseSubDoctrine, 0, 1},
      {"fog of war off", HandleRealismOptions, 6, false, &Preferences::fogOfWar, 1, 0},
      {"weather: any value but 1 turns on", HandleRealismOptions, 8, false, &Preferences::advancedWeather, 7, 1},
      {"first turn", HandleRealismOptions, 22, false, &Preferences::autoFirstTurn, 1, 0},
      {"player upgrades", HandleRealismOptions, 26, false, &Preferences::playerDefinedUpgrades, 0, 1},
      {"allied arrivals down wraps", HandleRealismOptions, 14, false, &Preferences::alliedArrivalVariation, 0, 2},
      {"allied arrivals up wraps", HandleRealismOptions, 15, false, &Preferences::alliedArrivalVariation, 2, 0},
      {"japanese arrivals up", HandleRealismOptions, 17, false, &Preferences::japaneseArrivalVariation, 0, 1},
      {"realism level 51 up wraps", HandleRealismOptions, 19, false, &Preferences::realismLevel51, 8, 0},
      {"realism level 50 down", HandleRealismOptions, 20, false, &Preferences::realismLevel50, 3, 2},
      {"combat report", HandleGameOptions, 1, false, &Preferences::combatReport, 1, 0},
      {"automatic submarines", HandleGameOptions, 2, false, &Preferences::autoSubmarineOps, 1, 0},
      {"task force radius", HandleGameOptions, 6, false, &Preferences::taskForceMoveRadius, 1, 0},
      {"air group radius", HandleGameOptions, 7, false, &Preferences::airGroupMoveRadius, 0, 1},
      {"facilities", HandleGameOptions, 18, false, &Preferences::facilitiesOption, 1, 0},
      {"automatic upgrade", HandleGameOptions, 19, false, &Preferences::autoUpgrade, 1, 0},
      {"accept replacements", HandleGameOptions, 20, false, &Preferences::acceptReplacements, 1, 0},
      {"turn cycle up to continuous", HandleGameOptions, 9, false, &Preferences::turnCycle, 3, 4},
      {"computer level down wraps", HandleGameOptions, 12, false, &Preferences::aiLevel, 0, 3},
      {"home base A forward", HandleGameOptions, 14, false, &Preferences::homeBaseA, 284, 225},
      {"home base A back", HandleGameOptions, 15, false, &Preferences::homeBaseA, 225, 284},
      {"home base A outside its ring", HandleGameOptions, 14, false, &Preferences::homeBaseA, 852, 852},
      {"home base B forward", HandleGameOptions, 16, false, &Preferences::homeBaseB, 226, 201},
      {"home base B back", HandleGameOptions, 17, false, &Preferences::homeBaseB, 284, 202},
      {"hexside details", HandlePreferences, 2, false, &Preferences::hexsideDetails, 0, 1},
      {"combat animation", HandlePreferences, 4, false, &Preferences::combatAnimation, 1, 0},
      {"combat summaries hidden", HandlePreferences, 42, false, &Preferences::hideCombatSummaries, 0, 1},
      {"clouds", HandlePreferences, 43, false, &Preferences::showClouds, 1, 0},
      {"toggle 67 from its default 60", HandlePreferences, 6, false, &Preferences::toggle67, 60, 1},
      {"scroll delay down wraps", HandlePreferences, 7, false, &Preferences::mapScrollDelay, 0, 450},
      {"scroll delay up wraps", HandlePreferences, 8, false, &Preferences::mapScrollDelay, 450, 0},
      {"message delay up by 50", HandlePreferences, 10, false, &Preferences::messageDelay, 100, 150},
      {"message delay up by 10 on a right click", HandlePreferences, 10, true, &Preferences::messageDelay, 100, 110},
      {"message delay held at 450", HandlePreferences, 10, false, &Preferences::messageDelay, 430, 450},
      {"message delay held at 10", HandlePreferences, 9, false, &Preferences::messageDelay, 40, 10},
      {"choice 59 down wraps", HandlePreferences, 11, false, &Preferences::choice59, 1, 4},
      {"choice 60 up wraps", HandlePreferences, 14, false, &Preferences::choice60, 4, 1},
      {"japanese art style up wraps", HandlePreferences, 16, false, &Preferences::japaneseArtStyle, 3, 1},
      {"allied art style down", HandlePreferences, 17, false, &Preferences::alliedArtStyle, 2, 1},
      {"main volume down wraps", HandlePreferences, 19, false, &Preferences::mainVolume, 0, 100},
      {"music volume up wraps", HandlePreferences, 22, false, &Preferences::musicVolume, 100, 0},
      {"background volume down", HandlePreferences, 23, false, &Preferences::backgroundVolume, 20, 0},
      {"unit sounds up", HandlePreferences, 39, false, &Preferences::unitSoundVolume, 60, 80},
  };
  for (const ButtonCase& c : cases) {
    SetDefaultPreferences();
    gPreferences.*c.field = c.before;
    gLastClickWasRight = c.right ? 1 : 0;
    gRedrawScreen = 0;
    c.handler(c.id);
    EXPECT_EQ(gPreferences.*c.field, c.after) << c.what;
    EXPECT_EQ(gRedrawScreen, 1) << c.what;
  }
}

TEST_F(OptionPagesTest, TheCombatDelaysStepByTheirOwnButtons) {
  struct Case {
    int32_t id;
    bool right;
    int32_t delay;
    int32_t after;
  };
  const Case cases[] = {{27, false, 0, 150}, {28, true, 1, 90}, {31, false, 2, 150},
                        {36, false, 5, 50},  {37, true, 5, 110}, {40, false, 6, 50}, {41, false, 6, 150}};
  for (const Case& c : cases) {
    SetDefaultPreferences();
    gLastClickWasRight = c.right ? 1 : 0;
    HandlePreferences(c.id);
    for (int32_t d = 0; d < 7; ++d)
      EXPECT_EQ(gPreferences.combatDelays[d], d == c.delay ? c.after : 100) << "button " << c.id << " delay " << d;
  }
}

TEST_F(OptionPagesTest, TheTurnCycleAndComputerLevelReachTheGameAndTheMapStyleTellsOfTheRestart) {
  NoticeRecorder notices;
  gPreferences.turnCycle = 1;
  HandleGameOptions(8);
  EXPECT_EQ(gPreferences.turnCycle, 4);
  EXPECT_EQ(gCampaignState.daysPerTurn, 4);
  HandleGameOptions(13);
  EXPECT_EQ(gAiLevel, 2);
  EXPECT_TRUE(notices.Notices().empty());
  HandlePreferences(25);
  EXPECT_EQ(gPreferences.mapStyle, 0);
  EXPECT_TRUE(notices.Has("Change will take place when program is restarted...")) << notices.Lines().size();
  // The game options and preferences pages keep their changes until they are left.
  EXPECT_FALSE(std::filesystem::exists(PreferencesFile()));
}

TEST_F(OptionPagesTest, TheRealismPageWritesEachChangeAndTheFileReadsBack) {
  HandleRealismOptions(6);
  HandleRealismOptions(15);
  ASSERT_TRUE(std::filesystem::exists(PreferencesFile()));
  const std::vector<std::string> lines = FileLines(PreferencesFile());
  ASSERT_EQ(lines.size(), static_cast<size_t>(PREFERENCE_FILE_LINES));
  EXPECT_EQ(lines[43], "0");  // fog of war
  EXPECT_EQ(lines[51], "1");  // allied arrival variation
  SetDefaultPreferences();
  ReadPreferences();
  EXPECT_EQ(gPreferences.fogOfWar, 0);
  EXPECT_EQ(gPreferences.alliedArrivalVariation, 1);
  EXPECT_EQ(gPreferences.japaneseSubDoctrine, 1);
}

TEST_F(OptionPagesTest, AFileThatCannotBeWrittenIsReportedAndTheOldOneKept) {
  ASSERT_TRUE(WritePreferences());
  const std::string before = FileText(PreferencesFile());
  NoticeRecorder notices;
  {
    ScopedFileSizeLimit limit(16);
    HandleRealismOptions(6);
  }
  EXPECT_EQ(gPreferences.fogOfWar, 0);
  EXPECT_EQ(FileText(PreferencesFile()), before);
  EXPECT_TRUE(notices.Has("could not be saved to zq.prfs")) << (notices.Lines().empty() ? "" : notices.Lines()[0]);
  // Nothing of the failed write is left beside the file.
  size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder_.Path())) ++files;
  EXPECT_EQ(files, 1u);
}

// ---- the front end's option pages, clicked through ----

TEST_F(ProgramTest, TheOptionPagesWriteTheirChangesAndOnlyLeavingThePreferencesSetsBothSidesCopies) {
  const std::filesystem::path file = DataFolder() / PREFERENCES_FILE;
  TextCapture texts;
  ThenReachMainMenu();
  ThenClick(9);
  ThenClick(6);
  Then([&file] {
    EXPECT_EQ(gFrontEndState, FRONT_END_REALISM);
    EXPECT_EQ(gPreferences.fogOfWar, 0);
    // Written at once: a fresh start would find it.
    EXPECT_EQ(FileLines(file)[43], "0");
    EXPECT_EQ(HintOf(6), "FOG OF WAR is off.~Click to switch it on.");
    EXPECT_TRUE(WriteShownFrame(ArtifactPath("option_page_realism.png")));
    ASSERT_TRUE(ClickButton(CLOSE_BUTTON_ID));
  });
  ThenClick(11);
  ThenClick(8);
  Then([&file] {
    EXPECT_EQ(gPreferences.turnCycle, 4);
    EXPECT_EQ(FileLines(file)[47], "1");  // kept until the page is left
    EXPECT_TRUE(WriteShownFrame(ArtifactPath("option_page_game.png")));
    ASSERT_TRUE(ClickButton(CLOSE_BUTTON_ID));
  });
  Then([&file] {
    EXPECT_EQ(gFrontEndState, FRONT_END_MAIN_MENU);
    EXPECT_EQ(FileLines(file)[47], "4");
    EXPECT_EQ(gOptions[0].turnCycle, 1);
    ASSERT_TRUE(ClickButton(10));
  });
  Then([] {
    const Button* up = FindShownButton(10);
    ASSERT_NE(up, nullptr);
    ScriptRightClick((up->x + up->right) / 2, (up->y + up->bottom) / 2);
  });
  ThenClick(43);
  Then([&texts] {
    EXPECT_EQ(gPreferences.messageDelay, 110);
    // The delay in seconds beside its arrows, the scroll delay and volumes in steps.
    std::vector<std::string> shown;
    for (const CapturedText& t : texts.Texts())
      if (t.x == 416 && (t.y == 285 || t.y == 345)) shown.push_back(t.text);
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[shown.size() - 2], "2");
    EXPECT_EQ(shown.back(), "1.1");
    EXPECT_EQ(HintOf(9), "Shorter: a left click takes off half a second, a right click a tenth.");
    EXPECT_EQ(gPreferences.showClouds, 0);
    const std::string picture = ArtifactPath("option_page.png");
    EXPECT_TRUE(WriteShownFrame(picture));
    std::cout << "preferences page picture: " << picture << "\n";
    ASSERT_TRUE(ClickButton(CLOSE_BUTTON_ID));
  });
  Then([&file] {
    const std::vector<std::string> lines = FileLines(file);
    for (int line : {2, 39, 40}) EXPECT_EQ(lines[line], "110") << "line " << line + 1;
    for (int32_t side = 0; side < 2; ++side) {
      EXPECT_EQ(gOptions[side].recordTag, side);
      EXPECT_EQ(gOptions[side].messageDelay, 110);
      EXPECT_EQ(gOptions[side].turnCycle, 4);
    }
    ASSERT_TRUE(ClickButton(CLOSE_BUTTON_ID));
  });
  EXPECT_FALSE(RunProgram().has_value());
  EXPECT_EQ(StepsLeft(), 0u);
}

// ---- the option pages' layout on the demo pictures ----

struct LaidOut {
  std::string what;
  Rect box;
  bool ownWell = false;  // the exit button has its own well outside the panel
};

bool Overlap(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}
bool Inside(const Rect& inner, const Rect& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// What the page shows a person: its buttons, the words its picture carries and the
// texts the game wrote on it since `firstText`.
std::vector<LaidOut> PageContents(int32_t state, const TextCapture& texts, size_t firstText) {
  std::vector<LaidOut> shown;
  for (const ShownButton& b : ListButtons())
    if (FindShownButton(b.id))
      shown.push_back({"button " + std::to_string(b.id) + " " + b.label, b.rect, b.id == CLOSE_BUTTON_ID});
  for (const PageCaption& c : PAGE_CAPTIONS)
    if (c.state == state)
      shown.push_back({c.text, Rect{c.x, c.y, c.x + LetteringWidth(c.text, 2), c.y + GLYPH_HEIGHT * 2}});
  for (size_t n = firstText; n < texts.Texts().size(); ++n) {
    const CapturedText& t = texts.Texts()[n];
    if (!t.font) continue;
    BitmapFont* font = SetCurrentFont(const_cast<BitmapFont*>(t.font));
    const int32_t width = GetTextWidth(t.text.c_str());
    SetCurrentFont(font);
    shown.push_back({t.text, Rect{t.x, t.y, t.x + width, t.y + t.font->height}});
  }
  return shown;
}

void ExpectLaidOutInsideThePanel(int32_t state, const TextCapture& texts, size_t firstText) {
  const OptionPageLayout* layout = FindOptionPageLayout(state);
  ASSERT_NE(layout, nullptr);
  const std::vector<LaidOut> shown = PageContents(state, texts, firstText);
  EXPECT_GT(shown.size(), 8u);
  const Rect window{0, 0, 1024, 768};
  for (size_t i = 0; i < shown.size(); ++i) {
    const LaidOut& a = shown[i];
    EXPECT_TRUE(Inside(a.box, window)) << a.what << " runs off the window";
    if (!a.ownWell) EXPECT_TRUE(Inside(a.box, layout->panel)) << a.what << " leaves the panel";
    EXPECT_FALSE(Overlap(a.box, layout->title)) << a.what << " covers the title";
    for (size_t j = i + 1; j < shown.size(); ++j)
      EXPECT_FALSE(Overlap(a.box, shown[j].box)) << a.what << " and " << shown[j].what << " overlap";
  }
}

TEST_F(ProgramTest, EachOptionPageKeepsItsWordsInsideItsPanelClearOfTheTitleAndApart) {
  TextCapture texts;
  auto mark = std::make_shared<size_t>(0);
  ThenReachMainMenu();
  for (const auto& [button, state] : {std::pair{9, FRONT_END_REALISM}, std::pair{11, FRONT_END_GAME_OPTIONS},
                                      std::pair{10, FRONT_END_PREFERENCES}}) {
    Then([&texts, mark, button = button] {
      *mark = texts.Texts().size();
      ASSERT_TRUE(ClickButton(button));
    });
    Then([&texts, mark, state = state] {
      ASSERT_EQ(gFrontEndState, state);
      SCOPED_TRACE("page " + std::to_string(state));
      ExpectLaidOutInsideThePanel(state, texts, *mark);
      ASSERT_TRUE(ClickButton(CLOSE_BUTTON_ID));
    });
  }
  Then([] { ASSERT_TRUE(ClickButton(CLOSE_BUTTON_ID)); });
  EXPECT_FALSE(RunProgram().has_value());
  EXPECT_EQ(StepsLeft(), 0u);
}

}  // namespace
