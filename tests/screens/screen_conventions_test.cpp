/*
 * Checks the behaviour that list screens share: sort headers, filter flags, common button codes,
 * showing a record on the map, and nested modal screens. Several tests call the helpers on a local
 * state, then read back that state and the global flags. Requests to panels and map go through the
 * installed PlayerNotices, where a recorder turns them into strings whose order is compared. The
 * modal loop runs against a scripted driver. The fixture clears shared flags around each test,
 * since a pending Exit or message box changes how later codes are handled.
 */
#include "screens/airnaval/screen_conventions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/formatter.h"
#include "engine/input_poll.h"
#include "tests/screens/screen_test_kit.h"
#include "tests/support/headless_display.h"
#include "tests/support/world_builder.h"
#include "world/player_notices.h"
#include "world/selection.h"

namespace {

// Records the panel and map services a screen asks for, in order.
class PanelCallRecorder final : public PlayerNotices {
 public:
  // Installs itself as the receiver, and the destructor installs null rather than a former
  // receiver, so two recorders must not overlap.
  PanelCallRecorder() { InstallPlayerNotices(this); }
  ~PanelCallRecorder() override { InstallPlayerNotices(nullptr); }
  void CloseScreenPanel(int32_t panel) override { calls.push_back("close " + std::to_string(panel)); }
  void CloseAllScreenPanels() override { calls.push_back("close all"); }
  void ParkOpenPanels() override { calls.push_back("park"); }
  void RestoreParkedPanels() override { calls.push_back("restore"); }
  void CenterMapOnLocation(int16_t location, int32_t mode) override {
    // Stores the pick mode as it is at the moment of the call, so a test can tell whether the mode
    // was set before the map was centred.
    calls.push_back("centre " + std::to_string(location) + " " + std::to_string(mode) + " pick mode " +
                    std::to_string(gMapPickMode));
  }
  void WaitForInput(int32_t) override { calls.push_back("wait"); }
  std::vector<std::string> calls;
};

class ScreenConventionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    gMessageBoxUp = 0;
    gRedrawScreen = 0;
    gExitAllWindows = 0;
  }
  void TearDown() override {
    gMessageBoxUp = 0;
    gExitAllWindows = 0;
    gScreenMode = 0;
  }
};

TEST_F(ScreenConventionsTest, AHeaderClickFlipsItsOwnColumnAndSortsAnotherLargestFirst) {
  struct Case {
    ListSort before;
    int32_t clicked;
    ListSort after;
  };
  // Direction 1 is largest first. A click on column 5 turns {2, 1} into {5, 1}: the new column
  // starts at 1 and does not flip the old column's direction.
  const Case cases[] = {
      {{0, 0}, 0, {0, 1}},  // the sort column again: reversed
      {{0, 1}, 0, {0, 0}},
      {{0, 0}, 3, {3, 1}},  // another column: largest first
      {{2, 1}, 5, {5, 1}},
  };
  for (const Case& c : cases) {
    ListSort sort = c.before;
    // Cleared on each pass, so the check below proves that this very click asked for a redraw.
    gRedrawScreen = 0;
    ClickSortColumn(sort, c.clicked);
    EXPECT_EQ(sort.column, c.after.column) << c.clicked;
    EXPECT_EQ(sort.direction, c.after.direction) << c.clicked;
    EXPECT_EQ(gRedrawScreen, 1);
  }
}

TEST_F(ScreenConventionsTest, TheAllFiltersFlagFollowsTheFiltersOfItsSideOnly) {
  constexpr int32_t FILTERS = 3;
  // Each side has FILTERS + 1 flags, with the all-filters flag at number 0, which makes 2 * 4 = 8
  // bytes.
  uint8_t table[2 * (FILTERS + 1)] = {};
  ResetFilterFlags(table, FILTERS);
  for (uint8_t flag : table) EXPECT_EQ(flag, 1);

  ClickFilter(table, 1, 2, FILTERS);
  EXPECT_EQ(FilterFlag(table, 1, 2), 0);
  EXPECT_EQ(FilterFlag(table, 1, 0), 0) << "one filter off clears the all-filters flag";
  EXPECT_EQ(FilterFlag(table, 0, 0), 1) << "the other side keeps its flags";
  EXPECT_EQ(FilterFlag(table, 0, 2), 1);
  ClickFilter(table, 1, 2, FILTERS);
  EXPECT_EQ(FilterFlag(table, 1, 0), 1) << "every filter on again sets it";

  ClickAllFilters(table, 1, FILTERS);
  for (int32_t k = 0; k <= FILTERS; ++k) EXPECT_EQ(FilterFlag(table, 1, k), 0) << k;
  ClickAllFilters(table, 1, FILTERS);
  for (int32_t k = 0; k <= FILTERS; ++k) EXPECT_EQ(FilterFlag(table, 1, k), 1) << k;
  // The flags of both sides alternate, at side + 2 * number. Number 4 of side 1 would be byte 1 +
  // 2 * 4 = 9, past the table's 8, so the click must be dropped.
  ClickFilter(table, 1, FILTERS + 1, FILTERS);  // no such filter
  for (int32_t k = 0; k <= FILTERS; ++k) EXPECT_EQ(FilterFlag(table, 1, k), 1) << k;
}

