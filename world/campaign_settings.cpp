/*
 * Turns the scenario's campaign image into the settings of the running campaign, and checks such
 * an image for values out of range. FindCampaignFileFault only reads: it walks two range tables
 * and the nationality rates and returns the first fault as text. ApplyCampaignSettings copies the
 * fields into gCampaignState, blanks some bytes of the image on the way, and then fills the AI
 * modules through ApplyModuleSettings. The order matters there, because a module's main base is
 * looked up in the home bases copied just before.
 */
#include "world/campaign_settings.h"

#include <algorithm>
#include <bit>
#include <span>
#include <cstring>

#include "world/ai_module.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/hq_plan.h"
#include "world/location.h"
#include "world/scenario_database.h"
#include "world/world_constants.h"

namespace {

using F = CampaignField;

constexpr int HOME_BASE_COUNT = 4;
constexpr F JAPANESE_MAIN_BASES[HOME_BASE_COUNT] = {F::tJapMainBase0, F::tJapMainBase1, F::tJapMainBase2,
                                                    F::tJapMainBase3};
constexpr F ALLIED_MAIN_BASES[HOME_BASE_COUNT] = {F::tAlliedMainBase0, F::tAlliedMainBase1, F::tAlliedMainBase2,
                                                  F::tAlliedMainBase3};
constexpr F ZONE_SWITCHES[7] = {F::cZone0, F::cZone1, F::cZone2, F::cZone3, F::cZone4, F::cZone5, F::cZone6};
constexpr F MODULE_SETTINGS[4] = {F::uk1, F::uk2, F::uk3, F::uk4};

// The value is read unsigned and cut to its low eight bits, so a stored 200 stays 200 and does not
// become negative.
uint8_t ReadByte(const CampaignData& data, F field, int entry = 0) {
  return static_cast<uint8_t>(data.GetUnsigned(field, entry));
}

// A garrison list's entry is the table's record: two 16-bit numbers, the unit (or
// group) and its base, little-endian in the file.
template <typename Garrison, std::size_t N>
void ReadGarrisons(const CampaignData& data, F field, int m, Garrison (&list)[N]) {
  // The raw copy below relies on an entry being exactly two 16-bit numbers; a padded or wider
  // record would shift the entries after the first.
  static_assert(sizeof(Garrison) == 4);
  const std::span<Garrison> out(list);
  const std::span<const uint8_t> bytes = data.ModuleEntryBytes(field, m, 0, out.size());
  // The raw copy needs a host with the file's byte order and a source span of exactly the list's
  // size. If either fails, the loop below decodes the entries number by number with the same
  // result.
  if (std::endian::native == std::endian::little && bytes.size() == out.size_bytes()) {
    std::memcpy(out.data(), bytes.data(), bytes.size());
    return;
  }
  for (std::size_t i = 0; i < out.size(); ++i) {
    const int entry = static_cast<int>(i);
    out[i] = {static_cast<int16_t>(data.GetModuleSigned(field, m, entry, 0)),
              static_cast<int16_t>(data.GetModuleSigned(field, m, entry, 1))};
  }
}

void ApplyModuleSettings(const CampaignData& data, int m) {
  AiModule& module = gAiModules[m];
  // Modules are stored side by side: the first AI_MODULES_PER_SIDE belong to side 0, the rest to
  // side 1.
  const int side = m < AI_MODULES_PER_SIDE ? 0 : 1;

  module.primaryHq = static_cast<int16_t>(data.GetModuleSigned(F::tPrimaryHQ, m));
  module.advanceBase = static_cast<int16_t>(data.GetModuleSigned(F::AdvanceBaseText, m));
  module.airHq = static_cast<int16_t>(data.GetModuleSigned(F::AirHQText, m));
  module.carrierPriority = static_cast<uint8_t>(data.GetModuleUnsigned(F::cCarrierPriority, m));
  // The file holds the index of one of the side's four home bases; any other value
  // names no base.
  const int32_t choice = data.GetModuleSigned(F::cMainBase, m);
  // The range test comes before the lookup, so a choice of 4 or -1 gives base 0 instead of reading
  // outside homeBase. The home bases must already be in gCampaignState.
  module.mainBase = choice >= 0 && choice < HOME_BASE_COUNT ? gCampaignState.homeBase[choice][side] : int16_t{0};

  ReadGarrisons(data, F::UnitGarrisonList, m, module.unitGarrisons);
  ReadGarrisons(data, F::GroupGarrisonList, m, module.groupGarrisons);
  data.GetModuleSignedRun(F::AssaultList, m, 0, 0, module.assaultUnits);
  // Entry 0 of the base objective list stays empty.
  module.baseObjectives[0] = 0;
  // Both the file position and the list start at 1, so file entry n lands at index n.
  data.GetModuleSignedRun(F::BaseList, m, 1, 0, std::span(module.baseObjectives).subspan(1));
  data.GetModuleSignedRun(F::AirList, m, 0, 0, module.airfieldPriorities);
  data.GetModuleSignedRun(F::GroupsList, m, 0, 0, module.airGroups);
  data.GetModuleSignedRun(F::EngineerList, m, 0, 0, module.engineerUnits);
  data.GetModuleSignedRun(F::SupportList, m, 0, 0, module.supportUnits);
  // This is one switch for the whole campaign, not a per-module field; each module gets a copy of
  // the same byte.
  module.moduleSwitch = ReadByte(data, F::aiModuleSwitch);
  for (int k = 0; k < 4; ++k) module.settings[k] = static_cast<int16_t>(data.GetModuleSigned(MODULE_SETTINGS[k], m));
  // Side-1 modules count their zones after the seven of side 0.
  uint8_t zone = static_cast<uint8_t>(data.GetModuleUnsigned(F::cZone, m));
  // Zone 3 of a side-1 module becomes 10, and zones 1-7 become 8-14. Zone 0 is left alone, so it
  // stays 0 on both sides.
  if (side == 1 && zone > 0) zone = static_cast<uint8_t>(zone + 7);
  module.zone = zone;
}

}  // namespace

