#include "fuzz/state_snapshot.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "world/save_registry.h"

namespace {

// A stretch of state memory: its bytes, their copy, and the whole pages inside it.
struct Stretch {
  uintptr_t begin = 0;
  uintptr_t end = 0;
  uintptr_t pagesBegin = 0;
  uintptr_t pagesEnd = 0;
  std::vector<uint8_t> copy;
};

std::vector<Stretch> gStretches;
// Pages are let through and copied back in chunks of this many: changing a protection
// costs far more than copying a few pages.
constexpr uintptr_t CHUNK_PAGES = 128;
// Chunks written since the last Restore (their first pages); room for every page, so
// that the handler never allocates.
std::vector<uintptr_t> gWritten;
size_t gWrittenCount = 0;
uintptr_t gPageSize = 0;
struct sigaction gEarlierHandler {};

const Stretch* StretchOfPage(uintptr_t address) {
  for (const Stretch& stretch : gStretches) {
    if (address >= stretch.pagesBegin && address < stretch.pagesEnd) return &stretch;
  }
  return nullptr;
}

// The chunk holding the address, within its stretch's whole pages: [first, end).
std::pair<uintptr_t, uintptr_t> ChunkOf(const Stretch& stretch, uintptr_t address) {
  const uintptr_t chunkBytes = CHUNK_PAGES * gPageSize;
  const uintptr_t first = std::max(stretch.pagesBegin, address & ~(chunkBytes - 1));
  return {first, std::min(stretch.pagesEnd, (address & ~(chunkBytes - 1)) + chunkBytes)};
}

void OnSegv(int signal, siginfo_t* info, void* context) {
  const uintptr_t address = reinterpret_cast<uintptr_t>(info->si_addr);
  const Stretch* stretch = StretchOfPage(address);
  if (stretch != nullptr && gWrittenCount < gWritten.size()) {
    const auto [first, end] = ChunkOf(*stretch, address);
    if (mprotect(reinterpret_cast<void*>(first), end - first, PROT_READ | PROT_WRITE) == 0) {
      gWritten[gWrittenCount++] = first;
      return;
    }
  }
  // Not ours: the fault is a real one, for the sanitizers' or libFuzzer's handler.
  if (gEarlierHandler.sa_flags & SA_SIGINFO) {
    gEarlierHandler.sa_sigaction(signal, info, context);
  } else if (gEarlierHandler.sa_handler != SIG_DFL && gEarlierHandler.sa_handler != SIG_IGN) {
    gEarlierHandler.sa_handler(signal);
  } else {
    ::signal(SIGSEGV, SIG_DFL);
    ::raise(SIGSEGV);
  }
}

}  // namespace

StateSnapshot::~StateSnapshot() {
  if (gStretches.empty()) return;
  for (const Stretch& stretch : gStretches) {
    if (stretch.pagesEnd == stretch.pagesBegin) continue;
    mprotect(reinterpret_cast<void*>(stretch.pagesBegin), stretch.pagesEnd - stretch.pagesBegin, PROT_READ | PROT_WRITE);
  }
  sigaction(SIGSEGV, &gEarlierHandler, nullptr);
  gStretches.clear();
  gWritten.clear();
  gWrittenCount = 0;
}

void StateSnapshot::Take() {
  if (!gStretches.empty()) std::abort();
  gPageSize = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  std::vector<std::pair<uintptr_t, uintptr_t>> ranges;
  for (const SaveBlock& block : gSaveBlocks) {
    if (block.id < 1 || block.data == nullptr || block.maxSize < 1) continue;
    const auto begin = reinterpret_cast<uintptr_t>(block.data);
    ranges.emplace_back(begin, begin + static_cast<uintptr_t>(block.maxSize));
  }
  // Entries may share memory (two ids for one table): merge what overlaps.
  std::sort(ranges.begin(), ranges.end());
  size_t pages = 0;
  for (const auto& [begin, end] : ranges) {
    if (!gStretches.empty() && begin < gStretches.back().end) {
      gStretches.back().end = std::max(gStretches.back().end, end);
      continue;
    }
    Stretch stretch;
    stretch.begin = begin;
    stretch.end = end;
    gStretches.push_back(std::move(stretch));
  }
  for (Stretch& stretch : gStretches) {
    stretch.copy.assign(reinterpret_cast<const uint8_t*>(stretch.begin), reinterpret_cast<const uint8_t*>(stretch.end));
    stretch.pagesBegin = (stretch.begin + gPageSize - 1) & ~(gPageSize - 1);
    stretch.pagesEnd = std::max(stretch.pagesBegin, stretch.end & ~(gPageSize - 1));
    pages += (stretch.pagesEnd - stretch.pagesBegin) / gPageSize;
  }
  gWritten.assign(pages, 0);

  struct sigaction action {};
  action.sa_sigaction = OnSegv;
  action.sa_flags = SA_SIGINFO | SA_NODEFER;
  sigemptyset(&action.sa_mask);
  if (sigaction(SIGSEGV, &action, &gEarlierHandler) != 0) std::abort();
  for (const Stretch& stretch : gStretches) {
    if (stretch.pagesEnd == stretch.pagesBegin) continue;
    if (mprotect(reinterpret_cast<void*>(stretch.pagesBegin), stretch.pagesEnd - stretch.pagesBegin, PROT_READ) != 0) {
      std::abort();
    }
  }
}

void StateSnapshot::Restore() {
  // Copied back chunk by chunk, protected again run by run of adjacent chunks.
  std::sort(gWritten.begin(), gWritten.begin() + static_cast<std::ptrdiff_t>(gWrittenCount));
  uintptr_t runBegin = 0, runEnd = 0;
  for (size_t i = 0; i < gWrittenCount; ++i) {
    const Stretch* stretch = StretchOfPage(gWritten[i]);
    const auto [first, end] = ChunkOf(*stretch, gWritten[i]);
    std::memcpy(reinterpret_cast<void*>(first), stretch->copy.data() + (first - stretch->begin), end - first);
    if (first != runEnd) {
      if (runEnd != runBegin && mprotect(reinterpret_cast<void*>(runBegin), runEnd - runBegin, PROT_READ) != 0) {
        std::abort();
      }
      runBegin = first;
    }
    runEnd = end;
  }
  if (runEnd != runBegin && mprotect(reinterpret_cast<void*>(runBegin), runEnd - runBegin, PROT_READ) != 0) std::abort();
  gWrittenCount = 0;
  // The edges, which are never protected.
  for (const Stretch& stretch : gStretches) {
    const uintptr_t headEnd = std::min(stretch.end, stretch.pagesBegin);
    std::memcpy(reinterpret_cast<void*>(stretch.begin), stretch.copy.data(), headEnd - stretch.begin);
    const uintptr_t tailBegin = std::min(stretch.end, std::max(stretch.pagesEnd, headEnd));
    std::memcpy(reinterpret_cast<void*>(tailBegin), stretch.copy.data() + (tailBegin - stretch.begin),
                stretch.end - tailBegin);
  }
}
