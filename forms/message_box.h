#pragma once
#include <functional>
#include <string>

namespace forms {

class Form;

enum class MessageButtons { Ok, YesNo };
enum class MessageIcon { None, Error, Warning, Information };
enum class MessageAnswer { Ok, Yes, No };

struct FormMessage {
  const Form* owner = nullptr;
  std::string caption;
  std::string text;
  MessageButtons buttons = MessageButtons::Ok;
  MessageIcon icon = MessageIcon::None;
};

// Every message box of the editors goes through here. With no handler installed the
// box is shown over its owner and waits for the user; tests install a handler that
// records the box and answers it.
MessageAnswer ShowFormMessage(const Form* owner, const std::string& caption, const std::string& text,
                              MessageButtons buttons, MessageIcon icon);
// The editors' error box: an OK button and the error icon.
void ShowFormError(const Form* owner, const std::string& caption, const std::string& text);

using FormMessageHandler = std::function<MessageAnswer(const FormMessage&)>;
void SetFormMessageHandler(FormMessageHandler handler);

}  // namespace forms
