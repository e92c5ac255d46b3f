#include "tools/combat_art.h"

#include <set>
#include <string>

#include "screens/combat/combat_art.h"
#include "tools/canvas.h"
#include "tools/map_art.h"

namespace fs = std::filesystem;

namespace {

constexpr int32_t SURFACE_KIND = 3;
constexpr int32_t SUBMARINE_KIND = 4;
constexpr int32_t GROUND_KIND = 5;
constexpr int32_t SCREEN_WIDTH = 1024;
constexpr int32_t SHEET_COLUMNS = 10;
constexpr uint32_t EDGE = Rgb(176, 158, 108);
constexpr uint32_t INK = Rgb(228, 216, 180);

constexpr const char* CAPTIONS[COMBAT_ART_KINDS] = {"AIR COMBAT",    "AIR BOMBARDMENT", "RAID ON SHIPS",
                                                    "SURFACE ACTION", "SUBMARINE ATTACK", "GROUND COMBAT",
                                                    "NAVAL BOMBARDMENT"};

// Sky above sea (or land for the ground battle), framed, with the kind lettered at the
// foot, below every icon and line the screens put on it.
Canvas Background(int32_t kind) {
  const CombatArtSize size = DemoCombatArtSize(kind);
  const uint32_t sky = Rgb(44, 60, 84);
  const uint32_t below = kind == GROUND_KIND ? Rgb(62, 74, 44) : Rgb(20, 40, 72);
  Canvas canvas(size.width, size.height, sky);
  canvas.Fill(Rect{0, size.height / 2, size.width, size.height}, below);
  canvas.Frame(Rect{0, 0, size.width, size.height}, 3, EDGE);
  canvas.LettersCentred(Rect{0, size.height - 24, size.width, size.height - 6}, CAPTIONS[kind], 2, 2, INK);
  return canvas;
}

// Seen from above, nose up: a fuselage, wings and a tailplane, lettered with the picture's
// number. The opacity picture is white where the aircraft is.
void PaintAircraft(Canvas& canvas, int32_t left, int32_t top, uint32_t body, const std::string& label) {
  const int32_t cx = left + TOP_VIEW_WIDTH / 2;
  canvas.Fill(Rect{cx - 3, top + 6, cx + 3, top + TOP_VIEW_HEIGHT - 6}, body);
  canvas.Fill(Rect{left + 4, top + 26, left + TOP_VIEW_WIDTH - 4, top + 38}, body);
  canvas.Fill(Rect{cx - 12, top + TOP_VIEW_HEIGHT - 16, cx + 12, top + TOP_VIEW_HEIGHT - 9}, body);
  canvas.LettersCentred(Rect{left + 4, top + 28, left + TOP_VIEW_WIDTH - 4, top + 37}, label, 1, 1, Rgb(16, 16, 16));
}

bool WriteTopViews(const fs::path& art, const char* file, const char* alphaFile, uint32_t body, std::string* error) {
  const int32_t rows = (TOP_VIEW_FRAMES + SHEET_COLUMNS - 1) / SHEET_COLUMNS;
  // The sheet's corner pixel is its key colour.
  Canvas sheet(SHEET_COLUMNS * TOP_VIEW_WIDTH, rows * TOP_VIEW_HEIGHT, KEY_COLOUR);
  Canvas alpha(SHEET_COLUMNS * TOP_VIEW_WIDTH, rows * TOP_VIEW_HEIGHT, Rgb(0, 0, 0));
  for (int32_t frame = 0; frame < TOP_VIEW_FRAMES; ++frame) {
    const int32_t left = frame % SHEET_COLUMNS * TOP_VIEW_WIDTH, top = frame / SHEET_COLUMNS * TOP_VIEW_HEIGHT;
    PaintAircraft(sheet, left, top, body, std::to_string(frame));
    PaintAircraft(alpha, left, top, Rgb(255, 255, 255), "");
  }
  return WriteCanvas(art / file, sheet, error) && WriteCanvas(art / alphaFile, alpha, error);
}

}  // namespace

CombatArtSize DemoCombatArtSize(int32_t kind) {
  if (kind == SURFACE_KIND || kind == SUBMARINE_KIND) return {800, 600};
  return {SCREEN_WIDTH / 2, 768};
}

bool WriteCombatArt(const fs::path& art, std::string* error) {
  std::set<std::string> written;
  for (int32_t kind = 0; kind < COMBAT_ART_KINDS; ++kind) {
    for (int32_t side : {0, 1}) {
      const std::string file = CombatArtFile(kind, side, SCREEN_WIDTH);
      // A kind without a side prefix has one picture for both.
      if (!written.insert(file).second) continue;
      if (!WriteCanvas(art / file, Background(kind), error)) return false;
    }
  }
  return WriteTopViews(art, "aptop.bmp", "aptop_alpha.bmp", Rgb(150, 170, 190), error) &&
         WriteTopViews(art, "jptop.bmp", "jptop_alpha.bmp", Rgb(190, 176, 140), error);
}
