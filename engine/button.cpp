/*
 * Keeps the buttons of the screen and its panels in one global table, creates and draws them, and
 * finds them by id or hotkey. CreateButtonTable must come first, as without a table nothing is
 * stored. The creating functions fill a Button with InitButtonRecord, and AddButtonRecord copies
 * it into a slot, ties it to the current panel and draws it. An id of 0 marks a free slot, and the
 * table's used count is one past the last slot that may be occupied. Callbacks and hotkeys are
 * only stored here for others to act on.
 */
#include "engine/button.h"

#include <algorithm>
#include <cstring>

#include "engine/display.h"
#include "engine/image_store.h"
#include "engine/input_poll.h"
#include "engine/memory_pool.h"
#include "engine/overlay.h"
#include "engine/panel.h"
#include "engine/sprite.h"
#include "engine/text_window.h"

ButtonTable* gButtons = nullptr;
int32_t (*gScreenChangeHook)() = nullptr;
// The least width of a boxed text button; AddTextButton sets it to 0 for a moment while it
// measures a plain label.
int32_t gMinTextButtonWidth = MIN_TEXT_BUTTON_WIDTH;
// Copied into each record as it is made, so a change reaches only buttons created later. Boxed
// text buttons draw with BOXED_LABEL_COLOURS instead of their copy.
uint32_t gButtonLabelColours[BUTTON_STATES][4] = {
    {0x101010, 0, 0, 0}, {0xFFFFFF, 0, 0, 0}, {0x00E000, 0, 0, 0}, {0x00FF00, 0, 0, 0}, {0x0000FF, 0, 0, 0}};
namespace {
// The labels of text buttons, whatever the screen chose for its plain labels.
constexpr uint32_t BOXED_LABEL_COLOURS[BUTTON_STATES][4] = {
    {0x101010, 0, 0, 0}, {0xFFFFFF, 0, 0, 0}, {0x00E000, 0, 0, 0}, {0x00FF00, 0, 0, 0}, {0x0000FF, 0, 0, 0}};
}  // namespace
uint32_t gButtonBoxColours[BUTTON_STATES] = {0xA0A0A0, 0xB0B0B0, 0xA0A0A0, 0xB0B0B0, 0x909090};

namespace {

// Guards the per-state arrays, which are indexed directly by the state.
bool IsLiveState(int32_t state) { return state >= 0 && state < BUTTON_STATES; }

// Panel 0 when no panel, or a negative one, is current.
int32_t CurrentPanelOrScreen() { return gCurrentPanel > 0 ? gCurrentPanel : 0; }


// An id of 0 asks for a fresh one.
int32_t NewId(int32_t id) { return id == 0 ? NextButtonId() : id; }

// Image members answer the id whether or not the table had room.
int32_t AddImageButton(int32_t id, int32_t x, int32_t y, int32_t firstImageId, const Rect* clip,
                       ButtonCallback callback, int32_t hotkey) {
  id = NewId(id);
  Button record;
  InitButtonRecord(id, x, y, firstImageId, nullptr, &record);
  // Only the pointer is kept, and DrawButton reads through it at every redraw, so the caller's
  // rectangle must outlive the button.
  record.clip = clip;
  record.callback = callback;
  record.hotkey = hotkey;
  AddButtonRecord(&record, true);
  return id;
}

// The text goes through the shared gFormatBuffer, and the record keeps its own copy. The result is
// true even when the table is full, and an id picked for a caller who passed 0 is not reported
// back.
bool AddTextButton(int32_t id, int32_t x, int32_t y, int32_t hotkey, ButtonCallback callback, bool label,
                   const char* format, FormatArgs args) {
  id = NewId(id);
  FormatStringV(gFormatBuffer, format, args);
  Button record;
  if (label) {
    // A label is only as wide as its text, so the minimum is lifted during measuring and put back
    // at once for later buttons. Dropping the box also makes the label use its own colours.
    const int32_t minimum = gMinTextButtonWidth;
    gMinTextButtonWidth = 0;
    InitButtonRecord(id, x, y, 0, gFormatBuffer, &record);
    gMinTextButtonWidth = minimum;
    record.hasBox = false;
  } else {
    InitButtonRecord(id, x, y, 0, gFormatBuffer, &record);
  }
  record.hotkey = hotkey;
  record.callback = callback;
  AddButtonRecord(&record, true);
  return true;
}
}  // namespace

