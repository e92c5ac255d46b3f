/*
 * Joins Qt's widgets and events to the form layer's controls. A bridge filters a widget's events
 * before the widget gets them and turns them into the control's focus, key and click events; the
 * window class handles closing, activation and the Enter and Escape keys. The bridge and the close
 * and activation handlers raise nothing while their form is being taken down. List lines live in a
 * model that announces single changes to its views, or one reset for a whole batch. UserInput lets
 * a caller start the same control events without a real mouse or keyboard.
 */
#include "forms/qt_parts.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>

#include <utility>

#include "forms/buttons.h"
#include "forms/form.h"
#include "forms/list_controls.h"
#include "forms/panel.h"

namespace forms {

// A valid parent is itself a line, and lines of a flat list have no children, so rows are reported
// for the root only.
int TextListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(items_.size());
}

QVariant TextListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() < 0 || index.row() >= static_cast<int>(items_.size())) return {};
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  const std::string& text = items_[static_cast<std::size_t>(index.row())];
  if (utf8_) return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  return ToQt(text);
}

void TextListModel::Append(std::string text) {
  int row = static_cast<int>(items_.size());
  // The count before the push is the new line's row: with 3 lines, row 3 is announced. Inside a
  // batch the open reset already covers the change, and Qt does not expect row signals within it.
  if (!Updating()) beginInsertRows(QModelIndex(), row, row);
  items_.push_back(std::move(text));
  if (!Updating()) endInsertRows();
}

void TextListModel::Insert(int index, std::string text) {
  // An index out of range is clamped here: with 3 lines, -1 inserts at the front and 9 at the end.
  // Remove and Set ignore such an index instead.
  if (index < 0) index = 0;
  if (index > static_cast<int>(items_.size())) index = static_cast<int>(items_.size());
  if (!Updating()) beginInsertRows(QModelIndex(), index, index);
  items_.insert(items_.begin() + index, std::move(text));
  if (!Updating()) endInsertRows();
}

void TextListModel::Remove(int index) {
  if (index < 0 || index >= static_cast<int>(items_.size())) return;
  if (!Updating()) beginRemoveRows(QModelIndex(), index, index);
  items_.erase(items_.begin() + index);
  if (!Updating()) endRemoveRows();
}

void TextListModel::Set(int index, std::string text) {
  if (index < 0 || index >= static_cast<int>(items_.size())) return;
  items_[static_cast<std::size_t>(index)] = std::move(text);
  if (!Updating()) {
    QModelIndex changed = this->index(index);
    emit dataChanged(changed, changed);
  }
}

void TextListModel::Replace(std::vector<std::string> items) {
  BeginUpdate();
  items_ = std::move(items);
  EndUpdate();
}

void TextListModel::BeginUpdate() {
  // Batches nest: the outermost call alone opens the reset, and its matching EndUpdate closes it.
  // Replace relies on this when it is called inside a batch.
  if (updating_++ == 0) beginResetModel();
}

void TextListModel::EndUpdate() {
  // An EndUpdate without a BeginUpdate is ignored, so the count cannot go below zero.
  if (updating_ == 0) return;
  if (--updating_ == 0) endResetModel();
}

ResizeWatcher::ResizeWatcher(QWidget* watched, std::function<void()> resized)
    : QObject(watched), resized_(std::move(resized)) {
  // The watched widget is also the parent, so the watcher is deleted with it. Returning false from
  // the filter lets the widget handle the resize as usual.
  watched->installEventFilter(this);
}

bool ResizeWatcher::eventFilter(QObject*, QEvent* event) {
  if (event->type() == QEvent::Resize) resized_();
  return false;
}

ControlBridge::ControlBridge(Control& control, QWidget* widget) : QObject(widget), control_(control) {
  widget->installEventFilter(this);
}

