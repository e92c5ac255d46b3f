/*
 * Keeps the switch for index checks, which starts on only when QV_CHECK_INDEXES is defined, and
 * the failure report that ends the program.
 */
#include "world/index_checks.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
#ifdef QV_CHECK_INDEXES
bool gIndexChecks = true;
#else
bool gIndexChecks = false;
#endif
}  // namespace

bool IndexChecksEnabled() { return gIndexChecks; }

void SetIndexChecksEnabled(bool on) { gIndexChecks = on; }

void FailIndexCheck(const char* index, const char* read, int32_t key) {
  std::fprintf(stderr, "Index check failed: %s.%s(%d) misses a row that a full scan finds\n", index, read,
               static_cast<int>(key));
  // Flushed first because abort need not flush open streams.
  std::fflush(stderr);
  std::abort();
}
