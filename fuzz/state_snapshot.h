#pragma once
#include <cstdint>

// The game state as the save-block registry lists it, taken once and put back after
// each input. Only the memory pages an input wrote are copied back: the state's whole
// pages are write-protected, and the first write to each one is caught (SIGSEGV), noted
// and let through. Edge pages that a block shares with other data are copied back
// whole each time, block bytes only. Pages that inputs have written lately stay
// writable and are compared with the copy after each input instead.
//
// Inside a run, nothing may hand the state's memory to the system to fill (a read()
// into a table would fail with EFAULT); the game's converters only compute into it.
class StateSnapshot {
 public:
  // A chunk of pages an input wrote stays writable, compared after each input, until
  // a window of WINDOW_RUNS restores ends in which no input changed it; then it is
  // protected again.
  // Taking a permission back waits for every processor (and on a virtual machine for
  // the host): it costs more than comparing a megabyte.
  static constexpr uint32_t WINDOW_RUNS = 64;

  StateSnapshot() = default;
  StateSnapshot(const StateSnapshot&) = delete;
  StateSnapshot& operator=(const StateSnapshot&) = delete;
  // Lifts the protection and gives SIGSEGV back to its earlier handler; the state is
  // left as it is.
  ~StateSnapshot();

  // Copies every registered block and protects its pages, the pilot and plane tables
  // too once they are attached (AttachHeapSaveBlocks). One snapshot at a time.
  void Take();
  // Puts back what was written since Take or the last Restore and protects the pages
  // again.
  void Restore();
};
