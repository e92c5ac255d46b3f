// Feeds arbitrary bytes to the saved-game loader: once as the save file itself, and
// once wrapped in a gzip stream so that the block parser and the range checks behind
// the decompression see the bytes as they are.
#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/data_paths.h"
#include "engine/memory_pool.h"
#include "fuzz/fuzz_input.h"
#include "shell/program_startup.h"
#include "world/pilot_plane.h"
#include "world/save_registry.h"
#include "world/saved_game.h"

namespace {

constexpr int16_t SLOT = 0;

std::string gFolder;

void RemoveFolder() {
  std::error_code ec;
  std::filesystem::remove_all(gFolder, ec);
}

std::string SetUpOnce() {
  std::string pattern = (std::filesystem::temp_directory_path() / "qv-fuzz-load-game-XXXXXX").string();
  const char* folder = ::mkdtemp(pattern.data());
  if (folder == nullptr) std::abort();
  gFolder = folder;
  std::atexit(RemoveFolder);
  std::filesystem::create_directories(std::filesystem::path(folder) / "save");
  SetFolderTable(&GAME_FOLDERS);
  SetBaseFolders(folder, nullptr);
  if (!InitHeap(34'000'000) || !AllocatePilotTable() || !AllocatePlaneTable()) std::abort();
  AttachHeapSaveBlocks();
  char path[1024] = "";
  BuildDataPath(path, sizeof path, SAVE_FOLDER_KIND, true, "qvz%3.3d.sav", SLOT);
  return path;
}

std::vector<uint8_t> Gzip(const uint8_t* data, size_t size) {
  z_stream stream{};
  deflateInit2(&stream, 1, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
  std::vector<uint8_t> out(deflateBound(&stream, static_cast<uLong>(size)) + 64);
  stream.next_in = const_cast<Bytef*>(data);
  stream.avail_in = static_cast<uInt>(size);
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

void LoadFrom(const std::string& path, const uint8_t* data, size_t size) {
  // A plain write: the loader reads what is there, and the run needs no flush to disk.
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) std::abort();
  LoadGame(SLOT, true);
  LoadGame(SLOT, false);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  [[maybe_unused]] static const bool inMemory = KeepTempFilesInMemory();
  static const std::string path = SetUpOnce();
  LoadFrom(path, data, size);
  const std::vector<uint8_t> wrapped = Gzip(data, size);
  LoadFrom(path, wrapped.data(), wrapped.size());
  return 0;
}
