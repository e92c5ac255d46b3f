#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

constexpr int MAX_SHIPS = 10000;
// Ship ids 1-2999 are side 0's, 3000 and above side 1's.
constexpr int16_t FIRST_ALLIED_SHIP = 3000;
// The side a ship id belongs to (0 or 1).
constexpr int16_t ShipIdSide(int32_t ship) { return ship >= FIRST_ALLIED_SHIP ? 1 : 0; }
constexpr int MAX_SHIP_CLASSES = 2000;
constexpr int SHIP_SLOTS = 20;
// Ship slot 8 (the ninth) holds the mines.
constexpr int SHIP_MINE_SLOT = 8;
// Ship.tenderLoad counts a pulse's work per mille; a ship at this has no time left.
constexpr int16_t FULL_PULSE = 1000;
// The most damage, flooding or other damage a ship holds.
constexpr int16_t MAX_SHIP_DAMAGE = 99;

// One ship of gShips. A ship lies at a base or in a task force, never both.
struct Ship {
  char name[20];
  uint8_t reserved20[6];
  int16_t classId;                           // ShipClass id; 0 empty row
  uint8_t reserved28[2];
  int16_t baseId;                            // base it lies at; 0 in a TF
  int16_t taskForceId;                       // its TF; 0 at a base
  uint8_t devices[20];                       // slot 8 holds the mines
  uint8_t deviceCounts[20];
  uint8_t slotFacing[20];
  uint8_t ammo[20];
  uint8_t slotTurrets[20];
  int16_t ammoLarge[20];                     // ammunition of device-195 slots
  int16_t endurance;                         // movement units, 60 per hex
  int16_t fuel;
  int16_t tenderLoad;                        // work done this pulse, per mille
  int16_t fires;
  int16_t damage;                            // per cent
  int16_t flooding;                          // per cent
  int16_t otherDamage;
  int32_t arrivalTurn;
  int16_t dutyCode;
  int16_t aircraftAboard;
  uint16_t cargoLoad;
  uint16_t cargoSupplies;
  uint16_t cargoFuel;
  uint16_t cargoResources;
  uint16_t cargoOil;
  int16_t pulseCountB;
  int16_t cargoUnit;                         // unit carried, or 9000 + air group
  int16_t visibility;
  int16_t cargoOrigin;
  uint8_t reserved214[2];
  uint8_t expNight;
  uint8_t expDay;
  int16_t captain;
  uint8_t slotDamaged[20];
  uint8_t scuttled;
  uint8_t reserved241[1];
  int16_t heaviestHit;
  int32_t lossReportTurn;
  uint8_t nationality;
  uint8_t maxSpeedCache;
  uint8_t cruiseSpeedCache;
  uint8_t reserved251[1];
  int16_t airGroupLoad;
  int16_t prevShip;
  int16_t nextShip;
  int16_t aiHq;
  uint8_t convoyPool;
  uint8_t reserved261[1];
  int16_t sunkX;
  int16_t sunkY;
  int16_t sunkNear;
  int16_t refitBase;
  uint8_t reservedFlag;                      // held for relocation or an operation
  uint8_t reserved271[1];
  int16_t arrivalBase;
  uint8_t reserved274[4];
  int16_t repairYard;
  int32_t sunk;                              // database sunk date YYMMDD
  uint8_t repairRate;                        // 0 Halted, 1 Normal, 2 Accelerated
  uint8_t noUpgrade;
  uint8_t reserved286[110];
};
static_assert(sizeof(Ship) == 396);
static_assert(std::is_trivially_copyable_v<Ship> && std::is_standard_layout_v<Ship>);
static_assert(offsetof(Ship, name) == 0);
static_assert(offsetof(Ship, classId) == 26);
static_assert(offsetof(Ship, baseId) == 30);
static_assert(offsetof(Ship, taskForceId) == 32);
static_assert(offsetof(Ship, devices) == 34);
static_assert(offsetof(Ship, deviceCounts) == 54);
static_assert(offsetof(Ship, slotFacing) == 74);
static_assert(offsetof(Ship, ammo) == 94);
static_assert(offsetof(Ship, slotTurrets) == 114);
static_assert(offsetof(Ship, ammoLarge) == 134);
static_assert(offsetof(Ship, endurance) == 174);
static_assert(offsetof(Ship, fuel) == 176);
static_assert(offsetof(Ship, tenderLoad) == 178);
static_assert(offsetof(Ship, fires) == 180);
static_assert(offsetof(Ship, damage) == 182);
static_assert(offsetof(Ship, flooding) == 184);
static_assert(offsetof(Ship, otherDamage) == 186);
static_assert(offsetof(Ship, arrivalTurn) == 188);
static_assert(offsetof(Ship, dutyCode) == 192);
static_assert(offsetof(Ship, aircraftAboard) == 194);
static_assert(offsetof(Ship, cargoLoad) == 196);
static_assert(offsetof(Ship, cargoSupplies) == 198);
static_assert(offsetof(Ship, cargoFuel) == 200);
static_assert(offsetof(Ship, cargoResources) == 202);
static_assert(offsetof(Ship, cargoOil) == 204);
static_assert(offsetof(Ship, pulseCountB) == 206);
static_assert(offsetof(Ship, cargoUnit) == 208);
static_assert(offsetof(Ship, visibility) == 210);
static_assert(offsetof(Ship, cargoOrigin) == 212);
static_assert(offsetof(Ship, expNight) == 216);
static_assert(offsetof(Ship, expDay) == 217);
static_assert(offsetof(Ship, captain) == 218);
static_assert(offsetof(Ship, slotDamaged) == 220);
static_assert(offsetof(Ship, scuttled) == 240);
static_assert(offsetof(Ship, heaviestHit) == 242);
static_assert(offsetof(Ship, lossReportTurn) == 244);
static_assert(offsetof(Ship, nationality) == 248);
static_assert(offsetof(Ship, maxSpeedCache) == 249);
static_assert(offsetof(Ship, cruiseSpeedCache) == 250);
static_assert(offsetof(Ship, airGroupLoad) == 252);
static_assert(offsetof(Ship, prevShip) == 254);
static_assert(offsetof(Ship, nextShip) == 256);
static_assert(offsetof(Ship, aiHq) == 258);
static_assert(offsetof(Ship, convoyPool) == 260);
static_assert(offsetof(Ship, sunkX) == 262);
static_assert(offsetof(Ship, sunkY) == 264);
static_assert(offsetof(Ship, sunkNear) == 266);
static_assert(offsetof(Ship, refitBase) == 268);
static_assert(offsetof(Ship, reservedFlag) == 270);
static_assert(offsetof(Ship, arrivalBase) == 272);
static_assert(offsetof(Ship, repairYard) == 278);
static_assert(offsetof(Ship, sunk) == 280);
static_assert(offsetof(Ship, repairRate) == 284);
static_assert(offsetof(Ship, noUpgrade) == 285);

