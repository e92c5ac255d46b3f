/*
 * Fills the record images of a small invented scenario from constant tables, and builds a matching
 * hex map. FillDemoScenario runs one fill function per image; each walks its table and writes the
 * columns of the record whose number the row gives, or, for pilots, the next number in turn. The
 * tables refer to each other by those numbers: ships to classes, air groups to aircraft types, and
 * weapon lists to devices. Ships and air groups also copy the weapons of their class or type. The
 * island rectangles shape both the land and the campaign's map window.
 */
#include "tools/demo_scenario.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "dbfiles/air_group_file.h"
#include "tools/hex_map_builder.h"
#include "world/location.h"
#include "world/world_constants.h"

// Everything here is made up for the demo: names, places, numbers.

namespace {

using A = AircraftColumn;
using C = CampaignField;
using D = DeviceColumn;
using G = AirGroupColumn;
using H = LeaderColumn;
using L = LocationColumn;
using P = PilotColumn;
using S = ShipColumn;
using SC = ShipClassColumn;

// ---- devices ----

struct DemoDevice {
  // The record number that weapon lists and unit equipment use to name a device. The numbers need
  // not be consecutive: the table jumps from 19 to 250 and 254, and the records between are not
  // written.
  int id;
  const char* name;
  int type;  // d_Type
  int range, effect, penetration, accuracy, ceiling, antiArmor, antiSoft;
};

// Ship classes, aircraft and locations refer to these rows by id, not by position. Rows can be
// reordered freely, but changing an id means changing the lists that use it; 7, for instance,
// appears in ship slots and in the equipment of bases and units.
constexpr DemoDevice DEVICES[] = {
    {1, "20mm Wing Cannon", 0, 1, 20, 4, 30, 0, 0, 0},
    {2, "12.7mm MG", 0, 1, 12, 2, 40, 0, 0, 0},
    {3, "250kg Bomb", 3, 0, 250, 10, 0, 0, 0, 0},
    {4, "500lb Bomb", 3, 0, 230, 10, 0, 0, 0, 0},
    {5, "Aerial Torpedo", 16, 1, 500, 40, 30, 0, 0, 0},
    {6, "Drop Tank", 5, 0, 200, 0, 0, 0, 0, 0},
    {7, "25mm AA Gun", 12, 2, 8, 3, 20, 15000, 0, 0},
    {8, "5in DP Gun", 17, 9, 32, 12, 40, 30000, 0, 0},
    {9, "8in Naval Gun", 18, 16, 110, 40, 35, 0, 0, 0},
    {10, "6in Naval Gun", 18, 12, 60, 25, 38, 0, 0, 0},
    {11, "Ship Torpedo", 16, 5, 400, 40, 25, 0, 0, 0},
    {12, "Depth Charges", 20, 0, 100, 0, 30, 0, 0, 0},
    {13, "Rifle Squad", 23, 0, 3, 0, 0, 0, 1, 3},
    {14, "Engineer Squad", 24, 0, 3, 0, 0, 0, 2, 3},
    {15, "Light Tank", 22, 1, 12, 4, 0, 0, 8, 6},
    {16, "75mm Field Gun", 19, 8, 20, 6, 0, 0, 6, 10},
    {17, "Support Squad", 23, 0, 0, 0, 0, 0, 0, 0},
    {18, "Naval Mine", 21, 0, 300, 0, 0, 0, 0, 0},
    {19, "Truck Column", 25, 0, 0, 0, 0, 0, 0, 0},
    {250, "Engineers", 24, 0, 2, 0, 0, 0, 1, 2},
    {254, "Aviation Support", 23, 0, 0, 0, 0, 0, 0, 0},
};

// Besides the row's own numbers, each device gets the same load cost, availability date, build
// rate and pool. A device that needs a different value there needs a new field in DemoDevice.
void FillDevices(DeviceData& devices) {
  for (const DemoDevice& d : DEVICES) {
    devices.SetText(D::tDeviceName, d.id, d.name);
    devices.Set(D::d_Type, d.id, d.type);
    devices.Set(D::d_LoadCost, d.id, 1);
    devices.Set(D::d_Range, d.id, d.range);
    devices.Set(D::d_Effect, d.id, d.effect);
    devices.Set(D::d_Pen, d.id, d.penetration);
    devices.Set(D::d_Accuracy, d.id, d.accuracy);
    devices.Set(D::d_Available, d.id, 4101);  // year 41, month 1
    devices.Set(D::d_Ceiling, d.id, d.ceiling);
    devices.Set(D::d_AntiArmor, d.id, d.antiArmor);
    devices.Set(D::d_AntiSoft, d.id, d.antiSoft);
    devices.Set(D::d_BuildRate, d.id, 10);
    devices.Set(D::d_Pool, d.id, 50);
  }
}

// ---- ship classes and ships ----

struct Slot {
  // One weapon slot of a ship class. {8, 8, 0, 40, 4} is device 8 with 8 mounts, facing 0,
  // ammunition 40 and 4 turrets.
  int device, mounts, facing, ammo, turrets;
};

// Rows are filled by position, so a field added in the middle shifts the numbers after it in every
// row without a compiler error, since nearly all are plain ints.
struct DemoShipClass {
  int id;
  const char* name;
  int type;  // c_Type: 1 CV, 6 CA, 7 CL, 10 DD, 13 SS, 19 AO, 25 AK
  int maxSpeed, cruiseSpeed, maneuver, endurance, fuel, durability, capacity, belt, deck, tower, bitmap;
  // The list does not own its elements. This works because the arrays behind the braces of a table
  // at namespace scope live as long as the table does.
  std::initializer_list<Slot> slots;
};

// Ships find their class by searching this table for its id, so the ids must stay unique: a second
// row with the same number would overwrite the class record and have its weapons copied over the
// first one's.
const DemoShipClass SHIP_CLASSES[] = {
    {1, "Kessen class CV", 1, 30, 16, 4, 9000, 4000, 75, 60, 100, 50, 0, 11, {{8, 8, 0, 40, 4}, {7, 18, 0, 60, 9}}},
    {2, "Tobari class CA", 6, 34, 16, 6, 8000, 2600, 45, 0, 100, 35, 100, 21,
     {{9, 10, 0, 30, 5}, {7, 8, 0, 60, 4}, {11, 8, 1, 2, 2}}},
    {3, "Hayate class DD", 10, 35, 16, 9, 5000, 500, 12, 0, 0, 0, 0, 31, {{8, 6, 0, 40, 3}, {11, 8, 1, 2, 2}, {12, 1, 5, 10, 1}}},
    {4, "Sarel Maru", 25, 12, 8, 2, 7000, 900, 12, 4000, 0, 0, 0, 41, {{7, 2, 0, 40, 1}}},
    {101, "Meridian class CV", 1, 32, 15, 4, 12000, 4500, 80, 80, 100, 60, 0, 111,
     {{8, 8, 0, 40, 4}, {7, 16, 0, 60, 8}}},
    {102, "Halyard class CL", 7, 32, 15, 6, 9000, 2000, 35, 0, 100, 40, 100, 121, {{10, 12, 0, 40, 4}, {8, 8, 0, 40, 4}}},
    {103, "Sable class DD", 10, 36, 15, 9, 6000, 500, 12, 0, 0, 0, 0, 131, {{8, 5, 0, 40, 5}, {11, 10, 1, 2, 2}, {12, 1, 5, 12, 1}}},
    {104, "Coastal Freighter", 25, 11, 8, 2, 8000, 1000, 12, 5000, 0, 0, 0, 141, {{7, 2, 0, 40, 1}}},
    {105, "Fleet Oiler", 19, 18, 12, 2, 12000, 3000, 20, 8000, 0, 0, 0, 151, {{8, 2, 0, 30, 2}}},
    {106, "Marlin class SS", 13, 20, 10, 5, 11000, 400, 8, 0, 0, 0, 0, 161, {{11, 10, 1, 2, 1}}},
};

void FillShipClasses(ShipClassData& classes) {
  for (const DemoShipClass& c : SHIP_CLASSES) {
    classes.SetText(SC::tClassName, c.id, c.name);
    classes.Set(SC::c_Type, c.id, c.type);
    classes.Set(SC::c_MaxSpeed, c.id, c.maxSpeed);
    classes.Set(SC::c_CruiseSpeed, c.id, c.cruiseSpeed);
    classes.Set(SC::c_Manuever, c.id, c.maneuver);
    classes.Set(SC::c_Endurance, c.id, c.endurance);
    classes.Set(SC::c_Fuel, c.id, c.fuel);
    classes.Set(SC::c_Durability, c.id, c.durability);
    classes.Set(SC::c_Capacity, c.id, c.capacity);
    classes.Set(SC::c_FirstMonth, c.id, 1);
    classes.Set(SC::c_FirstYear, c.id, 38);
    classes.Set(SC::c_BeltArmor, c.id, c.belt);
    classes.Set(SC::c_DeckArmor, c.id, c.deck);
    classes.Set(SC::c_TowerArmor, c.id, c.tower);
    classes.Set(SC::c_BitMap, c.id, c.bitmap);
    // The upgrade column holds the class's own number, so no class here points to a different one.
    classes.Set(SC::c_Upgrade, c.id, c.id);
    // The position in the list becomes the slot number. For the Hayate class the guns go to slot
    // 0, the torpedoes to slot 1 and the depth charges to slot 2; slots past the end of the list
    // are not written.
    int slot = 0;
    for (const Slot& s : c.slots) {
      classes.SetSlot(SC::w_DC, c.id, slot, s.device);
      classes.SetSlot(SC::w_NW, c.id, slot, s.mounts);
      classes.SetSlot(SC::w_Facing, c.id, slot, s.facing);
      classes.SetSlot(SC::w_Ammo, c.id, slot, s.ammo);
      classes.SetSlot(SC::w_Turrets, c.id, slot, s.turrets);
      ++slot;
    }
  }
}

struct DemoShip {
  int id;  // the rules tell a ship's side by its record: 1-2999 side 0, 3000-9999 side 1
  const char* name;
  int shipClass;
  int nationality;
  // In this table a ship has either a task force or a base, with 0 in the other field.
  int taskForce;  // database task-force record, 0 none
  int base;       // base at start, 0 none
  // The leaders named here, 11, 12 and 21, are of type 5 in LEADERS, the ship commanders.
  int captain;    // leader record, 0: one is assigned at new game
  // The date is packed into decimal pairs: 42 * 10000 + 1 * 100 + 15 = 420115 is 15 January 1942,
  // 39 days after the campaign's start on 7 December 1941.
  int delay;      // arrival date YYMMDD, 0 present
};

// The rows are not sorted by id, and need not be, because the id picks the record.
constexpr DemoShip SHIPS[] = {
    {1, "Kessen", 1, NATIONALITY_IJ_NAVY, demo::STRIKING_FORCE, 0, 11, 0},
    {2, "Tobari", 2, NATIONALITY_IJ_NAVY, demo::STRIKING_FORCE, 0, 12, 0},
    {3, "Hayate", 3, NATIONALITY_IJ_NAVY, demo::STRIKING_FORCE, 0, 0, 0},
    {4, "Oboro", 3, NATIONALITY_IJ_NAVY, demo::STRIKING_FORCE, 0, 0, 0},
    {5, "Sarel Maru", 4, NATIONALITY_IJ_NAVY, demo::TRANSPORT_GROUP, 0, 0, 0},
    {6, "Shiokaze", 3, NATIONALITY_IJ_NAVY, demo::TRANSPORT_GROUP, 0, 0, 0},
    {3001, "Meridian", 101, NATIONALITY_US_NAVY, demo::CARRIER_FORCE, 0, 21, 0},
    {3002, "Halyard", 102, NATIONALITY_US_NAVY, demo::CARRIER_FORCE, 0, 0, 0},
    {3003, "Sable", 103, NATIONALITY_US_NAVY, demo::CARRIER_FORCE, 0, 0, 0},
    {3004, "Ridgeway", 103, NATIONALITY_US_NAVY, demo::CARRIER_FORCE, 0, 0, 0},
    {3005, "Marlin", 106, NATIONALITY_US_NAVY, demo::SUBMARINE_PATROL, 0, 0, 0},
    {3006, "Coral Trader", 104, NATIONALITY_US_NAVY, 0, demo::PORT_HALYARD, 0, 0},
    {3007, "Cascade", 105, NATIONALITY_US_NAVY, 0, demo::PORT_HALYARD, 0, 0},
    {14, "Amagiri", 3, NATIONALITY_IJ_NAVY, 0, demo::PORT_KESSEN, 0, 0},
    {15, "Kumotori", 2, NATIONALITY_IJ_NAVY, demo::RAIDING_FORCE, 0, 0, 0},
    {16, "Yugure", 3, NATIONALITY_IJ_NAVY, demo::RAIDING_FORCE, 0, 0, 0},
    {3009, "Calder", 102, NATIONALITY_US_NAVY, demo::CORRAN_ESCORT, 0, 0, 0},
    {3010, "Brisk", 103, NATIONALITY_US_NAVY, demo::CORRAN_ESCORT, 0, 0, 0},
    {3011, "Fenwick", 103, NATIONALITY_US_NAVY, demo::CORRAN_ESCORT, 0, 0, 0},
    {3008, "Tern", 103, NATIONALITY_US_NAVY, 0, demo::PORT_HALYARD, 0, 420115},  // arrives in January 1942
};

// Writes the ship's own columns first, then completes the record from its class. Fuel and weapons
// therefore have no place in SHIPS, and a change to a class reaches its ships as well.
void FillShips(ShipData& ships) {
  for (const DemoShip& s : SHIPS) {
    ships.SetText(S::tShipName, s.id, s.name);
    ships.Set(S::s_Type, s.id, s.shipClass);
    ships.Set(S::s_cNat, s.id, s.nationality);
    ships.Set(S::s_TaskForce, s.id, s.taskForce);
    ships.Set(S::s_BaseLocation, s.id, s.base);
    ships.Set(S::s_cCaptain, s.id, s.captain);
    ships.Set(S::s_Delay, s.id, s.delay);
    ships.Set(S::s_expDay, s.id, 0);  // the class type's experience is drawn at new game
    // Looks up the class by id. If none matched, the ship would keep its name and assignment but
    // get no fuel and no weapons, and nothing would report it, so every shipClass must have a row
    // in SHIP_CLASSES.
    for (const DemoShipClass& c : SHIP_CLASSES) {
      if (c.id != s.shipClass) continue;
      // The ship starts with the full figure of its class: the Tobari, class 2, gets 2600.
      ships.Set(S::s_Fuel, s.id, c.fuel);
      int slot = 0;
      for (const Slot& weapon : c.slots) {
        // The slot layout is the same as in FillShipClasses. The Marlin, class 106, gets one slot:
        // device 11, 10 mounts, facing 1, ammunition 2, 1 turret.
        ships.SetSlot(S::w_DC, s.id, slot, weapon.device);
        ships.SetSlot(S::w_NW, s.id, slot, weapon.mounts);
        ships.SetSlot(S::w_Facing, s.id, slot, weapon.facing);
        ships.SetSlot(S::w_Ammo, s.id, slot, weapon.ammo);
        ships.SetSlot(S::w_Turrets, s.id, slot, weapon.turrets);
        ++slot;
      }
    }
  }
}

// ---- aircraft types, air groups and pilots ----

struct Weapon {
  // The mount value is stored in the w_Facing column. {2, 1, 2} on the Gull is one of device 2
  // with facing 2.
  int device, count, mount;
};

struct DemoAircraft {
  int id;  // 1-76 side 0, 77-249 side 1
  const char* name;
  int kind;  // a_Type: 0 fighter, 3 dive bomber, 4 level bomber, 9 patrol, 12 torpedo bomber
  int maxAltitude, maxSpeed, cruiseSpeed, climb, maneuver, endurance, armor, durability, maxLoad, bitmap, pool;
  std::initializer_list<Weapon> weapons;
};

// Air groups name these rows by id, and their weapon slots are copied from here, so a changed
// loadout alters both the type and the groups flying it.
const DemoAircraft AIRCRAFT[] = {
    {1, "Hien A1 Fighter", 0, 33000, 330, 200, 3100, 36, 400, 0, 18, 250, 2, 40, {{1, 2, 0}, {2, 2, 0}, {6, 1, 0}}},
    {2, "Kite D2 Dive Bomber", 3, 30000, 240, 180, 1800, 22, 360, 0, 24, 800, 3, 30, {{3, 1, 0}, {2, 3, 0}}},
    {3, "Gull B3 Torpedo Bomber", 12, 26000, 235, 170, 1300, 18, 380, 0, 24, 1700, 4, 30, {{5, 1, 0}, {2, 1, 2}}},
    {4, "Albatross H4 Boat", 9, 24000, 200, 140, 900, 8, 900, 1, 40, 2200, 5, 10, {{4, 2, 0}, {2, 4, 0}}},
    {80, "Falcon F1 Fighter", 0, 35000, 320, 190, 2800, 30, 350, 1, 26, 300, 80, 60, {{2, 4, 0}}},
    {81, "Kestrel S1 Dive Bomber", 3, 28000, 250, 170, 1600, 20, 400, 1, 28, 1000, 81, 40, {{4, 2, 0}, {2, 2, 0}}},
    {82, "Osprey T1 Torp Bomber", 12, 22000, 210, 150, 1200, 14, 380, 1, 28, 1900, 82, 30, {{5, 1, 0}, {2, 2, 0}}},
    {83, "Heron P1 Patrol", 9, 21000, 190, 130, 800, 8, 1000, 1, 40, 2000, 83, 15, {{4, 4, 0}, {2, 3, 0}}},
    {84, "Condor B1 Bomber", 4, 30000, 290, 200, 900, 10, 800, 2, 50, 4000, 84, 20, {{4, 8, 0}, {2, 8, 0}}},
};

// First month and year (January 1940) and the build figure are the same for each type; the pool
// comes from the row.
void FillAircraft(AircraftData& aircraft) {
  for (const DemoAircraft& a : AIRCRAFT) {
    aircraft.SetText(A::tAircraftName, a.id, a.name);
    aircraft.Set(A::a_Type, a.id, a.kind);
    aircraft.Set(A::a_MaxAltitude, a.id, a.maxAltitude);
    aircraft.Set(A::a_MaxSpeed, a.id, a.maxSpeed);
    aircraft.Set(A::a_CruiseSpeed, a.id, a.cruiseSpeed);
    aircraft.Set(A::a_ClimbRate, a.id, a.climb);
    aircraft.Set(A::a_Manuever, a.id, a.maneuver);
    aircraft.Set(A::a_Endurance, a.id, a.endurance);
    aircraft.Set(A::a_Armor, a.id, a.armor);
    aircraft.Set(A::a_Durability, a.id, a.durability);
    aircraft.Set(A::a_MaxLoad, a.id, a.maxLoad);
    aircraft.Set(A::a_Month, a.id, 1);
    aircraft.Set(A::a_Year, a.id, 40);
    aircraft.Set(A::a_Build, a.id, 10);
    aircraft.Set(A::a_Bitmap, a.id, a.bitmap);
    aircraft.Set(A::a_Pool, a.id, a.pool);
    // Slots follow list order: the Hien has its cannon in slot 0, its machine guns in slot 1 and
    // its drop tank in slot 2.
    int slot = 0;
    for (const Weapon& w : a.weapons) {
      aircraft.SetSlot(A::w_DC, a.id, slot, w.device);
      aircraft.SetSlot(A::w_NW, a.id, slot, w.count);
      aircraft.SetSlot(A::w_Facing, a.id, slot, w.mount);
      ++slot;
    }
  }
}

struct DemoAirGroup {
  int id;
  const char* name;
  int aircraft;
  int nationality;
  // One number covers both cases because ship locations begin above the base records: ship record
  // 1 is location 4000 + 1 = 4001. Adding SHIP_LOCATION_BASE is what tells a carrier apart from a
  // base, so a bare ship number here would name a base record instead.
  int location;  // base record, or 4000 + ship record aboard a carrier
  int hq;
  // The two leaders given in the table, 13 and 22, are of type 6, the air unit commanders.
  int leader;  // leader record, 0: one is assigned at new game
  int ready, experience, mission;
};

// The aircraft column must name an id in AIRCRAFT and lie on the group's own side: 1 to 76 for the
// Japanese groups, 77 to 249 for the Allied ones.
constexpr DemoAirGroup AIR_GROUPS[] = {
    {1, "Kessen Fighter Unit", 1, NATIONALITY_IJ_NAVY, demo::PORT_KESSEN, demo::FLEET_HQ_JAPANESE, 0, 18, 70, 0},
    {2, "Kessen Carrier Ftr", 1, NATIONALITY_IJ_NAVY, SHIP_LOCATION_BASE + demo::JAPANESE_CARRIER, demo::FLEET_HQ_JAPANESE, 13, 18, 75, 0},
    {3, "Kessen Carrier Bmr", 2, NATIONALITY_IJ_NAVY, SHIP_LOCATION_BASE + demo::JAPANESE_CARRIER, demo::FLEET_HQ_JAPANESE, 0, 18, 72, 1},
    {4, "Kessen Carrier Atk", 3, NATIONALITY_IJ_NAVY, SHIP_LOCATION_BASE + demo::JAPANESE_CARRIER, demo::FLEET_HQ_JAPANESE, 0, 18, 72, 3},
    {5, "Tobari Flying Boats", 4, NATIONALITY_IJ_NAVY, demo::TOBARI_FIELD, demo::FLEET_HQ_JAPANESE, 0, 6, 60, 8},
    {10, "VF-Meridian", 80, NATIONALITY_US_NAVY, SHIP_LOCATION_BASE + demo::ALLIED_CARRIER, demo::FLEET_HQ_ALLIED, 22, 18, 55, 0},
    {11, "VB-Meridian", 81, NATIONALITY_US_NAVY, SHIP_LOCATION_BASE + demo::ALLIED_CARRIER, demo::FLEET_HQ_ALLIED, 0, 18, 55, 3},
    {12, "VT-Meridian", 82, NATIONALITY_US_NAVY, SHIP_LOCATION_BASE + demo::ALLIED_CARRIER, demo::FLEET_HQ_ALLIED, 0, 12, 50, 3},
    {13, "Halyard Pursuit Sqn", 80, NATIONALITY_US_ARMY, demo::PORT_HALYARD, demo::ARMY_HQ_ALLIED, 0, 16, 45, 0},
    {14, "Meridian Bomb Group", 84, NATIONALITY_US_ARMY, demo::CAPE_MERIDIAN, demo::ARMY_HQ_ALLIED, 0, 12, 45, 1},
    {15, "Patrol Wing Ten", 83, NATIONALITY_US_NAVY, demo::PORT_HALYARD, demo::FLEET_HQ_ALLIED, 0, 6, 50, 8},
    {16, "Corran Fighter Flight", 80, NATIONALITY_US_MARINES, demo::CORRAN_ATOLL, demo::FLEET_HQ_ALLIED, 0, 12, 50, 0},
};

// The first day's fighting: the carrier's dive bombers are sent against Corran Atoll.
struct AirTarget {
  int group, target;
};
// The first number is an air group id. Group 3 flies aircraft type 2, the Kite dive bomber.
constexpr AirTarget AIR_TARGETS[] = {{3, demo::CORRAN_ATOLL}};

void FillAirGroups(AirGroupData& groups) {
  for (const DemoAirGroup& g : AIR_GROUPS) {
    groups.SetText(G::tGroupName, g.id, g.name);
    groups.Set(G::g_Type, g.id, 7);
    groups.Set(G::g_cAirType, g.id, g.aircraft);
    groups.Set(G::g_cLeader, g.id, g.leader);
    groups.Set(G::g_cHQ, g.id, g.hq);
    groups.Set(G::g_cLocation, g.id, g.location);
    groups.Set(G::g_cNation, g.id, g.nationality);
    groups.Set(G::g_Ready, g.id, g.ready);
    groups.Set(G::g_Exp, g.id, g.experience);
    // Morale has no field of its own and starts equal to experience, so group 1 begins with 70 for
    // both.
    groups.Set(G::g_Morale, g.id, g.experience);
    groups.Set(G::g_Mission, g.id, g.mission);
    // A group without an entry in AIR_TARGETS gets no write to g_Target and keeps whatever the
    // image held before.
    for (const AirTarget& t : AIR_TARGETS) {
      if (t.group == g.id) groups.Set(G::g_Target, g.id, t.target);
    }
    // Finds the aircraft type by id and copies its weapons into the group's slots, as FillShips
    // does from the class. An unknown type would leave the group without weapons and without an
    // error.
    for (const DemoAircraft& a : AIRCRAFT) {
      if (a.id != g.aircraft) continue;
      int slot = 0;
      for (const Weapon& w : a.weapons) {
        groups.SetSlot(G::w_DC, g.id, slot, w.device);
        groups.SetSlot(G::w_NW, g.id, slot, w.count);
        groups.SetSlot(G::w_Facing, g.id, slot, w.mount);
        ++slot;
      }
    }
  }
}

struct DemoPilot {
  const char* name;
  // The group is an id from AIR_GROUPS. The nonzero command values, 13 and 22, are also the
  // leaders of those pilots' groups, 2 and 10, so changing a leader in one table alone leaves the
  // two disagreeing.
  int group, rank, experience, command;
};

constexpr DemoPilot PILOTS[] = {
    {"Arai K.", 2, 16, 80, 13},     {"Ibuse T.", 2, 11, 74, 0},  {"Kanamori S.", 3, 15, 71, 0},
    {"Noda M.", 4, 15, 70, 0},      {"Okuma H.", 1, 14, 66, 0},  {"Sekiya R.", 5, 16, 60, 0},
    {"Barrow J.", 10, 26, 60, 22},  {"Cody P.", 10, 23, 52, 0},  {"Drummond E.", 11, 24, 55, 0},
    {"Ellery F.", 12, 23, 48, 0},   {"Garland W.", 13, 34, 44, 0}, {"Hollis D.", 14, 35, 46, 0},
    {"Ingram V.", 15, 25, 50, 0},   {"Kemble R.", 16, 34, 48, 0},
};

// Pilots carry no id: the table order numbers them from 1, so the 14 rows fill records 1 to 14 and
// record 0 is not touched. A row inserted in the middle renumbers the pilots after it.
void FillPilots(PilotData& pilots) {
  int record = 1;
  for (const DemoPilot& p : PILOTS) {
    pilots.SetText(P::tPilotName, record, p.name);
    pilots.Set(P::p_Group, record, p.group);
    pilots.Set(P::p_Rank, record, p.rank);
    pilots.Set(P::p_Experience, record, p.experience);
    pilots.Set(P::p_Command, record, p.command);
    ++record;
  }
}

// ---- leaders ----

struct DemoLeader {
  // Ships, air groups, locations and pilots name leaders by this number. The rows are not in
  // order, since 14 comes after 22, and the order has no effect.
  int id;
  const char* name;
  // The type should suit the post: the task forces in LOCATIONS name leaders of type 4, and the
  // headquarters name leaders of type 1.
  int rank, nationality, type;  // type: 1 HQ, 2 large unit, 3 small unit, 4 TF, 5 ship, 6 air unit
  int skill, inspiration, naval, air, land, admin, aggression;
};

constexpr DemoLeader LEADERS[] = {
    {1, "Takeda Y.", 9, NATIONALITY_IJ_ARMY, 1, 60, 55, 20, 30, 70, 65, 60},
    {2, "Nagumo-Sato I.", 22, NATIONALITY_IJ_NAVY, 1, 65, 60, 75, 60, 20, 60, 55},
    {3, "Halvorsen C.", 31, NATIONALITY_US_NAVY, 1, 70, 65, 75, 60, 25, 70, 60},
    {4, "Brennan A.", 42, NATIONALITY_US_ARMY, 1, 60, 70, 20, 45, 70, 65, 50},
    {5, "Ueda S.", 21, NATIONALITY_IJ_NAVY, 4, 62, 58, 70, 55, 10, 50, 65},
    {6, "Kimura T.", 20, NATIONALITY_IJ_NAVY, 4, 55, 50, 65, 40, 10, 45, 55},
    {7, "Fairbanks R.", 30, NATIONALITY_US_NAVY, 4, 66, 60, 72, 58, 15, 55, 60},
    {8, "Lowell H.", 28, NATIONALITY_US_NAVY, 4, 50, 55, 60, 30, 10, 50, 45},
    {9, "Mori K.", 6, NATIONALITY_IJ_ARMY, 2, 58, 55, 10, 20, 65, 50, 62},
    {10, "Pickett G.", 38, NATIONALITY_US_MARINES, 3, 60, 66, 15, 20, 68, 55, 58},
    {11, "Hoshino J.", 19, NATIONALITY_IJ_NAVY, 5, 60, 55, 65, 40, 10, 50, 55},
    {12, "Kuroda M.", 19, NATIONALITY_IJ_NAVY, 5, 58, 50, 62, 30, 10, 45, 50},
    {13, "Shimizu A.", 17, NATIONALITY_IJ_NAVY, 6, 70, 65, 40, 75, 10, 45, 70},
    {21, "Whitcomb L.", 28, NATIONALITY_US_NAVY, 5, 62, 58, 66, 50, 10, 55, 55},
    {22, "Thorne B.", 26, NATIONALITY_US_NAVY, 6, 60, 62, 35, 66, 10, 45, 60},
    {14, "Goto-Ishii H.", 19, NATIONALITY_IJ_NAVY, 4, 60, 55, 66, 30, 10, 45, 70},
    {23, "Callan D.", 29, NATIONALITY_US_NAVY, 4, 58, 60, 62, 30, 10, 50, 55},
};

void FillLeaders(LeaderData& leaders) {
  for (const DemoLeader& l : LEADERS) {
    leaders.SetText(H::tLeaderName, l.id, l.name);
    leaders.Set(H::o_rank, l.id, l.rank);
    leaders.Set(H::o_Nation, l.id, l.nationality);
    leaders.Set(H::o_Type, l.id, l.type);
    leaders.Set(H::o_Skill, l.id, l.skill);
    // The inspiration rating is stored in the column called o_Morale.
    leaders.Set(H::o_Morale, l.id, l.inspiration);
    leaders.Set(H::o_Naval, l.id, l.naval);
    leaders.Set(H::o_Air, l.id, l.air);
    leaders.Set(H::o_Land, l.id, l.land);
    leaders.Set(H::o_Admin, l.id, l.admin);
    leaders.Set(H::o_Aggression, l.id, l.aggression);
    leaders.Set(H::o_Value, l.id, 10);
  }
}

// ---- locations ----

struct Toe {
  // The device is an id from DEVICES. {13, 27} gives a unit 27 rifle squads.
  int device, count;
};

// One row shape serves headquarters, bases, ground units and task forces, and fields that do not
// apply to a kind are 0. The rows are filled by position, so the zeros must stay, or later values
// land in the wrong field.
struct DemoLocation {
  int id;
  const char* name;  // bare for units and headquarters: the game adds the unit kind's type name
  // Both hq and leader are record numbers, the first in this same table and the second in LEADERS.
  // The headquarters themselves have 0 as their hq.
  int type, nationality, x, y, hq, leader;
  int port, airfield, forts;      // bases
  int supply, fuel;
  // For the 2nd Guards, 74 is 7 * 10 + 4; the other infantry units, 75 and 79, share the leading
  // 7. Bases and task forces have 0.
  int unitKind;                   // l_Suffix: type x 10 + k
  // Home and destination are location records, set only in task force rows. The Transport Group
  // has Port Kessen as home and Tobari Field as destination.
  int mission, home, destination; // task forces
  int victoryPoints;
  std::initializer_list<Toe> toe;
};

// Nothing links a unit to the base it stands on except equal coordinates: the 2nd Guards and Port
// Kessen are both at 42, 28. Moving a base therefore means moving the headquarters and units in
// its hex too, along with the road ends in BuildDemoHexMap.
const DemoLocation LOCATIONS[] = {
    // Headquarters (capacity sets their kind and command radius).
    {demo::ARMY_HQ_JAPANESE, "Southern", LOC_TYPE_HQ, NATIONALITY_IJ_ARMY, 42, 28, 0, 1, 0, 0, 0, 20000, 0, 46, 0, 0, 0, 0, {}},
    {demo::FLEET_HQ_JAPANESE, "Combined Fleet", LOC_TYPE_HQ, NATIONALITY_IJ_NAVY, 42, 28, 0, 2, 0, 0, 0, 20000, 20000, 47, 0, 0, 0, 0, {}},
    {demo::FLEET_HQ_ALLIED, "Pacific Fleet", LOC_TYPE_HQ, NATIONALITY_US_NAVY, 100, 97, 0, 3, 0, 0, 0, 20000, 20000, 47, 0, 0, 0, 0, {}},
    {demo::ARMY_HQ_ALLIED, "Army Forces South", LOC_TYPE_HQ, NATIONALITY_US_ARMY, 110, 118, 0, 4, 0, 0, 0, 20000, 0, 46, 0, 0, 0, 0, {}},
    // Bases.
    {demo::PORT_KESSEN, "Port Kessen", LOC_TYPE_BASE, NATIONALITY_IJ_NAVY, 42, 28, demo::FLEET_HQ_JAPANESE, 0, 7, 6, 2, 60000, 80000, 0, 0, 0, 0,
     500, {{7, 6}, {17, 20}}},
    {demo::TOBARI_FIELD, "Tobari Field", LOC_TYPE_PRIMARY_AIRFIELD, NATIONALITY_IJ_NAVY, 33, 24, demo::FLEET_HQ_JAPANESE, 0, 0, 5, 1, 20000,
     30000, 0, 0, 0, 0, 100, {{17, 8}}},
    {demo::PORT_HALYARD, "Port Halyard", LOC_TYPE_BASE, NATIONALITY_US_NAVY, 100, 97, demo::FLEET_HQ_ALLIED, 0, 8, 7, 3, 90000, 120000, 0,
     0, 0, 0, 800, {{7, 8}, {17, 30}}},
    {demo::CAPE_MERIDIAN, "Cape Meridian", LOC_TYPE_BASE, NATIONALITY_US_ARMY, 110, 118, demo::ARMY_HQ_ALLIED, 0, 3, 5, 1, 30000, 40000, 0,
     0, 0, 0, 200, {{17, 10}}},
    {demo::SABLE_BEACH, "Sable Beach", LOC_TYPE_BASE, NATIONALITY_US_ARMY, 124, 104, demo::ARMY_HQ_ALLIED, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 20,
     {}},
    {demo::CORRAN_ATOLL, "Corran Atoll", LOC_TYPE_BASE, NATIONALITY_US_MARINES, 72, 64, demo::FLEET_HQ_ALLIED, 0, 2, 3, 2, 10000, 12000, 0,
     0, 0, 0, 300, {{7, 4}}},
    // Ground units.
    {900, "2nd Guards", LOC_TYPE_INFANTRY, NATIONALITY_IJ_ARMY, 42, 28, demo::ARMY_HQ_JAPANESE, 9, 0, 0, 0, 2000, 0, 74, 0, 0, 0, 0,
     {{13, 27}, {16, 8}, {17, 6}}},
    {901, "11th", LOC_TYPE_ENGINEER, NATIONALITY_IJ_ARMY, 33, 24, demo::ARMY_HQ_JAPANESE, 0, 0, 0, 0, 1000, 0, 101, 0, 0, 0, 0,
     {{250, 18}, {13, 4}}},
    {902, "Kessen", LOC_TYPE_INFANTRY, NATIONALITY_IJ_NAVY, 42, 28, demo::FLEET_HQ_JAPANESE, 0, 0, 0, 0, 1000, 0, 79, 0, 0, 0, 0,
     {{13, 10}, {7, 4}}},
    {903, "4th Marine", LOC_TYPE_INFANTRY, NATIONALITY_US_MARINES, 72, 64, demo::FLEET_HQ_ALLIED, 10, 0, 0, 0, 1500, 0, 75, 0, 0, 0,
     0, {{13, 12}, {16, 4}}},
    {904, "Halyard", LOC_TYPE_ARMORED, NATIONALITY_US_ARMY, 100, 97, demo::ARMY_HQ_ALLIED, 0, 0, 0, 0, 1500, 0, 84, 0, 0, 0, 0,
     {{15, 36}, {19, 10}}},
    {905, "Halyard", LOC_TYPE_AA_UNIT, NATIONALITY_US_ARMY, 100, 97, demo::ARMY_HQ_ALLIED, 0, 0, 0, 0, 800, 0, 32, 0, 0, 0, 0,
     {{7, 16}}},
    {demo::LANDING_FORCE, "Kure", LOC_TYPE_INFANTRY, NATIONALITY_IJ_NAVY, 72, 64, demo::FLEET_HQ_JAPANESE, 0, 0, 0, 0,
     1500, 0, 79, 0, 0, 0, 0, {{13, 14}, {16, 4}}},
    {906, "Halyard", LOC_TYPE_ENGINEER, NATIONALITY_US_NAVY, 100, 97, demo::FLEET_HQ_ALLIED, 0, 0, 0, 0, 800, 0, 109, 0, 0, 0, 0,
     {{254, 40}, {250, 10}}},
    // Task forces: at sea or in port at the start.
    {demo::STRIKING_FORCE, "Striking Force", LOC_TYPE_TASK_FORCE, NATIONALITY_IJ_NAVY, 73, 59, demo::FLEET_HQ_JAPANESE, 5, 0, 0, 0, 0, 0, 0,
     1, demo::PORT_KESSEN, 0, 0, {}},
    {demo::TRANSPORT_GROUP, "Transport Group", LOC_TYPE_TASK_FORCE, NATIONALITY_IJ_NAVY, 42, 28, demo::FLEET_HQ_JAPANESE, 6, 0, 0, 0, 0, 0,
     0, 5, demo::PORT_KESSEN, demo::TOBARI_FIELD, 0, {}},
    {demo::CARRIER_FORCE, "Carrier Force", LOC_TYPE_TASK_FORCE, NATIONALITY_US_NAVY, 94, 93, demo::FLEET_HQ_ALLIED, 7, 0, 0, 0, 0, 0, 0, 1,
     demo::PORT_HALYARD, 0, 0, {}},
    {demo::SUBMARINE_PATROL, "Marlin Patrol", LOC_TYPE_TASK_FORCE, NATIONALITY_US_NAVY, 62, 50, demo::FLEET_HQ_ALLIED, 8, 0, 0, 0, 0, 0, 0, 8,
     demo::PORT_HALYARD, 0, 0, {}},
    // The first day's battle: both surface forces hold station in one hex off Corran Atoll.
    {demo::RAIDING_FORCE, "Raiding Force", LOC_TYPE_TASK_FORCE, NATIONALITY_IJ_NAVY, 75, 64, demo::FLEET_HQ_JAPANESE, 14, 0, 0, 0, 0, 0, 0,
     2, demo::PORT_KESSEN, 0, 0, {}},
    {demo::CORRAN_ESCORT, "Corran Escort", LOC_TYPE_TASK_FORCE, NATIONALITY_US_NAVY, 75, 64, demo::FLEET_HQ_ALLIED, 23, 0, 0, 0, 0, 0, 0, 2,
     demo::PORT_HALYARD, 0, 0, {}},
};

// Writes the row's columns, then values derived from them, then those that depend on the
// location's type. The stance and retirement settings come last, by record number, because
// DemoLocation has no field for them.
void FillLocations(LocationData& locations) {
  for (const DemoLocation& l : LOCATIONS) {
    locations.SetText(L::tLocationName, l.id, l.name);
    locations.Set(L::l_Type, l.id, l.type);
    locations.Set(L::l_cNat, l.id, l.nationality);
    locations.Set(L::l_LocX, l.id, l.x);
    locations.Set(L::l_LocY, l.id, l.y);
    locations.Set(L::l_cHQ, l.id, l.hq);
    locations.Set(L::l_cLeader, l.id, l.leader);
    locations.Set(L::l_Port, l.id, l.port);
    // The port may be built two steps above its present size: Port Kessen has 7 and gets 9. Size 0
    // stays 0, so a place without a port, such as Sable Beach, is not given one to build.
    locations.Set(L::l_PortBuild, l.id, l.port == 0 ? 0 : l.port + 2);
    locations.Set(L::l_Airfield, l.id, l.airfield);
    // The same rule as for the port: Corran Atoll's airfield of 3 gets 5, and 0 stays 0.
    locations.Set(L::l_AirfieldBuild, l.id, l.airfield == 0 ? 0 : l.airfield + 2);
    locations.Set(L::l_Forts, l.id, l.forts);
    locations.Set(L::l_Supply, l.id, l.supply);
    locations.Set(L::l_Fuel, l.id, l.fuel);
    locations.Set(L::l_Suffix, l.id, l.unitKind);
    locations.Set(L::l_mission, l.id, l.mission);
    locations.Set(L::l_homeBase, l.id, l.home);
    locations.Set(L::l_dest, l.id, l.destination);
    // The test relies on the Japanese nationality numbers being below 4 and the Allied ones being
    // 4 or more.
    const bool japanese = l.nationality < 4;
    // The owner's side gets the full points and the other side half. Port Kessen's 500 become 500
    // for Japan and 250 for the Allies; Port Halyard's 800 become 800 for the Allies and 400 for
    // Japan.
    locations.Set(japanese ? L::l_JVic : L::l_AVic, l.id, l.victoryPoints);
    locations.Set(japanese ? L::l_AVic : L::l_JVic, l.id, l.victoryPoints / 2);
    if (l.type == LOC_TYPE_HQ) locations.Set(L::l_Capacity, l.id, 8);  // kind 3, command radius 8
    // Bases and airfields receive a hundredth of their starting supply each day: 60000 at Port
    // Kessen gives 600, and Sable Beach, with none, gives 0. Headquarters and units hold supply
    // too but get no daily amount.
    if (l.type == LOC_TYPE_BASE || l.type == LOC_TYPE_PRIMARY_AIRFIELD) {
      locations.Set(L::l_DaySupply, l.id, l.supply / 100);
    }
    // Task forces are left out, so these three columns are not written for them.
    if (l.type != LOC_TYPE_TASK_FORCE) {
      locations.Set(L::l_Experience, l.id, 55);
      locations.Set(L::l_Morale, l.id, 60);
      locations.Set(L::l_Readiness, l.id, 80);
    }
    // Each equipment line takes the next slot from 0. A location with an empty list, such as a
    // task force, writes no slots.
    int slot = 0;
    for (const Toe& t : l.toe) {
      locations.SetSlot(L::w_DC, l.id, slot, t.device);
      locations.SetSlot(L::w_NW, l.id, slot, t.count);
      ++slot;
    }
  }
  // The landing force attacks the atoll's garrison on the first day; the forces off
  // the atoll hold their station there rather than sail home.
  locations.Set(L::l_stance, demo::LANDING_FORCE, 2);
  for (int taskForce : {demo::STRIKING_FORCE, demo::RAIDING_FORCE, demo::CORRAN_ESCORT}) {
    locations.Set(L::l_retirement, taskForce, 1);
  }
}

// ---- map ----

struct Island {
  // Each rectangle is used twice, as land in BuildDemoHexMap and as part of the area in
  // DemoMapWindow, so a moved island changes both the map and the campaign window.
  int x0, y0, x1, y1, terrain;
};

constexpr Island ISLANDS[] = {
    {28, 20, 42, 33, 2},     // Kessen island: Port Kessen and Tobari Field
    {66, 61, 72, 66, 1},     // Corran Atoll
    {96, 97, 124, 118, 3},   // the southern land: Port Halyard, Cape Meridian, Sable Beach
    {125, 60, 140, 90, 4},   // an empty eastern coast
};

// The map window: the islands with a belt of open sea round them, short of the map's
// last column and row (149), which would make the demo a scenario of the whole map.
constexpr int MAP_WINDOW_MARGIN = 8;
constexpr int MAP_WINDOW_LIMIT = 148;

// Starts inside out, with the low corner at the map's size and the high corner at 0, so the first
// island replaces all four values.
struct MapWindow {
  int x0 = MAP_SIZE, y0 = MAP_SIZE, x1 = 0, y1 = 0;
};

// Grows each island by the margin and takes the box around them all. The low corner comes from
// Kessen island: 28 - 8 = 20 and 20 - 8 = 12. The high corner takes x from the eastern coast, 140
// + 8 = 148, and y from the southern land, 118 + 8 = 126. The window is thus 20, 12 to 148, 126.
MapWindow DemoMapWindow() {
  MapWindow window;
  for (const Island& island : ISLANDS) {
    window.x0 = std::min(window.x0, island.x0 - MAP_WINDOW_MARGIN);
    window.y0 = std::min(window.y0, island.y0 - MAP_WINDOW_MARGIN);
    window.x1 = std::max(window.x1, island.x1 + MAP_WINDOW_MARGIN);
    window.y1 = std::max(window.y1, island.y1 + MAP_WINDOW_MARGIN);
  }
  // Clamping comes after the loop so that the margin cannot push the box off the map: an island
  // starting at x = 5 would give -3, raised here to 1. With the present islands nothing is cut,
  // though x1 sits exactly at the limit.
  window.x0 = std::max(window.x0, 1);
  window.y0 = std::max(window.y0, 1);
  window.x1 = std::min(window.x1, MAP_WINDOW_LIMIT);
  window.y1 = std::min(window.y1, MAP_WINDOW_LIMIT);
  return window;
}

// ---- campaign ----

void FillCampaign(CampaignData& campaign) {
  campaign.SetText(C::tComment, "Sarel Straits 1941 (demo)");
  // Day, month and two-digit year go into separate fields, unlike the packed dates of ships and
  // devices.
  campaign.Set(C::tStartDay, 7);
  campaign.Set(C::tStartMonth, 12);
  campaign.Set(C::tStartYear, 41);
  campaign.Set(C::tNumberTurns, 120);
  // Computed from the islands rather than typed in, so the campaign's bounds follow the table.
  const MapWindow window = DemoMapWindow();
  campaign.Set(C::tTopX, window.x0);
  campaign.Set(C::tTopY, window.y0);
  campaign.Set(C::tBottomX, window.x1);
  campaign.Set(C::tBottomY, window.y1);
  campaign.Set(C::tJapMainBase0, demo::PORT_KESSEN);
  campaign.Set(C::tJapMainBase1, demo::TOBARI_FIELD);
  campaign.Set(C::tAlliedMainBase0, demo::PORT_HALYARD);
  campaign.Set(C::tAlliedMainBase1, demo::CAPE_MERIDIAN);
  // Entries are indexed by nationality number. The two loops cover the five nationalities used in
  // the tables above; a unit of another nation would need its own entries here.
  for (int nationality : {NATIONALITY_IJ_ARMY, NATIONALITY_IJ_NAVY}) {
    campaign.SetEntry(C::P, nationality, 60);
    campaign.SetEntry(C::E, nationality, 65);
    campaign.SetEntry(C::R, nationality, 10);
  }
  for (int nationality : {NATIONALITY_US_NAVY, NATIONALITY_US_ARMY, NATIONALITY_US_MARINES}) {
    campaign.SetEntry(C::P, nationality, 80);
    campaign.SetEntry(C::E, nationality, 45);
    campaign.SetEntry(C::R, nationality, 15);
  }
  campaign.Set(C::cWeather, 1);
  campaign.Set(C::cIJProduction, 1);
  campaign.Set(C::cUSProduction, 1);
  campaign.Set(C::cDamageShips, 1);
  campaign.Set(C::PPJ, 100);
  campaign.Set(C::PPA, 100);
  campaign.Set(C::PTJ, 2);
  campaign.Set(C::PTA, 2);
  // One theatre module per side: its headquarters and the first home base.
  campaign.SetModule(C::tPrimaryHQ, 0, 0, demo::FLEET_HQ_JAPANESE);
  // Despite its name this field takes a location record, here the base at Tobari Field.
  campaign.SetModule(C::AdvanceBaseText, 0, 0, demo::TOBARI_FIELD);
  campaign.SetModule(C::cCarrierPriority, 0, 0, 2);
  campaign.SetModule(C::cZone, 0, 0, 1);
  // This goes to index 1, while the module's other values use index 0. Corran Atoll is also the
  // advance base of the Allied module, so both sides' modules point to the same place.
  campaign.SetModule(C::BaseList, 0, 1, demo::CORRAN_ATOLL);
  // Japanese modules start at 0 and Allied ones at FIRST_ALLIED_MODULE, so the module number
  // decides the side.
  campaign.SetModule(C::tPrimaryHQ, FIRST_ALLIED_MODULE, 0, demo::FLEET_HQ_ALLIED);
  campaign.SetModule(C::AdvanceBaseText, FIRST_ALLIED_MODULE, 0, demo::CORRAN_ATOLL);
  campaign.SetModule(C::cCarrierPriority, FIRST_ALLIED_MODULE, 0, 1);
  campaign.SetModule(C::cZone, FIRST_ALLIED_MODULE, 0, 1);
}

// Marks a line of cells by moving one step on both axes at once until one of them lines up, then
// straight along the other. From 42, 28 to 33, 24 it takes four diagonal steps to 38, 24 and five
// more along the row, marking ten cells with the start.
void DrawRoad(HexMapBuilder& map, int x0, int y0, int x1, int y1, int roadClass) {
  int x = x0, y = y0;
  // The loop marks a cell only after moving, so the start is marked here. If both ends are equal,
  // this is the one cell marked.
  map.Road(x, y, roadClass);
  while (x != x1 || y != y1) {
    // The difference of the two comparisons is 1, 0 or -1, the direction still to go. It becomes 0
    // once the axis has arrived, so the walk cannot overshoot and ends after as many steps as the
    // longer distance.
    x += (x1 > x) - (x1 < x);
    y += (y1 > y) - (y1 < y);
    map.Road(x, y, roadClass);
  }
}

}  // namespace

