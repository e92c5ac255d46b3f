/*
 * Works out how far ships and task forces may move in a pulse, charges them for each hex and
 * converts between fuel and endurance. A ship's speed comes from its class lowered by damage and
 * is kept in cache fields, where 0 means it has yet to be worked out. Speeds become allowances,
 * and a task force takes the least value among its ships. Charging a step changes the movement
 * count, endurance, fuel and sometimes damage that the next allowance is read from, so damage must
 * clear the speed caches. The Shown variants give the same figures without filling the ships'
 * caches.
 */
#include "world/ship_movement.h"
#include "world/ship_speed_shown.h"

#include <algorithm>
#include <cmath>

#include "world/campaign_state.h"
#include "world/combat_support.h"
#include "world/command_range.h"
#include "world/device_codes.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/record_ids.h"
#include "world/ship.h"
#include "world/ship_chains.h"
#include "world/ship_type_codes.h"
#include "world/task_force_missions.h"

namespace {

constexpr int16_t CRAWL_SPEED = 5;      // speed of a ship that is nearly dry
// Start value of both searches for a least value, so it also caps the result: a ship at speed 84
// would have 1008 units, but its task force gets 999.
constexpr int32_t NO_SHIPS_ALLOWANCE = 999;
constexpr uint8_t SPEED_MODE_CRUISE = 1;
constexpr uint8_t SPEED_MODE_FULL = 2;

// The row of the ship's task force, or null when it is at a base.
const Location* TaskForceOf(const Ship& ship) {
  return IsTaskForceId(ship.taskForceId) ? &gLocations[ship.taskForceId] : nullptr;
}

bool IsHumanTaskForceInMode(const Location* force, uint8_t mode) {
  return force && force->speedMode == mode && force->side != gComputerSide;
}

// The computer's own ships keep moving when dry at Hard and Very Hard.
bool MovesWhenDry(const Location* force) {
  return force && force->side == gComputerSide && gDifficulty > 1;
}

// A class speed lowered by the worse of damage and flooding.
uint8_t DamagedSpeed(int16_t classSpeed, const Ship& ship) {
  // The two are not added together. Class speed 30 with damage 30 and flooding 45 gives 30 × 55 /
  // 100 = 16. The clamp keeps the result within the cache byte.
  int32_t worst = std::max(ship.damage, ship.flooding);
  return static_cast<uint8_t>(std::clamp(classSpeed * (100 - worst) / 100, 0, 255));
}

// The cruise speed from the cache or the class, with the speed-mode rule but without
// the rule for a nearly dry ship; `keep` stores a speed worked out from the class in the
// cache.
int16_t CachedCruiseSpeed(int16_t shipId, bool keep = true) {
  Ship& ship = gShips[shipId];
  // A speed that works out at 0 looks the same as an empty cache, so such a ship is worked out
  // again at each call.
  if (ship.cruiseSpeedCache != 0) {
    if (IsHumanTaskForceInMode(TaskForceOf(ship), SPEED_MODE_FULL)) return ship.maxSpeedCache;
    return ship.cruiseSpeedCache;
  }
  const ShipClass* shipClass = FindShipClass(shipId);
  const uint8_t speed = shipClass ? DamagedSpeed(shipClass->cruiseSpeed, ship) : 0;
  if (keep) ship.cruiseSpeedCache = speed;
  return speed;
}

// The maximum speed from the cache or the class; `keep` stores a speed worked out from
// the class in the cache.
int16_t CachedMaxSpeed(int16_t shipId, bool keep = true) {
  Ship& ship = gShips[shipId];
  if (ship.maxSpeedCache != 0) {
    if (IsHumanTaskForceInMode(TaskForceOf(ship), SPEED_MODE_CRUISE)) {
      return ship.cruiseSpeedCache;
    }
    return ship.maxSpeedCache;
  }
  const ShipClass* shipClass = FindShipClass(shipId);
  const uint8_t speed = shipClass ? DamagedSpeed(shipClass->maxSpeed, ship) : 0;
  if (keep) ship.maxSpeedCache = speed;
  return speed;
}

// 12 × speed, less the share of the pulse spent on other work (except on fast
// transport runs), less what the ship has moved already.
int32_t MoveAllowanceAt(const Ship& ship, int32_t speed) {
  const Location* force = TaskForceOf(ship);
  if (!force || force->mission != TF_MISSION_FAST_TRANSPORT) {
    // tenderLoad counts thousandths of the pulse. At speed 20 and load 250 the ship keeps speed
    // 15, or 180 units; at load 1000 it keeps none, which is how rearming holds a ship in place.
    speed = speed * (1000 - ship.tenderLoad) / 1000;
  }
  // This goes below zero when the ship has moved further than its present speed allows, for
  // instance after damage; the task force walk raises the result to 0.
  return 12 * speed - ship.pulseCountB;
}

template <typename Allowance>
int32_t LeastShipAllowance(int16_t taskForce, Allowance allowance) {
  int32_t least = NO_SHIPS_ALLOWANCE;
  ForEachShipOf(taskForce, [&](int16_t ship) {
    // The ship's own field decides whether it belongs, so a ship the walk hands over that names
    // another task force does not slow this one.
    if (gShips[ship].taskForceId != taskForce) return;
    least = std::min(least, allowance(ship));
  });
  return std::max(least, 0);
}

template <typename Speed>
int32_t LeastShipSpeed(int16_t taskForce, Speed speed, bool& anyShip) {
  // The caller needs anyShip as well as the result, because 999 alone does not say that the force
  // is empty and that nothing should be cached.
  int32_t least = NO_SHIPS_ALLOWANCE;
  anyShip = false;
  ForEachShipOf(taskForce, [&](int16_t ship) {
    if (gShips[ship].taskForceId != taskForce) return;
    anyShip = true;
    least = std::min<int32_t>(least, speed(ship));
  });
  return least;
}

}  // namespace

