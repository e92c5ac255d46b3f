#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dbedit/editor_state.h"
#include "dbedit/location_page.h"
#include "tests/dbedit/editor_fixture.h"

namespace {

using L = LocationColumn;

// The location page over slot 40: bases 300 at (13, 14) and 310 at (16, 10), an
// infantry unit 600 (type 7) at (10, 10) of kind 71, task forces 3600 and 3950; ships,
// air groups and locations refer to them.
class LocationPageTest : public EditorTest {
 protected:
  LocationPageTest() {
    LoadSlot(40);
    Place(300, "Rabaul", 1, 13, 14);
    Place(310, "Kavieng", 5, 16, 10);
    Place(600, "Nankai", 7, 10, 10);
    Place(3600, "TF Kido", 12, 0, 0);
    Place(3950, "TF 16", 12, 0, 0);
    gLocationBuffer.Set(L::l_Suffix, 600, 71);
    gLocationBuffer.Set(L::l_cHQ, 600, 300);
    gLocationBuffer.Set(L::l_load, 600, 3600);
    gLocationBuffer.Set(L::l_Reserved3, 600, 310);  // the linked location the game reads
    gShipBuffer.Set(ShipColumn::s_BaseLocation, 1, 310);
    gShipBuffer.Set(ShipColumn::s_TaskForce, 2, 3600);
    for (int group = 1; group <= 11; ++group) {
      gAirGroupBuffer.SetText(AirGroupColumn::tGroupName, group, "Group " + std::to_string(group));
      gAirGroupBuffer.Set(AirGroupColumn::g_cLocation, group, 300);
    }
    gAirGroupBuffer.Set(AirGroupColumn::g_cLocation, 12, 4300);  // aboard ship 300
    gDatabaseImages.campaign.SetModule(CampaignField::BaseList, 0, 0, 310);
    gDatabaseImages.campaign.SetModule(CampaignField::GroupsList, 0, 0, 5);
    driver.Click(ButtonOf("bLocations"));
  }
  static void Place(int location, const char* name, int type, int x, int y) {
    gLocationBuffer.SetText(L::tLocationName, location, name);
    gLocationBuffer.Set(L::l_Type, location, type);
    gLocationBuffer.Set(L::l_LocX, location, x);
    gLocationBuffer.Set(L::l_LocY, location, y);
  }
  forms::Label& Label(const std::string& name) { return *driver.Get<forms::Label>(Main(), name); }
};

TEST_F(LocationPageTest, AUnitShowsItsKindAndItsNearestBase) {
  EXPECT_EQ(RecordList().ItemText(599), "600- Nankai Div");
  ShowRecord(600);
  EXPECT_EQ(PickListOf("l_Suffix").Count(), 10);
  EXPECT_EQ(PickListOf("l_Suffix").ItemIndex(), 1);
  EXPECT_EQ(EditOf("l_tBase").Text(), "0300");
  EXPECT_EQ(FindClosestBaseRecord(600), 300);
  EXPECT_EQ(CoordDistance(10, 10, 16, 10), 6);
  EXPECT_EQ(CoordDistance(0, 10, 16, 10), 99999);
  EXPECT_EQ(Label("l_loadT").Caption(), "TF Kido");
  // A base has no nearest base of its own.
  ShowRecord(300);
  EXPECT_EQ(EditOf("l_tBase").Text(), "NA");
  EXPECT_FALSE(EditOf("l_tBase").Enabled());
  // Typing a base number takes that base's place.
  ShowRecord(600);
  driver.ReplaceText(EditOf("l_tBase"), "310");
  EXPECT_EQ(gLocationBuffer.Get(L::l_LocX, 600), 16);
  EXPECT_EQ(EditOf("l_LocY").Text(), "10");
}

TEST_F(LocationPageTest, TheFormationButtonsWriteOnlyTheFormationBox) {
  for (const char* button : {"bFormation", "bFormationAll"}) {
    gLocationBuffer.Set(L::l_Formation, 600, 55);
    ShowRecord(600);
    EXPECT_EQ(EditOf("l_Formation").Text(), "55");
    // A typed base number stays as typed: the nearest base is not searched again.
    driver.ReplaceText(EditOf("l_tBase"), "310");
    gDataChanged = false;
    driver.Click(ButtonOf(button));
    EXPECT_EQ(gLocationBuffer.Get(L::l_Formation, 600), 0) << button;  // below the matched records
    EXPECT_EQ(EditOf("l_Formation").Text(), "0") << button;
    EXPECT_EQ(EditOf("l_tBase").Text(), "310") << button;
    EXPECT_TRUE(gDataChanged) << button;
  }
}

TEST_F(LocationPageTest, ItsLeaderIsFreedFromShipsAndAirGroupsByEveryStoreOfTheNumberBox) {
  const auto captain = [](int ship) { return gShipBuffer.Get(ShipColumn::s_cCaptain, ship); };
  const auto commander = [](int group) { return gAirGroupBuffer.Get(AirGroupColumn::g_cLeader, group); };
  gShipBuffer.Set(ShipColumn::s_cCaptain, 17, 42);
  gAirGroupBuffer.Set(AirGroupColumn::g_cLeader, 9, 42);
  gLocationBuffer.Set(L::l_cLeader, 310, 42);
  ShowRecord(600);
  driver.ReplaceText(EditOf("l_tLeader"), "42");
  EXPECT_EQ(gLocationBuffer.Get(L::l_cLeader, 600), 42);
  EXPECT_EQ(PickListOf("l_cLeader").ItemIndex(), 42);
  EXPECT_EQ(captain(17), 0);
  EXPECT_EQ(commander(9), 0);
  EXPECT_EQ(gLocationBuffer.Get(L::l_cLeader, 310), 42);  // other locations keep theirs

  // Showing the location writes its leader's number back, which frees him again from a
  // post given to him since.
  gShipBuffer.Set(ShipColumn::s_cCaptain, 18, 42);
  gAirGroupBuffer.Set(AirGroupColumn::g_cLeader, 10, 42);
  ShowRecord(300);
  ShowRecord(600);
  EXPECT_EQ(captain(18), 0);
  EXPECT_EQ(commander(10), 0);

  // A pick of the leader already shown leaves the number box as it was: ships are freed,
  // air groups only by a store through the box.
  gShipBuffer.Set(ShipColumn::s_cCaptain, 19, 42);
  gAirGroupBuffer.Set(AirGroupColumn::g_cLeader, 11, 42);
  driver.PickItem(PickListOf("l_cLeader"), 42);
  EXPECT_EQ(captain(19), 0);
  EXPECT_EQ(commander(11), 42);

  gShipBuffer.Set(ShipColumn::s_cCaptain, 20, 19999);
  driver.ReplaceText(EditOf("l_tLeader"), "25000");
  EXPECT_EQ(EditOf("l_tLeader").Text(), "19999");
  EXPECT_EQ(gLocationBuffer.Get(L::l_cLeader, 600), 19999);
  EXPECT_EQ(captain(20), 0);
}

TEST_F(LocationPageTest, ATypedBaseNumberTakesThatRecordsPlaceAndATypedPlaceSearchesTheNearestBase) {
  Place(40, "Depot", 7, 20, 20);
  ShowRecord(600);
  driver.ReplaceText(EditOf("l_tBase"), "40");
  EXPECT_EQ(gLocationBuffer.Get(L::l_LocX, 600), 20);
  EXPECT_EQ(EditOf("l_LocY").Text(), "20");
  EXPECT_EQ(PickListOf("l_cbase").ItemIndex(), 40);  // the record typed, not the nearest base
  EXPECT_EQ(EditOf("l_tBase").Text(), "40");

  // From (7, 20) base 300 at (13, 14) lies 8 away, base 310 at (16, 10) 13; the base
  // number box is left as typed.
  driver.ReplaceText(EditOf("l_LocX"), "7");
  EXPECT_EQ(gLocationBuffer.Get(L::l_LocX, 600), 7);
  EXPECT_EQ(PickListOf("l_cbase").ItemIndex(), 300);
  EXPECT_EQ(EditOf("l_tBase").Text(), "40");
  // Off the map no base is near: the list shows none.
  driver.ReplaceText(EditOf("l_LocX"), "0");
  EXPECT_EQ(PickListOf("l_cbase").ItemIndex(), -1);

  driver.ReplaceText(EditOf("l_tBase"), "-3");
  EXPECT_EQ(EditOf("l_tBase").Text(), "0");
  EXPECT_EQ(gLocationBuffer.Get(L::l_LocY, 600), 0);
  EXPECT_EQ(PickListOf("l_cbase").ItemIndex(), 0);
}

TEST_F(LocationPageTest, AHeadquartersPickShowsItsNumberAndNameAndTypedOnesAreClamped) {
  ShowRecord(600);
  driver.PickItem(PickListOf("l_cHQ"), 310);
  EXPECT_EQ(EditOf("l_tHQ").Text(), "0310 Kavieng");
  EXPECT_EQ(gLocationBuffer.Get(L::l_cHQ, 600), 310);
  const struct {
    const char* typed;
    const char* shown;
    int stored;
  } TYPED[] = {{"-7", "0", 0}, {"5000", "3999", 3999}, {"300", "300", 300}};
  for (const auto& hq : TYPED) {
    driver.ReplaceText(EditOf("l_tHQ"), hq.typed);
    EXPECT_EQ(EditOf("l_tHQ").Text(), hq.shown) << hq.typed;
    EXPECT_EQ(gLocationBuffer.Get(L::l_cHQ, 600), hq.stored) << hq.typed;
    EXPECT_EQ(PickListOf("l_cHQ").ItemIndex(), hq.stored) << hq.typed;
  }
}

TEST_F(LocationPageTest, TheKindListSelectsTheKindOfTheCodeWhereItsTypeListsOne) {
  const struct {
    int type, code, items, selected;
  } KINDS[] = {{4, 45, 10, 5}, {7, 70, 10, 0}, {1, 0, 1, 0}, {1, 10, 1, 0}, {1, 15, 1, -1}, {4, 71, 10, -1}};
  for (const auto& kind : KINDS) {
    gLocationBuffer.Set(L::l_Type, 700, kind.type);
    gLocationBuffer.Set(L::l_Suffix, 700, kind.code);
    ShowRecord(600);
    ShowRecord(700);
    EXPECT_EQ(PickListOf("l_Suffix").Count(), kind.items) << kind.type << " " << kind.code;
    EXPECT_EQ(PickListOf("l_Suffix").ItemIndex(), kind.selected) << kind.type << " " << kind.code;
  }
}

TEST_F(LocationPageTest, AnEmptiedNameLeavesOnlyTheNumberOnItsLine) {
  ShowRecord(600);
  driver.ReplaceText(EditOf("tLocationName"), "");
  EXPECT_EQ(RecordList().ItemText(599), "600- ");
  EXPECT_EQ(gLocationBuffer.Get(L::l_Suffix, 600), 71);
  driver.TypeText(EditOf("tLocationName"), "Oki");
  EXPECT_EQ(RecordList().ItemText(599), "600- Oki Div");
}

TEST_F(LocationPageTest, RecordOperationsRefillThePlaceListsWithTheRecordListsLines) {
  ShowRecord(500);
  driver.Click(ButtonOf("bInsert"));
  EXPECT_EQ(PickListOf("l_cHQ").ItemText(601), "601- Nankai Div");
  EXPECT_EQ(PickListOf("l_cbase").ItemText(300), "300- Rabaul ");
  driver.Click(ButtonOf("bRemove"));
  EXPECT_EQ(PickListOf("l_cHQ").ItemText(600), "600- Nankai Div");
  // A Move refills the base list only.
  ShowRecord(600);
  driver.Click(ButtonOf("bCopy"));
  ShowRecord(700);
  driver.Click(ButtonOf("bMove"));
  EXPECT_EQ(PickListOf("l_cbase").ItemText(700), "700- Nankai Div");
  EXPECT_EQ(PickListOf("l_cbase").ItemText(600), "600-  ");
  EXPECT_EQ(PickListOf("l_cHQ").ItemText(700), "700-  ");
  // Opening the page fills both lists with four-digit numbers and names again.
  driver.Click(ButtonOf("bLocations"));
  EXPECT_EQ(PickListOf("l_cHQ").ItemText(700), "0700- Nankai");
  EXPECT_EQ(PickListOf("l_cbase").ItemText(300), "0300- Rabaul");
}

TEST_F(LocationPageTest, ElevenGroupsShowInTwoHalves) {
  ShowRecord(300);
  EXPECT_EQ(Label("l_G1").Caption(), "Group 1");
  EXPECT_EQ(Label("l_G5").Caption(), "Group 5");
  EXPECT_TRUE(ButtonOf("lPage").Enabled());
  driver.Click(ButtonOf("lPage"));
  EXPECT_EQ(Label("l_G1").Caption(), "Group 6");
  EXPECT_EQ(Label("l_G5").Caption(), "Group 10");
  driver.Click(ButtonOf("lPage"));
}

TEST_F(LocationPageTest, InsertKeepsEveryLocationReferenceAndStaysInItsStretch) {
  ShowRecord(305);
  driver.Click(ButtonOf("bInsert"));
  EXPECT_EQ(std::string(gLocationBuffer.GetText(L::tLocationName, 311)), "Kavieng");
  EXPECT_EQ(gShipBuffer.Get(ShipColumn::s_BaseLocation, 1), 311);
  EXPECT_EQ(gShipBuffer.Get(ShipColumn::s_TaskForce, 2), 3600);  // task forces do not shift
  EXPECT_EQ(gAirGroupBuffer.Get(AirGroupColumn::g_cLocation, 1), 300);
  EXPECT_EQ(gAirGroupBuffer.Get(AirGroupColumn::g_cLocation, 12), 4300);  // a ship, not a location
  EXPECT_EQ(gLocationBuffer.Get(L::l_cHQ, 601), 300);
  EXPECT_EQ(gLocationBuffer.Get(L::l_load, 601), 3600);
  EXPECT_EQ(gLocationBuffer.Get(L::l_Reserved3, 601), 311);
  EXPECT_EQ(gDatabaseImages.campaign.GetModuleSigned(CampaignField::BaseList, 0, 0), 311);
  EXPECT_EQ(std::string(gLocationBuffer.GetText(L::tLocationName, 3600)), "TF Kido");

  // A task force moves only within its side's stretch.
  ShowRecord(3600);
  driver.Click(ButtonOf("bCopy"));
  ShowRecord(3920);
  driver.Click(ButtonOf("bMove"));
  ASSERT_EQ(driver.Messages().size(), 1u);
  EXPECT_EQ(driver.Messages()[0].caption, "Move Error");
  ShowRecord(3700);
  driver.Click(ButtonOf("bMove"));
  EXPECT_EQ(gShipBuffer.Get(ShipColumn::s_TaskForce, 2), 3700);
  EXPECT_EQ(gLocationBuffer.Get(L::l_load, 601), 3700);

  // The slot's own campaign file is saved with the renumbered lists.
  SaveAsSlot(40, "Coral Sea");
  ASSERT_FALSE(driver.Messages().empty());
  EXPECT_EQ(driver.Messages().back().caption, "Campaign Lists");
  EXPECT_NE(driver.Messages().back().text.find("cam040.dat"), std::string::npos);
  CampaignData saved;
  const std::vector<uint8_t> bytes = writer.FileBytes(DataFile::CAMPAIGN, 40);
  ASSERT_EQ(bytes.size(), saved.Bytes().size());
  std::copy(bytes.begin(), bytes.end(), saved.Bytes().begin());
  EXPECT_EQ(saved.GetModuleSigned(CampaignField::BaseList, 0, 0), 311);
}

TEST_F(LocationPageTest, RemoveClearsReferencesAndANamelessLinkRemovesItsRun) {
  ShowRecord(310);
  driver.Click(ButtonOf("bRemove"));
  EXPECT_EQ(gShipBuffer.Get(ShipColumn::s_BaseLocation, 1), 0);
  EXPECT_EQ(gDatabaseImages.campaign.GetModuleSigned(CampaignField::BaseList, 0, 0), 0);
  EXPECT_EQ(std::string(gLocationBuffer.GetText(L::tLocationName, 599)), "Nankai");

  gLocationBuffer.Set(L::l_Link, 100, 2);
  ShowRecord(100);
  driver.Click(ButtonOf("bRemove"));
  EXPECT_EQ(std::string(gLocationBuffer.GetText(L::tLocationName, 297)), "Rabaul");
  EXPECT_EQ(gAirGroupBuffer.Get(AirGroupColumn::g_cLocation, 1), 297);
}

TEST_F(LocationPageTest, RemovingABaseClosesItsListsAndFreesItsGarrisons) {
  using F = CampaignField;
  CampaignData& campaign = gDatabaseImages.campaign;
  // Module 1: airfields 300, 1 (a section marker), 310, 600; unit 600 garrisons base
  // 310, group 5 airfield 310 and group 6 airfield 300.
  const std::vector<int> airfields = {300, 1, 310, 600};
  for (std::size_t i = 0; i < airfields.size(); ++i) campaign.SetModule(F::AirList, 1, static_cast<int>(i) + 1, airfields[i]);
  const auto setPair = [&campaign](F field, int index, int first, int base) {
    campaign.SetModule(field, 1, index, 0, first);
    campaign.SetModule(field, 1, index, 1, base);
  };
  setPair(F::UnitGarrisonList, 0, 600, 310);
  setPair(F::GroupGarrisonList, 0, 5, 310);
  setPair(F::GroupGarrisonList, 1, 6, 600);
  const auto pair = [&campaign](F field, int index) {
    return std::vector<int>{campaign.GetModuleSigned(field, 1, index, 0), campaign.GetModuleSigned(field, 1, index, 1)};
  };

  ShowRecord(310);
  driver.Click(ButtonOf("bRemove"));
  std::vector<int> entries;
  for (int entry = 0; entry < 6; ++entry) entries.push_back(campaign.GetModuleSigned(F::AirList, 1, entry));
  EXPECT_EQ(entries, (std::vector<int>{0, 300, 1, 599, 0, 0}));
  // A garrison whose base is gone frees its pair, unit and all; the airfield of a group
  // garrison follows its location.
  EXPECT_EQ(pair(F::UnitGarrisonList, 0), (std::vector<int>{0, 0}));
  EXPECT_EQ(pair(F::GroupGarrisonList, 0), (std::vector<int>{0, 0}));
  EXPECT_EQ(pair(F::GroupGarrisonList, 1), (std::vector<int>{6, 599}));
}

TEST_F(LocationPageTest, ARecordRenumberedOntoASectionMarkerLeavesItsList) {
  using F = CampaignField;
  CampaignData& campaign = gDatabaseImages.campaign;
  // Module 2's assault units: 2, the marker 1, 10, the second marker 9, 3 and 2 again.
  const std::vector<int> assault = {2, 1, 10, 9, 3, 2};
  for (std::size_t i = 0; i < assault.size(); ++i) campaign.SetModule(F::AssaultList, 2, static_cast<int>(i) + 1, assault[i]);

  ShowRecord(1);
  driver.Click(ButtonOf("bRemove"));
  std::vector<int> entries;
  for (int entry = 1; entry <= 6; ++entry) entries.push_back(campaign.GetModuleSigned(F::AssaultList, 2, entry));
  // 2 would become the first marker and 10 the second: both leave. After the second
  // marker 1 is a unit like any other, so the last 2 stays as 1.
  EXPECT_EQ(entries, (std::vector<int>{1, 9, 2, 1, 0, 0}));
}

// Pages two and three head the fields that only some kinds of location use. Each field
// stands under its heading: in the heading's column, with that heading the nearest one
// above it; a blank row ends a section before a field that belongs to every kind.
TEST_F(LocationPageTest, SectionHeadingsStandOverTheFieldsOfTheirKind) {
  struct Section {
    const char* panel;
    const char* heading;
    std::vector<std::string> fields;
  };
  const Section sections[] = {
      {"LocationPanel2", "LCU Only", {"l_stance", "l_Readiness", "l_Target"}},
      {"LocationPanel2", "TF Only", {"l_retirement", "l_reaction"}},
      {"LocationPanel2", "Base Only", {"l_DaySupply", "l_DayFuel", "l_DayOil", "l_DayResource", "l_Oil", "l_Resource"}},
      {"LocationPanel3", "LCU Only", {"l_Fatigue", "l_Formation", "l_UnitType", "l_load"}},
      {"LocationPanel3", "Base Only", {"l_travel"}},
      {"LocationPanel3", "LCU or TF", {"l_destHexX", "l_destHexY", "l_dest"}},
      {"LocationPanel3", "TF Only", {"l_mission"}},
  };
  constexpr int ROW_PITCH = 26;  // a blank row is more than this below the field above
  driver.Click(ButtonOf("bPage1"));
  for (const Section& section : sections) {
    SCOPED_TRACE(std::string(section.panel) + " " + section.heading);
    const auto& panel = *driver.Get<forms::Panel>(Main(), section.panel);
    if (std::string(section.panel) == "LocationPanel3" && !panel.Showing()) driver.Click(ButtonOf("bPage2"));
    std::vector<const forms::Label*> headings, captions;
    for (const forms::Control* control : panel.Children()) {
      const auto* label = dynamic_cast<const forms::Label*>(control);
      if (!label || label->Name().rfind("L", 0) != 0) continue;
      (label->Name().rfind("LSection", 0) == 0 ? headings : captions).push_back(label);
    }
    const auto heading = std::find_if(headings.begin(), headings.end(), [&](const forms::Label* label) {
      return label->Caption() == section.heading && label->Showing();
    });
    ASSERT_NE(heading, headings.end());
    const forms::Bounds at = (*heading)->GetBounds();
    // The heading nearest above a place in the heading's column.
    const auto headingOver = [&](const forms::Bounds& place) {
      const forms::Label* nearest = nullptr;
      for (const forms::Label* label : headings) {
        const forms::Bounds b = label->GetBounds();
        if (b.left == place.left && b.top < place.top && (!nearest || b.top > nearest->GetBounds().top)) nearest = label;
      }
      return nearest;
    };
    int lastTop = at.top;
    for (const std::string& field : section.fields) {
      const forms::Bounds place = Label("L" + field).GetBounds();
      EXPECT_EQ(headingOver(place), *heading) << field;
      lastTop = std::max(lastTop, place.top);
    }
    for (const forms::Label* caption : captions) {
      const forms::Bounds b = caption->GetBounds();
      const bool inSection = std::any_of(section.fields.begin(), section.fields.end(),
                                         [&](const std::string& field) { return caption->Name() == "L" + field; });
      if (b.left == at.left && b.top > lastTop && b.top - lastTop <= ROW_PITCH && headingOver(b) == *heading) {
        EXPECT_TRUE(inSection) << caption->Caption() << " runs on under " << section.heading;
      }
    }
  }
}

// The columns no box shows: the ones the game reads (and one nobody reads) travel with
// their record; the old stocks and the unread reserved stretches stay where they are.
TEST_F(LocationPageTest, ColumnsWithoutABoxMoveWithTheirRecordOrStayInPlace) {
  const L carried[] = {L::l_Icon, L::l_Link, L::l_Reserved1, L::l_Reserved5, L::l_Reserved6};
  const L kept[] = {L::l_OldFuel, L::l_OldSupply, L::l_Reserved2, L::l_Reserved4, L::l_Reserved7, L::l_Reserved8};
  for (L column : carried) gLocationBuffer.Cell(column, 600)[0] = 0x5A;
  for (L column : kept) gLocationBuffer.Cell(column, 600)[0] = 0x5A;
  ShowRecord(305);
  driver.Click(ButtonOf("bInsert"));
  const LocationData& image = gLocationBuffer;
  for (L column : carried) {
    SCOPED_TRACE(LocationData::ColumnOf(column).name);
    EXPECT_EQ(image.Cell(column, 601)[0], 0x5A);
    EXPECT_EQ(image.Cell(column, 600)[0], 0);
  }
  for (L column : kept) {
    SCOPED_TRACE(LocationData::ColumnOf(column).name);
    EXPECT_EQ(image.Cell(column, 600)[0], 0x5A);
    EXPECT_EQ(image.Cell(column, 601)[0], 0);
  }
}

}  // namespace
