/*
 * Lets the user walk the folder tree with a list of folders and a box of starting points. Changes
 * of the open folder go through SetDirectory, which refills the list, moves the linked box to the
 * matching root and then raises the change event. A pick in the box takes the same path. In both
 * controls a line's index is also the index of its path in a parallel vector, so the two must be
 * filled in the same order.
 */
#include "forms/folder_chooser.h"

#include <QListView>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <system_error>
#include <utility>

#include "forms/qt_parts.h"

namespace forms {

namespace fs = std::filesystem;

namespace {
bool LessIgnoringCase(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // tolower is undefined for negative values other than EOF, which bytes above 127 become where
    // char is signed; hence the casts.
    return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
  });
}

// Whether the folder lies at or below the root.
bool LiesBelow(const fs::path& folder, const fs::path& root) {
  auto f = folder.begin();
  for (auto r = root.begin(); r != root.end(); ++r, ++f) {
    if (r->empty()) continue;
    // Whole components are compared, so /home/ab does not count as below /home/a.
    if (f == folder.end() || *f != *r) return false;
  }
  return true;
}
}  // namespace

FolderList::FolderList(Container& parent, std::string name) : ListBox(parent, std::move(name)) {
  static_cast<TextListModel*>(static_cast<QListView*>(Widget())->model())->SetUtf8(true);
}

// The argument may refer to an element of linePaths_, as it does on a double-click, and Fill
// clears that vector. After Fill only the copy in directory_ may be used.
bool FolderList::SetDirectory(const fs::path& directory) {
  std::error_code error;
  fs::path folder = fs::weakly_canonical(fs::absolute(directory, error), error);
  if (error || !fs::is_directory(folder, error)) return false;
  // Opening the folder already open succeeds without a new reading or an event; Refresh is the way
  // to read it again.
  if (folder == directory_) return true;
  directory_ = folder;
  Fill();
  if (rootBox_ != nullptr) rootBox_->ShowRootOf(directory_);
  Raise(onChange);
  return true;
}

fs::path FolderList::LinePath(int index) const {
  if (index < 0 || index >= static_cast<int>(linePaths_.size())) return {};
  return linePaths_[static_cast<std::size_t>(index)];
}

void FolderList::Refresh() { Fill(); }

void FolderList::Fill() {
  std::vector<fs::path> chain;
  for (fs::path step = directory_; !step.empty(); step = step.parent_path()) {
    chain.push_back(step);
    // The parent of / is / itself, so without this test the walk would not end.
    if (step == step.parent_path()) break;
  }
  std::reverse(chain.begin(), chain.end());

  std::vector<std::string> lines;
  linePaths_.clear();
  for (std::size_t depth = 0; depth < chain.size(); ++depth) {
    std::string label = depth == 0 ? chain[depth].string() : chain[depth].filename().string();
    // For /usr/share the lines are /, then usr indented by 2 and share by 4; openLine is 2 and the
    // sub-folders are indented by 6.
    lines.push_back(std::string(depth * 2, ' ') + label);
    linePaths_.push_back(chain[depth]);
  }
  int openLine = static_cast<int>(lines.size()) - 1;

  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator entry(directory_, fs::directory_options::skip_permission_denied, error), end;
       !error && entry != end; entry.increment(error)) {
    // A separate error code, so that an entry that cannot be examined is skipped without ending
    // the listing.
    std::error_code kindError;
    if (!entry->is_directory(kindError)) continue;
    std::string name = entry->path().filename().string();
    if (name.empty() || name[0] == '.') continue;
    names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end(), LessIgnoringCase);
  std::string indent(chain.size() * 2, ' ');
  for (const std::string& name : names) {
    lines.push_back(indent + name);
    linePaths_.push_back(directory_ / name);
  }
  SetItems(std::move(lines));
  SetItemIndex(openLine);
}

void FolderList::DoubleClickByUser(int index) {
  if (index >= 0 && index < static_cast<int>(linePaths_.size())) SetDirectory(linePaths_[static_cast<std::size_t>(index)]);
  ListBox::DoubleClickByUser(index);
}

RootBox::RootBox(Container& parent, std::string name) : ComboBox(parent, std::move(name)) {
  roots_.push_back(fs::path("/"));
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') {
    std::error_code error;
    fs::path homeFolder = fs::weakly_canonical(fs::path(home), error);
    if (!error && homeFolder != roots_.front()) roots_.push_back(homeFolder);
  }
  std::vector<std::string> items;
  for (const fs::path& root : roots_) items.push_back(root.string());
  SetItems(std::move(items));
  static_cast<TextListModel*>(static_cast<ComboWidget*>(Widget())->Model())->SetUtf8(true);
  SetItemIndex(0);
}

void RootBox::LinkFolderList(FolderList& list) {
  folderList_ = &list;
  list.rootBox_ = this;
  ShowRootOf(list.Directory());
}

fs::path RootBox::Root() const {
  int index = ItemIndex();
  if (index < 0 || index >= static_cast<int>(roots_.size())) return {};
  return roots_[static_cast<std::size_t>(index)];
}

void RootBox::ShowRootOf(const fs::path& directory) {
  int best = 0;
  for (int i = 0; i < static_cast<int>(roots_.size()); ++i) {
    // The last match wins: a folder under home matches both / at 0 and home at 1, which gives 1.
    // With no match, as when no folder is open yet, 0 stays.
    if (LiesBelow(directory, roots_[static_cast<std::size_t>(i)])) best = i;
  }
  SetItemIndex(best);
}

void RootBox::PickByUser(int index) {
  SetItemIndex(index);
  // When this opens another folder, the list's change event runs before the one of this box.
  if (folderList_ != nullptr && ItemIndex() >= 0) folderList_->SetDirectory(Root());
  Raise(onChange);
}

}  // namespace forms
