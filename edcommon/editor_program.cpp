#include "edcommon/editor_program.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "dbfiles/data_file.h"
#include "edcommon/editor_slot.h"
#include "forms/forms.h"

bool MayCloseWithChanges(forms::Form& mainForm) {
  if (!gDataChanged) return true;
  const forms::MessageAnswer answer =
      forms::ShowFormMessage(&mainForm, "WARNING!", "Data has changed since last save.  Save First?",
                             forms::MessageButtons::YesNo, forms::MessageIcon::Warning);
  return answer == forms::MessageAnswer::No;
}

void ReportStartError(const std::exception& error) {
  forms::ShowFormError(nullptr, EDITOR_APPLICATION_TITLE, error.what());
}

bool RefuseSaveInReservedSlot(const forms::Form* messageOwner) {
  if (gSlotNumber > LAST_RESERVED_SLOT) return false;
  forms::ShowFormError(messageOwner, FileErrorCaption(109), RESERVED_SLOT_TEXT);
  return true;
}

namespace {

// The Save-as dialog's report of a comment file that cannot be written.
constexpr int COMMENT_WRITE_ERROR_CODE = 12;
constexpr const char* COMMENT_WRITE_ERROR_TEXT = "Error writing data file!";

}  // namespace

bool SaveSlotSet(const std::filesystem::path& folder, int slot, std::span<const SlotImage> images,
                 std::optional<std::string_view> comment, const forms::Form* messageOwner) {
  const SlotWrite written = WriteSlotFiles(folder, slot, images, comment);
  if (written) return true;
  // Why and where, so that the user can mend it: a full disk, a folder without write
  // access, a folder where a file should be.
  std::string reason = "\nNothing of the slot was changed.";
  if (written.errorNumber != 0) reason = "\n" + std::string(std::strerror(written.errorNumber)) + "." + reason;
  reason += "\nFolder: " + folder.string();
  if (written.failedFile) {
    const DataFileInfo& info = InfoOf(*written.failedFile);
    forms::ShowFormError(messageOwner, FileErrorCaption(info.writeErrorCode),
                         std::string(info.writeErrorText) + "\nFile: " + SlotFileName(*written.failedFile, slot) +
                             reason);
  } else {
    forms::ShowFormError(messageOwner, FileErrorCaption(COMMENT_WRITE_ERROR_CODE),
                         COMMENT_WRITE_ERROR_TEXT + ("\nFile: " + SlotCommentFileName(slot)) + reason);
  }
  return false;
}

bool HasExitAfterStartSwitch(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--exit-after-start") == 0) return true;
  }
  return false;
}

int RunEditorWindow(forms::FormsApplication& application, forms::Form& mainWindow, bool exitAfterStart) {
  if (!exitAfterStart) return application.Run(mainWindow);
  mainWindow.Show();
  forms::ProcessPendingEvents();
  std::printf("%s\n", mainWindow.Caption().c_str());
  return 0;
}
