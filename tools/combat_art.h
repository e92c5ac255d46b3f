#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

// Generated pictures of the combat display: the background of every kind of combat
// screen for both sides, and the aircraft seen from above that the raid display turns
// to face each other (with the opacity pictures that go with them). Each is lettered
// with what it stands for.
bool WriteCombatArt(const std::filesystem::path& artFolder, std::string* error);

// The size the demo gives a combat kind's background in the 1024 x 768 layout: the raid,
// bombing and ground screens fill the right half of the screen, the surface and
// submarine screens a window centred on it.
struct CombatArtSize {
  int32_t width;
  int32_t height;
};
CombatArtSize DemoCombatArtSize(int32_t kind);
// Aircraft pictures per side's sheet (every picture number below the other side's turned
// images), and the cell of each.
constexpr int32_t TOP_VIEW_FRAMES = 200;
constexpr int32_t TOP_VIEW_WIDTH = 60;
constexpr int32_t TOP_VIEW_HEIGHT = 75;
