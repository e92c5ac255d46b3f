#pragma once
#include <functional>
#include <string>

enum class MessageBoxButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageBoxIcon { None, Error, Warning, Information, Question };
enum class MessageBoxAnswer { Ok, Cancel, Yes, No };

struct MessageBoxCall {
  std::string caption;
  std::string text;
  MessageBoxButtons buttons = MessageBoxButtons::Ok;
  MessageBoxIcon icon = MessageBoxIcon::None;
};

// Every system message box (fatal stops, start-up failures) goes through here; the
// game's own boxes drawn on its display are the shell's. The display backend installs a
// presenter that shows a real box; tests install a sink that records and answers.
using MessageBoxHandler = std::function<MessageBoxAnswer(const MessageBoxCall&)>;
MessageBoxAnswer ShowSystemMessageBox(const std::string& caption, const std::string& text,
                                      MessageBoxButtons buttons = MessageBoxButtons::Ok,
                                      MessageBoxIcon icon = MessageBoxIcon::None);
void SetMessageBoxHandler(MessageBoxHandler handler);
