#pragma once
#include <cstdint>

// The three option pages of the front end (states 8, 9 and 10) and the options both
// players of an e-mail game share.

void DrawRealismOptionsPage();
void DrawGameOptionsPage();
void DrawPreferencesPage();
void HandleRealismOptions(int32_t id);
void HandleGameOptions(int32_t id);
void HandlePreferences(int32_t id);
// Writes the preferences file and tells the player when it cannot be written (the old
// file then stays as it was).
void SavePreferences();

// Keeps the shared e-mail options in the campaign state when an e-mail game is made.
void StoreEmailOptions();
// Swaps the shared options in while an e-mail game runs, and the player's own back.
void SwapInEmailOptions();
void RestoreOwnOptions();
