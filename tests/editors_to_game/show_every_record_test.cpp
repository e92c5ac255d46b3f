#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dbedit/main_form.h"
#include "dbedit/database_files.h"
#include "tests/support/editor_fixture.h"
#include "tools/full_size_scenario.h"

namespace {

// The full-size scenario as slot 40, opened in the database editor.
class ShowEveryRecordTest : public EditorFixture<DatabaseEditor> {
 protected:
  ShowEveryRecordTest() {
    FillFullSizeScenario(writer.Images());
    WriteSlotFolder();
  }
  std::vector<std::vector<uint8_t>> SavedSlot() const {
    std::vector<std::vector<uint8_t>> files;
    for (DataFile file : DATABASE_FILE_ORDER) files.push_back(FileBytes(file, 41));
    files.push_back(FileBytes(DataFile::CAMPAIGN, 41));
    return files;
  }
};

// Looking at a record is not an edit: a slot saved after every record of every page was
// shown is byte for byte the slot saved straight after loading.
TEST_F(ShowEveryRecordTest, ShowingEveryRecordOfEveryPageChangesNoFile) {
  LoadSlot(40);
  SaveAsSlot(41, "Full size");
  ASSERT_TRUE(MessageCaptions().empty());
  const std::vector<std::vector<uint8_t>> before = SavedSlot();

  for (const char* page :
       {"bDevice", "bClasses", "bShips", "bAircraft", "bAirGroups", "bLocations", "bPilots", "bLeaders"}) {
    driver.Click(ButtonOf(page));
    forms::ListBox& list = *driver.Get<forms::ListBox>(Main(), "ListBox");
    for (int line = 0; line < list.Count(); ++line) driver.ClickLine(list, line);
  }
  SaveAsSlot(41, "Full size");
  ASSERT_TRUE(MessageCaptions().empty());
  const std::vector<std::vector<uint8_t>> after = SavedSlot();
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t file = 0; file < before.size(); ++file) {
    ASSERT_EQ(after[file].size(), before[file].size()) << file;
    std::size_t differences = 0;
    std::size_t first = 0;
    for (std::size_t at = 0; at < before[file].size(); ++at) {
      if (after[file][at] == before[file][at]) continue;
      if (differences++ == 0) first = at;
    }
    EXPECT_EQ(differences, 0u) << "file " << file << " first differs at byte " << first;
  }
}

}  // namespace
