#include "world/saved_game.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>
#include <sodium.h>
#include <zlib.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/data_paths.h"
#include "engine/fatal_error.h"
#include "engine/formatter.h"
#include "engine/map_grid.h"
#include "world/ai_module.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/flight.h"
#include "world/hex_data.h"
#include "world/hex_grid_services.h"
#include "world/hex_grids.h"
#include "world/leader.h"
#include "world/location.h"
#include "world/map_bounds.h"
#include "world/map_view_state.h"
#include "world/pilot_plane.h"
#include "world/reserved_save_blocks.h"
#include "world/save_checks.h"
#include "world/save_registry.h"
#include "world/ship.h"
#include "world/strategic_map.h"

char gSaveDescription[SAVE_DESCRIPTION_SIZE];
uint8_t gSaveSeal[SAVE_SEAL_BYTES];
char gSaveSlotDescriptions[SAVE_SLOT_COUNT][SAVE_DESCRIPTION_SIZE];

uint8_t gAutosaveCadence;
int32_t gExtraAutosave;

namespace {

constexpr int32_t BLOCK_HEAD_SIZE = 8;
constexpr int32_t MAX_FILE_BLOCKS = 100;
constexpr int32_t GZIP_WINDOW_BITS = 15 + 16;  // deflate window with a gzip wrapper
constexpr int32_t SAVE_COMPRESSION_LEVEL = 9;
constexpr const char* DATE_MARK = " Date:";
constexpr const char* DAMAGED_FILE = "the file is damaged or cut short";
// How much of a block a load reads before checking the records it completes.
constexpr int64_t CHECK_STEP = 256 * 1024;

std::string gLoadGameFault;
SaveSealMaker gSaveSealMaker = nullptr;
bool gLoadedSealPresent = false;
uint8_t gLoadedSaveDigest[SAVE_DIGEST_BYTES];

static_assert(SAVE_DIGEST_BYTES == crypto_hash_sha256_BYTES);

// SHA-256 over block records, as a seal covers them.
class RecordDigest {
 public:
  RecordDigest() { crypto_hash_sha256_init(&state_); }
  void Add(const void* bytes, size_t count) {
    crypto_hash_sha256_update(&state_, static_cast<const unsigned char*>(bytes), count);
  }
  void Finish(uint8_t* digest) { crypto_hash_sha256_final(&state_, digest); }

 private:
  crypto_hash_sha256_state state_;
};
// Kept on the game's thread only; a background save's reason is copied in when it is joined.
std::string gSaveGameFault;

bool IsSaveSlot(int32_t slot) { return slot >= 0 && slot < SAVE_SLOT_COUNT; }

std::string SaveFilePath(int32_t slot) {
  char path[DATA_PATH_SIZE] = "";
  BuildDataPath(path, DATA_PATH_SIZE, SAVE_FOLDER_KIND, false, "qvz%3.3d.sav", slot);
  return path;
}

// Length of the text at `text`, looking no further than `limit` bytes.
int32_t BoundedLength(const char* text, int32_t limit) {
  const void* end = std::memchr(text, '\0', static_cast<size_t>(limit));
  return end == nullptr ? limit : static_cast<int32_t>(static_cast<const char*>(end) - text);
}

// Position of the first " Date:" within the first `length` bytes, or -1.
int32_t FindDateMark(const char* text, int32_t length) {
  const std::string_view view(text, static_cast<size_t>(length));
  const size_t at = view.find(DATE_MARK);
  return at == std::string_view::npos ? -1 : static_cast<int32_t>(at);
}

// The number at the start of `text` as atoi reads it (blanks, a sign, digits), reading
// no further than `end`.
int32_t ReadNumber(const char* text, const char* end) {
  while (text < end && (*text == ' ' || *text == '\t')) ++text;
  bool negative = false;
  if (text < end && (*text == '-' || *text == '+')) negative = *text++ == '-';
  int64_t value = 0;
  while (text < end && *text >= '0' && *text <= '9' && value < INT32_MAX) value = value * 10 + (*text++ - '0');
  value = std::min<int64_t>(value, INT32_MAX);
  return static_cast<int32_t>(negative ? -value : value);
}

// Sets the slot's comment and game date line: the old date line is cut and the new
// one appended, the comment shortened where both would not fit the comment's room.
void StampSlotComment(int32_t slot) {
  char* record = gSaveSlotDescriptions[slot];
  char dateLine[FORMAT_LIMIT] = "";
  FormatString(dateLine, " Date: %2.2d/%2.2d/%d", gCampaignState.month, gCampaignState.day, gCampaignState.year);
  if (slot == 0) std::strcpy(record, "Autosave");
  if (slot == 1) std::strcpy(record, "CombatSave");
  int32_t length = BoundedLength(record, SAVE_COMMENT_SIZE);
  const int32_t mark = FindDateMark(record, length);
  if (mark >= 0) length = mark;
  const int32_t dateLength = static_cast<int32_t>(std::strlen(dateLine));
  length = std::min(length, SAVE_COMMENT_SIZE - 1 - dateLength);
  std::memcpy(record + length, dateLine, static_cast<size_t>(dateLength) + 1);
}

// Deflates the registry's blocks, each behind its {id, size} head, into one gzip
// stream in memory.
class SaveStreamWriter {
 public:
  SaveStreamWriter() {
    ok_ = deflateInit2(&stream_, SAVE_COMPRESSION_LEVEL, Z_DEFLATED, GZIP_WINDOW_BITS, 8, Z_DEFAULT_STRATEGY) == Z_OK;
  }
  ~SaveStreamWriter() { deflateEnd(&stream_); }
  SaveStreamWriter(const SaveStreamWriter&) = delete;
  SaveStreamWriter& operator=(const SaveStreamWriter&) = delete;

