#pragma once

// Daily upgrades of ship weapons and of the devices of units and air units.
void UpgradeShipWeapons();
void UpgradeUnitDevices();
