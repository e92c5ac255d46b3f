/*
 * Lays out the one table that holds headquarters, bases, ground units and task forces, with the id
 * ranges, type codes and symbol codes needed to read it. A row's id is its index in gLocations,
 * and its role decides what several fields mean, some of them reached under a second name through
 * accessors to the same bytes. Links between rows are plain ids, so changing one end does not
 * update the other. Compile-time checks pin the record's size and field offsets, which keeps the
 * raw saved form stable. MapIcon holds symbol data apart from the rows, for locations and for
 * flights.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "world/world_constants.h"

// Location id spaces: one table holds headquarters, bases, ground units and task forces.
constexpr int16_t FIRST_HQ_ID = 1;
// Headquarters take ids 1-216 and bases start right after them. Row 0 lies below every range, so
// an id of 0 names none of these records.
constexpr int16_t LAST_HQ_ID = 216;
constexpr int16_t FIRST_BASE_ID = 217;
// Ends the base range, which therefore runs 217-899.
constexpr int16_t FIRST_UNIT_ID = 900;
constexpr int16_t FIRST_SUBUNIT_ID = 3500;
constexpr int16_t FIRST_FREE_UNIT_ID = 4000;
// Derived, so that the subunit range always ends just below the free units: 4000 - 1 gives 3999,
// which leaves 500 ids from 3500 on.
constexpr int16_t LAST_SUBUNIT_ID = FIRST_FREE_UNIT_ID - 1;
constexpr int16_t FIRST_TF_ID = 7000;
// Splits the task-force rows in two halves of 1,000: 7000-7999 below this id and 8000-8999 from it
// on.
constexpr int16_t FIRST_ALLIED_TF_ID = 8000;
// One past the highest id, so loops run while id < MAX_LOCATIONS. The last id, 8999, fits an
// int16_t, which is the type that links between rows use.
constexpr int MAX_LOCATIONS = 9000;

// Location.type values.
constexpr int16_t LOC_TYPE_BEACH = 0;
// These codes are stored in the saved rows and also form the tens of unitType, so renumbering one
// changes the meaning of existing records. Beach is 0, so a row of zero bytes also reads as a
// beach; the type alone does not show that a row is in use.
constexpr int16_t LOC_TYPE_BASE = 1;
constexpr int16_t LOC_TYPE_RADAR_SITE = 2;
constexpr int16_t LOC_TYPE_AA_UNIT = 3;
constexpr int16_t LOC_TYPE_HQ = 4;
constexpr int16_t LOC_TYPE_PRIMARY_AIRFIELD = 5;
constexpr int16_t LOC_TYPE_SECONDARY_AIRFIELD = 6;
constexpr int16_t LOC_TYPE_INFANTRY = 7;
constexpr int16_t LOC_TYPE_ARMORED = 8;
constexpr int16_t LOC_TYPE_ARTILLERY = 9;
constexpr int16_t LOC_TYPE_ENGINEER = 10;
constexpr int16_t LOC_TYPE_COASTAL_DEFENSE = 11;
// Task forces are recognised by this type as well as by their id: PassesTaskForceFilter wants
// both, since a row in the id range need not hold one.
constexpr int16_t LOC_TYPE_TASK_FORCE = 12;
// Types that stand on a base's row but are no base of their own.
constexpr int16_t LOC_TYPE_INDUSTRY_A = 13;
constexpr int16_t LOC_TYPE_INDUSTRY_B = 14;

// Map symbols (Location.iconKind) the rules set or test.
constexpr int16_t BASE_SYMBOL = 1;
// Symbols are numbered apart from the types and must not be compared with them: a beach is type 0
// but symbol 10, and a task force is type 12 but symbol 18, although a base is 1 in both.
constexpr int16_t BEACH_SYMBOL = 10;
constexpr int16_t BASE_FORCE_SYMBOL = 16;
constexpr int16_t TASK_FORCE_SYMBOL = 18;

// Location.unitType of a base force.
constexpr int16_t UNIT_TYPE_BASE_FORCE = 109;

// Task-force load orders kept in Location.carrier.
constexpr int16_t LOAD_ORDER_SUPPLIES = 9001;
// The load orders start above the last row id, 8999, so that none of them can equal a location id
// in the field they share. They must not be used as an index into gLocations, and a larger table
// would have to stay clear of 9001.
constexpr int16_t LOAD_ORDER_FUEL = 9002;
constexpr int16_t LOAD_ORDER_OIL = 9003;
constexpr int16_t LOAD_ORDER_RESOURCES = 9004;
constexpr int16_t LOAD_ORDER_UNLOAD = 9009;

// The slot arrays in Location spell their length as 20 and do not use this constant, so changing
// it alone would let loops run past them or stop short.
constexpr int TOE_SLOTS = 20;
// Flights have their own symbol table of this size, so a flight's index runs 0-1999 and is
// unrelated to location ids.
constexpr int MAX_FLIGHT_ICONS = 2000;

// One row of gLocations: a headquarters, base, ground unit or task force.
// Saved raw, so every field keeps its byte position.
struct Location {
  char name[20];                             // not terminated when all 20 are used
  // The reserved arrays carry their byte offset in their name and keep the next field in place:
  // the name takes bytes 0-19, these six take 20-25, and side starts at 26.
  uint8_t reserved20[6];
  int16_t side;
  int16_t type;
  int16_t iconKind;                          // map symbol code
  // Here 0 says that no position has been worked out yet, whereas in MapIcon.slotX 0 says placed.
  // The two fields cannot be tested the same way.
  int16_t slotX;                             // icon map-pixel x; 0 not laid out, -1 off map
  int16_t slotY;
  // A zeroed row has column 0, which is outside the map's range, so check the range before using x
  // and y to look up a hex.
  int16_t x;                                 // hex column, 1-150 on the map
  int16_t y;
  uint16_t formation;                        // location whose TOE a unit follows
  int16_t linkedLocation;                    // TF: docking base
  int16_t assignedBase;                      // unit: base it serves or defends
  // This link leads from the unit to a headquarters, while operationTaskForce leads from a
  // headquarters to its task force. Clearing one of them leaves the other as it was.
  int16_t operationHq;                       // unit: HQ whose operation it is earmarked for
  int32_t garrisonValue;
  int32_t troopCapacity;
  int32_t supplyCapacity;
  // Bytes 60-67; removing them would move every later field and break the saved form.
  uint8_t reserved60[8];
  int16_t carrierAirAvailable;               // HQ: planes aboard the side's carrier TFs
  int16_t landingCraftCount;
  int16_t ptBoatCount;
  int16_t tankerCount;
  int32_t engineers;
  int32_t recentAttacks;
  int16_t operationTaskForce;                // HQ: TF of its current operation
  // Held apart from assignedBase: this one follows where the unit stands, the other what it
  // serves, so moving a unit may call for a change here without one there.
  int16_t hexBase;                           // base whose hex the unit shares
  int16_t attackHqCount;
  int16_t attackArtillery;
  int16_t attackSupport;
  int16_t attackEngineering;
  int16_t attackerCount;
  int16_t attackStrength;
  int16_t threat;                            // enemy ground threat to a base
  uint16_t target;
  int16_t readiness;
  int16_t landingTarget;
  uint8_t tankerRun;
  uint8_t cargoRun;
  int16_t stance;                            // 0 Defend .. 3 Shock Attack
  int16_t assault;
  int16_t disabledTotal;
  int16_t elementTotal;
  int16_t hqKind;
  int16_t hqLevel;                           // HQ command radius
  int16_t hq;
  int16_t hqPlan;                            // HQ: entry in gHqPlans
  // Leader ids run up to 24,999, which still fits a signed 16-bit field. The leader's record can
  // name this location in turn, so both ends have to be dropped together when a commander goes.
  int16_t leader;
  int16_t hqPlanBase;
  int16_t hqObjective;
  // Start of six arrays of 20 two-byte entries that lie back to back. An index beyond 19 would
  // silently read or write the next array instead of failing.
  int16_t devices[20];
  int16_t deviceCounts[20];
  int16_t disabledCounts[20];
  int16_t estReadyCounts[20];
  int16_t toeCounts[20];
  int16_t estDisabledCounts[20];
  // Test the row's role before writing: setting strength() on a base would replace its airfield
  // target, because both are these same four bytes.
  int32_t airfieldTarget;                    // base: airfield target; unit: strength()
  int16_t capacity;
  // Three names share these two bytes. On a unit or headquarters hqChangeMonth() and serviceCode()
  // also overwrite each other, so a row can hold only one of the three values at a time.
  int16_t port;                              // unit/HQ: hqChangeMonth(), serviceCode()
  int16_t portBuild;
  // For a unit this is no airfield size but the value of hqChangeTo(), so a scan that compares
  // airfields has to leave unit rows out.
  int16_t airfield;                          // unit: hqChangeTo()
  int16_t airfieldBuild;
  int16_t forts;
  int16_t fortProgress;
  uint8_t reserved390[2];
  int32_t pendingElementUpdate;
  // Base and unit rows use this differently: code that repairs or adds up damage over all rows
  // would change a unit's disruption as well.
  int16_t rDamage;                           // unit: disruption()
  int16_t pDamage;
  int16_t sDamage;
  int16_t estPortDamage;
  int16_t estAirfieldDamage;
  int16_t estFighters;
  int16_t estBombers;
  int16_t estAuxiliary;
  int16_t estShipCount;
  int16_t estShipTypes[20];
  int16_t tripFuelNeed;
  uint8_t pulseMarkA;
  uint8_t reserved457[3];
  int32_t shipRepairPoints;
  uint8_t resourceRun;
  uint8_t reserved465[3];
  int32_t resource;
  int32_t resourcesRequested;
  uint8_t oilRun;
  uint8_t reserved477[3];
  int32_t oil;
  int32_t oilRequested;
  int32_t fuel;
  int32_t fuelRequested;
  int32_t supply;
  int32_t suppliesRequired;
  int32_t supplyInHex;
  int32_t supportRequired;
  int32_t support;
  int32_t aviationSupportRequired;
  int32_t aviationSupportTotal;
  int32_t arrivalTurn;                       // days until entry; NO_ARRIVAL never
  int16_t replacementDelay;
  int16_t estInfantry;
  int16_t estGuns;
  int16_t estArmour;
  // Type 10 with suffix 9 gives 10 x 10 + 9 = 109, the base force code, so a base force is an
  // engineer by type. Dividing by 10 gives the type back, 109 / 10 = 10, as long as the suffix
  // stays within 0-9.
  uint16_t unitType;                         // type x 10 + suffix
  int16_t supplyDemandFactor;
  int16_t guns;
  int16_t flak;
  uint8_t reserved544[1];
  uint8_t missionKind;
  int16_t planeCount;
  int16_t aviationSupport;                   // unit's own aviation support
  int16_t rearDepth;
  int16_t nearestEnemyBase;
  int16_t carrierAircraft;
  int16_t carrierQuota;
  int16_t tankersAway;
  int16_t heavyShips;
  int16_t heavyShipQuota;
  int16_t carrierAircraftAway;
  int16_t destroyers;
  int16_t destroyerQuota;
  int16_t heavyShipsAway;
  int16_t escortShips;
  int16_t escortQuota;
  int16_t destroyersAway;
  int16_t portTankers;
  int16_t tankerQuota;
  int16_t escortsAway;
  int32_t portCargoCapacity;
  int32_t cargoQuota;
  int32_t cargoAway;
  int32_t portTroopLift;
  int32_t sealiftQuota;
  int32_t transportAway;
  // Unsigned bytes wrap instead of going below zero: storing 3 - 5 leaves 254. Work out a loss in
  // a wider signed type and clamp it before storing it here; the same holds for morale and
  // fatigue.
  uint8_t experience;
  uint8_t morale;
  uint8_t fatigue;
  uint8_t heading;
  // 180 points are worth three hexes, and 150 are worth two with 30 left over. Since negative
  // values have a meaning of their own, test for enough points rather than for a value other than
  // 0.
  int16_t movePoints;                        // 60 per hex; negative holds the unit
  uint8_t reserved614[1];
  uint8_t needsFuel;
  int16_t shipCount;
  // The task-force list gives missions 1-7 a filter each and puts 8-10 under one. A new mission
  // number above 10 would show only under the "all" flag until PassesTaskForceFilter learns it.
  uint8_t mission;
  uint8_t movesUsed;
  uint8_t movesAllowed;
  uint8_t reserved621[1];
  int16_t stepsMoved;
  // In a replenishment task force these bytes hold the client and no move group, so code that
  // gathers rows by group must look at the task force's role first.
  int16_t moveGroup;                         // replenishment TF: replenishClient()
  int16_t homeBase;
  int16_t destination;
  int16_t destX;
  int16_t destY;
  int16_t routeTarget;
  int16_t carryingShip;
  int16_t fragmentOf;
  int16_t fragmentNumber;
  uint8_t detectionLevel;
  uint8_t peakDetectionLevel;
  int16_t aswPatrolPlanes;
  // Check the row's type before following this as an id: on a unit it names a row in 7000-8999, on
  // a task force it can be a code such as 9001, past the end of the table.
  int16_t carrier;                           // unit: TF it boards; TF: load order
  int16_t loadAirGroup;
  uint8_t reserved650[2];
  int32_t cargoCapacity;
  int32_t cargoLoad;
  int32_t troopsAboard;
  int32_t aircraftAboard;
  int32_t suppliesAboard;
  int32_t fuelAboard;
  int32_t tankerCapacity;
  int32_t resourcesAboard;
  int32_t oilAboard;
  int16_t aiAssignment;
  uint8_t returnMark;
  uint8_t reserved691[1];
  int16_t garrisonUnit;
  int16_t engineerUnit;
  int16_t defenceUnit;
  int16_t aaUnit;
  int16_t baseForceUnit;
  int16_t iconShown;
  // The valid indexes are 0-13. The last entry is a count of its own kind, so a sum over all 14
  // entries includes the long-range escorts.
  int16_t planesByKind[14];                  // [13] long-range escorts
  int16_t longRangeBombers;
  int16_t airBalance;
  int16_t landingOrdered;
  int16_t orderedDestination;
  int16_t disbandBase;
  int16_t supplyOrderDelay;
  // Writing tfCondition() replaces the replenishment target, and the other way round, as both are
  // the same two bytes.
  int16_t replenishTarget;                   // TF: also tfCondition()
  // As replenishUrgent() this byte says something else, so a set flag on a replenishment task
  // force is no proof that a destination was ordered.
  uint8_t hasOrderedDestination;             // replenishment TF: replenishUrgent()
  uint8_t reserved747[1];
  int16_t toeDevices[20];
  uint8_t computerControl;
  uint8_t reserved789[1];
  int16_t coveredOperationTf;
  int32_t areaSupplyDemand;
  int16_t pulseCount;
  int16_t bargeBase;
  uint8_t retirement;
  uint8_t reserved801[1];
  int16_t startX;
  int16_t startY;
  int16_t savedPatrolDistance;
  int16_t linkBase;
  int16_t hqBase;
  uint8_t raisedReplacement;
  uint8_t reserved813[1];
  int16_t forwardAirBase;
  uint8_t pulseMarkB;
  uint8_t reserved817[1];
  int16_t escortFighters;
  int16_t capPlanes;
  int16_t longRangeEscorts;
  int16_t dataValue;
  // Unsigned 16-bit totals go up to 65,535 and then wrap to small numbers, so do the sums in a
  // wider type and limit the result before storing it.
  uint16_t vpJapanese;
  uint16_t vpAllied;
  uint8_t reaction;
  uint8_t reserved831[1];
  int16_t localWeather;
  int16_t convoyStation;
  uint8_t reacted;
  uint8_t iconStyle[2];
  uint8_t portMarkerStyle[2];
  uint8_t reserved841[3];
  int32_t iconPixelX;
  int32_t iconPixelY;
  uint8_t airMarkerStyle[2];
  uint8_t reserved854[2];
  int32_t airMarkerX;
  int32_t airMarkerY;
  int16_t flagship;
  int16_t layoutVersion;
  // As an index into gNationalityNames the code must be below NATIONALITY_COUNT; 4, for example,
  // prints as US Navy.
  uint8_t nationality;
  uint8_t reserved869[3];
  int32_t tfEndurance;
  uint8_t cruiseSpeedCache;
  uint8_t maxSpeedCache;
  int16_t refuelAt;
  uint8_t loadedSupplies;
  uint8_t reserved881[1];
  int16_t firstShip;
  uint8_t noLoading;
  uint8_t reserved885[5];
  int16_t controlTag;
  uint8_t autoConvoy;
  uint8_t inConvoyPool;
  // The four day figures have 16 bits while the stocks themselves have 32. An amount has to be
  // limited before it is stored: 70,000 would be kept as 70,000 - 65,536 = 4,464.
  uint16_t daySupply;
  uint16_t dayFuel;
  uint16_t dayOil;
  uint16_t dayResource;
  int16_t parentUnit;
  // Room for three ids. Each subunit is a row of its own, so releasing one means clearing its
  // entry here as well as its own link to the parent.
  int16_t subUnits[3];
  uint8_t noReplacements;
  uint8_t travel;
  uint8_t disabled;
  uint8_t unitClass;
  int16_t homeX;
  int16_t homeY;
  uint8_t speedMode;
  uint8_t maxReactRange;
  uint8_t unloadAtDestination;
  uint8_t autoDisband;
  uint8_t noRefuel;
  uint8_t pursuit;
  // One byte per slot where the count arrays use two, so this array is 20 bytes long and not 40;
  // take sizeof of the array itself when clearing or copying it.
  uint8_t slotIdle[20];
  int16_t airfieldBuildStart;
  int16_t portBuildStart;
  int16_t fortBuildStart;
  uint8_t slotHalted[20];
  uint8_t lastDirection;
  uint8_t reserved971[37];
  int32_t cancelledSorties;
  uint8_t reserved1012[24];
  uint8_t escortsBombard;
  uint8_t aiOrdered;
  uint8_t onPatrol;
  uint8_t holdFlag;
  uint8_t onlyTroops;
  uint8_t reserved1041[1];
  int16_t aiOrder;
  // Fills the record from byte 1044 to its full 1136 bytes. A new field can be carved out of these
  // bytes if the array shrinks by the same amount.
  uint8_t reserved1044[92];

  // Second names of shared storage, used where the record plays another role.
  int32_t& strength() { return airfieldTarget; }
  // The const overload returns a copy, so it serves for reading only. Accessors without such an
  // overload, such as hqChangeTo(), cannot be called on a const Location.
  int32_t strength() const { return airfieldTarget; }
  // Returns a reference, so an assignment to the call writes port itself. Being ordinary member
  // functions, these second names add no bytes to the record.
  int16_t& hqChangeMonth() { return port; }
  int16_t& serviceCode() { return port; }
  int16_t serviceCode() const { return port; }
  int16_t& hqChangeTo() { return airfield; }
  int16_t& disruption() { return rDamage; }
  int16_t disruption() const { return rDamage; }
  int16_t& replenishClient() { return moveGroup; }
  int16_t& tfCondition() { return replenishTarget; }
  int16_t tfCondition() const { return replenishTarget; }
  uint8_t& replenishUrgent() { return hasOrderedDestination; }
};
// Catches a field that was added, widened or removed without a matching change in the reserved
// bytes.
static_assert(sizeof(Location) == 1136);
// Being trivially copyable is what allows a row to be saved, loaded and cleared as plain bytes,
// and standard layout makes offsetof dependable. A std::string member or a virtual function would
// break this and stop the build.
static_assert(std::is_trivially_copyable_v<Location> && std::is_standard_layout_v<Location>);
// The checks from here on name each field in order, so the first one to fail shows where the
// layout moved. Two bytes inserted before side, for instance, would push it from 26 to 28.
static_assert(offsetof(Location, name) == 0);
static_assert(offsetof(Location, side) == 26);
static_assert(offsetof(Location, type) == 28);
static_assert(offsetof(Location, iconKind) == 30);
static_assert(offsetof(Location, slotX) == 32);
static_assert(offsetof(Location, slotY) == 34);
static_assert(offsetof(Location, x) == 36);
static_assert(offsetof(Location, y) == 38);
static_assert(offsetof(Location, formation) == 40);
static_assert(offsetof(Location, linkedLocation) == 42);
static_assert(offsetof(Location, assignedBase) == 44);
static_assert(offsetof(Location, operationHq) == 46);
static_assert(offsetof(Location, garrisonValue) == 48);
static_assert(offsetof(Location, troopCapacity) == 52);
static_assert(offsetof(Location, supplyCapacity) == 56);
// 56 + 4 bytes of supplyCapacity + 8 reserved bytes = 68.
static_assert(offsetof(Location, carrierAirAvailable) == 68);
static_assert(offsetof(Location, landingCraftCount) == 70);
static_assert(offsetof(Location, ptBoatCount) == 72);
static_assert(offsetof(Location, tankerCount) == 74);
static_assert(offsetof(Location, engineers) == 76);
static_assert(offsetof(Location, recentAttacks) == 80);
static_assert(offsetof(Location, operationTaskForce) == 84);
static_assert(offsetof(Location, hexBase) == 86);
static_assert(offsetof(Location, attackHqCount) == 88);
static_assert(offsetof(Location, attackArtillery) == 90);
static_assert(offsetof(Location, attackSupport) == 92);
static_assert(offsetof(Location, attackEngineering) == 94);
static_assert(offsetof(Location, attackerCount) == 96);
static_assert(offsetof(Location, attackStrength) == 98);
static_assert(offsetof(Location, threat) == 100);
static_assert(offsetof(Location, target) == 102);
static_assert(offsetof(Location, readiness) == 104);
static_assert(offsetof(Location, landingTarget) == 106);
static_assert(offsetof(Location, tankerRun) == 108);
static_assert(offsetof(Location, cargoRun) == 109);
static_assert(offsetof(Location, stance) == 110);
static_assert(offsetof(Location, assault) == 112);
static_assert(offsetof(Location, disabledTotal) == 114);
static_assert(offsetof(Location, elementTotal) == 116);
static_assert(offsetof(Location, hqKind) == 118);
static_assert(offsetof(Location, hqLevel) == 120);
static_assert(offsetof(Location, hq) == 122);
static_assert(offsetof(Location, hqPlan) == 124);
static_assert(offsetof(Location, leader) == 126);
static_assert(offsetof(Location, hqPlanBase) == 128);
static_assert(offsetof(Location, hqObjective) == 130);
static_assert(offsetof(Location, devices) == 132);
static_assert(offsetof(Location, deviceCounts) == 172);
static_assert(offsetof(Location, disabledCounts) == 212);
static_assert(offsetof(Location, estReadyCounts) == 252);
static_assert(offsetof(Location, toeCounts) == 292);
static_assert(offsetof(Location, estDisabledCounts) == 332);
// The six slot arrays take 6 x 40 = 240 bytes from 132 on, which ends at 372. That is a multiple
// of 4, so this 32-bit field needs no filler before it.
static_assert(offsetof(Location, airfieldTarget) == 372);
static_assert(offsetof(Location, capacity) == 376);
static_assert(offsetof(Location, port) == 378);
static_assert(offsetof(Location, portBuild) == 380);
static_assert(offsetof(Location, airfield) == 382);
static_assert(offsetof(Location, airfieldBuild) == 384);
static_assert(offsetof(Location, forts) == 386);
static_assert(offsetof(Location, fortProgress) == 388);
// fortProgress ends at 390, which is not a multiple of 4. The two reserved bytes spell out the gap
// a compiler would otherwise insert unnamed.
static_assert(offsetof(Location, pendingElementUpdate) == 392);
static_assert(offsetof(Location, rDamage) == 396);
static_assert(offsetof(Location, pDamage) == 398);
static_assert(offsetof(Location, sDamage) == 400);
static_assert(offsetof(Location, estPortDamage) == 402);
static_assert(offsetof(Location, estAirfieldDamage) == 404);
static_assert(offsetof(Location, estFighters) == 406);
static_assert(offsetof(Location, estBombers) == 408);
static_assert(offsetof(Location, estAuxiliary) == 410);
static_assert(offsetof(Location, estShipCount) == 412);
static_assert(offsetof(Location, estShipTypes) == 414);
static_assert(offsetof(Location, tripFuelNeed) == 454);
static_assert(offsetof(Location, pulseMarkA) == 456);
static_assert(offsetof(Location, shipRepairPoints) == 460);
static_assert(offsetof(Location, resourceRun) == 464);
static_assert(offsetof(Location, resource) == 468);
static_assert(offsetof(Location, resourcesRequested) == 472);
static_assert(offsetof(Location, oilRun) == 476);
static_assert(offsetof(Location, oil) == 480);
static_assert(offsetof(Location, oilRequested) == 484);
static_assert(offsetof(Location, fuel) == 488);
static_assert(offsetof(Location, fuelRequested) == 492);
static_assert(offsetof(Location, supply) == 496);
static_assert(offsetof(Location, suppliesRequired) == 500);
static_assert(offsetof(Location, supplyInHex) == 504);
static_assert(offsetof(Location, supportRequired) == 508);
static_assert(offsetof(Location, support) == 512);
static_assert(offsetof(Location, aviationSupportRequired) == 516);
static_assert(offsetof(Location, aviationSupportTotal) == 520);
static_assert(offsetof(Location, arrivalTurn) == 524);
static_assert(offsetof(Location, replacementDelay) == 528);
static_assert(offsetof(Location, estInfantry) == 530);
static_assert(offsetof(Location, estGuns) == 532);
static_assert(offsetof(Location, estArmour) == 534);
static_assert(offsetof(Location, unitType) == 536);
static_assert(offsetof(Location, supplyDemandFactor) == 538);
static_assert(offsetof(Location, guns) == 540);
static_assert(offsetof(Location, flak) == 542);
static_assert(offsetof(Location, missionKind) == 545);
static_assert(offsetof(Location, planeCount) == 546);
static_assert(offsetof(Location, aviationSupport) == 548);
static_assert(offsetof(Location, rearDepth) == 550);
static_assert(offsetof(Location, nearestEnemyBase) == 552);
static_assert(offsetof(Location, carrierAircraft) == 554);
static_assert(offsetof(Location, carrierQuota) == 556);
static_assert(offsetof(Location, tankersAway) == 558);
static_assert(offsetof(Location, heavyShips) == 560);
static_assert(offsetof(Location, heavyShipQuota) == 562);
static_assert(offsetof(Location, carrierAircraftAway) == 564);
static_assert(offsetof(Location, destroyers) == 566);
static_assert(offsetof(Location, destroyerQuota) == 568);
static_assert(offsetof(Location, heavyShipsAway) == 570);
static_assert(offsetof(Location, escortShips) == 572);
static_assert(offsetof(Location, escortQuota) == 574);
static_assert(offsetof(Location, destroyersAway) == 576);
static_assert(offsetof(Location, portTankers) == 578);
static_assert(offsetof(Location, tankerQuota) == 580);
static_assert(offsetof(Location, escortsAway) == 582);
static_assert(offsetof(Location, portCargoCapacity) == 584);
static_assert(offsetof(Location, cargoQuota) == 588);
static_assert(offsetof(Location, cargoAway) == 592);
static_assert(offsetof(Location, portTroopLift) == 596);
static_assert(offsetof(Location, sealiftQuota) == 600);
static_assert(offsetof(Location, transportAway) == 604);
static_assert(offsetof(Location, experience) == 608);
static_assert(offsetof(Location, morale) == 609);
static_assert(offsetof(Location, fatigue) == 610);
static_assert(offsetof(Location, heading) == 611);
static_assert(offsetof(Location, movePoints) == 612);
static_assert(offsetof(Location, needsFuel) == 615);
static_assert(offsetof(Location, shipCount) == 616);
static_assert(offsetof(Location, mission) == 618);
static_assert(offsetof(Location, movesUsed) == 619);
static_assert(offsetof(Location, movesAllowed) == 620);
static_assert(offsetof(Location, stepsMoved) == 622);
static_assert(offsetof(Location, moveGroup) == 624);
static_assert(offsetof(Location, homeBase) == 626);
static_assert(offsetof(Location, destination) == 628);
static_assert(offsetof(Location, destX) == 630);
static_assert(offsetof(Location, destY) == 632);
static_assert(offsetof(Location, routeTarget) == 634);
static_assert(offsetof(Location, carryingShip) == 636);
static_assert(offsetof(Location, fragmentOf) == 638);
static_assert(offsetof(Location, fragmentNumber) == 640);
static_assert(offsetof(Location, detectionLevel) == 642);
static_assert(offsetof(Location, peakDetectionLevel) == 643);
static_assert(offsetof(Location, aswPatrolPlanes) == 644);
static_assert(offsetof(Location, carrier) == 646);
static_assert(offsetof(Location, loadAirGroup) == 648);
static_assert(offsetof(Location, cargoCapacity) == 652);
static_assert(offsetof(Location, cargoLoad) == 656);
static_assert(offsetof(Location, troopsAboard) == 660);
static_assert(offsetof(Location, aircraftAboard) == 664);
static_assert(offsetof(Location, suppliesAboard) == 668);
static_assert(offsetof(Location, fuelAboard) == 672);
static_assert(offsetof(Location, tankerCapacity) == 676);
static_assert(offsetof(Location, resourcesAboard) == 680);
static_assert(offsetof(Location, oilAboard) == 684);
static_assert(offsetof(Location, aiAssignment) == 688);
static_assert(offsetof(Location, returnMark) == 690);
static_assert(offsetof(Location, garrisonUnit) == 692);
static_assert(offsetof(Location, engineerUnit) == 694);
static_assert(offsetof(Location, defenceUnit) == 696);
static_assert(offsetof(Location, aaUnit) == 698);
static_assert(offsetof(Location, baseForceUnit) == 700);
static_assert(offsetof(Location, iconShown) == 702);
static_assert(offsetof(Location, planesByKind) == 704);
// 14 entries of two bytes follow 704, and 704 + 28 = 732.
static_assert(offsetof(Location, longRangeBombers) == 732);
static_assert(offsetof(Location, airBalance) == 734);
static_assert(offsetof(Location, landingOrdered) == 736);
static_assert(offsetof(Location, orderedDestination) == 738);
static_assert(offsetof(Location, disbandBase) == 740);
static_assert(offsetof(Location, supplyOrderDelay) == 742);
static_assert(offsetof(Location, replenishTarget) == 744);
static_assert(offsetof(Location, hasOrderedDestination) == 746);
static_assert(offsetof(Location, toeDevices) == 748);
static_assert(offsetof(Location, computerControl) == 788);
static_assert(offsetof(Location, coveredOperationTf) == 790);
static_assert(offsetof(Location, areaSupplyDemand) == 792);
static_assert(offsetof(Location, pulseCount) == 796);
static_assert(offsetof(Location, bargeBase) == 798);
static_assert(offsetof(Location, retirement) == 800);
static_assert(offsetof(Location, startX) == 802);
static_assert(offsetof(Location, startY) == 804);
static_assert(offsetof(Location, savedPatrolDistance) == 806);
static_assert(offsetof(Location, linkBase) == 808);
static_assert(offsetof(Location, hqBase) == 810);
static_assert(offsetof(Location, raisedReplacement) == 812);
static_assert(offsetof(Location, forwardAirBase) == 814);
static_assert(offsetof(Location, pulseMarkB) == 816);
static_assert(offsetof(Location, escortFighters) == 818);
static_assert(offsetof(Location, capPlanes) == 820);
static_assert(offsetof(Location, longRangeEscorts) == 822);
static_assert(offsetof(Location, dataValue) == 824);
static_assert(offsetof(Location, vpJapanese) == 826);
static_assert(offsetof(Location, vpAllied) == 828);
static_assert(offsetof(Location, reaction) == 830);
static_assert(offsetof(Location, localWeather) == 832);
static_assert(offsetof(Location, convoyStation) == 834);
static_assert(offsetof(Location, reacted) == 836);
static_assert(offsetof(Location, iconStyle) == 837);
static_assert(offsetof(Location, portMarkerStyle) == 839);
// The single-byte style fields end at 841, so three reserved bytes bring this 32-bit field to 844.
static_assert(offsetof(Location, iconPixelX) == 844);
static_assert(offsetof(Location, iconPixelY) == 848);
static_assert(offsetof(Location, airMarkerStyle) == 852);
static_assert(offsetof(Location, airMarkerX) == 856);
static_assert(offsetof(Location, airMarkerY) == 860);
static_assert(offsetof(Location, flagship) == 864);
static_assert(offsetof(Location, layoutVersion) == 866);
static_assert(offsetof(Location, nationality) == 868);
static_assert(offsetof(Location, tfEndurance) == 872);
static_assert(offsetof(Location, cruiseSpeedCache) == 876);
static_assert(offsetof(Location, maxSpeedCache) == 877);
static_assert(offsetof(Location, refuelAt) == 878);
static_assert(offsetof(Location, loadedSupplies) == 880);
static_assert(offsetof(Location, firstShip) == 882);
static_assert(offsetof(Location, noLoading) == 884);
static_assert(offsetof(Location, controlTag) == 890);
static_assert(offsetof(Location, autoConvoy) == 892);
static_assert(offsetof(Location, inConvoyPool) == 893);
static_assert(offsetof(Location, daySupply) == 894);
static_assert(offsetof(Location, dayFuel) == 896);
static_assert(offsetof(Location, dayOil) == 898);
static_assert(offsetof(Location, dayResource) == 900);
static_assert(offsetof(Location, parentUnit) == 902);
static_assert(offsetof(Location, subUnits) == 904);
static_assert(offsetof(Location, noReplacements) == 910);
static_assert(offsetof(Location, travel) == 911);
static_assert(offsetof(Location, disabled) == 912);
static_assert(offsetof(Location, unitClass) == 913);
static_assert(offsetof(Location, homeX) == 914);
static_assert(offsetof(Location, homeY) == 916);
static_assert(offsetof(Location, speedMode) == 918);
static_assert(offsetof(Location, maxReactRange) == 919);
static_assert(offsetof(Location, unloadAtDestination) == 920);
static_assert(offsetof(Location, autoDisband) == 921);
static_assert(offsetof(Location, noRefuel) == 922);
static_assert(offsetof(Location, pursuit) == 923);
static_assert(offsetof(Location, slotIdle) == 924);
static_assert(offsetof(Location, airfieldBuildStart) == 944);
static_assert(offsetof(Location, portBuildStart) == 946);
static_assert(offsetof(Location, fortBuildStart) == 948);
static_assert(offsetof(Location, slotHalted) == 950);
static_assert(offsetof(Location, lastDirection) == 970);
// lastDirection sits at 970 and 37 reserved bytes follow it: 971 + 37 = 1008.
static_assert(offsetof(Location, cancelledSorties) == 1008);
static_assert(offsetof(Location, escortsBombard) == 1036);
static_assert(offsetof(Location, aiOrdered) == 1037);
static_assert(offsetof(Location, onPatrol) == 1038);
static_assert(offsetof(Location, holdFlag) == 1039);
static_assert(offsetof(Location, onlyTroops) == 1040);
// The last named field ends at 1044, and with the 92 reserved bytes the record comes to 1136, the
// size checked above.
static_assert(offsetof(Location, aiOrder) == 1042);

// Map symbol of one location (gMapIcons) or one flight (gFlightIcons).
struct MapIcon {
  // Signed, because -1 marks a symbol that is off the map; test for that before using the value as
  // a pixel position.
  int32_t slotX;                             // icon map-pixel x; 0 placed, -1 off map
  int32_t slotY;
  int16_t side;
  uint8_t reserved10[2];
  // Wider than the 16-bit iconKind it takes its value from, so every symbol code fits.
  int32_t symbol;                            // the location's iconKind
  uint8_t hidden;                            // 1: not drawn
  uint8_t reserved17[3];
};
// 4 + 4 + 2 + 2 + 4 + 1 + 3 = 20: the reserved bytes place symbol on a multiple of 4 and fill the
// end of the record.
static_assert(sizeof(MapIcon) == 20);
static_assert(std::is_trivially_copyable_v<MapIcon> && std::is_standard_layout_v<MapIcon>);
static_assert(offsetof(MapIcon, slotX) == 0);
static_assert(offsetof(MapIcon, slotY) == 4);
static_assert(offsetof(MapIcon, side) == 8);
static_assert(offsetof(MapIcon, symbol) == 12);
static_assert(offsetof(MapIcon, hidden) == 16);

// Nothing checks the index, so an id from outside has to be tested before the lookup, as
// PassesTaskForceFilter does. The table takes 9,000 x 1,136 = 10,224,000 bytes; pass rows by
// reference or by id rather than copying them.
extern Location gLocations[MAX_LOCATIONS];
// Has as many rows as gLocations, so a valid location id is within bounds in both tables.
extern MapIcon gMapIcons[MAX_LOCATIONS];
extern MapIcon gFlightIcons[MAX_FLIGHT_ICONS];
extern int32_t gMapIconCount;

// Printed name of each nationality code; codes 0 and 3 have none.
extern const char* const gNationalityNames[NATIONALITY_COUNT];
