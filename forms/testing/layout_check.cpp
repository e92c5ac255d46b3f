#include "forms/testing/layout_check.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QRect>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QWidget>

#include <sstream>
#include <unordered_map>

#include "forms/qt_parts.h"

namespace forms {

namespace {

// The showing controls of a form, each with the panel it lies on and its place on the
// form's client area.
class ShownControls {
 public:
  explicit ShownControls(const Form& form) : form_(form) {
    std::unordered_map<const Container*, const Panel*> panels;
    for (const Control* control : form.AllControls()) {
      if (const auto* panel = dynamic_cast<const Panel*>(control)) panels[panel] = panel;
    }
    for (const Control* control : form.AllControls()) {
      const auto found = panels.find(&control->Parent());
      holder_[control] = found != panels.end() ? found->second : nullptr;
      if (control->Showing()) showing_.push_back(control);
    }
  }

  const std::vector<const Control*>& Showing() const { return showing_; }
  const Panel* Holder(const Control& control) const { return holder_.at(&control); }
  bool LiesOn(const Control& control, const Control& panel) const {
    for (const Panel* holder = Holder(control); holder != nullptr; holder = Holder(*holder)) {
      if (holder == &panel) return true;
    }
    return false;
  }
  QRect Place(const Control& control) const {
    const QWidget* widget = control.Widget();
    return QRect(widget->mapTo(form_.ClientWidget(), QPoint(0, 0)), widget->size());
  }
  // A page may lie over another and hide it whole: a filled panel drawn over the control
  // that holds all of it.
  bool Covered(const Control& control) const {
    const QRect rect = Place(control);
    for (const Control* other : showing_) {
      if (other == &control || dynamic_cast<const Panel*>(other) == nullptr || LiesOn(control, *other)) continue;
      if (!other->Widget()->autoFillBackground() || !Place(*other).contains(rect)) continue;
      if (DrawnOver(other->Widget(), control.Widget())) return true;
    }
    return false;
  }

 private:
  // Whether widget a is drawn over widget b: of their ancestors (themselves included),
  // the first two that share a parent decide, the later in its stacking order on top.
  static bool DrawnOver(const QWidget* a, const QWidget* b) {
    for (const QWidget* x = a; x != nullptr; x = x->parentWidget()) {
      for (const QWidget* y = b; y != nullptr; y = y->parentWidget()) {
        if (x == y || x->parentWidget() == nullptr || x->parentWidget() != y->parentWidget()) continue;
        const QObjectList& stack = x->parentWidget()->children();
        return stack.indexOf(x) > stack.indexOf(y);
      }
    }
    return false;
  }

  const Form& form_;
  std::unordered_map<const Control*, const Panel*> holder_;
  std::vector<const Control*> showing_;
};

std::string Describe(const QRect& r) {
  std::ostringstream text;
  text << "(" << r.x() << "," << r.y() << " " << r.width() << "x" << r.height() << ")";
  return text.str();
}

// The caption as drawn: "&" marks an access key and is not shown ("&&" shows one).
QString ShownText(QString text) {
  text.replace("&&", "\x01");
  text.remove('&');
  text.replace("\x01", "&");
  return text;
}

// The room a caption needs beside what its control draws around it.
int CaptionRoom(const QWidget* widget) {
  if (auto* radio = qobject_cast<const QRadioButton*>(widget)) {
    const QStyle* style = radio->style();
    return style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, radio) +
           style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, radio);
  }
  if (qobject_cast<const QAbstractButton*>(widget) != nullptr) return 6;
  return 0;
}

void CheckCaption(const Control& control, std::vector<std::string>& faults) {
  const QWidget* widget = control.Widget();
  QString text;
  bool wraps = false;
  if (auto* label = qobject_cast<const QLabel*>(widget)) {
    text = label->text();
    wraps = label->wordWrap();
  } else if (auto* button = qobject_cast<const QAbstractButton*>(widget)) {
    text = ShownText(button->text());
  } else {
    return;
  }
  if (text.isEmpty()) return;
  const QFontMetrics metrics = widget->fontMetrics();
  const int needed = wraps ? 0 : metrics.horizontalAdvance(text) + CaptionRoom(widget);
  const int neededHeight = wraps ? widget->heightForWidth(widget->width()) : metrics.height();
  if (needed > widget->width() || neededHeight > widget->height()) {
    faults.push_back(control.Name() + " cannot show its caption \"" + FromQt(text) + "\": it needs " +
                     std::to_string(needed) + "x" + std::to_string(neededHeight) + ", it has " +
                     std::to_string(widget->width()) + "x" + std::to_string(widget->height()));
  }
}

// A pick list shows its chosen item in its text field: the widest item must fit there,
// whichever one is chosen.
void CheckItems(const Control& control, std::vector<std::string>& faults) {
  const auto* combo = qobject_cast<const QComboBox*>(control.Widget());
  if (combo == nullptr || combo->count() == 0) return;
  const QFontMetrics metrics = combo->fontMetrics();
  int widest = -1;
  int needed = 0;
  for (int i = 0; i < combo->count(); ++i) {
    const int advance = metrics.horizontalAdvance(combo->itemText(i));
    if (advance > needed) {
      needed = advance;
      widest = i;
    }
  }
  QStyleOptionComboBox option;
  option.initFrom(combo);
  option.editable = combo->isEditable();
  // The label is drawn a pixel in from each side of the field.
  const int room =
      combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo).width() - 2;
  if (needed > room) {
    faults.push_back(control.Name() + " cannot show its item \"" + FromQt(combo->itemText(widest)) + "\": it needs " +
                     std::to_string(needed) + ", its text field has " + std::to_string(room));
  }
}

}  // namespace

std::vector<std::string> LayoutFaults(const Form& form) {
  const ShownControls shown(form);
  std::vector<const Control*> seen;
  for (const Control* control : shown.Showing()) {
    if (!shown.Covered(*control)) seen.push_back(control);
  }
  std::vector<std::string> faults;
  const QRect client(QPoint(0, 0), form.ClientWidget()->size());
  for (const Control* control : seen) {
    const QRect rect = shown.Place(*control);
    const Panel* holder = shown.Holder(*control);
    const QRect room = holder != nullptr ? shown.Place(*holder) : client;
    if (!room.contains(rect)) {
      faults.push_back(control->Name() + " " + Describe(rect) + " reaches outside " +
                       (holder != nullptr ? holder->Name() : std::string("the form")) + " " + Describe(room));
    }
    CheckCaption(*control, faults);
    CheckItems(*control, faults);
  }
  for (size_t a = 0; a < seen.size(); ++a) {
    for (size_t b = a + 1; b < seen.size(); ++b) {
      const Control& first = *seen[a];
      const Control& second = *seen[b];
      if (shown.LiesOn(first, second) || shown.LiesOn(second, first)) continue;
      const QRect one = shown.Place(first);
      const QRect other = shown.Place(second);
      if (one.intersects(other)) {
        faults.push_back(first.Name() + " " + Describe(one) + " overlaps " + second.Name() + " " + Describe(other));
      }
    }
  }
  return faults;
}

bool GrabFormPicture(const Form& form, const std::filesystem::path& file) {
  return form.ClientWidget()->grab().save(QString::fromStdString(file.string()), "PNG");
}

}  // namespace forms
