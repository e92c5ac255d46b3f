// A hot-seat turn on the demo data, played in the real window as a person plays it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include <zlib.h>

#include "engine/button.h"
#include "engine/clock.h"
#include "engine/overlay.h"
#include "engine/panel.h"
#include "platform/window.h"
#include "engine/data_paths.h"
#include "shell/email_passwords.h"
#include "shell/event_messages.h"
#include "shell/front_end.h"
#include "shell/front_end_pages.h"
#include "shell/game_systems.h"
#include "shell/orders_keys.h"
#include "shell/prompts.h"
#include "shell/save_screen.h"
#include "shell/user_interface_tick.h"
#include "screens/airnaval/screen_conventions.h"
#include "platform/text_entry_box.h"
#include "world/preferences.h"
#include "world/campaign_state.h"
#include "world/saved_game.h"
#include "world/game_sides.h"
#include "world/world_constants.h"
#include "world/screen_panel_ids.h"
#include "tests/support/headless_display.h"
#include "tests/support/platform_sinks.h"
#include "tests/support/screen_driver.h"
#include "tests/support/temp_folder.h"
#include "tests/support/text_layout_check.h"
#include "tests/window/window_player.h"
#include "world/selection.h"
#include "world/air_group.h"

// The display server's client library keeps a buffer for the process's life.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace {
using Result = WindowPlayer::Result;
// The close button of the combat summary.
constexpr int32_t SUMMARY_DONE = 100000000;

// A front-end page's button by the label its picture shows. Only the front end's own
// buttons count: a game left for the menu keeps its screens' buttons, out of sight
// under the page, and they share its ids.
void ThenPressFrontEnd(WindowPlayer& p, const std::string& name, const std::string& label) {
  p.ThenPress(name, "the front-end button \"" + label + "\"", [label](const Button& b) {
    if (b.panelIndex != FindPanelIndex(FRONT_END_PANEL)) return false;
    for (const FrontEndButton& row : FRONT_END_BUTTONS)
      if (label == row.label && b.id == row.id && (row.state == gFrontEndState || row.state == EVERY_FRONT_END_PAGE))
        return true;
    return false;
  });
}

// Opens the scenario list and selects the demo. It is slot 26, below the list's first
// page: the list's lower arrow brings it up, clicked quickly (press and release in one
// go, as a person's click often arrives) or held.
enum class ArrowUse { Click, Hold };
void ThenChooseDemoScenario(WindowPlayer& p, ArrowUse use) {
  constexpr int32_t ARROW_X = 494, ARROW_Y = 502;
  ThenPressFrontEnd(p, "open the scenario list", "SCENARIOS");
  if (use == ArrowUse::Click) {
    // Five clicks of a row each bring slot 26 up; twelve are plenty, and still leave it
    // on the list's page.
    p.Then("click the scenario list's lower arrow until slot 26 shows", [] {
      if (WindowPlayer::FindDrawn([](const Button& b) { return b.id == 126; })) return Result::Done;
      WindowPlayer::Click(ARROW_X, ARROW_Y);
      return Result::NotYet;
    }, 12);
  } else {
    p.Then("hold the scenario list's lower arrow until slot 26 shows", [pressed = false]() mutable {
      if (WindowPlayer::FindDrawn([](const Button& b) { return b.id == 126; })) {
        if (pressed) PushSystemMouseButton(true, false, ARROW_X, ARROW_Y);
        return Result::Done;
      }
      if (!pressed) {
        PushSystemMouseMove(ARROW_X, ARROW_Y);
        PushSystemMouseButton(true, true, ARROW_X, ARROW_Y);
        pressed = true;
      }
      return Result::NotYet;
    }, 400);
  }
  p.ThenPressId("choose the demo scenario", 126);
  ThenPressFrontEnd(p, "select it", "SELECT");
}

class PersonPlaysATurn : public ::testing::Test {
 protected:
  void SetUp() override {
    // The data folder as the play command writes it: by the demo data program.
    const std::string command =
        std::string("\"") + QV_DEMO_DATA_TOOL + "\" \"" + folder_.Path().string() + "\" > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "no X display: run under xvfb-run";
    SelectPlatformBackend(PlatformBackend::Real);
    workingDirectory_ = std::make_unique<ScopedWorkingDirectory>(folder_.Path());
    // Waits and animations run on the test's clock: the play is the same on a slow machine.
    clock_ = std::make_unique<ScopedTestClock>();
  }
  void TearDown() override {
    gPreferences.autoFirstTurn = 0;
    gEmailSelected = 0;
    clock_.reset();
    workingDirectory_.reset();
  }

  TempFolder folder_;
  std::unique_ptr<ScopedWorkingDirectory> workingDirectory_;
  std::unique_ptr<ScopedTestClock> clock_;
  WindowPlayer player_;
};

