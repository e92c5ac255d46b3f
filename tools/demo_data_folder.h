#pragma once
#include <filesystem>
#include <string>
#include <string_view>

// Writes a small complete data folder into `folder` (made when missing): the marker
// file, the folders "art", "video", "sound", "save" and "scen", the demo scenario in
// its slot with its comment, the full-size scenario in its slot, the hex map and the images the game cannot start
// without. Existing files of the same names are replaced. False, with the reason in
// `error`, when anything cannot be written.
bool WriteDemoDataFolder(const std::filesystem::path& folder, std::string* error);

// The part of the demo data folder a game is built from, without the art: the marker
// file, the folders, both scenario slots and the hex map (left in gHexMap). False, with
// the reason in `error`, when anything cannot be written.
bool WriteDemoGameFiles(const std::filesystem::path& folder, std::string* error);

// Writes the bytes as the whole file; false, with the file named in `error`, when it
// cannot be written whole.
bool WriteDataFile(const std::filesystem::path& path, std::string_view bytes, std::string* error);

// The cursor image: a 24-bit bitmap file of an arrow on the magenta key colour.
std::string MakeCursorBitmap();
