#include "tools/front_end_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "shell/front_end_pages.h"
#include "shell/game_systems.h"
#include "shell/screen_art.h"
#include "tools/canvas.h"
#include "tools/demo_data_folder.h"
#include "tools/lettering.h"

namespace fs = std::filesystem;

namespace {
constexpr int32_t SCREEN_WIDTH = 1024;
constexpr int32_t SCREEN_HEIGHT = 768;
constexpr int32_t GRID_STEP = 48;
constexpr int32_t BUTTON_MARGIN = 6;
constexpr int32_t MAX_BUTTON_SCALE = 3;

// Plain chart colours: light lettering on the dark sea where the game prints its own
// text, dark lettering on light paper for titles and buttons.
constexpr uint32_t SEA = Rgb(22, 38, 56);
constexpr uint32_t GRID = Rgb(32, 52, 74);
constexpr uint32_t PANEL = Rgb(10, 18, 28);
constexpr uint32_t BRASS = Rgb(176, 158, 108);
constexpr uint32_t BRASS_DARK = Rgb(112, 98, 62);
constexpr uint32_t PAPER = Rgb(228, 216, 180);
constexpr uint32_t PAPER_LIGHT = Rgb(246, 238, 208);
constexpr uint32_t PAPER_SHADE = Rgb(170, 156, 118);
constexpr uint32_t INK = Rgb(30, 26, 20);
constexpr uint32_t INK_FACE = Rgb(52, 46, 36);
constexpr uint32_t SIGNAL_RED = Rgb(184, 44, 32);
constexpr uint32_t GREY_FACE = Rgb(150, 146, 136);
constexpr uint32_t GREY_TEXT = Rgb(98, 96, 90);
constexpr uint32_t LAND = Rgb(132, 122, 84);
constexpr uint32_t SHORE = Rgb(70, 82, 72);

constexpr const char* GAME_TITLE = "QUORVANE";

// ---- the pieces every page is made of ----

void PaintChart(Canvas& canvas) {
  for (int32_t y = 0; y < canvas.Height(); ++y)
    for (int32_t x = 0; x < canvas.Width(); ++x)
      canvas.Set(x, y, x % GRID_STEP == 0 || y % GRID_STEP == 0 ? GRID : SEA);
  canvas.Frame({6, 6, canvas.Width() - 6, canvas.Height() - 6}, 2, BRASS);
  canvas.Frame({11, 11, canvas.Width() - 11, canvas.Height() - 11}, 1, BRASS_DARK);
}

struct IslandShape {
  int32_t cx, cy, rx, ry;
};

// A few islands of the chart, each two overlapping ovals with a dark shore.
void PaintIslands(Canvas& canvas, std::initializer_list<IslandShape> islands) {
  for (const IslandShape& i : islands) {
    canvas.Ellipse(i.cx, i.cy, i.rx + 3, i.ry + 3, SHORE);
    canvas.Ellipse(i.cx + i.rx / 2, i.cy - i.ry / 3, i.rx / 2 + 3, i.ry / 2 + 3, SHORE);
  }
  for (const IslandShape& i : islands) {
    canvas.Ellipse(i.cx, i.cy, i.rx, i.ry, LAND);
    canvas.Ellipse(i.cx + i.rx / 2, i.cy - i.ry / 3, i.rx / 2, i.ry / 2, LAND);
  }
}

// A raised paper plate with dark lettering.
void PaintPlate(Canvas& canvas, const Rect& box, std::string_view text, int32_t scaleX, int32_t scaleY) {
  canvas.Fill(box, PAPER);
  canvas.Bevel({box.left + 1, box.top + 1, box.right - 1, box.bottom - 1}, 3, PAPER_LIGHT, PAPER_SHADE);
  canvas.Frame(box, 1, INK);
  canvas.LettersCentred(box, text, scaleX, scaleY, INK);
}

// The page's title across its top, or on the plate given.
void PaintTitle(Canvas& canvas, std::string_view title, const Rect& plate = {40, 24, SCREEN_WIDTH - 40, 92}) {
  const int32_t scaleY = std::min(6, (plate.bottom - plate.top - 16) / GLYPH_HEIGHT);
  PaintPlate(canvas, plate, title, FitLetteringScale(title, plate.right - plate.left - 40, 5), scaleY);
}

// A dark panel where the game prints its light text, with a heading above it.
void PaintPanel(Canvas& canvas, const Rect& box, std::string_view heading = {}) {
  canvas.Fill(box, PANEL);
  canvas.Frame(box, 2, BRASS);
  if (!heading.empty()) canvas.Letters(box.left + 2, box.top - 20, heading, 2, 2, PAPER);
}

// The panel that frames a button's place, a little larger than the button.
void PaintButtonWell(Canvas& canvas, int32_t state, int32_t id) {
  const FrontEndButton* button = FindFrontEndButton(state, id);
  const ArtRow* art = button ? FindSharedArt(button->art) : nullptr;
  if (!art) return;
  const Rect well{button->x - 4, button->y - 4, button->x + art->width + 4, button->y + art->height + 4};
  canvas.Fill(well, INK);
  canvas.Frame(well, 1, BRASS_DARK);
}

void PaintExitWell(Canvas& canvas, int32_t state) { PaintButtonWell(canvas, state, CLOSE_BUTTON_ID); }

// ---- the pages ----

void PaintSplash(Canvas& canvas) {
  PaintIslands(canvas, {{150, 560, 70, 34}, {820, 160, 90, 40}, {880, 600, 50, 60}, {300, 150, 40, 22}});
  PaintPlate(canvas, {172, 210, 852, 360}, GAME_TITLE, 10, 12);
  canvas.LettersCentred({0, 380, SCREEN_WIDTH, 410}, "CARRIERS, CONVOYS AND ISLAND BASES", 3, 3, PAPER);
  canvas.LettersCentred({0, 690, SCREEN_WIDTH, 714}, "CLICK OR PRESS A KEY", 2, 2, PAPER);
}

void PaintMainMenu(Canvas& canvas) {
  PaintIslands(canvas, {{150, 560, 70, 34}, {420, 660, 90, 30}, {250, 700, 40, 20}});
  PaintPlate(canvas, {40, 24, 400, 90}, GAME_TITLE, 6, 7);
  PaintPanel(canvas, {722, 64, 900, 98});
  // The knob sits in a brass ring; the choices around it are buttons.
  const int32_t knobX = KNOB_X + 105;
  const int32_t knobY = KNOB_Y + 108;
  canvas.Ellipse(knobX, knobY, 114, 114, INK);
  canvas.Ellipse(knobX, knobY, 110, 110, BRASS_DARK);
  canvas.Letters(126, 412, "WHO PLAYS WHICH SIDE", 2, 2, PAPER);
  PaintPanel(canvas, {618, 322, 863, 679}, "MENU");
  for (int32_t id : {1, 2, 3, 4, 5}) PaintButtonWell(canvas, FRONT_END_MAIN_MENU, id);
  PaintExitWell(canvas, FRONT_END_MAIN_MENU);
}

void PaintScenarioList(Canvas& canvas) {
  PaintTitle(canvas, "SELECT A SCENARIO");
  PaintPanel(canvas, {175, 183, 513, 521}, "SCENARIOS");
  PaintPanel(canvas, {530, 183, 990, 527}, "BRIEFING");
  PaintButtonWell(canvas, FRONT_END_SCENARIO_LIST, 9);
  PaintExitWell(canvas, FRONT_END_SCENARIO_LIST);
}

void PaintSavedGames(Canvas& canvas) {
  PaintTitle(canvas, "SAVED GAMES");
  PaintPanel(canvas, {175, 192, 543, 530}, "SAVED GAMES");
  canvas.Letters(590, 220, "CHOOSE A SAVED GAME,", 2, 2, PAPER);
  canvas.Letters(590, 246, "THEN LOAD GAME.", 2, 2, PAPER);
  PaintButtonWell(canvas, FRONT_END_SAVED_GAMES, 1);
  PaintExitWell(canvas, FRONT_END_SAVED_GAMES);
}

// The details and history pages: the scenario's title, its text and its picture.
void PaintScenarioPage(Canvas& canvas, int32_t state, std::string_view title) {
  PaintTitle(canvas, title);
  PaintPanel(canvas, {140, 138, 860, 172});
  PaintPanel(canvas, {140, 178, 574, 492});
  PaintPanel(canvas, {580, 180, 860, 488});
  for (int32_t id : {1, 2, 3}) PaintButtonWell(canvas, state, id);
  PaintExitWell(canvas, state);
}

// The option pages: a panel behind the switches, and the words beside the values.
void PaintOptionPage(Canvas& canvas, int32_t state, std::string_view title) {
  const OptionPageLayout* layout = FindOptionPageLayout(state);
  if (!layout) return;
  PaintTitle(canvas, title, layout->title);
  PaintPanel(canvas, layout->panel);
  for (const PageCaption& caption : PAGE_CAPTIONS)
    if (caption.state == state) canvas.Letters(caption.x, caption.y, caption.text, 2, 2, PAPER);
  PaintExitWell(canvas, state);
}

}  // namespace

