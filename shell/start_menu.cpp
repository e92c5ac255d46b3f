#include "shell/start_menu.h"

#include <cstdio>
#include <cstdlib>
#include <sodium.h>

#include <cstring>
#include <string>
#include <string_view>

#include "engine/clock.h"
#include "engine/display.h"
#include "engine/engine_startup.h"
#include "engine/panel.h"
#include "engine/scroll_list.h"
#include "engine/text_entry.h"
#include "screens/hover_hints.h"
#include "screens/map_units.h"
#include "screens/map_view.h"
#include "screens/screen_layout.h"
#include "shell/email_passwords.h"
#include "shell/front_end.h"
#include "shell/front_end_lists.h"
#include "shell/game_systems.h"
#include "shell/hot_keys.h"
#include "shell/idle_pump.h"
#include "shell/loading_progress.h"
#include "shell/map_art.h"
#include "shell/new_campaign.h"
#include "shell/option_pages.h"
#include "shell/orders_phase.h"
#include "shell/screen_art.h"
#include "shell/sound_effects.h"
#include "turn/turn_loop.h"
#include "world/campaign_state.h"
#include "world/combat_summary.h"
#include "world/dice.h"
#include "world/flood_fills.h"
#include "world/game_sides.h"
#include "world/hex_grid_services.h"
#include "world/hex_route_search.h"
#include "world/list_filters.h"
#include "world/map_icon_index.h"
#include "world/map_view_state.h"
#include "world/player_notices.h"
#include "world/preferences.h"
#include "world/report_files.h"
#include "world/save_registry.h"
#include "world/saved_game.h"
#include "world/scenario_database.h"
#include "world/selection.h"
#include "world/world_constants.h"

int32_t gGameStarted;
int32_t gQuitGame;

namespace {
constexpr uint8_t OFFICIAL_MARKER = 4;
constexpr int32_t FRONT_END_LOOP = 1016;
constexpr int32_t GAME_LOOP = 1017;
constexpr int16_t COMBAT_SAVE_SLOT = 1;

uint32_t Now() { return GetClockTime(); }

void RestartMenuMusic() {
  if (gPreferences.musicVolume > 0)
    gLoopTrackPlayer.PlayTrack(0, "1027.sfx", MusicLevel(gPreferences.musicVolume), 0, true,
                               TRACK_REPEAT_FOREVER);
}

void PlayLoop(int32_t id) {
  gBackgroundLoopId = id;
  PlayBackgroundLoop();
}

// Every game starts with the hexsides shown as the player prefers and its own loop.
void StartGameLoop() {
  gHexsideDisplay = static_cast<uint8_t>(gPreferences.hexsideDetails);
  PlayLoop(GAME_LOOP);
}

// The text the player typed into the password box (empty when cancelled), kept in
// one buffer that is wiped when it goes.
class TypedPassword {
 public:
  explicit TypedPassword(const char* caption) {
    RunTextEntryDialog(caption, text_, "", static_cast<int32_t>(sizeof text_), true);
  }
  ~TypedPassword() { sodium_memzero(text_, sizeof text_); }
  TypedPassword(const TypedPassword&) = delete;
  TypedPassword& operator=(const TypedPassword&) = delete;
  std::string_view Text() const { return text_; }

