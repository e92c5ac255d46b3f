#include "platform/window.h"

#include <atomic>
#include <deque>
#include <mutex>

#include "platform/window_backend.h"

namespace {
PlatformBackend gBackend = PlatformBackend::Real;
bool gWindowOpen = false;

std::mutex gQueueMutex;
std::deque<PlatformMessage> gPosted;    // messages from the backend and other threads
std::deque<PlatformMessage> gScript;    // headless input script
std::atomic<bool> gRefreshWanted{false};

int32_t gHeadlessWidth = 0;
int32_t gHeadlessHeight = 0;
int32_t gIdleLimit = 200;
int32_t gEmptyLooks = 0;
std::function<void()> gStarvationHandler;
PlatformSurface* gHeadlessFrame = nullptr;
uint32_t gPresentCount = 0;

bool TakePosted(PlatformMessage* message) {
  std::lock_guard<std::mutex> lock(gQueueMutex);
  if (gPosted.empty()) return false;
  *message = gPosted.front();
  gPosted.pop_front();
  return true;
}
}  // namespace

void SelectPlatformBackend(PlatformBackend backend) { gBackend = backend; }
PlatformBackend GetPlatformBackend() { return gBackend; }

bool OpenPlatformWindow(const std::string& title, int32_t width, int32_t height, bool fullScreen) {
  if (gWindowOpen) ClosePlatformWindow();
  if (gBackend == PlatformBackend::Real) {
    if (!OpenRealWindow(title, width, height, fullScreen)) return false;
  } else {
    gHeadlessWidth = width;
    gHeadlessHeight = height;
    gEmptyLooks = 0;
  }
  gWindowOpen = true;
  return true;
}

void ClosePlatformWindow() {
  if (!gWindowOpen) return;
  if (gBackend == PlatformBackend::Real) CloseRealWindow();
  gWindowOpen = false;
  std::lock_guard<std::mutex> lock(gQueueMutex);
  gPosted.clear();
}

bool IsPlatformWindowOpen() { return gWindowOpen; }

PlatformRect GetPlatformWindowRect() {
  if (gBackend == PlatformBackend::Real && gWindowOpen) return GetRealWindowRect();
  return PlatformRect{0, 0, gHeadlessWidth, gHeadlessHeight};
}

void GetPlatformClientSize(int32_t* width, int32_t* height) {
  if (gBackend == PlatformBackend::Real && gWindowOpen) {
    GetRealClientSize(width, height);
    return;
  }
  *width = gHeadlessWidth;
  *height = gHeadlessHeight;
}

void GetPlatformDesktopSize(int32_t* width, int32_t* height) {
  if (gBackend == PlatformBackend::Real && gWindowOpen) {
    GetRealDesktopSize(width, height);
    return;
  }
  *width = gHeadlessWidth;
  *height = gHeadlessHeight;
}

bool PeekPlatformMessage(PlatformMessage* message) {
  if (gRefreshWanted.exchange(false)) {
    *message = PlatformMessage{};
    message->type = PlatformMessageType::Refresh;
    return true;
  }
  if (gBackend == PlatformBackend::Real && gWindowOpen) PumpRealEvents();
  if (TakePosted(message)) return true;
  if (gBackend != PlatformBackend::Headless) return false;

  std::function<void()> starved;
  {
    std::lock_guard<std::mutex> lock(gQueueMutex);
    if (!gScript.empty()) {
      *message = gScript.front();
      gScript.pop_front();
      gEmptyLooks = 0;
      if (message->type == PlatformMessageType::Size) {
        gHeadlessWidth = message->x;
        gHeadlessHeight = message->y;
      }
      return true;
    }
    if (++gEmptyLooks > gIdleLimit && gStarvationHandler) {
      gEmptyLooks = 0;
      starved = gStarvationHandler;
    }
  }
  // Outside the lock: the handler normally does not return (it fails the test).
  if (starved) starved();
  return false;
}

void PostPlatformMessage(const PlatformMessage& message) {
  std::lock_guard<std::mutex> lock(gQueueMutex);
  gPosted.push_back(message);
}

void RequestPlatformRefresh() { gRefreshWanted.store(true); }

void PresentPlatformFrame(const PlatformSurface* frame) {
  if (!frame) return;
  ++gPresentCount;
  if (gBackend == PlatformBackend::Real) {
    if (gWindowOpen) PresentRealFrame(frame);
    return;
  }
  if (!gHeadlessFrame || gHeadlessFrame->width != frame->width || gHeadlessFrame->height != frame->height ||
      gHeadlessFrame->bitsPerPixel != frame->bitsPerPixel) {
    ReleasePlatformSurface(gHeadlessFrame);
    gHeadlessFrame = CreatePlatformSurface(frame->width, frame->height, frame->bitsPerPixel);
    if (!gHeadlessFrame) return;
  }
  BlitPlatformSurface(frame, PlatformRect{0, 0, frame->width, frame->height}, gHeadlessFrame,
                      PlatformRect{0, 0, frame->width, frame->height}, false);
}

void SetPlatformCursorVisible(bool visible) {
  if (gBackend == PlatformBackend::Real && gWindowOpen) SetRealCursorVisible(visible);
}

void QueueHeadlessMessage(const PlatformMessage& message) {
  std::lock_guard<std::mutex> lock(gQueueMutex);
  gScript.push_back(message);
}

size_t CountHeadlessMessages() {
  std::lock_guard<std::mutex> lock(gQueueMutex);
  return gScript.size();
}

void ClearHeadlessMessages() {
  std::lock_guard<std::mutex> lock(gQueueMutex);
  gScript.clear();
  gPosted.clear();
  gEmptyLooks = 0;
  gRefreshWanted.store(false);
}

void SetHeadlessIdleLimit(int32_t emptyLooks) {
  std::lock_guard<std::mutex> lock(gQueueMutex);
  gIdleLimit = emptyLooks < 0 ? 0 : emptyLooks;
  gEmptyLooks = 0;
}

void SetHeadlessStarvationHandler(std::function<void()> handler) {
  std::lock_guard<std::mutex> lock(gQueueMutex);
  gStarvationHandler = std::move(handler);
  gEmptyLooks = 0;
}

const PlatformSurface* GetHeadlessFrame() { return gHeadlessFrame; }
uint32_t GetHeadlessPresentCount() { return gPresentCount; }
