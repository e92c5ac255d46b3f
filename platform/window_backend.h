#pragma once
// Internal link between the message stream and the real (system video) backend.
#include "platform/window.h"

bool OpenRealWindow(const std::string& title, int32_t width, int32_t height, bool fullScreen);
void CloseRealWindow();
// Turns waiting system events into messages (posted through PostPlatformMessage).
void PumpRealEvents();
void PresentRealFrame(const PlatformSurface* frame);
PlatformRect GetRealWindowRect();
void GetRealClientSize(int32_t* width, int32_t* height);
void GetRealDesktopSize(int32_t* width, int32_t* height);
void SetRealCursorVisible(bool visible);
