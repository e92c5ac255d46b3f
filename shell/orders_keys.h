#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The orders map's command keys: the command buttons along the map's edge with their
// hot keys, and the buttons and labels of the hex info side panel.

// Command keys the orders loop and its callers name.
constexpr int32_t END_ORDERS_KEY = 100097;
constexpr int32_t SAVE_GAME_KEY = 100098;
constexpr int32_t QUIT_GAME_KEY = 100099;
// The base label's key; a click on an own base on the map runs it too.
constexpr int32_t OPEN_BASE_KEY = 235;
// The aircraft guns data screen.
constexpr int32_t WEAPON_DATA_KEY = 101;
// The hex editor's start key (Enter, with the map-editor switch).
constexpr int32_t HEX_EDITOR_KEY = 1999;

// The mode the air-group step commands pass to the ship air-group stepping: 1 steps
// through ship-based groups other than kinds 10 and 11, 0 through those two only.
extern int32_t gShipAirKindMode;
// Set when the End command (or Quit while gBlock50 is set) finishes the orders phase;
// the orders loop clears it on entry and leaves once it is set.
extern uint8_t gOrdersPhaseFinished;

// The first picture of a command button and the label it shows without it.
struct CommandArt {
  int32_t image;
  std::string label;
};
// Every command button's picture, for the art made for a data folder without its own.
std::vector<CommandArt> OrdersCommandArt();

// Creates the command buttons of the orders map (on each rebuild of its screen).
void CreateOrdersCommandButtons();
// Binds Enter to the hex editor's start key when the map-editor switch is on and the
// map has its side panel's layout, whether or not the side panel is drawn.
void BindHexEditorKey();
// Runs the command of one key the orders loop polled; false when no command has it.
// The side panel's rows tell a right click (gLastClickWasRight) from a left one.
bool DispatchOrdersKey(int32_t key);
// gShipAirKindMode for the air group's aircraft: 0 for float planes and float
// fighters, else 1.
int32_t ShipAirKindModeFor(int16_t airGroup);
