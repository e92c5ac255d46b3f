/*
 * Draws one base's factories, as a full list or one kind at a time, and turns the panel's button
 * codes into changes of that base's slots. DrawIndustryScreen clears the conversion count, lists
 * the rows and, for the selected row, records each offered conversion in gIndustryChoices under
 * the number its button carries. HandleIndustryScreen looks that number up, changes the slot and
 * sets gRedrawScreen, which the next drawing clears. A choice number therefore holds only for the
 * latest drawing. Both functions work on gHexIndustryBase, with the view and the selected row kept
 * in globals between calls.
 */
#include "screens/units/industry_screen.h"

#include <array>
#include <vector>

#include "engine/button.h"
#include "engine/font.h"
#include "engine/formatter.h"
#include "engine/overlay.h"
#include "engine/panel.h"
#include "engine/scroll_list.h"
#include "screens/airnaval/screen_conventions.h"
#include "screens/hover_hints.h"
#include "screens/list_panel_state.h"
#include "screens/screen_layout.h"
#include "screens/units/industry_slots.h"
#include "screens/units/list_panel_parts.h"
#include "turn/base_industry.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/display_names.h"
#include "world/game_sides.h"
#include "world/location.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/selection_stepping.h"

// 0 is the overview of all kinds, and 1 to 11 index VIEWS.
int32_t gIndustryView;
// Counts the rows of the current view in slot order, so it is no slot index: with engines in slots
// 2 and 7, row 1 means slot 7.
int16_t gIndustrySelectedRow;
// Entries below gIndustryChoiceCount belong to the latest drawing; the rest are leftovers that
// TakeChoice refuses.
IndustryChoice gIndustryChoices[INDUSTRY_CHOICE_CAPACITY];

