/*
 * Keeps the items and selection of the combo box and the list box in step with their Qt widgets.
 * Texts live in a TextListModel, while each control holds its own selected index, which overrides
 * whatever the widget picks by itself. Program calls change the model, correct the index and push
 * it out through ShowSelection without raising events. The user's picks go the other way, from
 * widget signal to index to event. During a batch nothing is pushed; EndUpdate catches up.
 */
#include "forms/list_controls.h"

#include <QItemSelectionModel>
#include <QListView>

#include <utility>

#include "forms/qt_parts.h"

namespace forms {

namespace {
// ItemText returns a reference, so the empty answer must outlive the call.
const std::string NO_TEXT;

ComboWidget* NewCombo(Container& parent) { return new ComboWidget(parent.ClientWidget()); }
ComboWidget* ComboWidgetOf(const Control& control) { return static_cast<ComboWidget*>(control.Widget()); }

QListView* NewListView(Container& parent) {
  auto* view = new QListView(parent.ClientWidget());
  // setModel takes no ownership, so the view is made the model's parent and frees it.
  view->setModel(new TextListModel(view));
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Lets Qt measure one line instead of all, which matters for very long lists.
  view->setUniformItemSizes(true);
  return view;
}
QListView* ListViewOf(const Control& control) { return static_cast<QListView*>(control.Widget()); }
TextListModel* ListModelOf(QListView* view) { return static_cast<TextListModel*>(view->model()); }
}  // namespace

int ItemList::Count() const { return static_cast<int>(model_->Items().size()); }

const std::string& ItemList::ItemText(int index) const {
  if (index < 0 || index >= Count()) return NO_TEXT;
  return model_->Items()[static_cast<std::size_t>(index)];
}

const std::vector<std::string>& ItemList::Items() const { return model_->Items(); }

// Control is built before ItemList, so the widget exists when its model is asked for.
ComboBox::ComboBox(Container& parent, std::string name)
    : Control(parent, std::move(name), NewCombo(parent)), ItemList(ComboWidgetOf(*this)->Model()) {
  ComboWidget* combo = ComboWidgetOf(*this);
  combo->SetOwner(this);
  combo->setCurrentIndex(-1);
  // Qt emits activated for the user's choice, not for setCurrentIndex, so program changes do not
  // come through here.
  QObject::connect(combo, &QComboBox::activated, combo, [this](int index) { PickByUser(index); });
}

void ComboBox::ShowSelection() {
  if (model_->Updating()) return;
  ComboWidget* combo = ComboWidgetOf(*this);
  QSignalBlocker quiet(combo);
  // The widget picks item 0 by itself when items arrive; the layer's index rules.
  combo->setCurrentIndex(itemIndex_);
}

void ComboBox::Clear() {
  model_->Replace({});
  itemIndex_ = -1;
  ShowSelection();
}

void ComboBox::AddItem(const std::string& text) {
  model_->Append(text);
  ShowSelection();
}

void ComboBox::SetItems(std::vector<std::string> items) {
  model_->Replace(std::move(items));
  itemIndex_ = -1;
  ShowSelection();
}

void ComboBox::SetItemText(int index, const std::string& text) {
  model_->Set(index, text);
  ShowSelection();
}

void ComboBox::BeginUpdate() { model_->BeginUpdate(); }

void ComboBox::EndUpdate() {
  model_->EndUpdate();
  // Index 5 with 3 items left after the batch becomes -1.
  if (itemIndex_ >= Count()) itemIndex_ = -1;
  ShowSelection();
}

void ComboBox::SetItemIndex(int index) {
  // With 4 items, 0 to 3 are kept; 4 or -7 becomes -1.
  itemIndex_ = (index >= 0 && index < Count()) ? index : -1;
  ShowSelection();
}

std::string ComboBox::Text() const { return ItemText(itemIndex_); }

// The index is stored before the event, so the handler reads the new choice. Picking the same item
// again raises onChange again.
void ComboBox::PickByUser(int index) {
  itemIndex_ = (index >= 0 && index < Count()) ? index : -1;
  ShowSelection();
  Raise(onChange);
}

ListBox::ListBox(Container& parent, std::string name)
    : Control(parent, std::move(name), NewListView(parent)), ItemList(ListModelOf(ListViewOf(*this))) {
  QListView* view = ListViewOf(*this);
  // Mouse events of a Qt item view arrive at its viewport, so the bridge is given that widget.
  new ControlBridge(*this, view->viewport());
  QObject::connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, view, [this, view] {
    // selectionChanged fires whatever the cause; the flag marks changes made by the program, which
    // must raise no click.
    if (showingSelection_ || model_->Updating()) return;
    QModelIndexList rows = view->selectionModel()->selectedRows();
    if (rows.isEmpty()) {
      // A single-selection list keeps its line; the user cannot clear it.
      ShowSelection();
      return;
    }
    itemIndex_ = rows.front().row();
    // Pressing a new line raises the click here, and the clicked signal on release then sees the
    // flag and stays quiet, so one press gives one event.
    clickRaisedThisPress_ = true;
    Raise(onClick);
  });
  QObject::connect(view, &QAbstractItemView::clicked, view, [this](const QModelIndex&) {
    // A click on the line that was already selected changes no selection.
    if (!clickRaisedThisPress_) Raise(onClick);
    clickRaisedThisPress_ = false;
  });
  QObject::connect(view, &QAbstractItemView::doubleClicked, view,
                   [this](const QModelIndex& index) { DoubleClickByUser(index.row()); });
}

