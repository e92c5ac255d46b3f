#pragma once
#include <cstdint>

// The game state as the save-block registry lists it, taken once and put back after
// each input. Only the memory pages an input wrote are copied back: the state's whole
// pages are write-protected, and the first write to each one is caught (SIGSEGV), noted
// and let through. Edge pages that a block shares with other data are copied back
// whole each time, block bytes only. Pages that many inputs write (counters, tables
// every conversion touches) stay writable and are compared with the copy after each
// input instead: on some machines one protection change costs as much as comparing
// megabytes.
//
// Inside a run, nothing may hand the state's memory to the system to fill (a read()
// into a table would fail with EFAULT); the game's converters only compute into it.
class StateSnapshot {
 public:
  // Every WINDOW_RUNS restores, the pages written by at least one input in HOT_SHARE
  // during the window stay writable for the next one; the others are protected again.
  static constexpr uint32_t WINDOW_RUNS = 256;
  static constexpr uint32_t HOT_SHARE = 32;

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
