/*
 * Owns the window, the surfaces behind it and the input state that window messages leave for the
 * rest of the engine. InitDisplay opens the window, settles the pixel depth and makes the
 * surfaces; ShutdownEngine takes it all down again. Drawing goes to the work surface,
 * PresentWorkSurface copies that to the primary surface, and the primary is then shown, by way of
 * the overlay layers when they compose a picture. Messages pass through MainWindowProc, which
 * turns them into the global mouse, key and activation values. Replacing and presenting surfaces
 * happens under a WorkerHold, because a worker thread may ask for the screen to be shown too.
 */
#include "engine/display.h"

#include <string>

#include "engine/fatal_error.h"
#include "engine/overlay.h"
#include "engine/random.h"
#include "engine/sprite.h"
#include "engine/text_window.h"
#include "engine/worker.h"
#include "platform/clock.h"
#include "platform/surface.h"
#include "platform/window.h"

int32_t gMainWindow = 0;
Surface* gPrimarySurface = nullptr;
Surface* gBackSurface = nullptr;
Surface* gWorkSurface = nullptr;
bool gDisplayReady = false;
// The exchange sets the new state and gives the old one in a single step, which is how
// HandleActivate tells a change from a repeat.
std::atomic<int32_t> gAppActive{0};
bool gWindowForeground = false;
int32_t gDisplayMode = 0;
bool gFlipChain = false;
// Starting values only: InitDisplay sets the size asked for, and resizing a window changes it
// again.
int32_t gScreenWidth = 800;
int32_t gScreenHeight = 600;
Rect gClientRect{};
Rect gWindowRect{};
int32_t gDesktopWidth = 0;
int32_t gDesktopHeight = 0;
Rect gScreenRect{0, 0, 800, 600};
Rect gClipRect{0, 0, 800, 600};
int32_t gBitsPerPixel = 16;
PlatformPixelFormat gWorkPixelFormat = GetPlatformPixelFormat(16);
ImageEntry gColourProbe{};
PixelColour gColourKeyPixel{};
int32_t gGdiPageParity = 0;
void (*gCloseCallback)() = nullptr;
void (*gActivateCallback)(int32_t active) = nullptr;
void (*gWindowEventHook)() = nullptr;
void (*gTrackEventHandler)(int64_t lParam) = nullptr;
int32_t gMouseCursorCount = 0;

int32_t gMouseX = 0;
int32_t gMouseY = 0;
int32_t gPressX = -1;
int32_t gPressY = -1;
// Set by a press and not cleared by the release, so a quick click is still seen by code that looks
// later; gLeftButtonDown follows the button itself.
int32_t gLeftClicked = 0;
int32_t gRightClicked = 0;
int32_t gLeftButtonDown = 0;
int32_t gRightButtonDown = 0;
uint32_t gLeftPressTime = 0;
int32_t gLeftDoubleClicked = 0;
int32_t gRightDoubleClicked = 0;
int32_t gWheelKeys = 0;
int32_t gWheelDelta = 0;
int32_t gWheelX = 0;
int32_t gWheelY = 0;
int32_t gKeyHeld = 0;
int32_t gInputCode = 0;
bool gMovieSkipArmed = false;
bool gSystemDialogOpen = false;
Rect gDragRect{-1, 0, 0, 0};

