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

// Whole pages of a stretch that are let through, compared and copied back together:
// [first, end). A cold chunk is protected until an input writes it; then it is hot: it
// stays writable and is compared with the copy after every input, until a window
// passes in which no input changed it. Taking a write permission back costs far more
// than comparing a few pages, and many inputs write where one did lately.
struct Chunk {
  uintptr_t first = 0;
  uintptr_t end = 0;
  const Stretch* stretch = nullptr;
  bool hot = false;
  // A hot chunk that an input changed during the current window.
  bool changed = false;
};

std::vector<Stretch> gStretches;
std::vector<Chunk> gChunks;
// Small chunks: a random record's write then costs a few pages' copy, and a hot chunk
// holds few pages that no input changes.
constexpr uintptr_t CHUNK_PAGES = 8;
// Cold chunks written since the last Restore (indexes into gChunks); room for every
// chunk, so that the handler never allocates.
std::vector<size_t> gWritten;
size_t gWrittenCount = 0;
uint64_t gRestores = 0;
uintptr_t gPageSize = 0;
struct sigaction gEarlierHandler {};

// The chunk holding the address, or none.
Chunk* ChunkOf(uintptr_t address) {
  auto after = std::upper_bound(gChunks.begin(), gChunks.end(), address,
                                [](uintptr_t at, const Chunk& chunk) { return at < chunk.first; });
  if (after == gChunks.begin()) return nullptr;
  Chunk& chunk = *(after - 1);
  return address < chunk.end ? &chunk : nullptr;
}

void Protect(uintptr_t first, uintptr_t end, int protection) {
  if (end != first && mprotect(reinterpret_cast<void*>(first), end - first, protection) != 0) std::abort();
}

void CopyBack(const Chunk& chunk, uintptr_t first, uintptr_t end) {
  std::memcpy(reinterpret_cast<void*>(first), chunk.stretch->copy.data() + (first - chunk.stretch->begin), end - first);
}

// Word by word rather than memcmp, whose sanitizer wrapper checks both ranges first;
// this file is built without the sanitizers.
bool SamePage(uintptr_t page, const uint8_t* kept) {
  const auto* now = reinterpret_cast<const uint8_t*>(page);
  uint64_t differs = 0;
  for (uintptr_t at = 0; at < gPageSize; at += sizeof(uint64_t)) {
    uint64_t a, b;  // the copy need not be aligned
    std::memcpy(&a, now + at, sizeof a);
    std::memcpy(&b, kept + at, sizeof b);
    differs |= a ^ b;
  }
  return differs == 0;
}

// Puts back the pages of a hot chunk that differ from the copy; true when one did.
bool PutBackChangedPages(const Chunk& chunk) {
  bool changed = false;
  for (uintptr_t page = chunk.first; page < chunk.end; page += gPageSize) {
    const uint8_t* kept = chunk.stretch->copy.data() + (page - chunk.stretch->begin);
    if (!SamePage(page, kept)) {
      CopyBack(chunk, page, page + gPageSize);
      changed = true;
    }
  }
  return changed;
}

void OnSegv(int signal, siginfo_t* info, void* context) {
  Chunk* chunk = ChunkOf(reinterpret_cast<uintptr_t>(info->si_addr));
  if (chunk != nullptr && !chunk->hot && gWrittenCount < gWritten.size()) {
    if (mprotect(reinterpret_cast<void*>(chunk->first), chunk->end - chunk->first, PROT_READ | PROT_WRITE) == 0) {
      gWritten[gWrittenCount++] = static_cast<size_t>(chunk - gChunks.data());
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
  gChunks.clear();
  gWritten.clear();
  gWrittenCount = 0;
  gRestores = 0;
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
  }
  const uintptr_t chunkBytes = CHUNK_PAGES * gPageSize;
  for (const Stretch& stretch : gStretches) {
    for (uintptr_t first = stretch.pagesBegin; first < stretch.pagesEnd;) {
      const uintptr_t end = std::min(stretch.pagesEnd, (first & ~(chunkBytes - 1)) + chunkBytes);
      gChunks.push_back({first, end, &stretch});
      first = end;
    }
  }
  gWritten.assign(gChunks.size(), 0);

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
  for (Chunk& chunk : gChunks) {
    if (chunk.hot && PutBackChangedPages(chunk)) chunk.changed = true;
  }
  // Chunks written since the last restore are copied back whole and stay writable: from
  // now on they are compared like the other hot ones.
  for (size_t i = 0; i < gWrittenCount; ++i) {
    Chunk& chunk = gChunks[gWritten[i]];
    CopyBack(chunk, chunk.first, chunk.end);
    chunk.hot = true;
  }
  gWrittenCount = 0;
  // At the end of each window, the hot chunks that no input changed during it are
  // protected again, run by run of adjacent ones.
  if (++gRestores % WINDOW_RUNS == 0) {
    uintptr_t runBegin = 0, runEnd = 0;
    for (Chunk& chunk : gChunks) {
      if (chunk.hot && !chunk.changed) {
        if (chunk.first != runEnd) {
          Protect(runBegin, runEnd, PROT_READ);
          runBegin = chunk.first;
        }
        runEnd = chunk.end;
        chunk.hot = false;
      }
      chunk.changed = false;
    }
    Protect(runBegin, runEnd, PROT_READ);
  }
  // The edges, which are never protected.
  for (const Stretch& stretch : gStretches) {
    const uintptr_t headEnd = std::min(stretch.end, stretch.pagesBegin);
    std::memcpy(reinterpret_cast<void*>(stretch.begin), stretch.copy.data(), headEnd - stretch.begin);
    const uintptr_t tailBegin = std::min(stretch.end, std::max(stretch.pagesEnd, headEnd));
    std::memcpy(reinterpret_cast<void*>(tailBegin), stretch.copy.data() + (tailBegin - stretch.begin),
                stretch.end - tailBegin);
  }
}
