/*
 * Tests the industry panel of a single base by drawing it, sending it button codes and reading
 * back the buttons, texts and base records. A test fills factory slots, draws one view, and then
 * sends codes to the handler, with a redraw after each so that the buttons match the new state.
 * The view number and the selected row are globals shared by the drawing and the handler, which is
 * why the fixture clears them before and after each test. The last test covers the tally that sums
 * a base's factories by kind and needs no panel.
 */
#include "screens/units/industry_screen.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "screens/airnaval/industry_tally.h"
#include "screens/airnaval/screen_conventions.h"
#include "screens/list_panel_state.h"
#include "tests/screens/base_panel_kit.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/device.h"
#include "world/selection_stepping.h"

namespace {

constexpr int16_t BASE = 300;
constexpr int16_t ZEKE = 10;  // in production
constexpr int16_t JACK = 11;  // in research until 1944

// The base's name in a title is followed by its type name.
bool HasTextStarting(const TextCapture& texts, const std::string& start) {
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // starts-with test.
  for (const CapturedText& t : texts.Texts())
    if (t.text.rfind(start, 0) == 0) return true;
  return false;
}

void NameDevice(int16_t id, const char* name, int16_t type = 30) {
  Device& d = DefineDevice(id, type, 10);
  std::strncpy(d.name, name, sizeof d.name);
}

// A Japanese industry base with a slot of each kind the tests need, on the Japanese
// player's orders map.
class IndustryPanelTest : public BasePanelTest {
 protected:
  // Builds an empty Japanese base with ample stocks, so that a test sees a switch withheld for
  // lack of stock only when it lowers them itself. The dearest expansion tested takes 1000 from
  // each pool and 10000 supply.
  void SetUp() override {
    BasePanelTest::SetUp();
    AddPanel(INDUSTRY_PANEL, nullptr, nullptr, nullptr, 110);
    SetPanelPosition(INDUSTRY_PANEL, 112 + 44, 84 + 100);
    SetPanelSize(INDUSTRY_PANEL, 712, 348);
    NameDevice(237, "Kinsei");
    NameDevice(238, "Sakae");
    NameDevice(518, "Oil Centre");
    NameDevice(520, "Manpower");
    NameDevice(522, "Naval Shipyard");
    NameDevice(523, "Merchant Yard");
    NameDevice(524, "Repair Shipyard");
    NameDevice(525, "Armament");
    NameDevice(526, "Vehicles");
    DefineAircraft(ZEKE, "Zeke", 41, 30, 237);
    DefineAircraft(JACK, "Jack", 44, 50, 238);
    Location& base = PlaceBase(BASE, 40, 40, SIDE_JAPANESE);
    std::strcpy(base.name, "Kure");
    base.supply = 100000;
    base.shipRepairPoints = 77;
    gHexIndustryBase = BASE;
    // Expanding draws on both of these pools. Device 521 gets a stock although it is given no name
    // here.
    gCampaignState.devicePool[520][SIDE_JAPANESE] = 5000;
    gCampaignState.devicePool[521][SIDE_JAPANESE] = 5000;
    gIndustryView = 0;
    gIndustrySelectedRow = 0;
  }
  void TearDown() override {
    gHexIndustryBase = 0;
    gIndustryView = 0;
    gIndustrySelectedRow = 0;
    BasePanelTest::TearDown();
  }

