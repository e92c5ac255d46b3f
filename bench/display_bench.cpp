/*
 * Times a redraw of a scrolled hex map and, as a yardstick, a plain memory copy of a frame of the
 * same size. MapScene brings the engine up in its constructor and shuts it down in its destructor,
 * both outside the timed loop. Both benchmarks report frames per second, so the figures compare
 * directly.
 */
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "engine/display.h"
#include "engine/image_store.h"
#include "engine/map_grid.h"
#include "engine/memory_pool.h"
#include "platform/window.h"

namespace {
// A 1024 × 768 headless display with the game's map grid: 150 × 150 hexes of 42 × 38
// pixels, 64 distinct cell images and cell outlines.
struct MapScene {
  MapGrid grid{};
  MapScene() {
    SelectPlatformBackend(PlatformBackend::Headless);
    InitHeap(34000000);
    InitImageStore(25000);
    InitDisplay(1024, 768, 0, 16);
    InitMapGrid(grid, nullptr, 150, 150, 42, 38, GRID_HEX_ROWS);
    std::vector<int32_t> slots;
    for (int i = 0; i < 64; ++i) {
      int32_t slot = NextFreeImageSlot();
      CreateBlankImage(&gImage[slot], 42, 38);
      // Colours repeat every 16 images: image 17 gets the same 0x501010 as image 1, though on its
      // own surface.
      FillRectangle(nullptr, 0x101010u * static_cast<uint32_t>(i % 16) + 0x400000u, false, gImage[slot].surface);
      gImage[slot].id = 1000 + i;
      slots.push_back(slot);
    }
    // Steps of 7 along a row visit all 64 images before one repeats, so neighbours in a row always
    // differ. Cell (10, 5) takes slot 85 % 64 = 21.
    for (int32_t y = 0; y < 150; ++y)
      for (int32_t x = 0; x < 150; ++x) SetCellImage(grid, x, y, CELL_SET_IMAGE_INDEX, slots[(x * 7 + y * 3) % 64]);
    grid.outlineColour = 0x404040;
    SetGridScroll(grid, 1200, 900);
  }
  ~MapScene() {
    ReleaseMapGrid(grid);
    // The pool stays: other benchmarks keep their tables in it.
    ShutdownEngine();
  }
};

void BM_DrawMapGridAndPresent(benchmark::State& state) {
  MapScene scene;
  for (auto _ : state) DrawMapGrid(scene.grid, 0, 0, nullptr, nullptr, true);
  // kIsRate divides the iteration count by the elapsed time.
  state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                           benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawMapGridAndPresent)->Unit(benchmark::kMillisecond);

// The floor: copying one 1024 × 768 16-bit frame.
void BM_CopyFrame(benchmark::State& state) {
  std::vector<uint8_t> from(1024 * 768 * 2, 1), to(1024 * 768 * 2);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    // Keeps the compiler from dropping a copy whose result is never read.
    benchmark::DoNotOptimize(to.data());
  }
  state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                           benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CopyFrame)->Unit(benchmark::kMillisecond);
}  // namespace
