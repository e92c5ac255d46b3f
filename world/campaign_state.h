/*
 * Lays out the running campaign as one fixed record of 27784 bytes that can be copied as raw
 * bytes. ApplyCampaignSettings fills the scenario's part of it, and the set-up passes then read it
 * through gCampaignState. Each field has a set place, held by reserved gaps and checked at compile
 * time by the assertions below. A new field therefore has to take its room from a reserved gap, so
 * that the fields behind it do not move.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

// Per-turn counters of the scoring screens, zeroed every turn.
struct TurnCounters {
  // Six 16-bit numbers fill 12 bytes, so the 32-bit counts follow without padding.
  int16_t shortCounts[6];
  int32_t counts[12];
  int32_t extraCounts[2];
};
// 12 + 48 + 8 bytes; a different size would move the fields after turnCounters in CampaignState.
static_assert(sizeof(TurnCounters) == 68);
// Trivial copying allows the record to be zeroed or copied as bytes, and standard layout is what
// makes offsetof dependable.
static_assert(std::is_trivially_copyable_v<TurnCounters> && std::is_standard_layout_v<TurnCounters>);
static_assert(offsetof(TurnCounters, shortCounts) == 0);
static_assert(offsetof(TurnCounters, counts) == 12);
static_assert(offsetof(TurnCounters, extraCounts) == 60);

// The running campaign: clock, settings, pools, scores and counters (save block 1).
struct CampaignState {
  // The number in a reserved name is its byte offset, so a gap that is split or shortened needs a
  // new name to match.
  uint8_t reserved0[30];
  int16_t turn;                              // game day, 1 on the first day
  // Taken from the scenario's number of turns; ReturnLateShipsHome cancels ordinary ship arrivals
  // after it.
  int16_t lastTurn;
  int16_t ordersStep;
  uint8_t reserved36[2];
  int16_t minute;
  int16_t hour;                              // 0 morning, 12 afternoon pulse
  // Day, month and year start as the scenario's start date, which ApplyCampaignSettings copies in.
  int16_t day;
  int16_t month;
  int16_t year;                              // two digits, 41-45
  uint8_t reserved48[60];
  int16_t pulseMark;                         // 0 before the morning, 100 before the afternoon pulse
  uint8_t reserved110[2];
  int32_t score[2];
  uint8_t reserved120[64];
  // Indexed by aircraft type, then side. ClearCampaignPairTable empties types 1-249 and leaves row
  // 0 alone.
  int32_t aircraftPool[250][2];
  int32_t devicePool[1000][2];
  int32_t atomicBombs;
  int32_t navalShipyard[2];
  int32_t merchantShipyard[2];
  int32_t aircraftLosses[250];
  // Has the same shape as aircraftPool; ApplyCampaignSettings zeroes it together with poolSpent.
  int32_t aircraftPoolSpent[250][2];
  int32_t poolSpent[1000][2];
  int32_t turnTallies[250];                  // aircraft lost this turn, by type
  int32_t deviceBuildTally[1000];
  uint8_t reserved26204[380];
  uint16_t gameSeed;                         // each turn's dice are seeded with seed + turn
  // Brings the counters to offset 26588, a multiple of four, so the compiler adds no padding of
  // its own.
  uint8_t reserved26586[2];
  TurnCounters turnCounters;
  uint8_t emailSaveMode;
  uint8_t reserved26657[19];
  int16_t startRoll;
  uint8_t reserved26678[42];
  int16_t scenario;                          // slot number of the scenario files
  uint8_t reserved26722[86];
  int16_t daysPerTurn;
  uint8_t reserved26810[2];
  int32_t armyLossPoints[2];
  int32_t turnArmyLossPoints[2];
  // A 0 or 1 from the campaign image, as are the industry, kamikaze and scenario AI switches
  // further down.
  uint8_t scoreDamagedShips;
  uint8_t emailGame;
  uint8_t emailPhase;
  uint8_t emailPassword1[9];
  uint8_t emailPassword2[9];
  uint8_t japaneseSubDoctrine;
  uint8_t fogOfWar;
  uint8_t advancedWeather;
  uint8_t reserved26852[2];
  int16_t alliedArrivalVariation;
  int16_t japaneseArrivalVariation;
  int16_t realismLevel51;
  int16_t realismLevel50;
  uint8_t reserved26862[1];
  uint8_t autoSubmarineOps;
  uint8_t turnCycle;
  uint8_t reserved26865[1];
  int16_t combatReplay;
  char scenarioTitle[66];
  uint8_t officialCampaign;
  // Accepted in the range 0-5 by FindCampaignFileFault.
  uint8_t weatherSetting;
  uint8_t reserved26936[24];
  // MarkStartingPresence counts the top left cell as inside the window and the bottom right column
  // and row as outside.
  int16_t mapTopLeft[2];                     // map window cells (x, y)
  int16_t mapBottomRight[2];
  // Index 0 comes from the image's Japanese production switch, index 1 from the American one.
  uint8_t industryOn[2];
  // A value of 0 names no base. Entry 0 of a side is the fallback port for ships without a valid
  // arrival base, and the AI modules choose among the four by index.
  int16_t homeBase[4][2];                    // [n][side]
  // Copied as 31 raw bytes, so it ends in a 0 only if the image's title does.
  char title[31];
  char author[30];                           // empty in the game
  uint8_t scenarioPassword[10];              // always blank in the game
  uint8_t campaignFlag;                      // campaign file byte 72
  uint8_t reserved27058[4];
  // ApplyCampaignSettings also copies this byte into each AI module, so a later change here does
  // not reach them by itself.
  uint8_t aiModuleSwitch;                    // campaign file byte 94672
  uint8_t kamikazeEnabled;
  uint8_t kamikazeConversions;
  uint8_t reserved27065[3];
  // 32 bits wide because the image holds unsigned 16-bit pool sizes, which can exceed 32767.
  int32_t pilotPool[19];                     // by nationality
  // The check of the image accepts 0-99 for each nationality.
  int32_t pilotStartExperience[19];
  // At 1 it sets the starting states of the two Soviet plans, as far as those plans have a
  // headquarters.
  uint8_t sovietEntryFlag;                   // also reached as gSovietEntryFlag
  uint8_t useScenarioAi;
  uint8_t aiZones[7];
  uint8_t reserved27229[1];
  // 16 bits wide and signed, unlike the two pilot tables above; the image check rejects negative
  // rates.
  int16_t pilotReplacementRate[19];
  // Index 0 is the Japanese side and index 1 the Allied, as in the daily points below.
  int32_t politicalPoints[2];
  int16_t politicalPointsPerDay[2];
  int32_t strategicLosses[2];
  uint8_t autoFirstTurn;
  uint8_t openingDayRule;
  // BuildComputerBaseWorks reads the field of the same name in gPreferences, not this one.
  uint8_t facilitiesOption;
  uint8_t reinforcementsAccelerated;
  uint8_t openingVariant;
  uint8_t reserved27293[24];
  uint8_t basesOnAlert;
  uint8_t playerDefinedUpgrades;
  uint8_t ignoreVictory;
  uint8_t emailPreferences[3];
  uint8_t reserved27323[61];
  uint8_t alliedSubDoctrine;
  // Fourteen entries match the zone numbers ApplyModuleSettings gives: 1-7 for side 0 and 8-14 for
  // side 1. Side 1's own zone 3 is zone 10, at index 9.
  uint8_t zoneComputerControl[14];           // zone z-1 handed to the computer
  uint8_t reserved27399[1];
  int32_t sorties[2];
  int32_t groundLosses[2];
  int32_t flakLosses[2];
  int32_t operationalLosses[2];
  int32_t pilotsRescued[2];                  // game tallies of downed pilots by side
  int32_t pilotsCaptured[2];
  int32_t pilotsKilled[2];
  uint8_t reserved27456[328];
};
// Fails when a field is added without shortening a gap: a new int16_t at 26722 would cut that gap
// from 86 bytes to 84.
static_assert(sizeof(CampaignState) == 27784);
static_assert(std::is_trivially_copyable_v<CampaignState> && std::is_standard_layout_v<CampaignState>);
// The offsets pin each named field, since two changes that cancel out would leave the total size
// intact.
static_assert(offsetof(CampaignState, turn) == 30);
static_assert(offsetof(CampaignState, lastTurn) == 32);
static_assert(offsetof(CampaignState, ordersStep) == 34);
static_assert(offsetof(CampaignState, minute) == 38);
static_assert(offsetof(CampaignState, hour) == 40);
static_assert(offsetof(CampaignState, day) == 42);
static_assert(offsetof(CampaignState, month) == 44);
static_assert(offsetof(CampaignState, year) == 46);
static_assert(offsetof(CampaignState, pulseMark) == 108);
static_assert(offsetof(CampaignState, score) == 112);
static_assert(offsetof(CampaignState, aircraftPool) == 184);
// 184 plus 250 types * 2 sides * 4 bytes is 2184; changing a table's length moves what follows it.
static_assert(offsetof(CampaignState, devicePool) == 2184);
static_assert(offsetof(CampaignState, atomicBombs) == 10184);
static_assert(offsetof(CampaignState, navalShipyard) == 10188);
static_assert(offsetof(CampaignState, merchantShipyard) == 10196);
static_assert(offsetof(CampaignState, aircraftLosses) == 10204);
static_assert(offsetof(CampaignState, aircraftPoolSpent) == 11204);
static_assert(offsetof(CampaignState, poolSpent) == 13204);
static_assert(offsetof(CampaignState, turnTallies) == 21204);
static_assert(offsetof(CampaignState, deviceBuildTally) == 22204);
static_assert(offsetof(CampaignState, gameSeed) == 26584);
static_assert(offsetof(CampaignState, turnCounters) == 26588);
// 26588 plus the 68 bytes of TurnCounters, so that struct cannot grow by itself.
static_assert(offsetof(CampaignState, emailSaveMode) == 26656);
static_assert(offsetof(CampaignState, startRoll) == 26676);
static_assert(offsetof(CampaignState, scenario) == 26720);
static_assert(offsetof(CampaignState, daysPerTurn) == 26808);
static_assert(offsetof(CampaignState, armyLossPoints) == 26812);
static_assert(offsetof(CampaignState, turnArmyLossPoints) == 26820);
static_assert(offsetof(CampaignState, scoreDamagedShips) == 26828);
static_assert(offsetof(CampaignState, emailGame) == 26829);
static_assert(offsetof(CampaignState, emailPhase) == 26830);
static_assert(offsetof(CampaignState, emailPassword1) == 26831);
static_assert(offsetof(CampaignState, emailPassword2) == 26840);
static_assert(offsetof(CampaignState, japaneseSubDoctrine) == 26849);
static_assert(offsetof(CampaignState, fogOfWar) == 26850);
static_assert(offsetof(CampaignState, advancedWeather) == 26851);
static_assert(offsetof(CampaignState, alliedArrivalVariation) == 26854);
static_assert(offsetof(CampaignState, japaneseArrivalVariation) == 26856);
static_assert(offsetof(CampaignState, realismLevel51) == 26858);
static_assert(offsetof(CampaignState, realismLevel50) == 26860);
static_assert(offsetof(CampaignState, autoSubmarineOps) == 26863);
static_assert(offsetof(CampaignState, turnCycle) == 26864);
static_assert(offsetof(CampaignState, combatReplay) == 26866);
static_assert(offsetof(CampaignState, scenarioTitle) == 26868);
static_assert(offsetof(CampaignState, officialCampaign) == 26934);
static_assert(offsetof(CampaignState, weatherSetting) == 26935);
static_assert(offsetof(CampaignState, mapTopLeft) == 26960);
static_assert(offsetof(CampaignState, mapBottomRight) == 26964);
static_assert(offsetof(CampaignState, industryOn) == 26968);
static_assert(offsetof(CampaignState, homeBase) == 26970);
// 26970 plus four bases * 2 sides * 2 bytes. The byte arrays after it may start at odd offsets.
static_assert(offsetof(CampaignState, title) == 26986);
static_assert(offsetof(CampaignState, author) == 27017);
static_assert(offsetof(CampaignState, scenarioPassword) == 27047);
static_assert(offsetof(CampaignState, campaignFlag) == 27057);
static_assert(offsetof(CampaignState, aiModuleSwitch) == 27062);
static_assert(offsetof(CampaignState, kamikazeEnabled) == 27063);
static_assert(offsetof(CampaignState, kamikazeConversions) == 27064);
// Three reserved bytes before it bring the 32-bit table to a multiple of four.
static_assert(offsetof(CampaignState, pilotPool) == 27068);
static_assert(offsetof(CampaignState, pilotStartExperience) == 27144);
static_assert(offsetof(CampaignState, sovietEntryFlag) == 27220);
static_assert(offsetof(CampaignState, useScenarioAi) == 27221);
static_assert(offsetof(CampaignState, aiZones) == 27222);
static_assert(offsetof(CampaignState, pilotReplacementRate) == 27230);
static_assert(offsetof(CampaignState, politicalPoints) == 27268);
static_assert(offsetof(CampaignState, politicalPointsPerDay) == 27276);
static_assert(offsetof(CampaignState, strategicLosses) == 27280);
static_assert(offsetof(CampaignState, autoFirstTurn) == 27288);
static_assert(offsetof(CampaignState, openingDayRule) == 27289);
static_assert(offsetof(CampaignState, facilitiesOption) == 27290);
static_assert(offsetof(CampaignState, reinforcementsAccelerated) == 27291);
static_assert(offsetof(CampaignState, openingVariant) == 27292);
static_assert(offsetof(CampaignState, basesOnAlert) == 27317);
static_assert(offsetof(CampaignState, playerDefinedUpgrades) == 27318);
static_assert(offsetof(CampaignState, ignoreVictory) == 27319);
static_assert(offsetof(CampaignState, emailPreferences) == 27320);
static_assert(offsetof(CampaignState, alliedSubDoctrine) == 27384);
static_assert(offsetof(CampaignState, zoneComputerControl) == 27385);
// The 14 zone bytes end at 27399, and one reserved byte makes up the difference.
static_assert(offsetof(CampaignState, sorties) == 27400);
static_assert(offsetof(CampaignState, groundLosses) == 27408);
static_assert(offsetof(CampaignState, flakLosses) == 27416);
static_assert(offsetof(CampaignState, operationalLosses) == 27424);
static_assert(offsetof(CampaignState, pilotsRescued) == 27432);
static_assert(offsetof(CampaignState, pilotsCaptured) == 27440);
// These 8 bytes and the final gap of 328 end the record at 27784.
static_assert(offsetof(CampaignState, pilotsKilled) == 27448);

// One shared instance, read and written directly by the set-up passes, so the order of those
// passes decides what each one sees.
extern CampaignState gCampaignState;
// The Soviet-entry switch is a byte of the campaign state; this is its global name.
extern uint8_t& gSovietEntryFlag;