namespace {
std::string gWindowTitle = "Quorvane";

// Converted colours hold for one pixel format only, so they are dropped before InitDisplay picks a
// depth and again at shutdown.
void ResetColourConversion() {
  gCurrentPixelColour = PixelColour{};
  gPixelColourCache = PixelColourCache{};
}

// The old surface is released before the new one is made, so no pointer to it may be used
// afterwards. A null result must be handled by the caller.
Surface* ReplaceSurface(Surface* old, int32_t width, int32_t height) {
  ReleasePlatformSurface(old);
  return CreatePlatformSurface(width, height, gBitsPerPixel);
}

// The shown picture and the composition buffer follow the work surface's size: the
// primary surface stands for the window's client area.
void MatchPresentSurfaces() {
  if (gPrimarySurface && gPrimarySurface->width == gScreenWidth && gPrimarySurface->height == gScreenHeight &&
      gBackSurface && gBackSurface->width == gScreenWidth && gBackSurface->height == gScreenHeight)
    return;
  WorkerHold hold;
  // The layers go first, since the backgrounds they saved belong to the picture being replaced.
  ReleaseLayerSurfaces();
  gPrimarySurface = ReplaceSurface(gPrimarySurface, gScreenWidth, gScreenHeight);
  if (!gPrimarySurface) FatalError("Unable to create primary surface");
  gBackSurface = ReplaceSurface(gBackSurface, gScreenWidth, gScreenHeight);
  if (!gBackSurface) FatalError("Error: Can't create back screen");
}

// Only full screen pauses while another program has the focus: it owns the display, and
// its picture is not seen then. A window stays in view, so it keeps reading input and
// drawing. Only a change of state reaches the activate routine.
void HandleActivate(int32_t value) {
  if (value == 0) {
    gWindowForeground = false;
    // In a window, losing the focus changes only gWindowForeground. gAppActive stays 1, so getting
    // the focus back is no change either and the activate routine is not run.
    if (gDisplayMode == 0 || gAppActive.exchange(0) == 0) return;
    if (gActivateCallback) gActivateCallback(0);
  } else if (value == 1 || value == 2) {
    gWindowForeground = true;
    if (gAppActive.exchange(1) == 1) return;
    // The first activation comes from InitDisplay before the surfaces exist, so there is nothing
    // to restore yet.
    if (gDisplayReady) {
      RestorePlatformSurface(gWorkSurface);
      RestorePlatformSurface(gPrimarySurface);
      RestorePlatformSurface(gBackSurface);
    }
    if (gActivateCallback) gActivateCallback(1);
  }
}

// Copies the work surface to the primary but does not show it; that is left to ShowPrimarySurface
// or the layers. With a flip chain it copies only while a system dialog is open.
void HandlePaint() {
  if (!gDisplayReady || gAppActive.load() == 0) return;
  if (gFlipChain && !gSystemDialogOpen) return;
  Rect whole{0, 0, gScreenWidth, gScreenHeight};
  // UpdateWindowRects puts the client area at 0,0, so an 800 by 600 picture lands at exactly 0,0
  // to 800,600 on the primary.
  Rect onScreen{whole.left + gClientRect.left, whole.top + gClientRect.top, whole.right + gClientRect.left,
                whole.bottom + gClientRect.top};
  BlitSurface(gWorkSurface, gPrimarySurface, &whole, &onScreen, 0);
}
}  // namespace

// The title is read when InitDisplay opens the window, so set it before that call.
void SetWindowTitle(const char* title) { gWindowTitle = title ? title : ""; }

// Returns false only when the window cannot be opened; later failures go to FatalError. The steps
// build on each other: depth before surfaces, activation before the work surface, and
// gDisplayReady after both.
bool InitDisplay(int32_t width, int32_t height, int32_t mode, int32_t bitsPerPixel) {
  gDisplayMode = mode;
  gMouseCursorCount = 0;
  ResetColourConversion();
  const bool fullScreen = mode == 1;
  if (!OpenPlatformWindow(gWindowTitle, width, height, fullScreen)) return false;
  gMainWindow = 1;
  if (fullScreen) {
    gDesktopWidth = width;
    gDesktopHeight = height;
    if (!IsSupportedPixelDepth(bitsPerPixel)) FatalError("Error : Can't set screen mode");
  } else {
    GetPlatformDesktopSize(&gDesktopWidth, &gDesktopHeight);
  }
  // The depth of every surface: full screen sets a mode of the depth asked for; a window
  // shows its picture on the desktop, so it takes the desktop's depth.
  gBitsPerPixel = fullScreen ? bitsPerPixel : GetPlatformDesktopDepth();
  if (!IsSupportedPixelDepth(gBitsPerPixel)) FatalError("Error : Engine requires 16, 24 or 32 bits screen mode");
  gWorkPixelFormat = GetPlatformPixelFormat(gBitsPerPixel);
  gFlipChain = false;
  gGdiPageParity = 0;
  // A window that appears makes its application active.
  PlatformMessage activate;
  activate.type = PlatformMessageType::Activate;
  activate.value = 1;
  // This must come before CreateWorkSurface, which does nothing while gAppActive is 0. An activate
  // routine that is already set runs here, before the surfaces exist, so it must not count on
  // them.
  MainWindowProc(activate);

  gScreenWidth = width;
  gScreenHeight = height;
  MatchPresentSurfaces();
  CreateWorkSurface();
  if (!CreateImageSurface(&gColourProbe, Rect{0, 0, 10, 10}, MAGENTA, false))
    FatalError("Error : Can't create color surface");
  UpdateWindowRects();
  // Until this is set, Size, Paint and Refresh messages are ignored, so none of them can reach
  // half-made surfaces.
  gDisplayReady = true;
  if (!fullScreen) SetPlatformCursorVisible(true);
  // A store that already has a capacity is kept; 10000 is used only when none was made before.
  if (gImageCapacity == 0 && !InitImageStore(10000))
    FatalError("Error : Fatal, Engine failure trying to create default gImage !!!");
  // The format is taken again from the surface really in use, before the magenta colour key is
  // converted to a pixel.
  gWorkPixelFormat = GetPlatformPixelFormat(gWorkSurface->bitsPerPixel);
  MakePixelColour(MAGENTA, &gColourKeyPixel);
  return true;
}

