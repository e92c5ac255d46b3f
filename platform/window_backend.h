#pragma once
// The interface behind the window and message stream: one implementation per backend.
#include <cstdint>
#include <string>

#include "platform/window.h"

class WindowBackend {
 public:
  virtual ~WindowBackend() = default;

  virtual bool Open(const std::string& title, int32_t width, int32_t height, bool fullScreen) = 0;
  virtual void Close() = 0;
  virtual PlatformRect GetWindowRect() = 0;
  virtual void GetClientSize(int32_t* width, int32_t* height) = 0;
  virtual void GetDesktopSize(int32_t* width, int32_t* height) = 0;
  virtual int32_t GetDesktopDepth() = 0;
  // The next message for the main thread, the posted ones among them (see
  // TakePostedMessage); false when none waits.
  virtual bool TakeMessage(PlatformMessage* message) = 0;
  // Sleeps until the system has an event for the window or the time has passed; the
  // event is left for TakeMessage. Called only with no message waiting; Wake ends it
  // early.
  virtual void WaitForEvent(uint32_t timeoutMs) = 0;
  // Ends a WaitForEvent from another thread.
  virtual void Wake() = 0;
  virtual void Present(const PlatformSurface* frame) = 0;
  virtual void SetCursorVisible(bool visible) = 0;
  virtual void SetCursorShape(PlatformCursorShape shape) = 0;
};

WindowBackend& GetSdlWindowBackend();
WindowBackend& GetHeadlessWindowBackend();

// The queue of messages posted by the backends and other threads.
bool TakePostedMessage(PlatformMessage* message);
void ClearPostedMessages();
// Drops a refresh that was asked for but not yet taken.
void ClearRefreshRequest();
