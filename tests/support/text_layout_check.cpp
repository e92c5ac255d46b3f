/*
 * Finds layout faults by setting captured text drawings against the pixels now on their surfaces.
 * TextsStillShown works out each text's ink from the font's glyphs, drops texts that were painted
 * over and gives the rest a box around their ink. TextLayoutFaults tests those boxes against the
 * surface, the panel, the image buttons and each other, and NewLayoutFaults takes out the known
 * faults. All of it reads live globals (work surface, overlays, panels, buttons), so it must run
 * while the captured screen is still up.
 */
#include "tests/support/text_layout_check.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <tuple>
#include <utility>

#include "engine/button.h"
#include "engine/display.h"
#include "engine/font.h"
#include "engine/overlay.h"
#include "engine/panel.h"
#include "platform/surface.h"
#include "tests/support/screen_driver.h"

namespace {

// The ink pixels of a glyph, as offsets from where it is drawn.
using GlyphInk = std::vector<std::pair<int16_t, int16_t>>;

// Keeps the ink of each glyph by font address and character code, so a cache must not outlive its
// fonts; TextsStillShown makes a new one per call. Map entries do not move, so a returned
// reference stays good while others are added.
class InkCache {
 public:
  const GlyphInk& Of(const BitmapFont* font, int32_t c) {
    // The empty entry goes in first, so a glyph without a surface is remembered as having no ink.
    auto [at, fresh] = cache_.try_emplace({font, c});
    if (!fresh) return at->second;
    const ImageEntry& glyph = font->glyphs[c];
    const Surface* s = glyph.surface;
    if (s == nullptr) return at->second;
    // Bounded by both the glyph's and the surface's size, so no pixel outside the surface is read.
    // Without a colour key every pixel counts as ink.
    for (int32_t y = 0; y < std::min(glyph.height, s->height); ++y)
      for (int32_t x = 0; x < std::min(glyph.width, s->width); ++x)
        if (!s->hasColourKey || GetPlatformPixel(s, x, y) != s->colourKey)
          at->second.emplace_back(static_cast<int16_t>(x), static_cast<int16_t>(y));
    return at->second;
  }

