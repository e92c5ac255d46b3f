#pragma once
#include <string>

#include "forms/control.h"

namespace forms {

class Label : public Control {
 public:
  Label(Container& parent, std::string name, const std::string& caption);
  void SetCaption(const std::string& caption);
  std::string Caption() const;
  void SetAlignment(TextAlignment alignment);
  void SetWordWrap(bool wrap);
};

// A one-line edit box.
// Setting the text from the program raises the change event only when the text
// differs from what the box shows; typing raises it on every change.
class Edit : public Control {
 public:
  Edit(Container& parent, std::string name);
  std::string Text() const;
  void SetText(const std::string& text);
  // Limits what the user can type (0: no limit); a text set by the program is
  // shown whole, so showing a stored value never cuts it.
  void SetMaxLength(int length);
  int MaxLength() const { return maxLength_; }
  void SelectAll();

  ControlEvent onChange;

 private:
  friend class ControlBridge;
  int maxLength_ = 0;
};

}  // namespace forms
