/*
 * Finds an outline face by name through fontconfig, sizes it with FreeType and draws text from it
 * in pure ink and background. Opening fixes the ascent and descent in pixels, and drawing and the
 * cell height both rely on them afterwards. One FreeType library, started by the first open,
 * serves all fonts; opening, closing and drawing hold the same mutex while they use it or its
 * faces.
 */
#include "platform/font_raster.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <cstdlib>
#include <mutex>

// Owns its face until ClosePlatformFont. Ascent and descent are pixels above and below the
// baseline, and their sum is the cell height.
struct PlatformFont {
  FT_Face face = nullptr;
  std::string file;
  int32_t ascent = 0;
  int32_t descent = 0;
};

namespace {
std::mutex gFontMutex;
FT_Library gFreeType = nullptr;

// Call with gFontMutex held. The pointer goes back to null on failure, so the next open tries
// again.
bool StartFreeType() {
  if (gFreeType) return true;
  if (FT_Init_FreeType(&gFreeType) != 0) {
    gFreeType = nullptr;
    return false;
  }
  return true;
}

// Returns the best match's file, or an empty string, and sets index to the face's place within
// that file. The started flag has no guard of its own and relies on the caller holding gFontMutex.
std::string FindFontFile(const std::string& faceName, int32_t weight, int* index) {
  *index = 0;
  static bool started = false;
  if (!started) {
    if (!FcInit()) return {};
    // Hands fontconfig's caches back at exit, so that leak checks see only real leaks.
    std::atexit([] { FcFini(); });
    started = true;
  }
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(faceName.c_str()));
  // An "MS"-style bitmap face name has no outline twin; the sans family stands in.
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
  FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight > 0 ? weight : 400));
  FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  std::string file;
  if (match) {
    FcChar8* path = nullptr;
    // The path belongs to the match, so it is copied before the match is destroyed.
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
      file = reinterpret_cast<const char*>(path);
    FcPatternGetInteger(match, FC_INDEX, 0, index);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return file;
}

void PutInk(PlatformSurface* s, int32_t x, int32_t y, uint32_t pixel) {
  if (x >= 0 && y >= 0 && x < s->width && y < s->height) PutPlatformPixel(s, x, y, pixel);
}
}  // namespace

PlatformFont* OpenPlatformFont(const std::string& faceName, int32_t height, int32_t weight) {
  std::lock_guard<std::mutex> lock(gFontMutex);
  if (!StartFreeType()) return nullptr;
  int index = 0;
  std::string file = FindFontFile(faceName, weight, &index);
  if (file.empty()) return nullptr;
  FT_Face face = nullptr;
  if (FT_New_Face(gFreeType, file.c_str(), index, &face) != 0) return nullptr;
  if (!FT_IS_SCALABLE(face)) {
    FT_Done_Face(face);
    return nullptr;
  }
  // The cell is the face's Windows ascent and descent, as the system that these
  // metrics were made for lays out a character cell.
  double upem = face->units_per_EM;
  // FreeType gives the descender as negative below the baseline, hence the sign change;
  // usWinDescent is already positive.
  double ascentUnits = face->ascender, descentUnits = -face->descender;
  if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2)); os2 && os2->usWinAscent > 0) {
    ascentUnits = os2->usWinAscent;
    descentUnits = os2->usWinDescent;
  }
  if (height == 0) height = 16;
  // A cell height is scaled down to an em size: with 1000 units per em, ascent 900 and descent
  // 300, height 15 gives 15 * 1000 / 1200 = 12.5, rounded to 13.
  double emPixels = height < 0 ? -height : height * upem / (ascentUnits + descentUnits);
  FT_UInt ppem = static_cast<FT_UInt>(std::lround(emPixels));
  if (ppem < 1) ppem = 1;
  if (FT_Set_Pixel_Sizes(face, 0, ppem) != 0) {
    FT_Done_Face(face);
    return nullptr;
  }
  auto* font = new PlatformFont;
  font->face = face;
  font->file = file;
  font->ascent = static_cast<int32_t>(std::lround(ascentUnits * ppem / upem));
  font->descent = static_cast<int32_t>(std::lround(descentUnits * ppem / upem));
  // Rounded separately, the two parts can miss the requested height. In the example above they
  // come to 12 and 4, so descent becomes 15 - 12 = 3.
  if (height > 0) font->descent = height - font->ascent;
  if (font->descent < 0) font->descent = 0;
  return font;
}

void ClosePlatformFont(PlatformFont* font) {
  if (!font) return;
  std::lock_guard<std::mutex> lock(gFontMutex);
  FT_Done_Face(font->face);
  delete font;
}

std::string GetPlatformFontFile(const PlatformFont* font) { return font ? font->file : std::string(); }

int32_t GetPlatformFontCellHeight(const PlatformFont* font) { return font ? font->ascent + font->descent : 0; }

int32_t DrawPlatformFontText(PlatformFont* font, PlatformSurface* surface, int32_t x, int32_t y,
                             const std::string& text, uint32_t textRgb, uint32_t backgroundRgb) {
  if (!font || !surface) return x;
  std::lock_guard<std::mutex> lock(gFontMutex);
  const uint32_t ink = RgbToPlatformPixel(surface->bitsPerPixel, textRgb);
  const uint32_t back = RgbToPlatformPixel(surface->bitsPerPixel, backgroundRgb);
  const int32_t cellHeight = font->ascent + font->descent;
  // Each byte is one character; unsigned keeps bytes from 128 up from turning into negative codes.
  for (unsigned char c : text) {
    // Control characters have no picture; they take the width of the missing-glyph box.
    FT_UInt glyph = c < 32 ? 0 : FT_Get_Char_Index(font->face, c);
    if (FT_Load_Glyph(font->face, glyph, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) continue;
    FT_GlyphSlot slot = font->face->glyph;
    // The advance is in 64ths of a pixel, and adding 32 rounds to the nearest: 487 becomes 519 >>
    // 6 = 8.
    int32_t advance = static_cast<int32_t>((slot->advance.x + 32) >> 6);
    // The cell must be filled before its ink is drawn, or the fill would wipe the glyph out.
    FillPlatformSurface(surface, PlatformRect{x, y, x + advance, y + cellHeight}, back);
    if (c >= 32) {
      const FT_Bitmap& bm = slot->bitmap;
      // The bitmap's top is counted upwards from the baseline: y 10, ascent 12 and bitmap_top 9
      // give row 13.
      int32_t left = x + slot->bitmap_left, top = y + font->ascent - slot->bitmap_top;
      for (unsigned row = 0; row < bm.rows; ++row) {
        const unsigned char* bits = bm.buffer + static_cast<long>(row) * bm.pitch;
        for (unsigned col = 0; col < bm.width; ++col) {
          // One-bit rows hold eight pixels to a byte, leftmost in the high bit, so column 10 is
          // bit 5 of byte 1.
          bool on = bm.pixel_mode == FT_PIXEL_MODE_MONO ? ((bits[col >> 3] >> (7 - (col & 7))) & 1) != 0
                                                        : bits[col] >= 128;
          if (on) PutInk(surface, left + static_cast<int32_t>(col), top + static_cast<int32_t>(row), ink);
        }
      }
    }
    x += advance;
  }
  return x;
}
