#pragma once

#include <cstdint>

// The set-up passes of a new campaign that need only the world's records; the campaign
// start (shell/new_campaign.h) runs them in order after the new-game build.

// Plan entry `plan` of gHqPlans for the headquarters at location hq: its main base and
// state, the headquarters' base links and its target.
void SetupHqPlan(int16_t plan, int16_t hq, int16_t base, int16_t state, int16_t target);
// The fourteen theatre plans every campaign starts with.
void SetupStartingHqPlans();
// The options page's two base ids from the campaign's first home bases (side 0 gives
// homeBaseB, side 1 homeBaseA), each only when the campaign names one.
void RestoreScenarioBaseA();
void RestoreScenarioBaseB();

// Headquarters and units that arrive later leave the map, remembering their hex's base.
void PlaceLateArrivals();
// Ships without a valid arrival base take their side's first home base; ships due
// after the campaign's last turn never arrive.
void ReturnLateShipsHome();
// Oilers and tankers in task forces start full.
void SetTankerCapacities();
// Industry sites join the base of their hex, or become primary airfields.
void MergeIndustrySites();
// Each side's presence marks (gHexGridC) from the locations on the map at the start.
void MarkStartingPresence();
// Which nationalities' radio traffic starts exposed.
void SetupSigintTable();
// The computer's bases start building airfields, ports and forts toward their targets.
void BuildComputerBaseWorks();
// Harbour mines in a base's hex: one field of 50 per port level from port 5 up; the
// heavy form from port 1 up, 100 per field.
void LayPortMines(int16_t base);
void LayPortMinesHeavy(int16_t base);
// Route lengths along each theatre plan's chain of ports.
void BuildHqRouteDistances();
// Empties the campaign's aircraft pools of types 1-249.
void ClearCampaignPairTable();
