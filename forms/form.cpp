/*
 * Builds a form and its menus on a Qt main window and turns what happens to that window into the
 * form's events. The form owns the window, the controls and the menu items, while the name maps
 * hold plain pointers into the owning lists. One pointer shared by all forms records the active
 * one; showing, activating, hiding and closing go through it to decide which events to raise. Size
 * and border are stored and re-applied together, since the border decides how the size binds the
 * window.
 */
#include "forms/form.h"

#include <QAction>
#include <QApplication>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "forms/buttons.h"
#include "forms/forms_application.h"
#include "forms/qt_parts.h"

namespace forms {

namespace {
// The form that last became active; deactivation is raised when another takes over.
Form* gActiveForm = nullptr;
}  // namespace

MenuItem::MenuItem(Form& form, MenuItem* parentItem, std::string name, const std::string& caption)
    : form_(form), parentItem_(parentItem), name_(std::move(name)) {
  // The parent test comes first, so menu_ is set for a top-level menu and stays null for entries
  // and separators. AddItem relies on that null.
  if (parentItem_ == nullptr) {
    menu_ = form_.Window()->menuBar()->addMenu(ToQt(caption));
    // With the menu's own action kept here, caption, enabled and visible work alike for menus and
    // entries.
    action_ = menu_->menuAction();
  } else if (caption == "-") {
    action_ = parentItem_->menu_->addSeparator();
  } else {
    action_ = parentItem_->menu_->addAction(ToQt(caption));
    // The action is also the connection's context, so the link ends with the action, which goes
    // with the window before the item is freed.
    QObject::connect(action_, &QAction::triggered, action_, [this] { Click(); });
  }
  action_->setObjectName(QString::fromStdString(name_));
}

MenuItem::~MenuItem() = default;

std::string MenuItem::Caption() const { return action_->isSeparator() ? "-" : FromQt(action_->text()); }

MenuItem& MenuItem::AddItem(const std::string& name, const std::string& caption) {
  // Entries have no menu of their own, so menus are two levels deep at most.
  if (menu_ == nullptr) {
    std::fprintf(stderr, "forms: menu item %s cannot hold items\n", name_.c_str());
    std::abort();
  }
  auto item = std::unique_ptr<MenuItem>(new MenuItem(form_, this, name, caption));
  MenuItem& added = *item;
  form_.menuItems_.push_back(std::move(item));
  // Names are unique across the whole form, not just within one menu, so separators need distinct
  // names too.
  if (!form_.menuByName_.emplace(name, &added).second) {
    std::fprintf(stderr, "forms: two menu items named %s\n", name.c_str());
    std::abort();
  }
  return added;
}

void MenuItem::SetEnabled(bool enabled) { action_->setEnabled(enabled); }
bool MenuItem::Enabled() const { return action_->isEnabled(); }
// Walks from the item up to its top-level menu. An enabled entry in a disabled or hidden menu
// gives false.
bool MenuItem::EnabledInMenu() const {
  for (const MenuItem* item = this; item != nullptr; item = item->parentItem_) {
    if (!item->Enabled() || !item->Visible()) return false;
  }
  return true;
}
void MenuItem::SetVisible(bool visible) { action_->setVisible(visible); }
bool MenuItem::Visible() const { return action_->isVisible(); }

void MenuItem::Click() {
  if (!onClick || form_.TakingDown()) return;
  // The copy keeps the running function alive if the handler assigns a new onClick.
  MenuEvent run = onClick;
  run(*this);
}

Form::Form(std::string name) : name_(std::move(name)) {
  window_ = new FormWindow(*this);
  window_->setObjectName(QString::fromStdString(name_));
  // Closing must not free the window, because the destructor deletes it.
  window_->setAttribute(Qt::WA_DeleteOnClose, false);
  // Keeps the menu bar inside the window, where it counts towards the window's size hint.
  window_->menuBar()->setNativeMenuBar(false);
  window_->menuBar()->hide();
  client_ = new QWidget;
  window_->setCentralWidget(client_);
  InitContainer(client_, this);
  ApplyClientSize();
  UpdateWindowFlags();
}

Form::~Form() {
  // Set before anything is freed: deleting the window can still cause focus and activation
  // changes, and the Note methods and RaiseForm ignore them from here on.
  takingDown_ = true;
  if (gActiveForm == this) gActiveForm = nullptr;
  if (MainForm() == this) SetMainForm(nullptr);
  // The window takes every widget with it; the controls go after.
  delete window_;
  window_ = nullptr;
  menuItems_.clear();
  controls_.clear();
}

void Form::FinishCreate() { RaiseForm(onCreate); }

void Form::SetCaption(const std::string& caption) { window_->setWindowTitle(ToQt(caption)); }
std::string Form::Caption() const { return FromQt(window_->windowTitle()); }

void Form::SetClientSize(int width, int height) {
  clientWidth_ = width;
  clientHeight_ = height;
  ApplyClientSize();
}

// For a fixed border the client size is pinned and the layout holds the window to it: 400 by 300
// stays 400 by 300, plus the menu bar. For Sizeable the same numbers are only the least size.
void Form::ApplyClientSize() {
  if (border_ == FormBorder::Sizeable) {
    window_->layout()->setSizeConstraint(QLayout::SetMinimumSize);
    client_->setMinimumSize(clientWidth_, clientHeight_);
    // Lifts the maximum that setFixedSize left on the client area under an earlier fixed border.
    client_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // A fixed size set before leaves its bound on the window itself.
    window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    client_->resize(clientWidth_, clientHeight_);
  } else {
    window_->layout()->setSizeConstraint(QLayout::SetFixedSize);
    client_->setFixedSize(clientWidth_, clientHeight_);
  }
  window_->adjustSize();
}
int Form::ClientWidth() const { return client_->width(); }
int Form::ClientHeight() const { return client_->height(); }

// The size hint is usable before the window is first shown, so CentreOnScreen works on a hidden
// form.
int Form::Width() const { return window_->sizeHint().width(); }
int Form::Height() const { return window_->sizeHint().height(); }

void Form::SetPosition(int left, int top) { window_->move(left, top); }
int Form::Left() const { return window_->x(); }
int Form::Top() const { return window_->y(); }

// Each half is rounded down by itself: a 1920 screen and a 401 wide form give 960 - 200 = 760, not
// 759.
void Form::CentreOnScreen() { SetPosition(ScreenWidth() / 2 - Width() / 2, ScreenHeight() / 2 - Height() / 2); }

void Form::SetBorder(FormBorder border) {
  border_ = border;
  ApplyClientSize();
  UpdateWindowFlags();
}

void Form::SetStayOnTop(bool onTop) {
  stayOnTop_ = onTop;
  UpdateWindowFlags();
}

void Form::UpdateWindowFlags() {
  // Read first, because setWindowFlags hides a visible window. It is shown again below directly,
  // not through Show, so no second show event is raised.
  bool wasVisible = window_->isVisible();
  // CustomizeWindowHint turns off the default title bar hints, so each border lists the buttons it
  // wants.
  Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  switch (border_) {
    case FormBorder::Single:
      flags |= Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
      break;
    case FormBorder::Sizeable:
      flags |= Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
      break;
    case FormBorder::Dialog:
      flags |= Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
      break;
    case FormBorder::DialogNoButtons:
      flags |= Qt::Dialog;
      break;
  }
  if (stayOnTop_) flags |= Qt::WindowStaysOnTopHint;
  window_->setWindowFlags(flags);
  if (wasVisible) window_->show();
}

void Form::Show() {
  // Taken before showing, so that onShow is raised just when a hidden form appears, not when a
  // visible one is brought forward.
  bool wasVisible = window_->isVisible();
  window_->show();
  window_->raise();
  window_->activateWindow();
  if (!wasVisible) RaiseForm(onShow);
  NoteActivated();
}

void Form::Hide() {
  window_->hide();
  if (gActiveForm == this) {
    // Cleared before the event, so the handler already sees Active() as false.
    gActiveForm = nullptr;
    RaiseForm(onDeactivate);
  }
}

// Runs the window's close event, as the title bar's close button does; false means the close was
// refused.
bool Form::Close() { return window_->close(); }

bool Form::Visible() const { return window_->isVisible(); }
bool Form::Active() const { return gActiveForm == this; }

Control* Form::FindControl(const std::string& name) const {
  auto found = byName_.find(name);
  return found == byName_.end() ? nullptr : found->second;
}

std::vector<Control*> Form::AllControls() const {
  std::vector<Control*> all;
  all.reserve(controls_.size());
  for (const auto& control : controls_) all.push_back(control.get());
  return all;
}

MenuItem& Form::AddMenu(const std::string& name, const std::string& caption) {
  window_->menuBar()->show();
  auto item = std::unique_ptr<MenuItem>(new MenuItem(*this, nullptr, name, caption));
  MenuItem& added = *item;
  menuItems_.push_back(std::move(item));
  if (!menuByName_.emplace(name, &added).second) {
    std::fprintf(stderr, "forms: two menu items named %s\n", name.c_str());
    std::abort();
  }
  return added;
}

MenuItem* Form::FindMenuItem(const std::string& name) const {
  auto found = menuByName_.find(name);
  return found == menuByName_.end() ? nullptr : found->second;
}

QMainWindow* Form::Window() const { return window_; }

void Form::Adopt(std::unique_ptr<Control> control) {
  // A second control of one name is a fault in the form's building code.
  if (!byName_.emplace(control->Name(), control.get()).second) {
    std::fprintf(stderr, "forms: two controls named %s on form %s\n", control->Name().c_str(), name_.c_str());
    std::abort();
  }
  controls_.push_back(std::move(control));
}

// Moving from A to B raises A's onExit, then B's onEnter. focused_ changes before both, so either
// handler reads B from FocusedControl. Focus coming back to the same control raises nothing.
void Form::NoteFocusIn(Control& control) {
  if (takingDown_ || focused_ == &control) return;
  Control* previous = focused_;
  focused_ = &control;
  if (previous != nullptr) previous->Raise(previous->onExit);
  control.Raise(control.onEnter);
}

// Show calls this too, so a second report for the form that is already active must do nothing. The
// previous form hears onDeactivate before this one hears onActivate.
void Form::NoteActivated() {
  if (takingDown_ || gActiveForm == this) return;
  Form* previous = gActiveForm;
  gActiveForm = this;
  if (previous != nullptr) previous->RaiseForm(previous->onDeactivate);
  RaiseForm(onActivate);
}

void Form::NoteClosed() {
  if (gActiveForm == this) {
    gActiveForm = nullptr;
    RaiseForm(onDeactivate);
  }
  RaiseForm(onClose);
  // Checked after onClose, so a handler that names another main form keeps the application
  // running.
  if (MainForm() == this) QuitApplication();
}

void Form::RaiseForm(const FormEvent& handler) {
  if (!handler || takingDown_) return;
  FormEvent run = handler;
  run(*this);
}

}  // namespace forms
