#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/bench_worlds.h"
#include "engine/data_paths.h"
#include "turn/game_day.h"
#include "world/saved_game.h"

// Saving and loading the full-size world after its first day, each beside what zlib
// alone takes for the same bytes.

namespace {

constexpr int16_t AUTOSAVE_SLOT = 0;
constexpr int16_t SAVE_SLOT = 2;
// Written once per run and only read afterwards.
constexpr int16_t LOAD_SLOT = 3;
constexpr int GZIP_WINDOW_BITS = 15 + 16;
// Each round runs a day and waits for a compression at level 9, both untimed.
constexpr int AUTOSAVE_ROUNDS = 4;

std::string SaveFilePath(int16_t slot) {
  char name[16];
  std::snprintf(name, sizeof name, "qvz%3.3d.sav", slot);
  return (BenchDataFolder() / "save" / name).string();
}

bool ReadFile(const std::string& path, std::vector<uint8_t>& file) {
  const int32_t length = GetFileLength(path.c_str());
  if (length <= 0) return false;
  file.resize(static_cast<size_t>(length));
  return ReadWholeFile(path.c_str(), file.data(), false) != nullptr;
}

// Inflates the whole gzip file into `content`, which must hold exactly its content.
bool Gunzip(std::vector<uint8_t>& file, std::vector<uint8_t>& content) {
  z_stream stream{};
  if (inflateInit2(&stream, GZIP_WINDOW_BITS) != Z_OK) return false;
  stream.next_in = file.data();
  stream.avail_in = static_cast<uInt>(file.size());
  stream.next_out = content.data();
  stream.avail_out = static_cast<uInt>(content.size());
  const int result = inflate(&stream, Z_FINISH);
  inflateEnd(&stream);
  return result == Z_STREAM_END && stream.avail_out == 0;
}

// The size of a gzip file's content, from the stream's trailer (modulo 4 GiB, far
// above any save).
size_t GzipContentSize(const std::vector<uint8_t>& file) {
  const uint8_t* end = file.data() + file.size();
  return file.size() < 4 ? 0 : (size_t{end[-4]} | size_t{end[-3]} << 8 | size_t{end[-2]} << 16 | size_t{end[-1]} << 24);
}

// The later-day state, saved in place into LOAD_SLOT once per run; its uncompressed
// content.
const std::vector<uint8_t>& LoadSlotContent() {
  static const std::vector<uint8_t>* content = [] {
    RestoreFullSizeLaterDay();
    if (!SaveGame(LOAD_SLOT)) throw std::runtime_error("the full-size world could not be saved");
    std::vector<uint8_t> file;
    if (!ReadFile(SaveFilePath(LOAD_SLOT), file)) throw std::runtime_error("the saved file cannot be read");
    auto* made = new std::vector<uint8_t>(GzipContentSize(file));
    if (!Gunzip(file, *made)) throw std::runtime_error("the saved file is damaged");
    return made;
  }();
  return *content;
}

void BM_SaveGame(benchmark::State& state) {
  UseBenchDataFolder();
  RestoreFullSizeLaterDay();
  for (auto _ : state) {
    if (!SaveGame(SAVE_SLOT)) state.SkipWithError("the save failed");
  }
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMillisecond);

// The yardstick for BM_SaveGame: gzip at the save's level of the bytes a save writes.
void BM_GzipLevel9OfTheSameBytes(benchmark::State& state) {
  UseBenchDataFolder();
  std::vector<uint8_t> content = LoadSlotContent();
  std::vector<uint8_t> out(compressBound(static_cast<uLong>(content.size())) + 64);
  for (auto _ : state) {
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, GZIP_WINDOW_BITS, 8, Z_DEFAULT_STRATEGY);
    stream.next_in = content.data();
    stream.avail_in = static_cast<uInt>(content.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END) state.SkipWithError("gzip failed");
    deflateEnd(&stream);
    benchmark::DoNotOptimize(stream.total_out);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(content.size()));
}
BENCHMARK(BM_GzipLevel9OfTheSameBytes)->Unit(benchmark::kMillisecond);

// What the turn pays for its autosave before it goes on. Untimed before each save: the
// last background save is waited for, and a later day runs, as in the turn.
void BM_AutosaveTurnCost(benchmark::State& state) {
  UseBenchDataFolder();
  // The first save of a run also takes the memory it keeps for the ones after it.
  RestoreFullSizeLaterDay();
  SaveGame(AUTOSAVE_SLOT, SaveWrite::IN_BACKGROUND);
  for (auto _ : state) {
    state.PauseTiming();
    if (!WaitForBackgroundSave()) state.SkipWithError("the autosave's file was not written");
    RestoreFullSizeLaterDay();
    ExecuteDays(1);
    state.ResumeTiming();
    if (!SaveGame(AUTOSAVE_SLOT, SaveWrite::IN_BACKGROUND)) state.SkipWithError("the autosave failed");
  }
  if (!WaitForBackgroundSave()) state.SkipWithError("the autosave's file was not written");
}
BENCHMARK(BM_AutosaveTurnCost)->Unit(benchmark::kMillisecond)->Iterations(AUTOSAVE_ROUNDS);

// Loading the later-day state from its file into the same state.
void BM_LoadGame(benchmark::State& state) {
  UseBenchDataFolder();
  LoadSlotContent();
  RestoreFullSizeLaterDay();
  for (auto _ : state) {
    if (!LoadGame(LOAD_SLOT, false)) state.SkipWithError(GetLoadGameFault().c_str());
  }
}
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMillisecond);

// The yardstick for BM_LoadGame: reading the same file and gunzipping all of it.
void BM_ReadAndGunzipSavedFile(benchmark::State& state) {
  UseBenchDataFolder();
  const std::string path = SaveFilePath(LOAD_SLOT);
  std::vector<uint8_t> content(LoadSlotContent().size());
  std::vector<uint8_t> file;
  for (auto _ : state) {
    if (!ReadFile(path, file) || !Gunzip(file, content)) state.SkipWithError("the saved file cannot be read");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(content.size()));
}
BENCHMARK(BM_ReadAndGunzipSavedFile)->Unit(benchmark::kMillisecond);

void BM_LoadSaveDescription(benchmark::State& state) {
  UseBenchDataFolder();
  LoadSlotContent();
  for (auto _ : state) benchmark::DoNotOptimize(LoadGame(LOAD_SLOT, true));
}
BENCHMARK(BM_LoadSaveDescription)->Unit(benchmark::kMillisecond);

}  // namespace
