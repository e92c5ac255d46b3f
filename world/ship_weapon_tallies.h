#pragma once
#include <cstdint>

// What a ship's weapon slots add up to, and a task force's endurance, as the naval
// screens print them. Pure queries: nothing here changes a record. Ids out of range
// give 0.

// (Sum of effect × count over naval and dual-purpose gun slots) / 4.
int16_t GetShipGunStrength(int16_t ship);
// (Sum of effect × count over anti-aircraft and dual-purpose gun slots) / 2.
int16_t GetShipAntiAirStrength(int16_t ship);
int16_t CountShipTorpedoTubes(int16_t ship);
int16_t CountShipAswWeapons(int16_t ship);
// Average share (0-100) of the class's full ammunition still aboard, over the slots of
// that kind whose class carries ammunition; 0 when there is no such slot. A
// dual-purpose gun counts in both the gun and the anti-aircraft averages.
int16_t GetShipGunAmmoPercent(int16_t ship);
int16_t GetShipAntiAirAmmoPercent(int16_t ship);
int16_t GetShipTorpedoAmmoPercent(int16_t ship);
int16_t GetShipAswAmmoPercent(int16_t ship);
// The device of the ship's gun with the highest penetration (the lower slot among
// equals); 0 when no gun penetrates at all.
int16_t GetShipBestGun(int16_t ship);
// The average endurance of the task force's ships; 0 without ships or when negative.
int16_t GetTaskForceEndurance(int16_t taskForce);

// A task force's weapons as its screens show them: per kind, the sum of its ships'
// strengths (or counts), and the average ammunition share over the ships that carry
// that kind (`carriers`; the average is 0 when none does).
struct TaskForceWeaponKind {
  int32_t total;
  int16_t ammoPercent;
  int16_t carriers;
};
struct TaskForceWeapons {
  TaskForceWeaponKind guns;
  TaskForceWeaponKind antiAir;
  TaskForceWeaponKind torpedoes;
  TaskForceWeaponKind asw;
  int16_t ships;
};
TaskForceWeapons SumTaskForceWeapons(int16_t taskForce);
