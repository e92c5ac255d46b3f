// Ship classes and ships of the scenario database into gShipClasses and gShips.
#include <algorithm>
#include <array>
#include <cstring>

#include "world/dice.h"
#include "world/arrival_dates.h"
#include "world/converter_support.h"
#include "world/device.h"
#include "world/device_codes.h"
#include "world/leader.h"
#include "world/leaders.h"
#include "world/location.h"
#include "world/new_game_build.h"
#include "world/roster_indexes.h"
#include "world/scenario_database.h"
#include "world/ship.h"
#include "world/ship_chains.h"
#include "world/ship_type_codes.h"

namespace {

constexpr int SHIP_CLASS_TYPE_COUNT = 50;

// Experience of a new crew by its class type (0-49).
constexpr std::array<uint8_t, SHIP_CLASS_TYPE_COUNT> BASE_EXPERIENCE = {
    0,  45, 45, 30, 65, 65, 65, 65, 60, 12, 65, 50, 40, 50, 40, 30, 15,
    50, 50, 10, 10, 40, 40, 60, 15, 10, 15, 12, 30, 15, 10,
    15, 15, 15, 15, 15, 15, 15, 15, 15,  // 31-39
    20,                                  // 40
    12, 12, 12, 12,                      // 41-44
    15, 15, 15, 15, 15};                 // 45-49

// Ships that start with a full load of fuel aboard.
constexpr std::array<int16_t, 8> FUELLED_SHIPS = {913, 933, 935, 941, 949, 973, 982, 984};

// Ship 1's captain in the database names a placeholder leader; its real captain is
// this one.
constexpr int16_t PLACEHOLDER_CAPTAIN = 19999;
constexpr int16_t SHIP_1_CAPTAIN = 1614;

// Caps both crew values at the end, whether they were rolled or read from the database.
constexpr uint8_t MAX_EXPERIENCE = 99;

// Anti-aircraft guns carry more rounds than the database states.
uint8_t ScaledAaAmmo(uint8_t device, uint8_t ammo) {
  if (gDevices[device].type != DEVICE_TYPE_AA_GUN) return ammo;
  // The product is cut to a whole number, not rounded: 7 rounds become 9 (9.8), 10 become 14.
  return static_cast<uint8_t>(static_cast<int32_t>(ammo * 1.4));
}

uint8_t BaseExperience(uint8_t classType) {
  // A type past the table adds no base, so such a crew has only what its dice give.
  return classType < SHIP_CLASS_TYPE_COUNT ? BASE_EXPERIENCE[classType] : 0;
}

// The game task force a ship's task-force column names: only task-force records
// (3500-3999) that the location file really holds as task forces count.
int16_t ShipTaskForce(int32_t record) {
  // The range is tested first, so the location file is only read for records that can be task
  // forces.
  if (record < FIRST_TASK_FORCE_RECORD || record >= FIRST_TASK_FORCE_RECORD + 500) return 0;
  if (static_cast<int>(gLocationData.GetUnsigned(LocationColumn::l_Type, record)) != LOC_TYPE_TASK_FORCE) {
    return 0;
  }
  // Records map onto the ids from FIRST_TF_ID up: 3500 becomes 7000. Allied records are shifted
  // 600 further, which leaves a gap of 600 ids between the two sides.
  return static_cast<int16_t>(record < FIRST_ALLIED_TASK_FORCE_RECORD ? record + 3500 : record + 4100);
}

}  // namespace