// The old picture is not carried over, so the screen has to be redrawn afterwards. The clip
// rectangle goes back to the whole screen, and any narrower one must be set again.
void CreateWorkSurface() {
  if (gAppActive.load() == 0) return;
  WorkerHold hold;
  if (gWorkSurface) {
    RestorePlatformSurface(gWorkSurface);
    ReleasePlatformSurface(gWorkSurface);
    gWorkSurface = nullptr;
  }
  gWorkSurface = CreatePlatformSurface(gScreenWidth, gScreenHeight, gBitsPerPixel);
  if (!gWorkSurface) FatalError("Error : Can't create main screen");
  gScreenRect = Rect{0, 0, gScreenWidth, gScreenHeight};
  gClipRect = gScreenRect;
}

void UpdateWindowRects() {
  const PlatformRect window = GetPlatformWindowRect();
  gWindowRect = Rect{window.left, window.top, window.right, window.bottom};
  int32_t w = 0, h = 0;
  GetPlatformClientSize(&w, &h);
  gClientRect = Rect{0, 0, w, h};
}

int32_t MainWindowProc(const PlatformMessage& m) {
  switch (m.type) {
    case PlatformMessageType::Move:
      UpdateWindowRects();
      break;
    case PlatformMessageType::Size:
      if (gDisplayReady) {
        UpdateWindowRects();
        const int32_t w = gClientRect.right - gClientRect.left, h = gClientRect.bottom - gClientRect.top;
        // Full screen keeps the size it was opened with. A width or height of 0 is ignored, so the
        // present surfaces stay. Going from 800 by 600 to 1024 by 768 replaces the work surface
        // first, then the primary and back surfaces.
        if (gDisplayMode == 0 && (w != gScreenWidth || h != gScreenHeight) && w > 0 && h > 0 && gWorkSurface) {
          gScreenWidth = w;
          gScreenHeight = h;
          CreateWorkSurface();
          MatchPresentSurfaces();
        }
      }
      break;
    case PlatformMessageType::Paint:
      HandlePaint();
      break;
    case PlatformMessageType::Close:
      // The window is not closed here: the callback decides what happens, and without one the
      // request has no effect.
      if (gCloseCallback) gCloseCallback();
      return 0;
    case PlatformMessageType::Activate:
      HandleActivate(m.value);
      break;
    case PlatformMessageType::KeyDown:
      gKeyHeld = m.value;
      if (m.value >= VK_F1 && m.value <= VK_F12) {
        if (m.value == VK_F12 && gCloseCallback) gCloseCallback();
        // Each function key is 0x100 above the one before it: F1 gives the base and F3 the base
        // plus 0x200. F12 leaves its code as well as running the close callback.
        gInputCode = FUNCTION_KEY_CODE_BASE + 0x100 * (m.value - VK_F1);
      }
      break;
    case PlatformMessageType::KeyUp:
      gKeyHeld = 0;
      break;
    case PlatformMessageType::Character:
      gInputCode = m.value;
      // The key that skips a movie is used up here, so the screen that follows does not read it as
      // input.
      if (gMovieSkipArmed) {
        gMovieSkipArmed = false;
        gInputCode = 0;
      }
      break;
    case PlatformMessageType::MouseMove:
      // Positions keep their sign: the picture may be shown with a border round it, and a
      // point left of or above it read as an unsigned 16-bit word would land far to the
      // right of or below the picture instead.
      gMouseX = m.x;
      gMouseY = m.y;
      break;
    case PlatformMessageType::LeftButtonDown:
      // A click that skips a movie is swallowed whole: it sets no click flag, press position or
      // press time.
      if (gMovieSkipArmed) {
        gMovieSkipArmed = false;
        break;
      }
      gLeftClicked = 1;
      gLeftButtonDown = 1;
      // The press position is the one left by the last MouseMove, not the one carried by this
      // message.
      gPressX = gMouseX;
      gPressY = gMouseY;
      gDragRect.left = -1;
      gLeftPressTime = GetPlatformTime();
      break;
    case PlatformMessageType::LeftButtonUp:
      gLeftButtonDown = 0;
      break;
    case PlatformMessageType::LeftDoubleClick:
      gLeftDoubleClicked = 1;
      break;
    case PlatformMessageType::RightButtonDown:
      gRightClicked = 1;
      gRightButtonDown = 1;
      gPressX = gMouseX;
      gPressY = gMouseY;
      break;
    case PlatformMessageType::RightButtonUp:
      gRightButtonDown = 0;
      break;
    case PlatformMessageType::RightDoubleClick:
      gRightDoubleClicked = 1;
      break;
    case PlatformMessageType::MouseWheel:
      gWheelKeys = m.keys;
      // Each wheel message replaces the one before; movements are not added up.
      gWheelDelta = m.value;
      gWheelX = m.x;
      gWheelY = m.y;
      break;
    case PlatformMessageType::Application:
      if (m.code == TRACK_EVENT_MESSAGE && gTrackEventHandler) gTrackEventHandler(m.lParam);
      break;
    // Shows the picture on the thread that pumps messages, which is how a request made by the
    // worker in ShowPrimarySurface is carried out.
    case PlatformMessageType::Refresh:
      if (gDisplayReady) {
        WorkerHold hold;
        ShowPrimarySurface();
      }
      break;
  }
  return 0;
}

