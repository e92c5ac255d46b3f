#pragma once

#include <array>
#include <concepts>
#include <cstdint>

#include "engine/formatter.h"

// What the rules tell or ask the player: event lines, message boxes, sounds, the map
// and panels they light up, the waits and the user-interface tick of long passes, and
// the screens of a person's turn. The rules call the routines below by their own
// names; the screens implement PlayerNotices and install it at start-up, and headless
// tests install a recorder. With nothing installed every routine is silent and every
// question gets the answer that lets the rules go on as if no one were watching.
// The choices of the end-of-game screen.
constexpr uint8_t END_GAME_QUIT = 0;
constexpr uint8_t END_GAME_REVIEW = 1;
constexpr uint8_t END_GAME_CONTINUE = 2;

class PlayerNotices {
 public:
  virtual ~PlayerNotices() = default;

  virtual void ShowEventMessage(int16_t /*location*/, int32_t /*level*/, const char* /*format*/,
                                FormatArgs /*args*/) {}
  virtual void ShowFlightEventMessage(int32_t /*flight*/, int32_t /*level*/, const char* /*format*/,
                                      FormatArgs /*args*/) {}
  virtual void ShowEventMessageAtLevel(int32_t /*level*/, const char* /*format*/, FormatArgs /*args*/) {}
  virtual void ShowCombatMessage(const char* /*format*/, FormatArgs /*args*/) {}
  virtual void ShowMessageBox(bool /*wait*/, const char* /*format*/, FormatArgs /*args*/) {}
  // A refusal or a failure the player must read: the box stays until he closes it.
  virtual void ShowMessageBoxUntilClosed(const char* /*format*/, FormatArgs /*args*/) {}
  virtual void TickUserInterface() {}
  virtual void PlaySoundEffect(int32_t /*channel*/, int32_t /*sound*/, int32_t /*limit*/) {}
  virtual void PlaySoundEffectIfQuiet(int32_t /*channel*/, int32_t /*sound*/) {}
  virtual void QueueSoundEffect(int32_t /*channel*/, int32_t /*sound*/, int32_t /*limit*/) {}
  virtual void PlayAmbientSound() {}
  virtual void AdvanceProgressBar(int32_t /*percent*/, bool /*present*/) {}

  virtual void RedrawMapView(int16_t /*side*/) {}
  virtual void ClampMapView() {}
  virtual void ClearMapLines() {}
  virtual void ClearMapSquares() {}
  virtual void ForgetMapHover() {}
  virtual void MarkFlightOnMap(int32_t /*iconX*/, int32_t /*iconY*/, int32_t /*placeX*/, int32_t /*placeY*/) {}
  virtual void RebuildMapIconLayout(bool /*force*/) {}
  virtual void SelectFrameArtByDate() {}
  virtual void DrawTargetSight(int32_t /*x*/, int32_t /*y*/, int32_t /*a*/, int32_t /*b*/) {}
  virtual void OpenScreenPanel(int32_t /*panel*/) {}
  virtual void CloseScreenPanel(int32_t /*panel*/) {}
  virtual void CloseAllScreenPanels() {}
  virtual bool IsTopScreenPanel(int32_t /*panel*/) { return true; }
  // Whether the screen panel is showing (its state above 0 in the panel table). The
  // combat routines show and tally more while a combat panel shows.
  virtual bool IsScreenPanelShowing(int32_t panel);
  virtual void ParkOpenPanels() {}
  virtual void RestoreParkedPanels() {}
  virtual void CenterMapOnLocation(int16_t /*location*/, int32_t /*mode*/) {}
  // One blocking pass of input, so that the player sees the map until the next click.
  virtual void WaitForInput(int32_t /*ignored*/) {}
  // 1 for yes, 0 for no; unwatched, every question is yes.
  virtual int32_t AskYesNo(const char* /*format*/, FormatArgs /*args*/) { return 1; }
  // Waits the player's message delay (a key ends it at once).
  virtual void WaitMessageDelay() {}
  // Shows the combat display and waits until the player closes it.
  virtual void ShowCombatDisplay() {}
  virtual bool IsCombatDisplayOpen() { return false; }
  virtual void DrawDayScreen() {}
  virtual void DrawPulseScreen() {}

  // A person's orders phase for gAiActingSide, or a pick on the map in gMapPickMode.
  // False when there are no screens to run it.
  virtual bool RunOrdersPhase() { return false; }
  // The save screen; returns the map's pick mode found on entry.
  virtual int32_t RunLoadSaveScreen(bool /*loadAllowed*/, bool /*saveAllowed*/, bool /*emailMode*/) { return 0; }
  // The end-of-game screen: what the player chose (END_GAME_...).
  virtual uint8_t ShowEndGameScreen() { return END_GAME_QUIT; }