  // The count in slot 9 is the number of engines the panel reports, so 1 reads as "1  Mitsubishi
  // engine."
  static void DefineAircraft(int16_t id, const char* name, uint8_t year, uint8_t durability, uint8_t engine) {
    AircraftType& type = gAircraftTypes[id];
    std::strncpy(type.name, name, sizeof type.name);
    type.availableYear = year;
    type.availableMonth = 1;
    type.durability = durability;
    type.maxSpeed = 300;
    type.engineDevice() = engine;
    type.slotCounts[9] = 1;
  }
  // An aircraft factory is passed as 1000 plus its type number, and other items by device number.
  static void Slot(int slot, int16_t item, int16_t working, int16_t disabled = 0) {
    SetUnitElements(BASE, slot, item, working, disabled);
  }
  // Sets only the view. The selected row keeps its value, so a test that shows a second view
  // starts there with the earlier selection.
  static void Show(int32_t view) {
    gIndustryView = view;
    Draw(INDUSTRY_PANEL, DrawIndustryScreen);
  }
  // The code goes straight to the handler, whether or not a button with that code is on show, so a
  // test that cares has to check Shown first. The redraw afterwards rebuilds the buttons from the
  // changed state.
  static void Click(int32_t code) {
    HandleIndustryScreen(code);
    Draw(INDUSTRY_PANEL, DrawIndustryScreen);
  }
  // Tells whether the last drawing put up a button with this code.
  static bool Shown(int32_t code) {
    for (const ShownButton& b : ListButtons())
      if (b.id == code) return true;
    return false;
  }
  static const Location& Base() { return gLocations[BASE]; }
};

// The slots are filled out of order on purpose: the items are 520, 1011, 522, 237, 1010 and 524,
// and the panel must list them by rising number. The totals count working factories only, so
// manpower is 5 although a sixth is disabled.
TEST_F(IndustryPanelTest, AllIndustryListsTheSlotsByProductWithTheTotalsBeside) {
  Slot(0, 520, 5, 1);
  Slot(1, 1000 + JACK, 40);
  Slot(2, 522, 3, 2);
  Slot(3, 237, 4, 1);
  Slot(4, 1000 + ZEKE, 6);
  Slot(5, 524, 2);
  TextCapture texts;
  Show(0);
  EXPECT_TRUE(HasTextStarting(texts, "All industry for Kure"));
  std::vector<std::pair<int32_t, std::string>> rows;
  // Factory rows contain ") x ", but so do the engine lines in the totals, such as "Mitsubishi:
  // (0) x 0". The colon tells those apart. The rows are then sorted by height on the screen, so
  // the order of the drawing calls does not matter.
  for (const CapturedText& t : texts.Texts())
    if (t.text.find(") x ") != std::string::npos && t.text.find(':') == std::string::npos) rows.emplace_back(t.y, t.text);
  std::sort(rows.begin(), rows.end());
  std::vector<std::string> lines;
  for (const auto& row : rows) lines.push_back(row.second);
  EXPECT_EQ(lines, (std::vector<std::string>{"Kinsei   (1) x 4", "Manpower   (1) x 5", "Naval Shipyard   (2) x 3",
                                              "Repair Shipyard   (0) x 2", "Zeke   (0) x 6", "Jack   (0) x 40 -rd"}))
      << "devices by id first, then the aircraft";
  for (const char* line : {"Totals:", "Manpower: 5", "Naval Shipyard: 3", "Shipyard Repair: 2",
                           "Local Shipyard Repair Points: 77", "Aircraft Engines: 4", "Aircraft Assembly: 6  +  (40 -rd)"})
    EXPECT_TRUE(texts.Contains(line)) << line;
  EXPECT_TRUE(Shown(BACK_BUTTON));
  EXPECT_FALSE(Shown(60000)) << "the overview has no switches";
}

// Once the other side holds the base, the yard in slot 0 gets neither a row nor switches, and the
// local repair points read NA instead of 77.
TEST_F(IndustryPanelTest, ABaseOfTheOtherSideOrWithoutFactoriesShowsOnlyTitleAndTotals) {
  Slot(0, 522, 3);
  gLocations[BASE].side = SIDE_ALLIED;
  TextCapture texts;
  Show(5);
  EXPECT_TRUE(HasTextStarting(texts, "Naval Shipyards for Kure"));
  EXPECT_TRUE(texts.Contains("Local Shipyard Repair Points: NA"));
  EXPECT_FALSE(Shown(60000));
  EXPECT_FALSE(Shown(2000));
}

TEST_F(IndustryPanelTest, TheShownBaseIsListedOffTheMapWhileTheTotalsLeaveItOut) {
  Slot(0, 522, 3);
  // An x of 0 takes the base off the map. Its yard is still listed in the panel, but the total
  // falls to 0 instead of 3.
  gLocations[BASE].x = 0;
  TextCapture texts;
  Show(5);
  EXPECT_TRUE(Shown(2000)) << "the panel's own base needs no place on the map";
  EXPECT_TRUE(texts.Contains("Naval Shipyard: 0")) << "the totals sum the bases on the map";
}

// Row buttons are numbered from 2000, so code 2001 selects the second yard. Its conversion choice
// must then share its colour, while the first row keeps another.
TEST_F(IndustryPanelTest, TheSelectedRowsConversionsShareItsHighlight) {
  Slot(0, 522, 3);
  Slot(1, 522, 4);
  Show(5);
  Click(2001);
  const Button* selected = FindShownButton(2001);
  const Button* other = FindShownButton(2000);
  const Button* choice = FindShownButton(3000);
  ASSERT_TRUE(selected && other && choice);
  // A label's look is its colour slot, taken when the button is made.
  EXPECT_NE(selected->textColours[0][0], other->textColours[0][0]);
  EXPECT_EQ(choice->textColours[0][0], selected->textColours[0][0]);
}

TEST_F(IndustryPanelTest, TheSwitchesOfASlotFollowItsKind) {
  struct Case {
    int16_t item;
    int32_t view;
    bool halt, expand, change;
  };
  // Each case names the item, the view that shows it and the switches expected. Only slot 0 is
  // filled, so the first code of each kind is the one to look for.
  const Case cases[] = {{520, 1, false, false, false},
                        {518, 4, false, false, false},
                        {524, 7, true, true, false},
                        {522, 5, true, true, true},
                        {237, 11, true, true, true}};
  for (const Case& c : cases) {
    Slot(0, c.item, 3);
    Show(c.view);
    EXPECT_TRUE(Shown(60000)) << c.item << ": every slot has its repair switch";
    EXPECT_EQ(Shown(979), c.halt) << c.item;
    EXPECT_EQ(Shown(1000), c.expand) << c.item;
    EXPECT_EQ(Shown(2000), c.change) << c.item;
  }
}

// The halt switch, code 979, writes slotIdle, while the repair switch, code 60000, writes
// slotHalted. The field names suggest otherwise, so keep the pairs as they are checked here.
TEST_F(IndustryPanelTest, HaltAndRepairFlipTheirSlotFlags) {
  Slot(0, 522, 3);
  Show(5);
  Click(979);
  EXPECT_EQ(Base().slotIdle[0], 1) << "slot 0 halts like any other";
  EXPECT_TRUE(HasButton(979, "Restart"));
  Click(979);
  EXPECT_EQ(Base().slotIdle[0], 0);
  Click(60000);
  EXPECT_EQ(Base().slotHalted[0], 1);
  EXPECT_TRUE(HasButton(60000, "No"));
  gMessageBoxUp = 1;
  // The handler is called directly here, since the point is only that the flag stays as the
  // previous click left it.
  HandleIndustryScreen(60000);
  EXPECT_EQ(Base().slotHalted[0], 1) << "ignored while a message box is up";
}

// The new factories arrive disabled and the working count does not change. With 3 working and 1
// disabled, 4 are added, giving 5 disabled at a cost of 40. With 100 and 50 the increase stops at
// 100, giving 150 disabled. An empty slot still gains 2, for 10.
TEST_F(IndustryPanelTest, ExpandingDoublesTheFactoriesUpToAHundredAndPaysForThem) {
  struct Case {
    int16_t working, disabled;
    int16_t disabledAfter;
    int32_t cost;  // manpower and heavy industry each; supply ten times that
  };
  // Manpower fills slot 0 so that the yard sits in slot 1. The expand code is 1000 plus the slot,
  // which makes it 1001 even though the yard is the only row in its view.
  Slot(0, 520, 5);
  for (const Case c : {Case{0, 0, 2, 10}, Case{100, 50, 150, 1000}, Case{3, 1, 5, 40}}) {
    Slot(1, 522, c.working, c.disabled);
    // Stocks are refilled for each case because the previous expansion paid out of them.
    gCampaignState.devicePool[520][0] = gCampaignState.devicePool[521][0] = 5000;
    gCampaignState.poolSpent[520][0] = 0;
    gLocations[BASE].supply = 100000;
    Show(5);
    Click(1001);
    EXPECT_EQ(Base().disabledCounts[1], c.disabledAfter) << c.working;
    EXPECT_EQ(Base().deviceCounts[1], c.working);
    EXPECT_EQ(gCampaignState.devicePool[520][0], 5000 - c.cost);
    EXPECT_EQ(gCampaignState.devicePool[521][0], 5000 - c.cost);
    EXPECT_EQ(gCampaignState.poolSpent[520][0], c.cost);
    EXPECT_EQ(Base().supply, 100000 - 10 * c.cost);
  }
}

// For 100 working and 50 disabled factories the offer needs 15000 supply and 1500 in each pool.
// Exactly those amounts are enough, and a single unit less of supply or of heavy industry
// withdraws the switch.
TEST_F(IndustryPanelTest, ExpandIsOfferedOnlyWhileThePoolsAndSupplyCoverIt) {
  Slot(0, 522, 100, 50);
  Show(5);
  EXPECT_EQ(ScreenTestKit::HintText(1000), "Expand Naval Shipyard - Cost: 15000");
  gCampaignState.devicePool[520][0] = 1500;
  gCampaignState.devicePool[521][0] = 1500;
  gLocations[BASE].supply = 15000;
  Show(5);
  EXPECT_TRUE(Shown(1000));
  gLocations[BASE].supply = 14999;
  Show(5);
  EXPECT_FALSE(Shown(1000));
  gLocations[BASE].supply = 15000;
  gCampaignState.devicePool[521][0] = 1499;
  Show(5);
  EXPECT_FALSE(Shown(1000));
}

// The 4 working and 1 disabled factories become 5 disabled ones. The view follows the yard to the
// merchant list, where it is the only row, so the selection has to drop from 1 to 0.
TEST_F(IndustryPanelTest, ConvertingANavalYardMovesToTheMerchantViewAndTheSelectionUp) {
  Slot(0, 522, 3);
  Slot(1, 522, 4, 1);
  Show(5);
  Click(2001);
  EXPECT_EQ(gIndustrySelectedRow, 1);
  ASSERT_TRUE(HasButton(3000, "Merchant Yard")) << "the only product a naval yard may become";
  EXPECT_FALSE(Shown(3001));
  Click(3000);
  EXPECT_EQ(Base().devices[1], 523);
  EXPECT_EQ(Base().deviceCounts[1], 0);
  EXPECT_EQ(Base().disabledCounts[1], 5) << "the yard retools: every factory is disabled";
  EXPECT_EQ(gIndustryView, 6);
  EXPECT_EQ(gIndustrySelectedRow, 0);
}

// Only the way out is clicked. The last check relies on the redraw inside Click, which by then
// shows view 9 with the reverse choice on offer.
TEST_F(IndustryPanelTest, AnArmamentFactoryMayBecomeAVehicleFactoryAndBack) {
  Slot(0, 525, 3);
  Show(8);
  ASSERT_TRUE(HasButton(3000, "Vehicles"));
  Click(3000);
  EXPECT_EQ(Base().devices[0], 526);
  EXPECT_EQ(gIndustryView, 9);
  ASSERT_TRUE(HasButton(3000, "Armament"));
}

// Aircraft choices form a scrolled list with codes from 4000, apart from the 3000 range of the
// other conversions. The engine line reads zero because the base has no engine factory.
TEST_F(IndustryPanelTest, RetoolingAnAircraftFactoryKeepsPartOfItByTheTwoDesigns) {
  gAircraftTypes[ZEKE].durability = 30;
  Slot(0, 1000 + ZEKE, 40);
  TextCapture texts;
  Show(10);
  EXPECT_TRUE(texts.Contains("The Zeke mounts"));
  EXPECT_TRUE(texts.Contains("1  Mitsubishi engine."));
  EXPECT_TRUE(texts.Contains("Engine Production:"));
  EXPECT_TRUE(texts.Contains("Mitsubishi:    (0) x 0"));
  const std::vector<std::string> rows = ScrollListRows(0);
  ASSERT_EQ(rows.size(), 1u) << "Jack is the only other Japanese type";
  EXPECT_EQ(rows[0], "Jack -rd|     Nakajima x 1");
  Click(4000);
  EXPECT_EQ(Base().devices[0], 1000 + JACK);
  // The sum in brackets is 60, so 60 percent of the 40 factories survive: 24, all of them
  // disabled. The other 16 are lost, unlike in a yard conversion, which keeps the full number.
  EXPECT_EQ(Base().disabledCounts[0], 40 * (70 - 25 + 15) / 100);
  EXPECT_EQ(Base().deviceCounts[0], 0);
  EXPECT_EQ(gIndustryView, 10) << "the aircraft view stays";
}

// Two Allied types are defined so that there is another aircraft that could be offered; its
// absence then comes from the side and not from a lack of candidates. The repair switch is still
// there.
TEST_F(IndustryPanelTest, AnAlliedPlayerGetsNeitherHaltNorExpandNorAircraftChoices) {
  gAiActingSide = gViewingSide = SIDE_ALLIED;
  gLocations[BASE].side = SIDE_ALLIED;
  DefineAircraft(100, "Wildcat", 41, 30, 0);
  DefineAircraft(101, "Hellcat", 41, 30, 0);
  Slot(0, 1100, 10);
  Slot(1, 522, 3);
  Show(10);
  Click(2000);
  EXPECT_TRUE(Shown(60000));
  EXPECT_FALSE(Shown(979));
  EXPECT_FALSE(Shown(1000));
  EXPECT_FALSE(Shown(4000));
  Show(5);
  Click(2000);
  EXPECT_TRUE(HasButton(3000, "Merchant Yard")) << "shipyard conversions stay open to both sides";
}

// After Back the handler must ignore codes that were valid a moment ago. The yard was selected and
// its conversion on offer, yet sending 3000 once the panel has closed leaves both the item and its
// count alone.
TEST_F(IndustryPanelTest, BackForgetsTheChoicesAndAStaleChoiceChangesNothing) {
  Slot(0, 522, 3);
  Show(5);
  Click(2000);
  ASSERT_TRUE(Shown(3000));
  HandleIndustryScreen(BACK_BUTTON);
  EXPECT_EQ(gIndustrySelectedRow, 0);
  EXPECT_EQ(GetPanelState(INDUSTRY_PANEL), 0);
  HandleIndustryScreen(3000);
  HandleIndustryScreen(5000);
  EXPECT_EQ(Base().devices[0], 522);
  EXPECT_EQ(Base().deviceCounts[0], 3);
}

TEST_F(IndustryPanelTest, DrawingChangesNoRecordAndDrawsNoNumber) {
  Slot(0, 520, 5);
  Slot(1, 1000 + ZEKE, 6);
  Slot(2, 237, 4);
  const std::vector<Location> before(gLocations, gLocations + MAX_LOCATIONS);
  const std::vector<uint64_t> draws = GameDraws();
  // View 10 is drawn twice in a row, so a change made only on a repeated drawing would be noticed
  // too.
  for (int32_t view : {0, 10, 10, 11}) Show(view);
  EXPECT_EQ(GameDraws(), draws);
  EXPECT_EQ(std::memcmp(before.data(), gLocations, sizeof gLocations), 0);
}

// Kinds carry the numbers of the panel's views: manpower is 1, armament 8, vehicles 9, aircraft 10
// and engines 11. Two manpower slots of 3 and 4 merge into one entry of 7. In the last case item
// 70 comes first in the base but second in the result, because the order goes by kind. Item 60
// belongs to no kind and leaves the tally empty.
TEST(IndustryTallyTest, TheSidePanelTallyFillsPresentKindsInOrder) {
  struct Slot {
    int16_t item;
    int16_t count;
  };
  struct Case {
    std::vector<Slot> slots;
    std::vector<int32_t> kinds;
    std::vector<int32_t> counts;
  };
  const Case cases[] = {
      {{{60, 10}}, {}, {}},
      {{{1010, 40}, {240, 3}}, {10, 11}, {40, 3}},
      {{{520, 3}, {520, 4}}, {1}, {7}},
      {{{70, 2}, {525, 5}}, {8, 9}, {5, 2}},
  };
  for (const Case& c : cases) {
    ResetWorld();
    DefineDevice(60, 23, 5);
    DefineDevice(70, 22, 5);
    PlaceBase(BASE, 40, 40, SIDE_JAPANESE);
    for (size_t s = 0; s < c.slots.size(); ++s)
      SetUnitElements(BASE, static_cast<int>(s), c.slots[s].item, c.slots[s].count);
    gHexIndustryBase = BASE;
    TallySelectedDevices();
    // The loop runs over the full length of both arrays, so entries past the last kind found must
    // be zero and nothing may linger from the previous case.
    for (size_t i = 0; i < INDUSTRY_KIND_COUNT; ++i) {
      EXPECT_EQ(gSelectedIndustryKinds[i], i < c.kinds.size() ? c.kinds[i] : 0) << i;
      EXPECT_EQ(gSelectedIndustryCounts[i], i < c.counts.size() ? c.counts[i] : 0) << i;
    }
  }
  // This test has no fixture to clean up after it, so it clears the shared base number itself.
  gHexIndustryBase = 0;
}

}  // namespace