void ApplyCampaignSettings() {
  CampaignData& data = gCampaignData;
  CampaignState& state = gCampaignState;

  // The spent tallies have no source in the image, so they are reset here rather than copied.
  std::memset(state.aircraftPoolSpent, 0, sizeof(state.aircraftPoolSpent));
  std::memset(state.poolSpent, 0, sizeof(state.poolSpent));

  // Title as stored; the author starts with a 0 byte, so the game never shows it.
  std::span<uint8_t> bytes = data.Bytes();
  // The title takes bytes 0-30 of the image and the author bytes 31-60.
  std::memcpy(state.title, &bytes[0], sizeof(state.title));
  // Must come before the copy below, which carries this 0 into author[0].
  bytes[31] = 0;
  std::memcpy(state.author, &bytes[31], sizeof(state.author));
  // The scenario password is a secret of the editors: the game keeps no copy of it,
  // in memory or in its saved games.
  std::fill_n(&bytes[62], sizeof(state.scenarioPassword), uint8_t{0});
  std::memset(state.scenarioPassword, 0, sizeof(state.scenarioPassword));
  state.campaignFlag = ReadByte(data, F::campaignFlag);

  // Day and month are bytes that widen with their sign.
  state.day = static_cast<int16_t>(data.GetSigned(F::tStartDay));
  // Like the two writes above, this changes the image itself, so gCampaignData no longer matches
  // the file afterwards.
  bytes[73] = 0;
  state.month = static_cast<int16_t>(data.GetSigned(F::tStartMonth));
  state.year = static_cast<int16_t>(data.GetSigned(F::tStartYear));
  state.lastTurn = static_cast<int16_t>(data.GetSigned(F::tNumberTurns));
  state.mapTopLeft[0] = static_cast<int16_t>(data.GetSigned(F::tTopX));
  state.mapTopLeft[1] = static_cast<int16_t>(data.GetSigned(F::tTopY));
  state.mapBottomRight[0] = static_cast<int16_t>(data.GetSigned(F::tBottomX));
  state.mapBottomRight[1] = static_cast<int16_t>(data.GetSigned(F::tBottomY));
  // The second index is the side: 0 takes the Japanese bases, 1 the Allied ones.
  // ApplyModuleSettings and the later set-up passes depend on that order.
  for (int n = 0; n < HOME_BASE_COUNT; ++n) {
    state.homeBase[n][0] = static_cast<int16_t>(data.GetSigned(JAPANESE_MAIN_BASES[n]));
    state.homeBase[n][1] = static_cast<int16_t>(data.GetSigned(ALLIED_MAIN_BASES[n]));
  }

  // Pilot tables by nationality code; the file's twentieth entry has no nationality.
  for (int n = 0; n < NATIONALITY_COUNT; ++n) {
    // Read unsigned into 32 bits, so a pool of 40000 pilots stays positive. The replacement rate
    // below is signed and 16 bits wide instead.
    state.pilotPool[n] = static_cast<int32_t>(data.GetUnsigned(F::P, n));
    state.pilotStartExperience[n] = static_cast<int32_t>(data.GetUnsigned(F::E, n));
    state.pilotReplacementRate[n] = static_cast<int16_t>(data.GetSigned(F::R, n));
  }

  state.weatherSetting = ReadByte(data, F::cWeather);
  state.sovietEntryFlag = ReadByte(data, F::ActivateSoviets);
  state.kamikazeEnabled = ReadByte(data, F::cKamikaze);
  state.industryOn[0] = ReadByte(data, F::cIJProduction);
  state.industryOn[1] = ReadByte(data, F::cUSProduction);
  state.scoreDamagedShips = ReadByte(data, F::cDamageShips);
  state.useScenarioAi = ReadByte(data, F::cUseAI);
  for (int z = 0; z < 7; ++z) state.aiZones[z] = ReadByte(data, ZONE_SWITCHES[z]);
  state.aiModuleSwitch = ReadByte(data, F::aiModuleSwitch);
  state.politicalPoints[0] = data.GetSigned(F::PPJ);
  state.politicalPoints[1] = data.GetSigned(F::PPA);
  state.politicalPointsPerDay[0] = static_cast<int16_t>(data.GetSigned(F::PTJ));
  state.politicalPointsPerDay[1] = static_cast<int16_t>(data.GetSigned(F::PTA));

  // Runs after the home bases are filled, since each module resolves its main base through them.
  for (int m = 0; m < AI_MODULE_COUNT; ++m) ApplyModuleSettings(data, m);

  // SetupStartingHqPlans writes its own table over the plan states and then applies this switch
  // again, so a change here needs the same change there.
  if (state.sovietEntryFlag == 1) gHqPlans[SOVIET_PARTNER_PLAN].state = PLAN_PREPARING;
}

