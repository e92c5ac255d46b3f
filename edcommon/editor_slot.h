#pragma once
#include <filesystem>
#include <string>

// The data set an editor works on: the folder of the slot's files and the slot
// number (0 to MAX_SLOT). Each editor program has its own pair; the Load and
// Save-as dialogs set them.
extern std::filesystem::path gDataDirectory;
extern int gSlotNumber;
// Unsaved changes in the editor's images since program start or the last successful
// save.
extern bool gDataChanged;

inline void MarkDataChanged() { gDataChanged = true; }

// The folder as the window captions show it, with a separator at its end.
std::string FolderCaption(const std::filesystem::path& folder);

// The process's current folder, where an editor starts ("/" when it cannot be read).
std::filesystem::path CurrentFolder();
