#pragma once
#include <filesystem>
#include <string>

// Generated pictures for the end-of-game screen, one per outcome, each a dark field with
// its outcome lettered low on it, clear of the screen's title, scores and buttons.
bool WriteEndGameArt(const std::filesystem::path& artFolder, std::string* error);
