/*
 * Prepares the map display for the computer's moves and for combat, and runs the closing screen
 * that asks the player how to go on. The day and pulse screens share one scroll list, which each
 * reopens under its own heading. The closing screen works out the victory level once, uses it for
 * sound, title and picture, then polls input until a button gives a choice. It puts the normal
 * layout and map back before returning that choice to its caller.
 */
#include "engine/button.h"
#include "engine/display.h"
#include "engine/engine_startup.h"
#include "engine/font.h"
#include "engine/geometry.h"
#include "engine/image_store.h"
#include "engine/input_poll.h"
#include "engine/overlay.h"
#include "engine/panel.h"
#include "engine/scroll_list.h"
#include "engine/sprite.h"
#include "engine/surface.h"
#include "screens/hover_hints.h"
#include "screens/screen_layout.h"
#include "shell/end_game_pictures.h"
#include "shell/screen_notices.h"
#include "turn/victory.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/preferences.h"
#include "world/selection.h"

// The map screens the turn shows while it runs, and the end-of-game screen.

namespace {

constexpr uint32_t LOG_TEXT_COLOUR = 0xF0F0F0;
// Shared by the day and pulse screens, so opening one screen's list replaces the other's.
constexpr int32_t RESOLUTION_LIST = 3;

constexpr int32_t VIEW_END_STATUS_BUTTON = 1;
constexpr int32_t MAP_PANEL = 1;
// Below the top bar, and where the bottom panel begins in the design.
constexpr int32_t FRAME_TOP = 20;
constexpr int32_t BOTTOM_PANEL_Y = 494;
constexpr int32_t CONTINUE_GAME_BUTTON = 2;

// Declared early because DrawEndGameScreen calls it before its definition at the end; both unnamed
// namespaces are the same one within a source file.
void DrawVictoryPicture(int16_t level);

// Levels rise from Japanese to Allied victory. Values below the scale read as decisive Japanese,
// and whatever matches no test reads as decisive Allied.
const char* LevelTitle(int16_t level) {
  if (level <= DECISIVE_JAPANESE_VICTORY) return "DECISIVE JAPANESE VICTORY";
  if (level == MARGINAL_JAPANESE_VICTORY) return "MARGINAL JAPANESE VICTORY";
  if (level == VICTORY_DRAW) return "DRAW";
  if (level == MARGINAL_ALLIED_VICTORY) return "MARGINAL ALLIED VICTORY";
  return "DECISIVE ALLIED VICTORY";
}

void DrawEndGameScreen(int16_t level) {
  const CampaignState& cs = gCampaignState;
  gLayoutMode = 4;
  // The screen's buttons go on the map's panel, which is always shown: at the end of a
  // turn another panel may still be the chosen one.
  SelectPanel(MAP_PANEL);
  SetScreenLayout(gLayoutMode);
  // Hints left from the previous layout would otherwise remain beside the ones added for this
  // screen's buttons.
  ClearHints();
  ClearHintsHook();
  CreateTextButton(-500, 330, -1, "");
  RedrawMapView(gViewingSide);
  // This layout has no map view, so the turn's last map and its message list would show
  // round the picture: the frame's middle is cleared. The picture is drawn after the map
  // redraw (not before it), or the redraw covers it and the title stands on the map.
  Rect middle{0, FRAME_TOP, gScreenWidth, gLayoutExtraHeight + BOTTOM_PANEL_Y};
  FillRectangle(&middle, 0);
  DrawVictoryPicture(level);
  SelectTextColor(4);
  SelectFont(5);
  // Centres an 800-wide design: an extra width of 224 puts the left edge at 112 and the right edge
  // at 912.
  const int32_t left = gLayoutExtraWidth / 2;
  const int32_t top = gLayoutExtraHeight / 2;
  const int32_t right = left + 800;
  DrawFormattedTextCentred(left, top + 60, right, top + 90, "%s", LevelTitle(level));
  DrawFormattedTextCentred(left, top + 110, right, top + 130, "FINAL SCORE");
  DrawFormattedTextCentred(left, top + 135, right, top + 155, "JAPANESE:  %d", cs.score[0]);
  DrawFormattedTextCentred(left, top + 160, right, top + 180, "ALLIED:  %d", cs.score[1]);
  CreateFormattedTextButton(VIEW_END_STATUS_BUTTON, left + 330, top + 470, 0, "View End Game Status");
  AddHint(VIEW_END_STATUS_BUTTON, "View map and exit game");
  CreateFormattedTextButton(CLOSE_BUTTON_ID, left + 330, top + 500, 0, "Quit Game");
  AddHint(CLOSE_BUTTON_ID, "Exit game without viewing map");
  // Playing on is offered only while turns remain; on the last turn the button is not made.
  if (cs.turn < cs.lastTurn) {
    CreateFormattedTextButton(CONTINUE_GAME_BUTTON, left + 330, top + 530, 0, "Continue Playing Game");
    AddHint(CONTINUE_GAME_BUTTON, "Continue playing and ignore victory conditions");
  }
  PresentScreen();
}

}  // namespace

