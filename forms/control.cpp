/*
 * Carries the common behaviour of controls over to their Qt widgets, and builds the controls of a
 * container. Each Add method goes through Place, which creates the control, shows it, lists it
 * among the container's children and hands it to the form. InitContainer has to run before the
 * first of these, since it sets the client widget and form that they use.
 */
#include "forms/control.h"

#include <QFont>
#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <utility>

#include "forms/buttons.h"
#include "forms/folder_chooser.h"
#include "forms/form.h"
#include "forms/list_controls.h"
#include "forms/panel.h"
#include "forms/qt_parts.h"
#include "forms/text_controls.h"

namespace forms {

Control::Control(Container& parent, std::string name, QWidget* widget)
    : parent_(parent), form_(parent.ContainerForm()), name_(std::move(name)), widget_(widget) {
  widget_->setObjectName(QString::fromStdString(name_));
  new ControlBridge(*this, widget_);
}

Control::~Control() = default;

void Control::Raise(const ControlEvent& handler) {
  if (!handler || form_.TakingDown()) return;
  // A copy, so that a handler may replace itself while it runs.
  ControlEvent run = handler;
  run(*this);
}

void Control::SetBounds(const Bounds& bounds) {
  widget_->setGeometry(bounds.left, bounds.top, bounds.width, bounds.height);
}

// The gaps are measured now, so the bounds must be set first. A later SetBounds does not update
// them, and the next resize brings an anchored edge back to the old distance.
void Control::SetAnchors(bool right, bool bottom) {
  const QRect r = widget_->geometry();
  const QWidget* room = parent_.ClientWidget();
  anchorRight_ = right;
  anchorBottom_ = bottom;
  rightGap_ = room->width() - (r.x() + r.width());
  bottomGap_ = room->height() - (r.y() + r.height());
}

void Container::FollowAnchors() {
  for (Control* control : children_) {
    if (!control->anchorRight_ && !control->anchorBottom_) continue;
    QRect r = control->widget_->geometry();
    // With x 10 and width 100 in a client 400 wide, the gap is 290; at 500 wide the width becomes
    // 500 - 290 - 10 = 200. Below 300 it stays 0.
    if (control->anchorRight_) r.setWidth(std::max(0, client_->width() - control->rightGap_ - r.x()));
    if (control->anchorBottom_) r.setHeight(std::max(0, client_->height() - control->bottomGap_ - r.y()));
    control->widget_->setGeometry(r);
  }
}

Bounds Control::GetBounds() const {
  QRect r = widget_->geometry();
  return Bounds{r.x(), r.y(), r.width(), r.height()};
}

void Control::SetVisible(bool visible) {
  visible_ = visible;
  widget_->setVisible(visible);
}

bool Control::Showing() const { return widget_->isVisible(); }

void Control::SetEnabled(bool enabled) {
  enabled_ = enabled;
  widget_->setEnabled(enabled);
}

bool Control::EnabledInForm() const { return widget_->isEnabled(); }

void Control::SetHint(const std::string& hint) { widget_->setToolTip(ToQt(hint)); }

// Starts from the widget's present font, so an empty face or a size of 0 keeps what an earlier
// call set, while bold and italic are replaced on every call.
void Control::SetFont(const Font& font) {
  QFont qfont = widget_->font();
  if (!font.face.empty()) qfont.setFamily(ToQt(font.face));
  if (font.pixelSize > 0) qfont.setPixelSize(font.pixelSize);
  qfont.setBold(font.bold);
  qfont.setItalic(font.italic);
  widget_->setFont(qfont);
}

void Control::SetTextColour(Colour colour) {
  QPalette palette = widget_->palette();
  QColor qcolour(colour.red, colour.green, colour.blue);
  // Qt widgets draw their text with different palette roles: labels use WindowText, edits and
  // lists Text, and buttons ButtonText.
  palette.setColor(QPalette::WindowText, qcolour);
  palette.setColor(QPalette::Text, qcolour);
  palette.setColor(QPalette::ButtonText, qcolour);
  widget_->setPalette(palette);
}

void Control::BringToFront() { widget_->raise(); }

void Control::SetFocus() {
  if (!Showing() || !EnabledInForm()) return;
  widget_->setFocus(Qt::OtherFocusReason);
  // Focused asks the form and not Qt, and Qt delivers focus events only in an active window, so
  // the form is told directly.
  form_.NoteFocusIn(*this);
}

bool Control::Focused() const { return form_.FocusedControl() == this; }

void Container::InitContainer(QWidget* client, Form* form) {
  client_ = client;
  containerForm_ = form;
  new ResizeWatcher(client_, [this] { FollowAnchors(); });
}

template <class T, class... Args>
T& Container::Place(const std::string& name, const Bounds& bounds, Args&&... args) {
  auto control = std::make_unique<T>(*this, name, std::forward<Args>(args)...);
  T& placed = *control;
  placed.SetBounds(bounds);
  // Qt keeps a child created under an already shown parent hidden until it is shown explicitly.
  placed.Widget()->setVisible(true);
  children_.push_back(&placed);
  // Ownership passes to the form. children_ keeps a plain pointer, and the returned reference
  // stays valid because moving the unique_ptr does not move the control.
  containerForm_->Adopt(std::move(control));
  return placed;
}

Label& Container::AddLabel(const std::string& name, const Bounds& bounds, const std::string& caption) {
  return Place<Label>(name, bounds, caption);
}
Edit& Container::AddEdit(const std::string& name, const Bounds& bounds) { return Place<Edit>(name, bounds); }
ComboBox& Container::AddComboBox(const std::string& name, const Bounds& bounds) {
  return Place<ComboBox>(name, bounds);
}
ListBox& Container::AddListBox(const std::string& name, const Bounds& bounds) {
  return Place<ListBox>(name, bounds);
}
Button& Container::AddButton(const std::string& name, const Bounds& bounds, const std::string& caption) {
  return Place<Button>(name, bounds, caption);
}
RadioButton& Container::AddRadioButton(const std::string& name, const Bounds& bounds, const std::string& caption) {
  return Place<RadioButton>(name, bounds, caption);
}
Panel& Container::AddPanel(const std::string& name, const Bounds& bounds) { return Place<Panel>(name, bounds); }
Image& Container::AddImage(const std::string& name, const Bounds& bounds) { return Place<Image>(name, bounds); }
RootBox& Container::AddRootBox(const std::string& name, const Bounds& bounds) {
  return Place<RootBox>(name, bounds);
}
FolderList& Container::AddFolderList(const std::string& name, const Bounds& bounds) {
  return Place<FolderList>(name, bounds);
}

}  // namespace forms
