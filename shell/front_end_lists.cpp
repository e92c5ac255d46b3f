#include "shell/front_end_lists.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/data_paths.h"
#include "world/saved_game.h"

const char* const NO_SLOT_TITLE = "------- None -------";
char gScenarioTitles[LISTED_SLOTS][SLOT_TITLE_SIZE];
char gSaveSlotTitles[LISTED_SLOTS][SLOT_TITLE_SIZE];

namespace {
constexpr int32_t DATA_FOLDER_KIND = 0;
constexpr int32_t TITLE_LENGTH = 64;
constexpr int32_t SAVE_TITLE_LENGTH = 65;
constexpr int32_t KEPT_DESCRIPTION_LENGTH = SAVE_DESCRIPTION_SIZE - 1;

void SetTitle(char* title, const char* text, int32_t length) {
  std::memset(title, 0, SLOT_TITLE_SIZE);
  std::strncpy(title, text, static_cast<size_t>(length));
}

// The first line of the slot's comment file, or false when it cannot be read.
bool ReadScenarioTitle(int32_t slot, char* title) {
  char path[DATA_PATH_SIZE] = "";
  BuildDataPath(path, DATA_PATH_SIZE, DATA_FOLDER_KIND, false, "scen\\scn%3.3d.cmt", slot);
  const int32_t length = GetFileLength(path);
  if (length < 0) return false;
  char* bytes = static_cast<char*>(ReadWholeFile(path, nullptr, true));
  if (!bytes && length > 0) return false;
  std::string line(bytes ? bytes : "", static_cast<size_t>(length));
  std::free(bytes);
  line = line.substr(0, line.find_first_of("\r\n"));
  SetTitle(title, line.c_str(), TITLE_LENGTH);
  return true;
}

// The slot of a "qvzNNN.sav" name (any letter case), or -1; a number past the last
// slot has no row and no record to read into.
int32_t SaveSlotOfName(const std::string& name) {
  if (name.size() != 10) return -1;
  auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
  std::string folded;
  for (char c : name) folded.push_back(lower(c));
  if (folded.compare(0, 3, "qvz") != 0 || folded.compare(6, 4, ".sav") != 0) return -1;
  int32_t slot = 0;
  for (int32_t i = 3; i < 6; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(folded[static_cast<size_t>(i)]))) return -1;
    slot = slot * 10 + (folded[static_cast<size_t>(i)] - '0');
  }
  return slot < LISTED_SLOTS ? slot : -1;
}
}  // namespace

void ListScenarioTitle(int32_t slot) {
  if (!ReadScenarioTitle(slot, gScenarioTitles[slot])) SetTitle(gScenarioTitles[slot], NO_SLOT_TITLE, TITLE_LENGTH);
}

void ListScenariosAndSaves() {
  for (int32_t slot = 1; slot < LISTED_SLOTS; ++slot) ListScenarioTitle(slot);
  for (auto& title : gSaveSlotTitles) SetTitle(title, NO_SLOT_TITLE, TITLE_LENGTH);

  char folder[DATA_PATH_SIZE] = "";
  BuildDataPath(folder, DATA_PATH_SIZE, SAVE_FOLDER_KIND, true, "");
  std::error_code error;
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    const int32_t slot = SaveSlotOfName(entry->path().filename().string());
    if (slot < 0) continue;
    char* description = gSaveSlotDescriptions[slot];
    // A fresh start knows no slot's description yet, and the read refuses a player's slot
    // without one: every save would show as "Saved Game" until the list was opened a
    // second time. The text a failed read leaves lets the file's own be read at once.
    if (description[0] == '\0') std::strcpy(description, "Saved Game");
    if (!LoadGame(static_cast<int16_t>(slot), true)) {
      std::memset(description, 0, SAVE_DESCRIPTION_SIZE);
      std::strcpy(description, "Saved Game");
    }
    description[KEPT_DESCRIPTION_LENGTH] = 0;
    if (slot == 0)
      SetTitle(gSaveSlotTitles[slot], "----- Autosave -----", SAVE_TITLE_LENGTH);
    else if (slot == 1)
      SetTitle(gSaveSlotTitles[slot], "----- Combat Save -----", SAVE_TITLE_LENGTH);
    else
      SetTitle(gSaveSlotTitles[slot], description, SAVE_TITLE_LENGTH);
  }
}
