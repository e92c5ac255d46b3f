#pragma once
#include <cstdint>

// The titles the front end lists: one per scenario slot and one per saved-game slot.

constexpr int32_t SLOT_TITLE_SIZE = 66;
constexpr int32_t LISTED_SLOTS = 200;
extern const char* const NO_SLOT_TITLE;  // "------- None -------"

extern char gScenarioTitles[LISTED_SLOTS][SLOT_TITLE_SIZE];
extern char gSaveSlotTitles[LISTED_SLOTS][SLOT_TITLE_SIZE];

// Reads the scenario titles from their comment files and every saved game's slot
// description from its file.
void ListScenariosAndSaves();
// Reads one scenario slot's title from its comment file, or lists the slot as none.
void ListScenarioTitle(int32_t slot);
