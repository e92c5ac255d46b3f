#include "world/pilot_plane.h"

#include "engine/memory_pool.h"

Pilot* gPilot;
Plane* gPlane;
int32_t gPilotCount;
int32_t gPilotFreeHead;
int32_t gPlaneCount;
int32_t gPlaneFreeHead;

// The tables are never given back singly; the pool goes whole at exit.
bool AllocatePlaneTable() {
  void* block = nullptr;
  gPlane = static_cast<Plane*>(AllocAlignedHeapBlock(MAX_PLANES, sizeof(Plane), &block));
  return gPlane != nullptr;
}

bool AllocatePilotTable() {
  void* block = nullptr;
  gPilot = static_cast<Pilot*>(AllocAlignedHeapBlock(MAX_PILOTS, sizeof(Pilot), &block));
  return gPilot != nullptr;
}
