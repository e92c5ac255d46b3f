#include "screens/airnaval/ship_detail_orders.h"

#include <algorithm>

#include "combat/ship_fires.h"
#include "engine/animation.h"
#include "engine/button.h"
#include "engine/display.h"
#include "engine/engine_startup.h"
#include "engine/input_poll.h"
#include "engine/overlay.h"
#include "engine/panel.h"
#include "engine/text_window.h"
#include "screens/airnaval/ship_detail.h"
#include "screens/airnaval/screen_conventions.h"
#include "screens/airnaval/ship_lists.h"
#include "screens/airnaval/task_force_detail.h"
#include "screens/combat/combat_art.h"
#include "screens/screen_layout.h"
#include "screens/units/leader_exchange_screens.h"
#include "turn/location_totals.h"
#include "world/campaign_state.h"
#include "world/carrier_aircraft_release.h"
#include "world/dice.h"
#include "world/display_names.h"
#include "world/game_sides.h"
#include "world/leader.h"
#include "world/leaders.h"
#include "world/location.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/ship_cargo.h"
#include "world/ship_chains.h"
#include "world/ship_refit.h"
#include "world/ship_weapon_refresh.h"
#include "world/world_queries.h"

namespace {

constexpr int32_t AIR_GROUP_PANEL = 11;
constexpr int32_t SHIP_DETAIL_PANEL = 19;
constexpr int32_t GROUND_UNIT_PANEL = 9;
constexpr int32_t SOUND_TRACK = 2;
constexpr int16_t SHIP_TYPE_AK = 25;
constexpr int32_t LAST_UNIT_ID = 8999;
constexpr int32_t LAST_SHIP_PLACE = 6999;
constexpr int32_t SUNK_FOR_GOOD = 19999;
constexpr int16_t CONVERSION_YARDS[] = {344, 852};
constexpr int32_t SCUTTLE_BOX_LAYER = 2;
constexpr int32_t SCUTTLE_YES_CODE = 11;
constexpr int32_t SCUTTLE_NO_CODE = 12;
constexpr int32_t SMALL_BUTTON_IMAGE = 200005;
constexpr int32_t SCUTTLE_BOX_BUTTONS = 10;

struct Conversion {
  int32_t y;
  const char* text;
  int16_t classes[2];
};
constexpr std::array<Conversion, 6> CONVERSIONS = {{
    {234, "Convert to Destroyer Tender (AD)", {381, 381}},
    {248, "Convert to Supply Ship (AE)", {92, 353}},
    {262, "Convert to Repair Ship (AR)", {90, 357}},
    {276, "Convert to Submarine Tender (AS)", {106, 375}},
    {290, "Convert to Q-Ship (AK)", {56, 261}},
    {304, "Convert to Q-Ship (ML)", {108, 359}},
}};

struct ReturnRow {
  int32_t nationality;  // -1: any Allied ship of side 1
  const char* enabledText;
  const char* disabledText;
};

int16_t ShownShip() { return IsShipId(gSelectedShip) && FindShipClass(gSelectedShip) ? gSelectedShip : 0; }

// Whether the ship is still where the table found it: in the task force or the port the
// table was built for, and on the map.
bool StillListed(int16_t ship, bool port) {
  if (!IsShipId(ship) || FindShipClass(ship) == nullptr || gShips[ship].arrivalTurn >= 1) return false;
  const Ship& row = gShips[ship];
  if (port) return IsBaseId(gPanelBase) && row.baseId == gPanelBase && row.taskForceId == 0;
  return IsTaskForceId(gPanelTaskForce) && row.taskForceId == gPanelTaskForce;
}

// Steps the table's cursor by one (either way, wrapping) to the next ship still listed.
// The cursor is first found again from the ship shown, since another panel may have
// rebuilt the table meanwhile.
void StepShip(const ShipTable& table, int32_t step, bool port) {
  const int32_t count = std::clamp(*table.count, 0, static_cast<int32_t>(MAX_SHIPS));
  if (count <= 0) return;
  int32_t& cursor = *table.cursor;
  if (cursor < 0 || cursor >= count || table.ids[cursor] != gSelectedShip) {
    const int16_t* at = std::find(table.ids, table.ids + count, gSelectedShip);
    cursor = at != table.ids + count ? static_cast<int32_t>(at - table.ids) : (step > 0 ? count - 1 : 0);
  }
  for (int32_t tries = 0; tries < count; ++tries) {
    cursor = (cursor + step + count) % count;
    if (StillListed(table.ids[cursor], port)) {
      gSelectedShip = table.ids[cursor];
      PrepareShipPanel(gSelectedShip);
      return;
    }
  }
}

void ReturnForRefit(int16_t id) {
  Ship& ship = gShips[id];
  const ShipClass& cls = gShipClasses[ship.classId];
  for (int32_t slot = 0; slot < SHIP_SLOTS; ++slot) {
    if (ship.deviceCounts[slot] < cls.mounts[slot]) {
      ship.deviceCounts[slot] = cls.mounts[slot];
      ship.slotDamaged[slot] = 0;
    }
  }
  ship.arrivalBase = ship.baseId;
  ship.arrivalTurn = GetShipUpgradeClass(id);
  ship.maxSpeedCache = 0;
  ship.cruiseSpeedCache = 0;
  ship.otherDamage = 0;
  ship.damage = 0;
  ReleaseCarrierAircraft(id);
  RemoveShipFromTaskForce(id, 0);
  CloseScreenPanel(SHIP_DETAIL_PANEL);
  CloseScreenPanel(AIR_GROUP_PANEL);
  gSelectedShip = 0;
}

// The base nearest the place; ties go to the larger port and airfield, then the lower id.
// An unused base row (no name) is no place to sink near.
int16_t NearestBase(int16_t place) {
  int16_t best = 0;
  int32_t bestDistance = 0, bestSize = 0;
  for (int16_t base = FIRST_BASE_ID; base < FIRST_UNIT_ID; ++base) {
    const Location& row = gLocations[base];
    if (row.name[0] == 0) continue;
    const int32_t distance = LocationDistance(place, base);
    const int32_t size = row.port + row.airfield;
    if (best == 0 || distance < bestDistance || (distance == bestDistance && size > bestSize)) {
      best = base;
      bestDistance = distance;
      bestSize = size;
    }
  }
  return best;
}

void Scuttle(int16_t id) {
  Ship& ship = gShips[id];
  const int16_t taskForce = IsTaskForceId(ship.taskForceId) ? ship.taskForceId : 0;
  // A ship in port sinks where its base is.
  const int16_t place = taskForce != 0 ? taskForce : (IsLocationId(ship.baseId) ? ship.baseId : 0);
  ship.sunkX = gLocations[place].x;
  ship.sunkY = gLocations[place].y;
  ship.sunkNear = ship.baseId >= 1 && ship.baseId <= LAST_SHIP_PLACE ? ship.baseId : NearestBase(place);
  ship.damage = std::min<int16_t>(ship.damage, 99);
  ship.flooding = 99;
  CloseScreenPanel(SHIP_DETAIL_PANEL);
  CloseScreenPanel(AIR_GROUP_PANEL);
  if (taskForce != 0) {
    Location& tf = gLocations[taskForce];
    if (tf.shipCount > 0) --tf.shipCount;
    if (tf.shipCount == 0) CloseScreenPanel(TASK_FORCE_DETAIL_PANEL);
  }
  ParkOpenPanels();
  const int16_t carried = FindShipCargo(id);
  ApplyTroopLossesFromSinking(carried, taskForce);
  if (ship.cargoUnit > 0) {
    if (ship.cargoUnit <= LAST_UNIT_ID) gLocations[ship.cargoUnit].carryingShip = 0;
    ship.cargoUnit = 0;
  }
  RemoveShipFromTaskForce(id, 0);
  ship.arrivalTurn = SUNK_FOR_GOOD;
  ship.scuttled = 1;
  char name[FORMAT_LIMIT] = {};
  FormatShipName(id, name);
  ShowEventMessage(place, 0, "%s is scuttled and sinks....", name);
  const int32_t known = gCampaignState.turn + static_cast<int32_t>(gRandom.GetRandomBelow(60));
  ship.lossReportTurn = std::min<int32_t>(known, gCampaignState.lastTurn);
  gSelectedShip = 0;
  RefreshLocationData();
  RestoreParkedPanels();
}

void Convert(int16_t id, int16_t newClass) {
  Ship& ship = gShips[id];
  const int32_t days = ConversionDays(ship);
  const int16_t fuel = ship.fuel;
  ship.classId = newClass;
  RefreshShipWeaponsFromClass(id);
  ship.fuel = fuel;
  ship.arrivalBase = ship.baseId;
  ship.arrivalTurn = days;
  ship.damage = 0;
  ship.fires = 0;
  ship.flooding = 0;
  // Off the map until the yard is done: out of the port's chain too.
  RemoveShipFromTaskForce(id, 0);
}

}  // namespace