namespace {
constexpr int32_t LIST = 0;
constexpr int32_t PLAIN = 4;
// A button's code is one of these bases plus a slot, row or choice number. Halting takes 979 to
// 998 for the 20 slots, just short of expansion at 1000.
constexpr int32_t HALT_CODE = 979;
constexpr int32_t EXPAND_CODE = 1000;
constexpr int32_t PICK_ROW_CODE = 2000;
constexpr int32_t CONVERT_CODE = 3000;
constexpr int32_t AIRCRAFT_CHOICE_CODE = 4000;
constexpr int32_t ENGINE_CHOICE_CODE = 5000;
constexpr int32_t REPAIR_CODE = 60000;
constexpr int32_t AIRCRAFT_VIEW = 10;
constexpr int32_t ENGINE_VIEW = 11;
// The highest view number; VIEWS has one entry more, because index 0 is the overview.
constexpr int32_t VIEW_COUNT = 11;
constexpr int32_t ROW_TOP = 36;
// The conversion list's rectangle within the panel, and where its buttons stand.
constexpr int32_t CHOICE_LEFT = 486, CHOICE_TOP = 30, CHOICE_RIGHT = 704, CHOICE_BOTTOM = 302;
constexpr int32_t CHOICE_BUTTON_DESIGN_X = 570;
constexpr int32_t TOTALS_X = 300;
// Conversions among devices: the shipyards, arms and vehicle factories and engines.
constexpr int32_t FIRST_DEVICE_CANDIDATE = 236, LAST_DEVICE_CANDIDATE = DEVICE_VEHICLES;

struct View {
  const char* name;
  int32_t first;  // product ids of the view
  // Inclusive. A last below first, such as 0 and -1, matches no product.
  int32_t last;
  // Rows of a changeable view are buttons that pick a slot for conversion; the other views draw
  // plain names.
  bool changeable;
};
// Views 1-11; the aircraft view's products depend on the side and are set apart.
constexpr std::array<View, VIEW_COUNT + 1> VIEWS = {{
    {"All industry", 0, -1, false},
    {"Manpower", DEVICE_MANPOWER, DEVICE_MANPOWER, false},
    {"Heavy Industry", DEVICE_HEAVY_INDUSTRY, DEVICE_HEAVY_INDUSTRY, false},
    {"Resources", DEVICE_RESOURCE_CENTRE, DEVICE_RESOURCE_CENTRE, false},
    {"Oil", DEVICE_OIL_CENTRE, DEVICE_OIL_CENTRE, false},
    {"Naval Shipyards", DEVICE_NAVAL_SHIPYARD, DEVICE_NAVAL_SHIPYARD, true},
    {"Merchant Shipyards", DEVICE_MERCHANT_SHIPYARD, DEVICE_MERCHANT_SHIPYARD, true},
    {"Repair Shipyards", DEVICE_REPAIR_YARD, DEVICE_REPAIR_YARD, false},
    {"Armament Facilities", DEVICE_ARMAMENT, DEVICE_ARMAMENT, true},
    {"Vehicle Assembly Facilities", DEVICE_VEHICLES, DEVICE_VEHICLES, true},
    {"Aircraft Assembly Facilities", 0, -1, true},
    {"Aircraft Engines", FIRST_ENGINE_DEVICE, LAST_ENGINE_DEVICE, true},
}};

// Also the number the next offered conversion gets, so it must be back at 0 before a drawing lists
// them.
int32_t gIndustryChoiceCount = 0;

// The answer indexes VIEWS, so a stray value has to fall back to 0.
int32_t CurrentView() { return gIndustryView >= 0 && gIndustryView <= VIEW_COUNT ? gIndustryView : 0; }
bool IsJapanesePlayer() { return gAiActingSide == SIDE_JAPANESE; }

// The products of a view: the aircraft view holds the factories of the player's types.
void ViewItems(int32_t view, int32_t& first, int32_t& last) {
  if (view == AIRCRAFT_VIEW) {
    // An aircraft factory's item is its type plus AIRCRAFT_FACTORY_BASE, so both ends of the
    // side's type range shift by the same amount.
    first = AIRCRAFT_FACTORY_BASE + FirstAircraftTypeOfSide(gAiActingSide);
    last = AIRCRAFT_FACTORY_BASE + LastAircraftTypeOfSide(gAiActingSide);
    return;
  }
  first = VIEWS[view].first;
  last = VIEWS[view].last;
}

// What a slot of the view may become, before the production rules are asked. The
// Allied player plans no aircraft production. Both ranges include their last product:
// an upper bound left out would take the vehicle factory from the armament slot and the
// last Japanese type from the aircraft slots, conversions the production rules allow.
void CandidateItems(int32_t view, int32_t& first, int32_t& last) {
  if (view == AIRCRAFT_VIEW) {
    first = AIRCRAFT_FACTORY_BASE + 1;
    // For the Allied player the 0 lies below first, so the loop in DrawChoices offers nothing.
    last = IsJapanesePlayer() ? AIRCRAFT_FACTORY_BASE + FIRST_ALLIED_AIRCRAFT_TYPE - 1 : 0;
    return;
  }
  // One wide range serves the device views; CanChangeProduction narrows it for the slot at hand.
  first = FIRST_DEVICE_CANDIDATE;
  last = LAST_DEVICE_CANDIDATE;
}

// A product as its row names it: an aircraft in research carries " -rd".
void FormatItemLabel(int32_t item, char* out) {
  // The name is cut before the mark is added, so a name of 20 characters gives a label of 24.
  FormatString(out, IsItemInResearch(item) ? "%.20s -rd" : "%.20s", IndustryItemName(item));
}

void DrawAllIndustry(int32_t ox, int32_t oy, int16_t base) {
  const Location& place = gLocations[base];
  int32_t r = 0;
  // Slots without a factory are left out and the rest come sorted by product, so r and not the
  // slot number sets the line.
  for (int32_t slot : IndustrySlotsInItemOrder(base)) {
    const int32_t item = place.devices[slot];
    // Disabled factories stand in brackets and working ones after the x: 2 disabled and 5 working
    // read "(2) x 5".
    DrawFormattedText(ox + 25, oy + ROW_TOP + LIST_ROW_HEIGHT * r,
                      IsItemInResearch(item) ? "%.20s   (%d) x %d -rd" : "%.20s   (%d) x %d", IndustryItemName(item),
                      place.disabledCounts[slot], place.deviceCounts[slot]);
    ++r;
  }
}

// The conversions of the selected slot, numbered from 0 in product order.
void DrawChoices(int32_t view, int32_t ox, int32_t oy, int16_t base, int32_t slot) {
  const int16_t current = gLocations[base].devices[slot];
  // List entries take an x measured from the list's left edge, while buttons outside the list use
  // panel coordinates.
  const int32_t listLeft = ox + CHOICE_LEFT;
  int32_t first = 0, last = 0;
  CandidateItems(view, first, last);
  // The capacity test keeps n inside gIndustryChoices however many products qualify.
  for (int32_t item = first; item <= last && gIndustryChoiceCount < INDUSTRY_CHOICE_CAPACITY; ++item) {
    if (item == current || !CanChangeProduction(base, slot, static_cast<int16_t>(item))) continue;
    // Aircraft types with no top speed are not offered, even where the production rules would
    // allow them.
    if (view == AIRCRAFT_VIEW && gAircraftTypes[item - AIRCRAFT_FACTORY_BASE].maxSpeed <= 0) continue;
    // n is the array index, the button's code offset and the line in the list all at once, so a
    // product skipped above must not use up a number.
    const int32_t n = gIndustryChoiceCount++;
    gIndustryChoices[n] = IndustryChoice{static_cast<int16_t>(slot), static_cast<int16_t>(item)};
    const char* name = IndustryItemName(item);
    if (view == AIRCRAFT_VIEW) {
      // Drawn again at the same spot for each choice, so the heading appears only when there is at
      // least one conversion.
      if (IsJapanesePlayer()) DrawFormattedText(ox + 611, oy + 11, "Engines:");
      char label[FORMAT_LIMIT];
      FormatItemLabel(item, label);
      AddScrollListImageButton(LIST, AIRCRAFT_CHOICE_CODE + n, DesignX(CHOICE_BUTTON_DESIGN_X) - listLeft,
                               LIST_ROW_HEIGHT * n, 0, HandleIndustryScreen, "%s", label);
      AddHint(AIRCRAFT_CHOICE_CODE + n, "Pick %.20s", name);
      const int16_t type = static_cast<int16_t>(item - AIRCRAFT_FACTORY_BASE);
      // Null when the type's slot 9 holds no engine item; the engine text is then left out.
      const char* maker = AircraftEngineMaker(type);
      if (IsJapanesePlayer() && maker)
        AddScrollListText(LIST, 124, LIST_ROW_HEIGHT * n, "     %.13s x %d", maker, gAircraftTypes[type].slotCounts[9]);
    } else if (view == ENGINE_VIEW) {
      AddScrollListImageButton(LIST, ENGINE_CHOICE_CODE + n, DesignX(CHOICE_BUTTON_DESIGN_X) - listLeft,
                               LIST_ROW_HEIGHT * n, 0, HandleIndustryScreen, "%.20s", name);
      AddHint(ENGINE_CHOICE_CODE + n, "Pick %.20s", name);
    } else {
      // These views put their buttons straight on the panel and add nothing to the scroll list.
      DrawFormattedText(ox + 496, oy + 11, "Convert to:");
      CreateCallbackLabelButton(CONVERT_CODE + n, ox + 556, oy + 11 + LIST_ROW_HEIGHT * n, 0, HandleIndustryScreen,
                                "%.20s", name);
      AddHint(CONVERT_CODE + n, "Change %.20s", name);
    }
  }
}

// The slots of one kind with their switches; answers the number of rows and whether
// an Expand button was offered.
int32_t DrawKindRows(int32_t view, int32_t ox, int32_t oy, int16_t base, bool& expandOffered) {
  const Location& place = gLocations[base];
  const bool changeable = VIEWS[view].changeable;
  int32_t first = 0, last = 0;
  ViewItems(view, first, last);
  int32_t r = 0;
  for (int32_t k = 0; k < BASE_SLOT_COUNT; ++k) {
    const int32_t item = place.devices[k];
    // A slot with a product but no factories still gets a row here, unlike in the overview.
    if (item == 0 || item < first || item > last) continue;
    const int32_t y = oy + ROW_TOP + LIST_ROW_HEIGHT * r;
    SelectFont(5);
    // slotHalted is the repair switch, where 1 means no repair. Halting production is slotIdle,
    // further down; the two are easily confused.
    CreateCallbackLabelButton(REPAIR_CODE + k, ox + 265, y, 0, HandleIndustryScreen,
                              place.slotHalted[k] == 1 ? "No" : "Yes");
    char label[FORMAT_LIMIT];
    FormatItemLabel(item, label);
    // Disabled factories count towards the cost shown: 3 working and 2 disabled give 500.
    const int32_t factories = place.deviceCounts[k] + place.disabledCounts[k];
    if (IsJapanesePlayer() && CanRunProductionSlot(base, k)) {
      CreateCallbackLabelButton(EXPAND_CODE + k, ox + 180, y, 0, HandleIndustryScreen, "Expand");
      AddHint(EXPAND_CODE + k, "Expand %.20s - Cost: %d", view == AIRCRAFT_VIEW ? label : IndustryItemName(item),
              factories * 100);
      expandOffered = true;
    }
    if (IsJapanesePlayer() && CanHaltProduction(base, k)) {
      const bool halted = place.slotIdle[k] == 1;
      CreateCallbackLabelButton(HALT_CODE + k, ox + 220, y, 0, HandleIndustryScreen, halted ? "Restart" : "Halt");
      AddHint(HALT_CODE + k, halted ? "Restart Production" : "Halt Production");
    }
    // Requiring changeable makes the fixed views ignore a row number left over from another view.
    const bool selected = changeable && r == gIndustrySelectedRow;
    SelectFont(selected ? 2 : 5);
    const char* shown = view == AIRCRAFT_VIEW ? label : IndustryItemName(item);
    if (changeable) {
      // Carries the row, whereas the switches above carry the slot: for slot 7 on row 1 the codes
      // are 2001 here and 60007 for repair.
      CreateCallbackLabelButton(PICK_ROW_CODE + r, ox + 25, y, 0, HandleIndustryScreen, "%.20s", shown);
      AddHint(PICK_ROW_CODE + r, "Change %.20s", IndustryItemName(item));
    } else {
      DrawFormattedText(ox + 25, y, "%.20s", shown);
    }
    char text[FORMAT_LIMIT];
    // Measured in the font just selected, so the counts start right after the name whether or not
    // the row is highlighted.
    FormatString(text, "%.20s", shown);
    DrawFormattedText(ox + 25 + GetTextWidth(text), y, "    (%d) x %d", place.disabledCounts[k], place.deviceCounts[k]);
    // The selected row's conversions share its highlight.
    if (selected) DrawChoices(view, ox, oy, base, k);
    SelectFont(5);
    ++r;
  }
  return r;
}

// The engines the selected aircraft factory's type mounts, below the rows.
void DrawMountedEngines(int32_t ox, int32_t oy, int16_t base, int32_t rows) {
  int32_t first = 0, last = 0;
  ViewItems(AIRCRAFT_VIEW, first, last);
  const Location& place = gLocations[base];
  int32_t r = 0;
  // Repeats the row test of DrawKindRows. The two must agree, or the text would describe another
  // row's aircraft.
  for (int32_t k = 0; k < BASE_SLOT_COUNT; ++k) {
    const int32_t item = place.devices[k];
    if (item == 0 || item < first || item > last) continue;
    // r advances on each matching slot, selected or not, before the next slot is looked at.
    if (r++ != gIndustrySelectedRow) continue;
    const int16_t type = static_cast<int16_t>(item - AIRCRAFT_FACTORY_BASE);
    const char* maker = AircraftEngineMaker(type);
    if (!maker) return;
    const AircraftType& model = gAircraftTypes[type];
    // Placed by the row count, so the text moves down as the list grows.
    DrawFormattedText(ox + 70, oy + LIST_ROW_HEIGHT * (rows + 4), "The %.20s mounts", model.name);
    DrawFormattedText(ox + 70, oy + LIST_ROW_HEIGHT * (rows + 5),
                      model.slotCounts[9] < 2 ? "%d  %.13s engine." : "%d  %.13s engines.", model.slotCounts[9], maker);
    return;
  }
}

void DrawTotals(int32_t ox, int32_t oy, int32_t view, int16_t base) {
  // Two sides go in, and they are separate globals: the viewing side first, then the acting side,
  // which also picks the layout and the engine pool below.
  const IndustryTotals t = TallyIndustryTotals(gViewingSide, gAiActingSide, base);
  const int32_t x = ox + TOTALS_X;
  DrawFormattedText(x, oy + 12, "Totals:");
  DrawFormattedText(x, oy + 26, "Manpower: %d", t.manpower);
  DrawFormattedText(x, oy + 36, "Heavy Industry: %d", t.heavyIndustry);
  DrawFormattedText(x, oy + 48, "Resources: %d", t.resources);
  DrawFormattedText(x, oy + 60, "Oil: %d", t.oil);
  DrawFormattedText(x, oy + 72, "Shipyard Repair: %d", t.shipyardRepair);
  // The base's own repair points are shown only when the tally found a repair yard there.
  if (t.shownBaseRepairs) {
    DrawFormattedText(x, oy + 84, "Local Shipyard Repair Points: %d", gLocations[base].shipRepairPoints);
  } else {
    DrawFormattedText(x, oy + 84, "Local Shipyard Repair Points: NA");
  }
  // Other sides get the aircraft line in place of the device industries, and no engine table.
  if (!IsJapanesePlayer()) {
    DrawFormattedText(x, oy + 105, "Aircraft Assembly: %d  +  (%d -rd)", t.aircraftProduction, t.aircraftResearch);
    return;
  }
  DrawFormattedText(x, oy + 96, "Naval Shipyard: %d", t.navalShipyard);
  DrawFormattedText(x, oy + 108, "Merchant Shipyard: %d", t.merchantShipyard);
  DrawFormattedText(x, oy + 120, "Armament: %d", t.armament);
  DrawFormattedText(x, oy + 132, "Vehicles: %d", t.vehicles);
  DrawFormattedText(x, oy + 144, "Aircraft Engines: %d", t.aircraftEngines);
  DrawFormattedText(x, oy + 156, "Aircraft Assembly: %d  +  (%d -rd)", t.aircraftProduction, t.aircraftResearch);
  if (view != AIRCRAFT_VIEW && view != ENGINE_VIEW) return;
  DrawFormattedText(x, oy + 179, "Engine Production:");
  DrawFormattedText(ox + 411, oy + 179, "Needed:");
  DrawFormattedText(ox + 456, oy + 179, "Pool:");
  // e is both the maker's index and the offset from FIRST_ENGINE_DEVICE, which keeps names, totals
  // and pool on the same line.
  for (int32_t e = 0; e < ENGINE_MAKER_COUNT; ++e) {
    const int32_t y = oy + 194 + 12 * e;
    DrawFormattedText(x, y, "%.13s:    (%d) x %d", EngineMakerName(e), t.engineDisabled[e], t.engineWorking[e]);
    DrawFormattedText(ox + 411, y, "%d", t.engineNeed[e]);
    DrawFormattedText(ox + 456, y, "%d", gCampaignState.devicePool[FIRST_ENGINE_DEVICE + e][gAiActingSide]);
  }
}

void ClearChoices() {
  for (IndustryChoice& choice : gIndustryChoices) choice.slot = 0;
  // This is what withdraws the choices, since TakeChoice tests the count before it reads an entry.
  gIndustryChoiceCount = 0;
}

bool IsSlotCode(int32_t code, int32_t first) { return code >= first && code < first + BASE_SLOT_COUNT; }

// The slot and product of a choice the last drawing offered.
bool TakeChoice(int32_t n, IndustryChoice& choice) {
  // Refuses a number beyond the latest offers, such as one from a button of an earlier drawing.
  if (n < 0 || n >= gIndustryChoiceCount) return false;
  choice = gIndustryChoices[n];
  return choice.item != 0;
}

// Any value other than 1 counts as off and becomes 1.
void FlipFlag(uint8_t& flag) { flag = flag == 1 ? 0 : 1; }
}  // namespace

