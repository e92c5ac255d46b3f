/*
 * Puts labels and one-line edit boxes on top of QLabel and QLineEdit. The text is held by the
 * widget alone and converted on the way in and out. In an edit box, both the user's typing and a
 * SetText that changes the text raise onChange.
 */
#include "forms/text_controls.h"

#include <QLabel>
#include <QLineEdit>

#include <utility>

#include "forms/qt_parts.h"

namespace forms {

namespace {
QLabel* NewLabel(Container& parent) {
  auto* label = new QLabel(parent.ClientWidget());
  // Otherwise QLabel guesses the format, and a caption containing tags could be drawn as rich
  // text.
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}
QLabel* LabelWidget(const Control& control) { return static_cast<QLabel*>(control.Widget()); }
QLineEdit* EditWidget(const Control& control) { return static_cast<QLineEdit*>(control.Widget()); }
}  // namespace

Label::Label(Container& parent, std::string name, const std::string& caption)
    : Control(parent, std::move(name), NewLabel(parent)) {
  SetCaption(caption);
}

void Label::SetCaption(const std::string& caption) { LabelWidget(*this)->setText(ToQt(caption)); }
std::string Label::Caption() const { return FromQt(LabelWidget(*this)->text()); }

void Label::SetAlignment(TextAlignment alignment) {
  Qt::Alignment horizontal = alignment == TextAlignment::Centre  ? Qt::AlignHCenter
                             : alignment == TextAlignment::Right ? Qt::AlignRight
                                                                 : Qt::AlignLeft;
  LabelWidget(*this)->setAlignment(horizontal | Qt::AlignTop);
}

void Label::SetWordWrap(bool wrap) { LabelWidget(*this)->setWordWrap(wrap); }

Edit::Edit(Container& parent, std::string name)
    : Control(parent, std::move(name), new QLineEdit(parent.ClientWidget())) {
  QLineEdit* edit = EditWidget(*this);
  // Only the user's edits come here; the program's go through SetText.
  QObject::connect(edit, &QLineEdit::textEdited, edit, [this] { Raise(onChange); });
}

std::string Edit::Text() const { return FromQt(EditWidget(*this)->text()); }

void Edit::SetText(const std::string& text) {
  QLineEdit* edit = EditWidget(*this);
  QString shown = ToQt(text);
  // Setting the text already shown raises no onChange.
  if (shown == edit->text()) return;
  {
    // Holds back the widget's own signals during the change. The block ends before onChange is
    // raised, so the handler runs with signals working again.
    QSignalBlocker quiet(edit);
    edit->setText(shown);
  }
  Raise(onChange);
}

void Edit::SetMaxLength(int length) {
  maxLength_ = length > 0 ? length : 0;
  QLineEdit* edit = EditWidget(*this);
  // The line edit does not delete a validator it gives up, so the old one is fetched first and
  // deleted after the swap.
  const QValidator* old = edit->validator();
  edit->setValidator(maxLength_ > 0 ? new LengthValidator(edit, maxLength_) : nullptr);
  delete old;
}

void Edit::SelectAll() { EditWidget(*this)->selectAll(); }

}  // namespace forms
