#include "turn/ground_replacements.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <vector>

#include "turn/base_industry.h"
#include "world/base_queries.h"
#include "world/campaign_state.h"
#include "world/device_codes.h"
#include "world/dice.h"
#include "world/flood_fills.h"
#include "world/game_sides.h"
#include "world/hex_grids.h"
#include "world/hex_occupancy.h"
#include "world/id_buckets.h"
#include "world/index_checks.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/record_ids.h"
#include "world/world_queries.h"

namespace {

constexpr int32_t MIN_SURPLUS = 100;
constexpr int32_t EXHAUSTED_BUDGET = 20;
// A unit's replacement delay is cut to this when a base's pass or its own-supply pass
// meets it.
constexpr int16_t BASE_DELAY_CAP = 7;
constexpr int16_t OWN_SUPPLY_DELAY_CAP = 3;

// The base that sends each nationality its replacements (index = nationality code).
constexpr std::array<int16_t, 19> NATIONAL_REPLACEMENT_BASE = {
    0, 342, 342, 0, 852, 852, 852, 766, 775, 473, 766, 766, 413, 887, 473, 473, 852, 0, 0};

// Fragments by the unit they belong to, as linked lists over location ids, so that a
// unit's elements away are counted without scanning the whole table per slot.
std::array<int16_t, MAX_LOCATIONS> gFirstFragment;
std::array<int16_t, MAX_LOCATIONS> gNextFragment;

void IndexFragments() {
  gFirstFragment.fill(0);
  gNextFragment.fill(0);
  for (int16_t id = MAX_LOCATIONS - 1; id >= 1; --id) {
    int16_t parent = gLocations[id].fragmentOf;
    if (parent < 1 || !IsLocationRow(parent)) continue;
    gNextFragment[id] = gFirstFragment[parent];
    gFirstFragment[parent] = id;
  }
}

// Ready and disabled elements of the slot over the unit and all its fragments.
int32_t ElementsHeld(int16_t unitId, int slot) {
  const Location& unit = gLocations[unitId];
  int32_t have = unit.deviceCounts[slot] + unit.disabledCounts[slot];
  for (int16_t id = gFirstFragment[unitId]; id != 0; id = gNextFragment[id]) {
    have += gLocations[id].deviceCounts[slot] + gLocations[id].disabledCounts[slot];
  }
  return have;
}

int16_t TypeOfDevice(int16_t device) { return IsDeviceId(device) ? gDevices[device].type : -1; }

int32_t PoolOf(int16_t device, int16_t side) {
  if (!IsDeviceId(device) || side < 0 || side > 1) return 0;
  return gCampaignState.devicePool[device][side];
}

// Full strength of the slot by the unit's template: the template's count when its
// device there is the unit's or of the same kind, else the unit's own TOE count.
int32_t TemplateStrength(const Location& unit, int slot) {
  int16_t device = unit.devices[slot];
  int32_t formation = unit.formation;
  if (formation >= 1 && IsLocationRow(formation)) {
    const Location& templ = gLocations[formation];
    int16_t templDevice = templ.devices[slot];
    if (device == templDevice || (TypeOfDevice(device) >= 0 && TypeOfDevice(device) == TypeOfDevice(templDevice))) {
      return templ.deviceCounts[slot];
    }
  }
  return unit.toeCounts[slot];
}

struct SlotWants {
  std::array<int32_t, TOE_SLOTS> want{};
  std::array<int32_t, TOE_SLOTS> have{};
  int32_t fullStrength = 1;
};

// What a computer's unit of the created range wants of a slot to staff its base; the
// rules are tried in order and the first that applies decides. False when none of the
// base rules applies and the template decides.
bool BaseRuleWant(int16_t unitId, int slot, int16_t hexBase, int32_t have, int32_t& want) {
  Location& unit = gLocations[unitId];
  int16_t device = unit.devices[slot];
  Location* base = IsBaseId(hexBase) ? &gLocations[hexBase] : nullptr;
  bool created = unitId >= FIRST_FREE_UNIT_ID;

  auto farAirfield = [&] {
    if (!created || (base && base->airfield >= 1)) return false;
    want = 90 - have;
    return true;
  };
  auto baseSupport = [&] {
    if (unit.deviceCounts[slot] >= 250 || !base || base->airfield < 1) return false;
    if (base->baseForceUnit != unitId && base->baseForceUnit >= 1) return false;
    base->baseForceUnit = unitId;
    unit.assignedBase = hexBase;
    if (device == DEVICE_AVIATION_SUPPORT) {
      want = base->aviationSupportTotal > 39
                 ? base->aviationSupportRequired - base->aviationSupportTotal
                 : RollRandomOneTo(6);
    } else {
      want = base->support > 39 ? base->supportRequired - base->support : RollRandomOneTo(6);
    }
    return true;
  };
  auto engineer = [&] {
    if (!created || unit.type != LOC_TYPE_ENGINEER || !base || base->engineers >= 60) return false;
    if (base->engineerUnit != unitId && base->engineerUnit >= 1) return false;
    base->engineerUnit = unitId;
    unit.assignedBase = hexBase;
    want = 48 - have;
    return true;
  };
  auto baseForce = [&] {
    if (!created || unit.unitType != UNIT_TYPE_BASE_FORCE || !base || base->defenceUnit != unitId) return false;
    if (base->aviationSupportTotal <= 39 || base->support <= 39 || base->engineers <= 19) return false;
    int16_t kind = TypeOfDevice(device);
    bool gunsShort = kind == DEVICE_TYPE_NAVAL_GUN && base->guns < 6;
    bool flakShort = (kind == DEVICE_TYPE_DP_GUN || kind == DEVICE_TYPE_AA_GUN) && base->flak < 6;
    want = (gunsShort || flakShort) ? 6 - have : 0;
    return true;
  };

  switch (device) {
    case DEVICE_AVIATION_SUPPORT:
      return farAirfield() || baseSupport();
    case DEVICE_SUPPORT_SQUAD:
      return baseSupport() || baseForce();
    case DEVICE_ENGINEER:
      return engineer() || baseForce();
    default:
      return baseForce();
  }
}

void TopUpPool(int16_t device, int32_t want, int16_t side) {
  if (want > 0 && IsDeviceId(device) && PoolOf(device, side) < want) BuyDeviceUnits(device, want, side);
}

// The unit loses experience for the share of new elements it took in.
void DiluteExperience(Location& unit, int32_t added, int32_t fullStrength) {
  if (added < 1) return;
  int32_t loss = 50 * added / std::max(fullStrength, 1);
  unit.experience = unit.experience > loss ? static_cast<uint8_t>(unit.experience - loss / 2)
                                           : static_cast<uint8_t>(unit.experience / 2);
}

bool MayFillSlot(int16_t unitId, int16_t device) {
  return unitId < FIRST_FREE_UNIT_ID || device == DEVICE_AVIATION_SUPPORT ||
         device == DEVICE_ENGINEER || gLocations[unitId].unitType == UNIT_TYPE_BASE_FORCE;
}

int32_t RangeAt(const Location& row) {
  int32_t cell = HexGridIndex(row.x, row.y);
  return cell < 0 ? 0 : gHexRangeGrid[cell];
}

// Whether the sending base reaches the unit and serves its nationality.
bool BaseServesUnit(int16_t id, int16_t baseId, int16_t nationality, bool created) {
  const Location& unit = gLocations[id];
  if (RangeAt(unit) <= 49 && !IsSameHex(id, baseId)) return false;
  if (IsSameSide(id, baseId) == SIDE_DIFFERENT || !IsGroundUnitType(unit.type)) return false;
  return unit.nationality == nationality || (nationality == 0 && unit.replacementDelay < 1) || created;
}

// What a unit may spend of its own supply: all beyond four times its need, once its
// delay has run out; 0 when it buys nothing.
int32_t OwnSupplyBudget(const Location& unit) {
  int64_t budget = static_cast<int64_t>(unit.supply) - 4LL * unit.suppliesRequired;
  if (budget <= 0 || !IsGroundUnitType(unit.type) || unit.replacementDelay >= 1) return 0;
  if (unit.side < 0 || unit.side > 1) return 0;
  return static_cast<int32_t>(std::min<int64_t>(budget, INT32_MAX));
}

// What a unit raised in play wants of a slot bought from its own supply; false when
// the template decides.
bool OwnSupplyRuleWant(const Location& unit, bool created, int16_t device, int32_t have, int32_t& want) {
  if (device == DEVICE_AVIATION_SUPPORT && created) {
    want = 90 - have;
  } else if (created && unit.unitType == UNIT_TYPE_BASE_FORCE) {
    want = 24 - have;
  } else if (device == DEVICE_ENGINEER && created && unit.type == LOC_TYPE_ENGINEER) {
    want = 48 - have;
  } else {
    return false;
  }
  return true;
}

// Hands replacement elements to the headquarters and ground units among `units` (ids in
// ascending order; bases are passed over) in id order: from the base's surplus within
// `budget` when `baseId` is a base, else (baseId 0) each unit buys from its own supply.
// The fragments must be indexed. Returns the elements handed out.
int32_t ReplaceGroundElements(int16_t baseId, int32_t budget, int16_t nationality, std::span<const int16_t> units) {
  const bool fromBase = baseId != 0;
  int32_t handedOut = 0;
  for (int16_t id : units) {
    if (IsBaseId(id)) continue;
    Location& unit = gLocations[id];
    unit.replacementDelay = std::min<int16_t>(unit.replacementDelay, fromBase ? BASE_DELAY_CAP : OWN_SUPPLY_DELAY_CAP);
    if (gComputerSide == AI_PLAYS_BOTH) unit.noReplacements = 0;
    bool human = fromBase && unit.side != gComputerSide && gComputerSide != AI_PLAYS_BOTH;
    bool created = id >= FIRST_FREE_UNIT_ID;
    if (unit.noReplacements == 1) continue;
    if (created && (human || unit.type != LOC_TYPE_ENGINEER)) continue;
    if (!IsLocationValid(id)) continue;
    if (fromBase) {
      if (!BaseServesUnit(id, baseId, nationality, created)) continue;
    } else {
      budget = OwnSupplyBudget(unit);
      if (budget == 0) continue;
      unit.replacementDelay = 3;
    }
    Location& payer = fromBase ? gLocations[baseId] : unit;

    int32_t formation = unit.formation;
    const Location* templ = (formation >= 1 && IsLocationRow(formation)) ? &gLocations[formation] : nullptr;
    int16_t hexBase = fromBase ? BaseAtLocationHex(id) : 0;
    SlotWants wants;
    for (int slot = 0; slot < TOE_SLOTS; ++slot) {
      // A base also sends what fills the template's slots the unit has left empty.
      if (fromBase && templ && templ->devices[slot] > 0 && unit.devices[slot] < 1) {
        unit.devices[slot] = templ->devices[slot];
      }
      int16_t device = unit.devices[slot];
      int32_t have = ElementsHeld(id, slot);
      wants.have[slot] = have;
      int32_t want = 0;
      bool ruled = fromBase ? !human && BaseRuleWant(id, slot, hexBase, have, want)
                            : OwnSupplyRuleWant(unit, created, device, have, want);
      // A base fills a unit raised in play only as far as its rules say.
      if (!ruled && (!fromBase || !created)) {
        int32_t full = TemplateStrength(unit, slot);
        want = full - have;
        wants.fullStrength += full;
      }
      if (want > 0) {
        wants.want[slot] = want;
        TopUpPool(device, want, unit.side);
      }
    }

    int32_t added = 0;
    for (int slot = 0; slot < TOE_SLOTS; ++slot) {
      int16_t device = unit.devices[slot];
      if (!IsDeviceId(device) || !MayFillSlot(id, device) || unit.side < 0 || unit.side > 1) continue;
      int32_t cost = gDevices[device].loadCost;
      int32_t& want = wants.want[slot];
      int32_t& have = wants.have[slot];
      int32_t& pool = gCampaignState.devicePool[device][unit.side];
      // Support squads keep coming while still wanted; a base sends engineers so too.
      bool squads = device == DEVICE_AVIATION_SUPPORT || (fromBase && device == DEVICE_ENGINEER);
      while (want > 0 && pool > 0 && budget >= cost) {
        int32_t wantBefore = want;
        ++unit.deviceCounts[slot];
        --pool;
        budget -= cost;
        payer.supply -= cost;
        --want;
        ++have;
        ++added;
        // What a base sends is booked as spent, delays the unit's next elements and may
        // cost it experience.
        if (fromBase) {
          ++gCampaignState.poolSpent[device][unit.side];
          ++unit.replacementDelay;
          if (RollBelow(unit.deviceCounts[slot], wantBefore) && RollRandom(unit.experience) > 50) {
            --unit.experience;
          }
        }
        if (budget <= cost || (fromBase && RollRandomOneTo(12) <= unit.replacementDelay)) break;
        bool goOn = !RollAbove(have, want);
        if (!goOn && !(squads && want > 0)) break;
      }
    }
    DiluteExperience(unit, added, wants.fullStrength);
    handedOut += added;
    if (fromBase && budget < EXHAUSTED_BUDGET) break;
  }
  return handedOut;
}

// Every headquarters and unit, as the replacement passes visit them by default.
std::span<const int16_t> AllUnits() { return IdSequence(FIRST_HQ_ID, FIRST_TF_ID); }

// A unit on which a base's pass changes nothing unless the unit is in the base's reach:
// its delay is within the cap, its refusal is not to be cleared, and IsLocationValid has
// no icon slot to lay out for it.
bool IsSettledForBasePass(int16_t id) {
  const Location& unit = gLocations[id];
  if (unit.replacementDelay > BASE_DELAY_CAP) return false;
  if (gComputerSide == AI_PLAYS_BOTH && unit.noReplacements != 0) return false;
  bool layOutPending = false;
  IsLocationValidAsItStands(id, layOutPending);
  return !layOutPending;
}

// True when the fill reached above 49 a hex off the map (x or y 0), whose units the
// occupancy does not list by hex.
bool ReachesOffTheMap() {
  for (int32_t i = 0; i < MAP_SIZE; ++i) {
    if (gHexRangeGrid[HexGridIndex(0, i)] > 49 || gHexRangeGrid[HexGridIndex(i, 0)] > 49) return true;
  }
  return false;
}

// What the bases' passes of one replacement phase share. The occupancy and the
// fragment index are current throughout: the phase moves no row and makes or joins no
// fragment.
class BasePasses {
 public:
  BasePasses() {
    IndexFragments();
    for (int16_t id : AllUnits()) {
      if (!IsBaseId(id) && !IsSettledForBasePass(id)) unsettled_.push_back(id);
    }
  }

