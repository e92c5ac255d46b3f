/*
 * Checks the air operations block in three areas: which phase headings an hour brings, how local
 * weather is drawn, and how radar raises a flight's detection value. The weather and radar tests
 * lean on scripted dice, whose values are used up in the order the code draws them, so a change in
 * that order breaks them even if the odds stay the same. Loops over cases reset the flight count
 * and drop leftover draws, because the tables and the dice script are global and outlive each
 * case.
 */
#include <gtest/gtest.h>

#include "combat/air_phases.h"
#include "tests/combat/air_phase_fixture.h"
#include "tests/support/world_builder.h"
#include "world/device_codes.h"
#include "world/flight.h"
#include "world/location.h"
#include "world/ship.h"
#include "world/weather_state.h"
#include "world/world_constants.h"

using namespace air_raid;

namespace {

constexpr int16_t RADAR = 5;
constexpr int16_t RADAR_UNIT = 900;

// The phase headings among the banner lines (other steps of the block write their own).
std::vector<std::string> PhaseHeadings(const AirPhaseNotices& notices) {
  std::vector<std::string> headings;
  for (const std::string& line : notices.Starting("event 342 9: ")) {
    // The leading space is part of the match, so the word must follow another one in the banner.
    if (line.find(" PHASE") != std::string::npos) headings.push_back(line);
  }
  return headings;
}

}  // namespace

TEST_F(AirPhaseTest, MorningPulseRunsOnlyTheNightPhase) {
  gCampaignState.hour = 0;
  RunAirOperationsPhase();
  EXPECT_EQ(PhaseHeadings(notices_), std::vector<std::string>{"event 342 9: NIGHT AIR OPERATIONS PHASE"});
  // SetUp leaves gAirPhase at 1, so a 4 here shows that the run itself changed it.
  EXPECT_EQ(gAirPhase, 4);
}

TEST_F(AirPhaseTest, AfternoonPulseRunsMorningAfternoonAndTransportPhasesInOrder) {
  gCampaignState.hour = 12;
  RunAirOperationsPhase();
  EXPECT_EQ(PhaseHeadings(notices_), (std::vector<std::string>{"event 342 9: AIR OPERATIONS PHASE : AM",
                                                              "event 342 9: AIR OPERATIONS PHASE : PM",
                                                              "event 342 9: AIR TRANSPORT PHASE",
                                                              "event 342 9: PILOT ASSIGNMENT PHASE"}));
  EXPECT_EQ(gAirPhase, 3);
}

TEST_F(AirPhaseTest, OpeningDayOfAnAutomaticFirstTurnHasClearSkiesAndDrawsNoDice) {
  SetCampaignDate(12, 41);
  gCampaignState.day = 7;
  // Starts from a non-zero value, so the zeros checked below must have been written by the call.
  for (int16_t row : {TARGET_BASE, STRIKE_BASE, int16_t{7001}, int16_t{1200}}) gLocations[row].localWeather = 6;
  gPreferences.autoFirstTurn = 1;
  // An unchanged count proves the clear sky was set outright and was not a lucky roll.
  const uint64_t draws = gRandom2.GetDrawCount();
  PrepareAirOperations();
  EXPECT_EQ(gRandom2.GetDrawCount(), draws);
  for (int16_t row : {TARGET_BASE, STRIKE_BASE, int16_t{7001}, int16_t{1200}}) EXPECT_EQ(gLocations[row].localWeather, 0);

  // With the option off the opening day's weather is drawn as on any other day.
  gPreferences.autoFirstTurn = 0;
  PrepareAirOperations();
  EXPECT_GT(gRandom2.GetDrawCount(), draws);
}