// The excluded ids run from 517 to DEVICE_MANPOWER, both included. An empty slot, product 0,
// passes the test, so a caller has to look for a product itself, as DrawKindRows does by skipping
// such slots.
bool CanHaltProduction(int16_t base, int32_t slot) {
  if (!IsBaseId(base) || slot < 0 || slot >= BASE_SLOT_COUNT) return false;
  const Location& place = gLocations[base];
  if (place.side == SIDE_ALLIED) return false;
  return place.devices[slot] < 517 || place.devices[slot] > DEVICE_MANPOWER;
}

void DrawIndustryScreen(int32_t panel, int32_t) {
  // Returns before touching the choices or gRedrawScreen, so a covered panel leaves both as they
  // were.
  if (!IsTopScreenPanel(INDUSTRY_PANEL)) return;
  int32_t ox = 0, oy = 0;
  BeginPanelDraw(panel, ox, oy);
  HideAllTextWindows();
  SelectTextColor(PLAIN);
  SelectFont(5);
  const int16_t base = gHexIndustryBase;
  // Without industry the title and the totals are still drawn, but no rows, switches or
  // conversions.
  const bool industry = HoldsIndustry(base, gViewingSide);
  char name[FORMAT_LIMIT] = "";
  if (IsBaseId(base)) FormatShownUnitName(base, name);
  const int32_t view = CurrentView();
  // Must come before the rows: DrawChoices numbers its offers from here.
  gIndustryChoiceCount = 0;
  // A kind's conversion list must not stay up beneath the overview.
  ResetScrollListView(LIST);
  CloseScrollLists();
  if (view == 0) {
    DrawFormattedText(ox + 25, oy + 11, "All industry for %s", name);
    if (industry) DrawAllIndustry(ox, oy, base);
  } else {
    DrawFormattedText(ox + 25, oy + 11, "%s for %s", VIEWS[view].name, name);
    if ((view == AIRCRAFT_VIEW || view == ENGINE_VIEW) && IsJapanesePlayer()) DrawFormattedText(ox + 526, oy + 11, "Convert to:");
    bool expandOffered = false;
    int32_t rows = 0;
    if (industry) {
      // Opened before the rows, because DrawChoices adds its entries while the selected row is
      // being drawn.
      OpenScrollList(LIST, Rect{ox + CHOICE_LEFT, oy + CHOICE_TOP, ox + CHOICE_RIGHT, oy + CHOICE_BOTTOM}, -1);
      rows = DrawKindRows(view, ox, oy, base, expandOffered);
      ShowScrollListSelection(LIST, false);
    }
    DrawFormattedText(ox + 260, oy + 24, "Repair");
    if (expandOffered) DrawFormattedText(ox + 180, oy + 24, "Production");
    // Needs the row count from DrawKindRows to find its place below the list.
    if (industry && view == AIRCRAFT_VIEW && IsJapanesePlayer()) DrawMountedEngines(ox, oy, base, rows);
  }
  DrawTotals(ox, oy, view, base);
  CreateBackExitButtons(ox + 600, ox + 660, oy + 328, HandleIndustryScreen);
  // Comes last for the list, once its entries have been added.
  if (view != 0 && industry) DrawScrollList(LIST, false);
  SelectTextColor(PLAIN);
  gRedrawScreen = 0;
  SelectPanel(1);
}

