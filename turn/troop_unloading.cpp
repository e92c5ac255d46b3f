/*
 * Puts the ground units carried by a task force's ships ashore, either unopposed through a port or
 * on open coast, or against opposition over a beach. UnloadTaskForceTroops chooses the route, then
 * each route goes ship by ship and moves single elements from the unit aboard to a piece of it on
 * shore. The work is charged to the ship's tenderLoad, which is what normally ends a ship's turn
 * at unloading. A ship's load is recounted before it unloads, to find the empty ones, and again
 * afterwards. The beach route keeps a fixed order: mines, then for each ship support, coastal guns
 * and landing, then the combat summary, and last the alerting of the defenders.
 */
#include "turn/troop_unloading.h"

#include <algorithm>
#include <cstdio>

#include "combat/coastal_guns.h"
#include "combat/minefield_encounter.h"
#include "engine/map_grid.h"
#include "engine/sound_random.h"
#include "turn/ground_movement.h"
#include "turn/location_totals.h"
#include "turn/sub_unit_merging.h"
#include "turn/troop_loading.h"
#include "world/base_queries.h"
#include "world/campaign_state.h"
#include "world/cargo_capacity.h"
#include "world/combat_summary.h"
#include "world/command_range.h"
#include "world/device_codes.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/hex_grids.h"
#include "world/hex_map.h"
#include "world/hq_codes.h"
#include "world/hq_plan.h"
#include "world/location_places.h"
#include "world/location_queries.h"
#include "world/map_icon_index.h"
#include "world/player_notices.h"
#include "world/preferences.h"
#include "world/record_ids.h"
#include "world/report_files.h"
#include "world/screen_panel_ids.h"
#include "world/ship.h"
#include "world/ship_cargo.h"
#include "world/ship_chains.h"
#include "world/ship_type_codes.h"
#include "world/soviet_coast.h"
#include "world/strategic_map.h"
#include "world/task_force_missions.h"
#include "world/task_forces.h"

// Cleared when LandTroopsOverBeach starts and set by LandShipTroops when guns open fire, so one
// message after the ship loop covers the whole task force however many of its ships were shot at.
uint8_t gCoastalGunsFired = 0;

