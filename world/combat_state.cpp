/*
 * Holds the shared values of the combat action under way, all starting at zero or empty, together
 * with one reset for the values that could carry over into the next action. The reset also reaches
 * the strike's lead flight and the hit tallies from the included headers. It leaves the combat
 * kind, the raid target, the headings and the device fire tally as they stand.
 */
#include "world/combat_state.h"

#include <algorithm>
#include <iterator>

#include "world/combat_tallies.h"
#include "world/flight.h"

int32_t gCombatKind = 0;
int16_t gRaidDistance = 0;
int16_t gRaidTarget = 0;
char gRaidHeading[RAID_HEADING_LIMIT] = {};
int16_t gKamikazeAttack = 0;
int16_t gCoastalFire = 0;
int16_t gCombatTargetShip = 0;
int16_t gCombatFiringShip = 0;
int16_t gShotSize = 0;
int32_t gCombatEventCount = 0;
int16_t gCombatViewSide = 0;
int16_t gCombatHexX = 0;
int16_t gCombatHexY = 0;
int16_t gFiringDevice = 0;
int16_t gAssaultingUnit = 0;
uint8_t gGroundCombatActive = 0;
uint8_t gBombardment = 0;
int32_t gDeviceFireTally[DEVICE_FIRE_TALLY_ROWS][4] = {};
int16_t gEngagementLimit = 0;
int16_t gShipEngagementCount[ENGAGEMENT_COUNT_ROWS] = {};
int16_t gTacticalEdgeOverSide0 = 0;
int16_t gTacticalEdgeOverSide1 = 0;
char gCombatCycleHeading[COMBAT_CYCLE_HEADING_LIMIT] = {};

void ResetCombatCarryOver() {
  gRaidDistance = 0;
  gCombatFiringShip = 0;
  gCombatTargetShip = 0;
  gCombatViewSide = 0;
  gEngagementLimit = 0;
  std::fill(std::begin(gShipEngagementCount), std::end(gShipEngagementCount), int16_t{0});
  gStrikeLeadFlight = 0;
  gCombatHitCount = 0;
  std::fill(std::begin(gTargetSlotHits), std::end(gTargetSlotHits), 0);
}