// Copies the record column by column, then corrects upgrade, ammo and fuel. The device table must
// be filled before this, because the ammo step looks up device types.
void BuildShipClass(int i) {
  using C = ShipClassColumn;
  const ShipClassData& data = gShipClassData;
  ShipClass& shipClass = gShipClasses[i];
  CopyRecordName(data.Cell(C::tClassName, i), shipClass.name);
  shipClass.type = static_cast<uint8_t>(data.GetUnsigned(C::c_Type, i));
  shipClass.maxSpeed = static_cast<int16_t>(data.GetSigned(C::c_MaxSpeed, i));
  shipClass.cruiseSpeed = static_cast<int16_t>(data.GetSigned(C::c_CruiseSpeed, i));
  shipClass.maneuver = static_cast<uint8_t>(data.GetUnsigned(C::c_Manuever, i));
  shipClass.endurance = static_cast<int16_t>(data.GetSigned(C::c_Endurance, i));
  shipClass.fuel = static_cast<int16_t>(data.GetSigned(C::c_Fuel, i));
  shipClass.durability = static_cast<uint8_t>(data.GetUnsigned(C::c_Durability, i));
  for (int k = 0; k < SHIP_SLOTS; ++k) {
    shipClass.devices[k] = static_cast<uint8_t>(data.GetUnsigned(C::w_DC, i, k));
    shipClass.mounts[k] = static_cast<uint8_t>(data.GetUnsigned(C::w_NW, i, k));
    shipClass.slotFacing[k] = static_cast<uint8_t>(data.GetUnsigned(C::w_Facing, i, k));
    shipClass.ammo[k] = static_cast<uint8_t>(data.GetUnsigned(C::w_Ammo, i, k));
    shipClass.slotTurrets[k] = static_cast<uint8_t>(data.GetUnsigned(C::w_Turrets, i, k));
    shipClass.ammoLarge[k] = static_cast<int16_t>(data.GetSigned(C::w_Armor, i, k));
  }
  shipClass.capacity = static_cast<int16_t>(data.GetSigned(C::c_Capacity, i));
  shipClass.firstMonth = static_cast<uint8_t>(data.GetUnsigned(C::c_FirstMonth, i));
  shipClass.beltArmor = static_cast<int16_t>(data.GetSigned(C::c_BeltArmor, i));
  shipClass.deckArmor = static_cast<int16_t>(data.GetSigned(C::c_DeckArmor, i));
  shipClass.towerArmor = static_cast<int16_t>(data.GetSigned(C::c_TowerArmor, i));
  shipClass.firstYear = static_cast<uint8_t>(data.GetUnsigned(C::c_FirstYear, i));
  shipClass.bitmap = static_cast<int16_t>(data.GetSigned(C::c_BitMap, i));
  // Only bitmaps 0-499 serve as art index, others fall back to 0; the bitmap field itself keeps
  // the value read.
  shipClass.artIndex = shipClass.bitmap >= 0 && shipClass.bitmap <= 499 ? shipClass.bitmap : 0;

  // A class upgrades only to a class that exists (has a speed); a column naming no
  // class reads as speed 0.
  const int32_t upgrade = data.GetSigned(C::c_Upgrade, i);
  // The speed is read from the database, not from gShipClasses, because a class with a higher id
  // is not built yet. A class without a valid upgrade points to itself.
  shipClass.upgrade = data.GetSigned(C::c_MaxSpeed, upgrade) > 0 ? static_cast<int16_t>(upgrade)
                                                                   : static_cast<int16_t>(i);

  for (int k = 0; k < SHIP_SLOTS; ++k) shipClass.ammo[k] = ScaledAaAmmo(shipClass.devices[k], shipClass.ammo[k]);
  // Gives classes of endurance 1800 or less at least one fuel per 30 endurance: endurance 1500
  // with fuel 20 ends with fuel 50. Longer-ranged classes keep their stated fuel.
  if (shipClass.endurance <= 1800 && shipClass.fuel < shipClass.endurance / 30) {
    shipClass.fuel = static_cast<int16_t>(shipClass.endurance / 30);
  }
}

void BuildShipClasses() {
  for (int i = 0; i < static_cast<int>(ShipClassData::RECORDS) && i < MAX_SHIP_CLASSES; ++i) BuildShipClass(i);
}

