#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "combat/air_phases.h"
#include "combat/air_transport.h"
#include "combat/flak.h"
#include "tests/support/air_world_fixture.h"
#include "tests/support/notice_recorder.h"
#include "world/air_group.h"
#include "world/air_group_lists.h"
#include "world/air_missions.h"
#include "world/device_codes.h"
#include "world/dice.h"
#include "world/flight.h"
#include "world/game_sides.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/pilot_tables.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

constexpr int16_t HOME = 300;      // Allied field at hex 10,10
constexpr int16_t FIELD = 301;     // Allied field 3 hexes east
constexpr int16_t ENEMY = 302;     // Japanese field 4 hexes east
constexpr int16_t UNIT = 900;      // Allied infantry at the home field
constexpr int16_t GROUP = 1;
constexpr int16_t TRANSPORT = 1;   // aircraft type
constexpr int16_t SQUAD = 10;      // device of type Squad
constexpr int16_t HOWITZER = 11;   // heavy gun, too big for any plane
constexpr int16_t JEEP = 12;       // light gear a heavy transport takes
constexpr int16_t AA_GUN = 13;

class AirTransportTest : public AirWorldTest {
 protected:
  void SetUp() override {
    AirWorldTest::SetUp();
    std::memset(gFlights, 0, sizeof(gFlights));
    gFlightSlotCount = 0;
    gFlightFreeHead = 0;
    // The last raid's flak passes carry into the transport phase; these tests fly none.
    gFlakPassCount = 0;
    gAirPhase = AIR_PHASE_TRANSPORT;
    gViewingSide = SIDE_ALLIED;
    Field(HOME, 10, 10, SIDE_ALLIED, "Port Moresby");
    Field(FIELD, 13, 10, SIDE_ALLIED, "Dobodura");
    Field(ENEMY, 14, 10, SIDE_JAPANESE, "Lae");
    DefineDevice(SQUAD, DEVICE_TYPE_SQUAD, 3);
    DefineDevice(HOWITZER, DEVICE_TYPE_ARMY_WEAPON, 40);
    DefineDevice(JEEP, DEVICE_TYPE_VEHICLE, 8);
    Device& gun = DefineDevice(AA_GUN, DEVICE_TYPE_AA_GUN, 20);
    gun.effect = 5;
    gun.ceiling = 20000;
    PlaceAircraftType(TRANSPORT, {.name = "C-47", .kind = KIND_TRANSPORT, .maxLoad = 6000, .cruiseSpeed = 150,
                                  .range = 20});
    gAircraftTypes[TRANSPORT].durability = 20;
    Location& unit = PlaceGroundUnit(UNIT, 10, 10, SIDE_ALLIED);
    unit.hq = 5;
    SetUnitElements(UNIT, 0, SQUAD, 4);
    PlaceAirGroup(GROUP, {.name = "374 TCG", .aircraftType = TRANSPORT, .location = HOME});
  }
  void TearDown() override { ClearScriptedDiceDraws(); }

  static Location& Field(int16_t id, int16_t x, int16_t y, int16_t side, const char* name) {
    Location& base = PlaceBase(id, x, y, side, 2, 3);
    std::memset(base.name, 0, sizeof(base.name));
    std::memcpy(base.name, name, std::strlen(name));
    base.supply = 100;
    return base;
  }

  // Ready planes; by default flown by veterans who never get into trouble on landing.
  static void ReadyPlanes(int count, uint8_t experience = 99) {
    for (int i = 0; i < count; ++i) {
      SeatPilot(AddGroupPilot(GROUP, {.experience = experience}), AddGroupPlane(GROUP, PLANE_READY));
    }
    CountAirGroupPlanes(GROUP);
  }

  static void OrderLift(int16_t unit, int16_t destination) {
    AirGroup& group = gAirGroups[GROUP];
    group.mission = AIR_MISSION_TROOP_TRANSPORT;
    group.missionTarget = unit;
    group.target = destination;
  }

  static int32_t Elements(int16_t location, int slot = 0) {
    return gLocations[location].deviceCounts[slot] + gLocations[location].disabledCounts[slot];
  }

  // The piece of the unit other than the unit itself standing at the location's hex.
  static int16_t PartAt(int16_t place) {
    for (int16_t id = FIRST_FREE_UNIT_ID; id < FIRST_TF_ID; ++id) {
      const Location& row = gLocations[id];
      if (row.fragmentOf == UNIT && row.x == gLocations[place].x && row.y == gLocations[place].y) return id;
    }
    return 0;
  }

  NoticeRecorder notices_;
};