int16_t GetShipCruiseSpeed(int16_t ship) {
  if (!IsShipId(ship)) return 0;
  // Tested ahead of the cache, so the crawl speed is returned but not stored, and the ship has its
  // normal speed again as soon as it is refuelled.
  if (gShips[ship].endurance < MOVE_UNITS_PER_HEX) return CRAWL_SPEED;
  return CachedCruiseSpeed(ship);
}

int16_t GetShipCruiseSpeedCached(int16_t shipId) {
  if (!IsShipId(shipId)) return 0;
  Ship& ship = gShips[shipId];
  // The same dry test as in GetShipCruiseSpeed, so one nearly dry ship brings the whole task
  // force's cruise speed down to 5.
  if (ship.endurance < MOVE_UNITS_PER_HEX) return CRAWL_SPEED;
  if (ship.cruiseSpeedCache != 0) return ship.cruiseSpeedCache;
  const ShipClass* shipClass = FindShipClass(shipId);
  ship.cruiseSpeedCache = shipClass ? DamagedSpeed(shipClass->cruiseSpeed, ship) : 0;
  return ship.cruiseSpeedCache;
}

int16_t GetShipMaxSpeed(int16_t ship) {
  if (!IsShipId(ship)) return 0;
  // Endurance plays no part here; ShipFullAllowance deals with a ship that is nearly dry.
  return CachedMaxSpeed(ship);
}

int16_t ShownShipMaxSpeed(int16_t ship) {
  if (!IsShipId(ship)) return 0;
  return CachedMaxSpeed(ship, false);
}