namespace {

constexpr int16_t SHOCK_ATTACK = 3;
constexpr int16_t BEACH_LANDING_SOUND = 1067;
// Bounds the landing loops, which walk the slots in a circle. Once the unit aboard is empty
// nothing raises tenderLoad any more, and on a fast transport run tenderLoad is held at 0, so in
// both cases this is the only thing that ends the loop.
constexpr int32_t MAX_STEPS = 1000;
// Plan entries whose state a landing on the Soviet coast changes.
constexpr int SOVIET_FRONT_PLAN = 14;
constexpr int MANCHURIA_PLAN = 7;

// Landing and unloading speed of a ship type (0 for ships not built for it).
int32_t LandingMultiplier(int16_t type) {
  // A result of 2 or 3 multiplies the handling budget, while 0 and 1 both leave it as it is. In
  // UnloadShipTroops those two still differ in the disruption roll, which compares with the
  // multiplier itself.
  switch (type) {
    case SHIP_DD: case SHIP_LSD: case SHIP_LST: case SHIP_LCI: case SHIP_LCM: case SHIP_LCVP:
    case SHIP_LSV: case SHIP_LSM: case SHIP_MLE: case SHIP_LCT:
      return 3;
    case SHIP_AP: case SHIP_AGC:
      return 2;
    case SHIP_CS: case SHIP_APD: case SHIP_ML: case SHIP_AV: case SHIP_AG: case SHIP_AK:
    case SHIP_AVD: case SHIP_AS: case SHIP_AD: case SHIP_AR: case SHIP_AE: case SHIP_AGP:
      return 1;
    default:
      return 0;
  }
}

// Points added to the landing support in CalcLandingSupport. They are independent of
// LandingMultiplier: SHIP_DD has the top multiplier but no bonus, SHIP_AG the lowest nonzero
// multiplier but 75 points.
int32_t LandingShipBonus(int16_t type) {
  switch (type) {
    case SHIP_LSD: case SHIP_LST: case SHIP_LSV:
      return 100;
    case SHIP_LCM: case SHIP_LCVP: case SHIP_LSM: case SHIP_LCT: case SHIP_AG:
      return 75;
    case SHIP_AP: case SHIP_CS: case SHIP_APD:
      return 50;
    default:
      return 0;
  }
}

bool IsSquad(int32_t device) {
  return IsDeviceId(device) && gDevices[device].type == DEVICE_TYPE_SQUAD;
}

// An id that is no device costs 0. LandShipTroops relies on this, as it works out the charge of a
// slot before it tests whether the slot holds a device.
int32_t DeviceLoadCost(int32_t device) { return IsDeviceId(device) ? gDevices[device].loadCost : 0; }

// Heavy equipment takes three times as long to get over the side.
int32_t HandlingCharge(int32_t device) {
  // A squad of weight 12 is charged 12, other equipment of weight 12 is charged 36, and weight 10
  // stays 10. Only the handling time is tripled; the ship's load falls by the plain weight.
  int32_t weight = DeviceLoadCost(device);
  return (weight > 10 && !IsSquad(device)) ? 3 * weight : weight;
}

// Counts and the pulse budget are 16-bit fields: a sum past their range saturates
// instead of wrapping to a negative count.
int16_t Clamp16(int32_t value) { return static_cast<int16_t>(std::clamp<int32_t>(value, INT16_MIN, INT16_MAX)); }

// The load is unsigned: a load that was recorded lower than the elements aboard
// stops at 0 instead of wrapping to a huge load.
void LowerCargoLoad(Ship& ship, int32_t amount) {
  ship.cargoLoad = static_cast<uint16_t>(std::max<int32_t>(ship.cargoLoad - amount, 0));
}

// One element of slot j goes from the unit aboard to the unit ashore.
void LandElement(Location& from, Location& to, int slot, bool disabled) {
  // Both pieces hold a device at the same slot index, so the copy fills in a slot that is still
  // blank in a new fragment. The caller must have checked that the matching count is above 0, or
  // the count aboard would go negative.
  to.devices[slot] = from.devices[slot];
  if (disabled) {
    to.disabledCounts[slot] = Clamp16(to.disabledCounts[slot] + 1);
    from.disabledCounts[slot] = Clamp16(from.disabledCounts[slot] - 1);
  } else {
    to.deviceCounts[slot] = Clamp16(to.deviceCounts[slot] + 1);
    from.deviceCounts[slot] = Clamp16(from.deviceCounts[slot] - 1);
  }
  // Intact and disabled elements weigh the same here, so the strength of the two pieces together
  // does not change.
  to.strength() += 1;
  from.strength() -= 1;
}

// The hex where the ship's troops land: its task force's, else its base's. A ship
// that delivers in port lies at its base in no task force; taking the hex of the
// empty location row 0 would put its troops ashore at hex 0,0.
bool LandingHex(const Ship& ship, int16_t& x, int16_t& y) {
  int16_t place = IsTaskForceId(ship.taskForceId) ? ship.taskForceId
                  : IsBaseId(ship.baseId)         ? ship.baseId
                                                  : 0;
  if (place == 0) return false;
  x = gLocations[place].x;
  y = gLocations[place].y;
  return true;
}

// A Japanese landing on the Soviet coast brings the Soviet Union into the war.
void CheckSovietCoastLanding(int16_t taskForce) {
  const Location& force = gLocations[taskForce];
  // The entry flag makes this a one-time event: later landings return here and leave the two plans
  // alone.
  if (gSovietEntryFlag || force.side != SIDE_JAPANESE || !IsSovietCoastHex(force.x, force.y)) return;
  gHqPlans[SOVIET_FRONT_PLAN].state = PLAN_PREPARING;
  gHqPlans[MANCHURIA_PLAN].state = PLAN_EXECUTING;
  gSovietEntryFlag = 1;
}

void MarkPresence(int16_t x, int16_t y, int16_t side) {
  int32_t cell = HexGridIndex(x, y);
  // The side is used as an index into the cell's pair of counters, so a side other than 0 or 1
  // must be dropped along with hexes off the grid.
  if (cell < 0 || side < 0 || side > 1) return;
  gHexGridC[cell][side] = Clamp16(gHexGridC[cell][side] + 1);
}

bool IsWinterHex(int16_t x, int16_t y) { return IsNorthernWinterHex(x, y) || IsSouthernWinterHex(x, y); }

// The unit's troops (infantry and other troops), vehicles and guns, as the combat
// summary counts its ground losses.
struct GroundLossSums {
  int32_t troops;
  int32_t vehicles;
  int32_t guns;
};

GroundLossSums SumGroundLosses(int16_t unitId) {
  int32_t infantry = 0, otherTroops = 0, vehicles = 0, guns = 0, engineers = 0;
  SumUnitComposition(unitId, gLocations[unitId].side, infantry, otherTroops, vehicles, guns, engineers);
  return {infantry + otherTroops, vehicles, guns};
}

// The ground losses a disabled element costs the side, for the combat summary.
void TallyLandingLoss(int16_t unitId, const GroundLossSums& before) {
  // The unit is counted again here, so the caller must take the earlier sums before it moves the
  // element to the disabled count. With 120 troops before and 110 after, 10 are booked as lost.
  GroundLossSums after = SumGroundLosses(unitId);
  AddCombatDamage(gLocations[unitId].side, before.troops - after.troops, before.vehicles - after.vehicles,
                  before.guns - after.guns);
}

}  // namespace

