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
// The heading of the raid on display ("Day Air attack on ..."); empty between raids.
constexpr int32_t RAID_HEADING_LIMIT = 128;
extern char gRaidHeading[RAID_HEADING_LIMIT];
// Set while a kamikaze plane hits a ship, and while coastal guns fire at one.
extern int16_t gKamikazeAttack;
extern int16_t gCoastalFire;
// The ship the current attack goes for, 0 none; the ship firing at it, 0 none.
extern int16_t gCombatTargetShip;
extern int16_t gCombatFiringShip;
// The size class of the charge or shell on display: 1 light, 2 medium, 3 heavy.
extern int16_t gShotSize;
// Shots and hits of the action so far, for the combat display's pacing.
extern int32_t gCombatEventCount;
// The side whose view the combat display takes.
extern int16_t gCombatViewSide;
// The hex of the ground combat or bombardment on display, 0, 0 none.
extern int16_t gCombatHexX;
extern int16_t gCombatHexY;

// Ground fire being applied. The device firing (kept by callers that are not ground
// combat); the attacking unit now taking defensive fire; set through the ground
// combat phase; set while the fire being resolved is a bombardment.
extern int16_t gFiringDevice;
extern int16_t gAssaultingUnit;
extern uint8_t gGroundCombatActive;
extern uint8_t gBombardment;
// Per device id: shots, hits, losses inflicted by the device, losses suffered by
// elements of the device; cleared by the ground combat at every hex.
constexpr int DEVICE_FIRE_TALLY_ROWS = 1000;
extern int32_t gDeviceFireTally[DEVICE_FIRE_TALLY_ROWS][4];

// Surface fire: the engagement limit of the battle in progress and the exchanges made
// so far, which the naval combat sets and the weapon fire reads.
// Counted per ship: ships 0-9999.
constexpr int ENGAGEMENT_COUNT_ROWS = 10000;
extern int16_t gEngagementLimit;
extern int16_t gShipEngagementCount[ENGAGEMENT_COUNT_ROWS];
// Set while the other side holds the tactical edge of a surface battle over side 0
// (side 1): fire at that side's ships gains a fifth.
extern int16_t gTacticalEdgeOverSide0;
extern int16_t gTacticalEdgeOverSide1;

// Surface battle: the heading of the cycle on display, empty between battles.
constexpr int32_t COMBAT_CYCLE_HEADING_LIMIT = 128;
extern char gCombatCycleHeading[COMBAT_CYCLE_HEADING_LIMIT];

// Puts back the values of the last action that the next one may read before it sets
// them (the engagement range, the firing and the aimed-at ship (the flak of a force a
// patrol attacks reads it), the engagement counts, the raid's
// lead flight and hit tallies, the side a combat is seen from, which an air strike on
// troops reads), so a turn plays alike whether the game ran into it or was loaded just
// before it.
void ResetCombatCarryOver();
