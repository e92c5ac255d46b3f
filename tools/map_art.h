#pragma once
#include <filesystem>
#include <string>

#include "engine/surface.h"

// Generated pictures of the game's map, drawn from the hex map in gHexMap (sea, coast
// and land by its cover terrain): the 20 map tiles in both map styles and the
// strategic inset, and the art a game loads when it starts: the map icon sheets of
// every nationality, the base-size icons, the tool and preference buttons, clouds,
// the combat summary pictures, and the frames of the map layouts for both sides.

// Writes them into the art folder. False, with the reason in `error`, when a file
// cannot be written.
bool WriteMapArt(const std::filesystem::path& artFolder, std::string* error);

class Canvas;
// Writes a generated picture: run-length coded on a palette of its own colours when it
// has few, else as a plain 24-bit bitmap.
bool WriteCanvas(const std::filesystem::path& path, const Canvas& canvas, std::string* error);

// The page of the report screens' pictures: light, as they print their "Exit" and their
// lines in black, from above the Exit label at (45, 90) to below the list (30, 135)-(430, 570).
constexpr Rect DEMO_REPORT_PAGE{20, 78, 444, 584};
