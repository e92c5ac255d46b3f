#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dbedit/main_form.h"
#include "engine/data_paths.h"
#include "shell/program_startup.h"
#include "tests/support/editor_fixture.h"
#include "tests/support/scenario_presets.h"
#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "world/campaign_state.h"
#include "world/device.h"
#include "world/new_game_build.h"

namespace {

// The sample scenario as slot 40, opened in the database editor.
class EditedSlotTest : public EditorFixture<DatabaseEditor> {
 protected:
  EditedSlotTest() {
    PresetSampleScenario(writer.Images());
    WriteSlotFolder();
  }
  ~EditedSlotTest() override {
    SetBaseFolders(nullptr, nullptr);
    SetFolderTable(nullptr);
  }
};

TEST_F(EditedSlotTest, ASlotEditedOnEveryPageAndSavedBuildsTheGameWorld) {
  LoadSlot(40);
  const struct {
    const char* button;
    const char* nameEdit;
  } pages[] = {{"bDevice", "tDeviceName"},    {"bClasses", "tClassName"}, {"bShips", "tShipName"},
               {"bAircraft", "tAircraftName"}, {"bAirGroups", "tGroupName"}, {"bLocations", "tLocationName"},
               {"bPilots", "tPilotName"},     {"bLeaders", "tLeaderName"}};
  for (const auto& page : pages) {
    driver.Click(ButtonOf(page.button));
    driver.ClickLine(*driver.Get<forms::ListBox>(Main(), "ListBox"), 1);
    driver.Click(ButtonOf("bInsert"));
    driver.TypeText(EditOf(page.nameEdit), "Edited");
    EXPECT_TRUE(MessageCaptions().empty()) << page.button;
  }
  SaveAsSlot(41, "Edited everywhere");
  // The inserted location and air group shifted the campaign's lists, which the save says.
  ASSERT_EQ(MessageCaptions(), std::vector<std::string>{"Campaign Lists"});

  // The game builds its world from the saved slot; every record number it reads stays
  // in its table (the sanitizer build checks each read).
  SetFolderTable(&GAME_FOLDERS);
  SetBaseFolders(writer.DataFolder().string().c_str(), nullptr);
  ResetWorld();
  ResetAirWorld();
  gCampaignState.scenario = 41;
  BuildWorldFromDatabase();
  // Devices keep their record numbers in the game: the inserted one is there by its name.
  EXPECT_EQ(std::string(gDevices[2].name, strnlen(gDevices[2].name, sizeof gDevices[2].name)), "Edited");
}

}  // namespace