TEST_F(AirPhaseTest, LocationsInOneHexShareOneWeatherValue) {
  // With one value in all zones, differences between hexes can only come from the dice.
  for (uint8_t& zone : gWeatherState) zone = 4;
  PlaceShip(1, 1, 10, 0, "Ship A");
  PlaceShip(2, 2, 10, 0, "Ship B");
  PlaceShip(3, 3, 10, 0, "Ship C");
  PlaceShip(4, 4, 10, 0, "Ship D");
  // Two task forces alone in a hex of open sea, one in the target base's hex.
  PlaceGroundUnit(950, 90, 90, SIDE_ALLIED);
  const int16_t first = FormTaskForce(950, {1});
  const int16_t second = FormTaskForce(950, {2});
  const int16_t inPort = FormTaskForce(TARGET_BASE, {3});
  PlaceGroundUnit(951, 120, 40, SIDE_ALLIED);
  const int16_t alone = FormTaskForce(951, {4});
  gLocations[951].x = 121;  // the unit leaves its task force's hex

  // The dice are not scripted here. Two separate rolls of two dice agree about one time in nine,
  // so five passes make a chance match very unlikely to hide a hex that was drawn twice.
  for (int pass = 0; pass < 5; ++pass) {
    PrepareAirOperations();
    EXPECT_EQ(gLocations[inPort].localWeather, gLocations[TARGET_BASE].localWeather);
    EXPECT_EQ(gLocations[second].localWeather, gLocations[first].localWeather);
    EXPECT_EQ(gLocations[950].localWeather, gLocations[first].localWeather);
    for (int16_t row : {TARGET_BASE, STRIKE_BASE, first, alone, int16_t{951}}) {
      // Zone value 4 plus two dice less two runs from 4 + 1 + 1 - 2 = 4 to 4 + 6 + 6 - 2 = 14.
      EXPECT_GE(gLocations[row].localWeather, 4);
      EXPECT_LE(gLocations[row].localWeather, 14);
    }
  }
}

TEST_F(AirPhaseTest, FreshWeatherIsTheZoneValuePlusTwoDiceLessTwo) {
  // Every base row draws its two dice in ascending order, so the first base gets the first two.
  PlaceBase(217, 10, 10, SIDE_ALLIED);
  // Only the zone under the new base is changed, and the expected value is 3 + 6 + 5 - 2 = 12.
  gWeatherState[WeatherZoneOfHex(10, 10)] = 3;
  ScriptDiceDraws({6, 5});
  PrepareAirOperations();
  EXPECT_EQ(gLocations[217].localWeather, 3 + 6 + 5 - 2);
}

// A side-1 radar unit on the target's hex, watching for the side-0 raids.
class RadarTest : public AirPhaseTest {
 protected:
  void SetUp() override {
    AirPhaseTest::SetUp();
    Device& radar = DefineDevice(RADAR, DEVICE_TYPE_SEARCH_RADAR, 1);
    radar.effect = 30;  // three dice sides, doubled for Allied radar late in the war
    radar.range = 150;
    PlaceGroundUnit(RADAR_UNIT, TARGET_X, ROW_Y, SIDE_ALLIED);
    SetUnitElements(RADAR_UNIT, 0, RADAR, 1);
  }
};

