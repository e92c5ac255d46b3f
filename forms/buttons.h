#pragma once
#include <string>

#include "forms/control.h"

namespace forms {

class Button : public Control {
 public:
  Button(Container& parent, std::string name, const std::string& caption);
  void SetCaption(const std::string& caption);
  std::string Caption() const;
  // What a click does: raises the click event.
  void Click();
};

// Radio buttons are exclusive among the radio buttons of one panel (or form).
// Turning one on, by the user or from the program, turns its siblings off and
// raises its click event; turning it off raises nothing.
class RadioButton : public Control {
 public:
  RadioButton(Container& parent, std::string name, const std::string& caption);
  void SetCaption(const std::string& caption);
  std::string Caption() const;
  bool Checked() const;
  void SetChecked(bool checked);

 private:
  friend class ControlBridge;
  void TurnOn();
};

}  // namespace forms
