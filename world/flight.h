#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

constexpr int MAX_FLIGHTS = 2000;

class FlightPlaneIndex;

// One air mission in progress, in gFlights.
struct Flight {
  int16_t airGroup;
  uint8_t reserved2[2];
  int16_t target;
  uint8_t reserved6[2];
  int16_t aircraftType;
  int16_t planeCount;
  // Working fields of combat resolution that the creation and the splits set.
  int16_t splitPlaneCount;                   // the second plane count, kept by the splits
  int16_t combatMark;                        // -1 from creation
  uint8_t phaseFlags[2];                     // cleared by a split
  uint8_t reserved18[4];
  int16_t mission;
  int16_t distance;                          // hexes to the target, at least 1
  uint8_t reserved26[4];
  int16_t leadFlight;
  int16_t radarDevice;
  uint8_t reserved34[14];
  int32_t destX;
  int32_t destY;
  int32_t splitMark;                         // 0 after a split
  int32_t splitSpan;                         // 5,280 after a split
  uint8_t reserved64[66];
  uint8_t radarDetection;
  uint8_t reserved131[3];
  uint16_t altitude;
  int16_t lossTally;                         // +4 per plane lost
  uint8_t reserved138[10];
  int16_t speed;                             // the type's cruise speed
  uint8_t reserved150[17];
  uint8_t holdCourse;                        // set: the flight does not abort
  uint8_t reserved168[16];
  int32_t bestPilotSkill;
  uint16_t firstPlane;
  uint16_t nextFree;
  int16_t inUse;
  uint8_t reserved194[170];
};
static_assert(sizeof(Flight) == 364);
static_assert(std::is_trivially_copyable_v<Flight> && std::is_standard_layout_v<Flight>);
static_assert(offsetof(Flight, airGroup) == 0);
static_assert(offsetof(Flight, target) == 4);
static_assert(offsetof(Flight, aircraftType) == 8);
static_assert(offsetof(Flight, planeCount) == 10);
static_assert(offsetof(Flight, splitPlaneCount) == 12);
static_assert(offsetof(Flight, combatMark) == 14);
static_assert(offsetof(Flight, phaseFlags) == 16);
static_assert(offsetof(Flight, mission) == 22);
static_assert(offsetof(Flight, distance) == 24);
static_assert(offsetof(Flight, leadFlight) == 30);
static_assert(offsetof(Flight, radarDevice) == 32);
static_assert(offsetof(Flight, destX) == 48);
static_assert(offsetof(Flight, destY) == 52);
static_assert(offsetof(Flight, splitMark) == 56);
static_assert(offsetof(Flight, splitSpan) == 60);
static_assert(offsetof(Flight, radarDetection) == 130);
static_assert(offsetof(Flight, altitude) == 134);
static_assert(offsetof(Flight, lossTally) == 136);
static_assert(offsetof(Flight, speed) == 148);
static_assert(offsetof(Flight, holdCourse) == 167);
static_assert(offsetof(Flight, bestPilotSkill) == 184);
static_assert(offsetof(Flight, firstPlane) == 188);
static_assert(offsetof(Flight, nextFree) == 190);
static_assert(offsetof(Flight, inUse) == 192);

extern Flight gFlights[MAX_FLIGHTS];
extern int32_t gFlightCount;      // hits of the last flight hit test (gFlightPickList)
extern int32_t gFlightSlotCount;  // one past the highest flight id in use
extern int32_t gFlightFreeHead;   // first free flight, linked through Flight.nextFree

// The air phase under way: 1 morning, 2 afternoon, 3 transport, 4 night.
extern int32_t gAirPhase;
constexpr int32_t AIR_PHASE_AM = 1;
constexpr int32_t AIR_PHASE_PM = 2;
constexpr int32_t AIR_PHASE_TRANSPORT = 3;
constexpr int32_t AIR_PHASE_NIGHT = 4;
// The first strike flight of the current wave; later strikes of its side at the same
// distance follow it. The combat code clears it when an air phase empties the flight
// table and at the start of each turn.
extern int16_t gStrikeLeadFlight;

