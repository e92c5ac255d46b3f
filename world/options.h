/*
 * Lays out the player options as a flat block of 32-bit slots, addressable by field name or by
 * position. The asserts below the struct pin its size and field offsets, so a change that moves a
 * field stops the build. One such block is kept per side in gOptions, and recordTag tells a side's
 * copy from the live options. A number in a field name is its slot index.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

// The slot of Preferences.combatDelays that holds the bombardment delay.
constexpr int32_t BOMBARDMENT_DELAY_SLOT = 6;

// The player options: 151 int32 slots.
struct Preferences {
  // It comes first, so the tag can be read at byte 0 of a block before the rest is interpreted.
  int32_t recordTag;                         // 2 live; the side in a gOptions copy
  int32_t spareValue;
  int32_t messageDelay;                      // 1/100 s
  int32_t messageLevel;
  // Sixteen slots, 4 to 19, which puts hintDelay at slot 20, byte 80.
  int32_t mapDisplayFlags[16];
  int32_t hintDelay;                         // ms
  int32_t spareValue21;
  // Element i is slot 22 + i, so the unused [4] is slot 26 and [5] is slot 27. The gap must stay,
  // or the later fields shift.
  int32_t mapDisplaySwitches[6];             // slots 22-25 and 27; [4] unused
  int32_t spareValues28[5];
  int32_t replayOverlay;
  int32_t musicVolume;
  int32_t mainVolume;
  int32_t askConfirmations;
  int32_t mapTextLayer;
  int32_t hintsOn;
  int32_t spare39;
  int32_t japaneseSubDoctrine;
  int32_t fogOfWar;
  int32_t spare42;
  int32_t emailOptionsMarker;
  int32_t advancedWeather;
  int32_t turnCycle;                         // 4: continuous
  int32_t aiLevel;                           // 0 Easy .. 3 Very Hard
  int32_t combatReport;
  int32_t japaneseArrivalVariation;
  int32_t alliedArrivalVariation;
  int32_t realismLevel50;
  int32_t realismLevel51;
  int32_t autoSubmarineOps;
  int32_t airGroupMoveRadius;
  int32_t taskForceMoveRadius;
  int32_t spare55;
  int32_t restartSetting;
  int32_t hexsideDetails;
  int32_t mapScrollDelay;
  int32_t choice59;
  int32_t choice60;
  int32_t japaneseArtStyle;
  int32_t alliedArtStyle;
  int32_t backgroundVolume;
  int32_t toggle64;
  int32_t combatAnimation;
  int32_t unitSoundVolume;
  int32_t toggle67;
  int32_t toggle68;
  // The array starts at slot 69 (byte 276), so the bombardment delay, element 6, is slot 75 at
  // byte 300.
  int32_t combatDelays[7];                   // 1/100 s; BOMBARDMENT_DELAY_SLOT
  int32_t homeBaseA;
  int32_t homeBaseB;
  int32_t mapStyle;
  int32_t hideCombatSummaries;
  int32_t showClouds;
  int32_t autoFirstTurn;
  int32_t openingDayRule;
  int32_t facilitiesOption;
  int32_t acceptReplacements;
  int32_t autoUpgrade;
  int32_t autoFirstTurnSecond;
  int32_t alliedSubDoctrine;
  int32_t playerDefinedUpgrades;
  // Fills slots 89 to 150. A new option can take the front of this array if the array shrinks by
  // the same number of slots, which keeps the total at 151.
  int32_t unusedSlots[62];
};
// 151 slots of 4 bytes make 604.
static_assert(sizeof(Preferences) == 604);
// Trivially copyable allows a block to be copied byte for byte; standard layout is what makes
// offsetof well defined in the checks that follow.
static_assert(std::is_trivially_copyable_v<Preferences> && std::is_standard_layout_v<Preferences>);
// An offset divided by 4 gives the slot: fogOfWar at byte 164 is slot 41. A field of another
// width, or one inserted in the middle, fails the first check after it.
static_assert(offsetof(Preferences, recordTag) == 0);
static_assert(offsetof(Preferences, spareValue) == 4);
static_assert(offsetof(Preferences, messageDelay) == 8);
static_assert(offsetof(Preferences, messageLevel) == 12);
static_assert(offsetof(Preferences, mapDisplayFlags) == 16);
static_assert(offsetof(Preferences, hintDelay) == 80);
static_assert(offsetof(Preferences, spareValue21) == 84);
static_assert(offsetof(Preferences, mapDisplaySwitches) == 88);
static_assert(offsetof(Preferences, spareValues28) == 112);
static_assert(offsetof(Preferences, replayOverlay) == 132);
static_assert(offsetof(Preferences, musicVolume) == 136);
static_assert(offsetof(Preferences, mainVolume) == 140);
static_assert(offsetof(Preferences, askConfirmations) == 144);
static_assert(offsetof(Preferences, mapTextLayer) == 148);
static_assert(offsetof(Preferences, hintsOn) == 152);
static_assert(offsetof(Preferences, spare39) == 156);
static_assert(offsetof(Preferences, japaneseSubDoctrine) == 160);
static_assert(offsetof(Preferences, fogOfWar) == 164);
static_assert(offsetof(Preferences, spare42) == 168);
static_assert(offsetof(Preferences, emailOptionsMarker) == 172);
static_assert(offsetof(Preferences, advancedWeather) == 176);
static_assert(offsetof(Preferences, turnCycle) == 180);
static_assert(offsetof(Preferences, aiLevel) == 184);
static_assert(offsetof(Preferences, combatReport) == 188);
static_assert(offsetof(Preferences, japaneseArrivalVariation) == 192);
static_assert(offsetof(Preferences, alliedArrivalVariation) == 196);
static_assert(offsetof(Preferences, realismLevel50) == 200);
static_assert(offsetof(Preferences, realismLevel51) == 204);
static_assert(offsetof(Preferences, autoSubmarineOps) == 208);
static_assert(offsetof(Preferences, airGroupMoveRadius) == 212);
static_assert(offsetof(Preferences, taskForceMoveRadius) == 216);
static_assert(offsetof(Preferences, spare55) == 220);
static_assert(offsetof(Preferences, restartSetting) == 224);
static_assert(offsetof(Preferences, hexsideDetails) == 228);
static_assert(offsetof(Preferences, mapScrollDelay) == 232);
static_assert(offsetof(Preferences, choice59) == 236);
static_assert(offsetof(Preferences, choice60) == 240);
static_assert(offsetof(Preferences, japaneseArtStyle) == 244);
static_assert(offsetof(Preferences, alliedArtStyle) == 248);
static_assert(offsetof(Preferences, backgroundVolume) == 252);
static_assert(offsetof(Preferences, toggle64) == 256);
static_assert(offsetof(Preferences, combatAnimation) == 260);
static_assert(offsetof(Preferences, unitSoundVolume) == 264);
static_assert(offsetof(Preferences, toggle67) == 268);
static_assert(offsetof(Preferences, toggle68) == 272);
static_assert(offsetof(Preferences, combatDelays) == 276);
static_assert(offsetof(Preferences, homeBaseA) == 304);
static_assert(offsetof(Preferences, homeBaseB) == 308);
static_assert(offsetof(Preferences, mapStyle) == 312);
static_assert(offsetof(Preferences, hideCombatSummaries) == 316);
static_assert(offsetof(Preferences, showClouds) == 320);
static_assert(offsetof(Preferences, autoFirstTurn) == 324);
static_assert(offsetof(Preferences, openingDayRule) == 328);
static_assert(offsetof(Preferences, facilitiesOption) == 332);
static_assert(offsetof(Preferences, acceptReplacements) == 336);
static_assert(offsetof(Preferences, autoUpgrade) == 340);
static_assert(offsetof(Preferences, autoFirstTurnSecond) == 344);
static_assert(offsetof(Preferences, alliedSubDoctrine) == 348);
static_assert(offsetof(Preferences, playerDefinedUpgrades) == 352);
// 356 + 62 x 4 = 604, so the tail ends exactly at the end of the block.
static_assert(offsetof(Preferences, unusedSlots) == 356);

// The options saved with each game: one Preferences copy per side, each tagged with
// its side in recordTag.
extern Preferences gOptions[2];
// Two blocks of 604 bytes with no padding between them, so side 1 starts at byte 604.
static_assert(sizeof(gOptions) == 1208);
