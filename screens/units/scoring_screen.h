#pragma once

// The intelligence and scoring screen; returns when the player leaves it.
void ScoringScreen();
