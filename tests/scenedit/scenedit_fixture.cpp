/*
 * Builds the known scenario that the editor tests load, and reads campaign bytes by offset. The
 * constructor fills the writer's images first and writes the slot folder last, so every value set
 * here is in the files. Tests may change the images afterwards, but have to write a slot again
 * before loading it. The two read functions look at the live gCampaignBuffer, not at the images or
 * the files.
 */
#include "tests/scenedit/scenedit_fixture.h"

using F = CampaignField;
using L = LocationColumn;

ScenEditTest::ScenEditTest() {
  ScenarioImages& images = writer.Images();
  // The kind decides the type text behind the name in the lists: 71 shows as "Div", 109 as "Base
  // Force", 115 as "Fort" and 0 as nothing.
  const auto location = [&](int number, const std::string& name, int kind) {
    images.locations.SetText(L::tLocationName, number, name);
    images.locations.Set(L::l_Suffix, number, kind);
  };
  location(7, "", 45);
  location(12, "Rabaul", 109);
  location(20, "ABCDEFGHIJKLMNOPQRST", 0);
  location(300, "Truk", 115);
  location(301, "Lae", 0);
  location(905, "1st Marine", 71);
  location(906, "2nd Marine", 71);
  location(3999, "Last Place", 0);
  images.airGroups.SetText(AirGroupColumn::tGroupName, 5, "Tainan Ku");
  images.airGroups.SetText(AirGroupColumn::tGroupName, 250, "VF-2");

  CampaignData& campaign = images.campaign;
  campaign.SetText(F::tComment, "Coral Sea");
  campaign.Bytes()[20] = 'X';  // behind the terminator: kept as the file holds it
  campaign.SetText(F::tAuthor, "Tester");
  campaign.Set(F::tStartDay, 7);
  campaign.Set(F::tStartMonth, 5);
  campaign.Set(F::tStartYear, 42);
  campaign.Set(F::tNumberTurns, 30);
  campaign.Set(F::tTopX, 10);
  campaign.Set(F::tBottomX, 100);
  campaign.Set(F::tTopY, 20);
  campaign.Set(F::tBottomY, 120);
  campaign.Set(F::tJapMainBase0, 300);
  campaign.Set(F::tJapMainBase1, 301);
  campaign.Set(F::tAlliedMainBase0, 12);
  campaign.Set(F::tAlliedMainBase1, 20);
  campaign.Set(F::PPJ, -5);
  campaign.Set(F::PTA, 3);
  campaign.Set(F::cWeather, 4);
  campaign.Set(F::cUseAI, 1);
  campaign.SetModule(F::tPrimaryHQ, 5, 0, 12);
  campaign.SetModule(F::cCarrierPriority, 5, 0, 2);
  campaign.SetModule(F::cMainBase, 5, 0, 1);
  campaign.SetModule(F::cZone, 5, 0, 3);
  campaign.SetModule(F::uk2, 5, 0, 7);
  // The three pools start at 100, 50 and 10, so a value read from the wrong pool stands out.
  for (int n = 0; n < POOL_NATIONALITIES; ++n) {
    campaign.SetEntry(F::P, n, 100 + n);
    campaign.SetEntry(F::E, n, 50 + n);
    campaign.SetEntry(F::R, n, 10 + n);
  }
  campaign.Bytes()[75] = 0xab;
  campaign.Bytes()[94673] = 0xcd;
  for (uint32_t at = 126794; at < CAMPAIGN_FILE_SIZE; ++at) campaign.Bytes()[at] = 0xee;
  campaign.SetMarker(0x5a);
  WriteSlotFolder();
}

void ScenEditTest::OpenModule(int module, const std::string& subPageButton) {
  // An open module page is closed first, which leads back to the scenario page.
  if (PanelOf("ModulePanel").Visible()) Click("Button8");
  Click("bModule" + std::to_string(module));
  if (!subPageButton.empty()) Click(subPageButton);
}

uint16_t CampaignU16(uint32_t offset) {
  const auto bytes = gCampaignBuffer.Bytes();
  // The low byte comes first: 0x06 followed by 0xff gives 65286.
  return static_cast<uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

uint8_t CampaignByte(uint32_t offset) { return gCampaignBuffer.Bytes()[offset]; }
