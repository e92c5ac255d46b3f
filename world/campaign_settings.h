#pragma once

// First converter of a new game: copies the campaign image of the scenario
// (gCampaignData) into gCampaignState and the eight AI modules. Every later converter
// depends on the start date it sets.
void ApplyCampaignSettings();