bool CanExchangeCaptain(const Ship& ship) {
  if (ship.baseId != 0 || !IsTaskForceId(ship.taskForceId)) return false;
  const Location& tf = gLocations[ship.taskForceId];
  return tf.linkedLocation > 0 && tf.controlTag == 0 && tf.computerControl == 0;
}

bool OffersAutomaticConvoy(int32_t shipType) {
  switch (shipType) {
    case 10: case 11: case 12: case 15: case 18: case 25: case 28: case 30:
      return true;
    case 21:
      return gAiActingSide != 1;
    default:
      return false;
  }
}

bool CanScuttle(const Ship& ship) {
  if (ship.damage > 89 || ship.flooding > 89 || ship.fires > 89) return true;
  return ship.damage + ship.flooding + ship.fires > 149 && ship.convoyPool != 1;
}

ReturnOffer FindReturnOffer(const Ship& ship) {
  const CampaignState& cs = gCampaignState;
  ReturnOffer offer{nullptr, nullptr, false};
  int32_t side = 1;
  if (ship.nationality < 3 && cs.industryOn[0] == 0 && cs.scoreDamagedShips == 0) {
    offer = {"Return to Osaka (%d)", "Return to Osaka", false};
    side = 0;
  } else if (cs.industryOn[1] == 0 && cs.scoreDamagedShips == 0) {
    static constexpr ReturnRow ROWS[] = {{7, "Return to Sydney (%d)", "Return to Sydney"},
                                         {8, "Return to Auckland (%d)", "Return to Auckland"},
                                         {4, "Return to Pearl Harbor (%d)", "Return to Pearl Harbor"},
                                         {13, "Return to Murmansk (%d)", "Return Murmansk"},
                                         {-1, "Return to England (%d)", "Return to England"}};
    for (const ReturnRow& row : ROWS) {
      if (row.nationality == ship.nationality || (row.nationality == -1 && gAiActingSide == 1)) {
        offer = {row.enabledText, row.disabledText, false};
        break;
      }
    }
  }
  if (offer.enabledText == nullptr || ship.fires >= 1 || ship.flooding >= 1 || ship.baseId <= 0) return offer;
  for (int32_t k = 0; k < 4; ++k)
    if (cs.homeBase[k][side] == ship.baseId) offer.enabled = true;
  return offer;
}

