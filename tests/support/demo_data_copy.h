#pragma once
#include <filesystem>
#include <string>

// Fills the folder with the demo data folder as the writer makes it, and leaves the
// hex map the writer builds in the game's map. The writer runs once per test program;
// every later test gets a copy of its folder, which takes a fraction of the seconds
// the writing takes. Tests of the writer itself call it directly.
bool WriteFreshDemoDataFolder(const std::filesystem::path& folder, std::string* error);
