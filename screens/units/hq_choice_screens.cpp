#include "screens/units/hq_choice_screens.h"

#include <algorithm>
#include <vector>

#include "engine/display.h"
#include "engine/font.h"
#include "engine/formatter.h"
#include "engine/scroll_list.h"
#include "screens/airnaval/screen_conventions.h"
#include "screens/screen_layout.h"
#include "screens/units/command_choice_frame.h"
#include "world/ai_module.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/display_names.h"
#include "world/fixed_base_scenario.h"
#include "world/game_sides.h"
#include "world/headquarters.h"
#include "world/location.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/world_constants.h"

namespace {

constexpr int16_t JAPANESE_HQS[] = {2, 3, 4, 5, 7, 8, 20, 27};
constexpr int16_t ALLIED_HQS[] = {100, 101, 102, 103, 104, 105, 106, 128, 107, 108, 110, 130, 134};
// A base under one of these top commands costs ten times as much to hand over.
constexpr int16_t TOP_COMMANDS[] = {2, 3, 6, 7, 100, 107, 108, 110, 130, 134};
constexpr int32_t PLANE_COST = 4;
constexpr int32_t MAX_COST = 32767;

// What the screen changes: the HQ field of one record, its name and the cost.
struct HqChoice {
  int16_t* hq;
  char name[FORMAT_LIMIT];
  int32_t cost;
  std::vector<int16_t> candidates;
  std::vector<bool> eligible;
};

std::vector<int16_t> CandidateHeadquarters(int16_t side) {
  std::vector<int16_t> list;
  if (IsFullMapScenario()) {
    if (side == SIDE_ALLIED) {
      list.assign(std::begin(ALLIED_HQS), std::end(ALLIED_HQS));
    } else {
      list.assign(std::begin(JAPANESE_HQS), std::end(JAPANESE_HQS));
    }
    return list;
  }
  // The side's theatre modules, each distinct headquarters once in module order.
  const int32_t first = side == SIDE_ALLIED ? AI_MODULES_PER_SIDE : 0;
  for (int32_t m = first; m < first + AI_MODULES_PER_SIDE; ++m) {
    const int16_t hq = gAiModules[m].primaryHq;
    // A module HQ outside the location table names no headquarters; it would index past it.
    if (hq < 1 || hq >= MAX_LOCATIONS || std::find(list.begin(), list.end(), hq) != list.end()) continue;
    list.push_back(hq);
  }
  return list;
}

// The cost is kept in 16 bits; a large unit's value held there would wrap negative and the
// change would pay the side instead of costing it, so it stops at the largest 16-bit cost.
int32_t ClampCost(int32_t cost) { return std::clamp(cost, 0, MAX_COST); }

// A headquarters is open to a base only when some of its command stands in the base's hex.
bool CommandsInHex(int16_t hq, const Location& base, int16_t side) {
  for (int32_t id = 1; id < MAX_LOCATIONS; ++id) {
    const Location& row = gLocations[id];
    if (row.side != side || row.hq != hq || row.x != base.x || row.y != base.y) continue;
    switch (row.type) {
      case 4: case 5: case 8: case 9: case 10: case 11: case 12: return true;
      default: break;
    }
  }
  return false;
}

void DrawHqChoice(const HqChoice& screen, int32_t points, int16_t chosen) {
  DrawCommandChoiceFrame();
  const int16_t present = *screen.hq;
  const char* presentName = IsLocationRow(present) && present > 0 ? gLocations[present].name : "";
  DrawFormattedText(DesignX(440), DesignY(15), "Current Headquarters: %.20s", presentName);
  DrawFormattedText(DesignX(440), DesignY(30), "Costs %d points to change", screen.cost);
  DrawFormattedText(DesignX(440), DesignY(45), "Political Points Available:   %d", points);
  // A side in debt has too few points: compared as signed numbers, so a negative balance is
  // not read as a huge one and the title does not offer a choice no row can give.
  const bool tooFew = points < screen.cost;
  DrawFormattedText(DesignX(60), DesignY(0),
                    tooFew ? "Cannot Choose New Headquarters for %s - Too Few Political Points"
                           : "Choose New Headquarters for %s",
                    screen.name);
  const Rect list = OpenCommandChoiceList(400);
  const bool affordable = !tooFew && points > 0;
  for (size_t i = 0; i < screen.candidates.size(); ++i) {
    const int16_t hq = screen.candidates[i];
    const int32_t row = static_cast<int32_t>(i);
    if (affordable && screen.eligible[i]) {
      AddCommandChoiceRow(row, list, 30, hq == chosen, gLocations[hq].name);
    } else {
      SelectFont(hq == chosen ? 2 : 5);
      AddScrollListText(0, 30, LIST_ROW_HEIGHT * row, "%.20s", gLocations[hq].name);
      SelectFont(5);
    }
  }
  FinishCommandChoiceScreen();
}

void RunHqChoice(HqChoice& screen) {
  BeginCommandChoiceScreen();
  const int16_t side = gAiActingSide == SIDE_ALLIED ? SIDE_ALLIED : SIDE_JAPANESE;
  int32_t& points = gCampaignState.politicalPoints[side];
  const int16_t opening = *screen.hq;
  int16_t chosen =
      std::find(screen.candidates.begin(), screen.candidates.end(), opening) != screen.candidates.end() ? opening : -1;
  const int32_t count = static_cast<int32_t>(screen.candidates.size());
  while (gMainWindow) {
    if (gRedrawScreen) DrawHqChoice(screen, points, chosen);
    const int32_t code = PollCommandChoice();
    if (code == COMMAND_CHOICE_DONE) {
      if (chosen > 0 && chosen != opening) {
        points -= screen.cost;
        *screen.hq = chosen;
      }
      break;
    }
    if (code == BACK_BUTTON) break;
    const int32_t row = code - COMMAND_CHOICE_ROW;
    // Rows are buttons only while the choice is open to the player; check again here.
    if (row >= 0 && row < count && points >= screen.cost && points > 0 && screen.eligible[row]) {
      chosen = screen.candidates[row];
      gRedrawScreen = 1;
    } else {
      IdleCommandChoice();
    }
  }
  EndCommandChoiceScreen();
}

void Prepare(HqChoice& screen, int16_t* hq, int32_t cost) {
  screen.hq = hq;
  screen.cost = ClampCost(cost);
  screen.candidates = CandidateHeadquarters(gAiActingSide == SIDE_ALLIED ? SIDE_ALLIED : SIDE_JAPANESE);
  screen.eligible.assign(screen.candidates.size(), true);
}

}  // namespace