namespace {

// Highest accepted values, each inclusive and so one less than the matching size. They are 64 bits
// wide, so signed and unsigned fields can be compared without wrapping.
constexpr int64_t LAST_LOCATION = MAX_LOCATIONS - 1;
constexpr int64_t LAST_AIR_GROUP = MAX_AIR_GROUPS - 1;
constexpr int64_t LAST_HEX = MAP_SIZE - 1;
constexpr int64_t LAST_EXPERIENCE = 99;

// Both ends are inclusive: with 1 and 31, day 31 passes and day 32 is a fault.
struct FieldRange {
  F field;
  int64_t low, high;
};

// The one-value fields as the game reads them (years, turns and bases signed).
constexpr FieldRange SCALAR_RANGES[] = {
    {F::tStartDay, 1, 31},          {F::tStartMonth, 1, 12},        {F::tStartYear, 0, 99},
    {F::tNumberTurns, 1, INT16_MAX}, {F::tTopX, 0, LAST_HEX},        {F::tBottomX, 0, LAST_HEX},
    {F::tTopY, 0, LAST_HEX},         {F::tBottomY, 0, LAST_HEX},     {F::tJapMainBase0, 0, LAST_LOCATION},
    {F::tJapMainBase1, 0, LAST_LOCATION}, {F::tJapMainBase2, 0, LAST_LOCATION},
    {F::tJapMainBase3, 0, LAST_LOCATION}, {F::tAlliedMainBase0, 0, LAST_LOCATION},
    {F::tAlliedMainBase1, 0, LAST_LOCATION}, {F::tAlliedMainBase2, 0, LAST_LOCATION},
    {F::tAlliedMainBase3, 0, LAST_LOCATION}, {F::cWeather, 0, 5},
    {F::ActivateSoviets, 0, 1},      {F::cKamikaze, 0, 1},           {F::cIJProduction, 0, 1},
    {F::cUSProduction, 0, 1},        {F::cDamageShips, 0, 1},        {F::cUseAI, 0, 1},
    {F::cZone0, 0, 1},               {F::cZone1, 0, 1},              {F::cZone2, 0, 1},
    {F::cZone3, 0, 1},               {F::cZone4, 0, 1},              {F::cZone5, 0, 1},
    {F::cZone6, 0, 1},
};

// Per-module fields; a value of a garrison pair is checked with the range of its own.
struct ModuleRange {
  F field;
  // Position of the number inside one entry: 0 for single values, 0 or 1 for the two halves of a
  // garrison pair.
  int value;
  // Names the half of a pair in the message; nullptr leaves that part out.
  const char* valueName;
  int64_t low, high;
};

// The order of the rows decides which fault of a module is reported first. cMainBase has no row
// because ApplyModuleSettings turns an index outside 0-3 into base 0.
constexpr ModuleRange MODULE_RANGES[] = {
    {F::tPrimaryHQ, 0, nullptr, 0, LAST_LOCATION},
    {F::AdvanceBaseText, 0, nullptr, 0, LAST_LOCATION},
    {F::AirHQText, 0, nullptr, 0, LAST_LOCATION},
    {F::cCarrierPriority, 0, nullptr, 0, 2},
    {F::cZone, 0, nullptr, 0, 7},
    {F::UnitGarrisonList, 0, "unit", 0, LAST_LOCATION},
    {F::UnitGarrisonList, 1, "base", 0, LAST_LOCATION},
    {F::GroupGarrisonList, 0, "group", 0, LAST_AIR_GROUP},
    {F::GroupGarrisonList, 1, "base", 0, LAST_LOCATION},
    {F::BaseList, 0, nullptr, 0, LAST_LOCATION},
    {F::AirList, 0, nullptr, 0, LAST_LOCATION},
    {F::GroupsList, 0, nullptr, 0, LAST_AIR_GROUP},
    {F::AssaultList, 0, nullptr, 0, LAST_LOCATION},
    {F::EngineerList, 0, nullptr, 0, LAST_LOCATION},
    {F::SupportList, 0, nullptr, 0, LAST_LOCATION},
};

// Signed where the game widens the number with its sign.
int64_t ReadAsGameDoes(const CampaignData& data, F field, int entry, int value = 0) {
  const CampaignFieldInfo& info = FieldOf(field);
  // One-byte fields go through Get, so a bad month is reported as 255, not as -1.
  if (info.width == 1) return data.Get(field, entry, value);
  return data.GetSigned(field, entry, value);
}

std::string OutsideText(std::string_view where, int64_t value, int64_t low, int64_t high) {
  return "field " + std::string(where) + ": " + std::to_string(value) + " is outside " + std::to_string(low) + "-" +
         std::to_string(high);
}

// The editors' name of module m.
std::string ModuleName(int m) {
  // Numbers start at 1 within each side: module 0 is "IJ Module 1", and module AI_MODULES_PER_SIDE
  // is "Allied Module 1".
  return m < AI_MODULES_PER_SIDE ? "IJ Module " + std::to_string(m + 1)
                                 : "Allied Module " + std::to_string(m - AI_MODULES_PER_SIDE + 1);
}

}  // namespace

