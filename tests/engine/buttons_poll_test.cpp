/*
 * Checks the button table, the poll that turns scripted mouse and key input into button ids, and
 * the panel stack that decides who receives it. Most tests create buttons or panels, script some
 * input and poll: the answer is a button id, -1 for nothing, or POLL_CALLBACK_RAN when a callback
 * handled the press. Buttons and panels are named by id in most calls but live in slots of
 * gButtons and gPanels, and several lookups answer the slot. Callbacks leave what they saw in
 * globals, which the tests reset before use.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/button.h"
#include "engine/display.h"
#include "engine/input_poll.h"
#include "engine/panel.h"
#include "tests/engine/ui_test_fixture.h"

namespace {
std::vector<int32_t> gCallbackIds;
void RecordCallback(int32_t id) { gCallbackIds.push_back(id); }

int32_t gPressedStateSeen = -1;
int32_t gPressedButton = 0;
// Runs as the window event hook during a poll. Each run overwrites the last, so what remains is
// the button's state at the final one.
void SeePressedState() {
  const int32_t index = GetButtonIndex(gPressedButton, 0);
  gPressedStateSeen = index < 0 ? -1 : gButtons->records[index].state;
}

// Polls until something is answered, at most a few times.
int32_t PollFor(bool acceptInput = true) {
  int32_t result = -1;
  // Stops at the first answer other than -1. The limit of three lets a test that expects nothing
  // finish.
  for (int32_t i = 0; i < 3 && result == -1; ++i) result = PollInput(acceptInput, true, 0);
  return result;
}

class ButtonsTest : public UiTest {};
}  // namespace

TEST_F(ButtonsTest, TableSlotsIdsAndRemoval) {
  EXPECT_EQ(NextButtonId(), 1);
  CreateTextButton(-500, 330, -1, "");
  const int32_t first = CreateButton(0, 10, 10, 0);
  EXPECT_EQ(first, 1) << "id 0 takes the largest id below used + 1";
  CreateHotArea(7, 0, 0, 5, 5, 0, nullptr);
  // Automatic ids follow the largest id in the table: the hot area took 7, so 8 comes next.
  EXPECT_EQ(CreateButton(0, 20, 20, 0), 8);

  // A slot freed in the middle is not reused while the table is not full.
  const int32_t usedBefore = gButtons->used;
  RemoveButtons(7, -1);
  // The used count does not drop when a slot in the middle is freed. It marks the end of the slots
  // handed out, so the next button goes to exactly that index.
  EXPECT_EQ(gButtons->used, usedBefore);
  CreateHotArea(9, 0, 0, 5, 5, 0, nullptr);
  EXPECT_EQ(GetButtonIndex(9, 0), usedBefore);

  // Id 0 removes all the buttons here; only then does the count return to 0 and the next button
  // start at slot 0.
  RemoveButtons(0, 0);
  EXPECT_EQ(gButtons->used, 0);
  CreateHotArea(3, 0, 0, 5, 5, 0, nullptr);
  EXPECT_EQ(GetButtonIndex(3, 0), 0);
}

TEST_F(ButtonsTest, FullTableReusesFreedSlotsOnly) {
  // A small table of its own, as the modal question boxes use.
  ButtonTable* game = gButtons;
  // The fixture's table is kept aside while the small one takes its place, and must be put back at
  // the end because the button calls work on the table in gButtons.
  gButtons = nullptr;
  ButtonTable small{};
  ASSERT_TRUE(CreateButtonTable(&small, 3));
  for (int32_t id = 1; id <= 3; ++id) CreateHotArea(id, 0, 0, 1, 1, 0, nullptr);
  EXPECT_EQ(CreateHotArea(4, 0, 0, 1, 1, 0, nullptr), 4) << "image members answer the id even when full";
  // The id answered above does not prove that a button was stored; the missing index shows that it
  // was not.
  EXPECT_EQ(GetButtonIndex(4, 0), -1);
  RemoveButtons(2, -1);
  CreateHotArea(5, 0, 0, 1, 1, 0, nullptr);
  // Ids 1 to 3 filled slots 0 to 2, so removing id 2 frees slot 1, the only place id 5 can go.
  EXPECT_EQ(GetButtonIndex(5, 0), 1);
  FreeButtonTable(&small);
  gButtons = game;
}

TEST_F(ButtonsTest, TextButtonSizesAndStacking) {
  CreateTextButton(-500, 330, -1, "");
  // A box is as wide as its text plus one space, but at least 90 pixels. The short "OK" therefore
  // gets 90, and the long label its own width.
  const int32_t space = GetTextWidth(" ");
  CreateHotkeyButton(11, 'a', "OK");
  CreateHotkeyButton(12, 'b', "A much longer label than ninety pixels");
  const Button& a = gButtons->records[GetButtonIndex(11, 0)];
  const Button& b = gButtons->records[GetButtonIndex(12, 0)];
  EXPECT_EQ(a.right - a.x, 90) << "a narrow text button is 90 pixels wide";
  EXPECT_EQ(b.x, a.x);
  EXPECT_EQ(b.y, a.bottom + 1) << "default-placed buttons stack downwards";
  EXPECT_EQ(b.right - b.x, GetTextWidth("A much longer label than ninety pixels") + space);

  CreateLabelButton(13, 300, 300, 0, "Hi");
  const Button& label = gButtons->records[GetButtonIndex(13, 0)];
  EXPECT_EQ(label.right - label.x, GetTextWidth("Hi") + space);
  EXPECT_FALSE(label.hasBox);
  // A label ignores the 90 pixel minimum. The global minimum must still have its usual value
  // afterwards, or later text buttons would come out narrow.
  EXPECT_EQ(gMinTextButtonWidth, MIN_TEXT_BUTTON_WIDTH);

  const std::string longText(400, 'x');
  CreateFormattedTextButton(14, 0, 400, 0, "%s", longText);
  // Of the 400 characters, 251 are kept.
  EXPECT_EQ(std::string(gButtons->records[GetButtonIndex(14, 0)].text).size(), 251u);
}

TEST_F(ButtonsTest, HotkeysMatchEitherCaseAndEscapeFindsTheCloseButton) {
  CreateTextButton(-500, 330, -1, "");
  CreateFormattedTextButton(21, 10, 10, 'a', "Alpha");
  CreateFormattedTextButton(CLOSE_BUTTON_ID, 10, 40, 0, "Exit");
  EXPECT_EQ(FindButtonByHotkey('A', 0), 21);
  EXPECT_EQ(FindButtonByHotkey('a', 0), 21);
  // 27 is the escape character. The close button was created with hot key 0, so it is found by its
  // id.
  EXPECT_EQ(FindButtonByHotkey(27, 0), CLOSE_BUTTON_ID);

  ScriptKey(VK_ESCAPE);
  EXPECT_EQ(PollFor(), CLOSE_BUTTON_ID);
}

TEST_F(ButtonsTest, ClickShowsThePressedStateFor83MsThenAnswersTheId) {
  CreateTextButton(-500, 330, -1, "");
  CreateFormattedTextButton(5, 100, 100, 0, "Fire");
  gPressedButton = 5;
  gPressedStateSeen = -1;
  // The pressed state is set and cleared within a single poll, so only a hook that runs during the
  // poll can observe it.
  SetWindowEventHook(SeePressedState);
  const uint32_t presentsBefore = GetHeadlessPresentCount();
  ASSERT_TRUE(ClickButton(5));
  const uint32_t before = GetPlatformTime();
  EXPECT_EQ(PollInput(true, true, 0), 5);
  EXPECT_GE(GetPlatformTime() - before, 83u);
  EXPECT_TRUE(gPressedStateSeen & BUTTON_SELECTED) << "the hook runs with the pressed state set";
  EXPECT_GE(GetHeadlessPresentCount() - presentsBefore, 2u) << "pressed and released states are presented";
  EXPECT_EQ(gButtons->records[GetButtonIndex(5, 0)].state & BUTTON_SELECTED, 0);
  EXPECT_EQ(PollInput(true, true, 0), -1) << "a press is delivered once";
  // The hook is global and would otherwise run in the polls of later tests.
  SetWindowEventHook(nullptr);
}

TEST_F(ButtonsTest, CallbackButtonsInactiveButtonsAndNestedPolls) {
  gCallbackIds.clear();
  CreateTextButton(-500, 330, -1, "");
  CreateFormattedCallbackButton(31, 100, 100, 0, RecordCallback, "Call");
  CreateFormattedCallbackButton(32, 100, 200, 0, RecordCallback, "Grey");
  SetButtonState(32, BUTTON_INACTIVE, false);

  ClickButton(31);
  EXPECT_EQ(PollFor(), POLL_CALLBACK_RAN);
  EXPECT_EQ(gCallbackIds, std::vector<int32_t>{31});

  const uint32_t before = GetPlatformTime();
  ClickButton(32);
  EXPECT_EQ(PollFor(), 32) << "an inactive button answers its id";
  EXPECT_EQ(GetPlatformTime(), before) << "without the pressed flash";
  EXPECT_EQ(gCallbackIds.size(), 1u) << "and without its callback";

  // A callback that polls again, as a modal screen does.
  static int32_t inner = 0;
  // The lambda captures nothing and can write to inner only because that variable is static.
  CreateFormattedCallbackButton(33, 300, 100, 0, [](int32_t) { inner = PollInput(true, true, 0); }, "Modal");
  ClickButton(33);
  EXPECT_EQ(PollFor(), POLL_CALLBACK_RAN);
  // The press was used up before the callback ran, so the nested poll finds nothing. A depth of 0
  // afterwards shows that both polls counted themselves out again.
  EXPECT_EQ(inner, -1);
  EXPECT_EQ(gPollDepth, 0);

  // A press point the callback's screen left behind is not hit-tested again.
  CreateFormattedCallbackButton(34, 300, 200, 0, [](int32_t) { gHitX = gHitY = 5; }, "Leaves a press");
  ClickButton(34);
  EXPECT_EQ(PollFor(), POLL_CALLBACK_RAN);
  // The callback left a press point at 5, 5; -1 means the outer poll cleared it instead of testing
  // it against the buttons.
  EXPECT_EQ(gHitX, -1);
}

TEST_F(ButtonsTest, ALabelInAnotherFontLeavesThatFontsColoursAsTheyWere) {
  CreateTextButton(-500, 330, -1, "");
  BitmapFont other{};
  ASSERT_TRUE(BuildBitmapFont(&other, "MS Sans Serif", 16, 700, 0));
  SetCurrentFont(&other);
  CreateFormattedTextButton(35, 100, 100, 0, "Bold");
  // The current font is switched back before the state changes, so redrawing button 35 has to
  // bring in its own font and then restore both that font's colours and the current font.
  SetCurrentFont(Font());
  const uint32_t before[4] = {other.colours[0], other.colours[1], other.colours[2], other.colours[3]};
  SetButtonState(35, BUTTON_SELECTED, false);
  for (int32_t k = 0; k < 4; ++k) EXPECT_EQ(other.colours[k], before[k]) << "slot " << k;
  EXPECT_EQ(gCurrentFont, Font());
  // Buttons go before the font's surfaces are released, because one of them was made with that
  // font.
  RemoveButtons(0, -1);
  ReleaseFontSurfaces(&other);
}

TEST_F(ButtonsTest, ParkedButtonAnswersItsHotkeyButIsNeverDrawn) {
  gCallbackIds.clear();
  CreateTextButton(-500, 330, -1, "");
  // The hot key holds the virtual key code in its high byte: VK_F1 is 0x70, and 4 more gives 0x74,
  // hence 0x7400.
  const int32_t f5 = 0x7400;
  CreateFormattedCallbackButton(41, PARKED_BUTTON_X, 0, f5, RecordCallback, "F5 shortcut");
  // The button is in the table but does not count as shown; its hot key works all the same.
  EXPECT_EQ(FindShownButton(41), nullptr);
  ScriptKey(VK_F1 + 4);
  EXPECT_EQ(PollFor(), POLL_CALLBACK_RAN);
  EXPECT_EQ(gCallbackIds, std::vector<int32_t>{41});
}

TEST_F(ButtonsTest, ClickWithInputRefusedIsDropped) {
  CreateTextButton(-500, 330, -1, "");
  CreateFormattedTextButton(51, 100, 100, 0, "Later");
  ClickButton(51);
  // A poll that refuses input still takes the click off the queue. Were it left there, the next
  // accepting poll would fire a stale press.
  EXPECT_EQ(PollInput(false, true, 0), -1);
  EXPECT_EQ(PollInput(true, true, 0), -1) << "the dropped click does not come back";
  ScriptKey('A');
  ScriptType("a");
  CreateFormattedTextButton(52, 100, 150, 'a', "Key");
  EXPECT_EQ(PollInput(false, true, 0), -1) << "hot keys are dropped too";
}

TEST_F(ButtonsTest, NegativeIdsAreDrawnInactiveButNeverHit) {
  CreateTextButton(-500, 330, -1, "");
  CreateFormattedTextButton(-7, 100, 100, 0, "Caption");
  const Button& b = gButtons->records[GetButtonIndex(-7, 0)];
  EXPECT_EQ(b.state, BUTTON_INACTIVE);
  // One pixel inside the corner lies on the button's box, clear of its text, so this reads the
  // fill colour of the inactive state.
  EXPECT_EQ(ReadRgb(gWorkSurface, 101, 101), ShownRgb(0x909090));
  // The click lands within the caption's box, yet it gives neither an id nor a hover highlight.
  ScriptLeftClick(110, 105);
  EXPECT_EQ(PollFor(), -1);
  EXPECT_EQ(gHoverButtonId, -1);
}

TEST_F(ButtonsTest, HoverMovesFromButtonToButton) {
  CreateTextButton(-500, 330, -1, "");
  CreateFormattedTextButton(61, 100, 100, 0, "A");
  CreateFormattedTextButton(62, 300, 100, 0, "B");
  CreateFormattedTextButton(63, 500, 100, 0, "C");
  SetButtonState(63, BUTTON_INACTIVE, false);
  auto state = [](int32_t id) { return gButtons->records[GetButtonIndex(id, 0)].state; };

  ScriptMouseMove(105, 105);
  PollInput(true, true, 0);
  EXPECT_EQ(state(61), BUTTON_HOVER);
  EXPECT_EQ(ReadRgb(gWorkSurface, 101, 101), ShownRgb(0xB0B0B0));
  // One poll per move is enough: the same pass takes the highlight off the old button and puts it
  // on the new one.
  ScriptMouseMove(305, 105);
  PollInput(true, true, 0);
  EXPECT_EQ(state(61), BUTTON_NORMAL);
  EXPECT_EQ(state(62), BUTTON_HOVER);
  ScriptMouseMove(505, 105);
  PollInput(true, true, 0);
  EXPECT_EQ(state(62), BUTTON_NORMAL);
  EXPECT_EQ(state(63), BUTTON_INACTIVE) << "an inactive button is never highlighted";
}

namespace {
std::vector<std::pair<int32_t, int32_t>> gDraws;
void RecordDraw(int32_t index, int32_t level) { gDraws.emplace_back(index, level); }
int32_t gOpened = 0, gClosed = 0;
void CountOpen(int32_t) { ++gOpened; }
void CountClose(int32_t) { ++gClosed; }

// Adds a panel, places it and shows it last. A higher state lies further up the stack, and 0 means
// hidden. The answer is the slot index, which the find calls use too, while the SetPanel calls
// take the id.
int32_t MakePanel(int32_t id, int32_t x, int32_t y, int32_t w, int32_t h, int32_t state) {
  const int32_t index = AddPanel(id, RecordDraw, nullptr, nullptr, state);
  SetPanelPosition(id, x, y);
  SetPanelSize(id, w, h);
  ShowPanel(id);
  return index;
}
}  // namespace

TEST_F(ButtonsTest, PanelsStackByStateThenSlot) {
  const int32_t map = MakePanel(1, 0, 0, 1024, 768, 50);
  const int32_t listA = MakePanel(2, 100, 100, 400, 400, 110);
  const int32_t listB = MakePanel(3, 200, 200, 400, 400, 110);
  const int32_t hint = MakePanel(4, 0, 740, 1024, 28, 1000);
  // The last argument says where to go on: 0 starts at the top, and a panel's index looks for the
  // next one below it. Repeated calls thus walk down through listA, listB and the map until 0 says
  // nothing is left.
  EXPECT_EQ(FindPanelAt(300, 300, 3, 0), listA) << "of equal states the lower slot lies on top";
  EXPECT_EQ(FindPanelAt(300, 300, 3, listA), listB);
  EXPECT_EQ(FindPanelAt(300, 300, 3, listB), map);
  EXPECT_EQ(FindPanelAt(300, 300, 3, map), 0);
  EXPECT_EQ(FindPanelAt(10, 750, 3, 0), hint);
  // State 20000 lifts listB above listA's 110, where equal states had left it underneath.
  SetPanelState(3, 20000);
  EXPECT_EQ(FindPanelAt(300, 300, 3, 0), listB) << "a screen brought to the front";
  SetPanelFlags(3, PANEL_NO_HIT);
  EXPECT_EQ(FindPanelAt(300, 300, 3, 0), listA) << "a panel with flag 2 is never hit";
  EXPECT_EQ(FindCoveringPanelAt(300, 300), listA) << "nor does it cover what lies under it";
  SetPanelFlags(2, PANEL_PASS_THROUGH);
  EXPECT_EQ(FindCoveringPanelAt(300, 300), map) << "nor does a panel that lets input through";
  EXPECT_EQ(FindCoveringPanelAt(2000, 2000), 0);
  EXPECT_EQ(FindPanelIndex(99), -1);
  EXPECT_EQ(SetPanelState(99, 5), -1);

  Rect clip;
  // The panel is 400 wide, so at x -40 it ends at 360, and the part left of the screen is cut off
  // at 0.
  SetPanelPosition(2, -40, 10);
  GetPanelClipRect(listA, &clip);
  EXPECT_EQ(clip.left, 0);
  EXPECT_EQ(clip.right, 360);
}

TEST_F(ButtonsTest, RedrawUsesPendingLevelsAndOnlyOverlappingPanels) {
  MakePanel(1, 0, 0, 500, 500, 50);
  MakePanel(2, 500, 0, 500, 500, 110);  // touches panel 1's edge only
  MakePanel(3, 400, 400, 200, 200, 120);
  CreateTextButton(-500, 330, -1, "");
  gDraws.clear();
  RedrawPanels(0, false);
  EXPECT_EQ(gDraws, (std::vector<std::pair<int32_t, int32_t>>{{1, 1}, {2, 1}, {3, 1}}))
      << "the first redraw after showing draws with level 1, bottom first";
  gDraws.clear();
  // Panel 3 spans 400 to 600 and overlaps panel 1, so it is drawn again on top. Panel 2 begins at
  // 500, where panel 1 ends, and is left out. Panel 3 gets level 0 because the first redraw used
  // up its pending level 1.
  RedrawPanelsUnder(1, false, 1);
  EXPECT_EQ(gDraws, (std::vector<std::pair<int32_t, int32_t>>{{1, 1}, {3, 0}}));
}

TEST_F(ButtonsTest, HidingRunsTheCloseRoutineOnce) {
  MakePanel(5, 0, 0, 100, 100, 0);
  SetPanelCallbacks(5, CountOpen, CountClose, 0, 0, 0);
  // Counting starts while the panel is at state 0. Going to 110 opens it, the first return to 0
  // closes it, and the second changes nothing.
  gOpened = gClosed = 0;
  SetPanelState(5, 110);
  SetPanelState(5, 0);
  SetPanelState(5, 0);
  EXPECT_EQ(gOpened, 1);
  EXPECT_EQ(gClosed, 1);
}

TEST_F(ButtonsTest, ButtonsAreOnlyReachableInTheirPanel) {
  MakePanel(1, 0, 0, 1024, 768, 50);
  MakePanel(2, 0, 0, 400, 400, 110);
  // Buttons belong to the panel selected when they are created, so each selection must come before
  // its group of buttons. SelectPanelAt takes a slot index, and 0 there makes buttons of the whole
  // screen.
  SelectPanel(1);
  CreateTextButton(-500, 330, -1, "");
  CreateFormattedTextButton(71, 100, 100, 0, "Under");
  CreateFormattedTextButton(72, 600, 100, 0, "Open");
  SelectPanel(2);
  CreateTextButton(-500, 330, -1, "");
  CreateFormattedTextButton(73, 100, 300, 0, "Top");
  SelectPanelAt(0);
  CreateFormattedTextButton(74, 150, 200, 0, "Screen");
  CreateFormattedTextButton(CLOSE_BUTTON_ID, 150, 250, 0, "Close");
  RedrawPanels(1, false);

  // Panel 2 covers 0 to 400 both ways. The point 105, 105 is under it, while 605, 105 lies outside
  // and reaches panel 1.
  ScriptLeftClick(105, 105);
  EXPECT_EQ(PollFor(), -1) << "panel 2 covers the button of panel 1";
  ScriptLeftClick(605, 105);
  EXPECT_EQ(PollFor(), 72);
  ScriptLeftClick(105, 305);
  EXPECT_EQ(PollFor(), 73);
  ScriptLeftClick(155, 205);
  EXPECT_EQ(PollFor(), -1) << "a whole-screen button under a panel is not delivered";
  ScriptLeftClick(155, 255);
  EXPECT_EQ(PollFor(), CLOSE_BUTTON_ID) << "but the close button is";

  // Nothing but the flag has changed since this same click was swallowed, so the flag alone lets
  // it through to button 71.
  SetPanelFlags(2, PANEL_PASS_THROUGH);
  ScriptLeftClick(105, 105);
  EXPECT_EQ(PollFor(), 71) << "a panel with flag 4 lets a click through";

  SetPanelState(1, 0);
  EXPECT_EQ(FindShownButton(72), nullptr) << "a hidden panel's buttons are not on screen";
}

namespace {
std::vector<int32_t> gClicks;
int32_t gClickAnswer = 0;
// The answer steers the poll: 1 passes the press on to the panel below.
int32_t RecordClick(int32_t index, int32_t, int32_t, int32_t) {
  gClicks.push_back(index);
  return gClickAnswer;
}
int32_t gHovers = 0;
int32_t CountHover(int32_t, int32_t, int32_t, int32_t) {
  ++gHovers;
  return 0;
}
}  // namespace

TEST_F(ButtonsTest, PanelPassesHandPressesAndHoverDownTheStack) {
  const int32_t map = AddPanel(1, nullptr, CountHover, RecordClick, 50);
  SetPanelSize(1, 1024, 768);
  ShowPanel(1);
  const int32_t top = AddPanel(2, nullptr, nullptr, RecordClick, 110);
  SetPanelPosition(2, 100, 100);
  SetPanelSize(2, 300, 300);
  ShowPanel(2);

  gClicks.clear();
  gClickAnswer = 1;  // let the panel below have it too
  ScriptLeftClick(150, 150);
  // Pumping turns the scripted click into the press that PollPanelDrag hands down the stack.
  PumpWindowMessages();
  EXPECT_EQ(PollPanelDrag(0, 0), 1);
  // Both routines ran, the upper panel's first, because each answered 1.
  EXPECT_EQ(gClicks, (std::vector<int32_t>{top, map}));
  EXPECT_EQ(gPressX, -1) << "the press is flushed once the panels had it";

  // A panel without a click routine passes the press on only with flag 4 and only
  // outside the rectangles its UI windows own.
  gClicks.clear();
  SetPanelCallbacks(2, nullptr, nullptr, 0, 0, 0);
  gPanels->panels[top].click = nullptr;
  SetPanelFlags(2, PANEL_PASS_THROUGH);
  // The rectangle is in screen coordinates: the panel itself starts at 100, 100, yet a click at
  // 150, 150 falls inside it and is held back. The click at 300, 300 is still on the panel but
  // outside the rectangle, so it goes on to the map.
  AddPanelHitRect(2, 7, Rect{100, 100, 200, 200});
  ScriptLeftClick(150, 150);
  PumpWindowMessages();
  PollPanelDrag(0, 0);
  EXPECT_TRUE(gClicks.empty());
  ScriptLeftClick(300, 300);
  PumpWindowMessages();
  PollPanelDrag(0, 0);
  EXPECT_EQ(gClicks, std::vector<int32_t>{map});
  // Passing -1 removes the panel's rectangles whichever window they belong to; this one was added
  // for window 7.
  RemovePanelHitRects(2, -1);
  EXPECT_FALSE(IsInPanelHitRect(top, 150, 150));

  // Hover: only when the mouse moved, and the panel's routine is skipped while it has
  // a highlighted button.
  gHovers = 0;
  ScriptMouseMove(600, 600);
  PollPanelHover(0, 0);
  // The mouse has not moved since the pass before, so the count stays at 1.
  PollPanelHover(0, 0);
  EXPECT_EQ(gHovers, 1);
  // Set by hand to stand for a highlighted button; the move that follows would otherwise call the
  // hover routine.
  gPanels->panels[map].hoveredButton = 12;
  ScriptMouseMove(610, 600);
  EXPECT_EQ(PollPanelHover(0, 0), 0);
  EXPECT_EQ(gHovers, 1);
}

TEST_F(ButtonsTest, HoverPassIgnoresTheMouseWhileTheWindowIsInTheBackground) {
  AddPanel(1, nullptr, CountHover, nullptr, 50);
  SetPanelSize(1, 1024, 768);
  ShowPanel(1);
  gHovers = 0;
  // A window that lost the focus stays active (only full screen pauses).
  QueueHeadlessWindowEvent(HeadlessWindowEvent::FocusLost);
  ScriptMouseMove(300, 300);
  EXPECT_EQ(PollPanelHover(0, 0), 1);
  // The application is still active here, so it is the lost focus that holds the move back.
  EXPECT_NE(gAppActive.load(), 0);
  EXPECT_EQ(gHovers, 0) << "a move over a window in the background reaches no panel";

  QueueHeadlessWindowEvent(HeadlessWindowEvent::FocusGained);
  PollPanelHover(0, 0);
  EXPECT_EQ(gHovers, 0) << "the move was already noted while in the background";
  // Regaining the focus does not replay the earlier move; only a new position, 310 instead of 300,
  // reaches the panel.
  ScriptMouseMove(310, 300);
  PollPanelHover(0, 0);
  EXPECT_EQ(gHovers, 1);
}