// Presses YES to any question and Done on every combat summary until the orders map's
// command bar is drawn; the first summary is pictured. The summary's Done is its close
// box, a small picture with the word printed beside it: a person clicks the word. With
// `required`, a day that showed no summary fails the step.
// The save screen's comment is a plain area under its heading, with nothing drawn to
// find it by: a person clicks in it.
void ThenClickCommentArea(WindowPlayer& p) {
  p.Then("click the comment area", [] {
    const Button* area = FindShownButton(SAVE_COMMENT_BUTTON_ID);
    if (!area) return Result::NotYet;
    WindowPlayer::Click((area->x + area->right) / 2, (area->y + area->bottom) / 2);
    return Result::Done;
  });
}

void ThenCloseCombatSummaries(WindowPlayer& p, const std::string& what, bool required) {
  p.Then(what, [closed = false, required]() mutable {
    const Button* yes = WindowPlayer::FindDrawn([](const Button& b) { return IsLabelled(b, "YES"); });
    if (yes) {
      WindowPlayer::Press(*yes);
      return Result::NotYet;
    }
    // The word's area is the close code's button without a picture.
    const Button* done = WindowPlayer::FindDrawn([](const Button& b) {
      return b.id == SUMMARY_DONE && b.panelIndex == FindPanelIndex(COMBAT_DISPLAY_PANEL) && b.imageIndex[0] < 0;
    });
    if (done) {
      if (!closed) EXPECT_TRUE(WindowPlayer::Screenshot("window_combat.png"));
      closed = true;
      WindowPlayer::Press(*done);
      return Result::NotYet;
    }
    if (!WindowPlayer::FindDrawn([](const Button& b) { return b.id == END_ORDERS_KEY; })) return Result::NotYet;
    if (required) EXPECT_TRUE(closed) << "the day held no combat summary";
    return Result::Done;
  }, 60000);
}

// A click anywhere leaves the splash page for the main menu.
void ThenLeaveTheSplashPage(WindowPlayer& p) {
  p.Then("leave the splash page", [] {
    if (gFrontEndState == FRONT_END_MAIN_MENU) return Result::Done;
    WindowPlayer::Click(500, 400);
    return Result::NotYet;
  });
}