namespace {

// The allowance walks; `keep` fills the speed caches on the way, as movement does, while
// the screens read the same numbers and leave the caches alone.
int32_t ShipCruiseAllowance(int16_t shipId, bool keep) {
  if (!IsShipId(shipId)) return 0;
  const Ship& ship = gShips[shipId];
  // Below 60 the ship cannot pay for even one hex at the ordinary rate.
  if (ship.endurance < MOVE_UNITS_PER_HEX && !MovesWhenDry(TaskForceOf(ship))) return 0;
  return MoveAllowanceAt(ship, CachedCruiseSpeed(shipId, keep));
}

int32_t ShipFullAllowance(int16_t shipId, bool keep) {
  if (!IsShipId(shipId)) return 0;
  const Ship& ship = gShips[shipId];
  if (ship.endurance < MOVE_UNITS_PER_HEX) {
    // A dry ship gets a single unit, far short of the 60 a hex costs. The computer's ships that
    // may move when dry fall back to their cruise allowance.
    return MovesWhenDry(TaskForceOf(ship)) ? ShipCruiseAllowance(shipId, keep) : 1;
  }
  return MoveAllowanceAt(ship, CachedMaxSpeed(shipId, keep));
}

}  // namespace

int32_t GetShipCruiseMoveAllowance(int16_t shipId) { return ShipCruiseAllowance(shipId, true); }

int32_t GetShipFullMoveAllowance(int16_t shipId) { return ShipFullAllowance(shipId, true); }

int32_t GetTaskForceCruiseMoveAllowance(int16_t taskForce) {
  return LeastShipAllowance(taskForce, GetShipCruiseMoveAllowance);
}

int32_t GetTaskForceFullMoveAllowance(int16_t taskForce) {
  return LeastShipAllowance(taskForce, GetShipFullMoveAllowance);
}

int32_t ShownTaskForceCruiseMoveAllowance(int16_t taskForce) {
  return LeastShipAllowance(taskForce, [](int16_t ship) { return ShipCruiseAllowance(ship, false); });
}

int32_t ShownTaskForceFullMoveAllowance(int16_t taskForce) {
  return LeastShipAllowance(taskForce, [](int16_t ship) { return ShipFullAllowance(ship, false); });
}

int16_t CalcTaskForceMaxSpeed(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return CRAWL_SPEED;
  Location& force = gLocations[taskForce];
  if (force.maxSpeedCache != 0) return force.maxSpeedCache;
  bool anyShip = false;
  int32_t least = LeastShipSpeed(taskForce, GetShipMaxSpeed, anyShip);
  // Without ships nothing is cached, so the speed is found again once ships join.
  force.maxSpeedCache = anyShip ? static_cast<uint8_t>(std::clamp(least, 0, 255)) : 0;
  // The stored byte is the true least speed, while the result is raised to at least 5. Without
  // ships the result is 999.
  return static_cast<int16_t>(std::max(least, static_cast<int32_t>(CRAWL_SPEED)));
}

int16_t CalcTaskForceCruiseSpeed(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return CRAWL_SPEED;
  Location& force = gLocations[taskForce];
  if (force.cruiseSpeedCache != 0) {
    // The byte may hold less than 5, so the floor is applied again when it is read.
    return std::max<int16_t>(force.cruiseSpeedCache, CRAWL_SPEED);
  }
  bool anyShip = false;
  int32_t least = LeastShipSpeed(taskForce, GetShipCruiseSpeedCached, anyShip);
  force.cruiseSpeedCache = anyShip ? static_cast<uint8_t>(std::clamp(least, 0, 255)) : 0;
  return static_cast<int16_t>(std::max(least, static_cast<int32_t>(CRAWL_SPEED)));
}

// Speeds 6 to 29 fall into bands of five: 6 gives 72 / 60 = 1, 10 gives 2 and 29 gives 348 / 60 =
// 5. A force without ships reads 999 and so gets class 6.
int16_t GetTaskForceSpeedClass(int16_t taskForce) {
  int16_t speed = CalcTaskForceMaxSpeed(taskForce);
  if (speed < 6) return 1;
  if (speed > 29) return 6;
  if (IsTaskForceId(taskForce) && gLocations[taskForce].missionKind == TF_KIND_PT_BOAT) {
    return 3;
  }
  return static_cast<int16_t>(std::min(6, 12 * speed / 60));
}

