#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// The scenario's AI modules: data-driven operation plans of the theatre headquarters.

// The longest module list (the assault units) is read to entry 100.
constexpr int ASSAULT_ENTRIES = 100;

// One section of a module list. The elements are followed by at least one 0, so a step
// that reads to its first entry below 1 stops at the section's end.
struct ModuleListSection {
  std::array<int16_t, ASSAULT_ENTRIES + 2> entries{};
  int16_t count = 0;  // elements stored, the list's ending entry among them

  std::span<const int16_t> Entries() const { return {entries.data(), static_cast<size_t>(count) + 1}; }
};
using ModuleListSections = std::array<ModuleListSection, 3>;

// Splits a module list, read from entry 1 to `lastEntry`, into its primary, secondary
// and tertiary sections: the value 1 closes the first section, 1 or `secondMarker` the
// second; markers are not stored. A value below 1 ends the list and is stored as the
// last element of its section.
ModuleListSections SplitModuleList(std::span<const int16_t> list, int lastEntry, int16_t secondMarker);

// Carries out module `module` (0-7 of gAiModules) for one day; the primary objective
// chosen, 0 for none or an index out of range.
int16_t RunAiModuleOperations(int16_t module);
