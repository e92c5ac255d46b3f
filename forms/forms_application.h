#pragma once
#include <filesystem>
#include <string>

namespace forms {

class Form;

// The editors' application: one per process, created before any form.
class FormsApplication {
 public:
  FormsApplication(int& argc, char** argv, const std::string& title);
  ~FormsApplication();
  FormsApplication(const FormsApplication&) = delete;
  FormsApplication& operator=(const FormsApplication&) = delete;
  // Shows the main form and runs until it closes; returns the exit code.
  int Run(Form& mainForm);
};

// Shows the main form and runs the application until that form closes.
int RunForms(Form& mainForm);

// The main form of the running application (closing it ends the run), or none.
Form* MainForm();
void SetMainForm(Form* form);
// Ends the running application's event loop, if one runs.
void QuitApplication();

int ScreenWidth();
int ScreenHeight();

// A file path as the controls' single-byte text, for captions and labels; characters
// the text cannot hold become '?'.
std::string PathText(const std::filesystem::path& path);

// Delivers the window system's pending events (activation, painting).
void ProcessPendingEvents();

}  // namespace forms
