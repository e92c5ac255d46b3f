#pragma once
#include <cstdint>

// Gun duels between ships and the shore: bombardment task forces, shore batteries
// that answer them or fire at a passing task force. The pulse step is
// RunNavalBombardments (combat/naval_combat_phases.h); the fire at unloading ships is
// FireCoastalGunsAtUnloadingTaskForce (combat/coastal_guns.h).

// The enemy location in the task force's hex that fights back hardest (a weighted
// draw over bases, units and headquarters); 0 when none.
int16_t FindStrongestShoreDefender(int16_t taskForce);
// One ship's duel with one shore location: the shore's naval and dual-purpose guns
// fire at the ship, the ship's guns shell the shore. While gShoreFireOnPassage is set
// only a coastal-defence unit fires and the range is drawn.
void FireCoastalBatteriesAtTaskForce(int16_t shore, int16_t ship);
// The gun-power class of a ship type for bombardment: 4 battleships, 3 cruisers,
// 2 destroyers, 1 small combatants and gunboats, 0 all others.
int16_t BombardmentClassOfType(int32_t shipType);
