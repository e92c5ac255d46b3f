/*
 * Fills the in-memory images of a scenario's tables, one preset function per kind of record, each
 * copying a plain struct into the image's columns and adding fixed values for some columns the
 * struct lacks. Two builders use them: PresetSampleScenario makes a small world whose records tie
 * together, and PresetFullSizeScenario fills the tables from record 1 to the end with values
 * worked out from the record number. Records refer to each other by number, so a number changed in
 * one table has to be followed in the others.
 */
#include "tests/support/scenario_presets.h"

#include <cstdio>

namespace {

// The auto parameters make this a template, so one helper serves the images although each has its
// own column type.
void SetName(auto& image, auto column, int record, const char* name) { image.SetText(column, record, name); }

}  // namespace

void PresetCampaign(ScenarioImages& images, int day, int month, int year) {
  using F = CampaignField;
  CampaignData& campaign = images.campaign;
  campaign.SetText(F::tComment, "Test Campaign");
  campaign.Set(F::tStartDay, day);
  campaign.Set(F::tStartMonth, month);
  campaign.Set(F::tStartYear, year);
  campaign.Set(F::tNumberTurns, 1000);
  // The map area runs from 1 to 150 both ways, and PresetFullSizeScenario keeps its locations at 2
  // to 148 to stay inside it.
  campaign.Set(F::tTopX, 1);
  campaign.Set(F::tTopY, 1);
  campaign.Set(F::tBottomX, 150);
  campaign.Set(F::tBottomY, 150);
  // Both main bases are the sample scenario's record numbers, also when PresetFullSizeScenario
  // calls this.
  campaign.Set(F::tJapMainBase0, SampleScenario::JAPANESE_BASE);
  campaign.Set(F::tAlliedMainBase0, SampleScenario::ALLIED_BASE);
}

void PresetLeader(ScenarioImages& images, int record, const LeaderRecord& leader) {
  using C = LeaderColumn;
  LeaderData& data = images.leaders;
  SetName(data, C::tLeaderName, record, leader.name);
  data.Set(C::o_rank, record, leader.rank);
  data.Set(C::o_Nation, record, leader.nationality);
  // One rating fills all seven columns, so a test that needs them to differ has to set the columns
  // itself afterwards.
  for (C rating : {C::o_Skill, C::o_Morale, C::o_Naval, C::o_Air, C::o_Land, C::o_Admin, C::o_Aggression}) {
    data.Set(rating, record, leader.rating);
  }
  data.Set(C::o_Delay, record, leader.delay);
  data.Set(C::o_Value, record, 3);
  data.Set(C::o_Type, record, leader.type);
}

void PresetDevice(ScenarioImages& images, int record, const DeviceRecord& device) {
  using C = DeviceColumn;
  DeviceData& data = images.devices;
  SetName(data, C::tDeviceName, record, device.name);
  data.Set(C::d_Type, record, device.type);
  data.Set(C::d_Effect, record, device.effect);
  data.Set(C::d_Pen, record, device.penetration);
  data.Set(C::d_LoadCost, record, device.loadCost);
  // Range, accuracy and availability have no field in the struct and come out the same for each
  // device.
  data.Set(C::d_Range, record, 3);
  data.Set(C::d_Accuracy, record, 50);
  data.Set(C::d_Available, record, 4112);
  data.Set(C::d_Pool, record, device.pool);
}

