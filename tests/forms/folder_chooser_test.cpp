/*
 * Checks a folder list and the root box linked to it on real folders in a temporary place. Opening
 * a folder, by SetDirectory or by a double click, rebuilds the lines as the ancestors, the open
 * folder and its sub-folders, and raises one change. Choosing a root opens it in the list before
 * the box raises its own change, and the shared list of events keeps that order.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "forms/forms.h"
#include "forms/testing/forms_driver.h"
#include "tests/support/temp_folder.h"

namespace forms {
namespace {

namespace fs = std::filesystem;

class FolderChooserTest : public ::testing::Test {
 protected:
  FolderChooserTest() {
    folders = &form.AddFolderList("DirectoryBox", {10, 40, 250, 200});
    roots = &form.AddRootBox("DriveBox", {10, 10, 250, 21});
    roots->LinkFolderList(*folders);
    folders->onChange = [this](Control& sender) {
      events.push_back("change " + sender.Name() + " " + folders->Directory().string());
    };
    roots->onChange = [this](Control& sender) {
      events.push_back("change " + sender.Name() + " " + roots->Root().string());
    };
    form.Show();
    // The tree has sub-folders in mixed case, a hidden folder and a file, so that both the sorting
    // and the leaving out can be seen.
    fs::create_directories(temp.Path() / "slots" / "b");
    fs::create_directories(temp.Path() / "slots" / "A");
    fs::create_directories(temp.Path() / "slots" / ".hidden");
    temp.WriteFile("slots/zqa040.dat", "x");
    // The list reports resolved paths, so the expected path is resolved too; a temporary folder
    // may be reached through a symbolic link.
    slots = fs::canonical(temp.Path() / "slots");
  }
  FormsDriver driver;
  TempFolder temp;
  fs::path slots;
  Form form{"FNewDirectory"};
  FolderList* folders = nullptr;
  RootBox* roots = nullptr;
  std::vector<std::string> events;
};

TEST_F(FolderChooserTest, ListsAncestorsThenSubFoldersAndSelectsTheOpenFolder) {
  ASSERT_TRUE(folders->SetDirectory(temp.Path() / "slots" / ".." / "slots"));
  EXPECT_EQ(folders->Directory(), slots);
  EXPECT_EQ(events, (std::vector<std::string>{"change DirectoryBox " + slots.string()}));
  int open = folders->ItemIndex();
  ASSERT_GE(open, 1);
  EXPECT_EQ(folders->LinePath(0), fs::path("/"));
  EXPECT_EQ(folders->ItemText(0), "/");
  EXPECT_EQ(folders->LinePath(open), slots);
  // Sub-folders follow, sorted without regard to case; files and hidden folders are not listed.
  ASSERT_EQ(folders->Count(), open + 3);
  std::string indent(static_cast<std::size_t>(open + 1) * 2, ' ');
  EXPECT_EQ(folders->ItemText(open + 1), indent + "A");
  EXPECT_EQ(folders->ItemText(open + 2), indent + "b");
  EXPECT_EQ(folders->LinePath(open + 2), slots / "b");
  // The same folder again changes nothing.
  EXPECT_TRUE(folders->SetDirectory(slots));
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(FolderChooserTest, DoubleClickOpensAFolderAndRefusedPathsChangeNothing) {
  ASSERT_TRUE(folders->SetDirectory(slots));
  events.clear();
  // The line after the open folder is its first sub-folder, and the line before it is its parent.
  driver.DoubleClickLine(*folders, folders->ItemIndex() + 1);
  EXPECT_EQ(folders->Directory(), slots / "A");
  EXPECT_EQ(events, (std::vector<std::string>{"change DirectoryBox " + (slots / "A").string()}));
  // Back up through an ancestor line.
  driver.DoubleClickLine(*folders, folders->ItemIndex() - 1);
  EXPECT_EQ(folders->Directory(), slots);
  events.clear();
  // A missing path and a path to a file are both refused with false, and the folder, like the
  // events, stays as it was.
  EXPECT_FALSE(folders->SetDirectory(slots / "missing"));
  EXPECT_FALSE(folders->SetDirectory(slots / "zqa040.dat"));
  EXPECT_EQ(folders->Directory(), slots);
  EXPECT_TRUE(events.empty());
}

TEST_F(FolderChooserTest, ChoosingARootOpensItThenRaisesTheRootChange) {
  ASSERT_TRUE(folders->SetDirectory(slots));
  ASSERT_FALSE(roots->Roots().empty());
  EXPECT_EQ(roots->Roots().front(), fs::path("/"));
  events.clear();
  driver.PickItem(*roots, 0);
  EXPECT_EQ(folders->Directory(), fs::path("/"));
  EXPECT_EQ(events, (std::vector<std::string>{"change DirectoryBox /", "change DriveBox /"}));
  // The root has no ancestors, so it is itself the first line.
  EXPECT_EQ(folders->ItemIndex(), 0);
}

}  // namespace
}  // namespace forms
