#include "world/campaign_settings.h"

#include <algorithm>
#include <bit>
#include <span>
#include <cstring>

#include "world/ai_module.h"
#include "world/campaign_state.h"
#include "world/hq_plan.h"
#include "world/scenario_database.h"
#include "world/world_constants.h"

namespace {

using F = CampaignField;

constexpr int HOME_BASE_COUNT = 4;
// Theatre HQ whose plan wakes when the scenario activates the Soviets.
constexpr int SOVIET_HQ_PLAN = 7;

constexpr F JAPANESE_MAIN_BASES[HOME_BASE_COUNT] = {F::tJapMainBase0, F::tJapMainBase1, F::tJapMainBase2,
                                                    F::tJapMainBase3};
constexpr F ALLIED_MAIN_BASES[HOME_BASE_COUNT] = {F::tAlliedMainBase0, F::tAlliedMainBase1, F::tAlliedMainBase2,
                                                  F::tAlliedMainBase3};
constexpr F ZONE_SWITCHES[7] = {F::cZone0, F::cZone1, F::cZone2, F::cZone3, F::cZone4, F::cZone5, F::cZone6};
constexpr F MODULE_SETTINGS[4] = {F::uk1, F::uk2, F::uk3, F::uk4};

uint8_t ReadByte(const CampaignData& data, F field, int entry = 0) {
  return static_cast<uint8_t>(data.GetUnsigned(field, entry));
}

// A garrison list's entry is the table's record: two 16-bit numbers, the unit (or
// group) and its base, little-endian in the file.
template <typename Garrison, std::size_t N>
void ReadGarrisons(const CampaignData& data, F field, int m, Garrison (&list)[N]) {
  static_assert(sizeof(Garrison) == 4);
  const std::span<Garrison> out(list);
  const std::span<const uint8_t> bytes = data.ModuleEntryBytes(field, m, 0, out.size());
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
  const int side = m < AI_MODULES_PER_SIDE ? 0 : 1;

  module.primaryHq = static_cast<int16_t>(data.GetModuleSigned(F::tPrimaryHQ, m));
  module.advanceBase = static_cast<int16_t>(data.GetModuleSigned(F::AdvanceBaseText, m));
  module.airHq = static_cast<int16_t>(data.GetModuleSigned(F::AirHQText, m));
  module.carrierPriority = static_cast<uint8_t>(data.GetModuleUnsigned(F::cCarrierPriority, m));
  // The file holds the index of one of the side's four home bases; any other value
  // names no base.
  const int32_t choice = data.GetModuleSigned(F::cMainBase, m);
  module.mainBase = choice >= 0 && choice < HOME_BASE_COUNT ? gCampaignState.homeBase[choice][side] : int16_t{0};

  ReadGarrisons(data, F::UnitGarrisonList, m, module.unitGarrisons);
  ReadGarrisons(data, F::GroupGarrisonList, m, module.groupGarrisons);
  data.GetModuleSignedRun(F::AssaultList, m, 0, 0, module.assaultUnits);
  // Entry 0 of the base objective list stays empty.
  module.baseObjectives[0] = 0;
  data.GetModuleSignedRun(F::BaseList, m, 1, 0, std::span(module.baseObjectives).subspan(1));
  data.GetModuleSignedRun(F::AirList, m, 0, 0, module.airfieldPriorities);
  data.GetModuleSignedRun(F::GroupsList, m, 0, 0, module.airGroups);
  data.GetModuleSignedRun(F::EngineerList, m, 0, 0, module.engineerUnits);
  data.GetModuleSignedRun(F::SupportList, m, 0, 0, module.supportUnits);
  module.moduleSwitch = ReadByte(data, F::aiModuleSwitch);
  for (int k = 0; k < 4; ++k) module.settings[k] = static_cast<int16_t>(data.GetModuleSigned(MODULE_SETTINGS[k], m));
  // Side-1 modules count their zones after the seven of side 0.
  uint8_t zone = static_cast<uint8_t>(data.GetModuleUnsigned(F::cZone, m));
  if (side == 1 && zone > 0) zone = static_cast<uint8_t>(zone + 7);
  module.zone = zone;
}

}  // namespace

void ApplyCampaignSettings() {
  CampaignData& data = gCampaignData;
  CampaignState& state = gCampaignState;

  std::memset(state.aircraftPoolSpent, 0, sizeof(state.aircraftPoolSpent));
  std::memset(state.poolSpent, 0, sizeof(state.poolSpent));

  // Title as stored; the author starts with a 0 byte, so the game never shows it.
  std::span<uint8_t> bytes = data.Bytes();
  std::memcpy(state.title, &bytes[0], sizeof(state.title));
  bytes[31] = 0;
  std::memcpy(state.author, &bytes[31], sizeof(state.author));
  // The scenario password is a secret of the editors: the game keeps no copy of it,
  // in memory or in its saved games.
  std::fill_n(&bytes[62], sizeof(state.scenarioPassword), uint8_t{0});
  std::memset(state.scenarioPassword, 0, sizeof(state.scenarioPassword));
  state.campaignFlag = ReadByte(data, F::campaignFlag);

  // Day and month are bytes that widen with their sign.
  state.day = static_cast<int16_t>(data.GetSigned(F::tStartDay));
  bytes[73] = 0;
  state.month = static_cast<int16_t>(data.GetSigned(F::tStartMonth));
  state.year = static_cast<int16_t>(data.GetSigned(F::tStartYear));
  state.lastTurn = static_cast<int16_t>(data.GetSigned(F::tNumberTurns));
  state.mapTopLeft[0] = static_cast<int16_t>(data.GetSigned(F::tTopX));
  state.mapTopLeft[1] = static_cast<int16_t>(data.GetSigned(F::tTopY));
  state.mapBottomRight[0] = static_cast<int16_t>(data.GetSigned(F::tBottomX));
  state.mapBottomRight[1] = static_cast<int16_t>(data.GetSigned(F::tBottomY));
  for (int n = 0; n < HOME_BASE_COUNT; ++n) {
    state.homeBase[n][0] = static_cast<int16_t>(data.GetSigned(JAPANESE_MAIN_BASES[n]));
    state.homeBase[n][1] = static_cast<int16_t>(data.GetSigned(ALLIED_MAIN_BASES[n]));
  }

  // Pilot tables by nationality code; the file's twentieth entry has no nationality.
  for (int n = 0; n < NATIONALITY_COUNT; ++n) {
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

  for (int m = 0; m < AI_MODULE_COUNT; ++m) ApplyModuleSettings(data, m);

  if (state.sovietEntryFlag == 1) gHqPlans[SOVIET_HQ_PLAN].state = PLAN_PREPARING;
}