TEST_F(PersonPlaysATurn, AHotSeatTurnFromTheMenuToTheLoadedSave) {
  WindowPlayer& p = player_;
  ThenLeaveTheSplashPage(p);
  p.Then("look at the main menu", [] {
    EXPECT_TRUE(WindowPlayer::Screenshot("window_main_menu.png"));
    return Result::Done;
  });
  ThenPressFrontEnd(p, "choose two players", "TWO PLAYERS");
  ThenChooseDemoScenario(p, ArrowUse::Click);
  p.Then("look at the details", [] {
    EXPECT_TRUE(WindowPlayer::Screenshot("window_details.png"));
    return Result::Done;
  });
  ThenPressFrontEnd(p, "start the game", "START GAME");
  auto look = [&p](const std::string& name) {
    p.Then("look at " + name, [name] {
      EXPECT_TRUE(WindowPlayer::Screenshot("window_" + name + ".png"));
      return Result::Done;
    });
  };
  // The first day resolves by itself; the demo fights at Corran Atoll on it, and each
  // combat's summary waits for its Done button, which closes it.
  ThenCloseCombatSummaries(p, "close the first day's combat summaries by their Done buttons", true);
  look("orders_map");
  // Each kind of thing opens from its row of the hex panel and takes one order there.
  p.ThenPressId("open the base", 235);
  p.Then("switch the base's automatic convoys", [] {
    const Button* b = WindowPlayer::FindDrawn([](const Button& b) { return b.id == 32; });
    if (!b) return Result::NotYet;
    WindowPlayer::Press(*b);
    return Result::Done;
  });
  p.ThenWait("the base's convoys are on", [] { return WindowPlayer::FindDrawn([](const Button& b) { return IsLabelled(b, "Automatic Convoy On"); }) != nullptr; }, 50);
  look("base_after");
  p.ThenKeyOf("close the base", VK_ESCAPE);
  p.ThenPressId("open the air group", 215);
  // The mission boxes stand beside their names; the fifth is the sweep.
  static int16_t missionBefore = 0;
  static int16_t savedTurn = 0;
  p.Then("give the air group a sweep", [] {
    const Button* b = WindowPlayer::FindDrawn([](const Button& b) { return b.id == 105 && b.panelIndex == 6; });
    if (!b) return Result::NotYet;
    missionBefore = gAirGroups[gPanelAirGroup].mission;
    WindowPlayer::Press(*b);
    return Result::Done;
  });
  p.ThenWait("the air group's mission changed", [] { return gAirGroups[gPanelAirGroup].mission != missionBefore; }, 50);
  look("air_after");
  // Its target is picked on the whole map, the group's panel out of sight; one Escape
  // leaves the pick for the panel.
  p.ThenPress("pick the air group's target", "the air group's Select Target",
              [](const Button& b) { return b.id == 6 && b.panelIndex == 6; });
  p.ThenWait("the target pick on the map alone", [] {
    return gMapPickMode == 5 && GetPanelState(11) < 1 &&
           WindowPlayer::FindDrawn([](const Button& b) { return b.panelIndex == 6; }) == nullptr;
  });
  look("air_target_pick");
  p.Then("leave the pick by Escape", [] {
    WindowPlayer::PressKey(VK_ESCAPE);
    return Result::Done;
  });
  p.ThenWait("the air group's panel again", [] {
    return WindowPlayer::FindDrawn([](const Button& b) { return b.id == 6 && b.panelIndex == 6; }) != nullptr;
  });
  p.ThenKeyOf("close the air group", VK_ESCAPE);
  p.ThenPressId("open the task force", 205);
  p.ThenPressLabel("forbid the task force's retirement", "Retirement Allowed");
  p.ThenWait("the task force patrols", [] { return WindowPlayer::FindDrawn([](const Button& b) { return IsLabelled(b, "Patrol/Do not retire"); }) != nullptr; }, 50);
  p.ThenKeyOf("close the task force", VK_ESCAPE);
  p.ThenPressId("open the ground unit", 225);
  p.ThenPressLabel("stop the unit's replacements", "Allow replacements");
  p.ThenWait("the unit takes no replacements", [] { return WindowPlayer::FindDrawn([](const Button& b) { return IsLabelled(b, "No replacements"); }) != nullptr; }, 50);
  look("unit_after");
  p.ThenKeyOf("close the unit", VK_ESCAPE);
  // The intelligence screen is drawn over the map, and once left the map's keys answer.
  p.ThenKeyOf("open the intelligence screen", 'I');
  p.ThenWait("the intelligence screen in place of the command bar", [] {
    return WindowPlayer::FindDrawn([](const Button& b) { return b.id == CLOSE_BUTTON_ID; }) != nullptr &&
           WindowPlayer::FindDrawn([](const Button& b) { return b.id == END_ORDERS_KEY; }) == nullptr;
  });
  look("intelligence");
  p.ThenPressId("leave the intelligence screen by Exit", CLOSE_BUTTON_ID);
  p.ThenKeyOf("end the Japanese phase", 'E');
  look("end_question");
  p.ThenPressLabel("answer yes", "Yes");
  look("allied_phase");
  p.ThenKeyOf("end the Allied phase", 'E');
  p.ThenPressLabel("answer yes", "Yes");
  // The day resolves; any combat's summary is closed by its Done button.
  ThenCloseCombatSummaries(p, "close the day's combat summaries by their Done buttons", false);
  look("next_day");
  p.ThenKeyOf("open the save screen", 'F');
  look("save_screen");
  p.ThenPress("choose the first empty save slot", "a row \"002 ... Empty\"",
              [](const Button& b) { return std::string(b.text).rfind("002", 0) == 0; });
  p.Then("note the day being saved", [] {
    savedTurn = gCampaignState.turn;
    return Result::Done;
  });
  // A comment typed into the box the comment area opens is saved with the game and
  // shown in the saved games' list.
  ThenClickCommentArea(p);
  p.ThenWait("the text-entry box for the comment", [] { return IsPlatformTextEntryBoxOpen(); });
  p.Then("type the comment", [] {
    WindowPlayer::Type("Holding the line");
    WindowPlayer::PressKey(VK_RETURN);
    return Result::Done;
  });
  p.ThenPressLabel("save", "SAVE");
  look("after_save");
  p.ThenKeyOf("leave the save screen", VK_ESCAPE);
  p.ThenKeyOf("quit the game", 'Q');
  p.ThenPressLabel("answer yes", "YES");
  p.ThenWait("the main menu", [] { return gFrontEndState == FRONT_END_MAIN_MENU; });
  look("menu_again");
  ThenPressFrontEnd(p, "open the saved games", "SAVED GAMES");
  look("saved_games");
  p.ThenWait("the save's row shows its comment", [] {
    return WindowPlayer::FindDrawn([](const Button& b) {
             return b.id == 102 && std::string(b.text).find("Holding the line") != std::string::npos;
           }) != nullptr;
  }, 50);
  p.ThenPressId("choose the save", 102);
  // The day counter is spoilt before the load, so only the loaded game can bring it back.
  p.Then("forget the game's day", [] {
    gCampaignState.turn = -1;
    return Result::Done;
  });
  ThenPressFrontEnd(p, "load it", "LOAD GAME");
  p.ThenWait("the loaded game's orders map", [] {
    return gCampaignState.turn == savedTurn &&
           WindowPlayer::FindDrawn([](const Button& b) { return b.id == END_ORDERS_KEY; }) != nullptr;
  });
  look("loaded");
  p.ThenKeyOf("quit the loaded game", 'Q');
  p.ThenPressLabel("answer yes", "YES");
  p.ThenWait("the main menu once more", [] { return gFrontEndState == FRONT_END_MAIN_MENU; });
  p.ThenKeyOf("leave the program", VK_ESCAPE);
  ASSERT_TRUE(p.Run("-w", std::chrono::seconds(240))) << p.FailedStep();
  EXPECT_EQ(p.StepsLeft(), 0u);
}

