// Every record header carries static_asserts on its byte size and field positions;
// including them all here makes this program fail to build when one drifts.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "world/hq_plan.h"
#include "engine/memory_pool.h"
#include "world/ai_module.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/device.h"
#include "world/flight.h"
#include "world/hex_map.h"
#include "world/leader.h"
#include "world/location.h"
#include "world/options.h"
#include "world/pilot_plane.h"
#include "world/ship.h"

namespace {

// These are sizes of whole tables, so a changed number of entries fails here as well as a changed
// record layout. Update a figure only together with the saved-game format.
TEST(WorldRecords, SavedTablesHaveTheirSavedGameSizes) {
  EXPECT_EQ(sizeof(gLocations), 10'224'000u);
  EXPECT_EQ(sizeof(gShips), 3'960'000u);
  EXPECT_EQ(sizeof(gShipClasses), 664'000u);
  EXPECT_EQ(sizeof(gAirGroups), 1'020'000u);
  EXPECT_EQ(sizeof(gAircraftTypes), 54'000u);
  EXPECT_EQ(sizeof(gDevices), 232'000u);
  EXPECT_EQ(sizeof(gLeaders), 4'200'000u);
  EXPECT_EQ(sizeof(gFlights), 728'000u);
  EXPECT_EQ(sizeof(gMapIcons), 180'000u);
  EXPECT_EQ(sizeof(gFlightIcons), 40'000u);
  EXPECT_EQ(sizeof(gHexMap), 1'094'448u);
  EXPECT_EQ(sizeof(gCampaignState), 27'784u);
  EXPECT_EQ(sizeof(gOptions), 1'208u);
  EXPECT_EQ(sizeof(gAiModules), 127'872u);
  EXPECT_EQ(sizeof(gHqPlans), 2'480u);
}

// Writes through one name and reads the raw byte at offset 27220. Were gSovietEntryFlag a variable
// of its own, that byte would still be the 0 stored first.
TEST(WorldRecords, SovietEntryFlagIsTheCampaignStateByte) {
  gCampaignState.sovietEntryFlag = 0;
  gSovietEntryFlag = 1;
  const auto* bytes = reinterpret_cast<const uint8_t*>(&gCampaignState);
  EXPECT_EQ(bytes[27220], 1);
  gSovietEntryFlag = 0;
}

// The accessors return references into existing fields, so writing through one overwrites the
// other meaning. The engine uses slot 9 of both the device and the count array.
TEST(WorldRecords, SecondNamesReachTheSameStorage) {
  Location unit{};
  unit.strength() = 1234;
  unit.disruption() = 40;
  unit.replenishClient() = 7001;
  EXPECT_EQ(unit.airfieldTarget, 1234);
  EXPECT_EQ(unit.rDamage, 40);
  EXPECT_EQ(unit.moveGroup, 7001);
  AircraftType type{};
  type.engineDevice() = 90;
  type.enginesPerPlane() = 4;
  EXPECT_EQ(type.slotDevices[9], 90);
  EXPECT_EQ(type.slotCounts[9], 4);
}

TEST(WorldRecords, PilotAndPlaneTablesComeZeroedFromTheMemoryPool) {
  ASSERT_TRUE(InitHeap(34'000'000));
  // Something of odd size taken first leaves the next block unaligned.
  ASSERT_NE(AllocHeapBytes(5), nullptr);
  // The 5 bytes taken above make this fail unless the allocation is aligned for the record type.
  ASSERT_TRUE(AllocatePlaneTable());
  ASSERT_TRUE(AllocatePilotTable());
  ASSERT_NE(gPilot, nullptr);
  ASSERT_NE(gPlane, nullptr);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(gPilot) % alignof(Pilot), 0u);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(gPlane) % alignof(Plane), 0u);
  const uint8_t* base = gMemoryPool.base;
  const auto* pilots = reinterpret_cast<const uint8_t*>(gPilot);
  const auto* planes = reinterpret_cast<const uint8_t*>(gPlane);
  EXPECT_GE(pilots, base);
  // The last entry must also end inside the pool, not just the first begin there.
  EXPECT_LE(pilots + MAX_PILOTS * sizeof(Pilot), base + gMemoryPool.size);
  EXPECT_LE(planes + MAX_PLANES * sizeof(Plane), base + gMemoryPool.size);
  // Writing the last entries proves the full length is usable, while the first ones still read
  // zero.
  gPilot[MAX_PILOTS - 1].fate = 1;
  gPlane[MAX_PLANES - 1].state = 9;
  EXPECT_EQ(gPilot[0].fate, 0);
  EXPECT_EQ(gPlane[1].nextPlane, 0);
  FreeHeap();

  // A pool too small for the second table reports the failure.
  ASSERT_TRUE(InitHeap(6'000'000));
  EXPECT_TRUE(AllocatePlaneTable());
  EXPECT_FALSE(AllocatePilotTable());
  EXPECT_EQ(gPilot, nullptr);
  FreeHeap();
  // Both pointers are globals, and gPlane would otherwise still point into the released pool.
  gPilot = nullptr;
  gPlane = nullptr;
}

}  // namespace
