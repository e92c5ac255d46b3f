#pragma once

#include <cstdint>

// The state of the combat action under way, which the combat routines set before they
// call the shared hit routines, and the combat display reads.

// The kind of the combat on display, 1-6 (1 air to ground ... 3 surface battle,
// 4 submarine attack, 5 ground combat, 6 bombardment); any other value waits the
// air-to-air delay.
extern int32_t gCombatKind;
// The one engagement range of the action: a raid's distance class, the firing range
// of a naval action in thousands of yards, the engagement distance of ground fire, a
// hunted submarine's depth.
extern int16_t gRaidDistance;
// The location under attack in the strike being resolved.
extern int16_t gRaidTarget;
// Set while a kamikaze plane hits a ship, and while coastal guns fire at one.
extern int16_t gKamikazeAttack;
extern int16_t gCoastalFire;
// The ship the current air attack on a task force goes for (0 none): the flak of the
// ship under attack always fires, and the hits of the attack land on it.
extern int16_t gCombatTargetShip;