void UnloadTaskForceTroops(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return;
  Location& force = gLocations[taskForce];
  int16_t base = BaseAtLocationHex(taskForce);
  int32_t cell = HexGridIndex(force.x, force.y);
  bool coast = cell >= 0 && gHexMap[cell].sideSummary >= 1;
  if (!coast && base < 1) return;
  if (force.troopsAboard == 0) return;
  // Submarines land troops only under cover of the night.
  if (force.mission == TF_MISSION_SUB_TRANSPORT && gCampaignState.hour > 11) return;
  SetTaskForceDockingBase(taskForce);
  bool enemyBase = base >= 1 && gLocations[base].side != force.side;
  // Two cases count as opposed: enemy troops in a hex without a base, and a base of the other
  // side. Enemy troops in the hex of a friendly base do not force a beach landing, since the base
  // can still be used.
  if ((base < 1 && HasEnemyGroundForceInHex(taskForce)) || enemyBase) {
    LandTroopsOverBeach(taskForce);
    return;
  }
  CheckSovietCoastLanding(taskForce);
  int32_t limit = 200;
  if (base >= 1) {
    Location& port = gLocations[base];
    // Damage above 100 would turn the port's share of the limit negative; with the cap the limit
    // cannot fall below the 200 of an open coast for that reason.
    if (port.pDamage > 100) port.pDamage = 100;
    // A port of size 5 with 40 damage gives 5 * 60 + 200 = 500 for each ship, and a wrecked port
    // gives the same 200 as a hex without a base.
    limit = port.port * (100 - port.pDamage) + 200;
    if (gComputerSide == AI_PLAYS_BOTH) {
      ShowEventMessage(taskForce, 9, "TF %d unloading troops at %.20s...", TaskForceNumber(taskForce),
                       port.name);
    }
  }
  ForEachShipOf(taskForce, [&](int16_t shipId) {
    Ship& ship = gShips[shipId];
    if (ship.taskForceId != taskForce || ship.tenderLoad >= limit) return;
    CalcShipLoad(shipId);
    if (ship.cargoLoad == 0) {
      ship.cargoUnit = 0;
    } else {
      UnloadShipTroops(shipId, limit);
    }
  });
}