// The command bar as the program drew it last, on the shown frame: a map left from an
// earlier screen does not count.
bool CommandBarShown() {
  return WindowPlayer::FindShownAsDrawn([](const Button& b) { return b.id == END_ORDERS_KEY; }) != nullptr;
}

// From the splash page, a game of the demo in which the person plays the Allies against
// the computer, with days that wait for no one (the caller restores the preferences).
void ThenStartAGameThatWaitsForNoOne(WindowPlayer& p) {
  ThenLeaveTheSplashPage(p);
  ThenPressFrontEnd(p, "play the Allies against the computer", "COMPUTER: JAPANESE");
  ThenChooseDemoScenario(p, ArrowUse::Click);
  p.Then("ask for days that wait for no one", [] {
    gPreferences.autoFirstTurn = 0;
    gPreferences.hideCombatSummaries = 1;
    gPreferences.combatAnimation = 0;
    gPreferences.messageDelay = 10;
    return Result::Done;
  });
  ThenPressFrontEnd(p, "start the game", "START GAME");
}

// The orders map comes by itself once the campaign is prepared and once a day is over:
// the person waits for its command bar and gives no input at all.
TEST_F(PersonPlaysATurn, TheOrdersMapIsDrawnWithNoInputAfterThePreparationAndAfterADay) {
  WindowPlayer& p = player_;
  const Preferences saved = gPreferences;
  ThenStartAGameThatWaitsForNoOne(p);
  static int16_t firstTurn = 0;
  p.ThenWait("the first orders map, with no input", [] {
    firstTurn = gCampaignState.turn;
    return CommandBarShown();
  });
  p.ThenKeyOf("end the phase", 'E');
  p.ThenPressLabel("answer yes", "Yes");
  p.ThenWait("the next day's orders map, with no input",
             [] { return gCampaignState.turn != firstTurn && CommandBarShown(); });
  p.ThenKeyOf("quit the game", 'Q');
  p.ThenPressLabel("answer yes", "YES");
  p.ThenWait("the main menu", [] { return gFrontEndState == FRONT_END_MAIN_MENU; });
  p.ThenKeyOf("leave the program", VK_ESCAPE);
  const bool ran = p.Run("-w", std::chrono::seconds(240));
  gPreferences = saved;
  ASSERT_TRUE(ran) << p.FailedStep();
  EXPECT_EQ(p.StepsLeft(), 0u);
}

// The screens and panels the orders map opens by its command keys or the rows of its hex
// panel, named as the headless walk over the map's screens names them: the known layout
// faults go by these names. A list's first row opens the panel of its record, read too.
struct MapScreen {
  const char* name;
  int32_t key;
  int32_t hexPanelRow = 0;  // in place of a key
  const char* firstRowOpens = nullptr;
  // A yes/no question, left by its NO: Escape does not answer it.
  bool question = false;
};
const MapScreen MAP_SCREENS[] = {
    {"land air units (A)", 'A', 0, "the air group from its list (A)"},
    {"naval air units (N)", 'N'},
    {"task forces (T)", 'T', 0, "the task force from its list (T)"},
    {"ground units (G)", 'G', 0, "the ground unit from its list (G)"},
    {"aircraft database (D)", 'D'},
    {"ship database (V)", 'V'},
    {"auto-convoys (H)", 'H'},
    {"intelligence (I)", 'I'},
    {"bases (B)", 'B', 0, "the base from its list (B)"},
    {"active ships (S)", 'S'},
    {"weather (K)", 'K'},
    {"combat reports (C)", 'C'},
    {"operations reports (O)", 'O'},
    {"sigint reports (L)", 'L'},
    {"credits (M)", 'M'},
    {"options (P)", 'P'},
    {"save screen (F)", 'F'},
    {"the base from its row", 0, 235},
    {"the air group from its row", 0, 215},
    {"the ground unit from its row", 0, 225},
    {"end of orders (E)", 'E', 0, nullptr, true},
    {"quit (Q)", 'Q', 0, nullptr, true},
};

constexpr int32_t MAP_PANEL = 1;

std::vector<int32_t> OpenScreenPanels() {
  std::vector<int32_t> open;
  for (int32_t panel = FIRST_SCREEN_PANEL; panel <= LAST_SCREEN_PANEL; ++panel)
    if (GetPanelState(panel) > 0) open.push_back(panel);
  return open;
}

// One screen as a person meets it: the texts drawn from the input that opens it on,
// read once its first drawing is on the shown frame.
class ScreenReading {
 public:
  ScreenReading(std::string name, bool question) : name_(std::move(name)), question_(question) {}

  // Just before the input that opens the screen.
  void Begin() {
    before_ = OpenScreenPanels();
    texts_ = std::make_unique<TextCapture>();
  }

