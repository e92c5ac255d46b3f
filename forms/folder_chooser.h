#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "forms/list_controls.h"

namespace forms {

// The folder list: the open folder's ancestors from the root down, each indented
// one step further, then the open folder's sub-folders. Double-clicking a line
// opens that folder. Every change of the open folder, by the user or from the
// program, raises the change event.
class FolderList : public ListBox {
 public:
  FolderList(Container& parent, std::string name);
  const std::filesystem::path& Directory() const { return directory_; }
  // False, changing nothing, when the path is not a readable folder.
  bool SetDirectory(const std::filesystem::path& directory);
  // The folder a line stands for.
  std::filesystem::path LinePath(int index) const;
  // Reads the open folder's sub-folders again.
  void Refresh();

  ControlEvent onChange;

 protected:
  void DoubleClickByUser(int index) override;

 private:
  friend class RootBox;
  void Fill();
  std::filesystem::path directory_;
  std::vector<std::filesystem::path> linePaths_;
  RootBox* rootBox_ = nullptr;
};

// The root chooser beside a folder list: the filesystem root and the home folder.
// Choosing one opens it in the linked folder list, then raises the change event.
class RootBox : public ComboBox {
 public:
  RootBox(Container& parent, std::string name);
  void LinkFolderList(FolderList& list);
  // The chosen root, or an empty path when none is chosen.
  std::filesystem::path Root() const;
  const std::vector<std::filesystem::path>& Roots() const { return roots_; }

 protected:
  void PickByUser(int index) override;

 private:
  friend class FolderList;
  void ShowRootOf(const std::filesystem::path& directory);
  std::vector<std::filesystem::path> roots_;
  FolderList* folderList_ = nullptr;
};

}  // namespace forms
