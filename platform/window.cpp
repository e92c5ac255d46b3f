/*
 * Routes the game's window calls to one selected backend, and keeps the state both backends share:
 * the posted-message queue, the refresh flag, the open flag and a copy of the last presented
 * frame. Input reaches the game through PeekPlatformMessage, which asks the backend, and the
 * backend in turn draws on the posted queue through TakePostedMessage. Other threads touch only
 * the mutex-guarded queue and the atomic flags; the rest is plain main-thread state. A backend is
 * selected before the window is opened.
 */
#include "platform/window.h"

#include <atomic>
#include <deque>
#include <mutex>

#include "platform/clock.h"
#include "platform/window_backend.h"

namespace {
WindowBackend* gBackend = &GetSdlWindowBackend();
bool gWindowOpen = false;

std::mutex gPostedMutex;
std::deque<PlatformMessage> gPosted;  // messages from the backend and other threads
// A flag rather than a queued message, so any number of requests made before the next peek yield a
// single Refresh.
std::atomic<bool> gRefreshWanted{false};
// The main thread sleeps in WaitPlatformMessage: a post or a refresh request wakes it.
std::atomic<bool> gWaiting{false};
uint32_t gPresentCount = 0;
// A copy of the last presented frame: boxes are drawn over it. Kept after the window
// closes, so that a test can look at what was shown.
PlatformSurface* gPresentedFrame = nullptr;
std::function<void()> gIdleHandler;
}  // namespace

void SelectPlatformBackend(PlatformBackend backend) {
  // Only the pointer changes here: an open window is neither closed nor moved to the new backend.
  gBackend = backend == PlatformBackend::Real ? &GetSdlWindowBackend() : &GetHeadlessWindowBackend();
}

PlatformBackend GetPlatformBackend() {
  return gBackend == &GetHeadlessWindowBackend() ? PlatformBackend::Headless : PlatformBackend::Real;
}

bool HasPostedMessage() {
  std::lock_guard<std::mutex> lock(gPostedMutex);
  return !gPosted.empty();
}

bool TakePostedMessage(PlatformMessage* message) {
  std::lock_guard<std::mutex> lock(gPostedMutex);
  if (gPosted.empty()) return false;
  *message = gPosted.front();
  gPosted.pop_front();
  return true;
}

void ClearPostedMessages() {
  std::lock_guard<std::mutex> lock(gPostedMutex);
  gPosted.clear();
}

void ClearRefreshRequest() { gRefreshWanted.store(false); }

bool OpenPlatformWindow(const std::string& title, int32_t width, int32_t height, bool fullScreen) {
  if (gWindowOpen) ClosePlatformWindow();
  if (!gBackend->Open(title, width, height, fullScreen)) return false;
  gWindowOpen = true;
  return true;
}

void ClosePlatformWindow() {
  if (!gWindowOpen) return;
  gBackend->Close();
  gWindowOpen = false;
  // Input left over from the closed window must not reach the next one.
  ClearPostedMessages();
}

bool IsPlatformWindowOpen() { return gWindowOpen; }

PlatformRect GetPlatformWindowRect() { return gBackend->GetWindowRect(); }

void GetPlatformClientSize(int32_t* width, int32_t* height) { gBackend->GetClientSize(width, height); }

void GetPlatformDesktopSize(int32_t* width, int32_t* height) { gBackend->GetDesktopSize(width, height); }

int32_t GetPlatformDesktopDepth() { return gBackend->GetDesktopDepth(); }

bool PeekPlatformMessage(PlatformMessage* message) {
  // Refresh goes ahead of queued messages. The exchange reads and clears in one step, so a request
  // arriving just afterwards sets the flag again and is not lost.
  if (gRefreshWanted.exchange(false)) {
    *message = PlatformMessage{};
    message->type = PlatformMessageType::Refresh;
    return true;
  }
  if (gBackend->TakeMessage(message)) return true;
  if (gIdleHandler) gIdleHandler();
  return false;
}

void SetPlatformIdleHandler(std::function<void()> handler) { gIdleHandler = std::move(handler); }

bool WaitPlatformMessage(uint32_t timeoutMs) {
  // True means only that the wait was entered, not that a message is there; the caller still has
  // to peek.
  if (!gWindowOpen || GetPlatformBackend() == PlatformBackend::Headless || IsTestClockOn() || timeoutMs == 0)
    return false;
  // Published before the last look, so a post made after it always wakes the sleep.
  gWaiting.store(true);
  if (!gRefreshWanted.load() && !HasPostedMessage()) gBackend->WaitForEvent(timeoutMs);
  gWaiting.store(false);
  return true;
}

void PostPlatformMessage(const PlatformMessage& message) {
  {
    std::lock_guard<std::mutex> lock(gPostedMutex);
    gPosted.push_back(message);
  }
  // The message is queued before gWaiting is read, the mirror of WaitPlatformMessage: either this
  // thread sees the waiter and wakes it, or the waiter finds the message and does not sleep.
  if (gWaiting.load()) gBackend->Wake();
}

void RequestPlatformRefresh() {
  gRefreshWanted.store(true);
  if (gWaiting.load()) gBackend->Wake();
}

void PresentPlatformFrame(const PlatformSurface* frame) {
  if (!frame) return;
  ++gPresentCount;
  // The copy is reallocated only when size or depth changes; that frees the old one, so pointers
  // from GetPresentedPlatformFrame do not outlive such a change.
  if (!gPresentedFrame || gPresentedFrame->width != frame->width || gPresentedFrame->height != frame->height ||
      gPresentedFrame->bitsPerPixel != frame->bitsPerPixel) {
    ReleasePlatformSurface(gPresentedFrame);
    gPresentedFrame = CreatePlatformSurface(frame->width, frame->height, frame->bitsPerPixel);
  }
  if (gPresentedFrame)
    BlitPlatformSurface(frame, PlatformRect{0, 0, frame->width, frame->height}, gPresentedFrame,
                        PlatformRect{0, 0, frame->width, frame->height}, false);
  gBackend->Present(frame);
}

const PlatformSurface* GetPresentedPlatformFrame() { return gPresentedFrame; }

void SetPlatformCursorVisible(bool visible) { gBackend->SetCursorVisible(visible); }

namespace {
std::vector<PlatformCursorShape> gHeadlessCursorShapes;
}  // namespace

void SetPlatformCursorShape(PlatformCursorShape shape) {
  if (GetPlatformBackend() == PlatformBackend::Headless) gHeadlessCursorShapes.push_back(shape);
  gBackend->SetCursorShape(shape);
}

std::vector<PlatformCursorShape> TakeHeadlessCursorShapes() {
  std::vector<PlatformCursorShape> shapes;
  // Swapping with an empty vector hands over the list and resets it at once.
  shapes.swap(gHeadlessCursorShapes);
  return shapes;
}

uint32_t GetHeadlessPresentCount() { return gPresentCount; }