int32_t CalcTaskForceEndurance(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return NO_SHIPS_ENDURANCE;
  int32_t least = NO_SHIPS_ENDURANCE;
  bool anyShip = false;
  ForEachShipOf(taskForce, [&](int16_t ship) {
    if (gShips[ship].taskForceId != taskForce) return;
    anyShip = true;
    least = std::min<int32_t>(least, gShips[ship].endurance);
  });
  // With ships present the figure is not negative; without them the 32000 stands and is stored as
  // well.
  if (anyShip) least = std::max(least, 0);
  gLocations[taskForce].tfEndurance = least;
  return least;
}

int32_t ChargeShipMoveStep(int16_t shipId) {
  if (!IsShipId(shipId)) return 0;
  Ship& ship = gShips[shipId];
  // A blank record stands in for a ship outside any task force, so side, position and mission kind
  // can be read below without a null test.
  static const Location NO_TASK_FORCE{};
  const Location& force = IsTaskForceId(ship.taskForceId) ? gLocations[ship.taskForceId]
                                                          : NO_TASK_FORCE;
  // The opening moves of the war: past three hexes a pulse ships sail for free.
  if (gCampaignState.year < 42 && gCampaignState.turn <= 1 && ship.pulseCountB > 180) {
    return 0;
  }
  const ShipClass* shipClass = FindShipClass(shipId);
  // The number handed to the breakdown roll, after scaling by difficulty.
  int32_t breakdownBase = (shipClass && shipClass->type == SHIP_SS) ? 45 : 90;
  // Worked out from the class instead of read from the cache, so that the overspeed test below
  // uses the damage the ship has now.
  int32_t cruise = shipClass ? DamagedSpeed(shipClass->cruiseSpeed, ship) : 0;
  ship.cruiseSpeedCache = static_cast<uint8_t>(cruise);
  int32_t fuelFactor = 1;
  // Beyond its cruise distance a ship burns more. At cruise 15 the limit is 180 units: the first
  // four steps start at 0, 60, 120 and 180 and cost 60 each, while the fifth starts at 240 and
  // costs 300, or 120 in a PT boat force.
  if (ship.pulseCountB > 12 * cruise && gCampaignState.turn > 1) {
    fuelFactor = force.missionKind == TF_KIND_PT_BOAT ? 2 : 5;
    breakdownBase = 30;
  }
  // Winter doubles whatever factor applies, so an overspeed step can cost 600. The factor is also
  // the threshold of the roll below, so harder sailing brings more damage.
  if ((IsNorthernWinterHex(force.x, force.y) && force.y < 80) ||
      (IsSouthernWinterHex(force.x, force.y) && force.y >= 80)) {
    fuelFactor *= 2;
  }
  if (RollRandom(ScaleByDifficulty(force.side, breakdownBase)) < fuelFactor) {
    // Held at 99 like every other damage a ship takes: past 100 its speeds and the
    // class values scaled by damage would turn negative.
    ship.damage = static_cast<int16_t>(std::min<int32_t>(ship.damage + 1, MAX_SHIP_DAMAGE));
    // Both caches are emptied after the new damage is set, including the cruise speed stored a few
    // lines above, so the next reader works from the new damage.
    ship.maxSpeedCache = 0;
    ship.cruiseSpeedCache = 0;
  }
  int32_t charge = MOVE_UNITS_PER_HEX * fuelFactor;
  // Distance rises by one hex whatever the fuel factor; only endurance pays the multiple.
  ship.pulseCountB = static_cast<int16_t>(ship.pulseCountB + MOVE_UNITS_PER_HEX);
  ship.endurance = static_cast<int16_t>(std::max(ship.endurance - charge, 0));
  // Must follow the endurance change, since the fuel is derived from it.
  UpdateShipFuelFromEndurance(shipId);
  return charge;
}

