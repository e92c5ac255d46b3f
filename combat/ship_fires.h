#pragma once
#include <cstdint>

// Fires and flooding aboard ships, sinking, and the fate of those aboard.

// The icon a sunk ship's entry of the combat display's target list takes.
constexpr int32_t SUNK_TARGET_ICON = -1;

// Fire and flooding for every ship still in the task force.
void ApplyFireToTaskForceShips(int16_t taskForce);
// Fire and flooding of one ship; a ship that floods to the limit sinks.
void ApplyShipFireAndFlooding(int16_t ship);
void ApplyTroopLossesFromSinking(int16_t unit, int16_t location);
void RescueShipSurvivors(int16_t taskForce, int16_t unit);
void LoseShipboardAirGroups(int16_t ship);
// A ground unit or base (below 9001), or an air group (9000 + n), is destroyed.
void EliminateUnit(int16_t id);
void ReformEliminatedUnit(int16_t unit, int16_t percent);
void BurnShipboardAirGroup(int16_t airGroup);