  // Its way out on the shown frame as drawn last: a question's NO, the close button of
  // the panel it opened, drawn through, or of a screen in place of the map's command bar
  // (which runs its own input loop, the map's redraw left for after it).
  bool Shown() {
    if (question_) return WindowPlayer::FindShownAsDrawn([](const Button& b) { return b.id == NO_BUTTON; });
    opened_ = 0;
    for (int32_t panel : OpenScreenPanels())
      if (std::find(before_.begin(), before_.end(), panel) == before_.end()) opened_ = panel;
    if (opened_ != 0 && gRedrawScreen != 0) return false;
    if (opened_ == 0 && WindowPlayer::FindDrawn([](const Button& b) { return b.id == END_ORDERS_KEY; })) return false;
    const int32_t index = opened_ != 0 ? FindPanelIndex(opened_) : -1;
    return WindowPlayer::FindShownAsDrawn(
               [index](const Button& b) { return b.id == CLOSE_BUTTON_ID && (index < 0 || b.panelIndex == index); }) !=
           nullptr;
  }

  // Its picture, and no text of it runs into another or past its panel but the known.
  void Check() {
    EXPECT_TRUE(WindowPlayer::Screenshot(PictureName("window_layout_", name_)));
    // Texts a person sees, or the reading read nothing.
    EXPECT_FALSE(TextsStillShown(texts_->Texts()).empty()) << name_ << ": no text of it shows";
    for (const std::string& fault : NewLayoutFaults(name_, texts_->Texts())) ADD_FAILURE() << name_ << ": " << fault;
    texts_.reset();
  }

  // Left: the screen panels are those open before it, drawn, with the map's command
  // bar or the close button of the panel it was opened from on the shown frame.
  bool Left() const {
    if (gRedrawScreen != 0 || OpenScreenPanels() != before_) return false;
    if (before_.empty()) return CommandBarShown();
    const int32_t index = FindPanelIndex(before_.back());
    return WindowPlayer::FindShownAsDrawn(
               [index](const Button& b) { return b.id == CLOSE_BUTTON_ID && b.panelIndex == index; }) != nullptr;
  }

  const std::string& Name() const { return name_; }
  bool Question() const { return question_; }
  // The panel the screen opened (0: none of its own).
  int32_t Opened() const { return opened_; }

 private:
  std::string name_;
  bool question_;
  std::vector<int32_t> before_;
  std::unique_ptr<TextCapture> texts_;
  int32_t opened_ = 0;
};

// Opens the screen by the input (which answers false while it cannot be given yet) and
// reads its first drawing.
std::shared_ptr<ScreenReading> ThenOpenAndRead(WindowPlayer& p, const std::string& name, bool question,
                                               std::function<bool()> open) {
  auto reading = std::make_shared<ScreenReading>(name, question);
  p.Then("open " + name, [reading, open] {
    reading->Begin();
    return open() ? Result::Done : Result::NotYet;
  });
  p.Then("read the first drawing of " + name, [reading] {
    if (!reading->Shown()) return Result::NotYet;
    reading->Check();
    return Result::Done;
  });
  return reading;
}

// Leaves the screen by Escape (a question by its NO) for where it was opened from.
void ThenLeave(WindowPlayer& p, const std::shared_ptr<ScreenReading>& reading) {
  p.Then("leave " + reading->Name(), [reading] {
    if (!reading->Question()) {
      WindowPlayer::PressKey(VK_ESCAPE);
      return Result::Done;
    }
    const Button* no = WindowPlayer::FindDrawn([](const Button& b) { return b.id == NO_BUTTON; });
    if (!no) return Result::NotYet;
    WindowPlayer::Press(*no);
    return Result::Done;
  });
  p.ThenWait("back from " + reading->Name(), [reading] { return reading->Left(); });
}

