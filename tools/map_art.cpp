#include "tools/map_art.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "screens/map_art.h"
#include "screens/screen_layout.h"
#include "shell/map_art.h"
#include "tools/canvas.h"
#include "tools/demo_data_folder.h"
#include "world/hex_map.h"

namespace fs = std::filesystem;

namespace {

constexpr int32_t CELL_WIDTH = 42;
constexpr int32_t CELL_HEIGHT = 38;
constexpr int32_t GRID_CELLS = 150;
constexpr int32_t SHORE_WIDTH = 3;
constexpr int32_t SHALLOWS_WIDTH = 14;
constexpr int32_t OFFSHORE_WIDTH = 36;
// Land is mottled in patches of this size, so that it reads as country, not paint.
constexpr int32_t PATCH = 24;

// Palette of the map tiles: the sea from deep to shallow, the beach, then every cover
// terrain in a plain and a darker shade.
enum MapColour : uint8_t { DEEP_SEA, OFFSHORE, SHALLOWS, SAND, LAND_FIRST };
constexpr int32_t LAND_SHADES = 6;
constexpr std::array<uint32_t, LAND_FIRST + 2 * LAND_SHADES> MAP_PALETTE = {
    Rgb(22, 56, 100),  Rgb(34, 78, 124), Rgb(60, 112, 150), Rgb(206, 188, 136), Rgb(112, 150, 84), Rgb(98, 136, 74),
    Rgb(74, 118, 62),  Rgb(64, 104, 54), Rgb(150, 140, 92), Rgb(136, 126, 82),  Rgb(128, 112, 88), Rgb(114, 100, 78),
    Rgb(96, 132, 72),  Rgb(84, 118, 64), Rgb(160, 150, 120), Rgb(146, 136, 108)};

// Land under a map pixel: the hex is picked by the rectangles of its row, as the
// game's grid picks it.
bool IsLandAt(int32_t x, int32_t y) {
  if (y < 0) return false;
  const int32_t row = y / CELL_HEIGHT;
  const int32_t shifted = x - (row % 2 == 1 ? CELL_WIDTH / 2 : 0);
  if (shifted < 0 || row >= GRID_CELLS) return false;
  const int32_t column = shifted / CELL_WIDTH;
  if (column >= GRID_CELLS) return false;
  return gHexMap[column * MAP_SIZE + row].terrain > 0;
}

int32_t TerrainAt(int32_t x, int32_t y) {
  const int32_t row = y / CELL_HEIGHT;
  const int32_t column = (x - (row % 2 == 1 ? CELL_WIDTH / 2 : 0)) / CELL_WIDTH;
  return gHexMap[column * MAP_SIZE + row].terrain;
}

bool IsNear(int32_t x, int32_t y, int32_t distance, bool land) {
  return IsLandAt(x - distance, y) == land || IsLandAt(x + distance, y) == land ||
         IsLandAt(x, y - distance) == land || IsLandAt(x, y + distance) == land;
}

// Hexes with land in them or beside them; every pixel of any other hex is deep sea,
// since the shallows reach less than a hex from the shore.
std::vector<uint8_t> gNearLand;

void MarkHexesNearLand() {
  gNearLand.assign(MAP_CELL_COUNT, 0);
  for (int32_t x = 0; x < GRID_CELLS; ++x) {
    for (int32_t y = 0; y < GRID_CELLS; ++y) {
      if (gHexMap[x * MAP_SIZE + y].terrain <= 0) continue;
      for (int32_t dx = -1; dx <= 1; ++dx) {
        for (int32_t dy = -1; dy <= 1; ++dy) {
          if (x + dx >= 0 && x + dx < MAP_SIZE && y + dy >= 0 && y + dy < MAP_SIZE) gNearLand[(x + dx) * MAP_SIZE + y + dy] = 1;
        }
      }
    }
  }
}

bool IsHexNearLand(int32_t x, int32_t y) {
  const int32_t row = y / CELL_HEIGHT;
  const int32_t shifted = x - (row % 2 == 1 ? CELL_WIDTH / 2 : 0);
  // The half hex left of a shifted row borders the row's first hex.
  const int32_t column = shifted < 0 ? 0 : shifted / CELL_WIDTH;
  if (row >= GRID_CELLS || column >= GRID_CELLS) return false;
  return gNearLand[column * MAP_SIZE + row] != 0;
}

uint8_t MapColourAt(int32_t x, int32_t y) {
  if (!IsHexNearLand(x, y)) return DEEP_SEA;
  if (IsLandAt(x, y)) {
    if (IsNear(x, y, SHORE_WIDTH, false)) return SAND;
    const uint32_t patch = static_cast<uint32_t>(x / PATCH) * 2654435761u ^ static_cast<uint32_t>(y / PATCH) * 40503u;
    const int32_t shade = (patch >> 7) % 3 == 0 ? 1 : 0;
    return static_cast<uint8_t>(LAND_FIRST + 2 * ((TerrainAt(x, y) - 1) % LAND_SHADES) + shade);
  }
  if (IsNear(x, y, SHALLOWS_WIDTH, true)) return SHALLOWS;
  return IsNear(x, y, OFFSHORE_WIDTH, true) ? OFFSHORE : DEEP_SEA;
}

void Put16(std::string& out, uint32_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>(value >> 8 & 0xFF));
}
void Put32(std::string& out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// An 8-bit run-length bitmap file: the map's wide runs of one colour keep each tile
// small on disk.
template <typename IndexAt>
std::string EncodeRunLengthBitmap(int32_t width, int32_t height, const uint32_t* palette, int32_t colours,
                                  IndexAt indexAt) {
  std::string data;
  for (int32_t y = height - 1; y >= 0; --y) {
    int32_t x = 0;
    while (x < width) {
      const uint8_t index = indexAt(x, y);
      int32_t run = 1;
      while (x + run < width && run < 255 && indexAt(x + run, y) == index) ++run;
      data.push_back(static_cast<char>(run));
      data.push_back(static_cast<char>(index));
      x += run;
    }
    data.push_back(0);
    data.push_back(0);
  }
  data.push_back(0);
  data.push_back(1);
  const uint32_t paletteBytes = static_cast<uint32_t>(colours) * 4;
  const uint32_t offset = 14 + 40 + paletteBytes;
  std::string out;
  out += "BM";
  Put32(out, offset + static_cast<uint32_t>(data.size()));
  Put32(out, 0);
  Put32(out, offset);
  Put32(out, 40);
  Put32(out, static_cast<uint32_t>(width));
  Put32(out, static_cast<uint32_t>(height));
  Put16(out, 1);
  Put16(out, 8);
  Put32(out, 1);  // run-length coded
  Put32(out, static_cast<uint32_t>(data.size()));
  Put32(out, 2835);
  Put32(out, 2835);
  Put32(out, static_cast<uint32_t>(colours));
  Put32(out, 0);
  for (int32_t i = 0; i < colours; ++i) {
    const uint32_t rgb = palette[i];
    out.push_back(static_cast<char>(rgb >> 16 & 0xFF));  // blue
    out.push_back(static_cast<char>(rgb >> 8 & 0xFF));
    out.push_back(static_cast<char>(rgb & 0xFF));
    out.push_back(0);
  }
  return out + data;
}

bool WriteMapTiles(const fs::path& art, std::string* error) {
  MarkHexesNearLand();
  for (int32_t tile = 0; tile < MAP_TILE_COUNT; ++tile) {
    const int32_t left = (tile % MAP_TILE_COLUMNS) * MAP_TILE_SIZE;
    const int32_t top = (tile / MAP_TILE_COLUMNS) * MAP_TILE_SIZE;
    const std::string bytes = EncodeRunLengthBitmap(MAP_TILE_SIZE, MAP_TILE_SIZE, MAP_PALETTE.data(),
                                                    static_cast<int32_t>(MAP_PALETTE.size()),
                                                    [&](int32_t x, int32_t y) { return MapColourAt(left + x, top + y); });
    // Both map styles show the same generated map.
    for (int32_t style : {0, 1}) {
      if (!WriteDataFile(art / MapTileFile(tile, style), bytes, error)) return false;
    }
  }
  return true;
}

}  // namespace

