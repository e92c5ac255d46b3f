#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dbedit/editor_state.h"
#include "forms/testing/layout_check.h"
#include "tests/dbedit/editor_fixture.h"
#include "tests/support/headless_display.h"

namespace {

// One look at a page: the page button, then the buttons clicked on it.
struct PageView {
  const char* picture;
  std::vector<const char*> clicks;
};

const PageView PAGE_VIEWS[] = {
    {"devices", {"bDevice"}},
    {"ship_classes", {"bClasses"}},
    {"ship_classes_slots_11_20", {"bClasses", "bPage"}},
    {"ships", {"bShips"}},
    {"aircraft", {"bAircraft"}},
    {"air_groups", {"bAirGroups"}},
    {"locations_page_one", {"bLocations"}},
    {"locations_page_two", {"bLocations", "bPage1"}},
    {"locations_page_three", {"bLocations", "bPage1", "bPage2"}},
    {"pilots", {"bPilots"}},
    {"leaders", {"bLeaders"}},
};

using PageLayoutTest = EditorTest;

// Every page, shown at the form's size, keeps its controls apart and inside the form
// and shows every caption whole.
TEST_F(PageLayoutTest, NoPageHasOverlappingCutOrOutsideControls) {
  LoadSlot(40);
  for (const PageView& view : PAGE_VIEWS) {
    SCOPED_TRACE(view.picture);
    for (const char* button : view.clicks) driver.Click(ButtonOf(button));
    ShowRecord(1);
    for (const std::string& fault : forms::LayoutFaults(Main())) ADD_FAILURE() << fault;
    EXPECT_TRUE(forms::GrabFormPicture(Main(), ArtifactPath(std::string("dbedit_") + view.picture + ".png")));
  }
}

// The window can be made larger, and its client area grows with it; it cannot be made
// smaller than the room every page needs.
TEST_F(PageLayoutTest, TheWindowGrowsButNeverBelowTheRoomOfThePages) {
  LoadSlot(40);
  driver.Click(ButtonOf("bShips"));
  driver.DragWindowSize(Main(), EDITOR_CLIENT_WIDTH + 200, EDITOR_CLIENT_HEIGHT + 120);
  EXPECT_EQ(Main().ClientWidth(), EDITOR_CLIENT_WIDTH + 200);
  EXPECT_EQ(Main().ClientHeight(), EDITOR_CLIENT_HEIGHT + 120);
  driver.DragWindowSize(Main(), 500, 300);
  EXPECT_EQ(Main().ClientWidth(), EDITOR_CLIENT_WIDTH);
  EXPECT_EQ(Main().ClientHeight(), EDITOR_CLIENT_HEIGHT);
  EXPECT_TRUE(forms::LayoutFaults(Main()).empty());
}

}  // namespace
