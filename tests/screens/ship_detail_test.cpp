/*
 * Builds a small world, opens the ship detail panel on a ship and checks the text drawn, the
 * buttons offered and what clicks change in the records. A typical test adds ships, calls Show,
 * which selects, prepares, opens and draws, and then passes button codes straight to
 * HandleShipDetailScreen. Drawn text is read through a TextCapture opened before the drawing,
 * buttons from the list the last drawing left. Where a click opens a question box, the answers are
 * queued on the kit's driver beforehand. World, selection and ship tables are globals, so set-up
 * and tear-down put them back around each test.
 */
#include "screens/airnaval/ship_detail.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/animation.h"
#include "engine/button.h"
#include "engine/engine_startup.h"
#include "engine/panel.h"
#include "engine/surface.h"
#include "screens/airnaval/ship_lists.h"
#include "screens/airnaval/task_force_detail.h"
#include "screens/combat/combat_art.h"
#include "screens/units/screen_background.h"
#include "shell/screen_notices.h"
#include "tests/screens/screen_test_kit.h"
#include "tests/screens/ship_panel_notices.h"
#include "tests/support/headless_display.h"
#include "tests/support/world_builder.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/device.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/leader.h"
#include "world/location.h"
#include "world/player_notices.h"
#include "world/preferences.h"
#include "world/selection.h"
#include "world/ship.h"
#include "world/ship_chains.h"
#include "world/ship_weapon_refresh.h"
#include "world/task_force_missions.h"

namespace {

uint32_t GreyButton(int32_t, int32_t) { return 0x707070; }

// The number SetUp registers the panel under. The draw function takes an index instead, which
// FindPanelIndex looks up.
constexpr int32_t SHIP_PANEL = 19;

// Gives the tests two ports of side 0, four ship classes and two weapons. The class, port and
// device constants are table subscripts, so a test can change gShipClasses[DESTROYER] for its own
// case before it shows the ship.
class ShipDetailTest : public ::testing::Test {
 protected:
  static constexpr int16_t DESTROYER = 1;
  static constexpr int16_t SUBMARINE = 2;
  static constexpr int16_t FREIGHTER = 3;
  static constexpr int16_t BIG_DESTROYER = 4;
  static constexpr int16_t PORT = 300;
  static constexpr int16_t OTHER_PORT = 310;
  static constexpr int16_t GUN = 10;
  static constexpr int16_t MINE = 11;

  void SetUp() override {
    kit_ = std::make_unique<ScreenTestKit>(GreyButton);
    ResetWorld();
    gAiActingSide = 0;
    gViewingSide = 0;
    ShipClass& dd = DefineShipClass(DESTROYER, 10, 18, 35);
    // Slot 0 mounts four guns. Ships receive them through RefreshShipWeaponsFromClass, which is
    // why the weapon tests use AddArmedShip and not plain AddShip.
    dd.devices[0] = GUN;
    dd.mounts[0] = 4;
    dd.ammo[0] = 40;
    dd.durability = 20;
    ShipClass& ss = DefineShipClass(SUBMARINE, 13, 8, 17);
    ss.devices[8] = MINE;
    ss.mounts[8] = 1;
    ss.ammo[8] = 10;
    DefineShipClass(FREIGHTER, 25, 8, 10, 6000, 1000, 6000);
    // Year 43 is what the upgrade line prints. Tests that want the upgrade carried out at refit
    // move it to 41.
    DefineShipClass(BIG_DESTROYER, 10, 18, 36).firstYear = 43;
    Device& gun = DefineDevice(GUN, 1, 10);
    std::strcpy(gun.name, "5in Gun");
    gun.range = 9;
    gun.penetration = 12;
    std::strcpy(DefineDevice(MINE, 21, 10).name, "Mines");
    PlaceBase(PORT, 40, 40, 0);
    PlaceBase(OTHER_PORT, 44, 40, 0);
    // The task force panel and panel 11 have no callbacks: the tests open them or look at their
    // state, but do not draw them.
    AddPanel(TASK_FORCE_DETAIL_PANEL, nullptr, nullptr, nullptr, 110);
    AddPanel(SHIP_PANEL, DrawShipDetailScreen, nullptr, nullptr, 110);
    AddPanel(11, nullptr, nullptr, nullptr, 110);
    SetPanelPosition(SHIP_PANEL, 112 + 44, 84 + 100);
    SetPanelSize(SHIP_PANEL, 712, 348);
    gShipNavFromList = 0;
    gCampaignState.lastTurn = 400;
    // Every base number gets four consecutive images, one for each button state: 200005 to 200008,
    // 200065 to 200068 and 200070 to 200073.
    for (int32_t image : {200005, 200065, 200070})
      for (int32_t state = 0; state < 4; ++state) LoadImageFile("button.bmp", image + state, -1);
  }
  void TearDown() override {
    gSelectedShip = 0;
    gPanelTaskForce = 0;
    gPanelBase = 0;
    gTaskForceShipCount = 0;
    gPortShipCount = 0;
    kit_.reset();
  }

