#pragma once

#include <cstdint>

// The orders a player gives the air group the air group panel (11) shows, and what the
// panel and its orders both need to know about that group.

constexpr int32_t AIR_GROUP_PANEL = 11;

// The day mission each aircraft kind takes when an upgrade changes the group's kind.
extern const int16_t gAirMissionDefaults[13];

// The kind of the group's aircraft type; -1 without a type.
int32_t AirGroupKind(int16_t group);
// True when the kind may fly the day mission (the shared table; false out of range).
bool KindMayFly(int32_t kind, int32_t mission);
// The ship the group is aboard; 0 for a land-based group.
int16_t AirGroupShipOf(int16_t group);
// The group's place on the map: its base, or its ship's task force, else the ship's
// base; 0 when it has none.
int16_t AirGroupPlace(int16_t group);
// Aboard a transport as its cargo.
bool IsAirGroupCrated(int16_t group);
// A Soviet group (or one at a Soviet base) before the Soviet Union enters the war.
bool IsSovietRestricted(int16_t group);
// True when the unit stands in the hex of the place (both checked against the table).
bool IsUnitInHexOf(int16_t unit, int16_t place);
// The group's target as a location: a carrier (9000 + ship) stands for its task force,
// else its base; 0 when the target is none or outside the tables.
int16_t AirGroupTargetPlace(int16_t group);

// Brings the group's record in line with what the panel shows: its once-per-turn
// planes and pilots, a range limit within reach, a kamikaze group by day, a Soviet
// group held to training, no search level on a day transport mission, the kamikaze
// points held to 7, a stale cargo link of a warship, the serving pilots' records, and a
// commander. Opening the panel and every order run it; the draw only reads.
void CompleteAirGroupRecord(int16_t group);

// The panel's click handler: the button's code.
void HandleAirGroupDetailScreen(int32_t code);
// "Upgrade Now": the shown group changes to its upgrade type, or a message tells why not.
void CheckAirGroupUpgrade();