// Each screen the map's command keys open, and the panel a list's first row opens, reads
// clearly in the window as a person first sees it; each is left by Escape (a question by
// its NO) for where it was opened from, and the map's keys answer after it.
TEST_F(PersonPlaysATurn, EveryScreenTheMapOpensReadsClearlyInTheWindow) {
  WindowPlayer& p = player_;
  const Preferences saved = gPreferences;
  ThenStartAGameThatWaitsForNoOne(p);
  p.ThenWait("the orders map", CommandBarShown);
  for (const MapScreen& screen : MAP_SCREENS) {
    const auto list = ThenOpenAndRead(p, screen.name, screen.question, [screen] {
      const int32_t mapPanel = FindPanelIndex(MAP_PANEL);
      const Button* b = WindowPlayer::FindShownAsDrawn([screen, mapPanel](const Button& b) {
        return screen.key != 0 ? std::toupper(b.hotkey) == screen.key
                               : b.id == screen.hexPanelRow && b.panelIndex == mapPanel;
      });
      if (!b) return false;
      if (screen.key != 0) {
        WindowPlayer::PressKey(screen.key);
      } else {
        WindowPlayer::Press(*b);
      }
      return true;
    });
    if (screen.firstRowOpens != nullptr) {
      const auto panel = ThenOpenAndRead(p, screen.firstRowOpens, false, [list] {
        const int32_t index = FindPanelIndex(list->Opened());
        const Button* row = WindowPlayer::FindShownAsDrawn(
            [index](const Button& b) { return b.id == ROW_ACTION_CODE && b.panelIndex == index; });
        if (!row) return false;
        WindowPlayer::Press(*row);
        return true;
      });
      ThenLeave(p, panel);
    }
    ThenLeave(p, list);
  }
  p.ThenKeyOf("quit the game", 'Q');
  p.ThenPressLabel("answer yes", "YES");
  p.ThenWait("the main menu", [] { return gFrontEndState == FRONT_END_MAIN_MENU && gInGame == 0; });
  p.ThenKeyOf("leave the program", VK_ESCAPE);
  const bool ran = p.Run("-w", std::chrono::seconds(240));
  gPreferences = saved;
  ASSERT_TRUE(ran) << p.FailedStep();
  EXPECT_EQ(p.StepsLeft(), 0u);
}

// Replaces a text inside a saved game's compressed file, as an editor of the file would.
bool ChangeSavedText(const std::filesystem::path& file, const std::string& from, const std::string& to) {
  std::string content;
  gzFile in = gzopen(file.c_str(), "rb");
  if (!in) return false;
  char buffer[65536];
  for (int n; (n = gzread(in, buffer, sizeof buffer)) > 0;) content.append(buffer, static_cast<size_t>(n));
  gzclose(in);
  const size_t at = content.find(from);
  if (at == std::string::npos || from.size() != to.size()) return false;
  content.replace(at, from.size(), to);
  gzFile out = gzopen(file.c_str(), "wb");
  if (!out) return false;
  const int32_t size = static_cast<int32_t>(content.size());
  const bool written = gzwrite(out, content.data(), static_cast<unsigned>(size)) == size;
  return gzclose(out) == Z_OK && written;
}

// The message box checks, shared with the refused-load test below.
bool IsMessageBoxOnFrame();
void ThenSeeTheBoxStayUntilAKey(WindowPlayer& p, const std::string& what, const std::string& picture,
                                std::function<void()> beforeLook = [] {});

// Types the text into the text-entry box once it is open, and Return.
void ThenAnswerBox(WindowPlayer& p, const std::string& name, const std::string& text) {
  p.ThenWait("the text-entry box for " + name, [] { return IsPlatformTextEntryBoxOpen(); });
  p.Then("type " + name, [text] {
    WindowPlayer::Type(text);
    WindowPlayer::PressKey(VK_RETURN);
    return Result::Done;
  });
}

// On the e-mail save screen: picks the slot, writes the comment, saves and leaves for
// the main menu.
void ThenSaveHandOver(WindowPlayer& p, int32_t slot, const std::string& picture) {
  char row[8];
  std::snprintf(row, sizeof row, "%03d", static_cast<int>(slot));
  p.ThenPress("choose save slot " + std::string(row), "a row \"" + std::string(row) + " ...\"",
              [prefix = std::string(row)](const Button& b) { return std::string(b.text).rfind(prefix, 0) == 0; });
  if (!picture.empty()) {
    p.Then("look at the e-mail save screen", [picture] {
      EXPECT_TRUE(WindowPlayer::Screenshot(picture));
      EXPECT_NE(WindowPlayer::FindDrawn([](const Button& b) { return IsLabelled(b, "EXIT"); }), nullptr);
      return Result::Done;
    });
  }
  ThenClickCommentArea(p);
  ThenAnswerBox(p, "the comment", "Over to you");
  p.ThenPressLabel("save", "SAVE");
  p.ThenPressLabel("leave the save screen", "EXIT");
  p.ThenWait("the main menu", [] { return gFrontEndState == FRONT_END_MAIN_MENU && gInGame == 0; });
}

// From the main menu's saved games, loads the slot's file.
void ThenLoadSlot(WindowPlayer& p, int32_t slot) {
  ThenPressFrontEnd(p, "open the saved games", "SAVED GAMES");
  // The row of the front end's own list: a save screen left earlier keeps its rows,
  // same ids, under the page.
  p.ThenPress("choose slot " + std::to_string(slot), "the saved-games row " + std::to_string(slot), [slot](const Button& b) {
    return b.id == 100 + slot && b.panelIndex == FindPanelIndex(FRONT_END_PANEL);
  });
  ThenPressFrontEnd(p, "load it", "LOAD GAME");
}

