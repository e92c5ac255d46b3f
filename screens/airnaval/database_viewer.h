#pragma once

#include <cstdint>
#include <string>

// The aircraft and weapon data screens: the aircraft guns and anti-aircraft guns, the
// database viewer of aircraft types and ground weapons, and one air group's aircraft
// data. They change no game record.

// The aircraft, troop and vehicle database viewer of the orders map; returns when the
// player leaves it.
void DatabaseViewerScreen();

// The aircraft guns and anti-aircraft guns; 2 when the player asked for the aircraft
// (the caller then opens the viewer), else 0.
int16_t WeaponDataScreen();

// Draws the aircraft types first to last that are in service, sorted by the column
// (0-11) and direction, into list 0; or, when first and last are one type, that type's
// sheet with its default and reduced loads. The type shown alone, or -1 for a list. The
// caller presents the screen.
int32_t DrawAircraftTypeList(int32_t firstType, int32_t lastType, int32_t sortColumn, int32_t direction);

// The picture id of an aircraft type's art.
int32_t AircraftPictureId(int32_t aircraftType);

// The figures, loadout and picture of an air group's aircraft type, with previous and
// next group; returns when the player leaves it.
void AircraftDataScreen(int32_t aircraftType, int16_t group);

// Kept for the data screens though nothing opens or calls them yet:
// one device's figures, run until Exit;
void DeviceDisplayScreen(int16_t device);
// an air group's bombs as text lines ending in "~", for a mission of the range (miles)
// and altitude (feet); a level bomber's load is first lightened to reach that far;
std::string FormatBombLoadText(int16_t group, int32_t rangeMiles, int32_t altitude);
// the ids sorted by a key, direction 1 largest first, equal keys in source order. Air
// group keys: 0 name, 1 headquarters' name, 2 ready tallies, 3 reserve tallies,
// 4 experience, 5 morale, 6 the name of its place. Aircraft type keys: the columns of
// the aircraft list (0 kind, 1 name, 2-11 the figures);
void SortAirGroupIds(int32_t count, const int16_t* source, int16_t* target, int32_t key, int32_t direction);
void SortAircraftTypeIds(int32_t count, const int16_t* source, int16_t* target, int32_t key, int32_t direction);
// the group's headquarters, or the top headquarters over its place;
int16_t GetAirGroupHqOrTop(int16_t group);
// the group's tallies of planes ready (with those flying) and in reserve or repair.
int16_t SumAirGroupReadyTallies(int16_t group);
int16_t SumAirGroupReserveTallies(int16_t group);
