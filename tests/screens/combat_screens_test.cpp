// The report viewers and the combat summary panel as the player sees them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/button.h"
#include "engine/display.h"
#include "engine/engine_startup.h"
#include "engine/panel.h"
#include "screens/combat/combat_art.h"
#include "screens/combat/combat_screens.h"
#include "screens/units/report_screens.h"
#include "tests/screens/screen_test_kit.h"
#include "tests/support/headless_display.h"
#include "tests/support/screen_driver.h"
#include "world/combat_summary_page.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/world_constants.h"
#include "world/report_files.h"
#include "world/screen_panel_ids.h"

namespace {

constexpr int32_t EXIT = 100000000;

uint32_t ReportPixels(int32_t x, int32_t y) { return (x / 64 + y / 64) % 2 ? 0x202830 : 0x303840; }
uint32_t SummaryPixels(int32_t x, int32_t y) { return y < 40 ? 0x404040 : (x + y) % 50 < 25 ? 0x283018 : 0x304020; }

void WriteReport(const char* relative, const std::string& text) {
  const std::filesystem::path path = ReportPath(relative);
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

class ReportScreensTest : public ::testing::Test {
 protected:
  void SetUp() override { gAiActingSide = SIDE_JAPANESE; }
  ScreenTestKit kit_{ReportPixels};
};

TEST_F(ReportScreensTest, TheCombatReportListsEachLineOfItsFileOnce) {
  WriteReport(COMBAT_REPORT_FILE, "AFTER ACTION REPORTS FOR 06/01/42\n\nDay Air attack on Midway\nJapanese aircraft\n");
  TextCapture texts;
  kit_.Driver().Then([&] {
    int32_t attacks = 0;
    for (const CapturedText& t : texts.Texts()) attacks += t.text == "Day Air attack on Midway" ? 1 : 0;
    EXPECT_EQ(attacks, 1) << "the last line, ended by a line feed, shows once";
    EXPECT_TRUE(texts.Contains("AFTER ACTION REPORTS FOR 06/01/42"));
    EXPECT_TRUE(texts.Contains("Exit"));
    EXPECT_EQ(ScreenTestKit::HintText(EXIT), "Exit the combat report screen.");
    EXPECT_TRUE(WriteShownFrame(ArtifactPath("combat_report.png")));
  });
  kit_.Driver().ThenClick(EXIT);
  CombatReportScreen();
  EXPECT_EQ(kit_.Driver().StepsLeft(), 0u);
}

TEST_F(ReportScreensTest, AMissingOperationsReportShowsAnEmptyReport) {
  TextCapture texts;
  kit_.Driver().Then([&] {
    EXPECT_EQ(ScreenTestKit::HintText(EXIT), "Exit the operations report screen.");
    EXPECT_FALSE(texts.Contains("No reports on enemy activity available."));
  });
  kit_.Driver().ThenClick(EXIT);
  OperationsReportScreen();
  EXPECT_EQ(kit_.Driver().StepsLeft(), 0u);
}

// Each side reads only its own signals intelligence; a file of only its header says so.
TEST_F(ReportScreensTest, TheSigintReportShowsOnlyTheViewersOwnFile) {
  WriteReport(JAPANESE_SIGINT_FILE, "SIG INT REPORT FOR 06/01/42\n\nEnemy carriers sighted near Midway\n");
  WriteReport(ALLIED_SIGINT_FILE, "SIG INT REPORT FOR 06/01/42\n\n");
  struct Case {
    int16_t side;
    bool seesCarriers;
    bool seesNoReports;
  };
  for (const Case c : {Case{SIDE_JAPANESE, true, false}, Case{SIDE_ALLIED, false, true}}) {
    gAiActingSide = c.side;
    TextCapture texts;
    kit_.Driver().Then([&] {
      EXPECT_EQ(texts.Contains("Enemy carriers sighted near Midway"), c.seesCarriers) << "side " << c.side;
      EXPECT_EQ(texts.Contains("No reports on enemy activity available."), c.seesNoReports) << "side " << c.side;
      EXPECT_TRUE(texts.Contains("SIG INT REPORT FOR 06/01/42"));
      EXPECT_EQ(ScreenTestKit::HintText(EXIT), "Exit the signals intelligence screen.");
    });
    kit_.Driver().ThenClick(EXIT);
    SigintReportScreen();
    EXPECT_EQ(kit_.Driver().StepsLeft(), 0u);
  }
}

class CombatSummaryPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kit_.WriteArt("summary.bmp", 560, 500, SummaryPixels);
    LoadImageFile("summary.bmp", 318000, -1);
    LoadImageFile("summary.bmp", 318001, -1);
    AddPanel(COMBAT_DISPLAY_PANEL, DrawAirCombatSummaryScreen, nullptr, nullptr, 120);
    SetPanelPosition(COMBAT_DISPLAY_PANEL, 232, 134);
    SetPanelSize(COMBAT_DISPLAY_PANEL, 560, 500);
    ShowPanel(COMBAT_DISPLAY_PANEL);
    gCombatSummaryPage = {{0, SUMMARY_HEADING_INDENT, "Day Air attack on Midway"},
                          {2, SUMMARY_HEADING_INDENT, "Japanese aircraft losses"},
                          {3, SUMMARY_ENTRY_INDENT, "Val: 2 destroyed"}};
    gCombatSummaryRetreatLine.clear();
  }
  void TearDown() override { gCombatSummaryPage.clear(); }
  ScreenTestKit kit_{ReportPixels};
};

