#pragma once
// The Qt side of the form layer. Only the layer's own sources and its test driver
// include this header.
#include <QAbstractListModel>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QObject>
#include <QRadioButton>
#include <QString>
#include <QValidator>

#include <functional>
#include <string>
#include <vector>

#include "forms/control.h"


namespace forms {

class ComboBox;
class ListBox;

inline QString ToQt(const std::string& text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::string FromQt(const QString& text) {
  QByteArray bytes = text.toLatin1();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// The lines of a list or combo box. Between BeginUpdate and EndUpdate changes are
// announced as one reset, which keeps bulk fills fast.
class TextListModel : public QAbstractListModel {
 public:
  explicit TextListModel(QObject* parent) : QAbstractListModel(parent) {}
  int rowCount(const QModelIndex& parent) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  const std::vector<std::string>& Items() const { return items_; }
  void Append(std::string text);
  void Insert(int index, std::string text);
  void Remove(int index);
  void Set(int index, std::string text);
  void Replace(std::vector<std::string> items);
  void BeginUpdate();
  void EndUpdate();
  bool Updating() const { return updating_ > 0; }
  // Lines that hold file names are shown as UTF-8 rather than single-byte text.
  void SetUtf8(bool utf8) { utf8_ = utf8; }

 private:
  std::vector<std::string> items_;
  int updating_ = 0;
  bool utf8_ = false;
};

// Runs its action after every size change of the widget it watches.
class ResizeWatcher : public QObject {
 public:
  ResizeWatcher(QWidget* watched, std::function<void()> resized);
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void()> resized_;
};

// Watches a control's widget: focus, keys, clicks on a panel's background.
class ControlBridge : public QObject {
 public:
  ControlBridge(Control& control, QWidget* widget);
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Control& control_;
};

class FormWindow : public QMainWindow {
 public:
  explicit FormWindow(Form& form) : form_(form) {}

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  Form& form_;
};

class ComboWidget : public QComboBox {
 public:
  explicit ComboWidget(QWidget* parent);
  void SetOwner(ComboBox* owner) { owner_ = owner; }
  TextListModel* Model() const { return model_; }
  void showPopup() override;

 private:
  ComboBox* owner_ = nullptr;
  TextListModel* model_;
};

// Turning a radio button on is left to the layer, which keeps siblings exclusive
// and lets the program turn a button off.
class RadioWidget : public QRadioButton {
 public:
  using QRadioButton::QRadioButton;

 protected:
  void nextCheckState() override {}
};

// Refuses typing that would make the text longer than the limit. The box takes a
// longer text from the program whole (no validation runs there), and edits of such
// a text are not refused.
class LengthValidator : public QValidator {
 public:
  LengthValidator(QLineEdit* edit, int maxLength) : QValidator(edit), maxLength_(maxLength) {}
  State validate(QString& input, int& position) const override;

 private:
  int maxLength_;
};

// What the user's own actions do to a control; the test driver takes these paths.
struct UserInput {
  static void DropDown(ComboBox& combo);
  static void Pick(ComboBox& combo, int index);
  static void SelectLine(ListBox& list, int index);
  static void DoubleClickLine(ListBox& list, int index);
  static void ClickBackground(Control& control);
};

}  // namespace forms
