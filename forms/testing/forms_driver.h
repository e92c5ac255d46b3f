#pragma once
#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "forms/forms.h"

namespace forms {

// Starts the editors' application on Qt's offscreen platform, once per test
// program, so that the tests need no display.
void StartTestApplication();

// Works the editors' forms the way a user does: focus moves to the control first,
// typing sends key press, change and key release for each character, a combo box
// pick opens the list, selects and raises the change, message boxes are answered
// from a script. A control that is hidden or disabled cannot be used: the step
// fails the test and does nothing.
class FormsDriver {
 public:
  FormsDriver();
  ~FormsDriver();
  FormsDriver(const FormsDriver&) = delete;
  FormsDriver& operator=(const FormsDriver&) = delete;

  // The control of that name and kind, or nullptr after failing the test.
  template <class T>
  T* Get(const Form& form, const std::string& name) {
    T* control = form.Find<T>(name);
    if (control == nullptr) ADD_FAILURE() << "form " << form.Name() << " has no control " << name << " of that kind";
    return control;
  }

  void Focus(Control& control);
  // Types at the end of the text.
  void TypeText(Edit& edit, const std::string& text);
  // Selects the whole text and types over it; an empty text is a Backspace.
  void ReplaceText(Edit& edit, const std::string& text);
  // Keys as characters: '\r' Enter, '\b' Backspace, '\x1b' Escape.
  void PressKey(Control& control, char key);
  void PickItem(ComboBox& combo, int index);
  void PickItem(ComboBox& combo, const std::string& text);
  // A button, a radio button, or the background of a panel or other control.
  void Click(Control& control);
  void ClickLine(ListBox& list, int index);
  void DoubleClickLine(ListBox& list, int index);
  void ClickMenu(Form& form, const std::string& itemName);
  // The window's close box.
  void CloseForm(Form& form);
  // Drags the window's border until the client area would have this size; the window
  // takes what its border allows.
  void DragWindowSize(Form& form, int clientWidth, int clientHeight);

  // Message boxes: each is recorded and takes the next queued answer. An OK box
  // with no queued answer takes OK; an unanswered question fails the test.
  void QueueAnswer(MessageAnswer answer) { answers_.push_back(answer); }
  const std::vector<FormMessage>& Messages() const { return messages_; }
  void ClearMessages() { messages_.clear(); }

 private:
  bool CanUse(const Control& control, const char* action);
  void MakeActive(Form& form);
  bool CanClickLine(ListBox& list, int index, const char* action);
  bool ClickLineWithMouse(ListBox& list, int index, bool twice);
  std::vector<FormMessage> messages_;
  std::deque<MessageAnswer> answers_;
};

}  // namespace forms
