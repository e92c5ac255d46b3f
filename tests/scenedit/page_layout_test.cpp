#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "forms/testing/layout_check.h"
#include "tests/scenedit/scenedit_fixture.h"
#include "tests/support/headless_display.h"

namespace {

// One look at a page: the buttons clicked from the scenario page a load opens on.
struct PageView {
  const char* picture;
  std::vector<const char*> clicks;
};

const PageView PAGE_VIEWS[] = {
    {"scenario", {}},
    {"scenario_group_list", {"bGroups"}},
    {"module_bases", {"bModule5", "sBasesButton"}},
    {"module_units", {"bModule5", "sUnitsButton"}},
    {"module_groups", {"bModule5", "sGroupsButton"}},
    {"module_unit_garrison", {"bModule5", "sGarrisonButton"}},
    {"module_group_garrison", {"bModule5", "sGroupGarButton"}},
    {"pilots", {"sPilotButton"}},
};

using PageLayoutTest = ScenEditTest;

// Every page, shown at the form's size, keeps its controls apart and inside the form
// and shows every caption whole.
TEST_F(PageLayoutTest, NoPageHasOverlappingCutOrOutsideControls) {
  LoadSlot(40);
  for (const PageView& view : PAGE_VIEWS) {
    SCOPED_TRACE(view.picture);
    if (PanelOf("ModulePanel").Visible()) Click("Button8");
    if (PanelOf("PilotPanel").Visible()) Click("Button2");
    for (const char* button : view.clicks) Click(button);
    for (const std::string& fault : forms::LayoutFaults(Main())) ADD_FAILURE() << fault;
    EXPECT_TRUE(forms::GrabFormPicture(Main(), ArtifactPath(std::string("scenedit_") + view.picture + ".png")));
  }
}

}  // namespace
