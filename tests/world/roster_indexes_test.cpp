#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "tests/support/air_world_fixture.h"
#include "world/air_group.h"
#include "world/air_group_lists.h"
#include "world/air_group_replacements.h"
#include "world/leaders.h"
#include "world/pilot_tables.h"
#include "world/index_checks.h"
#include "world/roster_indexes.h"

namespace {

// Runs the body inside a pass or outside any: the answers must not differ.
void RunInOrOutOfPass(bool inPass, const std::function<void()>& body) {
  std::optional<RosterIndexPass> pass;
  if (inPass) pass.emplace();
  body();
}

class RosterIndexes : public AirWorldTest {
 protected:
  void SetUp() override {
    AirWorldTest::SetUp();
    PlaceAircraftType(1);
    PlaceAirGroup(1, {.nationality = 4, .location = 300});
    PlaceAirGroup(2, {.nationality = 4, .location = 301});
    PlaceAirGroup(3, {.nationality = 2, .location = 302});
    PlaceAirGroup(5, {.nationality = 4, .location = 303});  // no pilots of its own
    // Reserve pilots wait for their turn: on duty, without a plane.
    first_ = AddGroupPilot(1, {.availableTurn = 1});
    second_ = AddGroupPilot(2, {.availableTurn = 2});
    japanese_ = AddGroupPilot(3, {.availableTurn = 1});
    serving_ = AddGroupPilot(1);
  }

  int32_t first_ = 0;
  int32_t second_ = 0;
  int32_t japanese_ = 0;
  int32_t serving_ = 0;
};

TEST_F(RosterIndexes, ReservePilotsAndLivePilotsInAPassFollowWhatTheServicesChange) {
  struct Case {
    const char* name;
    std::function<void()> change;
    // Expected afterwards, read after the change; 0 stands for none.
    std::function<int32_t()> americanReserve;
    std::function<int32_t()> japaneseReserve;
    int32_t liveChange;
  };
  const Case cases[] = {
      {"drawn by a group without pilots", [] { FillAirGroupPilots(5); }, [this] { return first_; },
       [this] { return japanese_; }, 0},
      {"deleted", [this] { DeletePilot(second_); }, [this] { return first_; }, [this] { return japanese_; }, -1},
      {"moved to a group of another nation", [this] { SetPilotAirGroup(second_, 3); }, [this] { return first_; },
       [this] { return japanese_; }, 0},
      {"moved in from another nation", [this] { SetPilotAirGroup(japanese_, 2); }, [this] { return japanese_; },
       [] { return 0; }, 0},
      {"back in the reserve when his plane goes to the pool",
       [this] {
         serving_ = AddGroupPilot(2, {.availableTurn = 1});
         int32_t plane = AddGroupPlane(2);
         ReassignPlanePilot(2, plane);  // no one else free: the waiting pilot flies
         ASSERT_EQ(gPlane[plane].pilot, serving_);
         EXPECT_EQ(FindReservePilotOfNationality(4), second_);
         ReturnAirGroupPlanesToPool(2);
       },
       [this] { return serving_; }, [this] { return japanese_; }, 1},
      {"filed anew when his group is given a nation",
       [this] {
         PlaceAirGroup(6, {.nationality = 0, .location = 304, .planesCreated = 0});
         serving_ = AddGroupPilot(6, {.availableTurn = 1});
         EXPECT_EQ(FindReservePilotOfNationality(0), serving_);
         ReplenishAirGroup(6);  // IJ Army below row 1000
         EXPECT_EQ(FindReservePilotOfNationality(0), 0);
         EXPECT_EQ(FindReservePilotOfNationality(1), serving_);
       },
       [this] { return second_; }, [this] { return japanese_; }, 1},
      {"a new pilot made", [] { CreatePilot(1, 1, 50); }, [this] { return second_; }, [this] { return japanese_; },
       1},
  };
  for (const Case& c : cases) {
    for (bool inPass : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.name << (inPass ? ", in a pass" : ", outside a pass"));
      SetUp();
      RunInOrOutOfPass(inPass, [&] {
        int32_t live = CountLivePilots();
        EXPECT_EQ(FindReservePilotOfNationality(4), second_);  // the highest id of the nation
        c.change();
        EXPECT_EQ(FindReservePilotOfNationality(4), c.americanReserve());
        EXPECT_EQ(FindReservePilotOfNationality(2), c.japaneseReserve());
        EXPECT_EQ(CountLivePilots(), live + c.liveChange);
      });
    }
  }
}

