/*
 * Plays the user for tests of forms, on an application that needs no screen. A step first checks
 * that its control can be used, then activates the form and usually moves the focus, and finally
 * sends Qt events or goes through UserInput. Message boxes do not wait for anyone: a handler
 * installed for the driver's lifetime records each one and answers from a queue. What cannot be
 * done is reported as a test failure, and the step returns without acting.
 */
#include "forms/testing/forms_driver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPointer>

#include <cstring>

#include "forms/qt_parts.h"

namespace forms {

namespace {
// The offscreen platform's notes about what it cannot do are not the tests' concern.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtDebugMsg || type == QtInfoMsg) return;
  if (message.startsWith("This plugin does not support") || message.contains("XDG_RUNTIME_DIR")) return;
  std::fprintf(stderr, "Qt: %s\n", message.toLocal8Bit().constData());
}

int KeyCodeOf(char key) {
  switch (key) {
    case '\r':
    case '\n':
      return Qt::Key_Return;
    case '\b':
      return Qt::Key_Backspace;
    case '\x1b':
      return Qt::Key_Escape;
    case '\t':
      return Qt::Key_Tab;
    default:
      // Qt's codes for letters match their upper-case characters, so 'a' and 'A' both give Key_A.
      // The cast keeps bytes above 0x7F from turning negative.
      return QChar(static_cast<unsigned char>(key)).toUpper().unicode();
  }
}

// The release goes where the focus is by then: a key press may have moved it.
void SendKey(QWidget* widget, char key) {
  // The Enter key carries '\r' as its text, so a '\n' in typed text is sent as that.
  QString text(QChar(static_cast<unsigned char>(key == '\n' ? '\r' : key)));
  QKeyEvent press(QEvent::KeyPress, KeyCodeOf(key), Qt::NoModifier, text);
  QApplication::sendEvent(widget, &press);
  // The press may have closed the form and destroyed the widget, so it is not touched again. With
  // no focus left, no release is sent.
  QWidget* focused = QApplication::focusWidget();
  if (focused == nullptr) return;
  QKeyEvent release(QEvent::KeyRelease, KeyCodeOf(key), Qt::NoModifier, text);
  QApplication::sendEvent(focused, &release);
}
}  // namespace

// Leak checks ignore what the font library keeps for the whole run.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

// Lives to the end of the program, like the application of an editor.
FormsApplication* gTestApplication = nullptr;

void StartTestApplication() {
  if (QApplication::instance() != nullptr) return;
  // Qt picks its platform while the application is constructed, so this must be set before that.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(QuietQtMessages);
  // Qt refers to argc and argv for as long as the application lives, so they must outlast this
  // function.
  static int argc = 1;
  static char program[] = "qv_editor_tests";
  static char* argv[] = {program, nullptr};
  gTestApplication = new FormsApplication(argc, argv, "TLV Edit");
}

FormsDriver::FormsDriver() {
  StartTestApplication();
  SetFormMessageHandler([this](const FormMessage& message) {
    messages_.push_back(message);
    // Queued answers are used in order, by OK boxes as well as questions. With one answer queued
    // and two questions asked, the first takes it; the second fails the test and gets No, so the
    // code under test can carry on.
    if (!answers_.empty()) {
      MessageAnswer answer = answers_.front();
      answers_.pop_front();
      return answer;
    }
    if (message.buttons == MessageButtons::YesNo) {
      ADD_FAILURE() << "unanswered question [" << message.caption << "] " << message.text;
      return MessageAnswer::No;
    }
    return MessageAnswer::Ok;
  });
}

FormsDriver::~FormsDriver() {
  // The handler captures this driver, so it must be removed before the driver is gone. Answers
  // still queued mean that an expected box never came, which fails the test.
  SetFormMessageHandler(nullptr);
  if (!answers_.empty()) ADD_FAILURE() << answers_.size() << " queued message box answers were not used";
}

bool FormsDriver::CanUse(const Control& control, const char* action) {
  if (!control.Showing()) {
    ADD_FAILURE() << "cannot " << action << " " << control.Name() << ": it is not on screen";
    return false;
  }
  if (!control.EnabledInForm()) {
    ADD_FAILURE() << "cannot " << action << " " << control.Name() << ": it is disabled";
    return false;
  }
  return true;
}

void FormsDriver::MakeActive(Form& form) {
  if (QApplication::activeWindow() != form.Window()) QApplication::setActiveWindow(form.Window());
}

void FormsDriver::Focus(Control& control) {
  if (!CanUse(control, "focus")) return;
  MakeActive(control.OwnerForm());
  // Qt's line edit selects its whole text when the focus comes by Tab, but not when it comes by
  // mouse.
  control.Widget()->setFocus(Qt::MouseFocusReason);
  control.SetFocus();
}

void FormsDriver::TypeText(Edit& edit, const std::string& text) {
  if (!CanUse(edit, "type into")) return;
  Focus(edit);
  auto* line = static_cast<QLineEdit*>(edit.Widget());
  // Moves the cursor to the end without selecting, so the keys add to the text rather than replace
  // part of it.
  line->end(false);
  for (char key : text) SendKey(edit.Widget(), key);
}

