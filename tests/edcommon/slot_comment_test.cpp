/*
 * Checks how the comment files of the scenario slots are read, one at a time and as a whole
 * folder, and how the folder's comments become list lines. Both tests write small files into a
 * temporary folder and compare what comes back. A single read tells a missing file (no value) from
 * an empty one (empty text), while the folder read gives the word none for a missing file.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "edcommon/slot_comment.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(SlotCommentTest, FirstLineIsCutAndKeepsItsLineEnd) {
  TempFolder folder;
  folder.WriteFile("scn040.cmt", "Pacific 1942");
  folder.WriteFile("scn041.cmt", std::string(35, 'x'));
  folder.WriteFile("scn042.cmt", "");
  folder.WriteFile("scn043.cmt", "Two\r\nlines");
  // The explicit length 8 keeps the zero byte and the text after it in the file; without it the
  // string would end at "Cut".
  folder.WriteFile("scn044.cmt", std::string("Cut\0here", 8));
  folder.WriteFile("SCN045.CMT", "Upper case name");
  struct Case {
    int slot;
    CommentLineEnds lineEnds;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {40, CommentLineEnds::JOINED, "Pacific 1942"},
      {41, CommentLineEnds::JOINED, std::string(34, 'x')},
      {42, CommentLineEnds::JOINED, ""},
      {43, CommentLineEnds::JOINED, "Two\n"},
      {43, CommentLineEnds::AS_READ, "Two\r\n"},
      {44, CommentLineEnds::AS_READ, "Cut"},
      {45, CommentLineEnds::AS_READ, "Upper case name"},
      {46, CommentLineEnds::JOINED, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadSlotCommentLine(folder.Path(), c.slot, c.lineEnds), c.expected) << c.slot;
  }
}

TEST(SlotCommentTest, SlotListShowsEverySlotWithNoneForMissingFiles) {
  TempFolder folder;
  folder.WriteFile("scn007.cmt", "Seven");
  folder.WriteFile("scn200.cmt", "");
  folder.WriteFile("SCN150.CMT", "Upper");
  folder.WriteFile("Scn150.cmt", "Mixed");
  folder.WriteFile("SCN151.CMT", "Copied");
  // An exact lower-case name wins over another spelling, so slot 151 reads "Own".
  folder.WriteFile("scn151.cmt", "Own");
  std::vector<std::string> comments = ReadSlotComments(folder.Path(), CommentLineEnds::JOINED);
  // The index is the slot number, so slots 0 to 200 make 201 entries.
  ASSERT_EQ(comments.size(), 201u);
  EXPECT_EQ(comments[0], "none");
  EXPECT_EQ(comments[7], "Seven");
  // Names in other letter case are found as the file readers find them.
  EXPECT_EQ(comments[150], "Upper");
  EXPECT_EQ(comments[151], "Own");
  std::vector<std::string> lines = SlotListLines(comments);
  ASSERT_EQ(lines.size(), 201u);
  // Slot zero keeps a blank line, so that line number and slot number stay equal.
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "001 - none");
  EXPECT_EQ(lines[7], "007 - Seven");
  EXPECT_EQ(lines[200], "200 - ");
}

}  // namespace
