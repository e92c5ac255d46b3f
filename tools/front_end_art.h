#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

// Plain generated button art for the front end, so that its menus can be used without
// the game's own pictures: each button a strip of five state frames (normal, under the
// mouse, pressed, both, inactive) on the magenta key colour.

// The bytes of a 24-bit bottom-up BMP whose pixel (x, y) is rgbAt(x, y), a Windows RGB
// value (red in the low byte).
std::string MakeBitmap(int32_t width, int32_t height, const std::function<uint32_t(int32_t, int32_t)>& rgbAt);

// Writes the button strips the front end's pages use into the art folder. False, with
// the reason in `error`, when a file cannot be written.
bool WriteFrontEndArt(const std::filesystem::path& artFolder, std::string* error);
