/*
 * Checks how ApplyCampaignSettings turns the stored campaign image into live game state. The tests
 * write fields into the global gCampaignData through its setters, call the function, then read
 * gCampaignState, gAiModules and gHqPlans. The function takes no arguments, so input and result
 * both travel through these globals, and whatever a test needs must be in place before the call.
 * Expected values are chosen so that a wrong index, width or sign shows up as a different number.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "world/ai_module.h"
#include "world/campaign_settings.h"
#include "world/campaign_state.h"
#include "world/hq_plan.h"
#include "world/scenario_database.h"

namespace {

using F = CampaignField;

class CampaignSettingsTest : public ::testing::Test {
 protected:
  // Many checks expect 0 in a row that was never written, so leftovers from an earlier test would
  // break them. The memset calls clear AiModule and HqPlan as raw bytes, which holds only while
  // both stay trivially copyable.
  void SetUp() override {
    gCampaignData.Clear();
    gCampaignState = CampaignState{};
    std::memset(gAiModules, 0, sizeof(gAiModules));
    std::memset(gHqPlans, 0, sizeof(gHqPlans));
  }
  // Both members are references, so a write through them reaches the same globals that
  // ApplyCampaignSettings reads and fills.
  CampaignData& data = gCampaignData;
  CampaignState& state = gCampaignState;
};

TEST_F(CampaignSettingsTest, CopiesStartDateLastTurnAndMapWindow) {
  data.Set(F::tStartDay, 7);
  data.Set(F::tStartMonth, 12);
  data.Set(F::tStartYear, 41);
  data.Set(F::tNumberTurns, 1350);
  data.Set(F::tTopX, 12);
  data.Set(F::tTopY, 30);
  data.Set(F::tBottomX, 149);
  data.Set(F::tBottomY, 120);
  ApplyCampaignSettings();
  EXPECT_EQ(state.day, 7);
  EXPECT_EQ(state.month, 12);
  EXPECT_EQ(state.year, 41);
  EXPECT_EQ(state.lastTurn, 1350);
  EXPECT_EQ(state.mapTopLeft[0], 12);
  EXPECT_EQ(state.mapTopLeft[1], 30);
  EXPECT_EQ(state.mapBottomRight[0], 149);
  EXPECT_EQ(state.mapBottomRight[1], 120);
}

TEST_F(CampaignSettingsTest, SignedFieldsWidenWithTheirSign) {
  // Negative values must survive the copy into the state. Read as an unsigned 16-bit number, -250
  // would come out as 65286, while 30000 still fits a signed 16-bit field.
  data.Set(F::tStartDay, -3);
  data.Set(F::PPJ, -250);
  data.Set(F::PPA, 30000);
  data.Set(F::PTJ, -4);
  data.SetEntry(F::R, 5, -2);
  ApplyCampaignSettings();
  EXPECT_EQ(state.day, -3);
  EXPECT_EQ(state.politicalPoints[0], -250);
  EXPECT_EQ(state.politicalPoints[1], 30000);
  EXPECT_EQ(state.politicalPointsPerDay[0], -4);
  EXPECT_EQ(state.pilotReplacementRate[5], -2);
}

TEST_F(CampaignSettingsTest, HomeBasesAndEachModulesMainBase) {
  const int japanese[4] = {342, 356, 384, 473};
  const int allied[4] = {852, 766, 775, 887};
  const F japaneseFields[4] = {F::tJapMainBase0, F::tJapMainBase1, F::tJapMainBase2, F::tJapMainBase3};
  const F alliedFields[4] = {F::tAlliedMainBase0, F::tAlliedMainBase1, F::tAlliedMainBase2, F::tAlliedMainBase3};
  for (int n = 0; n < 4; ++n) {
    data.Set(japaneseFields[n], japanese[n]);
    data.Set(alliedFields[n], allied[n]);
  }
  // Module 5 choosing home base 2 takes the Allied base stored at byte 102.
  data.SetModule(F::cMainBase, 5, 0, 2);
  // The module number picks the side and the choice picks the row. Module 1 with choice 3 gets the
  // fourth Japanese base, 473, and module 4 with choice 0 gets the first Allied one, 852.
  data.SetModule(F::cMainBase, 1, 0, 3);
  data.SetModule(F::cMainBase, 4, 0, 0);
  // A choice that names no home base gives no main base.
  data.SetModule(F::cMainBase, 2, 0, 4);
  data.SetModule(F::cMainBase, 6, 0, -1);
  ApplyCampaignSettings();
  for (int n = 0; n < 4; ++n) {
    EXPECT_EQ(state.homeBase[n][0], japanese[n]);
    EXPECT_EQ(state.homeBase[n][1], allied[n]);
  }
  ASSERT_EQ(CampaignData::Offset(F::tAlliedMainBase2), 102u);
  EXPECT_EQ(gAiModules[5].mainBase, 775);
  EXPECT_EQ(gAiModules[1].mainBase, 473);
  EXPECT_EQ(gAiModules[4].mainBase, 852);
  // Module 0 was never given a choice, but the cleared value 0 is itself valid and names the first
  // Japanese home base, 342.
  EXPECT_EQ(gAiModules[0].mainBase, 342);
  EXPECT_EQ(gAiModules[2].mainBase, 0);
  EXPECT_EQ(gAiModules[6].mainBase, 0);
}

TEST_F(CampaignSettingsTest, AlliedModulesCountZonesAfterTheJapaneseOnes) {
  // A nonzero zone of modules 4, 6 or 7 is moved up by 7, so 3 becomes 10 and 7 becomes 14. Zero
  // is kept as 0 rather than turned into 7, and module 1 keeps its 3 unchanged.
  data.SetModule(F::cZone, 1, 0, 3);
  data.SetModule(F::cZone, 6, 0, 0);
  data.SetModule(F::cZone, 7, 0, 3);
  data.SetModule(F::cZone, 4, 0, 7);
  ApplyCampaignSettings();
  EXPECT_EQ(gAiModules[1].zone, 3);
  EXPECT_EQ(gAiModules[6].zone, 0);
  EXPECT_EQ(gAiModules[7].zone, 10);
  EXPECT_EQ(gAiModules[4].zone, 14);
}

TEST_F(CampaignSettingsTest, ModuleListsAndSettings) {
  data.SetModule(F::tPrimaryHQ, 3, 0, 27);
  data.SetModule(F::AdvanceBaseText, 3, 0, 601);
  data.SetModule(F::AirHQText, 3, 0, 28);
  data.SetModule(F::cCarrierPriority, 3, 0, 2);
  // A garrison entry is a pair: part 0 holds the unit or group and part 1 its base. Writing entry
  // 999 here and entry 0 of the group list tests both ends of the index range.
  data.SetModule(F::UnitGarrisonList, 3, 999, 0, 3999);
  data.SetModule(F::UnitGarrisonList, 3, 999, 1, 899);
  data.SetModule(F::GroupGarrisonList, 3, 0, 0, 2199);
  data.SetModule(F::GroupGarrisonList, 3, 0, 1, 217);
  data.SetModule(F::BaseList, 3, 0, 555);  // entry 0 of the objective list stays empty
  data.SetModule(F::BaseList, 3, 1, 646);
  data.SetModule(F::BaseList, 3, 899, 647);
  data.SetModule(F::AirList, 3, 499, 300);
  data.SetModule(F::GroupsList, 3, 0, 12);
  data.SetModule(F::AssaultList, 3, 999, 901);
  data.SetModule(F::EngineerList, 3, 0, 902);
  data.SetModule(F::SupportList, 3, 499, 903);
  // These four separate fields end up side by side in the module's settings array, in this order,
  // with -1 keeping its sign.
  data.SetModule(F::uk1, 3, 0, 1);
  data.SetModule(F::uk2, 3, 0, 40);
  data.SetModule(F::uk3, 3, 0, 3);
  data.SetModule(F::uk4, 3, 0, -1);
  data.Set(F::aiModuleSwitch, 1);
  ApplyCampaignSettings();

  const AiModule& module = gAiModules[3];
  EXPECT_EQ(module.primaryHq, 27);
  EXPECT_EQ(module.advanceBase, 601);
  EXPECT_EQ(module.airHq, 28);
  EXPECT_EQ(module.carrierPriority, 2);
  EXPECT_EQ(module.unitGarrisons[999].unit, 3999);
  EXPECT_EQ(module.unitGarrisons[999].base, 899);
  EXPECT_EQ(module.groupGarrisons[0].group, 2199);
  EXPECT_EQ(module.groupGarrisons[0].base, 217);
  // The 555 written to entry 0 is dropped, but the later entries are not shifted down: 646 stays
  // at index 1.
  EXPECT_EQ(module.baseObjectives[0], 0);
  EXPECT_EQ(module.baseObjectives[1], 646);
  EXPECT_EQ(module.baseObjectives[899], 647);
  EXPECT_EQ(module.airfieldPriorities[499], 300);
  EXPECT_EQ(module.airGroups[0], 12);
  EXPECT_EQ(module.assaultUnits[999], 901);
  EXPECT_EQ(module.engineerUnits[0], 902);
  EXPECT_EQ(module.supportUnits[499], 903);
  EXPECT_EQ(module.settings[0], 1);
  EXPECT_EQ(module.settings[1], 40);
  EXPECT_EQ(module.settings[2], 3);
  EXPECT_EQ(module.settings[3], -1);
  // Nothing of module 3 spilled into its neighbours.
  EXPECT_EQ(gAiModules[2].primaryHq, 0);
  EXPECT_EQ(gAiModules[4].unitGarrisons[0].unit, 0);
  EXPECT_EQ(gAiModules[4].baseObjectives[1], 0);
  // The module switch is one byte of the file, copied into the state and every module.
  EXPECT_EQ(state.aiModuleSwitch, 1);
  for (const AiModule& m : gAiModules) EXPECT_EQ(m.moduleSwitch, 1);
}

TEST_F(CampaignSettingsTest, PilotTablesWidenByNationalityAndSkipTheTwentiethEntry) {
  // Each table gets a different base number, so a value in the wrong table or row can be
  // recognised: entry 18 must read 1018, 58 and 28.
  for (int n = 0; n < 20; ++n) {
    data.SetEntry(F::P, n, 1000 + n);
    data.SetEntry(F::E, n, 40 + n);
    data.SetEntry(F::R, n, 10 + n);
  }
  // As a signed 16-bit number 60000 would come out as -5536.
  data.SetEntry(F::P, 4, 60000);  // stored unsigned
  ApplyCampaignSettings();
  EXPECT_EQ(state.pilotPool[0], 1000);
  EXPECT_EQ(state.pilotPool[4], 60000);
  EXPECT_EQ(state.pilotPool[18], 1018);
  EXPECT_EQ(state.pilotStartExperience[18], 58);
  EXPECT_EQ(state.pilotReplacementRate[18], 28);
  // The twentieth entry of each table has no nationality and lands nowhere.
  EXPECT_EQ(state.pilotStartExperience[0], 40);
  EXPECT_EQ(state.sovietEntryFlag, 0);
  EXPECT_EQ(state.politicalPoints[0], 0);
}

TEST_F(CampaignSettingsTest, SwitchesAndSovietEntryWakeTheirPlan) {
  data.Set(F::cWeather, 2);
  data.Set(F::ActivateSoviets, 1);
  data.Set(F::cKamikaze, 1);
  data.Set(F::cIJProduction, 1);
  data.Set(F::cUSProduction, 0);
  data.Set(F::cDamageShips, 1);
  data.Set(F::cUseAI, 1);
  data.Set(F::cZone0, 1);
  data.Set(F::cZone6, 1);
  data.Set(F::campaignFlag, 9);
  // The plan must be dormant before the call, because the call itself is what raises it to
  // preparing.
  gHqPlans[7].state = PLAN_DORMANT;
  ApplyCampaignSettings();
  EXPECT_EQ(state.weatherSetting, 2);
  EXPECT_EQ(gSovietEntryFlag, 1);
  EXPECT_EQ(state.kamikazeEnabled, 1);
  EXPECT_EQ(state.industryOn[0], 1);
  EXPECT_EQ(state.industryOn[1], 0);
  EXPECT_EQ(state.scoreDamagedShips, 1);
  EXPECT_EQ(state.useScenarioAi, 1);
  EXPECT_EQ(state.aiZones[0], 1);
  EXPECT_EQ(state.aiZones[6], 1);
  EXPECT_EQ(state.campaignFlag, 9);
  EXPECT_EQ(gHqPlans[7].state, PLAN_PREPARING);

  // Without the Soviets the plan stays as it was.
  data.Set(F::ActivateSoviets, 0);
  // The first call left the plan preparing, so it is put back to dormant. The switch being off
  // must leave the plan's state unwritten.
  gHqPlans[7].state = PLAN_DORMANT;
  ApplyCampaignSettings();
  EXPECT_EQ(gHqPlans[7].state, PLAN_DORMANT);
}

TEST_F(CampaignSettingsTest, KeepsTheTitleButNoAuthorOrPassword) {
  // The raw copy bypasses SetText to fill all 31 bytes of the title.
  const std::string title(31, 'T');  // fills the field: no terminator
  std::memcpy(&data.Bytes()[0], title.data(), title.size());
  data.SetText(F::tAuthor, "A. Author");
  data.SetText(F::tPassword, "hunter22");
  data.Set(F::campaignFlag, 1);
  ApplyCampaignSettings();
  // The length is passed explicitly because a full title has no terminator, and reading it as a C
  // string would run on into the next field.
  EXPECT_EQ(std::string(state.title, sizeof(state.title)), title);
  EXPECT_EQ(state.author[0], '\0');
  for (uint8_t b : state.scenarioPassword) EXPECT_EQ(b, 0);
  // No trace of the password stays in the image either; the flag byte after it does.
  for (int i = 62; i < 72; ++i) EXPECT_EQ(data.Bytes()[i], 0) << i;
  // The wipe must cover bytes 62 to 71 and stop there. One byte more would erase the campaign flag
  // at byte 72, which the state still needs.
  EXPECT_EQ(data.Bytes()[72], 1);
  EXPECT_EQ(state.campaignFlag, 1);
}

TEST_F(CampaignSettingsTest, ClearsThePoolTalliesOnly) {
  // The tallies need nonzero values first, since the fixture leaves them at 0 and a call that
  // cleared nothing would pass unnoticed. The pool uses the same indices as its tally, so clearing
  // the wrong table is caught.
  state.aircraftPoolSpent[10][1] = 5;
  state.poolSpent[999][0] = 7;
  state.aircraftPool[10][1] = 8;
  ApplyCampaignSettings();
  EXPECT_EQ(state.aircraftPoolSpent[10][1], 0);
  EXPECT_EQ(state.poolSpent[999][0], 0);
  EXPECT_EQ(state.aircraftPool[10][1], 8);
}

}  // namespace