// Serves ships of a task force as well as a ship lying at its base without one, which is why the
// task force is looked up through a pointer that may be null. The limit is per ship and is
// compared with the work already booked in tenderLoad.
void UnloadShipTroops(int16_t shipId, int32_t limit) {
  if (!FindShipClass(shipId)) return;
  Ship& ship = gShips[shipId];
  int16_t unitId = FindShipGroundCargo(shipId);
  if (!IsLandLocationId(unitId) || ship.tenderLoad >= limit) return;
  Location& unit = gLocations[unitId];
  if (unit.type < 1) return;
  int16_t x = 0, y = 0;
  if (!LandingHex(ship, x, y)) return;
  TickUserInterface();
  int32_t multiplier = LandingMultiplier(ShipTypeOf(shipId));
  // A limit of 500 becomes 1500 for an LST and 1000 for an AP.
  if (multiplier == 2 || multiplier == 3) limit *= multiplier;
  const Location* force = IsTaskForceId(ship.taskForceId) ? &gLocations[ship.taskForceId] : nullptr;
  bool fastRun = force && force->mission == TF_MISSION_FAST_TRANSPORT;
  // Fast transports also put tenderLoad back to 0 after every element, so this limit is never
  // reached and the step count alone bounds the landing.
  if (fastRun) limit = 1000;

  // A piece found ashore in this hex takes the new elements, so a new slot is used only when there
  // is none.
  int16_t shoreId = FindUnitAtHex(unitId, x, y);
  if (shoreId == 0) {
    shoreId = FindFreeUnitSlot();
    if (shoreId == 0) {
      // No slot for a landed part: the unit goes ashore whole. The ship's load is
      // recounted so that it no longer holds the weight of the unit now ashore.
      unit.carryingShip = 0;
      ship.cargoUnit = 0;
      unit.x = x;
      unit.y = y;
      NoteLocationMoved(unitId);
      CalcShipLoad(shipId);
      return;
    }
    CreateGroundUnit(shoreId, unitId);
    Location& shore = gLocations[shoreId];
    shore.x = x;
    shore.y = y;
    // The new coordinates have to be in place before the move is noted.
    NoteLocationMoved(shoreId);
    int32_t pixelX = 0, pixelY = 0;
    CellToPixelUnzoomed(gMapGrid, x, y, 0, 0, pixelX, pixelY);
    // The location keeps the pixel position in 16-bit fields and is clamped, while the map icon
    // takes the full values.
    shore.slotX = Clamp16(pixelX);
    shore.slotY = Clamp16(pixelY);
    gMapIcons[shoreId].slotX = pixelX;
    gMapIcons[shoreId].slotY = pixelY;
    NoteMapIconChanged(shoreId);
    // The landed piece is as visible on the map as the task force it came from; without a task
    // force it is shown.
    gMapIcons[shoreId].hidden = force ? gMapIcons[ship.taskForceId].hidden : 0;
    shore.detectionLevel = 0;
    shore.peakDetectionLevel = 0;
  }
  Location& shore = gLocations[shoreId];
  TickUserInterface();

  int slot = 0;
  int32_t burst = 0;
  // Each visit to a slot lands one element, apart from squads, so the kinds of equipment come
  // ashore mixed and a landing cut short by the limit leaves a bit of everything on shore.
  // Elements landed earlier in the pulse still count, because tenderLoad is not reset here.
  for (int32_t step = 0; step < MAX_STEPS && ship.tenderLoad < limit; ++step) {
    int16_t device = unit.devices[slot];
    bool advance = true;
    if (device > 0 && unit.deviceCounts[slot] > 0) {
      LandElement(unit, shore, slot, false);
      LowerCargoLoad(ship, DeviceLoadCost(device));
      ship.tenderLoad = fastRun ? 0 : Clamp16(ship.tenderLoad + HandlingCharge(device));
      // Both rolls must succeed. A piece that is already disrupted is less likely to get worse,
      // and a ship type with a higher multiplier disturbs its troops less.
      if (RollRandom(50) > shore.disruption() && RollRandom(5) > multiplier) shore.disruption() += 1;
      if (fastRun && RollRandom(100) > shore.fatigue) shore.fatigue += 1;
      // Squads go over the side in a stream.
      if (IsSquad(device) && device != DEVICE_SUPPORT_SQUAD && burst < 9) {
        // The slot is held for nine squads and the tenth resets the counter and moves on, so up to
        // ten land in a row. Support squads go one per visit like equipment.
        ++burst;
        advance = false;
      } else {
        burst = 0;
      }
    } else if (device > 0 && (unit.deviceCounts[slot] == 0 || step > 99) &&
               unit.disabledCounts[slot] >= 1) {
      // Disabled elements follow once the intact ones of their slot are ashore. They cause no
      // disruption roll, but cost the same handling time.
      LandElement(unit, shore, slot, true);
      LowerCargoLoad(ship, DeviceLoadCost(device));
      ship.tenderLoad = fastRun ? 0 : Clamp16(ship.tenderLoad + HandlingCharge(device));
      if (fastRun && RollRandom(100) > shore.fatigue) shore.fatigue += 1;
    }
    // Empty slots advance too, so the walk cannot get stuck on one.
    if (advance && ++slot >= TOE_SLOTS) slot = 0;
  }
  MergeSubUnits(shoreId, x, y);
  MarkPresence(x, y, unit.side);
  shore.controlTag = unit.controlTag;
  CalcShipLoad(shipId);
}

