#pragma once

#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "dbfiles/scenario_slot.h"
#include "forms/forms_application.h"

// What both editor programs do the same way around their main forms.

// The client area of both editors' main forms.
inline constexpr int CLIENT_WIDTH = 782;
inline constexpr int CLIENT_HEIGHT = 549;
// The application title both editors carry.
inline constexpr const char* EDITOR_APPLICATION_TITLE = "TLV Edit";
// The text of the box that refuses a save into slots 0 to 25.
inline constexpr const char* RESERVED_SLOT_TEXT = "Cannot save in official Brennick game slot! (0-25)";

// The close question, when there are unsaved changes: true when the window may close.
// Yes keeps the editor open, so that the user can save.
bool MayCloseWithChanges(forms::Form& mainForm);

// The Save menu's refusal of the released slots (and of slot 0): true, after the
// message, when the current slot must not be written.
bool RefuseSaveInReservedSlot(const forms::Form* messageOwner);

// Saves an editor's files of the slot, and the slot comment when one is given, as one
// set (WriteSlotFiles). When that fails nothing was written: the file that failed is
// reported ("File Error [n]", owned by messageOwner) and the result is false.
bool SaveSlotSet(const std::filesystem::path& folder, int slot, std::span<const SlotImage> images,
                 std::optional<std::string_view> comment, const forms::Form* messageOwner);

bool HasExitAfterStartSwitch(int argc, char** argv);
// Shows the main window and runs until it closes. With exitAfterStart the window is
// shown, its caption printed, and the run ends at once.
int RunEditorWindow(forms::FormsApplication& application, forms::Form& mainWindow, bool exitAfterStart);

// The error box of a start that failed: the reason, under the application's title.
void ReportStartError(const std::exception& error);

// Builds the editor and its forms; none, after the error box, when that fails.
template <class Editor>
std::unique_ptr<Editor> StartEditor() {
  try {
    return std::make_unique<Editor>();
  } catch (const std::exception& error) {
    ReportStartError(error);
    return nullptr;
  }
}

// The program: the application, the editor, the run.
template <class Editor>
int RunEditorProgram(int argc, char** argv) {
  const bool exitAfterStart = HasExitAfterStartSwitch(argc, argv);
  forms::FormsApplication application(argc, argv, EDITOR_APPLICATION_TITLE);
  std::unique_ptr<Editor> editor = StartEditor<Editor>();
  if (!editor) return 1;
  return RunEditorWindow(application, editor->MainWindow(), exitAfterStart);
}
