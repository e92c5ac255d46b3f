#pragma once

#include "world/campaign_start.h"

// The start of a campaign after the new-game build: the clock, the theatre plans, the
// set-up passes over the records, the difficulty bonus, and the first turn.
void InitNewCampaign();