// Only one table can be current: the call fails until the earlier one has been freed.
bool CreateButtonTable(ButtonTable* table, int32_t capacity) {
  if (!table || gButtons) return false;
  table->used = 0;
  void* block = nullptr;
  auto* records = static_cast<Button*>(AllocAlignedHeapBlock(capacity, static_cast<int32_t>(sizeof(Button)), &block));
  if (!records) return false;
  table->records = records;
  // Kept beside records because FreeButtonTable releases the memory through this pointer.
  table->block = block;
  table->capacity = capacity;
  table->defaultX = table->defaultY = 0;
  gButtons = table;
  return true;
}

void FreeButtonTable(ButtonTable* table) {
  if (!table) return;
  if (table == gButtons) gButtons = nullptr;
  table->block = FreeHeapBlock(table->block);
  table->records = nullptr;
  table->capacity = 0;
  table->used = 0;
}

// An id of 0 matches every button and a negative panel every panel, while panel 0 means only the
// buttons tied to no panel.
void RemoveButtons(int32_t id, int32_t panelIndex) {
  ButtonTable* t = gButtons;
  if (!t) return;
  for (int32_t i = 0; i < t->used && i < t->capacity; ++i) {
    Button& b = t->records[i];
    if ((id == 0 || b.id == id) && (panelIndex < 0 || b.panelIndex == panelIndex)) b.id = 0;
  }
  // Remaining buttons are not moved, so their indexes stay good; only the tail is trimmed. With
  // slots 0 to 3 in use, removing 1 and 3 brings used from 4 to 3 and leaves slot 1 as a hole.
  int32_t used = 0;
  for (int32_t i = t->capacity - 1; i >= 0; --i)
    if (t->records[i].id != 0) {
      used = i + 1;
      break;
    }
  t->used = used;
}

// One more than the largest id on any panel, so gaps are not filled: ids 1 and 5 give 6. With no
// positive id the answer is 1.
int32_t NextButtonId() {
  ButtonTable* t = gButtons;
  if (!t || t->used <= 0) return 1;
  int32_t largest = 0;
  for (int32_t i = 0; i < t->used && i < t->capacity; ++i) largest = std::max(largest, t->records[i].id);
  return largest + 1;
}

// Here panel 0 means any panel, unlike in RemoveButtons. If several buttons share an id, the one
// in the lowest slot is found.
int32_t GetButtonIndex(int32_t id, int32_t panelIndex) {
  ButtonTable* t = gButtons;
  if (!t) return -1;
  for (int32_t i = 0; i < t->used && i < t->capacity; ++i) {
    const Button& b = t->records[i];
    if (b.id == id && (panelIndex == 0 || b.panelIndex == panelIndex)) return i;
  }
  return -1;
}

int32_t FindButtonByHotkey(int32_t key, int32_t panelIndex, Button** outButton) {
  ButtonTable* t = gButtons;
  if (!t) return -1;
  // Both cases of a letter are tried, so a button with hotkey 'A' (65) answers to a typed 'a' (97)
  // and the other way round.
  const int32_t lower = (key >= 'A' && key <= 'Z') ? key + 32 : key;
  const int32_t upper = (key >= 'a' && key <= 'z') ? key - 32 : key;
  for (int32_t i = 0; i < t->used && i < t->capacity; ++i) {
    Button& b = t->records[i];
    // Buttons outside any panel answer whichever panel is asked for. The state is not looked at
    // here, so an inactive button can be returned too.
    if (b.id <= 0 || (b.panelIndex != 0 && b.panelIndex != panelIndex)) continue;
    // Key 27 is Escape, which finds the close button even when it has no hotkey of its own.
    const bool matches = (b.hotkey != 0 && (b.hotkey == key || b.hotkey == lower || b.hotkey == upper)) ||
                         (key == 27 && b.id == CLOSE_BUTTON_ID);
    if (!matches) continue;
    if (outButton) *outButton = &b;
    return b.id;
  }
  return -1;
}

