#pragma once

#include <cstdint>

#include "engine/surface.h"

// The shape the headquarters and leader screens share: a modal screen beside the map in
// layout mode 4 (reference line y 0), a list of choices, Done and Exit.

constexpr int32_t COMMAND_CHOICE_DONE = 1;
constexpr int32_t COMMAND_CHOICE_ROW = 100;  // + row: choose the row
constexpr int32_t COMMAND_CHOICE_ROWS_MAX = 2000;

// Entering: a redraw is due and the list view starts at the top.
void BeginCommandChoiceScreen();
// A redraw begins: lists closed, the layout, hints and the previous buttons cleared, the
// map beside the screen, font 5 and text colour 4.
void DrawCommandChoiceFrame();
// The choices' list at design positions (its screen rectangle returned for the rows).
Rect OpenCommandChoiceList(int32_t right);
// A row name button at a design x within the list, in font 2 when it is the choice.
void AddCommandChoiceRow(int32_t row, const Rect& list, int32_t x, bool chosen, const char* name);
// Done and Exit, then the frame is shown and the redraw request cleared.
void FinishCommandChoiceScreen();
// One pass of input: the code given, or -1 with nothing.
int32_t PollCommandChoice();
// A code of no use to the screen may still ask for a redraw (the map moved).
void IdleCommandChoice();
// Leaving: lists closed, the map kept in bounds and drawn afresh.
void EndCommandChoiceScreen();