int32_t ConversionDays(const Ship& ship) { return ship.fires / 10 + ship.damage / 5 + ship.flooding / 10 + 180; }

std::array<ConversionOffer, 6> FindConversionOffers(const Ship& ship) {
  std::array<ConversionOffer, 6> offers{};
  const ShipClass* cls = IsShipClassId(ship.classId) ? &gShipClasses[ship.classId] : nullptr;
  if (!cls || cls->type != SHIP_TYPE_AK || cls->capacity < 5000) return offers;
  if (std::find(std::begin(CONVERSION_YARDS), std::end(CONVERSION_YARDS), ship.baseId) == std::end(CONVERSION_YARDS))
    return offers;
  const int32_t side = gAiActingSide == 1 ? 1 : 0;
  for (size_t k = 0; k < CONVERSIONS.size(); ++k) {
    const Conversion& c = CONVERSIONS[k];
    if (k == 0 && gMapIcons[ship.baseId].side != 1) continue;
    // A class the database lacks would leave the ship without a class.
    if (gShipClasses[c.classes[side]].name[0] == 0) continue;
    offers[k] = {FIRST_CONVERSION_CODE + static_cast<int32_t>(k), c.y, c.text, c.classes[side]};
  }
  return offers;
}

ShipTable TaskForceTable() { return {gTaskForceShipIds, &gTaskForceShipCount, &gTaskForceShipCursor}; }
ShipTable PortTable() { return {gPortShipIds, &gPortShipCount, &gPortShipCursor}; }

void PrepareShipPanel(int16_t ship) {
  if (!IsShipId(ship) || FindShipClass(ship) == nullptr) return;
  const int16_t captain = gShips[ship].captain;
  if (!IsLeaderId(captain) || gLeaders[captain].naval == 0) AssignShipCaptain(ship, 0, 0);
}

namespace {
// The box's own button table in place of the panels' while it waits; the panels' table
// comes back however the wait ends.
class BoxButtons {
 public:
  BoxButtons() : beneath_(gButtons) {
    gButtons = nullptr;
    made_ = CreateButtonTable(&table_, SCUTTLE_BOX_BUTTONS);
    if (!made_) gButtons = beneath_;
  }
  ~BoxButtons() {
    if (!made_) return;
    FreeButtonTable(&table_);
    gButtons = beneath_;
  }
  BoxButtons(const BoxButtons&) = delete;
  BoxButtons& operator=(const BoxButtons&) = delete;
  bool Made() const { return made_; }

 private:
  ButtonTable* beneath_;
  ButtonTable table_{};
  bool made_ = false;
};
}  // namespace