  bool Write(const void* bytes, size_t count) { return Deflate(bytes, count, Z_NO_FLUSH); }
  bool Finish() { return Deflate(nullptr, 0, Z_FINISH); }
  const std::vector<uint8_t>& Output() const { return output_; }

 private:
  bool Deflate(const void* bytes, size_t count, int flush) {
    if (!ok_) return false;
    stream_.next_in = static_cast<Bytef*>(const_cast<void*>(bytes));
    stream_.avail_in = static_cast<uInt>(count);
    for (;;) {
      if (output_.size() - used_ < OUTPUT_STEP / 2) output_.resize(output_.size() + OUTPUT_STEP);
      stream_.next_out = output_.data() + used_;
      stream_.avail_out = static_cast<uInt>(output_.size() - used_);
      const int result = deflate(&stream_, flush);
      used_ = output_.size() - stream_.avail_out;
      if (result == Z_STREAM_END) break;
      if (result != Z_OK && result != Z_BUF_ERROR) return ok_ = false;
      if (flush == Z_NO_FLUSH && stream_.avail_in == 0 && stream_.avail_out > 0) break;
    }
    if (flush == Z_FINISH) output_.resize(used_);
    return true;
  }

  static constexpr size_t OUTPUT_STEP = 1 << 20;
  z_stream stream_{};
  std::vector<uint8_t> output_;
  size_t used_ = 0;
  bool ok_ = false;
};

// Reads the uncompressed content of a whole gzip file held in memory.
class SaveStreamReader {
 public:
  SaveStreamReader(const uint8_t* file, size_t size) {
    ok_ = inflateInit2(&stream_, GZIP_WINDOW_BITS) == Z_OK;
    stream_.next_in = const_cast<Bytef*>(file);
    stream_.avail_in = static_cast<uInt>(size);
  }
  ~SaveStreamReader() { inflateEnd(&stream_); }
  SaveStreamReader(const SaveStreamReader&) = delete;
  SaveStreamReader& operator=(const SaveStreamReader&) = delete;

  // Reads up to `count` bytes into `into` (dropped when null); returns how many were
  // had, fewer only where the content ends or the stream is damaged.
  int64_t Read(void* into, int64_t count) {
    uint8_t scratch[16384];
    int64_t got = 0;
    while (got < count && ok_ && !ended_) {
      const int64_t want = into == nullptr ? std::min<int64_t>(count - got, sizeof scratch) : count - got;
      stream_.next_out = into == nullptr ? scratch : static_cast<Bytef*>(into) + got;
      stream_.avail_out = static_cast<uInt>(std::min<int64_t>(want, UINT32_MAX));
      const uInt outBefore = stream_.avail_out;
      const uInt inBefore = stream_.avail_in;
      const int result = inflate(&stream_, Z_NO_FLUSH);
      got += outBefore - stream_.avail_out;
      if (result == Z_STREAM_END) {
        ended_ = true;
      } else if (result != Z_OK || (stream_.avail_out == outBefore && stream_.avail_in == inBefore)) {
        ok_ = false;  // damaged, or the file ends before the stream does
      }
    }
    return got;
  }
  // True when the stream could not be read on: damaged, or the file ends before it does.
  bool Damaged() const { return !ok_; }
  // True once the whole stream has been read, its checksum held and no byte follows it.
  bool EndedCleanly() const { return ok_ && ended_ && stream_.avail_in == 0; }