// Flight kinds (Flight.mission).
constexpr int16_t FLIGHT_KIND_STRIKE = 1;
constexpr int16_t FLIGHT_KIND_KAMIKAZE = 2;
constexpr int16_t FLIGHT_KIND_TRAINING = 3;
constexpr int16_t FLIGHT_KIND_RECON = 4;
constexpr int16_t FLIGHT_KIND_MINELAYING = 5;  // aerial minelaying: a city-attack group loaded with mines
constexpr int16_t FLIGHT_KIND_ATOMIC = 6;
constexpr int16_t FLIGHT_KIND_ESCORT = 7;
constexpr int16_t FLIGHT_KIND_SWEEP = 8;
constexpr int16_t FLIGHT_KIND_PATROL = 11;
constexpr int16_t FLIGHT_KIND_STANDING = 12;
constexpr int16_t FLIGHT_KIND_ABORTED = 13;

// Flight.altitude, in feet, of a torpedo run.
constexpr int16_t TORPEDO_HEIGHT = 200;

// Takes a flight slot (free list first, else the high-water mark); 0 when the table
// is full.
int32_t TakeFlightSlot();
// Clears the flight and frees its slot.
void DeleteFlight(int32_t flight);
// Launches a strike of the group's ready planes on the target, when the group can.
void CreateStrikeMission(int16_t airGroup, int16_t target);
// The same, in a pass of launches that built an index of the planes in flights before
// its first launch and makes no other change to which flight a plane is in.
void CreateStrikeMission(int16_t airGroup, int16_t target, const FlightPlaneIndex& planes);
// Launches the group's standing mission (patrol, search, training).
void CreateAirMission(int16_t airGroup);
// The same, in a pass of launches that built an index of the planes in flights before
// its first launch and makes no other change to which flight a plane is in.
void CreateAirMission(int16_t airGroup, const FlightPlaneIndex& planes);
// The best fatigue-weighed pilot skill of the flight's planes, stored in the flight.
int32_t GetFlightBestPilotSkill(int32_t flight);
// The same, reading the flight's planes from a pass's index.
int32_t GetFlightBestPilotSkill(int32_t flight, const FlightPlaneIndex& planes);
// Moves about half the planes into a new flight that follows the old one.
void SplitFlight(int32_t flight);
// Moves up to 4 planes (9 above 12,999 feet) into a new flight.
void SplitFlightPortion(int32_t flight);
// Splits until the flight holds at most 4 planes (low strikes) or 9.
void SplitLargeFlight(int32_t flight);
// Rebuilds both flights' plane chains and counts from Plane.flight.
void RebuildFlightChains(int32_t first, int32_t second);

// A run of SplitLargeFlight calls with no other change to which flight a plane is in
// between them (a raid splitting its large flights): the planes are filed by flight at
// the first split, and the planes each split moves are kept beside, so that a split
// reads the planes of its two flights instead of scanning the plane table. With the
// index checks on every split compares them with a scan.
class FlightSplitPass {
 public:
  // `current`, when given and current, is read in place of filing the planes anew.
  explicit FlightSplitPass(const FlightPlaneIndex* current = nullptr);
  ~FlightSplitPass();
  FlightSplitPass(const FlightSplitPass&) = delete;
  FlightSplitPass& operator=(const FlightSplitPass&) = delete;

  void SplitLargeFlight(int32_t flight);
  // The planes that may be in either flight, ascending: those filed under them at the
  // build and those moved since.
  const std::vector<int16_t>& PlanesOf(int32_t first, int32_t second);
  void NoteMoved(int32_t plane) { moved_.push_back(static_cast<int16_t>(plane)); }

 private:
  const FlightPlaneIndex* filed_ = nullptr;
  std::unique_ptr<FlightPlaneIndex> own_;
  std::vector<int16_t> moved_;
  std::vector<int16_t> planes_;
};
// The nearest friendly headquarters whose command radius reaches the location; a
// task force is its own. 0 none.
int16_t FindNearestHeadquarters(int16_t location);

// While one lives, FindNearestHeadquarters keeps the answer it found for each base: for
// a pass of launches, which changes no headquarters and moves no base (a launch writes
// only the supplies, patrol tallies and fuel of its home). With the index checks on
// every kept answer is compared with a fresh search.
class NearestHeadquartersPass {
 public:
  NearestHeadquartersPass();
  ~NearestHeadquartersPass();
  NearestHeadquartersPass(const NearestHeadquartersPass&) = delete;
  NearestHeadquartersPass& operator=(const NearestHeadquartersPass&) = delete;
};
// Whether any friendly headquarters' radius reaches the location.
bool IsInHeadquartersRange(int16_t location);
// A fixed call point of flight creation and splitting; does nothing.
void DoNothingFlightHook();
