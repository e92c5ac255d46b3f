#pragma once

#include <cstdint>

// The naval screens' summaries of a ship's weapon slots (strengths, counts and the share
// of full ammunition aboard, in per cent) and a task force's average endurance.
int16_t GetShipGunStrength(int16_t ship);
int16_t GetShipAntiAirStrength(int16_t ship);
int16_t CountShipTorpedoTubes(int16_t ship);
int16_t CountShipAswWeapons(int16_t ship);
int16_t GetShipGunAmmoPercent(int16_t ship);
int16_t GetShipAntiAirAmmoPercent(int16_t ship);
int16_t GetShipTorpedoAmmoPercent(int16_t ship);
int16_t GetShipAswAmmoPercent(int16_t ship);
int16_t GetShipBestGun(int16_t ship);
int16_t GetTaskForceEndurance(int16_t taskForce);