TEST_F(RadarTest, RadarSlotsTestEachEnemyFlightBoundForTheirHex) {
  struct Case {
    const char* what;
    int16_t secondSlotCount;  // a second radar slot
    int16_t firstSlotCount;
    int16_t group;
    int16_t planes;
    int32_t destX;
    uint8_t detectionBefore;
    // Up to three draws for each radar slot: two tests that a 0 passes, then the amount added to
    // the flight's detection. Two slots given 0, 0, 2 and 0, 0, 3 therefore add 2 + 3 = 5.
    std::initializer_list<int32_t> dice;
    // The detection value is a single byte and must stop at its top: 254 + 3 gives 255 and does
    // not wrap round to 1.
    int32_t expected;
  };
  const Case cases[] = {
      {"one radar, both tests passed", 0, 1, DIVE_GROUP, 9, TARGET_X, 0, {0, 0, 3}, 3},
      {"the first test failed", 0, 1, DIVE_GROUP, 9, TARGET_X, 0, {39}, 0},
      {"the second test failed", 0, 1, DIVE_GROUP, 9, TARGET_X, 0, {0, 150}, 0},
      {"two radar slots test twice", 3, 1, DIVE_GROUP, 9, TARGET_X, 0, {0, 0, 2, 0, 0, 3}, 5},
      {"a slot with no radar left", 0, 0, DIVE_GROUP, 9, TARGET_X, 0, {0, 0, 3}, 0},
      {"a flight without planes", 0, 1, DIVE_GROUP, 0, TARGET_X, 0, {0, 0, 3}, 0},
      {"a friendly flight", 0, 1, CAP_GROUP, 9, TARGET_X, 0, {0, 0, 3}, 0},
      {"a flight bound elsewhere", 0, 1, DIVE_GROUP, 9, TARGET_X - 1, 0, {0, 0, 3}, 0},
      {"detection saturates", 0, 1, DIVE_GROUP, 9, TARGET_X, 254, {0, 0, 3}, 255},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    // Makes PlaceFlight reuse row 1, so the flight of the previous case is overwritten and cannot
    // take draws from this one.
    gFlightSlotCount = 1;
    gLocations[RADAR_UNIT].deviceCounts[0] = test.firstSlotCount;
    SetUnitElements(RADAR_UNIT, 1, test.secondSlotCount > 0 ? RADAR : 0, test.secondSlotCount);
    const int32_t flight = PlaceFlight(test.group, FLIGHT_KIND_STRIKE, test.planes, TARGET_BASE, 6, test.destX, ROW_Y);
    gFlights[flight].radarDetection = test.detectionBefore;
    ScriptDiceDraws(test.dice);
    DetectFlightsByRadar();
    EXPECT_EQ(gFlights[flight].radarDetection, test.expected);
    // Tells a failed search from one never made. A detection, or a script of one or two draws that
    // ends in a failed test, must use up its dice; the remaining cases must skip the flight before
    // drawing, which leaves all three.
    EXPECT_EQ(ScriptedDiceDrawsLeft(), test.expected > 0 || test.dice.size() < 3 ? 0 : 3);
    ClearScriptedDiceDraws();
  }
}

TEST_F(RadarTest, AlliedGroundRadarDoublesItsDiceAfterJune1943) {
  // The two months lie on either side of the change: the same scripted draws give at most 4 in
  // June and 8 in July.
  for (const auto& [month, year, expected] : {std::tuple{6, 43, 4}, std::tuple{7, 43, 8}}) {
    SetCampaignDate(static_cast<int16_t>(month), static_cast<int16_t>(year));
    gFlightSlotCount = 1;
    const int32_t flight = PlaceFlightAt(DIVE_GROUP, FLIGHT_KIND_STRIKE, 9, TARGET_BASE, 6);
    ScriptDiceDraws({0, 0, 8});  // the top of the die, whatever its sides
    DetectFlightsByRadar();
    EXPECT_EQ(gFlights[flight].radarDetection, expected) << month << "/" << year;
  }
}

TEST_F(RadarTest, ShipsSearchWithTheRadarsOfTheirSecondTenSlotsOnly) {
  // Empties the ground unit's radar slot, so any detection must come from the ship.
  gLocations[RADAR_UNIT].deviceCounts[0] = 0;
  PlaceShip(1, 1, 10, 0);
  const int16_t force = FormTaskForce(TARGET_BASE, {1});
  // Set outright so that the side-0 dive bombers count as enemies of this force.
  gLocations[force].side = SIDE_ALLIED;
  gCampaignState.turn = 5;  // too early for the doubled Allied dice
  // Slot 2 lies in the first ten and must find nothing, while slot 12 lies in the second ten and
  // must add the scripted 3.
  for (const auto& [slot, expected] : {std::pair{2, 0}, std::pair{12, 3}}) {
    // Removes the radar fitted for the previous case, so that one slot alone is tested.
    std::memset(gShips[1].devices, 0, sizeof(gShips[1].devices));
    std::memset(gShips[1].deviceCounts, 0, sizeof(gShips[1].deviceCounts));
    gShips[1].devices[slot] = RADAR;
    gShips[1].deviceCounts[slot] = 1;
    gFlightSlotCount = 1;
    const int32_t flight = PlaceFlightAt(DIVE_GROUP, FLIGHT_KIND_STRIKE, 9, TARGET_BASE, 6);
    // The Allied doubling draw comes first, then the flight's three.
    ScriptDiceDraws({0, 0, 0, 3});
    DetectFlightsByRadar();
    EXPECT_EQ(gFlights[flight].radarDetection, expected) << "slot " << slot;
    // The slot 2 case may leave draws behind, which would otherwise be taken by the next search.
    ClearScriptedDiceDraws();
  }
}
