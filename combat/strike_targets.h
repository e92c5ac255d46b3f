#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "world/flight_plane_index.h"
#include "world/hex_occupancy.h"
#include "world/live_task_force_rows.h"
#include "world/location.h"

// How air groups value and choose their own targets, the escort queries, and the strike
// launcher that lets the other groups of a hex join one group's strike. The choosers
// are queries: they read the records and draw the rule dice; only the launcher changes
// the game.

// The strike radius of the group in hexes: a third of its type's range, a quarter for
// a level bomber at a base whose airfield is below 4. 0 for a group without a type.
int16_t AirGroupStrikeRadius(int16_t airGroup);
// The farthest a group may still send a second wave: the smaller of a sixth of its
// type's range and a twentieth of its cruise speed.
int16_t SecondWaveLimit(int16_t airGroup);
// The missions that fly day strikes: airfield, port, naval, ground and city attack,
// sweep, recon and kamikaze.
bool IsDayStrikeMission(int16_t mission);

// What the task force's ships (those afloat) and aircraft are worth as a target; a
// hundredth of it while another strike is already aimed at a force of few planes.
int32_t ShipTargetValueAtLocation(int16_t taskForce);
// Ready escort fighters at the location's hex, of its side, that reach the distance.
int16_t CountEscortFighters(int16_t location, int16_t distance);
// True when both groups are at valid places on one hex.
bool AirGroupsShareHex(int16_t a, int16_t b);
// The longest reach of the fighters (of any side or mission) that share the group's
// hex; 0 when none can fly.
int16_t MaxEscortFighterRange(int16_t airGroup);
// The enemy task force the group should strike, 0 when none.
int16_t ChooseNavalStrikeTarget(int16_t airGroup);

// The air groups flying fighters of any kind (fighters, fighter bombers, jets and float
// fighters), ascending, as they stand at the build: the escort queries look at no other.
// A strike pass changes no group's aircraft type; with the index checks on every read
// checks that each such group is listed.
class FighterGroups {
 public:
  FighterGroups();
  FighterGroups(const FighterGroups&) = delete;
  FighterGroups& operator=(const FighterGroups&) = delete;

  std::span<const int16_t> Ids() const;
  // The listed groups whose place stood in the location's hex at the build (IsSameHex),
  // ascending; every listed group for a location off the map. A pass moves no group and
  // no place: with the index checks on every read checks that each listed group whose
  // place shares the hex now is among them.
  std::span<const int16_t> SharingHexWith(int16_t location) const;
  // The listed groups whose place stood at the build where the location stands (the
  // same x and y, on the map or not), ascending.
  std::span<const int16_t> StandingWith(int16_t location) const;
  // The listed groups of the escort-range kinds (fighters, fighter bombers, jets) whose
  // place the pass has not asked IsLocationValid of yet, ascending; a reader drops those
  // it asks about.
  std::vector<int16_t>& EscortPlacesNotAsked() const { return notAsked_; }

 private:
  struct AtHex {
    int16_t x;
    int16_t y;
    int16_t id;
    auto operator<=>(const AtHex&) const = default;
  };
  std::span<const int16_t> Between(int16_t x, int16_t y) const;

  std::vector<int16_t> ids_;
  // The listed groups at a location, by its x and y, then id; and their ids in the same
  // order.
  std::vector<AtHex> byHex_;
  std::vector<int16_t> byHexIds_;
  mutable std::vector<int16_t> notAsked_;
};

// IsLocationValid for a pass of strike choices, each location asked once: it changes
// only the row asked about, and asked again it answers the same and changes nothing
// while nothing moves, forms or dissolves, which the choices and launches do not. With
// the index checks on every answer is asked again and compared.
class PassValidity {
 public:
  bool operator()(int16_t location) const;
  bool Known(int16_t location) const { return answers_[location] != UNKNOWN; }

 private:
  static constexpr uint8_t UNKNOWN = 0;
  static constexpr uint8_t INVALID = 1;
  static constexpr uint8_t VALID = 2;
  mutable std::array<uint8_t, MAX_LOCATIONS> answers_{};
};

// The task forces a naval strike choice may aim at in a pass: of the rows in use, those
// IsLocationValid passes that are detected, not weathered in and on a mission a strike
// looks at, ascending. Listed at the pass's first naval choice, which asks IsLocationValid
// of every row in use as each choice does: asked again it changes nothing and answers
// the same while nothing moves, forms or dissolves a force, and the choices and launches
// do neither, nor change a force's weather or mission. A launch from a carrier gives its
// force away (its detection rises), so each launch of the pass notes its place. With the
// index checks on every read asks every row again and checks the list against the answers.
class NavalTargetRows {
 public:
  NavalTargetRows() = default;
  NavalTargetRows(const NavalTargetRows&) = delete;
  NavalTargetRows& operator=(const NavalTargetRows&) = delete;

  // The listed rows of either side; `live` holds the rows in use, as at the build.
  std::span<const int16_t> Rows(const LiveTaskForceRows& live) const;
  // A task force's detection changed: it is listed or dropped as a strike now sees it.
  // Any other place is ignored.
  void NoteDetectionChanged(int16_t place) const;

 private:
  mutable bool listed_ = false;
  mutable std::vector<int16_t> rows_;
};

// What a pass of strike choices keeps from one group's choice to the next: who stands in
// which hex, the task-force rows in use, the fighter groups and the planes in flights
// (built before the pass's first launch). The choices and the strikes they launch move
// nothing on the map, form no task force and put planes in flights only by launching.
struct StrikeChoiceLists {
  HexOccupancy occupancy;
  LiveTaskForceRows taskForces;
  FighterGroups fighters;
  FlightPlaneIndex planes;
  NavalTargetRows navalTargets;
  PassValidity validity;
};
// ChooseNavalStrikeTarget and MaxEscortFighterRange in such a pass.
int16_t ChooseNavalStrikeTarget(int16_t airGroup, const StrikeChoiceLists& lists);
int16_t MaxEscortFighterRange(int16_t airGroup, const StrikeChoiceLists& lists);
// The ready elements of the industry kind (1-9) at the location.
int16_t CountDevicesOfKind(int16_t location, int16_t kind);
// The enemy base the group should strike for its contents, 0 when none.
int16_t ChooseAirBaseAttackTarget(int16_t airGroup);
// The enemy city (by its industry) of a city or atomic attack, 0 when none.
int16_t ChooseAirStrikeTarget(int16_t airGroup);
// The enemy ground unit at the group's set target's hex; the set target when none.
int16_t ChooseGroundAttackTarget(int16_t airGroup);
// The enemy base or unit to look at; the set target when none.
int16_t ChooseReconTarget(int16_t airGroup);
// The patrol planes over the location's hex of its side.
int16_t SumCapAtHex(int16_t location);
// Fighters, fighter bombers and float fighters present at the location.
int16_t CountFightersAtLocation(int16_t location);
// The group's strike on the target at the distance, unless it is too strongly
// defended, and the strikes of the groups of its hex that join it.
void LaunchStrikeWithJoiners(int16_t airGroup, int16_t distance, int16_t target, int16_t phase, int16_t pass);
// CreateStrikeMission in a pass of strike choices: the launch's place is noted in the
// pass's naval targets.
void CreateStrikeMission(int16_t airGroup, int16_t target, const StrikeChoiceLists& lists);
// The same in a pass of strike choices.
void LaunchStrikeWithJoiners(int16_t airGroup, int16_t distance, int16_t target, int16_t phase, int16_t pass,
                             const StrikeChoiceLists& lists);
