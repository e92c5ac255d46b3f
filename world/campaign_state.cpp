/*
 * Holds the single campaign record; gSovietEntryFlag refers to a byte inside it.
 */
#include "world/campaign_state.h"

CampaignState gCampaignState;
uint8_t& gSovietEntryFlag = gCampaignState.sovietEntryFlag;
