#include "edcommon/editor_slot.h"

#include <system_error>

#include "forms/forms_application.h"

std::filesystem::path gDataDirectory;
int gSlotNumber = 0;
bool gDataChanged = false;

std::string FolderCaption(const std::filesystem::path& folder) {
  std::string text = forms::PathText(folder);
  if (text.empty() || text.back() != '/') text += '/';
  return text;
}

std::filesystem::path CurrentFolder() {
  std::error_code error;
  std::filesystem::path folder = std::filesystem::current_path(error);
  return error ? std::filesystem::path("/") : folder;
}