 private:
  std::map<std::pair<const BitmapFont*, int32_t>, GlyphInk> cache_;
};

// Every ink pixel of the text, where the drawing puts it.
std::vector<std::pair<int32_t, int32_t>> InkPixels(const CapturedText& t, InkCache& cache) {
  std::vector<std::pair<int32_t, int32_t>> pixels;
  const BitmapFont* font = t.font;
  if (font == nullptr) return pixels;
  int32_t penX = t.x, penY = t.y;
  for (size_t i = 0; i < t.text.size() && i < static_cast<size_t>(MAX_DRAWN_TEXT); ++i) {
    const int32_t c = static_cast<unsigned char>(t.text[i]);
    if (c == '\n') {
      // The pen goes back to 0, not to t.x: a text drawn at x 40 has its second line at the left
      // edge of the surface.
      penX = 0;
      penY += font->height;
      continue;
    }
    // Such a character leaves no ink and does not move the pen.
    if (c < 32 || c >= font->glyphCount) continue;
    for (const auto& [dx, dy] : cache.Of(font, c)) pixels.emplace_back(penX + dx, penY + dy);
    // With fixed pitch a glyph 5 wide in a font of maxWidth 8 moves the pen by 8, otherwise by 5.
    penX += t.fixedPitch ? font->maxWidth : font->glyphs[c].width;
  }
  return pixels;
}

// Whether the surface is still one a person sees: the work surface, or the picture of a
// shown overlay (the others may be gone).
bool IsShownSurface(const Surface* surface) {
  if (surface == nullptr) return false;
  if (surface == gWorkSurface) return true;
  // Compares addresses and reads nothing through the given pointer, since that surface may be
  // freed. Callers must pass this test before they touch the surface.
  for (int32_t i = 0; i < gOverlayLayerCount && i < MAX_OVERLAY_LAYERS; ++i) {
    const OverlayLayer& layer = gOverlayLayers[i];
    if (layer.visible && layer.image != nullptr && layer.image->surface == surface) return true;
  }
  return false;
}

bool IsEmpty(const Rect& r) { return r.right <= r.left || r.bottom <= r.top; }

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Right and bottom edges are exclusive: a box ending at 10 and one starting at 10 do not
// intersect.
bool Intersect(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The pictures of the image buttons a person sees on the screen (a check box, an arrow):
// texts must keep off them as off each other.
std::vector<std::pair<int32_t, Rect>> ShownImageButtons() {
  std::vector<std::pair<int32_t, Rect>> shown;
  if (gButtons == nullptr) return shown;
  for (int32_t i = 0; i < gButtons->used && i < gButtons->capacity; ++i) {
    const Button& b = gButtons->records[i];
    // Keeps buttons that have an id, no text and a picture in their first image slot.
    if (b.id == 0 || b.text[0] != '\0' || b.imageIndex[0] < 0) continue;
    const Rect part = VisibleButtonPart(b);
    if (IsEmpty(part)) continue;
    // Under another panel it does not show.
    const int32_t top = FindCoveringPanelAt((part.left + part.right) / 2, (part.top + part.bottom) / 2);
    // One probe at the centre of the visible part decides, so a button covered at its edge still
    // counts as shown. An answer of 0 keeps it too.
    if (top != 0 && top != b.panelIndex) continue;
    shown.emplace_back(b.id, part);
  }
  return shown;
}

// Every known fault is mended; one found later is listed here until it is.
const std::vector<KnownLayoutFault> KNOWN_LAYOUT_FAULTS = {};

// Whether the text matches the pattern, where * stands for any text.
bool MatchesPattern(const char* pattern, const char* text) {
  if (*pattern == '\0') return *text == '\0';
  // The star first stands for nothing, then takes one character and tries again: for "a*c" and
  // "abbc" it takes both b's before the c matches.
  if (*pattern == '*') return MatchesPattern(pattern + 1, text) || (*text != '\0' && MatchesPattern(pattern, text + 1));
  return *text == *pattern && MatchesPattern(pattern + 1, text + 1);
}

}  // namespace

// The screen needs to contain the entry's name, while the fault must match its pattern from end to
// end. With an empty list each fault counts as new.
bool IsKnownLayoutFault(const std::string& screen, const std::string& fault) {
  for (const KnownLayoutFault& known : KNOWN_LAYOUT_FAULTS)
    if (screen.find(known.screen) != std::string::npos && MatchesPattern(known.fault, fault.c_str())) return true;
  return false;
}

std::vector<ShownText> TextsStillShown(const std::vector<CapturedText>& texts) {
  // The last drawing of a text at a place is the one that shows.
  std::map<std::tuple<const Surface*, int32_t, int32_t, std::string, const BitmapFont*>, size_t> last;
  // A later drawing overwrites the index of an earlier one. Colour is not in the key, so a text
  // redrawn in another colour is judged by its last colour alone.
  for (size_t i = 0; i < texts.size(); ++i)
    last[{texts[i].surface, texts[i].x, texts[i].y, texts[i].text, texts[i].font}] = i;
  std::vector<size_t> order;
  for (const auto& entry : last) order.push_back(entry.second);
  // The map is ordered by addresses, which can change from run to run; sorting the indices brings
  // back the drawing order and so a steady order of faults.
  std::sort(order.begin(), order.end());
  InkCache cache;
  std::vector<ShownText> shown;
  for (size_t i : order) {
    const CapturedText& t = texts[i];
    if (!IsShownSurface(t.surface)) continue;
    const Surface* s = t.surface;
    const uint32_t ink = ShownRgb(t.colour, s->bitsPerPixel);
    // Ink pixels on the surface, and those of them that still have the text's colour. At least a
    // third must match: of 60 inside, 20 keep the text and 19 drop it. A text without ink, or
    // wholly off the surface, has no match and is dropped.
    int32_t inside = 0, matching = 0;
    Rect box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (const auto& [x, y] : InkPixels(t, cache)) {
      // Done before the bounds test, so the box also takes in ink that falls off the surface; the
      // check for running past an edge depends on it. The + 1 makes right and bottom exclusive.
      box = Rect{std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
      if (x < 0 || y < 0 || x >= s->width || y >= s->height) continue;
      ++inside;
      if (ReadRgb(s, x, y) == ink) ++matching;
    }
    // Painted over, or never on the surface at all.
    if (matching == 0 || matching * 3 < inside) continue;
    shown.push_back(ShownText{t.text, s, t.panel, box});
  }
  return shown;
}

std::vector<std::string> TextLayoutFaults(const std::vector<CapturedText>& texts) {
  const std::vector<ShownText> shown = TextsStillShown(texts);
  std::vector<std::string> faults;
  std::set<std::string> said;
  auto say = [&](const std::string& fault) {
    // The set stops repeats, and the vector keeps the order in which faults were found.
    if (said.insert(fault).second) faults.push_back(fault);
  };
  for (const ShownText& t : shown) {
    const Surface* s = t.surface;
    const bool onScreen = s == gWorkSurface;
    if (t.ink.left < 0 || t.ink.top < 0 || t.ink.right > s->width || t.ink.bottom > s->height)
      say(Quoted(t.text) + (onScreen ? " runs past the window" : " runs past the box it is drawn in"));
    // Ink in an overlay's picture is in that picture's coordinates and cannot be set against a
    // panel on the screen.
    if (!onScreen || gPanels == nullptr || t.panel <= 0 || t.panel >= gPanels->capacity) continue;
    const Panel& p = gPanels->panels[t.panel];
    if (p.state <= 0) continue;
    // The panel is cut to the surface: x -10 and width 200 give an area from 0 to 190.
    const Rect area{std::max(p.x, 0), std::max(p.y, 0), std::min(p.x + p.width, s->width),
                    std::min(p.y + p.height, s->height)};
    if (t.ink.left < area.left || t.ink.top < area.top || t.ink.right > area.right || t.ink.bottom > area.bottom)
      say(Quoted(t.text) + " runs past its panel " + std::to_string(p.id));
  }
  const auto pictures = ShownImageButtons();
  for (const ShownText& t : shown) {
    if (t.surface != gWorkSurface || IsEmpty(t.ink)) continue;
    for (const auto& [id, part] : pictures)
      if (Intersect(t.ink, part)) say(Quoted(t.text) + " runs into the picture of button " + std::to_string(id));
  }
  for (size_t a = 0; a < shown.size(); ++a) {
    if (IsEmpty(shown[a].ink)) continue;
    for (size_t b = a + 1; b < shown.size(); ++b) {
      const Rect& r = shown[a].ink;
      const Rect& q = shown[b].ink;
      if (shown[a].surface != shown[b].surface || IsEmpty(q)) continue;
      // Texts that share no pixel row cannot run into each other, however close they stand one
      // above the other.
      if (r.top >= q.bottom || q.top >= r.bottom) continue;
      // With a gap of 3, a text ending at 50 clashes with one starting at 52 (53 > 52) but not
      // with one starting at 53.
      if (r.right + MIN_TEXT_GAP > q.left && q.right + MIN_TEXT_GAP > r.left)
        say(Quoted(shown[a].text) + " and " + Quoted(shown[b].text) + " run into each other");
    }
  }
  return faults;
}

std::vector<std::string> NewLayoutFaults(const std::string& screen, const std::vector<CapturedText>& texts) {
  std::vector<std::string> faults;
  for (const std::string& fault : TextLayoutFaults(texts))
    if (!IsKnownLayoutFault(screen, fault)) faults.push_back(fault);
  return faults;
}

std::string PictureName(const std::string& prefix, const std::string& screen) {
  // The prefix needs a character other than '_', because back() is called on the name and trailing
  // underscores are cut. "walk_" with "Main Menu (2)" gives "walk_main_menu_2.png": a run of other
  // characters becomes one underscore.
  std::string name = prefix;
  for (char c : screen) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    } else if (name.back() != '_') {
      name += '_';
    }
  }
  while (name.back() == '_') name.pop_back();
  return name + ".png";
}