void LandTroopsOverBeach(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return;
  Location& force = gLocations[taskForce];
  gCoastalGunsFired = 0;
  int16_t base = BaseAtLocationHex(taskForce);
  ClearCombatSummary();
  bool atOrderedHex = force.x == force.startX && force.y == force.startY;
  // Troops land only in the hex the force was ordered to, and where there is no base the hex must
  // also carry its record flag. A force at 50,60 with orders for 50,61 is turned away with its
  // troops still aboard.
  if (!atOrderedHex || (base < 1 && !TestHexRecordFlag(force.x, force.y))) {
    if (gCampaignState.turn >= 3 && force.side == gViewingSide) {
      ShowEventMessage(taskForce, 1, "TF may not unload here and now...");
    }
    force.carrier = 0;
    return;
  }
  AddCombatReportLine("--------------------------------------------------------------------------------");
  char text[256];
  if (base >= 1) {
    std::snprintf(text, sizeof(text), "TF %d troops unloading over beach at %.20s, %d,%d",
                  TaskForceNumber(taskForce), gLocations[base].name, force.x, force.y);
  } else {
    std::snprintf(text, sizeof(text), "TF %d troops unloading over beach at %d,%d",
                  TaskForceNumber(taskForce), force.x, force.y);
  }
  SetCombatSummaryTitle(text);
  // Which of the two sounds plays is drawn from the sound generator, never from the
  // game's, so the sound settings cannot move a later draw.
  PlaySoundEffect(60, PickSoundVariant(BEACH_LANDING_SOUND, 2), 10);
  ShowEventMessage(taskForce, 0, "%s", text);
  if (gPreferences.messageDelay > 10) WaitMessageDelay();
  FlushCombatReport();
  CheckSovietCoastLanding(taskForce);

  // The flag is up for the minefield encounter alone. Mines come before the landing, so the ship
  // loop below works with the force as the encounter left it.
  gBeachLanding = 1;
  ResolveMinefieldEncounter(taskForce);
  gBeachLanding = 0;

  bool landed = false;
  ForEachShipOf(taskForce, [&](int16_t shipId) {
    Ship& ship = gShips[shipId];
    if (ship.taskForceId != taskForce) return;
    CalcShipLoad(shipId);
    if (ship.cargoLoad > 0) {
      LandShipTroops(shipId);
      // Set for any ship that arrives with a load, before it is known how much LandShipTroops can
      // put ashore; the attempt is enough to alert the defenders.
      landed = true;
    } else {
      ship.cargoUnit = 0;
    }
  });

  if (gCoastalGunsFired == 1) {
    if (base >= 1) {
      std::snprintf(text, sizeof(text), "Coastal Guns at %.20s, %d,%d, firing at TF %d",
                    gLocations[base].name, force.x, force.y, TaskForceNumber(taskForce));
    } else {
      std::snprintf(text, sizeof(text), "Coastal Guns at hex %d,%d firing, at TF %d", force.x,
                    force.y, TaskForceNumber(taskForce));
    }
    ShowEventMessage(taskForce, 0, "%s", text);
    AddCombatReportLine(text);
  }
  FlushCombatReport();

  RefreshLocationTotals();
  if (gPreferences.hideCombatSummaries == 0) {
    ShowCombatSummary();
    DrawTargetSight(-999, 0, 0, 0);
    CloseScreenPanel(COMBAT_DISPLAY_PANEL);
  } else {
    DrawTargetSight(-999, 0, 0, 0);
    // With summaries hidden the summary is still built; only its display and the closing of its
    // panel are left out.
    BuildCombatSummary();
  }
  // Done after the ship loop, so the defenders' stance does not change while ships are still
  // landing troops.
  if (landed) AlertDefendersInHex(taskForce);
}