  // The units a base's pass may change, ascending, after the fill from the base: the
  // unsettled ones, those in hexes the fill reached above 49, and those in the base's
  // hex. BaseServesUnit turns down every other unit, and on a settled unit the pass
  // does nothing else.
  std::vector<int16_t> UnitsInReach(int16_t baseId) const {
    if (IndexChecksEnabled()) CheckUnsettled();
    if (ReachesOffTheMap()) return {AllUnits().begin(), AllUnits().end()};
    std::vector<int16_t> units(unsettled_);
    for (int32_t cell : occupancy_.OccupiedCells()) {
      if (gHexRangeGrid[cell] <= 49) continue;
      const std::span<const int16_t> here = occupancy_.AtCell(cell);
      units.insert(units.end(), here.begin(), here.end());
    }
    const std::span<const int16_t> baseHex = occupancy_.At(gLocations[baseId].x, gLocations[baseId].y);
    units.insert(units.end(), baseHex.begin(), baseHex.end());
    std::sort(units.begin(), units.end());
    units.erase(std::unique(units.begin(), units.end()), units.end());
    return units;
  }

  // After a pass over `visited`: only those units can have become unsettled, and every
  // unsettled unit is among them.
  void Settle(std::span<const int16_t> visited) {
    unsettled_.clear();
    for (int16_t id : visited) {
      if (!IsBaseId(id) && !IsSettledForBasePass(id)) unsettled_.push_back(id);
    }
  }

