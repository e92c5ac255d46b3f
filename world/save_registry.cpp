#include "world/save_registry.h"

#include <cstring>

#include "world/ai_module.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/device.h"
#include "world/flight.h"
#include "world/hex_grid_services.h"
#include "world/hex_grids.h"
#include "world/hex_map.h"
#include "world/hq_plan.h"
#include "world/hq_route_distances.h"
#include "world/leader.h"
#include "world/location.h"
#include "world/map_view_state.h"
#include "world/options.h"
#include "world/pilot_plane.h"
#include "world/pilot_tables.h"
#include "world/replay_records.h"
#include "world/reserved_save_blocks.h"
#include "world/saved_game.h"
#include "world/ship.h"
#include "world/sigint_table.h"
#include "world/weather_state.h"

// The sizes below are what every file holds; the tables must keep them.
static_assert(sizeof(gSaveDescription) == 3000);
static_assert(sizeof(gCampaignState) == 27784);
static_assert(sizeof(gShips) == 3960000);
static_assert(sizeof(gHexMineStrength) == 45602);
static_assert(sizeof(gMapBounds) == 16);
static_assert(sizeof(gFlightIcons) == 40000);
static_assert(sizeof(gMapIcons) == 180000);
static_assert(sizeof(gLocations) == 10224000);
static_assert(sizeof(gAirGroups) == 1020000);
static_assert(sizeof(gLeaders) == 4200000);
static_assert(sizeof(Pilot) * MAX_PILOTS == 3360000);
static_assert(sizeof(Plane) * MAX_PLANES == 5520000);
static_assert(sizeof(gBlock24) == 480000);
static_assert(sizeof(gShipClasses) == 664000);
static_assert(sizeof(gFlights) == 728000);
static_assert(sizeof(gHqPlans) == 2480);
static_assert(sizeof(gMinefields) == 144000);
static_assert(sizeof(gDevices) == 232000);
static_assert(sizeof(gAircraftTypes) == 54000);
static_assert(sizeof(gMapKind) == 2);
static_assert(sizeof(gWeatherState) == 9);
static_assert(sizeof(gBlock44) == 75600);
static_assert(sizeof(gOptions) == 1208);
static_assert(sizeof(gReplayLog) == 10092);
static_assert(sizeof(gReplayData) == 800000);
static_assert(sizeof(gReplayMessages) == 316800);
static_assert(sizeof(gMinefieldCount) == 2);
static_assert(sizeof(gPilotNameUse) == 3800);
static_assert(sizeof(gHexMap) == 1094448);
static_assert(sizeof(gHexBaseId) == 45602);
static_assert(sizeof(gHexGridB) == 45602);
static_assert(sizeof(gHqRouteDistance) == 450);
static_assert(sizeof(gSigintTable) == 76);
static_assert(sizeof(gAiModules) == 127872);
static_assert(sizeof(gHexGridC) == 91204);

namespace {

// A fixed-size block: its bytes, written whole and accepted up to the same size.
template <typename T>
constexpr SaveBlock Fixed(int32_t id, T& memory, int32_t flag) {
  return SaveBlock{id, static_cast<int32_t>(sizeof(T)), 0, static_cast<int32_t>(sizeof(T)), nullptr, &memory, flag};
}

}  // namespace