bool AskScuttleShip() {
  // Its own box, not the game's yes/no question: a ship is lost for good, so it is asked
  // even when the player has turned confirmations off. The panels' buttons (with their
  // handlers) are out of reach while it waits.
  gRedrawScreen = 1;
  BoxButtons buttons;
  if (!buttons.Made()) return false;
  int32_t answer = -1;
  while (answer < 0 && gMainWindow) {
    if (gRedrawScreen) {
      gRedrawScreen = 0;
      // Clicks and keys go to the panel on top, which lies under the box.
      SelectPanelAt(FindPanelAt(-1, -1, 3, 0));
      CreateTextButton(1, 1, -1, "");
      SelectTextColor(4);
      DrawTextBox(SCUTTLE_BOX_LAYER, DesignX(400), DesignY(300), true, false, true, 3,
                  " ~ Scuttle this Ship ~ (Y or N) ~ ~ %2664@");
      CreateHotkeyImageButton(SCUTTLE_YES_CODE, DesignX(480), DesignY(333), SMALL_BUTTON_IMAGE, 'y');
      CreateHotkeyImageButton(SCUTTLE_NO_CODE, DesignX(480), DesignY(344), SMALL_BUTTON_IMAGE, 'n');
      PresentWorkSurface();
    }
    const int32_t code = PollInput(true, true, 1);
    if (code == SCUTTLE_YES_CODE) answer = 1;
    if (code == SCUTTLE_NO_CODE || code == BACK_BUTTON) answer = 0;
  }
  HideOverlayLayer(SCUTTLE_BOX_LAYER);
  gRedrawScreen = 1;
  return answer == 1;
}

void HandleShipDetailScreen(int32_t code) {
  if (gMessageBoxUp == 1) return;
  // The ship picture's animation runs on its own for a minute: a click ends it, and the
  // redraw that follows starts it afresh where the panel still shows.
  if (AnimLayer* layer = GetCombatLayer(COMBAT_LAYER)) StopAnimLayer(layer);
  const int16_t id = ShownShip();
  switch (code) {
    case BACK_BUTTON:
      gSoundTrackPlayer.StopTrack(SOUND_TRACK);
      CloseScreenPanel(SHIP_DETAIL_PANEL);
      gRedrawScreen = 1;
      return;
    case EXIT_ALL_BUTTON:
      gSoundTrackPlayer.StopTrack(SOUND_TRACK);
      CloseAllScreenPanels();
      gRedrawScreen = 1;
      return;
    default:
      break;
  }
  if (id == 0) return;
  Ship& ship = gShips[id];
  // A code whose control the last draw did not offer (a stale click, the ship changed
  // meanwhile) does nothing.
  if (code == CAPTAIN_CODE) {
    if (!CanExchangeCaptain(ship)) return;
    ParkOpenPanels();
    ExchangeCaptainScreen(id);
    RestoreParkedPanels();
  } else if (code == RETURN_CODE) {
    if (!FindReturnOffer(ship).enabled) return;
    ReturnForRefit(id);
  } else if (code == SCUTTLE_CODE) {
    if (!CanScuttle(ship)) return;
    if (AskScuttleShip()) Scuttle(id);
  } else if (code >= PREV_IN_TF_CODE && code <= NEXT_IN_PORT_CODE) {
    const bool port = code >= PREV_IN_PORT_CODE;
    if (gShipNavFromList != 1) return;
    gSoundTrackPlayer.StopTrack(SOUND_TRACK);
    StepShip(port ? PortTable() : TaskForceTable(), code % 2 == 0 ? -1 : 1, port);
  } else if (code == CONVOY_CODE) {
    ship.convoyPool = ship.convoyPool == 1 ? 0 : 1;
  } else if (code == UPGRADE_CODE) {
    ship.noUpgrade = ship.noUpgrade == 1 ? 0 : 1;
  } else if (code >= FIRST_CONVERSION_CODE && code <= LAST_CONVERSION_CODE) {
    const ConversionOffer offer = FindConversionOffers(ship)[code - FIRST_CONVERSION_CODE];
    if (offer.code != code) return;
    Convert(id, offer.newClass);
  } else if (code >= ROW_ACTION_CODE && code < ROW_ACTION_CODE + MAX_AIR_GROUPS) {
    const int16_t group = static_cast<int16_t>(code - ROW_ACTION_CODE);
    if (!IsAirGroupId(group)) return;  // no record 0 to show
    gPanelAirGroup = group;
    // Panel 11 opens on the map's selected group and hands the selection back when it
    // closes.
    gSelectedAirGroup = group;
    gPanelTaskForce = ship.taskForceId;
    OpenScreenPanel(AIR_GROUP_PANEL);
  } else if (code >= ROW_ON_MAP_CODE && code <= ROW_ON_MAP_CODE + LAST_UNIT_ID) {
    const int16_t unit = static_cast<int16_t>(code - ROW_ON_MAP_CODE);
    if (unit < 1) return;  // location 0 is no unit
    gPanelUnit = unit;
    OpenScreenPanel(GROUND_UNIT_PANEL);
  } else {
    return;
  }
  gRedrawScreen = 1;
}