Button* TakeButtonSlot(int32_t* outIndex) {
  int32_t index = -1;
  ButtonTable* t = gButtons;
  if (t) {
    // Slots are appended while there is room, and holes are reused only once the table is full.
    // Until then slot order is creation order, which is also the order of drawing and searching.
    if (t->used < t->capacity) {
      index = t->used;
    } else {
      for (int32_t i = 0; i < t->capacity; ++i)
        if (t->records[i].id == 0) {
          index = i;
          break;
        }
    }
  }
  if (outIndex) *outIndex = index;
  if (index < 0) return nullptr;
  if (index >= t->used) t->used = index + 1;
  return &t->records[index];
}

// Fills a record without touching the table. With neither image nor text, right and bottom stay 0
// and the caller has to set them.
void InitButtonRecord(int32_t id, int32_t x, int32_t y, int32_t firstImageId, const char* text, Button* record) {
  if (!record) return;
  std::memset(record, 0, sizeof(Button));
  record->id = id;
  // An x of -1 asks for the place below the button added last, and the given y is then ignored.
  if (x == -1 && gButtons) {
    x = gButtons->defaultX;
    y = gButtons->defaultY;
  }
  record->x = record->textX = x;
  record->y = record->textY = y;
  for (int32_t k = 0; k < BUTTON_STATES; ++k) {
    // The states use consecutive image ids: a first id of 200 means 200 for state 0, 201 for state
    // 1 and so on. An image that is not found leaves -1, and that state draws no picture.
    const int32_t index = firstImageId > 0 ? FindImage(firstImageId + k) : -1;
    record->imageIndex[k] = index;
    record->imageId[k] = index >= 0 ? firstImageId + k : 0;
    record->boxColours[k] = gButtonBoxColours[k];
    std::memcpy(record->textColours[k], gButtonLabelColours[k], sizeof(record->textColours[k]));
  }
  record->state = id > 0 ? BUTTON_NORMAL : BUTTON_INACTIVE;
  record->fixedPitch = gFixedPitchText;
  BitmapFont* font = gCurrentFont;
  // The image of state 0 alone sets the size, so the other states' images should measure the same.
  if (record->imageIndex[0] >= 0) {
    const ImageEntry& image = gImage[record->imageIndex[0]];
    record->right = x + image.width;
    record->bottom = y + image.height;
    record->centreText = true;
  } else if (text) {
    record->hasBox = true;
    // One space is added as margin. A text 50 wide with a space of 6 and a minimum of 80 gives 80;
    // a text 90 wide gives 96.
    const int32_t width = MeasureText(text, font) + MeasureText(" ", font);
    record->right = x + std::max(width, gMinTextButtonWidth);
    record->bottom = y + (font ? font->height : 0);
  }
  record->font = font;
  if (text) {
    // Longer text is cut here, though the width above was measured on the whole of it.
    std::strncpy(record->text, text, BUTTON_TEXT_SIZE - 1);
    record->text[BUTTON_TEXT_SIZE - 1] = 0;
  }
}

// Answers the slot index, not the id, or -1 when there is no table or no room. The panel is the
// current one, whatever the record held.
int32_t AddButtonRecord(const Button* record, bool draw) {
  if (!record || !gButtons) return -1;
  int32_t index = -1;
  Button* slot = TakeButtonSlot(&index);
  if (!slot) return -1;
  *slot = *record;
  slot->panelIndex = CurrentPanelOrScreen();
  // Lets buttons without a position stack downwards: after one at x 10 with its bottom at 30, the
  // next goes to 10, 31.
  gButtons->defaultX = slot->x;
  gButtons->defaultY = slot->bottom + 1;
  if (draw) DrawButton(slot, false, nullptr);
  return index;
}