// Stops at the first fault: single fields first, then the nationalities, then the modules in
// order. The image is not changed.
std::string FindCampaignFileFault(const CampaignData& data) {
  for (const FieldRange& range : SCALAR_RANGES) {
    const int64_t value = ReadAsGameDoes(data, range.field, 0);
    if (value < range.low || value > range.high) {
      return OutsideText(FieldOf(range.field).name, value, range.low, range.high);
    }
  }
  // Pool sizes take any 16-bit number; the nationalities' experience and replacement
  // rates must make sense. The twentieth entry is not read.
  for (int n = 0; n < NATIONALITY_COUNT; ++n) {
    const int64_t experience = data.GetUnsigned(F::E, n);
    // The number is read unsigned, so only the upper end can be exceeded.
    if (experience > LAST_EXPERIENCE) {
      return OutsideText("E" + std::to_string(n), experience, 0, LAST_EXPERIENCE);
    }
    const int64_t rate = data.GetSigned(F::R, n);
    // Only the low end is tested; the high end in the message is the limit of the int16_t that
    // stores the rate.
    if (rate < 0) return OutsideText("R" + std::to_string(n), rate, 0, INT16_MAX);
  }
  for (int m = 0; m < AI_MODULE_COUNT; ++m) {
    for (const ModuleRange& range : MODULE_RANGES) {
      const CampaignFieldInfo& info = FieldOf(range.field);
      for (int e = 0; e < info.perModule; ++e) {
        // ModuleEntry turns the module and its own entry number into the entry number that the
        // field readers expect.
        const int64_t value = ReadAsGameDoes(data, range.field, CampaignData::ModuleEntry(range.field, m, e), range.value);
        // Values in range leave here, so no text is built for them.
        if (value >= range.low && value <= range.high) [[likely]] continue;
        // Entry 0 of the base objective list is never read.
        if (range.field == F::BaseList && e == 0) continue;
        // Adds the place after the field name, for example " (IJ Module 1, entry 2, base)". The
        // entry number appears only for lists, and the last part only for garrison pairs.
        std::string where = std::string(info.name) + " (" + ModuleName(m);
        if (info.perModule > 1) where += ", entry " + std::to_string(e);
        if (range.valueName != nullptr) where += std::string(", ") + range.valueName;
        return OutsideText(where + ")", value, range.low, range.high);
      }
    }
  }
  return {};
}
