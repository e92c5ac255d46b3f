#pragma once

#include <cstdint>

// Device types (Device.type) and the device ids the rules name.

constexpr int16_t DEVICE_TYPE_AIRCRAFT_CANNON = 0;
constexpr int16_t DEVICE_TYPE_PGM = 2;
constexpr int16_t DEVICE_TYPE_GP_BOMB = 3;
constexpr int16_t DEVICE_TYPE_INCENDIARY = 4;
constexpr int16_t DEVICE_TYPE_DROP_TANK = 5;
constexpr int16_t DEVICE_TYPE_AIR_RADAR = 9;
constexpr int16_t DEVICE_TYPE_SEARCH_RADAR = 10;
constexpr int16_t DEVICE_TYPE_AA_GUN = 12;
constexpr int16_t DEVICE_TYPE_FACTORY = 14;
constexpr int16_t DEVICE_TYPE_TORPEDO = 16;
constexpr int16_t DEVICE_TYPE_DP_GUN = 17;
constexpr int16_t DEVICE_TYPE_NAVAL_GUN = 18;
constexpr int16_t DEVICE_TYPE_ARMY_WEAPON = 19;
constexpr int16_t DEVICE_TYPE_ASW = 20;
constexpr int16_t DEVICE_TYPE_MINE = 21;
constexpr int16_t DEVICE_TYPE_AFV = 22;
constexpr int16_t DEVICE_TYPE_SQUAD = 23;
constexpr int16_t DEVICE_TYPE_ENGINEER = 24;
constexpr int16_t DEVICE_TYPE_VEHICLE = 25;

// A carrier's aviation ordnance: the one device whose ammunition lives in Ship.ammoLarge,
// where it counts at a twentieth of its stored value.
constexpr int16_t DEVICE_AVIATION_ORDNANCE = 195;
constexpr int16_t DEVICE_ATOMIC_BOMB = 197;
// The load a plane carries for an atomic strike; its pool spending counts the bombs used.
constexpr int16_t DEVICE_ATOMIC_LOAD = 213;
// Ground elements with a fixed role.
constexpr int16_t DEVICE_HEAVY_ENGINEER = 250;
constexpr int16_t DEVICE_ENGINEER = 251;
constexpr int16_t DEVICE_SUPPORT_SQUAD = 252;
constexpr int16_t DEVICE_SUPPORT_SQUAD_B = 253;  // counts as support, as 252 does
constexpr int16_t DEVICE_AVIATION_SUPPORT = 254;
