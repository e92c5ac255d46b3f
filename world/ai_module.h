/*
 * Lays out the state of the computer opponent's theatres as fixed-size plain records in one global
 * table, gAiModules. Each module holds its headquarters, bases, units and air groups as 16-bit ids
 * in fixed arrays rather than pointers. Static assertions pin the sizes and the offsets of the
 * named fields, so a change that shifts the layout fails to compile.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

// Twice AI_MODULES_PER_SIDE, so index / 4 gives the side: module 6 belongs to side 1.
constexpr int AI_MODULE_COUNT = 8;
// Modules 0-3 belong to side 0, 4-7 to side 1.
constexpr int AI_MODULES_PER_SIDE = 4;

struct UnitGarrison {
  int16_t unit;
  int16_t base;
};
static_assert(sizeof(UnitGarrison) == 4);
static_assert(std::is_trivially_copyable_v<UnitGarrison> && std::is_standard_layout_v<UnitGarrison>);
static_assert(offsetof(UnitGarrison, unit) == 0);
static_assert(offsetof(UnitGarrison, base) == 2);

struct GroupGarrison {
  int16_t group;
  int16_t base;
};
static_assert(sizeof(GroupGarrison) == 4);
static_assert(std::is_trivially_copyable_v<GroupGarrison> && std::is_standard_layout_v<GroupGarrison>);
static_assert(offsetof(GroupGarrison, group) == 0);
static_assert(offsetof(GroupGarrison, base) == 2);

// One computer-opponent theatre module: modules 0-3 side 0, 4-7 side 1.
struct AiModule {
  uint8_t zone;                              // theatre zone; side-1 modules add 7
  // Puts primaryHq on an even offset explicitly, where the compiler would otherwise insert unnamed
  // padding.
  uint8_t reserved1[1];
  int16_t primaryHq;
  int16_t advanceBase;
  int16_t airHq;
  uint8_t carrierPriority;                   // 0 none, 1 limited, 2 maximum
  uint8_t reserved9[1];
  int16_t mainBase;
  // 1000 pairs of 4 bytes take 4000 bytes, which is why baseObjectives begins at 12 + 4000 = 4012.
  UnitGarrison unitGarrisons[1000];
  int16_t baseObjectives[900];               // entry 0 stays 0
  int16_t airfieldPriorities[500];
  int16_t airGroups[500];
  int16_t assaultUnits[1000];
  int16_t engineerUnits[500];
  int16_t supportUnits[500];
  uint8_t moduleSwitch;
  uint8_t reserved11813[1];
  GroupGarrison groupGarrisons[1000];
  int16_t settings[4];                       // [1] march threshold, [2] plan state
  // Fills the record from 15822 to its full 15984 bytes; a new field at the end has to take its
  // bytes from here.
  uint8_t reserved15822[162];
};
// Resizing an array moves all that follows it, so the later offsets and this size would have to
// change together.
static_assert(sizeof(AiModule) == 15984);
static_assert(std::is_trivially_copyable_v<AiModule> && std::is_standard_layout_v<AiModule>);
static_assert(offsetof(AiModule, zone) == 0);
static_assert(offsetof(AiModule, primaryHq) == 2);
static_assert(offsetof(AiModule, advanceBase) == 4);
static_assert(offsetof(AiModule, airHq) == 6);
static_assert(offsetof(AiModule, carrierPriority) == 8);
static_assert(offsetof(AiModule, mainBase) == 10);
static_assert(offsetof(AiModule, unitGarrisons) == 12);
static_assert(offsetof(AiModule, baseObjectives) == 4012);
static_assert(offsetof(AiModule, airfieldPriorities) == 5812);
static_assert(offsetof(AiModule, airGroups) == 6812);
static_assert(offsetof(AiModule, assaultUnits) == 7812);
static_assert(offsetof(AiModule, engineerUnits) == 9812);
static_assert(offsetof(AiModule, supportUnits) == 10812);
static_assert(offsetof(AiModule, moduleSwitch) == 11812);
static_assert(offsetof(AiModule, groupGarrisons) == 11814);
static_assert(offsetof(AiModule, settings) == 15814);

extern AiModule gAiModules[AI_MODULE_COUNT];