 private:
  z_stream stream_{};
  bool ok_ = false;
  bool ended_ = false;
};

// Memory for a full copy of the saved state: the copy a background save writes, or the
// staging of a load (each waits for the other to be done with it). Kept from one use
// to the next, as fresh pages cost about as much again as the copy itself.
class KeptStateMemory {
 public:
  // At least `bytes` bytes, their content left as it is; null when they cannot be had.
  uint8_t* Reserve(size_t bytes) {
    if (capacity_ < bytes) {
      memory_.reset(new (std::nothrow) uint8_t[bytes]);
      capacity_ = memory_ != nullptr ? bytes : 0;
    }
    return memory_.get();
  }

 private:
  std::unique_ptr<uint8_t[]> memory_;
  size_t capacity_ = 0;
};

KeptStateMemory& KeptMemory() {
  // Never destroyed: a save still being written when the program ends reads it until
  // the worker is joined.
  static KeptStateMemory* memory = new KeptStateMemory();
  return *memory;
}

// Staged tables are read as records, so each block's copy starts on a cache line.
constexpr size_t BLOCK_ALIGNMENT = 64;

size_t AlignedBlockSize(int32_t size) {
  return (static_cast<size_t>(size) + BLOCK_ALIGNMENT - 1) / BLOCK_ALIGNMENT * BLOCK_ALIGNMENT;
}

// What the registry's entries with memory can hold: enough for a copy of all they write
// and for the staging of anything a load accepts, each block on its own boundary.
size_t SavedStateCapacity() {
  size_t total = BLOCK_ALIGNMENT;
  for (const SaveBlock& block : gSaveBlocks) {
    if (block.id != 0 && block.data != nullptr && block.maxSize > 0) total += AlignedBlockSize(block.maxSize);
  }
  return total;
}

// The first block boundary at or after `memory`.
uint8_t* AlignBlock(uint8_t* memory) {
  const size_t past = reinterpret_cast<uintptr_t>(memory) % BLOCK_ALIGNMENT;
  return past == 0 ? memory : memory + (BLOCK_ALIGNMENT - past);
}

// Copies of the blocks read from a file, kept apart from the live memory until the
// whole file has passed its checks. A copy holds only the start of its block that the
// file reached (a shorter block leaves the rest of the memory as it is, as when it is
// read in place). Entries that share memory share one copy, so a block registered
// twice ends as the last record of it in the file left it.
class StagedState {
 public:
  // False when there is no memory for the staging.
  bool Prepare() {
    uint8_t* memory = KeptMemory().Reserve(SavedStateCapacity());
    if (memory == nullptr) return false;
    // Entries that share memory share the room of the largest.
    std::vector<int32_t> rooms;
    for (const SaveBlock& block : gSaveBlocks) {
      if (block.id == 0 || block.data == nullptr || block.maxSize < 1) continue;
      if (Stage* stage = Find(block.data)) {
        int32_t& room = rooms[static_cast<size_t>(stage - stages_.data())];
        room = std::max(room, block.maxSize);
      } else {
        stages_.push_back(Stage{block.data, nullptr, 0, 0, GetCheckedRecordSize(block.data)});
        rooms.push_back(block.maxSize);
      }
    }
    memory = AlignBlock(memory);
    for (size_t i = 0; i < stages_.size(); ++i) {
      stages_[i].bytes = memory;
      memory += AlignedBlockSize(rooms[i]);
    }
    return true;
  }

  // Where a block record of `size` bytes for the block's memory goes. The record
  // overwrites all it reaches, so its records are checked anew as they arrive.
  uint8_t* StageFor(const SaveBlock& block, int32_t size) {
    Stage* stage = Find(block.data);
    stage->size = std::max(stage->size, static_cast<size_t>(size));
    stage->checkedCount = 0;
    return stage->bytes;
  }

  // Checks the records of the block's memory that the first `arrived` bytes of its
  // record complete; empty when they pass.
  std::string CheckArrived(const SaveBlock& block, int64_t arrived) {
    Stage* stage = Find(block.data);
    if (stage->recordSize < 1) return {};
    const int32_t whole = static_cast<int32_t>(arrived / stage->recordSize);
    if (whole <= stage->checkedCount) return {};
    std::string fault = FindRecordFault(stage->live, stage->bytes, stage->checkedCount, whole);
    stage->checkedCount = whole;
    return fault;
  }

