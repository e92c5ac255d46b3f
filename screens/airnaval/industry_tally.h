#pragma once

#include <cstdint>

// The industry of one base summed by industry kind, for the orders map's side panel.

constexpr int32_t INDUSTRY_KIND_COUNT = 11;
// Entry i: the kind (1-11) of the i-th kind present, 0 after the last; and its count.
extern int32_t gSelectedIndustryKinds[INDUSTRY_KIND_COUNT];
extern int32_t gSelectedIndustryCounts[INDUSTRY_KIND_COUNT];

// Rewrites both tables from the device slots of the industry panel's base.
void TallySelectedDevices();
