#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/surface.h"

// The game's one window and its message stream. The real backend is a window of the
// system's video driver; the headless backend has no window, takes its messages from
// a script that a test supplies and keeps the last presented frame in memory.
enum class PlatformBackend { Real, Headless };
void SelectPlatformBackend(PlatformBackend backend);
PlatformBackend GetPlatformBackend();

// Virtual-key codes as the game compares them.
enum : int32_t {
  VK_BACK = 0x08,
  VK_TAB = 0x09,
  VK_RETURN = 0x0D,
  VK_SHIFT = 0x10,
  VK_CONTROL = 0x11,
  VK_MENU = 0x12,
  VK_ESCAPE = 0x1B,
  VK_SPACE = 0x20,
  VK_PRIOR = 0x21,
  VK_NEXT = 0x22,
  VK_END = 0x23,
  VK_HOME = 0x24,
  VK_LEFT = 0x25,
  VK_UP = 0x26,
  VK_RIGHT = 0x27,
  VK_DOWN = 0x28,
  VK_INSERT = 0x2D,
  VK_DELETE = 0x2E,
  VK_F1 = 0x70,
  VK_F12 = 0x7B,
};

enum class PlatformMessageType {
  Move,
  Size,              // x, y: the new client width and height
  Paint,
  Close,
  Activate,          // value: 0 inactive, 1 active
  KeyDown,           // value: virtual-key code
  KeyUp,             // value: virtual-key code
  Character,         // value: character code
  MouseMove,         // x, y: work-surface pixels (signed: left of or above the picture is negative)
  LeftButtonDown,
  LeftButtonUp,
  LeftDoubleClick,
  RightButtonDown,
  RightButtonUp,
  RightDoubleClick,
  MouseWheel,        // value: rotation (120 a notch), keys: modifier state, x, y: position
  Application,       // code: application message number, wParam, lParam
  Refresh,           // the shown picture changed away from the main thread: show it again
};

struct PlatformMessage {
  PlatformMessageType type = PlatformMessageType::Paint;
  int32_t x = 0;
  int32_t y = 0;
  int32_t value = 0;
  int32_t keys = 0;
  uint32_t code = 0;
  int64_t wParam = 0;
  int64_t lParam = 0;
};

// Opens the window (real) or the in-memory screen (headless) for a picture of the
// given size. Full screen shows the picture scaled to the desktop with its aspect
// ratio kept; windowed is a resizable window of that client size. False when the
// window cannot be created. Installs the real message-box presenter.
bool OpenPlatformWindow(const std::string& title, int32_t width, int32_t height, bool fullScreen);
void ClosePlatformWindow();
bool IsPlatformWindowOpen();

// The window's rectangle on the desktop, and its client size in window pixels.
PlatformRect GetPlatformWindowRect();
void GetPlatformClientSize(int32_t* width, int32_t* height);
void GetPlatformDesktopSize(int32_t* width, int32_t* height);
// The desktop's depth in bits per pixel (bytes per pixel × 8; 0 when it cannot be read).
int32_t GetPlatformDesktopDepth();

// Takes the next waiting message; false when none waits. Main thread only.
bool PeekPlatformMessage(PlatformMessage* message);
// Sleeps until a message may wait for PeekPlatformMessage (an input event, a message
// posted by another thread, a refresh request) or the time has passed. Neither the
// headless backend (its script is all its input) nor the test clock (a test's time does
// not pass by waiting) sleeps here: then it answers false at once, and a caller that
// needs the time to pass sleeps on the clock instead. Main thread only.
bool WaitPlatformMessage(uint32_t timeoutMs);
// Posts a message from any thread; it arrives through PeekPlatformMessage.
void PostPlatformMessage(const PlatformMessage& message);
// Asks, from any thread, that the main thread show the picture again (a Refresh
// message).
void RequestPlatformRefresh();

// Shows the surface as the window's picture. Main thread only.
void PresentPlatformFrame(const PlatformSurface* frame);
// The last presented frame (null before the first present).
const PlatformSurface* GetPresentedPlatformFrame();
void SetPlatformCursorVisible(bool visible);
// The shapes of the system cursor: the arrow; busy, while a game is built or loaded;
// and busy but still pointing, while the program starts.
enum class PlatformCursorShape { Arrow, Wait, Starting };
// Takes effect at once, or when the window opens if none is open yet.
void SetPlatformCursorShape(PlatformCursorShape shape);
// Headless: the shapes set since the last call, oldest first (the real backend keeps none).
std::vector<PlatformCursorShape> TakeHeadlessCursorShapes();

// Real backend, for tests that play as a person does: input put into the system's
// event queue as the mouse and the keyboard put it there, at picture pixels; it comes
// back through PeekPlatformMessage like any other. False when no window is open.
bool PushSystemMouseMove(int32_t x, int32_t y);
bool PushSystemMouseButton(bool left, bool down, int32_t x, int32_t y);
bool PushSystemKey(int32_t virtualKey, bool down);
bool PushSystemText(const std::string& text);
// Runs the handler (either backend) each time PeekPlatformMessage finds no message
// waiting; null stops it.
void SetPlatformIdleHandler(std::function<void()> handler);

// Headless control (tests). Messages queue in order; Size messages change the
// client size when they are taken.
void QueueHeadlessMessage(const PlatformMessage& message);
// What the system does to the window, queued in order with the messages: focus lost or
// gained arrive as Activate messages; an uncovered window is repainted with the last
// presented frame by the backend itself, within the pump, without the game presenting.
enum class HeadlessWindowEvent { FocusLost, FocusGained, Exposed };
void QueueHeadlessWindowEvent(HeadlessWindowEvent event);
size_t CountHeadlessMessages();
// Script messages the program has taken so far: a starvation handler tells by it whether
// the program took input since it last looked.
uint64_t CountHeadlessMessagesTaken();
void ClearHeadlessMessages();
// A loop that keeps asking for input with nothing left in the script calls the
// starvation handler after this many empty looks in a row (0: at the first one).
void SetHeadlessIdleLimit(int32_t emptyLooks);
void SetHeadlessStarvationHandler(std::function<void()> handler);
// The desktop's depth that a window takes: 16 until a test sets another.
void SetHeadlessDesktopDepth(int32_t bitsPerPixel);
// The number of presents so far.
uint32_t GetHeadlessPresentCount();
// How often the backend showed the last frame again by itself (an uncovered window).
uint32_t GetHeadlessRepaintCount();
