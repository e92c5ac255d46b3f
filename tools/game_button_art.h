#pragma once
#include <filesystem>
#include <string>

// Generated sheets for the interface art the game loads at start-up that the front-end
// art does not draw: every frame a framed tile in its state's shade with a label (the
// command's key, an arrow, or the frame's number), so that every button of the game
// has a picture of its size to show.

// Writes each such sheet that is not in the art folder yet. False, with the reason in
// `error`, when a file cannot be written.
bool WriteGameButtonArt(const std::filesystem::path& artFolder, std::string* error);