  // A table as the file would leave it. Its copy is first made to end on a record
  // boundary, with the live bytes of a record the file only began.
  template <typename T>
  TableView<T> View(const T* live, int32_t records) {
    TableView<T> view{nullptr, 0, live, 0};
    Stage* stage = Find(live);
    if (stage != nullptr && stage->size > 0) {
      const size_t whole = (stage->size + sizeof(T) - 1) / sizeof(T);
      Extend(*stage, std::min(whole * sizeof(T), sizeof(T) * static_cast<size_t>(records)));
      view.staged = reinterpret_cast<const T*>(stage->bytes);
      view.stagedCount = static_cast<int32_t>(stage->size / sizeof(T));
      view.checkedCount = std::min(stage->checkedCount, view.stagedCount);
    }
    return view;
  }
  // A value as the file would leave it.
  template <typename T>
  T ValueOf(const T& live) const {
    T value = live;
    const Stage* stage = Find(&live);
    if (stage != nullptr) std::memcpy(&value, stage->bytes, std::min(sizeof(T), stage->size));
    return value;
  }

  // The one copy of the staged bytes into the live memory.
  void Commit() const {
    for (const Stage& stage : stages_) {
      if (stage.size > 0) std::memcpy(stage.live, stage.bytes, stage.size);
    }
  }

 private:
  struct Stage {
    void* live;
    uint8_t* bytes;        // room for the largest record accepted for the memory
    size_t size;           // how much of it the file gave
    int32_t checkedCount;  // records that passed their checks
    int32_t recordSize;    // of a checked table, else 0
  };

  // Makes the copy at least `size` bytes, the new bytes from live memory.
  static void Extend(Stage& stage, size_t size) {
    if (size <= stage.size) return;
    std::memcpy(stage.bytes + stage.size, static_cast<const uint8_t*>(stage.live) + stage.size, size - stage.size);
    stage.size = size;
  }
  Stage* Find(const void* live) {
    for (Stage& stage : stages_) {
      if (stage.live == live) return &stage;
    }
    return nullptr;
  }
  const Stage* Find(const void* live) const { return const_cast<StagedState*>(this)->Find(live); }

  std::vector<Stage> stages_;
};

SaveStateView MakeStateView(StagedState& staged) {
  SaveStateView view;
  view.locations = staged.View(gLocations, MAX_LOCATIONS);
  view.ships = staged.View(gShips, MAX_SHIPS);
  view.airGroups = staged.View(gAirGroups, MAX_AIR_GROUPS);
  view.leaders = staged.View(gLeaders, MAX_LEADERS);
  view.pilots = staged.View(gPilot, MAX_PILOTS);
  view.planes = staged.View(gPlane, MAX_PLANES);
  view.flights = staged.View(gFlights, MAX_FLIGHTS);
  view.hqPlans = staged.View(gHqPlans, HQ_PLAN_COUNT);
  view.campaign = staged.View(&gCampaignState, 1);
  view.minefields = staged.View(gMinefields, MAX_MINEFIELDS);
  view.aiModules = staged.View(gAiModules, AI_MODULE_COUNT);
  view.hexBaseIds = staged.View(gHexBaseId, MAP_CELL_COUNT);
  view.mapIconCount = staged.ValueOf(gMapIconCount);
  view.planeCount = staged.ValueOf(gPlaneCount);
  view.flightCount = staged.ValueOf(gFlightCount);
  view.mapPickCount = staged.ValueOf(gMapPickCount);
  view.pilotCount = staged.ValueOf(gPilotCount);
  view.block24Count = staged.ValueOf(gBlock24Count);
  view.block51 = staged.ValueOf(gBlock51);
  view.pilotFreeHead = staged.ValueOf(gPilotFreeHead);
  view.planeFreeHead = staged.ValueOf(gPlaneFreeHead);
  view.flightFreeHead = staged.ValueOf(gFlightFreeHead);
  view.flightSlotCount = staged.ValueOf(gFlightSlotCount);
  view.minefieldCount = staged.ValueOf(gMinefieldCount);
  view.mapKind = staged.ValueOf(gMapKind);
  return view;
}

bool FailLoad(std::string fault) {
  gLoadGameFault = std::move(fault);
  return false;
}

int32_t ReadInt32(const uint8_t* bytes) {
  return static_cast<int32_t>(uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 |
                              uint32_t{bytes[3]} << 24);
}

void PutInt32(uint8_t* bytes, int32_t value) {
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

// The whole compressed file, in memory that is not cleared first.
struct SaveFile {
  std::unique_ptr<uint8_t[]> bytes;
  size_t size = 0;
};

bool ReadSaveFile(int32_t slot, SaveFile& file) {
  const std::string path = SaveFilePath(slot);
  const int32_t length = GetFileLength(path.c_str());
  if (length <= 0) return FailLoad("no saved game in slot " + std::to_string(slot));
  file.bytes.reset(new (std::nothrow) uint8_t[static_cast<size_t>(length)]);
  if (file.bytes == nullptr) return FailLoad("no memory to read " + path);
  file.size = static_cast<size_t>(length);
  if (ReadWholeFile(path.c_str(), file.bytes.get(), false) == nullptr) return FailLoad("cannot read " + path);
  return true;
}

// A later entry that reuses an earlier entry's id is read back into the earlier
// entry's memory. Keeping the start of that memory equal to the later entry's bytes
// makes every file load back into the state it was saved from.
void AlignRepeatedBlockIds() {
  for (int32_t index = 0; index < SAVE_BLOCK_SLOTS; ++index) {
    const SaveBlock& block = gSaveBlocks[index];
    if (block.id == 0 || block.data == nullptr) continue;
    const int32_t first = FindSaveBlock(block.id);
    if (first == index || gSaveBlocks[first].data == nullptr) continue;
    const int32_t size = std::min(GetSaveBlockSize(block), gSaveBlocks[first].maxSize);
    if (size > 0) std::memmove(gSaveBlocks[first].data, block.data, static_cast<size_t>(size));
  }
}

// Copies with stores that go straight to memory where the processor has them: only the
// save's worker reads the copy, and ordinary stores would first fetch every line they
// overwrite and push the game's own working set out of the cache.
void CopyPastTheCache(uint8_t* into, const uint8_t* from, size_t count) {
#if defined(__SSE2__)
  constexpr size_t STEP = sizeof(__m128i);
  const size_t head = std::min(count, (STEP - reinterpret_cast<uintptr_t>(into) % STEP) % STEP);
  std::memcpy(into, from, head);
  size_t done = head;
  for (; done + STEP <= count; done += STEP) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + done));
    _mm_stream_si128(reinterpret_cast<__m128i*>(into + done), bytes);
  }
  std::memcpy(into + done, from + done, count - done);
  // Streamed stores must be visible before another thread reads the copy.
  _mm_sfence();
