/*
 * Defines the layout globals; the four routines do nothing when called.
 */
#include "shell/screen_layout.h"

int32_t gLayoutExtraWidth = 224;
int32_t gLayoutExtraHeight = 168;
int32_t gLayoutMode;

void SetScreenLayout(int32_t) {}
void SelectTextColor(int32_t) {}
void SelectFont(int32_t) {}
void PresentScreen() {}