TEST_F(CombatSummaryPanelTest, ThePanelShowsThePageWithDoneAndDrawingTwiceDrawsNoGameNumber) {
  const int32_t panel = FindPanelIndex(COMBAT_DISPLAY_PANEL);
  const uint64_t before[3] = {gRandom.GetDrawCount(), gRandom2.GetDrawCount(), gRandom3.GetDrawCount()};
  TextCapture texts;
  DrawAirCombatSummaryScreen(panel, 1);
  DrawAirCombatSummaryScreen(panel, 0);
  EXPECT_EQ(gRandom.GetDrawCount(), before[0]);
  EXPECT_EQ(gRandom2.GetDrawCount(), before[1]);
  EXPECT_EQ(gRandom3.GetDrawCount(), before[2]) << "the page's fog was drawn when it was built, not when shown";
  for (const char* line : {"Day Air attack on Midway", "Japanese aircraft losses", "Val: 2 destroyed", "Done"})
    EXPECT_TRUE(texts.Contains(line)) << line;
  ASSERT_NE(FindShownButton(EXIT), nullptr);
  EXPECT_EQ(ScreenTestKit::HintText(EXIT), "Close window");
  PresentScreen();
  EXPECT_TRUE(WriteShownFrame(ArtifactPath("combat_summary.png")));
}

TEST_F(CombatSummaryPanelTest, TheBackgroundOfACombatKindIsDrawnAtThePanelsOrigin) {
  kit_.WriteArt("NavalCombat_1024.bmp", 40, 30, [](int32_t, int32_t) -> uint32_t { return 0x0000C0; });
  kit_.WriteArt("j_GroundCombat_512.bmp", 40, 30, [](int32_t, int32_t) -> uint32_t { return 0x00C000; });
  SelectPanel(COMBAT_DISPLAY_PANEL);
  LoadAndDrawCombatArt(3);
  EXPECT_EQ(ReadRgb(gWorkSurface, 232 + 5, 134 + 5), ShownRgb(0x0000C0));
  gCombatArtSide = 0;
  EXPECT_GT(LoadCombatArt(5, false), 0) << "the side's prefix and half the screen width";
  EXPECT_LE(LoadCombatArt(4, false), 0) << "no submarine picture: nothing drawn, no failure";
  SelectPanel(1);
}

}  // namespace