void ChargeTaskForceMoveStep(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return;
  int32_t largest = 0;
  ForEachShipOf(taskForce, [&](int16_t ship) {
    if (gShips[ship].taskForceId != taskForce) return;
    largest = std::max(largest, ChargeShipMoveStep(ship));
  });
  Location& force = gLocations[taskForce];
  force.stepsMoved = static_cast<int16_t>(force.stepsMoved + 1);
  // The largest charge is taken from the force's figure, not the charge of its weakest ship. With
  // charges of 60 and 300 it drops by 300, so it can run below the true least until
  // CalcTaskForceEndurance works it out again.
  force.tfEndurance -= largest;
}

void DrainTaskForceFuel(int16_t taskForce, int32_t amount) {
  if (!IsTaskForceId(taskForce)) return;
  ForEachShipOf(taskForce, [&](int16_t shipId) {
    Ship& ship = gShips[shipId];
    if (ship.taskForceId != taskForce) return;
    // The lowered amount carries over to the next ships. Asked for 100, ships with 400, 120 and
    // 500 give 100, 60 and 60, so the order of the walk matters.
    amount = std::min(amount, ship.endurance / 2);
    ship.endurance = static_cast<int16_t>(std::max(ship.endurance - amount, 0));
    UpdateShipFuelFromEndurance(shipId);
  });
}

void UpdateShipEnduranceFromFuel(int16_t shipId) {
  if (!IsShipId(shipId)) return;
  Ship& ship = gShips[shipId];
  const ShipClass* shipClass = FindShipClass(shipId);
  // A class without fuel would divide by zero; its ships keep the endurance they have.
  if (shipClass && shipClass->fuel >= 1) {
    ship.endurance = static_cast<int16_t>(shipClass->endurance * ship.fuel / shipClass->fuel);
  }
  // RearmSlotFromTender can push the load past 1000, which would make the speed left in
  // MoveAllowanceAt negative.
  ship.tenderLoad = std::min<int16_t>(ship.tenderLoad, 1000);
}

void UpdateShipFuelFromEndurance(int16_t shipId) {
  if (!IsShipId(shipId)) return;
  const ShipClass* shipClass = FindShipClass(shipId);
  if (!shipClass || shipClass->endurance < 1) return;
  Ship& ship = gShips[shipId];
  // Rounds down, so a round trip can lose a little: with class fuel 1000 and endurance 6000, an
  // endurance of 2999 gives fuel 499, which converts back to 2994.
  ship.fuel = static_cast<int16_t>(10 * shipClass->fuel * ship.endurance / shipClass->endurance / 10);
}

int32_t ScaleShipClassValueByDamage(int16_t shipId) {
  const ShipClass* shipClass = FindShipClass(shipId);
  if (!shipClass) return 0;
  const Ship& ship = gShips[shipId];
  // Here damage and flooding compound, unlike in DamagedSpeed. Durability 50 with damage 20 and
  // flooding 10 gives 40, then 36.
  return (shipClass->durability * (100 - ship.damage) / 100) * (100 - ship.flooding) / 100;
}

int32_t SumShipAswLoad(int16_t shipId) {
  if (!IsShipId(shipId)) return 0;
  const Ship& ship = gShips[shipId];
  int32_t sum = 0;
  for (int slot = 0; slot < 10; ++slot) {
    if (IsDeviceId(ship.devices[slot]) && gDevices[ship.devices[slot]].type == DEVICE_TYPE_ASW) {
      sum += ship.ammo[slot];
    }
  }
  return sum;
}

int32_t PointDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (x1 < 1 || y1 < 1 || x2 < 1 || y2 < 1) return 99999;
  double dx = x1 - x2;
  double dy = y1 - y2;
  // Adding a half before the cut rounds to the nearest whole: offsets 2 and 1 give 2.24 and so 2,
  // offsets 2 and 2 give 2.83 and so 3.
  return static_cast<int32_t>(std::sqrt(dx * dx + dy * dy) + 0.5);
}