void HandleIndustryScreen(int32_t code) {
  if (gMessageBoxUp == 1) return;
  const int16_t base = gHexIndustryBase;
  IndustryChoice choice{};
  // Tested before the base id, so the panel can be left even when no valid base is set.
  if (code == BACK_BUTTON || code == EXIT_ALL_BUTTON) {
    ClearChoices();
    gIndustrySelectedRow = 0;
    CloseScrollLists();
    if (code == BACK_BUTTON) {
      CloseScreenPanel(INDUSTRY_PANEL);
    } else {
      CloseAllScreenPanels();
    }
  } else if (!IsBaseId(base)) {
    return;
  } else if (IsSlotCode(code, HALT_CODE)) {
    // Stops or restarts production; the repair branch at the end flips slotHalted instead.
    FlipFlag(gLocations[base].slotIdle[code - HALT_CODE]);
  } else if (IsSlotCode(code, EXPAND_CODE)) {
    const int32_t k = code - EXPAND_CODE;
    Location& place = gLocations[base];
    // Asked again at the click, since the button only shows what held when it was drawn.
    if (!CanRunProductionSlot(base, k)) return;
    // A slot with no factories gets one disabled factory first, so the run never starts from a
    // count of 0.
    if (place.deviceCounts[k] + place.disabledCounts[k] < 1) place.disabledCounts[k] = 1;
    RunProductionSlot(base, k);
  } else if (code >= PICK_ROW_CODE && code < PICK_ROW_CODE + BASE_SLOT_COUNT) {
    gIndustrySelectedRow = static_cast<int16_t>(code - PICK_ROW_CODE);
  } else if (code >= CONVERT_CODE && code < AIRCRAFT_CHOICE_CODE) {
    if (!TakeChoice(code - CONVERT_CODE, choice)) return;
    SetProductionItem(base, choice.slot, choice.item);
    // The converted slot now belongs to the sister view.
    if (gIndustryView == 5 || gIndustryView == 6) {
      // Swaps the two shipyard views: 11 - 5 = 6 and 11 - 6 = 5.
      gIndustryView = 11 - gIndustryView;
    } else if (gIndustryView == 8 || gIndustryView == 9) {
      // Swaps armament and vehicles: 17 - 8 = 9 and 17 - 9 = 8.
      gIndustryView = 17 - gIndustryView;
    }
    // Reads the view after the swap, which stays below 10 for either pair. The selection moves up
    // one row and stops at 0.
    if (gIndustryView < AIRCRAFT_VIEW && gIndustrySelectedRow > 0) --gIndustrySelectedRow;
  } else if (code >= AIRCRAFT_CHOICE_CODE && code < ENGINE_CHOICE_CODE + INDUSTRY_CHOICE_CAPACITY &&
             code < REPAIR_CODE) {
    // Both ranges index the same array, so 4003 and 5003 each mean choice 3.
    const int32_t n = code < ENGINE_CHOICE_CODE ? code - AIRCRAFT_CHOICE_CODE : code - ENGINE_CHOICE_CODE;
    if (!TakeChoice(n, choice)) return;
    // The view stays as it is. A converted aircraft slot also keeps its row, since rows follow
    // slot order and the new type is still in the view's range.
    SetProductionItem(base, choice.slot, choice.item);
  } else if (IsSlotCode(code, REPAIR_CODE)) {
    FlipFlag(gLocations[base].slotHalted[code - REPAIR_CODE]);
  } else {
    return;
  }
  // Reached only by a code that was acted on; refused and unknown codes return earlier without a
  // redraw.
  gRedrawScreen = 1;
}