void PresetLocation(ScenarioImages& images, int record, const LocationRecord& location) {
  using C = LocationColumn;
  LocationData& data = images.locations;
  SetName(data, C::tLocationName, record, location.name);
  data.Set(C::l_Type, record, location.type);
  data.Set(C::l_LocX, record, location.x);
  data.Set(C::l_LocY, record, location.y);
  data.Set(C::l_cNat, record, location.nationality);
  data.Set(C::l_cHQ, record, location.hq);
  data.Set(C::l_cLeader, record, location.leader);
  data.Set(C::l_Port, record, location.port);
  data.Set(C::l_Airfield, record, location.airfield);
  data.Set(C::l_PortBuild, record, location.portBuild);
  data.Set(C::l_AirfieldBuild, record, location.airfieldBuild);
  data.Set(C::l_Capacity, record, location.capacity);
  data.Set(C::l_mission, record, location.mission);
  data.Set(C::l_Experience, record, location.experience);
  // Morale takes the experience value too; the struct has no separate figure reaching this column.
  data.Set(C::l_Morale, record, location.experience);
  // Holds the location record of the task force the unit is aboard, as EMBARKED_UNIT shows in the
  // sample.
  data.Set(C::l_load, record, location.load);
  data.Set(C::l_Target, record, location.target);
  data.Set(C::l_Formation, record, location.formation);
  data.Set(C::l_Delay, record, location.delay);
  data.Set(C::l_Supply, record, location.supply);
}

// Device, count and disabled sit in three columns tied together by the slot number, so they have
// to be written to the same slot. The allied unit's slot 0, for example, reads SQUAD, 90, 10.
void PresetLocationSlot(ScenarioImages& images, int record, int slot, int16_t device, int16_t count,
                        int16_t disabled) {
  using C = LocationColumn;
  images.locations.SetSlot(C::w_DC, record, slot, device);
  images.locations.SetSlot(C::w_NW, record, slot, count);
  images.locations.SetSlot(C::w_D, record, slot, disabled);
}

void PresetShipClass(ScenarioImages& images, int record, const ShipClassRecord& shipClass) {
  using C = ShipClassColumn;
  ShipClassData& data = images.shipClasses;
  SetName(data, C::tClassName, record, shipClass.name);
  data.Set(C::c_Type, record, shipClass.type);
  data.Set(C::c_MaxSpeed, record, shipClass.maxSpeed);
  data.Set(C::c_CruiseSpeed, record, shipClass.cruiseSpeed);
  data.Set(C::c_Endurance, record, shipClass.endurance);
  data.Set(C::c_Fuel, record, shipClass.fuel);
  data.Set(C::c_Capacity, record, shipClass.capacity);
  data.Set(C::c_Upgrade, record, shipClass.upgrade);
  data.Set(C::c_Durability, record, 20);
}

void PresetShip(ScenarioImages& images, int record, const ShipRecord& ship) {
  using C = ShipColumn;
  ShipData& data = images.ships;
  SetName(data, C::tShipName, record, ship.name);
  // This column takes the number of the ship class record, not a kind of ship; the kind stands in
  // the class.
  data.Set(C::s_Type, record, ship.classId);
  data.Set(C::s_cNat, record, ship.nationality);
  // Both places are written as given, with no check that only one is set. The two builders give
  // each ship either a base or a task force and leave the other at the struct's default.
  data.Set(C::s_BaseLocation, record, ship.base);
  data.Set(C::s_TaskForce, record, ship.taskForce);
  data.Set(C::s_cCaptain, record, ship.captain);
  data.Set(C::s_expDay, record, ship.expDay);
  data.Set(C::s_expNight, record, ship.expNight);
  data.Set(C::s_Delay, record, ship.delay);
  data.Set(C::s_Sunk, record, ship.sunk);
}

// Works like PresetLocationSlot, but the values are bytes, so a device number above 255 doesn't
// fit here.
void PresetShipSlot(ScenarioImages& images, int record, int slot, uint8_t device, uint8_t count, uint8_t ammo) {
  using C = ShipColumn;
  images.ships.SetSlot(C::w_DC, record, slot, device);
  images.ships.SetSlot(C::w_NW, record, slot, count);
  images.ships.SetSlot(C::w_Ammo, record, slot, ammo);
}