TEST_F(ScreenConventionsTest, APanelsSharedCodesSortFilterCloseAndNameTheirRows) {
  PanelCallRecorder recorder;
  ListSort sort{0, 0};
  uint8_t filters[8] = {1, 1, 1, 1, 1, 1, 1, 1};
  // Panel 15 is the one Back closes. The list has 3 filters, shows side 0 and holds 4 rows, so the
  // valid row numbers are 0 to 3.
  const PanelScreenState screen{15, &sort, 61, filters, 3, 0, 4};
  struct Case {
    int32_t code;
    PanelCode result;
    int32_t row;
    const char* call;
  };
  // Codes are a base plus a number: 52 is 50 + column 2, 103 is 100 + row 3, and 10002 is 10000 +
  // row 2. A row of -1 means that the code named none.
  const Case cases[] = {
      {52, PanelCode::Handled, -1, nullptr},
      {67, PanelCode::Handled, -1, nullptr},
      {100, PanelCode::RowAction, 0, nullptr},
      {103, PanelCode::RowAction, 3, nullptr},
      {104, PanelCode::Ignored, -1, nullptr},  // no fifth row
      {10002, PanelCode::RowOnMap, 2, nullptr},
      {10004, PanelCode::Ignored, -1, nullptr},
      {7, PanelCode::Own, -1, nullptr},
      {20001, PanelCode::Own, -1, nullptr},  // a screen's own row code
      {BACK_BUTTON, PanelCode::Handled, -1, "close 15"},
      {EXIT_ALL_BUTTON, PanelCode::Handled, -1, "close all"},
  };
  for (const Case& c : cases) {
    recorder.calls.clear();
    int32_t row = -1;
    EXPECT_EQ(HandlePanelCode(screen, c.code, &row), c.result) << c.code;
    EXPECT_EQ(row, c.row) << c.code;
    if (c.call) {
      EXPECT_EQ(recorder.calls, std::vector<std::string>{c.call}) << c.code;
    } else {
      EXPECT_TRUE(recorder.calls.empty()) << c.code;
    }
  }
  EXPECT_EQ(sort.column, 2);
  EXPECT_EQ(filters[0 + 2 * 1], 0) << "code 67 flips the first filter";

  // While a message box is up a click changes nothing.
  gMessageBoxUp = 1;
  recorder.calls.clear();
  for (int32_t code : {52, 66, 100, BACK_BUTTON, EXIT_ALL_BUTTON})
    EXPECT_EQ(HandlePanelCode(screen, code, nullptr), PanelCode::Ignored) << code;
  EXPECT_TRUE(recorder.calls.empty());
  EXPECT_EQ(sort.column, 2);
}

TEST_F(ScreenConventionsTest, ATaskForceShownOnTheMapIsCentredInTheAfterAListModeWhileThePanelsAreParked) {
  PanelCallRecorder recorder;
  gSelectedBase = 300;
  gSelectedUnit = 1000;
  // Starts at a mode other than 1, so the recorded "pick mode 1" can only come from
  // ShowRecordOnMap, set before it centres the map.
  gMapPickMode = 8;
  ShowRecordOnMap(7005);
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"park", "centre 7005 1 pick mode 1", "wait", "restore"}));
  EXPECT_EQ(gSelectedBase, 0);
  EXPECT_EQ(gSelectedUnit, 0);

  // Another record only waits for the player's look at the map.
  recorder.calls.clear();
  gMapPickMode = 3;
  ShowRecordOnMap(300);
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"park", "wait", "restore"}));
  EXPECT_EQ(gMapPickMode, 3);
}