void ListBox::ShowSelection() {
  if (model_->Updating()) return;
  QListView* view = ListViewOf(*this);
  QItemSelectionModel* selection = view->selectionModel();
  showingSelection_ = true;
  if (itemIndex_ < 0) {
    // Drops the current line as well as the selection.
    selection->clear();
  } else {
    QModelIndex line = view->model()->index(itemIndex_, 0);
    selection->setCurrentIndex(line, QItemSelectionModel::ClearAndSelect);
    view->scrollTo(line);
  }
  showingSelection_ = false;
}

void ListBox::Clear() {
  // Replacing the items can make the view change its selection; the flag keeps that from being
  // taken for the user's.
  showingSelection_ = true;
  model_->Replace({});
  showingSelection_ = false;
  itemIndex_ = -1;
  ShowSelection();
}

// Appending moves no existing line, so the selection need not be shown again.
void ListBox::AddItem(const std::string& text) {
  showingSelection_ = true;
  model_->Append(text);
  showingSelection_ = false;
}

void ListBox::SetItems(std::vector<std::string> items) {
  showingSelection_ = true;
  model_->Replace(std::move(items));
  showingSelection_ = false;
  itemIndex_ = -1;
  ShowSelection();
}

void ListBox::InsertItem(int index, const std::string& text) {
  // An index equal to Count() is allowed and appends.
  if (index < 0 || index > Count()) return;
  showingSelection_ = true;
  model_->Insert(index, text);
  showingSelection_ = false;
  if (itemIndex_ >= index) ++itemIndex_;
  ShowSelection();
}

void ListBox::DeleteItem(int index) {
  if (index < 0 || index >= Count()) return;
  showingSelection_ = true;
  model_->Remove(index);
  showingSelection_ = false;
  if (itemIndex_ == index) {
    itemIndex_ = -1;
  } else if (itemIndex_ > index) {
    --itemIndex_;
  }
  ShowSelection();
}

void ListBox::SetItemText(int index, const std::string& text) {
  showingSelection_ = true;
  model_->Set(index, text);
  showingSelection_ = false;
  ShowSelection();
}

void ListBox::BeginUpdate() { model_->BeginUpdate(); }

void ListBox::EndUpdate() {
  showingSelection_ = true;
  model_->EndUpdate();
  showingSelection_ = false;
  if (itemIndex_ >= Count()) itemIndex_ = -1;
  ShowSelection();
}

void ListBox::SetItemIndex(int index) {
  itemIndex_ = (index >= 0 && index < Count()) ? index : -1;
  ShowSelection();
}

void ListBox::SelectByUser(int index) {
  if (index < 0 || index >= Count()) return;
  QListView* view = ListViewOf(*this);
  clickRaisedThisPress_ = false;
  QModelIndex line = view->model()->index(index, 0);
  // For a new line this runs the selectionChanged handler at once, which stores the index, raises
  // onClick and sets the flag. A line already selected sends no signal, so the click is raised
  // below instead.
  view->selectionModel()->setCurrentIndex(line, QItemSelectionModel::ClearAndSelect);
  view->scrollTo(line);
  if (!clickRaisedThisPress_) Raise(onClick);
  clickRaisedThisPress_ = false;
}

// The row is for derived classes; here the event alone is raised.
void ListBox::DoubleClickByUser(int /*index*/) { Raise(onDoubleClick); }

}  // namespace forms
