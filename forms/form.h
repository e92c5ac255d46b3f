#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "forms/control.h"

class QAction;
class QMenu;
class QMainWindow;

namespace forms {

class FormWindow;
class MenuItem;

using FormEvent = std::function<void(Form& sender)>;
// Returns whether the form may close.
using CloseQueryEvent = std::function<bool(Form& sender)>;
using MenuEvent = std::function<void(MenuItem& sender)>;

// An item of a form's main menu: a top-level menu, an entry of one, or a separator
// (caption "-"). "&" in a caption marks the access key.
class MenuItem {
 public:
  MenuItem(const MenuItem&) = delete;
  MenuItem& operator=(const MenuItem&) = delete;
  ~MenuItem();

  const std::string& Name() const { return name_; }
  std::string Caption() const;
  MenuItem& AddItem(const std::string& name, const std::string& caption);
  void SetEnabled(bool enabled);
  bool Enabled() const;
  // Enabled itself and every menu it lies in.
  bool EnabledInMenu() const;
  void SetVisible(bool visible);
  bool Visible() const;
  MenuItem* ParentItem() const { return parentItem_; }
  // What choosing the item does: raises its click event.
  void Click();

  MenuEvent onClick;

 private:
  friend class Form;
  MenuItem(Form& form, MenuItem* parentItem, std::string name, const std::string& caption);
  Form& form_;
  MenuItem* parentItem_;
  std::string name_;
  QMenu* menu_ = nullptr;  // a top-level menu
  QAction* action_ = nullptr;
};

enum class FormBorder {
  Single,  // fixed size, title bar with close and minimise buttons
  Sizeable,  // the client size set is the least; the window grows, with a maximise button
  Dialog,  // fixed size, title bar with close button
  DialogNoButtons,
};

// A top-level window with a client area on which controls are placed at absolute
// positions; the area keeps the size set unless the border lets the window grow. Forms are created hidden; building the controls and then
// FinishCreate (which raises the create event) makes the form ready.
class Form : public Container {
 public:
  explicit Form(std::string name);
  ~Form();

  const std::string& Name() const { return name_; }
  void FinishCreate();

  void SetCaption(const std::string& caption);
  std::string Caption() const;
  void SetClientSize(int width, int height);
  int ClientWidth() const;
  int ClientHeight() const;
  // The whole window: client area and menu bar.
  int Width() const;
  int Height() const;
  void SetPosition(int left, int top);
  int Left() const;
  int Top() const;
  // Left = screen width / 2 - width / 2, top likewise.
  void CentreOnScreen();
  void SetBorder(FormBorder border);
  void SetStayOnTop(bool onTop);

  // Shows the form without blocking and makes it the active form.
  void Show();
  void Hide();
  // Asks the close query; when it allows, hides the form and returns true. Closing
  // the main form of a running application ends the application.
  bool Close();
  bool Visible() const;
  bool Active() const;

  Control* FindControl(const std::string& name) const;
  template <class T>
  T* Find(const std::string& name) const {
    return dynamic_cast<T*>(FindControl(name));
  }
  // Every control of the form, in the order they were added.
  std::vector<Control*> AllControls() const;
  Control* FocusedControl() const { return focused_; }

  MenuItem& AddMenu(const std::string& name, const std::string& caption);
  MenuItem* FindMenuItem(const std::string& name) const;

  // Enter in the form clicks the default button; Escape clicks the cancel button.
  void SetDefaultButton(Button* button) { defaultButton_ = button; }
  void SetCancelButton(Button* button) { cancelButton_ = button; }
  Button* DefaultButton() const { return defaultButton_; }
  Button* CancelButton() const { return cancelButton_; }

  FormEvent onCreate;
  FormEvent onShow;
  FormEvent onActivate;
  FormEvent onDeactivate;
  CloseQueryEvent onCloseQuery;
  FormEvent onClose;

  QMainWindow* Window() const;
  bool TakingDown() const { return takingDown_; }

 private:
  friend class Container;
  friend class Control;
  friend class ControlBridge;
  friend class FormWindow;
  friend class MenuItem;
  void Adopt(std::unique_ptr<Control> control);
  void NoteFocusIn(Control& control);
  void NoteActivated();
  void NoteClosed();
  void RaiseForm(const FormEvent& handler);
  void UpdateWindowFlags();
  void ApplyClientSize();

  std::string name_;
  FormWindow* window_;
  QWidget* client_;
  std::vector<std::unique_ptr<Control>> controls_;
  std::unordered_map<std::string, Control*> byName_;
  std::vector<std::unique_ptr<MenuItem>> menuItems_;
  std::unordered_map<std::string, MenuItem*> menuByName_;
  Control* focused_ = nullptr;
  Button* defaultButton_ = nullptr;
  Button* cancelButton_ = nullptr;
  FormBorder border_ = FormBorder::Single;
  int clientWidth_ = 400;
  int clientHeight_ = 300;
  bool stayOnTop_ = false;
  bool takingDown_ = false;
};

}  // namespace forms