bool ControlBridge::eventFilter(QObject* watched, QEvent* event) {
  Form& form = control_.OwnerForm();
  if (form.TakingDown()) return false;
  switch (event->type()) {
    case QEvent::FocusIn:
      if (watched == control_.Widget()) form.NoteFocusIn(control_);
      break;
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      QString text = key->text();
      if (text.isEmpty() || !control_.onKeyPress) break;
      // The handler gets one Latin-1 character. A key whose text has no Latin-1 form, such as the
      // euro sign, gives 0 and goes on to the widget without the handler seeing it.
      char character = text.at(0).toLatin1();
      if (character == 0) break;
      // The copy keeps the running function alive if the handler assigns a new one to onKeyPress.
      // A handler that sets the character to 0 swallows the key: returning true stops the event
      // before the widget.
      KeyPressEvent handler = control_.onKeyPress;
      handler(control_, character);
      if (character == 0) return true;
      break;
    }
    case QEvent::KeyRelease: {
      auto* key = static_cast<QKeyEvent*>(event);
      // A held key sends repeated releases; those are skipped, so onKeyUp comes once, when the key
      // is let go.
      if (!key->isAutoRepeat()) control_.Raise(control_.onKeyUp);
      break;
    }
    case QEvent::MouseButtonPress:
      if (auto* list = dynamic_cast<ListBox*>(&control_)) list->clickRaisedThisPress_ = false;
      break;
    case QEvent::MouseButtonRelease:
      // A click on a panel's own background, not on one of its controls.
      if (dynamic_cast<Panel*>(&control_) != nullptr && watched == control_.Widget()) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        QWidget* panel = control_.Widget();
        QPoint at = mouse->position().toPoint();
        // The release must still lie on the panel: a press dragged out of it and let go there is
        // no click.
        if (panel->rect().contains(at) && panel->childAt(at) == nullptr) control_.Raise(control_.onClick);
      }
      break;
    default:
      break;
  }
  return false;
}

void FormWindow::closeEvent(QCloseEvent* event) {
  if (form_.TakingDown()) {
    event->accept();
    return;
  }
  bool mayClose = true;
  if (form_.onCloseQuery) {
    CloseQueryEvent query = form_.onCloseQuery;
    mayClose = query(form_);
  }
  if (!mayClose) {
    event->ignore();
    return;
  }
  event->accept();
  form_.NoteClosed();
}

void FormWindow::changeEvent(QEvent* event) {
  // Deactivation is raised when another form becomes active or this one hides, so
  // switching to another program does not count.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && !form_.TakingDown()) form_.NoteActivated();
  QMainWindow::changeEvent(event);
}

void FormWindow::keyPressEvent(QKeyEvent* event) {
  Button* target = nullptr;
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) target = form_.DefaultButton();
  if (event->key() == Qt::Key_Escape) target = form_.CancelButton();
  // A button that is hidden or disabled is not clicked; the key then takes Qt's normal path.
  if (target != nullptr && target->Showing() && target->EnabledInForm()) {
    target->Click();
    event->accept();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

ComboWidget::ComboWidget(QWidget* parent) : QComboBox(parent), model_(new TextListModel(this)) {
  setModel(model_);
  // Sizes are fixed by the form, so never measure tens of thousands of items.
  setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  setMinimumContentsLength(1);
  if (auto* list = qobject_cast<QListView*>(view())) list->setUniformItemSizes(true);
}

void ComboWidget::showPopup() {
  // Raised before the list opens, so a handler can still fill the items that are about to be
  // shown.
  if (owner_ != nullptr) UserInput::DropDown(*owner_);
  QComboBox::showPopup();
}

QValidator::State LengthValidator::validate(QString& input, int& /*position*/) const {
  // Invalid makes the line edit refuse the change. With a limit of 5, five characters pass and a
  // sixth is refused; 0 means no limit.
  if (maxLength_ > 0 && input.size() > maxLength_) return Invalid;
  return Acceptable;
}

void UserInput::DropDown(ComboBox& combo) { combo.Raise(combo.onDropDown); }
void UserInput::Pick(ComboBox& combo, int index) { combo.PickByUser(index); }
void UserInput::SelectLine(ListBox& list, int index) { list.SelectByUser(index); }
void UserInput::DoubleClickLine(ListBox& list, int index) {
  // Selecting first means the double-click is handled with its line already chosen.
  list.SelectByUser(index);
  list.DoubleClickByUser(index);
}
void UserInput::ClickBackground(Control& control) { control.Raise(control.onClick); }

}  // namespace forms