void PresetAircraft(ScenarioImages& images, int record, const AircraftRecord& aircraft) {
  using C = AircraftColumn;
  AircraftData& data = images.aircraft;
  SetName(data, C::tAircraftName, record, aircraft.name);
  data.Set(C::a_Type, record, aircraft.kind);
  data.Set(C::a_MaxSpeed, record, aircraft.maxSpeed);
  data.Set(C::a_CruiseSpeed, record, aircraft.cruiseSpeed);
  data.Set(C::a_Endurance, record, aircraft.endurance);
  data.Set(C::a_MaxAltitude, record, aircraft.maxAltitude);
  data.Set(C::a_MaxLoad, record, aircraft.maxLoad);
  data.Set(C::a_Bitmap, record, aircraft.bitmap);
  data.Set(C::a_Upgrade, record, aircraft.upgrade);
  data.Set(C::a_Pool, record, aircraft.pool);
}

void PresetAirGroup(ScenarioImages& images, int record, const AirGroupRecord& group) {
  using C = AirGroupColumn;
  AirGroupData& data = images.airGroups;
  SetName(data, C::tGroupName, record, group.name);
  data.Set(C::g_cAirType, record, group.aircraftType);
  data.Set(C::g_Type, record, group.type);
  data.Set(C::g_cNation, record, group.nationality);
  // One column serves two kinds of home: the sample's LAND_GROUP gives a base record, its
  // CARRIER_GROUP 4000 plus the ship's number.
  data.Set(C::g_cLocation, record, group.location);
  data.Set(C::g_cHQ, record, group.hq);
  data.Set(C::g_cLeader, record, group.leader);
  data.Set(C::g_Exp, record, group.experience);
  // As with locations, experience doubles as morale: the carrier group's 75 goes into both
  // columns.
  data.Set(C::g_Morale, record, group.experience);
  data.Set(C::g_Ready, record, group.ready);
  data.Set(C::g_Damaged, record, group.damaged);
  data.Set(C::g_Mission, record, group.mission);
  data.Set(C::g_Delay, record, group.delay);
}

void PresetPilot(ScenarioImages& images, int record, const PilotRecord& pilot) {
  using C = PilotColumn;
  PilotData& data = images.pilots;
  SetName(data, C::tPilotName, record, pilot.name);
  data.Set(C::p_Group, record, pilot.group);
  data.Set(C::p_Experience, record, pilot.experience);
  data.Set(C::p_Rank, record, pilot.rank);
  data.Set(C::p_Command, record, pilot.leader);
  data.Set(C::p_Delay, record, pilot.delay);
}