bool WriteCanvas(const fs::path& path, const Canvas& canvas, std::string* error) {
  std::vector<uint32_t> palette;
  std::map<uint32_t, uint8_t> indexOf;
  for (int32_t y = 0; y < canvas.Height(); ++y) {
    for (int32_t x = 0; x < canvas.Width(); ++x) {
      const uint32_t rgb = canvas.At(x, y);
      if (indexOf.count(rgb) != 0) continue;
      if (palette.size() == 256) return WriteDataFile(path, canvas.Encode(), error);
      indexOf[rgb] = static_cast<uint8_t>(palette.size());
      palette.push_back(rgb);
    }
  }
  const std::string bytes =
      EncodeRunLengthBitmap(canvas.Width(), canvas.Height(), palette.data(), static_cast<int32_t>(palette.size()),
                            [&](int32_t x, int32_t y) { return indexOf.find(canvas.At(x, y))->second; });
  return WriteDataFile(path, bytes, error);
}

namespace {

// The whole map shrunk into the strategic inset's picture.
bool WriteInsetPicture(const fs::path& art, std::string* error) {
  MarkHexesNearLand();
  // Small enough to sit inside the bottom panel of the 1024 x 768 layout.
  constexpr int32_t WIDTH = 100;
  constexpr int32_t HEIGHT = 91;
  Canvas canvas(WIDTH, HEIGHT, 0);
  for (int32_t y = 0; y < HEIGHT; ++y)
    for (int32_t x = 0; x < WIDTH; ++x)
      canvas.Set(x, y, MAP_PALETTE[MapColourAt(x * GAME_MAP_WIDTH / WIDTH, y * GAME_MAP_HEIGHT / HEIGHT)]);
  canvas.Frame({0, 0, WIDTH, HEIGHT}, 1, Rgb(176, 158, 108));
  return WriteCanvas(art / INSET_PICTURE_FILE, canvas, error);
}

// Unit symbols: a framed box in the side's colours with a mark per frame. Each map
// symbol takes four frames, and the port and air markers lie up to 100 frames above
// the symbol's own: 256 frames cover every symbol the locations use.
constexpr int32_t ICON_COLUMNS = 16;
constexpr int32_t ICON_ROWS = 16;

bool WriteIconSheet(const fs::path& path, uint32_t face, uint32_t mark, std::string* error) {
  Canvas canvas(ICON_COLUMNS * MAP_ICON_WIDTH, ICON_ROWS * MAP_ICON_HEIGHT, KEY_COLOUR);
  for (int32_t frame = 0; frame < ICON_COLUMNS * ICON_ROWS; ++frame) {
    const int32_t left = (frame % ICON_COLUMNS) * MAP_ICON_WIDTH;
    const int32_t top = (frame / ICON_COLUMNS) * MAP_ICON_HEIGHT;
    const Rect box{left + 1, top + 1, left + MAP_ICON_WIDTH - 1, top + MAP_ICON_HEIGHT - 1};
    canvas.Fill(box, face);
    canvas.Frame(box, 1, Rgb(16, 16, 16));
    // Symbol by symbol the marks differ: a cross, a diagonal, a bar, a dot.
    const int32_t cx = left + MAP_ICON_WIDTH / 2;
    const int32_t cy = top + MAP_ICON_HEIGHT / 2;
    switch (frame / 4 % 4) {
      case 0:
        canvas.Line(box.left + 1, box.top + 1, box.right - 2, box.bottom - 2, 1, mark);
        canvas.Line(box.left + 1, box.bottom - 2, box.right - 2, box.top + 1, 1, mark);
        break;
      case 1:
        canvas.Line(box.left + 1, box.bottom - 2, box.right - 2, box.top + 1, 1, mark);
        break;
      case 2:
        canvas.Fill({cx - 6, cy - 1, cx + 6, cy + 2}, mark);
        break;
      default:
        canvas.Ellipse(cx, cy, 3, 3, mark);
        break;
    }
  }
  return WriteCanvas(path, canvas, error);
}

// The colours of each nationality's icon sheet, in the order of the game's sheet list:
// Australia, New Zealand, Canada, France, China, the Netherlands, Britain, India, the
// Soviet Union, the United States, Japan.
struct NationColours {
  uint32_t face;
  uint32_t mark;
};
constexpr NationColours NATION_COLOURS[] = {
    {Rgb(214, 190, 120), Rgb(20, 60, 20)}, {Rgb(170, 200, 170), Rgb(20, 20, 20)},
    {Rgb(220, 170, 160), Rgb(120, 10, 10)}, {Rgb(160, 180, 230), Rgb(20, 20, 90)},
    {Rgb(230, 210, 120), Rgb(120, 20, 20)}, {Rgb(240, 170, 90), Rgb(30, 30, 90)},
    {Rgb(200, 190, 160), Rgb(140, 20, 20)}, {Rgb(220, 200, 150), Rgb(20, 90, 40)},
    {Rgb(200, 120, 110), Rgb(250, 230, 80)}, {Rgb(150, 190, 120), Rgb(10, 40, 10)},
    {Rgb(230, 150, 110), Rgb(140, 10, 10)},
};
static_assert(std::size(NATION_COLOURS) == std::size(MAP_ICON_SHEETS), "one colour pair per icon sheet");

// Square frames of a size, each with a round marker one step larger than the last.
bool WriteRoundFrames(const fs::path& path, int32_t size, int32_t frames, uint32_t fill, uint32_t rim, std::string* error) {
  Canvas canvas(size * frames, size, KEY_COLOUR);
  for (int32_t frame = 0; frame < frames; ++frame) {
    const int32_t cx = frame * size + size / 2;
    const int32_t radius = std::max(2, size / 2 - 1 - (frames - 1 - frame) * size / (4 * frames));
    canvas.Ellipse(cx, size / 2, radius, radius, rim);
    canvas.Ellipse(cx, size / 2, std::max(1, radius - 2), std::max(1, radius - 2), fill);
  }
  return WriteCanvas(path, canvas, error);
}

// Plain bevelled buttons of 25 x 25.
bool WriteButtonSheet(const fs::path& path, int32_t frames, uint32_t face, std::string* error) {
  constexpr int32_t SIZE = 25;
  Canvas canvas(SIZE * frames, SIZE, KEY_COLOUR);
  for (int32_t frame = 0; frame < frames; ++frame) {
    const Rect box{frame * SIZE, 0, frame * SIZE + SIZE, SIZE};
    canvas.Fill(box, face);
    canvas.Bevel(box, 2, Rgb(236, 230, 210), Rgb(90, 84, 70));
    canvas.Ellipse(box.left + SIZE / 2, SIZE / 2, 3 + frame % 5, 3 + frame % 5, Rgb(40, 36, 30));
  }
  return WriteCanvas(path, canvas, error);
}

// White clouds and their opacity: the brighter the alpha pixel, the thicker the cloud.
bool WriteClouds(const fs::path& art, std::string* error) {
  constexpr int32_t SIZE = 40;
  constexpr int32_t FRAMES = 4;
  Canvas clouds(SIZE * FRAMES, SIZE, KEY_COLOUR);
  Canvas alpha(SIZE * FRAMES, SIZE, Rgb(0, 0, 0));
  for (int32_t frame = 0; frame < FRAMES; ++frame) {
    const int32_t cx = frame * SIZE + SIZE / 2;
    for (int32_t puff = 0; puff < 3; ++puff) {
      const int32_t px = cx - 8 + puff * 8;
      const int32_t py = SIZE / 2 + (puff + frame) % 3 * 3 - 3;
      const int32_t radius = 8 + (frame + puff) % 3 * 2;
      clouds.Ellipse(px, py, radius, radius - 2, Rgb(236, 240, 244));
      alpha.Ellipse(px, py, radius, radius - 2, Rgb(96, 96, 96));
      alpha.Ellipse(px, py, radius / 2, radius / 2 - 1, Rgb(128, 128, 128));
    }
  }
  return WriteCanvas(art / "cloud40x40.bmp", clouds, error) && WriteCanvas(art / "cloud40x40_alpha.bmp", alpha, error);
}

bool WriteCombatSummary(const fs::path& path, uint32_t band, std::string* error) {
  constexpr int32_t WIDTH = 600;
  constexpr int32_t HEIGHT = 420;
  // The page is written in light grey, so it stands on a dark well; the title band ends
  // above the Done button the screen puts 40 pixels down.
  constexpr int32_t BAND = 34;
  Canvas canvas(WIDTH, HEIGHT, Rgb(44, 46, 52));
  canvas.Fill({0, 0, WIDTH, BAND}, band);
  canvas.Frame({0, 0, WIDTH, HEIGHT}, 3, Rgb(52, 46, 36));
  canvas.LettersCentred({0, 0, WIDTH, BAND}, "COMBAT SUMMARY", 3, 3, Rgb(246, 238, 208));
  canvas.Fill({72, 66, WIDTH - 112, HEIGHT - 6}, Rgb(20, 22, 28));
  canvas.Frame({72, 66, WIDTH - 112, HEIGHT - 6}, 1, Rgb(96, 100, 110));
  return WriteCanvas(path, canvas, error);
}

// The frames round the map of the 1024 x 768 layout, by kind: where they stand decides
// their size (top bar, bottom panel, the panels of the screens over the map). The
// dialog art of the mapless layout (kind 5) reaches down to the bottom panel, so the
// modal screens' lower rows and buttons stand on it.
constexpr int32_t FRAME_SIZES[FRAME_ART_KINDS - 1][2] = {
    {427, 20}, {427, 20}, {1024, 20}, {312, 594}, {1024, 106}, {712, 478}, {806, 600}, {1024, 20}, {1024, 106},
    {1024, 20}};

bool WriteFrameArt(const fs::path& art, std::string* error) {
  for (int32_t side : {0, 1}) {
    const uint32_t face = side == 1 ? Rgb(70, 84, 104) : Rgb(104, 78, 62);
    for (int32_t kind = 0; kind < FRAME_ART_KINDS - 1; ++kind) {
      const int32_t width = FRAME_SIZES[kind][0];
      const int32_t height = FRAME_SIZES[kind][1];
      Canvas canvas(width, height, face);
      canvas.Bevel({0, 0, width, height}, 2, Rgb(176, 158, 108), Rgb(40, 34, 26));
      // The larger panels hold a darker well for their text and pictures.
      if (height > 40) canvas.Fill({8, 8, width - 8, height - 8}, Rgb(24, 26, 30));
      // Every art style a player may choose shows the same frames.
      for (int32_t style = 1; style <= 3; ++style) {
        if (!WriteCanvas(art / FrameArtFileName(kind, side, true, style), canvas, error)) return false;
      }
    }
  }
  return true;
}

// Full-screen pictures of the screens that draw a background chosen by side and width,
// and the strategic map panel's picture of the whole map.
constexpr const char* SCREEN_BACKGROUNDS[] = {
    "asave.bmp",          "lasave.bmp",         "jsave.bmp",          "ljsave.bmp",
    "shipdataA_800.bmp",  "shipdataA_1024.bmp", "shipdataJ_800.bmp",  "shipdataJ_1024.bmp",
    "planedataA_800.bmp", "planedataA_1024.bmp", "planedataJ_800.bmp", "planedataJ_1024.bmp",
    "aprefs.bmp",         "laprefs.bmp",        "jprefs.bmp",         "ljprefs.bmp",
    "OperationalReportA_1024.bmp", "OperationalReportJ_1024.bmp", "CombatReportA_1024.bmp",
    "CombatReportJ_1024.bmp", "sigintreporta_1024.bmp", "sigintreportj_1024.bmp",
    "maprev1024.bmp",     "maprev800.bmp",
    "autosupply_1024.bmp", "autosupply_800.bmp", "3dviewer.bmp",      "fsmenu.bmp",
};

bool WriteScreenBackgrounds(const fs::path& art, std::string* error) {
  for (const char* file : SCREEN_BACKGROUNDS) {
    const std::string name = file;
    const bool narrow = name.find("800") != std::string::npos ||
                        (name.find("1024") == std::string::npos && name[0] != 'l' && name != "3dviewer.bmp" &&
                         name != "fsmenu.bmp");
    const int32_t width = narrow ? 800 : 1024;
    const int32_t height = narrow ? 600 : 768;
    const bool allied = name[0] == 'a' || (name[0] == 'l' && name[1] == 'a') || name.find("A_") != std::string::npos ||
                        name.find("reporta") != std::string::npos;
    Canvas canvas(width, height, Rgb(24, 26, 30));
    canvas.Fill({0, 0, width, 40}, allied ? Rgb(70, 84, 104) : Rgb(104, 78, 62));
    canvas.Bevel({0, 0, width, height}, 3, Rgb(176, 158, 108), Rgb(40, 34, 26));
    canvas.Frame({12, 52, width - 12, height - 12}, 1, Rgb(112, 98, 62));
    // The report screens print in black: their "Exit" and their list stand on a page.
    if (name.find("eport") != std::string::npos) {
      const Rect page = DEMO_REPORT_PAGE;
      canvas.Fill({page.left, page.top, page.right, page.bottom}, Rgb(226, 218, 196));
      canvas.Frame({page.left, page.top, page.right, page.bottom}, 2, Rgb(112, 98, 62));
    }
    if (!WriteCanvas(art / name, canvas, error)) return false;
  }
  return true;
}

bool WriteStrategicMapPictures(const fs::path& art, std::string* error) {
  struct Layout {
    int32_t screenWidth, screenHeight, left;
  };
  // The picture covers the panel's map rectangle, from its left edge to the map's width.
  for (const Layout& layout : {Layout{800, 600, 139}, Layout{1024, 768, 88}}) {
    const int32_t right = layout.screenWidth == 800 ? 800 : 935;
    Canvas canvas(layout.screenWidth, layout.screenHeight, Rgb(24, 26, 30));
    const int32_t width = right - layout.left;
    for (int32_t y = 0; y < layout.screenHeight; ++y)
      for (int32_t x = 0; x < width; ++x)
        canvas.Set(layout.left + x, y,
                   MAP_PALETTE[MapColourAt(x * GAME_MAP_WIDTH / width, y * GAME_MAP_HEIGHT / layout.screenHeight)]);
    if (!WriteCanvas(art / ("pickmap" + std::to_string(layout.screenWidth) + ".bmp"), canvas, error)) return false;
  }
  return true;
}

// The weather screen's map: the whole map over the screen, split into the three by three
// regions whose forecasts the screen prints, each with a dark plate where its forecast
// stands, so that every forecast reads as the weather of a place.
bool WriteWeatherMapPictures(const fs::path& art, std::string* error) {
  constexpr int32_t FORECAST_INSET = 110;
  for (const int32_t width : {800, 1024}) {
    const int32_t height = width == 800 ? 600 : 768;
    Canvas canvas(width, height, Rgb(24, 26, 30));
    for (int32_t y = 0; y < height; ++y)
      for (int32_t x = 0; x < width; ++x)
        canvas.Set(x, y, MAP_PALETTE[MapColourAt(x * GAME_MAP_WIDTH / width, y * GAME_MAP_HEIGHT / height)]);
    const uint32_t line = Rgb(226, 218, 196);
    for (int32_t k = 1; k < 3; ++k) {
      canvas.Line(k * (width / 3), 0, k * (width / 3), height - 1, 2, line);
      canvas.Line(0, k * (height / 3), width - 1, k * (height / 3), 2, line);
    }
    const uint32_t plate = Rgb(24, 26, 30);
    for (int32_t r = 0; r < 9; ++r) {
      const int32_t x = (r % 3 + 1) * (width / 3) - FORECAST_INSET;
      const int32_t y = (r / 3 + 1) * (height / 3) - FORECAST_INSET;
      canvas.Fill({x - 6, y - 4, (r % 3 + 1) * (width / 3) - 4, y + 22}, plate);
    }
    // Exit and its box stand at the top left.
    canvas.Fill({12, 52, 90, 84}, plate);
    canvas.Bevel({0, 0, width, height}, 3, Rgb(176, 158, 108), Rgb(40, 34, 26));
    if (!WriteCanvas(art / ("weathermap" + std::to_string(width) + ".bmp"), canvas, error)) return false;
  }
  return true;
}

}  // namespace

