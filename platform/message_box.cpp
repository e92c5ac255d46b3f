#include "platform/message_box.h"

#include <cstdio>

namespace {
MessageBoxHandler& Handler() {
  static MessageBoxHandler handler;
  return handler;
}

// With no presenter installed (no display yet), the text goes to standard error and
// the box takes its first button.
MessageBoxAnswer DefaultAnswer(const MessageBoxCall& call) {
  std::fprintf(stderr, "[%s] %s\n", call.caption.c_str(), call.text.c_str());
  switch (call.buttons) {
    case MessageBoxButtons::YesNo:
    case MessageBoxButtons::YesNoCancel:
      return MessageBoxAnswer::Yes;
    default:
      return MessageBoxAnswer::Ok;
  }
}
}  // namespace

void SetMessageBoxHandler(MessageBoxHandler handler) { Handler() = std::move(handler); }

MessageBoxAnswer ShowSystemMessageBox(const std::string& caption, const std::string& text,
                                      MessageBoxButtons buttons, MessageBoxIcon icon) {
  MessageBoxCall call{caption, text, buttons, icon};
  if (Handler()) return Handler()(call);
  return DefaultAnswer(call);
}
