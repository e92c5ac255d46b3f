// The pictures of the combat screens: the background of each kind of combat, the
// explosion frame sets and the colour-key pass over the combat art.
#include "screens/combat/combat_art.h"

#include <cstdio>

#include "engine/display.h"
#include "engine/image_turn.h"
#include "engine/memory_pool.h"
#include "engine/panel.h"
#include "engine/sprite.h"
#include "engine/surface.h"

int32_t gCombatArtSide = 0;

namespace {

constexpr int32_t FRAME_SET_COUNT = 16;
constexpr int32_t FRAME_LIMIT = 200;
constexpr int32_t FIRE_FRAME_LIMIT = 40;
constexpr int32_t SHADING_KEY_OFFSET = 200;
// The fire sets burn at 10 frames a second, the rest play at 40.
constexpr int32_t FIRST_FIRE_SET = 14;
// ApplyColourKey: blue must reach this many times green.
constexpr int32_t KEY_BLUE_FACTOR = 3;

struct FrameSet {
  const char* prefix;
  const char* shadingPrefix;
  int32_t baseKey;
};
// Sets 3 and 4 are set 2 turned; they have no files of their own.
constexpr FrameSet FRAME_SETS[FRAME_SET_COUNT] = {
    {"ExplosiveASmall\\ExplA_", "ExplosiveASmall\\A_ExplA_", 270000},
    {"ExplosiveBmedium\\ExplB_", "ExplosiveBmedium\\A_ExplB_", 271000},
    {"Japplanemachineguns\\pf_", "Japplanemachineguns\\a_pf_", 285000},
    {nullptr, nullptr, 286000},
    {nullptr, nullptr, 287000},
    {"flakbursts-5sizes\\flak_a\\flaka_", "flakbursts-5sizes\\flak_a\\a_flaka_", 290000},
    {"flakbursts-5sizes\\flak_b\\flakb_", "flakbursts-5sizes\\flak_b\\a_flakb_", 291000},
    {"flakbursts-5sizes\\flak_c\\flakc_", "flakbursts-5sizes\\flak_c\\a_flakc_", 292000},
    {"flakbursts-5sizes\\flak_d\\flakd_", "flakbursts-5sizes\\flak_d\\a_flakd_", 293000},
    {"flakbursts-5sizes\\flak_e\\flake_", "flakbursts-5sizes\\flak_e\\a_flake_", 294000},
    {"watersplashes\\small\\spl_", "watersplashes\\small\\a_spl_", 298000},
    {"watersplashes\\big\\spl_", "watersplashes\\big\\a_spl_", 299000},
    {"criticalhits-2types\\expld_", "criticalhits-2types\\a_expld_", 300000},
    {"criticalhits-2types\\expll_", "criticalhits-2types\\a_explL_", 301000},
    {"alliedfiresmokesea\\firealight\\firea_", "alliedfiresmokesea\\firealight\\a_firea_", 302000},
    {"alliedfiresmokesea\\firebmedium\\fireb_", "alliedfiresmokesea\\firebmedium\\a_fireb_", 303000},
};

struct LoadedSet {
  int32_t first;  // image index of frame 0, 0 until loaded
  int32_t count;
};
LoadedSet gLoadedSets[FRAME_SET_COUNT];
AlphaMask gFrameShading[FRAME_SET_COUNT][FRAME_LIMIT];

// The shading frame's pixels go with the frame; the shading picture itself is dropped.
void AttachShading(int32_t set, int32_t frame, int32_t frameIndex) {
  char file[160];
  std::snprintf(file, sizeof file, "%s%4.4d.bmp", FRAME_SETS[set].shadingPrefix, frame);
  const int32_t key = FRAME_SETS[set].baseKey + frame + SHADING_KEY_OFFSET;
  const int32_t index = LoadImageFile(file, key, -1);
  if (index <= 0) return;
  AlphaMask& mask = gFrameShading[set][frame];
  if (mask.data) mask.data = static_cast<uint8_t*>(FreeHeapBlock(mask.data));
  if (CopyImagePixels(&gImage[index], &mask)) gImage[frameIndex].alphaMask = &mask;
  FreeImage(key, false);
}

struct CombatBackground {
  const char* file;
  bool sided;      // the side's prefix before the name
  bool fullWidth;  // the number is the screen width, else half of it
  int32_t key;
};

CombatBackground BackgroundOf(int32_t kind) {
  switch (kind) {
    case 0: return {"AirCombat_%d.bmp", false, false, 232010};
    case 1: return {"%sAirBombardment_%d.bmp", true, false, 232020};
    case 3: return {"NavalCombat_%d.bmp", false, true, 317000};
    case 4: return {"SubCombat_%d.bmp", false, false, 320000};
    case 5: return {"%sGroundCombat_%d.bmp", true, false, 319000};
    case 6: return {"%sNavalBombardment_%d.bmp", true, false, 321000};
    default: return {"NavalAirCombat_%d.bmp", false, false, 232030};
  }
}

}  // namespace

