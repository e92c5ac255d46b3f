#pragma once
#include <array>
#include <cstdint>

#include "engine/font.h"
#include "engine/formatter.h"
#include "engine/surface.h"

// Every clickable thing on the screens is a button in the one live button table:
// image buttons (five state images), text buttons (a grey box with a label), labels
// and invisible hot areas. A button belongs to the panel that was current when it
// was made. Screens start a new set with CreateTextButton on every redraw and compare
// what PollInput answers with the ids they gave.

constexpr int32_t BUTTON_STATES = 5;
constexpr int32_t BUTTON_TEXT_SIZE = 252;
constexpr int32_t GAME_BUTTON_CAPACITY = 15000;
constexpr int32_t MIN_TEXT_BUTTON_WIDTH = 90;
// The id of every screen's close button; Escape finds it too.
constexpr int32_t CLOSE_BUTTON_ID = 100000000;
// A button placed at this x or beyond keeps its hot key and callback but is never drawn.
constexpr int32_t PARKED_BUTTON_X = 99999;

// States: bit 0 under the mouse, bit 1 selected (also shown while pressed); 4 inactive.
constexpr int32_t BUTTON_NORMAL = 0;
constexpr int32_t BUTTON_HOVER = 1;
constexpr int32_t BUTTON_SELECTED = 2;
constexpr int32_t BUTTON_INACTIVE = 4;

using ButtonCallback = void (*)(int32_t id);

struct Button {
  char text[BUTTON_TEXT_SIZE];
  int32_t imageIndex[BUTTON_STATES];  // image-store index per state, -1 none
  int32_t imageId[BUTTON_STATES];     // first image id + state, 0 none
  int32_t x;
  int32_t y;
  int32_t right;   // exclusive
  int32_t bottom;  // exclusive
  int32_t textX;
  int32_t textY;
  int32_t hotkey;  // 0 none; characters match in either case
  int32_t id;      // > 0 normal, < 0 drawn but never hovered or hit, 0 free slot
  int32_t state;
  int32_t panelIndex;
  BitmapFont* font;
  uint32_t textColours[BUTTON_STATES][4];
  uint32_t boxColours[BUTTON_STATES];
  const Rect* clip;  // shared with its owner (a scroll list's area); null none
  ButtonCallback callback;
  bool fixedPitch;
  bool centreText;
  bool hasBox;
};
// Lives in memory only; never written to a file.
static_assert(sizeof(Button) == 472);

struct ButtonTable {
  int32_t used;  // one more than the highest slot in use
  int32_t defaultX;
  int32_t defaultY;
  int32_t capacity;
  Button* records;  // from the memory pool
  void* block;      // what goes back to the pool
};

extern ButtonTable* gButtons;
// Run by every new button set when set (the game hides its hover box there).
extern int32_t (*gScreenChangeHook)();
// Narrowest text button; the label creators lower it to 0 for their call.
extern int32_t gMinTextButtonWidth;
// The colours every new button takes, per state: the label's four font colour slots
// and the box. The game's text style sets the label colours of the states it uses.
extern uint32_t gButtonLabelColours[BUTTON_STATES][4];
extern uint32_t gButtonBoxColours[BUTTON_STATES];

bool CreateButtonTable(ButtonTable* table, int32_t capacity);
void FreeButtonTable(ButtonTable* table);
void RemoveButtons(int32_t id, int32_t panelIndex);
int32_t NextButtonId();
int32_t GetButtonIndex(int32_t id, int32_t panelIndex);
int32_t FindButtonByHotkey(int32_t key, int32_t panelIndex, Button** outButton = nullptr);
Button* TakeButtonSlot(int32_t* outIndex);
void InitButtonRecord(int32_t id, int32_t x, int32_t y, int32_t firstImageId, const char* text, Button* record);
int32_t AddButtonRecord(const Button* record, bool draw);
void DrawButton(const Button* button, bool present, const Rect* clip);
bool SetButtonState(int32_t id, int32_t state, bool present);
bool HoldButtonState(int32_t id, int32_t state, bool present, int32_t panelIndex);
void RedrawPanelButtons(int32_t panelIndex, bool present);
// Draws every button (not presenting) clipped to the rectangle; null: each button's
// own clip.
void RedrawButtonsInRect(const Rect* rect);

// A new button set for the current panel, then one text button.
int32_t CreateTextButton(int32_t x, int32_t y, int32_t id, const char* text);

int32_t CreateButton(int32_t id, int32_t x, int32_t y, int32_t firstImageId);
int32_t CreateHotkeyImageButton(int32_t id, int32_t x, int32_t y, int32_t firstImageId, int32_t hotkey);
int32_t CreateCallbackButton(int32_t id, int32_t x, int32_t y, int32_t firstImageId, ButtonCallback callback);
int32_t CreateCallbackHotkeyButton(int32_t id, int32_t x, int32_t y, int32_t firstImageId, ButtonCallback callback,
                                   int32_t hotkey);
int32_t CreateClippedCallbackButton(int32_t id, int32_t x, int32_t y, const Rect* clip, int32_t firstImageId,
                                    ButtonCallback callback, int32_t hotkey);
int32_t CreateHotArea(int32_t id, int32_t x, int32_t y, int32_t right, int32_t bottom, int32_t hotkey,
                      ButtonCallback callback);

bool CreateHotkeyButtonV(int32_t id, int32_t hotkey, const char* format, FormatArgs args);
bool CreateFormattedTextButtonV(int32_t id, int32_t x, int32_t y, int32_t hotkey, const char* format,
                                FormatArgs args);
bool CreateFormattedCallbackButtonV(int32_t id, int32_t x, int32_t y, int32_t hotkey, ButtonCallback callback,
                                    const char* format, FormatArgs args);
bool CreateLabelButtonV(int32_t id, int32_t x, int32_t y, int32_t hotkey, const char* format, FormatArgs args);
bool CreateCallbackLabelButtonV(int32_t id, int32_t x, int32_t y, int32_t hotkey, ButtonCallback callback,
                                const char* format, FormatArgs args);

template <typename... Args>
bool CreateHotkeyButton(int32_t id, int32_t hotkey, const char* format, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{MakeFormatArg(args)...};
  return CreateHotkeyButtonV(id, hotkey, format, list);
}
template <typename... Args>
bool CreateFormattedTextButton(int32_t id, int32_t x, int32_t y, int32_t hotkey, const char* format,
                               const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{MakeFormatArg(args)...};
  return CreateFormattedTextButtonV(id, x, y, hotkey, format, list);
}
template <typename... Args>
bool CreateFormattedCallbackButton(int32_t id, int32_t x, int32_t y, int32_t hotkey, ButtonCallback callback,
                                   const char* format, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{MakeFormatArg(args)...};
  return CreateFormattedCallbackButtonV(id, x, y, hotkey, callback, format, list);
}
template <typename... Args>
bool CreateLabelButton(int32_t id, int32_t x, int32_t y, int32_t hotkey, const char* format, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{MakeFormatArg(args)...};
  return CreateLabelButtonV(id, x, y, hotkey, format, list);
}
template <typename... Args>
bool CreateCallbackLabelButton(int32_t id, int32_t x, int32_t y, int32_t hotkey, ButtonCallback callback,
                               const char* format, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{MakeFormatArg(args)...};
  return CreateCallbackLabelButtonV(id, x, y, hotkey, callback, format, list);
}