// Draws nothing for a free slot, a button parked at or beyond PARKED_BUTTON_X, or one whose panel
// state is below 1. A clip passed in replaces both the panel's area and the button's own clip as
// the drawing area.
void DrawButton(const Button* button, bool present, const Rect* clip) {
  if (!button || button->id == 0 || button->x >= PARKED_BUTTON_X) return;
  if (button->panelIndex > 0 && GetPanelStateAt(button->panelIndex) < 1) return;
  // A state past the five colour and image sets has nothing to draw with.
  if (!IsLiveState(button->state)) return;
  Rect area;
  if (clip) {
    area = *clip;
  } else {
    GetPanelClipRect(button->panelIndex, &area);
    if (button->clip) {
      Rect own = *button->clip;
      area = *ClipRect(nullptr, &area, &own);
    }
  }
  const int32_t state = button->state;
  // A local copy, because CheckImageIndex takes it by address and may change it, while the record
  // is const.
  int32_t imageIndex = button->imageIndex[state];
  if (imageIndex >= 0 && CheckImageIndex(&imageIndex, button->imageId[state])) {
    // A picture is left out unless its full height lies inside the button's own clip: with a clip
    // from 100 to 200, a button from 190 to 210 shows none. Box and text are merely cut to the
    // area.
    const bool inside = !button->clip || (button->y >= button->clip->top && button->bottom <= button->clip->bottom);
    if (inside) DrawImage(&gImage[imageIndex], button->x, button->y, &area, 0, 4000);
  }
  if (button->hasBox) {
    Rect box{button->x, button->y, button->right, button->bottom};
    FillRectangle(&box, button->boxColours[state], false, nullptr, &area);
  }
  if (button->text[0] && button->font) {
    BitmapFont* font = button->font;
    // The text routines read their font, pitch and background from globals, so all are saved here
    // and put back below; leaving in between would spoil the next text drawn.
    BitmapFont* previousFont = gCurrentFont;
    // The colours put back are those of the label's own font: a button drawn in a font
    // other than the current one must not leave that font in its label's colours.
    uint32_t previousColours[4];
    std::memcpy(previousColours, font->colours, sizeof(previousColours));
    const bool previousPitch = gFixedPitchText;
    const uint32_t previousBack = gTextBackColour;
    gCurrentFont = font;
    // The screens choose light label colours (yellow, white) for labels on their dark
    // ground; on a text button's grey box they can hardly be read, so its label keeps
    // the dark ink of the engine's table.
    std::memcpy(font->colours, button->hasBox ? BOXED_LABEL_COLOURS[state] : button->textColours[state],
                sizeof(font->colours));
    gFixedPitchText = button->fixedPitch;
    gTextBackColour = 0;
    if (button->centreText)
      DrawFormattedTextCentredOnSurface(button->x, button->y, button->right, button->bottom, &area, "%s",
                                        button->text);
    else
      DrawFormattedTextOnSurface(button->textX, button->textY, &area, "%s", button->text);
    std::memcpy(font->colours, previousColours, sizeof(previousColours));
    gCurrentFont = previousFont;
    gFixedPitchText = previousPitch;
    gTextBackColour = previousBack;
  }
  if (present) PresentWorkSurface();
}

bool SetButtonState(int32_t id, int32_t state, bool present) {
  return HoldButtonState(id, state, present, 0);
}

// The new state stays in the record, so later redraws show it too. An unknown id or a state out of
// range changes nothing, and the result is false either way.
bool HoldButtonState(int32_t id, int32_t state, bool present, int32_t panelIndex) {
  const int32_t index = GetButtonIndex(id, panelIndex);
  if (index < 0 || !IsLiveState(state)) return false;
  Button& b = gButtons->records[index];
  b.state = state;
  DrawButton(&b, present, nullptr);
  return false;
}

void RedrawPanelButtons(int32_t panelIndex, bool present) {
  if (gButtons) {
    for (int32_t i = 0; i < gButtons->used && i < gButtons->capacity; ++i)
      if (gButtons->records[i].panelIndex == panelIndex) DrawButton(&gButtons->records[i], false, nullptr);
  }
  // The buttons are drawn without presenting, so the screen is updated once for the whole panel.
  if (present) PresentWorkSurface();
}

// Repairs a damaged area by drawing every button clipped to it. Nothing is presented, so the
// caller has to do that.
void RedrawButtonsInRect(const Rect* rect) {
  if (!gButtons) return;
  for (int32_t i = 0; i < gButtons->used && i < gButtons->capacity; ++i)
    DrawButton(&gButtons->records[i], false, rect);
}