bool WriteMapArt(const fs::path& art, std::string* error) {
  if (!WriteMapTiles(art, error) || !WriteInsetPicture(art, error)) return false;
  for (size_t i = 0; i < std::size(MAP_ICON_SHEETS); ++i) {
    const NationColours& nation = NATION_COLOURS[i];
    if (!WriteIconSheet(art / MAP_ICON_SHEETS[i].file, nation.face, nation.mark, error)) return false;
  }
  for (const BaseSizeIcons& icons : BASE_SIZE_ICONS) {
    char file[32];
    std::snprintf(file, sizeof file, "build%d.bmp", icons.number);
    if (!WriteRoundFrames(art / file, icons.frameSize, 4, Rgb(210, 200, 170), Rgb(30, 26, 20), error)) return false;
  }
  if (!WriteFrameArt(art, error) || !WriteScreenBackgrounds(art, error)) return false;
  MarkHexesNearLand();
  if (!WriteStrategicMapPictures(art, error) || !WriteWeatherMapPictures(art, error)) return false;
  return WriteButtonSheet(art / "toolbut.bmp", 40, Rgb(176, 158, 108), error) &&
         WriteButtonSheet(art / "pref_but.bmp", 16, Rgb(150, 146, 136), error) && WriteClouds(art, error) &&
         WriteCombatSummary(art / "j_combatsummary.bmp", Rgb(150, 40, 30), error) &&
         WriteCombatSummary(art / "a_combatsummary.bmp", Rgb(30, 60, 130), error);
}
