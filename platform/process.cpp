/*
 * Offers the exit to an installed hook, then flushes stdio by hand, since _Exit may leave buffered
 * output unwritten.
 */
#include "platform/process.h"

#include <cstdio>
#include <cstdlib>

namespace {
ProcessExitHook& ExitHook() {
  static ProcessExitHook hook;
  return hook;
}
}  // namespace

void SetProcessExitHook(ProcessExitHook hook) { ExitHook() = std::move(hook); }

void ExitPlatformProcess(int exitCode) {
  if (ExitHook()) ExitHook()(exitCode);
  std::fflush(nullptr);
  std::_Exit(exitCode);
}
