#pragma once

#include <cstdint>

#include "world/air_group.h"

// The side's industry totals that the industry panel, the industry lists, the pools and
// the ship schedule show: working factories by kind, engine sums and aircraft assembly.

constexpr int32_t ENGINE_MAKER_COUNT = 10;

struct IndustryTotals {
  int32_t manpower;
  int32_t heavyIndustry;
  int32_t resources;
  int32_t oil;
  int32_t navalShipyard;
  int32_t merchantShipyard;
  int32_t shipyardRepair;
  int32_t armament;
  int32_t vehicles;           // vehicle assembly and armoured vehicle factories
  int32_t aircraftEngines;    // working engine factories (Japanese only)
  int32_t engineWorking[ENGINE_MAKER_COUNT];
  int32_t engineDisabled[ENGINE_MAKER_COUNT];
  int32_t engineNeed[ENGINE_MAKER_COUNT];  // engines the working assembly lines use
  int32_t aircraftProduction; // working assembly lines of types in service
  int32_t aircraftResearch;   // ... of types still in research and development
  int32_t typeAssembly[MAX_AIRCRAFT_TYPES];  // working assembly lines by aircraft type
  bool shownBaseRepairs;      // the shown base holds a repair shipyard
};

// A base of the side whose first slot holds factories; the industry panel lists the
// base it was opened on by this test alone.
bool HoldsIndustry(int16_t base, int16_t side);
// ... and that lies on the map: the bases the totals and lists sum.
bool IsIndustryBase(int16_t base, int16_t side);
// An aircraft type whose assembly the side's totals and lists count (the Allied count
// starts one type after the first Allied type).
bool IsSideAircraftType(int32_t type, int16_t side);
// An aircraft type whose service date has not come yet.
bool IsAircraftTypeInResearch(int32_t aircraftType);
// Factory sums over the industry bases of viewSide; engines only for the Japanese player
// and aircraft assembly of playerSide's types at every base on the map.
IndustryTotals TallyIndustryTotals(int16_t viewSide, int16_t playerSide, int16_t shownBase = 0);

// The stocks of a side on the map: supply of every location, fuel, resources and oil of
// its bases, counting only what has arrived.
struct SideStocks {
  int32_t supply;
  int32_t fuel;
  int32_t resources;
  int32_t oil;
};
SideStocks TallySideStocks(int16_t side);
