/*
 * Carries out orders on a task force by editing its record: loading, reaction range, speed,
 * retirement, who controls it and where it returns. Several fields depend on each other, so each
 * function also resets those that would contradict the new order. Changes of control can reach
 * further, to the air groups aboard the force's ships or to the ships' convoy marks. Most
 * functions index the records with the task force id unchecked, so callers must pass a valid one.
 */
#include "world/task_force_orders.h"

#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/location.h"
#include "world/location_theatre.h"
#include "world/ship.h"
#include "world/ship_chains.h"
#include "world/world_constants.h"

namespace {

// Upper limit for the range steps in SetReactionRange.
constexpr int32_t MAX_REACT_RANGE = 6;

bool IsShip(int32_t id) { return id > 0 && id < MAX_SHIPS; }

// The rear base a headquarters falls back on: (headquarters, base) per side, the last
// row for every other headquarters.
struct RearBase {
  int16_t hq;
  int16_t base;
};
// The closing row with hq 0 is the fallback and has to stay last.
constexpr RearBase JAPANESE_REAR_BASES[] = {{2, 344}, {3, 356}, {4, 362}, {5, 351}, {7, 400},
                                            {8, 484}, {20, 664}, {27, 674}, {0, 344}};
constexpr RearBase ALLIED_REAR_BASES[] = {{100, 852}, {101, 856}, {102, 839}, {103, 780}, {104, 767},
                                          {105, 473}, {106, 421}, {107, 540}, {108, 614}, {110, 767},
                                          {128, 871}, {130, 774}, {134, 891}, {0, 852}};

template <size_t N>
int16_t LookUpRearBase(const RearBase (&table)[N], int16_t hq) {
  // Stops one row short because the last row is the default, not a candidate. On the Japanese
  // table hq 5 gives 351, while hq 6 has no row and gives 344.
  for (size_t i = 0; i + 1 < N; ++i)
    if (table[i].hq == hq) return table[i].base;
  return table[N - 1].base;
}

}  // namespace

// Results map to themselves (4, 9 and 2 come back unchanged), so applying it twice does no harm.
uint8_t NavalNationality(uint8_t nationality) {
  switch (nationality) {
    case 5:
    case 6:
    case 10:
    case 16:
      return 4;
    case 14:
    case 15:
      return 9;
    case 1:
      return 2;
    default:
      return nationality;
  }
}

// Giving the order already held cancels it and returns false; a different order replaces the old
// one and returns true. The carrier field holds one order at a time, so supplies and fuel exclude
// each other.
bool ToggleSupplyOrFuelLoad(int16_t taskForce, int16_t order) {
  Location& tf = gLocations[taskForce];
  if (tf.carrier == order) {
    tf.carrier = 0;
    return false;
  }
  tf.carrier = order;
  tf.onlyTroops = 0;
  return true;
}

// Repeating the order does not cancel it, unlike ToggleSupplyOrFuelLoad; CancelOilOrResourceLoad
// does that.
void SetOilOrResourceLoad(int16_t taskForce, int16_t order) {
  Location& tf = gLocations[taskForce];
  tf.carrier = order;
  tf.onlyTroops = 0;
}

int16_t CancelOilOrResourceLoad(int16_t taskForce) {
  Location& tf = gLocations[taskForce];
  // Other orders, such as supplies, stay in place and 0 is returned; otherwise the caller learns
  // which of the two was dropped.
  const int16_t order = tf.carrier == LOAD_ORDER_OIL || tf.carrier == LOAD_ORDER_RESOURCES ? tf.carrier : 0;
  if (order != 0) tf.carrier = 0;
  tf.onlyTroops = 0;
  return order;
}

bool ToggleUnloadEverything(int16_t taskForce) {
  Location& tf = gLocations[taskForce];
  tf.onlyTroops = 0;
  if (tf.carrier == LOAD_ORDER_UNLOAD) {
    tf.carrier = 0;
    return false;
  }
  tf.carrier = LOAD_ORDER_UNLOAD;
  // Switching the order off again does not clear this flag.
  tf.unloadAtDestination = 1;
  return true;
}

// Codes 41 to 44 mean none, one less, one more and maximum. Reaching range 0 sets reaction to 1,
// and raising the range sets it to 0. From range 1, code 42 gives 0 with reaction 1; at 6, code 43
// leaves the range at 6.
void SetReactionRange(int16_t taskForce, int32_t code) {
  Location& tf = gLocations[taskForce];
  switch (code) {
    case 41:
      tf.maxReactRange = 0;
      tf.reaction = 1;
      break;
    case 42:
      if (tf.maxReactRange > 0) --tf.maxReactRange;
      if (tf.maxReactRange == 0) tf.reaction = 1;
      break;
    case 43:
      if (tf.maxReactRange < MAX_REACT_RANGE) ++tf.maxReactRange;
      tf.reaction = 0;
      break;
    case 44:
      tf.maxReactRange = MAX_REACT_RANGE;
      tf.reaction = 0;
      break;
    default:
      break;
  }
}

void CycleSpeedOption(int16_t taskForce) {
  Location& tf = gLocations[taskForce];
  // Runs 0, 1, 2 and back to 0; a stored value above 2 also returns to 0.
  tf.speedMode = static_cast<uint8_t>(tf.speedMode >= 2 ? 0 : tf.speedMode + 1);
}

void FlipRetirement(int16_t taskForce) {
  Location& tf = gLocations[taskForce];
  tf.retirement = static_cast<uint8_t>(tf.retirement == 0 ? 1 : 0);
  // The stored route target is dropped whichever way the flag flips.
  tf.routeTarget = 0;
}