TEST_F(RosterIndexes, FreeLeaderSlotsInAPassFollowSlotsFreedAndNamed) {
  for (bool inPass : {false, true}) {
    SCOPED_TRACE(inPass ? "in a pass" : "outside a pass");
    SetUp();
    FillLeaderTable();
    PlaceLeader(40, {.name = "Reserve A.", .rank = 37, .nationality = 5, .locationId = -1});
    int32_t nameless = AddGroupPilot(1, {.name = ""});
    gAirGroups[2].nationality = 5;  // type 1: the reserve leader's rank, 33 + 4
    RunInOrOutOfPass(inPass, [&] {
      EXPECT_EQ(FindFreeLeaderSlot(), 0);  // full of database leaders, none reusable
      EXPECT_EQ(FindReusableLeader(5, 37), 40);
      ReleaseLeaderRecord(700);
      ClearLeaderRecord(500);
      EXPECT_EQ(FindFreeLeaderSlot(), 500);
      PlaceLeader(500);  // named and in service
      EXPECT_EQ(FindFreeLeaderSlot(), 700);
      PlaceLeader(700);
      EXPECT_EQ(FindFreeLeaderSlot(), 0);
      // A commander named after a pilot without a name leaves his slot free.
      gAirGroups[1].leader = 300;
      EXPECT_EQ(FindFreeLeaderSlot(), 0);
      AssignAirGroupLeader(nameless, 1);
      EXPECT_EQ(gAirGroups[1].leader, 300);
      EXPECT_EQ(FindFreeLeaderSlot(), 300);
      PlaceLeader(300);
      // A reserve leader given a group is no longer offered.
      AssignAirGroupLeader(AddGroupPilot(2, {.rank = 37}), 2);
      EXPECT_EQ(gAirGroups[2].leader, 40);
      EXPECT_EQ(FindReusableLeader(5, 37), 0);
    });
  }
}

TEST_F(RosterIndexes, AFullPilotTableIsPurgedAgainOnceAPilotHasChanged) {
  for (bool inPass : {false, true}) {
    SCOPED_TRACE(inPass ? "in a pass" : "outside a pass");
    SetUp();
    // Every slot holds a pilot on duty: a purge finds nothing.
    for (int32_t id = gPilotCount; id < MAX_PILOTS; ++id) {
      gPilot[id].fate = FATE_ON_DUTY;
      gPilot[id].airGroup = 2;
    }
    gPilotCount = MAX_PILOTS;
    RunInOrOutOfPass(inPass, [&] {
      EXPECT_EQ(CreatePilot(1, 1, 50), 0);
      EXPECT_EQ(CreatePilot(1, 1, 50), 0);
      SetPilotAirGroup(777, 0);  // in no group: the next purge frees his slot
      EXPECT_EQ(CreatePilot(1, 1, 50), 777);
      EXPECT_EQ(gPilot[777].airGroup, 1);
      EXPECT_EQ(CreatePilot(1, 1, 50), 0);
    });
  }
}

TEST_F(RosterIndexes, AChangeNobodyReportedStopsACheckedRun) {
  const bool wasOn = IndexChecksEnabled();
  SetIndexChecksEnabled(true);
  std::optional<FatalStop> stop = CatchFatal([&] {
    RosterIndexPass pass;
    EXPECT_EQ(FindReservePilotOfNationality(4), second_);
    gPilot[second_].availableTurn = 0;  // written behind the services' back
    FindReservePilotOfNationality(4);
  });
  SetIndexChecksEnabled(wasOn);
  ASSERT_TRUE(stop.has_value());
  EXPECT_NE(stop->text.find("reserve pilot index"), std::string::npos) << stop->text;
}

}  // namespace
