/*
 * Shows message boxes and returns the answer through one entry point. ShowFormMessage packs the
 * request and passes it to the installed handler if there is one; otherwise PresentMessage opens a
 * modal Qt box, or answers by itself when there is no screen. The handler is shared by the whole
 * process.
 */
#include "forms/message_box.h"

#include <QGuiApplication>
#include <QMessageBox>

#include <cstdio>
#include <utility>

#include "forms/form.h"
#include "forms/qt_parts.h"

namespace forms {

namespace {
// A local static is built on first use, so a handler can be installed even during static
// initialisation.
FormMessageHandler& Handler() {
  static FormMessageHandler handler;
  return handler;
}

MessageAnswer FirstButton(MessageButtons buttons) {
  return buttons == MessageButtons::YesNo ? MessageAnswer::Yes : MessageAnswer::Ok;
}

// Without a screen nobody could answer a box, so its text goes to standard error
// and it takes its first button instead of waiting for ever.
bool NoScreenToAnswer() {
  QString platform = QGuiApplication::platformName();
  return QGuiApplication::instance() == nullptr || platform == "offscreen" || platform == "minimal";
}

MessageAnswer PresentMessage(const FormMessage& message) {
  if (NoScreenToAnswer()) {
    std::fprintf(stderr, "[%s] %s\n", message.caption.c_str(), message.text.c_str());
    return FirstButton(message.buttons);
  }
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  switch (message.icon) {
    case MessageIcon::None:
      break;
    case MessageIcon::Error:
      icon = QMessageBox::Critical;
      break;
    case MessageIcon::Warning:
      icon = QMessageBox::Warning;
      break;
    case MessageIcon::Information:
      icon = QMessageBox::Information;
      break;
  }
  QMessageBox::StandardButtons buttons =
      message.buttons == MessageButtons::YesNo ? (QMessageBox::Yes | QMessageBox::No) : QMessageBox::Ok;
  // The owner's window as parent puts the box over it; without an owner the box stands alone.
  QWidget* parent = message.owner != nullptr ? message.owner->Window() : nullptr;
  QMessageBox box(icon, ToQt(message.caption), ToQt(message.text), buttons, parent);
  int chosen = box.exec();
  // A box with one button has one answer, however it was closed.
  if (message.buttons == MessageButtons::Ok) return MessageAnswer::Ok;
  // Whatever is not Yes counts as No, including closing the box.
  return chosen == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
}
}  // namespace

MessageAnswer ShowFormMessage(const Form* owner, const std::string& caption, const std::string& text,
                              MessageButtons buttons, MessageIcon icon) {
  FormMessage message{owner, caption, text, buttons, icon};
  if (Handler()) {
    // The copy stays alive if the handler installs another one while it runs.
    FormMessageHandler handler = Handler();
    return handler(message);
  }
  return PresentMessage(message);
}

void ShowFormError(const Form* owner, const std::string& caption, const std::string& text) {
  ShowFormMessage(owner, caption, text, MessageButtons::Ok, MessageIcon::Error);
}

// An empty function removes the handler and brings the real boxes back.
void SetFormMessageHandler(FormMessageHandler handler) { Handler() = std::move(handler); }

}  // namespace forms
