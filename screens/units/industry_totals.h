#pragma once

#include <array>
#include <cstdint>
#include <vector>

// The industry that the industry panel and the industry lists share: which bases are
// industry bases, a slot product's name, the slots of a base in product order, and
// the side's industry totals with the engine balance.

constexpr int32_t ENGINE_MAKER_COUNT = 10;
constexpr int32_t BASE_SLOT_COUNT = 20;

// The maker of engine item 237 + e (e 0-9); "" outside the table.
const char* EngineMakerName(int32_t e);
// The maker of the type's engine, or null when the type has no engine 237-246.
const char* AircraftEngineMaker(int16_t aircraftType);
// A base of the side on the map whose slot 0 holds a product with factories.
bool IsIndustryBase(int16_t base, int16_t side);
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

struct IndustryTotals {
  int32_t manpower = 0;
  int32_t heavyIndustry = 0;
  int32_t resources = 0;
  int32_t oil = 0;
  int32_t navalShipyards = 0;
  int32_t merchantShipyards = 0;
  int32_t repairShipyards = 0;
  int32_t armament = 0;
  int32_t vehicles = 0;
  int32_t engines = 0;
  std::array<int32_t, ENGINE_MAKER_COUNT> engineWorking{};
  std::array<int32_t, ENGINE_MAKER_COUNT> engineDisabled{};
  // Aircraft factories of the types of one side at every base on the map: those in
  // production, those in research, and the engines the production needs.
  int32_t aircraftProduction = 0;
  int32_t aircraftResearch = 0;
  std::array<int32_t, ENGINE_MAKER_COUNT> engineNeed{};
  // The base shown holds a repair shipyard among the industry summed.
  bool shownBaseRepairs = false;
};

// Working factories by kind over the industry bases of viewSide, and the aircraft
// factories of aircraftSide's types wherever they stand.
IndustryTotals TallyIndustryTotals(int16_t viewSide, int16_t aircraftSide, int16_t shownBase);
