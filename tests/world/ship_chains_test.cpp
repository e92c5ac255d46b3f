/*
 * Checks the linked lists that tie ships to the place they lie at: a location holds the head in
 * firstShip, and the ships hold nextShip and prevShip. AddShip and RemoveShipFromTaskForce put a
 * ship at the head of its new place's chain. NextTaskForceShip walks a chain through an iterator
 * the caller owns, started with 0 and then given the ship it last returned. Several tests write
 * broken links on purpose, to show that walks still end and which bad links a join cuts or keeps.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "tests/support/world_builder.h"
#include "world/ship_chains.h"
#include "world/ship_type_codes.h"
#include "world/task_forces.h"

namespace {

class ShipChainsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    DefineShipClass(1, SHIP_DD, 20, 35);
    PlaceBase(300, 10, 10, 0);
    PlaceBase(301, 20, 10, 0);
  }

  static std::vector<int16_t> Iterate(int16_t location) {
    std::vector<int16_t> ships;
    ShipIterator iterator;
    for (int16_t ship = NextTaskForceShip(iterator, location, 0); ship > 0;
         ship = NextTaskForceShip(iterator, location, ship)) {
      ships.push_back(ship);
    }
    return ships;
  }
};

TEST_F(ShipChainsTest, ALocationWithoutShipsGivesItsHeadValue) {
  ShipIterator iterator;
  EXPECT_EQ(NextTaskForceShip(iterator, 300, 0), 0);
  gLocations[300].firstShip = -7;
  EXPECT_EQ(NextTaskForceShip(iterator, 300, 0), -7);
  EXPECT_EQ(NextTaskForceShip(iterator, 300, -7), 0);
  EXPECT_EQ(NextTaskForceShip(iterator, 0, 0), 0);
  EXPECT_EQ(NextTaskForceShip(iterator, 9100, 0), 0);
}

TEST_F(ShipChainsTest, ShipsJoinAtTheHeadOfTheChain) {
  AddShip(1, 1, 300);
  AddShip(2, 1, 300);
  AddShip(3, 1, 300);
  EXPECT_EQ(Iterate(300), (std::vector<int16_t>{3, 2, 1}));
  EXPECT_EQ(gShips[3].prevShip, 0);
  EXPECT_EQ(gShips[2].prevShip, 3);
  EXPECT_EQ(gShips[1].prevShip, 2);
  EXPECT_EQ(gShips[1].baseId, 300);
  EXPECT_EQ(gShips[1].taskForceId, 0);
}

TEST_F(ShipChainsTest, ALoopedChainListsEachShipOnce) {
  AddShip(1, 1, 300);
  AddShip(2, 1, 300);
  AddShip(3, 1, 300);
  gShips[1].nextShip = 3;  // back to the head
  EXPECT_EQ(Iterate(300), (std::vector<int16_t>{3, 2, 1}));
  // The links now run 3, 2, 1, 2 and so on. They never return to the head, so a walk that only
  // watched for the head would not end here.
  gShips[1].nextShip = 2;  // a loop behind the head
  EXPECT_EQ(Iterate(300), (std::vector<int16_t>{3, 2, 1}));
}

TEST_F(ShipChainsTest, TheSnapshotOutlivesMovesDuringIteration) {
  for (int16_t ship = 1; ship <= 4; ++ship) AddShip(ship, 1, 300);
  std::vector<int16_t> seen;
  ShipIterator iterator;
  for (int16_t ship = NextTaskForceShip(iterator, 300, 0); ship > 0;
       ship = NextTaskForceShip(iterator, 300, ship)) {
    seen.push_back(ship);
    // The move rewrites this ship's links for 301's chain. Ship 4 goes into an empty chain and has
    // no next ship, so a walk that read live links would stop after one; the iterator's list still
    // yields 3, 2 and 1.
    RemoveShipFromTaskForce(ship, 301);
  }
  EXPECT_EQ(seen, (std::vector<int16_t>{4, 3, 2, 1}));
  EXPECT_EQ(Iterate(300), std::vector<int16_t>{});
  EXPECT_EQ(Iterate(301), (std::vector<int16_t>{1, 2, 3, 4}));
}

TEST_F(ShipChainsTest, RemovingToNowhereLeavesNoChain) {
  AddShip(1, 1, 300);
  AddShip(2, 1, 300);
  AddShip(3, 1, 300);
  RemoveShipFromTaskForce(2, 0);
  EXPECT_EQ(gShips[2].baseId, 0);
  EXPECT_EQ(gShips[2].taskForceId, 0);
  EXPECT_EQ(gShips[2].prevShip, 0);
  EXPECT_EQ(gShips[2].nextShip, 0);
  EXPECT_EQ(Iterate(300), (std::vector<int16_t>{3, 1}));
  EXPECT_EQ(gShips[1].prevShip, 3);
}

TEST_F(ShipChainsTest, LinkingCutsAChainThatRunsIntoAnotherPlace) {
  AddShip(1, 1, 301);
  AddShip(2, 1, 301);   // chain of 301: 2, 1
  AddShip(3, 1, 300);
  gShips[3].nextShip = 2;  // damaged: 300's chain runs on into 301's ships
  // Joining 300 also checks its chain. Ship 2 belongs to 301, so the link from ship 3 is cut to 0
  // and 301's own chain stays whole.
  AddShip(4, 1, 300);
  EXPECT_EQ(Iterate(300), (std::vector<int16_t>{4, 3}));
  EXPECT_EQ(gShips[3].nextShip, 0);
  EXPECT_EQ(Iterate(301), (std::vector<int16_t>{2, 1}));
}

TEST_F(ShipChainsTest, LinkingEndsOnALoopBehindTheHead) {
  AddShip(1, 1, 300);
  AddShip(2, 1, 300);
  gShips[1].nextShip = 2;  // 2 -> 1 -> 2 ...
  AddShip(3, 1, 300);      // the repair walk must end
  std::vector<int16_t> ships = Iterate(300);
  EXPECT_EQ(std::set<int16_t>(ships.begin(), ships.end()), (std::set<int16_t>{1, 2, 3}));
}

TEST_F(ShipChainsTest, NextLinkNeedsAGuardAndAShipId) {
  AddShip(1, 1, 300);
  AddShip(2, 1, 300);
  EXPECT_EQ(GetNextShipLink(1, 2), 1);
  EXPECT_EQ(GetNextShipLink(0, 2), 0);
  gShips[2].nextShip = 12000;
  EXPECT_EQ(GetNextShipLink(1, 2), 0);
  EXPECT_EQ(GetNextShipLink(1, 10000), 0);
}

TEST_F(ShipChainsTest, JoiningLeavesAnEndLinkThatIsNoShipAsItIs) {
  for (int16_t end : {int16_t{-3}, int16_t{12000}}) {
    ResetWorld();
    DefineShipClass(1, SHIP_DD, 20, 35);
    PlaceBase(300, 10, 10, 0);
    AddShip(1, 1, 300);
    AddShip(2, 1, 300);
    gShips[1].nextShip = end;  // read as the end of the chain
    AddShip(3, 1, 300);
    EXPECT_EQ(Iterate(300), (std::vector<int16_t>{3, 2, 1})) << end;
    EXPECT_EQ(gShips[1].nextShip, end);
  }
}

TEST_F(ShipChainsTest, AHeadOrLinkBeyondTheShipTableReadsAsTheEnd) {
  ShipIterator iterator;
  gLocations[300].firstShip = 12000;
  EXPECT_EQ(NextTaskForceShip(iterator, 300, 0), 0);
  EXPECT_EQ(NextTaskForceShip(iterator, 300, 1), 0);
  AddShip(1, 1, 300);  // the stored head is not taken as a ship
  EXPECT_EQ(gShips[1].nextShip, 0);
  EXPECT_EQ(Iterate(300), (std::vector<int16_t>{1}));
  gShips[1].nextShip = 12000;
  // 12000 lies past the ship table, so unlinking must not use it as an index or copy it to the
  // head: both ends become 0.
  UnlinkShip(1);
  EXPECT_EQ(gLocations[300].firstShip, 0);
  EXPECT_EQ(gShips[1].nextShip, 0);
}

// Every chain lists exactly the ships placed there, with back links that match.
void ExpectChainsConsistent(const std::vector<int16_t>& places, int shipCount) {
  std::map<int16_t, int> placed;
  for (int16_t ship = 1; ship <= shipCount; ++ship) {
    // At most one of the two fields is set, so their sum is the place; ships that are nowhere are
    // counted under 0.
    ++placed[gShips[ship].baseId + gShips[ship].taskForceId];
  }
  for (int16_t place : places) {
    int16_t previous = 0;
    int count = 0;
    for (int16_t ship = gLocations[place].firstShip; ship > 0; ship = gShips[ship].nextShip) {
      // The count guards against a loop: with 40 ships the 41st step fails the assertion and
      // leaves this helper, where the walk would otherwise hang the test.
      ASSERT_LE(++count, shipCount) << "chain of " << place << " does not end";
      EXPECT_EQ(gShips[ship].baseId + gShips[ship].taskForceId, place);
      EXPECT_EQ(gShips[ship].prevShip, previous);
      previous = ship;
    }
    EXPECT_EQ(count, placed[place]) << "ships of " << place;
  }
}

TEST_F(ShipChainsTest, ChainsSurviveMovesBetweenTaskForcesAndBases) {
  constexpr int SHIP_COUNT = 40;
  for (int16_t ship = 1; ship <= SHIP_COUNT; ++ship) AddShip(ship, 1, ship % 2 ? 300 : 301);
  int16_t first = CreateTaskForce(300);
  int16_t second = CreateTaskForce(301);
  std::vector<int16_t> places{300, 301, first, second};
  uint32_t state = 12345;
  for (int move = 0; move < 2000; ++move) {
    // A fixed seed and unsigned wrap-around give the same 2000 moves on every run. Bits from 8 up
    // pick a ship from 1 to 40, bits from 20 up pick one of four places, and the top four bits are
    // all zero about once in 16 moves.
    state = state * 1103515245u + 12345u;
    int16_t ship = static_cast<int16_t>(1 + (state >> 8) % SHIP_COUNT);
    int16_t place = places[(state >> 20) % places.size()];
    if ((state >> 28) == 0) place = 0;  // now and then nowhere
    RemoveShipFromTaskForce(ship, place);
    if (move % 100 == 0) ExpectChainsConsistent(places, SHIP_COUNT);
  }
  ExpectChainsConsistent(places, SHIP_COUNT);
}

}  // namespace