  // Every unsettled unit is listed.
  void CheckUnsettled() const {
    for (int16_t id : AllUnits()) {
      if (IsBaseId(id) || IsSettledForBasePass(id)) continue;
      if (!std::binary_search(unsettled_.begin(), unsettled_.end(), id)) {
        FailIndexCheck("DistributeBaseSupply", "unsettled units", id);
      }
    }
  }

 private:
  const HexOccupancy occupancy_;
  std::vector<int16_t> unsettled_;
};

// Fills the range grid from the base, or clears it (a draw of the dice decides), for
// the base's pass.
void SpreadFromBase(int16_t baseId, int32_t budget) {
  const Location& base = gLocations[baseId];
  if ((gCampaignState.turn % 2 + 2) % 2 == baseId % 2 && RollRandom(10000) < budget) {
    FloodFillMoveCosts(base.x, base.y, 100, 1, base.side);
  } else {
    std::memset(gHexRangeGrid, 0, sizeof gHexRangeGrid);
  }
}

int16_t ClampHandedOut(int32_t handedOut) {
  return static_cast<int16_t>(std::min(handedOut, static_cast<int32_t>(INT16_MAX)));
}

void SendFromBaseInPhase(int16_t baseId, int32_t budget, int16_t nationality, BasePasses& passes) {
  SpreadFromBase(baseId, budget);
  const std::vector<int16_t> units = passes.UnitsInReach(baseId);
  ReplaceGroundElements(baseId, budget, nationality, units);
  passes.Settle(units);
}

}  // namespace

