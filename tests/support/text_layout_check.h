#pragma once
// The layout check of the game's screens: what a person would find wrong with the texts
// of a drawn screen.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/surface.h"
#include "tests/support/headless_display.h"

// Texts closer than this side by side read as one word.
constexpr int32_t MIN_TEXT_GAP = 3;

// A captured text as it shows now: where its ink lies on its surface.
struct ShownText {
  std::string text;
  const Surface* surface;
  int32_t panel;
  Rect ink;  // empty for a text with no ink
};

// The captured texts that still show: their ink is on their surface (the work surface,
// or a shown overlay's picture) in their colour, not painted over by what came after.
// A text drawn again at the same place counts once.
std::vector<ShownText> TextsStillShown(const std::vector<CapturedText>& texts);

// What is wrong with the texts that show: two that overlap or run into each other, one
// that runs past its panel or past the window (or the box it is drawn in). Each fault is
// one line naming the texts.
std::vector<std::string> TextLayoutFaults(const std::vector<CapturedText>& texts);

// Faults of the layout check that are known and not mended yet: the screen they are met
// on and the fault's line, where * stands for any text.
struct KnownLayoutFault {
  const char* screen;
  const char* fault;
};

// Whether the fault, met on the screen (named as the walks over the screens name it), is
// one of the known ones.
bool IsKnownLayoutFault(const std::string& screen, const std::string& fault);
// The faults of the screen's texts that are not among the known ones.
std::vector<std::string> NewLayoutFaults(const std::string& screen, const std::vector<CapturedText>& texts);

// A file name of the screen's picture: the prefix, then its name with only letters and
// digits kept.
std::string PictureName(const std::string& prefix, const std::string& screen);
