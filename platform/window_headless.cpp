// The headless backend: no window, input from a script that a test supplies, and the
// last presented frame kept in memory.
#include <deque>
#include <mutex>

#include "platform/window_backend.h"

namespace {
// One step of the input script: a message, or the window being uncovered, which the
// backend answers itself as the real one does.
struct ScriptStep {
  PlatformMessage message;
  bool exposed = false;
};

std::mutex gScriptMutex;
std::deque<ScriptStep> gScript;
int32_t gWidth = 0;
int32_t gHeight = 0;
int32_t gIdleLimit = 200;
int32_t gEmptyLooks = 0;
std::function<void()> gStarvationHandler;
uint32_t gRepaintCount = 0;
uint64_t gMessagesTaken = 0;
int32_t gDesktopDepth = 16;

class HeadlessWindowBackend final : public WindowBackend {
 public:
  bool Open(const std::string&, int32_t width, int32_t height, bool) override {
    std::lock_guard<std::mutex> lock(gScriptMutex);
    gWidth = width;
    gHeight = height;
    gEmptyLooks = 0;
    return true;
  }

  void Close() override {}

  PlatformRect GetWindowRect() override {
    std::lock_guard<std::mutex> lock(gScriptMutex);
    return PlatformRect{0, 0, gWidth, gHeight};
  }

  // The screen is the desktop: both are the size last opened or scripted.
  void GetClientSize(int32_t* width, int32_t* height) override {
    std::lock_guard<std::mutex> lock(gScriptMutex);
    *width = gWidth;
    *height = gHeight;
  }
  void GetDesktopSize(int32_t* width, int32_t* height) override { GetClientSize(width, height); }
  int32_t GetDesktopDepth() override {
    std::lock_guard<std::mutex> lock(gScriptMutex);
    return gDesktopDepth;
  }

  void WaitForEvent(uint32_t) override {}
  void Wake() override {}

  bool TakeMessage(PlatformMessage* message) override {
    if (TakePostedMessage(message)) return true;
    std::function<void()> starved;
    {
      std::lock_guard<std::mutex> lock(gScriptMutex);
      // The last frame is shown again within the pump, before any later message.
      while (!gScript.empty() && gScript.front().exposed) {
        gScript.pop_front();
        if (GetPresentedPlatformFrame()) ++gRepaintCount;
      }
      if (!gScript.empty()) {
        *message = gScript.front().message;
        gScript.pop_front();
        gEmptyLooks = 0;
        ++gMessagesTaken;
        if (message->type == PlatformMessageType::Size) {
          gWidth = message->x;
          gHeight = message->y;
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

  // The window layer keeps the presented frame, which is all there is to show.
  void Present(const PlatformSurface*) override {}

  void SetCursorVisible(bool) override {}
  void SetCursorShape(PlatformCursorShape) override {}
};
}  // namespace

WindowBackend& GetHeadlessWindowBackend() {
  static HeadlessWindowBackend backend;
  return backend;
}

void QueueHeadlessMessage(const PlatformMessage& message) {
  std::lock_guard<std::mutex> lock(gScriptMutex);
  gScript.push_back(ScriptStep{message});
}

void QueueHeadlessWindowEvent(HeadlessWindowEvent event) {
  if (event == HeadlessWindowEvent::Exposed) {
    std::lock_guard<std::mutex> lock(gScriptMutex);
    gScript.push_back(ScriptStep{PlatformMessage{}, true});
    return;
  }
  // Focus changes arrive as the real window's do.
  PlatformMessage activate;
  activate.type = PlatformMessageType::Activate;
  activate.value = event == HeadlessWindowEvent::FocusGained ? 1 : 0;
  QueueHeadlessMessage(activate);
}

size_t CountHeadlessMessages() {
  std::lock_guard<std::mutex> lock(gScriptMutex);
  return gScript.size();
}

void ClearHeadlessMessages() {
  {
    std::lock_guard<std::mutex> lock(gScriptMutex);
    gScript.clear();
    gEmptyLooks = 0;
  }
  ClearPostedMessages();
  ClearRefreshRequest();
}

void SetHeadlessIdleLimit(int32_t emptyLooks) {
  std::lock_guard<std::mutex> lock(gScriptMutex);
  gIdleLimit = emptyLooks < 0 ? 0 : emptyLooks;
  gEmptyLooks = 0;
}

void SetHeadlessStarvationHandler(std::function<void()> handler) {
  std::lock_guard<std::mutex> lock(gScriptMutex);
  gStarvationHandler = std::move(handler);
  gEmptyLooks = 0;
}

uint32_t GetHeadlessRepaintCount() { return gRepaintCount; }

uint64_t CountHeadlessMessagesTaken() {
  std::lock_guard<std::mutex> lock(gScriptMutex);
  return gMessagesTaken;
}

void SetHeadlessDesktopDepth(int32_t bitsPerPixel) {
  std::lock_guard<std::mutex> lock(gScriptMutex);
  gDesktopDepth = bitsPerPixel;
}