 private:
  char text_[PASSWORD_ENTRY_LIMIT + 1] = "";
};

// Reads a byte of a database image, 0 past its end.
template <typename Image>
uint8_t ImageByte(const Image& image, size_t offset) {
  if (offset >= sizeof(Image)) return 0;
  return reinterpret_cast<const uint8_t*>(&image)[offset];
}

void ShowFrontEndAgain() {
  DrawMainMenuArt();
  gFrontEndState = FRONT_END_MAIN_MENU;
  gStartMenuRequest = START_MENU_STAY;
  ShowPanel(FRONT_END_PANEL);
  gRedrawScreen = 1;
}

void RunGame() {
  gLoopTrackPlayer.StopTrack(0);
  gInGame = 1;
  RunTurnLoop();
  gLoopTrackPlayer.StopTrack(0);
  gInGame = 0;
  RestartMenuMusic();
  PlayLoop(FRONT_END_LOOP);
}

void StartNewGame() {
  CampaignState& cs = gCampaignState;
  gGameStarted = 1;
  const uint32_t now = Now();
  gRandom.SeedRandom(now);
  cs.gameSeed = static_cast<uint16_t>(RollRandom(static_cast<int32_t>(now)));
  cs.emailPhase = 0;
  std::srand(now);
  if (gEmailSelected == 1) {
    cs.emailGame = 1;
    cs.emailPhase = 1;
    StoreEmailOptions();
    StartEmailGame();
    if (!SetEmailPassword(1, TypedPassword(NEW_PASSWORD_CAPTION).Text())) {
      ShowMessageBoxUntilClosed("%s", GetEmailGameFault().c_str());
    }
  } else {
    cs.emailGame = 0;
  }
  gCombatReportNewFile = 1;
  InitNewCampaign();
  // The combat and operations reports have no suppress switch to clear: nothing in the
  // game silences them.
  AdvanceProgressBar(3, true);
  const int32_t slot = cs.scenario;
  std::memset(cs.scenarioTitle, 0, sizeof cs.scenarioTitle);
  if (slot >= 0 && slot < LISTED_SLOTS)
    std::strncpy(cs.scenarioTitle, gScenarioTitles[slot], sizeof cs.scenarioTitle - 1);
  cs.officialCampaign = GetOfficialCampaignKind(slot);
  StartGameLoop();
  SetCursorShape(CursorShape::Arrow);
  RunGame();
  ForgetEmailGameKey();
  ShowFrontEndAgain();
}

// Back to the main menu without running the game.
void LeaveLoadedGame() {
  gQuitGame = 1;
  gTurnsRunning = 1;
  gFrontEndState = FRONT_END_MAIN_MENU;
  gStartMenuRequest = START_MENU_STAY;
  CloseScrollLists();
  ShowLoadingScreen(true);
  DrawMainMenuArt();
  ShowPanel(FRONT_END_PANEL);
  gRedrawScreen = 1;
}

void LoadSavedGame() {
  CampaignState& cs = gCampaignState;
  if (gPreferences.messageDelay != 0) PlaySoundEffectIfQuiet(MENU_CHANNEL, START_SOUND);
  SetCursorShape(CursorShape::Wait);
  ResetGameState();
  ClearCampaignPairTable();
  gRandom.SeedRandom(Now());
  std::srand(999);
  const int32_t slot = cs.scenario;
  if (slot < 0 || slot >= SAVE_SLOT_COUNT || !LoadGame(static_cast<int16_t>(slot), false)) {
    // The box stays until the player closes it: it shows under the arrow, not the busy cursor.
    SetCursorShape(CursorShape::Arrow);
    // The loader's reason tells a damaged file from a missing or foreign one.
    const std::string& fault = GetLoadGameFault();
    if (fault.empty()) {
      ShowMessageBoxUntilClosed("Saved Game Failed to Load!");
    } else {
      ShowMessageBoxUntilClosed("Saved Game Failed to Load!  %s", fault.c_str());
    }
    gFrontEndState = FRONT_END_SAVED_GAMES;
    gStartMenuRequest = START_MENU_STAY;
    ShowPanel(FRONT_END_PANEL);
    gRedrawScreen = 1;
    return;
  }
  gGameStarted = 1;
  const int16_t ownComputerSide = gComputerSide;
  const bool email = cs.emailGame != 0;
  if (email) gComputerSide = AI_PLAYS_NONE;
  gRandom2.SeedRandom(static_cast<uint32_t>(cs.turn + cs.gameSeed));
  SetPanelState(FRONT_END_PANEL, 0);
  CloseScrollLists();
  ShowLoadingScreen(true);
  LoadGameArt();
  AdvanceProgressBar(20, true);
  RebuildMapIconIndex();
  gQuitGame = 0;
  SetCursorShape(CursorShape::Arrow);

  const bool combatSave = cs.combatReplay != 0;
  if (combatSave) gViewingSide = 2;
  if (!CheckLoadedGamePassword()) {
    if (email) gComputerSide = ownComputerSide;
    LeaveLoadedGame();
    return;
  }
  StartGameLoop();
  if (email) SwapInEmailOptions();
  gCombatReportNewFile = 1;
  RunGame();
  ForgetEmailGameKey();
  if (email) RestoreOwnOptions();
  if (email) gComputerSide = ownComputerSide;
  if (combatSave) {
    LeaveLoadedGame();
    return;
  }
  gQuitGame = 0;
  // The menu comes back under the arrow whatever the game's last screen left.
  SetCursorShape(CursorShape::Arrow);
  ShowFrontEndAgain();
}
}  // namespace

uint8_t GetOfficialCampaignKind(int32_t slot) {
  if (slot > LAST_RESERVED_SLOT) return 2;
  const bool unchanged = ImageByte(gLocationData, 900000) == OFFICIAL_MARKER &&
                         ImageByte(gAirGroupData, 237000) == OFFICIAL_MARKER &&
                         ImageByte(gLeaderData, 700000) == OFFICIAL_MARKER &&
                         ImageByte(gPilotData, 800000) == OFFICIAL_MARKER &&
                         ImageByte(gShipData, 1950000) == OFFICIAL_MARKER &&
                         gCampaignState.aiModuleSwitch == OFFICIAL_MARKER;
  return unchanged ? 1 : 0;
}

namespace {

bool RefuseEmailGame(const std::string& why) {
  ForgetEmailGameKey();
  ShowMessageBoxUntilClosed("%s", why.c_str());
  return false;
}

}  // namespace

