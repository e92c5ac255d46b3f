#pragma once
#include <functional>
#include <string>

#include "platform/surface.h"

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

// The box drawn over `screen` (the picture the window shows) inside the game's window,
// answered through the message stream: a click on a button, Enter (the first button),
// Escape or closing the window (Cancel, or else the last button). False, with nothing
// shown, when the box cannot be made.
bool RunInWindowMessageBox(const PlatformSurface* screen, const MessageBoxCall& call, MessageBoxAnswer* answer);
