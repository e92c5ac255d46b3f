#pragma once
#include <filesystem>
#include <string>

// The data set an editor works on: the folder of the slot's files and the slot
// number (0 to MAX_SLOT). Each editor program has its own pair; the Load and
// Save-as dialogs set them.
extern std::filesystem::path gDataDirectory;
extern int gSlotNumber;

// The folder as the window captions show it, with a separator at its end.
std::string FolderCaption(const std::filesystem::path& folder);