// The file's own phase, turn and records are trusted only once its signature has been
// checked under the key this machine first saw for the player who signed it; then the
// player whose phase it is gives the password that makes his key. No phase number or
// combat-save flag opens a game without a password: anyone holding the file could set
// them. A refusal says why, as any other bad input does, rather than drop the player
// back at the menu without a word.
bool CheckLoadedGamePassword() {
  CampaignState& cs = gCampaignState;
  ForgetEmailGameKey();
  if (cs.emailGame == 0 && !HasEmailGameRecords()) return true;
  if (!CheckLoadedEmailFile()) return RefuseEmailGame(GetEmailGameFault());
  if (cs.combatReplay != 0) {
    // The combat save is watched by either player.
    TypedPassword typed("Enter Your Password");
    const bool opened = CheckEmailPassword(1, typed.Text()) || CheckEmailPassword(2, typed.Text());
    if (!opened) return RefuseEmailGame("Wrong password.");
    return RecordOpenedEmailGame() || RefuseEmailGame(GetEmailGameFault());
  }
  const int32_t player = cs.emailPhase == 2 ? 2 : 1;
  if (NeedsEmailPassword(player)) {
    // Only the second player comes to his first phase without a password.
    if (player != 2 || cs.turn != 1) {
      return RefuseEmailGame("This e-mail game cannot be played: its saved file holds no key for the player whose "
                             "phase it is. The file was changed.");
    }
    if (!SetEmailPassword(2, TypedPassword(NEW_PASSWORD_CAPTION).Text())) return RefuseEmailGame(GetEmailGameFault());
    return RecordOpenedEmailGame() || RefuseEmailGame(GetEmailGameFault());
  }
  char caption[64];
  std::snprintf(caption, sizeof caption, "Enter Player %d Password", static_cast<int>(player));
  {
    TypedPassword typed(caption);
    if (!CheckEmailPassword(player, typed.Text())) {
      std::snprintf(caption, sizeof caption, "Wrong password for player %d.", static_cast<int>(player));
      return RefuseEmailGame(caption);
    }
  }
  if (!RecordOpenedEmailGame()) return RefuseEmailGame(GetEmailGameFault());
  if (cs.emailPhase == 3) {
    cs.combatReplay = 1;
    FormatEmailDateStamp(gSaveSlotDescriptions[COMBAT_SAVE_SLOT]);
    // The game goes on without it, but the player must know there is no replay to send.
    if (!SaveGame(COMBAT_SAVE_SLOT)) {
      ShowMessageBoxUntilClosed("Error: failed to save game %s%4258@", GetSaveGameFault().c_str());
    }
    cs.combatReplay = 0;
  }
  return true;
}

void RunStartMenu() {
  gComputerSide = AI_PLAYS_NONE;
  gCampaignState.scenario = 1;
  gStartMenuRequest = START_MENU_STAY;
  ListScenariosAndSaves();
  ShowPanel(FRONT_END_PANEL);
  RedrawPanels(1, true);
  // The menu music keeps the one volume table of every other music change: a table of
  // its own here would play a low setting far quieter at start-up than after a game or
  // a change on the preferences page.
  SetMenuMusicVolume();
  while (gStartMenuRequest == START_MENU_STAY) {
    IdlePump();
    // A window closed under the developer switch ends the program from here.
    if (!gMainWindow) break;
    if (gStartMenuRequest == START_MENU_NEW_GAME) {
      StartNewGame();
    } else if (gStartMenuRequest == START_MENU_LOAD_GAME) {
      LoadSavedGame();
    }
  }
  SetPanelState(FRONT_END_PANEL, 0);
}

void ResetGameGlobals() {
  gSelectedBase = gSelectedTaskForce = gSelectedAirGroup = gSelectedUnit = 0;
  gPanelBase = gPanelTaskForce = gPanelAirGroup = gPanelUnit = 0;
  gMapPickMode = 0;
  gMapPickCount = 0;
  gRedrawScreen = 0;
  gViewingSide = 0;
  gAiActingSide = 0;
  gTurnsRunning = 0;
  gLeaveGame = 0;
  gGameOverReview = 0;
  gQuitGame = 0;
  gLayoutMode = 1;
  gMapKind = GAME_MAP_KIND;
  // The terrain, region or weather codes shown over the last game's map.
  gMapOverlay = 0;
  ForgetMapIconLayout();
  // The clouds in sight belong to the game left.
  ForgetMapClouds();
  ClearHints();
}

void ResetGameState() {
  const int16_t slot = gCampaignState.scenario;
  ZeroGameStateBlocks();
  ResetGameGlobals();
  gMinefieldCount = 0;
  std::memset(gHexRangeGrid, 0, sizeof gHexRangeGrid);
  std::memset(gHexArrivalDir, 0, sizeof gHexArrivalDir);
  std::memset(gHexRoute, 0, sizeof gHexRoute);
  NoteRouteScratchOverwritten();
  std::memset(gRouteScratch, 0, sizeof gRouteScratch);
  gHexRouteLength = 0;
  gRouteSide = 0;
  gRouteTaskForce = 0;
  gRouteAvoidAirPower = 0;
  gRouteShortSearch = 0;
  // The status line shows no hex of the game left.
  gCursorHexX = gCursorHexY = 0;
  for (int32_t list = 0; list < GAME_SCROLL_LISTS; ++list) ResetScrollListView(list);
  // The aircraft types' day tallies went with block 32 above. Every list, the air unit
  // lists too, shows all again.
  ResetListFilters();
  // The combat tallies are no part of a saved game; a new one starts without them.
  ClearCombatSummary();
  ListScenariosAndSaves();
  gCampaignState.scenario = slot;
}
