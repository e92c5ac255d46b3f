#pragma once

#include <cstdint>
#include <string>

#include "world/save_registry.h"

// Saved games: "save/qvzNNN.sav", one gzip stream of the blocks of the save-block
// registry. Slot 0 is the automatic save after every turn, slot 1 the save made before
// a combat replay, slots 2-199 are the player's.

constexpr int32_t SAVE_SLOT_COUNT = 200;
constexpr int32_t SAVE_FOLDER_KIND = 5;

// A slot record: the comment and game date line, the real date and time of the save,
// and the game-date stamp.
constexpr int32_t SAVE_DESCRIPTION_SIZE = 3000;
constexpr int32_t SAVE_COMMENT_SIZE = 1000;
constexpr int32_t SAVE_TIME_STAMP_OFFSET = 1000;
constexpr int32_t SAVE_GAME_STAMP_OFFSET = 2000;
constexpr int32_t SAVE_STAMP_SIZE = 1000;

// The slot's record as it travels in the file (block 38).
extern char gSaveDescription[SAVE_DESCRIPTION_SIZE];
// One record per slot, kept in memory for the saved-game lists.
extern char gSaveSlotDescriptions[SAVE_SLOT_COUNT][SAVE_DESCRIPTION_SIZE];

// When SaveGame's file is compressed and written.
enum class SaveWrite : uint8_t {
  IN_PLACE,       // before SaveGame returns, which tells whether the file was written
  IN_BACKGROUND,  // from a copy of the state, on a worker, while the game goes on
};

// Writes the whole game state into the slot's file, replacing it only once the new
// file is complete; a failed save leaves the old file whole. Sets the slot's comment
// ("Autosave" for slot 0, "CombatSave" for slot 1) and its game date line first.
// Waits first for a save still being written in the background. In the background
// the return tells only that the copy was handed on; WaitForBackgroundSave tells
// whether its file was written. Either way the file holds the same bytes.
bool SaveGame(int16_t slot, SaveWrite write = SaveWrite::IN_PLACE);

// Waits until the save being written in the background, if any, has ended. False when
// the last background save failed to write its file (the old file is then whole), until
// the next background save starts; true otherwise.
bool WaitForBackgroundSave();

// Whether no save is being written in the background, so that WaitForBackgroundSave
// returns at once.
bool IsBackgroundSaveDone();

// Why the last failed save could not be written: its file and the system's reason. A
// background save's reason is here once WaitForBackgroundSave has told its failure.
const std::string& GetSaveGameFault();

// The seal of the last sealed save written or loaded (block 71).
extern uint8_t gSaveSeal[SAVE_SEAL_BYTES];

// Makes a save's seal from the SHA-256 digest (SAVE_DIGEST_BYTES) of the description
// record and every block record (head and bytes) that follows the seal in the file;
// false when it cannot.
using SaveSealMaker = bool (*)(const uint8_t* digest, uint8_t* seal);
// While a maker is set every save is written in place and sealed: the seal record
// follows the description and covers the rest. Null (the start) writes no seal.
void SetSaveSealMaker(SaveSealMaker maker);

// After a full load: true when the file held a seal, with the digest of the records it
// covers in `digest` (SAVE_DIGEST_BYTES) and the seal itself in gSaveSeal.
bool GetLoadedSaveDigest(uint8_t* digest);

// Loads the slot's file. With descriptionOnly set only block 38 is read, into
// gSaveDescription and the slot's record, and no game record changes. Otherwise the
// whole file is read and checked first: only a file whose every block, counter, free
// list, chain link and record id is in range replaces the game state; any other
// leaves the state exactly as it was. A seal must stand before every block but the
// description, once at most. Slots 2-199 with an empty description fail
// without opening the file. Waits first for a save still being written in the
// background.
bool LoadGame(int16_t slot, bool descriptionOnly);

// Why the last LoadGame failed (empty after a success), for the caller's message.
const std::string& GetLoadGameFault();

// The line shown for a slot in the saved-game lists: the description's text before its
// " Date:" line, preceded by "month/day/year, " when withDate is set and the date line
// holds a year above 0. Out holds outSize bytes; the text is cut to fit.
void FormatSaveDescription(char* out, int32_t outSize, const char* description, bool withDate);

// Writes into a slot record (SAVE_DESCRIPTION_SIZE bytes) the real date and time at
// byte 1000 and the game-date stamp at byte 2000.
void FormatEmailDateStamp(char* slotRecord);

// Cadence of the extra numbered saves of a computer-versus-computer game: 0 none, 1
// every turn, 7 every seventh turn.
extern uint8_t gAutosaveCadence;
// Set by "-autosave": the numbered saves are made.
extern int32_t gExtraAutosave;