  // A ship armed as its class is.
  static Ship& AddArmedShip(int16_t id, int16_t cls, int16_t place) {
    Ship& ship = AddShip(id, cls, place);
    RefreshShipWeaponsFromClass(id);
    return ship;
  }
  // The order matters: the ship is selected and prepared before the panel opens and is drawn.
  // Tests count on the ship having a captain afterwards, while drawing by itself must not write to
  // the record.
  static void Show(int16_t ship) {
    gSelectedShip = ship;
    PrepareShipPanel(ship);
    OpenScreenPanel(SHIP_PANEL);
    Draw();
  }
  static void Draw() {
    // Buttons of the previous drawing go first. Left in place, they could satisfy a check that a
    // button is there or spoil one that it is not.
    RemoveButtons(0, -1);
    DrawShipDetailScreen(FindPanelIndex(SHIP_PANEL), 1);
  }
  // Matches code and label in the button list and also asks FindShownButton for the code, so an
  // entry that is listed but not found as shown does not count.
  static bool HasButton(int32_t code, const std::string& label) {
    for (const ShownButton& b : ListButtons())
      if (b.id == code && b.label == label && FindShownButton(code)) return true;
    return false;
  }
  // Stops after 20 bytes, so a name without a terminating zero in that space is not read past it.
  static std::string Name(const char* name) { return std::string(name, strnlen(name, 20)); }

