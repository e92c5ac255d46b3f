#pragma once

#include <cstdint>

// The two sides' scores, the test whether the game is over, the victory level and
// the end-of-game screen.

// Victory levels.
constexpr int16_t DECISIVE_JAPANESE_VICTORY = 1;
constexpr int16_t MARGINAL_JAPANESE_VICTORY = 2;
constexpr int16_t VICTORY_DRAW = 3;
constexpr int16_t MARGINAL_ALLIED_VICTORY = 4;
constexpr int16_t DECISIVE_ALLIED_VICTORY = 5;

// Recomputes both scores from the loss tallies, the bases held and the ships lost.
void ComputeVictoryScores();
// Whether the game is over by the date or the scores (the scores are recomputed when
// the date allows an end); shows nothing.
bool IsGameOver();
// 0 while the game goes on; otherwise the end screen's result (1 the game is over, 0
// when the players chose to continue).
uint8_t CheckVictory();
// Level 1-5 from the current scores and date.
int16_t VictoryLevel();
// Points the other side earns for sinking the ship.
int16_t ShipVictoryPoints(int16_t ship);
// Points the base is worth to its owner.
int16_t BaseVictoryPoints(int16_t base);
