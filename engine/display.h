#pragma once
#include <atomic>
#include <cstdint>

#include "engine/image_store.h"
#include "engine/surface.h"

// Known to the engine's display code only.
struct PlatformMessage;
struct PlatformPixelFormat;

// The game's window and display: the work surface every screen draws on, the
// picture shown in the window (the primary surface) and the composition buffer for
// the overlay layers (the back surface). The primary surface is the window's client
// area, so client coordinates and primary-surface coordinates are the same.

// Non-zero while the window exists.
extern int32_t gMainWindow;
extern Surface* gPrimarySurface;
extern Surface* gBackSurface;
extern Surface* gWorkSurface;
extern bool gDisplayReady;
// Read by the worker thread, so changed only by atomic exchange.
extern std::atomic<int32_t> gAppActive;
// Whether the game's window has the focus. A window that lost it stays active (see
// HandleActivate), so the passes that only serve the foreground window ask this.
extern bool gWindowForeground;
extern int32_t gDisplayMode;  // 0 windowed, 1 full screen
extern bool gFlipChain;       // never set: the picture is always presented from the primary surface
extern int32_t gScreenWidth;
extern int32_t gScreenHeight;
extern Rect gClientRect;
extern Rect gWindowRect;
extern int32_t gDesktopWidth;
extern int32_t gDesktopHeight;
extern Rect gScreenRect;
extern Rect gClipRect;
extern int32_t gBitsPerPixel;
extern PlatformPixelFormat gWorkPixelFormat;
extern ImageEntry gColourProbe;
extern PixelColour gColourKeyPixel;
extern int32_t gGdiPageParity;
extern void (*gCloseCallback)();
extern void (*gActivateCallback)(int32_t active);
extern void (*gWindowEventHook)();
// Receives the application message 0x8001's lParam (the track players' events).
extern void (*gTrackEventHandler)(int64_t lParam);

// Input state written by the window procedure.
extern int32_t gMouseX;
extern int32_t gMouseY;
extern int32_t gPressX;
extern int32_t gPressY;
extern int32_t gLeftClicked;
extern int32_t gRightClicked;
extern int32_t gLeftButtonDown;
extern int32_t gRightButtonDown;
extern uint32_t gLeftPressTime;
extern int32_t gLeftDoubleClicked;
extern int32_t gRightDoubleClicked;
extern int32_t gWheelKeys;
extern int32_t gWheelDelta;
extern int32_t gWheelX;
extern int32_t gWheelY;
extern int32_t gKeyHeld;
extern int32_t gInputCode;
extern bool gMovieSkipArmed;
extern bool gSystemDialogOpen;
extern Rect gDragRect;
// The system mouse cursor's display count: a show raises it, a hide lowers it, and the
// cursor is seen while it is 0 or more, so nested shows and hides restore the state
// before them. InitDisplay sets it to 0.
extern int32_t gMouseCursorCount;

constexpr uint32_t MAGENTA = 0xFF00FF;
constexpr uint32_t TRACK_EVENT_MESSAGE = 0x8001;
constexpr int32_t FUNCTION_KEY_CODE_BASE = 0x7000;

// The window's title; the game shell sets it before InitDisplay.
void SetWindowTitle(const char* title);

// Opens the window and the display: mode 0 windowed, 1 full screen; the bits per
// pixel (16, 24 or 32) are the surfaces' depth in full screen only (a window takes the
// desktop's depth). False only when the window cannot be created; any other failure
// is fatal.
bool InitDisplay(int32_t width, int32_t height, int32_t mode, int32_t bitsPerPixel);
// The window procedure: turns one message into display and input state.
int32_t MainWindowProc(const PlatformMessage& message);
// Hands every waiting window message to MainWindowProc.
void PumpWindowMessages();
void CreateWorkSurface();
void UpdateWindowRects();
void PresentWorkSurface();
int32_t FlipScreen();
void ShowGdiScreen(int32_t parity);
void ShutdownEngine();
// Closes the window and clears gMainWindow.
void DestroyMainWindow();
void SetActivateCallback(void (*routine)(int32_t active));
// Raises (show) or lowers the cursor's display count; returns the new count.
int32_t ShowMouseCursor(bool show);
// The system cursor's shape: the arrow; busy, while a game is built or loaded; busy but
// still pointing, while the program starts.
enum class CursorShape { Arrow, Wait, Starting };
void SetCursorShape(CursorShape shape);
void SetWindowEventHook(void (*routine)());
// Shows the primary surface in the window now (main thread) or asks the main thread
// to (worker).
void ShowPrimarySurface();
