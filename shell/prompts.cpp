#include "shell/prompts.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/button.h"
#include "engine/display.h"
#include "engine/draw.h"
#include "engine/font.h"
#include "engine/image_store.h"
#include "engine/input_poll.h"
#include "engine/overlay.h"
#include "engine/sprite.h"
#include "engine/surface.h"
#include "engine/text_entry.h"
#include "screens/hover_hints.h"
#include "screens/screen_layout.h"
#include "shell/hot_keys.h"
#include "shell/screen_notices.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/selection.h"
#include "world/world_constants.h"
#include "world/preferences.h"

namespace {

constexpr int32_t JAPANESE_BOX_ART = 225000;
constexpr int32_t ALLIED_BOX_ART = 225500;
constexpr int32_t QUESTION_BUTTONS = 10;
// Room between the question and the edge of its box when the box art is missing.
constexpr int32_t NO_ART_MARGIN = 20;
constexpr int32_t PROMPT_LENGTH = 13;
constexpr int32_t BOXED_TEXT_LIMIT = 500;
// The layout of the full-screen map, which has no status line.
constexpr int32_t FULL_SCREEN_MAP_LAYOUT = 3;
// Past this mark of the day the afternoon pulse runs: the clock shows in day colours.
constexpr int32_t AFTERNOON_MARK = 50;

int32_t gQuestionArtIndex = -1;

const char* QuestionArtFile(bool allied, int32_t style) {
  if (allied) return style == 3 ? "aquitbox_3.bmp" : style == 2 ? "aquitbox_2.bmp" : "aquitbox.bmp";
  return style == 3 ? "jquitbox_3.bmp" : style == 2 ? "jquitbox_2.bmp" : "jquitbox.bmp";
}

// The box behind the question: the side's art, twice side by side when the question is
// wider than it; a darkened rectangle when the art is missing.
void DrawQuestionBack(int32_t textWidth) {
  const bool allied = gAiActingSide == SIDE_ALLIED;
  const int32_t id = allied ? ALLIED_BOX_ART : JAPANESE_BOX_ART;
  const int32_t style = allied ? gPreferences.alliedArtStyle : gPreferences.japaneseArtStyle;
  gQuestionArtIndex = LoadImageFile(QuestionArtFile(allied, style), id, static_cast<int32_t>(MAGENTA));
  const int32_t centreX = gScreenWidth / 2;
  const int32_t centreY = gScreenHeight / 2 + 25;
  if (gQuestionArtIndex >= 0) {
    const ImageEntry& art = gImage[gQuestionArtIndex];
    const int32_t left = centreX - art.width / 2;
    const int32_t top = centreY - art.height / 2;
    if (textWidth > art.width) {
      const int32_t shift = (textWidth - art.width) / 2 + 10;
      DrawImage(&art, left - shift, top);
      DrawImage(&art, left + shift, top);
    } else {
      DrawImage(&art, left, top);
    }
    return;
  }
  // A darkened rectangle five pixels round the text lets the map show through and puts
  // the question against its edge: the box is solid, framed, with room round the text.
  const int32_t left = (gScreenWidth - textWidth) / 2 - NO_ART_MARGIN;
  Rect box{left, gScreenHeight / 2 - 10, left + textWidth + 2 * NO_ART_MARGIN, gScreenHeight / 2 + 90};
  FillRectangle(&box, QUESTION_BOX_COLOUR);
  DrawRectOutline(Rect{box.left, box.top, box.right - 1, box.bottom - 1}, QUESTION_BOX_EDGE, nullptr, nullptr);
}

void FreeQuestionArt() {
  if (gQuestionArtIndex >= 0) FreeImageSlot(gQuestionArtIndex, true);
  gQuestionArtIndex = -1;
}

}  // namespace

int32_t AskYesNoV(const char* format, FormatArgs args) {
  if (gPreferences.askConfirmations == 0) return 1;
  char question[FORMAT_LIMIT] = {};
  if (format) FormatStringV(question, format, args);
  SelectTextColor(4);
  FreeQuestionArt();
  HideAllTextWindows();
  ButtonTable* mainTable = gButtons;
  gButtons = nullptr;
  ButtonTable questionTable{};
  if (!CreateButtonTable(&questionTable, QUESTION_BUTTONS)) {
    gButtons = mainTable;
    return 0;
  }
  SelectFont(5);
  const int32_t textWidth = GetTextWidth(question);
  DrawQuestionBack(textWidth);
  const int32_t centreX = gScreenWidth / 2;
  const int32_t centreY = gScreenHeight / 2;
  DrawFormattedTextCentred(centreX - textWidth / 2 - 5, centreY - 5, centreX + textWidth / 2 + 5, centreY + 15, "%s",
                           question);
  CreateLabelButton(YES_BUTTON, centreX - 15, centreY + 30, 'y', " YES%2583@");
  CreateLabelButton(NO_BUTTON, centreX - 15, centreY + 50, 'n', "  NO%2584@");
  PresentWorkSurface();
  int32_t answer = -1;
  while (answer < 0) {
    const int32_t id = PollInput(true, true, 1);
    UpdateHover(15, 0);
    if (id == YES_BUTTON) answer = 1;
    if (id == NO_BUTTON) answer = 0;
  }
  HideOverlayLayer(2);
  FreeButtonTable(&questionTable);
  gButtons = mainTable;
  SelectTextColor(4);
  return answer;
}

int32_t PromptNumberV(const char* format, FormatArgs args) {
  char prompt[FORMAT_LIMIT] = {};
  if (format) FormatStringV(prompt, format, args);
  char answer[PROMPT_LENGTH + 1] = {};
  RunTextEntryDialog(prompt, answer, "", PROMPT_LENGTH + 1, false);
  SetCursorShape(CursorShape::Arrow);
  // A number too large for the answer is held at its bound rather than wrapped round to
  // another number, which a caller's range check could let through.
  const long long typed = std::strtoll(answer, nullptr, 10);
  return static_cast<int32_t>(std::clamp<long long>(typed, INT32_MIN, INT32_MAX));
}

void ScreenNotices::WaitForInput(int32_t) { PollInput(true, true, 1); }

int32_t ScreenNotices::AskYesNo(const char* format, FormatArgs args) { return AskYesNoV(format, args); }

void DrawBoxedTextV(int32_t id, int32_t x, int32_t y, const char* format, FormatArgs args) {
  char text[BOXED_TEXT_LIMIT] = {};
  if (format) FormatStringNV(BOXED_TEXT_LIMIT, text, format, args);
  CreateLabelButton(id, x, y, -1, "%s", text);
}

void DrawStatusLine() {
  if (gLayoutMode == FULL_SCREEN_MAP_LAYOUT) return;
  const CampaignState& cs = gCampaignState;
  SelectTextColor(4);
  DrawFormattedText(45, 21, "Hex: %d %d", gCursorHexX, gCursorHexY);
  SelectTextColor(cs.pulseMark < AFTERNOON_MARK ? 3 : 5);
  DrawFormattedText(510, 21, "Time: %-2.2d:%2.2d%2709@", cs.hour, cs.minute);
  SelectTextColor(gTaskForceFilter != 0 ? 1 : 4);
  DrawFormattedText(640, 70, "%s", gAiActingSide == SIDE_ALLIED ? "ALLIED PLAYER" : "JAPANESE PLAYER");
  SelectTextColor(4);
  DrawFormattedText(640, 84, "Date:  %d/%d/%d%2711@", cs.month, cs.day, cs.year);
  SelectTextColor(0);
}
