#pragma once

#include <cstdint>

// The industry panel (26): the factories of one base of the player's side, all of
// them or one kind, with halting, expansion, repair switches and conversions, and the
// side's industry totals. It shows the hex industry base of the orders map
// (gHexIndustryBase); its view and selected row are gIndustryView and
// gIndustrySelectedRow (screens/list_panel_state.h).

constexpr int32_t INDUSTRY_PANEL = 26;

// A conversion the last drawing offered: choice n changes `slot` to `item`.
struct IndustryChoice {
  int16_t slot;
  int16_t item;
};
constexpr int32_t INDUSTRY_CHOICE_CAPACITY = 10000;
extern IndustryChoice gIndustryChoices[INDUSTRY_CHOICE_CAPACITY];

void DrawIndustryScreen(int32_t panel, int32_t redraw);
void HandleIndustryScreen(int32_t code);
// Whether the slot's production may be halted: never at an Allied base nor for the
// manpower, resource and oil centres.
bool CanHaltProduction(int16_t base, int32_t slot);
