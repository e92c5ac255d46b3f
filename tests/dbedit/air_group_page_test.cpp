/*
 * Drives the editor's air group page through simulated clicks and typing and checks the record
 * buffers behind it. The fixture loads slot 40, writes known rows straight into the global buffers
 * and only then opens the page. The tests check both the text in the controls and the values in
 * the ship, location, pilot and campaign tables that refer to a group. Buffers and controls keep
 * their state through a test, so later expectations build on earlier clicks.
 */
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "dbedit/editor_state.h"
#include "tests/dbedit/editor_fixture.h"

namespace {

using G = AirGroupColumn;

// The air group page over slot 40: groups 1-12 named "Group n" at base 217; aircraft
// type 12 carries devices 40-49 in its ten slots; pilots 1-3 fly with groups 4-6.
class AirGroupPageTest : public EditorTest {
 protected:
  AirGroupPageTest() {
    // Loading comes first because it fills the buffers the lines below then overwrite; the click
    // comes last so the page is filled from the finished rows.
    LoadSlot(40);
    for (int group = 1; group <= 12; ++group) {
      gAirGroupBuffer.SetText(G::tGroupName, group, "Group " + std::to_string(group));
      gAirGroupBuffer.Set(G::g_cLocation, group, 217);
    }
    gShipBuffer.SetText(ShipColumn::tShipName, 5, "Akagi");
    for (int slot = 0; slot < 10; ++slot) {
      gAircraftBuffer.SetSlot(AircraftColumn::w_DC, 12, slot, 40 + slot);
      gAircraftBuffer.SetSlot(AircraftColumn::w_NW, 12, slot, 2);
    }
    for (int pilot : {1, 2, 3}) gPilotBuffer.Set(PilotColumn::p_Group, pilot, pilot + 3);
    driver.Click(ButtonOf("bAirGroups"));
  }
  int64_t Column(G column, int group) const { return gAirGroupBuffer.Get(column, group); }
  forms::RadioButton& Radio(const std::string& name) { return *driver.Get<forms::RadioButton>(Main(), name); }
  std::vector<int64_t> PilotGroups() const {
    return {gPilotBuffer.Get(PilotColumn::p_Group, 1), gPilotBuffer.Get(PilotColumn::p_Group, 2),
            gPilotBuffer.Get(PilotColumn::p_Group, 3)};
  }
};

TEST_F(AirGroupPageTest, TheListHoldsEveryGroupAndAShipLocationShowsTheShip) {
  EXPECT_EQ(RecordList().Count(), 2999);
  EXPECT_EQ(RecordList().ItemIndex(), 0);
  // A location above 4000 means a ship, 4000 plus its number, so 4005 is ship 5. 4000 itself would
  // be ship 0, which the page treats as a base, and merely showing the record stores 0 in its
  // place.
  gAirGroupBuffer.Set(G::g_cLocation, 3, 4005);
  gAirGroupBuffer.Set(G::g_cLocation, 4, 4000);
  ShowRecord(3);
  EXPECT_TRUE(Radio("g_Ship").Checked());
  EXPECT_EQ(PickListOf("g_cLocation").Text(), "0005- Akagi");
  EXPECT_EQ(EditOf("g_tLocation").Text(), "0005");
  ShowRecord(4);
  EXPECT_TRUE(Radio("g_Base").Checked());
  EXPECT_EQ(Column(G::g_cLocation, 4), 0);

  ShowRecord(2);
  driver.Click(Radio("g_Ship"));
  EXPECT_EQ(Column(G::g_cLocation, 2), 4000);
  // The typed ship number is capped at 9999 before 4000 is added, so 12000 is stored as 13999.
  driver.ReplaceText(EditOf("g_tLocation"), "12000");
  EXPECT_EQ(EditOf("g_tLocation").Text(), "9999");
  EXPECT_EQ(Column(G::g_cLocation, 2), 13999);
  GoTo("2500");
  EXPECT_EQ(RecordList().ItemIndex(), 2499);
  // With no line chosen, the next fill of the page chooses record 1.
  GoTo("0");
  EXPECT_EQ(RecordList().ItemIndex(), -1);
  driver.Click(ButtonOf("bShips"));
  driver.Click(ButtonOf("bAirGroups"));
  EXPECT_EQ(RecordList().ItemIndex(), 0);
}

TEST_F(AirGroupPageTest, APickedTypeBringsItsLoadoutATypedOneDoesNot) {
  ShowRecord(2);
  driver.ReplaceText(EditOf("g_tAirType"), "12");
  EXPECT_EQ(Column(G::g_cAirType, 2), 12);
  // Slot 9 is the last of the ten and is still empty, so typing the number changed the type alone.
  // After the pick below it holds device 40 + 9 = 49, shown in the tenth row.
  EXPECT_EQ(gAirGroupBuffer.Get(G::w_DC, 2, 9), 0);
  driver.PickItem(PickListOf("g_cAirType"), 12);
  EXPECT_EQ(gAirGroupBuffer.Get(G::w_DC, 2, 9), 49);
  EXPECT_EQ(gAirGroupBuffer.Get(G::w_NW, 2, 0), 2);
  EXPECT_EQ(EditOf("w_DN10").Text(), "049");
  // The target is held within 0 to 3999, and the box is rewritten with the stored value, so
  // display and buffer agree.
  for (auto [typed, stored, shown] : {std::tuple{"5000", 3999, "3999"}, {"-5", 0, "0"}}) {
    driver.ReplaceText(EditOf("g_TargetText"), typed);
    EXPECT_EQ(Column(G::g_Target, 2), stored) << typed;
    EXPECT_EQ(EditOf("g_TargetText").Text(), shown) << typed;
  }
}

TEST_F(AirGroupPageTest, ACommanderIsFreedFromShipsAndLocations) {
  gShipBuffer.Set(ShipColumn::s_cCaptain, 17, 42);
  gLocationBuffer.Set(LocationColumn::l_cLeader, 300, 42);
  gAirGroupBuffer.Set(G::g_cLeader, 9, 42);
  ShowRecord(2);
  driver.ReplaceText(EditOf("g_tLeader"), "42");
  EXPECT_EQ(Column(G::g_cLeader, 2), 42);
  EXPECT_EQ(gShipBuffer.Get(ShipColumn::s_cCaptain, 17), 0);
  EXPECT_EQ(gLocationBuffer.Get(LocationColumn::l_cLeader, 300), 0);
  EXPECT_EQ(Column(G::g_cLeader, 9), 42);  // another group keeps him

  // Showing a group writes its commander back, which frees him again from a post given
  // to him since.
  gShipBuffer.Set(ShipColumn::s_cCaptain, 18, 42);
  ShowRecord(3);
  ShowRecord(9);
  EXPECT_EQ(gShipBuffer.Get(ShipColumn::s_cCaptain, 18), 0);
}

TEST_F(AirGroupPageTest, RecordOperationsKeepThePilotsGroupsInStep) {
  ShowRecord(5);
  driver.Click(ButtonOf("bInsert"));
  // Inserting at 5 pushes groups 5 and 6 up to 6 and 7, and their pilots follow; group 4 lies
  // below and stays.
  EXPECT_EQ(PilotGroups(), (std::vector<int64_t>{4, 6, 7}));
  driver.Click(ButtonOf("bRemove"));
  driver.Click(ButtonOf("bRemove"));
  // The first removal takes out the blank group and restores 4, 5, 6. The second removes the real
  // group 5, so its pilot is left with group 0 and the pilot of group 6 moves down to 5.
  EXPECT_EQ(PilotGroups(), (std::vector<int64_t>{4, 0, 5}));
  ShowRecord(4);
  driver.Click(ButtonOf("bCopy"));
  ShowRecord(10);
  driver.Click(ButtonOf("bMove"));
  EXPECT_EQ(PilotGroups(), (std::vector<int64_t>{10, 0, 5}));
  EXPECT_EQ(std::string(gAirGroupBuffer.GetText(G::tGroupName, 10)), "Group 4");
}

TEST_F(AirGroupPageTest, ItsSlotRowsReadOneToTenAfterAnotherPageShowedSlotsElevenToTwenty) {
  const auto rows = [this] {
    return std::vector<std::string>{ButtonOf("bPage").Caption(), driver.Get<forms::Label>(Main(), "w_L1")->Caption(),
                                    driver.Get<forms::Label>(Main(), "w_L10")->Caption()};
  };
  driver.Click(ButtonOf("bShips"));
  driver.Click(ButtonOf("bPage"));
  EXPECT_EQ(rows(), (std::vector<std::string>{"11-20", "Wpn 11", "Wpn 20"}));
  // The slot rows are shared between pages, so each switch has to relabel them for the page that
  // opens.
  for (const char* page : {"bAirGroups", "bAircraft"}) {
    driver.Click(ButtonOf(page));
    EXPECT_EQ(rows(), (std::vector<std::string>{"1-10", "Wpn 1", "Wpn 10"})) << page;
  }
  // The ship page comes back on the half it was left on.
  driver.Click(ButtonOf("bShips"));
  EXPECT_EQ(rows(), (std::vector<std::string>{"11-20", "Wpn 11", "Wpn 20"}));
}

TEST_F(AirGroupPageTest, RecordOperationsKeepTheCampaignGroupListsPackedAndGarrisonsInStep) {
  using F = CampaignField;
  CampaignData& campaign = gDatabaseImages.campaign;
  // Module 2: groups 4, 5, the first marker 1, 6, the second marker 2, 7; groups 5 and
  // 6 garrison airfields 300 and 310.
  const std::vector<int> listed = {4, 5, 1, 6, 2, 7};
  // The list begins at entry 1; entry 0 stays 0, which is why the expected lists below start with
  // a zero.
  for (std::size_t i = 0; i < listed.size(); ++i) campaign.SetModule(F::GroupsList, 2, static_cast<int>(i) + 1, listed[i]);
  campaign.SetModule(F::GroupGarrisonList, 2, 0, 0, 5);
  campaign.SetModule(F::GroupGarrisonList, 2, 0, 1, 300);
  campaign.SetModule(F::GroupGarrisonList, 2, 1, 0, 6);
  campaign.SetModule(F::GroupGarrisonList, 2, 1, 1, 310);
  const auto groups = [&campaign] {
    std::vector<int> entries;
    // Nine entries reach past the six in use, so leftovers behind the end of the list would show
    // up too.
    for (int entry = 0; entry < 9; ++entry) entries.push_back(campaign.GetModuleSigned(F::GroupsList, 2, entry));
    return entries;
  };
  const auto pair = [&campaign](int index) {
    return std::vector<int>{campaign.GetModuleSigned(F::GroupGarrisonList, 2, index, 0),
                            campaign.GetModuleSigned(F::GroupGarrisonList, 2, index, 1)};
  };

  ShowRecord(5);
  driver.Click(ButtonOf("bInsert"));
  // Groups 5, 6 and 7 become 6, 7 and 8, while 4 and the markers 1 and 2 keep their values and
  // places.
  EXPECT_EQ(groups(), (std::vector<int>{0, 4, 6, 1, 7, 2, 8, 0, 0}));
  EXPECT_EQ(pair(0), (std::vector<int>{6, 300}));
  EXPECT_EQ(pair(1), (std::vector<int>{7, 310}));
  // The removed group leaves its list with no gap, which would end the list for the
  // game; its garrison pair keeps its airfield, as a deleted one does.
  ShowRecord(6);
  driver.Click(ButtonOf("bRemove"));
  // Group 6 is the former group 5. Its entry is closed up, and the groups after it drop from 7 and
  // 8 to 6 and 7.
  EXPECT_EQ(groups(), (std::vector<int>{0, 4, 1, 6, 2, 7, 0, 0, 0}));
  EXPECT_EQ(pair(0), (std::vector<int>{0, 300}));
  EXPECT_EQ(pair(1), (std::vector<int>{6, 310}));
  ShowRecord(6);
  driver.Click(ButtonOf("bCopy"));
  ShowRecord(20);
  driver.Click(ButtonOf("bMove"));
  // A move renumbers the entry in place, 6 to 20, so the group stays between the same two markers.
  EXPECT_EQ(groups(), (std::vector<int>{0, 4, 1, 20, 2, 7, 0, 0, 0}));
  EXPECT_EQ(pair(1), (std::vector<int>{20, 310}));
}

}  // namespace
