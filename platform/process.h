#pragma once
#include <functional>

// Ends the process. Tests install a hook that takes the exit instead (and must not
// return, e.g. it throws); without a hook the process exits with the code.
using ProcessExitHook = std::function<void(int exitCode)>;
[[noreturn]] void ExitPlatformProcess(int exitCode);
void SetProcessExitHook(ProcessExitHook hook);
