#pragma once

// The start of a campaign after the new-game build: command rows, headquarters links,
// bases, task forces, supply and the first victory scores.
void InitNewCampaign();
// Clears the campaign state's table of 249 value pairs.
void ClearCampaignPairTable();
