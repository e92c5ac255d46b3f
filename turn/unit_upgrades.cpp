/*
 * Both functions have empty bodies, so calling them changes nothing.
 */
#include "turn/unit_upgrades.h"

void UpgradeShipWeapons() {}
void UpgradeUnitDevices() {}
