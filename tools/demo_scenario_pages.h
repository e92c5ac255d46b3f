#pragma once
#include <filesystem>
#include <string>

// The pages of the demo and full-size scenarios in the front end: each one's brief, its
// details and history for each side the computer may play, and the chart pictures
// beside them.

// Writes the texts below `folder` and the pictures into its art folder, under the
// names the front end reads. False, with the reason in `error`, when a file cannot be
// written.
bool WriteDemoScenarioPages(const std::filesystem::path& folder, std::string* error);
