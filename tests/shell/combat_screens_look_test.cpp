// The combat screens as a person sees them on the demo data: the raid display with its
// art and the aircraft of both sides, and the frame round it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/display.h"
#include "engine/font.h"
#include "engine/image_store.h"
#include "engine/panel.h"
#include "screens/combat/combat_art.h"
#include "screens/combat/combat_screens.h"
#include "tests/shell/orders_map_fixture.h"
#include "tests/support/headless_display.h"
#include "world/air_group.h"
#include "world/combat_state.h"
#include "world/combat_tallies.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/screen_panel_ids.h"

namespace {

constexpr int32_t NAVAL_AIR_ART_KEY = 232030;

// Every aircraft type of the demo in the raid's tallies, on its side.
void TallyEveryDemoType() {
  gCombatSummary.aircraftTypeCount[0] = gCombatSummary.aircraftTypeCount[1] = 0;
  for (int32_t type = 1; type < MAX_AIRCRAFT_TYPES; ++type) {
    const AircraftType* aircraft = FindAircraftType(type);
    if (!aircraft || aircraft->name[0] == 0) continue;
    const int32_t side = type < 19 ? 0 : 1;
    int32_t& count = gCombatSummary.aircraftTypeCount[side];
    if (count >= TALLY_LIST_LIMIT) continue;
    gCombatSummary.aircraftTypes[side][count] = type;
    gCombatSummary.aircraftInAction[side][count] = 12;
    ++count;
  }
}

struct TextBox {
  std::string text;
  Rect box;
};

bool Overlap(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The raid display on the demo: its picture and each aircraft's, and the names and counts
// of every type of both sides each on a place of its own.
TEST_F(OrdersMapTest, TheRaidDisplayShowsItsArtAndEachAircraftsNameClearOfTheOthers) {
  ThenReachOrdersMap();
  Then([] {
    TallyEveryDemoType();
    gCombatKind = 2;
    GetPlayerNotices().PlaceNavalCombatArt(1, 1);
    OpenScreenPanel(NAVAL_AIR_COMBAT_PANEL);
    GetPlayerNotices().PlayCombatAnimation(NAVAL_AIR_COMBAT_PANEL, 60, 1);
    std::snprintf(gCombatActionText, sizeof gCombatActionText, "%s", "Fighters intercept the raid");
    std::vector<TextBox> drawn;
    {
      TextCapture texts;
      RedrawPanels(1, true);
      for (const CapturedText& text : texts.Texts()) {
        if (text.text.empty() || text.x < gScreenWidth / 2) continue;
        SetCurrentFont(const_cast<BitmapFont*>(text.font));
        const int32_t width = GetTextWidth(text.text.c_str());
        RestoreFont();
        drawn.push_back({text.text, Rect{text.x, text.y, text.x + width, text.y + text.font->height}});
      }
    }
    EXPECT_TRUE(WriteShownFrame(ArtifactPath("raid_display.png")));
    EXPECT_GT(FindImage(NAVAL_AIR_ART_KEY), 0) << "the raid display's picture was not loaded";
    ASSERT_GE(gCombatIconCount, 6);
    for (int32_t i = 0; i < gCombatIconCount; ++i) EXPECT_GT(gCombatIconImages[i], 0) << "no picture of icon " << i;
    int32_t names = 0;
    for (size_t a = 0; a < drawn.size(); ++a) {
      if (drawn[a].text.find(' ') != std::string::npos) ++names;
      for (size_t b = a + 1; b < drawn.size(); ++b)
        EXPECT_FALSE(Overlap(drawn[a].box, drawn[b].box)) << "\"" << drawn[a].text << "\" and \"" << drawn[b].text << "\"";
    }
    EXPECT_GE(names, gCombatIconCount) << "not every aircraft's name was drawn";
    CloseScreenPanel(NAVAL_AIR_COMBAT_PANEL);
    StopCombatLayers();
  });
  ThenLeaveGameAndRun();
}

}  // namespace
