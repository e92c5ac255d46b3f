#pragma once
#include <filesystem>
#include <string>

#include "engine/surface.h"

// Generated pictures for the front end, so that the game can be played without its
// own art: a full-page background for every page and both loading screens, and a
// strip of five state frames (normal, under the mouse, selected, both, inactive) for
// every front-end button with its label lettered on, plus the main menu's knob.

// Writes them into the art folder under the names the game loads. False, with the
// reason in `error`, when a file cannot be written.
bool WriteFrontEndArt(const std::filesystem::path& artFolder, std::string* error);

// Where an option page's picture puts its title plate and the dark panel behind its
// switches, arrows and captions; they keep clear of each other and of the buttons'
// fixed places.
struct OptionPageLayout {
  int32_t state;
  Rect title;
  Rect panel;
};
// The layout of the option page shown in the front-end state, or null for another page.
const OptionPageLayout* FindOptionPageLayout(int32_t state);
