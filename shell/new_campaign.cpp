#include "shell/new_campaign.h"

// The set-up passes are not part of the game yet: a new game starts as built.
void InitNewCampaign() {}
void ClearCampaignPairTable() {}
