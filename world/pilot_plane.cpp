#include "world/pilot_plane.h"

#include "engine/memory_pool.h"

Pilot* gPilot;
Plane* gPlane;
int32_t gPilotCount;
int32_t gPilotFreeHead;
int32_t gPlaneCount;
int32_t gPlaneFreeHead;

namespace {

// Pool blocks start wherever the previous one ended, so a table is taken with room
// to move its start to the record's alignment.
template <typename Record>
Record* TakeAlignedTable(int count) {
  constexpr int32_t slack = alignof(Record) - 1;
  auto* raw = static_cast<uint8_t*>(AllocHeapBlock(1, count * static_cast<int32_t>(sizeof(Record)) + slack));
  if (raw == nullptr) return nullptr;
  auto address = reinterpret_cast<uintptr_t>(raw);
  address = (address + slack) & ~static_cast<uintptr_t>(slack);
  return reinterpret_cast<Record*>(address);
}

}  // namespace

bool AllocatePlaneTable() {
  gPlane = TakeAlignedTable<Plane>(MAX_PLANES);
  return gPlane != nullptr;
}

bool AllocatePilotTable() {
  gPilot = TakeAlignedTable<Pilot>(MAX_PILOTS);
  return gPilot != nullptr;
}
