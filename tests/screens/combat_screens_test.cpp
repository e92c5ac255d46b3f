// The report viewers and the combat summary panel as the player sees them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "engine/animation.h"
#include "engine/button.h"
#include "engine/display.h"
#include "engine/engine_startup.h"
#include "engine/font.h"
#include "engine/image_store.h"
#include "engine/input_poll.h"
#include "engine/overlay.h"
#include "engine/panel.h"
#include "engine/sprite.h"
#include "engine/text_window.h"
#include "screens/combat/combat_art.h"
#include "screens/combat/combat_screens.h"
#include "screens/units/report_screens.h"
#include "tests/screens/screen_test_kit.h"
#include "tests/support/headless_display.h"
#include "tests/support/screen_driver.h"
#include "tests/support/screen_panel_notices.h"
#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "world/aircraft_tally.h"
#include "world/combat_state.h"
#include "world/combat_summary.h"
#include "world/combat_summary_page.h"
#include "world/combat_tallies.h"
#include "world/display_names.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/world_constants.h"
#include "world/report_files.h"
#include "world/screen_panel_ids.h"

namespace {

// The code of the Exit button on the report screens and of Done on the combat panels. Hint
// lookups, scripted clicks and the screens' own handlers use the same number.
constexpr int32_t EXIT = 100000000;

// A checkerboard of 64-pixel squares: at (70, 10) the sum is 1 + 0, which is odd, so the darker
// colour is used.
uint32_t ReportPixels(int32_t x, int32_t y) { return (x / 64 + y / 64) % 2 ? 0x202830 : 0x303840; }
// A plain grey band covers the top 40 rows, with diagonal stripes 25 pixels wide below it. A
// sample at (5, 5) therefore reads 0x404040.
uint32_t SummaryPixels(int32_t x, int32_t y) { return y < 40 ? 0x404040 : (x + y) % 50 < 25 ? 0x283018 : 0x304020; }

void WriteReport(const char* relative, const std::string& text) {
  const std::filesystem::path path = ReportPath(relative);
  std::filesystem::create_directories(path.parent_path());
  // Binary mode keeps each line feed as written on any platform. The stream is a temporary that
  // closes at the end of this statement, so the text is on disk before a screen opens the file.
  std::ofstream(path, std::ios::binary) << text;
}

// Clicks the middle of a word drawn while the capture lived, as a person clicks it.
void ClickDrawnWord(const TextCapture& texts, const std::string& word) {
  // The whole text must equal the word, and the first match in drawing order is clicked. A longer
  // line that merely contains the word is passed over.
  for (const CapturedText& t : texts.Texts()) {
    if (t.text != word) continue;
    // The captured position is the text's top left corner, so half the word's width and half the
    // font's height lead to its middle.
    ScriptLeftClick(t.x + GetTextWidth(word.c_str()) / 2, t.y + t.font->height / 2);
    return;
  }
  // This failure does not end the test: the caller carries on without a click having been
  // scripted.
  ADD_FAILURE() << "\"" << word << "\" is not drawn";
}

class ReportScreensTest : public ::testing::Test {
 protected:
  void SetUp() override { gAiActingSide = SIDE_JAPANESE; }
  ScreenTestKit kit_{ReportPixels};
};

TEST_F(ReportScreensTest, TheCombatReportListsEachLineOfItsFileOnce) {
  WriteReport(COMBAT_REPORT_FILE, "AFTER ACTION REPORTS FOR 06/01/42\n\nDay Air attack on Midway\nJapanese aircraft\n");
  TextCapture texts;
  // The steps are queued before the screen opens, because the call to the screen returns only once
  // it is closed. The first step looks at what is drawn, the second clicks Exit, and a count of
  // zero steps left afterwards proves that both ran.
  kit_.Driver().Then([&] {
    int32_t attacks = 0;
    // Counting exact matches catches a line shown twice, which a plain Contains would let through.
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
    // No file is written here, so this is a different case from a report that holds only its
    // header: the notice about enemy activity must stay away.
    EXPECT_FALSE(texts.Contains("No reports on enemy activity available."));
  });
  kit_.Driver().ThenClick(EXIT);
  OperationsReportScreen();
  EXPECT_EQ(kit_.Driver().StepsLeft(), 0u);
}

// Each side reads only its own signals intelligence; a file of only its header says so.
TEST_F(ReportScreensTest, TheSigintReportShowsOnlyTheViewersOwnFile) {
  WriteReport(JAPANESE_SIGINT_FILE, "SIG INT REPORT FOR 06/01/42\n\nEnemy carriers sighted near Midway\n");
  // The header and a blank line, with no entry after them, are what brings up the notice for the
  // Allied side.
  WriteReport(ALLIED_SIGINT_FILE, "SIG INT REPORT FOR 06/01/42\n\n");
  struct Case {
    int16_t side;
    bool seesCarriers;
    bool seesNoReports;
  };
  for (const Case c : {Case{SIDE_JAPANESE, true, false}, Case{SIDE_ALLIED, false, true}}) {
    gAiActingSide = c.side;
    // A new capture for each side keeps the Japanese texts out of the Allied check, which expects
    // the carrier line to be absent.
    TextCapture texts;
    // Capturing by reference works because the step runs inside SigintReportScreen below, while
    // this pass's case and capture still exist.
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

// Puts a ready-made page on a registered and shown panel, so the tests draw and click the summary
// without fighting a battle. The page is a global that outlives the fixture, which is why TearDown
// empties it.
class CombatSummaryPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kit_.WriteArt("summary.bmp", 560, 500, SummaryPixels);
    LoadImageFile("summary.bmp", 318000, -1);
    LoadImageFile("summary.bmp", 318001, -1);
    AddPanel(COMBAT_DISPLAY_PANEL, DrawAirCombatSummaryScreen, nullptr, nullptr, 120);
    // The background test adds its sample offsets to this corner, so the two must change together.
    SetPanelPosition(COMBAT_DISPLAY_PANEL, 232, 134);
    SetPanelSize(COMBAT_DISPLAY_PANEL, 560, 500);
    ShowPanel(COMBAT_DISPLAY_PANEL);
    gCombatSummaryPage = {{0, SUMMARY_HEADING_INDENT, "Day Air attack on Midway"},
                          {2, SUMMARY_HEADING_INDENT, "Japanese aircraft losses"},
                          {3, SUMMARY_ENTRY_INDENT, "Val: 2 destroyed"}};
  }
  void TearDown() override { gCombatSummaryPage.clear(); }
  ScreenTestKit kit_{ReportPixels};
};

TEST_F(CombatSummaryPanelTest, ThePanelShowsThePageWithDoneAndDrawingTwiceDrawsNoGameNumber) {
  const int32_t panel = FindPanelIndex(COMBAT_DISPLAY_PANEL);
  const uint64_t before[3] = {gRandom.GetDrawCount(), gRandom2.GetDrawCount(), gRandom3.GetDrawCount()};
  TextCapture texts;
  // Drawn once with 1 and once with 0 as second argument, so that both ways of drawing fall
  // between the two readings of the generators' counters.
  DrawAirCombatSummaryScreen(panel, 1);
  DrawAirCombatSummaryScreen(panel, 0);
  EXPECT_EQ(gRandom.GetDrawCount(), before[0]);
  EXPECT_EQ(gRandom2.GetDrawCount(), before[1]);
  EXPECT_EQ(gRandom3.GetDrawCount(), before[2]) << "the page's fog was drawn when it was built, not when shown";
  for (const char* line : {"Day Air attack on Midway", "Japanese aircraft losses", "Val: 2 destroyed", "Done"})
    EXPECT_TRUE(texts.Contains(line)) << line;
  // A missing button ends the test here, before its hint is looked up.
  ASSERT_NE(FindShownButton(EXIT), nullptr);
  EXPECT_EQ(ScreenTestKit::HintText(EXIT), "Close window");
  PresentScreen();
  EXPECT_TRUE(WriteShownFrame(ArtifactPath("combat_summary.png")));
}

// A beaten side's retreat is told in the combat report; the panel shows only the page.
TEST_F(CombatSummaryPanelTest, ARetreatGoesToTheReportButNotOnThePanel) {
  gPreferences.combatReport = 0;  // keeps the report's lines in its buffer
  // Starting from zero makes the last buffered line one that this test produced.
  gCombatReportLineCount = 0;
  ClearCombatSummary();
  SetCombatSummaryTitle("Ground combat at Buna");
  // Set after the title and before ShowCombatSummary, which is the call expected to write the
  // retreat to the report. Side 1 gives the line its word "Allied".
  gRetreatingSide = 1;
  ShowCombatSummary();
  TextCapture texts;
  DrawAirCombatSummaryScreen(FindPanelIndex(COMBAT_DISPLAY_PANEL), 1);
  EXPECT_TRUE(texts.Contains("Ground combat at Buna"));
  EXPECT_FALSE(texts.Contains("Defeated Allied Units Retreating!"));
  // Guards the index below: with an empty buffer, count - 1 would read before the first line.
  ASSERT_GE(gCombatReportLineCount, 2);
  EXPECT_STREQ(gCombatReportLines[gCombatReportLineCount - 1], "Defeated Allied Units Retreating!");
  // The buffer and the preference are globals, so they are put back for the tests that follow.
  gCombatReportLineCount = 0;
  gPreferences.combatReport = 1;
}

TEST_F(CombatSummaryPanelTest, AClickOnTheWordDoneClosesTheSummary) {
  // The notices object must outlive PollInput, since closing the panel goes through it. The order
  // is draw, script the click on the drawn word, then poll to deliver it.
  ScreenPanelNotices panels;
  TextCapture texts;
  DrawAirCombatSummaryScreen(FindPanelIndex(COMBAT_DISPLAY_PANEL), 1);
  ClickDrawnWord(texts, "Done");
  PollInput(true, true, 0);
  EXPECT_LT(GetPanelState(COMBAT_DISPLAY_PANEL), 1);
}

TEST_F(CombatSummaryPanelTest, TheBackgroundOfACombatKindIsDrawnAtThePanelsOrigin) {
  // The two pictures have different colours, so the samples below also show that kind 3 picked the
  // naval one. At 40 by 30 pixels, the offset (35, 25) still lies inside the picture.
  kit_.WriteArt("NavalCombat_1024.bmp", 40, 30, [](int32_t, int32_t) -> uint32_t { return 0x0000C0; });
  kit_.WriteArt("j_GroundCombat_512.bmp", 40, 30, [](int32_t, int32_t) -> uint32_t { return 0x00C000; });
  // The art is placed relative to the selected panel, so the selection comes first; the test ends
  // by selecting panel 1 again.
  SelectPanel(COMBAT_DISPLAY_PANEL);
  LoadAndDrawCombatArt(3);
  // The picture's corner stands on the panel's: its far corner is inside, the point
  // before its corner is not.
  EXPECT_EQ(ReadRgb(gWorkSurface, 232 + 5, 134 + 5), ShownRgb(0x0000C0));
  EXPECT_EQ(ReadRgb(gWorkSurface, 232 + 35, 134 + 25), ShownRgb(0x0000C0));
  EXPECT_NE(ReadRgb(gWorkSurface, 232 - 5, 134 - 5), ShownRgb(0x0000C0));
  // Side 0 with kind 5 leads to j_GroundCombat_512.bmp, written above. No file was written for
  // kind 4, so that load must report nothing by a value of zero or less.
  gCombatArtSide = 0;
  EXPECT_GT(LoadCombatArt(5, false), 0) << "the side's prefix and half the screen width";
  EXPECT_LE(LoadCombatArt(4, false), 0) << "no submarine picture: nothing drawn, no failure";
  SelectPanel(1);
}

// A checkerboard of 32-pixel squares; the corner sample at (5, 5) falls in the first square and
// reads 0x204060.
uint32_t SeaPixels(int32_t x, int32_t y) { return (x / 32 + y / 32) % 2 ? 0x183048 : 0x204060; }

// The combat panels over a small world: two task forces and a base with two units of
// each side in its hex.
class CombatPanelsTest : public ::testing::Test {
 protected:
  static constexpr int32_t BASE = 300;
  void SetUp() override {
    // The world is emptied first, because the base, the ship class, the ships and the task forces
    // placed below build on one another in that order.
    ResetWorld();
    kit_.WriteArt("NavalAirCombat_512.bmp", 512, 360, SeaPixels);
    kit_.WriteArt("NavalCombat_1024.bmp", 800, 500, SeaPixels);
    kit_.WriteArt("j_GroundCombat_512.bmp", 512, 400, SummaryPixels);
    kit_.WriteArt("ship.bmp", 40, 16, [](int32_t, int32_t) -> uint32_t { return 0xA0A0A0; });
    LoadImageFile("ship.bmp", 297000, -1);
    // Each frame is a disc around (12, 12): squared distances below 100 are orange and the rest is
    // the key colour. The corner (0, 0) gives 144 + 144 = 288 and is keyed.
    for (const char* frame : {"ExplosiveASmall/ExplA_0000.bmp", "ExplosiveASmall/ExplA_0001.bmp"})
      kit_.WriteArt(frame, 24, 24, [](int32_t x, int32_t y) -> uint32_t { return (x - 12) * (x - 12) + (y - 12) * (y - 12) < 100 ? 0xFFA000 : 0xFF00FF; });
    for (int32_t panel : {NAVAL_AIR_COMBAT_PANEL, SURFACE_COMBAT_PANEL, GROUND_COMBAT_PANEL}) {
      // The panels get no draw function because most tests call the screen's draw function
      // directly, with the index of the panel. The corner at 112, 84 is repeated in the background
      // samples.
      AddPanel(panel, nullptr, nullptr, nullptr, 120);
      SetPanelPosition(panel, 112, 84);
      SetPanelSize(panel, 800, 500);
    }
    PlaceBase(BASE, 40, 40, SIDE_JAPANESE);
    std::strcpy(gLocations[BASE].name, "Rabaul");
    DefineShipClass(1, 5, 20, 30);
    // Ship 4 is created at location 0 and joins neither task force below, so the layout test has a
    // ship that must not be listed.
    for (int16_t ship = 1; ship <= 4; ++ship) AddShip(ship, 1, 0);
    for (int16_t ship = 3001; ship <= 3003; ++ship) AddShip(ship, 1, 0);
    japanese_ = FormTaskForce(BASE, {1, 2, 3});
    allied_ = FormTaskForce(BASE, {3001, 3002, 3003});
    gCombatKind = 3;
  }
  // The targets, the hex and the texts are globals that would carry over into the next test. The
  // layers are stopped here too, since many tests leave animations on them.
  void TearDown() override {
    StopCombatLayers();
    gCombatTargets.count = 0;
    gCombatHexX = gCombatHexY = 0;
    gCombatCycleHeading[0] = '\0';
    gCombatActionText[0] = '\0';
  }
  ScreenTestKit kit_{ReportPixels};
  int16_t japanese_ = 0, allied_ = 0;
};

TEST_F(CombatPanelsTest, TheTargetLayoutListsTheShipsOfTheTwoPlacesOrTheShipsGiven) {
  // With 0 as the ship, the list is built from the two places: three ships from each task force
  // make six.
  LayOutCombatTargets(gCombatTargets, 0, japanese_, allied_, 800);
  ASSERT_EQ(gCombatTargets.count, 6) << "ship 4 lies nowhere and is left out";
  for (int32_t ship : {1, 2, 3, 3001, 3002, 3003}) EXPECT_GE(FindCombatTarget(ship, gCombatTargets), 0) << ship;
  EXPECT_EQ(FindCombatTarget(4, gCombatTargets), -1);
  EXPECT_EQ(gCombatSummary.shipCount[0] + gCombatSummary.shipCount[1], 0) << "the display tallies nothing";
  // Icons stay inside the panel.
  for (int32_t i = 0; i < gCombatTargets.count; ++i) EXPECT_LT(gCombatTargets.entries[i].iconX + 40, 800);

  // Here -1 stands for no place, and the two ships are given by number: 2 comes first and 3002
  // second. With neither ships nor places, as in the next call, the list comes out empty.
  LayOutCombatTargets(gCombatTargets, 2, -1, -1, 800, 3002);
  ASSERT_EQ(gCombatTargets.count, 2);
  EXPECT_EQ(gCombatTargets.entries[1].ship, 3002);
  LayOutCombatTargets(gCombatTargets, 0, -1, -1, 800);
  EXPECT_EQ(gCombatTargets.count, 0);
  LayOutCombatTargets(gCombatTargets, MAX_SHIPS + 5, -1, -1, 800);
  EXPECT_EQ(gCombatTargets.count, 0) << "a ship id beyond the table lists nothing";

  // A large battle: the list stops at its limit.
  for (int16_t ship = 10; ship < 80; ++ship) AddShip(ship, 1, BASE);
  // Ships 10 to 79 put seventy more at the base, and the list has to stop at its limit without
  // writing past its entries.
  LayOutCombatTargets(gCombatTargets, 0, BASE, -1, 800);
  EXPECT_EQ(gCombatTargets.count, COMBAT_TARGET_LIMIT);
}

// Pixels of ship art in the key's purple family become the key colour; the rest stay.
// The cases keep clear of the channels' rounding on a 16-bit display.
TEST_F(CombatPanelsTest, TheColourKeyPassKeysOnlyThePurplesOfTheShipArt) {
  struct Case {
    uint32_t rgb;
    bool keyed;
  };
  // Static because the pixel function below captures nothing and so can only read variables with
  // static storage. In the first row red is 200 and green 32; three times 32 is 96, well below
  // 200, so it is keyed. In the second, green is 192 and three times that is far above red.
  static const Case cases[] = {
      {0xC820C8, true},   // red well above three times green, blue as red
      {0xC8C0C8, false},  // green above a third of red
      {0xA020D0, false},  // blue more than 4 above red
      {0xD020A0, false},  // blue more than 4 below red
      {0xC800C8, false},  // no green
      {0x606060, false},  // grey
  };
  constexpr int32_t count = static_cast<int32_t>(std::size(cases));
  // The picture is one row with one pixel per case, so the column number is also the case number,
  // here and in the check below.
  kit_.WriteArt("key_test.bmp", count, 1, [](int32_t x, int32_t) -> uint32_t { return cases[x].rgb; });
  ASSERT_GE(LoadImageFile("key_test.bmp", 999100, static_cast<int32_t>(MAGENTA)), 0);
  ImageEntry* image = &gImage[FindImage(999100)];
  ApplyColourKey(image);
  for (int32_t x = 0; x < count; ++x)
    EXPECT_EQ(ReadRgb(image->surface, x, 0) == ShownRgb(MAGENTA), cases[x].keyed) << std::hex << cases[x].rgb;
  // A null image must be accepted and ignored; the test passes this point if the call returns.
  ApplyColourKey(nullptr);
}

// The four target pictures of a bombardment follow what stands in the target hex and
// are drawn side by side, centred in the panel.
TEST_F(CombatPanelsTest, TheTargetPicturesFollowTheHexAndStandCentredInThePanel) {
  constexpr uint32_t AIRFIELD = 0x00A000, PORT = 0x0000A0, PORT_SHIPS = 0xA0A000, TROOPS = 0xA00000, JUNGLE = 0x006000;
  // Static for the same reason as the colour cases above: the pixel function has no capture. It
  // must be set before each WriteArt call, which reads it for the picture being written.
  static uint32_t colour = 0;
  const std::pair<const char*, uint32_t> pictures[] = {
      {"airfield", AIRFIELD}, {"portnoships", PORT}, {"portships", PORT_SHIPS}, {"troops", TROOPS}, {"jungle", JUNGLE}};
  for (const auto& [name, rgb] : pictures) {
    colour = rgb;
    kit_.WriteArt(std::string(name) + "_512_1.bmp", 100, 50, [](int32_t, int32_t) { return colour; });
  }
  // Both task forces from SetUp lie at this base, which is what makes its port one with ships.
  // Base 310 gets a port but no ships.
  gLocations[BASE].port = 4;
  gLocations[BASE].airfield = 3;
  PlaceGroundUnit(1000, 40, 40, SIDE_ALLIED);
  PlaceBase(310, 50, 50, SIDE_JAPANESE);
  gLocations[310].port = 2;
  gLocations[310].airfield = 0;
  struct Case {
    const char* what;
    int32_t x, y;
    uint32_t slots[4];
  };
  // In these cases the first slot shows troops where a unit stands. The second shows the airfield
  // picture at both bases, even with airfield 0, while the third needs airfield 3. The fourth
  // shows the port, with or without ships.
  const Case cases[] = {
      {"open jungle", 45, 45, {JUNGLE, JUNGLE, JUNGLE, JUNGLE}},
      {"troops, airfield and ships in port", 40, 40, {TROOPS, AIRFIELD, AIRFIELD, PORT_SHIPS}},
      {"an empty port without airfield", 50, 50, {JUNGLE, AIRFIELD, JUNGLE, PORT}},
  };
  SelectPanel(GROUND_COMBAT_PANEL);
  const Panel& panel = gPanels->panels[FindPanelIndex(GROUND_COMBAT_PANEL)];
  for (const Case& c : cases) {
    // Hits an earlier raid left on the slots are not shown on the new targets.
    std::fill(std::begin(gTargetSlotHits), std::end(gTargetSlotHits), 3);
    LoadBombardmentTargetArt(true, c.x, c.y, true);
    for (int32_t slot = 0; slot < 4; ++slot) EXPECT_EQ(gTargetSlotHits[slot], 0) << c.what << ", slot " << slot;
    EXPECT_EQ(gTargetSlotCount, 4) << c.what;
    // Four pictures of 100 pixels in a panel 800 wide leave 200 on each side, so the row starts at
    // 112 + 200 = 312. Slot 3 is then sampled at x = 312 + 300 + 50 = 662, and at y = 84 + 120 +
    // 25 = 229, the middle of a picture 50 high.
    const int32_t left = panel.x + (panel.width - 4 * 100) / 2;
    for (int32_t slot = 0; slot < 4; ++slot)
      EXPECT_EQ(ReadRgb(gWorkSurface, left + slot * 100 + 50, panel.y + 120 + 25), ShownRgb(c.slots[slot]))
          << c.what << ", slot " << slot;
  }
  // Without a target hex the slots keep what they show.
  LoadBombardmentTargetArt(true, 0, 0, false);
  // This relies on the empty port being the last case in the table; adding a case after it changes
  // the key expected here.
  EXPECT_EQ(gTargetSlotKeys[3], 1) << "the empty port's picture";
  SelectPanel(1);
}

// Each panel draws its background at its corner, its Done button and its texts, and
// drawing it twice draws no number from the game's generators.
TEST_F(CombatPanelsTest, EachPanelDrawsItsBackgroundAndTextsAndDrawsNoGameNumber) {
  PlaceGroundUnit(1000, 40, 40, SIDE_JAPANESE);
  std::strcpy(gLocations[1000].name, "Nankai Det");
  // Unit 1001 is given no assault value, so its line is expected to end in 0, against 120 for this
  // one.
  gLocations[1000].assault = 120;
  PlaceGroundUnit(1001, 40, 40, SIDE_ALLIED);
  std::strcpy(gLocations[1001].name, "2/22nd Bn");
  gLocations[1001].hexBase = BASE;
  gLocations[1000].hexBase = BASE;
  std::strcpy(gCombatSummary.title, "Ground combat at Rabaul");
  std::strcpy(gCombatSummary.headerLines[0], "Japanese Deliberate attack");
  struct Case {
    int32_t panel;
    void (*draw)(int32_t, int32_t);
    int32_t kind;
    uint32_t corner;  // the picture's own colour 5 pixels in from its corner
    std::vector<std::string> texts;
  };
  // Each row pairs a panel with its combat kind, the colour its background has at (5, 5) and texts
  // it must draw. The ground panel's corner lies in the grey band of SummaryPixels, the other two
  // in the first square of SeaPixels.
  const Case cases[] = {
      {NAVAL_AIR_COMBAT_PANEL, DrawNavalAirCombatScreen, 2, SeaPixels(5, 5), {"Done", "Kates attack the Saratoga"}},
      {SURFACE_COMBAT_PANEL, DrawSurfaceCombatScreen, 3, SeaPixels(5, 5), {"Done", "Night battle off Savo"}},
      {GROUND_COMBAT_PANEL, DrawGroundCombatResultScreen, 5, SummaryPixels(5, 5),
       {"Done", "Ground combat at Rabaul", "Japanese Deliberate attack at Rabaul",
        std::string("Nankai Det ") + gUnitTypeNames[75] + ": 120", std::string("2/22nd Bn ") + gUnitTypeNames[75] + ": 0"}},
  };
  for (const Case& c : cases) {
    ShowPanel(c.panel);
    gCombatKind = c.kind;
    gCombatHexX = 40;
    gCombatHexY = 40;
    // Both texts are set on each pass, though the naval-air row looks for the action text and the
    // surface row for the cycle heading.
    std::strcpy(gCombatActionText, "Kates attack the Saratoga");
    std::strcpy(gCombatCycleHeading, "Night battle off Savo");
    gCombatTargetShip = 3001;
    gCombatFiringShip = 1;
    LayOutCombatTargets(gCombatTargets, 0, japanese_, allied_, 800);
    gCombatHitCount = 2;
    gTargetSlotHits[0] = 2;
    gCombatFlakShown = c.panel == NAVAL_AIR_COMBAT_PANEL ? 1 : 0;
    // Taken after the layout and the other preparations, so that only the two draws are measured.
    const uint64_t before[3] = {gRandom.GetDrawCount(), gRandom2.GetDrawCount(), gRandom3.GetDrawCount()};
    TextCapture texts;
    const int32_t index = FindPanelIndex(c.panel);
    c.draw(index, 1);
    c.draw(index, 0);
    EXPECT_EQ(gRandom.GetDrawCount(), before[0]) << c.panel;
    EXPECT_EQ(gRandom2.GetDrawCount(), before[1]) << c.panel;
    EXPECT_EQ(gRandom3.GetDrawCount(), before[2]) << c.panel;
    for (const std::string& text : c.texts) EXPECT_TRUE(texts.Contains(text)) << c.panel << ": " << text;
    EXPECT_EQ(ReadRgb(gWorkSurface, 112 + 5, 84 + 5), ShownRgb(c.corner))
        << "background of panel " << c.panel;
    ASSERT_NE(FindShownButton(EXIT), nullptr) << c.panel;
    EXPECT_EQ(ScreenTestKit::HintText(EXIT), "Close window");
    // Drawing uses up the hit count, so the second draw adds no hits of its own. A caller that
    // wants hits shown must set the count again before each step.
    EXPECT_EQ(gCombatHitCount, 0) << "the step's hits are shown once";
    SetPanelState(c.panel, 0);
  }
  EXPECT_EQ(gCombatAttackerType, -1);
  EXPECT_EQ(gCombatFlakShown, 0);
}

// A unit's line on the ground combat screen starts past its badge, even a badge wider
// than the line's usual indent.
TEST_F(CombatPanelsTest, EachUnitsLineOnTheGroundCombatScreenStandsClearOfItsBadge) {
  constexpr int32_t BADGE_WIDTH = 34;
  // Badge pictures are keyed by side and code: side 1 with code 3 is 10103. Filling all twelve
  // codes for both sides gives each unit a wide badge, whichever code it uses.
  for (int32_t side = 0; side < 2; ++side)
    for (int32_t code = 0; code < 12; ++code) ASSERT_TRUE(AddGreyTestImage(10000 + 100 * side + code, BADGE_WIDTH, 14));
  PlaceGroundUnit(1000, 40, 40, SIDE_JAPANESE);
  std::strcpy(gLocations[1000].name, "Nankai Det");
  PlaceGroundUnit(1001, 40, 40, SIDE_ALLIED);
  std::strcpy(gLocations[1001].name, "2/22nd Bn");
  ShowPanel(GROUND_COMBAT_PANEL);
  gCombatKind = 5;
  gCombatHexX = gCombatHexY = 40;
  const int32_t index = FindPanelIndex(GROUND_COMBAT_PANEL);
  const Panel& panel = gPanels->panels[index];
  TextCapture texts;
  DrawGroundCombatResultScreen(index, 1);
  int32_t lines = 0;
  for (const CapturedText& t : texts.Texts()) {
    // A search from the end limited to position 0 matches only at the start, so this tests for a
    // prefix; the unit type and strength follow the name on the same line.
    const bool japanese = t.text.rfind("Nankai Det", 0) == 0, allied = t.text.rfind("2/22nd Bn", 0) == 0;
    if (!japanese && !allied) continue;
    ++lines;
    // The badge's column: the first for the first side, the third for the other.
    const int32_t badgeLeft = panel.x + 10 + (allied ? 2 : 0) * (panel.width / 4);
    // With the panel at 112 and 800 wide, the badges start at 112 + 10 = 122 and at 122 + 400 =
    // 522. The lines must therefore begin at 156 and 556 or further right.
    EXPECT_GE(t.x, badgeLeft + BADGE_WIDTH) << t.text;
  }
  // Without this count the loop would pass even if neither unit's line were drawn.
  EXPECT_EQ(lines, 2);
  SetPanelState(GROUND_COMBAT_PANEL, 0);
}

TEST_F(CombatPanelsTest, DoneClosesTheBattlePanelAndTheSpaceKeyGoesOn) {
  struct Case {
    int32_t panel;
    void (*handle)(int32_t);
  };
  for (const Case& c : {Case{NAVAL_AIR_COMBAT_PANEL, HandleNavalAirCombatScreen},
                        Case{SURFACE_COMBAT_PANEL, HandleSurfaceCombatScreen}}) {
    ShowPanel(c.panel);
    // Both flags are shared by the two panels, so each pass sets them again; otherwise the first
    // panel's close would still show when the second is tested.
    gCombatScreenClosed = 0;
    gCombatPaused = 1;
    // 32 is the space character. It ends the pause but must leave the panel open, while the exit
    // code below closes it.
    c.handle(32);
    EXPECT_EQ(gCombatPaused, 0) << c.panel;
    EXPECT_EQ(gCombatScreenClosed, 0) << c.panel;
    c.handle(12345);
    EXPECT_EQ(gCombatScreenClosed, 0) << "other codes are ignored";
    c.handle(EXIT);
    EXPECT_EQ(gCombatScreenClosed, 1) << c.panel;
    SetPanelState(c.panel, 0);
  }
}

TEST_F(CombatPanelsTest, AClickOnTheWordDoneClosesEachBattlePanel) {
  struct Case {
    int32_t panel;
    void (*draw)(int32_t, int32_t);
  };
  for (const Case& c : {Case{NAVAL_AIR_COMBAT_PANEL, DrawNavalAirCombatScreen},
                        Case{SURFACE_COMBAT_PANEL, DrawSurfaceCombatScreen},
                        Case{GROUND_COMBAT_PANEL, DrawGroundCombatResultScreen}}) {
    // One notices object per pass, alive until the click has been polled. The draw must come
    // before the click, since it puts both the word and its button in place.
    ScreenPanelNotices panels;
    ShowPanel(c.panel);
    gCombatScreenClosed = 0;
    TextCapture texts;
    c.draw(FindPanelIndex(c.panel), 1);
    ClickDrawnWord(texts, "Done");
    PollInput(true, true, 0);
    EXPECT_LT(GetPanelState(c.panel), 1) << c.panel;
    SetPanelState(c.panel, 0);
  }
}

// Each ship of a surface action stands named with what the action has done to it, and
// each aircraft type of a raid with its planes in the action, as the summary lists them.
TEST_F(CombatPanelsTest, ShipsShowTheirNamesAndHitsAndAircraftTheirPlanesInTheAction) {
  ClearCombatSummary();
  gCombatKind = 3;
  ShowPanel(SURFACE_COMBAT_PANEL);
  // Ship 3001 is tallied twice and should read "2 hits". Ship 2 is tallied with 3 and should read
  // "Sunk", and ships without a tally read "0 hits". The summary is cleared first so that earlier
  // tallies do not add to these.
  TallyCombatShip(3001, 0);
  TallyCombatShip(3001, 2);
  TallyCombatShip(2, 3);
  LayOutCombatTargets(gCombatTargets, 0, japanese_, allied_, 800);
  {
    // The inner block ends this capture before the aircraft part starts, so the second set of
    // texts is collected on its own.
    TextCapture texts;
    DrawSurfaceCombatScreen(FindPanelIndex(SURFACE_COMBAT_PANEL), 1);
    for (const char* text : {"Ship 1", "Ship 2", "Ship 3001", "Ship 3003", "2 hits", "Sunk", "0 hits"})
      EXPECT_TRUE(texts.Contains(text)) << text;
  }
  SetPanelState(SURFACE_COMBAT_PANEL, 0);

  // Clears the ship tallies before the aircraft are entered, so the naval-air panel starts from an
  // empty summary.
  ClearCombatSummary();
  PlaceAircraftType(5, {.name = "Kate"});
  PlaceAircraftType(80, {.name = "Wildcat"});
  constexpr int32_t IN_ACTION = 2;
  TallyAircraftType(5, IN_ACTION, 17);
  TallyAircraftType(80, IN_ACTION, 13);
  gCombatKind = 2;
  ShowPanel(NAVAL_AIR_COMBAT_PANEL);
  // The icons are placed after the tallies, and the two types tallied give two icons. The
  // assertion stops the test if either is missing, before its texts are looked for.
  PlaceNavalCombatArt(0, 1);
  ASSERT_EQ(gCombatIconCount, 2);
  TextCapture texts;
  DrawNavalAirCombatScreen(FindPanelIndex(NAVAL_AIR_COMBAT_PANEL), 1);
  for (const char* text : {"17", "Kate", "13", "Wildcat"}) EXPECT_TRUE(texts.Contains(text)) << text;
  SetPanelState(NAVAL_AIR_COMBAT_PANEL, 0);
}

TEST_F(CombatPanelsTest, TheSurfacePanelWithItsShipsAndAnExplosionForAReviewer) {
  ShowPanel(SURFACE_COMBAT_PANEL);
  const Panel& info = gPanels->panels[FindPanelIndex(SURFACE_COMBAT_PANEL)];
  // Gives the combat layer the panel's rectangle before the draw puts the hit and the gun flash on
  // it.
  PlayCombatAnimation(Rect{info.x, info.y, info.x + info.width, info.y + info.height}, 60);
  LayOutCombatTargets(gCombatTargets, 0, japanese_, allied_, 800);
  gCombatTargetShip = 3002;
  gCombatFiringShip = 2;
  gCombatHitCount = 1;
  gTargetSlotHits[0] = 1;
  DrawSurfaceCombatScreen(FindPanelIndex(SURFACE_COMBAT_PANEL), 1);
  AnimLayer* layer = GetCombatLayer(COMBAT_LAYER);
  ASSERT_NE(layer, nullptr);
  EXPECT_GT(layer->slotCount, 0) << "the hit and the gun flash play on the combat layer";
  int32_t first = 0, count = 0;
  GetExplosionFrames(0, &first, &count);
  // The two frames are the ExplA pictures written in SetUp. The first index must be above zero,
  // because it is used below to pick an image.
  EXPECT_EQ(count, 2);
  ASSERT_GT(first, 0);
  // The reviewer's picture shows the first explosion frame on the ship fired at.
  const CombatTarget& target = gCombatTargets.entries[FindCombatTarget(3002, gCombatTargets)];
  // The offsets centre a 24 by 24 frame on a 40 by 16 ship: (40 - 24) / 2 = 8 across and (16 - 24)
  // / 2 = -4 down.
  DrawImage(&gImage[first], info.x + target.iconX + 8, info.y + target.iconY - 4);
  PresentScreen();
  EXPECT_TRUE(WriteShownFrame(ArtifactPath("surface_combat.png")));
}

// Items of a frame set on the combat layer (each frame set here has one frame).
int32_t ItemsOfSet(int32_t set) {
  const AnimLayer* layer = GetCombatLayer(COMBAT_LAYER);
  int32_t n = 0;
  // A layer that does not exist counts as no items, and slots without a positive priority are
  // skipped. As each set has one frame, an item stands for one burst or splash.
  for (int32_t slot = 0; layer && slot < layer->slotCount; ++slot)
    if (layer->items[slot].priority > 0 && layer->items[slot].key == set) ++n;
  return n;
}

// A step of the naval-air screen: a pop-up text window is taken down, and each hit of the
// heaviest kind on the ship throws three small bursts and one big splash; on the surface
// screen the same.
TEST_F(CombatPanelsTest, AHeavyHitThrowsThreeBurstsAndABigSplashAndTheBattleHidesPopUps) {
  kit_.WriteArt("criticalhits-2types/expld_0000.bmp", 12, 12, [](int32_t, int32_t) -> uint32_t { return 0xFFFFFF; });
  kit_.WriteArt("watersplashes/big/spl_0000.bmp", 12, 12, [](int32_t, int32_t) -> uint32_t { return 0xE0E0FF; });
  constexpr int32_t CRITICAL = 12, SPLASH = 11, POP_UP = 7;
  ASSERT_TRUE(CreateTextWindowTable(2));
  ASSERT_GE(OpenTextWindow(POP_UP), 0);
  ShowOverlayLayer(POP_UP, false);
  struct Case {
    int32_t panel;
    void (*draw)(int32_t, int32_t);
    int32_t kind;
  };
  for (const Case& c : {Case{NAVAL_AIR_COMBAT_PANEL, DrawNavalAirCombatScreen, 2},
                        Case{SURFACE_COMBAT_PANEL, DrawSurfaceCombatScreen, 3}}) {
    ShowPanel(c.panel);
    gCombatKind = c.kind;
    LayOutCombatTargets(gCombatTargets, 0, japanese_, allied_, 800);
    gCombatTargetShip = 3001;
    gCombatHitCount = 1;
    // Index 2 is the heaviest kind of hit, which is what calls for the three bursts and the
    // splash.
    gTargetSlotHits[2] = 1;
    // Items from the first panel's pass can still be on the layer, so each pass compares with its
    // own starting count.
    const int32_t before[2] = {ItemsOfSet(CRITICAL), ItemsOfSet(SPLASH)};
    c.draw(FindPanelIndex(c.panel), 1);
    EXPECT_EQ(ItemsOfSet(CRITICAL) - before[0], 3) << c.panel;
    EXPECT_EQ(ItemsOfSet(SPLASH) - before[1], 1) << c.panel;
    SetPanelState(c.panel, 0);
  }
  EXPECT_FALSE(gOverlayLayers[FindOverlayLayer(POP_UP)].visible) << "hidden by the naval-air screen";
  // The window table and the overlay layers are shared state that the fixture's TearDown does not
  // touch, so they are dropped here.
  DropTextWindowTable();
  ResetOverlayLayers();
}

TEST_F(CombatPanelsTest, TheUpAndDownGunfireSetsAreTheSideOnSetTurned) {
  for (const char* frame : {"Japplanemachineguns/pf_0000.bmp", "Japplanemachineguns/pf_0001.bmp"})
    kit_.WriteArt(frame, 12, 4, [](int32_t x, int32_t) -> uint32_t { return x < 6 ? 0xFFFF00 : 0xFF00FF; });
  // Only the side-on frames are written to disk; sets 3 and 4 have to be made from them, with one
  // turned frame for each of the two files.
  for (int32_t set : {3, 4}) {
    ASSERT_GT(LoadExplosionFrames(set), 0) << set;
    int32_t first = 0, count = 0;
    GetExplosionFrames(set, &first, &count);
    EXPECT_EQ(count, 2) << set;
    // Turned onto a keyed 32 x 32 square, centred there, and played centred.
    const ImageEntry& made = gImage[first];
    EXPECT_EQ(made.width, 32) << set;
    EXPECT_EQ(made.height, 32) << set;
    EXPECT_EQ(made.hotX, 16) << set;
    EXPECT_EQ(made.hotY, 16) << set;
    // The frame's yellow left half ends at the top in set 3, at the bottom in set 4.
    const int32_t muzzleY = set == 3 ? 12 : 19, tailY = set == 3 ? 19 : 12;
    // Turned, the 12 by 4 frame covers columns 14 to 17 and rows 10 to 21 of the square. Its
    // halves are rows 10 to 15 and 16 to 21, so rows 12 and 19 sample one each, and column 15 lies
    // inside.
    EXPECT_EQ(ReadRgb(made.surface, 15, muzzleY), ShownRgb(0xFFFF00)) << set;
    EXPECT_EQ(ReadRgb(made.surface, 15, tailY), ShownRgb(0xFF00FF)) << set;
    EXPECT_EQ(ReadRgb(made.surface, 2, 2), ShownRgb(0xFF00FF)) << "the square around it is keyed";
    // A second load must return the same first index instead of adding another set of images.
    EXPECT_EQ(LoadExplosionFrames(set), first) << "made once";
  }
}

TEST_F(CombatPanelsTest, AFrameSequencePlaysItsFramesOnItsLayerUntilAKeyIsMissing) {
  constexpr int32_t FIRST_KEY = 340000;
  kit_.WriteArt("burst.bmp", 10, 10, [](int32_t, int32_t) -> uint32_t { return 0xFFFFFF; });
  // Keys 340000 to 340002 exist and 340003 does not, so a sequence that starts at the first key
  // must stop after three frames.
  for (int32_t frame = 0; frame < 3; ++frame) LoadImageFile("burst.bmp", FIRST_KEY + frame, -1);
  const struct {
    void (*play)(int32_t, int32_t, int32_t);
    int32_t layer;
  } cases[] = {{PlayLongCombatSequence, COMBAT_LAYER}, {PlayFlakSequence, FLAK_LAYER}, {PlayGunfireSequence, GUNFIRE_LAYER}};
  for (const auto& c : cases) {
    AnimLayer* layer = GetCombatLayer(c.layer);
    ASSERT_NE(layer, nullptr);
    // The count is taken relative to what the layer already holds, so the check does not depend on
    // its being empty.
    const int32_t before = layer->slotCount;
    c.play(FIRST_KEY, 200, 150);
    EXPECT_EQ(layer->slotCount - before, 3) << c.layer;
  }
}

TEST_F(CombatPanelsTest, TheShipPicturePlaysOnTheOneShipAndDrawsNoGameNumber) {
  // Fills the list with six ships first, so the later count of one shows that the animation
  // replaced the list and did not add to it.
  LayOutCombatTargets(gCombatTargets, 0, japanese_, allied_, 800);
  // Set before the animation so that the entry's icon can be compared with the damage icon for
  // this state. The damage is read again afterwards to show that displaying the ship leaves its
  // record alone.
  gShips[2].damage = 40;
  gShips[2].fires = 2;
  const uint64_t before[3] = {gRandom.GetDrawCount(), gRandom2.GetDrawCount(), gRandom3.GetDrawCount()};
  AnimateShipPicture(2, 300, 200, 0, 200, 150, 400, 250, true);
  AnimateShipPicture(2, 300, 200, 0, 200, 150, 400, 250, false);
  EXPECT_EQ(gRandom.GetDrawCount(), before[0]);
  EXPECT_EQ(gRandom2.GetDrawCount(), before[1]);
  EXPECT_EQ(gRandom3.GetDrawCount(), before[2]);
  ASSERT_EQ(gCombatTargets.count, 1) << "the list holds the one ship";
  EXPECT_EQ(gCombatTargets.entries[0].ship, 2);
  EXPECT_EQ(gCombatTargets.entries[0].icon, GetShipDamageIcon(2)) << "the ship's damage shows";
  const AnimLayer* layer = GetCombatLayer(COMBAT_LAYER);
  ASSERT_NE(layer, nullptr);
  // The layer takes the rectangle passed in the call, 200, 150 to 400, 250; its left and bottom
  // edges are checked here.
  EXPECT_EQ(layer->rect.left, 200);
  EXPECT_EQ(layer->rect.bottom, 250);
  EXPECT_EQ(gShips[2].damage, 40);
  AnimateShipPicture(MAX_SHIPS + 3, 300, 200, 0, 200, 150, 400, 250, true);
  EXPECT_EQ(gCombatTargets.entries[0].ship, 2) << "a ship id beyond the table changes nothing";
}

}  // namespace
