// A combat summary in a running game: it waits for the person, who closes it by its
// Done button or by Escape, and the day goes on to the next orders phase.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "engine/button.h"
#include "engine/panel.h"
#include "tests/shell/orders_map_fixture.h"
#include "tests/support/headless_display.h"
#include "tests/support/media_files.h"
#include "tools/demo_scenario.h"
#include "world/campaign_state.h"
#include "world/combat_summary_page.h"
#include "world/game_sides.h"
#include "world/location.h"
#include "world/location_places.h"
#include "world/preferences.h"
#include "world/screen_panel_ids.h"

namespace {

constexpr int16_t ATTACK = 2;
constexpr int16_t MARINES = 903;  // the Allied battalion on Corran Atoll

bool SummaryOpen() { return GetPanelState(COMBAT_DISPLAY_PANEL) > 0; }

// The summary's Done button where a person sees it.
const Button* SummaryDone() {
  const int32_t index = FindPanelIndex(COMBAT_DISPLAY_PANEL);
  if (!gButtons || index < 0) return nullptr;
  for (int32_t i = 0; i < gButtons->used && i < gButtons->capacity; ++i) {
    const Button& b = gButtons->records[i];
    if (b.id != CLOSE_BUTTON_ID || b.panelIndex != index) continue;
    const Rect part = VisibleButtonPart(b);
    if (part.right > part.left && part.bottom > part.top) return &b;
  }
  return nullptr;
}

bool SummaryWaits() { return SummaryOpen() && SummaryDone() != nullptr; }

// A Japanese battalion put ashore on Corran Atoll; both sides' troops there attack.
void LandOnCorranAtoll() {
  const Location& atoll = gLocations[demo::CORRAN_ATOLL];
  Location& landing = gLocations[902];
  landing.x = atoll.x;
  landing.y = atoll.y;
  NoteLocationMoved(902);
  landing.stance = ATTACK;
  gLocations[MARINES].stance = ATTACK;
}

// The page the open summary shows, as one text.
std::string ShownPage() {
  std::string page;
  for (const CombatSummaryLine& line : gCombatSummaryPage) page += line.text + "\n";
  return page;
}

TEST_F(OrdersMapTest, ACombatSummaryClosesByDoneAndByEscapeAndTheDayGoesOn) {
  ThenReachOrdersMap();
  auto firstDay = std::make_shared<int32_t>(0);
  Then([firstDay] {
    *firstDay = gCampaignState.turn;
    LandOnCorranAtoll();
  });
  ThenEndPhase();
  ThenWaitFor("a combat summary with its Done button", SummaryWaits);
  auto first = std::make_shared<std::string>();
  Then([first] {
    *first = ShownPage();
    EXPECT_FALSE(first->empty()) << "the summary shows an empty page";
    EXPECT_TRUE(WriteShownFrame(ArtifactPath("combat_summary.png")));
    const Button* done = SummaryDone();
    ScriptLeftClick((done->x + done->right) / 2, (done->y + done->bottom) / 2);
  });
  // The next wait is another summary (the other side's attack) or the next day's map.
  ThenWaitFor("the summary closed by Done", [first] { return !SummaryOpen() || ShownPage() != *first; });
  // Every later summary of the day is closed by Escape, which presses Done.
  auto escaped = std::make_shared<int>(0);
  ThenWaitFor("the next day's orders map", [firstDay, escaped] {
    if (gCampaignState.turn == *firstDay + 1 && OnOrdersMap()) return true;
    if (SummaryWaits()) {
      ++*escaped;
      ScriptKey(VK_ESCAPE);
    }
    return false;
  });
  Then([this, escaped] {
    EXPECT_GT(*escaped, 0) << "the other side's summary never came";
    EXPECT_EQ(gViewingSide, SIDE_ALLIED);
    // A summary that was shown is written to the combat report as well.
    std::ifstream report(DataFolder() / "save" / "combatreport.txt");
    const std::string text((std::istreambuf_iterator<char>(report)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Ground combat at Corran Atoll"), std::string::npos) << text;
  });
  ThenLeaveGameAndRun();
}

// F8 turns summaries off in a running game: the day's combat is only written to the
// combat report, and the day passes with no key pressed.
TEST_F(OrdersMapTest, WithSummariesTurnedOffByF8TheDayPassesWithoutAKeyAndTheReportKeepsTheCombat) {
  ThenReachOrdersMap();
  auto firstDay = std::make_shared<int32_t>(0);
  Then([firstDay] {
    *firstDay = gCampaignState.turn;
    ASSERT_EQ(gPreferences.hideCombatSummaries, 0);
    LandOnCorranAtoll();
    ScriptKey(VK_F1 + 7);  // F8
  });
  ThenWaitFor("the map after F8", OnOrdersMap);
  Then([] { EXPECT_EQ(gPreferences.hideCombatSummaries, 1); });
  ThenEndPhase();
  ThenWaitFor("the next day's orders map, no summary waiting", [firstDay] {
    EXPECT_FALSE(SummaryOpen());
    return gCampaignState.turn == *firstDay + 1 && OnOrdersMap();
  });
  Then([this] {
    std::ifstream report(DataFolder() / "save" / "combatreport.txt");
    const std::string text((std::istreambuf_iterator<char>(report)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Ground combat at Corran Atoll"), std::string::npos) << text;
  });
  ThenLeaveGameAndRun();
}

// A script that waits for a screen that never comes while a summary waits for its Done
// stops the program at once and names the summary, rather than waiting on it for ever.
TEST_F(OrdersMapTest, AScriptThatNeverClosesASummaryFailsAtOnceNamingIt) {
  ThenReachOrdersMap();
  Then([] { LandOnCorranAtoll(); });
  ThenEndPhase();
  ThenWaitFor("a combat summary with its Done button", SummaryWaits);
  // The menu cannot come while the summary waits.
  ThenReachMainMenu();
  testing::TestPartResultArray failures;
  std::optional<FatalStop> stop;
  {
    testing::ScopedFakeTestPartResultReporter reporter(
        testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
    stop = RunProgram();
  }
  EXPECT_FALSE(stop.has_value()) << stop->text;
  ASSERT_EQ(failures.size(), 1);
  const std::string message = failures.GetTestPartResult(0).message();
  EXPECT_NE(message.find("never came: the main menu"), std::string::npos) << message;
  // The summary's panel, with its Done.
  EXPECT_NE(message.find(std::to_string(COMBAT_DISPLAY_PANEL) + " (#" + std::to_string(CLOSE_BUTTON_ID)),
            std::string::npos)
      << message;
}

}  // namespace