TEST_F(AirTransportTest, EachPlaneCarriesOneLoadAndAnEmptiedUnitFollowsItsTroops) {
  struct Case {
    const char* name;
    int16_t maxLoad;
    int16_t squads;
    int planes;
    int32_t leftAtHome;  // -1: the whole unit stands at the destination
    int16_t missionAfter;
  };
  const Case cases[] = {
      {"light transports, one squad a plane", 6000, 6, 4, 2, AIR_MISSION_TROOP_TRANSPORT},
      {"heavy transports, two squads a plane", 8000, 8, 4, -1, AIR_MISSION_SUPPLY_TRANSPORT},
      {"the last squads go", 6000, 3, 4, -1, AIR_MISSION_SUPPLY_TRANSPORT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    gAircraftTypes[TRANSPORT].maxLoad = c.maxLoad;
    SetUnitElements(UNIT, 0, SQUAD, c.squads);
    ReadyPlanes(c.planes);
    OrderLift(UNIT, FIELD);
    FlyTroopTransportAndDrops();

    EXPECT_EQ(gLocations[HOME].supply, 100 - c.planes);
    EXPECT_EQ(gAirGroups[GROUP].mission, c.missionAfter);
    if (c.leftAtHome >= 0) {
      EXPECT_EQ(Elements(UNIT), c.leftAtHome);
      EXPECT_EQ(Elements(PartAt(FIELD)), c.squads - c.leftAtHome);
      EXPECT_EQ(gAirGroups[GROUP].missionTarget, UNIT);
    } else {
      EXPECT_TRUE(IsSameHex(UNIT, FIELD));
      EXPECT_EQ(Elements(UNIT), c.squads);
      EXPECT_EQ(gAirGroups[GROUP].missionTarget, 0);
    }
  }
  EXPECT_TRUE(notices_.Has("event 301 0: 4 x C-47 transporting Unit 900"));
  EXPECT_TRUE(notices_.Has("~ to Dobodura"));
}

TEST_F(AirTransportTest, RefusedLiftsFlyNothingAndKeepTheirOrders) {
  struct Case {
    const char* name;
    std::function<void()> setUp;
    int16_t destination;
  };
  const Case cases[] = {
      {"unit of a headquarters that never flies", [] { gLocations[UNIT].hq = 2; }, FIELD},
      {"one hex beyond half the range", [] { gLocations[FIELD].x = 21; }, FIELD},
      {"home field short of a supply a plane", [] { gLocations[HOME].supply = 3; }, FIELD},
      {"home runway wrecked", [] { gLocations[HOME].rDamage = 35; }, FIELD},
      {"ordinary infantry onto enemy ground", [] {}, ENEMY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    ReadyPlanes(4);
    OrderLift(UNIT, c.destination);
    c.setUp();
    const int32_t supply = gLocations[HOME].supply;
    FlyTroopTransportAndDrops();
    EXPECT_EQ(Elements(UNIT), 4);
    EXPECT_EQ(gLocations[HOME].supply, supply);
    EXPECT_EQ(gAirGroups[GROUP].mission, AIR_MISSION_TROOP_TRANSPORT);
    EXPECT_EQ(gAirGroups[GROUP].target, c.destination);
  }
  SetUp();
  SetUnitElements(UNIT, 0, SQUAD, 6);
  ReadyPlanes(4);
  OrderLift(UNIT, FIELD);
  gLocations[FIELD].x = 20;
  ASSERT_EQ(LocationDistance(HOME, FIELD), 10);
  FlyTroopTransportAndDrops();
  EXPECT_EQ(Elements(UNIT), 2) << "exactly half the range is flown";
}

TEST_F(AirTransportTest, ParatroopsDropOntoEnemyGroundAndAttackWhereTheyLand) {
  gLocations[UNIT].iconKind = 13;
  SetUnitElements(UNIT, 0, SQUAD, 6);
  ReadyPlanes(4);
  OrderLift(UNIT, ENEMY);
  FlyTroopTransportAndDrops();

  const int16_t part = PartAt(ENEMY);
  ASSERT_NE(part, 0);
  EXPECT_EQ(Elements(part), 4) << "some land disabled, none are lost";
  EXPECT_EQ(gLocations[part].stance, 3);
  EXPECT_EQ(gLocations[part].detectionLevel, 0);
  EXPECT_EQ(Elements(UNIT), 2);
  EXPECT_TRUE(notices_.Has("event 302 0: 4 x C-47 dropping Unit 900"));
  EXPECT_TRUE(notices_.Has("~ at Lae"));
}

TEST_F(AirTransportTest, ATransportShotDownByFlakTakesItsLoadWithIt) {
  gLocations[UNIT].iconKind = 13;
  SetUnitElements(ENEMY, 0, AA_GUN, 4);
  gAircraftTypes[TRANSPORT].durability = 1;
  ReadyPlanes(1);
  OrderLift(UNIT, ENEMY);
  // Altitude 4000; the gun's fire (no halving, no worn-out halving); the evasion draw
  // loses to the flak draw; then the damage.
  ScriptDiceDraws({0, 0, 19999, 99, 1, 20, 8});
  FlyTroopTransportAndDrops();

  EXPECT_TRUE(notices_.Has("event 302 9: ** C-47 destroyed by flak"));
  EXPECT_EQ(gAirGroups[GROUP].readyCount, 0);
  EXPECT_EQ(Elements(UNIT), 3) << "the squad aboard is lost";
  EXPECT_EQ(Elements(PartAt(ENEMY)), 0) << "nothing arrives";
  EXPECT_EQ(gLocations[ENEMY].supplyDemandFactor, 1) << "the gun has fired once";
}

// The damage of a flak hit is judged in full: a byte wrapped past 255 would let a plane
// torn apart fly on as barely scratched.
TEST_F(AirTransportTest, FlakDamagePastTheDamageByteStillDownsTheTransport) {
  SetUnitElements(ENEMY, 0, AA_GUN, 4);
  gAircraftTypes[TRANSPORT].durability = 250;
  const int32_t plane = AddGroupPlane(GROUP, PLANE_FLYING);
  gPlane[plane].damage = 240;
  // As above to the hit, then 8 points, the heavy-fire test and its 100 points: 348.
  ScriptDiceDraws({0, 0, 19999, 99, 1, 20, 8, 0, 100});
  ApplyDestinationFlak(plane, ENEMY);
  EXPECT_EQ(ScriptedDiceDrawsLeft(), 0);
  EXPECT_TRUE(notices_.Has("event 302 9: ** C-47 destroyed by flak"));
  EXPECT_EQ(gPlane[plane].state, PLANE_FREE);
}

// Fatigue is a byte that holds at its top: a worn-out pilot does not come back rested.
TEST_F(AirTransportTest, AWornOutTransportPilotsFatigueHoldsAtItsTop) {
  const int32_t pilot = AddGroupPilot(GROUP, {.experience = 99});
  SeatPilot(pilot, AddGroupPlane(GROUP, PLANE_READY));
  CountAirGroupPlanes(GROUP);
  gPilot[pilot].fatigue = 250;
  OrderLift(UNIT, FIELD);
  // In trouble by fatigue (experience, then fatigue draws) before the crash test and
  // again before the hard-landing test, yet passing both; 3 hexes add 6.
  ScriptDiceDraws({0, 0, 0, 0, 0, 0, 99, 0});
  FlyTroopTransportAndDrops();
  EXPECT_EQ(gPilot[pilot].fatigue, 255);
  EXPECT_EQ(Elements(PartAt(FIELD)), 1) << "the plane landed with its load";
}

TEST_F(AirTransportTest, ALocationsGunsFireOnlyOverItsOwnHexAndTireWithEachPass) {
  SetUnitElements(ENEMY, 0, AA_GUN, 4);
  EXPECT_EQ(GroundFlakOfLocation(ENEMY, 13, 10, 5000), 0);
  EXPECT_EQ(gLocations[ENEMY].supplyDemandFactor, 0);

  // 4 guns of effect 5: (draw + 2000) / 100, halved on the Japanese side.
  ScriptDiceDraws({0, 19999, 99});
  EXPECT_EQ(GroundFlakOfLocation(ENEMY, 14, 10, 5000), 10);
  EXPECT_EQ(gLocations[ENEMY].supplyDemandFactor, 1);
  EXPECT_EQ(gLocations[ENEMY].detectionLevel, 1);

  gLocations[ENEMY].side = SIDE_ALLIED;
  gLocations[ENEMY].supplyDemandFactor = 4;
  ScriptDiceDraws({0, 0});
  EXPECT_EQ(GroundFlakOfLocation(ENEMY, 14, 10, 5000), 5) << "high planes and a busy crew halve it twice";

  gLocations[ENEMY].supplyDemandFactor = 10;
  EXPECT_EQ(GroundFlakOfLocation(ENEMY, 14, 10, 5000), 0);
  gLocations[ENEMY].supplyDemandFactor = 0;
  gLocations[ENEMY].supply = 0;
  EXPECT_EQ(GroundFlakOfLocation(ENEMY, 14, 10, 5000), 0) << "no ammunition without supply";
}

TEST_F(AirTransportTest, TroopsFireSmallArmsFromEverySlotAtLowPlanes) {
  // One slot of squads, nineteen empty: every slot takes its small-arms draw, then the
  // damage test, so the dice run the same whatever the slots hold.
  gLocations[UNIT].supply = 10;
  SetUnitElements(UNIT, 0, SQUAD, 40);
  const uint64_t before = gRandom2.GetDrawCount();
  EXPECT_GE(GroundFlakOfLocation(UNIT, 10, 10, 1000), 4) << "40 squads: 4 and a draw below 4";
  EXPECT_EQ(gRandom2.GetDrawCount() - before, static_cast<uint64_t>(TOE_SLOTS) + 1);

  // Above 2000 feet the small arms neither fire nor draw.
  gLocations[UNIT].supplyDemandFactor = 0;
  const uint64_t high = gRandom2.GetDrawCount();
  EXPECT_EQ(GroundFlakOfLocation(UNIT, 10, 10, 2000), 0);
  EXPECT_EQ(gRandom2.GetDrawCount() - high, 1u) << "only the damage test";
}

TEST_F(AirTransportTest, OnlyTheFirstInterceptionOverTheDestinationIsAnnounced) {
  PlaceAircraftType(2, {.name = "Zero", .kind = KIND_FIGHTER, .range = 0});
  PlaceAirGroup(2, {.name = "Tainan", .side = SIDE_JAPANESE, .aircraftType = 2, .location = ENEMY});
  const int32_t patrol = TakeFlightSlot();
  Flight& cap = gFlights[patrol];
  cap.inUse = 1;
  cap.airGroup = 2;
  cap.aircraftType = 2;
  cap.mission = FLIGHT_KIND_PATROL;
  cap.planeCount = 1;
  cap.distance = 1;
  cap.destX = 13;
  cap.destY = 10;
  gFlightIcons[patrol].side = SIDE_JAPANESE;
  const int32_t fighter = AddGroupPlane(2, PLANE_FLYING);
  gPlane[fighter].flight = static_cast<int16_t>(patrol);
  ReadyPlanes(3);
  OrderLift(UNIT, FIELD);
  // The patrol finds the first transport: its disorder draw is below the draw of 10.
  ScriptDiceDraws({0, 5});
  FlyTroopTransportAndDrops();
  int shown = 0;
  for (const std::string& line : notices_.Lines()) shown += line == "event 301 9: C-47s flying to Dobodura intercepted";
  EXPECT_EQ(shown, 1);
}

TEST_F(AirTransportTest, APickUpBringsTheUnitHomeAndThenFliesSupplies) {
  gLocations[UNIT].x = 13;  // waiting at Dobodura
  SetUnitElements(UNIT, 0, SQUAD, 3);
  ReadyPlanes(3);
  OrderLift(UNIT, FIELD);
  gAirGroups[GROUP].pickupMode = 1;
  FlyTroopTransportAndDrops();
  EXPECT_EQ(Elements(UNIT), 3) << "the troop flights leave a pick-up alone";

  FlyAirTransportPickups();
  EXPECT_TRUE(notices_.Has("event 301 0: 3 x C-47 transporting Unit 900"));
  EXPECT_TRUE(notices_.Has("~ from Dobodura"));
  EXPECT_TRUE(IsSameHex(UNIT, HOME));
  EXPECT_EQ(Elements(UNIT), 3);
  const AirGroup& group = gAirGroups[GROUP];
  EXPECT_EQ(group.pickupMode, 0);
  EXPECT_EQ(group.mission, AIR_MISSION_SUPPLY_TRANSPORT);
  EXPECT_EQ(group.target, 0);
  EXPECT_EQ(group.missionTarget, 0);
}

TEST_F(AirTransportTest, UnflyableTroopOrdersTurnToSupplyRuns) {
  ReadyPlanes(2);
  OrderLift(UNIT, FIELD);
  gLocations[UNIT].x = 11;  // the unit has marched off the field
  FlyTroopTransportAndDrops();
  EXPECT_EQ(gAirGroups[GROUP].mission, AIR_MISSION_SUPPLY_TRANSPORT);
  EXPECT_EQ(gAirGroups[GROUP].missionTarget, 0);
  EXPECT_EQ(gAirGroups[GROUP].target, FIELD);

  OrderLift(UNIT, FIELD);
  gAirGroups[GROUP].pickupMode = 1;
  SetUnitElements(UNIT, 0, SQUAD, 0);
  FlyAirTransportPickups();
  EXPECT_EQ(gAirGroups[GROUP].pickupMode, 0) << "nothing left to fetch";
  EXPECT_EQ(gAirGroups[GROUP].mission, AIR_MISSION_SUPPLY_TRANSPORT);
  EXPECT_EQ(gAirGroups[GROUP].target, 0);
}

TEST_F(AirTransportTest, WhetherAGroupCanLiftAUnitDependsOnItsLightestElements) {
  struct Case {
    const char* name;
    int16_t device;
    int16_t maxLoad;
    bool unusable;
  };
  const Case cases[] = {
      {"squads fly in any transport", SQUAD, 6000, false},
      {"light gear needs a heavy transport", JEEP, 6000, true},
      {"light gear in a heavy transport", JEEP, 8000, false},
      {"heavy guns never fly", HOWITZER, 8000, true},
  };
  ReadyPlanes(1);
  OrderLift(UNIT, FIELD);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUnitElements(UNIT, 0, c.device, 4);
    gAircraftTypes[TRANSPORT].maxLoad = c.maxLoad;
    EXPECT_EQ(IsAirliftTargetUnusable(GROUP, UNIT), c.unusable);
    EXPECT_EQ(gAirGroups[GROUP].target, FIELD);
  }
  gAirGroups[GROUP].target = HOME;
  EXPECT_TRUE(IsAirliftTargetUnusable(GROUP, UNIT)) << "a group standing over its target has nowhere to go";
  EXPECT_EQ(gAirGroups[GROUP].target, 0);
  EXPECT_EQ(gAirGroups[GROUP].missionTarget, 0);
}

TEST_F(AirTransportTest, SupplyRunsDeliverTheWholeLoadToABaseAndPartOfItToTroops) {
  ReadyPlanes(4);
  gAirGroups[GROUP].mission = AIR_MISSION_SUPPLY_TRANSPORT;
  gAirGroups[GROUP].target = FIELD;
  FlySupplyTransportMissions();
  EXPECT_EQ(gLocations[FIELD].supply, 100 + 4 * 3) << "6000 / 2000 a plane";
  EXPECT_EQ(gLocations[HOME].supply, 100 - 4 - 4 * 3);
  EXPECT_TRUE(notices_.Has("event 301 9: 4 x C-47 transporting supplies ~ to Dobodura"));

  SetUp();
  ReadyPlanes(1);
  Location& troops = PlaceGroundUnit(901, 13, 10, SIDE_ALLIED);
  troops.supply = 0;
  gAirGroups[GROUP].mission = AIR_MISSION_SUPPLY_TRANSPORT;
  gAirGroups[GROUP].target = 901;
  // Not in trouble taking off or landing, then the share the troops recover.
  ScriptDiceDraws({0, 99, 0, 99, 1});
  FlySupplyTransportMissions();
  EXPECT_EQ(troops.supply, 1);
  EXPECT_EQ(gLocations[HOME].supply, 100 - 1 - 3);

  SetUp();
  ReadyPlanes(4);
  gLocations[HOME].supply = 3;
  gAirGroups[GROUP].mission = AIR_MISSION_SUPPLY_TRANSPORT;
  gAirGroups[GROUP].target = FIELD;
  FlySupplyTransportMissions();
  EXPECT_EQ(gLocations[FIELD].supply, 100) << "a home base short of supply sends nothing";
}

TEST_F(AirTransportTest, TroubledPilotsCrashOrLandHardAndTheLoadsFollowThem) {
  SetUnitElements(UNIT, 0, SQUAD, 2);
  ReadyPlanes(2, 80);
  OrderLift(UNIT, FIELD);
  const int32_t lossesBefore = gCampaignState.operationalLosses[1];
  // Newest plane first. Trouble is a draw above the experience of 80, else one below
  // the fatigue of 0; a crash is a draw below the danger draw made first.
  ScriptDiceDraws({0, 99, 99, 0, 1,  // untroubled at first, then troubled: lands hard
                   49, 0,            // the part's wear from a light transport
                   99, 20, 0});      // troubled at once: crashes
  FlyTroopTransportAndDrops();
  EXPECT_EQ(gCampaignState.operationalLosses[1] - lossesBefore, 1);
  EXPECT_EQ(gAirGroups[GROUP].readyCount, 0);
  EXPECT_EQ(gAirGroups[GROUP].damagedCount, 1);
  EXPECT_EQ(gLocations[HOME].supply, 98);
  // One squad was flown and one lost with the crash: the emptied unit joins its part.
  EXPECT_TRUE(IsSameHex(UNIT, FIELD));
  EXPECT_EQ(Elements(UNIT), 1);
}

}  // namespace
