#pragma once

// Shows the text in a message box captioned "ERROR" and ends the program with exit
// code 1, after running the routine (when given), shutting the engine down and
// releasing the memory pool. Never returns.
[[noreturn]] void FatalError(const char* text, void (*routine)() = nullptr);