// Begins a new set of buttons for the current panel, or for the screen when there is none, and
// answers the first one's slot index rather than its id. An id of 0 is not replaced by a new one,
// so such a call clears the old buttons and draws none.
int32_t CreateTextButton(int32_t x, int32_t y, int32_t id, const char* text) {
  HideAllTextWindows();
  if (!gButtons) return 0;
  if (gScreenChangeHook) gScreenChangeHook();
  RemoveButtons(0, CurrentPanelOrScreen());
  // Reset after the removal and before the record is made, so an x of -1 puts the first button at
  // 0, 0.
  gButtons->defaultX = gButtons->defaultY = 0;
  gHoverButtonId = -1;
  if (gPanels)
    for (int32_t i = 0; i < gPanels->capacity; ++i) gPanels->panels[i].hoveredButton = -1;
  // Drops input still waiting from before, so that it cannot act on the new buttons.
  FlushInput();
  Button record;
  InitButtonRecord(id, x, y, 0, text, &record);
  return AddButtonRecord(&record, true);
}

int32_t CreateButton(int32_t id, int32_t x, int32_t y, int32_t firstImageId) {
  return AddImageButton(id, x, y, firstImageId, nullptr, nullptr, 0);
}

int32_t CreateHotkeyImageButton(int32_t id, int32_t x, int32_t y, int32_t firstImageId, int32_t hotkey) {
  return AddImageButton(id, x, y, firstImageId, nullptr, nullptr, hotkey);
}

int32_t CreateCallbackButton(int32_t id, int32_t x, int32_t y, int32_t firstImageId, ButtonCallback callback) {
  return AddImageButton(id, x, y, firstImageId, nullptr, callback, 0);
}

int32_t CreateCallbackHotkeyButton(int32_t id, int32_t x, int32_t y, int32_t firstImageId, ButtonCallback callback,
                                   int32_t hotkey) {
  return AddImageButton(id, x, y, firstImageId, nullptr, callback, hotkey);
}

// The clip rectangle is not copied and must stay in place as long as the button does.
int32_t CreateClippedCallbackButton(int32_t id, int32_t x, int32_t y, const Rect* clip, int32_t firstImageId,
                                    ButtonCallback callback, int32_t hotkey) {
  return AddImageButton(id, x, y, firstImageId, clip, callback, hotkey);
}

// An area without image or text, so nothing is drawn for it. The right and bottom are coordinates,
// not a width and height.
int32_t CreateHotArea(int32_t id, int32_t x, int32_t y, int32_t right, int32_t bottom, int32_t hotkey,
                      ButtonCallback callback) {
  id = NewId(id);
  Button record;
  InitButtonRecord(id, x, y, 0, nullptr, &record);
  record.right = right;
  record.bottom = bottom;
  record.hotkey = hotkey;
  record.callback = callback;
  AddButtonRecord(&record, true);
  return id;
}

bool CreateHotkeyButtonV(int32_t id, int32_t hotkey, const char* format, FormatArgs args) {
  // The x of -1 selects the default place, so successive calls form a column.
  return AddTextButton(id, -1, 0, hotkey, nullptr, false, format, args);
}

bool CreateFormattedTextButtonV(int32_t id, int32_t x, int32_t y, int32_t hotkey, const char* format,
                                FormatArgs args) {
  return AddTextButton(id, x, y, hotkey, nullptr, false, format, args);
}

bool CreateFormattedCallbackButtonV(int32_t id, int32_t x, int32_t y, int32_t hotkey, ButtonCallback callback,
                                    const char* format, FormatArgs args) {
  return AddTextButton(id, x, y, hotkey, callback, false, format, args);
}

// As a label, the text gets no box and no minimum width, and takes its colours from
// gButtonLabelColours as they stand at creation.
bool CreateLabelButtonV(int32_t id, int32_t x, int32_t y, int32_t hotkey, const char* format, FormatArgs args) {
  return AddTextButton(id, x, y, hotkey, nullptr, true, format, args);
}

bool CreateCallbackLabelButtonV(int32_t id, int32_t x, int32_t y, int32_t hotkey, ButtonCallback callback,
                                const char* format, FormatArgs args) {
  return AddTextButton(id, x, y, hotkey, callback, true, format, args);
}