const char* CombatArtFile(int32_t kind, int32_t side, int32_t screenWidth) {
  static char file[96];
  const CombatBackground art = BackgroundOf(kind);
  const int32_t number = art.fullWidth ? screenWidth : screenWidth / 2;
  if (art.sided) {
    std::snprintf(file, sizeof file, art.file, side == 1 ? "a_" : "j_", number);
  } else {
    std::snprintf(file, sizeof file, art.file, number);
  }
  return file;
}

int32_t LoadCombatArt(int32_t kind, bool draw) {
  const CombatBackground art = BackgroundOf(kind);
  const int32_t side = gCombatArtSide == 1 ? 1 : 0;
  const int32_t key = art.key + (art.sided ? side : 0);
  const char* file = CombatArtFile(kind, side, gScreenWidth);
  int32_t index = FindImage(key);
  if (index <= 0) {
    index = LoadImageFile(file, key, static_cast<int32_t>(MAGENTA));
    // A background fills its panel from the corner.
    if (index > 0) gImage[index].hotX = gImage[index].hotY = 0;
  }
  if (index <= 0) return index;
  if (draw) {
    int32_t x = 0, y = 0;
    if (gPanels && gCurrentPanel >= 0 && gCurrentPanel < gPanels->used) {
      x = gPanels->panels[gCurrentPanel].x;
      y = gPanels->panels[gCurrentPanel].y;
    }
    DrawImage(&gImage[index], x, y);
  }
  return index;
}

void LoadAndDrawCombatArt(int32_t kind) { LoadCombatArt(kind, true); }

namespace {

// The gunfire sets that fire down and up the screen (3 and 4) are the side-on set turned a
// quarter and three quarters, each frame centred on a square of its own so that it is
// played centred where it is placed.
constexpr int32_t SIDE_GUNFIRE_SET = 2;
constexpr int32_t DOWN_GUNFIRE_SET = 3;
constexpr int32_t TURNED_GUNFIRE_CANVAS = 32;

int32_t MakeTurnedGunfireFrames(int32_t n) {
  if (LoadExplosionFrames(SIDE_GUNFIRE_SET) <= 0) return 0;
  const int32_t frames = gLoadedSets[SIDE_GUNFIRE_SET].count;
  int32_t count = 0;
  int32_t first = 0;
  for (int32_t frame = 0; frame < frames; ++frame) {
    const int32_t source = FindImage(FRAME_SETS[SIDE_GUNFIRE_SET].baseKey + frame);
    if (source <= 0) break;
    MakeTurnedImage(FRAME_SETS[n].baseKey + frame, gImage[source], nullptr, n == DOWN_GUNFIRE_SET, TURNED_GUNFIRE_CANVAS);
    const int32_t made = FindImage(FRAME_SETS[n].baseKey + frame);
    if (made <= 0) break;
    if (frame == 0) first = made;
    ++count;
  }
  gLoadedSets[n] = {count > 0 ? first : 0, count};
  return gLoadedSets[n].first;
}

}  // namespace

int32_t LoadExplosionFrames(int32_t n) {
  if (n < 0 || n >= FRAME_SET_COUNT) return 0;
  LoadedSet& loaded = gLoadedSets[n];
  if (loaded.count > 0 && FindImage(FRAME_SETS[n].baseKey) == loaded.first) return loaded.first;
  if (!FRAME_SETS[n].prefix) return MakeTurnedGunfireFrames(n);
  const int32_t limit = n >= FIRST_FIRE_SET ? FIRE_FRAME_LIMIT : FRAME_LIMIT;
  int32_t count = 0;
  int32_t first = 0;
  for (int32_t frame = 0; frame < limit; ++frame) {
    char file[160];
    std::snprintf(file, sizeof file, "%s%4.4d.bmp", FRAME_SETS[n].prefix, frame);
    const int32_t index = LoadImageFile(file, FRAME_SETS[n].baseKey + frame, static_cast<int32_t>(MAGENTA));
    if (index <= 0) break;
    if (frame == 0) first = index;
    AttachShading(n, frame, index);
    ++count;
  }
  loaded = {count > 0 ? first : 0, count};
  return loaded.first;
}

void GetExplosionFrames(int32_t n, int32_t* first, int32_t* count) {
  const bool known = n >= 0 && n < FRAME_SET_COUNT;
  if (first) *first = known ? gLoadedSets[n].first : 0;
  if (count) *count = known ? gLoadedSets[n].count : 0;
}

void ApplyColourKey(ImageEntry* image) {
  if (!image || !image->surface) return;
  const PixelColour& key = MakePixelColourValue(MAGENTA);
  const PixelColour keyCopy = key;
  for (int32_t y = 0; y < image->height; ++y) {
    for (int32_t x = 0; x < image->width; ++x) {
      PixelColour pixel{};
      if (!ReadSurfacePixel(image->surface, x, y, &pixel, true)) continue;
      SplitPixelColour(&pixel);
      const int32_t r = pixel.red, g = pixel.green, b = pixel.blue;
      if (r <= 0 || g <= 0 || b <= 0) continue;
      if (r < 3 * g || b < KEY_BLUE_FACTOR * g || b < r - 4 || b > r + 4) continue;
      WriteSurfacePixel(image->surface, x, y, keyCopy, true, nullptr);
    }
  }
}
