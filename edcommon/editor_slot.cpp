#include "edcommon/editor_slot.h"

#include "forms/forms_application.h"

std::filesystem::path gDataDirectory;
int gSlotNumber = 0;

std::string FolderCaption(const std::filesystem::path& folder) {
  std::string text = forms::PathText(folder);
  if (text.empty() || text.back() != '/') text += '/';
  return text;
}