void ScreenNotices::DrawDayScreen() {
  const CampaignState& cs = gCampaignState;
  const int32_t left = gLayoutExtraWidth / 2;
  const int32_t top = gLayoutExtraHeight / 2;
  RedrawMapView(gViewingSide);
  SetScreenLayout(4);
  // Closed before it is opened again, so that the list starts afresh under this screen's heading
  // rather than going on from the combat events.
  CloseScrollList(RESOLUTION_LIST);
  // The top edge moves with half the extra height while the bottom stays 10 above the screen's
  // end, so a taller screen gives a longer list.
  OpenScrollList(RESOLUTION_LIST, Rect{40, top + 500, 580, gScreenHeight - 10}, -1);
  AppendScrollListLine(RESOLUTION_LIST, 0, false, LOG_TEXT_COLOUR, "Computer AI Moves:");
  SetScreenLayout(4);
  SelectTextColor(4);
  DrawFormattedText(left + 720, 3, "Date: %d/%d/%d", cs.month, cs.day, cs.year);
}

// Unlike the day screen, this one also resets the layout mode, picks the frame art for the date
// and clamps the view, which has to happen before the map is redrawn from it.
void ScreenNotices::DrawPulseScreen() {
  const CampaignState& cs = gCampaignState;
  gLayoutMode = 0;
  SelectFrameArtByDate();
  SetScreenLayout(4);
  ClampMapView();
  CreateTextButton(-500, 330, -1, "");
  RedrawMapView(gViewingSide);
  SetScreenLayout(4);
  SelectTextColor(4);
  const int32_t left = gLayoutExtraWidth / 2;
  const int32_t top = gLayoutExtraHeight / 2;
  DrawFormattedText(left + 720, 3, "Date: %d/%d/%d", cs.month, cs.day, cs.year);
  CloseScrollList(RESOLUTION_LIST);
  OpenScrollList(RESOLUTION_LIST, Rect{40, top + 500, 580, gScreenHeight - 10}, -1);
  AppendScrollListLine(RESOLUTION_LIST, 0, false, LOG_TEXT_COLOUR, "Combat Events:");
}

uint8_t ScreenNotices::ShowEndGameScreen() {
  uint8_t choice = END_GAME_QUIT;
  // The looping track is stopped first so that it does not play on under the victory sound.
  gLoopTrackPlayer.StopTrack(0);
  const int16_t level = VictoryLevel();
  // A main volume of 0 skips the sound, and a draw has none: levels below it play 1021, levels
  // above it 1020.
  if (gPreferences.mainVolume != 0) {
    if (level < VICTORY_DRAW) PlaySoundEffectIfQuiet(100, 1021);
    if (level > VICTORY_DRAW) PlaySoundEffectIfQuiet(100, 1020);
  }
  bool redraw = true;
  for (bool chosen = false; !chosen;) {
    // Drawn on the first pass alone; later passes just poll, so waiting does not rebuild the
    // buttons or redraw the map.
    if (redraw) DrawEndGameScreen(level);
    redraw = false;
    switch (PollInput(true, true, 1)) {
      case VIEW_END_STATUS_BUTTON:
        choice = END_GAME_REVIEW;
        chosen = true;
        break;
      case CONTINUE_GAME_BUTTON:
        choice = END_GAME_CONTINUE;
        chosen = true;
        break;
      case CLOSE_BUTTON_ID:
        choice = END_GAME_QUIT;
        chosen = true;
        break;
      // Any other input is ignored and the wait goes on, so the function returns only after one of
      // the three choices.
      default:
        break;
    }
  }
  // The choice buttons sit on the map's own panel, so they must go before the map returns or they
  // would stay clickable over it.
  RemoveButtons(0, -1);
  // Undoes the mode 4 set by DrawEndGameScreen, and must come before SetScreenLayout, which is
  // given this value.
  gLayoutMode = 0;
  SelectFrameArtByDate();
  SetScreenLayout(gLayoutMode);
  ClampMapView();
  RedrawMapView(gViewingSide);
  HideOverlayLayer(2);
  return choice;
}

namespace {

void DrawVictoryPicture(int16_t level) {
  // Marginal and decisive victories share a picture, so there are three pictures for the five
  // titles.
  const EndGamePicture& picture = level <= MARGINAL_JAPANESE_VICTORY ? JAPANESE_VICTORY_PICTURE
                                  : level == VICTORY_DRAW            ? DRAW_PICTURE
                                                                     : ALLIED_VICTORY_PICTURE;
  int32_t index = FindImage(picture.imageKey);
  // The file is read only when the store does not already hold the picture. If loading fails too,
  // the screen goes without it and still shows its title, scores and buttons.
  if (index < 0) index = LoadImageFile(picture.file, picture.imageKey, static_cast<int32_t>(MAGENTA));
  if (index < 0) return;
  ImageEntry& image = gImage[index];
  // Clears the image's hot spot so that the position passed below is not shifted by it.
  image.hotX = 0;
  image.hotY = 0;
  DrawImage(&image, gLayoutExtraWidth / 2 + END_GAME_PICTURE_X, gLayoutExtraHeight / 2 + END_GAME_PICTURE_Y, nullptr,
            0, ZOOM_100_PERCENT);
}

}  // namespace
