#pragma once
#include <filesystem>
#include <string>

// Plain generated button art for the front end, so that its menus can be used without
// the game's own pictures: each button a strip of five state frames (normal, under the
// mouse, pressed, both, inactive) on the magenta key colour.

// Writes the button strips the front end's pages use into the art folder. False, with
// the reason in `error`, when a file cannot be written.
bool WriteFrontEndArt(const std::filesystem::path& artFolder, std::string* error);
