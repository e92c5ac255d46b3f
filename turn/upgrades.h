#pragma once
#include <cstdint>

// Equipment improving with the calendar: ships refit to the upgraded version of their
// class, factories switch to successor products and ground units exchange their
// elements for successor devices.

// Ships at repair yards (every ship at set-up) take the upgrade of their class.
void UpgradeShipWeapons();
// Factories switch first; then units at well-supplied friendly bases exchange their
// elements for successors from the national pools.
void UpgradeUnitDevices();
// Factories of valid bases move to the successor of their product once it is
// available, the sooner the longer it has been.
void UpgradeBaseProductionSlots();

// How long the device (aircraft type) has been available: 30 a month from its first
// month, or the current month index when it is not yet available.
int32_t GetDeviceAgeWeight(int16_t device);
int32_t GetAircraftTypeAgeWeight(int16_t aircraftType);
