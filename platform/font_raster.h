#pragma once
#include <cstdint>
#include <string>

#include "platform/surface.h"

// A face at a size and weight, found by face name and drawn without smoothing, so
// that every pixel is either ink or background.
struct PlatformFont;

// Height follows the usual sign rule: above 0 the cell height (ascent + descent),
// below 0 the character height (the em size in pixels), 0 a default. Weight is the
// usual 100 … 900 scale (400 normal, 700 bold). Null when no face can be opened.
PlatformFont* OpenPlatformFont(const std::string& faceName, int32_t height, int32_t weight);
void ClosePlatformFont(PlatformFont* font);

// The file of the face that the name resolved to (for logging and tests).
std::string GetPlatformFontFile(const PlatformFont* font);
int32_t GetPlatformFontCellHeight(const PlatformFont* font);

// Draws the text opaquely at (x, y), the top-left corner of its first cell: each
// character's cell (its advance × the cell height) in the background colour, its ink
// in the text colour (Windows RGB values). Returns the x after the text.
int32_t DrawPlatformFontText(PlatformFont* font, PlatformSurface* surface, int32_t x, int32_t y,
                             const std::string& text, uint32_t textRgb, uint32_t backgroundRgb);