#else
  std::memcpy(into, from, count);
#endif
}

// The content of a save, as the pieces of memory it is written from: every block in
// registry order behind its {id, size} head.
class SaveContent {
 public:
  // Lists the blocks as the live state holds them; they are written from there.
  void ListLiveBlocks() {
    blocks_.clear();
    size_ = 0;
    for (int32_t index = 0; index < SAVE_BLOCK_SLOTS; ++index) {
      const SaveBlock& block = gSaveBlocks[index];
      // The seal is placed by Seal alone.
      if (block.id == 0 || block.data == nullptr || block.id == SAVE_BLOCK_SEAL) continue;
      const int32_t size = GetSaveBlockSize(block);
      if (size < 1) continue;
      blocks_.push_back(Block{block.id, size, static_cast<const uint8_t*>(block.data), nullptr});
      size_ += static_cast<size_t>(size);
    }
  }

  // Puts the seal record right after the description, made over the description and
  // every block record listed after it (the saved-games list shows the description, so
  // it is covered too); false when the maker cannot make it.
  bool Seal(SaveSealMaker maker) {
    size_t at = 0;
    while (at < blocks_.size() && blocks_[at].id == SAVE_BLOCK_DESCRIPTION) ++at;
    RecordDigest digest;
    for (size_t i = 0; i < blocks_.size(); ++i) {
      uint8_t head[BLOCK_HEAD_SIZE];
      PutInt32(head, blocks_[i].id);
      PutInt32(head + 4, blocks_[i].size);
      digest.Add(head, sizeof head);
      digest.Add(blocks_[i].live, static_cast<size_t>(blocks_[i].size));
    }
    uint8_t sum[SAVE_DIGEST_BYTES];
    digest.Finish(sum);
    if (!maker(sum, gSaveSeal)) return false;
    blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(at),
                   Block{SAVE_BLOCK_SEAL, SAVE_SEAL_BYTES, gSaveSeal, nullptr});
    size_ += SAVE_SEAL_BYTES;
    return true;
  }

  // Gives every listed block its place in the kept memory and has it written from
  // there, once CopyPart has filled it; false when there is no memory for it.
  bool PlaceCopy() {
    uint8_t* into = KeptMemory().Reserve(SavedStateCapacity());
    if (into == nullptr) return false;
    into = AlignBlock(into);
    for (Block& block : blocks_) {
      block.copy = into;
      into += AlignedBlockSize(block.size);
    }
    return true;
  }

  // Bytes of all the blocks together.
  size_t Size() const { return size_; }

  // Copies the bytes [begin, end) of all the blocks together from the live memory into
  // their places, so that the game may change the live state while the copy is written.
  void CopyPart(size_t begin, size_t end) const {
    size_t at = 0;
    for (const Block& block : blocks_) {
      const size_t from = std::max(begin, at);
      const size_t to = std::min(end, at + static_cast<size_t>(block.size));
      if (from < to) CopyPastTheCache(block.copy + (from - at), block.live + (from - at), to - from);
      at += static_cast<size_t>(block.size);
    }
  }

  // Compresses the content and replaces the file with it once the whole file is on disk.
  // A failure leaves its reason in `fault`: the file and what the system said.
  bool WriteFile(const std::string& path, std::string& fault) const {
    SaveStreamWriter writer;
    for (const Block& block : blocks_) {
      uint8_t head[BLOCK_HEAD_SIZE];
      PutInt32(head, block.id);
      PutInt32(head + 4, block.size);
      const uint8_t* bytes = block.copy != nullptr ? block.copy : block.live;
      if (!writer.Write(head, sizeof head) || !writer.Write(bytes, static_cast<size_t>(block.size))) {
        fault = path + ": the game could not be compressed";
        return false;
      }
    }
    if (!writer.Finish()) {
      fault = path + ": the game could not be compressed";
      return false;
    }
    const std::vector<uint8_t>& bytes = writer.Output();
    const int32_t count = static_cast<int32_t>(bytes.size());
    errno = 0;
    if (WriteWholeFile(path.c_str(), bytes.data(), count) == count) return true;
    fault = path + ": " + (errno != 0 ? std::strerror(errno) : "the file could not be written");
    return false;
  }

 private:
  struct Block {
    int32_t id;
    int32_t size;
    const uint8_t* live;
    uint8_t* copy;  // where the block is written from once copied, else null
  };
  std::vector<Block> blocks_;
  size_t size_ = 0;
};