// Handles messages until the queue is empty, so one call may change the input globals several
// times and only the last value of each remains.
void PumpWindowMessages() {
  PlatformMessage m;
  while (PeekPlatformMessage(&m)) MainWindowProc(m);
}

// The worker thread does not present the frame itself; it asks for a refresh and returns, so the
// picture may appear later than the call.
void ShowPrimarySurface() {
  if (!gPrimarySurface) return;
  if (IsWorkerThread())
    RequestPlatformRefresh();
  else
    PresentPlatformFrame(gPrimarySurface);
}

void PresentWorkSurface() {
  if (gAppActive.load() == 0 || !gDisplayReady) return;
  WorkerHold hold;
  // The screen under the layers changed, so their saved backgrounds are stale.
  ReleaseLayerSurfaces();
  PlatformMessage paint;
  paint.type = PlatformMessageType::Paint;
  // Calling the handler directly, not through the queue, makes sure the copy to the primary is
  // done before the layers are composed over it.
  MainWindowProc(paint);
  // When composing returns false, the primary is shown as it is.
  if (!ComposeOverlayLayers(0)) ShowPrimarySurface();
}

// With a flip chain the page number alternates 0, 1, 0. Without one it stays as it is and the
// layers are composed instead.
int32_t FlipScreen() {
  if (gAppActive.load() == 0) return gGdiPageParity;
  if (!gFlipChain) {
    ComposeOverlayLayers(0);
    return gGdiPageParity;
  }
  gGdiPageParity = 1 - gGdiPageParity;
  return gGdiPageParity;
}

void ShowGdiScreen(int32_t parity) {
  if (!gFlipChain || gAppActive.load() == 0) return;
  // Asking for the page already current does nothing, so repeated calls do not flip back and
  // forth.
  if (parity != gGdiPageParity) FlipScreen();
}

void DestroyMainWindow() {
  ClosePlatformWindow();
  gMainWindow = 0;
}

void ShutdownEngine() {
  // The worker stops first, since it could otherwise use images and surfaces while they are being
  // released below.
  StopWorkerThread();
  gDisplayReady = false;
  FreeAllImages();
  ReleaseImageSurface(&gColourProbe);
  ReleaseDrawingBuffers();
  ReleaseLayerSurfaces();
  ReleaseTextWindowImages();
  // The tables go back to the pool now, so that nothing points into it once it is freed.
  DropImageStore();
  DropTextWindowTable();
  ResetOverlayLayers();
  ReleaseIntRecorder();
  ReleasePlatformSurface(gWorkSurface);
  ReleasePlatformSurface(gBackSurface);
  ReleasePlatformSurface(gPrimarySurface);
  gWorkSurface = gBackSurface = gPrimarySurface = nullptr;
  if (gMainWindow) DestroyMainWindow();
  // The flag is set directly, not through HandleActivate, so the activate routine is not called
  // during shutdown.
  gAppActive.exchange(0);
  gWindowForeground = false;
  ResetColourConversion();
}

// Null turns the routine off, as HandleActivate tests it before calling.
void SetActivateCallback(void (*routine)(int32_t active)) { gActivateCallback = routine; }
void SetWindowEventHook(void (*routine)()) { gWindowEventHook = routine; }

// Calls are counted, so hides and shows must pair up: after two hides the count is -2, one show
// leaves it hidden at -1, and the second brings it back at 0. InitDisplay starts the count again
// at 0.
int32_t ShowMouseCursor(bool show) {
  gMouseCursorCount += show ? 1 : -1;
  SetPlatformCursorVisible(gMouseCursorCount >= 0);
  return gMouseCursorCount;
}

void SetCursorShape(CursorShape shape) {
  // There is no default case, so a new shape needs its own line here or the cursor stays as it
  // was.
  switch (shape) {
    case CursorShape::Arrow: SetPlatformCursorShape(PlatformCursorShape::Arrow); break;
    case CursorShape::Wait: SetPlatformCursorShape(PlatformCursorShape::Wait); break;
    case CursorShape::Starting: SetPlatformCursorShape(PlatformCursorShape::Starting); break;
  }
}
