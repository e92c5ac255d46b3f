#pragma once
#include <cstdint>

// The loop that keeps the front end alive and turns the player's choice into a
// running game: a new game from a scenario slot or a saved game, each run in the turn
// loop until it returns, after which the front end comes back.

// 1 once a game has been started or loaded.
extern int32_t gGameStarted;
// Set to leave a loaded game before its turns run.
extern int32_t gQuitGame;
// Days still to run in the turn loop's current call.

constexpr const char* NEW_PASSWORD_CAPTION = "Select Password [8 char max]";
constexpr int32_t PASSWORD_ENTRY_LIMIT = 40;

// Returns when the front end has been left; panel 5 is then hidden.
void RunStartMenu();
// Clears the world before a game is built or loaded; keeps the selected slot.
void ResetGameState();
// The interface and map-state globals to their start values.
void ResetGameGlobals();

// The campaign kind of a new game: 2 user-designed for slots above 25, else 1 when
// every marker of an unchanged official database holds 4, else 0.
uint8_t GetOfficialCampaignKind(int32_t slot);
// Runs the password check of a loaded e-mail game (the second player's first turn sets
// the password instead), checks the file's seal with the game key the password opens,
// and writes the combat save of phase 3; true when the game may go on. A refusal says
// why in a message box.
bool CheckLoadedGamePassword();
