#pragma once

// The aircraft type the panel's air group upgrades to, or no upgrade; stored when the
// screen closes.
void UpgradePathScreen();
