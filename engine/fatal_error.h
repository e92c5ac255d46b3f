#pragma once
#include <cstdint>

// How the program stops: the fatal stop, the plain exit and the system message box
// shown when the game's own display cannot be used.

// Shows the text in a message box captioned "ERROR" and ends the program with exit
// code 1, after running the routine (when given), shutting the engine down and
// releasing the memory pool. Never returns.
[[noreturn]] void FatalError(const char* text, void (*routine)() = nullptr);

// Ends the process with the exit code at once, once the exit wait (if any) has run.
// Tests take the exit through a hook.
[[noreturn]] void ExitProgram(int32_t exitCode);

// Work that must end before the process does, such as a file still being written on
// another thread: ExitProgram, and so a fatal error, runs the routine first.
void SetExitWait(void (*routine)());

// Writes a line to the program's trace on standard error: a problem the program goes
// on past, for whoever runs it from a terminal.
void WriteTraceLine(const char* text);

// A system message box with an OK button, shown whether or not the display is up.
void ShowSystemMessage(const char* caption, const char* text);
