#include <benchmark/benchmark.h>
#include <zlib.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/data_paths.h"
#include "engine/memory_pool.h"
#include "shell/program_startup.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/leader.h"
#include "world/location.h"
#include "world/pilot_plane.h"
#include "world/save_registry.h"
#include "world/saved_game.h"
#include "world/ship.h"

namespace fs = std::filesystem;

namespace {

constexpr int16_t BENCH_SLOT = 0;

// A data folder with a save folder, and a game state with every table in use: each
// record carries a name and a few varied numbers, with its links and ids in range.
class FullGameState {
 public:
  FullGameState() {
    folder_ = fs::temp_directory_path() / ("qv-save-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder_ / "save");
    SetFolderTable(&GAME_FOLDERS);
    SetBaseFolders(folder_.string().c_str(), nullptr);
    if (gPilot == nullptr) {
      InitHeap(34'000'000);
      AllocatePilotTable();
      AllocatePlaneTable();
    }
    AttachHeapSaveBlocks();
    Fill();
  }
  ~FullGameState() {
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }

  // The uncompressed content a save writes, block heads included.
  std::vector<uint8_t> UncompressedContent() const {
    std::vector<uint8_t> content;
    for (const SaveBlock& block : gSaveBlocks) {
      const int32_t size = GetSaveBlockSize(block);
      if (block.id == 0 || block.data == nullptr || size < 1) continue;
      const int32_t head[2] = {block.id, size};
      content.insert(content.end(), reinterpret_cast<const uint8_t*>(head), reinterpret_cast<const uint8_t*>(head) + 8);
      const auto* bytes = static_cast<const uint8_t*>(block.data);
      content.insert(content.end(), bytes, bytes + size);
    }
    return content;
  }

 private:
  static void Fill() {
    std::mt19937 rng(1941);
    auto small = [&](int n) { return static_cast<int16_t>(rng() % n); };
    gCampaignState.month = 12;
    gCampaignState.day = 7;
    gCampaignState.year = 41;
    for (int id = 1; id < MAX_LOCATIONS; ++id) {
      Location& loc = gLocations[id];
      std::snprintf(loc.name, sizeof loc.name, "Place %d", id);
      loc.type = small(13);
      loc.x = small(150);
      loc.y = small(150);
      loc.supply = static_cast<int32_t>(rng() % 100000);
      loc.fuel = static_cast<int32_t>(rng() % 100000);
      for (int s = 0; s < 20; ++s) loc.deviceCounts[s] = small(50);
    }
    for (int id = 1; id < MAX_SHIPS; ++id) {
      Ship& ship = gShips[id];
      std::snprintf(ship.name, sizeof ship.name, "Ship %d", id);
      ship.classId = static_cast<int16_t>(1 + id % (MAX_SHIP_CLASSES - 1));
      ship.endurance = small(9000);
      ship.fuel = small(3000);
    }
    for (int id = 1; id < MAX_AIR_GROUPS; ++id) {
      std::snprintf(gAirGroups[id].name, sizeof gAirGroups[id].name, "Group %d", id);
      gAirGroups[id].aircraftType = static_cast<uint8_t>(1 + id % 249);
      gAirGroups[id].experience = static_cast<uint8_t>(rng() % 100);
    }
    for (int id = 1; id < MAX_LEADERS; ++id) {
      std::snprintf(gLeaders[id].name, sizeof gLeaders[id].name, "Leader %d", id);
      gLeaders[id].skill = static_cast<uint8_t>(rng() % 100);
    }
    for (int id = 1; id < MAX_PILOTS; ++id) {
      std::snprintf(gPilot[id].name, sizeof gPilot[id].name, "Pilot %d", id);
      gPilot[id].fate = 1;
      gPilot[id].experience = static_cast<uint8_t>(rng() % 100);
      gPlane[id].aircraftType = static_cast<uint16_t>(1 + id % 249);
      gPlane[id].state = 6;
      gPlane[id].endurance = small(2000);
    }
    gPilotCount = MAX_PILOTS;
    gPlaneCount = MAX_PLANES;
  }

  fs::path folder_;
};

FullGameState& State() {
  static FullGameState state;
  return state;
}

void BM_SaveGame(benchmark::State& state) {
  State();
  for (auto _ : state) {
    if (!SaveGame(BENCH_SLOT)) state.SkipWithError("the save failed");
  }
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMillisecond);

void BM_LoadGame(benchmark::State& state) {
  State();
  SaveGame(BENCH_SLOT);
  for (auto _ : state) {
    if (!LoadGame(BENCH_SLOT, false)) state.SkipWithError(GetLoadGameFault().c_str());
  }
}
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMillisecond);

void BM_LoadSaveDescription(benchmark::State& state) {
  State();
  SaveGame(BENCH_SLOT);
  for (auto _ : state) benchmark::DoNotOptimize(LoadGame(BENCH_SLOT, true));
}
BENCHMARK(BM_LoadSaveDescription)->Unit(benchmark::kMillisecond);

// What zlib alone takes for the same uncompressed bytes at the save's level.
void BM_GzipLevel9OfTheSameBytes(benchmark::State& state) {
  const std::vector<uint8_t> content = State().UncompressedContent();
  std::vector<uint8_t> out(compressBound(static_cast<uLong>(content.size())));
  for (auto _ : state) {
    uLongf outSize = static_cast<uLongf>(out.size());
    compress2(out.data(), &outSize, content.data(), static_cast<uLong>(content.size()), 9);
    benchmark::DoNotOptimize(outSize);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(content.size()));
}
BENCHMARK(BM_GzipLevel9OfTheSameBytes)->Unit(benchmark::kMillisecond);

}  // namespace
