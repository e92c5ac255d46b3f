/*
 * Wraps Qt push and radio buttons as form controls. A Qt click on a push button reaches the click
 * event through Click. For radio buttons both the Qt click and SetChecked(true) lead to TurnOn,
 * which switches the siblings itself instead of leaving that to Qt. Captions live only in the Qt
 * widget and are converted on each read and write.
 */
#include "forms/buttons.h"

#include <QPushButton>

#include <utility>

#include "forms/qt_parts.h"

namespace forms {

namespace {
QPushButton* NewButton(Container& parent) {
  auto* button = new QPushButton(parent.ClientWidget());
  // Enter on a focused button clicks it.
  button->setAutoDefault(true);
  return button;
}
QAbstractButton* ButtonWidget(const Control& control) { return static_cast<QAbstractButton*>(control.Widget()); }
}  // namespace

Button::Button(Container& parent, std::string name, const std::string& caption)
    : Control(parent, std::move(name), NewButton(parent)) {
  SetCaption(caption);
  QAbstractButton* button = ButtonWidget(*this);
  QObject::connect(button, &QAbstractButton::clicked, button, [this] { Click(); });
}

void Button::SetCaption(const std::string& caption) { ButtonWidget(*this)->setText(ToQt(caption)); }
std::string Button::Caption() const { return FromQt(ButtonWidget(*this)->text()); }
void Button::Click() { Raise(onClick); }

RadioButton::RadioButton(Container& parent, std::string name, const std::string& caption)
    : Control(parent, std::move(name), new RadioWidget(parent.ClientWidget())) {
  QAbstractButton* radio = ButtonWidget(*this);
  // Qt refuses to uncheck the button that is on in an auto-exclusive group, so with this left on,
  // SetChecked(false) and the clearing in TurnOn would have no effect.
  radio->setAutoExclusive(false);
  SetCaption(caption);
  QObject::connect(radio, &QAbstractButton::clicked, radio, [this] { TurnOn(); });
}

void RadioButton::SetCaption(const std::string& caption) { ButtonWidget(*this)->setText(ToQt(caption)); }
std::string RadioButton::Caption() const { return FromQt(ButtonWidget(*this)->text()); }
bool RadioButton::Checked() const { return ButtonWidget(*this)->isChecked(); }

void RadioButton::SetChecked(bool checked) {
  if (checked) {
    TurnOn();
    return;
  }
  QAbstractButton* radio = ButtonWidget(*this);
  QSignalBlocker quiet(radio);
  radio->setChecked(false);
}

void RadioButton::TurnOn() {
  // A button already on stays as it is and raises no second event.
  if (Checked()) return;
  for (Control* sibling : Parent().Children()) {
    auto* other = dynamic_cast<RadioButton*>(sibling);
    if (other == nullptr || other == this) continue;
    QAbstractButton* widget = ButtonWidget(*other);
    QSignalBlocker quiet(widget);
    widget->setChecked(false);
  }
  {
    QAbstractButton* radio = ButtonWidget(*this);
    QSignalBlocker quiet(radio);
    radio->setChecked(true);
  }
  // Raised last, with the siblings off and the signal blocker gone, so the handler sees the
  // finished state.
  Raise(onClick);
}

}  // namespace forms