// A new e-mail game of the demo whose first turn the computer plays: the first player
// picks his password and hands the turn over in the slot.
void ThenStartEmailGameAndHandOver(WindowPlayer& p, int32_t slot, const std::string& picture) {
  ThenLeaveTheSplashPage(p);
  ThenPressFrontEnd(p, "choose an e-mail game", "PLAY BY E-MAIL");
  ThenChooseDemoScenario(p, ArrowUse::Hold);
  p.Then("let the computer play the first turn", [] {
    gPreferences.autoFirstTurn = 1;
    return Result::Done;
  });
  ThenPressFrontEnd(p, "start the game", "START GAME");
  ThenAnswerBox(p, "the first player's password", "tiger");
  ThenSaveHandOver(p, slot, picture);
}

// The first player hands the turn over on the e-mail save screen, whose slots,
// comment, SAVE and EXIT are all there to use.
TEST_F(PersonPlaysATurn, AnEmailTurnIsHandedOverFromItsSaveScreenAndTheFileChangedOnTheWayIsRefused) {
  WindowPlayer& p = player_;
  ThenStartEmailGameAndHandOver(p, 12, "window_email_save_screen.png");
  p.Then("note the handed-over turn", [] {
    EXPECT_EQ(gCampaignState.emailPhase, 2) << "the second player's turn is next";
    return Result::Done;
  });
  // The file as the opponent would send it back after changing one letter of it: the
  // game refuses it in a box that stays until the person closes it.
  p.Then("change one letter of the sent file", [this] {
    EXPECT_TRUE(ChangeSavedText(folder_.Path() / "save" / "qvz012.sav", "Over to you", "Over to yoU"));
    return Result::Done;
  });
  ThenLoadSlot(p, 12);
  ThenSeeTheBoxStayUntilAKey(p, "the changed e-mail file", "window_email_file_refused.png");
  p.ThenWait("the main menu again", [] { return gFrontEndState == FRONT_END_MAIN_MENU && gInGame == 0; });
  p.ThenKeyOf("leave the program", VK_ESCAPE);
  ASSERT_TRUE(p.Run("-w", std::chrono::seconds(240))) << p.FailedStep();
  EXPECT_EQ(p.StepsLeft(), 0u);
  EXPECT_TRUE(std::filesystem::exists(folder_.Path() / "save" / "qvz012.sav"));
}

// Two players, each on his own machine (a data folder of his own). The second
// player's program, changed to give the first player a new password, signs his
// hand-over as the first player: the first player's machine, which first saw his real
// key, refuses the file before any password is asked, in a box that stays.
TEST_F(PersonPlaysATurn, AnEmailFileInWhichTheOpponentGaveTheFirstPlayerANewPasswordIsRefused) {
  TempFolder second;
  const std::string command =
      std::string("\"") + QV_DEMO_DATA_TOOL + "\" \"" + second.Path().string() + "\" > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  WindowPlayer& p = player_;
  const auto thenSend = [&p](int32_t slot, std::filesystem::path from, std::filesystem::path to) {
    p.Then("send slot " + std::to_string(slot) + " to the other machine and play there", [=] {
      char name[16];
      std::snprintf(name, sizeof name, "qvz%03d.sav", static_cast<int>(slot));
      std::filesystem::copy_file(from / "save" / name, to / "save" / name,
                                 std::filesystem::copy_options::overwrite_existing);
      std::filesystem::current_path(to);
      SetBaseFolders(to.string().c_str(), gSecondBaseFolder.c_str());
      return Result::Done;
    });
  };
  ThenStartEmailGameAndHandOver(p, 12, "");
  thenSend(12, folder_.Path(), second.Path());
  ThenLoadSlot(p, 12);
  ThenAnswerBox(p, "the second player's new password", "lion");
  p.ThenWait("the second player's e-mail save screen",
             [] { return gMapPickMode == 24 && WindowPlayer::FindDrawn([](const Button& b) { return IsLabelled(b, "SAVE"); }); });
  p.Then("the changed program gives the first player a new password", [] {
    EXPECT_TRUE(SetEmailPassword(1, "puma"));
    return Result::Done;
  });
  ThenSaveHandOver(p, 13, "");
  thenSend(13, second.Path(), folder_.Path());
  ThenLoadSlot(p, 13);
  ThenSeeTheBoxStayUntilAKey(p, "the file signed with the new key", "window_email_key_changed.png", [] {
    EXPECT_NE(GetEmailGameFault().find("player 1's key in its saved file is not the one this machine first saw"),
              std::string::npos)
        << GetEmailGameFault();
    EXPECT_FALSE(IsPlatformTextEntryBoxOpen()) << "no password is asked of a refused file";
  });
  p.ThenWait("the main menu again", [] { return gFrontEndState == FRONT_END_MAIN_MENU && gInGame == 0; });
  p.ThenKeyOf("leave the program", VK_ESCAPE);
  ASSERT_TRUE(p.Run("-w", std::chrono::seconds(240))) << p.FailedStep();
  EXPECT_EQ(p.StepsLeft(), 0u);
}

