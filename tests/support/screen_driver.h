#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/panel.h"

// Pumps outside the poll (flushes, redraws) are not waits; this many in a row without
// a poll means the screen waits somewhere it can never get input.
constexpr int64_t MAX_IDLE_OUTSIDE_POLL = 200000;

// Idle looks in the input poll, in a row with no input taken, after which a screen
// whose test scripts its input itself (no steps) is taken to wait for ever.
constexpr int64_t MAX_UNSCRIPTED_WAITS = 100;

// The screen kit on top of HeadlessDisplay: the button and panel tables, the ten
// scroll lists with their cell storage, and a script for modal screens that is fed to
// the screen one step at a time, each step once the screen polls for input with
// nothing left to do. A screen that polls with no step left fails the test (it throws
// HeadlessInputStarved out of the screen). Tests that poll directly and give no steps
// script their input themselves; a screen that keeps polling past the end of that
// input fails the same way.
class ScreenDriver {
 public:
  explicit ScreenDriver(int32_t buttonCapacity = 2000, int32_t panelCapacity = GAME_PANEL_CAPACITY,
                        int32_t listCells = 3000);
  ~ScreenDriver();
  ScreenDriver(const ScreenDriver&) = delete;
  ScreenDriver& operator=(const ScreenDriver&) = delete;

  void Then(std::function<void()> step);
  // A click on the button now on screen with this id, or with this label.
  void ThenClick(int32_t id);
  void ThenClickLabel(const std::string& label);
  void ThenKey(int32_t virtualKey);
  // Answers the text-entry box: types the text and presses Enter, or presses Escape.
  void ThenAnswerText(const std::string& text);
  void ThenCancelText();
  size_t StepsLeft() const { return steps_.size(); }

  ButtonTable buttons{};
  PanelTable panels{};

 private:
  void OnIdle();

  std::deque<std::function<void()>> steps_;
  bool scripted_ = false;
  int64_t idleOutsidePoll_ = 0;
  int64_t unscriptedWaits_ = 0;
  uint64_t takenAtLastWait_ = 0;
};

// Idle looks in a row that keep a redraw pending while the program takes input: the
// screen that polls does not act on the request (a question or a save screen opened
// from a command of the map under it, which redraws once they return), so the program
// waits for the player. A screen that owns the request redraws by its next poll.
constexpr int32_t MAX_LOOKS_WITH_REDRAW_PENDING = 20;

// What one script has seen of the program's idle looks so far.
struct IdleLookCounts {
  int64_t outsidePoll = 0;    // in a row outside the input poll
  int32_t redrawPending = 0;  // in a row in the poll with a redraw pending
};
// What an idle look of a running program means to a script: the program waits for the
// player (a step may run), is busy or has a redraw to come, or has waited outside the
// input poll so long that it can never get input there.
enum class IdleLook { WaitsForPlayer, Busy, StuckOutsidePoll };
IdleLook ClassifyIdleLook(IdleLookCounts* counts);
// The screen that waits for input, as a failure names it: the text-entry box, or the
// top panel's number and the buttons a person sees on it.
std::string DescribeWaitingScreen();
// Fails the test with the reason and the screen that waited, and ends the wait by
// throwing HeadlessInputStarved out of it.
[[noreturn]] void FailScreenWait(const std::string& why);
// The same for a screen that waits with nothing left in the script.
[[noreturn]] void FailEmptyScript();
// Leaves the engine as a finished program would, after one that stopped part-way.
void TidyAfterStoppedProgram();

// A button as the screen shows it.
struct ShownButton {
  int32_t id;
  std::string label;
  Rect rect;
  int32_t state;
  int32_t panel;
  int32_t hotkey;
};
// The part of the button a player could see (not parked, its panel shown, inside the
// screen and its clip); empty when none.
Rect VisibleButtonPart(const Button& b);
// Every live button of the table, in slot order.
std::vector<ShownButton> ListButtons();
// The button with the id that a player could see now (not parked, its panel shown,
// inside the screen and its clip), or null.
const Button* FindShownButton(int32_t id);
const Button* FindShownButtonByLabel(const std::string& label);
// Script a click on the middle of the visible part of such a button; false (and
// nothing scripted) when there is none.
bool ClickButton(int32_t id);
bool ClickButtonLabel(const std::string& label);
// Script a wheel turn (120 a notch, positive away from the player) at a point.
void ScriptWheel(int32_t x, int32_t y, int32_t delta);
// Script a press (without release) and a release.
void ScriptLeftPress(int32_t x, int32_t y);
void ScriptLeftRelease(int32_t x, int32_t y);
void ScriptRightPress(int32_t x, int32_t y);
void ScriptRightRelease(int32_t x, int32_t y);

// Draws taken from the game's two generators since the counter was made.
class RandomDrawCounter {
 public:
  RandomDrawCounter();
  uint64_t CombatDraws() const;  // gRandom
  uint64_t DiceDraws() const;    // gRandom2

 private:
  uint64_t combat_;
  uint64_t dice_;
};
