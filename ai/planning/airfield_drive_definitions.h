#pragma once

#include <cstdint>
#include <span>

// The fixed airfield drives of the theatre plans: each runs one drive shape over its own
// chain of airfields, air groups, engineers and support units.

enum class DriveShape : uint8_t { ROTATING, SINGLE_UNIT, LISTED };

// What decides how many of a drive's airfields (and, for one drive, which list) take
// part: the first count when it holds, the second otherwise.
enum class DriveCondition : uint8_t {
  ALWAYS,
  FROM_1943,
  HQ5_PREPARING,         // theatre plan 5 is in state 2
  BASE_502_ALLIED,       // base 502 is held by side 1
  BASE_540_ALLIED,       // base 540 is held by side 1
  BASE_502_ALLIED_AIR,   // base 502 is held by side 1 with an air balance of -300 or more
};

struct AirfieldDriveDefinition {
  const char* name;
  DriveShape shape;
  int16_t hq;
  int16_t airHqUnit;                         // 0 none; listed drives have none
  int16_t lead;                              // rotating: lead index; else the lead group
  DriveCondition condition;
  int16_t countIf;
  int16_t countElse;
  std::span<const int16_t> airfields;
  std::span<const int16_t> airfieldsElse;    // empty: the same list either way
  std::span<const int16_t> groups;           // listed: group, airfield index pairs
  std::span<const int16_t> engineers;        // listed: unit, airfield index pairs
  std::span<const int16_t> supports;         // listed: the units the turn chooses from
};

// Every fixed drive, and one by its routine's name (null for none).
std::span<const AirfieldDriveDefinition> AirfieldDriveDefinitions();
const AirfieldDriveDefinition* FindAirfieldDriveDefinition(const char* name);
// The airfields in use and their count as the situation stands.
std::span<const int16_t> DriveAirfieldsInUse(const AirfieldDriveDefinition& drive);
// Runs the drive's shape once over its lists.
void RunAirfieldDriveDefinition(const AirfieldDriveDefinition& drive);

void RunDrive2A();
void RunDrive4A();
void RunDrive4B();
void RunDrive11A();
void RunDrive20A();
void RunDrive20B();
void RunDrive20C();
void RunDrive23A();
void RunDrive23B();
void RunDrive27A();
void RunDrive27B();
void RunDrive69A();
void RunDrive69B();
void RunDrive69C();
void RunDrive69D();
void RunDrive75A();
void RunDrive75B();
void RunDrive101A();
void RunDrive102A();
void RunDrive102B();
void RunDrive102C();
void RunDrive103A();
void RunDrive103B();
void RunDrive103C();
void RunDrive103D();
void RunDrive104A();
void RunDrive104B();
void RunDrive104C();
void RunDrive105A();
void RunDrive105B();
void RunDrive105C();
void RunDrive105D();
void RunDrive105E();
void RunDrive105F();
void RunDrive105G();
void RunDrive128A();
void RunDrive128B();
void RunDrive128C();
void RunDrive107A();
void RunDrive107B();
void RunDrive107C();
void RunDrive109A();