// The save being compressed and written on a worker while the game goes on. The worker
// touches nothing but the copy and the path. It is joined under the lock, as an exit
// through a fatal error may wait for it from another thread.
struct BackgroundSave {
  // The game's thread and the worker share the copying in pieces of this size, which
  // takes the turn about half as long as copying alone, and no longer when the worker
  // is slow to start.
  static constexpr size_t COPY_PIECE = 1 << 20;

  std::mutex joining;
  std::thread worker;
  SaveContent content;
  std::string path;
  std::atomic<size_t> piecesTaken{0};
  // Counted under the lock: the waits of the two threads on the copying must never
  // miss the last piece (a wait on the atomic count itself could sleep on here).
  std::mutex copying;
  std::condition_variable copied;
  size_t piecesCopied = 0;
  bool written = true;  // read only once the worker is joined
  std::string fault;    // likewise
  std::atomic<bool> running{false};

  // Leaving the program normally waits for the file too.
  ~BackgroundSave() { Join(); }

  void Join() {
    const std::lock_guard<std::mutex> lock(joining);
    if (worker.joinable()) worker.join();
  }
  // Copies pieces until none is left, then waits until the other thread's are copied.
  void ShareCopying() {
    const size_t size = content.Size();
    const size_t pieces = (size + COPY_PIECE - 1) / COPY_PIECE;
    for (size_t piece = piecesTaken.fetch_add(1); piece < pieces; piece = piecesTaken.fetch_add(1)) {
      content.CopyPart(piece * COPY_PIECE, std::min(size, (piece + 1) * COPY_PIECE));
      const std::lock_guard<std::mutex> lock(copying);
      if (++piecesCopied == pieces) copied.notify_all();
    }
    std::unique_lock<std::mutex> lock(copying);
    copied.wait(lock, [&] { return piecesCopied >= pieces; });
  }
};

BackgroundSave& Background() {
  static BackgroundSave save;
  return save;
}

// Copies the state and hands it to a worker; false when no worker can be had. The
// caller has waited for the last background save.
bool StartBackgroundSave(const std::string& path) {
  BackgroundSave& save = Background();
  save.content.ListLiveBlocks();
  if (!save.content.PlaceCopy()) return false;
  save.path = path;
  save.written = false;
  save.fault.clear();
  save.piecesTaken.store(0);
  save.piecesCopied = 0;
  try {
    save.running.store(true);
    save.worker = std::thread([&save] {
      save.ShareCopying();
      save.written = save.content.WriteFile(save.path, save.fault);
      save.running.store(false);
    });
  } catch (...) {
    save.running.store(false);
    save.written = true;
    return false;
  }
  // An exit, through a fatal error too, lets the file be finished first.
  SetExitWait([] { WaitForBackgroundSave(); });
  save.ShareCopying();
  return true;
}

}  // namespace