// On an air group computerControl holds a zone number, with 0 for none, while on a task force it
// is a plain flag.
void SetShipAirGroupZones(int16_t taskForce, int16_t zone) {
  for (int32_t g = 1; g < MAX_AIR_GROUPS; ++g) {
    AirGroup& group = gAirGroups[g];
    if (group.aircraftType == 0) continue;
    // A group aboard a ship stores SHIP_ID_BASE plus the ship's id. Other locations must fail the
    // IsShip test before the result is used as an index into gShips.
    const int32_t ship = group.locationId - SHIP_ID_BASE;
    if (IsShip(ship) && gShips[ship].taskForceId == taskForce) group.computerControl = zone;
  }
}

void SetHumanControl(int16_t taskForce) {
  Location& tf = gLocations[taskForce];
  tf.computerControl = 0;
  tf.controlTag = 0;
  tf.autoDisband = 0;
  tf.noRefuel = 0;
  SetShipAirGroupZones(taskForce, 0);
}

void LeaveCsControl(int16_t taskForce) {
  Location& tf = gLocations[taskForce];
  tf.autoConvoy = 0;
  tf.convoyStation = 0;
  SetHumanControl(taskForce);
}

void SetCsControl(int16_t taskForce) {
  Location& tf = gLocations[taskForce];
  // Comes first so that old control settings are wiped before the convoy ones are written.
  // computerControl therefore stays 0 under this kind of control.
  SetHumanControl(taskForce);
  tf.autoConvoy = 1;
  tf.speedMode = 1;
  // Takes the destination as it stands now, so the destination must be set before this call.
  tf.convoyStation = tf.destination;
  tf.unloadAtDestination = 1;
  tf.retirement = 0;
  tf.carrier = LOAD_ORDER_SUPPLIES;
}

void FlipComputerControl(int16_t taskForce, int16_t side) {
  Location& tf = gLocations[taskForce];
  // Read before the field is changed, since it decides the direction of the flip. The side
  // argument matters only on the way to computer control, where it selects the theatre used as the
  // air groups' zone.
  const bool toComputer = tf.computerControl == 0;
  tf.autoDisband = 0;
  tf.noRefuel = 0;
  tf.speedMode = 1;
  if (toComputer) {
    tf.computerControl = 1;
    SetShipAirGroupZones(taskForce, GetLocationTheatreForSide(taskForce, side));
  } else {
    tf.computerControl = 0;
    SetShipAirGroupZones(taskForce, 0);
  }
}

// Takes the force and its ships out of the convoy pool. It leaves autoConvoy and the air groups'
// zones alone, which LeaveCsControl handles.
void CancelAutomaticConvoy(int16_t taskForce) {
  Location& tf = gLocations[taskForce];
  tf.inConvoyPool = 0;
  tf.computerControl = 0;
  tf.autoDisband = 0;
  tf.noRefuel = 0;
  tf.routeTarget = 0;
  tf.convoyStation = 0;
  ClearShipConvoyMarks(taskForce);
}

void ClearShipConvoyMarks(int16_t taskForce) {
  ShipIterator ships{};
  // The walk needs the previous ship to find the next, and ends at the first id that is no ship.
  // Only the mark changes here, not the membership the walk depends on.
  for (int16_t ship = NextTaskForceShip(ships, taskForce, 0); IsShip(ship);
       ship = NextTaskForceShip(ships, taskForce, ship))
    if (gShips[ship].taskForceId == taskForce) gShips[ship].convoyPool = 0;
}

int16_t TaskForceRearBase(int16_t taskForce, int16_t side) {
  // A home base set for the whole side wins over anything derived from headquarters.
  const int16_t main = gCampaignState.homeBase[0][side == 1 ? 1 : 0];
  if (main > 0) return main;
  const Location& tf = gLocations[taskForce];
  int16_t hq = 0;
  if (tf.homeBase > 0 && tf.homeBase < MAX_LOCATIONS) hq = gLocations[tf.homeBase].hq;
  // A missing headquarters or one of the other side becomes 0, which leads to the table's last
  // row. For side 1, hq 104 gives 767, but if side 0 holds that headquarters the answer is 852.
  if (hq <= 0 || hq >= MAX_LOCATIONS || gLocations[hq].side != side) hq = 0;
  return side == 1 ? LookUpRearBase(ALLIED_REAR_BASES, hq) : LookUpRearBase(JAPANESE_REAR_BASES, hq);
}

void SetTaskForceGoalHex(int16_t taskForce, int32_t x, int32_t y) {
  Location& tf = gLocations[taskForce];
  tf.destX = static_cast<int16_t>(x);
  tf.destY = static_cast<int16_t>(y);
  // The start hex is set to the goal as well, so no earlier start point remains.
  tf.startX = static_cast<int16_t>(x);
  tf.startY = static_cast<int16_t>(y);
}

void ReturnTaskForceToBase(int16_t taskForce, int16_t base, bool toHome) {
  // An invalid base leaves all current orders untouched.
  if (base <= 0 || base >= MAX_LOCATIONS) return;
  Location& tf = gLocations[taskForce];
  const Location& target = gLocations[base];
  tf.destination = base;
  // Without toHome the base also becomes the new home; with it the recorded home stays, and
  // refuelling and landing targets are cleared below.
  if (!toHome) tf.homeBase = base;
  SetTaskForceGoalHex(taskForce, target.x, target.y);
  tf.homeX = 0;
  tf.homeY = 0;
  tf.routeTarget = 0;
  tf.retirement = 0;
  tf.moveGroup = 0;
  if (toHome) {
    tf.refuelAt = 0;
    tf.landingTarget = 0;
  }
}