void ChooseAirGroupHqScreen(int16_t group) {
  if (!IsAirGroupId(group)) return;
  AirGroup& g = gAirGroups[group];
  HqChoice screen{};
  Prepare(screen, &g.hq, PLANE_COST * (g.readyCount + g.reserveCount + g.damagedCount));
  FormatAirGroupName(group, screen.name);
  RunHqChoice(screen);
}

void ChooseGroundUnitHqScreen(int16_t unit) {
  if (unit < 1 || unit >= FIRST_TF_ID) return;
  HqChoice screen{};
  Prepare(screen, &gLocations[unit].hq, CalcUnitCombatValue(unit));
  FormatString(screen.name, "%.20s", gLocations[unit].name);
  RunHqChoice(screen);
}

void ChooseBaseHqScreen(int16_t base) {
  if (!IsBaseId(base)) return;
  Location& row = gLocations[base];
  const bool top = std::find(std::begin(TOP_COMMANDS), std::end(TOP_COMMANDS), row.hq) != std::end(TOP_COMMANDS);
  HqChoice screen{};
  Prepare(screen, &row.hq, (row.port + row.airfield) * (top ? 100 : 10));
  FormatString(screen.name, "%.20s", row.name);
  const int16_t side = gAiActingSide == SIDE_ALLIED ? SIDE_ALLIED : SIDE_JAPANESE;
  for (size_t i = 0; i < screen.candidates.size(); ++i)
    screen.eligible[i] = CommandsInHex(screen.candidates[i], row, side);
  RunHqChoice(screen);
}