// The buttons' places are the game's: the realism page's column runs from under the
// title's line to the bottom and its upgrades switch sits top right, the game options'
// column runs the page's full height, and the preferences' map style switch starts
// high; so each title takes the room its page leaves free.
const OptionPageLayout* FindOptionPageLayout(int32_t state) {
  static constexpr OptionPageLayout LAYOUTS[] = {
      {FRONT_END_REALISM, {40, 24, 380, 92}, {395, 54, 970, 757}},
      {FRONT_END_GAME_OPTIONS, {40, 24, 300, 92}, {320, 81, 984, 768}},
      {FRONT_END_PREFERENCES, {300, 18, 810, 66}, {40, 70, 984, 740}},
  };
  for (const OptionPageLayout& layout : LAYOUTS)
    if (layout.state == state) return &layout;
  return nullptr;
}

namespace {

void PaintPage(Canvas& canvas, int32_t state) {
  PaintChart(canvas);
  switch (state) {
    case FRONT_END_SPLASH: PaintSplash(canvas); break;
    case FRONT_END_MAIN_MENU: PaintMainMenu(canvas); break;
    case FRONT_END_SCENARIO_LIST: PaintScenarioList(canvas); break;
    case FRONT_END_SAVED_GAMES: PaintSavedGames(canvas); break;
    case FRONT_END_SCENARIO_DETAILS: PaintScenarioPage(canvas, state, "SCENARIO DETAILS"); break;
    case FRONT_END_SCENARIO_HISTORY: PaintScenarioPage(canvas, state, "SCENARIO HISTORY"); break;
    case FRONT_END_REALISM: PaintOptionPage(canvas, state, "REALISM OPTIONS"); break;
    case FRONT_END_GAME_OPTIONS: PaintOptionPage(canvas, state, "GAME OPTIONS"); break;
    case FRONT_END_PREFERENCES: PaintOptionPage(canvas, state, "PREFERENCES"); break;
    default: break;
  }
}

void PaintLoadScreen(Canvas& canvas, int32_t kind) {
  PaintChart(canvas);
  PaintIslands(canvas, {{150, 560, 70, 34}, {820, 160, 90, 40}, {880, 600, 50, 60}});
  PaintPlate(canvas, {262, 200, 762, 330}, GAME_TITLE, 8, 10);
  const GridRect bar = LoadScreenBar(kind, SCREEN_WIDTH);
  const char* caption = kind == PROGRAM_START_SCREEN ? "LOADING" : "PREPARING THE CAMPAIGN";
  canvas.LettersCentred({bar.left, bar.top - 34, bar.right, bar.top - 10}, caption, 2, 2, PAPER);
  const Rect trough{bar.left - 4, bar.top - 4, bar.right + 4, bar.bottom + 4};
  canvas.Fill(trough, PANEL);
  canvas.Frame(trough, 2, BRASS);
}

// ---- buttons ----

// One frame of a button: paper with dark lettering; lighter with a red edge under the
// mouse; dark with light lettering when selected or pressed; grey when inactive.
void PaintButtonFrame(Canvas& canvas, const Rect& cell, int32_t state, std::string_view label, int32_t scaleX,
                      int32_t scaleY) {
  static constexpr uint32_t FACES[BUTTON_STATES] = {PAPER, PAPER_LIGHT, INK_FACE, INK_FACE, GREY_FACE};
  static constexpr uint32_t TEXTS[BUTTON_STATES] = {INK, INK, PAPER, PAPER_LIGHT, GREY_TEXT};
  const bool pressed = (state & BUTTON_SELECTED) != 0 && state != BUTTON_INACTIVE;
  const bool hover = (state & BUTTON_HOVER) != 0 && state != BUTTON_INACTIVE;
  canvas.Fill(cell, FACES[state]);
  const Rect inner{cell.left + 1, cell.top + 1, cell.right - 1, cell.bottom - 1};
  const int32_t bevel = cell.right - cell.left >= 40 ? 2 : 1;
  if (pressed)
    canvas.Bevel(inner, bevel, INK, PAPER_SHADE);
  else
    canvas.Bevel(inner, bevel, PAPER_LIGHT, PAPER_SHADE);
  canvas.Frame(cell, 1, INK);
  if (hover && cell.right - cell.left >= 40) canvas.Frame({cell.left + 3, cell.top + 3, cell.right - 3, cell.bottom - 3}, 2, SIGNAL_RED);
  const int32_t shift = pressed ? 1 : 0;
  canvas.LettersCentred({cell.left + shift, cell.top + shift, cell.right + shift, cell.bottom + shift}, label, scaleX,
                        scaleY, TEXTS[state]);
  for (int32_t x : {cell.left, cell.right - 1})
    for (int32_t y : {cell.top, cell.bottom - 1}) canvas.Set(x, y, KEY_COLOUR);
}

// The caption's words in lines no wider than the width at the scale.
std::vector<std::string> WrapWords(std::string_view text, int32_t width, int32_t scale) {
  std::vector<std::string> lines;
  std::string line;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string word(text.substr(start, end - start));
    const std::string joined = line.empty() ? word : line + " " + word;
    if (!line.empty() && LetteringWidth(joined, scale) > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = joined;
    }
    start = end + 1;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// One frame of a switch: its caption above and ON or OFF below, on the button's faces.
void PaintSwitchFrame(Canvas& canvas, const Rect& cell, int32_t state, std::string_view caption, bool on) {
  PaintButtonFrame(canvas, cell, state, "", 1, 1);
  static constexpr uint32_t TEXTS[BUTTON_STATES] = {INK, INK, PAPER, PAPER_LIGHT, GREY_TEXT};
  const int32_t width = cell.right - cell.left - 2 * BUTTON_MARGIN;
  const int32_t wordsBottom = cell.bottom - 30;
  int32_t scale = 2;
  std::vector<std::string> lines = WrapWords(caption, width, scale);
  const auto fits = [&] {
    for (const std::string& line : lines)
      if (LetteringWidth(line, scale) > width) return false;
    return static_cast<int32_t>(lines.size()) * (GLYPH_HEIGHT + 2) * scale <= wordsBottom - cell.top - BUTTON_MARGIN;
  };
  if (!fits()) lines = WrapWords(caption, width, scale = 1);
  int32_t y = cell.top + BUTTON_MARGIN;
  for (const std::string& line : lines) {
    canvas.LettersCentred({cell.left, y, cell.right, y + GLYPH_HEIGHT * scale}, line, scale, scale, TEXTS[state]);
    y += (GLYPH_HEIGHT + 2) * scale;
  }
  canvas.LettersCentred({cell.left, wordsBottom, cell.right, cell.bottom - BUTTON_MARGIN}, on ? "ON" : "OFF", 3, 3,
                        on ? SIGNAL_RED : TEXTS[state]);
}

bool IsOnOffArt(int32_t art) {
  for (int32_t id : ON_OFF_ARTS)
    if (id == art) return true;
  return false;
}

// A switch's picture: the four faces of "on", then the five of "off".
bool WriteSwitchArt(const fs::path& artFolder, const ArtRow& art, std::string_view caption, std::string* error) {
  constexpr int32_t FRAMES = SWITCH_OFF_FRAMES + BUTTON_STATES;
  Canvas canvas(art.width * FRAMES, art.height, KEY_COLOUR);
  for (int32_t frame = 0; frame < FRAMES; ++frame) {
    const bool on = frame < SWITCH_OFF_FRAMES;
    const int32_t state = on ? frame : frame - SWITCH_OFF_FRAMES;
    PaintSwitchFrame(canvas, {art.width * frame, 0, art.width * (frame + 1), art.height}, state, caption, on);
  }
  return WriteDataFile(artFolder / art.file, canvas.Encode(), error);
}

// The pictures of the values the option pages show, one plate per value.
bool WriteValuePictures(const fs::path& artFolder, std::string* error) {
  for (const ValuePicture& picture : VALUE_PICTURES) {
    const ArtRow* art = FindSharedArt(picture.art);
    if (!art) continue;
    Canvas canvas(art->width * VALUE_PICTURE_FRAMES, art->height, KEY_COLOUR);
    for (int32_t frame = 0; frame < VALUE_PICTURE_FRAMES; ++frame) {
      if (!picture.labels[frame]) continue;
      const Rect plate{art->width * frame + 8, 16, art->width * (frame + 1) - 8, art->height - 16};
      const std::string_view label = picture.labels[frame];
      PaintPlate(canvas, plate, label, FitLetteringScale(label, plate.right - plate.left - 16, 3), 3);
    }
    if (!WriteDataFile(artFolder / art->file, canvas.Encode(), error)) return false;
  }
  return true;
}

struct Scale {
  int32_t x = MAX_BUTTON_SCALE;
  int32_t y = MAX_BUTTON_SCALE + 1;
};

// Buttons of one size letter alike: the scale at which every label of that size fits.
std::map<std::pair<int32_t, int32_t>, Scale> ButtonScales() {
  std::map<std::pair<int32_t, int32_t>, Scale> scales;
  for (const FrontEndButton& button : FRONT_END_BUTTONS) {
    const ArtRow* art = FindSharedArt(button.art);
    if (!art) continue;
    Scale& scale = scales[{art->width, art->height}];
    scale.x = std::min(scale.x, FitLetteringScale(button.label, art->width - 2 * BUTTON_MARGIN, MAX_BUTTON_SCALE));
    scale.y = std::clamp(std::min(scale.x + 1, (art->height - 2 * BUTTON_MARGIN) / GLYPH_HEIGHT), 1, scale.y);
  }
  return scales;
}

bool WriteButtonArt(const fs::path& artFolder, std::string* error) {
  const auto scales = ButtonScales();
  std::map<int32_t, const FrontEndButton*> arts;  // one picture per art, with its first label
  for (const FrontEndButton& button : FRONT_END_BUTTONS) arts.emplace(button.art, &button);
  for (const auto& [id, button] : arts) {
    const ArtRow* art = FindSharedArt(id);
    if (!art) continue;
    if (IsOnOffArt(id)) {
      if (!WriteSwitchArt(artFolder, *art, button->label, error)) return false;
      continue;
    }
    const Scale scale = scales.at({art->width, art->height});
    Canvas canvas(art->width * BUTTON_STATES, art->height, KEY_COLOUR);
    for (int32_t state = 0; state < BUTTON_STATES; ++state)
      PaintButtonFrame(canvas, {art->width * state, 0, art->width * (state + 1), art->height}, state, button->label,
                       scale.x, scale.y);
    if (!WriteDataFile(artFolder / art->file, canvas.Encode(), error)) return false;
  }
  return true;
}

// The centre of a main-menu choice button, in knob-frame pixels.
void ChoiceCentre(int32_t id, double* x, double* y) {
  const FrontEndButton* button = FindFrontEndButton(FRONT_END_MAIN_MENU, id);
  const ArtRow* art = button ? FindSharedArt(button->art) : nullptr;
  *x = button ? button->x - KNOB_X + (art ? art->width / 2 : 0) : 0;
  *y = button ? button->y - KNOB_Y + (art ? art->height / 2 : 0) : 0;
}

// The selector knob: a brass dial with a tick toward every choice and, in frame k, its
// pointer on choice k.
bool WriteKnobArt(const fs::path& artFolder, std::string* error) {
  const ArtRow* art = FindSharedArt(KNOB_ART);
  if (!art) return true;
  Canvas canvas(art->width * KNOB_POSITIONS, art->height, KEY_COLOUR);
  for (int32_t frame = 0; frame < KNOB_POSITIONS; ++frame) {
    const int32_t cx = art->width * frame + art->width / 2;
    const int32_t cy = art->height / 2;
    canvas.Ellipse(cx, cy, 100, 100, INK);
    canvas.Ellipse(cx, cy, 96, 96, BRASS);
    canvas.Ellipse(cx, cy, 78, 78, BRASS_DARK);
    canvas.Ellipse(cx, cy, 74, 74, PAPER);
    for (int32_t choice = 0; choice < KNOB_POSITIONS; ++choice) {
      double x = 0, y = 0;
      ChoiceCentre(KNOB_CHOICES[choice], &x, &y);
      const double angle = std::atan2(y - art->height / 2.0, x - art->width / 2.0);
      const auto at = [&](double radius, int32_t* px, int32_t* py) {
        *px = cx + static_cast<int32_t>(std::lround(radius * std::cos(angle)));
        *py = cy + static_cast<int32_t>(std::lround(radius * std::sin(angle)));
      };
      int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
      at(80, &x0, &y0);
      at(94, &x1, &y1);
      canvas.Line(x0, y0, x1, y1, 3, INK);
      if (choice != frame) continue;
      at(66, &x1, &y1);
      canvas.Line(cx, cy, x1, y1, 8, INK);
      canvas.Ellipse(x1, y1, 7, 7, SIGNAL_RED);
    }
    canvas.Ellipse(cx, cy, 14, 14, INK);
    canvas.Ellipse(cx, cy, 6, 6, BRASS);
  }
  return WriteDataFile(artFolder / art->file, canvas.Encode(), error);
}
}  // namespace

bool WriteFrontEndArt(const fs::path& artFolder, std::string* error) {
  for (const FrontEndPage& page : FRONT_END_PAGES) {
    Canvas canvas(SCREEN_WIDTH, SCREEN_HEIGHT, SEA);
    PaintPage(canvas, page.state);
    if (!WriteDataFile(artFolder / page.file, canvas.Encode(), error)) return false;
  }
  for (int32_t kind : {PROGRAM_START_SCREEN, GAME_START_SCREEN}) {
    Canvas canvas(SCREEN_WIDTH, SCREEN_HEIGHT, SEA);
    PaintLoadScreen(canvas, kind);
    if (!WriteDataFile(artFolder / LoadScreenFile(kind, SCREEN_WIDTH), canvas.Encode(), error)) return false;
  }
  return WriteButtonArt(artFolder, error) && WriteKnobArt(artFolder, error) && WriteValuePictures(artFolder, error);
}
