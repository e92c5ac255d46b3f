#pragma once
#include <string>
#include <vector>

#include "forms/control.h"

namespace forms {

class TextListModel;

// Items kept by the list and combo boxes. Fill them through SetItems, or add them
// between BeginUpdate and EndUpdate, so that tens of thousands of lines fill in
// one batch.
class ItemList {
 public:
  int Count() const;
  const std::string& ItemText(int index) const;  // empty for an index outside the items
  const std::vector<std::string>& Items() const;

 protected:
  explicit ItemList(TextListModel* model) : model_(model) {}
  ~ItemList() = default;
  TextListModel* model_;
};

// A pick-only combo box: the user can only choose one of its items.
// Setting the selection from the program raises nothing; an index outside the
// items leaves no selection, read back as -1. The user's choice raises the change
// event (after the drop-down event when the list was opened).
class ComboBox : public Control, public ItemList {
 public:
  ComboBox(Container& parent, std::string name);
  void Clear();
  void AddItem(const std::string& text);
  void SetItems(std::vector<std::string> items);
  void SetItemText(int index, const std::string& text);
  void BeginUpdate();
  void EndUpdate();

  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int index);
  std::string Text() const;

  ControlEvent onChange;
  ControlEvent onDropDown;

 protected:
  // What the user's choice of an item does.
  virtual void PickByUser(int index);

 private:
  friend struct UserInput;
  void ShowSelection();
  int itemIndex_ = -1;
};

// A list box with one selected line at most.
// The selection stays on its line when lines are inserted or removed before it or
// its text is replaced; removing the selected line leaves no selection. Setting the
// selection from the program raises no click; the user's selection does.
class ListBox : public Control, public ItemList {
 public:
  ListBox(Container& parent, std::string name);
  void Clear();
  void AddItem(const std::string& text);
  void SetItems(std::vector<std::string> items);
  void InsertItem(int index, const std::string& text);
  void DeleteItem(int index);
  void SetItemText(int index, const std::string& text);
  void BeginUpdate();
  void EndUpdate();

  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int index);

  ControlEvent onDoubleClick;

 protected:
  virtual void DoubleClickByUser(int index);

 private:
  friend class ControlBridge;
  friend struct UserInput;
  void ShowSelection();
  void SelectByUser(int index);
  int itemIndex_ = -1;
  bool clickRaisedThisPress_ = false;
  bool showingSelection_ = false;
};

}  // namespace forms