void FormsDriver::ReplaceText(Edit& edit, const std::string& text) {
  if (!CanUse(edit, "type into")) return;
  Focus(edit);
  edit.SelectAll();
  // With nothing to type, the selection would just stay, so Backspace deletes it. Otherwise the
  // first key replaces the selection and the rest follow: over "abc", typing "xy" gives "x", then
  // "xy".
  if (text.empty()) {
    SendKey(edit.Widget(), '\b');
    return;
  }
  for (char key : text) SendKey(edit.Widget(), key);
}

void FormsDriver::PressKey(Control& control, char key) {
  if (!CanUse(control, "press a key in")) return;
  Focus(control);
  SendKey(control.Widget(), key);
}

void FormsDriver::PickItem(ComboBox& combo, int index) {
  if (!CanUse(combo, "pick in")) return;
  if (index < 0 || index >= combo.Count()) {
    ADD_FAILURE() << combo.Name() << " has no item " << index << " (" << combo.Count() << " items)";
    return;
  }
  Focus(combo);
  // Raises the drop-down event without showing a popup. It comes before the pick, so whatever its
  // handler does to the list has happened by then.
  UserInput::DropDown(combo);
  UserInput::Pick(combo, index);
}

void FormsDriver::PickItem(ComboBox& combo, const std::string& text) {
  for (int i = 0; i < combo.Count(); ++i) {
    // The first match wins; a later item with the same text can be picked by index only.
    if (combo.ItemText(i) == text) {
      PickItem(combo, i);
      return;
    }
  }
  ADD_FAILURE() << combo.Name() << " has no item \"" << text << "\"";
}

void FormsDriver::Click(Control& control) {
  if (!CanUse(control, "click")) return;
  if (auto* button = qobject_cast<QAbstractButton*>(control.Widget())) {
    Focus(control);
    button->click();
    return;
  }
  if (dynamic_cast<ListBox*>(&control) != nullptr) {
    ADD_FAILURE() << "click a line of " << control.Name() << " with ClickLine";
    return;
  }
  MakeActive(control.OwnerForm());
  UserInput::ClickBackground(control);
}

bool FormsDriver::CanClickLine(ListBox& list, int index, const char* action) {
  if (!CanUse(list, action)) return false;
  if (index < 0 || index >= list.Count()) {
    ADD_FAILURE() << list.Name() << " has no line " << index << " (" << list.Count() << " lines)";
    return false;
  }
  MakeActive(list.OwnerForm());
  return true;
}

void FormsDriver::ClickLine(ListBox& list, int index) {
  if (!CanClickLine(list, index, "click in")) return;
  // The direct path is taken only when the mouse could not reach the line; in that case no event
  // has been sent yet, so the line is not clicked twice.
  if (!ClickLineWithMouse(list, index, false)) {
    Focus(list);
    UserInput::SelectLine(list, index);
  }
}

void FormsDriver::DoubleClickLine(ListBox& list, int index) {
  if (!CanClickLine(list, index, "double-click in")) return;
  if (!ClickLineWithMouse(list, index, true)) {
    Focus(list);
    UserInput::DoubleClickLine(list, index);
  }
}

// The mouse goes to the middle of the line, scrolled into view, as a user's would.
bool FormsDriver::ClickLineWithMouse(ListBox& list, int index, bool twice) {
  auto* view = static_cast<QListView*>(list.Widget());
  QWidget* viewport = view->viewport();
  QModelIndex line = view->model()->index(index, 0);
  view->scrollTo(line);
  QRect rect = view->visualRect(line);
  if (rect.isEmpty() || !viewport->rect().contains(rect.center())) return false;
  QPointF at = rect.center();
  QPointF global = viewport->mapToGlobal(at);
  // A handler may close the form and delete the list in the middle of the sequence. The pointer
  // then turns null and the remaining events are dropped.
  QPointer<QWidget> target(viewport);
  auto send = [&](QEvent::Type type, Qt::MouseButtons held) {
    if (target.isNull()) return;
    QMouseEvent event(type, at, global, Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
  };
  send(QEvent::MouseButtonPress, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, Qt::NoButton);
  // Qt reports a double-click as press, release, double-click, release: the second press arrives
  // as the double-click event.
  if (twice) {
    send(QEvent::MouseButtonDblClick, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
  }
  return true;
}

void FormsDriver::ClickMenu(Form& form, const std::string& itemName) {
  MenuItem* item = form.FindMenuItem(itemName);
  if (item == nullptr) {
    ADD_FAILURE() << "form " << form.Name() << " has no menu item " << itemName;
    return;
  }
  if (!form.Visible()) {
    ADD_FAILURE() << "cannot choose " << itemName << ": form " << form.Name() << " is not on screen";
    return;
  }
  if (!item->EnabledInMenu()) {
    ADD_FAILURE() << "cannot choose " << itemName << ": it is disabled";
    return;
  }
  MakeActive(form);
  item->Click();
}

void FormsDriver::CloseForm(Form& form) { form.Close(); }

void FormsDriver::DragWindowSize(Form& form, int clientWidth, int clientHeight) {
  QMainWindow* window = form.Window();
  // The difference is what the window adds around its client area. If the window is 420x330 and
  // the client area 400x300, asking for 500x350 resizes the window to 520x380.
  const QSize frame = window->size() - form.ClientWidget()->size();
  window->resize(frame + QSize(clientWidth, clientHeight));
  QApplication::processEvents();
}

}  // namespace forms
