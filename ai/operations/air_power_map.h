#pragma once

#include <cstdint>

#include "world/air_power_map.h"

// The computer's judgement of air danger: the per-side air power map, each base's and
// task force's air balance, and whether enemy combat planes reach a place unopposed.
// IsUnderEnemyAirThreat is declared in world/task_force_services.h.

// Recomputes the air power grid of both sides and every base's and task force's air
// balance.
void RebuildAirPowerMap();
// Recomputes one location's air balance; the map gains the location's own spread again.
void UpdateLocationAirBalance(int16_t location);
// Adds the amount to the hex of the side and amount / j to each hex j rings out, up to
// the radius (at most 8 rings); a direction stops where its share falls below 1.
void SpreadAirPower(int32_t x, int32_t y, int16_t side, int32_t amount, int32_t radius);
// Spreads an air group's ready planes around its place over a third of its range.
void AddAirGroupToPowerMap(int16_t group);
// Weighted air power of the headquarters' side (friendly) or the other side (enemy)
// that can reach the location.
int16_t FriendlyAirPowerAt(int16_t hq, int16_t location);
int16_t EnemyAirPowerAt(int16_t hq, int16_t location);
// True when an enemy combat air group can reach the location unopposed.
bool IsLocationInEnemyAirRange(int16_t location);
// For a loop that asks the threat questions (IsLocationInEnemyAirRange,
// IsUnderEnemyAirThreat) of many places while nothing they read changes. While one is
// open, the air groups with an aircraft type are read once with their places, and each
// place's validity and each side's cover of a place are kept once asked. The opener makes
// sure nothing runs meanwhile that changes an air group's aircraft type, side or place,
// or a place's type, hex, arrival, carrier, damage or air balance (IsLocationValid's own
// repairs excepted). With the index checks on, every kept answer is compared with a
// fresh one. An inner pass keeps nothing of its own.
class AirThreatPass {
 public:
  AirThreatPass();
  ~AirThreatPass();
  AirThreatPass(const AirThreatPass&) = delete;
  AirThreatPass& operator=(const AirThreatPass&) = delete;

 private:
  bool owner_ = false;
};
// True when a combat air group of the reference's side, at an undamaged place that holds
// the air over it, can reach the place.
bool CanFriendlyAirReach(int16_t place, int16_t reference);