// Needs the classes, leaders and locations in place: it copies class values, checks the captain's
// leader row and links the ship into a location's chain.
void BuildShip(int i) {
  using C = ShipColumn;
  const ShipData& data = gShipData;
  const int16_t id = static_cast<int16_t>(i);
  Ship& ship = gShips[i];
  CopyRecordName(data.Cell(C::tShipName, i), ship.name);
  ship.classId = static_cast<int16_t>(IdOrNone(data.GetSigned(C::s_Type, i), 1, MAX_SHIP_CLASSES));
  // A ship without a valid class is an empty row: it loses its name, never arrives and is put in
  // no chain.
  if (ship.classId == 0) {
    std::memset(ship.name, 0, sizeof(ship.name));
    ship.arrivalTurn = NO_ARRIVAL;
    return;
  }
  const ShipClass& shipClass = gShipClasses[ship.classId];

  ship.nationality = CheckedNationality(data.GetUnsigned(C::s_cNat, i));
  ship.arrivalTurn = data.GetSigned(C::s_Delay, i);
  ship.sunk = data.GetSigned(C::s_Sunk, i);
  // This call gets only the id, so delay and sunk are stored in the row first. The placement below
  // tests the arrival turn as it stands afterwards.
  ConvertShipArrival(id);

  const int16_t taskForce = ShipTaskForce(data.GetSigned(C::s_TaskForce, i));
  const int16_t base = static_cast<int16_t>(IdOrNone(data.GetSigned(C::s_BaseLocation, i), 1, FIRST_TF_ID));
  // A task force wins over a base when the record names both. Despite its name, the call places
  // the ship: it goes to the head of the chain and its place fields are set. Ships 5, 6 and 7 at
  // one base therefore chain as 7, 6, 5.
  if (taskForce != 0 && ship.arrivalTurn < 1) {
    RemoveShipFromTaskForce(id, taskForce);
  } else if (base != 0 && ship.arrivalTurn < 1) {
    RemoveShipFromTaskForce(id, base);
  } else {
    // A ship still to arrive stays out of all chains and remembers only its base; a task force
    // named in its record is dropped.
    ship.arrivalBase = base;
  }

  ship.endurance = shipClass.endurance;
  ship.fuel = shipClass.fuel;
  ship.fires = static_cast<int16_t>(data.GetSigned(C::s_Fires, i));
  ship.damage = static_cast<int16_t>(data.GetSigned(C::s_Damage, i));
  ship.flooding = static_cast<int16_t>(data.GetSigned(C::s_Flooding, i));
  ship.repairRate = 1;

  const int32_t captain = IdOrNone(data.GetSigned(C::s_cCaptain, i), 1, MAX_LEADERS);
  // A leader row without a nationality does not count as a captain. An accepted one is linked both
  // ways, leader to ship and ship to leader.
  if (captain != 0 && gLeaders[captain].nationality > 0) {
    gLeaders[captain].shipId = id;
    ship.captain = static_cast<int16_t>(captain);
  } else {
    ship.captain = 0;
    AssignShipCaptain(id, 0, 0);
  }

  const uint8_t baseExperience = BaseExperience(shipClass.type);
  ship.expDay = static_cast<uint8_t>(data.GetUnsigned(C::s_expDay, i));
  ship.expNight = static_cast<uint8_t>(data.GetUnsigned(C::s_expNight, i));
  // Zero in the database means not stated, so only then is a value rolled.
  if (ship.expDay == 0) ship.expDay = static_cast<uint8_t>(RollRandom(10) + baseExperience);
  if (ship.expNight == 0 && shipClass.type > 0) {
    // Submarines and PT boats fight at night; other crews start with half their day
    // experience.
    const double share = shipClass.type == SHIP_SS || shipClass.type == SHIP_PT ? 0.75 : 0.5;
    // The share is taken of the type's base, not of the day value just rolled, and the sum is cut:
    // base 45 at 0.5 with a roll of 4 gives 26.5, stored as 26.
    ship.expNight = static_cast<uint8_t>(static_cast<int32_t>(RollRandom(10) + baseExperience * share));
  }
  ship.expDay = std::min(ship.expDay, MAX_EXPERIENCE);
  ship.expNight = std::min(ship.expNight, MAX_EXPERIENCE);

  for (int k = 0; k < SHIP_SLOTS; ++k) {
    ship.devices[k] = static_cast<uint8_t>(data.GetUnsigned(C::w_DC, i, k));
    ship.deviceCounts[k] = static_cast<uint8_t>(data.GetUnsigned(C::w_NW, i, k));
    ship.slotFacing[k] = static_cast<uint8_t>(data.GetUnsigned(C::w_Facing, i, k));
    // The slots come from the ship's own record, not its class. The device must be stored before
    // this line, since it decides whether the ammo is scaled.
    ship.ammo[k] = ScaledAaAmmo(ship.devices[k], static_cast<uint8_t>(data.GetUnsigned(C::w_Ammo, i, k)));
    ship.slotTurrets[k] = static_cast<uint8_t>(data.GetUnsigned(C::w_Turrets, i, k));
    ship.ammoLarge[k] = static_cast<int16_t>(data.GetSigned(C::w_Armor, i, k));
    ship.slotDamaged[k] = static_cast<uint8_t>(data.GetUnsigned(C::w_D, i, k));
  }

  // Endurance follows the share of fuel aboard: 1800 * 60 / 60 stays 1800. The test avoids a
  // division by zero, and ships of a class without fuel keep the class endurance.
  if (shipClass.fuel >= 1) {
    ship.endurance = static_cast<int16_t>(int32_t{shipClass.endurance} * ship.fuel / shipClass.fuel);
  }
  if (ship.arrivalTurn < 1) ship.arrivalTurn = 0;

  // Applies only if the placeholder was accepted as captain above. Both leader rows change along
  // with the ship, so that the links agree in both directions.
  if (i == 1 && ship.captain == PLACEHOLDER_CAPTAIN) {
    ship.captain = SHIP_1_CAPTAIN;
    gLeaders[SHIP_1_CAPTAIN].shipId = 1;
    gLeaders[PLACEHOLDER_CAPTAIN].shipId = 0;
  }
}

void FuelListedShips() {
  for (int16_t ship : FUELLED_SHIPS) {
    if (gShips[ship].classId == 0) continue;
    // This fills the cargo hold to the class capacity; the ship's own fuel is a separate field.
    gShips[ship].cargoFuel = static_cast<uint16_t>(gShipClasses[gShips[ship].classId].capacity);
  }
}

void BuildShips() {
  // Ships without a captain from the database are given new ones.
  RosterIndexPass pass;
  // Starts at 1 because id 0 stands for no ship. The fuel loads follow the loop, as they need each
  // ship's class.
  for (int i = 1; i < static_cast<int>(ShipData::RECORDS) && i < MAX_SHIPS; ++i) BuildShip(i);
  FuelListedShips();
}