// Tells the player nothing itself: the file is compressed whole and then put in place,
// so no single block fails on its own; each caller tells a failure in its own words,
// with the reason GetSaveGameFault gives.
bool SaveGame(int16_t slot, SaveWrite write) {
  if (!IsSaveSlot(slot)) return false;
  WaitForBackgroundSave();
  StampSlotComment(slot);
  std::memcpy(gSaveDescription, gSaveSlotDescriptions[slot], SAVE_DESCRIPTION_SIZE);
  AlignRepeatedBlockIds();
  // A sealed save is made from the live state, which the seal must match.
  if (gSaveSealMaker == nullptr && write == SaveWrite::IN_BACKGROUND && StartBackgroundSave(SaveFilePath(slot))) {
    return true;
  }
  SaveContent content;
  content.ListLiveBlocks();
  if (gSaveSealMaker != nullptr && !content.Seal(gSaveSealMaker)) {
    gSaveGameFault = SaveFilePath(slot) + ": the saved game could not be sealed";
    return false;
  }
  return content.WriteFile(SaveFilePath(slot), gSaveGameFault);
}

void SetSaveSealMaker(SaveSealMaker maker) { gSaveSealMaker = maker; }

bool GetLoadedSaveDigest(uint8_t* digest) {
  if (gLoadedSealPresent) std::memcpy(digest, gLoadedSaveDigest, SAVE_DIGEST_BYTES);
  return gLoadedSealPresent;
}

bool WaitForBackgroundSave() {
  BackgroundSave& save = Background();
  save.Join();
  if (!save.written) gSaveGameFault = save.fault;
  return save.written;
}

bool IsBackgroundSaveDone() { return !Background().running.load(); }

const std::string& GetSaveGameFault() { return gSaveGameFault; }

bool LoadGame(int16_t slot, bool descriptionOnly) {
  gLoadGameFault.clear();
  if (!descriptionOnly) gLoadedSealPresent = false;
  if (!IsSaveSlot(slot)) return FailLoad("no save slot " + std::to_string(slot));
  if (slot >= 2 && gSaveSlotDescriptions[slot][0] == '\0') return FailLoad("save slot " + std::to_string(slot) + " is empty");
  const SaveBlock& pilots = gSaveBlocks[FindSaveBlock(SAVE_BLOCK_PILOTS)];
  const SaveBlock& planes = gSaveBlocks[FindSaveBlock(SAVE_BLOCK_PLANES)];
  if (!descriptionOnly && (pilots.data == nullptr || planes.data == nullptr)) {
    return FailLoad("the pilot and plane tables are not set up");
  }
  WaitForBackgroundSave();
  SaveFile file;
  if (!ReadSaveFile(slot, file)) return false;

  SaveStreamReader reader(file.bytes.get(), file.size);
  StagedState staged;
  if (!staged.Prepare()) return FailLoad("no memory to load the saved game");
  bool descriptionRead = false;
  // A seal covers the description before it and every record after it; only the
  // description may stand before it.
  RecordDigest digest;
  bool sealed = false;
  bool otherBlockRead = false;
  std::vector<uint8_t> unkept;
  int32_t lastId = 0;
  for (int32_t count = 0; count < MAX_FILE_BLOCKS; ++count) {
    uint8_t head[BLOCK_HEAD_SIZE];
    const int64_t got = reader.Read(head, BLOCK_HEAD_SIZE);
    if (got == 0) break;
    if (got < BLOCK_HEAD_SIZE) {
      return FailLoad(reader.Damaged() ? DAMAGED_FILE : "the saved game ends inside a block head");
    }
    const int32_t id = ReadInt32(head);
    const int32_t size = ReadInt32(head + 4);
    // No block has id 0 (it marks an empty registry entry): such a head is bytes left
    // after the file's last block, not a block of its own.
    if (id == 0) {
      return FailLoad(lastId == 0 ? std::string("the saved game starts with no block")
                                  : "trailing data after block " + std::to_string(lastId));
    }
    const int32_t index = FindSaveBlock(id);
    if (index < 0) return FailLoad("unknown block id " + std::to_string(id));
    const SaveBlock& block = gSaveBlocks[index];
    if (size > block.maxSize) {
      return FailLoad("block " + std::to_string(id) + " holds " + std::to_string(size) + " bytes, more than " +
                      std::to_string(block.maxSize));
    }
    if (size < 1) return FailLoad("block " + std::to_string(id) + " is empty");
    if (!descriptionOnly && id == SAVE_BLOCK_SEAL) {
      if (sealed || otherBlockRead) return FailLoad("the seal of the saved game is out of place");
      if (size != SAVE_SEAL_BYTES) return FailLoad("the seal of the saved game is cut short");
    }
    if (id != SAVE_BLOCK_DESCRIPTION && id != SAVE_BLOCK_SEAL) otherBlockRead = true;
    const bool digesting = !descriptionOnly && id != SAVE_BLOCK_SEAL && (sealed || !otherBlockRead);
    if (digesting) digest.Add(head, BLOCK_HEAD_SIZE);
    const bool keep = block.data != nullptr && (!descriptionOnly || id == SAVE_BLOCK_DESCRIPTION);
    uint8_t* into = keep ? staged.StageFor(block, size) : nullptr;
    // A sealed record's bytes are needed for the digest even when nothing keeps them.
    const bool scratch = into == nullptr && digesting;
    if (scratch) {
      unkept.resize(static_cast<size_t>(size));
      into = unkept.data();
    }
    // Read in steps, each step's records checked while they are still in the cache.
    for (int64_t arrived = 0; arrived < size;) {
      const int64_t step = std::min<int64_t>(size - arrived, CHECK_STEP);
      if (reader.Read(into == nullptr ? nullptr : into + arrived, step) != step) {
        return FailLoad(reader.Damaged() ? DAMAGED_FILE : "the saved game ends inside block " + std::to_string(id));
      }
      if (digesting) digest.Add(into + arrived, static_cast<size_t>(step));
      arrived += step;
      if (into != nullptr && !scratch && !descriptionOnly) {
        std::string fault = staged.CheckArrived(block, arrived);
        if (!fault.empty()) return FailLoad(std::move(fault));
      }
    }
    if (id == SAVE_BLOCK_DESCRIPTION) {
      descriptionRead = true;
      if (descriptionOnly) break;
    }
    if (id == SAVE_BLOCK_SEAL && !descriptionOnly) sealed = true;
    lastId = id;
  }

  if (!descriptionOnly) {
    uint8_t extra;
    if (reader.Read(&extra, 1) != 0 || !reader.EndedCleanly()) return FailLoad(DAMAGED_FILE);
    const std::string fault = FindSaveStateFault(MakeStateView(staged));
    if (!fault.empty()) return FailLoad(fault);
  }
  staged.Commit();
  if (descriptionRead) std::memcpy(gSaveSlotDescriptions[slot], gSaveDescription, SAVE_DESCRIPTION_SIZE);
  if (!descriptionOnly) {
    gLoadedSealPresent = sealed;
    if (gLoadedSealPresent) digest.Finish(gLoadedSaveDigest);
    // The map keeps to the loaded game's window. Its hex data are the data folder's;
    // when the folder has none, the map the game was saved with stays.
    SetGridClipWindow(gMapGrid, gMapBounds);
    BuildHexData();
  }
  return true;
}