  // The kit is made in SetUp and released in TearDown, so it lives entirely within the lifetime of
  // notices_, which exists from the fixture's construction to its destruction.
  std::unique_ptr<ScreenTestKit> kit_;
  ShipPanelNotices notices_;
};

// Takes one destroyer through three states: alone in port, flagship of a task force, and with rank
// and nationality outside their tables. Each state has its own TextCapture, so text from an
// earlier drawing cannot satisfy a later check.
TEST_F(ShipDetailTest, AShipInPortAndAFlagshipInATaskForceShowWhereTheyAreAndWhatTheyCarry) {
  Ship& ship = AddArmedShip(10, DESTROYER, PORT);
  ship.fires = 120;
  ship.flooding = 130;
  // The class mounts 4 guns, so 6 out of action would leave 4 - 6 = -2, and the panel has to print
  // "x 0".
  ship.slotDamaged[0] = 6;  // more out of action than mounted
  {
    TextCapture capture;
    Show(10);
    EXPECT_TRUE(capture.Contains("130")) << "only fires are cut to 99";
    const std::string cls = Name(gShipClasses[DESTROYER].name);
    EXPECT_TRUE(capture.Contains("DD " + Name(gShips[10].name) + " (" + cls + " Class)"));
    EXPECT_TRUE(capture.Contains("IJ Navy, Anchored at " + Name(gLocations[PORT].name)));
    EXPECT_TRUE(capture.Contains("Crew Experience - Day/Night:  50 / 50"));
    EXPECT_TRUE(capture.Contains("99")) << "fires above 99 show as 99";
    EXPECT_TRUE(capture.Contains("5in Gun"));
    EXPECT_TRUE(capture.Contains("x 0")) << "never a negative count";
    EXPECT_TRUE(capture.Contains("9,000"));
    EXPECT_GT(gShips[10].captain, 0) << "opening the panel gives the ship its captain";
    const Leader& captain = gLeaders[gShips[10].captain];
    EXPECT_TRUE(capture.Contains("Leadership/Inspiration: " + std::to_string(captain.skill) + " / " +
                                   std::to_string(captain.inspiration)));
    EXPECT_EQ(FindShownButton(1), nullptr) << "a captain in port is not exchanged";
  }
  // A flagship at a docked task force: the flag mark and the captain's button.
  AddShip(11, DESTROYER, PORT);
  // The result is the force's index in gLocations. The number the player sees is that index less
  // 7000, so location 7001 would read as TF 1.
  const int16_t tf = FormTaskForce(PORT, {10, 11});
  gLocations[tf].flagship = 10;
  gLocations[tf].mission = TF_MISSION_SURFACE_COMBAT;
  gLocations[tf].linkedLocation = PORT;
  {
    TextCapture capture;
    Show(10);
    EXPECT_TRUE(capture.Contains("DD " + Name(gShips[10].name) + " (" + Name(gShipClasses[DESTROYER].name) + " Class) - Flag"));
    EXPECT_TRUE(capture.Contains("IJ Navy, TF " + std::to_string(tf - 7000) + " - Surface Combat"));
    EXPECT_NE(FindShownButton(1), nullptr);
  }
  // Ranks and nationalities beyond their tables print as "?".
  gLeaders[gShips[10].captain].rank = 200;
  gShips[10].nationality = 77;
  {
    TextCapture capture;
    Draw();
    EXPECT_TRUE(capture.Contains("?, TF " + std::to_string(tf - 7000) + " - Surface Combat"));
    bool rankShown = false;
    // The captain's rank is part of button 1's label, so the button list is searched. rfind with
    // position 0 tests whether the label starts with "? ".
    for (const ShownButton& b : ListButtons())
      if (b.id == 1 && b.label.rfind("? ", 0) == 0) rankShown = true;
    EXPECT_TRUE(rankShown);
  }
}

TEST_F(ShipDetailTest, ASubmarinesMinesShowOnlyWithAmmunitionOrOnAMineMission) {
  // The submarine must be armed from its class, or slot 8 would hold no mines to show. Each case
  // then overwrites the ammunition of that slot.
  AddArmedShip(20, SUBMARINE, PORT);
  const int16_t tf = FormTaskForce(PORT, {20});
  struct Case {
    uint8_t mission;
    uint8_t ammo;
    bool shown;
  };
  // Without ammunition the mines are hidden on a surface combat mission but shown on mission 9.
  // With 3 rounds left they show on surface combat too.
  const Case cases[] = {{TF_MISSION_SURFACE_COMBAT, 0, false}, {TF_MISSION_SURFACE_COMBAT, 3, true}, {9, 0, true}};
  for (const Case& c : cases) {
    gLocations[tf].mission = c.mission;
    gShips[20].ammo[8] = c.ammo;
    TextCapture capture;
    Show(20);
    EXPECT_EQ(capture.Contains("Mines"), c.shown) << int(c.mission) << " ammo " << int(c.ammo);
  }
}

TEST_F(ShipDetailTest, TheConvoyAndUpgradeChoicesFlipTheirFlags) {
  gShipClasses[DESTROYER].upgrade = BIG_DESTROYER;
  gShipClasses[BIG_DESTROYER].firstMonth = 6;
  // AddShip runs first, inside the argument. Ship 10 is shown if its class came out right;
  // otherwise 0 is passed and the button checks below would fail.
  Show(AddShip(10, DESTROYER, PORT).classId == DESTROYER ? 10 : 0);
  // Button 30 reads convoyPool directly, but button 39 shows the opposite of what is stored:
  // noUpgrade 0 reads "Yes" and noUpgrade 1 reads "No".
  EXPECT_TRUE(HasButton(30, "No"));
  EXPECT_TRUE(HasButton(39, "Yes"));
  {
    TextCapture capture;
    Draw();
    EXPECT_TRUE(capture.Contains("Upgrade  on  6 / 43:"));
  }
  HandleShipDetailScreen(30);
  HandleShipDetailScreen(39);
  EXPECT_EQ(gShips[10].convoyPool, 1);
  EXPECT_EQ(gShips[10].noUpgrade, 1);
  // Labels belong to the last drawing, so the panel is drawn again before the changed flags are
  // looked for on the buttons.
  Draw();
  EXPECT_TRUE(HasButton(30, "Yes"));
  EXPECT_TRUE(HasButton(39, "No"));
  HandleShipDetailScreen(30);
  HandleShipDetailScreen(39);
  EXPECT_EQ(gShips[10].convoyPool, 0);
  EXPECT_EQ(gShips[10].noUpgrade, 0);
}

TEST_F(ShipDetailTest, AClickOnThePanelStopsTheShipPicturesAnimation) {
  AddShip(10, DESTROYER, PORT);
  Show(10);
  AnimLayer* layer = GetCombatLayer(COMBAT_LAYER);
  ASSERT_NE(layer, nullptr);
  // The layer is started by hand so that it is known to be running before the click. Code 30
  // merely flips the convoy flag, which shows that a click unrelated to the picture stops it as
  // well.
  StartAnimLayer(layer, 60000);
  HandleShipDetailScreen(30);
  EXPECT_FALSE(layer->running);
}

TEST_F(ShipDetailTest, ScuttlingIsOfferedForHeavyDamageAndAsksFirst) {
  struct Case {
    int16_t fires, flooding, damage;
    uint8_t pool;
    bool offered;
  };
  // The second and fourth rows pin the edge of the sum: 60 + 50 + 40 = 150 is offered and 149 is
  // not. Being in the convoy pool takes away the offer made for the sum, but not the one for a
  // single heavy value, as 95 damage in the pool shows.
  const Case cases[] = {
      {90, 0, 0, 0, true},   {60, 50, 40, 0, true}, {60, 50, 40, 1, false},
      {60, 50, 39, 0, false}, {0, 0, 95, 1, true},
  };
  AddShip(10, DESTROYER, PORT);
  for (const Case& c : cases) {
    Ship& ship = gShips[10];
    ship.fires = c.fires, ship.flooding = c.flooding, ship.damage = c.damage, ship.convoyPool = c.pool;
    Show(10);
    EXPECT_EQ(FindShownButton(5) != nullptr, c.offered) << c.fires << "/" << c.flooding << "/" << c.damage;
  }
}

TEST_F(ShipDetailTest, TheScuttleBoxAsksEvenWithConfirmationsOffAndOnlyYesSinksTheShip) {
  AddShip(10, DESTROYER, PORT);
  gShips[10].fires = 95;
  // The preference is a global, so it is kept here and put back at the end. The checks between are
  // EXPECTs, which do not leave the function, so the last line is reached even when one fails.
  const int32_t keptConfirmations = gPreferences.askConfirmations;
  gPreferences.askConfirmations = 0;  // the game's other questions would answer yes
  Show(10);
  bool boxShown = false;
  // Driver steps run while the handler waits for an answer, so they have to be queued before the
  // call. This one notes the buttons while the box is open; afterwards the box is gone.
  kit_->Driver().Then([&] {
    boxShown = FindShownButton(11) != nullptr && FindShownButton(12) != nullptr && FindShownButton(5) == nullptr;
  });
  // Code 12 is No and code 11 is Yes. The typed letters further down give the same two answers,
  // one in lower and one in upper case.
  kit_->Driver().ThenClick(12);
  HandleShipDetailScreen(5);
  EXPECT_TRUE(boxShown) << "Yes and No in place of the panel's buttons";
  EXPECT_NE(FindShownButton(5), nullptr) << "the panel's buttons are back";
  kit_->Driver().Then([] { ScriptType("n"); });
  HandleShipDetailScreen(5);
  // No steps left means both boxes really waited for input. Had a call returned without asking,
  // its queued answer would still be here.
  EXPECT_EQ(kit_->Driver().StepsLeft(), 0u);
  EXPECT_EQ(gShips[10].scuttled, 0);
  EXPECT_EQ(gShips[10].baseId, PORT);
  kit_->Driver().Then([] { ScriptType("Y"); });
  HandleShipDetailScreen(5);
  EXPECT_EQ(gShips[10].scuttled, 1);
  gPreferences.askConfirmations = keptConfirmations;
}

TEST_F(ShipDetailTest, ScuttlingTheLastShipOfATaskForceSinksItAndClosesTheTaskForcePanel) {
  AddShip(10, DESTROYER, PORT);
  PlaceGroundUnit(1000, 40, 40, 0);
  // The load is linked from both ends, the ship naming the unit and the unit naming the ship.
  // Sinking has to clear both, or one record would keep pointing at the other.
  gShips[10].cargoUnit = 1000;
  gLocations[1000].carryingShip = 10;
  const int16_t tf = FormTaskForce(PORT, {10});
  // The ports lie at x 40 and x 44. From x 43 they are 3 and 1 columns away, so the loss has to be
  // recorded near OTHER_PORT although the force was formed at PORT.
  gLocations[tf].x = 43;  // nearer the other port
  gShips[10].fires = 95;
  gShips[10].damage = 120;
  // Opened beforehand, so that its state at the end shows that the scuttling closed it.
  OpenScreenPanel(TASK_FORCE_DETAIL_PANEL);
  Show(10);
  kit_->Driver().ThenClick(11);
  HandleShipDetailScreen(5);
  const Ship& ship = gShips[10];
  EXPECT_EQ(ship.scuttled, 1);
  // Turn 19999 lies far beyond the fixture's last turn, 400, so the sunk ship does not come back
  // as an arrival within the campaign.
  EXPECT_EQ(ship.arrivalTurn, 19999);
  EXPECT_EQ(ship.flooding, 99);
  // Damage started at 120 and flooding at nothing; both end at exactly 99.
  EXPECT_EQ(ship.damage, 99);
  EXPECT_EQ(ship.taskForceId, 0);
  EXPECT_EQ(ship.sunkX, 43);
  EXPECT_EQ(ship.sunkNear, OTHER_PORT);
  EXPECT_EQ(ship.cargoUnit, 0);
  EXPECT_EQ(gLocations[1000].carryingShip, 0);
  // The test fixes no exact turn for the report, just its limits: not before the current turn and
  // not after the last one.
  EXPECT_GE(ship.lossReportTurn, gCampaignState.turn);
  EXPECT_LE(ship.lossReportTurn, gCampaignState.lastTurn);
  EXPECT_EQ(gSelectedShip, 0);
  ASSERT_EQ(notices_.events.size(), 1u);
  EXPECT_NE(notices_.events[0].find("is scuttled and sinks...."), std::string::npos);
  EXPECT_LE(GetPanelState(SHIP_PANEL), 0);
  EXPECT_LT(GetPanelState(TASK_FORCE_DETAIL_PANEL), 1) << "the task force is gone with its last ship";
}

TEST_F(ShipDetailTest, ReturningForRefitIsOfferedAtAHomeBaseAndTheUpgradeWaitsForTheOrder) {
  gShipClasses[DESTROYER].upgrade = BIG_DESTROYER;
  gShipClasses[BIG_DESTROYER].firstYear = 41;
  // The new class carries 6 guns in slot 0. The ship starts with 1 gun, out of action, so a count
  // of 6 with none damaged proves that the refit rearmed it from the new class.
  gShipClasses[BIG_DESTROYER].devices[0] = GUN;
  gShipClasses[BIG_DESTROYER].mounts[0] = 6;
  gCampaignState.industryOn[0] = 0;
  gCampaignState.scoreDamagedShips = 0;
  // The second index is the side. The offer depends on the ship lying at a base entered here.
  gCampaignState.homeBase[1][0] = PORT;
  Ship& ship = AddShip(10, DESTROYER, PORT);
  ship.damage = 30;
  ship.deviceCounts[0] = 1;
  ship.slotDamaged[0] = 1;
  // Not while burning.
  ship.fires = 3;
  {
    TextCapture capture;
    Show(10);
    // While the ship burns, the line stays as text and just the button is withheld.
    EXPECT_TRUE(capture.Contains("Return to Osaka"));
    EXPECT_EQ(FindShownButton(4), nullptr);
  }
  ship.fires = 0;
  gLocations[PORT].travel = 40;
  // The line contains an estimate of the order's result. Reaching it must not use up numbers from
  // the game's generators, or opening a panel would change what happens later in the game.
  const uint64_t dice = gRandom.GetDrawCount();
  const uint64_t rules = gRandom2.GetDrawCount();
  std::string shown;
  {
    TextCapture capture;
    Draw();
    EXPECT_NE(FindShownButton(4), nullptr);
    // The number of days is not known in advance, so the line is found by its beginning and kept.
    // It has to be read before the order, which sends the ship away and closes the panel.
    for (const CapturedText& t : capture.Texts())
      if (t.text.rfind("Return to Osaka (", 0) == 0) shown = t.text;
  }
  EXPECT_EQ(gShips[10].classId, DESTROYER) << "drawing the line leaves the class alone";
  EXPECT_EQ(gRandom.GetDrawCount(), dice);
  EXPECT_EQ(gRandom2.GetDrawCount(), rules);
  HandleShipDetailScreen(4);
  EXPECT_EQ(shown, "Return to Osaka (" + std::to_string(gShips[10].arrivalTurn) + ")")
      << "the line shows the days the order sets, upgrade and die included";
  EXPECT_EQ(gShips[10].classId, BIG_DESTROYER);
  EXPECT_EQ(gShips[10].deviceCounts[0], 6);
  EXPECT_EQ(gShips[10].slotDamaged[0], 0);
  EXPECT_EQ(gShips[10].arrivalBase, PORT);
  EXPECT_GT(gShips[10].arrivalTurn, 0);
  EXPECT_EQ(gShips[10].baseId, 0);
  EXPECT_EQ(gShips[10].damage, 0);
  EXPECT_EQ(gSelectedShip, 0);
  EXPECT_LE(GetPanelState(SHIP_PANEL), 0);
  // A ship in a task force never may.
  AddShip(11, DESTROYER, PORT);
  FormTaskForce(PORT, {11});
  Show(11);
  EXPECT_EQ(FindShownButton(4), nullptr);
}

TEST_F(ShipDetailTest, ALargeFreighterAtAConversionYardConvertsOffTheMap) {
  PlaceBase(344, 50, 50, 0);
  // The classes a freighter can become are found by fixed numbers, so they must exist in the
  // table. Each gets a gun in slot 1, which makes it visible that the converted ship took over its
  // new class's weapons.
  for (int16_t cls : {92, 90, 106, 56, 108}) DefineShipClass(cls, 45, 10, 12).devices[1] = GUN;
  Ship& ship = AddShip(30, FREIGHTER, 344);
  ship.fires = 20;
  ship.damage = 10;
  Show(30);
  EXPECT_EQ(FindShownButton(32), nullptr) << "the tender is the Allies' alone";
  for (int32_t code = 33; code <= 37; ++code) EXPECT_NE(FindShownButton(code), nullptr) << code;
  EXPECT_EQ(ScreenTestKit::HintText(33), "Conversion will be off map and take 184 days");
  HandleShipDetailScreen(33);
  EXPECT_EQ(gShips[30].classId, 92);
  EXPECT_EQ(gShips[30].devices[1], GUN);
  // The order must set the same 184 days that the button's hint promised.
  EXPECT_EQ(gShips[30].arrivalTurn, 184);
  EXPECT_EQ(gShips[30].arrivalBase, 344);
  EXPECT_EQ(gShips[30].baseId, 0);
  EXPECT_EQ(gShips[30].fires, 0);
  // Unlike the return for refit, which clears the selection and closes the panel.
  EXPECT_GT(GetPanelState(SHIP_PANEL), 0) << "the panel stays on the ship";
  // Elsewhere, or a small freighter: no offer.
  AddShip(31, FREIGHTER, PORT);
  Show(31);
  EXPECT_EQ(FindShownButton(33), nullptr);
}

TEST_F(ShipDetailTest, NextAndPreviousWrapAndFollowTheTableAfterItChanged) {
  for (int16_t id = 10; id <= 12; ++id) AddShip(id, DESTROYER, PORT);
  const int16_t tf = FormTaskForce(PORT, {10, 11, 12});
  // Next and previous walk gTaskForceShipIds, filled by hand here as 10, 11, 12. gShipNavFromList
  // has to be 1 for the stepping buttons to appear and work.
  gPanelTaskForce = tf;
  for (int16_t k = 0; k < 3; ++k) gTaskForceShipIds[k] = static_cast<int16_t>(10 + k);
  gTaskForceShipCount = 3;
  gTaskForceShipCursor = 0;
  gShipNavFromList = 1;
  Show(10);
  EXPECT_NE(FindShownButton(22), nullptr);
  // From cursor 0, previous wraps to index 2, ship 12; next then wraps back to index 0, ship 10.
  HandleShipDetailScreen(22);
  EXPECT_EQ(gSelectedShip, 12) << "previous on the first goes to the last";
  HandleShipDetailScreen(23);
  EXPECT_EQ(gSelectedShip, 10) << "next on the last goes to the first";
  // Ship 11 left the task force and another panel rebuilt the table without it, the
  // cursor left beyond its end.
  RemoveShipFromTaskForce(11, PORT);
  gTaskForceShipIds[0] = 10;
  gTaskForceShipIds[1] = 12;
  gTaskForceShipCount = 2;
  // Index 7 is outside a table of two. Ship 10 is still selected and stands at index 0, so next
  // must lead to index 1, ship 12.
  gTaskForceShipCursor = 7;
  HandleShipDetailScreen(23);
  EXPECT_EQ(gSelectedShip, 12);
  // A stale table still naming a ship that left: it is stepped over.
  gTaskForceShipIds[1] = 11;
  gTaskForceShipIds[2] = 12;
  gTaskForceShipCount = 3;
  gSelectedShip = 10;
  gTaskForceShipCursor = 0;
  HandleShipDetailScreen(23);
  EXPECT_EQ(gSelectedShip, 12);
  // Opened from the active list: no stepping.
  gShipNavFromList = 0;
  Draw();
  EXPECT_EQ(FindShownButton(23), nullptr);
  // The code is sent although no button shows it, so the handler itself has to refuse the step.
  HandleShipDetailScreen(23);
  EXPECT_EQ(gSelectedShip, 12);
}

TEST_F(ShipDetailTest, DrawingTwiceDrawsNothingFromTheGameGeneratorsAndChangesNoShip) {
  Ship& ship = AddShip(10, DESTROYER, PORT);
  ship.fires = 30;
  gShipClasses[DESTROYER].upgrade = BIG_DESTROYER;
  gShipClasses[BIG_DESTROYER].firstYear = 41;
  gCampaignState.homeBase[0][0] = PORT;
  Show(10);
  ship.fires = 0;  // the return line is drawn too, with its estimate
  ship.damage = 30;
  // The captain is taken away again, so that a drawing which appointed one would show up as a
  // changed record.
  ship.captain = 0;
  Draw();  // the speeds the panel reads are cached in the record once
  // The copy is taken after a first drawing, because that one may still fill in the cached speeds.
  // From here on the bytes must stay the same.
  const Ship before = gShips[10];
  const uint64_t counts[] = {gRandom.GetDrawCount(), gRandom2.GetDrawCount(), gRandom3.GetDrawCount()};
  notices_.sounds.clear();
  Draw();
  ship.fires = 30;
  Draw();
  // Back to the value in the copy; otherwise the test's own change would make the comparison fail.
  ship.fires = 0;
  EXPECT_EQ(gRandom.GetDrawCount(), counts[0]);
  EXPECT_EQ(gRandom2.GetDrawCount(), counts[1]);
  EXPECT_EQ(gRandom3.GetDrawCount(), counts[2]);
  EXPECT_EQ(std::memcmp(&before, &gShips[10], sizeof(Ship)), 0);
  // One sound for each of the two drawings since the list was cleared: 1100 for the ship without
  // fires, then one of 1075 to 1077 for the burning ship. That choice must not come from the three
  // counted generators.
  ASSERT_EQ(notices_.sounds.size(), 2u);
  EXPECT_EQ(notices_.sounds[0], 1100);
  EXPECT_GE(notices_.sounds[1], 1075);
  EXPECT_LE(notices_.sounds[1], 1077);
}

TEST_F(ShipDetailTest, AirGroupsAboardOpenTheirPanelUnlessTheShipIsPooled) {
  AddShip(10, DESTROYER, PORT);
  AirGroup& group = gAirGroups[5];
  group.aircraftType = 3;
  std::strcpy(group.name, "Sentai");
  // A group is aboard when its location is SHIP_ID_BASE plus the ship's number. Its button code is
  // 100 plus the group's index, so group 5 answers to 105.
  group.locationId = SHIP_ID_BASE + 10;
  group.readyCount = 2;
  AirGroup& typeless = gAirGroups[6];  // listed as aboard, whatever its record holds
  std::strcpy(typeless.name, "Hikotai");
  typeless.locationId = SHIP_ID_BASE + 10;
  Show(10);
  ASSERT_NE(FindShownButton(105), nullptr);
  EXPECT_NE(FindShownButton(106), nullptr);
  HandleShipDetailScreen(105);
  EXPECT_EQ(gPanelAirGroup, 5);
  EXPECT_GT(GetPanelState(11), 0);
  CloseScreenPanel(11);
  gShips[10].convoyPool = 1;
  Draw();
  EXPECT_EQ(FindShownButton(105), nullptr);
}

TEST_F(ShipDetailTest, ThePanelOfADamagedShipForAReviewer) {
  Ship& ship = AddShip(10, DESTROYER, PORT);
  ship.damage = 35;
  ship.fires = 12;
  ship.cargoSupplies = 40;
  // A flat background first, so that nothing from earlier drawings shows around the panel. The
  // test checks that the picture was written, not how it looks.
  FillRectangle(nullptr, 0x202830);
  Show(10);
  EXPECT_TRUE(WriteShownFrame(ArtifactPath("ship_detail.png")));
}

}  // namespace