  // The combat display of the raids.
  // A line on the map between two map points, in a palette colour (a raid's way in).
  virtual void DrawMapLine(int32_t /*x0*/, int32_t /*y0*/, int32_t /*x1*/, int32_t /*y1*/, int32_t /*colour*/) {}
  // Lays out the art of the naval-air combat screen for the viewer side: mode 1 for the
  // air combat, -1 for the attack that follows.
  virtual void PlaceNavalCombatArt(int16_t /*viewerSide*/, int32_t /*mode*/) {}
  // Loads the target art of the bombing screens.
  virtual void LoadBombardmentTargetArt(int32_t /*first*/, int32_t /*second*/) {}
  // Redraws what lies under the panel, then runs the combat animation over it for the
  // seconds (until stopped) as the viewer side sees it.
  virtual void PlayCombatAnimation(int32_t /*panel*/, int32_t /*seconds*/, int16_t /*viewerSide*/) {}
  // Stops the animation layers of the map and presents the combat screen.
  virtual void StopCombatAnimation() {}
  virtual void PresentCombatScreen() {}

  // The display of air-to-air combat.

  // The display of the attacks on targets and flak.
  // Puts the ship under attack on the naval-air combat panel, drawn from the aircraft
  // art image set of the attackers' side.
  virtual void ShowAttackedShipArt(int16_t /*ship*/, int32_t /*imageSet*/) {}
  // A short pause of the bombing run on the display, between waves of planes.
  virtual void PauseBombingRun() {}
  // A torpedo that missed the ship, counted for the combat display.
  virtual void CountTorpedoMiss(int16_t /*ship*/) {}

  // The display of hits on ships and ground elements.

  // The display of bombing effects on bases.

  // The display of landing and air transfers.

  // The display of the air phases and mission planning.

  // The display of the combat support services.

  // The display of task-force formation.

  // The display of fires, sinking and ship weapon fire.

  // The display of ground combat and the naval reaction.

  // The display of assaults, captures and minefields.

  // The display of surface battles.
  // A line of the open combat panel, shown after the kind's delay.
  virtual void ShowDelayedMessage(int32_t /*kind*/, const char* /*text*/) {}

  // The display of submarine attacks and depth charges.
  // Places the naval combat window for the kind of combat (3 a surface battle, 4 a
  // submarine attack).
  virtual void PlaceNavalCombatWindow(int32_t /*kind*/) {}
  // Gathers the ships near the action into gCombatTargets and places their icons on the
  // combat panel: task forces, or ships passed negated (0 none), the first firing and
  // the second fired at.
  virtual void LayOutCombatTargets(int32_t /*mode*/, int32_t /*first*/, int32_t /*second*/) {}

  // The display of bombardment and coastal batteries.
  // Shows the bombardment panel over the map for the hex being shelled and starts its
  // display clock.
  virtual void ShowBombardmentDisplay(int32_t /*x*/, int32_t /*y*/) {}
  // The pause after a bombardment's heading: the player's bombardment delay, ended
  // early by any input.
  virtual void WaitBombardmentDelay() {}

  // The display of the fuel check, supply runs, barges and PT boats.
  // -- notices of the combat screens
  // -- notices of the airdetail screens
  // -- notices of the airscreens screens
  // -- notices of the ships screens
  // -- notices of the tfscreens screens
  // -- notices of the airlists screens
  // -- notices of the ground screens
  // -- notices of the bases screens
  // -- notices of routine air operations and air raids
  // -- notices of naval queries and fleet operations
  // -- notices of transport diversions and ship pickers
  // -- notices of submarine operations and objective lists
  // -- notices of the air power map, ground strength and air group upkeep
  // -- notices of air transport and airlift
  // -- notices of air search and weather cancellation
  // -- notices of carrier reactions and task-force cargo
};

// Installs the service every routine below reaches; null restores the silent one.
void InstallPlayerNotices(PlayerNotices* notices);
PlayerNotices& GetPlayerNotices();

// Shows an event line for a location (formatted, recorded for the replay, centred on
// the map); level 0 or 9 for phase banners.
template <typename... Args>
void ShowEventMessage(int16_t location, int32_t level, const char* format, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{MakeFormatArg(args)...};
  GetPlayerNotices().ShowEventMessage(location, level, format, list);
}

// An event line placed at the flight's map icon and centred on the flight.
template <typename... Args>
void ShowFlightEventMessage(int32_t flight, int32_t level, const char* format, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{MakeFormatArg(args)...};
  GetPlayerNotices().ShowFlightEventMessage(flight, level, format, list);
}

// An event line without a map place, shown only when the player's message level
// reaches its level (always recorded for the replay).
template <typename... Args>
void ShowEventMessageAtLevel(int32_t level, const char* format, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{MakeFormatArg(args)...};
  GetPlayerNotices().ShowEventMessageAtLevel(level, format, list);
}

