#pragma once
#include <cstdint>

// The save-block registry: every piece of memory that survives a save has one entry.
// Saving walks the entries in table order; loading finds an entry by block id; the
// game-state reset zeroes the entries flagged for it.
struct SaveBlock {
  int32_t id;          // block id in the file; 0 marks an empty entry
  int32_t byteSize;    // fixed size; 0 for a counted block
  int32_t recordSize;  // record size of a counted block
  int32_t maxSize;     // largest size accepted for this id on load
  int32_t* count;      // record count of a counted block, else null
  void* data;          // null for the heap tables until start-up attaches them
  int32_t flag;        // 1: zeroed (maxSize bytes) before every new and loaded game
};

constexpr int32_t SAVE_BLOCK_SLOTS = 100;

// Block ids the saved-game code itself treats specially.
constexpr int32_t SAVE_BLOCK_DESCRIPTION = 38;
constexpr int32_t SAVE_BLOCK_PILOTS = 22;
constexpr int32_t SAVE_BLOCK_PLANES = 23;
// Reserved for the players' salted password hashes of an e-mail game; accepted on
// load and dropped until that block gets its memory.
constexpr int32_t SAVE_BLOCK_PASSWORDS = 70;
constexpr int32_t SAVE_BLOCK_PASSWORDS_MAX = 256;
// The seal of a sealed save: it stands right after the description and covers the
// description and every block record after it. Written only while a seal maker is set
// (saved_game.h).
constexpr int32_t SAVE_BLOCK_SEAL = 71;
constexpr int32_t SAVE_SEAL_BYTES = 68;
// The SHA-256 digest of the records a seal covers.
constexpr int32_t SAVE_DIGEST_BYTES = 32;

extern SaveBlock gSaveBlocks[SAVE_BLOCK_SLOTS];

// Index of the first entry with the id, or -1 when no entry has it.
int32_t FindSaveBlock(int32_t id);
// Bytes an entry writes: its fixed size, or count x record size for a counted block;
// 0 when it writes nothing.
int32_t GetSaveBlockSize(const SaveBlock& block);
// Enters the pilot and plane tables, once taken from the memory pool, as blocks 22
// and 23.
void AttachHeapSaveBlocks();
// Zeroes the maximum size of every entry flagged for the game-state reset.
void ZeroGameStateBlocks();