// Table order is the order of the blocks in every file; the description comes first.
SaveBlock gSaveBlocks[SAVE_BLOCK_SLOTS] = {
    Fixed(SAVE_BLOCK_DESCRIPTION, gSaveDescription, 0),
    Fixed(1, gCampaignState, 1),
    Fixed(2, gMapViewX, 0),
    Fixed(3, gMapViewY, 0),
    Fixed(4, gMapZoom, 0),
    Fixed(6, gMapIconCount, 1),
    Fixed(7, gPlaneCount, 1),
    Fixed(8, gShips, 1),
    Fixed(9, gFlightCount, 1),
    Fixed(10, gMapPickCount, 1),
    Fixed(11, gBlock11, 1),
    Fixed(12, gPilotCount, 1),
    Fixed(13, gHexMineStrength, 1),
    Fixed(14, gMapBounds, 0),
    Fixed(15, gBlock15, 1),
    Fixed(16, gBlock24Count, 1),
    {17, sizeof(gFlightIcons), sizeof(MapIcon), sizeof(gFlightIcons), nullptr, gFlightIcons, 1},
    // Counted by gMapIconCount, but the whole table is what is written.
    {18, sizeof(gMapIcons), sizeof(MapIcon), sizeof(gMapIcons), &gMapIconCount, gMapIcons, 1},
    Fixed(19, gLocations, 1),
    Fixed(20, gAirGroups, 1),
    Fixed(21, gLeaders, 1),
    // The pilot and plane tables come from the memory pool at start-up.
    {SAVE_BLOCK_PILOTS, sizeof(Pilot) * MAX_PILOTS, sizeof(Pilot), sizeof(Pilot) * MAX_PILOTS, nullptr, nullptr, 1},
    {SAVE_BLOCK_PLANES, sizeof(Plane) * MAX_PLANES, sizeof(Plane), sizeof(Plane) * MAX_PLANES, nullptr, nullptr, 1},
    // Only the records in use are written.
    {24, 0, BLOCK24_RECORD_SIZE, sizeof(gBlock24), &gBlock24Count, gBlock24, 1},
    Fixed(25, gBlock25, 1),
    Fixed(26, gBlock26, 1),
    Fixed(27, gShipClasses, 1),
    {28, sizeof(gFlights), sizeof(Flight), sizeof(gFlights), nullptr, gFlights, 1},
    Fixed(29, gHqPlans, 1),
    Fixed(30, gMinefields, 1),
    Fixed(31, gDevices, 1),
    Fixed(32, gAircraftTypes, 1),
    Fixed(33, gMapKind, 0),
    Fixed(34, gBlock34, 0),
    Fixed(35, gBlock35, 0),
    Fixed(36, gBlock36, 0),
    Fixed(37, gBlock37, 0),
    Fixed(39, gBlock39, 0),
    Fixed(40, gBlock40, 0),
    Fixed(41, gBlock41, 0),
    Fixed(42, gWeatherState, 1),
    Fixed(43, gBlock43, 1),
    Fixed(44, gBlock44, 1),
    Fixed(45, gOptions, 0),
    Fixed(49, gBlock49, 0),
    Fixed(46, gReplayLog, 0),
    Fixed(47, gReplayData, 0),
    Fixed(48, gReplayMessages, 0),
    // A second id 49: on load it finds the first entry, so these bytes land at the
    // start of gBlock49.
    Fixed(49, gMapBounds, 0),
    Fixed(50, gBlock50, 1),
    Fixed(51, gBlock51, 1),
    Fixed(52, gMinefieldCount, 1),
    Fixed(54, gMapIconCount, 1),
    Fixed(55, gPlaneCount, 1),
    Fixed(57, gBlock57, 1),
    Fixed(58, gPilotNameUse, 1),
    Fixed(59, gHexMap, 0),
    Fixed(60, gHexBaseId, 1),
    Fixed(61, gHexGridB, 1),
    Fixed(62, gHqRouteDistance, 1),
    Fixed(63, gSigintTable, 1),
    Fixed(64, gPilotFreeHead, 1),
    Fixed(65, gFlightSlotCount, 1),
    Fixed(66, gFlightFreeHead, 1),
    Fixed(67, gAiModules, 1),
    Fixed(68, gPlaneFreeHead, 1),
    Fixed(69, gHexGridC, 1),
    {SAVE_BLOCK_PASSWORDS, 0, 0, SAVE_BLOCK_PASSWORDS_MAX, nullptr, nullptr, 0},
    Fixed(SAVE_BLOCK_SEAL, gSaveSeal, 1),
};

int32_t FindSaveBlock(int32_t id) {
  for (int32_t i = 0; i < SAVE_BLOCK_SLOTS; ++i) {
    if (gSaveBlocks[i].id == id) return i;
  }
  return -1;
}

int32_t GetSaveBlockSize(const SaveBlock& block) {
  if (block.byteSize >= 1) return block.byteSize;
  if (block.count == nullptr || *block.count < 1) return 0;
  // A count that would reach past the block's memory writes only what it holds.
  const int64_t size = int64_t{*block.count} * block.recordSize;
  return size > block.maxSize ? block.maxSize : static_cast<int32_t>(size);
}

void AttachHeapSaveBlocks() {
  gSaveBlocks[FindSaveBlock(SAVE_BLOCK_PILOTS)].data = gPilot;
  gSaveBlocks[FindSaveBlock(SAVE_BLOCK_PLANES)].data = gPlane;
}

void ZeroGameStateBlocks() {
  for (SaveBlock& block : gSaveBlocks) {
    if (block.id >= 1 && block.maxSize >= 1 && block.data != nullptr && block.flag >= 1) {
      std::memset(block.data, 0, static_cast<size_t>(block.maxSize));
    }
  }
  // What a loaded game's second copy of the map bounds left here belongs to that game.
  std::memset(gBlock49, 0, sizeof gBlock49);
}
