/*
 * Ends the program and reports problems through message boxes and standard error. A fatal error
 * closes the window before the caller's routine, then shuts the engine down, frees the heap and
 * leaves through ExitProgram, which runs the exit wait first.
 */
#include "engine/fatal_error.h"

#include <atomic>
#include <cstdio>

#include "engine/display.h"
#include "engine/memory_pool.h"
#include "platform/message_box.h"
#include "platform/process.h"

void FatalError(const char* text, void (*routine)()) {
  if (gMainWindow) ShowGdiScreen(0);
  ShowSystemMessageBox("ERROR", text ? text : "", MessageBoxButtons::Ok, MessageBoxIcon::Error);
  DestroyMainWindow();
  if (routine) routine();
  ShutdownEngine();
  FreeHeap();
  ExitProgram(1);
}

namespace {
std::atomic<void (*)()> gExitWait{nullptr};
}  // namespace

void SetExitWait(void (*routine)()) { gExitWait.store(routine); }

void ExitProgram(int32_t exitCode) {
  if (void (*wait)() = gExitWait.load()) wait();
  ExitPlatformProcess(exitCode);
}

void ShowSystemMessage(const char* caption, const char* text) { ShowSystemMessageBox(caption, text); }

void WriteTraceLine(const char* text) {
  std::fprintf(stderr, "[TRACE] %s\n", text ? text : "");
  // Flushed at once, so the line is out even if the process ends abruptly.
  std::fflush(stderr);
}
