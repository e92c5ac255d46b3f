/*
 * Checks the screen that lists ship classes, shows one class as a sheet and lists weapons by kind.
 * The fixture defines a few classes and weapons with known values, and the tests compare the rows
 * and texts that these must produce. Clicking a class opens its sheet and clicking it there
 * returns to the list, while the low button codes switch side or kind of list. As the screen runs
 * until Back is clicked, every step is queued on Driver() before ShipWeaponDataScreen() is called.
 */
#include "screens/airnaval/ship_weapon_data.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine_startup.h"
#include "screens/airnaval/screen_conventions.h"
#include "tests/screens/naval_screen_fixture.h"
#include "tests/support/headless_display.h"
#include "world/device.h"
#include "world/device_codes.h"
#include "world/dice.h"

namespace {

// A class's button code is this base plus the class id, so class 1999 has code 2999.
constexpr int32_t CLASS_CODE = 1000;
// The later Japanese class shares its name with the first, so the rows can be told apart only by
// the date. LAST_CLASS is there to test the far end of the class ids.
constexpr int16_t JAPANESE_CLASS = 30, JAPANESE_LATER = 530, ALLIED_CLASS = 200, LAST_CLASS = 1999;
// The two anti-aircraft guns lie on either side of id 200, where the list of these guns ends.
constexpr int16_t TORPEDO = 70, DEPTH_BOMB = 71, AA_GUN = 72, HIGH_AA_GUN = 220, RADAR = 73;

class ShipWeaponDataTest : public NavalScreenTest {
 protected:
  void SetUp() override {
    NavalScreenTest::SetUp();
    // The images are added before any test opens the screen; a failure stops the setup at once.
    for (int32_t state = 0; state < 4; ++state) ASSERT_TRUE(AddGreyTestImage(200075 + state, 16, 14));
    std::strcpy(DefineShipClass(JAPANESE_CLASS, SHIP_DD, 20, 35).name, "Duskwind");
    ShipClass& later = DefineShipClass(JAPANESE_LATER, SHIP_DD, 20, 35);
    std::strcpy(later.name, "Duskwind");
    // Shown behind the name as "6/43".
    later.firstMonth = 6;
    later.firstYear = 43;
    ShipClass& allied = DefineShipClass(ALLIED_CLASS, SHIP_CA, 20, 33);
    std::strcpy(allied.name, "Tallbridge");
    allied.devices[0] = TORPEDO;
    allied.mounts[0] = 2;
    allied.devices[1] = DEPTH_BOMB;
    allied.mounts[1] = 1;
    allied.devices[2] = RADAR;
    allied.mounts[2] = 1;
    // The device is set but its mounts stay 0, so the class sheet must not show "Quadmount".
    allied.devices[3] = AA_GUN;  // no mounts: left out
    std::strcpy(DefineShipClass(LAST_CLASS, SHIP_CA, 20, 33).name, "Lastmark");
    DefineWeapon(TORPEDO, DEVICE_TYPE_TORPEDO, "Fish Mk 3", 7);
    DefineWeapon(DEPTH_BOMB, DEVICE_TYPE_ASW, "Drum Charge", 9);
    DefineWeapon(AA_GUN, DEVICE_TYPE_AA_GUN, "Quadmount", 3);
    DefineWeapon(HIGH_AA_GUN, DEVICE_TYPE_AA_GUN, "Late Quadmount", 3);
    DefineWeapon(RADAR, DEVICE_TYPE_SEARCH_RADAR, "Seeker", 40);
  }
  // The range is stored as a small number and scaled when shown, depending on the kind of weapon:
  // a torpedo's 7 becomes 7000, while a depth of 9 stays 9.
  static void DefineWeapon(int16_t id, int16_t type, const char* name, int16_t range) {
    Device& device = DefineDevice(id, type, 1);
    std::strcpy(device.name, name);
    device.range = range;
  }
  // The text may be any stretch of a row, whose cells are joined by "|", so a test can check
  // several neighbouring cells at once.
  static bool ListShows(const std::string& text) {
    for (const std::string& row : ScrollListRows())
      if (row.find(text) != std::string::npos) return true;
    return false;
  }
};

TEST_F(ShipWeaponDataTest, TheScreenOpensOnTheClassesOfTheSideNotInView) {
  struct Case {
    int16_t viewing;
    const char* shown;
    const char* hidden;
  };
  // The class list starts with the opposing side: a Japanese viewer sees the Allied class first,
  // and the other way round.
  for (const Case& c : {Case{SIDE_JAPANESE, "Tallbridge", "Duskwind"}, Case{SIDE_ALLIED, "Duskwind", "Tallbridge"}}) {
    gViewingSide = c.viewing;
    Driver().Then([&c] {
      EXPECT_TRUE(ListShows(c.shown)) << c.viewing;
      EXPECT_FALSE(ListShows(c.hidden)) << c.viewing;
    });
    Driver().ThenClick(BACK_BUTTON);
    ShipWeaponDataScreen();
  }
}

TEST_F(ShipWeaponDataTest, ALaterVersionShowsItsDateAndTheLastClassIdCanBeOpened) {
  gViewingSide = SIDE_ALLIED;
  Driver().Then([] { EXPECT_TRUE(ListShows("Duskwind 6/43")); });
  // The Allied viewer starts on the Japanese classes. These two clicks lead to the Allied class
  // list, where Lastmark stands.
  Driver().ThenClick(12);
  Driver().ThenClick(11);
  // No first month or year was set for this class, so the date reads 0/0.
  Driver().ThenClickLabel("Lastmark 0/0");  // a later version shows its date
  Driver().Then([] {
    // The sheet keeps one row for the class itself, and its button now leads back to the list.
    EXPECT_EQ(ScrollListRows().size(), 1u) << "the class alone";
    EXPECT_EQ(ScreenTestKit::HintText(CLASS_CODE + LAST_CLASS), "Return to the ship list");
  });
  Driver().ThenClick(BACK_BUTTON);
  ShipWeaponDataScreen();
}

// The sheet puts the slots under headings by kind. The torpedo slot has 2 mounts and range 7,
// which gives "x 2" and 7000; the radar's 40 gives 40000; the depth charge's 9 stays as it is.
TEST_F(ShipWeaponDataTest, TheClassSheetGroupsItsSlotsAndLeadsBackToTheSortedList) {
  gViewingSide = SIDE_JAPANESE;
  Driver().ThenClickLabel("Tallbridge");
  Driver().Then([] {
    EXPECT_TRUE(ListShows("Weapon")) << "the torpedo";
    EXPECT_TRUE(ListShows("Electronics")) << "the radar";
    EXPECT_TRUE(ListShows("ASW Weapons"));
    EXPECT_TRUE(ListShows("Fish Mk 3|x 2|F|0|-|-|7000|0|0|Torpedo"));
    EXPECT_TRUE(ListShows("Drum Charge|x 1|F|0|-|-|9|0|-|ASW")) << "a depth unscaled, no penetration";
    EXPECT_TRUE(ListShows("Seeker|x 1|F|0|-|-|40000|0|-|Search Radar"));
    EXPECT_FALSE(ListShows("Quadmount"));
  });
  Driver().ThenClickLabel("Tallbridge");
  Driver().Then([] { EXPECT_TRUE(ListShows("Lastmark")) << "back to the list"; });
  Driver().ThenClickLabel("Tallbridge");
  Driver().ThenClick(FIRST_SORT_CODE + 1);  // sorting from the sheet: the list, by name largest first
  Driver().Then([] {
    ASSERT_GE(ScrollListRows().size(), 2u);
    const ScrollList& list = gScrollLists[0];
    // Rows are compared by their height on the screen, where a smaller y stands higher. With the
    // largest name first, Tallbridge must come above Lastmark.
    int32_t tallbridge = -1, lastmark = -1;
    for (int32_t i = 0; i < list.cellCount; ++i) {
      if (list.cells[i].kind != CELL_BUTTON) continue;
      // A button cell holds an index, not a text; the name is in the button's record.
      const std::string text = gButtons->records[list.cells[i].buttonIndex].text;
      if (text == "Tallbridge") tallbridge = list.cells[i].y;
      if (text == "Lastmark 0/0") lastmark = list.cells[i].y;
    }
    EXPECT_LT(tallbridge, lastmark);
  });
  Driver().ThenClick(BACK_BUTTON);
  ShipWeaponDataScreen();
}

TEST_F(ShipWeaponDataTest, TheWeaponListsScaleRangesByKind) {
  // One capture runs through all three lists, so a text that must be absent may not have appeared
  // in an earlier list either.
  TextCapture texts;
  Driver().ThenClick(16);  // torpedoes
  Driver().Then([&texts] { EXPECT_TRUE(texts.Contains("7000")) << "a torpedo's range in yards"; });
  Driver().ThenClick(17);  // anti-submarine weapons
  Driver().Then([&texts] {
    EXPECT_TRUE(texts.Contains("Drum Charge"));
    EXPECT_TRUE(texts.Contains("9"));
    EXPECT_FALSE(texts.Contains("9000"));
  });
  // Device 72 is listed and device 220 is not, although both are of the same type.
  Driver().ThenClick(13);  // anti-aircraft guns below 200 only
  Driver().Then([&texts] {
    EXPECT_TRUE(texts.Contains("Quadmount"));
    EXPECT_FALSE(texts.Contains("Late Quadmount"));
  });
  Driver().ThenClick(BACK_BUTTON);
  ShipWeaponDataScreen();
}

TEST_F(ShipWeaponDataTest, ASheetOrWeaponListOpensAtItsTopAndTheClassListComesBackWhereItWas) {
  // Forty extra classes make the list longer than its window, and the clicked one stands in the
  // middle, so reaching it needs scrolling. The thirty guns do the same for the weapon list, whose
  // offset of 0 would otherwise prove little.
  constexpr int16_t FIRST_FILLER = 300, FILLERS = 40, CLICKED = FIRST_FILLER + 20;
  for (int16_t id = FIRST_FILLER; id < FIRST_FILLER + FILLERS; ++id) DefineShipClass(id, SHIP_DD, 20, 35);
  for (int16_t id = 100; id < 130; ++id) DefineWeapon(id, DEVICE_TYPE_DP_GUN, "Twin Mount", 8);
  gViewingSide = SIDE_JAPANESE;
  // Shared between the steps: one writes the offset and a later one compares with it.
  auto kept = std::make_shared<int32_t>(0);
  for (int32_t away : {CLASS_CODE + CLICKED, 14}) {
    Driver().Then([kept] {
      ScrollListToButton(0, CLASS_CODE + CLICKED);
      DrawScrollList(0, false);
      *kept = gScrollLists[0].scrollOffset;
      // With an offset of 0 the later comparison could not tell a restored position from a reset
      // one.
      ASSERT_GT(*kept, 0);
    });
    Driver().ThenClick(away);  // the class's sheet, or the dual-purpose guns
    Driver().Then([away] {
      EXPECT_EQ(gScrollLists[0].scrollOffset, 0) << away;
    });
    // The way back depends on where the click led: from the guns it is the class list's button,
    // from the sheet it is the class's own button.
    Driver().ThenClick(away == 14 ? 11 : CLASS_CODE + CLICKED);  // back to the list
    Driver().Then([kept, away] { EXPECT_EQ(gScrollLists[0].scrollOffset, *kept) << away; });
  }
  Driver().ThenClick(BACK_BUTTON);
  ShipWeaponDataScreen();
}

TEST_F(ShipWeaponDataTest, DrawingTheScreenDrawsNothingFromTheGameGenerators) {
  gViewingSide = SIDE_JAPANESE;
  // The three generators must stand where they did after the list, a sheet and a further click
  // have been drawn, since looking up data may not change the course of the game.
  const uint64_t combat = gRandom.GetDrawCount(), dice = gRandom2.GetDrawCount(), third = gRandom3.GetDrawCount();
  Driver().Then([] { EXPECT_TRUE(WriteShownFrame(ArtifactPath("ship_class_list.png"))); });
  Driver().ThenClickLabel("Tallbridge");
  Driver().Then([] { EXPECT_TRUE(WriteShownFrame(ArtifactPath("ship_class_sheet.png"))); });
  Driver().ThenClick(15);
  Driver().ThenClick(BACK_BUTTON);
  ShipWeaponDataScreen();
  EXPECT_EQ(gRandom.GetDrawCount(), combat);
  EXPECT_EQ(gRandom2.GetDrawCount(), dice);
  EXPECT_EQ(gRandom3.GetDrawCount(), third);
}

}  // namespace
