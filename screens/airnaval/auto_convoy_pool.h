#pragma once

// The automatic convoy pool screen; returns when the player leaves it.
void AutoConvoyPoolScreen();