// A save whose description lists it (as "Broken save") but whose next block is of no
// kind the game knows: the load refuses it.
void WriteRefusedSave(const std::filesystem::path& file) {
  std::string content;
  const auto head = [&content](int32_t id, int32_t size) {
    content.append(reinterpret_cast<const char*>(&id), 4);
    content.append(reinterpret_cast<const char*>(&size), 4);
  };
  std::string description(SAVE_DESCRIPTION_SIZE, '\0');
  description.replace(0, 11, "Broken save");
  head(SAVE_BLOCK_DESCRIPTION, SAVE_DESCRIPTION_SIZE);
  content += description;
  head(999, 4);
  content += std::string(4, '\1');
  gzFile out = gzopen(file.c_str(), "wb");
  ASSERT_NE(out, nullptr);
  gzwrite(out, content.data(), static_cast<unsigned>(content.size()));
  gzclose(out);
}

// The message box as the person sees it: shown, and drawn on the presented frame.
bool IsMessageBoxOnFrame() {
  const int32_t layer = FindOverlayLayer(MESSAGE_BOX_LAYER);
  if (gMessageBoxUp != 1 || layer < 0 || !gOverlayLayers[layer].visible) return false;
  const Rect r = gOverlayLayers[layer].drawnRect;
  return r.right > r.left && r.bottom > r.top && WindowPlayer::IsDrawnOnFrame(r);
}

// The box stays on the frame well past the longest message delay (4.5 s) and goes at
// the person's key.
void ThenSeeTheBoxStayUntilAKey(WindowPlayer& p, const std::string& what, const std::string& picture,
                                std::function<void()> beforeLook) {
  p.ThenWait("the box of " + what, IsMessageBoxOnFrame, 60000);
  p.Then("look at the box of " + what + " and wait ten seconds", [picture, beforeLook] {
    beforeLook();
    EXPECT_TRUE(WindowPlayer::Screenshot(picture));
    SleepMilliseconds(10000);
    return Result::Done;
  });
  p.Then("close the box of " + what + " by a key", [what] {
    EXPECT_TRUE(IsMessageBoxOnFrame()) << "the box of " << what << " went by itself";
    WindowPlayer::PressKey(VK_RETURN);
    return Result::Done;
  });
  p.ThenWait("the box of " + what + " is gone", [] { return gMessageBoxUp == 0; });
}

// A refused load and a failed autosave are each told in a box that stays on the screen
// until the person presses a key.
TEST_F(PersonPlaysATurn, ARefusedLoadAndAFailedAutosaveStayOnScreenUntilAKey) {
  WriteRefusedSave(folder_.Path() / "save" / "qvz002.sav");
  WindowPlayer& p = player_;
  std::optional<ScopedFileSizeLimit> fullDisk;
  ThenLeaveTheSplashPage(p);
  ThenLoadSlot(p, 2);
  ThenSeeTheBoxStayUntilAKey(p, "the refused load", "window_refused_load.png");
  p.ThenWait("the saved games again", [] { return gFrontEndState == FRONT_END_SAVED_GAMES; });
  p.ThenKeyOf("back to the main menu", VK_ESCAPE);
  ThenPressFrontEnd(p, "choose two players", "TWO PLAYERS");
  ThenChooseDemoScenario(p, ArrowUse::Click);
  p.Then("fill the disk", [&fullDisk] {
    fullDisk.emplace(4096);
    return Result::Done;
  });
  ThenPressFrontEnd(p, "start the game", "START GAME");
  // The first day resolves by itself and its autosave fails; the box comes once the
  // save is found to have failed, between the day's combat summaries and the orders.
  p.Then("close the combat summaries until the autosave's box", [] {
    if (IsMessageBoxOnFrame()) return Result::Done;
    const Button* b = WindowPlayer::FindDrawn([](const Button& b) {
      return IsLabelled(b, "YES") || (b.id == SUMMARY_DONE && b.panelIndex == FindPanelIndex(COMBAT_DISPLAY_PANEL) &&
                                      b.imageIndex[0] < 0);
    });
    if (b) WindowPlayer::Press(*b);
    if (WindowPlayer::FindDrawn([](const Button& b) { return b.id == END_ORDERS_KEY; })) {
      // On the orders map with no box: end both phases so that the day's save is told.
      WindowPlayer::PressKey('E');
    }
    return Result::NotYet;
  }, 60000);
  // The disk is emptied before the picture is written.
  ThenSeeTheBoxStayUntilAKey(p, "the failed autosave", "window_autosave_failed.png", [&fullDisk] { fullDisk.reset(); });
  ThenCloseCombatSummaries(p, "reach the orders map", false);
  p.ThenKeyOf("quit the game", 'Q');
  p.ThenPressLabel("answer yes", "YES");
  p.ThenWait("the main menu", [] { return gFrontEndState == FRONT_END_MAIN_MENU && gInGame == 0; });
  p.ThenKeyOf("leave the program", VK_ESCAPE);
  ASSERT_TRUE(p.Run("-w", std::chrono::seconds(240))) << p.FailedStep();
  EXPECT_EQ(p.StepsLeft(), 0u);
}

}  // namespace