// Builds one linked example of each kind of record. The Japanese side has an HQ, a base, a task
// force led by the admiral with a carrier and an escort, an air group on that carrier and a pilot
// in that group; the allied side has an HQ, a base, a unit and a destroyer in port. Fields not
// named here keep their struct defaults, so changing a default changes this scenario too.
void PresetSampleScenario(ScenarioImages& images) {
  using S = SampleScenario;
  PresetCampaign(images);

  PresetLeader(images, S::ADMIRAL, {.name = "Nagumo C.", .rank = 20, .nationality = 2});
  PresetDevice(images, S::AA_GUN, {.name = "25mm AA", .type = 12});
  PresetDevice(images, S::SQUAD, {.name = "Rifle Squad", .type = 23, .effect = 5, .penetration = 0});

  PresetLocation(images, S::JAPANESE_HQ, {.name = "Combined Fleet", .type = 4, .x = 40, .y = 40, .nationality = 2,
                                          .port = 0, .airfield = 0, .capacity = 21});
  PresetLocation(images, S::ALLIED_HQ, {.name = "Pacific Fleet", .type = 4, .x = 120, .y = 60, .nationality = 4,
                                        .port = 0, .airfield = 0, .capacity = 52});
  PresetLocation(images, S::JAPANESE_BASE, {.name = "Truk", .type = 1, .x = 70, .y = 70, .nationality = 2,
                                            .hq = S::JAPANESE_HQ});
  PresetLocation(images, S::ALLIED_BASE, {.name = "Pearl Harbor", .type = 1, .x = 130, .y = 40, .nationality = 4,
                                          .hq = S::ALLIED_HQ, .port = 9, .airfield = 7});
  // Port and airfield are 0 while their build columns hold 2 and 4, so a mix-up between the two
  // pairs of columns shows.
  PresetLocation(images, S::BEACH, {.name = "Lunga Point", .type = 1, .x = 80, .y = 100, .nationality = 4,
                                    .port = 0, .airfield = 0, .portBuild = 2, .airfieldBuild = 4});
  PresetLocation(images, S::JAPANESE_UNIT, {.name = "South Seas Det", .type = 7, .x = 70, .y = 70,
                                            .nationality = 1, .hq = S::JAPANESE_HQ});
  PresetLocationSlot(images, S::JAPANESE_UNIT, 0, S::SQUAD, 40);
  // Shares hex, nationality and HQ with the unit above; the load field is what sets it aboard the
  // task force, and 20 squads instead of 40 tell the two apart.
  PresetLocation(images, S::EMBARKED_UNIT, {.name = "Ichiki Det", .type = 7, .x = 70, .y = 70, .nationality = 1,
                                            .hq = S::JAPANESE_HQ, .load = S::JAPANESE_TASK_FORCE_RECORD});
  PresetLocationSlot(images, S::EMBARKED_UNIT, 0, S::SQUAD, 20);
  PresetLocation(images, S::ALLIED_UNIT, {.name = "1st Marine Div", .type = 7, .x = 130, .y = 40,
                                          .nationality = 6, .hq = S::ALLIED_HQ});
  PresetLocationSlot(images, S::ALLIED_UNIT, 0, S::SQUAD, 90, 10);
  // Holds no list of ships. Membership comes from the ships' side: CARRIER and ESCORT name this
  // record in their taskForce field.
  PresetLocation(images, S::JAPANESE_TASK_FORCE_RECORD, {.name = "Kido Butai", .type = 12, .x = 70, .y = 70,
                                                         .nationality = 2, .hq = S::JAPANESE_HQ,
                                                         .leader = S::ADMIRAL, .mission = 1});
  // No ship names this record, so it stands for a task force without ships; the allied destroyer
  // lies at the base instead.
  PresetLocation(images, S::ALLIED_TASK_FORCE_RECORD, {.name = "TF 16", .type = 12, .x = 130, .y = 40,
                                                       .nationality = 4, .hq = S::ALLIED_HQ, .mission = 2});

  PresetShipClass(images, S::DESTROYER_CLASS, {.name = "Fubuki", .type = 10});
  PresetShipClass(images, S::CARRIER_CLASS, {.name = "Shokaku", .type = 1, .maxSpeed = 34, .cruiseSpeed = 18,
                                             .endurance = 9000, .fuel = 1500, .capacity = 72});
  PresetShip(images, S::CARRIER, {.name = "Shokaku", .classId = S::CARRIER_CLASS, .nationality = 2,
                                  .taskForce = S::JAPANESE_TASK_FORCE_RECORD, .expDay = 70, .expNight = 60});
  PresetShip(images, S::ESCORT, {.name = "Akigumo", .classId = S::DESTROYER_CLASS, .nationality = 2,
                                 .taskForce = S::JAPANESE_TASK_FORCE_RECORD});
  PresetShip(images, S::ALLIED_DESTROYER, {.name = "Benham", .classId = S::DESTROYER_CLASS, .nationality = 4,
                                           .base = S::ALLIED_BASE});
  PresetShipSlot(images, S::ESCORT, 0, S::AA_GUN, 4, 100);

  PresetAircraft(images, S::FIGHTER, {.name = "A6M2 Zero"});
  PresetAirGroup(images, S::CARRIER_GROUP, {.name = "Shokaku Fighters", .aircraftType = S::FIGHTER,
                                            .nationality = 2, .location = 4000 + S::CARRIER, .experience = 75,
                                            .ready = 18});
  // Based on land through a plain base record, and no pilot is assigned to it, unlike the carrier
  // group.
  PresetAirGroup(images, S::LAND_GROUP, {.name = "Tainan Ku", .aircraftType = S::FIGHTER, .type = 6,
                                         .nationality = 2, .location = S::JAPANESE_BASE});
  PresetPilot(images, S::PILOT, {.name = "Iwamoto T.", .group = S::CARRIER_GROUP, .experience = 80});
}

