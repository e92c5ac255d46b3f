#pragma once
#include <string>

#include "dbfiles/campaign_file.h"

// First converter of a new game: copies the campaign image of the scenario
// (gCampaignData) into gCampaignState and the eight AI modules. Every later converter
// depends on the start date it sets.
void ApplyCampaignSettings();

// The first field of a campaign image that holds a value no game can be built from, as
// "field tStartMonth: 255 is outside 1-12"; empty when every checked field is in range.
// Checked before a new game is built, as a loaded save's records are.
std::string FindCampaignFileFault(const CampaignData& data);
