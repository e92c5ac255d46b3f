/*
 * Supplies the pictures, ambient sounds and small panels that the game's screens share. Pictures
 * go through the image store under fixed keys: they are looked up first and loaded only when
 * missing, with a table remembering which art set each side's background came from. Ambient sounds
 * are picked by a generator kept for looks and sounds. The two panel drawers finish by selecting
 * the map panel again, so later drawing goes to the map.
 */
#include "screens/units/screen_background.h"

#include <cstdio>

#include "engine/button.h"
#include "engine/display.h"
#include "engine/engine_startup.h"
#include "engine/font.h"
#include "engine/geometry.h"
#include "engine/image_store.h"
#include "engine/panel.h"
#include "engine/sprite.h"
#include "engine/track_player.h"
#include "screens/screen_layout.h"
#include "world/game_sides.h"
#include "world/preferences.h"
#include "world/selection.h"
#include "world/world_constants.h"

namespace {
constexpr int32_t FIRST_AMBIENT_SOUND = 1025;
constexpr int32_t AMBIENT_SOUND_COUNT = 9;
constexpr int32_t LAST_AMBIENT_SOUND = FIRST_AMBIENT_SOUND + AMBIENT_SOUND_COUNT - 1;
constexpr int32_t AMBIENT_TRACK = 0;
constexpr uint32_t HINT_LINE_FILL = 0xA00000;
constexpr int32_t MAP_PANEL = 1;
constexpr int32_t MESSAGE_PANEL = 6;
}  // namespace

// Rows are by side, 0 Japanese and 1 Allied. The starting -1 differs from a real art set, so a
// picture found in the store before this table knows it is loaded afresh once.
int32_t gBackgroundArtSet[2][SCREEN_BACKGROUND_IDS] = {{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
                                                        {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}};
int32_t gLastAmbientSound = 0;
RandomGen gLooksRandom;
char gHintLineText[HINT_LINE_TEXT_SIZE];
int32_t gHintLineX = 0;
int32_t gHintLineY = 0;

void DrawScreenBackground(int32_t screenId, Surface* target) {
  if (screenId < 0 || screenId >= SCREEN_BACKGROUND_IDS) return;
  const int32_t side = gAiActingSide == SIDE_ALLIED ? 1 : 0;
  const int32_t artSet = side == 1 ? gPreferences.alliedArtStyle : gPreferences.japaneseArtStyle;
  // Each side has its own range of keys, so both sides' pictures of one screen can be held
  // together.
  const int32_t key = screenId + (side == 1 ? ALLIED_FRAME_ART_ID : JAPANESE_FRAME_ART_ID);
  // A reference, so the assignment after a successful load updates the table itself.
  int32_t& loadedSet = gBackgroundArtSet[side][screenId];
  int32_t index = FindImage(key);
  // The store hands back a picture already held under the key, so a picture of
  // another art set must go before the new one can be loaded.
  if (index >= 0 && loadedSet != artSet) {
    FreeImage(key, true);
    index = -1;
  }
  if (index < 0) {
    const char* file = FrameArtFileName(screenId, side, gLayout1024 == 1, artSet);
    // Without a file name there is no picture for this screen, and nothing is drawn.
    if (file[0] == 0) return;
    index = LoadScreenPicture(file, key);
    if (index < 0) return;
    // Recorded only after the load has succeeded; after a failure the next draw finds no picture
    // and tries again.
    loadedSet = artSet;
  }
  // The backgrounds are the frame pictures, so they sit where the frame puts them: the
  // bottom strip (4) below the map, not above it, and the side picture (6) at the
  // frame's place, not at the left edge.
  DrawFrameArtImage(screenId, gImage[index], target);
}

int32_t LoadScreenPicture(const char* file, int32_t key) {
  // A held picture is found by its key alone; the file name matters only when the key is not in
  // the store yet.
  int32_t index = FindImage(key);
  if (index >= 0) return index;
  index = LoadImageFile(file, key, static_cast<int32_t>(MAGENTA));
  if (index < 0) return -1;
  // With the hot spot at zero, drawing at 0, 0 puts the picture's top-left corner there.
  gImage[index].hotX = gImage[index].hotY = 0;
  return index;
}

void DrawLayoutPicture(const char* wideFile, const char* narrowFile, int32_t key) {
  const int32_t index = LoadScreenPicture(gLayout1024 == 1 ? wideFile : narrowFile, key);
  if (index >= 0) DrawImage(&gImage[index], 0, 0, nullptr, 0, ZOOM_100_PERCENT);
}

void PlayAmbientSoundNow(bool gameRunning) {
  if (gAppActive.load() == 0 || !gameRunning || gPreferences.mainVolume <= 0) return;
  // State 1 leaves the running sound alone. State 2 needs the track stopped before a new sound can
  // go on it.
  const int32_t state = gLoopTrackPlayer.IsTrackFinished(AMBIENT_TRACK, 0);
  if (state == 1) return;
  if (state == 2) gLoopTrackPlayer.StopTrack(AMBIENT_TRACK);
  int32_t sound = FIRST_AMBIENT_SOUND + static_cast<int32_t>(gLooksRandom.GetRandomBelow(AMBIENT_SOUND_COUNT));
  // A repeat moves on to the next number, and past the last it wraps to the first: after 1033,
  // drawing 1033 again gives 1034 and so 1025. The wrap must follow the step.
  if (sound == gLastAmbientSound) ++sound;
  if (sound > LAST_AMBIENT_SOUND) sound = FIRST_AMBIENT_SOUND;
  gLastAmbientSound = sound;
  char file[16];
  std::snprintf(file, sizeof file, "%d.sfx", sound);
  gLoopTrackPlayer.PlayTrack(AMBIENT_TRACK, file, 1, 0, false, 0);
}

void DrawHintLine(int32_t, int32_t redraw) {
  if (redraw == 1) {
    gHintLineText[0] = 0;
    gHintLineX = gHintLineY = 0;
  } else if (gHintLineText[0] != 0 && gCurrentFont != nullptr) {
    // The box is measured from the text in the current font, which is why a font is required, and
    // is filled before the text is drawn on it.
    Rect box{gHintLineX, gHintLineY, gHintLineX + GetTextWidth(gHintLineText), gHintLineY + gCurrentFont->height};
    FillRectangle(&box, HINT_LINE_FILL);
    DrawFormattedText(gHintLineX, gHintLineY, "%s", gHintLineText);
  }
  SelectPanel(MAP_PANEL);
}

void DrawMessagePanel(int32_t panel, int32_t redraw) {
  DrawScreenBackground(PANEL_SCREEN_BACKGROUND);
  int32_t x = 0, y = 0;
  // A panel that does not exist leaves the position at 0, 0 instead of reading outside the list.
  if (gPanels != nullptr && panel >= 0 && panel < gPanels->used) {
    x = gPanels->panels[panel].x;
    y = gPanels->panels[panel].y;
  }
  DrawFormattedText(x, y, "This might work");
  if (redraw == 1) {
    // A full redraw removes the panel's buttons before making the close button, so they do not
    // pile up; otherwise the existing ones are only drawn again.
    RemoveButtons(0, panel);
    CreateFormattedCallbackButton(CLOSE_BUTTON_ID, x, y + 20, 0, HandleMessagePanel, "Close Window");
  } else {
    RedrawPanelButtons(panel, false);
  }
  SelectPanel(MAP_PANEL);
}

// Closes the message panel whatever code arrives, and asks for a redraw to clear the place it
// covered.
void HandleMessagePanel(int32_t) {
  SetPanelState(MESSAGE_PANEL, 0);
  gRedrawScreen = 1;
}