TEST_F(ScreenConventionsTest, ExitInANestedModalScreenClosesBothAndBackOnlyTheTopOne) {
  // Back: the top screen leaves with 0, the one beneath stays.
  ModalScreenState outer = BeginModalScreen(2);
  EXPECT_EQ(gScreenMode, 1);
  EXPECT_EQ(outer.sort.column, 2);
  EXPECT_EQ(outer.sort.direction, 0) << "every opening starts with direction 0";
  ModalScreenState inner = BeginModalScreen(0);
  EXPECT_TRUE(HandleModalCode(inner, BACK_BUTTON, 3));
  EXPECT_EQ(EndModalScreen(inner), 0);
  // The same code -2 keeps this screen open here and closes it further down, so what decides is
  // the Exit made in the inner screen, not the code.
  EXPECT_FALSE(HandleModalCode(outer, -2, 3)) << "the screen beneath goes on";
  // Already 0 although the outer screen is still open: the mode is no count of nested screens.
  EXPECT_EQ(gScreenMode, 0);

  // Exit: the top screen reports 1, and the one beneath leaves on its next pass.
  inner = BeginModalScreen(0);
  EXPECT_TRUE(HandleModalCode(inner, EXIT_ALL_BUTTON, 3));
  EXPECT_EQ(EndModalScreen(inner), 1);
  EXPECT_TRUE(HandleModalCode(outer, -2, 3));
  EXPECT_EQ(EndModalScreen(outer), 0);

  // The header codes sort within the screen's columns only.
  gExitAllWindows = 0;
  // The exit flag outlives the screens it closed. Without the reset above, this new screen would
  // leave on its first code.
  ModalScreenState screen = BeginModalScreen(0);
  EXPECT_FALSE(HandleModalCode(screen, 51, 3));
  EXPECT_EQ(screen.sort.column, 1);
  EXPECT_FALSE(HandleModalCode(screen, 53, 3));
  EXPECT_EQ(screen.sort.column, 1);
  EXPECT_EQ(EndModalScreen(screen), 0);
}

// A small modal screen: code 77 opens another one over it.
int32_t RunTinyModalScreen(int32_t depth) {
  ModalScreenState screen = BeginModalScreen(0);
  while (true) {
    if (gRedrawScreen) {
      DrawModalScreenFrame(400, depth == 0 ? "Outer screen" : "Inner screen");
      CreateLabelButton(77, DesignX(100), DesignY(200), 0, "Open");
      FinishModalScreen(600, 660, 420);
    }
    const int32_t code = PollInput(true, true, 1);
    // The nested screen runs to its end inside this call and its result is dropped. Code 77 then
    // goes on to HandleModalCode, which ignores it but notices an Exit made in the nested screen,
    // so this loop ends in the same pass.
    if (code == 77) RunTinyModalScreen(depth + 1);
    if (HandleModalCode(screen, code, 1)) break;
  }
  return EndModalScreen(screen);
}

uint32_t ButtonPixels(int32_t, int32_t) { return 0x808080; }

TEST_F(ScreenConventionsTest, AModalScreenShowsItsFrameAndExitUnwindsEveryScreenBeneath) {
  ScreenTestKit kit(ButtonPixels);
  TextCapture capture;
  // Both clicks are queued first, because the run below does not return until the outer screen
  // leaves. The first opens the inner screen, the second lands there.
  kit.Driver().ThenClick(77);
  kit.Driver().ThenClick(EXIT_ALL_BUTTON);
  EXPECT_EQ(RunTinyModalScreen(0), 0) << "the outer screen was not left by its own Exit";
  EXPECT_EQ(kit.Driver().StepsLeft(), 0u);
  EXPECT_TRUE(capture.Contains("Inner screen"));
  EXPECT_TRUE(capture.Contains("Exit")) << "the string id prints as nothing";
  EXPECT_FALSE(capture.Contains("Exit%2873@"));
  EXPECT_EQ(ScreenTestKit::HintText(EXIT_ALL_BUTTON), "Exit all windows");
  EXPECT_EQ(gScreenMode, 0);

  // Back leaves the top screen only.
  gExitAllWindows = 0;
  // Back closes the inner screen, so the last click reaches the outer one, which therefore returns
  // 1 for its own Exit.
  kit.Driver().ThenClick(77);
  kit.Driver().ThenClick(BACK_BUTTON);
  kit.Driver().ThenClick(EXIT_ALL_BUTTON);
  EXPECT_EQ(RunTinyModalScreen(0), 1);
  EXPECT_EQ(kit.Driver().StepsLeft(), 0u);
}

TEST_F(ScreenConventionsTest, AStringIdAtTheEndOfALiteralPrintsNothing) {
  char text[FORMAT_LIMIT];
  FormatString(text, "Exit%2873@");
  EXPECT_STREQ(text, "Exit");
  // The %d takes the 12, while %123@ uses up no argument.
  FormatString(text, "TF %d will load supplies%123@", 12);
  EXPECT_STREQ(text, "TF 12 will load supplies");
}

}  // namespace
