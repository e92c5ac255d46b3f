#pragma once
#include <cstdint>

// The input poll: every screen and modal loop calls PollInput over and over. It pumps
// the window's messages, highlights the button under the mouse, flashes a clicked
// button, runs callbacks, scrolls the lists and hands bar presses to the UI windows,
// and answers one integer.

constexpr int32_t POLL_NOTHING = -1;
constexpr int32_t POLL_CALLBACK_RAN = 100000001;
constexpr int32_t POLL_UI_VERTICAL_BAR = 100000003;
constexpr int32_t POLL_UI_HORIZONTAL_BAR = 100000004;
// Results below this are button ids and are only delivered from their own panel.
constexpr int32_t POLL_RESERVED_CODES = 10000000;
// How long a clicked button shows its pressed state, in milliseconds.
constexpr uint32_t BUTTON_PRESS_FLASH_MS = 83;

// Rations a held key or arrow to one step per period of the millisecond clock.
class RepeatTimer {
 public:
  explicit RepeatTimer(uint32_t periodMs) : periodMs_(periodMs) {}
  // True, and the period starts again, when the first step or a new period is due.
  bool Due();
  // A step taken now by itself: the next one is due a whole period later.
  void Restart();

 private:
  uint32_t periodMs_;
  uint32_t last_ = 0;
  bool used_ = false;
};

extern int32_t gHitX;
extern int32_t gHitY;
extern int32_t gClickedButtonId;
extern int32_t gHoverButtonId;
extern int32_t gLastClickWasRight;
extern int32_t gPollDepth;
extern uint32_t gNextPollSleep;

// acceptInput false keeps highlighting and scrolling but drops clicks and hot keys;
// sleepMs gives the processor away at most once every 50 ms.
int32_t PollInput(bool acceptInput, bool pumpMessages, uint32_t sleepMs);
// Throws away every pending press, click, key and wheel turn. Returns 0.
int32_t FlushInput();
// Waits, with the window answering, until the player presses a key or finishes a click;
// what was pressed before and the press that ends it are thrown away, so the screen
// below takes neither.
void WaitForClickOrKey();
// The selection-rectangle step: no screen draws a selection rectangle, so there is
// never one (-1).
int32_t PollRubberBand();
// True while PollInput itself takes the window's messages for a screen that waits for
// the player; a test script that feeds input only then never has it thrown away by a
// flush, and polls made while the program is busy never take a step of it.
bool IsPollTakingInput();

// Marks the polls of a long computation's user-interface tick for the object's life:
// they keep the window answering, but nothing waits for the player.
class BusyPolling {
 public:
  BusyPolling();
  ~BusyPolling();
  BusyPolling(const BusyPolling&) = delete;
  BusyPolling& operator=(const BusyPolling&) = delete;
};
