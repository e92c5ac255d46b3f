#pragma once
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace forms {

class Button;
class ComboBox;
class Container;
class Control;
class Edit;
class FolderList;
class Form;
class Image;
class Label;
class ListBox;
class Panel;
class RadioButton;
class RootBox;

// Position and size in pixels, relative to the client area of the parent.
struct Bounds {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

struct Colour {
  unsigned char red = 0;
  unsigned char green = 0;
  unsigned char blue = 0;
};

// An empty face or a size of 0 keeps the default.
struct Font {
  std::string face;
  int pixelSize = 0;
  bool bold = false;
  bool italic = false;
};

enum class TextAlignment { Left, Centre, Right };

// Every handler receives the control that raised the event.
using ControlEvent = std::function<void(Control& sender)>;
// The character of the key; a handler that sets it to 0 swallows the key.
using KeyPressEvent = std::function<void(Control& sender, char& key)>;

// Common part of every control. Texts are single-byte (Latin-1) strings, the way
// the data files store them, so every byte a record holds survives a round trip.
class Control {
 public:
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const std::string& Name() const { return name_; }
  Form& OwnerForm() const { return form_; }
  Container& Parent() const { return parent_; }

  void SetBounds(const Bounds& bounds);
  Bounds GetBounds() const;
  // Keeps the right or bottom edge at its present distance from its container's edge
  // when the container grows or shrinks; the left and top edges stay where they are.
  void SetAnchors(bool right, bool bottom);

  // The control's own flags; a control shows only when its parents and form show too.
  void SetVisible(bool visible);
  bool Visible() const { return visible_; }
  bool Showing() const;
  void SetEnabled(bool enabled);
  bool Enabled() const { return enabled_; }
  // Enabled itself and every panel it lies on.
  bool EnabledInForm() const;

  // A hint is shown as a tool tip; an empty text shows none.
  void SetHint(const std::string& hint);
  void SetFont(const Font& font);
  void SetTextColour(Colour colour);
  void BringToFront();

  // Gives the control the input focus in its form (enter and exit events run).
  // Ignored while the control is hidden or disabled.
  void SetFocus();
  bool Focused() const;

  ControlEvent onClick;
  ControlEvent onEnter;
  ControlEvent onExit;
  KeyPressEvent onKeyPress;
  ControlEvent onKeyUp;

  QWidget* Widget() const { return widget_; }

 protected:
  Control(Container& parent, std::string name, QWidget* widget);
  // Runs a handler unless the form is being taken down.
  void Raise(const ControlEvent& handler);

 private:
  friend class ControlBridge;
  friend class Form;
  friend struct UserInput;
  friend class Container;
  Container& parent_;
  Form& form_;
  std::string name_;
  QWidget* widget_;
  bool visible_ = true;
  bool enabled_ = true;
  bool anchorRight_ = false;
  bool anchorBottom_ = false;
  int rightGap_ = 0;
  int bottomGap_ = 0;
};

// A form or a panel: what controls are placed on. Every control is found by its
// name through its form; the names are unique within a form.
class Container {
 public:
  Container(const Container&) = delete;
  Container& operator=(const Container&) = delete;

  Label& AddLabel(const std::string& name, const Bounds& bounds, const std::string& caption = {});
  Edit& AddEdit(const std::string& name, const Bounds& bounds);
  ComboBox& AddComboBox(const std::string& name, const Bounds& bounds);
  ListBox& AddListBox(const std::string& name, const Bounds& bounds);
  Button& AddButton(const std::string& name, const Bounds& bounds, const std::string& caption);
  RadioButton& AddRadioButton(const std::string& name, const Bounds& bounds, const std::string& caption);
  Panel& AddPanel(const std::string& name, const Bounds& bounds);
  Image& AddImage(const std::string& name, const Bounds& bounds);
  RootBox& AddRootBox(const std::string& name, const Bounds& bounds);
  FolderList& AddFolderList(const std::string& name, const Bounds& bounds);

  // The controls placed directly on this container, in the order they were added.
  const std::vector<Control*>& Children() const { return children_; }

  QWidget* ClientWidget() const { return client_; }
  Form& ContainerForm() const { return *containerForm_; }

 protected:
  Container() = default;
  ~Container() = default;
  void InitContainer(QWidget* client, Form* form);

 private:
  // Moves the edges of the anchored controls after the container's size changed.
  void FollowAnchors();
  friend class Control;
  template <class T, class... Args>
  T& Place(const std::string& name, const Bounds& bounds, Args&&... args);
  QWidget* client_ = nullptr;
  Form* containerForm_ = nullptr;
  std::vector<Control*> children_;
};

}  // namespace forms
