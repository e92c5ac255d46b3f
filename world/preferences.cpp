#include "world/preferences.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/data_paths.h"
#include "world/game_sides.h"

Preferences gPreferences;
uint8_t& gAiLevel = gDifficulty;
uint8_t gCombatAnimationsOff = 0;

namespace {
static_assert(sizeof(Preferences) == PREFERENCE_SLOTS * sizeof(int32_t));

constexpr int32_t REAL_LINE_A = 2;   // lines written with "%f"
constexpr int32_t REAL_LINE_B = 21;

// The slot each line of the file holds, line 1 first.
constexpr int32_t FILE_SLOTS[PREFERENCE_FILE_LINES] = {
    56, 1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
    23, 24, 27, 25, 35, 34, 36, 28, 29, 30, 31, 32, 37, 38, 1,  1,  2,  2,  39, 40, 41, 42, 43,
    44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67,
    68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 81, 82, 83, 79, 80, 85, 84, 86, 87, 88};

struct Default {
  int32_t slot;
  int32_t value;
};
constexpr Default DEFAULTS[] = {
    {0, 2},    {1, 200},  {2, 100},  {3, 1},    {6, 1},    {11, 1},   {12, 1},   {13, 1},   {14, 1},
    {15, 100}, {16, 20},  {20, 125}, {21, 20},  {22, 1},   {23, 1},   {24, 1},   {25, 1},   {27, 1},
    {28, 210}, {29, 180}, {30, 150}, {31, 120}, {32, 90},  {34, 100}, {35, 100}, {36, 1},   {37, 1},
    {38, 1},   {39, 2},   {40, 1},   {41, 1},   {42, 1},   {44, 1},   {45, 1},   {46, 1},   {47, 1},
    {50, 3},   {51, 3},   {52, 1},   {53, 1},   {54, 1},   {55, 1},   {56, 1},   {58, 100}, {59, 1},
    {60, 1},   {61, 1},   {62, 1},   {63, 60},  {64, 1},   {65, 1},   {66, 60},  {67, 60},  {68, 1},
    {69, 100}, {70, 100}, {71, 100}, {72, 100}, {73, 100}, {74, 100}, {75, 100}, {76, 852}, {77, 344},
    {78, 1},   {80, 1},   {81, 1},   {83, 1},   {84, 1},   {85, 1}};

bool IsRealLine(int32_t line) { return line == REAL_LINE_A || line == REAL_LINE_B; }
}  // namespace

int32_t GetPreferenceSlot(const Preferences& record, int32_t slot) {
  if (slot < 0 || slot >= PREFERENCE_SLOTS) return 0;
  int32_t value = 0;
  std::memcpy(&value, reinterpret_cast<const char*>(&record) + slot * sizeof(int32_t), sizeof value);
  return value;
}

void SetPreferenceSlot(Preferences& record, int32_t slot, int32_t value) {
  if (slot < 0 || slot >= PREFERENCE_SLOTS) return;
  std::memcpy(reinterpret_cast<char*>(&record) + slot * sizeof(int32_t), &value, sizeof value);
}

void SetDefaultPreferences() {
  std::memset(&gPreferences, 0, sizeof gPreferences);
  for (const Default& d : DEFAULTS) SetPreferenceSlot(gPreferences, d.slot, d.value);
  for (int32_t side = 0; side < 2; ++side) {
    gOptions[side] = gPreferences;
    gOptions[side].recordTag = side;
  }
  gAiLevel = 1;
}

void ReadPreferences() {
  std::FILE* file = std::fopen(PREFERENCES_FILE, "r");
  if (!file) {
    WritePreferences();
    return;
  }
  for (int32_t line = 1; line <= PREFERENCE_FILE_LINES; ++line) {
    int32_t value = 0;
    if (IsRealLine(line)) {
      double real = 0;
      if (std::fscanf(file, "%lf", &real) != 1) break;
      // Out-of-range reals would make the conversion undefined; keep the slot instead.
      if (!(real > -2147483648.0 && real < 2147483648.0)) break;
      value = static_cast<int32_t>(real);
    } else if (std::fscanf(file, "%d", &value) != 1) {
      break;
    }
    SetPreferenceSlot(gPreferences, FILE_SLOTS[line - 1], value);
  }
  std::fclose(file);
  gAiLevel = static_cast<uint8_t>(gPreferences.aiLevel & 0xFF);
}

bool WritePreferences() {
  std::string text;
  char line[64];
  for (int32_t n = 1; n <= PREFERENCE_FILE_LINES; ++n) {
    const int32_t value = GetPreferenceSlot(gPreferences, FILE_SLOTS[n - 1]);
    if (IsRealLine(n))
      std::snprintf(line, sizeof line, "%f\n", static_cast<double>(value));
    else
      std::snprintf(line, sizeof line, "%d\n", value);
    text += line;
  }
  return WriteWholeFile(PREFERENCES_FILE, text.data(), static_cast<int32_t>(text.size())) ==
         static_cast<int32_t>(text.size());
}