// One ship class of gShipClasses.
struct ShipClass {
  char name[20];
  uint8_t reserved20[5];
  uint8_t type;                              // ship type 0-49
  int16_t bitmap;
  int16_t maxSpeed;
  int16_t cruiseSpeed;
  uint8_t maneuver;
  uint8_t reserved33[1];
  int16_t endurance;
  int16_t fuel;
  uint8_t reserved38[1];
  uint8_t durability;
  uint8_t devices[20];
  uint8_t mounts[20];
  uint8_t slotFacing[20];
  uint8_t unusedSlots[20];                   // left at 0 by the build
  uint8_t ammo[20];
  uint8_t slotTurrets[20];
  int16_t capacity;                          // cargo, troop or aircraft capacity by type
  uint8_t firstMonth;
  uint8_t reserved163[1];
  int16_t beltArmor;
  int16_t deckArmor;
  int16_t towerArmor;
  int16_t ammoLarge[20];                     // full ammunition of device-195 slots
  uint8_t firstYear;
  uint8_t reserved211[1];
  int16_t artIndex;
  int16_t upgrade;                           // itself when none
  uint8_t reserved216[116];
};
static_assert(sizeof(ShipClass) == 332);
static_assert(std::is_trivially_copyable_v<ShipClass> && std::is_standard_layout_v<ShipClass>);
static_assert(offsetof(ShipClass, name) == 0);
static_assert(offsetof(ShipClass, type) == 25);
static_assert(offsetof(ShipClass, bitmap) == 26);
static_assert(offsetof(ShipClass, maxSpeed) == 28);
static_assert(offsetof(ShipClass, cruiseSpeed) == 30);
static_assert(offsetof(ShipClass, maneuver) == 32);
static_assert(offsetof(ShipClass, endurance) == 34);
static_assert(offsetof(ShipClass, fuel) == 36);
static_assert(offsetof(ShipClass, durability) == 39);
static_assert(offsetof(ShipClass, devices) == 40);
static_assert(offsetof(ShipClass, mounts) == 60);
static_assert(offsetof(ShipClass, slotFacing) == 80);
static_assert(offsetof(ShipClass, unusedSlots) == 100);
static_assert(offsetof(ShipClass, ammo) == 120);
static_assert(offsetof(ShipClass, slotTurrets) == 140);
static_assert(offsetof(ShipClass, capacity) == 160);
static_assert(offsetof(ShipClass, firstMonth) == 162);
static_assert(offsetof(ShipClass, beltArmor) == 164);
static_assert(offsetof(ShipClass, deckArmor) == 166);
static_assert(offsetof(ShipClass, towerArmor) == 168);
static_assert(offsetof(ShipClass, ammoLarge) == 170);
static_assert(offsetof(ShipClass, firstYear) == 210);
static_assert(offsetof(ShipClass, artIndex) == 212);
static_assert(offsetof(ShipClass, upgrade) == 214);

extern Ship gShips[MAX_SHIPS];
extern ShipClass gShipClasses[MAX_SHIP_CLASSES];
