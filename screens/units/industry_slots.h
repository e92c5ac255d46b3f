#pragma once

#include "screens/industry_totals.h"
#include <cstdint>
#include <vector>

// The factory slots of a base as the industry panel and lists show them: a product's
// name, its research mark, the engine makers, and the slots in product order.

constexpr int32_t BASE_SLOT_COUNT = 20;

// The maker of engine item 237 + e (e 0-9); "" outside the table.
const char* EngineMakerName(int32_t e);
// The maker of the type's engine, or null when the type has no engine 237-246.
const char* AircraftEngineMaker(int16_t aircraftType);
// The name of a slot's product: a device (1-999) or an aircraft factory (1000 + type);
// "" for anything else.
const char* IndustryItemName(int32_t item);
// True for an aircraft factory item whose type is still in research and development.
bool IsItemInResearch(int32_t item);
// The aircraft types a side builds.
int16_t FirstAircraftTypeOfSide(int16_t side);
int16_t LastAircraftTypeOfSide(int16_t side);

// The base's slots with a product and factories, by product id (slot order within a
// product).
std::vector<int32_t> IndustrySlotsInItemOrder(int16_t base);