void LandShipTroops(int16_t shipId) {
  if (!FindShipClass(shipId)) return;
  Ship& ship = gShips[shipId];
  int16_t unitId = FindShipGroundCargo(shipId);
  if (!IsLandLocationId(unitId)) return;
  Location& unit = gLocations[unitId];
  // An amphibious headquarters directs the landing from its ship.
  if (unit.type < 1 || unit.hqKind == HQ_KIND_AMPHIBIOUS) return;
  int16_t taskForce = ship.taskForceId;
  if (!IsTaskForceId(taskForce)) return;
  Location& force = gLocations[taskForce];
  bool winter = IsWinterHex(force.x, force.y);

  // Fixed once for the ship before the guns fire, then used for the handling charge and for the
  // tests of every element it lands.
  int32_t support = CalcLandingSupport(shipId, unitId);
  int16_t guns = FindFiringCoastalGuns(taskForce);
  // The guns fire before the first element leaves the ship, and they are drawn anew for each ship,
  // so different batteries may engage the ships of one force.
  if (guns > 0 && gLocations[guns].guns > 0) {
    gCoastalGunsFired = 1;
    FireCoastalGunsAtUnloadingTaskForce(guns, shipId);
  }
  int32_t multiplier = LandingMultiplier(ShipTypeOf(shipId));
  // Unlike UnloadShipTroops, the speed does not raise the limit but lowers the charge per element.
  // An LST with support 250 gets 600 + 250 = 850.
  int32_t handled = (multiplier == 2 || multiplier == 3) ? 200 * multiplier : 200;
  handled += support;
  // The charge divides by it: a support below -199 must not make it 0 or negative.
  if (handled < 1) handled = 1;

  int16_t shoreId = FindUnitAtHex(unitId, force.x, force.y);
  if (shoreId == 0) {
    shoreId = FindFreeUnitSlot();
    // With no free slot the troops stay aboard, whereas UnloadShipTroops would put the unit ashore
    // whole.
    if (shoreId == 0) return;
    CreateGroundUnit(shoreId, unitId);
    gLocations[shoreId].x = force.x;
    gLocations[shoreId].y = force.y;
    NoteLocationMoved(shoreId);
    gMapIcons[shoreId].hidden = gMapIcons[taskForce].hidden;
  }
  Location& shore = gLocations[shoreId];
  // A beach landing is made in plain view, so the piece is marked as detected even if it was
  // already ashore; a new piece landed unopposed starts at 0.
  shore.detectionLevel = 9;
  shore.peakDetectionLevel = 9;
  // Needs the hex set above, because the stance depends on the terrain and the base found there.
  SetLandedUnitStance(shoreId);

  bool fastRun = force.mission == TF_MISSION_FAST_TRANSPORT;
  bool quickRun = fastRun || force.mission == TF_MISSION_SUB_TRANSPORT;
  int slot = 0;
  int32_t burst = 0;
  for (int32_t step = 0; step < MAX_STEPS && ship.tenderLoad < FULL_PULSE; ++step) {
    int16_t device = unit.devices[slot];
    // With 850 handled, a charge of 36 costs 36 * 1000 / 850 = 42 of the pulse, and with the bare
    // 200 it costs 180. The division drops fractions, so a charge of 1 costs nothing once handled
    // passes 1000.
    int32_t charge = HandlingCharge(device) * 1000 / handled;
    bool advance = true;
    if (device > 0 && unit.deviceCounts[slot] > 0) {
      LandElement(unit, shore, slot, false);
      LowerCargoLoad(ship, DeviceLoadCost(device));
      ship.tenderLoad = fastRun ? 0 : Clamp16(ship.tenderLoad + charge);
      // Winter gives every landed device a second, harder test of each kind when it
      // came through the usual one.
      bool disrupted = RollRandom(75) > shore.disruption() && RollRandom(600) > support;
      // The second roll uses wider ranges, 90 instead of 75 and 1200 instead of 600, so the same
      // disruption and support protect less well than in the first.
      if (!disrupted && winter) disrupted = RollRandom(90) > shore.disruption() && RollRandom(1200) > support;
      if (disrupted) shore.disruption() += 1;
      bool tired = RollRandom(50) > shore.fatigue && RollRandom(600) > support && RollRandomOneTo(6) > 1;
      if (!tired && winter) {
        tired = RollRandom(75) > shore.fatigue && RollRandom(1200) > support && RollRandomOneTo(6) > 1;
      }
      if (tired) shore.fatigue += 1;
      bool lost = RollAbove(100, support + 100);
      if (!lost && winter) lost = RollAbove(300, support + 50);
      if (lost && shore.deviceCounts[slot] > 0) {
        // A lost element is disabled, not destroyed: it has already been counted ashore and only
        // changes from one count to the other, so the strength stays the same.
        const GroundLossSums before = SumGroundLosses(shoreId);
        shore.deviceCounts[slot] = Clamp16(shore.deviceCounts[slot] - 1);
        shore.disabledCounts[slot] = Clamp16(shore.disabledCounts[slot] + 1);
        TallyLandingLoss(shoreId, before);
      }
      if (IsSquad(device) && device != DEVICE_SUPPORT_SQUAD && burst < 9) {
        ++burst;
        advance = false;
      } else {
        burst = 0;
      }
    } else if (device > 0 && step > 399 && unit.disabledCounts[slot] > 0) {
      // Disabled elements are held back until 400 steps have gone by, which gives the intact ones
      // the first call on the pulse. They skip the rolls for disruption, fatigue and loss.
      LandElement(unit, shore, slot, true);
      LowerCargoLoad(ship, DeviceLoadCost(device));
      ship.tenderLoad = quickRun ? 0 : Clamp16(ship.tenderLoad + charge);
    }
    if (advance && ++slot >= TOE_SLOTS) {
      slot = 0;
      burst = 0;
    }
  }
  MarkPresence(force.x, force.y, unit.side);
  shore.controlTag = unit.controlTag;
  CalcShipLoad(shipId);
}

