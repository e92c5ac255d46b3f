#include "tools/front_end_art.h"

#include <cstdint>

#include "engine/data_paths.h"
#include "platform/bitmap_file.h"

namespace fs = std::filesystem;

namespace {
constexpr uint32_t KEY = 0xFF00FF;
constexpr int32_t STATES = 5;

struct ButtonArt {
  const char* file;
  int32_t width;
  int32_t height;
  uint32_t fill;  // the normal state's face
};

// The buttons of the main menu, the list pages and the scenario pages, by file name as
// the game loads them (the knob files keep their trailing blank).
constexpr ButtonArt BUTTONS[] = {
    {"main_button.bmp", 73, 88, 0x202080},
    {"MainMenu1024_RealismBT.bmp", 213, 57, 0x604020},
    {"MainMenu1024_OptionsBT.bmp", 213, 57, 0x604020},
    {"MainMenu1024_PreferencesBT.bmp", 213, 57, 0x604020},
    {"MainMenu1024_ScenSelectionBT.bmp", 213, 57, 0x206040},
    {"MainMenu1024_SaveGameBT.bmp", 213, 57, 0x206040},
    {"MainMenu1024_Knob_HH.bmp ", 181, 30, 0x505050},
    {"MainMenu1024_Knob_PBEM.bmp ", 181, 30, 0x505050},
    {"MainMenu1024_Knob_JCOMP.bmp ", 255, 30, 0x505050},
    {"MainMenu1024_Knob_ACOMP.bmp ", 217, 30, 0x505050},
    {"MainMenu1024_Knob_BCOMP.bmp ", 197, 30, 0x505050},
    {"ScenarioMenu_SlctBT.bmp", 214, 68, 0x206040},
    {"SavedMenu_SlctBT.bmp", 214, 68, 0x206040},
    {"ScenarioHistoricalMenu_ScenBriefBT.bmp", 214, 68, 0x604020},
    {"ScenarioDetailsMenu_ScenMenuBT.bmp", 214, 68, 0x604020},
    {"ScenarioDetailsMenu_SlctBriefBT.bmp", 214, 68, 0x604020},
    {"ScenarioDetailsMenu_StartGameBT.bmp", 214, 68, 0x206040},
    {"rightarrows.bmp", 14, 14, 0x808080},
    {"leftarrows.bmp", 14, 14, 0x808080},
};

uint32_t Brighter(uint32_t rgb, int32_t amount) {
  uint32_t out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    int32_t channel = static_cast<int32_t>((rgb >> shift) & 0xFF) + amount;
    channel = channel < 0 ? 0 : (channel > 0xFF ? 0xFF : channel);
    out |= static_cast<uint32_t>(channel) << shift;
  }
  return out;
}

// A face with a light frame and rounded-off corners in the key colour.
uint32_t ButtonPixel(const ButtonArt& art, int32_t x, int32_t y) {
  const int32_t state = x / art.width;
  const int32_t fx = x % art.width;
  const bool corner = (fx == 0 || fx == art.width - 1) && (y == 0 || y == art.height - 1);
  if (corner) return KEY;
  const bool edge = fx < 2 || y < 2 || fx >= art.width - 2 || y >= art.height - 2;
  static constexpr int32_t LIGHTEN[STATES] = {0, 48, 96, 120, -32};
  const uint32_t face = Brighter(art.fill, LIGHTEN[state]);
  return edge ? Brighter(face, 80) : face;
}

// The selector knob: a disc whose pointer turns with the choice (one frame per choice).
uint32_t KnobPixel(int32_t x, int32_t y) {
  constexpr int32_t SIZE_X = 211;
  constexpr int32_t SIZE_Y = 216;
  const int32_t frame = x / SIZE_X;
  const int32_t dx = x % SIZE_X - SIZE_X / 2;
  const int32_t dy = y - SIZE_Y / 2;
  const int32_t r2 = dx * dx + dy * dy;
  if (r2 > 95 * 95) return KEY;
  // The pointer: a short bar toward one of five directions.
  static constexpr int32_t PX[STATES] = {-60, -30, 0, 30, 60};
  static constexpr int32_t PY[STATES] = {30, -50, -66, -50, 30};
  const int32_t px = PX[frame];
  const int32_t py = PY[frame];
  const int32_t cross = dx * py - dy * px;
  const int32_t along = dx * px + dy * py;
  const bool onPointer = along > 0 && cross * cross < 64 * (px * px + py * py) && r2 < 85 * 85;
  if (onPointer) return 0xF0F0F0;
  return r2 > 88 * 88 ? 0xA0A0A0 : 0x404040;
}

bool Write(const fs::path& path, const std::string& bytes, std::string* error) {
  if (WriteWholeFile(path.string().c_str(), bytes.data(), static_cast<int32_t>(bytes.size())) ==
      static_cast<int32_t>(bytes.size()))
    return true;
  if (error) *error = "cannot write " + path.string();
  return false;
}
}  // namespace

bool WriteFrontEndArt(const fs::path& artFolder, std::string* error) {
  for (const ButtonArt& art : BUTTONS) {
    const std::string bytes =
        EncodeBitmapFile(art.width * STATES, art.height, [&art](int32_t x, int32_t y) { return ButtonPixel(art, x, y); });
    if (!Write(artFolder / art.file, bytes, error)) return false;
  }
  return Write(artFolder / "MainMenu1024_Knob.bmp ", EncodeBitmapFile(211 * STATES, 216, KnobPixel), error);
}
