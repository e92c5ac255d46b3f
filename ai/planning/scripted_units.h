#pragma once

// The scripted units of the computer's days: divisions and Soviet forces raised on fixed
// dates.

// Raises the Japanese divisions due on the current date.
void CreateJapaneseDivisions();
// Turns the Soviet air divisions into their scheduled forms.
void ConvertSovietAirDivisions();
// Raises the Soviet ground units due on the current date.
void CreateSovietGroundUnits();