const std::string& GetLoadGameFault() { return gLoadGameFault; }

void FormatSaveDescription(char* out, int32_t outSize, const char* description, bool withDate) {
  if (out == nullptr || outSize < 1) return;
  out[0] = '\0';
  if (description == nullptr) return;
  int32_t length = BoundedLength(description, SAVE_COMMENT_SIZE);
  int32_t year = 0;
  int32_t month = 0;
  int32_t day = 0;
  const int32_t mark = FindDateMark(description, length);
  if (mark >= 0) {
    const char* end = description + length;
    const char* cursor = description + mark + std::strlen(DATE_MARK);
    month = ReadNumber(cursor, end);
    const char* slash = std::find(cursor, end, '/');
    if (slash < end) {
      day = ReadNumber(slash + 1, end);
      slash = std::find(slash + 1, end, '/');
      if (slash < end) year = ReadNumber(slash + 1, end);
    }
    length = mark;
  }
  char prefix[FORMAT_LIMIT] = "";
  if (year > 0 && withDate) FormatString(prefix, "%d/%d/%d, ", month, day, year);
  const std::string line = prefix + std::string(description, static_cast<size_t>(length));
  const size_t kept = std::min(line.size(), static_cast<size_t>(outSize) - 1);
  std::memcpy(out, line.data(), kept);
  out[kept] = '\0';
}

void FormatEmailDateStamp(char* slotRecord) {
  if (slotRecord == nullptr) return;
  char* gameStamp = slotRecord + SAVE_GAME_STAMP_OFFSET;
  if (gCampaignState.emailSaveMode != 0) {
    FormatStringN(SAVE_STAMP_SIZE, gameStamp, "Email %2.2d/%2.2d/%d %4262@", gCampaignState.month, gCampaignState.day,
                  gCampaignState.year);
  } else {
    FormatStringN(SAVE_STAMP_SIZE, gameStamp, "%2.2d/%2.2d/%d", gCampaignState.month, gCampaignState.day,
                  gCampaignState.year);
  }
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char date[128] = "";
  char time[128] = "";
  std::strftime(date, sizeof date, "%a, %B %d %Y ", &local);
  std::strftime(time, sizeof time, "%I:%M:%S %p ", &local);
  FormatStringN(SAVE_STAMP_SIZE, slotRecord + SAVE_TIME_STAMP_OFFSET, "%s at %s %4265@", date, time);
}
