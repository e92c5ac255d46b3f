#include "tools/game_button_art.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>

#include "shell/game_systems.h"
#include "shell/orders_keys.h"
#include "tools/canvas.h"
#include "tools/demo_data_folder.h"
#include "tools/lettering.h"

namespace fs = std::filesystem;

namespace {
constexpr int32_t BUTTON_STATES = 5;
// A sheet never reaches into the ids of the next sheet, nor holds more frames than
// the game asks of any sheet.
constexpr int32_t MAX_FRAMES = 250;
// Large pictures (the unit side views) keep to a few frames so the folder stays small.
constexpr int32_t LARGE_FRAME_PIXELS = 4000;
constexpr int32_t MAX_LARGE_FRAMES = 24;
constexpr int32_t SHEET_COLUMNS = 10;

constexpr uint32_t FACES[BUTTON_STATES] = {Rgb(200, 190, 156), Rgb(236, 226, 190), Rgb(150, 190, 140),
                                           Rgb(180, 220, 170), Rgb(140, 136, 128)};
constexpr uint32_t INK = Rgb(30, 26, 20);
constexpr uint32_t EDGE = Rgb(90, 80, 56);

// The labels the game's own tables give: the command buttons' keys, and the arrows,
// boxes and close box every screen uses.
std::map<int32_t, std::string> KnownLabels() {
  std::map<int32_t, std::string> labels;
  for (const CommandArt& art : OrdersCommandArt()) labels.emplace(art.image, art.label);
  labels[200005] = "X";
  labels[200065] = "<";
  labels[200070] = ">";
  // The steps to the ends and by large amounts beside the small arrows, and the plain
  // boxes before a list's categories: a number there reads as a value.
  labels[200045] = "<<";
  labels[200050] = ">>";
  labels[200055] = "|<";
  labels[200060] = ">|";
  labels[200075] = "";
  return labels;
}

// The frames a sheet gets: up to the next sheet's first id.
int32_t FrameCount(const ArtRow& row, const ArtRow* rows, int32_t count) {
  int32_t frames = MAX_FRAMES;
  for (int32_t n = 0; n < count; ++n)
    if (rows[n].file && rows[n].id > row.id) frames = std::min(frames, rows[n].id - row.id);
  if (row.width * row.height > LARGE_FRAME_PIXELS) frames = std::min(frames, MAX_LARGE_FRAMES);
  return frames;
}

// The scroll bar's pieces: arrows on raised plates, a sunken track whose middle piece
// tiles without a seam, and a thumb.
enum class BarPiece { UpArrow, DownArrow, TrackTop, TrackMiddle, TrackBottom, Thumb };
constexpr uint32_t TRACK = Rgb(70, 64, 50);
constexpr uint32_t TRACK_EDGE = Rgb(40, 36, 28);
constexpr uint32_t LIGHT = Rgb(240, 232, 204);

void PaintBarPiece(Canvas& canvas, const Rect& cell, BarPiece piece) {
  const int32_t width = cell.right - cell.left;
  const int32_t height = cell.bottom - cell.top;
  switch (piece) {
    case BarPiece::UpArrow:
    case BarPiece::DownArrow: {
      canvas.Fill(cell, FACES[0]);
      canvas.Bevel(cell, 1, LIGHT, EDGE);
      // A triangle, its point a quarter of the cell from the edge it points at.
      const bool up = piece == BarPiece::UpArrow;
      const int32_t rows = height / 2 - 1;
      for (int32_t k = 0; k < rows; ++k) {
        const int32_t y = up ? cell.top + height / 4 + k : cell.bottom - 1 - height / 4 - k;
        const int32_t half = k * (width / 2 - 2) / std::max(1, rows - 1);
        canvas.Fill({cell.left + width / 2 - 1 - half, y, cell.left + width / 2 + 1 + half, y + 1}, INK);
      }
      return;
    }
    case BarPiece::TrackTop:
    case BarPiece::TrackMiddle:
    case BarPiece::TrackBottom:
      canvas.Fill(cell, TRACK);
      canvas.Fill({cell.left, cell.top, cell.left + 1, cell.bottom}, TRACK_EDGE);
      canvas.Fill({cell.right - 1, cell.top, cell.right, cell.bottom}, TRACK_EDGE);
      if (piece == BarPiece::TrackTop) canvas.Fill({cell.left, cell.top, cell.right, cell.top + 1}, TRACK_EDGE);
      if (piece == BarPiece::TrackBottom) canvas.Fill({cell.left, cell.bottom - 1, cell.right, cell.bottom}, TRACK_EDGE);
      return;
    case BarPiece::Thumb:
      // Stretched to the thumb's length: edges only at the sides, which keep their width.
      canvas.Fill(cell, FACES[2]);
      canvas.Fill({cell.left, cell.top, cell.left + 1, cell.bottom}, LIGHT);
      canvas.Fill({cell.right - 1, cell.top, cell.right, cell.bottom}, EDGE);
      return;
  }
}

// The bar piece a frame of the sheet is, if any.
bool FindBarPiece(const ArtRow& row, int32_t frame, BarPiece* piece) {
  if (row.id != BUTTON_ART_SET) return false;
  for (int32_t k = 0; k < 6; ++k) {
    if (SCROLL_BAR_FRAMES[k] != frame) continue;
    *piece = static_cast<BarPiece>(k);
    return true;
  }
  return false;
}

void PaintTile(Canvas& canvas, const Rect& cell, int32_t state, const std::string& label) {
  canvas.Fill(cell, FACES[state]);
  canvas.Frame(cell, 1, EDGE);
  if (label.empty()) return;
  const int32_t width = cell.right - cell.left - 2;
  const int32_t scale = FitLetteringScale(label, width, 3);
  const int32_t scaleY = std::max(1, std::min(scale, (cell.bottom - cell.top - 2) / GLYPH_HEIGHT));
  if (LetteringWidth(label, scale) > width) return;
  canvas.LettersCentred(cell, label, scale, scaleY, INK);
}

bool WriteSheet(const fs::path& artFolder, const ArtRow& row, int32_t frames,
                const std::map<int32_t, std::string>& labels, std::string* error) {
  const int32_t columns = std::min(frames, SHEET_COLUMNS);
  const int32_t rowsOfFrames = (frames + columns - 1) / columns;
  Canvas canvas(row.width * columns, row.height * rowsOfFrames, KEY_COLOUR);
  for (int32_t n = 0; n < frames; ++n) {
    // A button's five states share its first frame's label; frames no table names are
    // numbered, four to a button as the sheets are laid out.
    std::string label = std::to_string(n / 4 + 1);
    int32_t state = n % 4;
    for (int32_t k = n; k >= 0 && k > n - BUTTON_STATES; --k) {
      const auto found = labels.find(row.id + k);
      if (found == labels.end()) continue;
      label = found->second;
      state = n - k;
      break;
    }
    const int32_t x = row.width * (n % columns);
    const int32_t y = row.height * (n / columns);
    const Rect cell{x, y, x + row.width, y + row.height};
    BarPiece piece;
    if (FindBarPiece(row, n, &piece)) {
      PaintBarPiece(canvas, cell, piece);
    } else {
      PaintTile(canvas, cell, state, label);
    }
  }
  return WriteDataFile(artFolder / row.file, canvas.Encode(), error);
}
}  // namespace

bool WriteGameButtonArt(const fs::path& artFolder, std::string* error) {
  int32_t count = 0;
  const ArtRow* rows = SharedArtRows(&count);
  const auto labels = KnownLabels();
  for (int32_t n = 0; n < count; ++n) {
    const ArtRow& row = rows[n];
    if (!row.file || fs::exists(artFolder / row.file)) continue;
    if (!WriteSheet(artFolder, row, FrameCount(row, rows, count), labels, error)) return false;
  }
  return true;
}