// Example: experience 60, plus readiness 70 for a unit whose target is this base, plus an
// amphibious headquarters on an AGC with leader 50 and readiness 80 (25 + 50 + 80 + 50 = 205),
// plus 100 for an LST gives 435. Invalid ids give 0.
int16_t CalcLandingSupport(int16_t shipId, int16_t unitId) {
  if (!IsShipId(shipId) || !IsLandLocationId(unitId)) return 0;
  const Location& unit = gLocations[unitId];
  int16_t taskForce = gShips[shipId].taskForceId;
  int16_t base = BaseAtLocationHex(taskForce);
  int32_t support = unit.experience;
  if (unit.target == static_cast<uint16_t>(base)) support += unit.readiness;
  int16_t hq = FindLandingCommandHq(taskForce, base);
  if (hq > 0) {
    const Location& command = gLocations[hq];
    if (command.hqKind == HQ_KIND_AMPHIBIOUS) support += 25;
    if (IsLeaderId(command.leader)) support += gLeaders[command.leader].land;
    support += command.readiness;
    if (ShipTypeOf(command.carryingShip) == SHIP_AGC) support += 50;
  }
  support += LandingShipBonus(ShipTypeOf(shipId));
  // The Japanese landings of the war's opening months met an unready enemy.
  bool opening = gCampaignState.year == 41 || (gCampaignState.year == 42 && gCampaignState.month < 5);
  // Holds for all of year 41 and through April of year 42. The 300 points outweigh any ship bonus.
  if (opening && IsTaskForceId(taskForce) && gLocations[taskForce].side == SIDE_JAPANESE) {
    support += 300;
  }
  return Clamp16(support);
}

