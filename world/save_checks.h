#pragma once

#include <cstdint>
#include <string>

#include "world/ai_module.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/flight.h"
#include "world/hex_grid_services.h"
#include "world/hq_plan.h"
#include "world/leader.h"
#include "world/location.h"
#include "world/pilot_plane.h"
#include "world/ship.h"

// One table as a loaded file would leave it: the records the file gave (a staged copy
// of the table's first records) and the live records beyond them.
template <typename T>
struct TableView {
  const T* staged = nullptr;
  int32_t stagedCount = 0;
  const T* live = nullptr;
  int32_t checkedCount = 0;  // the staged records whose fields passed as they arrived

  const T& operator[](int32_t id) const { return id < stagedCount ? staged[id] : live[id]; }
};

// The game state as a loaded file would leave it: for every block the file held, its
// staged copy; for the others the live memory.
struct SaveStateView {
  TableView<Location> locations;
  TableView<Ship> ships;
  TableView<AirGroup> airGroups;
  TableView<Leader> leaders;
  TableView<Pilot> pilots;
  TableView<Plane> planes;
  TableView<Flight> flights;
  TableView<HqPlan> hqPlans;
  // Blocks checked only once the whole file has been read.
  TableView<CampaignState> campaign;
  TableView<Minefield> minefields;
  TableView<AiModule> aiModules;
  TableView<int16_t> hexBaseIds;
  int32_t mapIconCount = 0;
  int32_t planeCount = 0;
  int32_t flightCount = 0;
  int32_t mapPickCount = 0;
  int32_t pilotCount = 0;
  int32_t block24Count = 0;
  int32_t block51 = 0;
  int32_t pilotFreeHead = 0;
  int32_t planeFreeHead = 0;
  int32_t flightFreeHead = 0;
  int32_t flightSlotCount = 0;
  int16_t minefieldCount = 0;
  int16_t mapKind = 0;
};

// Size of the records of a table whose fields FindRecordFault checks (by the table's
// live memory), 0 for any other memory.
int32_t GetCheckedRecordSize(const void* live);

// Empty when every link and record id that the game uses as an index lies within its
// table in the records [first, end) of the table at `live`, staged at `staged`;
// otherwise a line naming the first fault found. Lets a load check records as they
// arrive from the file, while they are still in the cache.
std::string FindRecordFault(const void* live, const void* staged, int32_t first, int32_t end);

// Empty when every counter and free-list head lies within its table, the staged
// records not checked yet pass FindRecordFault, and no chain or free list reaches
// outside its table, loops or runs into another; otherwise a line naming the first
// fault found.
std::string FindSaveStateFault(const SaveStateView& view);