// Fills the tables with patterns made from the record number: i % n runs through 0 to n - 1, and 1
// + i % n keeps references off 0. The same input gives the same scenario each time. The structs
// hold a pointer to the shared name buffer, so a record has to be preset before the next snprintf
// overwrites the text.
void PresetFullSizeScenario(ScenarioImages& images) {
  char name[32];
  PresetCampaign(images);
  for (int i = 1; i < static_cast<int>(LeaderData::RECORDS); ++i) {
    std::snprintf(name, sizeof(name), "Leader %d", i);
    // Rank runs 0 to 39 and nationality 1 to 18; leader 40, for instance, gets rank 0 and
    // nationality 5.
    PresetLeader(images, i, {.name = name, .rank = static_cast<uint8_t>(i % 40), .nationality = static_cast<uint8_t>(1 + i % 18)});
  }
  for (int i = 1; i < static_cast<int>(DeviceData::RECORDS); ++i) {
    std::snprintf(name, sizeof(name), "Device %d", i);
    // The pool equals the record number, so a record read from the wrong row shows by its value.
    PresetDevice(images, i, {.name = name, .type = static_cast<int16_t>(i % 26), .pool = i});
  }
  for (int i = 1; i < static_cast<int>(LocationData::RECORDS); ++i) {
    std::snprintf(name, sizeof(name), "Location %d", i);
    // Walks the map row by row: x goes from 2 to 148, then y moves on by one. Record 146 lies at
    // (148, 2) and record 147 at (2, 3), so records share a hex only if they are 147 * 147 = 21609
    // apart.
    LocationRecord location{.name = name, .x = static_cast<int16_t>(2 + i % 147),
                            .y = static_cast<int16_t>(2 + (i / 147) % 147),
                            .nationality = static_cast<uint8_t>(i % 2 == 0 ? 2 : 4)};
    // The record number decides the kind, in rising ranges: HQs, bases, units, then task forces.
    // The tests rely on this order, each branch taking what the ones before it left.
    if (i < FIRST_BASE_RECORD) {
      location.type = 4;
      location.capacity = static_cast<uint8_t>(i % 60);
    } else if (i < FIRST_UNIT_RECORD) {
      // Every third record is type 5, the others type 1 as the sample's bases are.
      location.type = static_cast<uint8_t>(i % 3 == 0 ? 5 : 1);
      location.port = static_cast<uint8_t>(i % 4);
      location.airfield = static_cast<uint8_t>(i % 5);
    } else if (i < FIRST_TASK_FORCE_RECORD) {
      // Gives types 7 to 11, stopping short of 12, the type of a task force.
      location.type = static_cast<uint8_t>(7 + i % 5);
      location.hq = static_cast<int16_t>(1 + i % 216);
      location.leader = static_cast<int16_t>(10000 + i);
      // Units whose number divides by 7 go aboard one of 500 task force records; the rest get 0
      // and stay ashore.
      location.load = static_cast<int16_t>(i % 7 == 0 ? FIRST_TASK_FORCE_RECORD + i % 500 : 0);
    } else {
      location.type = 12;
      location.mission = static_cast<uint8_t>(i % 13);
      location.leader = static_cast<int16_t>(10000 + i);
    }
    PresetLocation(images, i, location);
    // Only units get devices: slots 0 to 19 hold devices 1 to 20, so a shifted slot shows in the
    // device number.
    if (i >= FIRST_UNIT_RECORD && i < FIRST_TASK_FORCE_RECORD) {
      for (int slot = 0; slot < 20; ++slot) PresetLocationSlot(images, i, slot, static_cast<int16_t>(1 + slot), 10, 1);
    }
  }
  for (int i = 1; i < static_cast<int>(ShipClassData::RECORDS); ++i) {
    std::snprintf(name, sizeof(name), "Class %d", i);
    // Each class names the one after it as its upgrade, class 1 naming class 2; the remainder
    // turns class 1999's upgrade into 0 instead of 2000.
    PresetShipClass(images, i, {.name = name, .type = static_cast<uint8_t>(i % 49), .capacity = static_cast<int16_t>(i % 120),
                                .upgrade = static_cast<int16_t>((i + 1) % 2000)});
  }
  for (int i = 1; i < static_cast<int>(ShipData::RECORDS); ++i) {
    std::snprintf(name, sizeof(name), "Ship %d", i);
    // Classes run from 1 to 1999 and start over: ship 1998 gets class 1999 and ship 1999 gets
    // class 1.
    ShipRecord ship{.name = name, .classId = static_cast<int16_t>(1 + i % 1999),
                    .nationality = static_cast<uint8_t>(i % 2 == 0 ? 2 : 4), .captain = static_cast<int16_t>(i)};
    // The first 5000 ships spread evenly over 500 task forces, ten to each. Later ones go round
    // 683 bases: ship 5001 lies at FIRST_BASE_RECORD + 220.
    if (i <= 5000) {
      ship.taskForce = static_cast<int16_t>(FIRST_TASK_FORCE_RECORD + i % 500);
    } else {
      ship.base = static_cast<int16_t>(FIRST_BASE_RECORD + i % 683);
    }
    PresetShip(images, i, ship);
    for (int slot = 0; slot < 20; ++slot) PresetShipSlot(images, i, slot, static_cast<uint8_t>(1 + slot), 2, 50);
  }
  for (int i = 1; i < static_cast<int>(AircraftData::RECORDS); ++i) {
    std::snprintf(name, sizeof(name), "Aircraft %d", i);
    PresetAircraft(images, i, {.name = name, .kind = static_cast<uint8_t>(i % 13), .pool = static_cast<int16_t>(i)});
  }
  for (int i = 1; i < static_cast<int>(AirGroupData::RECORDS); ++i) {
    std::snprintf(name, sizeof(name), "Group %d", i);
    // Every third group has experience 0, and with it morale 0, next to groups at 60. For the
    // groups on ships, i / 10 gives each a ship of its own: group 10 flies from ship 1, group 20
    // from ship 2.
    AirGroupRecord group{.name = name, .aircraftType = static_cast<uint8_t>(1 + i % 249),
                         .type = static_cast<uint8_t>(i % 8), .nationality = static_cast<uint8_t>(i % 2 == 0 ? 2 : 4),
                         .leader = static_cast<uint16_t>(16000 + i), .experience = static_cast<uint8_t>(i % 3 == 0 ? 0 : 60)};
    // Every tenth group flies from a ship, the rest from bases.
    group.location = static_cast<int16_t>(i % 10 == 0 ? SHIP_LOCATION_BASE + i / 10 : FIRST_BASE_RECORD + i % 683);
    PresetAirGroup(images, i, group);
  }
  for (int i = 1; i < static_cast<int>(PilotData::RECORDS); ++i) {
    std::snprintf(name, sizeof(name), "Pilot %d", i);
    // Groups 1 to 2999 are filled in turn, pilot 2999 starting again at group 1, and experience
    // stays within 40 to 99.
    PresetPilot(images, i, {.name = name, .group = 1 + i % 2999, .experience = 40 + i % 60});
  }
}
