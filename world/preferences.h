#pragma once

#include <cstdint>
#include <string>

#include "world/options.h"

// The live player settings: every option page and hot-key toggle changes them, and
// each side's copy in gOptions is taken from them. recordTag is 2 in this record.
extern Preferences gPreferences;
// The byte copy of the AI level that the game rules read.
extern uint8_t& gAiLevel;
// 1 while the player has the combat animations off: event lines tied to a place are
// dropped and level messages go to the message list instead of a box.
extern uint8_t gCombatAnimationsOff;

constexpr int32_t PREFERENCE_SLOTS = 151;
constexpr const char* PREFERENCES_FILE = "zq.prfs";
// Lines of the preferences file.
constexpr int32_t PREFERENCE_FILE_LINES = 90;

// Slot s of a record (0-150); 0 for a slot outside.
int32_t GetPreferenceSlot(const Preferences& record, int32_t slot);
void SetPreferenceSlot(Preferences& record, int32_t slot, int32_t value);

// Every slot to its default, both gOptions copies from it (tagged 0 and 1), and the
// AI level to 1.
void SetDefaultPreferences();
// Reads the file of the working folder over the record, line by line; a file that
// cannot be opened is written with what the record holds. A short file leaves the slots
// of its missing lines as they were; a line that holds no number takes its slot's
// default and the file is written again.
void ReadPreferences();
// What the last ReadPreferences found wrong ("zq.prfs: line 5 held no number; ..."),
// empty when nothing.
const std::string& GetPreferencesFault();
// Writes the file of the working folder, replacing it whole; false when it cannot.
bool WritePreferences();