// Shows a message in the open combat panel.
template <typename... Args>
void ShowCombatMessage(const char* format, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{MakeFormatArg(args)...};
  GetPlayerNotices().ShowCombatMessage(format, list);
}

// Plain message box of the game screens, centred over the map; with wait set it stays
// up until the player clicks.
template <typename Wait, typename... Args>
  requires std::same_as<Wait, bool>
void ShowMessageBox(Wait wait, const char* format, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{MakeFormatArg(args)...};
  GetPlayerNotices().ShowMessageBox(wait, format, list);
}

// A box that stays over the screen until the player clicks or presses a key: refusals
// and failures, which a timed box could take away before they are read.
template <typename... Args>
void ShowMessageBoxUntilClosed(const char* format, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{MakeFormatArg(args)...};
  GetPlayerNotices().ShowMessageBoxUntilClosed(format, list);
}

// One tick of the user interface (idle pump, hover hint, edge scroll, map hover), at
// most every 125 ms; long passes call it between steps so the window stays live.
void TickUserInterface();
// The same tick `times` times over, one after another.
void TickUserInterface(int32_t times);
// Plays sound "%d.sfx" of the id on the channel unless too many tracks already play.
void PlaySoundEffect(int32_t channel, int32_t sound, int32_t limit);
// Plays "%d.sfx" on the channel when nothing plays there.
void PlaySoundEffectIfQuiet(int32_t channel, int32_t sound);
// Keeps a sound for the next safe point of the screens (100 waiting at most).
void QueueSoundEffect(int32_t channel, int32_t sound, int32_t limit);
// Starts a random ambient sound when sound is on and none plays.
void PlayAmbientSound();
// 0 resets the loading screens' progress bar; otherwise it grows by the percent.
void AdvanceProgressBar(int32_t percent, bool present);

// Redraws the map as the side sees it; keeps the view inside the map.
void RedrawMapView(int16_t side);
void ClampMapView();
// Empty the map's line-overlay and square-marker lists.
void ClearMapLines();
void ClearMapSquares();
// Forgets the location whose hover text the map shows, so that the next look at the
// cursor's hex composes it again (a new task force there must show in it).
void ForgetMapHover();
// A flight on the map: a line from its icon to its air group's place (map points) and,
// when the icon stands on the map, the view centred on the icon.
void MarkFlightOnMap(int32_t iconX, int32_t iconY, int32_t placeX, int32_t placeY);
// Lays out the icons of locations that share a hex.
void RebuildMapIconLayout(bool force);
// Chooses the panel-frame art by the date and the player's side.
void SelectFrameArtByDate();
// Draws the target-sight sprite on the map; x of -999 clears it.
void DrawTargetSight(int32_t x, int32_t y, int32_t a, int32_t b);
// Opens and closes a screen panel of the game (24: the combat display).
void OpenScreenPanel(int32_t panel);
void CloseScreenPanel(int32_t panel);
// Closes every screen panel 6-27.
void CloseAllScreenPanels();
// Whether panel n lies on top of the screen panels 6-27.
bool IsTopScreenPanel(int32_t panel);
// Takes the open screen panels out of sight while a modal screen or a map pick runs,
// and brings them back.
void ParkOpenPanels();
void RestoreParkedPanels();
// Puts the map cursor on the location's hex and centres the map there.
void CenterMapOnLocation(int16_t location, int32_t mode);
// One input pass (the argument is not used).
void WaitForInput(int32_t ignored);
// The yes/no box: 1 for yes, 0 for no.
template <typename... Args>
int32_t AskYesNo(const char* format, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{MakeFormatArg(args)...};
  return GetPlayerNotices().AskYesNo(format, list);
}
// Waits the player's message delay; a key pressed ends it at once.
void WaitMessageDelay();
// Opens the combat display and waits until the player closes it; true while it is open.
void ShowCombatDisplay();
bool IsCombatDisplayOpen();
// Whether screen panel n is showing; hits on ships tell more while a combat screen is.
bool IsScreenPanelShowing(int32_t panel);
// Whether the naval-air combat panel of a raid shows: air combat, attack and flak
// lines go to it.
bool IsAirCombatPanelOpen();
// The map screens shown while a day and a twelve-hour pulse run.
void DrawDayScreen();
void DrawPulseScreen();

// What the attacks on targets show on the naval-air combat panel.
void ShowAttackedShipArt(int16_t ship, int32_t imageSet);
void PauseBombingRun();
void CountTorpedoMiss(int16_t ship);

bool RunOrdersPhase();
int32_t RunLoadSaveScreen(bool loadAllowed, bool saveAllowed, bool emailMode);
uint8_t ShowEndGameScreen();
