#pragma once
#include <cstdint>
#include <string_view>

// Block capitals for the generated pictures: a 5 x 7 glyph table of A-Z, 0-9 and the
// common punctuation, drawn at whole-number scales. Small letters print as capitals;
// a character without a glyph prints as a blank.

constexpr int32_t GLYPH_WIDTH = 5;
constexpr int32_t GLYPH_HEIGHT = 7;
// One column of space between letters, at the letters' scale.
constexpr int32_t GLYPH_ADVANCE = GLYPH_WIDTH + 1;

// True when the glyph of the character has ink at column gx, row gy (0-4, 0-6).
bool GlyphInk(char c, int32_t gx, int32_t gy);

// The width in pixels of the text at the horizontal scale (no space after the last
// letter).
int32_t LetteringWidth(std::string_view text, int32_t scaleX);
