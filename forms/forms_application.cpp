#include "forms/forms_application.h"

#include <QApplication>
#include <QFile>
#include <QScreen>

#include "forms/form.h"
#include "forms/qt_parts.h"

namespace forms {

namespace {
QApplication* gApplication = nullptr;
Form* gMainForm = nullptr;
bool gRunning = false;
}  // namespace

FormsApplication::FormsApplication(int& argc, char** argv, const std::string& title) {
  gApplication = new QApplication(argc, argv);
  QApplication::setApplicationName(ToQt(title));
  // The run ends when the main form closes, whatever dialogs are still open.
  QApplication::setQuitOnLastWindowClosed(false);
}

FormsApplication::~FormsApplication() {
  delete gApplication;
  gApplication = nullptr;
}

int FormsApplication::Run(Form& mainForm) { return RunForms(mainForm); }

int RunForms(Form& mainForm) {
  SetMainForm(&mainForm);
  gRunning = true;
  mainForm.Show();
  int code = QApplication::exec();
  gRunning = false;
  SetMainForm(nullptr);
  return code;
}

Form* MainForm() { return gMainForm; }
void SetMainForm(Form* form) { gMainForm = form; }

// Queued, so that a main form closed before the loop has started still ends it. An
// exit rather than a quit: a quit would ask the other windows to close first.
void QuitApplication() {
  if (gRunning) {
    QMetaObject::invokeMethod(QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
  }
}

int ScreenWidth() {
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->geometry().width() : 0;
}

int ScreenHeight() {
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->geometry().height() : 0;
}

std::string PathText(const std::filesystem::path& path) {
  const std::string& native = path.native();
  return FromQt(QFile::decodeName(QByteArray(native.data(), static_cast<qsizetype>(native.size()))));
}

void ProcessPendingEvents() { QApplication::processEvents(); }

}  // namespace forms
