#include "world/preferences.h"
#include "world/preference_ranges.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <cstring>
#include <optional>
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

// What a slot may hold: low to high in steps from low. The values the option pages can
// set; a value outside takes the slot's default, so that no hand-edited file can make a
// wait last for days or an index leave its table.
struct Range {
  int32_t low;
  int32_t high;
  int32_t step = 1;
};
constexpr Range SWITCH{0, 1};
constexpr Range VOLUME{0, 100, 20};
constexpr Range DELAY{10, 450};

// The range of a slot; none for the slots that nothing reads (kept as read).
std::optional<Range> RangeOf(int32_t slot) {
  switch (slot) {
    case 2: return DELAY;                  // message delay
    case 3: return Range{0, 9};            // message level: event messages use levels 0-9
    case 15: case 16: return std::nullopt; // map display values nothing reads
    case 20: return Range{0, 10000};       // hint delay, ms
    case 34: case 35: case 63: case 66: return VOLUME;
    case 45: return Range{1, 4};           // days per turn; 4 continuous
    case 46: return Range{0, 3};           // AI level
    case 48: case 49: return Range{0, 2};  // arrival variations
    case 50: case 51: return Range{0, 8};  // realism levels
    case 58: return Range{0, 450, 50};     // map scroll delay
    case 59: case 60: return Range{1, 4};
    case 61: case 62: return Range{1, 3};  // art styles
    case 76: case 77: return Range{0, 3999};  // home bases: location records
    default: break;
  }
  if (slot >= 69 && slot <= 75) return DELAY;  // combat delays
  if ((slot >= 4 && slot <= 19) || (slot >= 22 && slot <= 27) || slot == 36 || slot == 37 || slot == 38 ||
      slot == 40 || slot == 41 || slot == 43 || slot == 44 || slot == 47 || (slot >= 52 && slot <= 54) || slot == 56 ||
      slot == 57 || (slot >= 64 && slot <= 65) || slot == 67 || slot == 68 || slot >= 78) {
    return SWITCH;
  }
  return std::nullopt;  // spare slots: read and written only
}

int32_t DefaultOf(int32_t slot) {
  for (const Default& d : DEFAULTS) {
    if (d.slot == slot) return d.value;
  }
  return 0;
}

}  // namespace

bool IsPreferenceInRange(int32_t slot, int32_t value) {
  if (value == DefaultOf(slot)) return true;
  const std::optional<Range> range = RangeOf(slot);
  if (!range) return true;
  return value >= range->low && value <= range->high && (value - range->low) % range->step == 0;
}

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

namespace {

std::string gPreferencesFault;

// One line's number: the whole line, blanks around it aside. A real line keeps the
// integer part of what it holds; a value an int32 cannot hold is no value.
std::optional<int32_t> ParseLine(const std::string& line, bool real) {
  const size_t first = line.find_first_not_of(" \t\r");
  if (first == std::string::npos) return std::nullopt;
  const size_t last = line.find_last_not_of(" \t\r");
  const std::string text = line.substr(first, last - first + 1);
  char* end = nullptr;
  errno = 0;
  if (real) {
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !(value > -2147483648.0 && value < 2147483648.0)) return std::nullopt;
    return static_cast<int32_t>(value);
  }
  const long long value = std::strtoll(text.c_str(), &end, 10);
  if (end != text.c_str() + text.size() || errno != 0 || value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(value);
}

}  // namespace

void ReadPreferences() {
  gPreferencesFault.clear();
  std::ifstream file(PREFERENCES_FILE, std::ios::binary);
  if (!file) {
    WritePreferences();
    return;
  }
  // Each line is its own value: a line that holds no number takes its slot's default,
  // and the lines after it keep their places.
  std::string badLines;
  std::string line;
  for (int32_t n = 1; n <= PREFERENCE_FILE_LINES && std::getline(file, line); ++n) {
    const std::optional<int32_t> value = ParseLine(line, IsRealLine(n));
    const int32_t slot = FILE_SLOTS[n - 1];
    if (!value) badLines += (badLines.empty() ? "" : ", ") + std::to_string(n);
    SetPreferenceSlot(gPreferences, slot, value ? *value : DefaultOf(slot));
  }
  file.close();
  // Checked once every line is in, as a slot read on three lines takes the last.
  bool corrected = !badLines.empty();
  for (int32_t slot : FILE_SLOTS) {
    if (IsPreferenceInRange(slot, GetPreferenceSlot(gPreferences, slot))) continue;
    SetPreferenceSlot(gPreferences, slot, DefaultOf(slot));
    corrected = true;
  }
  // The file is mended, so a bad line is named only at the read that found it.
  if (corrected) WritePreferences();
  if (!badLines.empty()) {
    gPreferencesFault = std::string(PREFERENCES_FILE) + ": line" + (badLines.find(',') == std::string::npos ? " " : "s ") +
                        badLines + " held no number; the default was used.";
  }
  gAiLevel = static_cast<uint8_t>(gPreferences.aiLevel & 0xFF);
}

const std::string& GetPreferencesFault() { return gPreferencesFault; }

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