void DistributeBaseSupply() {
  BasePasses passes;
  for (int16_t nationality = 1; nationality < static_cast<int16_t>(NATIONAL_REPLACEMENT_BASE.size());
       ++nationality) {
    int16_t base = NATIONAL_REPLACEMENT_BASE[nationality];
    if (base == 0) continue;
    const Location& row = gLocations[base];
    int64_t surplus = static_cast<int64_t>(row.supply) - 2LL * row.suppliesRequired;
    if (surplus >= MIN_SURPLUS) {
      SendFromBaseInPhase(base, static_cast<int32_t>(std::min<int64_t>(surplus, INT32_MAX)), nationality, passes);
    }
  }
  for (int16_t base = FIRST_BASE_ID; base < FIRST_UNIT_ID; ++base) {
    if (!IsLocationValid(base)) continue;
    const Location& row = gLocations[base];
    if (!((row.supply >= MIN_SURPLUS && row.port > 0) || row.supply > 9999)) continue;
    int64_t surplus = static_cast<int64_t>(row.supply) - 2LL * row.suppliesRequired;
    if (surplus >= MIN_SURPLUS) {
      SendFromBaseInPhase(base, static_cast<int32_t>(std::min<int64_t>(surplus, INT32_MAX)), 0, passes);
    }
  }
  ReplaceElementsFromOwnSupply();
}

int16_t SendReplacementsFromBase(int16_t baseId, int32_t budget, int16_t nationality) {
  if (!IsBaseId(baseId)) return 0;
  SpreadFromBase(baseId, budget);
  IndexFragments();
  return ClampHandedOut(ReplaceGroundElements(baseId, budget, nationality, AllUnits()));
}

void ReplaceElementsFromOwnSupply() {
  IndexFragments();
  ReplaceGroundElements(0, 0, 0, AllUnits());
}