// Each fill reads constant tables and writes its own image, so the order of the calls does not
// matter. Columns and records the tables do not mention keep what the caller passed in, so hand
// over fresh images.
void FillDemoScenario(ScenarioImages& images) {
  FillDevices(images.devices);
  FillShipClasses(images.shipClasses);
  FillShips(images.ships);
  FillAircraft(images.aircraft);
  FillAirGroups(images.airGroups);
  FillPilots(images.pilots);
  FillLeaders(images.leaders);
  FillLocations(images.locations);
  FillCampaign(images.campaign);
}

// Collects land and roads in the builder, then writes the result into the caller's cells. The road
// ends repeat base coordinates from LOCATIONS by hand, so a base moved there must be moved here as
// well.
void BuildDemoHexMap(HexCell* cells) {
  HexMapBuilder map;
  for (const Island& island : ISLANDS) map.LandRect(island.x0, island.y0, island.x1, island.y1, island.terrain);
  // The bases lie on the coasts of their islands, linked by roads.
  DrawRoad(map, 42, 28, 33, 24, 2);     // Port Kessen - Tobari Field
  // Ten diagonal steps reach 110, 107, and eleven straight ones finish at 110, 118.
  DrawRoad(map, 100, 97, 110, 118, 3);  // Port Halyard - Cape Meridian
  DrawRoad(map, 110, 118, 124, 104, 1); // Cape Meridian - Sable Beach
  map.BuildInto(cells);
}
