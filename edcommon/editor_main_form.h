#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "edcommon/slot_dialogs.h"
#include "forms/forms.h"

// The main window (form "FMain") that both editors build on: its size, the start
// picture under its red title, the File menu, the left list with its go-to box, the
// About, Load and Save-as dialogs, loading and saving the slot, and the question
// before closing with unsaved changes. Each editor adds its own pages and says what
// differs through an EditorSetup and the hooks below.

// Both editors' main windows have at least this client area, room for every page
// with its captions whole; the window may be made larger.
inline constexpr int EDITOR_CLIENT_WIDTH = 926;
inline constexpr int EDITOR_CLIENT_HEIGHT = 636;

// On while the left list's go-to box has the focus, so that a click in the list or a
// record shown leaves what the user types there alone.
extern bool gManualEntry;

// Where the Load menu shows its dialog: before it hides the start title and renames
// the main window, or after.
enum class LoadMenuOrder { DIALOG_FIRST, DIALOG_LAST };

// What tells one editor's main window from the other's, beyond its own pages.
struct EditorSetup {
  // The dialogs' texts; their savedCaptionStart also begins the main window's caption
  // at start and on the Load menu.
  SlotDialogTexts texts;
  // The red title over the start picture (label "a_aHideLabel"): its text, height and
  // font size.
  const char* startTitle;
  int startTitleHeight;
  int startTitleFontSize;
  LoadMenuOrder loadMenuOrder;
  // The editor's file set: clearing its images at start, and reading and writing the
  // slot named by a folder and a number (false after reporting to the message owner).
  // Save-as hands the slot comment to the write, whose files and comment are replaced
  // all or none.
  void (*clearImages)();
  bool (*readSlot)(const std::filesystem::path& folder, int slot, const forms::Form* messageOwner);
  bool (*writeSlot)(const std::filesystem::path& folder, int slot, std::optional<std::string_view> comment,
                    const forms::Form* messageOwner);
};

class EditorMainForm {
 public:
  virtual ~EditorMainForm();
  EditorMainForm(const EditorMainForm&) = delete;
  EditorMainForm& operator=(const EditorMainForm&) = delete;

  forms::Form& MainWindow() { return main_; }
  LoadDialog& Load() { return *load_; }
  SaveAsDialog& SaveAsForm() { return *saveAs_; }
  AboutBox& About() { return *about_; }

  // Loads the slot named by gDataDirectory and gSlotNumber and, when every file was
  // read, shows it. False after reporting the file that failed.
  bool LoadSlotFiles();
  // Writes the editor's files to the slot named by gDataDirectory and gSlotNumber, with
  // the slot comment when one is given. False after reporting what could not be written;
  // nothing was written then. The report is owned by the dialog the save came from: the
  // Save-as dialog for a save with a comment, else the Load dialog.
  bool SaveSlotFiles(std::optional<std::string_view> comment = std::nullopt);

  // Event handlers of the main form.
  void CreateMain();
  void ClickNewDirectory();
  void SaveFiles();
  void SaveAs();
  void ShowAboutForm();
  void mExitClick();
  bool CloseQuery();
  void ChangeMade();
  void DroppedDown();

  // The left list: a click on a line, a change of the go-to box's text.
  virtual void ListBoxClick() = 0;
  virtual void ListBoxTextChange() = 0;
  void EnterManual();
  void ExitManual();
  void ExitListboxText(char& key);

 protected:
  // Sizes the main form; the editor's constructor then builds its controls and ends
  // with FinishMainForm.
  explicit EditorMainForm(EditorSetup setup);

  // The start picture over the whole client area (image "Image1") and the red title.
  void BuildStartScreen(const std::vector<std::uint32_t>& picture);
  // The File menu: Load, Save, Save As, About and Exit; Save and Save As wait for a
  // loaded slot.
  void BuildFileMenu();
  // The left list's panel "ListPanel", hidden: its title, go-to box and list.
  void BuildListPanel(const forms::Bounds& bounds);
  // Connects the create and close events, raises the create event and makes the
  // About, Load and Save-as dialogs.
  void FinishMainForm();

  // Resets the editor's own state of the run, from the create event.
  virtual void ResetEditorState() = 0;
  // Shows the slot just read; Save and Save As are enabled after it.
  virtual void ShowLoadedSlot() = 0;
  // Once Load or Save-as has opened a slot and the start picture is hidden: hides the
  // rest of the editor's start screen.
  virtual void HideStartScreen() {}

  template <class T>
  T& Get(const std::string& name) const {
    return *main_.Find<T>(name);
  }

  forms::Form main_{"FMain"};

 private:
  void ShowSlotOpened();

  EditorSetup setup_;
  std::unique_ptr<AboutBox> about_;
  std::unique_ptr<LoadDialog> load_;
  std::unique_ptr<SaveAsDialog> saveAs_;
};