int16_t FindLandingCommandHq(int16_t taskForce, int16_t base) {
  // Without a base there is no objective to command a landing on (row 0 is no place).
  if (!IsTaskForceId(taskForce) || !IsBaseId(base)) return 0;
  int16_t side = gLocations[taskForce].side;
  int16_t best = 0;
  int32_t bestValue = 0;
  for (int16_t hq = FIRST_HQ_ID; hq <= LAST_HQ_ID; ++hq) {
    const Location& row = gLocations[hq];
    // The headquarters must be aimed at this very base and be afloat in its hex, but it may sail
    // in another task force than the one landing.
    if (row.side != side || row.type != LOC_TYPE_HQ || row.target != static_cast<uint16_t>(base)) continue;
    if (!IsShipId(row.carryingShip)) continue;
    int16_t carrier = gShips[row.carryingShip].taskForceId;
    if (!IsTaskForceId(carrier) || !IsSameHex(carrier, base)) continue;
    // Readiness 60 and leader 50 make 110, doubled to 220 for an amphibious headquarters, which
    // then beats an ordinary one with 200. On a tie the lower id stays, and a value of 0 is never
    // chosen.
    int32_t value = row.readiness + (IsLeaderId(row.leader) ? gLeaders[row.leader].land : 0);
    if (row.hqKind == HQ_KIND_AMPHIBIOUS) value *= 2;
    if (value > bestValue) {
      bestValue = value;
      best = hq;
    }
  }
  return best;
}

int16_t FindFiringCoastalGuns(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return 0;
  int16_t best = 0;
  int32_t bestScore = 0;
  // Looks at every location row below the task forces except bases, and keeps those with guns that
  // belong to another side and share the hex.
  for (int16_t id = 1; id < FIRST_TF_ID; ++id) {
    if (IsBaseId(id)) continue;
    const Location& row = gLocations[id];
    if (row.guns <= 0 || row.side == gLocations[taskForce].side || !IsSameHex(id, taskForce)) continue;
    int32_t effect = row.guns;
    for (int slot = 0; slot < TOE_SLOTS; ++slot) {
      int16_t device = row.devices[slot];
      if (device == 0) continue;
      int32_t count = row.deviceCounts[slot];
      if (row.peakDetectionLevel != 0) effect += count;
      int16_t type = IsDeviceId(device) ? gDevices[device].type : 0;
      int32_t scale = type == DEVICE_TYPE_NAVAL_GUN    ? 500
                      : type == DEVICE_TYPE_DP_GUN     ? 100
                      : type == DEVICE_TYPE_ARMY_WEAPON ? 10
                      : type == DEVICE_TYPE_AA_GUN     ? 5
                                                       : 0;
      // The scale sets the range of the roll: four naval guns roll on 2000, four dual-purpose guns
      // on 400. Devices of other types add nothing here.
      if (scale > 0) effect += RollRandom(count * scale);
    }
    // Disruption cuts the effect in proportion: at 35, an effect of 1050 counts as 70 * 1050 / 105
    // = 700. The added 1 keeps the range above 0 when the product is 0. As the score is itself a
    // roll, the strongest unit is favoured but not certain, and if every score is 0 nobody fires.
    int32_t score = RollRandom((105 - row.disruption()) * effect / 105 + 1);
    if (score > bestScore) {
      bestScore = score;
      best = id;
    }
  }
  return best;
}

void SetLandedUnitStance(int16_t unitId) {
  if (!IsLandLocationId(unitId)) return;
  Location& unit = gLocations[unitId];
  int32_t cell = HexGridIndex(unit.x, unit.y);
  if (cell < 0 || gHexMap[cell].sideSummary != 1 || gHexMap[cell].terrain != 0) return;
  // Engineers count as assault troops only with an assault value of 2 or more. Other units keep
  // the stance they have, as does a unit in a hex with a friendly base or none.
  bool assaulting = unit.type == LOC_TYPE_INFANTRY || unit.type == LOC_TYPE_ARMORED ||
                    (unit.type == LOC_TYPE_ENGINEER && unit.assault >= 2);
  int16_t base = BaseAtLocationHex(unitId);
  if (assaulting && base >= 1 && gLocations[base].side != unit.side) unit.stance = SHOCK_ATTACK;
}

void AlertDefendersInHex(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return;
  int16_t side = gLocations[taskForce].side;
  for (int16_t id = FIRST_UNIT_ID; id < FIRST_TF_ID; ++id) {
    Location& unit = gLocations[id];
    // Only units still at stance 0 are touched, so orders already given to a defender are not
    // overwritten.
    if (unit.side == side || unit.stance != 0 || !IsSameHex(id, taskForce)) continue;
    if (unit.type == LOC_TYPE_INFANTRY || unit.type == LOC_TYPE_ARTILLERY ||
        unit.type == LOC_TYPE_COASTAL_DEFENSE) {
      unit.stance = 1;
    }
  }
}
