// The combat display only shows a battle: a seeded surface battle ends with the same
// records whether the screens show it or a headless recorder takes its notices.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "combat/naval_combat_phases.h"
#include "engine/animation.h"
#include "engine/engine_startup.h"
#include "engine/panel.h"
#include "screens/combat/combat_art.h"
#include "screens/combat/combat_screens.h"
#include "shell/screen_notices.h"
#include "tests/combat/surface_battle_fixture.h"
#include "tests/screens/screen_test_kit.h"
#include "world/combat_tallies.h"
#include "world/screen_panel_ids.h"

namespace {

uint32_t Grey(int32_t, int32_t) { return 0x808080; }

class CombatDisplayNoticesTest : public SurfaceBattleTest {
 protected:
  // The records hold the raw bytes of gShips, followed by one copy of each location row. The draws
  // are counted separately for gRandom, gRandom2 and gRandom3, so an extra number drawn by a
  // screen shows up even when no record changed.
  struct Outcome {
    std::vector<uint8_t> records;
    uint64_t draws[3];
  };

  Outcome Battle(bool screens) {
    // The test calls Battle twice in one body, while gtest runs SetUp once per test, so the
    // fixture is set up again here before the forces are placed and the generators get their fixed
    // seeds.
    SetUp();
    SurfaceForce(0, 100, 1);
    SurfaceForce(1, 3100, 2);
    gRandom.SeedRandom(11);
    gRandom2.SeedRandom(3);
    gRandom3.SeedRandom(5);
    // Read after seeding and subtracted after the battle, so the numbers drawn while placing the
    // forces do not count.
    const uint64_t before[3] = {gRandom.GetDrawCount(), gRandom2.GetDrawCount(), gRandom3.GetDrawCount()};
    if (screens) {
      InstallPlayerNotices(&GetScreenNotices());
      RunSurfaceCombatCheck();
      InstallPlayerNotices(nullptr);
    } else {
      // The watcher has to stay alive while the check runs; it goes at the end of this block.
      BattleWatcher watch;
      RunSurfaceCombatCheck();
    }
    Outcome outcome;
    const auto* ships = reinterpret_cast<const uint8_t*>(gShips);
    outcome.records.assign(ships, ships + sizeof gShips);
    // The map keeps its icon layout in the location rows; a window lays the icons out,
    // a headless run does not. That layout is the map's, not the battle's.
    for (const Location& row : gLocations) {
      // The layout fields are cleared in a copy, so the comparison leaves the world's own rows as
      // the battle left them.
      Location copy = row;
      copy.slotX = copy.slotY = 0;
      std::memset(copy.iconStyle, 0, sizeof copy.iconStyle);
      copy.layoutVersion = 0;
      const auto* bytes = reinterpret_cast<const uint8_t*>(&copy);
      outcome.records.insert(outcome.records.end(), bytes, bytes + sizeof copy);
    }
    outcome.draws[0] = gRandom.GetDrawCount() - before[0];
    outcome.draws[1] = gRandom2.GetDrawCount() - before[1];
    outcome.draws[2] = gRandom3.GetDrawCount() - before[2];
    return outcome;
  }

  ScreenTestKit kit_{Grey};
};

TEST_F(CombatDisplayNoticesTest, ASurfaceBattleEndsWithTheSameRecordsWithTheScreensAsWithoutThem) {
  kit_.WriteArt("NavalCombat_1024.bmp", 800, 500, Grey);
  struct Registered {
    int32_t panel;
    void (*draw)(int32_t, int32_t);
  };
  for (const Registered& r : {Registered{NAVAL_AIR_COMBAT_PANEL, DrawNavalAirCombatScreen},
                              Registered{SURFACE_COMBAT_PANEL, DrawSurfaceCombatScreen},
                              Registered{GROUND_COMBAT_PANEL, DrawGroundCombatResultScreen}}) {
    const int32_t panel = r.panel;
    // The battle shows itself on these panels, so they must be registered before the run with
    // screens. The width of 800 set here is what the layer check below looks for.
    AddPanel(panel, r.draw, nullptr, nullptr, 120);
    SetPanelSize(panel, 800, 500);
  }
  const uint8_t animationsOff = gCombatAnimationsOff;
  gCombatAnimationsOff = 1;  // no waiting between the lines
  gPreferences.hideCombatSummaries = 1;
  const Outcome recorded = Battle(false);
  const Outcome shown = Battle(true);
  const AnimLayer* layer = GetCombatLayer(COMBAT_LAYER);
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->rect.right - layer->rect.left, 800) << "the battle ran on the surface combat panel";
  gCombatAnimationsOff = animationsOff;
  // The layer pointer is read above, before the layers are stopped.
  StopCombatLayers();
  EXPECT_EQ(shown.draws[0], recorded.draws[0]);
  EXPECT_EQ(shown.draws[1], recorded.draws[1]);
  EXPECT_EQ(shown.draws[2], recorded.draws[2]);
  EXPECT_TRUE(shown.records == recorded.records) << "the screens changed a ship or a location";
}

}  // namespace
